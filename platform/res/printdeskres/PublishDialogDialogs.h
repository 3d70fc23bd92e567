/*
 * Builds the publish dialog's template at compile time from a fixed list of controls and one
 * language's set of texts. A language file defines a constexpr PublishDialogTexts and names it as
 * the argument of PublishDialogs; the texts flow into kPublishItems, from there into kPublish, and
 * kDialogs hands that template's address on to the language table. Ids, styles and positions do
 * not depend on the texts, so code that finds a control by its id works the same in each language.
 */
#pragma once
// The publish dialog's template, one layout for every language: the sheet
// list with its buttons above, the option summary below it and the
// details area (the sheet's details, copies, precision and the job's
// check boxes) that the dialog shows or hides.
#include <mfc/CommCtrl.h>
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

// The members are filled by position and share one type, so two swapped strings still compile and
// just turn up on the wrong controls. A member added or moved here must be added or moved in each
// language's initializer too.
struct PublishDialogTexts {
  const wchar_t* caption;
  const wchar_t* listName;
  const wchar_t* publishTo;
  const wchar_t* loadAll;
  const wchar_t* load;
  const wchar_t* save;
  const wchar_t* add;
  const wchar_t* remove;
  const wchar_t* up;
  const wchar_t* down;
  const wchar_t* preview;
  const wchar_t* folder;
  const wchar_t* pageType;
  const wchar_t* naming;
  const wchar_t* layerInfo;
  const wchar_t* options;
  const wchar_t* details;
  const wchar_t* copies;
  const wchar_t* precision;
  const wchar_t* stamp;
  const wchar_t* stampSettings;
  const wchar_t* background;
  const wchar_t* viewer;
  const wchar_t* order;
  const wchar_t* hideDetails;
  const wchar_t* publish;
  const wchar_t* cancel;
  const wchar_t* help;
};

// The argument must be a constexpr object with static storage, because its members are read while
// the constant arrays below are compiled. Each texts object yields a type of its own with its own
// arrays.
template <const PublishDialogTexts& texts>
struct PublishDialogs {
  static constexpr unsigned kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  static constexpr unsigned kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  static constexpr unsigned kLabel = WS_VISIBLE | SS_LEFT;
  static constexpr unsigned kList = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
  // Row order is also tab order, so a control inserted out of place disturbs keyboard movement.
  // 871 and 909 lack WS_VISIBLE and stay hidden until code shows them. The up-down 876 has no
  // UDS_AUTOBUDDY, so it drives a number box only after code sets its buddy. 894 carries
  // BS_DEFPUSHBUTTON, so Enter normally yields 894 and not id 1.
  static constexpr ZarnDialogItem kPublishItems[] = {
      {L"Static", texts.listName, 898, kLabel, 0, 7, 8, 50, 9},
      {L"ComboBox", L"", 872, kList, 0, 58, 6, 140, 100},
      {L"Button", texts.load, 879, kButton, 0, 202, 5, 34, 14},
      {L"Button", texts.save, 880, kButton, 0, 238, 5, 34, 14},
      {L"Static", texts.publishTo, 899, kLabel, 0, 280, 8, 40, 9},
      {L"ComboBox", L"", 874, kList, 0, 322, 6, 110, 100},
      {L"Button", texts.loadAll, 873, kCheck, 0, 7, 24, 220, 10},
      {L"Button", texts.add, 881, kButton, 0, 7, 38, 44, 14},
      {L"Button", texts.remove, 883, kButton, 0, 53, 38, 44, 14},
      {L"Button", texts.up, 884, kButton, 0, 99, 38, 44, 14},
      {L"Button", texts.down, 893, kButton, 0, 145, 38, 44, 14},
      {L"Button", texts.preview, 908, kButton, 0, 191, 38, 44, 14},
      {L"SysListView32", L"", 870,
       WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS, 0, 7, 56, 425, 110},
      {L"ComboBox", L"", 871, WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL, 0, 0, 0,
       100, 100},
      {L"Static", texts.folder, 901, kLabel, 0, 7, 172, 70, 9},
      {L"Static", L"", 900, kLabel, 0, 80, 172, 260, 9},
      {L"Static", texts.pageType, 907, kLabel, 0, 7, 184, 70, 9},
      {L"Static", L"", 734, kLabel, 0, 80, 184, 100, 9},
      {L"Static", texts.naming, 906, kLabel, 0, 7, 196, 70, 9},
      {L"Static", L"", 610, kLabel, 0, 80, 196, 100, 9},
      {L"Static", texts.layerInfo, 904, kLabel, 0, 190, 184, 70, 9},
      {L"Static", L"", 905, kLabel, 0, 262, 184, 70, 9},
      {L"Static", L"", 902, kLabel, 0, 262, 196, 70, 9},
      {L"Button", texts.options, 886, kButton, 0, 352, 170, 80, 14},
      {L"Button", texts.details, 915, WS_VISIBLE | BS_GROUPBOX, 0, 7, 210, 425, 96},
      {L"Static", L"", 909, SS_LEFT, 0, 12, 220, 240, 80},
      {L"Static", texts.copies, 910, kLabel, 0, 260, 222, 60, 9},
      {L"Edit", L"", 897, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 322, 220, 40, 13},
      {L"msctls_updown32", L"", 876, WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 0, 362, 220, 10,
       13},
      {L"Static", texts.precision, 911, kLabel, 0, 260, 238, 60, 9},
      {L"ComboBox", L"", 875, kList | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, 322, 236, 105, 100},
      {L"Button", texts.stamp, 912, kCheck, 0, 260, 254, 120, 10},
      {L"Button", texts.stampSettings, 766, kButton, 0, 390, 252, 37, 14},
      {L"Button", texts.background, 913, kCheck, 0, 260, 268, 120, 10},
      {L"Button", texts.viewer, 914, kCheck, 0, 260, 282, 120, 10},
      {L"Button", texts.order, 896, kButton, 0, 390, 270, 37, 14},
      {L"Button", texts.hideDetails, 895, kButton, 0, 7, 312, 70, 14},
      {L"Button", texts.publish, 894, kButton | BS_DEFPUSHBUTTON, 0, 272, 312, 50, 14},
      {L"Button", texts.cancel, 2, kButton, 0, 326, 312, 50, 14},
      {L"Button", texts.help, 9, kButton, 0, 380, 312, 50, 14},
  };
  // The size follows from the items: the sheet list ends at 7 + 425 = 432 and the bottom buttons
  // at 312 + 14 = 326, which leaves a margin of 7 up to 439 and 333. WS_EX_ACCEPTFILES lets files
  // be dropped on the window.
  static constexpr ZarnDialogTemplate kPublish = zarnDialogTemplate(
      2031, texts.caption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_ACCEPTFILES,
      0, 0, 439, 333, nullptr, 0, kPublishItems);

  static constexpr const ZarnDialogTemplate* kDialogs[] = {&kPublish};
};
