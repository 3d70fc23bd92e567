// Text recorded into a path as glyph outlines.
#include "DeviceContext.h"
#include "GlyphOutlines.h"
#include "TextPainting.h"

#include <cmath>

namespace zgdi {

void addTextOutlinesToPath(DeviceContext& dc, int x, int y, const wchar_t* text, int count, const int* dx) {
  const LOGFONTW& font = dc.state.font->logical;
  const FontMetrics metrics = FontMetrics::of(font);
  const std::vector<PlacedChar> chars = placeChars(metrics, text, count, dx);
  const int width = runWidth(chars);
  const UINT align = dc.state.textAlign;
  if (align & TA_UPDATECP) {
    x = dc.state.position.x;
    y = dc.state.position.y;
  }
  // The run's top left before the turn, as TextOutW places it.
  int left = x, top = y;
  if ((align & TA_CENTER) == TA_CENTER)
    left -= width / 2;
  else if (align & TA_RIGHT)
    left -= width;
  if ((align & TA_BASELINE) == TA_BASELINE)
    top -= metrics.ascent;
  else if (align & TA_BOTTOM)
    top -= metrics.height;

  GlyphStyle style;
  style.bold = font.lfWeight > 550;
  style.italic = font.lfItalic != 0;
  const POINT reference = dc.toDevice(POINT{x, y});
  const double angle = font.lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
  const double cosine = std::cos(angle), sine = std::sin(angle);
  // Counter-clockwise on the screen, whose y runs down.
  auto turned = [&](double px, double py) {
    const double ox = px - reference.x, oy = py - reference.y;
    return POINT{static_cast<LONG>(std::lround(reference.x + ox * cosine + oy * sine)),
                 static_cast<LONG>(std::lround(reference.y - ox * sine + oy * cosine))};
  };
  Path& path = dc.state.path;
  for (const PlacedChar& ch : chars) {
    const RECT cell = dc.toDevice(RECT{left + ch.x, top, left + ch.x + ch.advance, top + metrics.height});
    const GlyphCell glyph{dc.widthToDevice(metrics.advance(ch.c)), cell.bottom - cell.top,
                          dc.heightToDevice(metrics.ascent)};
    for (const std::vector<POINT>& corners : glyphOutlineFigures(ch.c, glyph, style)) {
      path.moveTo();
      POINT previous = turned(cell.left + corners.front().x, cell.top + corners.front().y);
      for (size_t i = 1; i < corners.size(); ++i) {
        const POINT next = turned(cell.left + corners[i].x, cell.top + corners[i].y);
        path.lineTo(previous, next);
        previous = next;
      }
      path.closeFigure();
    }
  }
  if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER)
    dc.state.position.x += (align & TA_RIGHT) ? -width : width;
}

}  // namespace zgdi
