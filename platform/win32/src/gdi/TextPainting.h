#pragma once
// Putting characters on a DC with the built-in font.
#include "BuiltinFont.h"
#include "Painter.h"

#include <vector>

namespace zgdi {

struct PlacedChar {
  wchar_t c;
  long long x;  // logical, from the start of the run (a long run passes a LONG's range)
  int advance;  // logical
  bool underline;
};

struct TextRun {
  struct {
    long long x, y;
  } topLeft;  // logical top-left corner of the first cell
  std::vector<PlacedChar> chars;
  bool glyphs = true;           // false: only the underlines (DT_PREFIXONLY)
  bool fillBackground = false;  // cells in the background colour first
};

void paintText(Painter& painter, const LOGFONTW& font, const TextRun& run);

// Characters placed by the font's advances (or by dx when not null).
std::vector<PlacedChar> placeChars(const FontMetrics& metrics, const wchar_t* text, int count, const int* dx);

long long runWidth(const std::vector<PlacedChar>& chars);

// The current position moved along a run, held within a LONG's range.
LONG movedPosition(LONG from, long long by);

}  // namespace zgdi
