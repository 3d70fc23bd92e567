#pragma once
// Areas as runs of pixels, one row at a time: a pixel belongs to a shape
// when its centre lies inside. Regions and filled shapes both start here.
#include <win32/GdiTypes.h>

#include <vector>

namespace zgdi {

struct Span {
  int y;
  int x0;  // first pixel
  int x1;  // one past the last
};

// A box [left, right) x [top, bottom) whose corners are quarter ellipses of
// width cornerWidth and height cornerHeight (0: square corners; the box's
// own size: an ellipse). Only rows within `rows` (when given) are made, so
// a huge shape costs no more than what can be seen of it.
std::vector<Span> roundBoxSpans(const RECT& box, int cornerWidth, int cornerHeight, const RECT* rows = nullptr);

// Polygons closed implicitly, filled by ALTERNATE or WINDING.
std::vector<Span> polygonSpans(const POINT* points, const int* counts, int polygonCount, int fillMode,
                               const RECT* rows = nullptr);

}  // namespace zgdi
