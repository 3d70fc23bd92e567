// strata's texts and dialog templates. The texts with a built-in default in
// strata may be changed here without rebuilding it; the others (the layer
// messages, the unit words, the status texts) are only here.
#include "StrataLanguages.h"

#include <iterator>

#include <mfc/CommCtrl.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinStyles.h>

namespace {

// The message dialog: it lays itself out as it paints, so the positions
// here are a start; the check box keeps its left edge and size.
const ZarnDialogItem kMessageItems[] = {
    {L"Button", L"Do not show this message again", 21022, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 62, 140, 10},
    {L"Button", L"", 21021, WS_TABSTOP | BS_PUSHBUTTON, 0, 71, 60, 50, 14},
    {L"Button", L"OK", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 124, 60, 50, 14},
    {L"Button", L"Cancel", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 177, 60, 50, 14},
};
const ZarnDialogTemplate kMessage =
    zarnDialogTemplate(21020, L"", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 234, 80,
                       nullptr, 0, kMessageItems);


// The layer manager: buttons above, the splitter's frame in the
// placeholder 1015, the status line and the buttons below. The dialog
// sizes and places itself at its first opening.
constexpr unsigned kBitmapButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
const ZarnDialogItem kManagerItems[] = {
    {L"Button", L"", 1001, kBitmapButton, 0, 5, 5, 16, 14},
    {L"Button", L"", 1002, kBitmapButton, 0, 23, 5, 16, 14},
    {L"Button", L"", 1003, kBitmapButton, 0, 41, 5, 16, 14},
    {L"Button", L"", 1004, kBitmapButton, 0, 110, 5, 16, 14},
    {L"Button", L"", 1005, kBitmapButton, 0, 128, 5, 16, 14},
    {L"Button", L"", 1006, kBitmapButton, 0, 146, 5, 16, 14},
    {L"Button", L"", 1007, kBitmapButton, 0, 164, 5, 16, 14},
    {L"Edit", L"", 1000, WS_VISIBLE | ES_AUTOHSCROLL | ES_READONLY, 0, 186, 7, 280, 12},
    {L"Edit", L"", 1018, WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 470, 6, 90, 12},
    {L"Button", L"", 1008, kBitmapButton, 0, 564, 5, 16, 14},
    {L"Button", L"", 1009, kBitmapButton, 0, 582, 5, 16, 14},
    {L"Button", L"", 1015, WS_VISIBLE | BS_GROUPBOX, 0, 5, 24, 593, 188},
    {L"Button", L"", 1022, kBitmapButton, 0, 5, 216, 16, 12},
    {L"Edit", L"", 1017, WS_VISIBLE | ES_AUTOHSCROLL | ES_READONLY, 0, 26, 217, 400, 12},
    {L"Button", L"OK", 1, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 436, 234, 50, 14},
    {L"Button", L"Cancel", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 490, 234, 50, 14},
    {L"Button", L"&Apply", 1020, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 544, 234, 50, 14},
};
const ZarnDialogTemplate kManager = zarnDialogTemplate(
    300, L"Layer Properties Manager", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
    0, 0, 0, 604, 254, nullptr, 0, kManagerItems);

constexpr unsigned kFilterTree =
    WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS;

// The pop-up copy of the filter tree.
const ZarnDialogItem kPopTreeItems[] = {
    {L"SysTreeView32", L"", 1014, kFilterTree, 0, 2, 2, 116, 130},
    {L"Button", L"Invert filter", 1016, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 2, 136, 116, 10},
};
const ZarnDialogTemplate kPopTree = zarnDialogTemplate(301, L"", DS_CONTROL | WS_CHILD | WS_BORDER, 0, 0, 0, 120, 150, nullptr, 0,
                                                       kPopTreeItems);

// The filter pane; it lays its controls out as it is sized.
const ZarnDialogItem kLeftPaneItems[] = {
    {L"Button", L"", 1010, kBitmapButton, 0, 2, 2, 12, 12},
    {L"SysTreeView32", L"", 1014, kFilterTree, 0, 2, 16, 80, 120},
    {L"Button", L"Invert filter", 1016, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 2, 140, 80, 10},
    {L"Button", L"", 1012, kBitmapButton, 0, 86, 2, 10, 12},
    {L"Button", L"", 1013, kBitmapButton, 0, 86, 140, 10, 12},
};
const ZarnDialogTemplate kLeftPane =
    zarnDialogTemplate(302, L"", DS_CONTROL | WS_CHILD | WS_VISIBLE, 0, 0, 0, 96, 152, nullptr, 0, kLeftPaneItems);

// The layer list pane.
const ZarnDialogItem kRightPaneItems[] = {
    {L"SysListView32", L"", 1019,
     WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED, 0, 0, 0, 200, 150},
};
const ZarnDialogTemplate kRightPane =
    zarnDialogTemplate(303, L"", DS_CONTROL | WS_CHILD | WS_VISIBLE, 0, 0, 0, 200, 150, nullptr, 0, kRightPaneItems);

// The layer palette's dialog: the buttons above, the current-layer line,
// the search box, the panes' placeholder 21034 and the information line;
// Apply, OK, Cancel and Help hidden. It lays itself out as it is sized.
const ZarnDialogItem kPaletteItems[] = {
    {L"Button", L"", 21025, kBitmapButton, 0, 2, 2, 16, 14},
    {L"Button", L"", 21026, kBitmapButton, 0, 20, 2, 16, 14},
    {L"Button", L"", 21027, kBitmapButton, 0, 38, 2, 16, 14},
    {L"Button", L"", 21028, kBitmapButton, 0, 84, 2, 16, 14},
    {L"Button", L"", 21029, kBitmapButton, 0, 102, 2, 16, 14},
    {L"Button", L"", 21030, kBitmapButton, 0, 120, 2, 16, 14},
    {L"Button", L"", 21031, kBitmapButton, 0, 138, 2, 16, 14},
    {L"Button", L"", 21032, kBitmapButton, 0, 156, 2, 16, 14},
    {L"Button", L"", 21033, kBitmapButton, 0, 174, 2, 16, 14},
    {L"Static", L"", 21024, WS_VISIBLE | SS_OWNERDRAW, 0, 2, 18, 160, 10},
    {L"Edit", L"", 21036, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 196, 3, 80, 12},
    {L"Button", L"", 21034, WS_VISIBLE | BS_GROUPBOX, 0, 2, 30, 276, 150},
    {L"Button", L"", 21038, kBitmapButton, 0, 2, 184, 16, 12},
    {L"Static", L"", 21035, WS_VISIBLE | SS_OWNERDRAW, 0, 20, 184, 258, 10},
    {L"Button", L"&Apply", 21037, WS_DISABLED | BS_PUSHBUTTON, 0, 170, 198, 34, 12},
    {L"Button", L"OK", 1, WS_DISABLED | BS_PUSHBUTTON, 0, 206, 198, 34, 12},
    {L"Button", L"Cancel", 2, WS_DISABLED | BS_PUSHBUTTON, 0, 242, 198, 34, 12},
    {L"Button", L"Help", 9, WS_DISABLED | BS_PUSHBUTTON, 0, 134, 198, 34, 12},
};
const ZarnDialogTemplate kPalette =
    zarnDialogTemplate(21023, L"", DS_CONTROL | WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 280, 212, nullptr, 0, kPaletteItems);

// The layer settings: evaluation and notification of new layers on the
// left, isolation, the toolbar filter, usage icons and the override colour
// on the right.
constexpr unsigned kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr unsigned kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
const ZarnDialogItem kSettingItems[] = {
    {L"Button", L"New Layer Notification", 34030, WS_VISIBLE | BS_GROUPBOX, 0, 7, 7, 180, 150},
    {L"Button", L"Evaluate new layers added to drawing", 34001, kCheck, 0, 14, 20, 160, 10},
    {L"Button", L"Check for new layers", 34002, kCheck, 0, 22, 34, 150, 10},
    {L"Button", L"Evaluate new xref layers only", 34004, kRadio | WS_GROUP, 0, 30, 48, 150, 10},
    {L"Button", L"Evaluate all new layers", 34005, kRadio, 0, 30, 60, 150, 10},
    {L"Button", L"Notify when new layers are present", 34006, kCheck | WS_GROUP, 0, 22, 74, 150, 10},
    {L"Button", L"Plot", 34012, kCheck, 0, 30, 88, 70, 10},
    {L"Button", L"Open", 34007, kCheck, 0, 30, 100, 70, 10},
    {L"Button", L"Xref attach/reload", 34009, kCheck, 0, 30, 112, 70, 10},
    {L"Button", L"Restore layer state", 34011, kCheck, 0, 104, 88, 80, 10},
    {L"Button", L"Save", 34008, kCheck, 0, 104, 100, 70, 10},
    {L"Button", L"Insert", 34010, kCheck, 0, 104, 112, 70, 10},
    {L"Button", L"Isolate Layer Settings", 34031, WS_VISIBLE | BS_GROUPBOX, 0, 194, 7, 180, 90},
    {L"Button", L"Lock and fade", 34013, kRadio | WS_GROUP, 0, 200, 20, 120, 10},
    {L"Button", L"", 34014, kCheck | BS_BITMAP, 0, 208, 34, 20, 14},
    {L"msctls_trackbar32", L"", 34021, WS_VISIBLE | WS_TABSTOP, 0, 232, 34, 100, 14},
    {L"Edit", L"", 34020, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 336, 34, 30, 12},
    {L"Button", L"Off", 34015, kRadio, 0, 200, 52, 120, 10},
    {L"Button", L"Off in paper space", 34016, kRadio | WS_GROUP, 0, 208, 66, 150, 10},
    {L"Button", L"Viewport freeze in paper space", 34017, kRadio, 0, 208, 78, 150, 10},
    {L"Button", L"Apply layer filter to layer toolbar", 34018, kCheck | WS_GROUP, 0, 200, 104, 170, 10},
    {L"Button", L"Indicate layers in use", 34019, kCheck, 0, 200, 118, 170, 10},
    {L"Static", L"Viewport override background color:", 34032, WS_VISIBLE, 0, 200, 134, 170, 10},
    {L"ComboBox", L"", 34003, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0,
     200, 146, 170, 80},
    {L"Button", L"OK", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON | WS_GROUP, 0, 210, 166, 50, 14},
    {L"Button", L"Cancel", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 266, 166, 50, 14},
    {L"Button", L"&Help", 9, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 322, 166, 50, 14},
};
const ZarnDialogTemplate kSetting =
    zarnDialogTemplate(305, L"Layer Settings", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 381, 187,
                       nullptr, 0, kSettingItems);

// The layer transparency: an editable combo box of the tens from 0 to 90.
const ZarnDialogItem kTransparencyItems[] = {
    {L"Static", L"Transparency value (0-90):", 236, WS_VISIBLE, 0, 7, 9, 100, 10},
    {L"ComboBox", L"", 235, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 0, 108, 7, 60, 100},
    {L"Button", L"OK", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 7, 30, 50, 14},
    {L"Button", L"Cancel", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 62, 30, 50, 14},
    {L"Button", L"&Help", 9, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 117, 30, 50, 14},
};
const ZarnDialogTemplate kTransparency =
    zarnDialogTemplate(234, L"Layer Transparency", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 175, 51,
                       nullptr, 0, kTransparencyItems);

// The layer filter properties: the name, the definition grid and the
// preview of the layers it selects.
const ZarnDialogItem kFilterItems[] = {
    {L"Static", L"Filter name:", 1027, WS_VISIBLE, 0, 7, 7, 100, 10},
    {L"Edit", L"", 1023, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 18, 200, 12},
    {L"Button", L"Show example", 1024, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 520, 17, 70, 14},
    {L"Static", L"Filter definition:", 1028, WS_VISIBLE, 0, 7, 36, 100, 10},
    {L"SysListView32", L"", 1025,
     WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED, 0, 7, 47, 583, 90},
    {L"Static", L"Filter preview:", 1029, WS_VISIBLE, 0, 7, 142, 100, 10},
    {L"SysListView32", L"", 1026, WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_NOSORTHEADER | LVS_OWNERDRAWFIXED, 0, 7,
     153, 583, 100},
    {L"Button", L"OK", 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 430, 260, 50, 14},
    {L"Button", L"Cancel", 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 485, 260, 50, 14},
    {L"Button", L"&Help", 9, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 540, 260, 50, 14},
};
const ZarnDialogTemplate kFilter = zarnDialogTemplate(
    304, L"Layer Filter Properties", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 597,
    281, nullptr, 0, kFilterItems);

const ZarnDialogTemplate* const kDialogs[] = {&kMessage, &kManager, &kPopTree, &kLeftPane, &kRightPane, &kPalette,
                                                 &kSetting, &kTransparency, &kFilter};

#include "StrataBitmaps.inc"
#include "StrataCursors.inc"

const ZarnLanguageTable* const kLanguages[] = {&kStrataEnglish, &kStrataChinese, &kStrataHelpEnglish,
                                               &kStrataHelpChinese};

// The manager's keys: I, with no Shift, Ctrl or Alt, inverts the filter
// (command 11023, which the manager takes as the invert check box's).
const unsigned short kManagerKeys[] = {0x01 | 0x80, 'I', 11023, 0};
const ZarnRawResource kRaws[] = {
    {9, 403, kManagerKeys, sizeof(kManagerKeys)},
    {1, 404, kStrataCursor404, sizeof(kStrataCursor404)},
    {1, 402, kStrataCursor402, sizeof(kStrataCursor402)},
    // The palette's keys are the manager's.
    {9, 405, kManagerKeys, sizeof(kManagerKeys)},
};

const ZarnResourceTable kTable = zarnWithRawResources(
    zarnLanguageResourceTable(kDialogs, std::size(kDialogs), kBitmaps, std::size(kBitmaps), kLanguages), kRaws);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
