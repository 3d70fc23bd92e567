/*
 * Base of the owner-drawn lists: DrawItem paints a row's background and focus frame and hands each
 * cell to the virtual DrawSubItem, which derived lists override. The row height is kept here and
 * reported when Windows asks for it. Column sizing, started by a double click on a divider or by a
 * call, combines the control's own measurements with the widths of the layer rows. Those rows come
 * from a window four levels up, if it provides them.
 */
#include "ListCtrlBase.h"

#include "../layers/LayerTexts.h"

#include <host/UiLibrary.h>
#include <mfc/Dc.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CKvListCtrlBase, CListCtrl)

BEGIN_MESSAGE_MAP(CKvListCtrlBase, CListCtrl)
  ON_NOTIFY(HDN_DIVIDERDBLCLICKW, 0, &CKvListCtrlBase::OnDividerDoubleClick)
  ON_NOTIFY(HDN_DIVIDERDBLCLICKA, 0, &CKvListCtrlBase::OnDividerDoubleClick)
  ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

namespace {

constexpr int kLineweightColumn = 7;
constexpr int kViewportLineweightColumn = 15;

}  // namespace

CKvListCtrlBase::CKvListCtrlBase() : m_rowHeight(PxUiGetCtrlDPISize(17)) {}

void CKvListCtrlBase::DrawSubItem(int item, int subItem, RECT* rect, CDC* dc, int, int) {
  // The default takes the text stored in the control; the highlight and focus arguments matter
  // only to overrides.
  DrawSubItemText(GetItemText(item, subItem), rect, dc, 0);
}

void CKvListCtrlBase::DrawSubItemText(const CString& text, RECT* rect, CDC* dc, UINT format) {
  if (!rect || !dc)
    return;
  // Works on a copy, so the indent doesn't change the caller's rectangle.
  RECT area = *rect;
  area.left += PxUiGetCtrlDPISize(2);
  dc->DrawText(text, &area, format);
}

