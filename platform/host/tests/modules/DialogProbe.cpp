// A module whose command PROBEDIALOG shows a modal dialog of its
// own resource table and prints what the dialog ended with, so that zarn
// scripts can be seen driving a dialog: an edit (101), a drop-down list
// (102), a check box (103), buttons that open a message box (104), a nested
// dialog (105, its edit 201), the colour picker (106) and a pop-up menu
// (107), OK and Cancel. The dialog counts the presses its
// PreTranslateMessage sees.
#include <host/CommandLine.h>
#include <host/PickerDialogs.h>

#include <mfc/Dialog.h>
#include <mfc/Menu.h>
#include <mfc/MessageBox.h>
#include <mfc/WinStyles.h>

#include <drawing/EdCommandStack.h>

#include <res/ResourceTable.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

const ZarnStringEntry kStrings[] = {{1, L"Dialog probe"}};

// The ids tie the controls to the code below: OnCommand switches on 104 to 107, and OnOK reads 101
// to 103. An id changed here has to change there too.
const ZarnDialogItem kProbeItems[] = {
    {L"Edit", L"", 101, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 7, 120, 14},
    {L"ComboBox", nullptr, 102, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 7, 25, 120, 60},
    {L"Button", L"Checked", 103, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 43, 80, 10},
    {L"Button", L"Ask", 104, WS_VISIBLE | WS_TABSTOP, 0, 135, 7, 50, 14},
    {L"Button", L"More", 105, WS_VISIBLE | WS_TABSTOP, 0, 135, 25, 50, 14},
    {L"Button", L"Colour", 106, WS_VISIBLE | WS_TABSTOP, 0, 135, 43, 50, 14},
    {L"Button", L"Menu", 107, WS_VISIBLE | WS_TABSTOP, 0, 135, 61, 50, 14},
    {L"Button", L"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 80, 85, 50, 14},
    {L"Button", L"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 135, 85, 50, 14},
};

// The number 900 is what ProbeDialog hands to CDialog, so the two must agree. The same holds for
// 901 and InnerDialog.
const ZarnDialogTemplate kProbe = zarnDialogTemplate(900, L"Probe", DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION |
                                                                       WS_SYSMENU, 0, 0, 0, 190, 105, L"MS Shell Dlg",
                                                     8, kProbeItems);

const ZarnDialogItem kInnerItems[] = {
    {L"Edit", L"", 201, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 7, 120, 14},
    {L"Button", L"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 20, 25, 50, 14},
    {L"Button", L"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 75, 25, 50, 14},
};

const ZarnDialogTemplate kInner = zarnDialogTemplate(901, L"Inner", DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION |
                                                                       WS_SYSMENU, 0, 0, 0, 135, 45, L"MS Shell Dlg",
                                                     8, kInnerItems);

// The table refers to the templates by address, so they are kept at namespace scope and live as
// long as the module.
const ZarnDialogTemplate* const kDialogs[] = {&kProbe, &kInner};
const ZarnResourceTable kTable = zarnResourceTableOf(kStrings, kDialogs);

// Set when the entry point gets message 1. Both dialog constructors copy it, so it must be set
// before either dialog is built.
HINSTANCE g_module = nullptr;
constexpr const wchar_t* kGroup = L"HOSTPROBE_DIALOG";

class InnerDialog : public CDialog {
 public:
  InnerDialog() : CDialog(901) { m_hResourceModule = g_module; }
  // Filled by OnOK alone, so it stays empty after Cancel.
  CString text;

 protected:
  void OnOK() override {
    // The edit is read before the base class ends the dialog, while the control still exists. The
    // caller then reads the member and not the window.
    GetDlgItemText(201, text);
    CDialog::OnOK();
  }
};

// The starting values show what a script did not touch: a unit or colour of -1, or an asked, inner
// or menu of 0, means that step gave no result.
class ProbeDialog : public CDialog {
 public:
  ProbeDialog() : CDialog(900) { m_hResourceModule = g_module; }

  CString name;
  int unit = -1;
  int checked = 0;
  int asked = 0;
  INT_PTR inner = 0;
  CString innerText;
  int colour = -1;
  UINT menu = 0;
  int presses = 0;

  // The list has no sort style, so the strings keep this order and the index is the unit: choosing
  // Inches gives 1.
  BOOL OnInitDialog() override {
    for (const wchar_t* unitName : {L"Millimetres", L"Inches", L"Metres"})
      SendDlgItemMessage(102, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(unitName));
    return CDialog::OnInitDialog();
  }

  // The press is counted and then passed on. Without the base call the dialog would lose its own
  // message handling, such as the Tab key.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_LBUTTONDOWN) ++presses;
    return CDialog::PreTranslateMessage(msg);
  }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == BN_CLICKED) {
      switch (LOWORD(wParam)) {
        case 104:
          // Holds the button's id, IDYES (6) or IDNO (7).
          asked = ::MessageBoxW(m_hWnd, L"Keep the name?", L"Probe", MB_YESNO);
          break;
        case 105: {
          InnerDialog dialog;
          // DoModal returns once the nested dialog has closed, with IDOK (1) or IDCANCEL (2) from
          // its buttons. A second press on the button overwrites both results.
          inner = dialog.DoModal();
          innerText = dialog.text;
          break;
        }
        case 106: {
          OdCmColor chosen;
          // The colour is taken over only when the picker reports success, so otherwise the
          // earlier value stays.
          if (kvedSetColorDialogTrueColor(chosen, false, OdCmColor(), 7)) colour = chosen.colorIndex();
          break;
        }
        case 107: {
          HMENU popup = ::CreatePopupMenu();
          ::AppendMenuW(popup, MF_STRING, 501, L"First");
          ::AppendMenuW(popup, MF_STRING, 502, L"Second");
          // TPM_RETURNCMD makes the call return the chosen id, 501 or 502, instead of sending a
          // command message. It returns 0 when the menu is closed without a choice.
          menu = static_cast<UINT>(::TrackPopupMenuEx(popup, TPM_RETURNCMD, 0, 0, m_hWnd, nullptr));
          ::DestroyMenu(popup);
          break;
        }
        default:
          break;
      }
    }
    // Clicks on OK and Cancel fall through to here, and the base class turns them into OnOK and
    // OnCancel.
    return CDialog::OnCommand(wParam, lParam);
  }

 protected:
  // Name, unit and checked are read only here, so after Cancel they print as an empty string, -1
  // and 0. The button results and the press count are stored as they happen and survive a Cancel.
  void OnOK() override {
    GetDlgItemText(101, name);
    unit = static_cast<int>(SendDlgItemMessage(102, CB_GETCURSEL, 0, 0));
    checked = static_cast<int>(IsDlgButtonChecked(103));
    CDialog::OnOK();
  }
};

void probeDialog() {
  ProbeDialog dialog;
  const INT_PTR result = dialog.DoModal();
  // INT_PTR can be wider than int, so the casts make the arguments fit %d. The strings go in as
  // plain pointers because a CString object does not belong in a variable argument list.
  kvutPrintf(L"\nPROBEDIALOG ended with %d: name \"%s\", unit %d, checked %d, asked %d, inner %d \"%s\", "
             L"colour %d, menu %u, presses %d.",
             static_cast<int>(result), dialog.name.GetString(), dialog.unit, dialog.checked, dialog.asked,
             static_cast<int>(dialog.inner), dialog.innerText.GetString(), dialog.colour, dialog.menu,
             dialog.presses);
}

// PROBEHOLD prints a line and half a prompt, then makes the file that
// ZARN_PROBE_HOLD names and stays busy until the program is stopped (20
// seconds at most): what zarn printed so far is still in its hands.
void probeHold() {
  kvutPrintf(L"\nPROBEHOLD holds.\nHeld at: ");
  // The file is made after the printing, so whoever waits for it knows that the text has already
  // been handed over. Without the variable the command just stays busy.
  if (const char* path = std::getenv("ZARN_PROBE_HOLD"))
    if (FILE* made = std::fopen(path, "w"))
      std::fclose(made);
  for (int i = 0; i < 400; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }

extern "C" DECLSPEC_EXPORT int kvrxEntryPoint(unsigned message, void* packet) {
  // Message 1 brings the module handle as its packet. The handle is stored before the commands are
  // registered, so no command can run without it.
  if (message == 1) {
    g_module = static_cast<HINSTANCE>(packet);
    odedRegCmds()->addCommand(kGroup, L"PROBEDIALOG", L"PROBEDIALOG", 0, probeDialog);
    odedRegCmds()->addCommand(kGroup, L"PROBEHOLD", L"PROBEHOLD", 0, probeHold);
  } else if (message == 2) {
    // Both commands share one group, so a single call takes them out again.
    odedRegCmds()->removeGroup(kGroup);
  }
  return 0;
}
