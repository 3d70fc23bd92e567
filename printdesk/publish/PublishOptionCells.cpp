/*
 * Grid cells that keep an option's control, its value static and its bound record in step. A
 * user's pick in a drop-down arrives in processSubControl, goes through GetValue into the record
 * and then to the dialog's callback, while a selection made with setCurSel skips the callback.
 * Switching a row to not applicable can write "N/A" over the record value, so the real content is
 * kept elsewhere: in the drop-down's selection, in the folder cell's m_rememberedPath or in the
 * text cells' m_savedText.
 */
#include "PublishOptionCells.h"

#include <printcore/publish/DwfPrecision.h>

#include <host/ui/NavDialog.h>
#include <moduleframe/ResText.h>

#include <mfc/ExtensionModule.h>
#include <win32/Resources.h>

namespace {

// Gives an empty string for a null or non-string variant.
CString variantText(const OdGiVariant* value) {
  return value && value->type() == OdGiVariant::kString ? CString(value->asString().c_str()) : CString();
}

}  // namespace

// ---------------------------------------------------------------- drop-down

CKvPublishOptionComboobx::CKvPublishOptionComboobx(CWnd* list) : CKvPropertyGenComboBox(list) {}

CKvPublishOptionComboobx::~CKvPublishOptionComboobx() = default;

void CKvPublishOptionComboobx::addString(const CString& text) {
  if (m_combo.m_hWnd) m_combo.AddString(text);
}

void CKvPublishOptionComboobx::addStringWithData(const CString& text, DWORD_PTR data) {
  if (!m_combo.m_hWnd) return;
  const int index = m_combo.AddString(text);
  if (index >= 0) m_combo.SetItemData(index, data);
}

void CKvPublishOptionComboobx::setCurSel(int index) {
  if (!m_combo.m_hWnd) return;
  m_combo.SetCurSel(index);
  // Read back because the control drops its selection when the index is out of range. Holding the
  // control's own number lets processSubControl see no change, so a selection made here raises no
  // callback.
  m_lastSelection = m_combo.GetCurSel();
}

// Returns 0 both without a selection and for an item whose data is 0; getCurSel tells the two
// apart.
DWORD_PTR CKvPublishOptionComboobx::getCurData() const {
  const int selected = getCurSel();
  return selected >= 0 ? m_combo.GetItemData(selected) : 0;
}

CString CKvPublishOptionComboobx::getCurText() const {
  CString text;
  const int selected = getCurSel();
  if (selected >= 0) m_combo.GetLBText(selected, text);
  return text;
}

// Copies the selected item's text into the record. Without a selection the value stays and the
// result is still 1; 0 means that no record is bound.
int CKvPublishOptionComboobx::GetValue() {
  if (!hasBoundEntry()) return 0;
  if (getCurSel() >= 0) {
    const CString text = getCurText();
    boundValue()->set(OdString(text.GetString()));
    showSelectedText();
  }
  return 1;
}

int CKvPublishOptionComboobx::processSubControl(UINT id) {
  if (!m_combo.m_hWnd || id != m_dropDownId) return 0;
  const int selected = m_combo.GetCurSel();
  // The new selection is stored before the callback runs, so picking the same item again ends
  // here. Going from item 0 to item 2 calls back once; choosing 2 again returns 0.
  if (selected == m_lastSelection) return 0;
  m_lastSelection = selected;
  const int answer = GetValue();
  if (answer && m_callback) m_callback(m_context);
  return answer;
}

int CKvPublishOptionComboobx::showSubControl() {
  CKvPropertyGenComboBox::showSubControl();
  if (!(m_focused && m_enableEdit)) {
    m_static.setBackColor(m_enableEdit ? m_editColor : ::GetSysColor(COLOR_3DFACE));
    if (m_static.m_hWnd) m_static.Invalidate();
  }
  return 1;
}

// Loads the record once, then returns early until m_valueLoaded is cleared. An integer value is
// selected as an item index; a string is only shown, without selecting an item.
void CKvPublishOptionComboobx::InitValue() {
  if (!hasBoundEntry() || m_valueLoaded) return;
  const OdGiVariant* value = boundValue();
  if (value->type() == OdGiVariant::kInt) {
    setCurSel(value->asInt());
    showSelectedText();
  } else if (value->type() == OdGiVariant::kString) {
    m_valueText = value->asString().c_str();
    m_static.setValue(m_valueText);
    if (m_static.m_hWnd) m_static.SetWindowText(m_valueText);
  }
  m_static.setBackColor(m_editColor);
  m_valueLoaded = true;
  // A row the dialog made read-only stays so when it is shown again.
  m_enableEdit = m_record->notApplicable || m_record->readOnly ? 0 : 1;
  m_name = m_record->names[m_valueIndex].c_str();
  m_description.Format(L"%s", m_name.GetString());
}

