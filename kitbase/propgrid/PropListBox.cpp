// The property list box: rows, painting, mouse, keyboard and the change
// message to the parent.
#include <kitbase/propgrid/PropListBox.h>
#include <kitbase/propgrid/PropertyFonts.h>

#include <kitbase/propgrid/PropertyScrollBar.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/ResourceHandle.h>

#include <host/Documents.h>
#include <host/Selection.h>
#include <host/UiLibrary.h>

#include <drawing/ResBuf.h>

#include <mfc/Keyboard.h>

#include <win32/Resources.h>
#include <win32/Strings.h>

#include <cwchar>

// Keeps a list box whose rows are group heads and their cells, each row's data pointing at a
// CPropListItem that m_items owns. Heads are added once the window exists; collapsing deletes a
// group's cell rows and expanding builds them anew from the head. Painting first settles the
// scroll bar, then draws through a memory bitmap and shows or hides the cells' child controls.
// Edits arrive in WindowProc and pass through processSubControl, which posts the change to the
// parent. m_focusedRow and the cells' focus flags have to be kept in step when rows come or go.
int CPropListBox::m_s_nInstanceCount = 0;
CFont* CPropListBox::m_s_pNormalFont = nullptr;
CFont* CPropListBox::m_s_pBoldFont = nullptr;
CFont* CPropListBox::m_s_pThinFont = nullptr;

namespace {

// Compares without regard to case; a null window or a failed name query counts as no match.
bool isWindowClass(HWND window, const wchar_t* name) {
  wchar_t buffer[64] = {};
  return window && ::GetClassNameW(window, buffer, 64) > 0 && ::_wcsicmp(buffer, name) == 0;
}

// The word that the name and value columns are never narrower than.
CString narrowestColumnWord() {
  wchar_t buffer[64] = {};
  HINSTANCE kitbaseres = getResourceHandle();
  if (kitbaseres && ::LoadStringW(kitbaseres, 20082, buffer, 64) > 0) return buffer;
  return L"颜色";
}

}  // namespace

IMPLEMENT_DYNAMIC(CPropListBox, CPxUiListBox)

BEGIN_MESSAGE_MAP(CPropListBox, CPxUiListBox)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_MOUSEWHEEL()
  ON_WM_CREATE()
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

void CPropListBox::InitGlobalResources() {
  createPropertyFonts(m_s_pNormalFont, m_s_pBoldFont, m_s_pThinFont);
}

void CPropListBox::FreeGlobalResources() {
  deletePropertyFonts(m_s_pNormalFont, m_s_pBoldFont, m_s_pThinFont);
}

CPropListBox::CPropListBox() {
  // The first instance makes the shared fonts and the last one to go deletes them, so the count
  // has to change exactly once in each constructor and destructor.
  if (m_s_nInstanceCount == 0) InitGlobalResources();
  ++m_s_nInstanceCount;
}

CPropListBox::~CPropListBox() {
  deleteAllItems();
  if (--m_s_nInstanceCount == 0) FreeGlobalResources();
  delete m_scrollBar;
  m_scrollBar = nullptr;
  if (m_tip && m_tip->m_hWnd) m_tip->DestroyWindow();
  delete m_tip;
  m_tip = nullptr;
}

// The last cell of a group is taller by the gap that separates it from the next head.
int CPropListBox::rowHeightOfCell(bool last) const {
  return CPropListSubItem::getItemHeight() + (last ? CPropListItem::getItemGapSpace() : 0);
}

void CPropListBox::redrawNow() {
  if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---------------------------------------------------------------- rows

void CPropListBox::addItem(CPropListItem* head) {
  // Takes only a head, and only with a window; otherwise the item is not stored and stays with the
  // caller. Once stored it is deleted through m_items.
  if (!head || !head->isRootItem() || !m_hWnd) return;
  const int row = static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"")));
  SetItemHeight(row, CPropListItem::getHeadHeight());
  SetItemDataPtr(row, head);
  m_items.push_back(head);
  m_layoutDirty = true;  // a collapsed head row is a row too: the bar may be needed
  if (head->isCollapsed()) return;
  const int count = head->getSubItemCount();
  for (int i = 0; i < count; ++i) {
    // Each cell row gets its own wrapper item around a cell that the head also holds. Collapsing
    // deletes the wrapper and expanding wraps the same cell again, so the cell has to outlive its
    // wrapper.
    auto* item = new CPropListItem(0);
    item->setSubItem(head->getSubItem(i));
    const int r = static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"")));
    SetItemHeight(r, rowHeightOfCell(i == count - 1));
    SetItemDataPtr(r, item);
    item->SetParentData(head);
    m_items.push_back(item);
  }
  m_layoutDirty = true;
}

