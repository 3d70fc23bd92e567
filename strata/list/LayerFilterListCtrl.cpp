/*
 * Runs the grid in which layer filter criteria are entered, one row per set of criteria, with
 * column 0 serving as the row's selector. A click on an editable cell stores editRow and
 * editColumn and opens a button, text or drop-down editor as a child window over it; opening one
 * closes the one before. What is typed or picked is written into the cell's text, and refreshOwner
 * then has the owner match again and refill its preview. Drawing and copying interpret that same
 * cell text. Scrolling, column sizing and row removal must move or close the open editor, because
 * it does not follow its cell by itself.
 */
#include "LayerFilterListCtrl.h"

#include "../frame/StrataResources.h"
#include "../layers/LayerTexts.h"

#include <host/ColorNames.h>
#include <host/UiLibrary.h>
#include <host/ui/KvUiComboBox.h>
#include <mfc/GdiObjects.h>
#include <win32/Gdi.h>
#include <mfc/Dc.h>
#include <mfc/ExtensionModule.h>
#include <mfc/Keyboard.h>
#include <mfc/Menu.h>
#include <win32/Clipboard.h>
#include <win32/Resources.h>
#include <win32/Strings.h>

#include <algorithm>
#include <cstring>
#include <map>

IMPLEMENT_DYNAMIC(CKvLayerFilterListCtrl, CKvLayerListBase)

namespace {

constexpr int kGridStatus = 1;
constexpr int kGridLock = 5;
constexpr int kGridPlotStyle = 10;
constexpr int kGridVpPlotStyle = 18;

bool gridKeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// The bitmap stretched to the image list's size, so that one bitmap is one image.
HBITMAP stretchedTo(HBITMAP picture, int cx, int cy) {
  // The caller owns whatever comes back and deletes only that: the picture itself when its size
  // fits or cannot be read, which covers null, or else a new bitmap, the old one having been
  // deleted here.
  BITMAP info{};
  if (!::GetObjectW(picture, sizeof(info), &info) || (info.bmWidth == cx && info.bmHeight == cy)) return picture;
  HDC screen = ::GetDC(nullptr);
  HDC from = ::CreateCompatibleDC(screen);
  HDC to = ::CreateCompatibleDC(screen);
  HBITMAP sized = ::CreateCompatibleBitmap(screen, cx, cy);
  ::ReleaseDC(nullptr, screen);
  // The previous objects are selected back before the clean-up, since a bitmap still selected into
  // a device context cannot be deleted.
  HGDIOBJ oldFrom = ::SelectObject(from, picture);
  HGDIOBJ oldTo = ::SelectObject(to, sized);
  ::StretchBlt(to, 0, 0, cx, cy, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  ::SelectObject(from, oldFrom);
  ::SelectObject(to, oldTo);
  ::DeleteDC(from);
  ::DeleteDC(to);
  ::DeleteObject(picture);
  return sized;
}

}  // namespace

// The cell editors ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvFilterListCellEd, CEdit)
  ON_WM_CREATE()
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

int CKvFilterListCellEd::OnCreate(LPCREATESTRUCT create) {
  if (CEdit::OnCreate(create) == -1) return -1;
  if (CWnd* grid = GetParent()) SetFont(grid->GetFont());
  SetWindowText(initialText);
  SetFocus();
  // Selects the whole text so that typing replaces it; beginEdit undoes this for a cell that was
  // empty.
  SetSel(0, -1);
  return 0;
}

// Enter, Esc, Delete and Control chords belong to the editor, not the dialog or the grid.
BOOL CKvFilterListCellEd::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_DELETE || gridKeyDown(VK_CONTROL))) {
    ::TranslateMessage(msg);
    ::DispatchMessageW(msg);
    // MFC offers a message to the focused window first and then to its parents. Returning TRUE
    // stops that walk; otherwise Delete would reach the grid's PreTranslateMessage and remove the
    // selected rows.
    return TRUE;
  }
  return CEdit::PreTranslateMessage(msg);
}

void CKvFilterListCellEd::OnChar(UINT character, UINT repeats, UINT flags) {
  CWnd* grid = GetParent();
  if (character == VK_ESCAPE || character == VK_RETURN) {
    // Must be set before the focus moves: SetFocus runs OnKillFocus before it returns, and the
    // flag decides there whether a text is reported.
    if (character == VK_ESCAPE) cancelled = 1;
    if (grid) grid->SetFocus();
    return;
  }
  if (grid) {
    // Widen the editor to its text, up to the grid's right edge.
    CString text;
    GetWindowText(text);
    CClientDC dc(grid);
    CFont* font = grid->GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    // Measured in the grid's font, and before the base class adds the new character. The editor
    // only grows: with its left edge at 100, a wanted width of 80 and a client edge at 150, it
    // ends at 150 rather than 180.
    const int wanted = dc.GetTextExtent(text).cx + PxUiGetCtrlDPISize(5);
    if (old) dc.SelectObject(old);
    CRect rect, client;
    GetWindowRect(&rect);
    grid->ScreenToClient(&rect);
    grid->GetClientRect(&client);
    if (wanted > rect.Width()) {
      rect.right = std::min<LONG>(rect.left + wanted, client.right);
      MoveWindow(&rect);
    }
  }
  CEdit::OnChar(character, repeats, flags);
}

