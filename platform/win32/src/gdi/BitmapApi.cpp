// Making bitmaps and moving their bits in and out as DIBs.
#include <win32/Gdi.h>
#include <win32/LastError.h>

#include "DeviceContext.h"

#include <algorithm>
#include <cstring>

using namespace zgdi;

namespace {

// Far beyond any window or preview; stops a bad size from exhausting memory.
constexpr long long kMaxPixels = 1LL << 26;

// The product is widened to long long before it is compared, since two large ints could overflow.
// 8192 x 8192 is exactly the limit and passes; 8193 x 8192 does not.
bool sizeAllowed(int width, int height) {
  return width > 0 && height > 0 && static_cast<long long>(width) * height <= kMaxPixels;
}

// Callers hold the GDI lock. A null result has already set the last error, so they hand it on
// without setting another.
HBITMAP addBitmap(int width, int height, int bitsPerPixel, bool dib, bool bottomUp) {
  if (!sizeAllowed(width, height)) {
    // A size of zero or less is a bad parameter; a positive one over the limit is reported as lack
    // of memory.
    SetLastError(width <= 0 || height <= 0 ? ERROR_INVALID_PARAMETER : ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return static_cast<HBITMAP>(
      addObject(std::make_unique<BitmapObject>(width, height, bitsPerPixel, dib, bottomUp)));
}

// The DIB layout a BITMAPINFOHEADER describes: 24 or 32 bits, BI_RGB.
struct DibFormat {
  int bitsPerPixel;
  bool bottomUp;
  // Bytes from the start of one scan line to the next, padding included.
  int stride;
};

// Fills `format` only when it answers true; after false its fields are still unset and must not be
// read.
bool dibFormat(const BITMAPINFOHEADER& header, DibFormat& format) {
  if (header.biBitCount != 24 && header.biBitCount != 32) return false;
  if (header.biCompression != BI_RGB && !(header.biCompression == BI_BITFIELDS && header.biBitCount == 32))
    return false;
  format.bitsPerPixel = header.biBitCount;
  // Only the sign of the height matters here: negative means the top row is stored first.
  format.bottomUp = header.biHeight > 0;
  // Rows are padded to whole 32-bit words. Width 5 at 24 bits: (120 + 31) / 32 * 4 = 16 bytes, of
  // which 15 hold pixels.
  format.stride = (header.biWidth * header.biBitCount + 31) / 32 * 4;
  return true;
}

// DIB bytes run blue, green, red, the reverse of makePixel's arguments. A 24-bit pixel has no
// fourth byte and gets alpha 0.
Pixel readDib(const uint8_t* row, int x, int bitsPerPixel) {
  const uint8_t* p = row + x * (bitsPerPixel / 8);
  return makePixel(p[2], p[1], p[0], bitsPerPixel == 32 ? p[3] : 0);
}

void writeDib(uint8_t* row, int x, int bitsPerPixel, Pixel pixel) {
  uint8_t* p = row + x * (bitsPerPixel / 8);
  p[0] = static_cast<uint8_t>(blueOf(pixel));
  p[1] = static_cast<uint8_t>(greenOf(pixel));
  p[2] = static_cast<uint8_t>(redOf(pixel));
  // At 24 bits p[3] already belongs to the next pixel, or lies past the last one, so it must stay
  // untouched.
  if (bitsPerPixel == 32) p[3] = static_cast<uint8_t>(alphaOf(pixel));
}

// The bitmap row of DIB scan line `scan`: scan lines count from the bottom of a bottom-up DIB.
int rowOfScan(int scan, int height, bool bottomUp) { return bottomUp ? height - 1 - scan : scan; }

}  // namespace

extern "C" {

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  auto lock = lockGdi();
  DeviceContext* dc = findDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A zero size gives a 1 x 1 monochrome bitmap instead of failing; without a zero, a negative
  // size is refused by addBitmap.
  if (width == 0 || height == 0) return addBitmap(1, 1, 1, false, false);
  return addBitmap(width, height, dc->surface().monochrome() ? 1 : 32, false, false);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto lock = lockGdi();
  HBITMAP handle = addBitmap(width, height, bitsPerPixel == 1 ? 1 : 32, false, false);
  if (!handle || !bits) return handle;
  // Cannot be null: the handle was added just above, under the same lock.
  Raster& raster = findBitmap(handle)->raster;
  if (bitsPerPixel == 1 || bitsPerPixel == 32) {
    std::memcpy(raster.bytes(), bits, raster.byteCount());  // same word-aligned, top-down rows
  } else if (bitsPerPixel == 24) {
    // Rows here are padded to 2 bytes, not to 4 as in a DIB: width 3 takes (9 + 1) / 2 * 2 = 10
    // bytes, where dibFormat would give 12.
    int stride = (width * 3 + 1) / 2 * 2;
    const auto* source = static_cast<const uint8_t*>(bits);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) raster.set(x, y, readDib(source + static_cast<size_t>(y) * stride, x, 24));
  }
  return handle;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  DibFormat format;
  if (!info || usage != DIB_RGB_COLORS || section || !dibFormat(info->bmiHeader, format)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    if (bits) *bits = nullptr;
    return nullptr;
  }
  auto lock = lockGdi();
  // The raster gets the height without its sign; the row order lives on in format.bottomUp.
  LONG height = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
  HBITMAP handle = addBitmap(info->bmiHeader.biWidth, height, format.bitsPerPixel, true, format.bottomUp);
  // These are the raster's own bytes, not a copy: what the caller writes there is the bitmap's
  // content.
  if (bits) *bits = handle ? findBitmap(handle)->raster.bytes() : nullptr;
  return handle;
}

int GetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT) {
  auto lock = lockGdi();
  BitmapObject* bitmap = findBitmap(handle);
  if (!bitmap || !info) return 0;
  const Raster& raster = bitmap->raster;
  BITMAPINFOHEADER& header = info->bmiHeader;
  // No buffer and a bit count of 0 asks for a description: the header is filled in and no pixels
  // move.
  if (!bits && header.biBitCount == 0) {
    header.biWidth = raster.width();
    header.biHeight = raster.height();
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(raster.width() * 4 * raster.height());
    return raster.height();
  }
  DibFormat format;
  if (!dibFormat(header, format) || header.biWidth != raster.width()) return 0;
  // Set before the buffer is checked, so a call without one learns the size to allocate: 5 x 10 at
  // 24 bits gives 16 * 10 = 160.
  header.biSizeImage = static_cast<DWORD>(format.stride * raster.height());
  if (!bits) return raster.height();
  int copied = 0;
  for (UINT scan = start; scan < start + lines && scan < static_cast<UINT>(raster.height()); ++scan, ++copied) {
    int y = rowOfScan(static_cast<int>(scan), raster.height(), format.bottomUp);
    uint8_t* row = static_cast<uint8_t*>(bits) + static_cast<size_t>(scan - start) * format.stride;
    for (int x = 0; x < raster.width(); ++x) writeDib(row, x, format.bitsPerPixel, raster.get(x, y));
  }
  return copied;
}

int SetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT) {
  auto lock = lockGdi();
  BitmapObject* bitmap = findBitmap(handle);
  DibFormat format;
  if (!bitmap || !bits || !info || !dibFormat(info->bmiHeader, format)) return 0;
  Raster& raster = bitmap->raster;
  // The DIB may be wider or narrower than the bitmap. Only the shared columns are set, while the
  // stride still follows the DIB's own width.
  int width = std::min<int>(info->bmiHeader.biWidth, raster.width());
  int copied = 0;
  for (UINT scan = start; scan < start + lines && scan < static_cast<UINT>(raster.height()); ++scan, ++copied) {
    int y = rowOfScan(static_cast<int>(scan), raster.height(), format.bottomUp);
    const uint8_t* row = static_cast<const uint8_t*>(bits) + static_cast<size_t>(scan - start) * format.stride;
    for (int x = 0; x < width; ++x) raster.set(x, y, readDib(row, x, format.bitsPerPixel));
  }
  return copied;
}

BOOL GetBitmapDimensionEx(HBITMAP handle, LPSIZE size) {
  auto lock = lockGdi();
  if (!findBitmap(handle) || !size) return FALSE;
  *size = SIZE{0, 0};  // nobody sets a physical size
  return TRUE;
}

}  // extern "C"
