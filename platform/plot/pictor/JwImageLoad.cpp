// pictor's image files: PNG through the GDI stand-in's reader, JPEG
// through libjpeg, BMP read here.
#include <plot/JwImage.h>

#include "JwImageJpeg.h"

#include <win32/Gdi.h>
#include <win32/Stdio.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Reads a picture file whole into memory, picks the decoder by its leading bytes rather than its
// name, and hands pixels out again as RGBA. The decoders end in the same form: bottom-up rows
// sized by Create, with m_alpha filled only when a PNG or BMP has pixels that are not opaque. An
// empty m_alpha therefore means an opaque image, which Encode2RGBA writes as 255. The word readers
// copy bytes because file fields need not be aligned, and they rely on the caller to have checked
// the length.
uint32_t word32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

uint16_t word16(const std::string& bytes, size_t at) {
  uint16_t value = 0;
  std::memcpy(&value, bytes.data() + at, 2);
  return value;
}

}  // namespace

// The image is emptied first and again after a late failure, so false leaves no trace of the
// earlier picture. The unnamed parameters have no effect.
bool CJwImage::Load(const wchar_t* path, DWORD, bool, long, void*) {
  *this = CJwImage();
  if (!path) return false;
  // Through the file layer, which takes the host's path forms.
  FILE* file = _wfopen(path, L"rb");
  if (!file) return false;
  std::string bytes;
  char chunk[65536];
  for (size_t got; (got = std::fread(chunk, 1, sizeof(chunk), file)) > 0;) bytes.append(chunk, got);
  std::fclose(file);

  // The explicit length makes this a comparison of exactly eight bytes.
  if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0) {
    HBITMAP bitmap = zarnLoadPngBytes(bytes.data(), bytes.size());
    if (!bitmap) return false;
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof(info), &info);
    const long width = info.bmWidth, height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = width;
    header.bmiHeader.biHeight = height;  // bottom-up, as kept here
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    std::vector<BYTE> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const int rows = width > 0 && height > 0 ? ::GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(height), pixels.data(),
                                                           &header, DIB_RGB_COLORS)
                                             : 0;
    ::DeleteObject(bitmap);
    // A bitmap without size gives 0 rows and is then refused by Create; a partial read is refused
    // by the row count.
    if (rows != height || !Create(width, height, 24)) {
      *this = CJwImage();
      return false;
    }
    bool translucent = false;
    for (long y = 0; y < height; ++y)
      for (long x = 0; x < width; ++x) {
        const BYTE* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
        SetPixelColor(x, y, RGBQUAD{p[0], p[1], p[2], 0});
        translucent = translucent || p[3] != 255;
      }
    if (translucent) {
      AlphaCreate();
      // Both buffers are bottom-up and unpadded, so pixel i has its alpha at byte 4 * i + 3.
      for (long i = 0; i < width * height; ++i) m_alpha[static_cast<size_t>(i)] = pixels[static_cast<size_t>(i) * 4 + 3];
    }
    return true;
  }

  if (pictorIsJpeg(bytes)) return pictorLoadJpeg(bytes, *this);

  // A BMP: file header, an info header of at least 40 bytes, the palette, rows.
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const uint32_t offset = word32(bytes, 10), headerSize = word32(bytes, 14);
  const int32_t width = static_cast<int32_t>(word32(bytes, 18)), signedHeight = static_cast<int32_t>(word32(bytes, 22));
  const uint16_t bpp = word16(bytes, 28);
  const uint32_t compression = word32(bytes, 30), used = word32(bytes, 46);
  // Limiting both signs of the height to 16384 also keeps the negation below in range. At 32 bits
  // the largest picture is 65536 * 16384 bytes, which is 2^30.
  if (headerSize < 40 || width <= 0 || signedHeight == 0 || width > (1 << 14) || signedHeight > (1 << 14) ||
      signedHeight < -(1 << 14))
    return false;
  if (compression != BI_RGB && !(compression == 3 && bpp == 32)) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
  const long height = signedHeight < 0 ? -signedHeight : signedHeight;
  const bool topDown = signedHeight < 0;
  // The same rounding as GetEffWidth, so rows of equal depth can be copied whole: 3 pixels at 24
  // bits take 9 bytes, padded to 12.
  const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
  // The offset is compared first, so the subtraction cannot wrap below zero.
  if (offset > bytes.size() || bytes.size() - offset < stride * static_cast<size_t>(height)) return false;
  const char* rows = bytes.data() + offset;
  auto sourceRow = [&](long y) { return reinterpret_cast<const BYTE*>(rows + stride * (topDown ? height - 1 - y : y)); };

  if (bpp <= 8) {
    const size_t entries = used ? used : (size_t{1} << bpp);
    const size_t paletteAt = 14 + headerSize;
    // The palette must fit the depth and end before the pixel rows begin.
    if (entries > (size_t{1} << bpp) || paletteAt + entries * 4 > offset) return false;
    if (!Create(width, height, bpp)) return false;
    // Replaces the grey ramp from Create. An 8-bit file listing 16 colours still gets 256 entries,
    // the other 240 black.
    m_palette.assign(size_t{1} << bpp, RGBQUAD{});
    std::memcpy(m_palette.data(), bytes.data() + paletteAt, entries * 4);
    for (long y = 0; y < height; ++y) std::memcpy(m_bits.data() + GetEffWidth() * y, sourceRow(y), stride);
    return true;
  }
  // Files of 32 bits are kept as 24-bit colour too, with their fourth byte going to the separate
  // plane.
  if (!Create(width, height, 24)) return false;
  if (bpp == 24) {
    for (long y = 0; y < height; ++y) std::memcpy(m_bits.data() + GetEffWidth() * y, sourceRow(y), stride);
    return true;
  }
  // 32 bits: blue, green, red and alpha; an alpha plane all 0 is unused.
  std::vector<BYTE> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
  bool anyAlpha = false, translucent = false;
  for (long y = 0; y < height; ++y) {
    const BYTE* row = sourceRow(y);
    for (long x = 0; x < width; ++x) {
      const BYTE* p = row + x * 4;
      SetPixelColor(x, y, RGBQUAD{p[0], p[1], p[2], 0});
      alpha[static_cast<size_t>(y) * width + x] = p[3];
      anyAlpha = anyAlpha || p[3] != 0;
      translucent = translucent || p[3] != 255;
    }
  }
  // A plane that is 255 throughout is dropped as well, since no plane already means opaque.
  if (anyAlpha && translucent) m_alpha = std::move(alpha);
  return true;
}

// On success the caller owns the buffer and gives it back through FreeMemory; on failure it is
// null with size 0. The bottom row comes first.
bool CJwImage::Encode2RGBA(BYTE*& buffer, long& size) const {
  buffer = nullptr;
  size = 0;
  if (!IsValid()) return false;
  const size_t count = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
  buffer = new BYTE[count * 4];
  for (long y = 0; y < m_height; ++y)
    for (long x = 0; x < m_width; ++x) {
      const size_t at = static_cast<size_t>(y) * m_width + x;
      const RGBQUAD c = GetPixelColor(x, y);
      buffer[at * 4 + 0] = c.rgbRed;
      buffer[at * 4 + 1] = c.rgbGreen;
      buffer[at * 4 + 2] = c.rgbBlue;
      buffer[at * 4 + 3] = m_alpha.empty() ? 255 : m_alpha[at];
    }
  size = static_cast<long>(count * 4);
  return true;
}

// The cast restores the type Encode2RGBA allocated with new[], which delete[] needs; null is
// accepted.
void CJwImage::FreeMemory(void* memory) { delete[] static_cast<BYTE*>(memory); }
