/*
 * Places characters side by side in logical units, then paints them cell by cell in device pixels.
 * placeChars gives each character its offset in the run, runWidth and movedPosition work out the
 * run's extent and the new current position, and paintText adds the run's top left and converts
 * each cell. Offsets stay 64-bit until a cell is known to fit a RECT.
 */
#include "TextPainting.h"

#include <algorithm>
#include <limits>

namespace zgdi {

namespace {
constexpr long long kLongLowest = std::numeric_limits<LONG>::min();
constexpr long long kLongHighest = std::numeric_limits<LONG>::max();
}  // namespace

std::vector<PlacedChar> placeChars(const FontMetrics& metrics, const wchar_t* text, int count, const int* dx) {
  std::vector<PlacedChar> chars;
  long long x = 0;
  for (int i = 0; i < count; ++i) {
    int advance = dx ? dx[i] : metrics.advance(text[i]);
    chars.push_back(PlacedChar{text[i], x, advance, false});
    x += advance;
  }
  return chars;
}

long long runWidth(const std::vector<PlacedChar>& chars) {
  // Offsets accumulate, so the last one plus its advance is the sum of all advances.
  return chars.empty() ? 0 : chars.back().x + chars.back().advance;
}

LONG movedPosition(LONG from, long long by) {
  return static_cast<LONG>(std::clamp(from + by, kLongLowest, kLongHighest));
}

void paintText(Painter& painter, const LOGFONTW& font, const TextRun& run) {
  DeviceContext& dc = painter.dc();
  FontMetrics metrics = FontMetrics::of(font);
  Pixel ink = pixelOf(dc.state.textColour);
  Pixel background = pixelOf(dc.state.bkColour);
  const GlyphStyle style = GlyphStyle::of(font);
  int ascent = dc.heightToDevice(metrics.ascent);
  RECT window = painter.clipBox();
  for (const PlacedChar& ch : run.chars) {
    // A cell beyond a LONG's range lies far off any surface.
    const long long left = run.topLeft.x + ch.x, top = run.topLeft.y;
    const long long right = left + ch.advance, bottom = top + metrics.height;
    // This test must come before the casts to LONG below, which would otherwise cut the value
    // short.
    if (std::min({left, top, right, bottom}) < kLongLowest || std::max({left, top, right, bottom}) > kLongHighest)
      continue;
    RECT cell = dc.toDevice(RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                                 static_cast<LONG>(bottom)});
    int cellHeight = cell.bottom - cell.top;
    RECT seen = intersection(cell, window);  // what of the cell can show
    if (run.fillBackground)
      for (int y = seen.top; y < seen.bottom; ++y)
        for (int x = seen.left; x < seen.right; ++x) painter.write(x, y, background);
    if (run.glyphs) {
      // The glyph keeps the font's own advance, so spacing from dx moves cells apart without
      // stretching their shapes.
      int glyphWidth = dc.widthToDevice(metrics.advance(ch.c));
      RECT glyph = intersection(RECT{cell.left, cell.top, cell.left + glyphWidth, cell.bottom}, window);
      if (glyph.left < glyph.right && glyph.top < glyph.bottom) {
        const CellGlyph shape(ch.c, glyphWidth, cellHeight, ascent, style);
        for (int y = glyph.top; y < glyph.bottom; ++y)
          for (int x = glyph.left; x < glyph.right; ++x)
            if (shape.covers(x - cell.left, y - cell.top)) painter.write(x, y, ink);
      }
    }
    auto rule = [&](int row) {
      for (int x = seen.left; x < seen.right; ++x) painter.write(x, cell.top + row, ink);
    };
    // The underline sits at the baseline row, held inside the cell: an ascent of 13 in a height of
    // 16 gives row 13, and in a height of 12 row 11.
    if ((ch.underline || font.lfUnderline) && cellHeight > 0) rule(std::min(ascent, cellHeight - 1));
    if (font.lfStrikeOut && run.glyphs) rule(ascent * 2 / 3);
  }
}

}  // namespace zgdi