void CPropListBox::dropItem(CPropListItem* item) {
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i] == item) {
      m_items.removeAt(i);
      break;
    }
  }
  // While this flag is set processSubControl ignores notifications, such as those a dying edit box
  // sends. The old value is put back so that a call made during a larger release does not end that
  // state early.
  const bool releasing = m_releasing;
  m_releasing = true;
  delete item;
  m_releasing = releasing;
}

void CPropListBox::deleteAllItems() {
  m_nextControlId = 1024;
  m_releasing = true;
  for (CPropListItem* item : m_items) delete item;
  m_releasing = false;
  m_items.clear();
  m_focusedRow = -1;
  if (m_scrollBar && m_scrollBar->m_hWnd) m_scrollBar->InitScroll();
  m_layoutDirty = true;
}

void CPropListBox::deleteItem(int index) {
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  // The item that row `index` holds: after a collapse and an expand the
  // array no longer runs in row order.
  CPropListItem* item = index < GetCount() ? getItem(index) : nullptr;
  // Without a window or row data the array position is the only way left to find the item.
  if (!item) item = m_items[index];
  if (index < GetCount()) {
    // The focused row index follows its row; a focused cell whose row goes
    // is no longer focused.
    if (index == m_focusedRow && item->getSubItem()) item->getSubItem()->setFocused(0);
    if (index == m_focusedRow)
      m_focusedRow = -1;
    else if (index < m_focusedRow)
      --m_focusedRow;
  }
  // The item goes before its row, so GetCount below still includes the row. With the focus on row
  // 5, deleting row 2 has already moved the index to 4.
  dropItem(item);
  if (index < GetCount()) DeleteString(static_cast<UINT>(index));
}

void CPropListBox::RefurbishItem() {
  // Reaches the cells through their heads, so cells of collapsed groups, which have no row, are
  // marked for reloading too.
  for (CPropListItem* item : m_items) {
    if (!item->isRootItem()) continue;
    for (int i = 0; i < item->getSubItemCount(); ++i)
      if (CPropListSubItem* cell = item->getSubItem(i)) cell->setValueLoaded(false);
  }
  redrawNow();
}

CPropListItem* CPropListBox::getItem(int row) const {
  if (!m_hWnd || row < 0 || row >= GetCount()) return nullptr;
  void* data = GetItemDataPtr(row);
  // LB_ERR comes back as a pointer of -1, which must not be taken for an item.
  return data == reinterpret_cast<void*>(-1) ? nullptr : static_cast<CPropListItem*>(data);
}

int CPropListBox::getItemByPoint(const CPoint& point) const {
  if (!m_hWnd) return -1;
  // Rows above the top index are scrolled out. The rest run downwards, so the search ends at the
  // first row that starts below the point.
  for (int i = GetTopIndex(); i < GetCount(); ++i) {
    CRect rect;
    if (GetItemRect(i, &rect) == LB_ERR) continue;
    if (rect.top > point.y) break;
    if (rect.PtInRect(point)) return i;
  }
  return -1;
}

CPropListSubItem* CPropListBox::getSubItem(const CPoint& point) const {
  CPropListItem* item = getItem(getItemByPoint(point));
  return item ? item->getSubItem() : nullptr;
}

// Goes by the cells' own flags and not by m_focusedRow, which can name a row whose cell is not
// focused, as after Tab wraps to row 0.
CPropListItem* CPropListBox::getFocusedItem() const {
  if (!m_hWnd) return nullptr;
  for (int i = 0; i < GetCount(); ++i) {
    CPropListItem* item = getItem(i);
    if (item && !item->isRootItem() && item->getSubItem() && item->getSubItem()->isFocused()) return item;
  }
  return nullptr;
}

CPropListSubItem* CPropListBox::getFocusedSubItem() const {
  CPropListItem* item = getFocusedItem();
  return item ? item->getSubItem() : nullptr;
}

