#pragma once
// The one font the stand-in draws with: fixed cells whose size follows the
// LOGFONT, a 5x9 bitmap glyph for each printable ASCII character scaled to
// the cell, and for everything else the glyph of an installed font holding
// it (a box where none does). Layout code gets the same numbers on every
// machine.
#include <win32/GdiTypes.h>

#include <climits>
#include <memory>
#include <string>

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
  static GlyphStyle of(const LOGFONTW& font);

  bool bold = false;
  bool italic = false;
  std::wstring face;  // whose font draws the characters the built-in one lacks
};

struct GlyphPicture;

// The glyph of c in a cell of cellWidth x cellHeight pixels whose baseline
// lies below row ascent - 1. Made once a character: it finds the glyph.
class CellGlyph {
 public:
  CellGlyph(wchar_t c, int cellWidth, int cellHeight, int ascent, const GlyphStyle& style);
  ~CellGlyph();

  // Whether the glyph covers pixel (x, y) of the cell.
  bool covers(int x, int y) const;
  // covers(x, y) of pixels 0 to count - 1 of row y, into row: what the row
  // shares is worked out once (a traced glyph has millions of pixels).
  void coverRow(int y, int count, char* row) const;

 private:
  bool pictureCovers(int x, int y) const;

  wchar_t m_c;
  int m_width, m_height, m_ascent;
  bool m_bold, m_italic;
  // A cell above 2048 pixels high (4096 wide) takes its picture at that
  // size, scaled up: a page-sized glyph costs no more.
  std::shared_ptr<const GlyphPicture> m_picture;
};

}  // namespace zgdi
