#pragma once
// pictor, the image library the host keeps raster images in: an image of
// 1, 4, 8, 24 or 32 bits per pixel with its palette, an optional transparent
// palette index and an optional alpha plane. Rows are stored bottom-up
// (row 0 is the lowest), each padded to a multiple of 4 bytes, as in a
// Windows DIB; the alpha plane has one unpadded byte per pixel, in the same
// row order. Operations that make a new image write it into `out`, or
// replace this image when `out` is null.
#include <win32/GdiTypes.h>
#include <win32/Types.h>

#include <vector>

#define JWIMAGE_FORMAT_PNG 4

class CJwImage {
 public:
  CJwImage() = default;
  // A copy of what the flags ask for: the pixels, the palette (with the
  // transparent index) and the alpha plane; mirror turns the rows upside down.
  CJwImage(const CJwImage& source, bool copyPixels, bool copyPalette, bool copyAlpha, bool mirror = false);
  CJwImage(const CJwImage& source) = default;
  CJwImage& operator=(const CJwImage& source) = default;

  // A white image (palette: a grey ramp of 2^bpp entries for 8 bits or fewer;
  // 32 bits keep blue, green, red and an unused byte per pixel).
  bool Create(long width, long height, WORD bitsPerPixel);
  // The bitmap's pixels as a 24-bit image; the palette handle is not used.
  // With transparency the bitmap's white is the transparent colour of an
  // alpha plane.
  bool CreateFromHBITMAP(HBITMAP bitmap, HPALETTE palette = nullptr, bool transparency = false);

  bool IsValid() const { return m_width > 0 && m_height > 0; }
  long GetWidth() const { return m_width; }
  long GetHeight() const { return m_height; }
  WORD GetBpp() const { return m_bpp; }
  // Bytes of one padded row.
  DWORD GetEffWidth() const;

  // The palette in bytes (entries times 4), null without one.
  DWORD GetPaletteSize() const { return static_cast<DWORD>(m_palette.size() * sizeof(RGBQUAD)); }
  RGBQUAD* GetPalette() { return m_palette.empty() ? nullptr : m_palette.data(); }
  const RGBQUAD* GetPalette() const { return m_palette.empty() ? nullptr : m_palette.data(); }
  void SetPaletteColor(BYTE index, RGBQUAD colour);
  long GetTransIndex() const { return m_transIndex; }
  void SetTransIndex(long index) { m_transIndex = index; }

  bool AlphaIsValid() const { return !m_alpha.empty(); }
  void AlphaCreate();  // every pixel opaque
  BYTE* AlphaGetPointer() { return m_alpha.empty() ? nullptr : m_alpha.data(); }

  // The rows as stored from `row` up (0: all of them); null past the image.
  BYTE* GetBits(DWORD row = 0);
  const BYTE* GetBits(DWORD row = 0) const;
  // The image as a packed DIB: BITMAPINFOHEADER (bottom-up, BI_RGB), the
  // palette for 8 bits or fewer, then the rows. The image keeps the memory;
  // it lasts until the next call or change. Null for an invalid image.
  void* GetDIB() const;
  // Copies `rows` rows from `firstRow` up into buffer; false outside the image.
  bool CopyBits(void* buffer, long firstRow, long rows) const;

  // A holder may page the pixels out to disk; the stand-in only keeps the flag.
  bool IsPagedOut() const { return m_pagedOut; }
  void SetPagedOut(bool pagedOut) { m_pagedOut = pagedOut; }

  // x from the left, y from the bottom row.
  BYTE GetPixelIndex(long x, long y) const;
  void SetPixelIndex(long x, long y, BYTE index);
  RGBQUAD GetPixelColor(long x, long y) const;
  void SetPixelColor(long x, long y, RGBQUAD colour);

  // Quarter turns: right is clockwise, left counter-clockwise as seen.
  bool RotateRight(CJwImage* out = nullptr);
  bool RotateLeft(CJwImage* out = nullptr);
  bool Rotate180(CJwImage* out = nullptr);
  // Counter-clockwise by any angle (degrees); the image grows to hold the
  // turned one, the corners filled with white (palette index 0).
  bool Rotate(float degrees, CJwImage* out = nullptr);
  // keepProportions fits the image inside width x height; quality is
  // accepted (the stand-in samples the nearest pixel).
  bool scaleTo(long width, long height, bool keepProportions, bool quality, CJwImage* out = nullptr);
  // Tones every colour between a dark and a light colour by its lightness,
  // after brightness, contrast and fade (each 0 to 256, 128 neutral, fade 0
  // none); palette images change their palette, 24-bit ones their pixels.
  bool convert(BYTE lightRed, BYTE lightGreen, BYTE lightBlue, BYTE darkRed, BYTE darkGreen, BYTE darkBlue,
               long brightness, long contrast, long fade, long reserved, bool transparency);
  // JWIMAGE_FORMAT_PNG only; an earlier file stays whole on failure.
  bool Save(const wchar_t* path, DWORD format) const;

  // A PNG, JPEG or BMP file (BMP of 1, 4, 8, 24 or 32 bits; format 0 or
  // JWIMAGE_FORMAT_PNG alike: the content decides). PNG and 32-bit pictures
  // become 24 bits with an alpha plane when any pixel is not opaque; JPEG
  // ones 24 bits. A missing, unknown or
  // damaged file leaves an invalid image and answers false.
  bool Load(const wchar_t* path, DWORD format = 0, bool = false, long = 0, void* = nullptr);
  // The pixels as 8-bit red, green, blue and alpha, rows bottom-up; the
  // caller frees them with FreeMemory. False for an invalid image.
  bool Encode2RGBA(BYTE*& buffer, long& size) const;
  static void FreeMemory(void* memory);

 private:
  bool replaceOrOut(CJwImage& made, CJwImage* out);
  // The same size and depth, palette and transparent index, white.
  CJwImage blankLike(long width, long height) const;

  long m_width = 0;
  long m_height = 0;
  WORD m_bpp = 0;
  std::vector<BYTE> m_bits;
  std::vector<RGBQUAD> m_palette;
  long m_transIndex = -1;
  std::vector<BYTE> m_alpha;
  bool m_pagedOut = false;
  mutable std::vector<BYTE> m_dib;
};
