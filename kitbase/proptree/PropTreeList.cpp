// The property tree's list window: painting, scrolling, mouse and keys.
#include <kitbase/proptree/PropTree.h>

// Paints the tree's rows, scrolls them and turns mouse and keyboard input into focus, selection,
// expansion and editing. The items, the focused item, the scroll offset and the column position
// are held by m_owner; this window keeps the back buffer and the state of a column drag. A mouse
// press or key first commits an open editor, then moves the focus or selection and notifies the
// owner, whose nonzero answer to some notifications stops the step. After a change of size or
// expansion, UpdateResize runs before the repaint, so OnPaint draws with the adjusted scroll
// offset.
BEGIN_MESSAGE_MAP(CPropTreeList, CWnd)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_GETDLGCODE()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {
// Pixels for one scroll bar arrow click, and for one wheel message, which OnMouseWheel passes on
// as a line step.
constexpr int kTreeLineStep = 20;
}

CPropTreeList::CPropTreeList() = default;

CPropTreeList::~CPropTreeList() {
  if (m_hWnd) DestroyWindow();
}

BOOL CPropTreeList::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // CS_DBLCLKS is required for WM_LBUTTONDBLCLK to arrive at all.
  LPCWSTR className = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
  return CWnd::CreateEx(0, className, L"", style, rect, parent, id);
}

CFont* CPropTreeList::GetFont() { return m_owner ? CPropTree::GetNormalFont() : nullptr; }

// Also covers a null m_owner, which commitFocusedEdit and the handlers that call this first then
// use unchecked.
bool CPropTreeList::inputRefused() const {
  return !m_owner || m_owner->IsDisableInput() || !m_owner->m_hWnd || !m_owner->IsWindowEnabled();
}

void CPropTreeList::commitFocusedEdit() {
  CPropTreeItem* focused = m_owner->GetFocusedItem();
  if (focused && focused->IsActivated()) focused->CommitChanges();
}

void CPropTreeList::SaveCurItem() {
  if (inputRefused()) return;
  commitFocusedEdit();
}

void CPropTreeList::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // The order matters: UpdateWindow paints at once, so the buffer must already cover the new size
  // and UpdateResize must already have adjusted the scroll offset.
  RecreateBackBuffer(cx, cy);
  if (!m_owner) return;
  UpdateResize();
  Invalidate();
  UpdateWindow();
  m_owner->UpdateMoveAllItems();
}

void CPropTreeList::RecreateBackBuffer(int cx, int cy) {
  // The buffer is kept while it covers the window in both directions, so shrinking costs nothing.
  // Going from 300 by 200 to 250 by 220 makes a new one of 250 by 220.
  if (m_bufferWidth >= cx && m_bufferHeight >= cy) return;
  m_bufferWidth = cx;
  m_bufferHeight = cy;
  m_backBuffer.DeleteObject();
  CWindowDC screen(CWnd::GetDesktopWindow());
  m_backBuffer.CreateCompatibleBitmap(&screen, cx, cy);
}

// Reports the background as erased; OnPaint covers the whole client area from the buffer, so
// erasing would just add flicker.
BOOL CPropTreeList::OnEraseBkgnd(CDC*) { return TRUE; }

