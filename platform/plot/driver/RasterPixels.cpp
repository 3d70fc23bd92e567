/*
 * Decodes the pixels of a raster image into colours and finds the image pixel that lies under a
 * point of the drawing. RasterPixels copies the size, depth and palette but keeps only a pointer
 * to the bits, so these have to stay valid while it is used. ImagePlacement turns a point back
 * into a column and a memory row, which RasterPixels::at() takes as they are. The lookups do not
 * check their preconditions: usable() and read() have to return true first.
 */
#include "RasterPixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zplot {

RasterPixels::RasterPixels(HT_RasterImage& image)
    : m_width(image.width()),
      m_rows(std::labs(image.height())),
      m_bits(image.bitsPerPixel()),
      m_transparent(image.isTransparent()),
      m_data(image.bits()) {
  // A transparent image of more than one bit hands out its pixels
  // expanded to 32 bits with their alpha.
  if (m_transparent && m_bits != 1) m_bits = 32;
  // Rows are padded to whole 32-bit words: 10 pixels of 24 bits are 240 bits, which round up to 8
  // words or 32 bytes.
  m_stride = ((m_width * m_bits + 31) / 32) * 4;
  for (int i = 0; i < std::min(image.paletteCount(), 256); ++i) m_palette.push_back(image.paletteEntry(i));
}

bool RasterPixels::usable() const {
  return m_data && m_width > 0 && m_rows > 0 &&
         (m_bits == 1 || m_bits == 4 || m_bits == 8 || m_bits == 24 || m_bits == 32);
}

bool RasterPixels::at(long x, long row, COLORREF& colour) const {
  const BYTE* line = m_data + static_cast<size_t>(row) * static_cast<size_t>(m_stride);
  switch (m_bits) {
    case 32:
      // Alpha is only a threshold here: 127 leaves the page alone, 128 paints in full.
      if (m_transparent && line[4 * x + 3] < 128) return false;
      colour = RGB(line[4 * x + 2], line[4 * x + 1], line[4 * x]);
      return true;
    case 24: colour = RGB(line[3 * x + 2], line[3 * x + 1], line[3 * x]); return true;
    case 8: return entry(line[x], colour);
    // The left pixel of a byte sits in its high four bits.
    case 4: return entry((line[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F, colour);
    default: return entry((line[x / 8] >> (7 - x % 8)) & 1, colour);
  }
}

bool RasterPixels::entry(int index, COLORREF& colour) const {
  // An index past the palette paints nothing.
  if (index >= static_cast<int>(m_palette.size())) return false;
  const RGBQUAD& e = m_palette[static_cast<size_t>(index)];
  // An entry with every bit set is not drawn, nor a transparent image's
  // light entry (reserved 255).
  if (e.rgbReserved == 0xFF && (m_transparent || (e.rgbRed == 0xFF && e.rgbGreen == 0xFF && e.rgbBlue == 0xFF)))
    return false;
  colour = RGB(e.rgbRed, e.rgbGreen, e.rgbBlue);
  return true;
}

bool insideBoundary(const std::vector<HT_Point2d>& boundary, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = boundary.size() - 1; i < boundary.size(); j = i++) {
    // Each edge measured from its lower end, so that an edge run there and
    // back (the seam of a boundary with a hole) crosses at one x both ways.
    const bool rising = boundary[i].y < boundary[j].y;
    const HT_Point2d& a = rising ? boundary[i] : boundary[j];
    const HT_Point2d& b = rising ? boundary[j] : boundary[i];
    // The half-open test on y counts a corner shared by two edges once and skips level edges,
    // which would divide by zero.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool ImagePlacement::read(HT_RasterImage& image) {
  width = image.width();
  rows = std::labs(image.height());
  topDown = image.height() < 0;
  image.getPlacement(origin, u, v);
  determinant = u.x * v.y - u.y * v.x;
  boundary.clear();
  int count = 0;
  if (image.getClipBoundary(nullptr, count) && count >= 3) {
    boundary.resize(static_cast<size_t>(count));
    if (!image.getClipBoundary(boundary.data(), count)) boundary.clear();
  }
  // A flat or non-finite placement has no inverse for pixelAt() to use.
  return std::isfinite(determinant) && std::fabs(determinant) >= 1e-12;
}

void ImagePlacement::bounds(double& minX, double& minY, double& maxX, double& maxY) const {
  const double xs[] = {origin.x, origin.x + u.x * width, origin.x + v.x * rows, origin.x + u.x * width + v.x * rows};
  const double ys[] = {origin.y, origin.y + u.y * width, origin.y + v.y * rows, origin.y + u.y * width + v.y * rows};
  minX = *std::min_element(xs, xs + 4);
  maxX = *std::max_element(xs, xs + 4);
  minY = *std::min_element(ys, ys + 4);
  maxY = *std::max_element(ys, ys + 4);
}

bool ImagePlacement::pixelAt(double x, double y, long& column, long& row) const {
  const double px = x - origin.x, py = y - origin.y;
  // Solves origin + i*u + j*v = (x, y). With u = (2, 0), v = (0, 2) and an offset of (5, 3) the
  // determinant is 4, so i = 2.5 and j = 1.5: column 2, row 1 from the origin.
  const double i = (px * v.y - py * v.x) / determinant;
  const double j = (u.x * py - u.y * px) / determinant;
  if (!(i >= 0 && j >= 0 && i < width && j < rows)) return false;
  if (!boundary.empty() && !insideBoundary(boundary, i, j)) return false;
  column = static_cast<long>(i);
  const long fromOrigin = static_cast<long>(j);
  row = topDown ? rows - 1 - fromOrigin : fromOrigin;
  return true;
}

}  // namespace zplot
