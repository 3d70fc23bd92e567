#pragma once
// The fit-to-paper scale and the centred offsets of a plot settings record,
// recomputed after a change, and the texts the scale and offset are shown
// with.
#include <printcore/publish/PlotRecords.h>

#include <mfc/CString.h>

#pragma GCC visibility push(hidden)

// Change bits of the page setup dialog that the recomputation reads.
enum PlotChangeBits {
  kChangeDevice = 0x1,
  kChangePaper = 0x2,
  kChangePlotArea = 0x4,
  kChangeCentring = 0x8,
  kChangeOffsets = 0x10,
  kChangeOrientation = 0x20,
  kChangePaperUnits = 0x40,
  kChangeFit = 0x80,
  kChangeScale = 0x100,
  kChangeOtherSettings = 0x400,
  kChangeSettingsName = 0x800,
};

// Result bits: the scale was recomputed, the offsets were, the call was
// made for a paper change.
constexpr int kRecalcScale = 0x100;
constexpr int kRecalcOffsets = 0x10;
constexpr int kRecalcForPaper = 0x200;

int recalcPlotScaleAndOffset(PlotUtility::PlotLayout& record, int changeBits);

// A real through the host's number format: scientific (mode 1) when allowed
// and at least 10^limit or below 10^-limit, else decimal (mode 2) with
// DIMZIN 1 (trailing zeros kept) or 8 (dropped) for the moment. Empty when
// the conversion fails.
CString formatPlotNumber(double value, bool scientificAllowed, int exponentLimit, int decimals, bool keepZeros);
// The custom scale's two texts: 4 decimals, scientific allowed from 10^4.
void plotScaleTexts(const PlotUtility::PlotSettings& record, CString& numerator, CString& denominator);
// The offset edits' texts: the origin, plus the left and top margins with
// PLOTOFFSET 1, exchanged at 90 and 270 degrees, in the paper's units
// (inches 6 decimals, millimetres 2, pixels 0).
void plotOffsetTexts(const PlotUtility::PlotSettings& record, CString& xText, CString& yText);

#pragma GCC visibility pop