void CKvFilterListCellEd::OnKillFocus(CWnd* newWindow) {
  CEdit::OnKillFocus(newWindow);
  CWnd* grid = GetParent();
  if (!grid) return;
  CString text;
  GetWindowText(text);
  // Imitates the notification a list view sends when its own label editor closes, with a null text
  // for a cancelled edit. SendMessage returns only after the grid has handled it, so the local
  // structure and the text buffer stay valid long enough.
  NMLVDISPINFOW info{};
  info.hdr.hwndFrom = grid->m_hWnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  info.hdr.code = LVN_ENDLABELEDITW;
  info.item.mask = LVIF_TEXT;
  info.item.iItem = row;
  info.item.iSubItem = column;
  info.item.pszText = cancelled ? nullptr : text.GetBuffer();
  info.item.cchTextMax = cancelled ? 0 : text.GetLength();
  grid->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  if (!cancelled) text.ReleaseBuffer();
}

BEGIN_MESSAGE_MAP(CKvFilterListCellBT, CButton)
  ON_WM_CREATE()
  ON_CONTROL_REFLECT(BN_CLICKED, &CKvFilterListCellBT::OnClicked)
END_MESSAGE_MAP()

int CKvFilterListCellBT::OnCreate(LPCREATESTRUCT create) {
  if (CButton::OnCreate(create) == -1) return -1;
  if (CWnd* grid = GetParent()) SetFont(grid->GetFont());
  SetFocus();
  return 0;
}

void CKvFilterListCellBT::OnClicked() {
  CWnd* grid = GetParent();
  CWnd* dialog = grid ? grid->GetParent() : nullptr;
  // The grid changes nothing itself; its parent dialog gets the row and column and decides what
  // the button opens.
  if (dialog) dialog->SendMessage(kFilterCellButtonMessage, static_cast<WPARAM>(row), static_cast<LPARAM>(column));
}

// The grid ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvLayerFilterListCtrl, CKvLayerListBase)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_VSCROLL()
  ON_WM_CONTEXTMENU()
  ON_COMMAND(CKvLayerFilterListCtrl::kDuplicateRow, &CKvLayerFilterListCtrl::OnDuplicateRow)
  ON_COMMAND(CKvLayerFilterListCtrl::kDeleteRow, &CKvLayerFilterListCtrl::OnDeleteRow)
  ON_CBN_CLOSEUP(CKvLayerFilterListCtrl::kDropDownId, &CKvLayerFilterListCtrl::OnDropDownClosed)
  ON_EN_CHANGE(CKvLayerFilterListCtrl::kEditId, &CKvLayerFilterListCtrl::OnEditChanged)
  ON_NOTIFY(LVN_ENDLABELEDITW, CKvLayerFilterListCtrl::kEditId, &CKvLayerFilterListCtrl::OnEndLabelEdit)
  ON_NOTIFY(HDN_BEGINTRACKW, 0, &CKvLayerFilterListCtrl::OnBeginTrack)
  ON_NOTIFY(HDN_BEGINTRACKA, 0, &CKvLayerFilterListCtrl::OnBeginTrack)
  ON_NOTIFY(HDN_ENDTRACKW, 0, &CKvLayerFilterListCtrl::OnColumnSized)
  ON_NOTIFY(HDN_ENDTRACKA, 0, &CKvLayerFilterListCtrl::OnColumnSized)
  ON_NOTIFY(HDN_ITEMCHANGINGW, 0, &CKvLayerFilterListCtrl::OnColumnSized)
  ON_NOTIFY(HDN_ITEMCHANGINGA, 0, &CKvLayerFilterListCtrl::OnColumnSized)
END_MESSAGE_MAP()

CKvLayerFilterListCtrl::CKvLayerFilterListCtrl() {
  // The order matters: entry i is paired with string 116 + i, and cellColour turns it into colour
  // index i + 1, so "red" goes with string 116 and index 1.
  static const wchar_t* const kEnglish[7] = {L"red", L"yellow", L"green", L"cyan", L"blue", L"magenta", L"white"};
  for (int i = 0; i < 7; ++i) {
    localColourNames[i] = strataText(116 + static_cast<unsigned>(i));
    englishColourNames[i] = kEnglish[i];
  }
}

