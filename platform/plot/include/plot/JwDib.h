#pragma once
// pictor's device-independent bitmap: pixels of 1, 4, 8, 24 or 32 bits with
// their palette, rows bottom-up and padded to 4 bytes, as a Windows DIB.
// Coordinates given to PlgBlt24 run as on a device: x to the right, y down
// from the top row.
#include <win32/GdiTypes.h>
#include <win32/Types.h>

#include <vector>

class CJwDib {
 public:
  CJwDib() = default;
  // A copy of a packed DIB (BITMAPINFOHEADER, palette, rows; BI_RGB only);
  // an unreadable one leaves an invalid bitmap.
  explicit CJwDib(const void* packedDib);
  ~CJwDib() = default;

  // Only 24 bits are made; the new bitmap is black.
  bool Create(long width, long height, WORD bitsPerPixel);

  bool IsValid() const { return m_width > 0 && m_height > 0; }
  long GetWidth() const { return m_width; }
  long GetHeight() const { return m_height; }
  WORD GetBpp() const { return m_bpp; }
  BYTE* GetBits() { return m_bits.empty() ? nullptr : m_bits.data(); }
  const BYTE* GetBits() const { return m_bits.empty() ? nullptr : m_bits.data(); }
  // x from the left, y from the top row.
  RGBQUAD GetPixelColor(long x, long y) const;

  // Copies the source rectangle (x, y, width, height) onto the parallelogram
  // whose corners 0, 1 and 2 receive the rectangle's top-left, top-right and
  // bottom-left corners; pixels outside this 24-bit bitmap are cut off.
  // Masks and transforms are not supported: both must be null.
  bool PlgBlt24(const POINT corners[3], const CJwDib& source, long xSource, long ySource, long width, long height,
                const CJwDib* mask = nullptr, const void* transform = nullptr);

 private:
  DWORD rowBytes() const { return static_cast<DWORD>(((m_width * m_bpp + 31) / 32) * 4); }

  long m_width = 0;
  long m_height = 0;
  WORD m_bpp = 0;
  std::vector<RGBQUAD> m_palette;
  std::vector<BYTE> m_bits;
};
