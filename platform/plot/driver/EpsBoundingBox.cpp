/*
 * Prepares text for EPS header comments and adds a finer bounding box to an EPS whose page is not
 * a whole number of points. The two public functions are independent and keep no state; the second
 * edits the document in place, working from the box already in it.
 */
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
  // The small tolerance keeps floating-point noise from moving a value outward: 595.2756 gives
  // 595.276 up and 595.275 down.
  const double scaled = value * 1000.0;
  const long long thousandths = static_cast<long long>(up ? std::ceil(scaled - 1e-6) : std::floor(scaled + 1e-6));
  const long long whole = thousandths / 1000, rest = std::llabs(thousandths % 1000);
  char text[48];
  // For -0.5 the whole part is 0 and loses its sign, so the minus is added by hand.
  std::snprintf(text, sizeof text, "%s%lld.%03lld", thousandths < 0 && whole == 0 ? "-" : "", whole, rest);
  return text;
}

bool plainAscii(unsigned char c) { return c > 0x20 && c < 0x7F; }

}  // namespace

std::string epsCommentText(const std::string& utf8, size_t room) {
  std::string text = utf8;
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  // Plain words need no string, unless they would be read as one.
  const bool plain = !text.empty() && text.front() != '(' && text.front() != ' ' &&
                     std::all_of(text.begin(), text.end(), [](char c) { return plainAscii(c) || c == ' '; });
  if (plain && text.size() <= room) return text;
  std::string out = "(";
  for (size_t i = 0; i < text.size();) {
    // One character: a byte and the UTF-8 continuation bytes after it.
    size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    std::string piece;
    for (size_t k = i; k < end; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[k]);
      if (c == '(' || c == ')' || c == '\\') {
        piece += '\\';
        piece += static_cast<char>(c);
      } else if (plainAscii(c) || c == ' ') {
        piece += static_cast<char>(c);
      } else {
        char octal[8];
        std::snprintf(octal, sizeof octal, "\\%03o", c);
        piece += octal;
      }
    }
    // One byte is kept for the closing parenthesis. Stopping between characters means no escape or
    // UTF-8 sequence is cut in half.
    if (out.size() + piece.size() + 1 > room) break;
    out += piece;
    i = end;
  }
  return out + ")";
}

void addEpsHiResBoundingBox(std::string& eps, double width, double height) {
  if (isWhole(width) && isWhole(height)) return;
  const size_t header = eps.find("%%EndComments");
  const size_t at = eps.find("%%BoundingBox:");
  if (header == std::string::npos || at == std::string::npos || at > header) return;
  const size_t lineEnd = eps.find('\n', at);
  int left = 0, bottom = 0, right = 0, top = 0;
  // A box without four integers, such as one deferred with (atend), leaves the document unchanged.
  if (lineEnd == std::string::npos ||
      std::sscanf(eps.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &left, &bottom, &right, &top) != 4)
    return;
  // The page hangs from the box's top left corner: a box of 0 0 596 842 and a page of 595.276 by
  // 841.89 give 0.000 0.110 595.276 842.000.
  const double low = std::max(static_cast<double>(bottom), top - height);
  const double high = std::min(static_cast<double>(right), left + width);
  eps.insert(lineEnd + 1, "%%HiResBoundingBox: " + points(left, false) + " " + points(low, false) + " " +
                              points(high, true) + " " + points(top, true) + "\n");
}

}  // namespace zplot
