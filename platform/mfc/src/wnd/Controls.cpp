/*
 * Most of these control wrappers hold no state of their own: Create hands a window class name to
 * CWnd::Create, and other methods pack their arguments into a message to the control and unpack
 * the reply. Owner-draw requests arrive through OnChildNotify, which passes the structure in
 * lParam to DrawItem, MeasureItem or CompareItem and returns TRUE; other messages go on to CWnd.
 * CComboBoxEx is the exception, as it keeps item images and an image list pointer in the object
 * beside the native list. The tooltip calls that name a tool build its identity in FillInToolInfo,
 * so the window and id given when adding a tool must be given again later.
 */
#include <algorithm>
#include <mfc/Controls.h>
#include <mfc/ExtensionModule.h>

#include <vector>

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace {

// Turns a length query followed by a copy into one CStringW. A length of 3 gives get a
// four-character buffer, leaving room for the terminator. A negative length, as in LB_ERR or
// CB_ERR, gives an empty string without calling get.
template <class Getter>
CStringW fetchText(int length, Getter get) {
  CStringW text;
  if (length < 0) return text;
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
  get(buffer.data());
  text = buffer.data();
  return text;
}

}  // namespace

BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"Button", caption, style, rect, parent, id);
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  return TRUE;
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"Edit", nullptr, style, rect, parent, id);
}

// EM_GETSEL's return value packs both positions into 16 bits each, so the full values are taken
// through the two DWORD pointers instead.
void CEdit::GetSel(int& start, int& end) const {
  DWORD first = 0;
  DWORD last = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  start = static_cast<int>(first);
  end = static_cast<int>(last);
}

// EM_GETLINE reads the buffer's capacity from its first WORD, so buffer must be writable for at
// least one character even before the call. The control adds no terminator; callers must rely on
// the returned character count.
int CEdit::GetLine(int line, LPWSTR buffer, int size) const {
  *reinterpret_cast<WORD*>(buffer) = static_cast<WORD>(size);
  return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
}

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"Static", text, style, rect, parent, id);
}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  return TRUE;
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"ComboBox", nullptr, style, rect, parent, id);
}

IMPLEMENT_DYNAMIC(CComboBoxEx, CComboBox)

BOOL CComboBoxEx::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // A newly created window has an empty list, so image indexes left from an earlier one would line
  // up with the wrong items.
  m_itemImages.clear();
  return CComboBox::Create(style, rect, parent, id);
}

// Only the text and image of item are used, each when its mask bit is set. The string goes in
// first because the control decides the final position, which m_itemImages must then mirror.
int CComboBoxEx::InsertItem(const COMBOBOXEXITEMW* item) {
  if (!item || !m_hWnd) return -1;
  const int at = InsertString(static_cast<int>(item->iItem), (item->mask & CBEIF_TEXT) && item->pszText ? item->pszText : L"");
  if (at < 0) return -1;
  // Inserting image 9 at position 1 into {5, 7} gives {5, 9, 7}. An item without an image still
  // takes a slot, holding -1, so later indexes stay in step. The clamp keeps the iterator within
  // the vector.
  m_itemImages.insert(m_itemImages.begin() + std::min<size_t>(static_cast<size_t>(at), m_itemImages.size()),
                      (item->mask & CBEIF_IMAGE) ? item->iImage : -1);
  return at;
}

// Only the pointer is stored and no message is sent, so the list must outlive its use here.
CImageList* CComboBoxEx::SetImageList(CImageList* images) {
  CImageList* previous = m_images;
  m_images = images;
  return previous;
}

// The result -1 means either an index out of range or an item inserted without an image.
int CComboBoxEx::GetItemImage(int index) const {
  return index >= 0 && index < static_cast<int>(m_itemImages.size()) ? m_itemImages[static_cast<size_t>(index)] : -1;
}

void CComboBox::GetLBText(int index, CStringW& text) const {
  text = fetchText(GetLBTextLen(index), [&](wchar_t* buffer) { GetLBText(index, buffer); });
}

// Of the three owner-draw messages, only WM_COMPAREITEM has an answer to carry back: the sort
// order goes through result, which may be null. The other two leave result untouched.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
  }
  if (message == WM_MEASUREITEM) {
    MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    return TRUE;
  }
  if (message == WM_COMPAREITEM) {
    const int order = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
    if (result) *result = order;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"ListBox", nullptr, style, rect, parent, id);
}

void CListBox::GetText(int index, CStringW& text) const {
  text = fetchText(GetTextLen(index), [&](wchar_t* buffer) { GetText(index, buffer); });
}

// The reply packs the item index in the low word and the outside flag in the high word: 0x00010004
// means item 4 is nearest, but the point lies outside the client area. Indexes above 65535 don't
// fit.
UINT CListBox::ItemFromPoint(CPoint point, BOOL& outside) const {
  const DWORD result = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
  outside = HIWORD(result);
  return LOWORD(result);
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
  }
  if (message == WM_MEASUREITEM) {
    MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"ScrollBar", nullptr, style, rect, parent, id);
}

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_TABCONTROLW, nullptr, style, rect, parent, id);
}

// The mask decides which fields the control reads, so text may be null when TCIF_TEXT is absent.
// The const_cast is needed only because TCITEMW also serves for reading text back.
LONG CTabCtrl::InsertItem(UINT mask, int index, LPCWSTR text, int image, LPARAM param) {
  TCITEMW item{};
  item.mask = mask;
  item.pszText = const_cast<LPWSTR>(text);
  item.iImage = image;
  item.lParam = param;
  return InsertItem(index, &item);
}

