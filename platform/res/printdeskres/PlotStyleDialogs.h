/*
 * Builds the dialogs for editing plot style tables and for choosing a plot style, at compile time,
 * from one layout and a struct of texts. The texts object is the template argument, the shared
 * style constants keep like controls alike, and kDialogs gathers the finished templates for a
 * language table. Most controls that show data start empty and are known by id alone, so changing
 * an id here breaks the code that looks it up.
 */
#pragma once
// The plot style table editor's dialog templates, one layout for every
// language: the editor (577) with its general tab (578) and its form view
// (580), the new style dialog (2070) and the lineweight dialog (584). Each
// language's table instantiates them with its texts.
#include <mfc/CommCtrl.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

// An initialiser fills these by position, so their order is part of the contract with each
// language's texts. Some members serve several dialogs, and their wording must suit all of them.
struct PlotStyleDialogTexts {
  const wchar_t* editorCaption;
  // Used with cancel by the five popup dialogs; the two pages inside the editor have no buttons of
  // their own for closing.
  const wchar_t* ok;
  const wchar_t* cancel;
  // Appears in the editor and in the two dialogs that choose a plot style, not in the new style or
  // lineweight dialog.
  const wchar_t* help;
  // General tab.
  const wchar_t* fileInformation;
  // Labels an edit on the general tab and another on the form view.
  const wchar_t* description;
  const wchar_t* scaleGroup;
  const wchar_t* scaleNonIso;
  const wchar_t* scaleFactor;
  const wchar_t* dropMapping;
  // Form view.
  const wchar_t* styles;
  const wchar_t* properties;
  // This and the other property labels are 70 units wide and 9 high, room for one line. A longer
  // translation wraps, and its second line is cut off.
  const wchar_t* color;
  const wchar_t* dither;
  const wchar_t* grayscale;
  const wchar_t* pen;
  const wchar_t* virtualPen;
  const wchar_t* screening;
  const wchar_t* linetype;
  const wchar_t* adaptive;
  const wchar_t* lineweight;
  const wchar_t* lineEnd;
  const wchar_t* lineJoin;
  const wchar_t* fill;
  // Its button is 68 units wide and shares a row with deleteStyle, so both texts must be short.
  const wchar_t* addStyle;
  const wchar_t* deleteStyle;
  const wchar_t* editLineweights;
  const wchar_t* saveAs;
  // New style dialog.
  const wchar_t* newStyleCaption;
  const wchar_t* styleName;
  // Lineweight dialog.
  const wchar_t* lineweightCaption;
  const wchar_t* units;
  const wchar_t* millimetres;
  const wchar_t* inches;
  const wchar_t* editLineweight;
  const wchar_t* sortLineweights;
  // Plot style assignment.
  const wchar_t* currentStyleCaption;
  const wchar_t* selectStyleCaption;
  // Labels the table list in both the current style and the select style dialog, as editor does
  // for the button beside it.
  const wchar_t* activeTable;
  // The button is only 56 units wide in both dialogs.
  const wchar_t* editor;
  // This and newStyle have 60 units each, as the style's name starts in the column at 70.
  const wchar_t* originalStyle;
  const wchar_t* newStyle;
};

// The reference parameter ties each instantiation to one texts object, which must be constexpr and
// have static storage.
template <const PlotStyleDialogTexts& texts>
struct PlotStyleDialogs {
  // Without WS_VISIBLE a page starts hidden, so pages placed in the same area do not cover one
  // another before one is shown. DS_CONTROL lets the Tab key pass from the editor into the page.
  static constexpr unsigned kPage = WS_CHILD | DS_CONTROL | DS_3DLOOK;
  static constexpr unsigned kLabel = WS_VISIBLE | SS_LEFT;
  static constexpr unsigned kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  static constexpr unsigned kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  static constexpr unsigned kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  static constexpr unsigned kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
  // A group box is only a frame and takes no input, so it has no WS_TABSTOP. The templates list it
  // after the controls it surrounds.
  static constexpr unsigned kGroup = WS_VISIBLE | BS_GROUPBOX;
  // CBS_DROPDOWNLIST allows picking but no typing. The height given for such a combo includes its
  // opened list, which is why values such as 160 stand in rows only 16 apart.
  static constexpr unsigned kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  // The parent draws the items on WM_DRAWITEM, so a dialog that does not handle it shows blank
  // rows. CBS_HASSTRINGS still makes the combo keep each item's text, so it can be read back and
  // found.
  static constexpr unsigned kPictureCombo = kCombo | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
  // Neither UDS_AUTOBUDDY nor UDS_SETBUDDYINT is set, so code has to pair each spin with its edit
  // and write the number into it. The template already puts them side by side: the edit runs from
  // 230 to 334 and the spin from there to 346, where the combos also end.
  static constexpr unsigned kSpin = WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT;

