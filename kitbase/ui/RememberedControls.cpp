/*
 * Copies control state between a dialog's windows and a registry key, using messages to each
 * control and values named after its id. The control's window class decides which messages and
 * value names are used. The dialog-level functions open the key, go through the id-to-flags map
 * and close the key again; the flags pick which of the single-control functions run. A value that
 * is not stored leaves the control as it is. Items must be loaded before the value, which is
 * looked up among them.
 */
#include <kitbase/ui/RememberedControls.h>

#include <mfc/CString.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <win32/Strings.h>

#include <vector>

namespace {

const wchar_t kNotStored[] = L"***NONE***";
const wchar_t kTrue[] = L"True";
const wchar_t kFalse[] = L"False";
// Characters read back per value, as the dialogs always read them.
constexpr unsigned long kValueChars = 260;

enum class ControlKind { kButton, kComboBox, kListBox, kOther };

// Check boxes, radio buttons, push buttons and group boxes are all of class "Button". If the class
// name cannot be read, name stays empty and the control counts as kOther.
ControlKind kindOf(HWND control) {
  wchar_t name[260] = {};
  ::GetClassNameW(control, name, 260);
  if (_wcsicmp(name, L"Button") == 0) return ControlKind::kButton;
  if (_wcsicmp(name, L"ComboBox") == 0) return ControlKind::kComboBox;
  if (_wcsicmp(name, L"ListBox") == 0) return ControlKind::kListBox;
  return ControlKind::kOther;
}

CString valuePath(const wchar_t* format, int controlId) {
  CString path;
  path.Format(format, controlId);
  return path;
}

// For combo box 1001 and item 2 this gives "Items\ComBox#1001_Item#2". The spelling is part of the
// stored names, so changing it would leave saved lists unread. Every kind but kComboBox gets the
// list box name.
CString itemPath(ControlKind kind, int controlId, int item) {
  CString path;
  path.Format(kind == ControlKind::kComboBox ? L"Items\\ComBox#%d_Item#%d" : L"Items\\ListBox#%d_Item#%d", controlId,
              item);
  return path;
}

// False when the value is not stored; text then is undefined.
bool readStored(CKvEdRegistry& key, const wchar_t* path, wchar_t (&text)[kValueChars]) {
  key.GetValueS(path, text, kNotStored, kValueChars);
  return _wcsicmp(text, kNotStored) != 0;
}

// A stored flag: 1 "True" (any case), 0 anything else, -1 not stored.
int readFlag(CKvEdRegistry& key, const wchar_t* path) {
  wchar_t text[kValueChars];
  if (!readStored(key, path, text)) return -1;
  return _wcsicmp(text, kTrue) == 0 ? 1 : 0;
}

CString windowText(HWND control) {
  const int length = ::GetWindowTextLengthW(control);
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
  ::GetWindowTextW(control, text.data(), length + 1);
  return CString(text.data());
}

// The whole text of a list item, however long.
CString itemText(HWND control, ControlKind kind, int item) {
  const bool combo = kind == ControlKind::kComboBox;
  const LRESULT length = ::SendMessageW(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(item), 0);
  // An invalid index is answered with -1; going on would give a buffer of size 0 for the text.
  if (length < 0) return CString();
  std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
  ::SendMessageW(control, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(text.data()));
  return CString(text.data());
}

CString selectedItemText(HWND listBox) {
  const LRESULT selected = ::SendMessageW(listBox, LB_GETCURSEL, 0, 0);
  return selected < 0 ? CString() : itemText(listBox, ControlKind::kListBox, static_cast<int>(selected));
}

// Removes the items from `count` up that an earlier, longer list left.
void removeStaleItems(CKvEdRegistry& key, ControlKind kind, int controlId, int count) {
  CString ignored;
  // If five items were saved before and three now, items 3 and 4 are deleted and the search ends
  // at 5. When the item numbered count is not stored there is nothing to remove, as lists are
  // numbered without gaps.
  if (!key.GetValueS(itemPath(kind, controlId, count), ignored)) return;
  CKvEdRegistry items;
  if (key.openSubKey(L"Items", items) != ERROR_SUCCESS) return;
  // Values are read through key by their full path but deleted through the subkey by their bare
  // name, so the 6 characters of the prefix are cut off.
  const int prefix = CString(L"Items\\").GetLength();
  // Deleting upwards means that if a later deletion fails, the gap already made at count still
  // ends the list when it is loaded.
  for (int item = count; key.GetValueS(itemPath(kind, controlId, item), ignored); ++item)
    if (items.DeleteValue(itemPath(kind, controlId, item).Mid(prefix)) != ERROR_SUCCESS) break;
}

}  // namespace

