#include <kitbase/propgrid/PropertyStatics.h>

#include <mfc/Dc.h>
#include <mfc/GdiObjects.h>

BOOL kvForwardStaticPress(CWnd* control, MSG* msg) {
  if (!control || !msg || msg->hwnd != control->m_hWnd) return FALSE;
  if (msg->message != WM_LBUTTONDOWN && msg->message != WM_LBUTTONDBLCLK) return FALSE;
  CWnd* parent = control->GetParent();
  if (!parent) return TRUE;
  CPoint at(msg->pt);
  parent->ScreenToClient(&at);
  parent->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
  return TRUE;
}

void CKvCStringStatic::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect rect = item->rcItem;
  dc->FillSolidRect(&rect, m_backColor);
  dc->SetBkMode(TRANSPARENT);
  int textLeft = rect.left;
  if (m_type == kSwatch || m_type == kSwatchText) {
    CRect swatch(rect.left + 3, rect.top + 3, rect.left + rect.Height() - 3, rect.bottom - 3);
    dc->FillSolidRect(&swatch, m_swatchColor);
    CBrush black;
    black.CreateSolidBrush(RGB(0, 0, 0));
    dc->FrameRect(&swatch, &black);
    textLeft = rect.left + rect.Height();
  }
  if (m_type == kText || m_type == kSwatchText) {
    CRect text(textLeft + 3, rect.top, rect.right, rect.bottom);
    dc->DrawText(m_value, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  dc->SetBkMode(OPAQUE);
}

BOOL CKvCStringStatic::PreTranslateMessage(MSG* msg) {
  if (kvForwardStaticPress(this, msg)) return TRUE;
  return CStatic::PreTranslateMessage(msg);
}

void CKvDimStyleStatic::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect rect = item->rcItem;
  dc->FillSolidRect(&rect, m_backColor);
  dc->SetBkMode(TRANSPARENT);
  CRect text(rect.left + 3, rect.top, rect.right, rect.bottom);
  dc->DrawText(m_value, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc->SetBkMode(OPAQUE);
}
