/*
 * Keeps the scale and the centred origin of a plot record in step with its paper, window and
 * rotation, and formats both for display. The change bits select whether the arithmetic runs at
 * all; the arithmetic then updates the record in place and reports by result bits what it set. The
 * display texts are made from the stored figures without changing them.
 */
#include "PlotScaleOffset.h"

#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/NumberText.h>
#include <host/StatusCodes.h>

#include <algorithm>
#include <cmath>

namespace {

int rotationDegrees(int rotation) {
  switch (rotation) {
    case 1: return 90;
    case 2: return 180;
    case 3: return 270;
    default: return 0;
  }
}

// Example in millimetres without margins: a 594 x 210 window fitted on 297 x 210 paper gives
// ratios 2 and 1, so the scale is 1:2. The plot is then 297 x 105 and the centred origin (0,
// 52.5).
int recompute(PlotUtility::PlotLayout& record) {
  bool fit = false;
  if (record.useStandardScale) {
    record.customScaleNumerator = 1.0;
    // A standard scale of 0.5 becomes 1:2 here. With fit, the pair is computed again below.
    record.customScaleDenominator = 1.0 / record.stdScale;
    fit = record.stdScaleType == 0;
  }
  if (!fit && !record.plotCentered) return 0;
  const int degrees = rotationDegrees(record.plotRotation);
  OdGePoint2d lowerLeft, upperRight;
  if (!PlotUtility::GetPlotWindows(record, lowerLeft, upperRight)) return 0;
  const double pw = record.paperWidth - record.leftMargin - record.rightMargin;
  const double ph = record.paperHeight - record.topMargin - record.bottomMargin;
  double ww = upperRight.x - lowerLeft.x, wh = upperRight.y - lowerLeft.y;
  // The paper sides stay as they are; at a quarter turn the window's width runs along the paper's
  // height.
  if (degrees == 90 || degrees == 270) std::swap(ww, wh);
  // Paper sizes are in millimetres, so an inch scale needs 25.4: 10 drawing units per millimetre
  // are stored as 1:254.
  const double k = record.paperUnits == 0 ? 25.4 : 1.0;
  if (ww <= 0 || wh <= 0) return 0;
  int result = 0;
  double o = 0.0;
  if (fit) {
    // A printable side of no length has no scale to fit into.
    if (pw <= 0 || ph <= 0) return 0;
    // The larger ratio governs, so the tighter side fills the paper and the other has room left.
    o = std::max(ww / pw, wh / ph);
    record.customScaleNumerator = 1.0;
    record.customScaleDenominator = o * k;
    record.stdScale = 1.0 / (o * k);
    result = kRecalcScale;
  } else {
    o = (record.customScaleDenominator / record.customScaleNumerator) / k;
    record.stdScale = record.customScaleNumerator / record.customScaleDenominator;
  }
  if (!record.plotCentered) return result;
  double x = (pw - ww / o) * 0.5, y = (ph - wh / o) * 0.5;
  // One side fills the paper exactly when fitted, so its gap can only be rounding noise: the
  // smaller gap is set to zero.
  if (fit) {
    if (std::fabs(y) > std::fabs(x))
      x = 0.0;
    else
      y = 0.0;
  }
  if (std::fabs(x) < 1e-10)
    x = 0.0;
  else if (std::fabs(y) < 1e-10)
    y = 0.0;
  record.plotOriginX = x;
  record.plotOriginY = y;
  return result + kRecalcOffsets;
}

}  // namespace

// The tests run in order of precedence and only the first match acts. A paper change is handled as
// a plot area change with 0x200 added, so a fitted and centred record answers 0x310.
int recalcPlotScaleAndOffset(PlotUtility::PlotLayout& record, int changeBits) {
  if (changeBits & kChangeDevice) return 0;
  if (changeBits & kChangePaper) return recalcPlotScaleAndOffset(record, kChangePlotArea) + kRecalcForPaper;
  if (changeBits & kChangePlotArea) return recompute(record);
  // Switching centring off leaves the last origin in place.
  if (changeBits & kChangeCentring) return record.plotCentered ? recompute(record) : 0;
  if (changeBits & kChangeOffsets) return kRecalcOffsets;
  if (changeBits & (kChangeOrientation | kChangePaperUnits | kChangeScale | kChangeFit)) return recompute(record);
  return 0;
}

CString formatPlotNumber(double value, bool scientificAllowed, int exponentLimit, int decimals, bool keepZeros) {
  wchar_t text[128] = {};
  const double magnitude = std::fabs(value);
  // With a limit of 4, 12500 and 0.00005 go scientific; zero does too, being below 10^-4.
  if (scientificAllowed &&
      (magnitude >= std::pow(10.0, exponentLimit) || magnitude < std::pow(10.0, -exponentLimit))) {
    if (kvdbRToS(value, 1, decimals, text) != RTNORM) return CString();
    return CString(text);
  }
  short dimzin = 0;
  const bool saved = jwutads::getVar(L"DIMZIN", dimzin, true) == RTNORM;
  // The conversion takes zero suppression from DIMZIN, so it is set just for this call and put
  // back before the status is looked at, even when the conversion failed.
  jwutads::setVar(L"DIMZIN", static_cast<short>(keepZeros ? 1 : 8), true);
  const int status = kvdbRToS(value, 2, decimals, text);
  if (saved) jwutads::setVar(L"DIMZIN", dimzin, true);
  return status == RTNORM ? CString(text) : CString();
}

void plotScaleTexts(const PlotUtility::PlotSettings& record, CString& numerator, CString& denominator) {
  numerator = formatPlotNumber(record.customScaleNumerator, true, 4, 4, true);
  denominator = formatPlotNumber(record.customScaleDenominator, true, 4, 4, true);
}

void plotOffsetTexts(const PlotUtility::PlotSettings& record, CString& xText, CString& yText) {
  double x = record.plotOriginX, y = record.plotOriginY;
  short plotOffset = 0;
  // Margins are added first, while axes and units are still the record's own; exchange and inch
  // conversion follow. An origin of 10 with a margin of 2.7 shows as 0.5 inches.
  if (jwutads::getVar(L"PLOTOFFSET", plotOffset, true) == RTNORM && plotOffset == 1) {
    x += record.leftMargin;
    y += record.topMargin;
  }
  const int degrees = rotationDegrees(record.plotRotation);
  if (degrees == 90 || degrees == 270) std::swap(x, y);
  int decimals = 2;
  if (record.paperUnits == 0) {
    x /= 25.4;
    y /= 25.4;
    decimals = 6;
  } else if (record.paperUnits == 2) {
    decimals = 0;
  }
  xText = formatPlotNumber(x, false, 0, decimals, true);
  yText = formatPlotNumber(y, false, 0, decimals, true);
}
