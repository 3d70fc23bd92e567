// The property list probe's dialog: OK and Cancel; the probe makes its
// property list (control 2000) itself as the dialog opens.
#include <res/ResourceTable.h>

#include <mfc/WinStyles.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {1, L"Property list probe"},
};

const ZarnDialogItem kItems[] = {
    {L"Button", L"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 120, 150, 50, 14},
    {L"Button", L"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 175, 150, 50, 14},
};

const ZarnDialogTemplate kProbe = zarnDialogTemplate(100, L"Property list probe",
                                                     DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                                     0, 0, 0, 240, 170, L"MS Shell Dlg", 8, kItems);

const ZarnDialogTemplate* const kDialogs[] = {&kProbe};

const ZarnResourceTable kTable = zarnResourceTableOf(kStrings, kDialogs);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
