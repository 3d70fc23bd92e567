// pictor's DIB: copies of packed DIBs and affine copies into 24 bits.
#include <plot/JwDib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// Keeps a bitmap as bottom-up rows with a colour table for 8 bits or fewer, and draws one bitmap
// into a parallelogram of another. The pixels come from a packed DIB or, as a black 24-bit target,
// from Create; PlgBlt24 writes into such a target and takes its colours through the source's
// GetPixelColor. Callers count y from the top, so pixel access turns y into m_height - 1 - y. A
// packed DIB that is refused leaves the members as they were initialised.
CJwDib::CJwDib(const void* packedDib) {
  if (!packedDib) return;
  BITMAPINFOHEADER header{};
  std::memcpy(&header, packedDib, sizeof header);
  const WORD bpp = header.biBitCount;
  if (header.biSize < sizeof header || header.biWidth <= 0 || header.biHeight == 0 ||
      header.biCompression != BI_RGB || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
    return;
  // A colour count of 0 stands for the full table: 2 entries at 1 bit, 16 at 4, 256 at 8.
  const size_t entries = bpp <= 8 ? (header.biClrUsed ? header.biClrUsed : size_t{1} << bpp) : 0;
  if (entries > (size_t{256})) return;
  m_width = header.biWidth;
  m_height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  m_bpp = bpp;
  const auto* bytes = static_cast<const BYTE*>(packedDib) + header.biSize;
  m_palette.assign(bpp <= 8 ? size_t{1} << bpp : 0, RGBQUAD{});
  if (entries) std::memcpy(m_palette.data(), bytes, entries * sizeof(RGBQUAD));
  bytes += entries * sizeof(RGBQUAD);
  const DWORD row = rowBytes();
  m_bits.resize(static_cast<size_t>(row) * static_cast<size_t>(m_height));
  // Top-down DIBs are kept bottom-up like every other.
  for (long y = 0; y < m_height; ++y) {
    // For a top-down DIB of 3 rows, stored row 0 is taken from row 2 of the input.
    const long from = header.biHeight < 0 ? m_height - 1 - y : y;
    std::memcpy(m_bits.data() + static_cast<size_t>(y) * row, bytes + static_cast<size_t>(from) * row, row);
  }
}

bool CJwDib::Create(long width, long height, WORD bitsPerPixel) {
  if (width <= 0 || height <= 0 || bitsPerPixel != 24) return false;
  m_width = width;
  m_height = height;
  m_bpp = bitsPerPixel;
  m_palette.clear();
  m_bits.assign(static_cast<size_t>(rowBytes()) * static_cast<size_t>(height), 0);
  return true;
}

RGBQUAD CJwDib::GetPixelColor(long x, long y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return RGBQUAD{};
  const BYTE* row = m_bits.data() + static_cast<size_t>(m_height - 1 - y) * rowBytes();
  if (m_bpp <= 8) {
    const long bit = x * m_bpp;
    // The leftmost pixel sits in the highest bits. At 4 bits and x = 3, bit is 12, so byte 1 is
    // shifted by 8 - 4 - 4 = 0 and its low half is the index.
    const int shift = 8 - m_bpp - static_cast<int>(bit % 8);
    const size_t index = (row[bit / 8] >> shift) & ((1 << m_bpp) - 1);
    return index < m_palette.size() ? m_palette[index] : RGBQUAD{};
  }
  const BYTE* pixel = row + static_cast<size_t>(x) * (m_bpp / 8);
  return RGBQUAD{pixel[0], pixel[1], pixel[2], 0};
}

bool CJwDib::PlgBlt24(const POINT corners[3], const CJwDib& source, long xSource, long ySource, long width,
                      long height, const CJwDib* mask, const void* transform) {
  if (!corners || mask || transform || m_bpp != 24 || !IsValid() || !source.IsValid() || width <= 0 || height <= 0)
    return false;
  // Destination point = P0 + u (P1 - P0) + v (P2 - P0), u and v in [0, 1).
  const double ax = corners[1].x - corners[0].x, ay = corners[1].y - corners[0].y;
  const double bx = corners[2].x - corners[0].x, by = corners[2].y - corners[0].y;
  // Zero when the three corners lie on one line, where no inverse mapping exists; a negative value
  // is a mirrored parallelogram and works, as the signs cancel in u and v.
  const double determinant = ax * by - ay * bx;
  if (determinant == 0.0) return false;
  const double fourth[2] = {static_cast<double>(corners[1].x + corners[2].x - corners[0].x),
                            static_cast<double>(corners[1].y + corners[2].y - corners[0].y)};
  const double xs[4] = {double(corners[0].x), double(corners[1].x), double(corners[2].x), fourth[0]};
  const double ys[4] = {double(corners[0].y), double(corners[1].y), double(corners[2].y), fourth[1]};
  // The bounding box of all four corners, clipped to this bitmap, with right and bottom exclusive.
  const long left = std::max(0L, static_cast<long>(std::floor(*std::min_element(xs, xs + 4))));
  const long right = std::min(m_width, static_cast<long>(std::ceil(*std::max_element(xs, xs + 4))));
  const long top = std::max(0L, static_cast<long>(std::floor(*std::min_element(ys, ys + 4))));
  const long bottom = std::min(m_height, static_cast<long>(std::ceil(*std::max_element(ys, ys + 4))));
  const DWORD row = rowBytes();
  for (long y = top; y < bottom; ++y)
    for (long x = left; x < right; ++x) {
      // Each pixel's centre, mapped back into the source rectangle.
      const double px = x + 0.5 - corners[0].x, py = y + 0.5 - corners[0].y;
      // Corners (0,0), (4,0), (0,2) give determinant 8; pixel (1,0) has its centre at (1.5, 0.5),
      // so u = 3 / 8 and v = 2 / 8. With a source width of 8, that reads column 3.
      const double u = (px * by - py * bx) / determinant, v = (ax * py - ay * px) / determinant;
      if (u < 0.0 || v < 0.0 || u >= 1.0 || v >= 1.0) continue;
      const long sx = xSource + static_cast<long>(std::floor(u * width));
      const long sy = ySource + static_cast<long>(std::floor(v * height));
      // Target pixels that map outside the source keep their earlier colour.
      if (sx < 0 || sy < 0 || sx >= source.m_width || sy >= source.m_height) continue;
      const RGBQUAD colour = source.GetPixelColor(sx, sy);
      BYTE* pixel = m_bits.data() + static_cast<size_t>(m_height - 1 - y) * row + static_cast<size_t>(x) * 3;
      pixel[0] = colour.rgbBlue;
      pixel[1] = colour.rgbGreen;
      pixel[2] = colour.rgbRed;
    }
  return true;
}
