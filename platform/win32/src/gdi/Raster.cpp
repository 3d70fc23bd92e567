#include "Raster.h"

#include <cstring>

namespace zgdi {

Raster::Raster(int width, int height, int bitsPerPixel, int rowAlignment, bool bottomUp)
    : width_(width), height_(height), bitsPerPixel_(bitsPerPixel), bottomUp_(bottomUp) {
  int rowBits = width * bitsPerPixel;
  int alignBits = rowAlignment * 8;
  stride_ = (rowBits + alignBits - 1) / alignBits * rowAlignment;
  bytes_.assign(static_cast<size_t>(stride_) * static_cast<size_t>(height), 0);
}

Pixel Raster::get(int x, int y) const {
  const uint8_t* r = row(y);
  switch (bitsPerPixel_) {
    case 1: return (r[x >> 3] & (0x80 >> (x & 7))) ? kWhite : kBlack;
    case 24: {
      const uint8_t* p = r + x * 3;
      return makePixel(p[2], p[1], p[0]);
    }
    default: {
      const uint8_t* p = r + x * 4;
      return makePixel(p[2], p[1], p[0], p[3]);
    }
  }
}

void Raster::set(int x, int y, Pixel pixel) {
  uint8_t* r = row(y);
  switch (bitsPerPixel_) {
    case 1:
      if (monochromeOf(pixel) == kWhite)
        r[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
      else
        r[x >> 3] &= static_cast<uint8_t>(~(0x80 >> (x & 7)));
      break;
    case 24: {
      uint8_t* p = r + x * 3;
      p[0] = static_cast<uint8_t>(blueOf(pixel));
      p[1] = static_cast<uint8_t>(greenOf(pixel));
      p[2] = static_cast<uint8_t>(redOf(pixel));
      break;
    }
    default: {
      uint8_t* p = r + x * 4;
      p[0] = static_cast<uint8_t>(blueOf(pixel));
      p[1] = static_cast<uint8_t>(greenOf(pixel));
      p[2] = static_cast<uint8_t>(redOf(pixel));
      p[3] = static_cast<uint8_t>(alphaOf(pixel));
      break;
    }
  }
}

void Raster::fillRow(int y, int x0, int x1, Pixel pixel) {
  if (x0 >= x1) return;
  uint8_t* r = row(y);
  switch (bitsPerPixel_) {
    case 1:
      for (int x = x0; x < x1; ++x) set(x, y, pixel);
      break;
    case 24: {
      const uint8_t b = static_cast<uint8_t>(blueOf(pixel)), g = static_cast<uint8_t>(greenOf(pixel)),
                    red = static_cast<uint8_t>(redOf(pixel));
      for (uint8_t *p = r + x0 * 3, *end = r + x1 * 3; p != end; p += 3) {
        p[0] = b;
        p[1] = g;
        p[2] = red;
      }
      break;
    }
    default: {
      const uint8_t bgra[4] = {static_cast<uint8_t>(blueOf(pixel)), static_cast<uint8_t>(greenOf(pixel)),
                               static_cast<uint8_t>(redOf(pixel)), static_cast<uint8_t>(alphaOf(pixel))};
      for (uint8_t *p = r + x0 * 4, *end = r + x1 * 4; p != end; p += 4) std::memcpy(p, bgra, 4);
      break;
    }
  }
}

}  // namespace zgdi