void CPropTreeList::OnPaint() {
  CPaintDC paint(this);
  if (!m_owner) return;
  CDC memory;
  memory.CreateCompatibleDC(&paint);
  CBitmap* oldBitmap = m_backBuffer.m_hObject ? memory.SelectObject(&m_backBuffer) : nullptr;
  m_owner->ClearVisibleList();
  CRect client;
  GetClientRect(&client);
  // A new memory DC has the white stock brush selected, so this fills the buffer with white and
  // removes the previous picture.
  memory.PatBlt(client.left, client.top, client.Width(), client.Height(), PATCOPY);
  CRect inner = client;
  inner.DeflateRect(2, 2);
  CRgn clip;
  clip.CreateRectRgnIndirect(&inner);
  memory.SelectClipRgn(&clip);
  LONG y = 0;
  // DrawItem returns the height it used, which becomes the start of the next item: returns of 20
  // and 40 put the third at 60. The root itself is not drawn, just its children.
  for (CPropTreeItem* item = m_owner->GetRootItem()->GetChild(); item; item = item->GetSibling())
    y += item->DrawItem(&memory, inner, 0, y);
  memory.SelectClipRgn(nullptr);
  CRect box;
  paint.GetClipBox(&box);
  paint.BitBlt(box.left, box.top, box.Width(), box.Height(), &memory, box.left, box.top, SRCCOPY);
  // The buffer bitmap is deselected before the DC goes away, since GDI does not delete a bitmap
  // that is still selected, and RecreateBackBuffer may need to.
  if (oldBitmap) memory.SelectObject(oldBitmap);
}

