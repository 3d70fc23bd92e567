#pragma once
// Pictures of the characters the built-in font has no glyph for (Chinese,
// accented Latin ...), drawn by an installed font that holds them, so that
// plotted text reads as written. The cell stays the built-in font's; the
// glyph inside it keeps the size the PDF and EPS painters draw it at.
#include <memory>
#include <string>
#include <vector>

namespace zgdi {

// Which pixels of a width x height box the glyph covers, row by row.
struct GlyphPicture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> covered;
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height &&
           covered[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

// The glyph of c in a cell of width x height pixels whose baseline lies
// below row ascent - 1, at an em of the cell's height, from the font
// fontconfig matches for `face`
// among those holding c; null when no installed font holds it. Faces open
// at their first use and stay open; pictures are kept for the next run.
std::shared_ptr<const GlyphPicture> fallbackGlyph(const std::wstring& face, wchar_t c, int width, int height,
                                                  int ascent);

}  // namespace zgdi
