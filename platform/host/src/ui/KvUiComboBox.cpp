/*
 * Draws the rows of owner-drawn combo boxes and fills the line type and line weight lists. The
 * base class paints background and text; the MRU class reserves an image column on the left and
 * calls DrawItemImage, which the colour, line type and line weight boxes override with a swatch or
 * a bar. Item data carries a row's meaning: a colour index, or a weight in hundredths of a
 * millimetre with negative values for the named entries. The fill methods need a window and leave
 * a list that already has entries alone.
 */
#include <host/ui/KvUiComboBox.h>

#include <host/Documents.h>
#include <host/HostText.h>

#include <drawing/CmColor.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbSymbolTable.h>
#include <mfc/Dc.h>

#include <algorithm>

// The text is emptied first, so a failed call does not leave the caller with an older string.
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
  // An itemID of -1, sent for an empty box, becomes index -1 here and draws no text.
  if (!GetLBString(static_cast<int>(item.itemID), shown)) return;
  CDC* dc = CDC::FromHandle(item.hDC);
  // The device context belongs to the sender of the draw request, so mode and colour are put back
  // afterwards.
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldText = dc->SetTextColor(text);
  CRect area(x, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
  // DT_NOPREFIX shows an ampersand in a name as it is instead of underlining the next letter.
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
  // In a row from 0 to 16 a bar of 3 starts at (16 - 3) / 2 = 6.
  const int top = r.top + (r.bottom - r.top - thickness) / 2;
  CDC::FromHandle(item.hDC)->FillSolidRect(left, top, std::max(0, right - left), thickness, colour);
}

}  // namespace

void CKvUiMRUComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || !item->hDC) return;
  COLORREF back = 0, text = 0;
  itemColors(*item, back, text);
  const RECT& r = item->rcItem;
  CDC::FromHandle(item->hDC)->FillSolidRect(&r, back);
  // Without an item there is no item data to draw from; the background above is painted all the
  // same.
  if (item->itemID != static_cast<UINT>(-1))
    DrawItemImage(*item, CRect(r.left, r.top, r.left + ImageWidth(), r.bottom), text);
  drawItemText(*item, r.left + ImageWidth() + 2, text);
}

BOOL CKvUiMRUComboBox::GetItemColors(const DRAWITEMSTRUCT&, COLORREF&, COLORREF&, COLORREF&) const { return FALSE; }

