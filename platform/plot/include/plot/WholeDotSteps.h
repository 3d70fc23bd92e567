#pragma once
// A run of text's advances (reals) as the whole steps GDI's ExtTextOutW
// takes: each glyph stands at the sum of the advances before it, rounded
// once, so rounding never adds up along a long run. An advance that is
// not a number, or would carry the run out of int range, counts as none.
#include <cmath>
#include <cstddef>
#include <vector>

namespace zplot {

inline std::vector<int> wholeDotSteps(const double* advances, size_t count, double scale = 1.0) {
  std::vector<int> steps(count, 0);
  double reach = 0.0;
  long long placed = 0;
  for (size_t i = 0; i < count; ++i) {
    const double step = advances[i] * scale;
    if (std::isfinite(step) && std::fabs(reach + step) < 2e9)
      reach += step;
    const long long next = std::llround(reach);
    steps[i] = static_cast<int>(next - placed);
    placed = next;
  }
  return steps;
}

}  // namespace zplot