  // The editor: the tab control and its buttons.
  static constexpr ZarnDialogItem kEditorItems[] = {
      {L"SysTabControl32", L"", 1000, WS_VISIBLE | WS_TABSTOP, 0, 7, 7, 366, 262},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 211, 275, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 267, 275, 50, 14},
      {L"Button", texts.help, 9, kPush, 0, 323, 275, 50, 14},
  };
  // The tab control and the Help button both end at 373, which leaves a margin of 7 in the width
  // of 380. Move them together when the editor's size changes.
  static constexpr ZarnDialogTemplate kEditor =
      zarnDialogTemplate(577, texts.editorCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                         0, 380, 296, nullptr, 0, kEditorItems);

  // The general tab.
  static constexpr ZarnDialogItem kGeneralItems[] = {
      {L"Static", L"", 1004, WS_VISIBLE | SS_ICON, 0, 12, 12, 20, 20},
      {L"Static", L"", 1022, kLabel, 0, 40, 14, 300, 9},
      {L"Static", texts.description, 1020, kLabel, 0, 12, 40, 100, 9},
      {L"Edit", L"", 1012, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, 12,
       51, 330, 40},
      {L"Static", L"", 1037, kLabel, 0, 18, 112, 320, 9},
      {L"Static", L"", 1038, kLabel, 0, 18, 124, 320, 9},
      {L"Static", L"", 2006, kLabel, 0, 18, 136, 320, 9},
      {L"Static", L"", 1040, kLabel, 0, 18, 148, 320, 9},
      {L"Button", texts.dropMapping, 2381, kPush, 0, 18, 162, 160, 14},
      {L"Button", texts.scaleNonIso, 1002, kCheck, 0, 18, 200, 320, 10},
      {L"Static", texts.scaleFactor, 1005, kLabel, 0, 18, 216, 80, 9},
      {L"Edit", L"", 1003, kEdit, 0, 100, 214, 60, 13},
      {L"Button", texts.fileInformation, 1019, kGroup, 0, 10, 100, 336, 82},
      {L"Button", texts.scaleGroup, 1010, kGroup, 0, 10, 188, 336, 46},
  };
  // ES_WANTRETURN makes Enter start a new line in the description instead of pressing the default
  // button. The file information frame runs from 100 to 182 and the scale frame from 188 to 234,
  // so a line added to either group means moving what lies below. The caption is null because the
  // page has no title bar.
  static constexpr ZarnDialogTemplate kGeneral =
      zarnDialogTemplate(578, nullptr, kPage, 0, 0, 0, 356, 240, nullptr, 0, kGeneralItems);

  // The form view: the style list left, the property controls right.
  static constexpr ZarnDialogItem kFormItems[] = {
      {L"Static", texts.styles, 1322, kLabel, 0, 6, 4, 120, 9},
      {L"SysListView32", L"", 1312,
       WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_NOCOLUMNHEADER, 0,
       6, 15, 140, 170},
      {L"Static", texts.description, 1321, kLabel, 0, 6, 190, 120, 9},
      {L"Edit", L"", 1316, kEdit, 0, 6, 200, 140, 13},
      {L"Button", texts.addStyle, 1200, kPush, 0, 6, 220, 68, 14},
      {L"Button", texts.deleteStyle, 1201, kPush, 0, 78, 220, 68, 14},
      {L"Static", texts.color, 1323, kLabel, 0, 156, 16, 70, 9},
      {L"ComboBox", L"", 1301, kCombo, 0, 230, 14, 116, 160},
      {L"Static", texts.dither, 1317, kLabel, 0, 156, 32, 70, 9},
      {L"ComboBox", L"", 1314, kCombo, 0, 230, 30, 116, 60},
      {L"Static", texts.grayscale, 1318, kLabel, 0, 156, 48, 70, 9},
      {L"ComboBox", L"", 1315, kCombo, 0, 230, 46, 116, 60},
      {L"Static", texts.pen, 1324, kLabel, 0, 156, 64, 70, 9},
      {L"Edit", L"", 1306, kEdit, 0, 230, 62, 104, 13},
      {L"msctls_updown32", L"", 1309, kSpin, 0, 334, 62, 12, 13},
      {L"Static", texts.virtualPen, 1320, kLabel, 0, 156, 80, 70, 9},
      {L"Edit", L"", 1307, kEdit, 0, 230, 78, 104, 13},
      {L"msctls_updown32", L"", 1310, kSpin, 0, 334, 78, 12, 13},
      {L"Static", texts.screening, 1325, kLabel, 0, 156, 96, 70, 9},
      {L"Edit", L"", 1308, kEdit, 0, 230, 94, 104, 13},
      {L"msctls_updown32", L"", 1311, kSpin, 0, 334, 94, 12, 13},
      {L"Static", texts.linetype, 1326, kLabel, 0, 156, 112, 70, 9},
      {L"ComboBox", L"", 1300, kPictureCombo, 0, 230, 110, 116, 160},
      {L"Static", texts.adaptive, 1319, kLabel, 0, 156, 128, 70, 9},
      {L"ComboBox", L"", 1313, kCombo, 0, 230, 126, 116, 60},
      {L"Static", texts.lineweight, 1327, kLabel, 0, 156, 144, 70, 9},
      {L"ComboBox", L"", 1302, kPictureCombo, 0, 230, 142, 116, 160},
      {L"Static", texts.lineEnd, 1328, kLabel, 0, 156, 160, 70, 9},
      {L"ComboBox", L"", 1303, kPictureCombo, 0, 230, 158, 116, 100},
      {L"Static", texts.lineJoin, 1329, kLabel, 0, 156, 176, 70, 9},
      {L"ComboBox", L"", 1304, kPictureCombo, 0, 230, 174, 116, 100},
      {L"Static", texts.fill, 1330, kLabel, 0, 156, 192, 70, 9},
      {L"ComboBox", L"", 1305, kPictureCombo, 0, 230, 190, 116, 140},
      {L"Button", texts.editLineweights, 1601, kPush, 0, 230, 208, 116, 14},
      {L"Button", texts.saveAs, 1203, kPush, 0, 230, 226, 116, 14},
      {L"Button", texts.properties, 1331, kGroup, 0, 152, 4, 198, 240},
  };
  // The property rows are 16 apart, each control 2 above its label: the color label is at 16 with
  // its combo at 14, and the fill label at 192 with its combo at 190. The style list has no
  // LVS_SINGLESEL, so several styles can be selected at once. LVS_EDITLABELS permits renaming in
  // place, but the list keeps the new text only if the parent accepts it. At 248 the page is
  // taller than the general tab and leaves 14 of the tab control's 262 for the row of tabs.
  static constexpr ZarnDialogTemplate kForm =
      zarnDialogTemplate(580, nullptr, kPage, 0, 0, 0, 356, 248, nullptr, 0, kFormItems);

  // The new style dialog: the name and what is wrong with it.
  static constexpr ZarnDialogItem kNewStyleItems[] = {
      {L"Static", texts.styleName, 1411, kLabel, 0, 7, 7, 60, 9},
      {L"Edit", L"", 1410, kEdit, 0, 70, 5, 150, 13},
      {L"Static", L"", 1420, kLabel, 0, 7, 24, 213, 20},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 116, 48, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 170, 48, 50, 14},
  };
  // The empty static 1420 between the name and the buttons is 20 high, enough for a message of two
  // lines. A longer one would be cut off.
  static constexpr ZarnDialogTemplate kNewStyle =
      zarnDialogTemplate(2070, texts.newStyleCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                         0, 0, 0, 227, 69, nullptr, 0, kNewStyleItems);

  // The lineweight dialog: the list, the units, edit and sort.
  static constexpr ZarnDialogItem kLineweightItems[] = {
      {L"SysListView32", L"", 1604,
       WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | LVS_EDITLABELS, 0, 7, 7,
       150, 160},
      {L"Button", texts.millimetres, 1605, kRadio | WS_GROUP, 0, 168, 20, 70, 10},
      {L"Button", texts.inches, 1606, kRadio, 0, 168, 34, 70, 10},
      {L"Button", texts.editLineweight, 2001, kPush, 0, 164, 70, 76, 14},
      {L"Button", texts.sortLineweights, 1603, kPush, 0, 164, 88, 76, 14},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 134, 174, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 190, 174, 50, 14},
      {L"Button", texts.units, 1607, kGroup, 0, 164, 7, 76, 44},
  };
  // LVS_SINGLESEL limits the selection to one lineweight, and LVS_SHOWSELALWAYS keeps it visible
  // when the focus goes to a button. WS_GROUP on the millimetres button starts the group, so
  // choosing one unit clears the other. The units frame is listed last and ends at 51, below the
  // inches button, which ends at 44.
  static constexpr ZarnDialogTemplate kLineweight =
      zarnDialogTemplate(584, texts.lineweightCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                         0, 0, 0, 247, 195, nullptr, 0, kLineweightItems);

  // The current plot style dialog (PLOTSTYLE without a pick set).
  static constexpr ZarnDialogItem kCurrentStyleItems[] = {
      {L"Static", L"", 796, kLabel, 0, 7, 7, 200, 9},
      {L"ListBox", L"", 797, WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, 0, 7, 19, 200, 100},
      {L"Static", texts.activeTable, 800, kLabel, 0, 7, 124, 200, 9},
      {L"ComboBox", L"", 795, kCombo, 0, 7, 135, 140, 100},
      {L"Button", texts.editor, 799, kPush, 0, 151, 134, 56, 14},
      {L"Static", L"", 798, kLabel, 0, 7, 152, 200, 9},
      {L"Static", L"", 801, kLabel, 0, 7, 164, 200, 9},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 213, 7, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 213, 25, 50, 14},
      {L"Button", texts.help, 9, kPush, 0, 213, 43, 50, 14},
  };
  // WS_THICKFRAME lets the user resize the window, but a template does not move its controls, so
  // any rearranging is up to the dialog's code. LBS_NOTIFY is needed for the parent to hear of
  // selections and double clicks in the list.
  static constexpr ZarnDialogTemplate kCurrentStyle =
      zarnDialogTemplate(598, texts.currentStyleCaption,
                         DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 270,
                         178, nullptr, 0, kCurrentStyleItems);

  // The plot style of selected objects.
  static constexpr ZarnDialogItem kSelectStyleItems[] = {
      {L"ListBox", L"", 802, WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, 0, 7, 7, 200, 100},
      {L"Static", texts.originalStyle, 809, kLabel, 0, 7, 112, 60, 9},
      {L"Static", L"", 805, kLabel, 0, 70, 112, 137, 9},
      {L"Static", texts.newStyle, 810, kLabel, 0, 7, 124, 60, 9},
      {L"Static", L"", 806, kLabel, 0, 70, 124, 137, 9},
      {L"Static", texts.activeTable, 804, kLabel, 0, 7, 138, 200, 9},
      {L"ComboBox", L"", 803, kCombo, 0, 7, 149, 140, 100},
      {L"Button", texts.editor, 808, kPush, 0, 151, 148, 56, 14},
      {L"Static", L"", 798, kLabel, 0, 7, 166, 200, 9},
      {L"Static", L"", 807, kLabel, 0, 7, 178, 200, 9},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 213, 7, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 213, 25, 50, 14},
      {L"Button", texts.help, 9, kPush, 0, 213, 43, 50, 14},
  };
  // Id 798 is also used in the current style dialog. That does not clash, as a control id is
  // looked up within its own dialog, but the table combo is 803 here and 795 there, so code
  // serving both must tell them apart. The window is 14 higher than the other, 192 against 178.
  static constexpr ZarnDialogTemplate kSelectStyle =
      zarnDialogTemplate(599, texts.selectStyleCaption,
                         DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 270,
                         192, nullptr, 0, kSelectStyleItems);

  // A template missing from this list still compiles but does not reach the language tables.
  static constexpr const ZarnDialogTemplate* kDialogs[] = {&kEditor,    &kGeneral,      &kForm,       &kNewStyle,
                                                           &kLineweight, &kCurrentStyle, &kSelectStyle};
};
