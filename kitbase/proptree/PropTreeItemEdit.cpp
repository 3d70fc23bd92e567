// The property tree's edit, static, edit-with-button and edit-with-spin items.
#include <kitbase/proptree/PropTree.h>
#include <kitbase/proptree/PropTreeItemEdit.h>

#include <host/NumberText.h>
#include <host/ui/MainFrame.h>

#include <mfc/WinApp.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cwchar>

namespace {

// Trailing zeros of a decimal text, then its trailing point.
void trimDecimalZeros(CString& text) {
  // Text without a point is left alone, so "100" keeps its zeros, and so is text that starts with
  // the point. "12.500" becomes "12.5"; "3.000" becomes "3." here and "3" in the next step.
  if (text.Find(L'.') <= 0) return;
  text.TrimRight(L'0');
  if (!text.IsEmpty() && text[text.GetLength() - 1] == L'.') text.Delete(text.GetLength() - 1);
}

CString maskedCopy(const CString& text) { return CString(L'*', text.GetLength()); }

// Adds to the text instead of replacing it, and adds nothing unless kvdbRToS returns 5100. Both
// SetItemValue(double) overloads go through here, so a number set on an item that already has text
// follows that text.
void appendDrawingNumber(CString& text, double value) {
  wchar_t buffer[256] = {};
  if (kvdbRToS(value, -1, -1, buffer) == 5100) text += buffer;
}

// The height of "|" in the control's font: the edit's line height.
int barHeightOf(CWnd& control) {
  CClientDC dc(&control);
  CFont* font = control.GetFont();
  // The control's font has to be selected before measuring, or the height would be that of the
  // DC's default font. The old font goes back before the DC is released.
  CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
  const int height = dc.GetTextExtent(CString(L"|")).cy;
  if (oldFont) dc.SelectObject(oldFont);
  return height;
}

// A whole number of the int range, or a real: an optional leading '-',
// digits and, for a real, at most one point. Empty text, a lone sign or a
// second point is no number.
bool isNumberText(const CString& text, bool real) {
  // A sign counts only at index 0, so "-12" passes and "1-2" does not. Real text may start or end
  // with the point, as in ".5" or "5.", because one digit anywhere is enough.
  int digits = 0, points = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t ch = text[i];
    if (ch >= L'0' && ch <= L'9')
      ++digits;
    else if (ch == L'.' && real)
      ++points;
    else if (!(ch == L'-' && i == 0))
      return false;
  }
  if (digits == 0 || points > 1) return false;
  if (real) return true;
  // wcstoll does not reset errno on success, so it is cleared first. The 64-bit parse reads
  // "2147483648" whole and the INT_MAX test then refuses it; a number too long even for 64 bits
  // sets ERANGE.
  errno = 0;
  const long long value = std::wcstoll(text.GetString(), nullptr, 10);
  return errno != ERANGE && value >= INT_MIN && value <= INT_MAX;
}

// Enter on a category, or nothing focused: the key does nothing.
bool advanceRefused(CPropTree* tree, bool enter) {
  // A null tree counts as nothing focused, so the key handlers pass m_owner unchecked. Tab on a
  // category is not refused, just Enter.
  CPropTreeItem* focused = tree ? tree->GetFocusedItem() : nullptr;
  return !focused || (enter && focused->IsRootLevel());
}

}  // namespace

// ---------------------------------------------------------------- edit item

BEGIN_MESSAGE_MAP(CPropTreeItemEdit, CEdit)
  ON_WM_GETDLGCODE()
  ON_WM_KEYDOWN()
  ON_CONTROL_REFLECT(EN_KILLFOCUS, &CPropTreeItemEdit::OnKillfocus)
END_MESSAGE_MAP()

CPropTreeItemEdit::CPropTreeItemEdit() { m_itemClass = kTreeItemEdit; }

CPropTreeItemEdit::~CPropTreeItemEdit() = default;

