// Bitmaps to and from PNG files, through libpng's simplified interface.
#include <win32/AtomicFile.h>
#include <win32/Gdi.h>
#include <win32/LastError.h>

#include "DeviceContext.h"
#include "PngEncoding.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

using namespace zgdi;

namespace {

// Returns false so that a caller can report and leave in one statement. The last error is set even
// when nobody asked for the text.
bool failed(std::string* error, const std::string& reason, DWORD code) {
  if (error) *error = reason;
  SetLastError(code);
  return false;
}

// Encodes the whole picture in memory before the file is touched, so a failed encoding leaves
// whatever stood at the path as it was.
bool savePng(const Raster& raster, const RECT& area, const char* path, std::string* error) {
  if (!path || !*path) return failed(error, "no file name for the PNG", ERROR_INVALID_PARAMETER);
  std::string bytes;
  // encodePng has already filled in the reason and the last error.
  if (!encodePng(raster, area, bytes, error)) return false;
  std::string reason;
  if (!zwin32::writeFileAtomically(path, bytes, reason)) return failed(error, reason, ERROR_WRITE_FAULT);
  return true;
}

// PNG stores its integers most significant byte first, whatever the byte order of the machine.
void putBig(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// An inch is 0.0254 m, hence the factor 10000 / 254; the 0.5 rounds to nearest. 96 dots an inch
// make 3779.53, stored as 3780.
uint32_t pixelsPerMetre(int dotsPerInch) { return static_cast<uint32_t>(dotsPerInch * 10000.0 / 254.0 + 0.5); }

// libpng's simple writer leaves the resolution out: a pHYs chunk (pixels a
// metre) goes right after IHDR, which is always first and 13 bytes long.
void recordResolution(std::string& png, int dotsPerInchX, int dotsPerInchY) {
  // The 8-byte signature, then the IHDR chunk: 8 bytes of length and type, 13 of data, 4 of
  // checksum. The type therefore starts at byte 12, after the signature and the length.
  constexpr size_t kAfterHeader = 8 + 8 + 13 + 4;
  if (png.size() < kAfterHeader || png.compare(12, 4, "IHDR") != 0) return;
  std::string chunk;
  // The data length: two 4-byte resolutions and the unit byte.
  putBig(chunk, 9);
  chunk += "pHYs";
  putBig(chunk, pixelsPerMetre(dotsPerInchX));
  putBig(chunk, pixelsPerMetre(dotsPerInchY));
  chunk.push_back(1);  // the unit is the metre
  // The check covers the type and the data, not the length.
  const uLong check = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(chunk.data() + 4),
                            static_cast<uInt>(chunk.size() - 4));
  putBig(chunk, static_cast<uint32_t>(check));
  // PNG wants pHYs ahead of the first IDAT, and directly after IHDR meets that whatever chunks
  // follow.
  png.insert(kAfterHeader, chunk);
}

}  // namespace

