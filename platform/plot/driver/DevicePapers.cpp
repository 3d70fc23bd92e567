/*
 * Builds two fixed paper tables, vector sheets and screen sizes, through one helper that sets
 * every margin to zero.
 */
#include "DevicePapers.h"

namespace zplot {
namespace {

constexpr int32_t kMillimetres = 1;
// The unit only tags a paper and never scales it: Letter is marked as inches yet holds 2159 x
// 2794, tenths of a millimetre for 8.5 x 11 inches.
constexpr int32_t kInches = 0;
constexpr int32_t kPixels = 2;

DriverPaper sheet(int32_t id, const wchar_t* name, int32_t width, int32_t height, int32_t unit) {
  return DriverPaper{id, name, width, height, 0, 0, 0, 0, unit};
}

}  // namespace

std::vector<DriverPaper> vectorPapers() {
  // Windows' paper numbers where it has one; A1 and A0 have none there.
  return {sheet(9, L"A4", 2100, 2970, kMillimetres),
          sheet(8, L"A3", 2970, 4200, kMillimetres),
          sheet(66, L"A2", 4200, 5940, kMillimetres),
          sheet(280, L"A1", 5940, 8410, kMillimetres),
          sheet(281, L"A0", 8410, 11890, kMillimetres),
          sheet(1, L"Letter", 2159, 2794, kInches),
          sheet(5, L"Legal", 2159, 3556, kInches),
          sheet(3, L"ANSI B (Tabloid)", 2794, 4318, kInches),
          sheet(24, L"ANSI C", 4318, 5588, kInches),
          sheet(25, L"ANSI D", 5588, 8636, kInches),
          sheet(26, L"ANSI E", 8636, 11176, kInches)};
}

// Here the sizes are pixel counts, wider than high, and the ids 270 to 274 stay clear of those in
// vectorPapers.
std::vector<DriverPaper> pixelPapers() {
  return {sheet(270, L"UXGA (1600 x 1200 pixels)", 1600, 1200, kPixels),
          sheet(271, L"SXGA (1280 x 1024 pixels)", 1280, 1024, kPixels),
          sheet(272, L"XGA (1024 x 768 pixels)", 1024, 768, kPixels),
          sheet(273, L"SVGA (800 x 600 pixels)", 800, 600, kPixels),
          sheet(274, L"VGA (640 x 480 pixels)", 640, 480, kPixels)};
}

}  // namespace zplot
