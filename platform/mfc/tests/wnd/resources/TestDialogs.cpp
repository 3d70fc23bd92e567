// Dialog templates the window layer's tests load by module name.
#include <res/ResourceTable.h>

#include <mfc/WinStyles.h>

namespace {

const ZarnStringEntry kStrings[] = {
    {100, L"Test dialogs"},
};

const ZarnDialogItem kSettingsItems[] = {
    {L"Static", L"Name:", 0xFFFF, WS_VISIBLE | SS_LEFT, 0, 7, 7, 40, 8},
    {L"Edit", L"", 1001, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 50, 5, 100, 14},
    {L"Edit", L"", 1002, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 50, 22, 100, 14},
    {L"Button", L"Enabled", 1003, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 40, 80, 10},
    {L"Button", L"Small", 1004, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 7, 55, 50, 10},
    {L"Button", L"Medium", 1005, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 60, 55, 50, 10},
    {L"Button", L"Large", 1006, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 113, 55, 50, 10},
    {L"ComboBox", nullptr, 1007, WS_VISIBLE | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST, 0, 7, 70, 100, 60},
    {L"ComboBox", nullptr, 1008, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 0, 110, 70, 80, 60},
    {L"ListBox", nullptr, 1009, WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 0, 7, 90, 100, 40},
    {L"Button", L"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 100, 140, 50, 14},
    {L"Button", L"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 155, 140, 50, 14},
};

// A modal dialog with one of each control the tests drive.
const ZarnDialogTemplate kSettings = zarnDialogTemplate(
    500, L"Settings", DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 212, 160,
    L"MS Shell Dlg", 8, kSettingsItems);

const ZarnDialogItem kPageItems[] = {
    {L"Edit", L"", 2001, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 5, 5, 80, 14},
    {L"Button", L"Option", 2002, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 5, 25, 80, 10},
};

// A page: a child dialog shown inside another.
const ZarnDialogTemplate kPage = zarnDialogTemplate(501, nullptr, DS_CONTROL | DS_SETFONT | WS_CHILD, 0, 0, 0, 120,
                                                    60, L"MS Shell Dlg", 8, kPageItems);

const ZarnDialogItem kBrokenItems[] = {
    {L"NoSuchClass", L"", 3001, WS_VISIBLE, 0, 5, 5, 80, 14},
};

// A template naming a class nobody registered: creation must fail.
const ZarnDialogTemplate kBroken =
    zarnDialogTemplate(502, L"Broken", DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 0, 100, 50, nullptr, 0, kBrokenItems);

// Nothing but a frame; the code lays everything out itself.
const ZarnDialogTemplate kEmpty{503, L"Empty", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 100, 60,
                                nullptr, 0, nullptr, 0};

// Wizard pages: a choice, a name, and a last page whose edit shares the
// name page's id (only the shown page's control may be reached).
const ZarnDialogItem kWizardChoiceItems[] = {
    {L"Button", L"Empty", 2101, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 7, 7, 80, 10},
    {L"Button", L"Copied", 2102, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 7, 20, 80, 10},
};
const ZarnDialogItem kWizardNameItems[] = {
    {L"Edit", L"", 2111, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 7, 100, 14},
};
const ZarnDialogItem kWizardEndItems[] = {
    {L"Edit", L"", 2111, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 7, 100, 14},
    {L"Button", L"Open it", 2121, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 25, 80, 10},
};
const ZarnDialogTemplate kWizardChoice = zarnDialogTemplate(
    510, L"Start", DS_SETFONT | WS_CHILD | WS_CAPTION, 0, 0, 0, 220, 80, L"MS Shell Dlg", 8, kWizardChoiceItems);
const ZarnDialogTemplate kWizardName = zarnDialogTemplate(
    511, L"Name", DS_SETFONT | WS_CHILD | WS_CAPTION, 0, 0, 0, 240, 90, L"MS Shell Dlg", 8, kWizardNameItems);
const ZarnDialogTemplate kWizardEnd = zarnDialogTemplate(
    512, L"End", DS_SETFONT | WS_POPUP | WS_CAPTION, 0, 0, 0, 200, 70, L"MS Shell Dlg", 8, kWizardEndItems);

const ZarnDialogTemplate* const kDialogs[] = {&kSettings,     &kPage,       &kBroken,   &kEmpty,
                                              &kWizardChoice, &kWizardName, &kWizardEnd};

// Menu templates as Windows keeps them (16-bit words): "&File" holding
// Open (100), a separator and "More" holding Close (101) and "Deep" holding
// Exit (102); then a top-level Help (103). Every level ends in MF_END (0x80).
const unsigned short kNestedMenu[] = {
    0, 0,                                                   // version, offset of the items
    0x10, L'&', L'F', L'i', L'l', L'e', 0,                  // popup "&File"
    0, 100, L'O', L'p', L'e', L'n', 0,                      //   Open
    0, 0, 0,                                                //   separator
    0x90, L'M', L'o', L'r', L'e', 0,                        //   popup "More", last of File
    0, 101, L'C', L'l', L'o', L's', L'e', 0,                //     Close
    0x90, L'D', L'e', L'e', L'p', 0,                        //     popup "Deep", last of More
    0x81, 102, L'E', L'x', L'i', L't', 0,                   //       Exit, grayed, last of Deep
    0x80, 103, L'H', L'e', L'l', L'p', 0,                   // Help, last of the bar
};
// A template that stops inside its popup.
const unsigned short kCutMenu[] = {0, 0, 0x10, L'A', 0, 0, 100, L'B'};

// A toolbar of 4 x 3 images: Open (100), a separator, Close (101), and its
// bitmap: a red image and a blue one, each with a mask-grey top-left pixel.
const unsigned short kToolbar[] = {1, 4, 3, 3, 100, 0, 101};
const unsigned short kToolbarCut[] = {1, 4, 3, 5, 100};
const unsigned char kToolbarPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x08, 0x00, 0x00, 0x00, 0x03, 0x08, 0x02, 0x00, 0x00, 0x00, 0x21, 0xaa, 0xd9, 0x1f, 0x00, 0x00, 0x00,
    0x1d, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x38, 0x70, 0xe0, 0xc0, 0x7f, 0x06, 0x06, 0x08, 0x02, 0xb2,
    0x61, 0xcc, 0xff, 0x70, 0x1a, 0x84, 0x18, 0x90, 0x79, 0xb8, 0x24, 0x00, 0x29, 0x09, 0x1a, 0x6b, 0xc4, 0x61,
    0x82, 0xc2, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

const ZarnBitmapEntry kBitmaps[] = {{700, kToolbarPicture, sizeof(kToolbarPicture)}};

// An icon (and a cursor) of 4 x 2 pixels: red on the left half, clear on
// the right; and an icon whose bytes are no picture.
const unsigned char kHalfRedIcon[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x7f, 0xa8, 0x7d, 0x63, 0x00, 0x00, 0x00,
    0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x60, 0x00, 0x5d,
    0x00, 0x00, 0xa7, 0x7a, 0x07, 0xf9, 0x75, 0xcb, 0xfa, 0x56, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44,
    0xae, 0x42, 0x60, 0x82};
const unsigned char kNoPicture[] = {1, 2, 3, 4};

const ZarnRawResource kRaws[] = {
    {4, 600, kNestedMenu, sizeof(kNestedMenu)},
    {4, 601, kCutMenu, sizeof(kCutMenu)},
    {241, 700, kToolbar, sizeof(kToolbar)},
    {241, 701, kToolbarCut, sizeof(kToolbarCut)},
    {3, 800, kHalfRedIcon, sizeof(kHalfRedIcon)},
    {1, 800, kHalfRedIcon, sizeof(kHalfRedIcon)},
    {3, 801, kNoPicture, sizeof(kNoPicture)},
};

const ZarnResourceTable kTable = zarnWithRawResources(zarnResourceTableOf(kStrings, kDialogs, kBitmaps), kRaws);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