CKvLayerFilterListCtrl::~CKvLayerFilterListCtrl() {
  // The combo goes before the image list, because it draws from that list and does not own it.
  if (comboCtrl) {
    if (comboCtrl->m_hWnd) comboCtrl->DestroyWindow();
    delete comboCtrl;
  }
  delete comboImages;
}

void CKvLayerFilterListCtrl::PreSubclassWindow() {
  CKvLayerListBase::PreSubclassWindow();
  HWND own = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  // The check on m_hWnd keeps the header from being subclassed a second time.
  if (own && !header.m_hWnd) header.SubclassWindow(own);
}

// The position in the list is the number stored as the cell's text: "2" in column 3 means bitmap
// 510. Entry 0 stands for an empty cell. An empty list marks a column without pictures, which
// DrawSubItem relies on.
std::vector<UINT> CKvLayerFilterListCtrl::dropDownBitmaps(int column) {
  switch (column) {
    case 1: return {533, 501, 534, 535, 536};
    case 3: return {533, 511, 510};
    case 4: return {533, 508, 509};
    case 5: return {533, 506, 507};
    case 11: return {533, 505, 504};
    case 12:
    case 13: return {533, 502, 503};
    default: return {};
  }
}

UINT CKvLayerFilterListCtrl::headerTipId(int column) {
  static const std::map<int, UINT> kTips = {{1, 143},  {2, 144},  {3, 145},  {4, 149},  {5, 148},  {6, 146},
                                            {7, 147},  {8, 150},  {9, 231},  {10, 151}, {11, 152}, {12, 153},
                                            {13, 155}, {14, 156}, {15, 157}, {16, 158}, {17, 238}, {18, 159}};
  const auto found = kTips.find(column);
  return found == kTips.end() ? 0 : found->second;
}

void CKvLayerFilterListCtrl::refreshOwner() {
  if (m_owner) {
    m_owner->refreshMatches();
    m_owner->fillPreview();
  }
}

void CKvLayerFilterListCtrl::insertBlankRow(int index) {
  const int at = InsertItem(index, L"");
  // OnLButtonDown opens editors only in rows marked editable, so a row inserted without this could
  // not be filled in.
  if (at >= 0) SetItemEditable(at, 1);
}

bool CKvLayerFilterListCtrl::isRowEmpty(int row) {
  CHeaderCtrl* own = GetHeaderCtrl();
  const int columns = own ? own->GetItemCount() : 0;
  if (columns < 2) return true;
  // Column 0 is left out, as it holds no criterion.
  for (int column = 1; column < columns; ++column)
    if (!GetItemText(row, column).IsEmpty()) return false;
  return true;
}

void CKvLayerFilterListCtrl::removeEmptyRows() {
  int removedAbove = 0;
  // Goes from the bottom up so that a deletion does not shift the rows still to be checked. The
  // edited row stays even when empty, because its caller is about to write into it.
  for (int row = GetItemCount() - 1; row >= 0; --row) {
    if (row == editRow || !isRowEmpty(row)) continue;
    DeleteItem(row);
    if (row < editRow) ++removedAbove;
  }
  if (removedAbove == 0) return;
  // With editRow 4 and rows 1 and 3 empty, two rows go, editRow becomes 2 and the open editor
  // moves up by two row heights, each taken as the scaled 17.
  editRow -= removedAbove;
  const int shift = removedAbove * PxUiGetCtrlDPISize(17);
  for (CWnd* editor : {static_cast<CWnd*>(buttonCtrl), static_cast<CWnd*>(editCtrl), static_cast<CWnd*>(comboCtrl)}) {
    if (!editor || !editor->m_hWnd) continue;
    CRect rect;
    editor->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, while MoveWindow expects a child's position in its
    // parent's client area.
    ScreenToClient(&rect);
    rect.OffsetRect(0, -shift);
    editor->MoveWindow(&rect);
  }
}

void CKvLayerFilterListCtrl::endEdit() {
  if (buttonCtrl && buttonCtrl->m_hWnd) buttonCtrl->DestroyWindow();  // it deletes itself
  buttonCtrl = nullptr;
  if (editCtrl && editCtrl->m_hWnd) editCtrl->DestroyWindow();
  editCtrl = nullptr;
  // The combo is a plain control that outlives its window, so it is the one editor deleted here.
  if (comboCtrl) {
    if (comboCtrl->m_hWnd) comboCtrl->DestroyWindow();
    delete comboCtrl;
    comboCtrl = nullptr;
  }
}

