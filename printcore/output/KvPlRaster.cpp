/*
 * Wraps a drawing library raster or a plain bitmap for plotting: it reports size, palette and
 * pixels, stores placement, clip and display settings, and makes scaled or device-aligned copies.
 * m_source decides who owns the pixels: with a source, m_image is borrowed from the source's
 * holder and the source is held by a reference; without one, the raster deletes m_image itself.
 * Once an image is there, most questions go to it rather than to the stored header values.
 * deviceAligned does the main work, loading, turning, stretching and toning the image into a new
 * raster. Lifetime is counted, and release deletes the object at zero.
 */
#include "KvPlRaster.h"

#include <printcore/engine/PlanView.h>

#include <drawing/GiRasterImage.h>
#include <plot/JwImage.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kRasterTolerance = 1e-10;
// Pixels along a side of a device-aligned copy, far within 32 bits.
constexpr double kLargestAlignedSide = 1 << 30;

double rasterLength(const HT_Point2d& v) { return std::hypot(v.x, v.y); }

// The tolerance grows with vectors longer than 1: at length 1000 a y of up to 1e-7 still counts as
// along x. The x != 0 test shuts out the zero vector, which has no direction.
bool rasterAlongX(const HT_Point2d& v) { return std::fabs(v.y) <= kRasterTolerance * std::max(1.0, rasterLength(v)) && v.x != 0; }
bool rasterAlongY(const HT_Point2d& v) { return std::fabs(v.x) <= kRasterTolerance * std::max(1.0, rasterLength(v)) && v.y != 0; }

// In 64 bits: a wide raster's bits per row pass what 32 bits hold.
int64_t rasterRowBytes(int64_t bitsPerPixel, int64_t width) { return ((bitsPerPixel * width + 31) / 32) * 4; }

bool rasterNear(double value, double target) { return std::fabs(value - target) <= kRasterTolerance; }

// Red sits in the lowest byte: 0x00FF8040 has red 0x40, green 0x80 and blue 0xFF.
BYTE rasterRed(DWORD colour) { return static_cast<BYTE>(colour & 0xFF); }
BYTE rasterGreen(DWORD colour) { return static_cast<BYTE>((colour >> 8) & 0xFF); }
BYTE rasterBlue(DWORD colour) { return static_cast<BYTE>((colour >> 16) & 0xFF); }

}  // namespace

CKvPlRaster::CKvPlRaster() = default;

CKvPlRaster::CKvPlRaster(OdGiRasterImage* source) : m_source(source) {
  if (!m_source) return;
  // Paired with the release in the destructor. A null source leaves a raster without image or
  // palette.
  m_source->addRef();
  // The palette table holds 256 entries, whatever the source says it has.
  const int entries = std::clamp(m_source->paletteEntryCount(), 0, 256);
  if (entries > 0) {
    std::vector<unsigned char> data(static_cast<size_t>(entries) * 4);
    m_source->paletteData(data.data());
    std::memcpy(m_palette, data.data(), data.size());
    m_paletteCount = entries;
  }
  // Borrowed from the holder, so it must not be deleted here; it may be null until deviceAligned
  // loads it.
  if (OdGiImageHolder* holder = m_source->imageHolder()) m_image = holder->image();
}

CKvPlRaster::CKvPlRaster(const BITMAPINFO* info, HBITMAP bitmap, bool transparency) {
  m_mirrorTest = false;
  m_transparency = transparency;
  if (!info) return;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  m_width = header.biWidth;
  // The sign is kept: a negative height means that the rows run from the top down, and bits uses
  // it to choose the row order.
  m_height = header.biHeight;
  m_bitsPerPixel = header.biBitCount;
  const int depth = header.biBitCount;
  if (header.biClrUsed != 0)
    m_paletteCount = static_cast<int32_t>(std::min<DWORD>(header.biClrUsed, 256));
  else if (depth <= 8 && (depth < 5 || depth > 7))
    m_paletteCount = 256;
  // The caller's table holds what the header describes: 2^bits entries for
  // small depths, not the 256 counted for them.
  int copied = m_paletteCount;
  // A 4 bit bitmap with biClrUsed 0 counts 256 entries but copies 16; copying all 256 would read
  // past the end of the caller's table.
  if (header.biClrUsed == 0 && depth >= 1 && depth <= 8) copied = std::min(copied, 1 << depth);
  std::memcpy(m_palette, info->bmiColors, static_cast<size_t>(copied) * sizeof(RGBQUAD));
  auto image = std::make_unique<CJwImage>();
  // If the conversion fails, the unique_ptr frees the image, m_image stays null and the raster
  // answers from the header values.
  if (bitmap && image->CreateFromHBITMAP(bitmap, nullptr, transparency)) m_image = image.release();
}

