/*
 * Builds five modal dialog templates at compile time from one set of translated texts. A language
 * supplies a PrintdeskStampTexts object, PrintdeskStampDialogs takes it as its template argument,
 * and the item arrays pick their captions from it while ids, styles and coordinates stay fixed.
 * Each item array feeds the template that follows it, and kDialogs gathers the five templates by
 * address. A change to an id or a position therefore reaches all languages at once, while a longer
 * translation has to fit the width given here.
 */
#pragma once
// The dialog templates of the page setup import (593) and of the plot stamp
// settings (594 the stamp, 595 its advanced options, 596 its user fields,
// 773 a new user field), one layout for every language.
#include <mfc/ListViewDefs.h>
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

// Every member has the same type, so an initializer that lists texts by position compiles even
// with two of them swapped. Add a member and its text at the same place in each language; a text
// left off the end becomes a null pointer.
struct PrintdeskStampTexts {
  // The import.
  const wchar_t* importCaption;
  const wchar_t* sourceDrawing;
  const wchar_t* pageSetups;
  const wchar_t* details;
  const wchar_t* deviceName;
  const wchar_t* plotter;
  const wchar_t* plotSize;
  const wchar_t* where;
  const wchar_t* description;
  const wchar_t* ok;
  const wchar_t* cancel;
  const wchar_t* help;
  // The stamp.
  const wchar_t* stampCaption;
  const wchar_t* fields;
  const wchar_t* drawingName;
  const wchar_t* layoutName;
  const wchar_t* dateTime;
  const wchar_t* loginName;
  // Labels the stamp's check box 5834; deviceName above captions a row of the import's details, so
  // the two can be worded differently.
  const wchar_t* deviceNameField;
  const wchar_t* paperSize;
  const wchar_t* plotScale;
  const wchar_t* barcode;
  const wchar_t* qrCode;
  const wchar_t* preview;
  const wchar_t* userFields;
  const wchar_t* addEdit;
  const wchar_t* settingsFile;
  const wchar_t* load;
  const wchar_t* saveAs;
  const wchar_t* advanced;
  // The advanced options.
  const wchar_t* advancedCaption;
  const wchar_t* location;
  const wchar_t* locationLabel;
  const wchar_t* orientationLabel;
  const wchar_t* upsideDown;
  const wchar_t* xOffset;
  const wchar_t* yOffset;
  const wchar_t* printableArea;
  const wchar_t* paperBorder;
  const wchar_t* textProperties;
  const wchar_t* fontLabel;
  const wchar_t* heightLabel;
  const wchar_t* singleLine;
  // Heads the group box, while unitsLabel stands over the combo box inside it; location and
  // locationLabel split the same way.
  const wchar_t* units;
  const wchar_t* unitsLabel;
  const wchar_t* logLocation;
  const wchar_t* writeLog;
  const wchar_t* browse;
  // The user fields.
  const wchar_t* userFieldsCaption;
  const wchar_t* add;
  const wchar_t* remove;
  const wchar_t* newFieldCaption;
  const wchar_t* fieldName;
  const wchar_t* fieldValue;
};

// The reference parameter needs an object with static storage, and its members must be constant
// expressions because the arrays below are constexpr. Two languages give two separate classes,
// each with its own arrays.
template <const PrintdeskStampTexts& texts>
struct PrintdeskStampDialogs {
  // The height given to such a combo box covers its opened list, not just the closed field. That
  // is why 5839, at y 100 with height 100, reaches far below its group, which ends at 88 + 50 =
  // 138.
  static constexpr unsigned kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  static constexpr unsigned kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  // Auto radio buttons clear the others of their group by themselves, and a group starts at an
  // item with WS_GROUP. The style leaves that flag out so that only the first button of a choice
  // adds it.
  static constexpr unsigned kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
  static constexpr unsigned kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  // Marks the button that Enter presses; each dialog here gives it to OK alone.
  static constexpr unsigned kDefault = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
  static constexpr unsigned kLabel = WS_VISIBLE | SS_LEFT;
  static constexpr unsigned kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  // Has no WS_TABSTOP, so the keyboard passes over the frames. The dialogs that use it list their
  // frames after the controls inside them.
  static constexpr unsigned kGroup = WS_VISIBLE | BS_GROUPBOX;
  // DS_CENTER places the window, so the templates can leave their position at 0, 0 and state only
  // a size.
  static constexpr unsigned kFrame = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