void CKvListCtrlBase::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || !item->hDC) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  // Cell drawing may change fonts, colours or modes; the saved state brings them all back at the
  // end.
  const int saved = dc->SaveDC();
  const int row = static_cast<int>(item->itemID);
  const bool selected = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
  const bool focused = (GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED) != 0;
  const bool dropTarget = (GetItemState(row, LVIS_DROPHILITED) & LVIS_DROPHILITED) != 0;
  // A drop target is highlighted in any case. A selected row is highlighted if it has the focus
  // state or the list has LVS_SHOWSELALWAYS.
  const bool highlighted = dropTarget || (selected && (focused || (GetStyle() & LVS_SHOWSELALWAYS)));
  const CRect rowRect = item->rcItem;
  dc->FillSolidRect(&rowRect, ::GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  dc->SetTextColor(::GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  dc->SetBkMode(TRANSPARENT);
  CHeaderCtrl* header = GetHeaderCtrl();
  const int columns = header ? header->GetItemCount() : 0;
  for (int column = 0; column < columns; ++column) {
    CRect cell;
    // For column 0 LVIR_BOUNDS would give the whole row, so the label rectangle is used and its
    // left edge is then moved out to the row's.
    GetSubItemRect(row, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, cell);
    if (column == 0) cell.left = rowRect.left;
    RECT area = cell;
    DrawSubItem(row, column, &area, dc, highlighted ? 1 : 0, focused ? 1 : 0);
  }
  if (focused) {
    CBrush orange(RGB(255, 127, 0));
    dc->FrameRect(&rowRect, &orange);
  }
  dc->RestoreDC(saved);
}

void CKvListCtrlBase::SetRowHeight(int height) {
  m_rowHeight = height;
  CRect window;
  GetWindowRect(&window);
  // Windows asks for an owner-drawn row height again when the list gets WM_WINDOWPOSCHANGED, so
  // one is sent with the present size and nothing moves.
  WINDOWPOS position{GetSafeHwnd(), nullptr, 0, 0, window.Width(), window.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER};
  SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
}

void CKvListCtrlBase::MeasureItem(LPMEASUREITEMSTRUCT item) {
  // A height of 0 falls back to the default also used in the constructor.
  item->itemHeight = static_cast<UINT>(m_rowHeight ? m_rowHeight : PxUiGetCtrlDPISize(17));
}

void CKvListCtrlBase::OnDividerDoubleClick(NMHDR* header, LRESULT* result) {
  // The notification carries the index of the divider's column, so only that column is sized.
  AutoSizeColumns(reinterpret_cast<NMHEADERW*>(header)->iItem);
  *result = 0;
}

void CKvListCtrlBase::AutoSizeColumns(int column) {
  autoSize(column, true, PxUiGetCtrlDPISize(20));
}

void CKvListCtrlBase::AutoSizeColumnsEx(int lockRedraw, int column) {
  autoSize(column, lockRedraw != 0, 20);
}

void CKvListCtrlBase::autoSize(int column, bool lockRedraw, int minimum) {
  CHeaderCtrl* header = GetHeaderCtrl();
  const int count = header ? header->GetItemCount() : 0;
  // Its own style: a list sized before its dialog shows stays shown.
  const bool wasVisible = (GetStyle() & WS_VISIBLE) != 0;
  ShowWindow(SW_HIDE);
  if (lockRedraw)
    SetRedraw(FALSE);
  // The indents and images of the rows in sight.
  int indent = 0;
  int imageWidth = 0;
  CImageList* images = GetImageList(LVSIL_SMALL);
  int cx = 0, cy = 0;
  if (images)
    images->GetIconSize(cx, cy);
  const int first = GetTopIndex();
  const int page = GetCountPerPage();
  // With no usable page count every row is examined, otherwise only the page from the top row.
  const int last = page <= 0 ? GetItemCount() : std::min(GetItemCount(), first + page);
  for (int row = page <= 0 ? 0 : first; row < last; ++row) {
    LVITEMW item{};
    item.mask = LVIF_INDENT | LVIF_IMAGE;
    item.iItem = row;
    // Stays -1 if GetItem fails, so such a row adds no image width.
    item.iImage = -1;
    GetItem(&item);
    indent = std::max(indent, item.iIndent);
    if (item.iImage >= 0)
      imageWidth = std::max(imageWidth, cx);
  }
  const int from = column < 0 ? 0 : column;
  // A negative column means all of them; one beyond the header leaves an empty range.
  const int to = column < 0 ? count : std::min(column + 1, count);
  for (int i = from; i < to; ++i) {
    // The control measures a column only by setting it, so each automatic width is applied and
    // read back before the final one is set.
    SetColumnWidth(i, LVSCW_AUTOSIZE);
    const int byContent = GetColumnWidth(i);
    SetColumnWidth(i, LVSCW_AUTOSIZE_USEHEADER);
    const int byHeader = GetColumnWidth(i);
    const int byLayers = MeasureColumnContent(i, count);
    int width = std::max({byContent, byHeader, byLayers, minimum});
    // Image room is added after the maximum. With images 16 wide, a column at 75 becomes 91;
    // column 0 at 75 with indent 1 gets 2 * 16 and becomes 107.
    width += i == 0 ? (indent + 1) * imageWidth : imageWidth;
    SetColumnWidth(i, width);
  }
  if (lockRedraw)
    SetRedraw(TRUE);
  if (wasVisible)
    ShowWindow(SW_SHOW);
}

LayerRowsOwner* CKvListCtrlBase::owningManager() const {
  CWnd* window = GetParent();
  for (int level = 1; window && level < 4; ++level)
    window = window->GetParent();
  // The loop ends at the fourth ancestor, or at null when the chain is shorter. The permanent map
  // is used because only the real C++ object can pass the dynamic_cast; a temporary wrapper is a
  // plain CWnd.
  return window ? dynamic_cast<LayerRowsOwner*>(CWnd::FromHandlePermanent(window->GetSafeHwnd())) : nullptr;
}

int CKvListCtrlBase::MeasureColumnContent(int column, int columnCount) {
  // A result of 0 can't win the maximum in autoSize, so the other widths decide.
  if (m_paletteMode)
    return 0;
  LayerRowsOwner* owner = owningManager();
  LayerRow* head = owner ? owner->layerRows() : nullptr;
  if (!head || !head->next)
    return 0;
  CClientDC dc(this);
  CFont* font = GetFont();
  // A new DC starts with the system font; without the list's own font the extents would be wrong.
  CFont* previous = font ? dc.SelectObject(font) : nullptr;
  int widest = 0;
  // The head is not measured; the rows start at its successor.
  for (const LayerRow* row = head->next; row; row = row->next) {
    CString text;
    bool has = true;
    switch (column) {
      case 1: text = row->name; break;
      case 5: text = row->color.colorNameForDisplay().c_str(); break;
      case 6: text = linetypeNameOf(row->linetypeId); break;
      case kLineweightColumn: text = lineweightText(row->lineweight); break;
      case 9: text = row->plotStyle; break;
      case 12:
        // Column 12 is the description only in the layout with 13 columns; in the longer one the
        // description is column 18 and 12 has no text to measure.
        has = columnCount == 13;
        text = row->description;
        break;
      case 13: text = row->vpColor.colorNameForDisplay().c_str(); break;
      case 14: text = linetypeNameOf(row->vpLinetypeId); break;
      case kViewportLineweightColumn: text = lineweightText(row->vpLineweight); break;
      case 17: text = row->vpPlotStyle; break;
      case 18: text = row->description; break;
      default: has = false; break;
    }
    if (!has)
      continue;
    // Lineweight cells need extra room beside the text: unscaled, a text of 40 gives 44, and 76 in
    // those two columns.
    int width = dc.GetTextExtent(text).cx + PxUiGetCtrlDPISize(4);
    if (column == kLineweightColumn || column == kViewportLineweightColumn)
      width += PxUiGetCtrlDPISize(32);
    widest = std::max(widest, width);
  }
  if (previous)
    dc.SelectObject(previous);
  return widest;
}
