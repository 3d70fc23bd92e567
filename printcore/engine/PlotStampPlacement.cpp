/*
 * Computes where the stamp's two text lines start and at what angle they run. A row is first laid
 * out as if the page were not rotated, from the corner, inversion and direction; its two points
 * are then turned onto the real page, and the escapement is turned with them. A separate table
 * decides whether the font keeps the settings' orientation. Offsets measured from the paper's edge
 * have to go through reducePlotStampOffsets before they are placed.
 */
#include <printcore/engine/PlotStampPlacement.h>

#include <utility>

namespace {

// Baseline starts of both lines before the page is turned, with the escapement in tenths of a
// degree.
struct StampRow {
  LONG x1, y1, x2, y2;
  int escapement;
};

// The rotation-0 row of a corner, for a page W wide and H high.
StampRow stampRow(const PlotStampMetrics& s, LONG W, LONG H) {
  const LONG a = s.a, b = s.b, h = s.h, m = s.m, w1 = s.w1, w2 = s.w2;
  // Packs the three choices into one number from 0 to 15: placement 2, inverted and vertical gives
  // 8 + 2 + 1 = 11. The default is therefore case 15.
  switch (s.placement * 4 + (s.inverted ? 2 : 0) + (s.vertical ? 1 : 0)) {
    case 0: return {a, H - m - b, a, H - m - b - h, 0};
    case 1: return {a + 2 * h, H - b, a + h, H - b, 900};
    case 2: return {a + w1, H - b - 2 * h, a + w2, H - b - h, 1800};
    case 3: return {a + m, H - b - w1, a + m + h, H - b - w2, 2700};
    case 4: return {a, b + 2 * h, a, b + h, 0};
    case 5: return {a + 2 * h, b + w1, a + h, b + w2, 900};
    case 6: return {a + w1, b + m, a + w2, b + m + h, 1800};
    case 7: return {a + m, b, a + m + h, b, -900};
    case 8: return {W - w1 - a, b + 2 * h, W - w2 - a, b + h, 0};
    case 9: return {W - m - a, b + w1, W - m - a - h, b + w2, 900};
    case 10: return {W - a, b + m, W - a, b + m + h, 1800};
    case 11: return {W - a - 2 * h, b, W - a - h, b, -900};
    case 12: return {W - w1 - a, H - m - b, W - w2 - a, H - m - b - h, 0};
    case 13: return {W - m - a, H - b, W - m - a - h, H - b, 900};
    case 14: return {W - a, H - b - 2 * h, W - a, H - b - h, 1800};
    default: return {W - a - 2 * h, H - b - w1, W - a - h, H - b - w2, 2700};
  }
}

// Where a rotation-0 position (u, v) lands on the page turned r quarters.
POINT turned(LONG u, LONG v, int r, LONG W, LONG H) {
  // W and H are those of the real page. With W 800, H 600 and r 1, the point (10, 20) lands on
  // (780, 10).
  switch (r) {
    case 1: return {W - v, u};
    case 2: return {W - u, H - v};
    case 3: return {v, H - u};
    default: return {u, v};
  }
}

// (placement, inverted, vertical, rotation) that keep the settings' orientation.
bool keepsOrientation(int placement, bool inverted, bool vertical, int rotation) {
  struct Combination {
    int placement;
    bool inverted, vertical;
    int rotation;
  };
  // A combination counts only when all four values match; the others answer false.
  static const Combination kKept[] = {{0, false, true, 0},  {1, false, false, 1}, {1, false, false, 3},
                                      {1, false, true, 0},  {1, true, false, 1},  {1, true, false, 3},
                                      {2, false, false, 2}, {2, true, false, 1},  {2, true, true, 0},
                                      {3, false, false, 1}, {3, false, false, 2}, {3, true, false, 1}};
  for (const Combination& each : kKept)
    if (each.placement == placement && each.inverted == inverted && each.vertical == vertical &&
        each.rotation == rotation)
      return true;
  return false;
}

}  // namespace

PlotStampPlacement placePlotStamp(const PlotStampMetrics& metrics) {
  PlotStampPlacement placement;
  // Needed before stampRow, whose default case would take a placement of 4 for case 15.
  if (metrics.placement < 0 || metrics.placement > 3 || metrics.rotation < 0 || metrics.rotation > 3)
    return placement;
  const int r = metrics.rotation;
  const bool quarter = r == 1 || r == 3;
  // On a quarter turn the row is laid out on a page H wide and W high; turned then maps it back
  // with the real sizes.
  const StampRow row = stampRow(metrics, quarter ? metrics.H : metrics.W, quarter ? metrics.W : metrics.H);
  placement.line1 = turned(row.x1, row.y1, r, metrics.W, metrics.H);
  placement.line2 = turned(row.x2, row.y2, r, metrics.W, metrics.H);
  // The remainder keeps its sign: escapement 0 with r 1 gives -900, not 2700, and -900 with r 3
  // gives 0.
  placement.escapement = r == 0 ? row.escapement : (row.escapement - 900 * r) % 3600;
  placement.placed = true;
  placement.keepsSettingsOrientation = keepsOrientation(metrics.placement, metrics.inverted, metrics.vertical, r);
  return placement;
}

// Changes a and b in place and does not clamp, so an offset smaller than its strip turns negative.
// With placement 2, rotation 1, BU 20 and OX 12, offsets 50 and 40 become 30 and 28.
void reducePlotStampOffsets(int placement, int rotation, int RU, int BU, int OX, int OY, int& a, int& b) {
  const bool quarter = rotation == 1 || rotation == 3;
  if (quarter) {
    a -= BU;
    b -= (placement == 1 || placement == 3) ? RU : OX;
    return;
  }
  switch (placement) {
    case 0: a -= RU; b -= BU; break;
    case 1: a -= RU; b -= OY; break;
    case 2: a -= OX; b -= OY; break;
    case 3: a -= OX; b -= BU; break;
    default: break;
  }
}
