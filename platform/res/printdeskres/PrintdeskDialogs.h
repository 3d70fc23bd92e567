/*
 * Turns a set of translated labels into finished dialog descriptions at compile time. A language
 * fills the two text structs, and passes them by reference as template arguments; the item arrays
 * then pick up the label pointers, and each dialog template wraps one item array with its id,
 * caption, styles and size. The last array gathers the addresses of all four dialogs for the
 * language table. Since the position of each control is fixed here, a label in any language has to
 * fit the width given to it.
 */
#pragma once
// printdesk's dialog templates, one layout for every language: the plot
// progress dialog and the new page setup dialog. Each language's table
// instantiates them with its texts.
#include <mfc/ListViewDefs.h>
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

// All fields have the same type, so an initializer in the wrong order compiles and mislabels
// controls. One that is too short leaves the last fields null. The cancel text serves both the
// progress dialog and the new page setup dialog.
struct PrintdeskDialogTexts {
  const wchar_t* processing;
  const wchar_t* cancel;
  const wchar_t* progressCaption;
  const wchar_t* newName;
  const wchar_t* startWith;
  const wchar_t* ok;
  const wchar_t* newPageSetupCaption;
};

// The page setup dialog and the page setup manager.
struct PrintdeskPageSetupTexts {
  const wchar_t* caption;
  // Title of the box around the page setup's name, not the dialog's caption.
  const wchar_t* pageSetup;
  const wchar_t* name;
  // Title of the box around the device controls; the label beside the device list is deviceName.
  const wchar_t* printer;
  const wchar_t* deviceName;
  const wchar_t* properties;
  const wchar_t* plotter;
  const wchar_t* where;
  const wchar_t* description;
  // The paper size list has no label of its own, so this box title names it.
  const wchar_t* paperSize;
  const wchar_t* plotArea;
  const wchar_t* whatToPlot;
  // Caption of the button that occupies the same spot as the combo box with id 620.
  const wchar_t* window;
  const wchar_t* plotOffset;
  const wchar_t* centre;
  const wchar_t* plotScale;
  const wchar_t* fit;
  const wchar_t* scale;
  // Stands beside the lower scale field, whereas the upper one has a combo box for its unit.
  const wchar_t* units;
  const wchar_t* scaleLineweights;
  const wchar_t* styleTable;
  const wchar_t* showStyles;
  const wchar_t* shadedOptions;
  const wchar_t* shadePlot;
  const wchar_t* quality;
  const wchar_t* dpi;
  const wchar_t* plotOptions;
  const wchar_t* lineweights;
  const wchar_t* withStyles;
  const wchar_t* paperSpaceLast;
  const wchar_t* hidePaperSpace;
  const wchar_t* transparency;
  const wchar_t* orientation;
  const wchar_t* portrait;
  const wchar_t* landscape;
  const wchar_t* upsideDown;
  const wchar_t* preview;
  const wchar_t* ok;
  const wchar_t* cancel;
  // The manager.
  const wchar_t* managerCaption;
  const wchar_t* currentLayout;
  const wchar_t* pageSetups;
  const wchar_t* currentPageSetup;
  const wchar_t* setCurrent;
  const wchar_t* newSetup;
  const wchar_t* modify;
  const wchar_t* import;
  const wchar_t* details;
  const wchar_t* detailDevice;
  const wchar_t* detailPlotter;
  const wchar_t* detailSize;
  const wchar_t* detailWhere;
  const wchar_t* detailDescription;
  const wchar_t* layoutOption;
  // This button has id 1, so it reaches the dialog as IDOK.
  const wchar_t* close;
};

// Group boxes come last: lowest in the z-order, they are painted first and
// the controls they frame show over them.
template <const PrintdeskPageSetupTexts& texts>
struct PrintdeskPageSetupDialogs {
  // The user can pick an entry but not type one. The height given to such an item is that of the
  // opened list, which is why the values run from 60 to 200.
  static constexpr unsigned kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  static constexpr unsigned kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  // Choosing one such button clears the others in its group. The group begins at the item with
  // WS_GROUP, so portrait adds that style and landscape must come after it without it.
  static constexpr unsigned kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
  static constexpr unsigned kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  static constexpr unsigned kLabel = WS_VISIBLE | SS_LEFT;
  // ES_AUTOHSCROLL lets the text grow past the visible width of the field.
  static constexpr unsigned kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  static constexpr unsigned kGroup = WS_VISIBLE | BS_GROUPBOX;

