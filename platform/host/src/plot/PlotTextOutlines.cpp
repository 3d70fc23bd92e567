// Text that the sink declines, or that it cannot draw (slanted or
// mirrored), drawn as the filled outlines of its glyphs: the outlines GDI
// adds to a path for the text at a size of its own and natural width, each
// glyph at its character's advance, laid on the text's baseline in the
// drawing, stretched by the width factor and leaning by the oblique angle.
#include "PlotDrawContext.h"

#include <plot/WholeDotSteps.h>
#include <win32/Windows.h>

#include <algorithm>

#include <cmath>
#include <vector>

namespace zarn::host::plot {

namespace {

// The em of the outlines in pixels: a whole multiple of the built-in
// font's design cell, so that every pixel edge lands on a whole pixel.
constexpr int kOutlineEm = 96;

// The text's glyph outlines as figures in pixels (y down, the baseline's
// start at the origin).
std::vector<std::vector<POINT>> glyphFigures(const LOGFONTW& font, const OdString& msg,
                                             const std::vector<double>& advances) {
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
  // Whole pixels that add up to the run's advances, so rounding never gathers.
  std::vector<int> steps = zplot::wholeDotSteps(advances.data(), std::min<size_t>(length, advances.size()), kOutlineEm);
  steps.resize(length, kOutlineEm);
  if (BeginPath(dc)) {
    ExtTextOutW(dc, 0, 0, 0, nullptr, msg.c_str(), length, steps.data());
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
                                   const OdString& msg, const std::vector<double>& advances,
                                   const LOGFONTW& font) {
  const std::vector<std::vector<POINT>> figures = glyphFigures(font, msg, advances);
  const double unit = height / kOutlineEm;
  const double slant = std::isfinite(std::tan(oblique)) ? std::tan(oblique) : 0.0;
  auto place = [&](const POINT& pixel) {
    const double across = pixel.x * unit * width, above = -pixel.y * unit;
    return toDrawing(position + direction * (across + above * slant) + up * above);
  };
  // One shell face per figure: the device fills them together (holes wind
  // the other way) and strokes no edge between glyphs.
  std::vector<OdGePoint3d> corners;
  std::vector<int> faces;
  for (const std::vector<POINT>& figure : figures) {
    if (figure.size() < 3)
      continue;
    faces.push_back(static_cast<int>(figure.size()));
    for (const POINT& pixel : figure) {
      faces.push_back(static_cast<int>(corners.size()));
      corners.push_back(place(pixel));
    }
  }
  if (corners.empty())
    return;
  sendTraits();
  m_sink.shell(static_cast<int>(corners.size()), corners.data(), static_cast<int>(faces.size()), faces.data(),
               nullptr, nullptr);
}

}  // namespace zarn::host::plot
