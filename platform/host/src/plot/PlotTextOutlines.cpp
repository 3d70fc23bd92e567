// Text that the sink declines, drawn as the filled outlines of its glyphs:
// the outlines GDI adds to a path for the text at a size of its own, laid
// on the text's baseline in the drawing.
#include "PlotDrawContext.h"

#include <win32/Windows.h>

#include <cmath>
#include <vector>

namespace zarn::host::plot {

namespace {

// The em of the outlines in pixels: a whole multiple of the built-in
// font's design cell, so that every pixel edge lands on a whole pixel.
constexpr int kOutlineEm = 96;

// The text's glyph outlines as figures in pixels (y down, the baseline's
// start at the origin).
std::vector<std::vector<POINT>> glyphFigures(const LOGFONTW& font, const OdString& msg, double width) {
  std::vector<std::vector<POINT>> figures;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc)
    return figures;
  LOGFONTW outlineFont = font;
  outlineFont.lfHeight = -kOutlineEm;
  outlineFont.lfWidth = 0;
  outlineFont.lfEscapement = 0;
  outlineFont.lfOrientation = 0;
  HFONT handle = CreateFontIndirectW(&outlineFont);
  HGDIOBJ previous = handle ? SelectObject(dc, handle) : nullptr;
  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  const UINT length = static_cast<UINT>(msg.getLength());
  const std::vector<int> advances(length, static_cast<int>(std::lround(kOutlineEm * width)));
  if (BeginPath(dc)) {
    ExtTextOutW(dc, 0, 0, 0, nullptr, msg.c_str(), length, advances.data());
    EndPath(dc);
    const int count = GetPath(dc, nullptr, nullptr, 0);
    if (count > 0) {
      std::vector<POINT> points(count);
      std::vector<BYTE> types(count);
      if (GetPath(dc, points.data(), types.data(), count) == count) {
        for (int i = 0; i < count; ++i) {
          if ((types[i] & ~PT_CLOSEFIGURE) == PT_MOVETO || figures.empty())
            figures.emplace_back();
          figures.back().push_back(points[i]);
        }
      }
    }
  }
  if (previous)
    SelectObject(dc, previous);
  if (handle)
    DeleteObject(handle);
  DeleteDC(dc);
  return figures;
}

}  // namespace

void PlotDrawContext::textOutlines(const OdGePoint3d& position, const OdGeVector3d& direction,
                                   const OdGeVector3d& up, double height, double width, double oblique,
                                   const OdString& msg, const LOGFONTW& font) {
  const std::vector<std::vector<POINT>> figures = glyphFigures(font, msg, width);
  const double unit = height / kOutlineEm;
  const double slant = std::tan(oblique);
  auto place = [&](const POINT& pixel) {
    const double across = pixel.x * unit, above = -pixel.y * unit;
    return position + direction * (across + above * slant) + up * above;
  };
  // One polygon for the whole run: each figure closed, then back to the
  // first figure's start. The way there and back cancels in either fill
  // mode, so holes stay holes.
  std::vector<OdGePoint3d> outline;
  for (const std::vector<POINT>& figure : figures) {
    if (figure.size() < 3)
      continue;
    const OdGePoint3d first = place(figure.front());
    for (const POINT& pixel : figure)
      outline.push_back(place(pixel));
    outline.push_back(first);
    if (outline.size() > figure.size() + 1)
      outline.push_back(outline.front());
  }
  if (outline.size() >= 3)
    sendPolygon(std::move(outline));
}

}  // namespace zarn::host::plot