void CPropTreeList::UpdateResize() {
  if (!m_owner || !m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  CPropTreeItem* root = m_owner->GetRootItem();
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_PAGE | SIF_RANGE;
  info.nPage = static_cast<UINT>(client.Height() + 1);
  info.nMin = 0;
  info.nMax = root->GetTotalHeight() + root->GetHeight();
  // The whole tree fits in the window, so an offset left from a smaller window is dropped. For a
  // client height of 300 and a tree of 250, the page of 301 exceeds 250.
  if (static_cast<int>(info.nPage) > info.nMax) m_owner->SetOriginOffset(0);
  SetScrollInfo(SB_VERT, &info, TRUE);
  m_owner->SetColumn(m_owner->GetColumn());
}

void CPropTreeList::OnVScroll(UINT code, UINT pos, CScrollBar*) {
  if (!m_owner || !m_hWnd) return;
  // Taking the focus makes an open editor lose it, and so commit, before the rows move.
  SetFocus();
  CRect client;
  GetClientRect(&client);
  const int page = client.Height() + 1;
  int y = m_owner->GetOrigin().y;
  switch (code) {
    case SB_LINEUP: y -= kTreeLineStep; break;
    case SB_LINEDOWN: y += kTreeLineStep; break;
    case SB_PAGEUP: y -= page; break;
    case SB_PAGEDOWN: y += page; break;
    case SB_THUMBTRACK: y = static_cast<int>(pos); break;
    default: break;
  }
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  GetScrollInfo(SB_VERT, &info, SIF_RANGE);
  if (y < info.nMin) y = info.nMin;
  // Stops at the end of the content: with nMax 500 and a client height of 200 the page is 201, so
  // a step from 290 to 310 is cut back to 299.
  if (y > info.nMax - page) y = info.nMax - page;
  m_owner->SetOriginOffset(y);
  SCROLLINFO position{};
  position.cbSize = sizeof(position);
  position.fMask = SIF_POS;
  position.nPos = y;
  SetScrollInfo(SB_VERT, &position, TRUE);
  Invalidate();
}

BOOL CPropTreeList::OnMouseWheel(UINT, short delta, CPoint) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  GetScrollInfo(SB_VERT, &info, SIF_RANGE);
  CRect client;
  GetClientRect(&client);
  if (info.nMax - info.nMin >= client.Height()) {
    SetFocus();
    OnVScroll(delta < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
  }
  return TRUE;
}

void CPropTreeList::invertColumnLine(int x) {
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  // PATINVERT with the DC's white brush inverts the pixels, so a second call with the same x
  // restores them. Each line drawn during a drag must therefore be erased at the position where it
  // was drawn.
  dc.PatBlt(x - 1, 0, 2, client.Height(), PATINVERT);
}

void CPropTreeList::toggleExpand(CPropTreeItem* item) {
  // A nonzero answer from the owner vetoes the change. CheckVisibleFocus comes after UpdateWindow,
  // once the rows have been painted in their new state.
  if (!item || m_owner->SendNotify(PTN_ITEMEXPANDING, item)) return;
  item->Expand(!item->IsExpanded());
  UpdateResize();
  Invalidate();
  UpdateWindow();
  CheckVisibleFocus();
}

// The caller passes the item focused earlier, because SetFocusedItem overwrites it and
// PTN_SELCHANGE is sent only for a real change.
void CPropTreeList::selectAndFocus(CPropTreeItem* item, CPropTreeItem* before) {
  m_owner->SelectItems(nullptr, FALSE);
  m_owner->SetFocusedItem(item);
  item->Select();
  if (item != before) m_owner->SendNotify(PTN_SELCHANGE, item);
}

void CPropTreeList::OnLButtonDown(UINT, CPoint point) {
  if (inputRefused()) return;
  // Read before SetFocus: an editor losing the focus commits and clears the owner's focused item,
  // and a click on the same row would then look like a selection change.
  CPropTreeItem* before = m_owner->GetFocusedItem();
  SetFocus();
  const LONG hit = m_owner->HitTest(point);
  // The focus move may already have committed it through its own focus loss.
  if (before && before->IsActivated()) before->CommitChanges();
  CPropTreeItem* item = m_owner->FindItem(point);
  switch (hit) {
    case HTPROPTREE_COLUMN:
      if (m_owner->SendNotify(PTN_COLUMNCLICK, nullptr)) return;
      m_dragging = TRUE;
      // With the mouse captured, the drag still gets its moves and the button release outside the
      // window.
      SetCapture();
      m_dragPosition = m_owner->GetColumn();
      invertColumnLine(m_dragPosition);
      return;
    case HTPROPTREE_EXPAND:
      if (item && item->GetChild()) toggleExpand(item);
      break;
    case HTPROPTREE_CHECKBOX:
      if (!item) return;
      item->Check(!item->IsChecked());
      m_owner->SendNotify(PTN_CHECKCLICK, item);
      Invalidate();
      return;
    default: break;
  }
  m_owner->SelectItems(nullptr, FALSE);
  if (!item) {
    m_owner->SetFocusedItem(nullptr);
    m_owner->SendNotify(PTN_SELCHANGE, nullptr);
    Invalidate();
    return;
  }
  m_owner->SetFocusedItem(item);
  item->Select();
  if (item != before) m_owner->SendNotify(PTN_SELCHANGE, item);
  if (item->IsRootLevel()) return;
  // The mouse does not open read-only items. Tab in OnKeyDown has no such test, which is how
  // static items come to take the focus.
  if (m_owner->SendNotify(PTN_PROPCLICK, item) || item->IsReadOnly()) return;
  item->Activate();
}

void CPropTreeList::OnLButtonUp(UINT, CPoint point) {
  if (!m_dragging) return;
  // Erases the drag line at its last position before the column moves and the window is repainted.
  invertColumnLine(m_dragPosition);
  m_dragging = FALSE;
  ::ReleaseCapture();
  m_owner->SetColumn(point.x);
  m_owner->UpdateMoveAllItems();
  Invalidate();
}

// Windows sends this in place of the second button press, so the check box and expand cases repeat
// what OnLButtonDown did for the first one.
void CPropTreeList::OnLButtonDblClk(UINT, CPoint point) {
  if (inputRefused()) return;
  CPropTreeItem* item = m_owner->FindItem(point);
  if (!item || !item->GetChild()) return;
  const LONG hit = m_owner->HitTest(point);
  switch (hit) {
    case HTPROPTREE_COLUMN: return;
    case HTPROPTREE_CHECKBOX:
      item->Check(!item->IsChecked());
      m_owner->SendNotify(PTN_CHECKCLICK, item);
      Invalidate();
      return;
    case HTPROPTREE_ATTRIBUTE:
      if (!item->IsRootLevel()) return;
      [[fallthrough]];
    case HTPROPTREE_LABEL:
      selectAndFocus(item, m_owner->GetFocusedItem());
      break;
    default: break;
  }
  toggleExpand(item);
}

void CPropTreeList::OnMouseMove(UINT, CPoint point) {
  if (m_dragging) {
    invertColumnLine(m_dragPosition);
    invertColumnLine(point.x);
    m_dragPosition = point.x;
  }
  if (!m_owner) return;
  CPropTreeItem* item = m_owner->FindItem(point);
  if (!item) return;
  if (item->IsNeedTip())
    m_owner->GetTitleTip()->Show(item);
  else
    m_owner->GetTitleTip()->Hide();
}

BOOL CPropTreeList::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  if (m_owner && hitTest == HTCLIENT) {
    POINT at;
    ::GetCursorPos(&at);
    ScreenToClient(&at);
    const LONG hit = m_owner->HitTest(at);
    if (hit == HTPROPTREE_COLUMN) {
      ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
      return TRUE;
    }
    if (hit == HTPROPTREE_EXPAND || hit == HTPROPTREE_CHECKBOX) {
      ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
      return TRUE;
    }
  }
  return CWnd::OnSetCursor(window, hitTest, message);
}

