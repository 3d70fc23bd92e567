/*
 * Draws and runs two drop-down lists: one puts an icon before each item's text, the other mixes
 * presets, commands and separators. In the second list each item's data points to a heap-allocated
 * Entry, and drawing, selecting and wheel handling all read the item through entryAt. fill
 * rebuilds items and entries together and forgets the current preset, so select has to follow it.
 * Separators are ordinary items to the control, so the close-up and wheel handlers move the
 * selection off them.
 */
#include "PublishCombos.h"

#include <printcore/publish/DwfPrecision.h>

#include <host/UiLibrary.h>
#include <moduleframe/ResText.h>

#include <mfc/Dc.h>
#include <mfc/ExtensionModule.h>
#include <mfc/WinMessages.h>
#include <mfc/WinUser.h>

#include <algorithm>

// Item 0 is the fallback when nothing matches. SetCurSel sends no CBN_SELCHANGE, so the parent's
// change handler does not run.
void selectComboByItemData(CComboBox& combo, DWORD_PTR data) {
  combo.SetCurSel(0);
  for (int i = 0; i < combo.GetCount(); ++i)
    if (combo.GetItemData(i) == data) {
      combo.SetCurSel(i);
      return;
    }
}

// ---------------------------------------------------------------- page setups

IMPLEMENT_DYNAMIC(CKvPlotSettingCombox, CComboBox)

BEGIN_MESSAGE_MAP(CKvPlotSettingCombox, CComboBox)
  ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

CKvPlotSettingCombox::~CKvPlotSettingCombox() {
  if (m_icon) ::DestroyIcon(m_icon);
}

// The icon comes from whichever module is the current resource module at the moment of
// subclassing, so the module that holds icon 820 must be set by then.
void CKvPlotSettingCombox::PreSubclassWindow() {
  CComboBox::PreSubclassWindow();
  m_icon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(820));
}

// One unit taller than the 16-unit icon that DrawItem paints, both scaled for DPI.
void CKvPlotSettingCombox::MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = PxUiGetCtrlDPISize(17); }

void CKvPlotSettingCombox::DrawItem(LPDRAWITEMSTRUCT item) {
  // An item ID of -1 means there is no item to draw, as in an empty list.
  if (item->itemID == static_cast<UINT>(-1) || !m_hWnd) return;
  CString text;
  GetLBText(static_cast<int>(item->itemID), text);
  CDC* dc = CDC::FromHandle(item->hDC);
  const CRect rect(item->rcItem);
  const int side = PxUiGetCtrlDPISize(16);
  if (m_icon) ::DrawIconEx(item->hDC, rect.left, rect.top, m_icon, side, side, 0, nullptr, DI_NORMAL);
  CRect textRect = rect;
  // Text starts 20 units in, which leaves 4 units of gap after the 16-unit icon. Only this
  // narrower rectangle is filled, so the highlight does not run behind the icon.
  textRect.left += PxUiGetCtrlDPISize(20);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const COLORREF back = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  const COLORREF oldText = dc->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const COLORREF oldBack = dc->SetBkColor(back);
  dc->FillSolidRect(&textRect, back);
  dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
}

// ---------------------------------------------------------------- precision presets

BEGIN_MESSAGE_MAP(CKvUiPrecisionComboBox, CComboBox)
  ON_WM_MOUSEWHEEL()
  ON_CONTROL_REFLECT(CBN_CLOSEUP, &CKvUiPrecisionComboBox::OnCloseUp)
END_MESSAGE_MAP()

CKvUiPrecisionComboBox::~CKvUiPrecisionComboBox() { clearEntries(); }

// Items still holding these pointers would dangle, so the list must be emptied first or be going
// away.
void CKvUiPrecisionComboBox::clearEntries() {
  for (Entry* entry : m_entries) delete entry;
  m_entries.clear();
}

// The vector owns the entry, while the item keeps a bare pointer to it and the entry merely
// borrows the preset.
void CKvUiPrecisionComboBox::append(const CString& text, int kind, CKvDWFPrecision* preset) {
  auto* entry = new Entry{kind, preset};
  m_entries.push_back(entry);
  SetItemData(AddString(text), reinterpret_cast<DWORD_PTR>(entry));
}

const CKvUiPrecisionComboBox::Entry* CKvUiPrecisionComboBox::entryAt(int index) const {
  // Callers pass GetCurSel() straight in; its -1 for no selection ends here as null.
  if (!m_hWnd || index < 0 || index >= GetCount()) return nullptr;
  return reinterpret_cast<const Entry*>(GetItemData(index));
}

