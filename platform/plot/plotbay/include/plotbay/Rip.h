#pragma once
// The band interface of the driver base library's raster rip: a page or a
// picture rendered to pixels is handed on band by band, top first.
#include <win32/GdiTypes.h>
#include <win32/Types.h>

// One band's pixels: rows of `stride` bytes, first row first; 4 bytes a
// pixel (blue, green, red, unused: 0x00RRGGBB) or 1 (a grey level).
struct CRipMemBitmap {
  int stride = 0;
  int bytesPerPixel = 4;
  const BYTE* pixels = nullptr;
};

class CRipCallBack {
 public:
  // A band of the image: the band's rectangle in the image, its pixels.
  // Answers 0 to stop the rip.
  virtual int OnBand(BOOL firstBand, BOOL lastBand, const RECT& band, const CRipMemBitmap& bitmap) = 0;

 protected:
  ~CRipCallBack() = default;
};
