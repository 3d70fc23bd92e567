#pragma once
// The pixels of a bitmap, in the memory layout Windows gives them: rows
// padded to 2 bytes for monochrome device bitmaps and to 4 bytes for DIBs,
// bottom-up when a DIB asks for it. Pixel access goes through get and set
// so that a DIB section's caller sees its bits change as GDI draws.
#include "Pixels.h"

#include <cstddef>

namespace zgdi {

class Raster {
 public:
  // bitsPerPixel: 1, 24 or 32. rowAlignment: 2 (device bitmap) or 4 (DIB).
  Raster(int width, int height, int bitsPerPixel, int rowAlignment, bool bottomUp);
  ~Raster();
  Raster(const Raster& other);
  Raster& operator=(const Raster&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int bitsPerPixel() const { return bitsPerPixel_; }
  int stride() const { return stride_; }
  bool bottomUp() const { return bottomUp_; }
  bool monochrome() const { return bitsPerPixel_ == 1; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  uint8_t* bytes() { return bytes_; }
  const uint8_t* bytes() const { return bytes_; }
  size_t byteCount() const { return byteCount_; }

  // Unchecked: the caller keeps x and y inside.
  Pixel get(int x, int y) const;
  void set(int x, int y, Pixel pixel);  // a monochrome raster keeps the nearer of black and white
  // set() for every x in [x0, x1) of one row, without a call per pixel.
  void fillRow(int y, int x0, int x1, Pixel pixel);

 private:
  const uint8_t* row(int y) const {
    return bytes_ + static_cast<size_t>(bottomUp_ ? height_ - 1 - y : y) * stride_;
  }
  uint8_t* row(int y) { return bytes_ + static_cast<size_t>(bottomUp_ ? height_ - 1 - y : y) * stride_; }

  int width_;
  int height_;
  int bitsPerPixel_;
  int stride_;
  bool bottomUp_;
  size_t byteCount_;
  uint8_t* bytes_;  // never moved: a DIB section's bits pointer stays valid
};

}  // namespace zgdi