// A cell row takes the flag and the other cells lose theirs. A head row or an index out of range
// clears the focus altogether, apart from the one index just past the end.
void CPropListBox::setFocused(int row, int flag) {
  const int count = m_hWnd ? GetCount() : 0;
  if (row >= 0 && row < count) {
    m_focusedRow = row;
    CPropListItem* target = getItem(row);
    if (target && !target->isRootItem()) {
      for (int i = 0; i < count; ++i) {
        CPropListItem* item = getItem(i);
        if (item && !item->isRootItem() && item->getSubItem()) item->getSubItem()->setFocused(i == row ? flag : 0);
      }
      return;
    }
  } else if (row == count && count > 0 && getItem(count - 1)) {
    // Enter on the last row ends up here: with 10 rows the caller has raised m_focusedRow from 9
    // to 10, the last item loses its focus and the index steps back to 9.
    getItem(count - 1)->setFocused(0);
    --m_focusedRow;
    return;
  }
  setFocusednIndex();
}

void CPropListBox::setFocusednIndex() {
  m_focusedRow = -1;
  m_allItemIndex = -1;
  if (!m_hWnd) return;
  for (int i = 0; i < GetCount(); ++i) {
    CPropListItem* item = getItem(i);
    if (item && !item->isRootItem() && item->getSubItem()) item->getSubItem()->setFocused(0);
  }
}

void CPropListBox::SetTabFocused(int row) {
  if (CPropListItem* focused = getFocusedItem()) focused->setFocused(0);
  // Tab past the last row scrolls back to the top and sets the index to 0 without focusing a cell;
  // the next Tab goes on to row 1.
  if (row >= GetCount()) {
    m_focusedRow = 0;
    SetTopIndex(0);
    if (m_scrollBar) {
      m_scrollBar->SetScrollCoreBegin(0);
      if (m_scrollBar->m_hWnd) m_scrollBar->Invalidate();
    }
    return;
  }
  CRect client;
  GetClientRect(&client);
  int heights = 0;
  // Adds up the heights from the top row through the target. With rows 20 high, a client height of
  // 100, top 3 and target 8, six rows need 120, so the list scrolls down by one row.
  for (int i = GetTopIndex(); i <= row; ++i) heights += GetItemHeight(i);
  if (heights > client.Height()) {
    const int top = GetTopIndex() + 1;
    SetTopIndex(top);
    if (m_scrollBar) {
      m_scrollBar->SetScrollCoreBegin(top);
      if (m_scrollBar->m_hWnd) m_scrollBar->Invalidate();
    }
  }
  if (CPropListItem* item = getItem(row)) item->setFocused(1);
}

// Toggles the head's state; the second argument is not used, so passing the wanted state does not
// force it.
void CPropListBox::collapseItem(int row, int) {
  CPropListItem* head = getItem(row);
  if (!head || !head->isRootItem()) return;
  SetRedraw(FALSE);
  // The rows below are about to move, so the child controls are hidden first; OnPaint shows those
  // whose rows are in view again.
  for (CPropListItem* item : m_items)
    if (item->isRootItem())
      for (int i = 0; i < item->getSubItemCount(); ++i)
        if (CPropListSubItem* cell = item->getSubItem(i)) cell->HideSubControl();
  head->setCollapsed(!head->isCollapsed());
  if (head->isCollapsed()) {
    int removed = 0;
    // Deletes row + 1 over and over, as the rows below move up, until the next head or the end of
    // the list. Adding the rows already removed gives a row's index from before the collapse,
    // which is what m_focusedRow still holds.
    while (row + 1 < GetCount()) {
      CPropListItem* next = getItem(row + 1);
      if (next && next->isRootItem()) break;
      // A focused cell that leaves the rows gives the focus to its head row.
      if (row + 1 + removed == m_focusedRow && next && next->getSubItem()) next->getSubItem()->setFocused(0);
      if (next) dropItem(next);
      DeleteString(static_cast<UINT>(row + 1));
      ++removed;
    }
    // The focused row index follows its row, so Tab and Enter go on from it.
    if (m_focusedRow > row + removed)
      m_focusedRow -= removed;
    else if (m_focusedRow > row)
      m_focusedRow = row;
    // With its cells gone the head row carries the group's bottom gap itself. As for the focus
    // above, a head at 2 that loses 4 rows turns a focused row 9 into 5 and a focused row 4 into
    // 2.
    SetItemHeight(row, CPropListItem::getHeadHeight() + CPropListItem::getItemGapSpace());
  } else {
    SetItemHeight(row, CPropListItem::getHeadHeight());
    const int count = head->getSubItemCount();
    for (int n = 0; n < count; ++n) {
      auto* item = new CPropListItem(0);
      item->setSubItem(head->getSubItem(n));
      const int at = row + 1 + n;
      SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(L""));
      SetItemHeight(at, rowHeightOfCell(n == count - 1));
      SetItemDataPtr(at, item);
      // Linked to its head as addItem links it, so callers find a group's rows again.
      item->SetParentData(head);
      // Appended at the end although the row sits in the middle, so m_items must not be indexed by
      // row; getItem is the way from a row to its item.
      m_items.push_back(item);
    }
    // Rows below the head have moved down by the number of cells just inserted.
    if (m_focusedRow > row) m_focusedRow += count;
  }
  m_layoutDirty = true;
  SetRedraw(TRUE);
}