void CPropTreeItemEdit::SetItemValue(LONG_PTR value) {
  // The integer format carries the number itself, not an address, so it is handled before the null
  // test; after it, zero could not be set.
  if (m_format == kInteger) {
    m_text.Format(L"%d", static_cast<int>(value));
    return;
  }
  if (!value) return;
  if (m_format == kReal) {
    m_real = *reinterpret_cast<const double*>(value);
    // Large values switch to exponent form: 12345678901 shows as 1.234568E+10. The early return
    // also keeps trimDecimalZeros away from the exponent, where it would cut "E+10" down to "E+1".
    if (std::fabs(m_real) > 1e10) {
      m_text.Format(L"%E", m_real);
      return;
    }
    CString format;
    // The number of decimals is built into the format: 4 gives "%0.4f", so 2.5 prints as "2.5000"
    // and is trimmed to "2.5".
    format.Format(L"%%0.%df", m_decimals);
    m_text.Format(format, m_real);
    trimDecimalZeros(m_text);
    return;
  }
  m_text = reinterpret_cast<const wchar_t*>(value);
}

void CPropTreeItemEdit::SetItemValue(double value) { appendDrawingNumber(m_text, value); }

void CPropTreeItemEdit::SetItemValue(const char* text) { m_text = text ? CString(text) : CString(); }

void CPropTreeItemEdit::SetItemMul() {
  CPropTreeItem::SetItemMul();
  m_text = m_mulText;
}

// Centres an edit one text line high in the value cell, then moves it one pixel down. With a 20
// pixel cell and a 16 pixel line the top is (20 - 16) / 2 + 1 = 3 pixels below the cell's. The
// window must exist, since the line height is measured on it.
void CPropTreeItemEdit::place(UINT flags) {
  const int cy = barHeightOf(*this);
  const CRect& value = m_rcAttribute;
  SetWindowPos(nullptr, value.left, value.top + (value.Height() - cy) / 2 + 1, value.Width(), cy, flags);
}

// The window is created on the first activation and reused later, so the password character and
// the text are set again on every pass. The focus comes last, when the text and position are
// ready; from then on, losing it runs CommitChanges.
void CPropTreeItemEdit::OnActivate() {
  if (!m_owner) return;
  if (!m_hWnd) {
    if (!CEdit::Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_WANTRETURN, m_rcAttribute, m_owner->GetCtrlParent(),
                       GetCtrlID()))
      return;
    SetFont(CPropTree::GetNormalFont());
  }
  SetPasswordChar(m_password ? L'*' : 0);
  SetWindowText(m_text);
  if (m_readOnly) {
    // Hidden, yet it takes the focus and so the navigation keys.
    place(SWP_HIDEWINDOW);
  } else {
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
    place(SWP_SHOWWINDOW | SWP_NOZORDER);
  }
  SetFocus();
}

void CPropTreeItemEdit::OnMove() {
  if (m_hWnd) place(SWP_NOACTIVATE | SWP_NOZORDER);
}

void CPropTreeItemEdit::OnRefresh() {
  if (m_hWnd) SetWindowText(m_text);
}

void CPropTreeItemEdit::OnCommit() {
  if (!m_hWnd) return;
  ShowWindow(SW_HIDE);
  GetWindowText(m_text);
}

// Also runs when the edit loses the focus. Until OnCommit, m_text holds the value from before
// editing, so comparing it with the typed text shows whether anything changed. Text that is no
// number under a numeric format is replaced by the stored text. Text equal to m_mulText, ignoring
// case, does not count as a change, so what SetItemMul put there is not committed as a value.
void CPropTreeItemEdit::CommitChanges() {
  if (m_owner) m_owner->SetFocusedItem(nullptr);
  if (!m_hWnd) {
    m_activated = FALSE;
    return;
  }
  CString typed;
  GetWindowText(typed);
  if ((m_format == kInteger || m_format == kReal) && !isNumberText(typed, m_format == kReal)) {
    OnRefresh();
    return;
  }
  if (typed.CompareNoCase(m_mulText) != 0 && typed != m_text) {
    CPropTreeItem::CommitChanges();
    return;
  }
  ShowWindow(SW_HIDE);
}

