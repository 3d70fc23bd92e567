#pragma once
// Glyph outlines of the built-in font: the edges around the pixels a glyph
// covers, so that they fill exactly what TextOutW paints.
#include "BuiltinFont.h"

#include <vector>

namespace zgdi {

struct GlyphCell {
  int width;   // the glyph's width in pixels (its advance)
  int height;  // the cell's
  int ascent;  // rows above the baseline
};

// One closed figure per boundary: its corners in pixel coordinates of the
// cell (top left 0, 0; y down), clockwise on the screen around covered
// pixels and the other way round around holes, so that both fill modes
// fill the glyph. A cell above 2048 pixels high (4096 wide) is traced at
// that size and scaled up, so that the outline follows the pixels to
// within the scale and a page-sized glyph costs no more. From 32 traced
// pixels high, a figure's staircase steps are smoothed away: it keeps only
// the corners more than a traced pixel off the line of those kept.
std::vector<std::vector<POINT>> glyphOutlineFigures(wchar_t c, const GlyphCell& cell, const GlyphStyle& style);

// The box of the covered pixels (scaled as above); false when the glyph covers none.
bool glyphBlackBox(wchar_t c, const GlyphCell& cell, const GlyphStyle& style, RECT& box);

}  // namespace zgdi

namespace zgdi {

class DeviceContext;

// ExtTextOutW while the DC records a path: the outlines of the text's
// glyphs at (x, y) by the text alignment, turned about that point by the
// font's escapement, added to the path as closed figures.
void addTextOutlinesToPath(DeviceContext& dc, int x, int y, const wchar_t* text, int count, const int* dx);

}  // namespace zgdi
