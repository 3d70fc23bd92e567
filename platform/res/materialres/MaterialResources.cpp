// material's dialog templates and its language tables. The panel (109)
// lays its windows out in code; the strip (110) holds the seven buttons
// whose handlers come with the material editor, as does the editor (111).
#include "MaterialLanguages.h"

#include <iterator>

#include <mfc/WinStyles.h>

namespace {

const ZarnDialogItem kPanelItems[] = {
    {L"Static", L"", 103, WS_VISIBLE, 0, 0, 0, 10, 10},
};
const ZarnDialogTemplate kPanel =
    zarnDialogTemplate(109, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 150, 300, nullptr, 0, kPanelItems);

const ZarnDialogItem kStripItems[] = {
    {L"Button", L"", 5001, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 14, 14},
    {L"Button", L"", 5002, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 16, 0, 14, 14},
    {L"Button", L"", 5003, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 32, 0, 14, 14},
    {L"Button", L"", 5004, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 48, 0, 14, 14},
    {L"Button", L"", 5005, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 64, 0, 14, 14},
    {L"Button", L"", 5006, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 80, 0, 14, 14},
    {L"Button", L"", 5007, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 96, 0, 14, 14},
};
const ZarnDialogTemplate kStrip =
    zarnDialogTemplate(110, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 150, 14, nullptr, 0, kStripItems);

const ZarnDialogItem kEditorItems[] = {
    {L"Static", L"", 0xFFFF, 0, 0, 0, 0, 1, 1},
};
const ZarnDialogTemplate kEditor =
    zarnDialogTemplate(111, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 150, 100, nullptr, 0, kEditorItems);

// Create a material, and rename one (the same template).
const ZarnDialogItem kNameItems[] = {
    {L"Static", L"Name:", 0xFFFF, WS_VISIBLE, 0, 7, 9, 50, 8},
    {L"Edit", L"", 10001, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 60, 7, 150, 12},
    {L"Static", L"Description:", 0xFFFF, WS_VISIBLE, 0, 7, 25, 50, 8},
    {L"Edit", L"", 10002, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 0, 60, 23, 150, 40},
    {L"Button", L"OK", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 106, 70, 50, 14},
    {L"Button", L"Cancel", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 160, 70, 50, 14},
};
const ZarnDialogTemplate kName = zarnDialogTemplate(112, L"Create New Material", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                                    0, 0, 0, 217, 91, nullptr, 0, kNameItems);

// A name that is taken: take the proposal or replace the material.
const ZarnDialogItem kConflictItems[] = {
    {L"Static", L"", 4021, WS_VISIBLE, 0, 7, 7, 220, 30},
    {L"Button", L"Use Proposed Name", 5012, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 7, 42, 80, 14},
    {L"Button", L"Replace", 5013, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 91, 42, 60, 14},
    {L"Button", L"Cancel", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 155, 42, 60, 14},
};
const ZarnDialogTemplate kConflict = zarnDialogTemplate(113, L"Material Name Conflict",
                                                        WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 227, 63,
                                                        nullptr, 0, kConflictItems);

const ZarnDialogTemplate* const kDialogs[] = {&kPanel, &kStrip, &kEditor, &kName, &kConflict};

const ZarnLanguageTable* const kLanguages[] = {&kMaterialEnglish, &kMaterialChinese};

const ZarnResourceTable kTable =
    zarnLanguageResourceTable(kDialogs, std::size(kDialogs), nullptr, 0, kLanguages);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
