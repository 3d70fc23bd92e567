#include <printcore/engine/PrinterProxyPatterns.h>

#include <win32/Gdi.h>

#include <mutex>

namespace {

constexpr int kPatternCount = 16;

HBITMAP g_patternBitmaps[kPatternCount] = {};
std::once_flag g_patternsMade;

// Eight rows of two bytes: the row's pixels (leftmost the high bit), then padding.
void patternBytes(int pattern, BYTE (&bytes)[16]) {
  static const BYTE kLine[8] = {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  static const BYTE kCheckerboard[8] = {0xFF, 0xC1, 0xDD, 0xDD, 0xDD, 0xC1, 0xFF, 0xFF};
  static const BYTE kSquareDots[8] = {0xFF, 0xFF, 0xFF, 0xE7, 0xE7, 0xFF, 0xFF, 0xFF};
  static const BYTE kEmpty[8] = {};
  const BYTE* rows = kEmpty;
  BYTE padding = 0x00;
  if (pattern == 1) {
    rows = kCheckerboard;
  } else if (pattern == 7) {
    rows = kSquareDots;
  } else if (pattern < 8) {
    rows = kLine;
    padding = 0xFF;
  }
  for (int row = 0; row < 8; ++row) {
    bytes[2 * row] = rows[row];
    bytes[2 * row + 1] = padding;
  }
}

void makePatterns() {
  for (int pattern = 0; pattern < kPatternCount; ++pattern) {
    BYTE bytes[16];
    patternBytes(pattern, bytes);
    g_patternBitmaps[pattern] = CreateBitmap(8, 8, 1, 1, bytes);
  }
}

// Made when printcore loads, so that no plot adds them to the live GDI objects.
struct PatternBitmapsAtLoad {
  PatternBitmapsAtLoad() { initPatternBitmaps(); }
} g_patternBitmapsAtLoad;

}  // namespace

void initPatternBitmaps() { std::call_once(g_patternsMade, makePatterns); }

HBITMAP kvProxyPatternBitmap(int pattern) {
  if (pattern < 0 || pattern >= kPatternCount) return nullptr;
  initPatternBitmaps();
  return g_patternBitmaps[pattern];
}
