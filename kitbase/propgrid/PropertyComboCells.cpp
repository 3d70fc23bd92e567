// The drop-down cells: loading a value into the list, showing the list or
// the value static, and committing a selection to the record's new value.
#include <kitbase/propgrid/PropertyComboCells.h>

#include <kitbase/propgrid/PropListBox.h>
#include <kitbase/utils/ResourceHandle.h>

#include <host/ui/TrueColorComboBox.h>

#include <win32/Resources.h>

#include <algorithm>

namespace {

// CBS_HASSTRINGS makes the owner-drawn list keep each entry's text, which FindStringExact and
// GetLBText need; without it the list would hold only item data.
constexpr DWORD kDropDownCellStyle = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

// LoadStringW returns the number of characters copied, so a missing string gives 0 and falls
// through to the literal, as does a missing resource module. A name longer than 63 characters is
// cut to fit the buffer.
OdString dropDownNoColorName() {
  wchar_t buffer[64] = {};
  HINSTANCE kitbaseres = getResourceHandle();
  if (kitbaseres && ::LoadStringW(kitbaseres, 20079, buffer, 64) > 0) return buffer;
  return L"无";
}

// GetCurSel gives -1 when nothing is selected, so callers may pass it on unchecked: an index
// outside the list yields an empty text.
CString dropDownItemText(const CComboBox& combo, int index) {
  CString text;
  if (index >= 0 && index < combo.GetCount()) combo.GetLBText(index, text);
  return text;
}

}  // namespace

// ---------------------------------------------------------------- shared steps

CKvPropertyDropDownCell::CKvPropertyDropDownCell(CWnd* list) : CPropListSubItem(list) {}

// The kinds destroy their own windows. By the time this runs their combo and static members are
// gone, and dropDown() and valueStatic() can no longer be called.
CKvPropertyDropDownCell::~CKvPropertyDropDownCell() = default;

// Returns true for a window that already exists, so a kind that fills its list must test m_hWnd
// before calling this, or it would fill the list twice. False means there is no list window yet;
// showSubControl tries again through CreateControl.
bool CKvPropertyDropDownCell::createDropDown(CComboBox& combo, DWORD style) {
  if (combo.m_hWnd) return true;
  auto* list = dynamic_cast<CPropListBox*>(m_parentWnd);
  if (!list || !list->m_hWnd) return false;
  // processSubControl recognises the cell's notifications by this id. It joins m_controlIds only
  // once the window really exists.
  m_dropDownId = list->GenerateSubControlID();
  CRect rect = m_valueRect;
  // For a drop-down the height given at creation includes the opened list, so the row's own height
  // would leave no room for entries. 200 pixels from the top covers both.
  rect.bottom = rect.top + 200;
  if (!combo.Create(style, rect, list, m_dropDownId)) return false;
  combo.SetFont(CPropListBox::GetNormalFont());
  m_controlIds.push_back(m_dropDownId);
  return true;
}

// The static takes the fixed id 0xFFFF and is not entered in m_controlIds, unlike the drop-down.
// SS_NOTIFY lets it report clicks to the list window.
void CKvPropertyDropDownCell::createStatic(CStatic& shown, const CString& text) {
  auto* list = dynamic_cast<CPropListBox*>(m_parentWnd);
  if (shown.m_hWnd || !list || !list->m_hWnd) return;
  shown.Create(text, WS_CHILD | SS_NOTIFY | SS_OWNERDRAW, m_valueRect, list, 0xFFFF);
  shown.SetFont(CPropListBox::GetNormalFont());
}

void CKvPropertyDropDownCell::HideSubControl() {
  if (CComboBox* combo = dropDown(); combo->m_hWnd) combo->ShowWindow(SW_HIDE);
  if (CWnd* shown = valueStatic(); shown->m_hWnd) shown->ShowWindow(SW_HIDE);
}

// Focus is handed over once per edit. Clearing m_focusPending keeps later showSubControl calls
// from pulling the focus back; showing the static arms it again.
void CKvPropertyDropDownCell::SetFocus() {
  CComboBox* combo = dropDown();
  if (!m_focusPending || !combo->m_hWnd) return;
  combo->SetFocus();
  m_focusPending = false;
}