void CPropTreeItemEdit::DrawAttribute(CDC* dc, const RECT& rc) {
  const bool readOnly = IsReadOnly() != FALSE;
  drawValueText(dc, rc, m_password ? maskedCopy(m_text) : m_text,
                readOnly ? CPropTree::GetThinFont() : CPropTree::GetNormalFont(),
                readOnly ? ::GetSysColor(COLOR_GRAYTEXT) : 0);
}

// DLGC_WANTALLKEYS makes a dialog hand Tab and Enter to OnKeyDown instead of using them for its
// own navigation.
UINT CPropTreeItemEdit::OnGetDlgCode() { return CEdit::OnGetDlgCode() | DLGC_WANTALLKEYS; }

// Returning before the base call swallows the key. That happens to Tab and Enter when
// advanceRefused says so, and to Down in an editable item; Down moves on just from a read-only
// one.
void CPropTreeItemEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  switch (key) {
    case VK_TAB:
    case VK_RETURN:
      if (advanceRefused(m_owner, key == VK_RETURN)) return;
      AdvanceFocus(this);
      break;
    case VK_DOWN: {
      CPropTreeItem* focused = m_owner ? m_owner->GetFocusedItem() : nullptr;
      if (!focused || !focused->IsReadOnly()) return;
      AdvanceFocus(this);
      break;
    }
    default: break;
  }
  CEdit::OnKeyDown(key, repeat, flags);
}

// ---------------------------------------------------------------- static item

BEGIN_MESSAGE_MAP(CPropTreeItemStatic, CEdit)
  ON_WM_GETDLGCODE()
  ON_CONTROL_REFLECT(EN_KILLFOCUS, &CPropTreeItemStatic::OnKillfocus)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CPropTreeItemStatic::CPropTreeItemStatic() {
  m_itemClass = kTreeItemStatic;
  // Unlike the edit item, this class has no read-only flag of its own and uses the one in the base
  // class.
  CPropTreeItem::ReadOnly(TRUE);
}

CPropTreeItemStatic::~CPropTreeItemStatic() = default;

void CPropTreeItemStatic::SetItemValue(LONG_PTR value) {
  if (!value) return;
  m_text = reinterpret_cast<const wchar_t*>(value);
  trimDecimalZeros(m_text);
}

void CPropTreeItemStatic::SetItemValue(const char* text) {
  m_text = text ? CString(text) : CString();
  if (m_text.GetLength() != 1) trimDecimalZeros(m_text);
}

void CPropTreeItemStatic::SetItemValue(double value) { appendDrawingNumber(m_text, value); }

void CPropTreeItemStatic::SetItemMul() {
  CPropTreeItem::SetItemMul();
  m_text = m_mulText;
}

// The window stays hidden and the row shows what DrawAttribute paints. It exists to hold the
// keyboard focus, so that OnKeyDown receives the navigation keys.
void CPropTreeItemStatic::OnActivate() {
  if (!m_owner) return;
  if (!m_hWnd) {
    if (!CEdit::Create(WS_CHILD | WS_VISIBLE | ES_READONLY, m_rcAttribute, m_owner->GetCtrlParent(), GetCtrlID()))
      return;
    SetFont(CPropTree::GetNormalFont());
  }
  SetPasswordChar(0);
  SetWindowText(m_text);
  const CRect& value = m_rcAttribute;
  SetWindowPos(nullptr, value.left, value.top, value.Width(), value.Height(), SWP_HIDEWINDOW);
  SetFocus();
}

// Nothing can be typed here, so there is no text to compare, and the base commit runs whether or
// not the window was ever created.
void CPropTreeItemStatic::CommitChanges() {
  if (m_owner) m_owner->SetFocusedItem(nullptr);
  if (m_hWnd) ShowWindow(SW_HIDE);
  CPropTreeItem::CommitChanges();
}

void CPropTreeItemStatic::DrawAttribute(CDC* dc, const RECT& rc) {
  drawValueText(dc, rc, m_text, CPropTree::GetNormalFont(), ::GetSysColor(COLOR_BACKGROUND));
}

