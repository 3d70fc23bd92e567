#pragma once
// An area as disjoint rectangles in a canonical form: bands of equal top and
// bottom, sorted top-down, rectangles in a band sorted left to right and
// never touching, and no two touching bands with the same runs. Equal areas
// therefore have equal rectangle lists.
#include "Spans.h"

#include <vector>

namespace zgdi {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rect);
  static Region fromSpans(const std::vector<Span>& spans);  // spans in rows, top-down, sorted within a row

  // RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF; RGN_COPY gives a.
  static Region combine(const Region& a, const Region& b, int mode);

  bool empty() const { return rects_.empty(); }
  const std::vector<RECT>& rects() const { return rects_; }
  RECT box() const;
  int complexity() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
  bool contains(int x, int y) const;
  bool intersects(const RECT& rect) const;
  void offset(int dx, int dy);
  bool operator==(const Region& other) const;

 private:
  struct Band {
    int top;
    int bottom;
    std::vector<std::pair<int, int>> runs;  // [left, right)
  };
  static Region fromBands(std::vector<Band>& bands);
  std::vector<std::pair<int, int>> runsAt(int y) const;

  std::vector<RECT> rects_;
};

// Rectangle helpers of the region code and the painting code.
inline bool rectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
RECT intersection(const RECT& a, const RECT& b);  // {0,0,0,0} when they miss

}  // namespace zgdi