// Before another value loads, the entry added for the previous one is taken out, so such entries
// don't pile up. With four regular entries the extra one sits at 4; it is deleted there and the
// next missing value lands at 4 again. Once a value is loaded its extra entry stays. The stored
// position must still be right, which the colour cell has to ensure first.
void CKvPropertyDropDownCell::InitMultiComboBox() {
  CComboBox* combo = dropDown();
  if (!m_valueLoaded && m_extraEntry >= 0 && combo->m_hWnd) {
    combo->DeleteString(static_cast<UINT>(m_extraEntry));
    m_extraEntry = -1;
  }
}

// The order matters: the windows must exist before the list is filled or cleared of its old extra
// entry, and the list must be ready before InitValue looks for the value in it. The drop-down
// appears only for a focused, editable cell; a focused read-only cell shows the static like an
// unfocused one. Returns 0 when either window is missing.
int CKvPropertyDropDownCell::showSubControl() {
  CreateControl();
  InitMultiComboBox();
  InitValue();
  CComboBox* combo = dropDown();
  CWnd* shown = valueStatic();
  if (!combo->m_hWnd || !shown->m_hWnd) return 0;
  CRect r = m_valueRect;
  if (m_focused && m_enableEdit) {
    shown->ShowWindow(SW_HIDE);
    // Index -1 sets the height of the closed selection field, not of the list entries. A row of 22
    // pixels gives 16; a row of 6 or less is held at 1, so the height never becomes zero or
    // negative.
    combo->SetItemHeight(-1, static_cast<UINT>(std::max(1, r.Height() - 6)));
    combo->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
    SetFocus();
    return 1;
  }
  // This overrides the colour finishLoading set, so a cell that can't be edited gets the menu
  // colour on each showing.
  setStaticBackColor(m_enableEdit ? m_editColor : ::GetSysColor(COLOR_MENU));
  if (m_focused) r.bottom -= 1;
  combo->ShowWindow(SW_HIDE);
  // Armed again whenever the static is shown, so the next focused showing hands the focus to the
  // drop-down.
  m_focusPending = true;
  shown->SetWindowPos(nullptr, r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 1, SWP_NOZORDER | SWP_SHOWWINDOW);
  shown->Invalidate();
  return 1;
}

// None of the styles used here sorts, so AddString appends and returns the last position. A failed
// add returns a negative number, which the tests for m_extraEntry >= 0 read as no extra entry.
void CKvPropertyDropDownCell::addExtraEntry(const CString& text) {
  CComboBox* combo = dropDown();
  m_extraEntry = combo->AddString(text);
  combo->SetCurSel(m_extraEntry);
}

// The search covers the whole list and ignores case, so "bylayer" finds "ByLayer" and adds
// nothing.
void CKvPropertyDropDownCell::selectExactOrExtra(const CString& text) {
  CComboBox* combo = dropDown();
  const int found = combo->FindStringExact(-1, text);
  if (found >= 0)
    combo->SetCurSel(found);
  else
    addExtraEntry(text);
}

// Callers must have checked hasBoundEntry(), since the record and its name entry are used
// unchecked. Setting m_valueLoaded makes further InitValue calls return early and keeps the extra
// entry in place.
void CKvPropertyDropDownCell::finishLoading() {
  setStaticBackColor(m_editColor);
  m_enableEdit = m_record->readOnly ? 0 : 1;
  m_name = m_record->names[m_valueIndex].c_str();
  m_valueLoaded = true;
}

// The test for >= 0 is needed: without an extra entry m_extraEntry is -1, and an empty selection
// is -1 too, so the bare comparison would take no selection for the extra entry.
bool CKvPropertyDropDownCell::selectingExtra() {
  return m_extraEntry >= 0 && dropDown()->GetCurSel() == m_extraEntry;
}

// ---------------------------------------------------------------- plain texts