void CPropListBox::processSubControl(UINT id) {
  // Deleting controls can raise notifications while items are half gone, so they are dropped
  // during a release.
  if (!m_hWnd || m_releasing) return;
  for (int i = 0; i < GetCount(); ++i) {
    CPropListItem* item = getItem(i);
    CPropListSubItem* cell = item ? item->getSubItem() : nullptr;
    if (!cell || !cell->processSubControl(id)) continue;
    // The first cell that accepts the control id ends the search. The message is posted, so the
    // parent handles it after this call has returned, and the property in wParam has to live until
    // then.
    if (CWnd* parent = GetParent())
      parent->PostMessage(kPropListChangeMessage, reinterpret_cast<WPARAM>(cell->getPropertyValue()), 0);
    return;
  }
}

// ---------------------------------------------------------------- columns and layout

void CPropListBox::adjustFirstColWidth(int& x) {
  int w = 0;
  if (m_hWnd) {
    CClientDC dc(this);
    CFont* old = m_s_pNormalFont ? dc.SelectObject(m_s_pNormalFont) : nullptr;
    w = dc.GetTextExtent(narrowestColumnWord()).cx;
    if (old) dc.SelectObject(old);
  }
  const int itemLeft = CPropListSubItem::getItemLeftSpace();
  const int leftSpace = CPropListItem::getLeftSpace();
  // Lower limit for the name column. With a word 28 wide, an item space of 4 and a left space of
  // 10, x may not go below 46. This limit comes first and returns, so it wins in a list too narrow
  // for both.
  if (x - 2 * itemLeft - leftSpace < w) {
    x = w + 2 * itemLeft + leftSpace;
    return;
  }
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  const int valLeft = CPropListSubItem::getValLeftSpace();
  // Upper limit that keeps the word's width free in the value column: a client width of 200 with a
  // value space of 4 gives 200 - 8 - 28 = 164.
  if (client.Width() - 2 * valLeft - x < w) x = client.Width() - 2 * valLeft - w;
}

void CPropListBox::setFirstColWidth(int x) {
  adjustFirstColWidth(x);
  // x is measured from the client's left edge, while the stored width leaves out the left space.
  // The width is static and so shared by all property lists.
  CPropListItem::setFirstColWidth(x - CPropListItem::getLeftSpace());
  redrawNow();
}

void CPropListBox::SetWindowPosEx(CRect rect, bool) {
  CRect client;
  GetClientRect(&client);
  int oldWidth = client.Width();
  // A visible bar has taken 11 plus 3 units from the list, so they are added back to compare the
  // full width with the new one.
  if (isShowScroll()) oldWidth += PxUiGetCtrlDPISize(11) + PxUiGetCtrlDPISize(3);
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOOWNERZORDER);
  const int newWidth = rect.Width();
  if (oldWidth <= 1 || newWidth == oldWidth) return;
  // The name column takes half of the change: going from 300 to 400 widens a column of 100 to 150.
  // The value column then keeps at least 70 units, but the minimum of 30 for the name column is
  // applied last and wins.
  int first = static_cast<int>(CPropListItem::getFirstColWidth() + (newWidth - oldWidth) * 0.5);
  if (newWidth - first < PxUiGetCtrlDPISize(70)) first = newWidth - PxUiGetCtrlDPISize(70);
  if (first < PxUiGetCtrlDPISize(30)) first = PxUiGetCtrlDPISize(30);
  CPropListItem::setFirstColWidth(first);
}

bool CPropListBox::isShowScroll() const { return m_scrollBar && m_scrollBar->m_hWnd && m_scrollBar->IsWindowVisible(); }

int CPropListBox::GetScrollBarWidth() const { return PxUiGetCtrlDPISize(11); }

