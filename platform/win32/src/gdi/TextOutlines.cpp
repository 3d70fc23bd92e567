// Text recorded into a path as glyph outlines.
#include "DeviceContext.h"
#include "GlyphOutlines.h"
#include "TextPainting.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace zgdi {

namespace {

// Text plotted at a large scale reaches far past the page: the outline is
// worked out in doubles, and a figure with a corner beyond a LONG's range,
// which no path can hold, is left out.
bool placeable(double value) {
  return value >= std::numeric_limits<LONG>::min() && value <= std::numeric_limits<LONG>::max();
}

}  // namespace

void addTextOutlinesToPath(DeviceContext& dc, int x, int y, const wchar_t* text, int count, const int* dx) {
  const LOGFONTW& font = dc.state.font->logical;
  const FontMetrics metrics = FontMetrics::of(font);
  const std::vector<PlacedChar> chars = placeChars(metrics, text, count, dx);
  const long long width = runWidth(chars);
  const UINT align = dc.state.textAlign;
  if (align & TA_UPDATECP) {
    x = dc.state.position.x;
    y = dc.state.position.y;
  }
  // The run's top left before the turn, as TextOutW places it.
  long long left = x, top = y;
  if ((align & TA_CENTER) == TA_CENTER)
    left -= width / 2;
  else if (align & TA_RIGHT)
    left -= width;
  if ((align & TA_BASELINE) == TA_BASELINE)
    top -= metrics.ascent;
  else if (align & TA_BOTTOM)
    top -= metrics.height;

  const GlyphStyle style = GlyphStyle::of(font);
  double referenceX = x, referenceY = y;
  dc.toDevice(referenceX, referenceY);
  const double angle = font.lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
  const double cosine = std::cos(angle), sine = std::sin(angle);
  // Counter-clockwise on the screen, whose y runs down.
  auto turned = [&](double px, double py, POINT& to) {
    const double ox = px - referenceX, oy = py - referenceY;
    const double tx = std::round(referenceX + ox * cosine + oy * sine);
    const double ty = std::round(referenceY - ox * sine + oy * cosine);
    if (!placeable(tx) || !placeable(ty)) return false;
    to = POINT{static_cast<LONG>(tx), static_cast<LONG>(ty)};
    return true;
  };
  Path& path = dc.state.path;
  const int glyphAscent = dc.heightToDevice(metrics.ascent);
  for (const PlacedChar& ch : chars) {
    double cellLeft = static_cast<double>(left + ch.x), cellTop = static_cast<double>(top);
    double cellRight = static_cast<double>(left + ch.x + ch.advance);
    double cellBottom = static_cast<double>(top + metrics.height);
    dc.toDevice(cellLeft, cellTop);
    dc.toDevice(cellRight, cellBottom);
    if (cellRight < cellLeft) std::swap(cellLeft, cellRight);
    if (cellBottom < cellTop) std::swap(cellTop, cellBottom);
    if (cellBottom - cellTop > INT_MAX) continue;  // no cell of the font is so tall
    const GlyphCell glyph{dc.widthToDevice(metrics.advance(ch.c)), static_cast<int>(cellBottom - cellTop),
                          glyphAscent};
    std::vector<POINT> corners;
    for (const std::vector<POINT>& figure : glyphOutlineFigures(ch.c, glyph, style)) {
      corners.clear();
      bool placed = true;
      for (const POINT& corner : figure) {
        POINT at;
        if (!(placed = turned(cellLeft + corner.x, cellTop + corner.y, at))) break;
        // Corners a pixel apart may round onto one another when turned.
        if (corners.empty() || at.x != corners.back().x || at.y != corners.back().y) corners.push_back(at);
      }
      while (corners.size() > 1 && corners.back().x == corners.front().x && corners.back().y == corners.front().y)
        corners.pop_back();
      if (!placed || corners.size() < 3) continue;
      path.moveTo();
      for (size_t i = 1; i < corners.size(); ++i) path.lineTo(corners[i - 1], corners[i]);
      path.closeFigure();
    }
  }
  if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER)
    dc.state.position.x = movedPosition(dc.state.position.x, (align & TA_RIGHT) ? -width : width);
}

}  // namespace zgdi