CKvPlRaster::~CKvPlRaster() {
  if (m_source) {
    // The holder gets its image back only when this raster was told to release it and the image is
    // both loaded and in use.
    if (m_releaseImage) {
      OdGiImageHolder* holder = m_source->imageHolder();
      if (holder && holder->isLoaded() && holder->isInUse()) holder->releaseImage();
    }
    m_source->release();
  } else {
    delete m_image;
  }
}

long CKvPlRaster::release() {
  // The count is copied to a local because the member is gone after delete this.
  const long left = --m_references;
  if (left == 0) delete this;
  return left;
}

bool CKvPlRaster::isTransparent() {
  bool transparent = m_transparency;
  // The flag alone is not enough: an image also needs a depth of 1 bit, a valid alpha plane or a
  // transparent index. Without an image the flag stands as set.
  if (transparent && m_image && m_image->GetBpp() != 1 && !m_image->AlphaIsValid() && m_image->GetTransIndex() < 0)
    transparent = false;
  m_transparentResult = transparent ? 1 : 0;
  return transparent;
}

long CKvPlRaster::width() const { return m_image ? m_image->GetWidth() : m_width; }

// Unlike width, this asks the image only when there is a source; a raster made from a bitmap keeps
// its signed header height, so the row order is not lost.
long CKvPlRaster::height() const { return m_source && m_image ? m_image->GetHeight() : m_height; }

int CKvPlRaster::bitsPerPixel() const { return m_image ? m_image->GetBpp() : m_bitsPerPixel; }

int CKvPlRaster::paletteCount() const {
  return m_image ? static_cast<int>(m_image->GetPaletteSize() / 4) : m_paletteCount;
}

int32_t CKvPlRaster::colorFormat() const { return m_source ? m_source->colorFormat() : m_sourceColour; }

RGBQUAD CKvPlRaster::paletteEntry(int index) const {
  return index >= 0 && index < 256 ? m_palette[index] : RGBQUAD{};
}

int64_t CKvPlRaster::imageSize() const {
  if (m_source) return m_source->imageSize();
  // Rows are padded to 4 bytes: 10 pixels of 24 bits make 240 bits, which take 32 bytes.
  return static_cast<int64_t>(height()) * rasterRowBytes(bitsPerPixel(), width());
}

bool CKvPlRaster::isPagedOut() const { return m_image && m_image->IsPagedOut(); }

void CKvPlRaster::copyBits(void* buffer, long firstRow, long rows) const {
  if (m_image) m_image->CopyBits(buffer, firstRow, rows);
}

const BYTE* CKvPlRaster::bits() {
  // Null for a paged-out image as well as for a missing one, so callers have to test the result.
  if (!m_image || m_image->IsPagedOut()) return nullptr;
  const BYTE* own = m_image->GetBits();
  if (!m_transparency || !own) return own;
  // The expanded copy is built once and belongs to this raster; callers must not free the pointer.
  if (!m_expanded.empty()) return m_expanded.data();
  const long w = m_image->GetWidth(), h = m_image->GetHeight();
  const bool reversed = height() < 0;
  const bool alpha = m_image->AlphaIsValid() && m_image->GetBpp() == 24;
  const bool indexed = !alpha && m_image->GetTransIndex() >= 0 && m_image->GetBpp() == 8;
  // Neither transparency form applies, so the image's own pixels go out in their own depth and row
  // padding, not as 32 bits per pixel.
  if (!alpha && !indexed) return own;
  m_expanded.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  const DWORD stride = m_image->GetEffWidth();
  const BYTE* alphaPlane = m_image->AlphaGetPointer();
  const RGBQUAD* palette = m_image->GetPalette();
  const DWORD paletteEntries = m_image->GetPaletteSize() / 4;
  for (long y = 0; y < h; ++y) {
    const BYTE* row = own + static_cast<size_t>(y) * stride;
    // A negative height flips the rows: with h = 100, image row 0 is written to row 99. The output
    // has 4 bytes per pixel and no padding.
    BYTE* out = m_expanded.data() + static_cast<size_t>(reversed ? h - 1 - y : y) * w * 4;
    for (long x = 0; x < w; ++x, out += 4) {
      if (alpha) {
        std::memcpy(out, row + x * 3, 3);
        // The alpha plane has one byte per pixel and unpadded rows, hence y * w + x, while the
        // colour rows advance by stride.
        out[3] = alphaPlane[y * w + x];
      } else {
        const BYTE index = row[x];
        // An index beyond the palette becomes black instead of reading past the table.
        const RGBQUAD colour = palette && index < paletteEntries ? palette[index] : RGBQUAD{};
        out[0] = colour.rgbBlue;
        out[1] = colour.rgbGreen;
        out[2] = colour.rgbRed;
        out[3] = index == m_image->GetTransIndex() ? 0 : 255;
      }
    }
  }
  return m_expanded.data();
}

