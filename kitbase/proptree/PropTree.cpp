// The property tree window: items, focus, column, hit test and notifications.
#include <kitbase/proptree/PropTree.h>
#include <kitbase/propgrid/PropertyFonts.h>

// Counts the living trees. The three fonts below are shared by them: the first tree creates the
// fonts and the last one to go frees them.
int CPropTree::s_nInstanceCount = 0;
CFont* CPropTree::s_pNormalFont = nullptr;
CFont* CPropTree::s_pBoldFont = nullptr;
CFont* CPropTree::s_pThinFont = nullptr;
// Result slot between EnumFindItem and FindItem(UINT), shared by all trees; each search overwrites
// it.
CPropTreeItem* CPropTree::s_pFound = nullptr;

BEGIN_MESSAGE_MAP(CPropTree, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_ENABLE()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void CPropTree::InitGlobalResources() {
  // Frees the old fonts first, so a repeated call does not leak them. For the first tree the three
  // pointers are still null here.
  FreeGlobalResources();
  createPropertyFonts(s_pNormalFont, s_pBoldFont, s_pThinFont);
}

void CPropTree::FreeGlobalResources() { deletePropertyFonts(s_pNormalFont, s_pBoldFont, s_pThinFont); }

CPropTree::CPropTree() {
  m_root.Expand();
  if (s_nInstanceCount++ == 0) InitGlobalResources();
}

CPropTree::~CPropTree() {
  // Runs while the windows still exist, so with notifications on the parent is still asked about
  // each item through PTN_DELETEITEM.
  Delete(nullptr);
  if (windowsExist()) m_list.UpdateResize();
  m_nextControlId = kFirstControlId;
  if (--s_nInstanceCount == 0) FreeGlobalResources();
  // The children go before the members that wrap them.
  if (m_titleTip.m_hWnd) m_titleTip.DestroyWindow();
  // Destroying the tree's window takes the child list window with it, which must happen while
  // m_list is still a live object: members are destroyed before the CWnd base.
  if (m_hWnd) DestroyWindow();
}

// The window creation calls OnCreate, which builds the child windows. Notifications need
// kPropTreeNotify in the style passed here.
BOOL CPropTree::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  LPCWSTR className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                          ::GetSysColorBrush(COLOR_BTNFACE));
  return CWnd::CreateEx(0, className, L"", style, rect, parent, id);
}

// Returning -1 makes Windows abandon the creation, so Create fails if the list or the title tip
// cannot be made.
int CPropTree::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  CRect client;
  GetClientRect(&client);
  if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, client, this, kListId)) return -1;
  m_list.SetPropOwner(this);
  if (!m_titleTip.Create(this)) return -1;
  return 0;
}

void CPropTree::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  ResizeChildWindows(cx, cy);
}

// Reports the background as erased, so the class brush is not painted before each redraw.
BOOL CPropTree::OnEraseBkgnd(CDC*) { return TRUE; }

void CPropTree::OnEnable(BOOL enable) {
  CWnd::OnEnable(enable);
  Invalidate();
}

void CPropTree::OnSysColorChange() {
  CWnd::OnSysColorChange();
  Invalidate();
}

// The list handles the keys, so focus given to the tree is passed on to it.
void CPropTree::OnSetFocus(CWnd*) {
  if (m_list.m_hWnd) m_list.SetFocus();
}

void CPropTree::ResizeChildWindows(int cx, int cy) {
  if (m_showInfo) return;
  if (m_list.m_hWnd) m_list.MoveWindow(0, 0, cx, cy, TRUE);
  if (m_info.m_hWnd) m_info.ShowWindow(SW_HIDE);
}

