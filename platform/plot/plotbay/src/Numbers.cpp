/*
 * Numeric helpers: a double cut to a long within its limits, and the colour count and pixel bytes
 * a bitmap header implies.
 */
#include <plotbay/Numbers.h>

#include <cmath>
#include <limits>

long TruncateToLong(double value) {
  if (std::isnan(value)) return 0;
  const double truncated = std::trunc(value);
  // Casting a value outside the range of long is undefined, so the limits are answered before the
  // cast.
  if (truncated >= static_cast<double>(std::numeric_limits<long>::max())) return std::numeric_limits<long>::max();
  if (truncated <= static_cast<double>(std::numeric_limits<long>::min())) return std::numeric_limits<long>::min();
  return static_cast<long>(truncated);
}

int HT_GetDIBColorCount(const BITMAPINFOHEADER* header) {
  if (!header || header->biBitCount == 0 || header->biBitCount > 8) return 0;
  const DWORD full = 1u << header->biBitCount;
  return static_cast<int>(header->biClrUsed != 0 && header->biClrUsed < full ? header->biClrUsed : full);
}

size_t HT_GetDIBPixelSize(const BITMAPINFOHEADER* header) {
  if (!header || header->biWidth <= 0) return 0;
  const size_t bitsPerRow = static_cast<size_t>(header->biWidth) * header->biBitCount;
  // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, so 12 bytes.
  const size_t stride = (bitsPerRow + 31) / 32 * 4;
  // Widened first, since the lowest 32-bit height has no positive counterpart in 32 bits.
  const long long height = header->biHeight;
  return stride * static_cast<size_t>(height < 0 ? -height : height);
}

BOOL HT_IsWindowNT() { return TRUE; }