  // The detail rows are 12 units apart, from y 152 to 200, and pair a caption at x 12 with a
  // static at x 70 that has its own id, 719 to 723. Captions that share 0xFFFF cannot be told
  // apart by id. The list lacks LVS_SINGLESEL, so several page setups can be selected together.
  static constexpr ZarnDialogItem kImportItems[] = {
      {L"Static", texts.sourceDrawing, 4728, kLabel, 0, 7, 7, 60, 9},
      {L"Static", L"", 718, kLabel, 0, 70, 7, 240, 9},
      {L"SysListView32", L"", 717, WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 12, 32,
       292, 100},
      {L"Static", texts.deviceName, 0xFFFF, kLabel, 0, 12, 152, 56, 9},
      {L"Static", L"", 719, kLabel, 0, 70, 152, 234, 9},
      {L"Static", texts.plotter, 0xFFFF, kLabel, 0, 12, 164, 56, 9},
      {L"Static", L"", 720, kLabel, 0, 70, 164, 234, 9},
      {L"Static", texts.plotSize, 0xFFFF, kLabel, 0, 12, 176, 56, 9},
      {L"Static", L"", 721, kLabel, 0, 70, 176, 234, 9},
      {L"Static", texts.where, 0xFFFF, kLabel, 0, 12, 188, 56, 9},
      {L"Static", L"", 722, kLabel, 0, 70, 188, 234, 9},
      {L"Static", texts.description, 0xFFFF, kLabel, 0, 12, 200, 56, 9},
      {L"Static", L"", 723, kLabel, 0, 70, 200, 234, 9},
      {L"Button", texts.ok, 1, kDefault, 0, 142, 222, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 198, 222, 50, 14},
      {L"Button", texts.help, 9, kPush, 0, 254, 222, 50, 14},
      {L"Button", texts.pageSetups, 4719, kGroup, 0, 7, 20, 302, 118},
      {L"Button", texts.details, 0xFFFF, kGroup, 0, 7, 140, 302, 74},
  };
  static constexpr ZarnDialogTemplate kImport =
      zarnDialogTemplate(593, texts.importCaption, kFrame, 0, 0, 0, 316, 242, nullptr, 0, kImportItems);

  // Button 5842 is owner-drawn: Windows paints nothing in it and asks the dialog to, so the
  // preview depends on the dialog answering WM_DRAWITEM. Array order is also the tab order, so a
  // new check box belongs beside its neighbours here, not at the end.
  static constexpr ZarnDialogItem kStampItems[] = {
      {L"Button", texts.drawingName, 5830, kCheck, 0, 14, 20, 100, 10},
      {L"Button", texts.layoutName, 5831, kCheck, 0, 14, 32, 100, 10},
      {L"Button", texts.dateTime, 5832, kCheck, 0, 14, 44, 100, 10},
      {L"Button", texts.loginName, 5833, kCheck, 0, 14, 56, 100, 10},
      {L"Button", texts.deviceNameField, 5834, kCheck, 0, 120, 20, 100, 10},
      {L"Button", texts.paperSize, 5835, kCheck, 0, 120, 32, 100, 10},
      {L"Button", texts.plotScale, 5836, kCheck, 0, 120, 44, 100, 10},
      {L"Button", texts.barcode, 5837, kCheck, 0, 120, 56, 100, 10},
      {L"Button", texts.qrCode, 5838, kCheck, 0, 120, 68, 100, 10},
      {L"Button", L"", 5842, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 236, 20, 80, 60},
      {L"ComboBox", L"", 5839, kCombo, 0, 14, 100, 130, 100},
      {L"ComboBox", L"", 5840, kCombo, 0, 150, 100, 130, 100},
      {L"Button", texts.addEdit, 5843, kPush, 0, 14, 118, 80, 14},
      {L"Edit", L"", 5841, kEdit, 0, 14, 154, 200, 13},
      {L"Button", texts.load, 5845, kPush, 0, 220, 154, 46, 14},
      {L"Button", texts.saveAs, 5846, kPush, 0, 270, 154, 46, 14},
      {L"Button", texts.advanced, 5844, kPush, 0, 7, 180, 70, 14},
      {L"Button", texts.ok, 1, kDefault, 0, 160, 180, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 216, 180, 50, 14},
      {L"Button", texts.fields, 0xFFFF, kGroup, 0, 7, 7, 220, 78},
      {L"Button", texts.preview, 0xFFFF, kGroup, 0, 230, 7, 92, 78},
      {L"Button", texts.userFields, 0xFFFF, kGroup, 0, 7, 88, 315, 50},
      {L"Button", texts.settingsFile, 0xFFFF, kGroup, 0, 7, 142, 315, 32},
  };
  static constexpr ZarnDialogTemplate kStamp =
      zarnDialogTemplate(594, texts.stampCaption, kFrame, 0, 0, 0, 329, 200, nullptr, 0, kStampItems);

