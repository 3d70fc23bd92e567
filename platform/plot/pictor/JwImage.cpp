// pictor's image: pixels, palette, transparency and alpha.
#include <plot/JwImage.h>

#include <win32/Files.h>
#include <win32/Gdi.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <cstring>
#include <string>

// Holds an image as bottom-up rows padded to four bytes, with a palette for 8 bits or fewer and an
// optional alpha plane of one byte per pixel, and converts it from an HBITMAP, to a packed DIB and
// to a PNG file. Create sets size, depth and a white picture, and the pixel methods then work on
// that buffer. Row 0 is the bottom row throughout, for colours and alpha alike. This constructor
// copies the chosen parts; without pixels or palette it keeps their sizes and fills them with
// zeros, and mirror swaps top and bottom.
CJwImage::CJwImage(const CJwImage& source, bool copyPixels, bool copyPalette, bool copyAlpha, bool mirror)
    : m_width(source.m_width), m_height(source.m_height), m_bpp(source.m_bpp), m_pagedOut(source.m_pagedOut) {
  m_bits = copyPixels ? source.m_bits : std::vector<BYTE>(source.m_bits.size(), 0);
  if (copyPalette) {
    m_palette = source.m_palette;
    m_transIndex = source.m_transIndex;
  } else {
    m_palette.assign(source.m_palette.size(), RGBQUAD{});
  }
  if (copyAlpha) m_alpha = source.m_alpha;
  if (mirror && m_height > 1) {
    const DWORD row = GetEffWidth();
    for (long y = 0; y < m_height / 2; ++y)
      std::swap_ranges(m_bits.begin() + y * row, m_bits.begin() + (y + 1) * row,
                       m_bits.begin() + (m_height - 1 - y) * row);
    if (!m_alpha.empty())
      for (long y = 0; y < m_height / 2; ++y)
        std::swap_ranges(m_alpha.begin() + y * m_width, m_alpha.begin() + (y + 1) * m_width,
                         m_alpha.begin() + (m_height - 1 - y) * m_width);
  }
}

// Rounds the row up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
// words, so 16 bytes of which 15 hold pixels.
DWORD CJwImage::GetEffWidth() const { return static_cast<DWORD>(((m_width * m_bpp + 31) / 32) * 4); }

// Replaces whatever the image held, alpha included, but only after the arguments are accepted; a
// refused call changes nothing.
bool CJwImage::Create(long width, long height, WORD bitsPerPixel) {
  if (width <= 0 || height <= 0 ||
      (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32))
    return false;
  m_width = width;
  m_height = height;
  m_bpp = bitsPerPixel;
  m_transIndex = -1;
  m_alpha.clear();
  m_palette.clear();
  if (bitsPerPixel <= 8) {
    const int entries = 1 << bitsPerPixel;
    for (int i = 0; i < entries; ++i) {
      // Spreads the greys evenly from 0 to 255: at 4 bits the step is 17, so entry 1 is 17 and
      // entry 15 is 255.
      const BYTE grey = static_cast<BYTE>(entries == 1 ? 0 : (255 * i) / (entries - 1));
      m_palette.push_back(RGBQUAD{grey, grey, grey, 0});
    }
    // White is the last entry of the ramp.
    const BYTE white = static_cast<BYTE>(entries - 1);
    // The buffer must have its full size before SetPixelIndex writes into it.
    m_bits.assign(static_cast<size_t>(GetEffWidth()) * static_cast<size_t>(height), 0);
    for (long y = 0; y < height; ++y)
      for (long x = 0; x < width; ++x) SetPixelIndex(x, y, white);
  } else {
    m_bits.assign(static_cast<size_t>(GetEffWidth()) * static_cast<size_t>(height), 255);
  }
  return true;
}

bool CJwImage::CreateFromHBITMAP(HBITMAP bitmap, HPALETTE, bool transparency) {
  BITMAP info{};
  if (!bitmap || ::GetObjectW(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
    return false;
  // The image is 24 bits whatever the bitmap's own depth, and GetDIBits converts. Its rows are
  // padded to four bytes just as GetEffWidth pads them, so it can write straight into m_bits.
  if (!Create(info.bmWidth, info.bmHeight, 24)) return false;
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = info.bmWidth;
  header.bmiHeader.biHeight = info.bmHeight;  // bottom-up, as kept here
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 24;
  header.bmiHeader.biCompression = BI_RGB;
  const int rows = ::GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(info.bmHeight), m_bits.data(), &header,
                               DIB_RGB_COLORS);
  // With fewer rows than asked for, the rest would still be Create's white, so the image is
  // emptied instead.
  if (rows != info.bmHeight) {
    *this = CJwImage();
    return false;
  }
  if (transparency) {
    // Makes every pixel opaque and gives m_alpha its size, which the loop below relies on when it
    // clears the pure white ones.
    AlphaCreate();
    for (long y = 0; y < m_height; ++y)
      for (long x = 0; x < m_width; ++x) {
        const RGBQUAD c = GetPixelColor(x, y);
        if (c.rgbRed == 255 && c.rgbGreen == 255 && c.rgbBlue == 255) m_alpha[y * m_width + x] = 0;
      }
  }
  return true;
}

// An index past the palette is ignored, so the call does nothing on a 24-bit image made by Create.
void CJwImage::SetPaletteColor(BYTE index, RGBQUAD colour) {
  if (index < m_palette.size()) m_palette[index] = colour;
}

// The plane has no row padding, so pixel (x, y) lies at y * m_width + x. An existing plane is
// overwritten as opaque.
void CJwImage::AlphaCreate() {
  if (IsValid()) m_alpha.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 255);
}