// Leaves the selection alone in both directions, so the choice comes back by writing the selected
// text over "N/A". The early return with showNA keeps the last block from overwriting "N/A" with
// that text.
void CKvPublishOptionComboobx::setNotApplicable(bool notApplicable, bool showNA) {
  if (!hasBoundEntry()) return;
  m_record->notApplicable = notApplicable ? 1 : 0;
  if (notApplicable) {
    if (m_static.m_hWnd) m_static.ShowWindow(SW_SHOW);
    if (m_combo.m_hWnd) m_combo.ShowWindow(SW_HIDE);
    if (showNA) {
      boundValue()->set(kPublishNotApplicable);
      m_valueText = kPublishNotApplicable;
      m_static.setValue(m_valueText);
      if (m_static.m_hWnd) m_static.SetWindowText(m_valueText);
      return;
    }
  } else {
    if (m_static.m_hWnd) m_static.ShowWindow(SW_HIDE);
    if (m_combo.m_hWnd) m_combo.ShowWindow(SW_SHOW);
  }
  if (getCurSel() >= 0) {
    boundValue()->set(OdString(getCurText().GetString()));
    showSelectedText();
  }
}

// ---------------------------------------------------------------- precision presets

CKvPublishOptionPrecisionCombobox::CKvPublishOptionPrecisionCombobox(CWnd* list) : CKvPublishOptionComboobx(list) {}

CKvPublishOptionPrecisionCombobox::~CKvPublishOptionPrecisionCombobox() { clearEntries(); }

// Deletes the entries but not the presets they point at. Item data holds the same pointers, so
// fillPrecisions empties the list before calling this.
void CKvPublishOptionPrecisionCombobox::clearEntries() {
  for (Entry* entry : m_entries) delete entry;
  m_entries.clear();
}

void CKvPublishOptionPrecisionCombobox::append(const CString& text, int kind, CKvDWFPrecision* preset) {
  auto* entry = new Entry{kind, preset};
  m_entries.push_back(entry);
  addStringWithData(text, reinterpret_cast<DWORD_PTR>(entry));
}

// Item 0 is no preset, 1 to 3 are built in, the user's start at 4 and the manager command is last:
// with two user presets it is item 6. No item is selected at the end, so selectByIndex or
// selectPrecision should follow.
void CKvPublishOptionPrecisionCombobox::fillPrecisions() {
  if (!m_manager) return;
  if (m_combo.m_hWnd) m_combo.ResetContent();
  clearEntries();
  m_current = nullptr;
  m_lastSelection = -1;
  append(ResText(20183, L"无").load(), kNoPreset, nullptr);
  for (CKvDWFPrecision* preset : {&m_manager->manufacturing, &m_manager->architecture, &m_manager->civilEngineering})
    append(preset->name.c_str(), kPreset, preset);
  const auto& user = m_manager->UserDefinePrecisions();
  for (unsigned i = 0; i < user.size(); ++i) append(user[i]->name.c_str(), kPreset, user[i]);
  append(ResText(20184, L"管理精度预设...").load(), kManager, nullptr);
}

const CKvPublishOptionPrecisionCombobox::Entry* CKvPublishOptionPrecisionCombobox::entryAt(int index) const {
  // Outside the range GetItemData would return CB_ERR, which the cast would turn into a bad
  // pointer.
  if (!m_combo.m_hWnd || index < 0 || index >= m_combo.GetCount()) return nullptr;
  return reinterpret_cast<const Entry*>(m_combo.GetItemData(index));
}

void CKvPublishOptionPrecisionCombobox::selectNone() {
  m_current = nullptr;
  m_currentIndex = 0;
  setCurSel(0);
  if (hasBoundEntry()) GetValue();
}

void CKvPublishOptionPrecisionCombobox::selectByIndex(int index) {
  const Entry* entry = entryAt(index);
  // The manager command is not a preset, so its index falls back to item 0 as well.
  if (!entry || entry->kind != kPreset) {
    selectNone();
    return;
  }
  m_current = entry->preset;
  m_currentIndex = index;
  setCurSel(index);
  if (hasBoundEntry()) GetValue();
}

void CKvPublishOptionPrecisionCombobox::selectPrecision(const CKvDWFPrecision* preset) {
  const int count = m_combo.m_hWnd ? m_combo.GetCount() : 0;
  for (int i = 0; preset && i < count; ++i) {
    const Entry* entry = entryAt(i);
    // Compares addresses, so presets that share a name are still told apart.
    if (entry && entry->kind == kPreset && entry->preset == preset) {
      selectByIndex(i);
      return;
    }
  }
  selectNone();
}

// ---------------------------------------------------------------- folder

CKvPropertyForderEditor::CKvPropertyForderEditor(CWnd* list) : CKvPropertyEditOButton(list) { CreateControl(); }

CKvPropertyForderEditor::~CKvPropertyForderEditor() = default;

// The constructor calls this, and there the call stops at this class even if a derived class
// overrides it.
void CKvPropertyForderEditor::CreateControl() {
  CKvPropertyEditOButton::CreateControl();
  if (m_button1.m_hWnd) m_button1.SetBitmapId(5449, 0);
}