  // WS_GROUP on 5856 makes it and 5857 one either-or choice. Another radio button added further
  // down would join that choice unless it carried WS_GROUP itself.
  static constexpr ZarnDialogItem kAdvancedItems[] = {
      {L"Static", texts.locationLabel, 0xFFFF, kLabel, 0, 14, 20, 60, 9},
      {L"ComboBox", L"", 5850, kCombo, 0, 14, 30, 90, 80},
      {L"Static", texts.orientationLabel, 0xFFFF, kLabel, 0, 110, 20, 60, 9},
      {L"ComboBox", L"", 5851, kCombo, 0, 110, 30, 80, 60},
      {L"Button", texts.upsideDown, 5853, kCheck, 0, 200, 32, 100, 10},
      {L"Static", texts.xOffset, 0xFFFF, kLabel, 0, 14, 50, 50, 9},
      {L"Edit", L"", 5854, kEdit, 0, 14, 60, 60, 13},
      {L"Static", texts.yOffset, 0xFFFF, kLabel, 0, 80, 50, 50, 9},
      {L"Edit", L"", 5855, kEdit, 0, 80, 60, 60, 13},
      {L"Button", texts.printableArea, 5856, kRadio | WS_GROUP, 0, 150, 52, 150, 10},
      {L"Button", texts.paperBorder, 5857, kRadio, 0, 150, 64, 150, 10},
      {L"Static", texts.fontLabel, 0xFFFF, kLabel, 0, 14, 94, 60, 9},
      {L"ComboBox", L"", 5852, kCombo, 0, 14, 104, 130, 100},
      {L"Static", texts.heightLabel, 0xFFFF, kLabel, 0, 150, 94, 60, 9},
      {L"Edit", L"", 5863, kEdit, 0, 150, 104, 60, 13},
      {L"Button", texts.singleLine, 5859, kCheck, 0, 220, 106, 90, 10},
      {L"Static", texts.unitsLabel, 0xFFFF, kLabel, 0, 14, 138, 60, 9},
      {L"ComboBox", L"", 5858, kCombo, 0, 14, 148, 90, 60},
      {L"Button", texts.writeLog, 5860, kCheck, 0, 14, 184, 150, 10},
      {L"Edit", L"", 5861, kEdit, 0, 14, 198, 230, 13},
      {L"Button", texts.browse, 5862, kPush, 0, 250, 198, 60, 14},
      {L"Button", texts.ok, 1, kDefault, 0, 200, 226, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 256, 226, 50, 14},
      {L"Button", texts.location, 0xFFFF, kGroup, 0, 7, 7, 308, 76},
      {L"Button", texts.textProperties, 0xFFFF, kGroup, 0, 7, 84, 308, 40},
      {L"Button", texts.units, 0xFFFF, kGroup, 0, 7, 126, 308, 40},
      {L"Button", texts.logLocation, 0xFFFF, kGroup, 0, 7, 170, 308, 50},
  };
  static constexpr ZarnDialogTemplate kAdvanced =
      zarnDialogTemplate(595, texts.advancedCaption, kFrame, 0, 0, 0, 322, 246, nullptr, 0, kAdvancedItems);

  // LVS_EDITLABELS lets the user rename a row in place, and LVS_SINGLESEL limits the selection to
  // one row. LVS_SHOWSELALWAYS keeps that row marked when the focus moves to a button such as
  // Remove.
  static constexpr ZarnDialogItem kUserFieldsItems[] = {
      {L"SysListView32", L"", 5870,
       WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS, 0, 7, 7,
       200, 120},
      {L"Button", texts.add, 5871, kPush, 0, 214, 7, 54, 14},
      {L"Button", texts.remove, 5872, kPush, 0, 214, 25, 54, 14},
      {L"Button", texts.ok, 1, kDefault, 0, 214, 95, 54, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 214, 113, 54, 14},
  };
  static constexpr ZarnDialogTemplate kUserFields =
      zarnDialogTemplate(596, texts.userFieldsCaption, kFrame, 0, 0, 0, 275, 134, nullptr, 0, kUserFieldsItems);

  static constexpr ZarnDialogItem kNewFieldItems[] = {
      {L"Static", texts.fieldName, 0xFFFF, kLabel, 0, 7, 9, 50, 9},
      {L"Edit", L"", 5875, kEdit, 0, 60, 7, 140, 13},
      {L"Static", texts.fieldValue, 0xFFFF, kLabel, 0, 7, 27, 50, 9},
      {L"Edit", L"", 5876, kEdit, 0, 60, 25, 140, 13},
      {L"Button", texts.ok, 1, kDefault, 0, 94, 46, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 150, 46, 50, 14},
  };
  // The size follows from the items plus a margin of 7: the edits end at 60 + 140 = 200, giving a
  // width of 207, and the buttons end at 46 + 14 = 60, giving a height of 67.
  static constexpr ZarnDialogTemplate kNewField =
      zarnDialogTemplate(773, texts.newFieldCaption, kFrame, 0, 0, 0, 207, 67, nullptr, 0, kNewFieldItems);

  // Holds addresses, which stay valid because the templates are static members. A further template
  // must be added here too, or code that goes through this list won't find it.
  static constexpr const ZarnDialogTemplate* kDialogs[] = {&kImport, &kStamp, &kAdvanced, &kUserFields, &kNewField};
};
