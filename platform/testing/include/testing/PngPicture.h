#pragma once
// PNG files as an independent reader sees them: Pillow (python3-pil, run
// by /usr/bin/python3) decodes the file, so a test checks what a plot or a
// printer page holds without trusting our own encoder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// [left, right) x [top, bottom) in pixels; empty when right <= left.
struct ZarnPixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const ZarnPixelBox& other) const {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
};

struct ZarnPngPicture {
  bool read = false;   // false: Pillow could not read it; error says why
  std::string error;
  std::string mode;    // Pillow's mode of the file ("RGB", "RGBA", "P" ...)
  int width = 0;
  int height = 0;
  double dotsPerInchX = 0;  // the resolution the file records as Pillow reads it; 0 when none
  double dotsPerInchY = 0;
  std::vector<uint8_t> rgb;  // the pixels as RGB, 3 bytes each, rows top-down

  // 0xRRGGBB at a pixel (x, y inside).
  uint32_t at(int x, int y) const;
  // Pixels for which `is` holds, in the box (the whole picture when empty).
  int count(const std::function<bool(uint32_t)>& is, ZarnPixelBox within = {}) const;
  // The smallest box holding every pixel for which `is` holds; empty when none.
  ZarnPixelBox box(const std::function<bool(uint32_t)>& is) const;
};

// Reads the file with Pillow.
ZarnPngPicture zarnReadPngWithPillow(const std::string& path);
// The same for a picture of another format, as Pillow names it ("BMP",
// "JPEG"): a file of any other format is not read.
ZarnPngPicture zarnReadPictureWithPillow(const std::string& path, const std::string& format);

// Colour tests for count and box.
inline std::function<bool(uint32_t)> zarnColourIs(uint32_t rgb) {
  return [rgb](uint32_t c) { return c == rgb; };
}
inline bool zarnIsInk(uint32_t rgb) { return rgb != 0xFFFFFF; }
// Mostly red (green and blue well below it), mostly blue and so on.
bool zarnIsReddish(uint32_t rgb);
bool zarnIsBluish(uint32_t rgb);
bool zarnIsDark(uint32_t rgb);
