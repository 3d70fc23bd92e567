/*
 * Computes with areas kept as lists of disjoint rectangles. Shapes given as spans and combinations
 * of two regions are first cut into horizontal bands with sorted runs, and fromBands turns these
 * into the final list. That step establishes the canonical form, on which comparing and
 * classifying regions depend. Edges are half-open throughout: left and top belong to the area,
 * right and bottom do not.
 */
#include "Region.h"

#include <algorithm>

namespace zgdi {

RECT intersection(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (rectEmpty(r)) return RECT{0, 0, 0, 0};
  return r;
}

Region::Region(const RECT& rect) {
  // An empty rectangle gives an empty list, so no stored rectangle lacks pixels.
  if (!rectEmpty(rect)) rects_.push_back(rect);
}

// Expects bands top-down with sorted runs that do not touch. It moves the runs out of the caller's
// bands, which are not to be used afterwards.
Region Region::fromBands(std::vector<Band>& bands) {
  std::vector<Band> merged;
  for (Band& band : bands) {
    if (band.runs.empty() || band.bottom <= band.top) continue;
    // Bands that touch and have equal runs become one: rows 0 to 1 and 1 to 2, both with [3, 8),
    // end as a single rectangle two rows high.
    if (!merged.empty() && merged.back().bottom == band.top && merged.back().runs == band.runs)
      merged.back().bottom = band.bottom;
    else
      merged.push_back(std::move(band));
  }
  Region region;
  for (const Band& band : merged)
    for (const auto& run : band.runs) region.rects_.push_back(RECT{run.first, band.top, run.second, band.bottom});
  return region;
}

Region Region::fromSpans(const std::vector<Span>& spans) {
  std::vector<Band> bands;
  for (const Span& span : spans) {
    if (span.x1 <= span.x0) continue;
    // A new band opens whenever the row changes, which is why spans must come grouped by row.
    if (bands.empty() || bands.back().top != span.y) bands.push_back(Band{span.y, span.y + 1, {}});
    auto& runs = bands.back().runs;
    // Overlapping or touching spans are joined: [0, 5) and [5, 9) become [0, 9).
    if (!runs.empty() && runs.back().second >= span.x0)
      runs.back().second = std::max(runs.back().second, span.x1);
    else
      runs.emplace_back(span.x0, span.x1);
  }
  return fromBands(bands);
}

std::vector<std::pair<int, int>> Region::runsAt(int y) const {
  std::vector<std::pair<int, int>> runs;
  for (const RECT& r : rects_)
    if (r.top <= y && y < r.bottom) runs.emplace_back(r.left, r.right);
  return runs;  // already sorted: one band covers y
}

// Cuts the plane at every top and bottom edge of either region, then decides cell by cell within
// each strip.
Region Region::combine(const Region& a, const Region& b, int mode) {
  if (mode == RGN_COPY) return a;
  std::vector<int> ys;
  for (const Region* region : {&a, &b})
    for (const RECT& r : region->rects_) {
      ys.push_back(r.top);
      ys.push_back(r.bottom);
    }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  std::vector<Band> bands;
  for (size_t j = 0; j + 1 < ys.size(); ++j) {
    // No rectangle starts or ends inside a strip, so its first row stands for all its rows.
    auto runsA = a.runsAt(ys[j]);
    auto runsB = b.runsAt(ys[j]);
    // Sweep the edges of both run lists; a cell between edges is kept by mode.
    std::vector<int> xs;
    for (auto* runs : {&runsA, &runsB})
      for (const auto& run : *runs) {
        xs.push_back(run.first);
        xs.push_back(run.second);
      }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    auto inside = [](const std::vector<std::pair<int, int>>& runs, int x) {
      for (const auto& run : runs)
        if (run.first <= x && x < run.second) return true;
      return false;
    };
    Band band{ys[j], ys[j + 1], {}};
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
      bool inA = inside(runsA, xs[i]), inB = inside(runsB, xs[i]);
      // Any mode other than the three named acts as RGN_DIFF. With A [0, 10) and B [4, 6) the
      // edges are 0, 4, 6, 10, and the difference keeps [0, 4) and [6, 10).
      bool keep = mode == RGN_AND   ? inA && inB
                  : mode == RGN_OR  ? inA || inB
                  : mode == RGN_XOR ? inA != inB
                                    : inA && !inB;
      if (!keep) continue;
      // Joins neighbouring kept cells, so that runs never touch.
      if (!band.runs.empty() && band.runs.back().second == xs[i])
        band.runs.back().second = xs[i + 1];
      else
        band.runs.emplace_back(xs[i], xs[i + 1]);
    }
    // A strip with nothing kept is pushed as well; fromBands drops it.
    bands.push_back(std::move(band));
  }
  return fromBands(bands);
}

RECT Region::box() const {
  if (rects_.empty()) return RECT{0, 0, 0, 0};
  // Starts from a real rectangle, as starting from zeros would pull the origin into the box.
  RECT box = rects_.front();
  for (const RECT& r : rects_) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}

int Region::complexity() const {
  if (rects_.empty()) return NULLREGION;
  return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool Region::contains(int x, int y) const {
  for (const RECT& r : rects_)
    if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) return true;
  return false;
}

bool Region::intersects(const RECT& rect) const {
  for (const RECT& r : rects_)
    if (!rectEmpty(intersection(r, rect))) return true;
  return false;
}

// Moving all rectangles alike keeps their order and gaps, so the canonical form survives.
void Region::offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

// Comparing the lists in order is enough because equal areas have equal lists.
bool Region::operator==(const Region& other) const {
  if (rects_.size() != other.rects_.size()) return false;
  for (size_t i = 0; i < rects_.size(); ++i) {
    const RECT& a = rects_[i];
    const RECT& b = other.rects_[i];
    if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
  }
  return true;
}

}  // namespace zgdi
