// Dialog templates of the host UI tests.
#include <res/ResourceTable.h>

#include <mfc/CommCtrl.h>
#include <mfc/WinStyles.h>

namespace {

// Builds the resource table of the test library from constant data. Item arrays feed dialog
// templates, kDialogs gathers the templates by address, and kTable joins them with the strings.
// The exported function at the end hands out that table's address, which stays valid as long as
// the library is loaded.
const ZarnStringEntry kStrings[] = {
    {1, L"Host UI tests"},
};

const ZarnDialogItem kCommandItems[] = {
    {L"Edit", L"", 1001, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 7, 7, 100, 14},
    {L"Button", L"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 60, 30, 50, 14},
    {L"Button", L"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 115, 30, 50, 14},
};

// WS_THICKFRAME makes this dialog resizable, which the tabbed one below is not.
const ZarnDialogTemplate kCommand = zarnDialogTemplate(
    700, L"Command", DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 170, 50,
    L"MS Shell Dlg", 8, kCommandItems);

const ZarnDialogItem kTabbedItems[] = {
    {WC_TABCONTROLW, nullptr, 1100, WS_VISIBLE | WS_TABSTOP, 0, 5, 5, 200, 120},
    {L"Button", L"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 100, 130, 50, 14},
    {L"Button", L"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 155, 130, 50, 14},
};

const ZarnDialogTemplate kTabbed = zarnDialogTemplate(
    710, L"Tabbed", DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 210, 150, L"MS Shell Dlg",
    8, kTabbedItems);

const ZarnDialogItem kFirstPageItems[] = {
    {L"Edit", L"", 1201, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 5, 5, 80, 14},
};

// Both pages are captionless WS_CHILD dialogs, meant to sit inside another window. At 190 by 90
// they fit within the 200 by 120 tab control of the tabbed dialog.
const ZarnDialogTemplate kFirstPage = zarnDialogTemplate(711, nullptr, DS_CONTROL | DS_SETFONT | WS_CHILD, 0, 0, 0,
                                                         190, 90, L"MS Shell Dlg", 8, kFirstPageItems);

const ZarnDialogItem kSecondPageItems[] = {
    {L"Button", L"Option", 1301, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 5, 5, 80, 10},
};

const ZarnDialogTemplate kSecondPage = zarnDialogTemplate(712, nullptr, DS_CONTROL | DS_SETFONT | WS_CHILD, 0, 0, 0,
                                                          190, 90, L"MS Shell Dlg", 8, kSecondPageItems);

// A template reaches the table through this list, so a new one has to be added here as well.
const ZarnDialogTemplate* const kDialogs[] = {&kCommand, &kTabbed, &kFirstPage, &kSecondPage};

const ZarnResourceTable kTable = zarnResourceTableOf(kStrings, kDialogs);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