void CKvLayerFilterListCtrl::beginEdit(int row, int column) {
  CHeaderCtrl* own = GetHeaderCtrl();
  // The row is scrolled into view first, since the cell rectangle taken below is where the editor
  // is placed. Columns of 4 pixels or less get no editor.
  if (!EnsureVisible(row, FALSE) || !own || column < 0 || column >= own->GetItemCount() ||
      GetColumnWidth(column) <= 4)
    return;
  CRect cell;
  GetSubItemRect(row, column, LVIR_LABEL, cell);
  endEdit();
  const tagSUBITEMINFO* info = SubItemInfo(column);
  const int kind = info ? info->kind : kNoEditor;
  if (kind == kButton) {
    const int width = PxUiGetCtrlDPISize(20);
    buttonCtrl = new CKvFilterListCellBT(row, column);
    const CRect at(cell.right - width, cell.top, cell.right, cell.bottom);
    if (!buttonCtrl->Create(L"...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, at, this, kButtonId)) {
      delete buttonCtrl;
      buttonCtrl = nullptr;
      return;
    }
    // The button still appears, but it cannot be pressed while the owner reports that named plot
    // styles are not in use.
    if ((column == kGridPlotStyle || column == kGridVpPlotStyle) && m_owner && !m_owner->namedPlotStyles())
      buttonCtrl->EnableWindow(FALSE);
  } else if (kind == kTextEditor) {
    const CString text = GetItemText(row, column);
    LVCOLUMNW format{};
    format.mask = LVCF_FMT;
    GetColumn(column, &format);
    const DWORD align = (format.fmt & LVCFMT_RIGHT) ? ES_RIGHT : (format.fmt & LVCFMT_CENTER) ? ES_CENTER : ES_LEFT;
    // An empty cell is offered "*", so typing WA in front of it gives the pattern "WA*".
    editCtrl = new CKvFilterListCellEd(row, column, text.IsEmpty() ? CString(L"*") : text);
    if (!editCtrl->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | align, cell, this, kEditId)) {
      delete editCtrl;
      editCtrl = nullptr;
      return;
    }
    // An empty cell starts with the caret before the "*".
    if (text.IsEmpty()) editCtrl->SetSel(0, 0);
    // Editing the last row appends another blank one, so there is still room for a further set of
    // criteria below it.
    if (row == GetItemCount() - 1) insertBlankRow(GetItemCount());
  } else if (kind == kDropDown) {
    CRect area = cell;
    // The height given to a drop-down includes its opened list, so the area reaches below the
    // cell.
    area.bottom += PxUiGetCtrlDPISize(100);
    comboCtrl = new CComboBoxEx;
    if (!comboCtrl->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, area, this, kDropDownId)) {
      delete comboCtrl;
      comboCtrl = nullptr;
      return;
    }
    // The combo that used the old list was destroyed by endEdit above, so the list can go now.
    delete comboImages;
    comboImages = new CImageList;
    const int side = PxUiGetImageDPICx() / 2, height = PxUiGetImageDPICy() / 2;
    comboImages->Create(side, height, ILC_COLOR24 | ILC_MASK, 0, 1);
    const std::vector<UINT> bitmaps = dropDownBitmaps(column);
    for (UINT id : bitmaps)
      if (HBITMAP picture = stretchedTo(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)), side, height)) {
        // The image list copies the bitmap, which is why the handle is deleted right after. White
        // becomes the transparent colour.
        comboImages->Add(CBitmap::FromHandle(picture), RGB(255, 255, 255));
        ::DeleteObject(picture);
      }
    comboCtrl->SetImageList(comboImages);
    comboCtrl->SetItemHeight(-1, PxUiGetCtrlDPISize(11));
    // The items carry only blanks because the picture is the value; the 25th character stays zero
    // and ends the text.
    wchar_t blanks[25] = {};
    std::fill(blanks, blanks + 24, L' ');
    for (size_t i = 0; i < bitmaps.size(); ++i) {
      COMBOBOXEXITEMW item{};
      item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
      item.iItem = static_cast<INT_PTR>(i);
      item.pszText = blanks;
      item.iImage = item.iSelectedImage = static_cast<int>(i);
      comboCtrl->InsertItem(&item);
    }
    const CString text = GetItemText(row, column);
    // The item number is the cell's text, so "2" selects the third item and an empty cell the
    // first.
    comboCtrl->SetCurSel(text.IsEmpty() ? 0 : _wtoi(text));
  }
}

int CKvLayerFilterListCtrl::rowAt(CPoint point, int* column) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int row = SubItemHitTest(&hit);
  // The column is written even when no row was hit, so callers have to check the returned row
  // before using it.
  if (column) *column = hit.iSubItem;
  return row >= 0 ? hit.iItem : -1;
}

