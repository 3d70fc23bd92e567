/*
 * Wraps one GDI bitmap and a memory device context made for it on demand. Create and Attach
 * destroy what the object holds before they take a new handle and record its size and depth, while
 * Detach gives the handle up undeleted. GetDC and ReleaseDC keep a use count, so nested calls
 * share one context. Destroy and Detach run that count down to zero first, so the bitmap is no
 * longer selected when it is deleted or handed over.
 */
#include <mfc/Image.h>

namespace ATL {

CImage::~CImage() { Destroy(); }

BOOL CImage::Create(int width, int height, int bitsPerPixel, DWORD) {
  if (width <= 0 || height == 0 || (bitsPerPixel != 24 && bitsPerPixel != 32)) return FALSE;
  Destroy();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // The sign sets the row order: positive is bottom-up, negative top-down. m_height keeps only the
  // magnitude.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return FALSE;
  m_bitmap = bitmap;
  m_width = width;
  m_height = height < 0 ? -height : height;
  m_bitsPerPixel = bitsPerPixel;
  return TRUE;
}

void CImage::Destroy() {
  while (m_dcUses > 0) ReleaseDC();
  if (m_bitmap) DeleteObject(m_bitmap);
  m_bitmap = nullptr;
  m_width = m_height = m_bitsPerPixel = 0;
}

void CImage::Attach(HBITMAP bitmap, DIBOrientation) {
  Destroy();
  if (!bitmap) return;
  BITMAP described{};
  GetObjectW(bitmap, sizeof described, &described);
  m_bitmap = bitmap;
  m_width = described.bmWidth;
  m_height = described.bmHeight < 0 ? -described.bmHeight : described.bmHeight;
  m_bitsPerPixel = described.bmBitsPixel;
}

HBITMAP CImage::Detach() {
  while (m_dcUses > 0) ReleaseDC();
  HBITMAP bitmap = m_bitmap;
  m_bitmap = nullptr;
  m_width = m_height = m_bitsPerPixel = 0;
  return bitmap;
}

HDC CImage::GetDC() const {
  if (!m_bitmap) return nullptr;
  if (m_dcUses++ == 0) {
    m_dc = CreateCompatibleDC(nullptr);
    m_previous = SelectObject(m_dc, m_bitmap);
  }
  return m_dc;
}

void CImage::ReleaseDC() const {
  // A count of zero is left alone, so GetPixel may call this even when GetDC gave it null.
  if (m_dcUses == 0 || --m_dcUses > 0) return;
  SelectObject(m_dc, m_previous);
  DeleteDC(m_dc);
  m_dc = nullptr;
  m_previous = nullptr;
}

COLORREF CImage::GetPixel(int x, int y) const {
  HDC dc = GetDC();
  const COLORREF colour = dc ? ::GetPixel(dc, x, y) : CLR_INVALID;
  ReleaseDC();
  return colour;
}

void* CImage::GetBits() {
  DIBSECTION section{};
  if (!m_bitmap || GetObjectW(m_bitmap, sizeof section, &section) != sizeof section || !section.dsBm.bmBits)
    return nullptr;
  auto* bits = static_cast<BYTE*>(section.dsBm.bmBits);
  // A bottom-up DIB stores its last row first, so the top row starts m_height - 1 rows in: 10 rows
  // of 64 bytes give 576. GetPitch is negative then, and adding it moves one row down the picture.
  if (section.dsBmih.biHeight > 0) bits += static_cast<size_t>(m_height - 1) * section.dsBm.bmWidthBytes;
  return bits;
}

int CImage::GetPitch() const {
  DIBSECTION section{};
  if (!m_bitmap || GetObjectW(m_bitmap, sizeof section, &section) != sizeof section) return 0;
  return section.dsBmih.biHeight > 0 ? -section.dsBm.bmWidthBytes : section.dsBm.bmWidthBytes;
}

}  // namespace ATL
