/*
 * Paints an owner-drawn button whose bitmap is scaled to the screen's DPI and whose colours can
 * follow the host theme. SetBitmapFrom hands the loaded bitmap to the base class, which keeps it
 * in m_bitmaps. At each paint DrawItem resets the colours, lets the base class draw with those
 * slots emptied, then puts them back and stretches the bitmap over the result.
 */
#include "LayerBitmapButton.h"

#include <host/UiLibrary.h>
#include <host/ui/UiServices.h>

BEGIN_MESSAGE_MAP(CLayerBitmapButton, CButtonST)
  ON_WM_ENABLE()
END_MESSAGE_MAP()

void CLayerBitmapButton::OnEnable(BOOL) {
  // Default runs the window's own handling of the message without calling the base class's
  // handler; the repaint then shows the new state.
  Default();
  Invalidate();
}

DWORD CLayerBitmapButton::SetBitmapFrom(HINSTANCE module, UINT bitmapId, COLORREF transparent) {
  HBITMAP bitmap = module ? ::LoadBitmapW(module, MAKEINTRESOURCEW(bitmapId)) : nullptr;
  if (!bitmap) return ErrorReadingImage;
  const DWORD result = SetBitmaps(bitmap, transparent);
  // Id and module change only on success, so after a failure they still name the last bitmap that
  // was accepted.
  if (result == 0) {
    m_bitmapId = bitmapId;
    m_bitmapModule = module;
  }
  return result;
}

bool CLayerBitmapButton::themeActive() const {
  return m_bThemed && CJwUiServices::instance()->themeProvider()->isThemeActive();
}

// Colours given by SetColor never outlive a drawing: the face colour, or
// the theme's background when themed under an active theme.
void CLayerBitmapButton::resetColours() {
  const COLORREF face =
      themeActive() ? CJwUiServices::instance()->themeProvider()->themeColor(46) : ::GetSysColor(COLOR_BTNFACE);
  for (COLORREF& colour : m_colours) colour = face;
}

void CLayerBitmapButton::DrawItem(LPDRAWITEMSTRUCT item) {
  resetColours();
  // The base draws everything but the bitmap, which goes over it scaled.
  const BitmapSlot kept[2] = {m_bitmaps[0], m_bitmaps[1]};
  // With empty slots the base class finds no bitmap to draw. The copies in kept are the only
  // record of the handles meanwhile, so they must go back before drawScaledBitmap reads the slots.
  m_bitmaps[0] = BitmapSlot();
  m_bitmaps[1] = BitmapSlot();
  CButtonST::DrawItem(item);
  m_bitmaps[0] = kept[0];
  m_bitmaps[1] = kept[1];
  // An icon in the first slot wins: the base class has already drawn it.
  if (m_bitmaps[0].bitmap && !m_icons[0].icon) {
    CDC* dc = CDC::FromHandle(item->hDC);
    CString caption;
    GetWindowText(caption);
    drawScaledBitmap(dc, item->rcItem, !caption.IsEmpty());
  }
}

DWORD CLayerBitmapButton::OnDrawBorder(CDC* dc, CRect* rect) {
  if (!themeActive()) return CButtonST::OnDrawBorder(dc, rect);
  const COLORREF divider = CJwUiServices::instance()->themeProvider()->themeColor(45);
  dc->Draw3dRect(rect, divider, divider);
  return 0;
}

void CLayerBitmapButton::drawScaledBitmap(CDC* dc, const CRect& item, bool hasCaption) {
  const bool hot = m_mouseOnButton && !m_isCheckBox;
  // The second image is for the button at rest. With two images, a plain button under the mouse
  // uses slot 0 and goes back to slot 1 when the mouse leaves; an unpressed check box stays on
  // slot 1 even under the mouse.
  const BitmapSlot& slot = m_bitmaps[m_bitmaps[1].mask && !m_isPressed && !hot ? 1 : 0];
  if (!slot.bitmap || !slot.mask) return;
  const int width = static_cast<int>(slot.width);
  const int height = static_cast<int>(slot.height);
  const int scaledWidth = PxUiGetCtrlDPISize(width);
  const int scaledHeight = PxUiGetCtrlDPISize(height);
  HDC source = ::CreateCompatibleDC(dc->m_hDC);
  HGDIOBJ oldSource = ::SelectObject(source, slot.mask);
  const auto stretchInto = [&](HDC target) {
    // A monochrome mask is drawn in the target's text and background colours. White leaves the
    // target as it is under SRCAND, and black clears the place that SRCPAINT then fills with the
    // image.
    const COLORREF oldText = ::SetTextColor(target, RGB(0, 0, 0));
    const COLORREF oldBack = ::SetBkColor(target, RGB(255, 255, 255));
    ::SelectObject(source, slot.mask);
    ::StretchBlt(target, 0, 0, scaledWidth, scaledHeight, source, 0, 0, width, height, SRCAND);
    ::SelectObject(source, slot.bitmap);
    ::StretchBlt(target, 0, 0, scaledWidth, scaledHeight, source, 0, 0, width, height, SRCPAINT);
    ::SetBkColor(target, oldBack);
    ::SetTextColor(target, oldText);
  };
  if (!(m_isDisabled && m_showGrayedBitmap)) {
    stretchInto(dc->m_hDC);
  } else {
    // Greyed: composed on white in the bitmap's own size, then drawn disabled.
    HBITMAP grey = ::CreateCompatibleBitmap(dc->m_hDC, width, height);
    HDC greyDc = ::CreateCompatibleDC(dc->m_hDC);
    HGDIOBJ oldGrey = ::SelectObject(greyDc, grey);
    const RECT all{0, 0, width, height};
    ::FillRect(greyDc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    stretchInto(greyDc);
    ::SelectObject(greyDc, oldGrey);
    ::DeleteDC(greyDc);
    CRect caption = item;
    const CRect image = PrepareImageRect(hasCaption, item, &caption, m_isPressed, slot.width, slot.height);
    ::DrawStateW(dc->m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(grey), 0, image.left, image.top, width, height,
                 DST_BITMAP | DSS_DISABLED);
    ::DeleteObject(grey);
  }
  ::SelectObject(source, oldSource);
  ::DeleteDC(source);
}