void CKvLayerFilterListCtrl::OnLButtonDown(UINT flags, CPoint point) {
  SetFocus();
  if (::GetFocus() != m_hWnd) return;  // a name check of the dialog kept it
  endEdit();
  int column = 0;
  const int row = rowAt(point, &column);
  if (row < 0) return;
  if ((flags & (MK_CONTROL | MK_SHIFT)) || gridKeyDown(VK_CONTROL) || gridKeyDown(VK_SHIFT)) {
    // Clicks with Ctrl or Shift go to the list view's own handling, which extends or toggles the
    // selection; no editor opens.
    Default();
    return;
  }
  for (int each = 0; each < GetItemCount(); ++each) SetItemState(each, 0, LVIS_SELECTED | (column == 0 ? LVIS_FOCUSED : 0));
  if (column == 0) {
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return;
  }
  const tagSUBITEMINFO* info = SubItemInfo(column);
  if (IsItemEditable(row) && info && info->kind != kNoEditor) {
    // Set before beginEdit, because the editors' change handlers write to the cell these two name.
    editRow = row;
    editColumn = column;
    beginEdit(row, column);
  }
}

void CKvLayerFilterListCtrl::OnLButtonDblClk(UINT, CPoint point) {
  int column = 0;
  const int row = rowAt(point, &column);
  // Colour, linetype, lineweight, transparency and its viewport form clear on a double click.
  if (row < 0 || !(column == 6 || column == 7 || column == 8 || column == 9 || column == 17)) return;
  SetItemText(row, column, L"");
  refreshOwner();
  SetFocus();
}

void CKvLayerFilterListCtrl::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  SetFocus();
  // Vertical scrolling closes the editor instead of moving it along, unlike horizontal scrolling,
  // which calls placeEditors.
  endEdit();
  CKvLayerListBase::OnVScroll(code, position, bar);
}

// The row menu: the third pop-up of stratares' menu 401 (the module's own
// resources when stratares is missing), with the grid as its target.
void CKvLayerFilterListCtrl::OnContextMenu(CWnd*, CPoint point) {
  CPoint client = point;
  ScreenToClient(&client);
  const int row = rowAt(client, nullptr);
  if (row < 0) return;
  // Leaves exactly the clicked row both selected and focused, as the menu's duplicate and delete
  // commands find their row through selectedFocusedRow.
  for (int each = 0; each < GetItemCount(); ++each) SetItemState(each, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // The resource handle is swapped only while the menu is loaded and shown, and is put back
  // whether or not loading worked, since other resource lookups depend on it.
  const HINSTANCE previous = AfxGetResourceHandle();
  if (HINSTANCE strata = getModuleResourceHandle()) AfxSetResourceHandle(strata);
  CMenu menu;
  if (menu.LoadMenu(401)) {
    if (CMenu* rows = menu.GetSubMenu(2)) rows->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
    menu.DestroyMenu();
  }
  AfxSetResourceHandle(previous);
}

void CKvLayerFilterListCtrl::OnDropDownClosed() {
  if (!comboCtrl) return;
  // Has to come before the cell is written: it may remove rows above and lower editRow to match.
  removeEmptyRows();
  const int item = comboCtrl->GetCurSel();
  CString text;
  // Item 0 is stored as empty text, so the cell no longer counts as a criterion and its row can be
  // empty again.
  if (item > 0) text.Format(L"%d", item);
  SetItemText(editRow, editColumn, text);
  const int last = GetItemCount() - 1;
  // Keeps a blank row at the end for the next set of criteria.
  if (last < 0 || !isRowEmpty(last)) insertBlankRow(GetItemCount());
  refreshOwner();
  SetFocus();
}

void CKvLayerFilterListCtrl::OnEditChanged() {
  if (!editCtrl) return;
  CString text;
  editCtrl->GetWindowText(text);
  // Every change of the text goes straight into the cell, so the owner's matches follow the typing
  // without waiting for the editor to close.
  SetItemText(editRow, editColumn, text);
  refreshOwner();
}

void CKvLayerFilterListCtrl::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  const auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
  if (info->item.pszText) SetItemText(info->item.iItem, info->item.iSubItem, info->item.pszText);
  *result = 0;
}

void CKvLayerFilterListCtrl::OnBeginTrack(NMHDR* header, LRESULT* result) {
  const int column = reinterpret_cast<NMHEADERW*>(header)->iItem;
  *result = column >= 0 && GetColumnWidth(column) < PxUiGetCtrlDPISize(20) ? TRUE : FALSE;
}

void CKvLayerFilterListCtrl::placeEditors() {
  // The edited row may have been deleted in the meantime, in which case there is no cell to
  // follow.
  if (editRow < 0 || editRow >= GetItemCount()) return;
  CRect cell;
  GetSubItemRect(editRow, editColumn, LVIR_LABEL, cell);
  InvalidateRect(&cell);
  if (buttonCtrl && buttonCtrl->m_hWnd) {
    const int width = PxUiGetCtrlDPISize(20);
    buttonCtrl->MoveWindow(cell.right - width, cell.top, width, cell.Height());
  }
  if (editCtrl && editCtrl->m_hWnd) editCtrl->MoveWindow(&cell);
  if (comboCtrl && comboCtrl->m_hWnd) {
    CRect area = cell;
    area.bottom += PxUiGetCtrlDPISize(100);
    comboCtrl->MoveWindow(&area);
  }
}