LONG kvOpenDialogSettingsKey(const wchar_t* name, CKvEdRegistry& key) {
  if (!name || !*name) return ERROR_INVALID_PARAMETER;
  CKvEdRegistry root = CKvEdRegistry::RegDialogSettingRoot();
  const LONG opened = root.openSubKey(name, key);
  root.close();
  return opened;
}

// Selecting in a combo box or list box by message sends the dialog no selection-change
// notification, so handlers that depend on one do not run.
int kvLoadControlValue(CKvEdRegistry& key, HWND control, int controlId) {
  const ControlKind kind = kindOf(control);
  if (kind == ControlKind::kButton) {
    const int checked = readFlag(key, valuePath(L"Values\\Button#%d_Checked", controlId));
    if (checked < 0) return 0;
    ::SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    return 1;
  }
  wchar_t text[kValueChars];
  if (!readStored(key, valuePath(L"Values\\Control#%d_WindowText", controlId), text)) return 0;
  const auto fromStart = static_cast<WPARAM>(-1);
  if (kind == ControlKind::kComboBox) {
    // -1 starts the search at the first item. With no match the text is set as the window text
    // instead, so typed text that was never an item can come back.
    const LRESULT found = ::SendMessageW(control, CB_FINDSTRING, fromStart, reinterpret_cast<LPARAM>(text));
    if (found >= 0)
      ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    else
      ::SetWindowTextW(control, text);
    return 1;
  }
  if (kind == ControlKind::kListBox) {
    const LRESULT found = ::SendMessageW(control, LB_FINDSTRING, fromStart, reinterpret_cast<LPARAM>(text));
    if (found < 0) return 0;
    ::SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
    return 1;
  }
  ::SetWindowTextW(control, text);
  return 1;
}

int kvLoadControlItems(CKvEdRegistry& key, HWND control, int controlId) {
  const ControlKind kind = kindOf(control);
  if (kind != ControlKind::kComboBox && kind != ControlKind::kListBox) return 0;
  const UINT add = kind == ControlKind::kComboBox ? CB_ADDSTRING : LB_ADDSTRING;
  int item = 0;
  wchar_t text[kValueChars];
  // Items are added to those the control already holds; nothing is cleared first, so loading twice
  // doubles the list.
  for (; readStored(key, itemPath(kind, controlId, item), text); ++item)
    ::SendMessageW(control, add, 0, reinterpret_cast<LPARAM>(text));
  return item > 0 ? 1 : 0;
}

int kvLoadControlVisual(CKvEdRegistry& key, HWND control, int controlId) {
  const int visible = readFlag(key, valuePath(L"Visible\\Control#%d_Visible", controlId));
  if (visible < 0) return 0;
  ::ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
  return 1;
}

int kvLoadControlEnable(CKvEdRegistry& key, HWND control, int controlId) {
  const int enabled = readFlag(key, valuePath(L"Enable\\Control#%d_Enable", controlId));
  if (enabled < 0) return 0;
  ::EnableWindow(control, enabled ? TRUE : FALSE);
  return 1;
}

int kvSaveControlValue(CKvEdRegistry& key, HWND control, int controlId) {
  const ControlKind kind = kindOf(control);
  if (kind == ControlKind::kButton) {
    // Every state but unchecked counts, so the indeterminate state, 2, is stored as "True" and
    // loaded back as checked.
    const bool checked = ::SendMessageW(control, BM_GETCHECK, 0, 0) != 0;
    key.SetValueS(valuePath(L"Values\\Button#%d_Checked", controlId), checked ? kTrue : kFalse);
    return 1;
  }
  // A list box shows no window text: its value is the selected item, which
  // loading looks up again.
  const CString text = kind == ControlKind::kListBox ? selectedItemText(control) : windowText(control);
  key.SetValueS(valuePath(L"Values\\Control#%d_WindowText", controlId), text);
  return 1;
}

