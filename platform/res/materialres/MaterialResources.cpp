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

const ZarnDialogTemplate* const kDialogs[] = {&kPanel, &kStrip, &kEditor};

const ZarnLanguageTable* const kLanguages[] = {&kMaterialEnglish, &kMaterialChinese};

const ZarnResourceTable kTable =
    zarnLanguageResourceTable(kDialogs, std::size(kDialogs), nullptr, 0, kLanguages);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