// A column keeps at least 20 pixels, its open editor follows it, and the
// preview's column under it takes its width (grid columns 0 and 1 together
// are the preview's first).
void CKvLayerFilterListCtrl::OnColumnSized(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* info = reinterpret_cast<NMHEADERW*>(notify);
  const int column = info->iItem;
  if (column < 0) return;
  const int minimum = PxUiGetCtrlDPISize(20);
  // While a change is under way the new width is in the notification, and GetColumnWidth may still
  // give the old one.
  int width = info->pitem && (info->pitem->mask & HDI_WIDTH) ? info->pitem->cxy : GetColumnWidth(column);
  if (width < minimum) {
    width = minimum;
    // The corrected width is written back so that the header takes it over. SetColumnWidth can
    // lead back into this handler, but then with a width that already meets the minimum.
    if (info->pitem && (info->pitem->mask & HDI_WIDTH)) info->pitem->cxy = width;
    SetColumnWidth(column, width);
  }
  placeEditors();
  if (CListCtrl* preview = m_owner ? m_owner->previewList() : nullptr; preview && preview->m_hWnd) {
    if (column <= 1) {
      // With column 0 at 20 and column 1 at 80, the preview's first column becomes 100. From
      // column 2 on the numbers differ by one, so grid column 4 sizes preview column 3.
      const int first = column == 0 ? width + GetColumnWidth(1) : GetColumnWidth(0) + width;
      preview->SetColumnWidth(0, std::max(first, minimum));
    } else {
      preview->SetColumnWidth(column - 1, std::max(width, minimum));
    }
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool CKvLayerFilterListCtrl::cellTipText(CPoint point, CString& text) {
  int column = 0;
  const int row = rowAt(point, &column);
  if (row < 0) return false;
  const CString cell = GetItemText(row, column).Left(255);
  // True with `text` untouched means that a row was hit but no tip is needed; the same happens
  // when the whole cell text fits its column.
  if (cell.IsEmpty()) return true;
  CClientDC dc(this);
  CHeaderCtrl* own = GetHeaderCtrl();
  CRect item;
  if (own && own->GetItemRect(column, &item) && dc.GetTextExtent(cell).cx > item.Width()) text = cell;
  return true;
}

int CKvLayerFilterListCtrl::selectedFocusedRow() const {
  for (int row = 0; row < GetItemCount(); ++row)
    if (GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED)) return row;
  return -1;
}

void CKvLayerFilterListCtrl::OnDuplicateRow() {
  const int source = selectedFocusedRow();
  if (source < 0) return;
  const int count = GetItemCount();
  // The copy takes the place of a trailing blank row, which moves down and stays last. With four
  // rows, row 3 blank and row 1 as source, the copy lands in row 3 and the blank row becomes row
  // 4.
  const int at = count > 0 && isRowEmpty(count - 1) ? count - 1 : count;
  insertBlankRow(at);
  // Inserting at or above the source pushes it down by one.
  const int from = at <= source ? source + 1 : source;
  // The columns from 13 on are copied only when `paperSpace` is set.
  const int lastColumn = paperSpace ? 18 : 12;
  for (int column = 1; column <= lastColumn; ++column) SetItemText(at, column, GetItemText(from, column));
  refreshOwner();
}

void CKvLayerFilterListCtrl::OnDeleteRow() {
  if (GetItemCount() < 2) return;
  // Closed before the deletion, since the rows below move up and the editor would then stand over
  // another row.
  endEdit();
  const int row = selectedFocusedRow();
  if (row >= 0) DeleteItem(row);
  for (int each = 0; each < GetItemCount(); ++each) SetItemState(each, 0, LVIS_SELECTED);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  refreshOwner();
}

LRESULT CKvLayerFilterListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HSCROLL) {
    // The preview and the open editors follow the grid's horizontal scrolling.
    const int before = GetScrollPos(SB_HORZ);
    const LRESULT result = CKvLayerListBase::WindowProc(message, wParam, lParam);
    if (LOWORD(wParam) == SB_ENDSCROLL) {
      Invalidate();
      UpdateWindow();
    }
    // Compares the position before and after the base class has scrolled, so the preview moves by
    // what really happened and not by what was requested.
    const int moved = GetScrollPos(SB_HORZ) - before;
    if (moved != 0) {
      if (CListCtrl* preview = m_owner ? m_owner->previewList() : nullptr; preview && preview->m_hWnd)
        preview->Scroll(CSize(moved, 0));
      placeEditors();
    }
    return result;
  }
  if (message == kHeaderHoverMessage) {
    const int column = static_cast<int>(lParam);
    if (column == -1) return 0;
    const UINT id = headerTipId(column);
    header.SetToolTipText(id ? strataText(id) : CString());
    return 0;
  }
  return CKvLayerListBase::WindowProc(message, wParam, lParam);
}