UINT CPropTreeItemStatic::OnGetDlgCode() { return CEdit::OnGetDlgCode() | DLGC_WANTALLKEYS; }

// There is no visible caret to move, so all four arrows navigate too. Up and Left pass true to
// AdvanceFocus, the other keys false.
void CPropTreeItemStatic::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (advanceRefused(m_owner, key == VK_RETURN)) return;
      AdvanceFocus(this, key == VK_UP || key == VK_LEFT);
      break;
    default: break;
  }
  CEdit::OnKeyDown(key, repeat, flags);
}

// ---------------------------------------------------------------- in-place edit

BEGIN_MESSAGE_MAP(CPropTreeInPlaceEdit, CEdit)
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
END_MESSAGE_MAP()

void CPropTreeInPlaceEdit::PreSubclassWindow() {
  // The first argument of ModifyStyle removes bits and the second adds them. This runs once, as
  // the window is attached, so SetEditReadOnly and SetPassword have to be called before the first
  // activation for the styles to follow them.
  ModifyStyle(m_readOnly ? 0 : ES_READONLY, m_readOnly ? ES_READONLY : 0);
  ModifyStyle(m_password ? 0 : ES_PASSWORD, m_password ? ES_PASSWORD : 0);
  CEdit::PreSubclassWindow();
}

void CPropTreeInPlaceEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // SendMessage returns after the container has handled the key; its answer is ignored and CEdit
  // gets the key as well.
  if ((key == VK_RETURN || key == VK_TAB) && GetParent())
    GetParent()->SendMessage(kPropTreeInPlaceEditReturn, 0, key == VK_TAB ? 1 : 0);
  CEdit::OnKeyDown(key, repeat, flags);
}

// Judges a character against the text and selection as they are before it is inserted. With a bare
// caret, start equals end.
bool CPropTreeInPlaceEdit::accepts(wchar_t ch) {
  if (m_mode == kAnyText) return true;
  CString text;
  GetWindowText(text);
  int start = 0, end = 0;
  GetSel(start, end);
  const bool digit = ch >= L'0' && ch <= L'9';
  const bool backspace = ch == L'\b';
  const int minus = text.Find(L'-');
  const int point = text.Find(L'.');
  const bool selection = end > start;
  // A minus belongs at index 0, so a selection that starts there covers an existing minus and may
  // replace it.
  const bool minusAllowed = start == 0 && (minus < 0 || selection);
  // A second point is refused unless the selection covers the first. In "1.5" with the point
  // selected, start 1 and end 2 enclose index 1, so a new point may replace it.
  const bool pointAllowed = point < 0 || (selection && start <= point && point < end);
  switch (m_mode) {
    case kSignedInteger:
      return (ch == L'-' && minusAllowed) || digit || backspace;
    case kUnsignedInteger:
      return digit || backspace;
    case kSignedReal:
      if (ch == L'-') return minusAllowed;
      // In "-12" with the caret at 0 a digit would land before the sign, so it is refused. With a
      // selection from 0 the sign is overwritten, and the digit is accepted.
      if (digit) return !(minus >= 0 && !selection && start == 0);
      if (backspace) return true;
      if (ch == L'.') return pointAllowed && (minus < 0 || start > 0 || (start == 0 && selection));
      return false;
    case kUnsignedReal:
      // An unsigned real cannot begin with the point: ".5" has to be typed as "0.5".
      return digit || backspace || (ch == L'.' && start > 0 && pointAllowed);
    default:
      return true;
  }
}

void CPropTreeInPlaceEdit::OnChar(UINT key, UINT repeat, UINT flags) {
  // Leaving out the base call is what drops a refused character.
  if (accepts(static_cast<wchar_t>(key))) CEdit::OnChar(key, repeat, flags);
}

// ---------------------------------------------------------------- containers