// Drops the focus and selection when the focused row can no longer be seen, for instance after its
// parent was collapsed.
void CPropTreeList::CheckVisibleFocus() {
  CPropTreeItem* focused = m_owner ? m_owner->GetFocusedItem() : nullptr;
  if (!focused || m_owner->IsItemVisible(focused)) return;
  focused->Select(FALSE);
  m_owner->SetFocusedItem(nullptr);
  m_owner->SendNotify(PTN_SELCHANGE, nullptr);
  Invalidate();
}

// Right opens a closed item and Left closes an open one. If there is nothing to open or close, or
// the owner vetoes it, the focus moves to the next or previous row instead.
void CPropTreeList::expandOrMove(bool expand) {
  CPropTreeItem* focused = m_owner->GetFocusedItem();
  if (!focused) return;
  if (!m_owner->SendNotify(PTN_ITEMEXPANDING, focused) && focused->GetChild() &&
      (expand ? !focused->IsExpanded() : focused->IsExpanded() != FALSE)) {
    focused->Expand(expand);
    UpdateResize();
    Invalidate();
    UpdateWindow();
    CheckVisibleFocus();
    return;
  }
  if (expand ? m_owner->FocusNext() : m_owner->FocusPrev()) Invalidate();
}

void CPropTreeList::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (inputRefused()) return;
  CPropTreeItem* focused = m_owner->GetFocusedItem();
  if (focused && focused->IsActivated()) focused->CommitChanges();
  CPropTreeItem* moved = nullptr;
  switch (key) {
    case VK_TAB: {
      if (focused) {
        CPropTreeItem* next = m_owner->FocusNext();
        if (!next) return;
        if (next->IsRootLevel()) {
          m_owner->SetFocusedItem(next);
          return;
        }
        SetFocus();
        m_owner->SelectItems(nullptr, FALSE);
        next->Select();
        m_owner->SendNotify(PTN_SELCHANGE, next);
        if (!m_owner->SendNotify(PTN_PROPCLICK, next)) next->Activate();
        // Set again at the end, since an editor that loses the focus along the way clears the
        // focused item in its CommitChanges.
        m_owner->SetFocusedItem(next);
      }
      CWnd::OnKeyDown(key, repeat, flags);
      return;
    }
    case VK_RETURN: {
      // Asked for again because the commit above may have cleared the focused item.
      CPropTreeItem* current = m_owner->GetFocusedItem();
      if (current && !current->IsRootLevel() && !current->IsReadOnly()) current->Activate();
      return;
    }
    case VK_END: moved = m_owner->FocusLast(); break;
    case VK_HOME: moved = m_owner->FocusFirst(); break;
    case VK_LEFT: expandOrMove(false); return;
    case VK_RIGHT: expandOrMove(true); return;
    case VK_UP: moved = m_owner->FocusPrev(); break;
    case VK_DOWN: moved = m_owner->FocusNext(); break;
    default: return;
  }
  if (moved) Invalidate();
}

UINT CPropTreeList::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS; }