BOOL CKvLayerFilterListCtrl::PreTranslateMessage(MSG* msg) {
  // Wheel messages end here, so the rows do not scroll away by wheel from under an open editor.
  if (msg->message == WM_MOUSEWHEEL) return TRUE;
  if (msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_DELETE) {
      if (GetItemCount() >= 2) {
        endEdit();
        const int last = GetItemCount() - 1;
        // Starts above the last row, so that row survives even when everything is selected: of
        // five selected rows, 3 down to 0 go. Going upwards keeps the remaining indexes right.
        for (int row = last - 1; row >= 0; --row)
          if (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) DeleteItem(row);
        refreshOwner();
      }
    } else if (msg->wParam == 'A' && gridKeyDown(VK_CONTROL)) {
      for (int row = 0; row < GetItemCount(); ++row) SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    } else if (msg->wParam == 'C' && gridKeyDown(VK_CONTROL)) {
      copySelectionToClipboard();
      return TRUE;
    }
  }
  return CKvLayerListBase::PreTranslateMessage(msg);
}

// Gives the clipboard words where the cell holds a number: in the status column "3" becomes
// kVPUsed, in the yes/no columns "1" becomes TRUE, and lineweight 25 becomes LineWeight025.
// Numbers outside the known values are copied as they are.
CString CKvLayerFilterListCtrl::copyText(int column, const CString& text) const {
  switch (column) {
    case kGridStatus: {
      static const wchar_t* const kStates[] = {L"kUsed", L"kUnused", L"kVPUsed", L"kVPUnused"};
      const int value = _wtoi(text);
      return value >= 1 && value <= 4 ? CString(kStates[value - 1]) : text;
    }
    case 3:
    case 4:
    case kGridLock:
    case 11:
    case 12:
    case 13:
      return text == L"1" ? CString(L"TRUE") : text == L"2" ? CString(L"FALSE") : text;
    case 6:
    case 14: {
      // Colour book entries are stored as book, "$" and colour name, and only the name is copied.
      // An "R,G,B" text stays as it is, and a plain index becomes its display name.
      const int dollar = text.Find(L'$');
      if (dollar >= 0) return text.Mid(dollar + 1);
      if (text.Find(L',') >= 0) return text;
      return CString(OdCmColor::fromIndex(static_cast<OdInt16>(_wtoi(text))).colorNameForDisplay().c_str());
    }
    case 8:
    case 16:
      return lineweightSortKey(_wtoi(text));
    default:
      return text;
  }
}

bool CKvLayerFilterListCtrl::cellColour(const CString& text, OdCmColor& colour) const {
  if (text.IsEmpty()) return false;
  // Tried in order: the seven names in either language, a text of digits as an index, "R,G,B", and
  // last a colour book entry, whose "$" may not come first because the book name would be empty.
  for (int i = 0; i < 7; ++i)
    if (text == localColourNames[i] || text == englishColourNames[i]) {
      colour = OdCmColor::fromIndex(static_cast<OdInt16>(i + 1));
      return true;
    }
  if (text.SpanIncluding(L"0123456789") == text) {
    colour = OdCmColor::fromIndex(static_cast<OdInt16>(_wtoi(text)));
    return true;
  }
  if (parseRgbText(text, colour)) return true;
  const int dollar = text.Find(L'$');
  return dollar > 0 && kvcmGetColorFromColorBookName(colour, text.Left(dollar), text.Mid(dollar + 1)) == 0;
}