// Copies the area into a packed RGB buffer, lets libpng compress that, and then splices the
// resolution into the finished bytes. The raster's alpha is dropped.
bool zgdi::encodePng(const Raster& raster, const RECT& area, std::string& bytes, std::string* error,
                     int dotsPerInchX, int dotsPerInchY) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0)
    return failed(error, "nothing to save: the image is empty", ERROR_INVALID_PARAMETER);
  std::vector<uint8_t> rgb;
  try {
    // 255 in every channel makes the buffer white before any pixel is copied.
    rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 255);
  } catch (const std::bad_alloc&) {
    return failed(error, "not enough memory for the PNG", ERROR_NOT_ENOUGH_MEMORY);
  }
  // Only the part of the area over the raster has pixels; the rest stays white.
  const int fromX = std::max<int>(area.left, 0), toX = std::min<int>(area.right, raster.width());
  // Rows are clipped to the raster, since get does not check its coordinates.
  for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, raster.height()); ++y) {
    // The output position counts from the area's corner, not the raster's: with area.left at -2
    // copying starts at x 0, two pixels or 6 bytes into the row.
    uint8_t* out = rgb.data() + (static_cast<size_t>(y - area.top) * width + (fromX - area.left)) * 3;
    for (int x = fromX; x < toX; ++x) {
      const Pixel p = raster.get(x, y);
      *out++ = static_cast<uint8_t>(redOf(p));
      *out++ = static_cast<uint8_t>(greenOf(p));
      *out++ = static_cast<uint8_t>(blueOf(p));
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // Without a buffer libpng only reports the size needed. The row stride of 0 means rows packed
  // without padding, as rgb holds them.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr))
    return failed(error, std::string("cannot encode the PNG: ") + image.message, ERROR_WRITE_FAULT);
  bytes.assign(size, '\0');
  if (!png_image_write_to_memory(&image, &bytes[0], &size, 0, rgb.data(), 0, nullptr))
    return failed(error, std::string("cannot encode the PNG: ") + image.message, ERROR_WRITE_FAULT);
  // The second call sets size to the bytes really written.
  bytes.resize(size);
  if (dotsPerInchY <= 0) dotsPerInchY = dotsPerInchX;
  // Comes last because it needs the finished IHDR chunk; without a horizontal resolution nothing
  // is recorded, even if a vertical one was given.
  if (dotsPerInchX > 0) recordResolution(bytes, dotsPerInchX, dotsPerInchY);
  return true;
}

bool zarnEncodePng(HBITMAP handle, const RECT* sheet, std::string& bytes, std::string* error, int dotsPerInchX,
                   int dotsPerInchY) {
  // Held until the return, because raster refers into the bitmap object while it is being encoded.
  auto lock = lockGdi();
  BitmapObject* bitmap = findBitmap(handle);
  if (!bitmap) return failed(error, "not a bitmap handle", ERROR_INVALID_HANDLE);
  const Raster& raster = bitmap->raster;
  // Without a sheet the whole bitmap is encoded; a sheet reaching past the bitmap gets white
  // there.
  return zgdi::encodePng(raster, sheet ? *sheet : RECT{0, 0, raster.width(), raster.height()}, bytes, error,
                         dotsPerInchX, dotsPerInchY);
}

bool zarnSaveBitmapPng(HBITMAP handle, const char* path, std::string* error) {
  auto lock = lockGdi();
  BitmapObject* bitmap = findBitmap(handle);
  if (!bitmap) return failed(error, "not a bitmap handle", ERROR_INVALID_HANDLE);
  const Raster& raster = bitmap->raster;
  return savePng(raster, RECT{0, 0, raster.width(), raster.height()}, path, error);
}

bool zarnSaveBitmapPng(HDC hdc, const char* path, std::string* error) {
  auto lock = lockGdi();
  DeviceContext* dc = findDc(hdc);
  if (!dc) return failed(error, "not a device context handle", ERROR_INVALID_HANDLE);
  RECT area = dc->deviceBounds();
  // The bounds are in the DC's own coordinates; the offset moves them to where the DC lies on its
  // surface, which is what savePng reads.
  OffsetRect(&area, dc->surfaceOffsetX(), dc->surfaceOffsetY());
  return savePng(dc->surface(), area, path, error);
}

HBITMAP zarnLoadPng(const char* path, std::string* error) {
  if (!path || !*path) {
    failed(error, "no file name for the PNG", ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string bytes, reason;
  switch (zwin32::readWholeFile(path, bytes, reason)) {
    case zwin32::FileRead::Missing:
      failed(error, std::string("no such file: ") + path, ERROR_FILE_NOT_FOUND);
      return nullptr;
    case zwin32::FileRead::Failed: failed(error, reason, ERROR_CANTREAD); return nullptr;
    case zwin32::FileRead::Read: break;
  }
  std::string why;
  HBITMAP bitmap = zarnLoadPngBytes(bytes.data(), bytes.size(), &why);
  // The reasons from zarnLoadPngBytes start with a colon or a space so that they read on after the
  // path. GetLastError is evaluated before failed runs, so the code set there is kept.
  if (!bitmap) failed(error, std::string(path) + why, GetLastError());
  return bitmap;
}

// Reads the header first and checks the size it claims, and only then allocates the bitmap and
// decodes into it.
HBITMAP zarnLoadPngBytes(const void* bytes, size_t size, std::string* error) {
  if (!bytes || size == 0) {
    failed(error, ": no PNG bytes", ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size)) {
    failed(error, std::string(" is not a readable PNG: ") + image.message, ERROR_INVALID_DATA);
    return nullptr;
  }
  // At most 16384 pixels a side, which bounds the allocation a header can ask for. The read state
  // must be freed here because png_image_finish_read, which would release it, is not reached.
  if (image.width == 0 || image.height == 0 || image.width > (1u << 14) || image.height > (1u << 14)) {
    png_image_free(&image);
    failed(error, ": image too large", ERROR_INVALID_DATA);
    return nullptr;
  }
  image.format = PNG_FORMAT_BGRA;  // the byte order of a 32-bit DIB
  auto lock = lockGdi();
  auto bitmap = std::make_unique<BitmapObject>(static_cast<int>(image.width), static_cast<int>(image.height), 32,
                                               true, false);
  Raster& raster = bitmap->raster;
  // Decodes straight into the raster's memory. libpng counts the stride in components, which are
  // single bytes in this format, so the raster's byte stride fits.
  if (!png_image_finish_read(&image, nullptr, raster.bytes(), raster.stride(), nullptr)) {
    failed(error, std::string(" is not a readable PNG: ") + image.message, ERROR_INVALID_DATA);
    return nullptr;
  }
  // AlphaBlend takes premultiplied pixels.
  for (int y = 0; y < raster.height(); ++y)
    for (int x = 0; x < raster.width(); ++x) {
      Pixel p = raster.get(x, y);
      int a = alphaOf(p);
      if (a == 255) continue;
      // Scales a channel by alpha / 255, rounded to nearest: 200 at alpha 128 is 25727 / 255, so
      // 100. Alpha 0 turns every colour to 0.
      auto scale = [a](int c) { return (c * a + 127) / 255; };
      raster.set(x, y, makePixel(scale(redOf(p)), scale(greenOf(p)), scale(blueOf(p)), a));
    }
  // Until here the unique_ptr owns the bitmap, so the failure return above frees it.
  return static_cast<HBITMAP>(addObject(std::move(bitmap)));
}
