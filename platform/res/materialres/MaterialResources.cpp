// material's wordless dialog templates, its context menu and its language
// tables. The panel (109) lays its windows out in code; the strip (110)
// holds the seven buttons. The templates with words are in MaterialDialogs.h.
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

const ZarnDialogTemplate* const kDialogs[] = {&kPanel, &kStrip};

const ZarnLanguageTable* const kLanguages[] = {&kMaterialEnglish, &kMaterialChinese};

// The panel's context menu: one popup, items 8002 to 8013 (texts replaced
// by the strings of the same ids when the menu is shown).
const unsigned short kContextMenu[] = {0, 0, 144, 80, 97, 108, 101, 116, 116, 101, 0, 0, 8002, 67, 114, 101, 97, 116, 101, 32, 78, 101, 119, 32, 77, 97, 116, 101, 114, 105, 97, 108, 46, 46, 46, 0, 0, 8003, 65, 112, 112, 108, 121, 32, 116, 111, 32, 79, 98, 106, 101, 99, 116, 115, 0, 0, 8004, 83, 101, 108, 101, 99, 116, 32, 79, 98, 106, 101, 99, 116, 115, 32, 119, 105, 116, 104, 32, 77, 97, 116, 101, 114, 105, 97, 108, 0, 0, 8005, 69, 100, 105, 116, 32, 78, 97, 109, 101, 32, 97, 110, 100, 32, 68, 101, 115, 99, 114, 105, 112, 116, 105, 111, 110, 46, 46, 46, 0, 0, 8006, 68, 101, 108, 101, 116, 101, 0, 0, 0, 0, 0, 8008, 67, 111, 112, 121, 0, 0, 8009, 80, 97, 115, 116, 101, 0, 0, 0, 0, 0, 8010, 83, 109, 97, 108, 108, 32, 83, 119, 97, 116, 99, 104, 101, 115, 0, 0, 8011, 77, 101, 100, 105, 117, 109, 32, 83, 119, 97, 116, 99, 104, 101, 115, 0, 0, 8012, 76, 97, 114, 103, 101, 32, 83, 119, 97, 116, 99, 104, 101, 115, 0, 0, 8013, 83, 105, 110, 103, 108, 101, 32, 83, 119, 97, 116, 99, 104, 0, 0, 0, 0, 128, 8007, 82, 101, 112, 111, 114, 116, 32, 70, 97, 105, 108, 117, 114, 101, 0};

const ZarnRawResource kRaws[] = {
    {4, 8001, kContextMenu, sizeof(kContextMenu)},
};

const ZarnResourceTable kTable = zarnWithRawResources(
    zarnLanguageResourceTable(kDialogs, std::size(kDialogs), nullptr, 0, kLanguages), kRaws);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
