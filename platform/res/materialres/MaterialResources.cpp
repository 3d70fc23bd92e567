// material's dialog templates and its language tables. The panel (109)
// lays its windows out in code; the strip (110) holds the seven buttons
// whose handlers come with the material editor, as does the editor (111).
#include "MaterialLanguages.h"

#include <iterator>

#include <mfc/WinStyles.h>

namespace {

// A horizontal trackbar without ticks (TBS_HORZ | TBS_NOTICKS).
constexpr unsigned kSliderNoTicks = 0x0010;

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

// The material editor: every control; the layouts place them in code.
const ZarnDialogItem kEditorItems[] = {
    {L"Static", L"Template:", 4009, WS_VISIBLE, 0, 4, 4, 140, 12},
    {L"ComboBox", nullptr, 3001, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 4, 18, 140, 12},
    {L"Static", L"", 4001, WS_VISIBLE, 0, 4, 32, 140, 12},
    {L"Button", L"", 5022, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 46, 140, 12},
    {L"Static", L"", 4003, WS_VISIBLE, 0, 4, 60, 140, 12},
    {L"Button", L"", 5023, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 74, 140, 12},
    {L"Static", L"", 4005, WS_VISIBLE, 0, 4, 88, 140, 12},
    {L"Static", L"Ambient:", 4010, WS_VISIBLE, 0, 4, 102, 140, 12},
    {L"Static", L"Diffuse:", 4011, WS_VISIBLE, 0, 4, 116, 140, 12},
    {L"Static", L"Specular:", 4012, WS_VISIBLE, 0, 4, 130, 140, 12},
    {L"Static", L"", 4006, WS_VISIBLE | SS_NOTIFY, 0, 4, 144, 140, 12},
    {L"Static", L"", 4007, WS_VISIBLE | SS_NOTIFY, 0, 4, 158, 140, 12},
    {L"Static", L"", 4008, WS_VISIBLE | SS_NOTIFY, 0, 4, 172, 140, 12},
    {L"Button", L"By Object", 6001, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 186, 140, 12},
    {L"Button", L"By Object", 6002, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 200, 140, 12},
    {L"Button", L"By Object", 6003, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 214, 140, 12},
    {L"Static", L"Reflection:", 4013, WS_VISIBLE, 0, 4, 228, 140, 12},
    {L"Static", L"Refraction index:", 4014, WS_VISIBLE, 0, 4, 242, 140, 12},
    {L"Static", L"Translucency:", 4015, WS_VISIBLE, 0, 4, 256, 140, 12},
    {L"Static", L"Self-illumination:", 4016, WS_VISIBLE, 0, 4, 270, 140, 12},
    {L"msctls_trackbar32", nullptr, 7001, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 284, 140, 12},
    {L"msctls_trackbar32", nullptr, 7002, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 298, 140, 12},
    {L"msctls_trackbar32", nullptr, 7003, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 312, 140, 12},
    {L"msctls_trackbar32", nullptr, 7004, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 326, 140, 12},
    {L"Button", L"Diffuse map", 4017, WS_VISIBLE | BS_GROUPBOX, 0, 4, 340, 140, 12},
    {L"Button", L"Diffuse map", 6004, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 354, 140, 12},
    {L"ComboBox", nullptr, 3002, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 4, 368, 140, 12},
    {L"msctls_trackbar32", nullptr, 7007, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 382, 140, 12},
    {L"Button", L"Select Image", 5008, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 396, 140, 12},
    {L"Button", L"", 5014, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 410, 140, 12},
    {L"Button", L"", 5015, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 424, 140, 12},
    {L"Button", L"Opacity", 4018, WS_VISIBLE | BS_GROUPBOX, 0, 4, 438, 140, 12},
    {L"msctls_trackbar32", nullptr, 7005, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 452, 140, 12},
    {L"Button", L"Opacity", 6006, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 466, 140, 12},
    {L"Button", L"Select Image", 5009, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 480, 140, 12},
    {L"Button", L"", 5016, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 494, 140, 12},
    {L"Button", L"", 5017, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 508, 140, 12},
    {L"Button", L"Reflection", 4019, WS_VISIBLE | BS_GROUPBOX, 0, 4, 522, 140, 12},
    {L"msctls_trackbar32", nullptr, 7006, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 536, 140, 12},
    {L"Button", L"Reflection", 6007, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 550, 140, 12},
    {L"Button", L"Select Image", 5010, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 564, 140, 12},
    {L"Button", L"", 5018, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 578, 140, 12},
    {L"Button", L"", 5019, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 592, 140, 12},
    {L"Button", L"Bump map", 6005, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 606, 140, 12},
    {L"Button", L"Bump map", 4020, WS_VISIBLE | BS_GROUPBOX, 0, 4, 620, 140, 12},
    {L"msctls_trackbar32", nullptr, 7008, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 634, 140, 12},
    {L"Button", L"Select Image", 5011, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 648, 140, 12},
    {L"Button", L"", 5020, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 662, 140, 12},
    {L"Button", L"", 5021, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 676, 140, 12},
};
const ZarnDialogTemplate kEditor =
    zarnDialogTemplate(111, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 0, 150, 694, nullptr, 0, kEditorItems);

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
