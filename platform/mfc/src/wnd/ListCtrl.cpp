/*
 * Wraps the header and list view window classes in CWnd objects whose methods turn their arguments
 * into LVM_ and HDM_ messages. The items, columns and texts stay in the window; the objects keep
 * only wrappers for the header and label editor windows that have no permanent object of their
 * own. Item methods fill an LVITEMW and send it, and the selection is walked with a POSITION that
 * encodes an item index. The window has to exist before the messages can reach it.
 */
#include <mfc/ListCtrl.h>

#include <vector>

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_HEADERW, nullptr, style, rect, parent, id);
}

// A negative count asks for the whole order; `order` must then have room for as many ints as the
// header has items.
BOOL CHeaderCtrl::GetOrderArray(LPINT order, int count) const {
  if (count < 0) count = GetItemCount();
  return static_cast<BOOL>(SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_LISTVIEWW, nullptr, style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCWSTR heading, int format, int width, int subItem) {
  LVCOLUMNW info{};
  info.mask = LVCF_TEXT | LVCF_FMT;
  info.pszText = const_cast<LPWSTR>(heading);
  info.fmt = format;
  // A width of -1 and a sub-item of -1 mean not given: their mask bits stay off, so the control
  // picks its own value instead of reading -1 as one.
  if (width != -1) {
    info.mask |= LVCF_WIDTH;
    info.cx = width;
  }
  if (subItem != -1) {
    info.mask |= LVCF_SUBITEM;
    info.iSubItem = subItem;
  }
  return InsertColumn(column, &info);
}

// A negative count is taken from the header, and is 0 when there is none. The caller's array must
// hold that many ints.
BOOL CListCtrl::GetColumnOrderArray(LPINT order, int count) const {
  if (count < 0) {
    CHeaderCtrl* header = GetHeaderCtrl();
    count = header ? header->GetItemCount() : 0;
  }
  return static_cast<BOOL>(
      SendMessage(LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}

// Prefers the program's own CHeaderCtrl when one is attached to the handle, so that its overrides
// and members are the ones used.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  const HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  if (!header) return nullptr;
  if (auto* own = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(header))) return own;
  // The one member wrapper is pointed at the handle again on each such call. The pointer returned
  // belongs to this control: it must not be deleted or used after the control is gone.
  m_headerWrapper.m_hWnd = header;
  return &m_headerWrapper;
}

int CListCtrl::InsertItem(int index, LPCWSTR text) {
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<LPWSTR>(text);
  return InsertItem(&item);
}

int CListCtrl::InsertItem(int index, LPCWSTR text, int image) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = index;
  item.pszText = const_cast<LPWSTR>(text);
  item.iImage = image;
  return InsertItem(&item);
}

CStringW CListCtrl::GetItemText(int item, int subItem) const {
  std::vector<wchar_t> buffer(260);
  for (;;) {
    const int copied = GetItemText(item, subItem, buffer.data(), static_cast<int>(buffer.size()));
    // A copy that fills the buffer may have been cut short, so it is read again at twice the size.
    // A text of 258 characters is taken from the first 260; one of 259 can't be told from a longer
    // one and is read again with 520.
    if (copied < static_cast<int>(buffer.size()) - 1) return CStringW(buffer.data());
    buffer.resize(buffer.size() * 2);
  }
}

int CListCtrl::GetItemText(int item, int subItem, LPWSTR text, int size) const {
  LVITEMW read{};
  read.iSubItem = subItem;
  read.pszText = text;
  read.cchTextMax = size;
  return static_cast<int>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&read)));
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCWSTR text) {
  LVITEMW write{};
  write.iSubItem = subItem;
  write.pszText = const_cast<LPWSTR>(text);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&write)));
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
  LVITEMW read{};
  read.mask = LVIF_PARAM;
  read.iItem = item;
  // A failed read also gives 0, so the result can't be told from an item whose data is 0.
  return GetItem(&read) ? static_cast<DWORD_PTR>(read.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
  LVITEMW write{};
  write.mask = LVIF_PARAM;
  write.iItem = item;
  write.lParam = static_cast<LPARAM>(data);
  return SetItem(&write);
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  LVITEMW write{};
  write.state = state;
  write.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&write)));
}

// A POSITION is the item index plus one, since null has to mean the end: item 0 becomes 1 and item
// 4 becomes 5.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(first) + 1);
}

// Returns the item the position stands for and moves the position to the next selected one, or to
// null after the last. The next item is looked up now, so deselecting the returned item afterwards
// doesn't break the walk. The position passed in must not be null.
int CListCtrl::GetNextSelectedItem(POSITION& position) const {
  const int item = static_cast<int>(reinterpret_cast<intptr_t>(position)) - 1;
  const int next = GetNextItem(item, LVNI_SELECTED);
  position = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(next) + 1);
  return item;
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
  if (!rect) return FALSE;
  // The message takes the wanted part (LVIR_ code) in `left` of the same RECT it answers in, so
  // the caller's rectangle is overwritten even if the call fails.
  rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int code, CRect& rect) const {
  RECT cell{};
  // The sub-item travels in `top` and the part in `left`. A local RECT carries them, so the
  // caller's rectangle stays as it was when the message fails.
  cell.top = subItem;
  cell.left = code;
  const BOOL done =
      static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell)));
  if (done) rect = cell;
  return done;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO info{};
  info.pt = point;
  const int item = HitTest(&info);
  if (flags) *flags = info.flags;
  return item;
}

CImageList* CListCtrl::SetImageList(CImageList* images, int kind) {
  const auto old = reinterpret_cast<HIMAGELIST>(SendMessage(
      LVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(images ? images->GetSafeHandle() : nullptr)));
  // Gives back the list that was set before, or null if there was none.
  return old ? CImageList::FromHandle(old) : nullptr;
}

CImageList* CListCtrl::GetImageList(int kind) const {
  const auto list = reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(kind)));
  return list ? CImageList::FromHandle(list) : nullptr;
}

CEdit* CListCtrl::GetEditControl() const {
  const HWND edit = reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL));
  if (!edit) return nullptr;
  // Works as for the header: the program's own CEdit if the handle has one, else the member
  // wrapper, which stays the property of this control.
  if (auto* own = dynamic_cast<CEdit*>(CWnd::FromHandlePermanent(edit))) return own;
  m_editWrapper.m_hWnd = edit;
  return &m_editWrapper;
}

CEdit* CListCtrl::EditLabel(int item) {
  // The editor is fetched only if the control opened one; null means that editing was refused or
  // not possible.
  return SendMessage(LVM_EDITLABELW, static_cast<WPARAM>(item)) ? GetEditControl() : nullptr;
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The parent's WM_DRAWITEM comes back to the control here, so that a derived class paints its
  // rows in DrawItem. TRUE marks it as handled.
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}