CKvPropertyGenComboBox::CKvPropertyGenComboBox(CWnd* list) : CKvPropertyDropDownCell(list) {
  // CreateControl resolves to this class's version while the constructor runs, and an override of
  // getAllInfo could not be reached from here either. The filling is therefore left pending until
  // the first InitMultiComboBox.
  m_itemType = kPropCombo;
  m_fillPending = true;
  CreateControl();
}

CKvPropertyGenComboBox::~CKvPropertyGenComboBox() {
  m_record = nullptr;  // a dying drop-down commits nothing
  if (m_combo.m_hWnd) m_combo.DestroyWindow();
  if (m_static.m_hWnd) m_static.DestroyWindow();
}

// An existing drop-down still lets createStatic run, so a static that could not be made earlier
// gets another chance.
void CKvPropertyGenComboBox::CreateControl() {
  if (!createDropDown(m_combo, WS_CHILD | WS_VSCROLL | WS_HSCROLL | CBS_DROPDOWNLIST)) return;
  createStatic(m_static, m_valueText);
}

void CKvPropertyGenComboBox::AddOleVariant(const CString& text) {
  if (m_combo.m_hWnd) m_combo.AddString(text);
}

// Filling comes before InitValue, because a value looked up in an empty list would be taken for
// missing and added as an extra entry. Redrawing is held off so the list isn't repainted for every
// added text.
void CKvPropertyGenComboBox::InitMultiComboBox() {
  if (m_fillPending) {
    if (m_combo.m_hWnd) m_combo.SetRedraw(FALSE);
    getAllInfo();
    if (m_combo.m_hWnd) m_combo.SetRedraw(TRUE);
    m_fillPending = false;
  }
  CKvPropertyDropDownCell::InitMultiComboBox();
}

// Keeps m_valueText, the static's value and its window text equal to the selected entry. With no
// selection all three become empty.
void CKvPropertyGenComboBox::showSelectedText() {
  const CString text = dropDownItemText(m_combo, m_combo.GetCurSel());
  m_valueText = text;
  m_static.setValue(text);
  if (m_static.m_hWnd) {
    m_static.SetWindowText(text);
    m_static.Invalidate();
  }
}

// A value that is not a string leaves the selection as it was, yet still counts as loaded.
void CKvPropertyGenComboBox::InitValue() {
  if (!hasBoundEntry() || m_valueLoaded || !m_combo.m_hWnd) return;
  const OdGiVariant* value = boundValue();
  if (value->type() == OdGiVariant::kString) selectExactOrExtra(value->asString().c_str());
  finishLoading();
  showSelectedText();
}

int CKvPropertyGenComboBox::GetValue() {
  if (!hasBoundEntry() || !m_combo.m_hWnd) return 0;
  boundNewValue()->set(OdString(dropDownItemText(m_combo, m_combo.GetCurSel()).GetString()));
  showSelectedText();
  return 1;
}

int CKvPropertyGenComboBox::processSubControl(UINT id) {
  if (!m_combo.m_hWnd || id != m_dropDownId) return 0;
  // The extra entry stands for a value the list lacks, so selecting it again is no new choice and
  // leaves the new value alone.
  if (selectingExtra()) return 0;
  return GetValue();
}

// ---------------------------------------------------------------- colours

CKvPropertyColorComboBox::CKvPropertyColorComboBox(CWnd* list) : CKvPropertyDropDownCell(list) {
  m_itemType = kPropColor;
}

CKvPropertyColorComboBox::~CKvPropertyColorComboBox() {
  m_record = nullptr;
  if (m_combo.m_hWnd) m_combo.DestroyWindow();
  if (m_static.m_hWnd) m_static.DestroyWindow();
}

void CKvPropertyColorComboBox::CreateControl() {
  // Returning here for an existing window keeps OnAddItems from adding the colours a second time.
  if (m_combo.m_hWnd) return;
  if (!createDropDown(m_combo, kDropDownCellStyle)) return;
  m_combo.SetExtendedUI(TRUE);
  m_combo.OnAddItems();
  m_combo.RecalcHeight();
  createStatic(m_static, m_valueText);
  m_static.setDrawControl(&m_combo);
}

// Gives a default-constructed colour and reports no override; the flag pointer may be null.
OdCmColor CKvPropertyColorComboBox::getLayerColor(bool* vpOverride) const {
  if (vpOverride) *vpOverride = false;
  return OdCmColor();
}

