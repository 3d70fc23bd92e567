/*
 * Paints property values into owner-drawn statics and passes mouse presses on them to the parent.
 * The text and swatch cells draw from their own stored values. The cells tied to a combo box read
 * its current item at the moment they are painted, so they draw nothing until that combo box
 * exists and has a window. Presses are caught before dispatch, in PreTranslateMessage, through one
 * shared forwarding function.
 */
#include <kitbase/propgrid/PropertyStatics.h>

#include <host/ui/KvUiComboBox.h>

#include <mfc/Dc.h>
#include <mfc/GdiObjects.h>

BOOL kvForwardStaticPress(CWnd* control, MSG* msg) {
  if (!control || !msg || msg->hwnd != control->m_hWnd) return FALSE;
  if (msg->message != WM_LBUTTONDOWN && msg->message != WM_LBUTTONDBLCLK) return FALSE;
  CWnd* parent = control->GetParent();
  // Without a parent the press is still consumed.
  if (!parent) return TRUE;
  // msg->pt is in screen coordinates, so it converts straight to the parent's; lParam would be
  // relative to the static.
  CPoint at(msg->pt);
  parent->ScreenToClient(&at);
  // A double click arrives as a plain press too, and without key flags.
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
    // In a row 20 pixels high the swatch is a 14 pixel square from 3 to 17, and text after it
    // starts at 23.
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
  // TRUE stops the message here, so the static never handles the press itself.
  if (kvForwardStaticPress(this, msg)) return TRUE;
  return CStatic::PreTranslateMessage(msg);
}

// The inherited type and swatch colour are ignored; the value is drawn as text whatever they hold.
void CKvDimStyleStatic::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect rect = item->rcItem;
  dc->FillSolidRect(&rect, m_backColor);
  dc->SetBkMode(TRANSPARENT);
  CRect text(rect.left + 3, rect.top, rect.right, rect.bottom);
  dc->DrawText(m_value, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc->SetBkMode(OPAQUE);
}

void CKvGenStatic::DrawItem(LPDRAWITEMSTRUCT item) {
  // Without a combo box there is nothing to show.
  if (!m_drawControl || !m_drawControl->GetSafeHwnd()) return;
  int selected = m_drawControl->GetCurSel();
  if (selected < 0) selected = 0;
  CString text;
  m_drawControl->GetLBString(selected, text);
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect rect = item->rcItem;
  dc->FillSolidRect(&rect, m_backColor);
  dc->SetBkMode(TRANSPARENT);
  CRect area(rect.left + 3, rect.top, rect.right, rect.bottom);
  dc->DrawText(text, &area, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc->SetBkMode(OPAQUE);
}

BOOL CKvGenStatic::PreTranslateMessage(MSG* msg) {
  if (kvForwardStaticPress(this, msg)) return TRUE;
  return CStatic::PreTranslateMessage(msg);
}

namespace {

// The draw request rewritten for the combo box: its selected item drawn
// into the static's device context over the given rectangle.
void drawSelectedItemOf(CComboBox* combo, const DRAWITEMSTRUCT& request, const RECT& area) {
  const int selected = combo->GetCurSel();
  // The copy keeps the static's DC, so the combo box paints there and not in its own window.
  DRAWITEMSTRUCT mirrored = request;
  mirrored.CtlType = ODT_COMBOBOX;
  mirrored.CtlID = static_cast<UINT>(combo->GetDlgCtrlID());
  mirrored.itemID = static_cast<UINT>(selected);
  mirrored.itemAction = ODA_FOCUS;
  // No selected state is passed on, so the item is requested in its normal look and without a
  // focus rectangle.
  mirrored.itemState = ODS_NOFOCUSRECT;
  mirrored.hwndItem = combo->m_hWnd;
  mirrored.rcItem = area;
  mirrored.itemData = combo->GetItemData(selected);
  combo->DrawItem(&mirrored);
}

}  // namespace

void CKvColorStatic::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!m_drawControl || !m_drawControl->GetSafeHwnd()) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect rect = item->rcItem;
  dc->FillSolidRect(&rect, m_backColor);
  dc->SetBkMode(TRANSPARENT);
  CRect area = rect;
  area.left += 2;
  // Centres an area as tall as one item: a row of 24 and an item of 16 give an inset of 4, so the
  // area runs from 4 to 20.
  const int inset = (rect.Height() - m_drawControl->GetItemHeight(0)) / 2;
  area.top += inset;
  area.bottom -= inset;
  drawSelectedItemOf(m_drawControl, *item, area);
  dc->SetBkMode(OPAQUE);
}

BOOL CKvColorStatic::PreTranslateMessage(MSG* msg) {
  if (kvForwardStaticPress(this, msg)) return TRUE;
  return CStatic::PreTranslateMessage(msg);
}

void CKvLineTypeStatic::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!m_drawControl || !m_drawControl->GetSafeHwnd()) return;
  drawSelectedItemOf(m_drawControl, *item, item->rcItem);
}

BOOL CKvLineTypeStatic::PreTranslateMessage(MSG* msg) {
  if (kvForwardStaticPress(this, msg)) return TRUE;
  return CStatic::PreTranslateMessage(msg);
}

void CKvLineWeightStatic::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!m_drawControl || !m_drawControl->GetSafeHwnd()) return;
  drawSelectedItemOf(m_drawControl, *item, item->rcItem);
}

BOOL CKvLineWeightStatic::PreTranslateMessage(MSG* msg) {
  if (kvForwardStaticPress(this, msg)) return TRUE;
  return CStatic::PreTranslateMessage(msg);
}
