#pragma once
// Small helpers of the driver base library: numbers and bitmap headers.
#include <win32/GdiTypes.h>
#include <win32/Types.h>

extern "C" {

// Truncation toward zero; values beyond the range of long are clamped to it
// and NaN gives 0, so no caller meets undefined behaviour.
DECLSPEC_EXPORT long TruncateToLong(double value);

// The entries of the colour table that follows the header: biClrUsed when
// set, else 2, 16 or 256 for 1, 4 and 8 bits per pixel, and none for 16, 24
// and 32 bits (their BI_BITFIELDS masks are not colour entries).
DECLSPEC_EXPORT int HT_GetDIBColorCount(const BITMAPINFOHEADER* header);
// The bytes of the pixels: rows padded to four bytes, times the height
// (either sign); biSizeImage is not trusted.
DECLSPEC_EXPORT size_t HT_GetDIBPixelSize(const BITMAPINFOHEADER* header);

// The drivers run on the NT family only.
DECLSPEC_EXPORT BOOL HT_IsWindowNT();

}  // extern "C"
