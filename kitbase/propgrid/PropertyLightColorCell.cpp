// The light colour cell: the standard light colours, a value loaded and
// committed by its colour's name, and the list with its button shown
// whenever the row is focused.
#include <kitbase/propgrid/PropertyLightColorCell.h>

#include <kitbase/propgrid/PropListBox.h>

#include <moduleframe/ResText.h>

#include <algorithm>

namespace {

constexpr DWORD kLightListStyle = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

struct StandardLightColor {
  unsigned id;  // 0: the fixed name
  const wchar_t* name;
  OdUInt8 red, green, blue;
};

const StandardLightColor kStandardLightColors[] = {
    {0, L"D65White", 255, 255, 255},        {20056, L"萤光灯", 255, 253, 229},
    {20057, L"冷白光", 255, 253, 229},       {20058, L"白荧光", 255, 249, 221},
    {20059, L"日光色荧光灯", 248, 255, 248}, {20060, L"白炽光", 255, 244, 214},
    {20061, L"氙灯", 255, 252, 255},         {20062, L"卤素灯", 255, 247, 219},
    {20063, L"石英灯", 255, 247, 219},       {20064, L"金属卤素灯", 255, 250, 225},
    {20065, L"水银灯", 233, 255, 233},       {20066, L"磷光水银灯", 222, 255, 222},
    {20067, L"高压钠灯", 255, 236, 204},     {20068, L"低压钠灯", 255, 230, 204},
};

}  // namespace

CKvPropertyComboboxButton::CKvPropertyComboboxButton(CWnd* list) : CKvPropertyDropDownCell(list) {
  m_itemType = kPropCombo;
  // The colours are added later, by the first InitMultiComboBox call that finds the list window.
  m_fillPending = true;
  CreateControl();
  if (m_combo.m_hWnd && m_combo.GetCount() > 0) m_combo.SetCurSel(0);
}

CKvPropertyComboboxButton::~CKvPropertyComboboxButton() {
  m_record = nullptr;  // a dying cell commits nothing
  // The windows go while the objects that wrap them still exist; a control that was never created
  // has no handle and is skipped.
  for (CWnd* control : {static_cast<CWnd*>(&m_combo), static_cast<CWnd*>(&m_button), static_cast<CWnd*>(&m_static)})
    if (control->m_hWnd) control->DestroyWindow();
}

// Returns at once when the list window exists, so showSubControl can call it on every showing. If
// the list cannot be created, the button and the static are not created either, and the next call
// tries again.
void CKvPropertyComboboxButton::CreateControl() {
  if (m_combo.m_hWnd) return;
  if (!createDropDown(m_combo, kLightListStyle)) return;
  // Index -1 means the selection field of the closed list, not the dropped items. A row height of
  // 20 gives 14; a height of 6 or less gives 1.
  m_combo.SetItemHeight(-1, static_cast<UINT>(std::max(1, getItemHeight() - 6)));
  auto* list = dynamic_cast<CPropListBox*>(m_parentWnd);
  m_buttonId = list->GenerateSubControlID();
  if (m_button.Create(L"", WS_CHILD | BS_OWNERDRAW, m_valueRect, list, m_buttonId)) {
    m_button.SetFont(CPropListBox::GetNormalFont());
    m_controlIds.push_back(m_buttonId);
  }
  createStatic(m_static, L"");
  m_static.SetStaticExType(CKvCStringStatic::kSwatchText);
}

int CKvPropertyComboboxButton::getAllInfo() {
  bool first = true;
  for (const StandardLightColor& preset : kStandardLightColors) {
    OdCmColor color;
    color.setRGB(preset.red, preset.green, preset.blue);  // names stay only on a true colour
    // The name is data as well as a label: GetValue commits it and InitValue looks for the
    // record's value among these names.
    color.setNames(preset.id ? ResText(preset.id, preset.name).load() : preset.name);
    m_combo.AddColor(color);
    if (first) {
      m_static.setColor(CKvLightColorCombobox::swatchColor(color));
      m_static.setValue(color.colorName().c_str());
      first = false;
    }
  }
  return 1;
}

void CKvPropertyComboboxButton::InitMultiComboBox() {
  // Filled once, and only into a list that exists, so the colours are never lost.
  if (m_fillPending && m_combo.m_hWnd) {
    getAllInfo();
    m_fillPending = false;
  }
  CKvPropertyDropDownCell::InitMultiComboBox();
}

void CKvPropertyComboboxButton::SetFocus() { CKvPropertyDropDownCell::SetFocus(); }