// Colours are inserted ahead of the extra entry and push it down. With 13 entries it sits at 12;
// one more recent colour makes 14 and moves it to 13. Uncorrected, the stored position would name
// a different entry, which selectingExtra would misjudge and InitMultiComboBox would delete.
void CKvPropertyColorComboBox::followExtraEntry() {
  if (m_extraEntry >= 0 && m_combo.m_hWnd) m_extraEntry = m_combo.GetCount() - 1;
}

void CKvPropertyColorComboBox::InitMultiComboBox() {
  followExtraEntry();
  CKvPropertyDropDownCell::InitMultiComboBox();
}

// FindItemByColor answers 0xFFFF for a colour not in the list. The colour is then added to the
// recent ones and looked up again, because the addition shifts positions and gives no index back.
void CKvPropertyColorComboBox::selectColor(const OdCmColor& color) {
  int found = m_combo.FindItemByColor(color);
  if (found == 0xFFFF) {
    m_combo.AddColorToMRU(color);
    found = m_combo.FindItemByColor(color);
    kvuiAddColor(color);
  }
  m_combo.SetCurSel(found);
}

// The list's entries are not in index order (ByLayer, ByBlock, 1 to 7, then
// the recent colours), so an index goes by the colour it names, never by
// position; the entry it selects commits that index back.
void CKvPropertyColorComboBox::selectColorIndex(int index) {
  if (index < OdCmEntityColor::kACIbyBlock || index > OdCmEntityColor::kACInone) {
    m_combo.SetCurSel(-1);
    return;
  }
  OdCmColor color;
  // The range check above comes first, so the narrowing to 16 bits can't change the index.
  color.setColorIndex(static_cast<OdInt16>(index));
  if (color.isNone()) color.setNames(dropDownNoColorName());
  selectColor(color);
}

// Each value type has its own route to an entry: a colour and an index are matched by colour, a
// text by its exact wording. Other types leave the selection alone, but the cell still counts as
// loaded.
void CKvPropertyColorComboBox::InitValue() {
  if (!hasBoundEntry() || m_valueLoaded || !m_combo.m_hWnd) return;
  m_combo.setLayerColor(OdCmColor(), false);
  const OdGiVariant* value = boundValue();
  switch (value->type()) {
    case OdGiVariant::kColor: {
      OdCmColor color;
      color.setColor(value->asColor().color());
      if (color.colorIndex() == 257) color.setNames(dropDownNoColorName());
      selectColor(color);
      break;
    }
    case OdGiVariant::kInt:
      selectColorIndex(value->asInt());
      break;
    case OdGiVariant::kString:
      selectExactOrExtra(value->asString().c_str());
      break;
    default:
      break;
  }
  finishLoading();
}

// The new value's type decides what is written, not the loaded value's, so a row that loaded a
// text can still commit a colour or an index.
int CKvPropertyColorComboBox::GetValue() {
  if (!hasBoundEntry() || !m_combo.m_hWnd) return 0;
  // The picker's entry is no colour: it stands selected only until the
  // picker answers, whose colour comes as a selection change of its own.
  if (m_combo.GetCurrentItemCargo() == CKvUiTrueColorComboBox::kSelectColorCargo) return 0;
  OdGiVariant* newValue = boundNewValue();
  const int selected = m_combo.GetCurSel();
  if (newValue->type() == OdGiVariant::kColor) {
    OdCmEntityColor entity;
    entity.setColor(m_combo.GetCurrentItemColor().color());
    newValue->set(entity);
    return 1;
  }
  if (newValue->type() == OdGiVariant::kInt) {
    if (selected < 0) return 0;
    // The index comes from the entry's colour, not its position: ByLayer stands first in the list,
    // at position 0, but commits 256.
    newValue->set(static_cast<int>(m_combo.GetCurrentItemColor().colorIndex()));
    return 1;
  }
  return 0;
}