// Sets text only for a disabled or selected row, disabled first, and leaves back alone, so the
// caller must give both a value beforehand.
void CKvUiMRUComboBox::SetupForImageDraw(const DRAWITEMSTRUCT& item, CRect& rect, COLORREF& text,
                                         COLORREF& back) const {
  rect = item.rcItem;
  if (item.itemState & ODS_DISABLED) {
    text = ::GetSysColor(COLOR_GRAYTEXT);
  } else if (item.itemState & ODS_SELECTED) {
    text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
}

BOOL CKvUiMRUComboBox::OnSelectOther(int) { return FALSE; }

void CKvUiMRUComboBox::RecalcHeight() {
  if (!GetSafeHwnd()) return;
  // At least one row is kept for an empty list, and at most kMostVisibleEntries are shown.
  const int entries = std::max(1, std::min(GetCount(), static_cast<int>(kMostVisibleEntries)));
  const int itemHeight = std::max(1, GetItemHeight(0));
  CRect window;
  GetWindowRect(&window);
  // A drop-down's new height is its list's.
  SetWindowPos(nullptr, 0, 0, window.Width(), entries * itemHeight + 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKvUiMRUComboBox::DrawItemImage(const DRAWITEMSTRUCT&, const CRect&, COLORREF) {}

namespace {

// A swatch of the colour inside area, framed in the ink.
void drawSwatch(const DRAWITEMSTRUCT& item, const CRect& area, COLORREF colour, COLORREF ink) {
  CDC* dc = CDC::FromHandle(item.hDC);
  CRect swatch(area.left + 3, area.top + 3, area.right - 3, area.bottom - 3);
  if (swatch.IsRectEmpty()) return;
  // The frame is the whole swatch filled with ink; the colour then covers all but a border of one
  // pixel.
  dc->FillSolidRect(&swatch, ink);
  swatch.DeflateRect(1, 1);
  dc->FillSolidRect(&swatch, colour);
}

COLORREF rgbOfIndex(int index) {
  const OdUInt32 rgb = OdCmEntityColor::lookUpRGB(static_cast<OdUInt8>(index));
  // The looked-up value has red in bits 16 to 23 while a COLORREF has it in the low byte, so the
  // parts are reordered: 0xFF8000 becomes RGB(255, 128, 0).
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

// True colours and indices 1 to 255 give their own colour; any other method or index falls back to
// the window text colour.
COLORREF kvuiColorOf(const OdCmColor& color) {
  if (color.colorMethod() == OdCmEntityColor::kByColor) return RGB(color.red(), color.green(), color.blue());
  if (color.colorMethod() == OdCmEntityColor::kByACI && color.colorIndex() >= 1 && color.colorIndex() <= 255)
    return rgbOfIndex(color.colorIndex());
  return ::GetSysColor(COLOR_WINDOWTEXT);
}

int CKvUiColorComboBox::GetCurrentLayerColorIndex() {
  // This is the packed colour value of index 7, not the number 7, which is why DrawItemImage
  // passes it to setColor rather than fromIndex.
  return static_cast<int>(OdCmColor::fromIndex(7).color());
}

void CKvUiColorComboBox::DrawItemImage(const DRAWITEMSTRUCT& item, const CRect& area, COLORREF ink) {
  OdCmColor colour;
  // Item data 256 stands for the layer's colour, 1 to 255 for an index; a row with other data gets
  // no swatch.
  if (item.itemData == 256) {
    colour.setColor(static_cast<OdUInt32>(GetCurrentLayerColorIndex()));
  } else if (item.itemData >= 1 && item.itemData <= 255) {
    colour = OdCmColor::fromIndex(static_cast<OdInt16>(item.itemData));
  } else {
    return;
  }
  drawSwatch(item, area, kvuiColorOf(colour), ink);
}

void CKvUiLineTypeComboBox::DrawItemImage(const DRAWITEMSTRUCT& item, const CRect& area, COLORREF ink) {
  drawSampleBar(item, area.left + 2, area.right - 2, 1, ink);
}
// Adding 1270, half of 2540, rounds to the nearest pixel: 100 gives (9600 + 1270) / 2540 = 4. The
// result is held between 1 and 16, so weight 0 still shows a line.
int CKvUiLineWeightComboBox::samplePixels(DWORD_PTR weight) {
  // Hundredths of a millimetre: 2540 make an inch of 96 pixels.
  const long long pixels = (static_cast<long long>(weight) * 96 + 1270) / 2540;
  return static_cast<int>(std::min(16LL, std::max(1LL, pixels)));
}

void CKvUiLineWeightComboBox::DrawItemImage(const DRAWITEMSTRUCT& item, const CRect& area, COLORREF ink) {
  drawSampleBar(item, area.left + 2, area.right - 2, samplePixels(item.itemData), ink);
}

void CKvUiLineTypeComboBox::FillLineTypes() {
  if (!GetSafeHwnd() || GetCount() > 0) return;
  AddString(L"ByLayer");
  AddString(L"ByBlock");
  const KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  OdDbDatabase* database = document ? document->database() : nullptr;
  if (!database) return;
  OdDbSymbolTablePtr table = database->getLinetypeTableId().openObject();
  if (table.isNull()) return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    if (record.isNull()) continue;
    const OdString name = record->getName();
    // Both names were added at the top, so the table's own records for them would appear twice.
    if (name.iCompare(L"ByLayer") == 0 || name.iCompare(L"ByBlock") == 0) continue;
    AddString(name.c_str());
  }
}

void CKvUiLineWeightComboBox::FillWeights() {
  if (!GetSafeHwnd() || GetCount() > 0) return;
  // AddString returns where the entry landed, which in a sorted box need not be the end, so the
  // data is set through that index.
  SetItemData(AddString(L"ByLayer"), static_cast<DWORD_PTR>(-1));
  SetItemData(AddString(L"ByBlock"), static_cast<DWORD_PTR>(-2));
  // ByLayer and ByBlock are names; the default entry is a word of the user's language.
  if (m_useDefault) SetItemData(AddString(ZarnHostText{47058, L"Default"}.c_str()), static_cast<DWORD_PTR>(-3));
  static const int kWeights[] = {0,  5,  9,  13, 15,  18,  20,  25,  30,  35,  40,  50,
                                 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  for (int weight : kWeights) {
    CString text;
    text.Format(L"%.2f mm", weight / 100.0);
    SetItemData(AddString(text), static_cast<DWORD_PTR>(weight));
  }
}

int CKvUiLineWeightComboBox::GetCurrentItemLineWeight() const {
  const int selected = GetSafeHwnd() ? GetCurSel() : -1;
  // The cast through LONG_PTR brings back the sign of the named entries: -1, -2 and -3.
  return selected < 0 ? -1 : static_cast<int>(static_cast<LONG_PTR>(GetItemData(selected)));
}
