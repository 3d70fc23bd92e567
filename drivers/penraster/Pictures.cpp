#include "Pictures.h"

#include "RtlRip.h"

#include <plotbay/Numbers.h>
#include <plotbay/Rip.h>
#include <win32/Gdi.h>
#include <win32/Metafile.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace penraster {
namespace {

using drivers::HpglJobState;
using drivers::stateOf;

// The caller's header and only the colour entries it describes, padded to
// at least two: a header never makes us read past what the caller gave.
struct HeaderCopy {
  BITMAPINFOHEADER header{};
  std::vector<RGBQUAD> colours;
  DWORD masks[3] = {0x7C00, 0x03E0, 0x001F};  // 16 bits, BI_RGB: 5-5-5
};

HeaderCopy copyHeader(const BITMAPINFO* info) {
  HeaderCopy copy;
  copy.header = info->bmiHeader;
  const int count = HT_GetDIBColorCount(&info->bmiHeader);
  copy.colours.assign(info->bmiColors, info->bmiColors + count);
  if (copy.colours.size() < 2) copy.colours.resize(2, RGBQUAD{});
  if (copy.header.biCompression == BI_BITFIELDS && (copy.header.biBitCount == 16 || copy.header.biBitCount == 32))
    std::memcpy(copy.masks, reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize, sizeof copy.masks);
  return copy;
}

bool readable(const BITMAPINFOHEADER& header) {
  const WORD bits = header.biBitCount;
  return header.biWidth > 0 && header.biHeight != 0 &&
         (header.biCompression == BI_RGB || (header.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32))) &&
         (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

int maskShift(DWORD mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

int maskValue(DWORD pixel, DWORD mask) {
  if (!mask) return 0;
  const DWORD top = mask >> maskShift(mask);
  return static_cast<int>(((pixel & mask) >> maskShift(mask)) * 255 / top);
}

// One source pixel as blue, green, red, alpha; rows counted from the top.
void sourcePixel(const HeaderCopy& copy, const BYTE* bits, int x, int top, BYTE out[4]) {
  const BITMAPINFOHEADER& header = copy.header;
  const size_t stride = (static_cast<size_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
  const long rows = std::labs(static_cast<long>(header.biHeight));
  const long row = header.biHeight > 0 ? rows - 1 - top : top;
  const BYTE* line = bits + static_cast<size_t>(row) * stride;
  out[3] = 255;
  auto fromTable = [&](int index) {
    const RGBQUAD& colour = copy.colours[static_cast<size_t>(index) < copy.colours.size() ? index : 0];
    out[0] = colour.rgbBlue;
    out[1] = colour.rgbGreen;
    out[2] = colour.rgbRed;
  };
  switch (header.biBitCount) {
    case 1: fromTable((line[x / 8] >> (7 - x % 8)) & 1); break;
    case 4: fromTable((line[x / 2] >> (x % 2 ? 0 : 4)) & 15); break;
    case 8: fromTable(line[x]); break;
    case 16: {
      const DWORD pixel = static_cast<DWORD>(line[2 * x] | line[2 * x + 1] << 8);
      out[2] = static_cast<BYTE>(maskValue(pixel, copy.masks[0]));
      out[1] = static_cast<BYTE>(maskValue(pixel, copy.masks[1]));
      out[0] = static_cast<BYTE>(maskValue(pixel, copy.masks[2]));
      break;
    }
    case 24: std::memcpy(out, line + 3 * x, 3); break;
    default: std::memcpy(out, line + 4 * x, 4); break;
  }
}

struct Placement {
  int x, y, width, height;
};

// Which pixels of a width x height bitmap laid over the destination lie
// inside the clip region, each judged at its centre: the region's polygons
// (even-odd) become the clip path of a DC over the bitmap, mapped from
// device units, and painting through that clip marks them. Empty when the
// GDI cannot make the bitmap.
std::vector<bool> clipMask(const HT_ClipRgn* region, const Placement& destination, int width, int height) {
  std::vector<bool> mask;
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dc && bitmap && bits) {
    HGDIOBJ previous = SelectObject(dc, bitmap);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, destination.x, destination.y, nullptr);
    SetWindowExtEx(dc, std::max(destination.width, 1), std::max(destination.height, 1), nullptr);
    SetViewportExtEx(dc, width, height, nullptr);
    const RECT everything{destination.x, destination.y, destination.x + std::max(destination.width, 1),
                          destination.y + std::max(destination.height, 1)};
    FillRect(dc, &everything, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetPolyFillMode(dc, ALTERNATE);
    BeginPath(dc);
    for (; region; region = region->next)
      if (region->count >= 2) Polygon(dc, region->points, region->count);
    EndPath(dc);
    SelectClipPath(dc, RGN_COPY);
    FillRect(dc, &everything, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const auto* pixels = static_cast<const BYTE*>(bits);
    mask.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = pixels[i * 4] != 0;
    SelectObject(dc, previous);
  }
  if (bitmap) DeleteObject(bitmap);
  if (dc) DeleteDC(dc);
  return mask;
}


// The source rectangle stretched over a bitmap of the source's size (each
// pixel the mean of the source pixels it covers), white outside the clip.
bool renderBitmap(const HpglJobState& state, const HeaderCopy& copy, const BYTE* bits, const Placement& destination,
                  int sourceX, int sourceY, int sourceWidth, int sourceHeight, bool alpha, std::vector<BYTE>& pixels) {
  const int width = copy.header.biWidth;
  const int height = static_cast<int>(std::labs(static_cast<long>(copy.header.biHeight)));
  try {
    pixels.assign(static_cast<size_t>(width) * height * 4, 255);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Bottom-up bitmaps count the source rectangle from their last row.
  const int sourceTop = copy.header.biHeight > 0 ? height - sourceY - sourceHeight : sourceY;
  const bool shapedClip = !state.clipIsRectangle && state.clipRegion;
  std::vector<bool> inClip;
  if (shapedClip) {
    inClip = clipMask(state.clipRegion, destination, width, height);
    if (inClip.empty()) return false;
  }
  const RECT& frame = state.deviceRect;
  for (int j = 0; j < height; ++j) {
    const double deviceY = destination.y + (j + 0.5) * destination.height / height;
    const int y0 = sourceTop + static_cast<int>(std::floor(static_cast<double>(j) * sourceHeight / height));
    const int y1 = std::max(y0 + 1, sourceTop + static_cast<int>(std::ceil(static_cast<double>(j + 1) * sourceHeight / height)));
    for (int i = 0; i < width; ++i) {
      const double deviceX = destination.x + (i + 0.5) * destination.width / width;
      const bool visible = shapedClip ? static_cast<bool>(inClip[static_cast<size_t>(j) * width + i])
                                      : deviceX >= frame.left && deviceX <= frame.right && deviceY >= frame.top &&
                                            deviceY <= frame.bottom;
      if (!visible) continue;
      const int x0 = sourceX + static_cast<int>(std::floor(static_cast<double>(i) * sourceWidth / width));
      const int x1 = std::max(x0 + 1, sourceX + static_cast<int>(std::ceil(static_cast<double>(i + 1) * sourceWidth / width)));
      unsigned sum[4] = {};
      unsigned count = 0;
      bool transparent = false;
      for (int sy = std::max(0, y0); sy < std::min(height, y1); ++sy)
        for (int sx = std::max(0, x0); sx < std::min(width, x1); ++sx) {
          BYTE pixel[4];
          sourcePixel(copy, bits, sx, sy, pixel);
          if (alpha && pixel[3] == 0) transparent = true;
          for (int k = 0; k < 4; ++k) sum[k] += pixel[k];
          ++count;
        }
      if (!count) continue;
      BYTE* out = pixels.data() + (static_cast<size_t>(j) * width + i) * 4;
      if (transparent) continue;  // stays white
      for (int k = 0; k < 3; ++k) out[k] = static_cast<BYTE>(sum[k] / count);
      out[3] = 0;
    }
  }
  return true;
}

int writeOut(HpglJobState& state, const std::string& text) { return drivers::writeOut(state, text) ? 1 : 0; }

// A placement taken in 64 bits, as a plot at a large scale may put a
// picture's far corner beyond the coordinate range; false when its corners
// do not both fit an int, and the picture then cannot be placed.
bool placementOf(long long x, long long y, long long width, long long height, Placement& placement) {
  const long long left = std::min(x, x + width), top = std::min(y, y + height);
  const long long right = std::max(x, x + width), bottom = std::max(y, y + height);
  const auto fits = [](long long v) { return v >= INT_MIN && v <= INT_MAX; };
  if (!fits(left) || !fits(top) || !fits(right) || !fits(bottom)) return false;
  placement = Placement{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                        static_cast<int>(bottom - top)};
  return true;
}

int stretched(HT_Job* job, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
              int sourceHeight, const void* bits, const BITMAPINFO* info, bool alpha) {
  HpglJobState* state = stateOf(job);
  Placement destination{};
  if (!state || !bits || !info || !readable(info->bmiHeader) || !placementOf(x, y, width, height, destination))
    return 0;
  std::string text;
  closePe(*state, text);
  leaveRaster(*state, text);
  const HeaderCopy copy = copyHeader(info);
  std::vector<BYTE> pixels;
  if (!renderBitmap(*state, copy, static_cast<const BYTE*>(bits), destination, sourceX, sourceY, sourceWidth,
                    sourceHeight, alpha && copy.header.biBitCount == 32, pixels)) {
    writeOut(*state, text);
    return 0;
  }
  const int bitmapWidth = copy.header.biWidth;
  const int bitmapHeight = static_cast<int>(std::labs(static_cast<long>(copy.header.biHeight)));
  const drivers::SettingsBlock& block = drivers::driverOf(job)->settings();
  CRTLRip rip(nullptr, block.colour(), block.intAt(drivers::offsets::kCompression), bitmapWidth, state->dpi, true);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "PUPA%d,%d", destination.x, destination.y);
  text += buffer;
  if (!state->rtl) {
    text += "\033%1A";
    state->rtl = true;
  }
  text += "\033%1A\033*v1N\033*v1O\033&a0N";
  text += "\033*r" + std::to_string(bitmapWidth) + "S\033*r" + std::to_string(bitmapHeight) + "T";
  text += "\033*t" + std::to_string(static_cast<long long>(destination.width) * 720 / state->dpi) + "H";
  text += "\033*t" + std::to_string(static_cast<long long>(destination.height) * 720 / state->dpi) + "V";
  text += rip.configureImageData() + "\033*r3A";
  if (!drivers::writeOut(*state, text)) return 0;

  CRTLRip rows(state->writer, block.colour(), block.intAt(drivers::offsets::kCompression), bitmapWidth, state->dpi,
               true);
  CRipMemBitmap bitmap;
  bitmap.stride = bitmapWidth * 4;
  bitmap.pixels = pixels.data();
  if (!rows.OnBand(FALSE, TRUE, RECT{0, 0, bitmapWidth, bitmapHeight}, bitmap)) return 0;
  std::string after;
  leaveRaster(*state, after);
  state->absoluteNext = true;
  return writeOut(*state, after);
}

}  // namespace

int metafilePicture(HT_Job* job, HENHMETAFILE metafile, const double* transform, const RECT* destination) {
  HpglJobState* state = stateOf(job);
  if (!state || !job->driver || !destination) return 0;
  const RECT area{std::min(destination->left, destination->right), std::min(destination->top, destination->bottom),
                  std::max(destination->left, destination->right), std::max(destination->top, destination->bottom)};
  std::string text;
  closePe(*state, text);
  leaveRaster(*state, text);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "PUPA%ld,%ld", static_cast<long>(area.left), static_cast<long>(area.top));
  text += buffer;
  if (!state->rtl) {
    text += "\033%1A";
    state->rtl = true;
  }
  if (!writeOut(*state, text)) return 0;

  const drivers::SettingsBlock& block = drivers::driverOf(job)->settings();
  // In 64 bits: a rectangle across the whole coordinate range is too large for any rip buffer.
  const long long wide = static_cast<long long>(area.right) - area.left;
  const long long high = static_cast<long long>(area.bottom) - area.top;
  const bool sized = wide <= INT_MAX && high <= INT_MAX;
  const int width = sized ? static_cast<int>(wide) : 0;
  const int height = sized ? static_cast<int>(high) : 0;
  CRTLRip encoder(state->writer, block.colour(), block.intAt(drivers::offsets::kCompression), width, state->dpi, true);
  CRIPImplate rip(&encoder);
  bool ripped = false;
  if (sized && rip.CreateRIPBuffer(width, height, 32, 0)) {
    rip.BeginRIP(&area, nullptr);
    HDC dc = rip.GetRIPDC();
    if (HT_IsWindowNT()) {
      const int previousMode = SetGraphicsMode(dc, GM_ADVANCED);
      XFORM previous{};
      GetWorldTransform(dc, &previous);
      if (transform) {
        const XFORM world{static_cast<float>(transform[0]), static_cast<float>(transform[1]),
                          static_cast<float>(transform[2]), static_cast<float>(transform[3]),
                          static_cast<float>(transform[4]), static_cast<float>(transform[5])};
        SetWorldTransform(dc, &world);
      }
      PlayEnhMetaFile(dc, metafile, &area);
      SetWorldTransform(dc, &previous);
      SetGraphicsMode(dc, previousMode);
    } else {
      PlayEnhMetaFile(dc, metafile, &area);
    }
    ripped = rip.EndRIP() != 0;
  }
  std::string after;
  leaveRaster(*state, after);
  state->absoluteNext = true;
  if (ripped) after += ";";
  writeOut(*state, after);
  return 1;
}

int stretchDib(HT_Job* job, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
               int sourceHeight, const void* bits, const BITMAPINFO* info, UINT, DWORD) {
  return stretched(job, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, bits, info, false);
}

int stretchDibAlpha(HT_Job* job, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  if (info && info->bmiHeader.biBitCount == 1)
    return stretchDib(job, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, bits, info, usage, rop);
  return stretched(job, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, bits, info, true);
}

int imageObject(HT_Job* job, HT_ImageObject* image) {
  HpglJobState* state = stateOf(job);
  if (!image || !state || !job->driver) return 0;
  HT_ImageAccessor* accessor = image->GetAccessor(50.0, 50.0);
  const BITMAPINFO* info = image->GetBitmapInfo();
  POINT position{};
  double scaleX = 1, scaleY = 1;
  image->GetPlacement(&position, &scaleX, &scaleY);
  if (!accessor || !info) {
    if (accessor) accessor->Release();
    return 1;
  }
  const BITMAPINFOHEADER& header = info->bmiHeader;
  const int width = header.biWidth;
  const int height = static_cast<int>(std::labs(static_cast<long>(header.biHeight)));
  const long long scaledWidth = TruncateToLong(width * scaleX);
  const long long scaledHeight = TruncateToLong(height * scaleY);
  Placement whole{};
  const bool placed = placementOf(position.x, position.y, scaledWidth, scaledHeight, whole);
  const int destinationWidth = placed ? static_cast<int>(scaledWidth) : 0;
  const int destinationHeight = placed ? static_cast<int>(scaledHeight) : 0;
  const size_t stride = (static_cast<size_t>(width) * header.biBitCount + 31) / 32 * 4;
  if (!placed) {
    // Beyond the coordinate range: nothing of it can be placed.
  } else if (accessor->DeliversStrips() && !accessor->AlphaFlag()) {
    // Strips of 1024 rows, each at its own place on the page.
    for (int first = 0; first < height; first += 1024) {
      const int rows = std::min(1024, height - first);
      std::vector<BYTE> strip(stride * rows);
      if (!accessor->ReadRows(first, rows, strip.data())) break;
      std::vector<BYTE> stripInfo(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
      BITMAPINFO* partial = reinterpret_cast<BITMAPINFO*>(stripInfo.data());
      partial->bmiHeader = header;
      partial->bmiHeader.biHeight = header.biHeight > 0 ? rows : -rows;
      std::memcpy(partial->bmiColors, info->bmiColors, HT_GetDIBColorCount(&header) * sizeof(RGBQUAD));
      // Rows read from the bottom for a bottom-up image: its first strip is the lowest.
      const int topRow = header.biHeight > 0 ? height - first - rows : first;
      const int y = position.y + static_cast<int>(TruncateToLong(topRow * scaleY));
      stretchDib(job, position.x, y, destinationWidth, static_cast<int>(TruncateToLong(rows * scaleY)), 0, 0, width,
                 rows, strip.data(), partial, DIB_RGB_COLORS, 0);
    }
  } else if (const void* bits = accessor->Bits()) {
    if (accessor->AlphaFlag() && header.biBitCount == 32) {
      stretchDibAlpha(job, position.x, position.y, destinationWidth, destinationHeight, 0, 0, width, height, bits,
                      info, DIB_RGB_COLORS, 0);
    } else {
      stretchDib(job, position.x, position.y, destinationWidth, destinationHeight, 0, 0, width, height, bits, info,
                 DIB_RGB_COLORS, 0);
    }
  }
  std::string text;
  leaveRaster(*state, text);
  state->absoluteNext = true;
  accessor->Release();
  writeOut(*state, text);
  return 1;
}

}  // namespace penraster
