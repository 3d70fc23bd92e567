#pragma once
// What a raster image holds at each of its pixels, as every output draws
// it: 1, 4, 8, 24 and 32 bits, palette entries, and the pixels that leave
// the page as it is (a transparent image's clear ones, the palette's
// reserved white). Rows are counted from the first in memory.
#include <plot/RasterImage.h>

#include <win32/GdiTypes.h>

#include <vector>

namespace zplot {

class RasterPixels {
 public:
  explicit RasterPixels(HT_RasterImage& image);

  // Whether the image can be read at all (bits there, a depth known).
  bool usable() const;
  long width() const { return m_width; }
  long rows() const { return m_rows; }
  // The colour (0x00BBGGRR) at pixel x of memory row `row`; false where
  // the pixel leaves the page alone.
  bool at(long x, long row, COLORREF& colour) const;

 private:
  bool entry(int index, COLORREF& colour) const;

  long m_width;
  long m_rows;
  int m_bits;
  bool m_transparent;
  const BYTE* m_data;
  long m_stride = 0;
  std::vector<RGBQUAD> m_palette;
};

// Whether (x, y) lies inside the polygon, by the even-odd rule.
bool insideBoundary(const std::vector<HT_Point2d>& boundary, double x, double y);

}  // namespace zplot
