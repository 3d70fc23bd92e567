/*
 * Keeps an off-screen 32-bit bitmap selected into a memory device context, which callers draw on
 * through GetSurface and read through GetImage. Attach builds both and paints them white; Detach
 * frees them and returns to null handles and zero sizes. The origin is only stored and handed
 * back, and no drawing here uses it.
 */
#include "DrawBuffer.h"

#include "CountedObject.h"

#include <win32/Gdi.h>

namespace zplot {
namespace {

// Larger buffers are refused rather than tried.
constexpr int kLargestBufferSide = 32768;

class DrawBuffer : public CountedObject<ZarnDrawBuffer_Interface> {
 public:
  DrawBuffer() : CountedObject(GUID_OF_ZarnDrawBuffer) {}

  int Attach(ZarnDC_Interface* device, int x, int y, int width, int height, int) override {
    // Checked before Detach, so a refused call leaves an attached buffer as it was.
    if (!device || width <= 0 || height <= 0 || width > kLargestBufferSide || height > kLargestBufferSide) return 0;
    Detach();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, with row 0 at the top.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = m_dc ? CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (!m_bitmap) {
      Detach();
      return 0;
    }
    // The context's own bitmap is kept because Detach must select it back: GDI does not delete a
    // bitmap that is still selected.
    m_previous = SelectObject(m_dc, m_bitmap);
    m_width = width;
    m_height = height;
    m_origin = POINT{x, y};
    return Clear(0x00FFFFFF);
  }
  int Detach() override {
    const bool had = m_dc != nullptr;
    if (m_dc && m_previous) SelectObject(m_dc, m_previous);
    if (m_bitmap) DeleteObject(m_bitmap);
    if (m_dc) DeleteDC(m_dc);
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_previous = nullptr;
    m_width = m_height = 0;
    return had ? 1 : 0;
  }
  // The buffer keeps ownership of the handles it gives out, here and in GetImage; they die with
  // the next Detach or successful Attach.
  void* GetSurface(int which) override { return which == 1 ? m_dc : nullptr; }
  int Clear(COLORREF colour) override {
    if (!m_dc) return 0;
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, m_width, m_height};
    const int filled = FillRect(m_dc, &all, brush);
    DeleteObject(brush);
    return filled ? 1 : 0;
  }
  int GetWidth() override { return m_width; }
  int GetHeight() override { return m_height; }
  int SetOrigin(int x, int y) override {
    m_origin = POINT{x, y};
    return 1;
  }
  int GetOrigin(POINT* origin) override {
    if (!origin) return 0;
    *origin = m_origin;
    return 1;
  }
  int Flush() override { return m_dc ? 1 : 0; }
  HBITMAP GetImage(int which) override { return which == 0 ? m_bitmap : nullptr; }

 protected:
  ~DrawBuffer() override { Detach(); }

 private:
  HDC m_dc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_previous = nullptr;
  int m_width = 0;
  int m_height = 0;
  POINT m_origin{};
};

}  // namespace

ZarnDrawBuffer_Interface* createDrawBuffer() { return new DrawBuffer; }

}  // namespace zplot
