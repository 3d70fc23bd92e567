/*
 * Keeps a page as a top-down bitmap selected into a memory device context. CreateRIPBuffer makes
 * the pair, BeginRIP whitens it and sets the origin, the caller draws through GetRIPDC, and EndRIP
 * hands the rows to the callback. The bands point straight into the buffer, so a callback that
 * needs the pixels after the next page starts must copy them.
 */
#include <plotbay/Rip.h>

#include <win32/Gdi.h>

#include <algorithm>
#include <cstring>

CRIPImplate::CRIPImplate(CRipCallBack* callback) : callback_(callback) {}

CRIPImplate::~CRIPImplate() { release(); }

void CRIPImplate::release() {
  if (dc_) {
    // GDI does not delete a bitmap that is still selected, so the former one goes back in first.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  previous_ = nullptr;
  pixels_ = nullptr;
  width_ = height_ = 0;
}

int CRIPImplate::CreateRIPBuffer(int width, int height, int bitsPerPixel, int) {
  release();
  if (bitsPerPixel != 32 || width <= 0 || height <= 0) return 0;
  // Compared in pixels of 4 bytes: 16384 x 16384 is exactly the limit and still passes.
  if (static_cast<size_t>(width) * static_cast<size_t>(height) > kMaxRipBytes / 4) return 0;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: rows in band order
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  dc_ = bitmap_ ? CreateCompatibleDC(nullptr) : nullptr;
  if (!bitmap_ || !bits || !dc_) {
    release();
    return 0;
  }
  previous_ = SelectObject(dc_, bitmap_);
  pixels_ = static_cast<BYTE*>(bits);
  width_ = width;
  height_ = height;
  bands_ = RECT{0, 0, width, height};
  std::memset(pixels_, 0xFF, static_cast<size_t>(width_) * height_ * 4);
  return 1;
}

void CRIPImplate::BeginRIP(const RECT* frame, const RECT* bands) {
  if (!dc_) return;
  std::memset(pixels_, 0xFF, static_cast<size_t>(width_) * height_ * 4);
  // With a frame starting at (100, 50), that logical point lands on pixel (0, 0).
  SetWindowOrgEx(dc_, frame ? frame->left : 0, frame ? frame->top : 0, nullptr);
  // Never a band outside the buffer.
  bands_ = RECT{0, 0, width_, height_};
  if (bands)
    bands_ = RECT{std::max<LONG>(0, bands->left), std::max<LONG>(0, bands->top), std::min<LONG>(width_, bands->right),
                  std::min<LONG>(height_, bands->bottom)};
}

int CRIPImplate::BandRows() const {
  const size_t stride = static_cast<size_t>(std::max(1, width_)) * 4;
  // A width of 1024 gives 4096 bytes a row, so 256 rows; a very wide page still gets one.
  return static_cast<int>(std::max<size_t>(1, (size_t(1) << 20) / stride));
}

int CRIPImplate::EndRIP() {
  if (!dc_ || !callback_ || bands_.right <= bands_.left || bands_.bottom <= bands_.top) return 0;
  const int rows = BandRows();
  for (int top = bands_.top; top < bands_.bottom; top += rows) {
    const int bottom = std::min<int>(bands_.bottom, top + rows);
    CRipMemBitmap bitmap;
    bitmap.stride = width_ * 4;
    bitmap.bytesPerPixel = 4;
    // Starts at the band's left pixel, while the stride stays that of a full buffer row.
    bitmap.pixels = pixels_ + static_cast<size_t>(top) * bitmap.stride + static_cast<size_t>(bands_.left) * 4;
    const RECT band{bands_.left, top, bands_.right, bottom};
    if (!callback_->OnBand(top == bands_.top, bottom == bands_.bottom, band, bitmap)) return 0;
  }
  return 1;
}
