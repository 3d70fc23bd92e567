#include "EpsBoundingBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zplot {
namespace {

bool isWhole(double value) { return std::fabs(value - std::round(value)) < 1e-6; }

// Thousandths of a point written out whatever the C locale says; rounded
// outward (`up` for the box's high sides) so that the box holds the page.
std::string points(double value, bool up) {
  const double scaled = value * 1000.0;
  const long long thousandths = static_cast<long long>(up ? std::ceil(scaled - 1e-6) : std::floor(scaled + 1e-6));
  const long long whole = thousandths / 1000, rest = std::llabs(thousandths % 1000);
  char text[48];
  std::snprintf(text, sizeof text, "%s%lld.%03lld", thousandths < 0 && whole == 0 ? "-" : "", whole, rest);
  return text;
}

}  // namespace

void addEpsHiResBoundingBox(std::string& eps, double width, double height) {
  if (isWhole(width) && isWhole(height)) return;
  const size_t header = eps.find("%%EndComments");
  const size_t at = eps.find("%%BoundingBox:");
  if (header == std::string::npos || at == std::string::npos || at > header) return;
  const size_t lineEnd = eps.find('\n', at);
  int left = 0, bottom = 0, right = 0, top = 0;
  if (lineEnd == std::string::npos ||
      std::sscanf(eps.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &left, &bottom, &right, &top) != 4)
    return;
  const double low = std::max(static_cast<double>(bottom), top - height);
  const double high = std::min(static_cast<double>(right), left + width);
  eps.insert(lineEnd + 1, "%%HiResBoundingBox: " + points(left, false) + " " + points(low, false) + " " +
                              points(high, true) + " " + points(top, true) + "\n");
}

}  // namespace zplot
