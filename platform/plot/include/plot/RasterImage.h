#pragma once
// The driver library's raster image: what a device object asks of an image
// it draws (size, palette, bits, placement, clip boundary) and the copies
// it may ask for, turned and toned for the device. The caller implements it
// and hands it over with one reference.
#include <win32/GdiTypes.h>
#include <win32/Types.h>

#include <cstdint>

struct HT_Point2d {
  double x = 0;
  double y = 0;
};

class HT_RasterImage {
 public:
  virtual long addRef() = 0;                 // 0: the new count
  virtual long release() = 0;                // 1: at zero the image deletes itself
  virtual bool isTransparent() = 0;          // 2
  virtual long width() const = 0;            // 3
  virtual long height() const = 0;           // 4: negative when the rows run top-down
  virtual int bitsPerPixel() const = 0;      // 5
  virtual int paletteCount() const = 0;      // 6
  virtual int32_t colorFormat() const = 0;   // 7
  virtual RGBQUAD paletteEntry(int index) const = 0;  // 8
  virtual int64_t imageSize() const = 0;     // 9: bytes
  virtual bool isPagedOut() const = 0;       // 10
  virtual void copyBits(void* buffer, long firstRow, long rows) const = 0;  // 11
  virtual const BYTE* bits() = 0;            // 12
  virtual void setPlacement(const HT_Point2d& origin, const HT_Point2d& u, const HT_Point2d& v) = 0;  // 13
  virtual void getPlacement(HT_Point2d& origin, HT_Point2d& u, HT_Point2d& v) const = 0;          // 14
  virtual void setClipBoundary(const HT_Point2d* points, int count) = 0;                          // 15
  // With no point buffer the count is answered; false when there is no boundary.
  virtual bool getClipBoundary(HT_Point2d* points, int& count) const = 0;                         // 16
  virtual void setDisplay(bool transparency, double brightness, double contrast, double fade) = 0;  // 17
  virtual bool getDisplay(bool& transparency, double& brightness, double& contrast, double& fade) const = 0;  // 18
  virtual void reserved(void* argument) = 0;  // 19
  // A copy turned to the device's axes and toned between the light and
  // the dark colour (0x00BBGGRR); null when it cannot be made.
  virtual HT_RasterImage* deviceAligned(double brightness, double contrast, double fade, DWORD light,
                                        DWORD dark) = 0;  // 20
  // A BITMAPINFOHEADER and its colour table (room for 256 entries); the entries.
  virtual int bitmapInfo(BITMAPINFO* info) = 0;  // 21
  virtual bool save(const wchar_t* path, DWORD format) = 0;  // 22
  virtual HT_RasterImage* scaledCopy(int64_t width, int64_t height) = 0;  // 23

 protected:
  virtual ~HT_RasterImage() = default;  // 24
};
