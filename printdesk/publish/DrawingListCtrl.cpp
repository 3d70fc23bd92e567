/*
 * Paints and reorders the rows of a sheet list whose item data points to one PublishLayoutRecord
 * per row. Custom draw goes through recordAt to paintCell, which takes icon, text and state from
 * the record and also positions its check box, so a box follows scrolling and column widths when
 * its cell is repainted. Header clicks and the two menu commands end in sortByColumn, a drag in
 * moveSelection; both count a changed order in reorders before notifyParent tells the parent. The
 * owner has to fill sortKinds before a header click or menu command sorts, and the records must
 * outlive their rows.
 */
#include "DrawingListCtrl.h"

#include <printcore/publish/PublishRecords.h>

#include <host/UiLibrary.h>

#include <mfc/Dc.h>
#include <mfc/ExtensionModule.h>
#include <mfc/Menu.h>
#include <mfc/WinMessages.h>
#include <mfc/WinUser.h>

#include <win32/Resources.h>
#include <win32/Strings.h>

#include <vector>

// ---------------------------------------------------------------- check box

IMPLEMENT_DYNAMIC(MyButton, CButton)

BEGIN_MESSAGE_MAP(MyButton, CButton)
  ON_CONTROL_REFLECT(BN_CLICKED, &MyButton::OnClicked)
END_MESSAGE_MAP()

void MyButton::OnClicked() {
  // Both parameters are 0, so the list learns that some box was clicked but not which row it
  // belongs to.
  if (CWnd* parent = GetParent()) parent->SendMessage(kClickedMessage, 0, 0);
}

// ---------------------------------------------------------------- the list

IMPLEMENT_DYNAMIC(CKvUiDrawingListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CKvUiDrawingListCtrl, CListCtrl)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CKvUiDrawingListCtrl::OnCustomDraw)
  ON_WM_MEASUREITEM_REFLECT()
  ON_WM_CONTEXTMENU()
  ON_WM_MOUSEMOVE()
  ON_COMMAND(CKvUiDrawingListCtrl::kSortAscendingId, &CKvUiDrawingListCtrl::OnSortAscending)
  ON_COMMAND(CKvUiDrawingListCtrl::kSortDescendingId, &CKvUiDrawingListCtrl::OnSortDescending)
  ON_MESSAGE(MyButton::kClickedMessage, &CKvUiDrawingListCtrl::OnCheckBoxClicked)
  ON_NOTIFY_EX(HDN_ITEMCLICKW, 0, &CKvUiDrawingListCtrl::OnHeaderItemClick)
END_MESSAGE_MAP()

CKvUiDrawingListCtrl::CKvUiDrawingListCtrl() = default;

CKvUiDrawingListCtrl::~CKvUiDrawingListCtrl() { freeResources(); }

BOOL CKvUiDrawingListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CListCtrl::Create(style, rect, parent, id);
}

void CKvUiDrawingListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  // Runs when the window is attached, whether Create made it or a dialog template did, so the
  // images exist before the first paint.
  loadResources();
}

BOOL CKvUiDrawingListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CListCtrl::OnChildNotify(message, wParam, lParam, result);
}

BOOL CKvUiDrawingListCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base class goes first: it reflects a control's notification back to the control, so a
  // MyButton click is consumed here and is not forwarded as a command.
  if (CListCtrl::OnCommand(wParam, lParam)) return TRUE;
  // A control the owner placed over the rows (the page setup chooser)
  // reports to the owner; the label editor stays the list's own.
  CEdit* editor = GetEditControl();
  const HWND control = reinterpret_cast<HWND>(lParam);
  // lParam is 0 for menu and accelerator commands. Those return FALSE, as do the label editor's
  // notifications.
  if (!control || (editor && editor->m_hWnd == control) || !GetParent()) return FALSE;
  GetParent()->SendMessage(WM_COMMAND, wParam, lParam);
  return TRUE;
}