void CKvPlRaster::setPlacement(const HT_Point2d& origin, const HT_Point2d& u, const HT_Point2d& v) {
  m_origin = origin;
  m_u = u;
  m_v = v;
}

void CKvPlRaster::getPlacement(HT_Point2d& origin, HT_Point2d& u, HT_Point2d& v) const {
  origin = m_origin;
  u = m_u;
  v = m_v;
}

void CKvPlRaster::setClipBoundary(const HT_Point2d* points, int count) {
  // Fewer than three points enclose nothing, so they remove the clip boundary instead of storing
  // it.
  if (points && count >= 3)
    m_boundary.assign(points, points + count);
  else
    m_boundary.clear();
}

bool CKvPlRaster::getClipBoundary(HT_Point2d* points, int& count) const {
  if (m_boundary.empty()) return false;
  // Meant for two calls: with null points count receives the number needed; with a buffer count is
  // its capacity and stays as passed, and at most that many points are copied.
  if (!points) {
    count = static_cast<int>(m_boundary.size());
    return true;
  }
  const int copied = std::clamp(count, 0, static_cast<int>(m_boundary.size()));
  std::copy(m_boundary.begin(), m_boundary.begin() + copied, points);
  return true;
}

void CKvPlRaster::setDisplay(bool transparency, double brightness, double contrast, double fade) {
  m_transparency = transparency;
  m_brightness = brightness;
  m_contrast = contrast;
  m_fade = fade;
}

bool CKvPlRaster::getDisplay(bool& transparency, double& brightness, double& contrast, double& fade) const {
  transparency = m_transparency;
  brightness = m_brightness;
  contrast = m_contrast;
  fade = m_fade;
  return true;
}

// The caller must provide room for the header and up to 256 palette entries; the number written is
// returned.
int CKvPlRaster::bitmapInfo(BITMAPINFO* info) {
  if (!info) return 0;
  BITMAPINFOHEADER& header = info->bmiHeader;
  header = BITMAPINFOHEADER{};
  header.biSize = 40;
  header.biWidth = width();
  // A negative height in this header means rows from the top down, so height() = 100 is given as
  // -100.
  header.biHeight = -height();
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(bitsPerPixel());
  header.biCompression = BI_RGB;
  header.biXPelsPerMeter = 72;
  header.biYPelsPerMeter = 72;
  const int count = std::clamp(paletteCount(), 0, 256);
  header.biClrUsed = static_cast<DWORD>(count);
  RGBQUAD* colours = info->bmiColors;
  for (int i = 0; i < count; ++i) colours[i] = paletteEntry(i);
  return count;
}

bool CKvPlRaster::save(const wchar_t* path, DWORD format) { return m_image && m_image->Save(path, format); }

// The scaling writes into a separate image, so this raster is unchanged. Placement, clip and
// display settings are not carried over to the copy.
HT_RasterImage* CKvPlRaster::scaledCopy(int64_t newWidth, int64_t newHeight) {
  if (!m_image) return nullptr;
  auto scaled = std::make_unique<CJwImage>();
  if (!m_image->scaleTo(static_cast<long>(newWidth), static_cast<long>(newHeight), false, true, scaled.get()))
    return nullptr;
  auto* copy = new CKvPlRaster;
  copy->m_image = scaled.release();
  return copy;
}