void CKvLayerFilterListCtrl::DrawSubItem(int item, int subItem, RECT* rect, CDC* dc, int highlighted, int) {
  if (!rect || !dc) return;
  const CString text = GetItemText(item, subItem);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_WORD_ELLIPSIS;
  CRect cell = *rect;
  if (subItem == 0) {
    dc->FillSolidRect(&cell, ::GetSysColor(COLOR_BTNFACE));
    CRect edge = cell;
    edge.DeflateRect(1, 1);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT), dark = ::GetSysColor(COLOR_BTNSHADOW);
    // Swapping the two edge colours makes a highlighted selector look pressed in.
    dc->Draw3dRect(&edge, highlighted ? dark : light, highlighted ? light : dark);
    return;
  }
  const std::vector<UINT> bitmaps = dropDownBitmaps(subItem);
  if (!bitmaps.empty()) {
    const int value = text.IsEmpty() ? 0 : _wtoi(text);
    if (value <= 0 || value >= static_cast<int>(bitmaps.size())) return;  // other texts draw nothing
    if (subItem == kGridLock) cell.left += 2;
    HBITMAP bitmap = ::LoadBitmapW(ResourceModule(), MAKEINTRESOURCEW(bitmaps[static_cast<size_t>(value)]));
    if (!bitmap) return;
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof(info), &info);
    const int width = std::min<int>(PxUiGetCtrlDPISize(info.bmWidth), cell.Width());
    HDC memory = ::CreateCompatibleDC(dc->m_hDC);
    // Source and target widths are cut to the same limit, so in a narrow cell the picture loses
    // its right side instead of being squeezed. White pixels are left out, and the cell's
    // background shows through.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::TransparentBlt(dc->m_hDC, cell.left, cell.top, width, cell.Height(), memory, 0, 0,
                     std::min<int>(info.bmWidth, width), info.bmHeight, RGB(255, 255, 255));
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::DeleteObject(bitmap);
    return;
  }
  switch (subItem) {
    case 6:
    case 14: {
      OdCmColor colour;
      if (!cellColour(text, colour)) return;
      CRect swatch(cell.left, cell.top, cell.left + cell.Height(), cell.bottom);
      // The edge is noted before the swatch shrinks: in a cell at 50 with height 17 the swatch is
      // drawn from 53 to 64, and the name starts the scaled 4 after 67.
      const int right = swatch.right;
      swatch.DeflateRect(3, 3);
      dc->FillSolidRect(&swatch, kvuiColorOf(colour));
      CBrush black(RGB(0, 0, 0));
      dc->FrameRect(&swatch, &black);
      CRect name = cell;
      name.left = right + PxUiGetCtrlDPISize(4);
      DrawSubItemText(CString(colour.colorNameForDisplay().c_str()), &name, dc, format);
      return;
    }
    case 8:
    case 16: {
      if (text.IsEmpty()) return;
      const int weight = _wtoi(text);
      CRect bar = cell;
      bar.DeflateRect(0, 1);
      bar.left += PxUiGetCtrlDPISize(2);
      // The sample takes a third of the width left: of 90 pixels 60 are given up, and the text
      // follows the remaining 30.
      bar.right -= bar.Width() * 2 / 3;
      drawLineweightSample(dc->m_hDC, bar, weight, 0.5, dc->GetTextColor());
      CRect words = cell;
      words.left = bar.right + PxUiGetCtrlDPISize(3);
      DrawSubItemText(lineweightText(weight), &words, dc, format);
      return;
    }
    case kGridPlotStyle:
    case kGridVpPlotStyle: {
      const bool grey = m_owner && !m_owner->namedPlotStyles();
      const COLORREF old = grey ? dc->SetTextColor(::GetSysColor(COLOR_GRAYTEXT)) : 0;
      CKvLayerListBase::DrawSubItem(item, subItem, rect, dc, highlighted, 0);
      // The device context is shared with the cells drawn next, so the grey must not stay set.
      if (grey) dc->SetTextColor(old);
      return;
    }
    default:
      DrawSubItemText(text, &cell, dc, format);
      return;
  }
}

CString CKvLayerFilterListCtrl::selectionText() {
  CHeaderCtrl* own = GetHeaderCtrl();
  const int columns = own ? own->GetItemCount() : 0;
  // Columns as they stand on the screen; a zero-width column counts one pixel left of its edge.
  std::vector<std::pair<int, int>> edges;
  for (int column = 0; column < columns; ++column) {
    CRect cell;
    GetSubItemRect(0, column, LVIR_LABEL, cell);
    // A zero-width column has the same left edge as its neighbour; the one pixel puts it in front,
    // and the stable sort keeps column order for edges that are still equal.
    edges.emplace_back(GetColumnWidth(column) == 0 ? cell.left - 1 : cell.left, column);
  }
  std::stable_sort(edges.begin(), edges.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  CString text;
  for (int row = 0; row < GetItemCount(); ++row) {
    if (!(GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    for (const auto& edge : edges) {
      const CString cell = GetItemText(row, edge.second);
      if (!cell.IsEmpty()) text += copyText(edge.second, cell);
      // A tab follows empty cells too, so the values stay in their columns when pasted.
      text += L"\t";
    }
    text += L"\r\n";
  }
  // Drops the line end after the last row, so one selected row gives a single line without a
  // break.
  if (text.GetLength() >= 2) text = text.Left(text.GetLength() - 2);
  return text;
}

void CKvLayerFilterListCtrl::copySelectionToClipboard() {
  const CString text = selectionText();
  if (!::OpenClipboard(m_hWnd)) return;
  ::EmptyClipboard();
  // One character more than the length, for the terminating null that the Unicode clipboard format
  // requires.
  const size_t bytes = sizeof(wchar_t) * (static_cast<size_t>(text.GetLength()) + 1);
  if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    // The clipboard takes movable memory, which must be locked to be written. Once
    // SetClipboardData has accepted it, the system owns the block, so it is not freed here.
    std::memcpy(::GlobalLock(memory), text.GetString(), bytes);
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_UNICODETEXT, memory);
  }
  ::CloseClipboard();
}