void CKvUiDrawingListCtrl::loadResources() {
  // Releases what an earlier call loaded, so that loading again does not leak.
  freeResources();
  // The images come from the module that is current at this moment; the caller must have selected
  // the right resources before the window is attached.
  HINSTANCE module = AfxGetResourceHandle();
  m_bitmaps[0] = ::LoadBitmapW(module, MAKEINTRESOURCEW(816));
  m_bitmaps[1] = ::LoadBitmapW(module, MAKEINTRESOURCEW(817));
  for (int i = 0; i < 8; ++i) m_icons[i] = ::LoadIconW(module, MAKEINTRESOURCEW(409 + i));
  const int side = PxUiGetCtrlDPISize(16);
  if (m_stateImages.Create(side, side, ILC_COLORDDB | ILC_MASK, 1, 1)) {
    for (HBITMAP bitmap : m_bitmaps)
      if (bitmap) m_stateImages.Add(CBitmap::FromHandle(bitmap), CBitmap::FromHandle(bitmap));
    SetImageList(&m_stateImages, LVSIL_STATE);
  }
}

void CKvUiDrawingListCtrl::freeResources() {
  for (HICON& icon : m_icons) {
    if (icon) ::DestroyIcon(icon);
    icon = nullptr;
  }
  // Handles are set to null once deleted, so the destructor can run this again after loadResources
  // did.
  for (HBITMAP& bitmap : m_bitmaps) {
    if (bitmap) ::DeleteObject(bitmap);
    bitmap = nullptr;
  }
  if (m_stateImages.GetSafeHandle()) m_stateImages.DeleteImageList();
}

void CKvUiDrawingListCtrl::MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = PxUiGetCtrlDPISize(20); }

// Gives null for a row out of range and for a row whose item data was not set, so callers test the
// result instead of the index.
PublishLayoutRecord* CKvUiDrawingListCtrl::recordAt(int row) const {
  if (row < 0 || row >= GetItemCount()) return nullptr;
  return reinterpret_cast<PublishLayoutRecord*>(GetItemData(row));
}

BOOL CKvUiDrawingListCtrl::getCellRect(int row, int column, CRect& rect) const {
  CHeaderCtrl* header = GetHeaderCtrl();
  // Without a header there are no columns, and the range test below then refuses the request.
  const int columns = header ? header->GetItemCount() : 0;
  if (row < 0 || row >= GetItemCount() || column < 0 || column >= columns) return FALSE;
  if (!GetSubItemRect(row, column, LVIR_BOUNDS, rect)) return FALSE;
  if (column == 0 && columns >= 2) {
    // The whole row's bounds come back for column 0: end it at the next
    // visible column.
    for (int next = 1; next < columns; ++next) {
      // Widths of 200, 0 and 80 make column 0 end where column 2 begins. If the others are all
      // hidden, the row's full bounds stay.
      if (GetColumnWidth(next) == 0) continue;
      CRect following;
      if (GetSubItemRect(row, next, LVIR_BOUNDS, following)) rect.right = following.left;
      break;
    }
  }
  return TRUE;
}

void CKvUiDrawingListCtrl::notifyParent(int code) {
  CWnd* parent = GetParent();
  if (!parent) return;
  // A handler of LVN_ITEMCHANGED reads an NMLISTVIEW, so a bare NMHDR would let it read past the
  // end. Only the header is filled: the row and state fields stay 0 and do not say which row
  // changed.
  if (code == static_cast<int>(LVN_ITEMCHANGED)) {
    NMLISTVIEW change{};
    change.hdr.hwndFrom = m_hWnd;
    change.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    change.hdr.code = static_cast<UINT>(code);
    parent->SendMessage(WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change));
  } else {
    NMHDR header{};
    header.hwndFrom = m_hWnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    header.code = static_cast<UINT>(code);
    parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
  }
}

// ---------------------------------------------------------------- painting

void CKvUiDrawingListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
  *result = CDRF_DODEFAULT;
  const DWORD stage = draw->nmcd.dwDrawStage;
  // One answer serves two stages, because CDRF_NOTIFYSUBITEMDRAW and CDRF_NOTIFYITEMDRAW have the
  // same value: before the list is painted it asks for the rows, before a row for its cells.
  if (stage == CDDS_PREPAINT || stage == CDDS_ITEMPREPAINT) {
    *result = CDRF_NOTIFYSUBITEMDRAW;
    return;
  }
  if (stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return;
  const int row = static_cast<int>(draw->nmcd.dwItemSpec);
  const int column = draw->iSubItem;
  PublishLayoutRecord* record = recordAt(row);
  if (!record) return;
  // A sheet without a check box leaves its second column to the control's default drawing.
  if (column == 1 && !record->checkBox) return;
  paintCell(draw->nmcd.hdc, row, column, draw->nmcd.uItemState);
  *result = CDRF_SKIPDEFAULT;
}

void CKvUiDrawingListCtrl::paintCell(HDC hdc, int row, int column, UINT) {
  CRect cell;
  if (!getCellRect(row, column, cell)) return;
  PublishLayoutRecord* record = recordAt(row);
  CDC* dc = CDC::FromHandle(hdc);
  const bool selected = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
  const bool fullRow = (GetExtendedStyle() & LVS_EX_FULLROWSELECT) != 0;
  COLORREF back = ::GetSysColor(COLOR_WINDOW);
  COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
  // Without full-row selection only column 0 shows the selection. With the focus it takes the
  // highlight colours; without it, a list that has LVS_SHOWSELALWAYS uses the button face behind
  // normal text, and any other list paints the row as unselected.
  if (selected && (fullRow || column == 0)) {
    if (::GetFocus() == m_hWnd) {
      back = ::GetSysColor(COLOR_HIGHLIGHT);
      text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (GetStyle() & LVS_SHOWSELALWAYS) {
      back = ::GetSysColor(COLOR_BTNFACE);
    }
  }
  dc->FillSolidRect(&cell, back);
  if (column == 0) {
    dc->SetTextColor(text);
    dc->SetBkMode(TRANSPARENT);
  }
  const bool failed = record->errorStatus() != 0;
  const int side = PxUiGetCtrlDPISize(16);
  const int iconTop = cell.top + (cell.Height() - side) / 2;
  CString content;
  HICON icon = nullptr;
  switch (column) {
    case 0:
      // The icons come in pairs, normal then failed. A failed sheet with modelType 0 takes 4 + 1 =
      // 5, resource 414; a good one with a non-zero modelType takes 0, resource 409. Columns 2 and
      // 3 use the pairs starting at 2 and 6.
      icon = m_icons[(record->layout.modelType != 0 ? 0 : 4) + (failed ? 1 : 0)];
      content = record->sheetName.c_str();
      break;
    case 1: {
      CWnd* box = record->checkBox;
      if (!box || !box->GetSafeHwnd()) return;
      // The box is a real child window, so painting its cell has to move it. It is hidden when the
      // column is too narrow or the row's top has scrolled above the client area.
      box->ShowWindow(cell.Width() > PxUiGetCtrlDPISize(30) && cell.top >= 0 ? SW_SHOW : SW_HIDE);
      const int left = cell.left + PxUiGetCtrlDPISize(20);
      box->MoveWindow(left, cell.top, PxUiGetCtrlDPISize(10), cell.Height(), FALSE);
      return;
    }
    case 2:
      icon = m_icons[2 + (failed ? 1 : 0)];
      content = record->getSettingDiplayName();
      break;
    case 3:
      icon = m_icons[6 + (failed ? 1 : 0)];
      content = record->getErrorStatusStr();
      break;
    default:
      return;
  }
  const int iconLeft = column == 0 ? cell.left + PxUiGetCtrlDPISize(5) : cell.left;
  if (icon) ::DrawIconEx(hdc, iconLeft, iconTop, icon, side, side, 0, nullptr, DI_NORMAL);
  // The background and icon are already drawn here; just the text is left out while a name is
  // edited.
  if (editingMark) return;
  CRect textRect = cell;
  textRect.left = iconLeft + PxUiGetCtrlDPISize(20);
  dc->DrawText(content, &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_LEFT | DT_NOPREFIX);
}

// ---------------------------------------------------------------- sorting

int CALLBACK CKvUiDrawingListCtrl::compareSheets(LPARAM first, LPARAM second, LPARAM list) {
  const auto* self = reinterpret_cast<const CKvUiDrawingListCtrl*>(list);
  const auto* one = reinterpret_cast<const PublishLayoutRecord*>(first);
  const auto* two = reinterpret_cast<const PublishLayoutRecord*>(second);
  // Rows without a record compare as equal to everything.
  if (!one || !two || !self) return 0;
  const auto sign = [](int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; };
  const auto ticked = [](const PublishLayoutRecord* record) {
    return record->checkBox && record->checkBox->SendMessage(BM_GETCHECK) == BST_CHECKED;
  };
  int result = 0;
  switch (self->m_sortColumn) {
    case 0:
      result = sign(_wcsicmp(one->sheetName.c_str(), two->sheetName.c_str()));
      break;
    case 1:
      // Ascending order is sheets without a box, then unticked boxes, then ticked ones. The state
      // is asked of the button itself, so the boxes must still exist while sorting.
      if (one->checkBox && two->checkBox)
        result = ticked(one) == ticked(two) ? 0 : ticked(one) ? 1 : -1;
      else if (one->checkBox)
        result = 1;
      else if (two->checkBox)
        result = -1;
      break;
    case 2:
      result = sign(one->getSettingDiplayName().CompareNoCase(two->getSettingDiplayName()));
      break;
    case 3: {
      const int a = one->errorStatus(), b = two->errorStatus();
      result = a < b ? -1 : a > b ? 1 : 0;
      break;
    }
    default:
      break;
  }
  const auto direction = self->sortDirections.find(self->m_sortColumn);
  // A stored 1 means this run is descending. The comparison reads the direction during SortItems,
  // which is why sortByColumn flips it only afterwards.
  if (direction != self->sortDirections.end() && direction->second == 1) result = -result;
  return result;
}

void CKvUiDrawingListCtrl::sortByColumn(int column) {
  m_sortColumn = column;
  // The record pointers in their old order, compared after the sort so that reorders grows only if
  // a row really moved.
  std::vector<DWORD_PTR> before;
  for (int row = 0; row < GetItemCount(); ++row) before.push_back(GetItemData(row));
  SortItems(compareSheets, reinterpret_cast<DWORD_PTR>(this));
  for (int row = 0; row < GetItemCount(); ++row)
    if (GetItemData(row) != before[row]) {
      ++reorders;
      break;
    }
  // A column with no entry yet gets 0 here, which the comparison also treated as ascending. So the
  // first sort is ascending and stores 1, the second is descending and stores 0.
  int& direction = sortDirections[column];
  direction = direction != 1 ? 1 : 0;
  notifyParent(LVN_ITEMCHANGED);
}

BOOL CKvUiDrawingListCtrl::OnHeaderItemClick(UINT, NMHDR* header, LRESULT* result) {
  *result = 0;
  const int column = reinterpret_cast<NMHEADERW*>(header)->iItem;
  const auto kind = sortKinds.find(column);
  // The comparison with size() expects the owner to have numbered the kinds from 0 without gaps.
  if (column >= 0 && column < static_cast<int>(sortKinds.size()) && kind != sortKinds.end() &&
      kind->second != kNotSortable)
    sortByColumn(column);
  return FALSE;  // the parent hears it too
}

void CKvUiDrawingListCtrl::OnContextMenu(CWnd* window, CPoint point) {
  // Acts for child windows such as the header or a check box; a right click on the list itself is
  // not handled here.
  if (!window || window->m_hWnd == m_hWnd) return;
  CWnd* parent = window->GetParent();
  if (!parent || parent->m_hWnd != m_hWnd) return;
  CPoint client = point;
  // The hit test needs client coordinates, while the popup menu below takes the original screen
  // point.
  ScreenToClient(&client);
  LVHITTESTINFO hit{};
  hit.pt = client;
  SubItemHitTest(&hit);
  // Off the rows there is no column to sort, so the parent gets an ordinary right-click
  // notification instead.
  if (hit.iItem < 0) {
    notifyParent(NM_RCLICK);
    return;
  }
  CMenu menu;
  if (!menu.LoadMenu(kSortMenuId)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  popup->EnableMenuItem(kSortAscendingId, MF_BYCOMMAND | MF_ENABLED);
  popup->EnableMenuItem(kSortDescendingId, MF_BYCOMMAND | MF_ENABLED);
  // Has to be set before the menu is shown, since the sort commands arrive at this window and read
  // it to find their column.
  m_contextColumn = hit.iSubItem;
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CKvUiDrawingListCtrl::OnSortAscending() {
  const auto kind = sortKinds.find(m_contextColumn);
  // Sorts only when the column's next direction is ascending: after an ascending sort the entry is
  // 1 and this command does nothing.
  if (kind != sortKinds.end() && kind->second != kNotSortable && sortDirections[m_contextColumn] != 1)
    sortByColumn(m_contextColumn);
}

void CKvUiDrawingListCtrl::OnSortDescending() {
  const auto kind = sortKinds.find(m_contextColumn);
  // The mirror case: an entry of 0, or none yet, means that ascending comes next, and nothing is
  // sorted.
  if (kind != sortKinds.end() && kind->second != kNotSortable && sortDirections[m_contextColumn] != 0)
    sortByColumn(m_contextColumn);
}

LRESULT CKvUiDrawingListCtrl::OnCheckBoxClicked(WPARAM, LPARAM) {
  notifyParent(LVN_ITEMCHANGED);
  return 0;
}

// ---------------------------------------------------------------- moving rows

void CKvUiDrawingListCtrl::moveSelection(bool up) {
  // Instead of moving the selected rows, this takes the one neighbour out and puts it back on the
  // block's other side, so the selected rows keep their state and data.
  const int selected = static_cast<int>(GetSelectedCount());
  if (selected == 0) return;
  const int first = GetNextItem(-1, LVNI_SELECTED);
  int last = first;
  for (int row = first; row >= 0; row = GetNextItem(row, LVNI_SELECTED)) last = row;
  // A gap makes the span larger than the count: rows 2 and 4 span 3 but count 2, so nothing moves.
  if (selected != last - first + 1) return;
  const int neighbour = up ? first - 1 : last + 1;
  if (neighbour < 0 || neighbour >= GetItemCount()) return;
  // Record and text are read before DeleteItem, because the row takes both with it.
  PublishLayoutRecord* record = recordAt(neighbour);
  const CString name = GetItemText(neighbour, 0);
  DeleteItem(neighbour);
  // With the neighbour gone the block shifted by one when it lay above it.
  const int at = up ? last : first;
  // With rows 3 to 5 moving up, row 2 is deleted, the block becomes 2 to 4 and the row returns at
  // 5. Moving down, row 6 is deleted and returns at 3, which pushes the block to 4 to 6.
  const int inserted = InsertItem(at, record ? record->sheetName.c_str() : name.GetString());
  SetItemData(inserted, reinterpret_cast<DWORD_PTR>(record));
  ++reorders;
  Invalidate();
  // The neighbour's old index is now the leading edge of the moved block.
  EnsureVisible(neighbour, FALSE);
  notifyParent(LVN_ITEMCHANGED);
}

void CKvUiDrawingListCtrl::OnMouseMove(UINT flags, CPoint point) {
  // A drag counts only with the left button alone held down and something selected.
  if ((flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == MK_LBUTTON && GetSelectedCount() > 0) {
    LVHITTESTINFO hit{};
    hit.pt = point;
    HitTest(&hit);
    if (hit.iItem >= 0 && (hit.flags & LVHT_ONITEMLABEL)) {
      const int first = GetNextItem(-1, LVNI_SELECTED);
      int last = first;
      for (int row = first; row >= 0; row = GetNextItem(row, LVNI_SELECTED)) last = row;
      // Each mouse message moves the block one place. With rows 3 to 5 selected and the pointer on
      // row 1, it goes to 2 to 4, then 1 to 3, and then rests because the pointer is inside it.
      if (hit.iItem < first) {
        moveSelection(true);
        return;
      }
      if (hit.iItem > last) {
        moveSelection(false);
        return;
      }
    }
  }
  CListCtrl::OnMouseMove(flags, point);
}
