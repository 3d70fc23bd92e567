/*
 * Paints one row of an owner-drawn list: the background first, then each column through
 * DrawSubItem, then the focus frame. A derived class overrides DrawSubItem to put in the content,
 * as the base draws none. The text and background colours are set beforehand, so an override can
 * simply write its text.
 */
#include <kitbase/ui/SelfDrawingListCtrl.h>

#include <win32/Gdi.h>

IMPLEMENT_DYNAMIC(CKvSelfDrawingListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CKvSelfDrawingListCtrl, CListCtrl)
END_MESSAGE_MAP()

CKvSelfDrawingListCtrl::CKvSelfDrawingListCtrl() = default;

CKvSelfDrawingListCtrl::~CKvSelfDrawingListCtrl() = default;

void CKvSelfDrawingListCtrl::DrawSubItem(int, int, LVCOLUMN&, CRect&, CDC*) {}

void CKvSelfDrawingListCtrl::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  if (!dc) return;
  const int row = static_cast<int>(item->itemID);
  CRect bounds;
  GetItemRect(row, &bounds, LVIR_BOUNDS);
  LVITEMW record{};
  record.mask = LVIF_STATE;
  record.iItem = row;
  record.stateMask = 0xFFFF;
  GetItem(&record);
  // Restored at the end, so whatever DrawSubItem selects or sets in the context does not reach the
  // next row.
  const int saved = dc->SaveDC();
  const bool highlighted = m_highlightSelection && (record.state & (LVIS_SELECTED | LVIS_DROPHILITED));
  const int background = highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW;
  ::FillRect(dc->GetSafeHdc(), &bounds, ::GetSysColorBrush(background));
  dc->SetBkColor(::GetSysColor(background));
  dc->SetTextColor(::GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  for (int i = 0;; ++i) {
    LVCOLUMN column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_ORDER;
    // GetColumn fails past the last column, which ends the loop.
    if (!GetColumn(i, &column)) break;
    CRect cell;
    GetSubItemRect(row, i, LVIR_LABEL, cell);
    DrawSubItem(row, i, column, cell, dc);
  }
  if (m_highlightSelection && (record.state & LVIS_FOCUSED)) dc->DrawFocusRect(&bounds);
  dc->RestoreDC(saved);
}