bool CPropListBox::ShowVertScroll() {
  // Does its work only after a layout change, since each paint calls it. Narrowing or widening the
  // list sends WM_SIZE, which sets the flag again, so the next paint checks once more.
  if (!m_scrollBar || !m_scrollBar->m_hWnd || !m_layoutDirty) return false;
  m_layoutDirty = false;
  CWnd* parent = GetParent();
  if (!parent) return false;
  const int g = PxUiGetCtrlDPISize(3);
  const int b = PxUiGetCtrlDPISize(11);
  CRect list, bar;
  GetWindowRect(&list);
  parent->ScreenToClient(&list);
  m_scrollBar->GetWindowRect(&bar);
  parent->ScreenToClient(&bar);
  // Tells from the positions whether the list has already made room. With a gap of 3 and a bar of
  // 11, a list ending at 300 puts the bar at 289 and shrinks to 286; 286 + 3 is 289, so the next
  // run does not shrink it again.
  const bool besideList = bar.left == list.right + g && bar.Width() > 0;
  if (m_scrollBar->isShow(list.Height())) {
    if (besideList) {
      m_scrollBar->MoveWindow(list.right + g, list.top, b, list.Height());
    } else {
      m_scrollBar->MoveWindow(list.right - b, list.top, b, list.Height());
      MoveWindow(list.left, list.top, list.Width() - b - g, list.Height());
    }
    m_scrollBar->InitScrollCore();
    m_scrollBar->ShowWindow(SW_SHOW);
    m_scrollBar->RedrawWindow();
    return true;
  }
  // Gives the list back the bar's width and gap. The bar is moved away as well, so that it no
  // longer counts as beside the list and the width is not added twice.
  if (besideList) {
    m_scrollBar->MoveWindow(0, 0, 0, 0);
    MoveWindow(list.left, list.top, list.Width() + b + g, list.Height());
  }
  m_scrollBar->ShowWindow(SW_HIDE);
  m_scrollBar->InitScroll();
  return false;
}

CString CPropListBox::getItemTipText(int row) const {
  CPropListItem* item = getItem(row);
  return item ? item->GetTipText() : CString();
}

// Takes locked objects and objects outside the workset out of the current pick set and returns how
// many went; 0 also stands for no selection.
int CPropListBox::isObjInLockLayer() {
  resbuf* pick = nullptr;
  kvedSSGetFirst(nullptr, &pick);
  if (!pick) return 0;
  int removed = 0;
  if (pick->restype == RTPICKS) {
    AdsName set = {pick->resval.rlname[0], pick->resval.rlname[1]};
    long length = 0;
    kvedSSLength(set, &length);
    for (long i = 0; i < length; ++i) {
      AdsName entity = {0, 0};
      if (kvedSSName(set, i, entity) != RTNORM) continue;
      if (jwutads::isObjLocked(entity, 1) || !jwutads::isObjInWorkset(entity, 1)) {
        kvedSSDel(entity, set);
        // The later entries move down after a deletion, so the same index is looked at again and
        // the length shrinks with it.
        --i;
        --length;
        ++removed;
      }
    }
    // The selection is set again only if something was removed, and before the set is freed.
    if (removed) kvedSSSetFirst(set, nullptr);
    kvedSSFree(set);
  }
  odutRelRb(pick);
  return removed;
}

// ---------------------------------------------------------------- painting

void CPropListBox::DrawItem(LPDRAWITEMSTRUCT draw) {
  // An item id of -1 means that there is no row to draw, as in an empty list with the focus.
  if (!draw || draw->itemID == static_cast<UINT>(-1)) return;
  auto* item = reinterpret_cast<CPropListItem*>(draw->itemData);
  if (!item || draw->itemData == static_cast<ULONG_PTR>(-1)) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  item->setParent(this);
  dc->SetBkMode(TRANSPARENT);
  item->drawItem(dc, CRect(draw->rcItem));
  dc->SetBkMode(OPAQUE);
  if (item->isRootItem())
    if (CWnd* parent = GetParent()) parent->SendMessage(kPropListHeadPaintMessage, 0, 0);
}

