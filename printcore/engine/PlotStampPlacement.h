#pragma once
// Where the plot stamp's one or two lines go on the page, in device dots
// from the printable area's top-left corner: the stamp's corner
// (placement 0 to 3), inverted or not, horizontal or vertical, turned with
// the plot rotation. Text positions are the starts of baselines,
// escapements in tenths of a degree.
#include <printcore/PrintcoreApi.h>

#include <win32/GdiTypes.h>
#include <win32/Types.h>

struct PlotStampMetrics {
  int placement = 0;   // 0 to 3
  int rotation = 0;    // the plot rotation, 0 to 3
  bool inverted = false;
  bool vertical = false;
  int a = 0, b = 0;    // the stamp's x and y offsets
  int W = 0, H = 0;    // HORZRES, VERTRES
  int w1 = 0, w2 = 0;  // widths of the two lines
  int h = 0;           // a line's height
  int m = 0;           // the enumerated font's height
};

struct PlotStampPlacement {
  POINT line1{0, 0};
  POINT line2{0, 0};
  bool placed = false;  // false: a placement or rotation outside 0 to 3, both lines at (0, 0)
  int escapement = 0;   // with placed false, the font's own
  // The font's orientation takes the escapement unless the settings' own is kept.
  bool keepsSettingsOrientation = false;
};

PRINTCORE_API PlotStampPlacement placePlotStamp(const PlotStampMetrics& metrics);

// Offsets measured from the paper's edge become offsets from the printable
// area: reduced by the unprintable strips (RU right, BU bottom, OX left,
// OY top) of the stamp's corner.
PRINTCORE_API void reducePlotStampOffsets(int placement, int rotation, int RU, int BU, int OX, int OY, int& a, int& b);