// Returns null when there is nothing to draw, this raster with one more reference when no change
// is needed, or else a new raster. The added reference lets a caller release the result in the
// same way in both cases.
HT_RasterImage* CKvPlRaster::deviceAligned(double brightness, double contrast, double fade, DWORD light,
                                           DWORD dark) {
  if (!m_image) return nullptr;
  const HT_Point2d U{std::fabs(m_u.x), std::fabs(m_u.y)};
  const HT_Point2d V{std::fabs(m_v.x), std::fabs(m_v.y)};
  // The shorter of the two pixel steps becomes the size of one dot in the copy, so the finer
  // direction keeps its resolution and the other is stretched.
  const double t = std::min(rasterLength(U), rasterLength(V));
  if (t < kRasterTolerance) return nullptr;
  const bool unchanged = brightness == 50 && contrast == 50 && fade == 0 && rasterAlongX(m_u) && rasterAlongY(m_v);

  if (m_source) {
    if (OdGiImageHolder* holder = m_source->imageHolder()) {
      // Loading comes before the early return below, so that the raster handed back has its
      // pixels. The old pointer is kept if the holder gives none.
      if (!holder->isLoaded()) {
        holder->load();
        if (CJwImage* loaded = holder->image()) m_image = loaded;
      }
      holder->setInUse(true);
    }
  }
  if (unchanged) {
    addRef();
    return this;
  }

  BITMAPINFO* info = static_cast<BITMAPINFO*>(
      ::operator new(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)));
  bitmapInfo(info);
  // The header serves only to get the size; its height may be negative, so the sign is dropped.
  const long w = info->bmiHeader.biWidth ? info->bmiHeader.biWidth : width();
  const long h = std::labs(info->bmiHeader.biHeight ? info->bmiHeader.biHeight : height());
  ::operator delete(info);

  // The image's parallelogram in device dots and its bounding box.
  const HT_Point2d edgeU{m_u.x * w / t, m_u.y * w / t};
  // With u = (0.1, 0), v = (0, 0.2), w = 100 and h = 50, t is 0.1, the edges are (100, 0) and (0,
  // 100), and the box is 100 x 100 dots.
  const HT_Point2d edgeV{m_v.x * h / t, m_v.y * h / t};
  const double xs[4] = {0, edgeU.x, edgeV.x, edgeU.x + edgeV.x};
  const double ys[4] = {0, edgeU.y, edgeV.y, edgeU.y + edgeV.y};
  const HT_Point2d boxMin{*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4)};
  const HT_Point2d boxMax{*std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4)};
  // One step so short beside the other (a placement squeezed to a line, or
  // not a number) that the copy would be wider than any device: nothing is
  // drawn, as for a step of no length.
  const bool finite = std::all_of(xs, xs + 4, [](double x) { return std::isfinite(x); }) &&
                      std::all_of(ys, ys + 4, [](double y) { return std::isfinite(y); });
  // This has to stand before the casts to int32_t below, as converting a double that is out of
  // range or not a number is undefined.
  if (!finite || boxMax.x - boxMin.x >= kLargestAlignedSide || boxMax.y - boxMin.y >= kLargestAlignedSide)
    return nullptr;

  auto* aligned = new CKvPlRaster;
  aligned->m_transparentResult = isTransparent() ? 1 : 0;
  // Adding 0.5 rounds to the nearest dot: 99.6 becomes 100. The height is stored negative, for
  // rows from the top down.
  aligned->m_width = static_cast<int32_t>(boxMax.x - boxMin.x + 0.5);
  aligned->m_height = -static_cast<int32_t>(boxMax.y - boxMin.y + 0.5);
  aligned->m_bitsPerPixel = bitsPerPixel();
  aligned->m_paletteCount = paletteCount();
  aligned->m_sourceColour = static_cast<int32_t>(light);
  aligned->m_transparency = m_transparency;

  // The turn of the image's x axis on the device, from whole dots.
  const HT_Point2d P{-boxMin.x, -boxMin.y};
  // Cutting both ends to whole dots first makes a tilt of less than a dot vanish: an edge of (100,
  // 0.3) starting at (0, 0) gives dy = 0 and an angle of exactly 0.
  const float dy = static_cast<float>(static_cast<int>(P.y + edgeU.y) - static_cast<int>(P.y));
  const float dx = static_cast<float>(static_cast<int>(P.x + edgeU.x) - static_cast<int>(P.x));
  float angle = std::atan2(dy, dx);
  // atan2 gives -pi to pi; the branches below expect 0 to 360 degrees, so -90 has to become 270.
  if (angle < 0) angle += 6.2831855f;
  const double degrees = static_cast<double>(angle * 180.0f / 3.1415927f);

  // Percentages are scaled to 256ths, so the neutral 50 becomes 128. As the result is cut to a
  // whole number, 50.1 also gives 128 and counts as untoned.
  const int B = static_cast<int>(brightness * 256 / 100);
  const int C = static_cast<int>(contrast * 256 / 100);
  const int F = static_cast<int>(fade * 256 / 100);
  const bool toned = !(C == 128 && B == C && F == 0);

  HT_Point2d newU = U, newV = V;
  // In other views, unless the image's axes are swapped on the device, no pixels are made: the
  // copy keeps the box size computed above and the image steps below are skipped.
  if (kvplIsPlanViewOfUcs() || (rasterAlongY(m_u) && rasterAlongX(m_v))) {
    bool mirror = false;
    // The sign of the cross product tells the handedness: u = (1, 0) with v = (0, 1) gives 1 and
    // mirrors, v = (0, -1) gives -1 and does not. Rasters made from a bitmap skip the test.
    if (m_mirrorTest) mirror = m_u.x * m_v.y - m_u.y * m_v.x > kRasterTolerance;
    auto made = std::make_unique<CJwImage>();
    auto turnFrom = [&](bool (CJwImage::*turn)(CJwImage*)) {
      // The turn works from a copy, because m_image may belong to the source's holder and must
      // stay as it is.
      CJwImage source = mirror ? CJwImage(*m_image, true, true, true, true) : *m_image;
      (source.*turn)(made.get());
    };
    if (rasterNear(degrees, 0)) {
      *made = CJwImage(*m_image, true, true, true, mirror);
    } else if (rasterNear(degrees, 90)) {
      turnFrom(&CJwImage::RotateRight);
      // A quarter turn swaps the sides: u = (0, 0.1) and v = (0.2, 0) become (0.2, 0) and (0,
      // 0.1).
      newU = HT_Point2d{V.x, 0};
      newV = HT_Point2d{0, U.y};
    } else if (rasterNear(degrees, 180)) {
      turnFrom(&CJwImage::Rotate180);
    } else if (rasterNear(degrees, 270)) {
      turnFrom(&CJwImage::RotateLeft);
      newU = HT_Point2d{V.x, 0};
      newV = HT_Point2d{0, U.y};
    } else {
      *made = CJwImage(*m_image, true, true, true, mirror);
      // Pixels must be square before a free rotation, so the direction with the longer step is
      // stretched. With lengths 0.1 and 0.2, a 100 x 50 image becomes 100 x 100. One length always
      // equals t, so at most one direction needs it, and afterwards both steps are t.
      const double lengthU = rasterLength(m_u), lengthV = rasterLength(m_v);
      if (rasterNear(lengthU, t) && !rasterNear(lengthV, t))
        made->scaleTo(made->GetWidth(), static_cast<long>(made->GetHeight() * lengthV / t), false, true);
      else if (!rasterNear(lengthU, t))
        made->scaleTo(static_cast<long>(made->GetWidth() * lengthU / t), made->GetHeight(), false, true);
      made->Rotate(static_cast<float>(degrees));
      newU = HT_Point2d{t, 0};
      newV = HT_Point2d{0, t};
    }
    // The turned image's real size replaces the estimate from the box, since a rotation or a
    // stretch settles its own whole number of pixels.
    aligned->m_width = made->GetWidth();
    aligned->m_height = -made->GetHeight();
    aligned->m_image = made.release();
  }

  CJwImage* image = aligned->m_image;
  // Toning comes before the palette is copied, so that the copied palette holds the toned colours.
  if (toned && image)
    image->convert(rasterRed(light), rasterGreen(light), rasterBlue(light), rasterRed(dark), rasterGreen(dark), rasterBlue(dark), B, C, F, 0,
                   m_transparency);
  if (image && aligned->m_bitsPerPixel != 24) {
    const RGBQUAD* palette = image->GetPalette();
    // Also limited by what the image's palette really holds, so that the copy does not read past
    // its end.
    const int entries = std::min<int>(std::clamp(aligned->m_paletteCount, 0, 256),
                                      static_cast<int>(image->GetPaletteSize() / 4));
    if (palette) std::copy(palette, palette + entries, aligned->m_palette);
    if (image->GetBpp() == 1) {
      // The darker of the two entries takes the dark colour.
      const int sum0 = m_palette[0].rgbRed + m_palette[0].rgbGreen + m_palette[0].rgbBlue;
      const int sum1 = m_palette[1].rgbRed + m_palette[1].rgbGreen + m_palette[1].rgbBlue;
      // The sums come from this raster's own palette, not the toned one: black is 0 and white 765,
      // so black takes the dark colour. Equal sums choose entry 0.
      const int darker = sum0 <= sum1 ? 0 : 1;
      aligned->m_palette[darker] = RGBQUAD{rasterBlue(dark), rasterGreen(dark), rasterRed(dark), 0};
      aligned->m_palette[1 - darker] = RGBQUAD{rasterBlue(light), rasterGreen(light), rasterRed(light), 255};
    }
  }
  // The box corner goes from dots back to placement units. A turned image can reach to the left of
  // its origin: with boxMin.x = -100, t = 0.1 and an origin of 5, the copy starts at -5.
  aligned->m_origin = HT_Point2d{boxMin.x * t + m_origin.x, boxMin.y * t + m_origin.y};
  aligned->m_u = newU;
  aligned->m_v = newV;
  return aligned;
}