BEGIN_MESSAGE_MAP(CPropTreeItemEditContainer, CWnd)
  ON_MESSAGE(kPropTreeInPlaceEditReturn, &CPropTreeItemEditContainer::OnPropTreeInPlaceEditReturn)
END_MESSAGE_MAP()

CPropTreeItemEditContainer::~CPropTreeItemEditContainer() = default;

// Creates the outer window and its edit; the derived OnActivate adds the second control. Child id
// 1 here and id 2 there are the ids the derived message maps match. The edit starts with an empty
// rectangle and gets its size from place().
BOOL CPropTreeItemEditContainer::createContainer() {
  if (m_hWnd) return TRUE;
  if (!m_owner) return FALSE;
  LPCWSTR className = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
  if (!CWnd::CreateEx(0, className, L"", WS_CHILD | WS_VISIBLE, m_rcAttribute, m_owner->GetCtrlParent(), GetCtrlID()))
    return FALSE;
  if (!m_edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 1)) return FALSE;
  m_edit.SetFont(CPropTree::GetNormalFont());
  return TRUE;
}

int CPropTreeItemEditContainer::barHeight() { return barHeightOf(m_edit); }

BOOL CPropTreeItemEditContainer::DestroyWindow() {
  if (m_edit.m_hWnd) m_edit.DestroyWindow();
  if (sideControl().m_hWnd) sideControl().DestroyWindow();
  return m_hWnd ? CWnd::DestroyWindow() : TRUE;
}

void CPropTreeItemEditContainer::SetItemValue(const char* text) {
  // The text is kept twice, here and in both OnCommit methods. The button item's GetItemValue
  // reads the copy in m_edit, while painting and CommitChanges use m_text, so a change to one must
  // reach the other.
  m_edit.SetItemValue(text);
  m_text = m_edit.GetValue();
}

void CPropTreeItemEditContainer::CommitChanges() {
  if (!m_hWnd) {
    m_activated = FALSE;  // a read-only item opened nothing
    return;
  }
  if (m_owner) m_owner->SetFocusedItem(nullptr);
  CString typed;
  m_edit.GetWindowText(typed);
  // m_text still holds the value from before editing. Unchanged text closes the editor without the
  // base commit.
  if (typed != m_text) {
    CPropTreeItem::CommitChanges();
    return;
  }
  m_activated = FALSE;
  ShowWindow(SW_HIDE);
}

void CPropTreeItemEditContainer::DrawAttribute(CDC* dc, const RECT& rc) {
  const bool readOnly = IsReadOnly() != FALSE;
  drawValueText(dc, rc, shownText(), readOnly ? CPropTree::GetThinFont() : CPropTree::GetNormalFont(),
                readOnly ? ::GetSysColor(COLOR_GRAYTEXT) : 0);
}

LRESULT CPropTreeItemEditContainer::OnPropTreeInPlaceEditReturn(WPARAM, LPARAM lParam) {
  // lParam 0 means Enter, the key that is refused on a category.
  if (advanceRefused(m_owner, lParam == 0)) return -1;
  AdvanceFocus(&m_edit);
  return 0;
}

// ---------------------------------------------------------------- edit with button

BEGIN_MESSAGE_MAP(CPropTreeItemEditButtonWnd, CPropTreeItemEditContainer)
  ON_EN_KILLFOCUS(1, &CPropTreeItemEditButtonWnd::OnKillfocusEdit)
  ON_BN_KILLFOCUS(2, &CPropTreeItemEditButtonWnd::OnKillfocusButton)
  ON_BN_CLICKED(2, &CPropTreeItemEditButtonWnd::OnClickedButton)
END_MESSAGE_MAP()

CPropTreeItemEditButtonWnd::CPropTreeItemEditButtonWnd() { m_itemClass = kTreeItemEditButton; }

CPropTreeItemEditButtonWnd::~CPropTreeItemEditButtonWnd() {
  // This cannot be left to the base class: DestroyWindow calls sideControl(), which is pure
  // virtual there, and m_button must still exist. The spin item does the same for m_spin.
  if (m_hWnd) DestroyWindow();
}