  // The last four numbers of an item are x, y, width and height in dialog units, and the order of
  // the items is also the tab order. Combo box 620 and button 634 overlap at 86, 181, so just one
  // of them can be of use at a time. OK and Cancel are 609 and 613 here, not IDOK and IDCANCEL,
  // and the dialog's code must handle those ids. The shade plot list is owner-drawn, but
  // CBS_HASSTRINGS makes it keep its strings. The plot offset box has id 65536, which would turn
  // into 0 in 16 bits.
  static constexpr ZarnDialogItem kPageSetupItems[] = {
      {L"Static", L"", 0xFFFF, WS_VISIBLE | SS_ICON, 0, 12, 12, 12, 12},
      {L"Static", texts.name, 1000, kLabel, 0, 30, 14, 40, 9},
      {L"Static", L"", 642, kLabel, 0, 72, 14, 200, 9},
      {L"Static", texts.deviceName, 1001, kLabel, 0, 12, 42, 40, 9},
      {L"ComboBox", L"", 618, kCombo, 0, 54, 40, 180, 120},
      {L"Button", texts.properties, 630, kPush, 0, 240, 40, 60, 14},
      {L"Static", texts.plotter, 1009, kLabel, 0, 12, 56, 46, 9},
      {L"Static", L"", 625, kLabel, 0, 60, 56, 160, 9},
      {L"Static", texts.where, 1013, kLabel, 0, 12, 68, 46, 9},
      {L"Static", L"", 626, kLabel, 0, 60, 68, 160, 9},
      {L"Static", texts.description, 1014, kLabel, 0, 12, 80, 46, 9},
      {L"Static", L"", 627, kLabel, 0, 60, 80, 160, 27},
      {L"Static", L"", 622, WS_VISIBLE | SS_NOTIFY, 0, 226, 56, 76, 66},
      {L"ComboBox", L"", 621, kCombo, 0, 12, 139, 290, 200},
      {L"Static", texts.whatToPlot, 1016, kLabel, 0, 12, 170, 80, 9},
      {L"ComboBox", L"", 617, kCombo, 0, 12, 181, 70, 100},
      {L"ComboBox", L"", 620, kCombo, 0, 86, 181, 62, 100},
      {L"Button", texts.window, 634, kPush, 0, 86, 181, 62, 14},
      {L"Static", L"X:", 1017, kLabel, 0, 12, 216, 10, 9},
      {L"Edit", L"", 623, kEdit, 0, 24, 214, 50, 13},
      {L"Static", L"", 648, kLabel, 0, 78, 216, 24, 9},
      {L"Button", texts.centre, 635, kCheck, 0, 100, 216, 50, 10},
      {L"Static", L"Y:", 1028, kLabel, 0, 12, 232, 10, 9},
      {L"Edit", L"", 624, kEdit, 0, 24, 230, 50, 13},
      {L"Static", L"", 649, kLabel, 0, 78, 232, 24, 9},
      {L"Button", texts.fit, 636, kCheck, 0, 163, 170, 100, 10},
      {L"Static", texts.scale, 1054, kLabel, 0, 163, 184, 30, 9},
      {L"ComboBox", L"", 615, kCombo, 0, 195, 182, 106, 200},
      {L"Edit", L"", 643, kEdit, 0, 195, 198, 50, 13},
      {L"ComboBox", L"", 616, kCombo, 0, 249, 198, 52, 60},
      {L"Edit", L"", 644, kEdit, 0, 195, 214, 50, 13},
      {L"Static", texts.units, 650, kLabel, 0, 249, 216, 50, 9},
      {L"Button", texts.scaleLineweights, 645, kCheck, 0, 163, 234, 130, 10},
      {L"Static", L"", 2103, kLabel, 0, 163, 246, 130, 8},
      {L"ComboBox", L"", 619, kCombo, 0, 317, 16, 130, 120},
      {L"Button", L"", 629, kPush, 0, 451, 16, 16, 14},
      {L"Button", texts.showStyles, 646, kCheck, 0, 317, 33, 140, 10},
      {L"Static", texts.shadePlot, 697, kLabel, 0, 317, 64, 40, 9},
      {L"ComboBox", L"", 647, kCombo | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, 361, 62, 106, 120},
      {L"Static", texts.quality, 698, kLabel, 0, 317, 80, 40, 9},
      {L"ComboBox", L"", 614, kCombo, 0, 361, 78, 106, 100},
      {L"Static", texts.dpi, 699, kLabel, 0, 317, 96, 40, 9},
      {L"Edit", L"", 628, kEdit, 0, 361, 94, 50, 13},
      {L"Button", texts.lineweights, 638, kCheck, 0, 317, 126, 150, 10},
      {L"Button", texts.transparency, 945, kCheck, 0, 317, 138, 150, 10},
      {L"Button", texts.withStyles, 639, kCheck, 0, 317, 150, 150, 10},
      {L"Button", texts.paperSpaceLast, 640, kCheck, 0, 317, 162, 150, 10},
      {L"Button", texts.hidePaperSpace, 641, kCheck, 0, 317, 174, 150, 10},
      {L"Button", texts.portrait, 631, kRadio | WS_GROUP, 0, 317, 204, 80, 10},
      {L"Button", texts.landscape, 632, kRadio, 0, 317, 216, 80, 10},
      {L"Button", texts.upsideDown, 633, kCheck, 0, 317, 228, 100, 10},
      {L"Static", L"", 660, WS_VISIBLE | SS_ICON, 0, 440, 210, 20, 20},
      {L"Button", texts.preview, 1075, kPush, 0, 7, 276, 60, 14},
      {L"Button", texts.ok, 609, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 358, 276, 54, 14},
      {L"Button", texts.cancel, 613, kPush, 0, 418, 276, 54, 14},
      {L"Button", texts.pageSetup, 1041, kGroup, 0, 7, 4, 300, 24},
      {L"Button", texts.printer, 1042, kGroup, 0, 7, 30, 300, 96},
      {L"Button", texts.plotArea, 1050, kGroup, 0, 7, 160, 146, 40},
      {L"Button", texts.plotOffset, 65536, kGroup, 0, 7, 204, 146, 52},
      {L"Button", texts.plotScale, 1052, kGroup, 0, 158, 160, 149, 96},
      {L"Button", texts.styleTable, 1003, kGroup, 0, 312, 4, 160, 44},
      {L"Button", texts.shadedOptions, 1051, kGroup, 0, 312, 52, 160, 58},
      {L"Button", texts.plotOptions, 2025, kGroup, 0, 312, 114, 160, 76},
      {L"Button", texts.orientation, 1034, kGroup, 0, 312, 194, 160, 46},
      {L"Button", texts.paperSize, 1039, kGroup, 0, 7, 128, 300, 30},
  };
  // The item array has to be declared first, because a static member's initializer sees only the
  // members above it. DS_CENTER places the window, so its x and y stay 0. The width follows from
  // the right column: 312 + 160 + a margin of 7 = 479.
  static constexpr ZarnDialogTemplate kPageSetup =
      zarnDialogTemplate(592, texts.caption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                         479, 296, nullptr, 0, kPageSetupItems);

