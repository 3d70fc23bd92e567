/*
 * Drives a tree view window by turning each call into one of the control's structures or messages.
 * Item calls fill a structure whose mask names the fields that count, then hand it to the control;
 * reading calls take the answer from the same structure. When the control refuses a query, the
 * readers give an empty text or zero. Image lists cross as plain handles and come back as
 * CImageList objects.
 */
#include <mfc/TreeCtrl.h>

#include <cstring>
#include <cwchar>
#include <vector>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_TREEVIEWW, nullptr, style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR text, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT;
  // The structure's text pointer is not const because it also serves for reading; on insertion the
  // control just reads it.
  insert.item.pszText = const_cast<LPWSTR>(text);
  return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<LPWSTR>(text);
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedImage;
  return InsertItem(&insert);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  // As MFC does: the buffer grows until the whole text fits.
  for (size_t size = 256;; size *= 2) {
    std::vector<wchar_t> text(size, L'\0');
    TVITEMW query{};
    query.mask = TVIF_TEXT | TVIF_HANDLE;
    query.hItem = item;
    query.pszText = text.data();
    query.cchTextMax = static_cast<int>(size);
    if (!GetItem(&query)) return CString();
    // A text that fills the buffer to its last place may have been cut, so it counts as complete
    // only with a character to spare: 254 characters pass with a size of 256, while 255 lead to
    // another try with 512.
    if (std::wcslen(text.data()) + 1 < size) return CString(text.data());
  }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCWSTR text) {
  TVITEMW change{};
  change.mask = TVIF_TEXT | TVIF_HANDLE;
  change.hItem = item;
  change.pszText = const_cast<LPWSTR>(text);
  return SetItem(&change);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEMW query{};
  query.mask = TVIF_PARAM | TVIF_HANDLE;
  query.hItem = item;
  return GetItem(&query) ? static_cast<DWORD_PTR>(query.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  TVITEMW change{};
  change.mask = TVIF_PARAM | TVIF_HANDLE;
  change.hItem = item;
  change.lParam = static_cast<LPARAM>(data);
  return SetItem(&change);
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
  TVITEMW query{};
  query.mask = TVIF_STATE | TVIF_HANDLE;
  query.hItem = item;
  query.stateMask = mask;
  // The answer is masked again so that no state bits outside the request reach the caller.
  return GetItem(&query) ? (query.state & mask) : 0;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
  if (!rect) return FALSE;
  std::memcpy(rect, &item, sizeof item);  // the item goes in, its rectangle comes out
  return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(rect)));
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
  TVHITTESTINFO info{};
  info.pt = point;
  HTREEITEM item = HitTest(&info);
  // The flags tell which part of the row was hit, and are set even when no item was.
  if (flags) *flags = info.flags;
  return item;
}

CImageList* CTreeCtrl::SetImageList(CImageList* images, int which) {
  const auto old = reinterpret_cast<HIMAGELIST>(
      SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(images ? images->m_hImageList : nullptr)));
  return old ? CImageList::FromHandle(old) : nullptr;
}

CImageList* CTreeCtrl::GetImageList(int which) const {
  const auto images = reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, static_cast<WPARAM>(which)));
  return images ? CImageList::FromHandle(images) : nullptr;
}