void CPropListBox::OnPaint() {
  // Runs before the paint context is made, because it can move and resize this window.
  ShowVertScroll();
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  // Without a document, a database or items the list is just filled, and the row data is not
  // touched.
  if (!document || !document->database() || m_items.empty()) {
    paint.FillSolidRect(&client, ::GetSysColor(COLOR_MENU));
    return;
  }
  CDC memory;
  memory.CreateCompatibleDC(&paint);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
  CBitmap* old = memory.SelectObject(&bitmap);
  memory.FillSolidRect(&client, ::GetSysColor(COLOR_MENU));
  // The list box control draws into the device context passed as wParam, so the rows are finished
  // in memory and reach the screen in a single copy.
  DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), 0);
  paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  // A bitmap has to be selected out of its context before it is deleted, so the old one goes back
  // in here.
  memory.SelectObject(old);
  CWnd* parent = GetParent();
  // Runs after the copy to the screen: heads are announced to the parent by row, and a cell's
  // control shows only while its row overlaps the client area.
  for (int i = 0; i < GetCount(); ++i) {
    CPropListItem* item = getItem(i);
    if (!item) continue;
    if (item->isRootItem()) {
      if (parent) parent->SendMessage(kPropListHeadPaintMessage, static_cast<WPARAM>(i), 0);
      continue;
    }
    CPropListSubItem* cell = item->getSubItem();
    if (!cell) continue;
    CRect row, overlap;
    if (GetItemRect(i, &row) != LB_ERR && overlap.IntersectRect(&row, &client))
      cell->showSubControl();
    else
      cell->HideSubControl();
  }
}

// Nothing is erased because OnPaint covers the whole client area; erasing first would flicker.
BOOL CPropListBox::OnEraseBkgnd(CDC*) { return FALSE; }

void CPropListBox::OnSize(UINT type, int cx, int cy) {
  CPxUiListBox::OnSize(type, cx, cy);
  m_layoutDirty = true;
}

void CPropListBox::OnShowWindow(BOOL show, UINT status) {
  CPxUiListBox::OnShowWindow(show, status);
  // The bar is a child of the parent and not of this list, so hiding the list does not hide it.
  if (!show && isShowScroll()) m_scrollBar->ShowWindow(SW_HIDE);
}

int CPropListBox::OnCreate(LPCREATESTRUCT cs) {
  if (CPxUiListBox::OnCreate(cs) == -1) return -1;
  m_scrollBar = new CKvPropertiesScrollBar;
  // Created empty and without WS_VISIBLE; ShowVertScroll places and shows it once the rows need
  // it.
  if (CWnd* parent = GetParent())
    m_scrollBar->Create(L"", WS_CHILD | SS_NOTIFY | SS_OWNERDRAW, CRect(0, 0, 0, 0), parent, kPropListScrollBarId);
  m_scrollBar->SetListBox(this);
  return 0;
}

// ---------------------------------------------------------------- mouse

void CPropListBox::OnLButtonDown(UINT flags, CPoint point) {
  // The list box handles the click first. After that the collapse button comes before the column
  // line, and only a click on neither moves the focus.
  Default();
  const int row = getItemByPoint(point);
  CPropListItem* item = getItem(row);
  if (!item) return;
  if (item->isClickedCollapseBtn(point)) {
    collapseItem(row, !item->isCollapsed());
    redrawNow();
    return;
  }
  if (item->hitColumn(point)) {
    m_dragging = 1;
    // Capture keeps the moves and the button release coming here when the pointer leaves the list
    // during a drag.
    SetCapture();
    m_dragStart = CPropListItem::getFirstColX();
    return;
  }
  setFocused(row, 1);
  redrawNow();
}

void CPropListBox::OnLButtonDblClk(UINT flags, CPoint point) {
  Default();
  const int row = getItemByPoint(point);
  CPropListItem* item = getItem(row);
  if (!item) return;
  if (item->isRootItem()) {
    collapseItem(row, !item->isCollapsed());
    redrawNow();
  } else if (row != 0) {
    item->setFocused(1);
  }
}

void CPropListBox::OnMouseMove(UINT flags, CPoint point) {
  if (m_dragging) {
    int x = point.x;
    adjustFirstColWidth(x);
    CPropListItem::setFirstColWidth(x - CPropListItem::getLeftSpace());
    redrawNow();
  }
  CPxUiListBox::OnMouseMove(flags, point);
}

void CPropListBox::OnLButtonUp(UINT flags, CPoint point) {
  if (m_dragging) {
    m_dragging = 0;
    ::ReleaseCapture();
    // The release point sets the final width, under the same limits as each move.
    int x = point.x;
    adjustFirstColWidth(x);
    CPropListItem::setFirstColWidth(x - CPropListItem::getLeftSpace());
    redrawNow();
    Invalidate();
  }
  Default();
}

