#pragma once
// How DrawText breaks a text into lines: prefixes, line breaks, word
// wrapping and ellipses, measured by a font's advances. No drawing here.
#include <win32/GdiTypes.h>

#include <functional>
#include <vector>

namespace zgdi {

struct LayoutChar {
  wchar_t c;
  bool underline;  // the character after a '&' prefix
};
using LayoutLine = std::vector<LayoutChar>;

struct TextMeasure {
  std::function<int(wchar_t)> advance;
  int tabWidth = 0;  // tab stops every tabWidth units; 0: a tab is a plain character

  int width(const LayoutLine& line) const;
  // The advance of each character at its place in the line (tabs reach the next stop).
  std::vector<int> advances(const LayoutLine& line) const;
};

// The text as lines, following DT_SINGLELINE, DT_WORDBREAK, DT_EDITCONTROL,
// the prefix flags and the ellipsis flags. An empty text is one empty line.
std::vector<LayoutLine> layoutText(const wchar_t* text, int count, UINT format, int maxWidth,
                                   const TextMeasure& measure);

}  // namespace zgdi