// Masks the painted row only. The characters in the open edit are governed by
// CPropTreeInPlaceEdit::SetPassword.
CString CPropTreeItemEditButtonWnd::shownText() const { return m_masked ? maskedCopy(m_text) : m_text; }

// The container is sized first because its children are laid out from its client area. A cell of
// 100 by 20 gives a container of 101 by 20, an edit from 0 to 79 and a button from 79 to 101,
// which is the row height plus 2.
void CPropTreeItemEditButtonWnd::place(UINT flags) {
  const CRect& value = m_rcAttribute;
  SetWindowPos(nullptr, value.left, value.top, value.Width() + 1, value.Height(), flags);
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  const int h = client.Height();
  m_rcEdit.SetRect(0, 0, w - h - 2, h);
  m_rcButton.SetRect(w - h - 2, 0, w, h);
  const int cy = barHeight();
  m_edit.SetWindowPos(nullptr, m_rcEdit.left, m_rcEdit.top + (m_rcEdit.Height() - cy) / 2 + 1, m_rcEdit.Width(), cy,
                      flags);
  m_button.SetWindowPos(nullptr, m_rcButton.left, m_rcButton.top, m_rcButton.Width(), m_rcButton.Height(), flags);
}

void CPropTreeItemEditButtonWnd::OnActivate() {
  if (IsReadOnly() || !m_owner) return;
  if (!m_hWnd) {
    if (!createContainer()) return;
    // BS_NOTIFY is needed for the button to send BN_KILLFOCUS, on which OnKillfocusButton depends.
    if (!m_button.Create(L"...", WS_CHILD | WS_VISIBLE | BS_NOTIFY | (m_bitmapId ? BS_BITMAP : 0), CRect(0, 0, 0, 0),
                         this, 2))
      return;
    m_button.SetFont(CPropTree::GetNormalFont());
    if (m_bitmapId) {
      CWinApp* app = kvedGetZarnWinApp();
      HANDLE bitmap = ::LoadImageW(app ? app->m_hInstance : nullptr, MAKEINTRESOURCEW(m_bitmapId), IMAGE_BITMAP, 0, 0,
                                   LR_LOADMAP3DCOLORS);
      if (bitmap) m_button.SetBitmap(static_cast<HBITMAP>(bitmap));
    }
  }
  place(SWP_SHOWWINDOW | SWP_NOZORDER);
  m_edit.SetWindowText(m_text);
  if (!m_edit.IsReadOnly()) {
    m_edit.SetSel(0, -1);
    m_edit.SendMessage(EM_SCROLLCARET);
    m_edit.SetFocus();
  }
}

void CPropTreeItemEditButtonWnd::OnMove() {
  if (m_hWnd) place(SWP_NOACTIVATE | SWP_NOZORDER);
}

void CPropTreeItemEditButtonWnd::OnCommit() {
  if (!m_hWnd) return;
  ShowWindow(SW_HIDE);
  m_edit.GetWindowText(m_text);
  m_edit.SetValue(m_text);
}

void CPropTreeItemEditButtonWnd::OnKillfocusEdit() {
  // Going from the edit to its own button does not leave the item. A commit at this point could
  // hide the container before the click is complete.
  if (CWnd::GetFocus() == &m_button) return;
  CommitChanges();
}

void CPropTreeItemEditButtonWnd::OnKillfocusButton() {
  // Focus returning to the edit keeps the item open. A null focus means that no window of this
  // thread has it; the item is then committed, but PTN_EDITFOCUSLOST is not sent.
  CWnd* focus = CWnd::GetFocus();
  if (focus && focus->m_hWnd == m_edit.m_hWnd) return;
  CommitChanges();
  if (focus && m_owner) m_owner->SendNotify(PTN_EDITFOCUSLOST, this);
}

void CPropTreeItemEditButtonWnd::OnClickedButton() {
  // A callback takes the place of the PTN_ITEMBUTTONCLICK notification, and the item is refreshed
  // once it returns.
  if (m_callback) {
    m_callback(this, GetItemExtendData());
    if (m_owner) m_owner->RefreshItems(this);
    return;
  }
  if (m_owner) m_owner->SendNotify(PTN_ITEMBUTTONCLICK, this);
}