void CPropListBox::OnRButtonDown(UINT flags, CPoint point) {
  CWnd* parent = GetParent();
  if (!parent) return;
  CPoint at = point;
  // The parent gets the click in its own client coordinates.
  MapWindowPoints(parent, &at, 1);
  parent->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
}

BOOL CPropListBox::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  if (hitTest == HTCLIENT) {
    CPoint at;
    ::GetCursorPos(&at);
    ScreenToClient(&at);
    CPropListItem* item = getItem(getItemByPoint(at));
    if (item && item->hitColumn(at)) {
      // Taking the focus here also makes an open edit box lose it, which reports its changed text.
      SetFocus();
      ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
      return TRUE;
    }
    CPoint screen;
    ::GetCursorPos(&screen);
    if (isShowScroll() && dynamic_cast<CPropListBox*>(CWnd::FromHandle(::WindowFromPoint(screen)))) {
      ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
      return TRUE;
    }
  }
  return CPxUiListBox::OnSetCursor(window, hitTest, message);
}

BOOL CPropListBox::OnMouseWheel(UINT flags, short delta, CPoint point) {
  if (flags == MK_CONTROL || flags == MK_MBUTTON || flags == MK_SHIFT) return static_cast<BOOL>(Default());
  if (m_scrollBar && m_scrollBar->m_hWnd) {
    // One notch of 120 passes -3, and two notches the other way pass 6. The division drops
    // fractions, so a delta under 120 passes 0.
    m_scrollBar->MouseWheelAction(-(delta / 120) * 3);
    Invalidate();
  }
  return static_cast<BOOL>(Default());
}


// ---------------------------------------------------------------- keyboard and child notifications

BOOL CPropListBox::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000) && isWindowClass(msg->hwnd, L"Edit")) {
    if (msg->wParam == 'C' || msg->wParam == 'V') {
      ::SendMessageW(msg->hwnd, msg->wParam == 'C' ? WM_COPY : WM_PASTE,
                     static_cast<WPARAM>(::GetDlgCtrlID(msg->hwnd)), 0);
      return TRUE;
    }
  }
  if (msg->message == WM_KEYDOWN && isWindowClass(msg->hwnd, L"ComboBox") &&
      (msg->wParam == VK_LEFT || msg->wParam == VK_UP || msg->wParam == VK_RIGHT || msg->wParam == VK_DOWN)) {
    // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent by hand while the list is
    // closed. Up on item 0 gives -1 and changes nothing, but the key is still consumed.
    const int step = (msg->wParam == VK_LEFT || msg->wParam == VK_UP) ? -1 : 1;
    const int next = static_cast<int>(::SendMessageW(msg->hwnd, CB_GETCURSEL, 0, 0)) + step;
    if (next >= 0 && next < static_cast<int>(::SendMessageW(msg->hwnd, CB_GETCOUNT, 0, 0))) {
      ::SendMessageW(msg->hwnd, CB_SETCURSEL, static_cast<WPARAM>(next), 0);
      if (!::SendMessageW(msg->hwnd, CB_GETDROPPEDSTATE, 0, 0))
        SendMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(msg->hwnd), CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(msg->hwnd));
    }
    return TRUE;
  }
  if (msg->message == WM_MOUSEWHEEL) {
    if (isWindowClass(msg->hwnd, L"ComboBox")) {
      const int delta = static_cast<short>(HIWORD(msg->wParam));
      // A notch up selects the previous item: from item 2 a delta of 120 leads to 1. An open
      // drop-down is left alone.
      const int next = static_cast<int>(::SendMessageW(msg->hwnd, CB_GETCURSEL, 0, 0)) - delta / 120;
      if (next >= 0 && next < static_cast<int>(::SendMessageW(msg->hwnd, CB_GETCOUNT, 0, 0)) &&
          !::SendMessageW(msg->hwnd, CB_GETDROPPEDSTATE, 0, 0)) {
        ::SendMessageW(msg->hwnd, CB_SETCURSEL, static_cast<WPARAM>(next), 0);
        SendMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(msg->hwnd), CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(msg->hwnd));
      }
    }
    CPropListSubItem* focused = getFocusedSubItem();
    // The wheel does not scroll the grid while a cell that is not a text cell has the focus.
    if (focused && !focused->isTextCell()) return TRUE;
  }
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && m_focusedRow >= 0) {
    // An edit box gives up the focus here, which commits its text, also when
    // the next row opens no editor to take it.
    SetFocus();
    // SetTabFocused takes the raised index and deals with the step past the last row.
    ++m_focusedRow;
    SetTabFocused(m_focusedRow);
    Invalidate();
    return TRUE;
  }
  if (msg->message == WM_KEYUP && msg->wParam == VK_ESCAPE) {
    CPropListSubItem* focused = getFocusedSubItem();
    if (focused && focused->isTextCell() && focused->isEnableEdit()) {
      focused->setFocusRequest(1);
      // The loaded flag has to be cleared before showSubControl, so that the cell no longer counts
      // its value as loaded when its control is shown.
      focused->setValueLoaded(false);
      focused->showSubControl();
    }
  }
  if (msg->message == WM_KEYUP && msg->wParam == VK_RETURN) {
    CPropListSubItem* focused = getFocusedSubItem();
    if (focused && focused->isTextCell() && focused->leaveControl()) {
      // The edit box gives up the focus here, which commits its text, also
      // when no editor of the next row takes it (the last row, a head row).
      SetFocus();
      ++m_focusedRow;
      setFocused(m_focusedRow, 1);
      Invalidate();
    }
  }
  return CPxUiListBox::PreTranslateMessage(msg);
}