// SWP_SHOWWINDOW makes this the step that brings the list and button into view. In a rect 200 wide
// and 20 high the list is 179 wide, and the button is 18 by 18, starting 181 from the left and 1
// below the top.
void CKvPropertyComboboxButton::OnSize(CRect rect) {
  const int height = rect.Height();
  m_combo.SetItemHeight(-1, static_cast<UINT>(std::max(1, height - 6)));
  m_combo.SetWindowPos(nullptr, rect.left, rect.top, rect.Width() - height - 1, height, SWP_NOZORDER | SWP_SHOWWINDOW);
  if (m_button.m_hWnd)
    m_button.SetWindowPos(nullptr, rect.right - height + 1, rect.top + 1, height - 2, height - 2,
                          SWP_NOZORDER | SWP_SHOWWINDOW);
}

void CKvPropertyComboboxButton::HideSubControl() {
  CKvPropertyDropDownCell::HideSubControl();
  if (m_button.m_hWnd) m_button.ShowWindow(SW_HIDE);
}

// The order of the first three calls matters: the list must exist before it is filled, and be
// filled before InitValue searches it, or a standard name would not be found and would be added as
// an extra entry.
int CKvPropertyComboboxButton::showSubControl() {
  CreateControl();
  InitMultiComboBox();
  InitValue();
  if (!m_combo.m_hWnd || !m_static.m_hWnd) return 0;
  const CRect r = m_valueRect;
  if (m_focused) {
    m_static.ShowWindow(SW_HIDE);
    // Shown also on a read-only row, but then nothing in it can be chosen.
    m_combo.EnableWindow(m_enableEdit ? TRUE : FALSE);
    if (m_button.m_hWnd) m_button.EnableWindow(m_enableEdit ? TRUE : FALSE);
    OnSize(r);
    SetFocus();
    return 1;
  }
  m_focusPending = true;
  if (m_button.m_hWnd) m_button.ShowWindow(SW_HIDE);
  m_combo.ShowWindow(SW_HIDE);
  // Inset by one pixel on each side: a value rectangle of 100 by 20 gives a static of 98 by 18.
  m_static.SetWindowPos(nullptr, r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2, SWP_NOZORDER | SWP_SHOWWINDOW);
  m_static.Invalidate();
  return 1;
}

CString CKvPropertyComboboxButton::currentName() const {
  const int selected = m_combo.m_hWnd ? m_combo.GetCurSel() : -1;
  if (selected < 0) return CString();
  // The extra entry has no colour to take a name from, so its list text is the name.
  if (selected == m_extraEntry) {
    CString text;
    m_combo.GetLBText(selected, text);
    return text;
  }
  return m_combo.GetCurColor().colorName().c_str();
}

// Without a selection the static and m_valueText keep what they had.
void CKvPropertyComboboxButton::showCurrent() {
  const int selected = m_combo.m_hWnd ? m_combo.GetCurSel() : -1;
  if (selected < 0) return;
  const CString name = currentName();
  if (selected == m_extraEntry) {
    // A value the list lacks has no colour to show.
    m_static.SetStaticExType(CKvCStringStatic::kText);
  } else {
    // Set again each time, because an extra entry shown earlier leaves the static as plain text.
    m_static.SetStaticExType(CKvCStringStatic::kSwatchText);
    m_static.setColor(CKvLightColorCombobox::swatchColor(m_combo.GetCurColor()));
  }
  m_static.setValue(name);
  m_valueText = name;
  if (m_static.m_hWnd) m_static.Invalidate();
}

// Once m_valueLoaded is set this returns early, so repeated showings do not put the record's value
// back over a choice made in the list.
void CKvPropertyComboboxButton::InitValue() {
  if (!hasBoundEntry() || m_valueLoaded || !m_combo.m_hWnd) return;
  const OdGiVariant* value = boundValue();
  // A name that no listed colour has gets its own entry, so the row still shows the record's
  // value. A value that is not a string changes no selection here.
  if (value->type() == OdGiVariant::kString && m_combo.SetCurSelByName(value->asString()) < 0)
    addExtraEntry(value->asString().c_str());
  finishLoading();
  showCurrent();
}

// Returns 1 only when a name was written to the new value, and 0 when the row is unbound or
// read-only, nothing is selected, or the name is the one already held.
int CKvPropertyComboboxButton::GetValue() {
  if (!hasBoundEntry() || !m_combo.m_hWnd || !m_enableEdit || m_combo.GetCurSel() < 0) return 0;
  const CString name = currentName();
  OdGiVariant* newValue = boundNewValue();
  // Against what the row holds now, so that going back to the first value is a change too.
  if (newValue->type() == OdGiVariant::kString && newValue->asString() == OdString(name.GetString())) return 0;
  newValue->set(OdString(name.GetString()));
  showCurrent();
  return 1;
}

// A message from the list commits the selection through GetValue. m_buttonId is 0 until
// CreateControl has assigned one, so it is tested first and an id of 0 is not taken for the
// button's.
int CKvPropertyComboboxButton::processSubControl(UINT id) {
  if (!m_combo.m_hWnd) return 0;
  if (id == m_dropDownId) return GetValue();
  if (m_buttonId && id == m_buttonId) return OnButton1Clk();
  return 0;
}