int CKvPropertyColorComboBox::processSubControl(UINT id) {
  if (!m_combo.m_hWnd || id != m_dropDownId) return 0;
  // Must precede selectingExtra, since a colour that has just joined the list has moved the extra
  // entry.
  followExtraEntry();
  if (selectingExtra()) return 0;
  // The picker's entry is no choice yet; its colour comes as a change of its own.
  if (m_combo.GetCurrentItemCargo() == CKvUiTrueColorComboBox::kSelectColorCargo) return 0;
  GetValue();
  return 1;
}

// ---------------------------------------------------------------- background colours

CKvPropertyBkgColorComboBox::CKvPropertyBkgColorComboBox(CWnd* list) : CKvPropertyColorComboBox(list) {
  // The colour base makes no windows in its constructor, so this kind makes them here and starts
  // on the first entry.
  CreateControl();
  if (m_combo.m_hWnd && m_combo.GetCount() > 0) m_combo.SetCurSel(0);
}

CKvPropertyBkgColorComboBox::~CKvPropertyBkgColorComboBox() = default;

void CKvPropertyBkgColorComboBox::InitValue() {
  if (!hasBoundEntry() || m_valueLoaded || !m_combo.m_hWnd) return;
  m_combo.setLayerColor(OdCmColor(), false);
  const OdGiVariant* value = boundValue();
  switch (value->type()) {
    case OdGiVariant::kColor: {
      OdCmColor color(value->asColor().colorMethod());
      color.setColor(value->asColor().color());
      selectColor(color);
      break;
    }
    case OdGiVariant::kInt:
      selectColorIndex(value->asInt());
      break;
    case OdGiVariant::kString: {
      const CString text = value->asString().c_str();
      // SelectString accepts the first entry that begins with the text, ignoring case, so "By"
      // would select "ByLayer". The other cells demand the whole text. Only a text that starts no
      // entry becomes the extra entry.
      if (m_combo.SelectString(-1, text) < 0) addExtraEntry(text);
      break;
    }
    default:
      break;
  }
  finishLoading();
}

int CKvPropertyBkgColorComboBox::GetValue() {
  if (!hasBoundEntry() || !m_combo.m_hWnd) return 0;
  if (m_combo.GetCurrentItemCargo() == CKvUiTrueColorComboBox::kSelectColorCargo) return 0;
  if (boundValue()->type() == OdGiVariant::kInt && m_combo.GetCurSel() >= 0)
    boundNewValue()->set(static_cast<int>(m_combo.GetCurrentItemColor().colorIndex()));
  return 1;
}

int CKvPropertyBkgColorComboBox::processSubControl(UINT id) {
  if (!m_combo.m_hWnd || id != m_dropDownId) return 0;
  // As in the colour cell, the position is corrected before it is compared.
  followExtraEntry();
  if (selectingExtra()) return 0;
  if (m_combo.GetCurrentItemCargo() == CKvUiTrueColorComboBox::kSelectColorCargo) return 0;
  GetValue();
  return 1;
}

// ---------------------------------------------------------------- linetypes

CKvPropertyLineTypeComboBox::CKvPropertyLineTypeComboBox(CWnd* list) : CKvPropertyDropDownCell(list) {
  m_itemType = kPropCombo;
  CreateControl();
}

CKvPropertyLineTypeComboBox::~CKvPropertyLineTypeComboBox() {
  m_record = nullptr;
  if (m_combo.m_hWnd) m_combo.DestroyWindow();
  if (m_static.m_hWnd) m_static.DestroyWindow();
}

void CKvPropertyLineTypeComboBox::CreateControl() {
  // The list is filled once, at creation; later calls stop here and keep its entries.
  if (m_combo.m_hWnd) return;
  if (!createDropDown(m_combo, kDropDownCellStyle)) return;
  m_combo.SetUseOther1(FALSE);
  m_combo.SetExtendedUI(TRUE);
  m_combo.FillLineTypes();
  m_combo.RecalcHeight();
  createStatic(m_static, m_valueText);
  m_static.setDrawControl(&m_combo);
}

OdDbObjectId CKvPropertyLineTypeComboBox::getLayerLineType(bool* vpOverride) const {
  if (vpOverride) *vpOverride = false;
  return OdDbObjectId();
}