void CKvPropertyForderEditor::setRecordValue(const CString& text) {
  if (!hasBoundEntry()) return;
  boundValue()->set(OdString(text.GetString()));
  if (m_edit.m_hWnd) m_edit.SetWindowText(text);
  setShownText(text);
}

int CKvPropertyForderEditor::OnButton1Clk() {
  CNavDataArray chosen;
  CNavFilterArray filters;
  CKvUiNavDialog dialog(chosen, filters);
  dialog.SetFoldersOnly(1);
  dialog.SetDialogCaption(ResText(20260, L"Select a Folder for Generated Files").load());
  if (dialog.DoModal() != IDOK || chosen.GetCount() == 0) return 0;
  const CString path = chosen.GetAt(0)->GetText();
  if (hasBoundEntry()) boundNewValue()->set(OdString(path.GetString()));
  setRecordValue(path);
  if (m_edit.m_hWnd) m_edit.Invalidate();
  return 1;
}

void CKvPropertyForderEditor::setNotApplicable(bool notApplicable) {
  if (!hasBoundEntry()) return;
  m_record->notApplicable = notApplicable ? 1 : 0;
  if (notApplicable) {
    const CString current = variantText(boundValue());
    // A repeated call finds "N/A" in the record and must not remember that as the path. With
    // D:\Out set, the first call remembers D:\Out, a second keeps it, and switching back writes
    // D:\Out again.
    if (current.CompareNoCase(kPublishNotApplicable) != 0) m_rememberedPath = current;
    if (m_static.m_hWnd) m_static.ShowWindow(SW_SHOW);
    if (m_edit.m_hWnd) m_edit.ShowWindow(SW_HIDE);
    if (m_button1.m_hWnd) {
      m_button1.EnableWindow(FALSE);
      m_button1.ShowWindow(SW_HIDE);
    }
    setRecordValue(kPublishNotApplicable);
    return;
  }
  if (m_static.m_hWnd) m_static.ShowWindow(SW_HIDE);
  if (m_edit.m_hWnd) {
    m_edit.ShowWindow(SW_SHOW);
    m_edit.EnableWindow(FALSE);  // the path is only chosen by browsing
  }
  if (m_button1.m_hWnd) {
    m_button1.EnableWindow(TRUE);
    m_button1.ShowWindow(SW_SHOW);
  }
  if (!m_rememberedPath.IsEmpty()) setRecordValue(m_rememberedPath);
}

// ---------------------------------------------------------------- text and password

CKvPublishOptionEdit::CKvPublishOptionEdit(CWnd* list) : CKvPropertyEditPButton(list) {}

CKvPublishOptionEdit::~CKvPublishOptionEdit() = default;

void CKvPublishOptionEdit::setNotApplicable(bool notApplicable) {
  if (!hasBoundEntry()) return;
  m_record->notApplicable = notApplicable ? 1 : 0;
  // The first call saves the text whichever way it switches, so the applicable branch has
  // something to put back even if the row was never switched off.
  if (!m_saved) {
    m_savedText = variantText(boundNewValue());
    m_saved = 1;
  }
  if (notApplicable) {
    m_savedText = variantText(boundNewValue());  // the text typed last survives
    boundValue()->set(kPublishNotApplicable);
  } else {
    boundValue()->set(OdString(m_savedText.GetString()));
  }
  // Cleared before the row is shown, since a set flag marks the value as already loaded.
  m_valueLoaded = false;
  showSubControl();
}

CKvPublishOptionPasswordEdit::CKvPublishOptionPasswordEdit(CWnd* list) : CKvPublishOptionEdit(list) {
  if (m_edit.m_hWnd) {
    m_edit.ModifyStyle(0, ES_PASSWORD);
    // An edit control that already exists takes its mask from SetPasswordChar; the style bit alone
    // does not change it.
    m_edit.SetPasswordChar(kMaskCharacter);
  }
}

CKvPublishOptionPasswordEdit::~CKvPublishOptionPasswordEdit() = default;

void CKvPublishOptionPasswordEdit::InitValue() {
  CKvPropertyEditTButton::InitValue();
  if (!m_masked) return;
  CString typed;
  if (m_edit.m_hWnd) m_edit.GetWindowText(typed);
  // Shows one mask character for each character in the edit, so "abc" gives three; only the length
  // of the typed text is used.
  setShownText(CString(kMaskCharacter, typed.GetLength()));
}

// ---------------------------------------------------------------- picture

CKvPublishBitmapStatic::~CKvPublishBitmapStatic() {
  if (m_bitmap) ::DeleteObject(m_bitmap);
}

BOOL CKvPublishBitmapStatic::AutoLoad() {
  // The old handle is deleted and replaced at once, so this can be called again after
  // SetBitmapName. An empty name or a failed load leaves no bitmap held.
  if (m_bitmap) ::DeleteObject(m_bitmap);
  m_bitmap = m_bitmapName.IsEmpty() ? nullptr : ::LoadBitmapW(AfxGetResourceHandle(), m_bitmapName);
  return m_bitmap != nullptr;
}
