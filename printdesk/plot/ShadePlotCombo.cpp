/*
 * Draws the rows of an owner-drawn combo box and moves its selection from the keyboard, treating
 * the marker row as a line that cannot be landed on. The marker is recognised by its text alone,
 * so drawing and key handling agree on it wherever it stands in the list. A handled key looks for
 * the next ordinary row, selects it and then notifies the parent; when no such row exists, the
 * selection stays.
 */
#include "ShadePlotCombo.h"

#include <mfc/Dc.h>
#include <mfc/GdiObjects.h>
#include <mfc/WinMessages.h>

BEGIN_MESSAGE_MAP(CKvTableStyleDDYCombox, CComboBox)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

bool CKvTableStyleDDYCombox::isSeparator(int row) const {
  if (row < 0 || row >= GetCount()) return false;
  CString text;
  GetLBText(row, text);
  return text == kSeparator;
}

int CKvTableStyleDDYCombox::nextSelectable(int row, int step) const {
  // The search begins one step past row, so row may lie just outside the list: -1 with step 1
  // gives the first ordinary row, GetCount() with step -1 the last. A step of 0 would loop forever
  // on a separator.
  for (int at = row + step; at >= 0 && at < GetCount(); at += step)
    if (!isSeparator(at)) return at;
  return -1;
}

void CKvTableStyleDDYCombox::DrawItem(LPDRAWITEMSTRUCT item) {
  // An empty combo box is drawn with itemID -1, for which there is no text to fetch.
  if (!item || static_cast<int>(item->itemID) < 0) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect rect(item->rcItem);
  if (isSeparator(static_cast<int>(item->itemID))) {
    const int middle = (rect.top + rect.bottom) / 2;
    dc->MoveTo(rect.left, middle);
    dc->LineTo(rect.right, middle);
    return;
  }
  CString text;
  GetLBText(static_cast<int>(item->itemID), text);
  rect.OffsetRect(1, 0);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const COLORREF oldText = dc->SetTextColor(::GetSysColor(
      (item->itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const COLORREF background = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  const COLORREF oldBackground = dc->SetBkColor(background);
  dc->FillSolidRect(&rect, background);
  dc->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER);
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBackground);
}

// The arrow, Home and End keys pass over the separator; the page keys do
// nothing. The parent hears a change as from a click.
void CKvTableStyleDDYCombox::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // VK_PRIOR to VK_DOWN are eight consecutive codes: the page keys, End, Home and the arrows.
  // Other keys keep their default handling.
  if (key < VK_PRIOR || key > VK_DOWN) {
    Default();
    return;
  }
  const int current = GetCurSel();
  if (current < 0) return;
  int found = -1;
  switch (key) {
    case VK_RIGHT:
    case VK_DOWN:
      found = nextSelectable(current, 1);
      break;
    case VK_LEFT:
    case VK_UP:
      found = nextSelectable(current, -1);
      break;
    case VK_HOME:
      found = nextSelectable(-1, 1);
      break;
    case VK_END:
      found = nextSelectable(GetCount(), -1);
      break;
    default:
      return;
  }
  if (found < 0) return;
  SetCurSel(found);
  // SetCurSel sends no CBN_SELCHANGE of its own, so the notification is sent by hand.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}
