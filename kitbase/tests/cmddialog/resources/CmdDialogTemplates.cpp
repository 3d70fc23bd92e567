// Dialog templates of the command dialog tests.
#include <res/ResourceTable.h>

#include <mfc/CommCtrl.h>
#include <mfc/WinStyles.h>

#include "../CmdDialogIds.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {1, L"Command dialog tests"},
};

constexpr unsigned int kResizable = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
constexpr unsigned int kPageStyle = DS_CONTROL | DS_SETFONT | WS_CHILD;

// One control of each kind a dialog remembers.
const ZarnDialogItem kRememberingItems[] = {
    {L"Button", L"Details", kCheck, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 7, 80, 10},
    {L"Edit", L"", kName, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 20, 100, 14},
    {L"ComboBox", nullptr, kHistory, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 0, 7, 38, 100, 60},
    {L"ComboBox", nullptr, kUnits, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 110, 38, 80, 60},
    {L"ListBox", nullptr, kLayers, WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 0, 7, 56, 100, 40},
    {L"Edit", L"", kDetail, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 110, 56, 80, 14},
    {L"Static", L"Label", kLabel, WS_VISIBLE | SS_LEFT, 0, 110, 74, 80, 8},
    {L"Button", L"Mixed", kTriState, WS_VISIBLE | WS_TABSTOP | BS_AUTO3STATE, 0, 110, 86, 80, 10},
    {L"Button", L"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 85, 102, 50, 14},
    {L"Button", L"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 140, 102, 50, 14},
};

const ZarnDialogTemplate kRemembering = zarnDialogTemplate(kRememberingDialog, L"Remembering", kResizable, 0, 0, 0,
                                                           200, 122, L"MS Shell Dlg", 8, kRememberingItems);

// Controls placed on a grid for the layout tests.
const ZarnDialogItem kLayoutItems[] = {
    {L"Edit", L"", kFirst, WS_VISIBLE | WS_BORDER, 0, 10, 10, 40, 14},
    {L"Edit", L"", kSecond, WS_VISIBLE | WS_BORDER, 0, 10, 30, 40, 14},
    {L"Edit", L"", kThird, WS_VISIBLE | WS_BORDER, 0, 10, 50, 40, 14},
    {L"Edit", L"", kFourth, WS_VISIBLE | WS_BORDER, 0, 60, 10, 40, 14},
    {L"Button", L"OK", IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON, 0, 140, 80, 50, 14},
};

const ZarnDialogTemplate kLayout = zarnDialogTemplate(kLayoutDialog, L"Layout", kResizable, 0, 0, 0, 200, 100,
                                                      L"MS Shell Dlg", 8, kLayoutItems);

const ZarnDialogItem kTabbedItems[] = {
    {WC_TABCONTROLW, nullptr, kTab, WS_VISIBLE | WS_TABSTOP, 0, 5, 5, 200, 120},
    {L"Edit", L"", kMainEdit, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 5, 130, 60, 14},
    {L"Button", L"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 100, 130, 50, 14},
    {L"Button", L"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 155, 130, 50, 14},
};

const ZarnDialogTemplate kTabbed = zarnDialogTemplate(kTabbedDialog, L"Tabbed", kResizable, 0, 0, 0, 210, 150,
                                                      L"MS Shell Dlg", 8, kTabbedItems);

const ZarnDialogItem kFirstPageItems[] = {
    {L"Edit", L"", kPageEdit, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 5, 5, 80, 14},
    {L"ComboBox", nullptr, kPageCombo, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 0, 5, 25, 80, 60},
};

const ZarnDialogTemplate kFirstPage =
    zarnDialogTemplate(kFirstPageTemplate, nullptr, kPageStyle, 0, 0, 0, 190, 90, L"MS Shell Dlg", 8, kFirstPageItems);

const ZarnDialogItem kSecondPageItems[] = {
    {L"Button", L"Option", kPageCheck, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 5, 5, 80, 10},
    {L"ListBox", nullptr, kPageList, WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 0, 5, 20, 80, 40},
};

const ZarnDialogTemplate kSecondPage = zarnDialogTemplate(kSecondPageTemplate, nullptr, kPageStyle, 0, 0, 0, 190, 90,
                                                          L"MS Shell Dlg", 8, kSecondPageItems);

const ZarnDialogTemplate* const kDialogs[] = {&kRemembering, &kLayout, &kTabbed, &kFirstPage, &kSecondPage};

const ZarnResourceTable kTable = zarnResourceTableOf(kStrings, kDialogs);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
