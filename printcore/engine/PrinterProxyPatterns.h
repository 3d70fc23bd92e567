#pragma once
// The 16 monochrome 8 x 8 pattern bitmaps of the plot style fill styles,
// shared by every printer proxy: made once, only read afterwards.
#include <printcore/PrintcoreApi.h>

#include <win32/GdiTypes.h>

// Makes the bitmaps when they are not made yet (printcore's load does it).
PRINTCORE_API void initPatternBitmaps();
// The bitmap of a fill pattern 0 to 15; null outside that range.
PRINTCORE_API HBITMAP kvProxyPatternBitmap(int pattern);