// Returns the previous size, unpacked from one DWORD: 0x00140060 is 96 wide and 20 high.
CSize CTabCtrl::SetItemSize(CSize size) {
  const DWORD old = static_cast<DWORD>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
  return CSize(LOWORD(old), HIWORD(old));
}

// Returns the list that was set before. A null images removes the current one. The tab control
// doesn't destroy its image list, so that remains the caller's job.
CImageList* CTabCtrl::SetImageList(CImageList* images) {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
      SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->m_hImageList : nullptr))));
}

CImageList* CTabCtrl::GetImageList() const {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST)));
}

// A tooltip is a popup window, not a child, so it goes through CreateEx with no control id, and
// parent becomes its owner.
BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  return CWnd::CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, nullptr);
}

// With id 0 the whole window is the tool: uId holds its handle and hwnd its parent. Any other id
// names an area inside window itself. The structure is wiped first, so callers must set rect, text
// and hinst after this call.
void CToolTipCtrl::FillInToolInfo(TTTOOLINFOW& info, CWnd* window, UINT_PTR id) {
  info = TTTOOLINFOW{};
  info.cbSize = sizeof(TTTOOLINFOW);
  const HWND handle = window ? window->m_hWnd : nullptr;
  if (id == 0) {
    info.hwnd = ::GetParent(handle);
    info.uFlags = TTF_IDISHWND;
    info.uId = reinterpret_cast<UINT_PTR>(handle);
  } else {
    info.hwnd = handle;
    info.uId = id;
  }
}

// With a null rect the area stays empty. That suits id 0, where the control ignores rect and uses
// the whole window.
BOOL CToolTipCtrl::AddTool(CWnd* window, LPCWSTR text, LPCRECT rect, UINT_PTR id) {
  TTTOOLINFOW info;
  FillInToolInfo(info, window, id);
  if (rect) info.rect = *rect;
  info.lpszText = const_cast<LPWSTR>(text);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

// The control loads the string itself from hinst, so hinst must be the module that holds textId.
BOOL CToolTipCtrl::AddTool(CWnd* window, UINT textId, LPCRECT rect, UINT_PTR id) {
  TTTOOLINFOW info;
  FillInToolInfo(info, window, id);
  if (rect) info.rect = *rect;
  info.hinst = AfxFindStringResourceHandle(textId);
  info.lpszText = MAKEINTRESOURCEW(textId);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id) {
  TTTOOLINFOW info;
  FillInToolInfo(info, window, id);
  SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

// The zeroed buffer yields an empty string if the control writes nothing. At most 1023 characters
// and a terminator fit.
void CToolTipCtrl::GetText(CStringW& text, CWnd* window, UINT_PTR id) const {
  TTTOOLINFOW info;
  FillInToolInfo(info, window, id);
  std::vector<wchar_t> buffer(1024, L'\0');
  info.lpszText = buffer.data();
  SendMessage(TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&info));
  text = buffer.data();
}

// lpszText points at the buffer inside info itself, so a plain copy of info would still point into
// the original.
BOOL CToolTipCtrl::GetToolInfo(CToolInfo& info, CWnd* window, UINT_PTR id) const {
  FillInToolInfo(info, window, id);
  info.lpszText = info.szText;
  return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(static_cast<TTTOOLINFOW*>(&info))));
}

// A null rect isn't skipped: the tool's area is then set to an empty rectangle.
void CToolTipCtrl::SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect) {
  TTTOOLINFOW info;
  FillInToolInfo(info, window, id);
  if (rect) info.rect = *rect;
  SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* window, UINT_PTR id) {
  TTTOOLINFOW info;
  FillInToolInfo(info, window, id);
  info.lpszText = const_cast<LPWSTR>(text);
  SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* window, UINT_PTR id) {
  TTTOOLINFOW info;
  FillInToolInfo(info, window, id);
  info.hinst = AfxFindStringResourceHandle(textId);
  info.lpszText = MAKEINTRESOURCEW(textId);
  SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

// The point is in window's client coordinates. info is written only on a hit and may be null if
// the caller wants just the yes or no.
BOOL CToolTipCtrl::HitTest(CWnd* window, CPoint point, LPTOOLINFOW info) const {
  TTHITTESTINFOW hit{};
  hit.hwnd = window ? window->m_hWnd : nullptr;
  hit.pt = point;
  hit.ti.cbSize = sizeof(TTTOOLINFOW);
  if (!SendMessage(TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit))) return FALSE;
  if (info) *info = hit.ti;
  return TRUE;
}

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(PROGRESS_CLASSW, nullptr, style, rect, parent, id);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
  PBRANGE range{};
  SendMessage(PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
  lower = range.iLow;
  upper = range.iHigh;
}

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(UPDOWN_CLASSW, nullptr, style, rect, parent, id);
}

// The upper limit is in the low word and the lower limit in the high word. Going through short
// restores the sign: 0xFFF60064 gives lower -10 and upper 100.
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  const DWORD range = static_cast<DWORD>(SendMessage(UDM_GETRANGE));
  lower = static_cast<short>(HIWORD(range));
  upper = static_cast<short>(LOWORD(range));
}

// Returns the previous buddy; a null buddy sends a null handle.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  return CWnd::FromHandle(reinterpret_cast<HWND>(
      SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr))));
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(TRACKBAR_CLASSW, nullptr, style, rect, parent, id);
}
