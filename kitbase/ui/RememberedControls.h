#pragma once
// The state of a command dialog's controls in the registry, one control at
// a time. Every dialog keeps its values below "<profile>\Dialogs\<name>":
//
//   Values\Button#<id>_Checked        "True"/"False"   check state of a button
//   Values\Control#<id>_WindowText    text             the text of any other control (a list
//                                                      box: its selected item); on load a combo
//                                                      box or list box selects the first item
//                                                      it begins with (any case)
//   Items\ComBox#<id>_Item#<n>        text             item n of a combo box
//   Items\ComBoxGetCurSel             text             a combo box's text at save (written only)
//   Items\ListBox#<id>_Item#<n>       text             item n of a list box
//   Visible\Control#<id>_Visible      "True"/"False"
//   Enable\Control#<id>_Enable        "True"/"False"
//
// A value read as "***NONE***" (any case) is not stored; a list ends at its
// first item that is not stored. Saving a list removes the items an
// earlier, longer list left behind, so that they are not read back.
#include <kitbase/ui/ControlStateFlags.h>
#include <kitbase/utils/KvEdRegistry.h>

#include <mfc/WinUser.h>

#include <map>

// Whether saving a combo box's items also writes its text under "Items\ComBoxGetCurSel".
enum class KvComboTextAtSave { kWrite, kSkip };

// The dialog's settings key: "<name>" below the dialogs root, opened or
// created into key. 0 or a Win32 error; a missing name fails.
LONG kvOpenDialogSettingsKey(const wchar_t* name, CKvEdRegistry& key);

// Each returns 1 when something was applied or stored, else 0.
int kvLoadControlValue(CKvEdRegistry& key, HWND control, int controlId);
int kvLoadControlItems(CKvEdRegistry& key, HWND control, int controlId);
int kvLoadControlVisual(CKvEdRegistry& key, HWND control, int controlId);
int kvLoadControlEnable(CKvEdRegistry& key, HWND control, int controlId);
int kvSaveControlValue(CKvEdRegistry& key, HWND control, int controlId);
int kvSaveControlItems(CKvEdRegistry& key, HWND control, int controlId, KvComboTextAtSave comboText);
int kvSaveControlVisual(CKvEdRegistry& key, HWND control, int controlId);
int kvSaveControlEnable(CKvEdRegistry& key, HWND control, int controlId);

// The kinds that flags select, in the order items, value, visible, enabled.
void kvLoadControlState(CKvEdRegistry& key, HWND control, int controlId, int flags);
void kvSaveControlState(CKvEdRegistry& key, HWND control, int controlId, int flags, KvComboTextAtSave comboText);

// Every registered control of the dialog in ascending id; ids without a
// control in the dialog are skipped.
void kvLoadControlStates(CKvEdRegistry& key, HWND dialog, const std::map<int, int>& controlFlags);
void kvSaveControlStates(CKvEdRegistry& key, HWND dialog, const std::map<int, int>& controlFlags,
                         KvComboTextAtSave comboText);

// The same with the settings key "<name>" opened for the call and closed
// again: 1, or 0 when the key cannot be opened or created.
int kvLoadDialogControls(const wchar_t* name, HWND dialog, const std::map<int, int>& controlFlags);
int kvSaveDialogControls(const wchar_t* name, HWND dialog, const std::map<int, int>& controlFlags,
                         KvComboTextAtSave comboText);