// Entries keep pointers to the manager's own presets, and DrawItem reads names through them. After
// a preset is deleted the list must be filled again before it is next painted.
void CKvUiPrecisionComboBox::fill(const CKvDwfPrecisionManager& manager) {
  if (!m_hWnd) return;
  // Items go before the entries they point to, so no item is left with a freed pointer.
  ResetContent();
  clearEntries();
  m_current = nullptr;
  m_currentIndex = 0;
  append(ResText(20183, L"无").load(), kNoPreset, nullptr);
  append(L"---", kSeparator, nullptr);
  for (const CKvDWFPrecision* preset : {&manager.manufacturing, &manager.architecture, &manager.civilEngineering})
    append(preset->name.c_str(), kPreset, const_cast<CKvDWFPrecision*>(preset));
  append(L"---", kSeparator, nullptr);
  const auto& user = manager.UserDefinePrecisions();
  for (unsigned i = 0; i < user.size(); ++i) append(user[i]->name.c_str(), kPreset, user[i]);
  append(ResText(20184, L"管理精度预设...").load(), kManager, nullptr);

  // The list is as wide as its widest text.
  CClientDC dc(this);
  // A new DC starts with the system font, so the control's font is selected to make the measured
  // widths match the list.
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  TEXTMETRICW metric{};
  dc.GetTextMetrics(&metric);
  int widest = 0;
  for (int i = 0; i < GetCount(); ++i) {
    CString text;
    GetLBText(i, text);
    widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx + metric.tmAveCharWidth));
  }
  if (old) dc.SelectObject(old);
  // Adds both borders and room for a scroll bar. With a widest text of 100, an average character
  // of 6, edges of 2 and a scroll bar of 17, the width is 106 + 4 + 17 = 127.
  SetDroppedWidth(widest + 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL));
}

// Besides fill, only this sets m_current. A choice the user makes in the list is not recorded
// until the owner calls select with it.
void CKvUiPrecisionComboBox::select(const CKvDWFPrecision* preset) {
  for (int i = 0; preset && i < GetCount(); ++i) {
    const Entry* entry = entryAt(i);
    if (entry && entry->kind == kPreset && entry->preset == preset) {
      SetCurSel(i);
      m_current = entry->preset;
      m_currentIndex = i;
      return;
    }
  }
  if (m_hWnd) SetCurSel(0);
  m_current = nullptr;
  m_currentIndex = 0;
}

// Closing on a separator puts back the last recorded preset, or the first item if there is none,
// and reopens the list so the user can choose again.
void CKvUiPrecisionComboBox::OnCloseUp() {
  const Entry* entry = entryAt(GetCurSel());
  if (!entry || entry->kind != kSeparator) return;
  select(m_current);
  ShowDropDown(TRUE);
}

BOOL CKvUiPrecisionComboBox::OnMouseWheel(UINT flags, short delta, CPoint point) {
  // The base class moves the selection first; the code below only corrects a landing on a
  // separator.
  const BOOL handled = CComboBox::OnMouseWheel(flags, delta, point);
  const int selected = GetCurSel();
  const Entry* entry = entryAt(selected);
  if (entry && entry->kind == kSeparator) {
    // Towards the user (a negative turn) goes down the list.
    const int next = selected + (delta < 0 ? 1 : -1);
    // Without user presets the items are 0 to 6, with separators at 1 and 5. Turning down from 4
    // lands on 5 and is carried on to 6; turning up from 2 lands on 1 and goes to 0.
    if (next >= 0 && next < GetCount()) {
      SetCurSel(next);
      // SetCurSel is silent, so the parent is told of the corrected selection by hand.
      if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
    }
  }
  return handled;
}

void CKvUiPrecisionComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (item->itemID == static_cast<UINT>(-1)) return;
  const Entry* entry = entryAt(static_cast<int>(item->itemID));
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect rect(item->rcItem);
  const bool separator = entry && entry->kind == kSeparator;
  // A separator never shows the highlight, even while the control reports it as selected.
  const bool selected = (item->itemState & ODS_SELECTED) != 0 && !separator;
  dc->FillSolidRect(&rect, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  COLORREF ink = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  if (!IsWindowEnabled() && static_cast<int>(item->itemID) == GetCurSel()) ink = ::GetSysColor(COLOR_GRAYTEXT);
  rect.left += PxUiGetCtrlDPISize(2);
  rect.right -= PxUiGetCtrlDPISize(2);
  if (separator) {
    CPen pen(PS_SOLID, 1, ink);
    CPen* old = dc->SelectObject(&pen);
    const int y = rect.top + rect.Height() / 2;
    dc->MoveTo(rect.left, y);
    dc->LineTo(rect.right, y);
    dc->SelectObject(old);
    return;
  }
  rect.top += PxUiGetCtrlDPISize(2);
  CString text;
  // An item without an entry is drawn like the no-preset item, which also keeps the branches below
  // from dereferencing null.
  if (!entry || entry->kind == kNoPreset)
    text = ResText(20183, L"无").load();
  else if (entry->kind == kPreset)
    text = entry->preset->name.c_str();
  else
    text = ResText(20184, L"管理精度预设...").load();
  const COLORREF oldInk = dc->SetTextColor(ink);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  dc->DrawText(text, &rect, DT_SINGLELINE | DT_LEFT);
  dc->SetTextColor(oldInk);
  dc->SetBkMode(oldMode);
}
