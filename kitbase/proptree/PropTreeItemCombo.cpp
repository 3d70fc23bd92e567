// The property tree's combo items.
#include <kitbase/proptree/PropTree.h>
#include <kitbase/proptree/PropTreeItemCombo.h>

#include <moduleframe/ResText.h>

#include <win32/GdiFonts.h>

#include <cstdlib>

namespace {

// Lets a tree row be edited through a combo box that is created hidden, laid over the value area
// on activation and hidden again on commit. A pick travels from the list through CommitChanges,
// which compares it with the stored value, to the base class and back into OnCommit, which stores
// it and tells the tree or the notify window. The first item kind compares item data, the second
// compares text. Both need an owner with a live list window before their window can be created,
// and both rely on the rectangle that the row's painting leaves behind.
struct BoolEntry {
  unsigned id;
  const wchar_t* builtIn;
  LONG_PTR data;
};

// The height of an entry and of the selection field: the icon-title font's.
int iconTitleRowHeight() {
  // Zeroed first, so a failed query gives a height of 2. An lfHeight of -12 gives 12 + 2 = 14.
  LOGFONTW font{};
  ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0);
  return std::abs(font.lfHeight) + 2;
}

// For a drop-down combo the window height includes the opened list, so activation passes row
// height plus drop-down height, by default 20 + 100 for the combo item and 20 + 200 for the
// multi-column one.
void placeOverValue(CWnd& control, const CRect& value, LONG height, UINT flags) {
  control.SetWindowPos(nullptr, value.left, value.top, value.Width() + 1, height, flags);
}

}  // namespace

// ---------------------------------------------------------------- combo item

BEGIN_MESSAGE_MAP(CPropTreeItemCombo, CComboBox)
  ON_WM_CREATE()
  ON_WM_GETDLGCODE()
  ON_WM_KEYDOWN()
  ON_CONTROL_REFLECT(CBN_SELCHANGE, &CPropTreeItemCombo::OnSelchange)
  ON_CONTROL_REFLECT(CBN_KILLFOCUS, &CPropTreeItemCombo::OnKillfocus)
END_MESSAGE_MAP()

CPropTreeItemCombo::CPropTreeItemCombo() { m_itemClass = kTreeItemCombo; }

CPropTreeItemCombo::~CPropTreeItemCombo() = default;

// Fails without an owner or before its list window exists. The empty rectangle is enough because
// OnActivate gives the control its place.
BOOL CPropTreeItemCombo::createWindow(DWORD style) {
  if (!m_owner || !m_owner->GetCtrlParent()->m_hWnd) return FALSE;
  return CComboBox::Create(style, CRect(0, 0, 0, 0), m_owner->GetCtrlParent(), GetCtrlID());
}

