#pragma once
// Pixels as bitmaps hold them: 0xAARRGGBB, the byte order of a 32-bit DIB
// (blue first in memory). COLORREF is 0x00BBGGRR, so every colour crosses
// here on its way in or out.
#include <win32/GdiTypes.h>

#include <cstdint>

namespace zgdi {

using Pixel = uint32_t;

constexpr Pixel kRgbMask = 0x00FFFFFF;
constexpr Pixel kWhite = 0x00FFFFFF;
constexpr Pixel kBlack = 0;

constexpr Pixel pixelOf(COLORREF colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

constexpr COLORREF colourOf(Pixel pixel) {
  return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
}

constexpr int redOf(Pixel p) { return (p >> 16) & 0xFF; }
constexpr int greenOf(Pixel p) { return (p >> 8) & 0xFF; }
constexpr int blueOf(Pixel p) { return p & 0xFF; }
constexpr int alphaOf(Pixel p) { return (p >> 24) & 0xFF; }

constexpr Pixel makePixel(int r, int g, int b, int a = 0) {
  return (static_cast<Pixel>(a) << 24) | (static_cast<Pixel>(r) << 16) | (static_cast<Pixel>(g) << 8) |
         static_cast<Pixel>(b);
}

// A monochrome surface keeps the nearer of black and white.
constexpr Pixel monochromeOf(Pixel p) { return redOf(p) + greenOf(p) + blueOf(p) >= 3 * 128 ? kWhite : kBlack; }

// Binary raster operation of a pen (R2_*): bit (pen * 2 + dest) of mode - 1
// gives the result.
Pixel applyRop2(int mode, Pixel pen, Pixel dest);

// Ternary raster operation of a blit: bit (pattern * 4 + source * 2 + dest)
// of the operation's index byte gives the result.
Pixel applyRop3(DWORD rop, Pixel pattern, Pixel source, Pixel dest);

// Whether a raster operation reads the source, the pattern.
bool ropUsesSource(DWORD rop);
bool ropUsesPattern(DWORD rop);

}  // namespace zgdi