LRESULT CPropListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL) Invalidate();
  // Menu and accelerator commands have no lParam, so only child controls get through. An edit box
  // is remembered on EN_CHANGE and reported when it loses the focus; leaving an unchanged one
  // reports nothing.
  if (message == WM_COMMAND && lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE) {
      m_changedControl = static_cast<int>(id);
    } else if (code == BN_CLICKED || code == CBN_SELCHANGE ||
               (code == EN_KILLFOCUS && static_cast<int>(id) == m_changedControl)) {
      // Reset before the cell is processed, so one edit is reported once even if the focus moves
      // again meanwhile.
      m_changedControl = -1;
      processSubControl(id);
    }
  }
  return CPxUiListBox::WindowProc(message, wParam, lParam);
}

LRESULT CPropListBox::DoPxUiMessage(WPARAM code, LPARAM data) {
  // Code 12 carries the control as its data; other codes are answered with 0.
  if (code == 12) return OnNotifyUpdateTip(reinterpret_cast<CWnd*>(data));
  return 0;
}

LRESULT CPropListBox::OnNotifyUpdateTip(CWnd* control) {
  if (!control || !control->m_hWnd) return 0;
  // The tip window is made on first use and kept until the destructor.
  if (!m_tip) {
    m_tip = new CPxUiTextTip;
    m_tip->Create(this);
  }
  const UINT id = static_cast<UINT>(control->GetDlgCtrlID());
  PxUiTipRequest request;
  ::GetCursorPos(&request.point);
  control->ScreenToClient(&request.point);
  // The control's answer decides the course: 1 or 7 leaves a visible tip as it is, 0 shows none, 1
  // or 4 leads to a text tip, and the rest let the control draw the tip itself.
  const int kind = static_cast<int>(PxUiNotify(control, id, 6, &request));
  if ((kind == 1 || kind == 7) && m_tip->m_hWnd && m_tip->IsWindowVisible()) return 0;
  m_tip->HideTip();
  if (kind == 0 || isWindowClass(control->m_hWnd, L"Edit") || !PxUiNotify(control, id, 9, &request)) return 0;
  PxUiNotify(control, id, 8, &request);
  CRect rect(request.rect);
  if (rect.IsRectEmpty()) return 0;
  // The rectangle was filled in by the control in its own client coordinates, while the tip is
  // placed on the screen.
  control->ClientToScreen(&rect);
  if (kind == 1 || kind == 4) {
    PxUiNotify(control, id, 7, &request);
    if (request.text.IsEmpty()) return 0;
    m_tip->SetShowText(true);
    m_tip->SetTipText(request.text);
    rect.top += 1;
    rect.right += 4;
    rect.bottom += 6;
    m_tip->SetControl(control);
    m_tip->ShowAt(rect);
    return 1;
  }
  m_tip->SetShowText(false);
  m_tip->SetControl(control);
  m_tip->ShowAt(rect);
  CClientDC dc(m_tip);
  // The tip is already on screen when the control draws into it. The context is a local object, so
  // the control must not keep the pointer after the call.
  request.dc = &dc;
  PxUiNotify(control, id, 10, &request);
  return 1;
}