// An existing window is destroyed along with its entries, so the list must be filled again.
// Dropping WS_VISIBLE keeps the control hidden until activation, and CBS_HASSTRINGS lets an
// owner-drawn list return its entries' text.
BOOL CPropTreeItemCombo::CreateComboBox(DWORD style) {
  if (m_hWnd) CComboBox::DestroyWindow();
  return createWindow((style & ~WS_VISIBLE) | WS_CHILD | WS_VSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
}

// Reuses an existing window and replaces its entries. A type outside 1 to 5 leaves the list empty
// and still returns TRUE.
BOOL CPropTreeItemCombo::CreateComboBoxBool(int type) {
  if (!m_hWnd) {
    if (!createWindow(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT | CBS_HASSTRINGS))
      return FALSE;
    SetFont(CPropTree::GetNormalFont());
    m_itemClass = kTreeItemComboBool;
  }
  ResetContent();
  static const BoolEntry kLists[][2] = {
      {{20070, L"是", 1}, {20071, L"否", 0}},    // yes, no
      {{20072, L"开", 1}, {20073, L"关", 0}},    // on, off
      {{20074, L"可见", 0}, {20075, L"隐藏", 1}},  // visible, hidden
      {{20070, L"是", 0}, {20071, L"否", 1}},    // yes, no inverted
      {{20073, L"关", 0}, {20072, L"开", 1}},    // off, on
  };
  if (type < kYesNo || type > kOffOn) return TRUE;
  for (const BoolEntry& entry : kLists[type - 1]) {
    // With CBS_SORT an entry may land anywhere, so its data goes to the index AddString returns
    // and not to a running count.
    const int index = AddString(ResText(entry.id, entry.builtIn).load());
    if (index >= 0) SetItemData(index, static_cast<DWORD_PTR>(entry.data));
  }
  return TRUE;
}

// MeasureItem is empty, so the heights are set here: index -1 is the selection field, and index 0
// stands for every entry of a fixed-height list.
int CPropTreeItemCombo::OnCreate(LPCREATESTRUCT cs) {
  if (CComboBox::OnCreate(cs) == -1) return -1;
  const int height = iconTitleRowHeight();
  SetItemHeight(-1, static_cast<UINT>(height));
  SetItemHeight(0, static_cast<UINT>(height));
  return 0;
}

// Returns the first match when several entries share the data, and -1 for no match or no window.
int CPropTreeItemCombo::FindCBData(LONG_PTR data) {
  if (!m_hWnd) return -1;
  for (int i = 0; i < GetCount(); ++i)
    if (static_cast<LONG_PTR>(GetItemData(i)) == data) return i;
  return -1;
}

void CPropTreeItemCombo::SetItemValue(LONG_PTR value) {
  m_value = value;
  OnRefresh();
}

void CPropTreeItemCombo::OnRefresh() {
  const int index = FindCBData(m_value);
  // A value that matches no entry leaves the selection as it was.
  if (index >= 0) SetCurSel(index);
}

void CPropTreeItemCombo::SetItemMul() {
  CPropTreeItem::SetItemMul();
  if (!m_hWnd) return;
  int index = FindString(-1, m_mulText);
  if (index < 0) index = AddString(m_mulText);
  SetCurSel(index);
  // Comes after SetCurSel: as long as no entry carries -1, the refresh finds nothing and the mixed
  // entry stays selected. Any real pick then differs from -1 and is committed.
  SetItemValue(static_cast<LONG_PTR>(-1));
}

void CPropTreeItemCombo::OnActivate() {
  if (!m_hWnd) return;
  placeOverValue(*this, m_rcAttribute, GetHeight() + m_dropDownHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
  SetFocus();
  if (GetCount() > 0) ShowDropDown(TRUE);
}

// Only a shown editor follows its row, and SWP_NOACTIVATE keeps the move from activating it.
void CPropTreeItemCombo::OnMove() {
  if (m_hWnd && IsWindowVisible()) placeOverValue(*this, m_rcAttribute, GetHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Runs on CBN_KILLFOCUS as well as from AdvanceFocus. A real pick removes the mixed entry, and
// only data that differs from m_value reaches the base class; otherwise the control is just
// hidden.
void CPropTreeItemCombo::CommitChanges() {
  if (m_owner) m_owner->SetFocusedItem(nullptr);
  if (!m_hWnd) return;
  const int selected = GetCurSel();
  if (selected < 0) return;
  CString text;
  GetLBText(selected, text);
  if (text.CompareNoCase(m_mulText) != 0) {
    const LONG_PTR data = static_cast<LONG_PTR>(GetItemData(selected));
    const int various = FindStringExact(-1, m_mulText);
    if (various >= 0) {
      DeleteString(static_cast<UINT>(various));
      // The deletion shifts later entries, so the pick is found again by its text: with the mixed
      // entry at 0, a pick at 2 moves to 1.
      SetCurSel(FindStringExact(-1, text));
    }
    if (data != m_value) {
      CPropTreeItem::CommitChanges();
      return;
    }
  }
  ShowWindow(SW_HIDE);
}

void CPropTreeItemCombo::OnCommit() {
  const int selected = m_hWnd ? GetCurSel() : -1;
  // Stored before the window is hidden, because losing the focus there calls CommitChanges again,
  // which must find the data unchanged.
  m_value = selected >= 0 ? static_cast<LONG_PTR>(GetItemData(selected)) : 0;
  if (m_hWnd) ShowWindow(SW_HIDE);
  if (m_owner) m_owner->SendNotify(PTN_COMBOCOMMIT, this);
}

// Paints the current selection, not m_value, and paints nothing until the window exists.
void CPropTreeItemCombo::DrawAttribute(CDC* dc, const RECT& rc) {
  if (!m_hWnd) return;
  CString text;
  const int selected = GetCurSel();
  if (selected >= 0)
    GetLBText(selected, text);
  else
    GetWindowText(text);
  const bool readOnly = IsReadOnly() != FALSE;
  drawValueText(dc, rc, text, readOnly ? CPropTree::GetThinFont() : CPropTree::GetNormalFont(),
                readOnly ? ::GetSysColor(COLOR_GRAYTEXT) : 0);
}

void CPropTreeItemCombo::DrawItem(LPDRAWITEMSTRUCT item) {
  // A combo without a selection asks for its field with itemID -1, which the cast turns negative.
  if (!item || !item->hDC || static_cast<int>(item->itemID) < 0 || static_cast<int>(item->itemID) >= GetCount())
    return;
  CDC* dc = CDC::FromHandle(item->hDC);
  CString text;
  GetLBText(static_cast<int>(item->itemID), text);
  CFont* oldFont = dc->SelectObject(CPropTree::GetNormalFont());
  CRect area(item->rcItem);
  COLORREF ink;
  if (item->itemState & ODS_SELECTED) {
    area.left += 1;
    area.right -= 2;
    dc->FillSolidRect(&area, ::GetSysColor(COLOR_HIGHLIGHT));
    ink = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    dc->FillSolidRect(&area, ::GetSysColor(COLOR_WINDOW));
    ink = ::GetSysColor(COLOR_WINDOWTEXT);
  }
  const COLORREF oldInk = dc->SetTextColor(ink);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  dc->DrawText(text, &area, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldInk);
  dc->SelectObject(oldFont);
}

// Without this a dialog would take Tab for its own navigation and OnKeyDown would not see it.
UINT CPropTreeItemCombo::OnGetDlgCode() { return CComboBox::OnGetDlgCode() | DLGC_WANTALLKEYS; }

void CPropTreeItemCombo::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_TAB) {
    if (!m_owner || !m_owner->GetFocusedItem()) return;
    AdvanceFocus(this);
  }
  CComboBox::OnKeyDown(key, repeat, flags);
}

// ---------------------------------------------------------------- multi-column combo item

BEGIN_MESSAGE_MAP(CPropTreeItemMulCombo, CMultiColumnComboBox)
  ON_WM_GETDLGCODE()
  ON_WM_KEYDOWN()
  ON_CONTROL_REFLECT(CBN_SELCHANGE, &CPropTreeItemMulCombo::OnSelchange)
  ON_CONTROL_REFLECT(CBN_KILLFOCUS, &CPropTreeItemMulCombo::OnKillfocus)
END_MESSAGE_MAP()

CPropTreeItemMulCombo::CPropTreeItemMulCombo() = default;

// The notify window is held as a bare pointer that OnCommit uses, so it must outlive the item's
// last commit.
CPropTreeItemMulCombo::CPropTreeItemMulCombo(CWnd* notify) : m_notify(notify) { m_itemClass = kTreeItemMulCombo; }

CPropTreeItemMulCombo::~CPropTreeItemMulCombo() = default;

// The old window is gone before the owner is checked, so a failure leaves the item without one.
// Owner-draw and string bits come from the style argument and are not added here.
BOOL CPropTreeItemMulCombo::CreateComboBox(DWORD style) {
  if (m_hWnd) CComboBox::DestroyWindow();
  if (!m_owner || !m_owner->GetCtrlParent()->m_hWnd) return FALSE;
  return CComboBox::Create((style & ~WS_VISIBLE) | WS_CHILD | WS_VSCROLL, CRect(0, 0, 0, 0),
                           m_owner->GetCtrlParent(), GetCtrlID());
}

// A negative start counts as 0. Passing the last hit plus one finds the next entry with the same
// data.
int CPropTreeItemMulCombo::FindCBData(LONG_PTR data, int start) {
  if (!m_hWnd) return -1;
  for (int i = start < 0 ? 0 : start; i < GetCount(); ++i)
    if (static_cast<LONG_PTR>(GetItemData(i)) == data) return i;
  return -1;
}

int CPropTreeItemMulCombo::GetItemSelect() { return m_hWnd ? FindString(-1, m_text) : -1; }

void CPropTreeItemMulCombo::SetWindowTextW(const wchar_t* text) {
  if (m_hWnd) CWnd::SetWindowText(text);
  // Kept even without a window, so the chosen text can be set before the control is created.
  m_text = text ? text : L"";
}

LONG_PTR CPropTreeItemMulCombo::GetItemValue() {
  // The address points into m_text and holds only until that string changes. SetItemValue takes an
  // entry's item data instead.
  m_value = reinterpret_cast<LONG_PTR>(m_text.GetString());
  return m_value;
}

void CPropTreeItemMulCombo::SetItemValue(LONG_PTR value) {
  m_value = value;
  OnRefresh();
}

void CPropTreeItemMulCombo::OnRefresh() {
  const int index = FindCBData(m_value, 0);
  if (index >= 0) SetCurSel(index);
}

void CPropTreeItemMulCombo::SetItemMul() {
  CPropTreeItem::SetItemMul();
  if (m_hWnd) {
    int index = FindString(-1, m_mulText);
    if (index < 0) {
      // A row of the list's width, the text in its first column.
      CStringArray row;
      row.Add(m_mulText);
      // With three columns the row is the text and two empty cells.
      for (int column = 1; column < m_columnCount; ++column) row.Add(L"");
      index = AddString(row);
    }
    SetCurSel(index);
  }
  // Matches the selected entry's text, so a commit without another pick only hides the control.
  m_text = m_mulText;
}

void CPropTreeItemMulCombo::OnActivate() {
  if (IsReadOnly() || !m_hWnd) return;
  placeOverValue(*this, m_rcAttribute, GetHeight() + m_dropDownHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
  SetFocus();
  OnRefresh();
  if (GetCount() > 0) ShowDropDown(FALSE);
}

void CPropTreeItemMulCombo::OnMove() {
  if (m_hWnd && IsWindowVisible()) placeOverValue(*this, m_rcAttribute, GetHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
}

CString CPropTreeItemMulCombo::shownText() {
  CString text;
  const int selected = GetCurSel();
  if (selected >= 0)
    GetLBText(selected, text);
  else
    GetWindowText(text);
  return text;
}

// Also runs on CBN_SELCHANGE, so a pick commits at once and not first on focus loss. That later
// call finds the shown text equal to m_text and only hides the control.
void CPropTreeItemMulCombo::CommitChanges() {
  if (!m_hWnd || IsReadOnly()) {
    m_activated = FALSE;  // nothing was opened
    return;
  }
  if (m_owner) m_owner->SetFocusedItem(nullptr);
  if (shownText() != m_text) {
    CPropTreeItem::CommitChanges();
    return;
  }
  ShowWindow(SW_HIDE);
}

void CPropTreeItemMulCombo::OnCommit() {
  if (m_hWnd) m_text = shownText();
  m_value = reinterpret_cast<LONG_PTR>(m_text.GetString());
  // The message carries no data and SendMessage waits for its handler, so the text must be stored
  // first for the receiver to read it from the item.
  if (m_notify && m_notify->m_hWnd) m_notify->SendMessage(kPropTreeMulComboCommitMessage, 0, 0);
  if (m_hWnd) ShowWindow(SW_HIDE);
}

// Paints the committed text, so a selection that is not yet committed does not show in the row.
void CPropTreeItemMulCombo::DrawAttribute(CDC* dc, const RECT& rc) {
  if (!m_hWnd) return;
  const bool readOnly = IsReadOnly() != FALSE;
  drawValueText(dc, rc, m_text, readOnly ? CPropTree::GetThinFont() : CPropTree::GetNormalFont(),
                readOnly ? ::GetSysColor(COLOR_GRAYTEXT) : 0);
}

UINT CPropTreeItemMulCombo::OnGetDlgCode() { return CComboBox::OnGetDlgCode() | DLGC_WANTALLKEYS; }

void CPropTreeItemMulCombo::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_TAB) {
    // With no focused item in the tree, Tab is swallowed.
    if (!m_owner || !m_owner->GetFocusedItem()) return;
    AdvanceFocus(this);
  }
  CComboBox::OnKeyDown(key, repeat, flags);
}
