// StretchDIBits: a device-independent bitmap stretched onto a DC.
#include <win32/Gdi.h>
#include <win32/LastError.h>
#include <win32/Metafile.h>

#include "MappedPicture.h"

#include <cstdlib>

using namespace zgdi;

namespace {

bool readableDib(const BITMAPINFOHEADER& header) {
  const WORD bits = header.biBitCount;
  // A negative height is accepted, as it marks a DIB stored top row first.
  return header.biWidth > 0 && header.biHeight != 0 && header.biCompression == BI_RGB &&
         (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32);
}

// The colour entries the header describes: biClrUsed, or all of the depth's.
int colourCount(const BITMAPINFOHEADER& header) {
  if (header.biBitCount > 8) return 0;
  const int full = 1 << header.biBitCount;
  // An 8-bit DIB with biClrUsed 16 has 16 entries; with 0 or 300 it has the full 256.
  return header.biClrUsed > 0 && static_cast<int>(header.biClrUsed) < full ? static_cast<int>(header.biClrUsed) : full;
}

}  // namespace

extern "C" {

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  auto lock = lockGdi();
  DeviceContext* dc = findDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // The source extents must be positive, but a negative width or height for the target passes and
  // gives a negative scale below, which mirrors the picture.
  if (!bits || !info || !readableDib(info->bmiHeader) || usage != DIB_RGB_COLORS || rop != SRCCOPY ||
      sourceWidth <= 0 || sourceHeight <= 0 || width == 0 || height == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const BITMAPINFOHEADER& header = info->bmiHeader;
  const int dibWidth = header.biWidth;
  const int dibHeight = static_cast<int>(std::labs(static_cast<long>(header.biHeight)));
  // A bottom-up DIB counts the source rectangle from its lowest row.
  const int sourceTop = header.biHeight > 0 ? dibHeight - sourceY - sourceHeight : sourceY;
  // sourceTop now counts from the picture's top row. In a bottom-up DIB of 10 rows, sourceY 2 with
  // 3 source rows gives 5, so rows 5 to 7 are read.
  if (sourceX < 0 || sourceTop < 0 || sourceX + sourceWidth > dibWidth || sourceTop + sourceHeight > dibHeight) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which take 16 bytes.
  const size_t stride = (static_cast<size_t>(dibWidth) * header.biBitCount + 31) / 32 * 4;
  const BYTE* base = static_cast<const BYTE*>(bits);
  const int colours = colourCount(header);
  const WORD depth = header.biBitCount;
  MappedPicture picture;
  picture.width = sourceWidth;
  picture.height = sourceHeight;
  picture.average = dc->state.stretchMode == HALFTONE;
  // Called with coordinates relative to the source rectangle. The pointers are captured, not the
  // data behind them, so the caller's bits and colour table must stay readable until drawMapped
  // returns.
  picture.pixel = [=](int u, int v) -> Pixel {
    const int column = sourceX + u;
    const int top = sourceTop + v;
    // Bottom-up rows are stored in reverse: with 10 rows, picture row 5 is stored row 4.
    const BYTE* line = base + static_cast<size_t>(header.biHeight > 0 ? dibHeight - 1 - top : top) * stride;
    auto fromTable = [&](int index) {
      // An index past the table takes entry 0, since reading on would leave the colour table.
      if (index >= colours) index = 0;
      const RGBQUAD& c = info->bmiColors[index];
      return makePixel(c.rgbRed, c.rgbGreen, c.rgbBlue);
    };
    switch (depth) {
      // The leftmost pixel sits in the highest bit, or in the high half of the byte at 4 bits.
      // Deeper pixels are stored blue, green, red, and the fourth byte of 32-bit ones is ignored.
      case 1: return fromTable((line[column / 8] >> (7 - column % 8)) & 1);
      case 4: return fromTable((line[column / 2] >> (column % 2 ? 0 : 4)) & 15);
      case 8: return fromTable(line[column]);
      case 24: return makePixel(line[3 * column + 2], line[3 * column + 1], line[3 * column]);
      default: return makePixel(line[4 * column + 2], line[4 * column + 1], line[4 * column]);
    }
  };
  // Takes source pixels to logical units: 100 source columns drawn 200 wide at x = 10 give scale 2
  // and offset 10, so column 50 lands at 110. The DC's own mapping is then combined with it.
  Affine onto;
  onto.m11 = static_cast<double>(width) / sourceWidth;
  onto.m22 = static_cast<double>(height) / sourceHeight;
  onto.dx = x;
  onto.dy = y;
  if (!drawMapped(*dc, picture, logicalToDevice(*dc).after(onto))) return 0;
  // Success answers the number of source rows, not the height drawn.
  return sourceHeight;
}

}  // extern "C"
