#include <host/ui/KvUiComboBox.h>

#include <mfc/Dc.h>

#include <algorithm>

BOOL CKvUiComboBox::GetLBString(int index, CString& text) const {
  text.Empty();
  if (!GetSafeHwnd() || index < 0 || index >= GetCount()) return FALSE;
  GetLBText(index, text);
  return TRUE;
}

void CKvUiComboBox::itemColors(const DRAWITEMSTRUCT& item, COLORREF& back, COLORREF& text) {
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  back = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  text = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

void CKvUiComboBox::drawItemText(const DRAWITEMSTRUCT& item, int x, COLORREF text) const {
  CString shown;
  if (!GetLBString(static_cast<int>(item.itemID), shown)) return;
  CDC* dc = CDC::FromHandle(item.hDC);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldText = dc->SetTextColor(text);
  CRect area(x, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
  dc->DrawText(shown, &area, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc->SetTextColor(oldText);
  dc->SetBkMode(oldMode);
}

void CKvUiComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || !item->hDC) return;
  COLORREF back = 0, text = 0;
  itemColors(*item, back, text);
  CDC::FromHandle(item->hDC)->FillSolidRect(&item->rcItem, back);
  drawItemText(*item, item->rcItem.left + 2, text);
}

namespace {

// A bar of the given thickness across [left, right), centred vertically.
void drawSampleBar(const DRAWITEMSTRUCT& item, int left, int right, int thickness, COLORREF colour) {
  const RECT& r = item.rcItem;
  const int top = r.top + (r.bottom - r.top - thickness) / 2;
  CDC::FromHandle(item.hDC)->FillSolidRect(left, top, std::max(0, right - left), thickness, colour);
}

}  // namespace

void CKvUiLineTypeComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || !item->hDC) return;
  COLORREF back = 0, text = 0;
  itemColors(*item, back, text);
  const RECT& r = item->rcItem;
  CDC::FromHandle(item->hDC)->FillSolidRect(&r, back);
  drawSampleBar(*item, r.left + 2, r.left + kSampleWidth - 2, 1, text);
  drawItemText(*item, r.left + kSampleWidth + 2, text);
}

int CKvUiLineWeightComboBox::samplePixels(DWORD_PTR weight) {
  // Hundredths of a millimetre: 2540 make an inch of 96 pixels.
  const long long pixels = (static_cast<long long>(weight) * 96 + 1270) / 2540;
  return static_cast<int>(std::min(16LL, std::max(1LL, pixels)));
}

void CKvUiLineWeightComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || !item->hDC) return;
  COLORREF back = 0, text = 0;
  itemColors(*item, back, text);
  const RECT& r = item->rcItem;
  CDC::FromHandle(item->hDC)->FillSolidRect(&r, back);
  drawSampleBar(*item, r.left + 2, r.left + kSampleWidth - 2, samplePixels(item->itemData), text);
  drawItemText(*item, r.left + kSampleWidth + 2, text);
}