// Rows count from the bottom, and the buffer must hold rows * GetEffWidth() bytes, padding
// included.
bool CJwImage::CopyBits(void* buffer, long firstRow, long rows) const {
  if (!buffer || firstRow < 0 || rows < 0 || firstRow + rows > m_height) return false;
  const DWORD row = GetEffWidth();
  std::memcpy(buffer, m_bits.data() + static_cast<size_t>(firstRow) * row, static_cast<size_t>(rows) * row);
  return true;
}

// Returns 0 outside the image and for depths above 8 bits, which a caller cannot tell from a real
// index 0.
BYTE CJwImage::GetPixelIndex(long x, long y) const {
  if (m_bpp > 8 || x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
  const BYTE* row = m_bits.data() + static_cast<size_t>(y) * GetEffWidth();
  const long bit = x * m_bpp;
  const BYTE byte = row[bit / 8];
  const int shift = 8 - m_bpp - static_cast<int>(bit % 8);
  return static_cast<BYTE>((byte >> shift) & ((1 << m_bpp) - 1));
}

void CJwImage::SetPixelIndex(long x, long y, BYTE index) {
  if (m_bpp > 8 || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  BYTE* row = m_bits.data() + static_cast<size_t>(y) * GetEffWidth();
  const long bit = x * m_bpp;
  const int shift = 8 - m_bpp - static_cast<int>(bit % 8);
  // Covers just this pixel's bits, so its neighbours in the byte survive. At 4 bits and x = 2 the
  // shift is 4 and the mask 0xF0; index 5 is stored as 0x50.
  const BYTE mask = static_cast<BYTE>(((1 << m_bpp) - 1) << shift);
  row[bit / 8] = static_cast<BYTE>((row[bit / 8] & ~mask) | ((index << shift) & mask));
}

// Here y counts from the bottom, unlike CJwDib::GetPixelColor. The reserved byte is 0 and does not
// carry the alpha.
RGBQUAD CJwImage::GetPixelColor(long x, long y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return RGBQUAD{};
  if (m_bpp <= 8) {
    const BYTE index = GetPixelIndex(x, y);
    return index < m_palette.size() ? m_palette[index] : RGBQUAD{};
  }
  const BYTE* pixel = m_bits.data() + static_cast<size_t>(y) * GetEffWidth() + static_cast<size_t>(x) * (m_bpp / 8);
  return RGBQUAD{pixel[0], pixel[1], pixel[2], 0};
}

// Does nothing on palette images, which take SetPixelIndex; at 32 bits the fourth byte keeps its
// value.
void CJwImage::SetPixelColor(long x, long y, RGBQUAD colour) {
  if (m_bpp <= 8 || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  BYTE* pixel = m_bits.data() + static_cast<size_t>(y) * GetEffWidth() + static_cast<size_t>(x) * (m_bpp / 8);
  pixel[0] = colour.rgbBlue;
  pixel[1] = colour.rgbGreen;
  pixel[2] = colour.rgbRed;
}

BYTE* CJwImage::GetBits(DWORD row) {
  return const_cast<BYTE*>(static_cast<const CJwImage&>(*this).GetBits(row));
}

const BYTE* CJwImage::GetBits(DWORD row) const {
  if (m_bits.empty() || row >= static_cast<DWORD>(m_height)) return nullptr;
  return m_bits.data() + static_cast<size_t>(row) * GetEffWidth();
}

// The block belongs to the image and is rebuilt in m_dib by each call, so an earlier pointer must
// not be used after the next one. The alpha plane is not part of it.
void* CJwImage::GetDIB() const {
  if (!IsValid() || m_bits.empty()) return nullptr;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = m_width;
  header.biHeight = m_height;
  header.biPlanes = 1;
  header.biBitCount = m_bpp;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(m_bits.size());
  header.biClrUsed = static_cast<DWORD>(m_palette.size());
  const size_t palette = m_palette.size() * sizeof(RGBQUAD);
  m_dib.resize(sizeof header + palette + m_bits.size());
  std::memcpy(m_dib.data(), &header, sizeof header);
  if (palette) std::memcpy(m_dib.data() + sizeof header, m_palette.data(), palette);
  std::memcpy(m_dib.data() + sizeof header + palette, m_bits.data(), m_bits.size());
  return m_dib.data();
}

bool CJwImage::Save(const wchar_t* path, DWORD format) const {
  if (!path || format != JWIMAGE_FORMAT_PNG || !IsValid()) return false;
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = m_width;
  header.bmiHeader.biHeight = m_height;
  header.bmiHeader.biPlanes = 1;
  // At 32 bits a row needs no padding, so pixel (x, y) is at (y * m_width + x) * 4. The positive
  // height keeps the bottom row first, matching GetPixelColor.
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return false;
  auto* pixels = static_cast<BYTE*>(bits);
  for (long y = 0; y < m_height; ++y)
    for (long x = 0; x < m_width; ++x) {
      const RGBQUAD c = GetPixelColor(x, y);
      BYTE* out = pixels + (static_cast<size_t>(y) * m_width + x) * 4;
      out[0] = c.rgbBlue;
      out[1] = c.rgbGreen;
      out[2] = c.rgbRed;
      // Written opaque whatever m_alpha holds.
      out[3] = 255;
    }
  const std::string native = zarnNativePath(path);
  const bool saved = zarnSaveBitmapPng(bitmap, native.c_str());
  ::DeleteObject(bitmap);
  return saved;
}
