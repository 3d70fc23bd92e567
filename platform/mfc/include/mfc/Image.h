#pragma once
// ATL's CImage, as far as the system draws into images: a 24- or 32-bit
// DIB section made to a size, or a bitmap handed over; a device context to
// paint into it through the GDI stand-in; its pixels read back.
#include <win32/Gdi.h>

namespace ATL {

class CImage {
 public:
  enum DIBOrientation { DIBOR_DEFAULT, DIBOR_BOTTOMUP, DIBOR_TOPDOWN };
  static constexpr DWORD createAlphaChannel = 0x01;

  CImage() = default;
  ~CImage();
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  // A new DIB section (24 or 32 bits per pixel), bottom-up for a positive
  // height; an image held before is destroyed. FALSE for another depth or
  // a size that is not positive.
  BOOL Create(int width, int height, int bitsPerPixel, DWORD flags = 0);
  void Destroy();
  // Takes over the bitmap (the image deletes it); the one held before is destroyed.
  void Attach(HBITMAP bitmap, DIBOrientation orientation = DIBOR_DEFAULT);
  HBITMAP Detach();

  bool IsNull() const { return m_bitmap == nullptr; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetBPP() const { return m_bitsPerPixel; }
  operator HBITMAP() const { return m_bitmap; }

  // A memory DC with the image selected; each GetDC is matched by a ReleaseDC.
  HDC GetDC() const;
  void ReleaseDC() const;
  COLORREF GetPixel(int x, int y) const;
  // The top row's bytes of a DIB section (null otherwise); with bottom-up
  // rows the pitch is negative, so row y from the top starts at
  // GetBits() + y * GetPitch(), whatever the order.
  void* GetBits();
  int GetPitch() const;

 private:
  HBITMAP m_bitmap = nullptr;
  int m_width = 0;
  int m_height = 0;
  int m_bitsPerPixel = 0;
  mutable HDC m_dc = nullptr;
  mutable HGDIOBJ m_previous = nullptr;
  mutable int m_dcUses = 0;
};

}  // namespace ATL

using ATL::CImage;
