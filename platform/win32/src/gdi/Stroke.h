#pragma once
// The area a geometric pen covers along a polyline: segments as wide as the
// pen, its joins (round, bevel, miter) at the corners, its ends (round,
// square, flat) where an open line or a dash stops. Each piece is convex;
// their spans are merged, so a pixel covered twice is painted once (what a
// merging or inverting raster operation needs).
#include "Spans.h"

#include <win32/GdiTypes.h>

#include <vector>

namespace zgdi {

struct StrokeStyle {
  int width = 1;                  // device pixels
  DWORD endCap = PS_ENDCAP_ROUND;
  DWORD join = PS_JOIN_ROUND;
  double miterLimit = 10.0;       // beyond it a miter join is bevelled, as Windows' default
  std::vector<double> dashes;     // on, off, on ... in pixels; empty: solid
};

// Device points; a closed figure joins its last point to its first. Only
// rows within `rows` are made.
std::vector<Span> strokeSpans(const std::vector<POINT>& points, bool closed, const StrokeStyle& style,
                              const RECT& rows);

}  // namespace zgdi