int kvSaveControlItems(CKvEdRegistry& key, HWND control, int controlId, KvComboTextAtSave comboText) {
  const ControlKind kind = kindOf(control);
  if (kind != ControlKind::kComboBox && kind != ControlKind::kListBox) return 0;
  const bool combo = kind == ControlKind::kComboBox;
  const int count = static_cast<int>(::SendMessageW(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  for (int item = 0; item < count; ++item) key.SetValueS(itemPath(kind, controlId, item), itemText(control, kind, item));
  removeStaleItems(key, kind, controlId, count < 0 ? 0 : count);
  // This name holds no control id, so each combo box saved with kWrite replaces the text of the
  // one before.
  if (combo && comboText == KvComboTextAtSave::kWrite) key.SetValueS(L"Items\\ComBoxGetCurSel", windowText(control));
  return 1;
}

int kvSaveControlVisual(CKvEdRegistry& key, HWND control, int controlId) {
  // IsWindowVisible also needs every parent to be visible, so this has to run while the dialog is
  // still shown; otherwise a visible control is stored as "False".
  key.SetValueS(valuePath(L"Visible\\Control#%d_Visible", controlId), ::IsWindowVisible(control) ? kTrue : kFalse);
  return 1;
}

int kvSaveControlEnable(CKvEdRegistry& key, HWND control, int controlId) {
  key.SetValueS(valuePath(L"Enable\\Control#%d_Enable", controlId), ::IsWindowEnabled(control) ? kTrue : kFalse);
  return 1;
}

void kvLoadControlState(CKvEdRegistry& key, HWND control, int controlId, int flags) {
  // In the other order, a list box filled from the registry would find no match for its value and
  // stay without a selection.
  if (flags & kKvRememberItems) kvLoadControlItems(key, control, controlId);
  if (flags & kKvRememberValue) kvLoadControlValue(key, control, controlId);
  if (flags & kKvRememberVisible) kvLoadControlVisual(key, control, controlId);
  if (flags & kKvRememberEnabled) kvLoadControlEnable(key, control, controlId);
}

void kvSaveControlState(CKvEdRegistry& key, HWND control, int controlId, int flags, KvComboTextAtSave comboText) {
  if (flags & kKvRememberItems) kvSaveControlItems(key, control, controlId, comboText);
  if (flags & kKvRememberValue) kvSaveControlValue(key, control, controlId);
  if (flags & kKvRememberVisible) kvSaveControlVisual(key, control, controlId);
  if (flags & kKvRememberEnabled) kvSaveControlEnable(key, control, controlId);
}

void kvLoadControlStates(CKvEdRegistry& key, HWND dialog, const std::map<int, int>& controlFlags) {
  for (const auto& [controlId, flags] : controlFlags)
    if (HWND control = ::GetDlgItem(dialog, controlId)) kvLoadControlState(key, control, controlId, flags);
}

void kvSaveControlStates(CKvEdRegistry& key, HWND dialog, const std::map<int, int>& controlFlags,
                         KvComboTextAtSave comboText) {
  for (const auto& [controlId, flags] : controlFlags)
    if (HWND control = ::GetDlgItem(dialog, controlId)) kvSaveControlState(key, control, controlId, flags, comboText);
}

// 1 means that the key was opened, not that anything stored was found; the result for each control
// is dropped.
int kvLoadDialogControls(const wchar_t* name, HWND dialog, const std::map<int, int>& controlFlags) {
  CKvEdRegistry key;
  if (kvOpenDialogSettingsKey(name, key) != ERROR_SUCCESS) return 0;
  kvLoadControlStates(key, dialog, controlFlags);
  key.close();
  return 1;
}

// The controls must still exist: once the dialog is destroyed GetDlgItem finds none, and the call
// would store nothing yet still return 1.
int kvSaveDialogControls(const wchar_t* name, HWND dialog, const std::map<int, int>& controlFlags,
                         KvComboTextAtSave comboText) {
  CKvEdRegistry key;
  if (kvOpenDialogSettingsKey(name, key) != ERROR_SUCCESS) return 0;
  kvSaveControlStates(key, dialog, controlFlags, comboText);
  key.close();
  return 1;
}
