// Dialog templates of the command dialog tests.
#include <res/ResourceTable.h>

#include <mfc/CommCtrl.h>
#include <mfc/WinStyles.h>

#include "../CmdDialogIds.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {1, L"Command dialog tests"},
};

// Style of the top-level dialogs. WS_THICKFRAME gives them a sizing border, which the tests that
// drag a border or change the size build on.
constexpr unsigned int kResizable = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
// Style of the tab pages: a child window without caption or border, so its window rectangle and
// its client area have the same size. The page fitting tests compare one with the other.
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

// Positions and sizes in these templates are dialog units, which follow from the font given here.
// The size in pixels therefore changes with the font and the resolution.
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

// The four edits share one size, 40 x 14, and stand in columns at 10 and 60 and rows at 10, 30 and
// 50, so that moving or stretching one is easy to tell from the others.
const ZarnDialogTemplate kLayout = zarnDialogTemplate(kLayoutDialog, L"Layout", kResizable, 0, 0, 0, 200, 100,
                                                      L"MS Shell Dlg", 8, kLayoutItems);

// The tab control ends at y = 125, and the edit and the buttons start at 130. kMainEdit thus
// belongs to the main dialog alone and can be moved or typed into without touching a page.
const ZarnDialogItem kTabbedItems[] = {
    {WC_TABCONTROLW, nullptr, kTab, WS_VISIBLE | WS_TABSTOP, 0, 5, 5, 200, 120},
    {L"Edit", L"", kMainEdit, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 5, 130, 60, 14},
    {L"Button", L"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 100, 130, 50, 14},
    {L"Button", L"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 155, 130, 50, 14},
};

// Holds no page content: the pages are dialogs of their own, named by their template ids when
// TabbedDialog calls AddTab.
const ZarnDialogTemplate kTabbed = zarnDialogTemplate(kTabbedDialog, L"Tabbed", kResizable, 0, 0, 0, 210, 150,
                                                      L"MS Shell Dlg", 8, kTabbedItems);

// For a drop-down combo box the height covers the opened list too, so 60 is not the height of the
// closed control.
const ZarnDialogItem kFirstPageItems[] = {
    {L"Edit", L"", kPageEdit, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 5, 5, 80, 14},
    {L"ComboBox", nullptr, kPageCombo, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 0, 5, 25, 80, 60},
};

// No caption, since a page shows its title on the tab. The size, 190 x 90, is smaller than the 200
// x 120 tab control, and a page keeps a size of its own until the main dialog first fits it.
const ZarnDialogTemplate kFirstPage =
    zarnDialogTemplate(kFirstPageTemplate, nullptr, kPageStyle, 0, 0, 0, 190, 90, L"MS Shell Dlg", 8, kFirstPageItems);

// A check box and a list box, the two kinds of control that the first page does not have. Between
// them the pages cover a button state, an edit text and both kinds of item list.
const ZarnDialogItem kSecondPageItems[] = {
    {L"Button", L"Option", kPageCheck, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 5, 5, 80, 10},
    {L"ListBox", nullptr, kPageList, WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 0, 5, 20, 80, 40},
};

// The same size as the first page, so both pages start out alike and the fitting tests can expect
// one rectangle for both.
const ZarnDialogTemplate kSecondPage = zarnDialogTemplate(kSecondPageTemplate, nullptr, kPageStyle, 0, 0, 0, 190, 90,
                                                          L"MS Shell Dlg", 8, kSecondPageItems);

// A new template has to be added here as well, because kTable takes its dialogs from this list.
const ZarnDialogTemplate* const kDialogs[] = {&kRemembering, &kLayout, &kTabbed, &kFirstPage, &kSecondPage};

// The owner-drawn controls' pictures, 16 x 15 with the mask grey around a
// coloured block at (4, 4)-(12, 11): check marks (red unselected, blue
// selected) and a toolbar strip of a red and a green image.
const unsigned char kRedBlock[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x10, 0x00, 0x00, 0x00, 0x0f, 0x08, 0x02, 0x00, 0x00, 0x00, 0x62, 0x11, 0xd8, 0x78, 0x00, 0x00, 0x00,
    0x1c, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x38, 0x40, 0x22, 0x60, 0x18, 0xe4, 0x1a, 0xfe, 0x33, 0x30,
    0x60, 0x45, 0xa3, 0x1a, 0x28, 0xd2, 0x30, 0x44, 0x93, 0x06, 0x00, 0xc6, 0xc1, 0xd5, 0xd8, 0x74, 0x35, 0x43,
    0x0b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};
const unsigned char kBlueBlock[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x10, 0x00, 0x00, 0x00, 0x0f, 0x08, 0x02, 0x00, 0x00, 0x00, 0x62, 0x11, 0xd8, 0x78, 0x00, 0x00, 0x00,
    0x1c, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x38, 0x40, 0x22, 0x60, 0x18, 0xe4, 0x1a, 0x18, 0x18, 0xfe,
    0x63, 0x45, 0xa3, 0x1a, 0x28, 0xd2, 0x30, 0x44, 0x93, 0x06, 0x00, 0x57, 0x31, 0xd5, 0xd8, 0x5b, 0x84, 0x85,
    0x72, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};
const unsigned char kToolbarStrip[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x20, 0x00, 0x00, 0x00, 0x0f, 0x08, 0x02, 0x00, 0x00, 0x00, 0x0a, 0xe2, 0x5a, 0x40, 0x00, 0x00, 0x00,
    0x29, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x38, 0x40, 0x63, 0xc0, 0x30, 0x6a, 0x01, 0x49, 0x16, 0xfc,
    0x67, 0x60, 0xc0, 0x8a, 0x70, 0x6a, 0x6e, 0x60, 0xc0, 0x8a, 0x46, 0x2d, 0x18, 0xb5, 0x80, 0x86, 0x16, 0x8c,
    0xe6, 0xe4, 0x01, 0xb1, 0x00, 0x00, 0x89, 0x11, 0x8f, 0xf6, 0xfc, 0x9b, 0xc8, 0x54, 0x00, 0x00, 0x00, 0x00,
    0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

// Toolbar: 16 x 15 images; commands 500, a separator, 501.
const unsigned short kMenuToolbar[] = {1, 16, 15, 3, 500, 0, 501};

// The sizes come from sizeof on the arrays themselves. Turning a picture into a pointer would give
// the size of the pointer instead.
const ZarnBitmapEntry kBitmaps[] = {
    {900, kRedBlock, sizeof(kRedBlock)},
    {901, kBlueBlock, sizeof(kBlueBlock)},
    {910, kToolbarStrip, sizeof(kToolbarStrip)},
};

// A menu bar three levels deep, each level ending in MF_END (0x80):
// "&File" { Open 500, separator, "More" { Close 501, "Deep" { Exit 502 } } },
// "&Save" 503.
const unsigned short kNestedMenu[] = {
    0, 0,
    0x10, L'&', L'F', L'i', L'l', L'e', 0,
    0, 500, L'&', L'O', L'p', L'e', L'n', L'\t', L'C', L't', L'r', L'l', L'+', L'O', 0,
    0, 0, 0,
    0x90, L'M', L'o', L'r', L'e', 0,
    0, 501, L'C', L'l', L'o', L'&', L's', L'e', 0,
    0x90, L'D', L'e', L'e', L'p', 0,
    0x80, 502, L'E', L'x', L'i', L't', 0,
    0x80, 503, L'&', L'S', L'a', L'v', L'e', 0,
};

// The toolbar has the id 910 like its bitmap strip above. The two do not clash, because resources
// are told apart by type as well as by id. The sizes are in bytes, not in 16-bit entries.
const ZarnRawResource kRaws[] = {
    {241, 910, kMenuToolbar, sizeof(kMenuToolbar)},
    {4, 920, kNestedMenu, sizeof(kNestedMenu)},
};

// Built in two steps: strings, dialogs and bitmaps first, and then the raw resources are added to
// that table.
const ZarnResourceTable kTable = zarnWithRawResources(zarnResourceTableOf(kStrings, kDialogs, kBitmaps), kRaws);

}  // namespace

// Hands out the address of a constant with static lifetime, so the caller must not free it.
const ZarnResourceTable* zarnResourceTable() { return &kTable; }