  // LVS_EDITLABELS lets a page setup be renamed in the list itself, and LVS_SHOWSELALWAYS keeps
  // the chosen row marked while the focus is on a button. Labels with id 0xFFFF share it, so code
  // cannot find them by id; a text that is filled in at run time needs an id of its own, as 5810
  // to 5818 have. The detail rows are 12 units apart, from 168 to 216, inside a box that ends at
  // 156 + 72 = 228.
  static constexpr ZarnDialogItem kManagerItems[] = {
      {L"Static", L"", 0xFFFF, WS_VISIBLE | SS_ICON, 0, 7, 7, 12, 12},
      {L"Static", texts.currentLayout, 5817, kLabel, 0, 22, 9, 60, 9},
      {L"Static", L"", 5810, kLabel, 0, 84, 9, 150, 9},
      {L"Static", L"", 5818, kLabel, 0, 240, 9, 40, 9},
      {L"Static", texts.currentPageSetup, 0xFFFF, kLabel, 0, 12, 34, 70, 9},
      {L"Static", L"", 5811, kLabel, 0, 84, 34, 140, 9},
      {L"SysListView32", L"", 5801,
       WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER |
           LVS_EDITLABELS,
       0, 12, 46, 200, 100},
      {L"Button", texts.setCurrent, 5802, kPush, 0, 218, 46, 64, 14},
      {L"Button", texts.newSetup, 5803, kPush, 0, 218, 64, 64, 14},
      {L"Button", texts.modify, 5804, kPush, 0, 218, 82, 64, 14},
      {L"Button", texts.import, 5805, kPush, 0, 218, 100, 64, 14},
      {L"Static", texts.detailDevice, 0xFFFF, kLabel, 0, 12, 168, 50, 9},
      {L"Static", L"", 5812, kLabel, 0, 64, 168, 218, 9},
      {L"Static", texts.detailPlotter, 0xFFFF, kLabel, 0, 12, 180, 50, 9},
      {L"Static", L"", 5813, kLabel, 0, 64, 180, 218, 9},
      {L"Static", texts.detailSize, 0xFFFF, kLabel, 0, 12, 192, 50, 9},
      {L"Static", L"", 5814, kLabel, 0, 64, 192, 218, 9},
      {L"Static", texts.detailWhere, 0xFFFF, kLabel, 0, 12, 204, 50, 9},
      {L"Static", L"", 5815, kLabel, 0, 64, 204, 218, 9},
      {L"Static", texts.detailDescription, 0xFFFF, kLabel, 0, 12, 216, 50, 9},
      {L"Static", L"", 5816, kLabel, 0, 64, 216, 218, 9},
      {L"Button", texts.layoutOption, 5806, kCheck, 0, 7, 234, 180, 10},
      {L"Button", texts.close, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 233, 232, 54, 14},
      {L"Button", texts.pageSetups, 0xFFFF, kGroup, 0, 7, 22, 280, 130},
      {L"Button", texts.details, 0xFFFF, kGroup, 0, 7, 156, 280, 72},
  };
  // No button has id 2, but the caption's close box and the Escape key still arrive as IDCANCEL
  // under the usual Windows dialog rules, so the manager can end either way.
  static constexpr ZarnDialogTemplate kManager =
      zarnDialogTemplate(590, texts.managerCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                         0, 0, 294, 252, nullptr, 0, kManagerItems);
};

