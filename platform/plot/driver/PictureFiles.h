#pragma once
// The picture drivers' files other than PNG: a sheet's pixels as a BMP
// (24 bits, rows bottom-up) and as a JPEG (baseline, through libjpeg,
// whose headers stay in the .cpp). Both record the resolution, as the
// PNG encoder of win32/Gdi.h does.
#include <cstdint>
#include <string>
#include <vector>

namespace zplot {

struct SheetPixels {
  int width = 0;
  int height = 0;
  int dotsPerInch = 96;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top-down
};

// The sheet of a page painted in 32-bit pixels (blue, green, red, unused;
// rows top-down): `sheet` is the whole sheet's rectangle in the page's
// pixels, where what lies beyond the page is white paper.
SheetPixels sheetOfPage(const void* bits, int pageWidth, int pageHeight, int sheetLeft, int sheetTop,
                        int sheetWidth, int sheetHeight, int dotsPerInch);

// False for a sheet without pixels, or one the format cannot hold.
bool encodeBmp(const SheetPixels& sheet, std::string& bytes);
// Quality 1 to 100.
bool encodeJpeg(const SheetPixels& sheet, int quality, std::string& bytes);

}  // namespace zplot