// Only a string value selects an entry, matched against the list filled by CreateControl. A name
// not found there is shown through the extra entry.
void CKvPropertyLineTypeComboBox::InitValue() {
  if (!hasBoundEntry() || m_valueLoaded || !m_combo.m_hWnd) return;
  const OdGiVariant* value = boundValue();
  if (value->type() == OdGiVariant::kString) selectExactOrExtra(value->asString().c_str());
  finishLoading();
}

// The linetype is committed by the selected entry's text, the same form in which InitValue looks
// it up.
int CKvPropertyLineTypeComboBox::GetValue() {
  if (!hasBoundEntry() || !m_combo.m_hWnd) return 0;
  boundNewValue()->set(OdString(dropDownItemText(m_combo, m_combo.GetCurSel()).GetString()));
  return 1;
}

int CKvPropertyLineTypeComboBox::processSubControl(UINT id) {
  if (!m_combo.m_hWnd || id != m_dropDownId) return 0;
  if (selectingExtra()) return 0;
  GetValue();
  return 1;
}

// ---------------------------------------------------------------- lineweights

CKvPropertyLineWeightComboBox::CKvPropertyLineWeightComboBox(CWnd* list) : CKvPropertyDropDownCell(list) {
  m_itemType = kPropCombo;
  CreateControl();
}

CKvPropertyLineWeightComboBox::~CKvPropertyLineWeightComboBox() {
  m_record = nullptr;
  if (m_combo.m_hWnd) m_combo.DestroyWindow();
  if (m_static.m_hWnd) m_static.DestroyWindow();
}

void CKvPropertyLineWeightComboBox::CreateControl() {
  if (m_combo.m_hWnd) return;
  if (!createDropDown(m_combo, kDropDownCellStyle)) return;
  m_combo.SetUseDefault(TRUE);
  m_combo.FillWeights();
  createStatic(m_static, m_valueText);
  m_static.setDrawControl(&m_combo);
}

int CKvPropertyLineWeightComboBox::getCurrentLayerWeight(bool* vpOverride) const {
  if (vpOverride) *vpOverride = false;
  return 0;
}

void CKvPropertyLineWeightComboBox::InitValue() {
  if (!hasBoundEntry() || m_valueLoaded || !m_combo.m_hWnd) return;
  m_combo.setCurLineWeight(OdDb::kLnWt000, false);
  const OdGiVariant* value = boundValue();
  if (value->type() == OdGiVariant::kInt) {
    const int k = value->asInt();
    int found = -1;
    // -3 stands for the default entry, which is found by its fixed position 2 rather than by item
    // data. GetValue maps position 2 back to -3, so an untouched default survives the round trip.
    if (k == -3) {
      found = kDefaultEntry;
    } else {
      // Other weights are matched by item data, stopping at the first hit and passing over the
      // default entry, whose data is not compared. Item data is unsigned and pointer-sized; the
      // casts bring a stored -1 back as -1.
      for (int i = 0; i < m_combo.GetCount() && found < 0; ++i)
        if (i != kDefaultEntry && static_cast<int>(static_cast<LONG_PTR>(m_combo.GetItemData(i))) == k) found = i;
      if (found < 0) found = k;
    }
    m_combo.SetCurSel(found);
  } else if (value->type() == OdGiVariant::kString) {
    // A text is no weight, so it goes straight in as the extra entry without a search.
    addExtraEntry(value->asString().c_str());
  }
  finishLoading();
}

int CKvPropertyLineWeightComboBox::GetValue() {
  if (!hasBoundEntry() || !m_combo.m_hWnd) return 0;
  const int selected = m_combo.GetCurSel();
  boundNewValue()->set(selected == kDefaultEntry ? -3 : m_combo.GetCurrentItemLineWeight());
  return 1;
}

int CKvPropertyLineWeightComboBox::processSubControl(UINT id) {
  if (!m_combo.m_hWnd || id != m_dropDownId) return 0;
  // While the extra text is selected no weight has been chosen, so the new value stays as it is.
  if (selectingExtra()) return 0;
  GetValue();
  return 1;
}