// The second parameter is only handed on to PrintdeskPageSetupDialogs. Both arguments must be
// constexpr objects with static storage, since their fields are read while the item arrays are
// built at compile time.
template <const PrintdeskDialogTexts& texts, const PrintdeskPageSetupTexts& pageSetup>
struct PrintdeskDialogs {
  // The plot progress dialog: a status line, two message lines, the bar and Cancel.
  static constexpr ZarnDialogItem kPlotProgressItems[] = {
      {L"Static", texts.processing, 2106, WS_VISIBLE | SS_LEFT, 0, 7, 7, 226, 9},
      {L"Static", L"", 2108, WS_VISIBLE | SS_LEFT, 0, 7, 19, 226, 9},
      {L"Static", L"", 2107, WS_VISIBLE | SS_LEFT, 0, 7, 31, 226, 9},
      {L"msctls_progress32", L"", 2031, WS_VISIBLE | WS_BORDER, 0, 7, 44, 226, 10},
      {L"Button", texts.cancel, 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 183, 60, 50, 14},
  };
  // Without WS_SYSMENU there is no close box. Cancel has id 2, which is IDCANCEL, so Escape means
  // the same as the button. The height is 60 + 14 for the button plus a margin of 7, which gives
  // 81.
  static constexpr ZarnDialogTemplate kPlotProgress =
      zarnDialogTemplate(2102, texts.progressCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION, 0, 0, 0, 240,
                         81, nullptr, 0, kPlotProgressItems);

  // The new page setup dialog: the name, the list of what it starts with, OK and Cancel.
  static constexpr ZarnDialogItem kNewPageSetupItems[] = {
      {L"Static", texts.newName, 1001, WS_VISIBLE | SS_LEFT, 0, 7, 7, 180, 9},
      {L"Edit", L"", 1002, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 18, 180, 13},
      {L"Static", texts.startWith, 1003, WS_VISIBLE | SS_LEFT, 0, 7, 37, 180, 9},
      {L"SysListView32", L"", 1004,
       WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER, 0, 7,
       48, 180, 110},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 83, 165, 50, 14},
      {L"Button", texts.cancel, 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 137, 165, 50, 14},
  };
  // OK and Cancel use the standard ids 1 and 2, unlike the page setup dialog. The list ends at 48
  // + 110 = 158, which leaves 7 units above the buttons at 165.
  static constexpr ZarnDialogTemplate kNewPageSetup =
      zarnDialogTemplate(589, texts.newPageSetupCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                         0, 0, 0, 194, 186, nullptr, 0, kNewPageSetupItems);

  // Holds pointers, not copies, so the templates must last as long as the array, which static
  // members do. Taking their addresses relies on static constexpr members being inline, as they
  // are since C++17; before that each would need a definition outside the class. A new dialog has
  // to be added here to be reached through this array.
  static constexpr const ZarnDialogTemplate* kDialogs[] = {
      &kPlotProgress, &kNewPageSetup, &PrintdeskPageSetupDialogs<pageSetup>::kPageSetup,
      &PrintdeskPageSetupDialogs<pageSetup>::kManager};
};