// ---------------------------------------------------------------- edit with spin

BEGIN_MESSAGE_MAP(CPropTreeItemEditSpinWnd, CPropTreeItemEditContainer)
  ON_EN_KILLFOCUS(1, &CPropTreeItemEditSpinWnd::OnKillfocusEdit)
END_MESSAGE_MAP()

CPropTreeItemEditSpinWnd::CPropTreeItemEditSpinWnd() { m_itemClass = kTreeItemEditSpin; }

CPropTreeItemEditSpinWnd::~CPropTreeItemEditSpinWnd() {
  if (m_hWnd) DestroyWindow();
}

void CPropTreeItemEditSpinWnd::SetItemMul() {
  CPropTreeItem::SetItemMul();
  m_text = m_mulText;
}

// Here the container is one text line high, not the full cell. With a line of 16 and a cell 100
// wide it is 101 wide, the edit runs from 0 to 69 and the spin from 71 to 101, shifted up by 2.
void CPropTreeItemEditSpinWnd::place(UINT flags) {
  const int cy = barHeight();
  const CRect& value = m_rcAttribute;
  SetWindowPos(nullptr, value.left, value.top + (value.Height() - cy) / 2 + 1, value.Width() + 1, cy, flags);
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  m_rcEdit.SetRect(0, 0, w - 2 * cy, cy);
  m_rcSpin.SetRect(w - 2 * cy + 2, -2, w, cy - 2);
  m_edit.SetWindowPos(nullptr, m_rcEdit.left, m_rcEdit.top, m_rcEdit.Width(), m_rcEdit.Height(), flags);
  m_spin.SetWindowPos(nullptr, m_rcSpin.left, m_rcSpin.top, m_rcSpin.Width(), m_rcSpin.Height(), flags);
}

void CPropTreeItemEditSpinWnd::OnActivate() {
  if (!m_owner) return;
  if (!m_hWnd) {
    if (!createContainer()) return;
    if (!m_spin.Create(WS_CHILD | WS_VISIBLE | UDS_HORZ, CRect(0, 0, 0, 0), this, 2)) return;
    m_spin.SetFont(CPropTree::GetNormalFont());
    // Without UDS_SETBUDDYINT the spin does not write its position into the edit by itself.
    m_spin.SetBuddy(&m_edit);
  }
  place(SWP_SHOWWINDOW | SWP_NOZORDER);
  // The message takes the upper bound in the low word and the lower bound in the high word, 16
  // bits each, so both bounds must fit a short.
  m_spin.SendMessage(UDM_SETRANGE, 0, MAKELPARAM(m_upper, m_lower));
  m_edit.SetWindowText(m_text);
  m_edit.SetSel(0, -1);
  m_edit.SendMessage(EM_SCROLLCARET);
  m_edit.SetFocus();
  // Sent last, so a handler finds the controls placed, the range set and the text filled in.
  m_owner->SendNotify(PTN_SPINACTIVATED, this);
}

void CPropTreeItemEditSpinWnd::OnMove() {
  if (m_hWnd) place(SWP_NOACTIVATE | SWP_NOZORDER);
}

void CPropTreeItemEditSpinWnd::OnCommit() {
  if (!m_hWnd) return;
  ShowWindow(SW_HIDE);
  m_spin.ShowWindow(SW_HIDE);
  m_edit.GetWindowText(m_text);
  m_edit.SetValue(m_text);
}

void CPropTreeItemEditSpinWnd::OnKillfocusEdit() {
  CWnd* focus = CWnd::GetFocus();
  // The spin is part of the item, so the edit stays open while the focus is there.
  if (focus && focus->m_hWnd == m_spin.m_hWnd) return;
  CommitChanges();
  if (focus && m_owner) m_owner->SendNotify(PTN_EDITFOCUSLOST, this);
}
