/*
 * Paints a picture through an affine map by working backwards. drawMapped inverts the map, walks
 * the device pixels inside both the clip and the box that the picture's corners span, and asks the
 * picture's callback for the colour under each pixel's centre. Walking the destination leaves no
 * holes when the picture is enlarged or turned. An empty picture fails in the same way as a map
 * without an inverse.
 */
#include "MappedPicture.h"

#include "Painter.h"

#include <algorithm>
#include <cmath>

namespace zgdi {

bool drawMapped(DeviceContext& dc, const MappedPicture& picture, const Affine& pictureToDevice) {
  Affine toPicture;
  if (picture.width <= 0 || picture.height <= 0 || !pictureToDevice.inverse(toPicture)) return false;
  Painter painter(dc);
  // The device box the picture's corners span, within what may be painted.
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (int corner = 0; corner < 4; ++corner) {
    double x, y;
    pictureToDevice.apply(corner & 1 ? picture.width : 0, corner & 2 ? picture.height : 0, x, y);
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  const RECT clip = painter.clipBox();
  // The bound of 1e9 keeps the conversion to int in range for huge scales.
  const int left = std::max<int>(clip.left, static_cast<int>(std::floor(std::max(minX, -1e9))));
  const int top = std::max<int>(clip.top, static_cast<int>(std::floor(std::max(minY, -1e9))));
  const int right = std::min<int>(clip.right, static_cast<int>(std::ceil(std::min(maxX, 1e9))));
  const int bottom = std::min<int>(clip.bottom, static_cast<int>(std::ceil(std::min(maxY, 1e9))));
  // A device pixel's footprint in the picture, for averaging.
  const double spanU = std::fabs(toPicture.m11) + std::fabs(toPicture.m21);
  const double spanV = std::fabs(toPicture.m12) + std::fabs(toPicture.m22);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      if (!painter.visible(x, y)) continue;
      double u, v;
      toPicture.apply(x + 0.5, y + 0.5, u, v);
      if (u < 0 || v < 0 || u >= picture.width || v >= picture.height) continue;
      Pixel result;
      if (picture.average && (spanU > 1 || spanV > 1)) {
        const int u0 = std::max(0, static_cast<int>(std::floor(u - spanU / 2)));
        // At least one column is always taken, so count cannot be zero in the division below.
        const int u1 = std::min(picture.width, std::max(u0 + 1, static_cast<int>(std::ceil(u + spanU / 2))));
        const int v0 = std::max(0, static_cast<int>(std::floor(v - spanV / 2)));
        const int v1 = std::min(picture.height, std::max(v0 + 1, static_cast<int>(std::ceil(v + spanV / 2))));
        unsigned long red = 0, green = 0, blue = 0, count = 0;
        for (int j = v0; j < v1; ++j)
          for (int i = u0; i < u1; ++i) {
            const Pixel p = picture.pixel(i, j);
            red += redOf(p);
            green += greenOf(p);
            blue += blueOf(p);
            ++count;
          }
        result = makePixel(static_cast<int>(red / count), static_cast<int>(green / count),
                           static_cast<int>(blue / count));
      } else {
        result = picture.pixel(static_cast<int>(u), static_cast<int>(v)) & kRgbMask;
      }
      // Tested before the monochrome conversion, so a light colour that becomes white there is
      // still painted.
      if (picture.whiteIsPaper && result == kWhite) continue;
      painter.write(x, y, painter.dc().surface().monochrome() ? monochromeOf(result) : result);
    }
  return true;
}

}  // namespace zgdi
