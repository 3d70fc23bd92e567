#pragma once
// The one font the stand-in draws with: fixed cells whose size follows the
// LOGFONT, a 5x9 bitmap glyph for each printable ASCII character scaled to
// the cell, and boxes for everything else. Layout code gets the same
// numbers on every machine.
#include <win32/GdiTypes.h>

#include <climits>

namespace zgdi {

// East Asian wide and fullwidth characters take two cells.
bool isWideCharacter(wchar_t c);

struct FontMetrics {
  static FontMetrics of(const LOGFONTW& font);

  int advance(wchar_t c) const {
    if (!isWideCharacter(c)) return width;
    return width > INT_MAX / 2 ? INT_MAX : 2 * width;  // held in the int range
  }
  TEXTMETRICW textMetric(const LOGFONTW& font) const;

  int height;  // cell height, |lfHeight| or 16
  int width;   // cell width of a narrow character, lfWidth or (height + 1) / 2
  int ascent;  // height - height / 4
  int descent;
};

struct GlyphStyle {
  bool bold = false;
  bool italic = false;
};

// Whether the glyph of c covers pixel (x, y) of a cell of cellWidth x
// cellHeight pixels whose baseline lies below row ascent - 1.
bool glyphCovers(wchar_t c, int x, int y, int cellWidth, int cellHeight, int ascent, GlyphStyle style);

}  // namespace zgdi
