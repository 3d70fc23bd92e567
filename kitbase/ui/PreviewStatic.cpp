/*
 * Paints two kinds of static control. One lets the default window procedure draw into an
 * off-screen bitmap and copies the result to the screen in one step. The other passes its bitmap
 * to DrawPreview, which builds a one-bit mask from the transparent colour and uses it to combine
 * picture and background.
 */
#include <kitbase/ui/PreviewStatic.h>

#include <host/UiLibrary.h>
#include <mfc/GdiObjects.h>

IMPLEMENT_DYNAMIC(CKvPreviewStatic, CStatic)

BEGIN_MESSAGE_MAP(CKvPreviewStatic, CStatic)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CKvPreviewStatic::CKvPreviewStatic() = default;

CKvPreviewStatic::~CKvPreviewStatic() = default;

// TRUE tells Windows that the background is dealt with, so it is not cleared before OnPaint covers
// the client area.
BOOL CKvPreviewStatic::OnEraseBkgnd(CDC*) { return TRUE; }

void CKvPreviewStatic::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CDC memory;
  if (!memory.CreateCompatibleDC(&paint)) return;
  CBitmap surface;
  if (!surface.CreateCompatibleBitmap(&paint, client.Width(), client.Height())) return;
  CBitmap* previous = memory.SelectObject(&surface);
  // The control's own window procedure paints into the memory context.
  DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), 0);
  paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(previous);
}

IMPLEMENT_DYNAMIC(CKvPreviewBitmapCtrlDPI, CStatic)

BEGIN_MESSAGE_MAP(CKvPreviewBitmapCtrlDPI, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CKvPreviewBitmapCtrlDPI::OnPaint() {
  if (!GetBitmap()) {
    Default();
    return;
  }
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  DrawPreview(&paint, client);
}

CKvPreviewBitmapCtrlDPIImpl::CKvPreviewBitmapCtrlDPIImpl() = default;

CKvPreviewBitmapCtrlDPIImpl::~CKvPreviewBitmapCtrlDPIImpl() = default;

void CKvPreviewBitmapCtrlDPIImpl::SetTranColor(const unsigned long& colour) {
  m_transparentColour = static_cast<COLORREF>(colour);
}

void CKvPreviewBitmapCtrlDPIImpl::DrawPreview(CDC* dc, CRect& rect) {
  if (!dc) return;
  HBITMAP picture = GetBitmap();
  if (!picture) return;
  const int width = rect.Width(), height = rect.Height();
  CDC image;
  if (!image.CreateCompatibleDC(dc)) return;
  HGDIOBJ previousImage = ::SelectObject(image.GetSafeHdc(), picture);
  // Copying colour to a one-bit bitmap turns pixels of the source's background colour white, so
  // this must be set before the mask is made.
  image.SetBkColor(m_transparentColour);
  CDC mask;
  CBitmap maskBitmap;
  if (!mask.CreateCompatibleDC(dc) || !maskBitmap.CreateBitmap(width, height, 1, 1, nullptr)) {
    ::SelectObject(image.GetSafeHdc(), previousImage);
    return;
  }
  CBitmap* previousMask = mask.SelectObject(&maskBitmap);
  // Transparent pixels become white in the mask, all others black.
  mask.BitBlt(0, 0, width, height, &image, 0, 0, SRCCOPY);
  const int scaledWidth = PxUiGetCtrlDPISize(width), scaledHeight = PxUiGetCtrlDPISize(height);
  // Screen 00FF00 and picture FF0000 give FFFF00; the black mask makes that 0, and the last step
  // leaves FF0000. A transparent FF00FF gives FFFFFF, the white mask keeps it, and the last step
  // brings back 00FF00. The context needs black text and white background colours, since the
  // mask's bits are drawn in these.
  dc->StretchBlt(0, 0, scaledWidth, scaledHeight, &image, 0, 0, width, height, SRCINVERT);
  dc->StretchBlt(0, 0, scaledWidth, scaledHeight, &mask, 0, 0, width, height, SRCAND);
  dc->StretchBlt(0, 0, scaledWidth, scaledHeight, &image, 0, 0, width, height, SRCINVERT);
  mask.SelectObject(previousMask);
  ::SelectObject(image.GetSafeHdc(), previousImage);
}