void CPropTree::ShowInfoText(BOOL show) {
  m_showInfo = show;
  if (show || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  ResizeChildWindows(client.Width(), client.Height());
}

void CPropTree::SetColorProvider(IColorProvider* provider) {
  m_list.SetColorProvider(provider);
  m_info.SetColorProvider(provider);
}

// Disables the whole parent window, which also shuts out mouse and keyboard for the tree inside
// it. Without a window just the flag changes.
void CPropTree::DisableInput(BOOL disable) {
  m_disableInput = disable;
  if (CWnd* parent = m_hWnd ? GetParent() : nullptr) parent->EnableWindow(!disable);
}

bool CPropTree::notifies() const { return m_hWnd && (GetStyle() & kPropTreeNotify); }

// ---------------------------------------------------------------- items

CPropTreeItem* CPropTree::InsertItem(CPropTreeItem* item, CPropTreeItem* parent) {
  if (!item) return nullptr;
  if (!parent) parent = &m_root;
  // Appends after the last sibling, so insertion order is display order. The item's own sibling
  // link is not reset, so it must arrive without one.
  if (CPropTreeItem* last = parent->GetChild()) {
    while (last->GetSibling()) last = last->GetSibling();
    last->SetSibling(item);
  } else {
    parent->SetChild(item);
  }
  item->SetParent(parent);
  item->SetPropOwner(this);
  // Ids count up from 300 and are not reused after a single deletion. Links, owner and id are set
  // before the notification, so a handler can already use them.
  item->SetCtrlID(m_nextControlId++);
  if (notifies()) SendNotify(PTN_INSERTITEM, item);
  if (windowsExist()) m_list.UpdateResize();
  return item;
}

// Removes a subtree depth first; null or the root empties the tree. For a category with two
// properties the parent is notified of the category first, but the properties are removed before
// it.
void CPropTree::Delete(CPropTreeItem* item) {
  if (!item) item = &m_root;
  LRESULT keep = 0;
  // A non-zero reply keeps this one item from being freed; its children are still removed, each
  // with its own question.
  if (item != &m_root && notifies()) keep = SendNotify(PTN_DELETEITEM, item);
  // Reads the first child afresh each turn, because the recursive call has just unlinked the
  // previous one.
  while (CPropTreeItem* child = item->GetChild()) {
    Delete(child);
    if (windowsExist()) m_list.UpdateResize();
  }
  if (CPropTreeItem* parent = item->GetParent()) {
    if (parent->GetChild() == item) {
      parent->SetChild(item->GetSibling());
    } else {
      for (CPropTreeItem* before = parent->GetChild(); before; before = before->GetSibling()) {
        if (before->GetSibling() == item) {
          before->SetSibling(item->GetSibling());
          break;
        }
      }
    }
  }
  // The root is a member of the tree and must not be deleted.
  if (item == &m_root) return;
  // Clears the focus before the item can be freed, so no dangling pointer stays behind. No
  // PTN_SELCHANGE is sent for this.
  if (item == m_focused) {
    m_focused = nullptr;
    if (m_hWnd) Invalidate();
  }
  // Must come before the links are cleared or the item is freed, as it reads the item's visible
  // links.
  RemoveFromVisibleList(item);
  if (!keep) {
    item->DestroyWindow();
    delete item;
    return;
  }
  // A kept item now belongs to whoever answered the notification; clearing its links stops it from
  // pointing into the tree.
  item->SetPropOwner(nullptr);
  item->SetParent(nullptr);
  item->SetSibling(nullptr);
  item->SetChild(nullptr);
  item->SetNextVisible(nullptr);
  item->SetPreVisible(nullptr);
}

void CPropTree::DeleteItem(CPropTreeItem* item) {
  // Null empties the tree here too, but unlike DeleteAllItems the id counter goes on.
  Delete(item);
  if (windowsExist()) m_list.UpdateResize();
}

void CPropTree::DeleteAllItems() {
  Delete(nullptr);
  if (windowsExist()) m_list.UpdateResize();
  m_nextControlId = kFirstControlId;
}

// Visits an item before its children and skips the callback for the root. A FALSE from the
// callback ends the entire walk, not just the branch. The callback must not free the item it
// receives, since its children are read afterwards.
BOOL CPropTree::EnumItems(CPropTreeItem* item, EnumProc proc, LPARAM data) {
  if (!item || !proc) return FALSE;
  if (item != &m_root && !proc(this, item, data)) return FALSE;
  for (CPropTreeItem* child = item->GetChild(); child;) {
    CPropTreeItem* next = child->GetSibling();
    if (!EnumItems(child, proc, data)) return FALSE;
    child = next;
  }
  return TRUE;
}

BOOL CPropTree::EnumFindItem(CPropTree*, CPropTreeItem* item, LPARAM data) {
  if (!item) return FALSE;
  if (item->GetCtrlID() == static_cast<UINT>(data)) {
    // FALSE here means found: it stops the walk, which is why FindItem looks at s_pFound and not
    // at the result of EnumItems.
    s_pFound = item;
    return FALSE;
  }
  return TRUE;
}

BOOL CPropTree::EnumSelectAll(CPropTree*, CPropTreeItem* item, LPARAM data) {
  if (!item) return FALSE;
  item->Select(static_cast<BOOL>(data));
  return TRUE;
}

BOOL CPropTree::EnumMoveAll(CPropTree*, CPropTreeItem* item, LPARAM) {
  if (!item) return FALSE;
  item->OnMove();
  return TRUE;
}

BOOL CPropTree::EnumRefreshAll(CPropTree*, CPropTreeItem* item, LPARAM) {
  if (!item) return FALSE;
  item->OnRefresh();
  return TRUE;
}

// Adds the scroll offset to turn the client y into a document y; x plays no part. With an offset
// of 40, a point at y 10 becomes 50 and hits a row at 40 with height 20. The bottom edge belongs
// to the next row.
CPropTreeItem* CPropTree::FindItem(const POINT& point) {
  const LONG y = point.y + m_origin.y;
  for (CPropTreeItem* item = m_visibleList; item; item = item->GetNextVisible()) {
    const LONG top = item->GetLocation().y;
    if (y >= top && y < top + item->GetHeight()) return item;
  }
  return nullptr;
}

CPropTreeItem* CPropTree::FindItem(UINT id) {
  // Reset first, so an unknown id returns null and not the last search's item.
  s_pFound = nullptr;
  EnumItems(&m_root, EnumFindItem, static_cast<LPARAM>(id));
  return s_pFound;
}

void CPropTree::SelectItems(CPropTreeItem* item, BOOL select) {
  EnumItems(item ? item : &m_root, EnumSelectAll, select);
}

void CPropTree::RefreshItems(CPropTreeItem* item) {
  if (!item) item = &m_root;
  if (item != &m_root) item->OnRefresh();
  for (CPropTreeItem* child = item->GetChild(); child; child = child->GetSibling())
    EnumItems(child, EnumRefreshAll, 0);
}

void CPropTree::UpdateMoveAllItems() {
  for (CPropTreeItem* child = m_root.GetChild(); child; child = child->GetSibling()) EnumItems(child, EnumMoveAll, 0);
}

void CPropTree::UpdatedItems() {
  if (windowsExist()) m_list.UpdateResize();
}

// Visible means being in the visible list; a row scrolled out of view still counts.
BOOL CPropTree::IsItemVisible(CPropTreeItem* item) {
  if (!item) return FALSE;
  for (CPropTreeItem* visible = m_visibleList; visible; visible = visible->GetNextVisible())
    if (visible == item) return TRUE;
  return FALSE;
}

void CPropTree::AddToVisibleList(CPropTreeItem* item) {
  if (!item) return;
  if (!m_visibleList) {
    m_visibleList = item;
    item->SetPreVisible(nullptr);
  } else {
    CPropTreeItem* tail = m_visibleList;
    while (tail->GetNextVisible()) tail = tail->GetNextVisible();
    tail->SetNextVisible(item);
  }
  // Cuts off any forward link left from an earlier list, since ClearVisibleList drops the head
  // without touching the items.
  item->SetNextVisible(nullptr);
}

void CPropTree::RemoveFromVisibleList(CPropTreeItem* item) {
  // Membership is checked first because an item outside the list may still hold old links.
  if (!item || !IsItemVisible(item)) return;
  CPropTreeItem* previous = item == m_visibleList ? nullptr : item->GetPreVisible();
  CPropTreeItem* next = item->GetNextVisible();
  if (previous)
    previous->SetNextVisible(next);
  else {
    m_visibleList = next;
    if (next) next->SetPreVisible(nullptr);
  }
  item->SetNextVisible(nullptr);
  item->SetPreVisible(nullptr);
}

// ---------------------------------------------------------------- focus and geometry

void CPropTree::SetFocusedItem(CPropTreeItem* item) {
  // Sets the focus and scrolls to it, but neither selects nor notifies; the Focus methods do that
  // through afterFocusMove. Null clears the focus.
  m_focused = item;
  EnsureVisible(item);
  if (m_hWnd) Invalidate();
}

// Callers must save the old focus before they change it. With no focused item the selection stays
// as it is, and the notification goes out only if the focus really changed.
void CPropTree::afterFocusMove(CPropTreeItem* before) {
  if (m_focused) {
    for (CPropTreeItem* child = m_root.GetChild(); child; child = child->GetSibling())
      EnumItems(child, EnumSelectAll, FALSE);
    m_focused->Select();
  }
  if (m_focused != before && notifies()) SendNotify(PTN_SELCHANGE, m_focused);
}

CPropTreeItem* CPropTree::FocusFirst() {
  CPropTreeItem* before = m_focused;
  // An empty visible list clears the focus here, while FocusLast leaves it alone.
  SetFocusedItem(m_visibleList);
  afterFocusMove(before);
  return m_focused;
}

CPropTreeItem* CPropTree::FocusLast() {
  CPropTreeItem* before = m_focused;
  CPropTreeItem* tail = m_visibleList;
  while (tail && tail->GetNextVisible()) tail = tail->GetNextVisible();
  if (tail) SetFocusedItem(tail);
  afterFocusMove(before);
  return tail;
}

CPropTreeItem* CPropTree::FocusNext() {
  CPropTreeItem* before = m_focused;
  // Without a focus the first row is next. On the last row, or when the focused item is hidden,
  // the result is null and the focus stays.
  CPropTreeItem* next = m_focused ? (IsItemVisible(m_focused) ? m_focused->GetNextVisible() : nullptr) : m_visibleList;
  if (next) SetFocusedItem(next);
  afterFocusMove(before);
  return next;
}

CPropTreeItem* CPropTree::FocusPrev() {
  CPropTreeItem* before = m_focused;
  CPropTreeItem* previous = nullptr;
  if (m_focused) {
    if (IsItemVisible(m_focused) && m_focused != m_visibleList) previous = m_focused->GetPreVisible();
  } else {
    // Without a focus, going back starts at the last visible row.
    previous = m_visibleList;
    while (previous && previous->GetNextVisible()) previous = previous->GetNextVisible();
  }
  if (previous) SetFocusedItem(previous);
  afterFocusMove(before);
  return previous;
}

void CPropTree::EnsureVisible(CPropTreeItem* item) {
  if (!item) return;
  if (!IsItemVisible(item)) {
    // Expands every ancestor, then updates the list, so that the item has a row before its
    // location is read below.
    for (CPropTreeItem* up = item->GetParent(); up; up = up->GetParent()) up->Expand();
    if (windowsExist()) m_list.UpdateResize();
    if (m_hWnd) UpdateWindow();
  }
  CRect visible(0, 0, 0, 0);
  if (m_list.m_hWnd) m_list.GetClientRect(&visible);
  visible.OffsetRect(0, m_origin.y);
  // Shortened by one row, so testing the item's top edge tells whether the whole row fits. With a
  // client height of 200, offset 100 and row height 20, tops from 100 up to 280 pass. An item at
  // 300 gives position 300 - 180 + 20 = 140, and its row then ends 20 above the bottom edge.
  visible.bottom -= item->GetHeight();
  const POINT at = item->GetLocation();
  if (visible.PtInRect(at)) return;
  LONG position;
  if (at.y < visible.top)
    position = at.y;
  else
    position = at.y - visible.Height() + item->GetHeight();
  // Called directly, which passes the full position; a WM_VSCROLL message carries just 16 bits of
  // it.
  m_list.OnVScroll(SB_THUMBTRACK, static_cast<UINT>(position), nullptr);
}

void CPropTree::SetColumn(LONG x) {
  // The limits apply in order, and the later one wins: at least 74, then left of the scroll bar,
  // then at least 14. With a 17 pixel scroll bar, a width of 300 caps x at 281, a width of 80
  // gives 61 and a width of 20 ends at 14.
  if (x < 74) x = 74;
  CRect client(0, 0, 0, 0);
  if (m_hWnd) GetClientRect(&client);
  if (!client.IsRectEmpty() && x >= client.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 2)
    x = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 2;
  if (x <= 14) x = 14;
  m_origin.x = x;
  if (m_hWnd) Invalidate();
}

LONG CPropTree::HitTest(const POINT& point) {
  CPropTreeItem* item = FindItem(point);
  if (!item) return HTPROPTREE_NOWHERE;
  const POINT document{point.x, point.y + m_origin.y};
  const LONG column = m_origin.x;
  // The order of the tests decides overlaps. The divider wins within two pixels either side, 158
  // to 162 for a column at 160, but root-level rows have none. The check box is tested only left
  // of the value area.
  if (!item->IsRootLevel() && point.x >= column - 2 && point.x <= column + 2) return HTPROPTREE_COLUMN;
  if (item->HitExpand(document)) return HTPROPTREE_EXPAND;
  if (point.x > column + 2) return HTPROPTREE_ATTRIBUTE;
  if (item->HitCheckBox(document)) return HTPROPTREE_CHECKBOX;
  return HTPROPTREE_LABEL;
}

LRESULT CPropTree::SendNotify(UINT code, CPropTreeItem* item) {
  if (!notifies()) return 0;
  const int signedCode = static_cast<int>(code);
  // Lets through codes from -1116 to -1101 except -1111 and -1104. The codes are stored as UINT,
  // so they are turned back to signed for the comparison.
  if (signedCode < -1116 || signedCode > -1101 || signedCode == -1111 || signedCode == -1104) return 0;
  CWnd* parent = GetParent();
  if (!parent) return 0;
  // Lives on the stack and is sent synchronously, so a handler must not keep the pointer. The
  // parent's reply is returned, and Delete reads non-zero as a wish to keep the item.
  PropTreeNotifyInfo info{};
  info.hdr.hwndFrom = m_hWnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  info.hdr.code = code;
  info.item = item;
  return parent->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}
