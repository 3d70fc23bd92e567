/*
 * Turns one structure of texts into the compile-time templates of two wizards and one modal note.
 * Each page's item array starts with its wizard's step captions, pasted in by a macro, and goes on
 * with the page's own controls; zarnDialogTemplate adds the id and size, and kDialogs lists the
 * results for a language table. The same control id often means different things on different
 * pages, so code has to know which page it is on before it uses one. Statics without text are
 * filled at run time.
 */
#pragma once
// The plotter calibration wizard's pages (2060 to 2064) and the add-plotter
// wizard's pages (2085 to 2096) with its background plotting note (2100),
// one layout for every language. Each page carries its wizard's column of
// step captions; the pages share ids, one shows at a time.
#include <mfc/CommCtrl.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

// Languages initialize this structure by position, with the calibration texts before the
// add-plotter ones. Since all members have one type, a misplaced text compiles and shows up on the
// wrong control.
struct PlotterWizardTexts {
  // Calibration steps and labels.
  const wchar_t* calibrationPaper;
  // The calibration step captions repeat on all five calibration pages and get 70 units each.
  const wchar_t* calibrationTest;
  const wchar_t* calibrationMeasured;
  const wchar_t* calibrationFile;
  const wchar_t* calibrationFinish;
  const wchar_t* paperLabel;
  const wchar_t* paperWidthLabel;
  const wchar_t* paperHeightLabel;
  const wchar_t* testWidthLabel;
  const wchar_t* testHeightLabel;
  const wchar_t* unitLabel;
  const wchar_t* measuredWidthLabel;
  const wchar_t* measuredHeightLabel;
  const wchar_t* pmpNameLabel;
  const wchar_t* checkCalibration;
  // Add-plotter steps and labels.
  const wchar_t* stepBegin;
  // The add-plotter captions repeat on all eight pages of that wizard and get 76 units each.
  const wchar_t* stepNetwork;
  const wchar_t* stepSystemPrinter;
  const wchar_t* stepModel;
  const wchar_t* stepDriver;
  const wchar_t* stepImport;
  const wchar_t* stepPorts;
  const wchar_t* stepName;
  const wchar_t* stepFinish;
  const wchar_t* myComputer;
  const wchar_t* plotterServer;
  const wchar_t* systemPrinter;
  const wchar_t* printersLabel;
  const wchar_t* manufacturersLabel;
  const wchar_t* modelsLabel;
  const wchar_t* haveDisk;
  const wchar_t* importFile;
  const wchar_t* toPort;
  const wchar_t* toFile;
  const wchar_t* background;
  const wchar_t* portListLabel;
  const wchar_t* showAll;
  const wchar_t* configurePort;
  // Caption of button 1018 on the ports page; backgroundCaption is the title of the note itself.
  const wchar_t* whatIsBackground;
  const wchar_t* plotterNameLabel;
  const wchar_t* editConfiguration;
  const wchar_t* calibrate;
  const wchar_t* backgroundCaption;
  const wchar_t* ok;
};

// Takes the texts by reference, so the argument must be a constexpr object with static storage
// duration.
template <const PlotterWizardTexts& texts>
struct PlotterWizardDialogs {
  // WS_VISIBLE is left out, so creating a page does not show it.
  static constexpr unsigned kWizardPage = WS_CHILD | WS_CAPTION | DS_CONTROL;
  static constexpr unsigned kLabel = WS_VISIBLE | SS_LEFT;
  // No ES_NUMBER here: sizes may be typed with a decimal separator, and the code that reads them
  // has to check the text.
  static constexpr unsigned kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  static constexpr unsigned kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  // The heights given with this style include the opened list, so they may run past the controls
  // below and even the page: 1013 on the paper page spans 78 to 198 on a page 140 high.
  static constexpr unsigned kDropList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  // LBS_NOTIFY reports selection changes and double clicks to the page; without it, picking an
  // entry would go unnoticed. LBS_SORT is absent, so entries stay in the order in which they are
  // added.
  static constexpr unsigned kListBox = WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY;
  // Opens a radio group; the kRadio items after it belong to that group until another item has
  // WS_GROUP.
  static constexpr unsigned kFirstRadio = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON;
  static constexpr unsigned kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;

  // ---- the calibration wizard: steps 1021 to 1025 ----
#define ZARN_CALIBRATION_STEPS                                              \
  {L"Static", texts.calibrationPaper, 1021, kLabel, 0, 4, 8, 70, 9},        \
      {L"Static", texts.calibrationTest, 1022, kLabel, 0, 4, 20, 70, 9},    \
      {L"Static", texts.calibrationMeasured, 1023, kLabel, 0, 4, 32, 70, 9}, \
      {L"Static", texts.calibrationFile, 1024, kLabel, 0, 4, 44, 70, 9},    \
      {L"Static", texts.calibrationFinish, 1025, kLabel, 0, 4, 56, 70, 9}
  // The empty static 1014 is 54 units high, room for six lines of explanation; 1108 below the list
  // has room for three.
  static constexpr ZarnDialogItem kPaperItems[] = {
      ZARN_CALIBRATION_STEPS,
      {L"Static", L"", 1014, kLabel, 0, 84, 6, 220, 54},
      {L"Static", texts.paperLabel, 1015, kLabel, 0, 84, 66, 220, 9},
      {L"ComboBox", L"", 1013, kDropList, 0, 84, 78, 220, 120},
      {L"Static", L"", 1108, kLabel, 0, 84, 100, 220, 27},
  };
  // Statics 1009 and 1008 show the paper's width and height, while edits 1005 and 1004 take the
  // test rectangle's. Width comes first in both pairs, though it has the higher id.
  static constexpr ZarnDialogItem kTestItems[] = {
      ZARN_CALIBRATION_STEPS,
      {L"Static", texts.paperWidthLabel, 1010, kLabel, 0, 84, 10, 80, 9},
      {L"Static", L"", 1009, kLabel, 0, 170, 10, 60, 9},
      {L"Static", texts.paperHeightLabel, 1011, kLabel, 0, 84, 24, 80, 9},
      {L"Static", L"", 1008, kLabel, 0, 170, 24, 60, 9},
      {L"Static", texts.testWidthLabel, 1012, kLabel, 0, 84, 46, 80, 9},
      {L"Edit", L"", 1005, kEdit, 0, 170, 44, 60, 13},
      {L"Static", texts.testHeightLabel, 1006, kLabel, 0, 84, 64, 80, 9},
      {L"Edit", L"", 1004, kEdit, 0, 170, 62, 60, 13},
      {L"Static", texts.unitLabel, 1007, kLabel, 0, 84, 84, 80, 9},
      {L"ComboBox", L"", 2022, kDropList, 0, 170, 82, 60, 60},
  };
  // Ids change roles from the test page: 1008 was a static with the paper height and is now the
  // edit for the measured height, and 1004 was an edit and is now a label.
  static constexpr ZarnDialogItem kMeasuredItems[] = {
      ZARN_CALIBRATION_STEPS,
      {L"Static", L"", 1107, kLabel, 0, 84, 6, 220, 45},
      {L"Static", texts.measuredWidthLabel, 1003, kLabel, 0, 84, 60, 80, 9},
      {L"Edit", L"", 1002, kEdit, 0, 170, 58, 60, 13},
      {L"Static", texts.measuredHeightLabel, 1004, kLabel, 0, 84, 78, 80, 9},
      {L"Edit", L"", 1008, kEdit, 0, 170, 76, 60, 13},
  };
  // Here 1002 is the label and 1003 the edit, the reverse of the measured page. Static 1108 ends
  // at 76 + 54 = 130, inside the page height of 140.
  static constexpr ZarnDialogItem kFileItems[] = {
      ZARN_CALIBRATION_STEPS,
      {L"Static", L"", 1107, kLabel, 0, 84, 6, 220, 36},
      {L"Static", texts.pmpNameLabel, 1002, kLabel, 0, 84, 46, 220, 9},
      {L"Edit", L"", 1003, kEdit, 0, 84, 57, 220, 13},
      {L"Static", L"", 1108, kLabel, 0, 84, 76, 220, 54},
  };
  // Button 1019 offers the check of the calibration; static 1107 above it is empty in the
  // template.
  static constexpr ZarnDialogItem kFinishItems[] = {
      ZARN_CALIBRATION_STEPS,
      {L"Static", L"", 1107, kLabel, 0, 84, 6, 220, 45},
      {L"Button", texts.checkCalibration, 1019, kPush, 0, 84, 60, 100, 14},
  };
#undef ZARN_CALIBRATION_STEPS
  // Ids 2060 to 2064 follow the order of the five step captions.
  static constexpr ZarnDialogTemplate kPaper =
      zarnDialogTemplate(2060, nullptr, kWizardPage, 0, 0, 0, 310, 140, nullptr, 0, kPaperItems);
  static constexpr ZarnDialogTemplate kTest =
      zarnDialogTemplate(2061, nullptr, kWizardPage, 0, 0, 0, 310, 140, nullptr, 0, kTestItems);
  static constexpr ZarnDialogTemplate kMeasured =
      zarnDialogTemplate(2062, nullptr, kWizardPage, 0, 0, 0, 310, 140, nullptr, 0, kMeasuredItems);
  static constexpr ZarnDialogTemplate kFile =
      zarnDialogTemplate(2063, nullptr, kWizardPage, 0, 0, 0, 310, 140, nullptr, 0, kFileItems);
  static constexpr ZarnDialogTemplate kFinish =
      zarnDialogTemplate(2064, nullptr, kWizardPage, 0, 0, 0, 310, 140, nullptr, 0, kFinishItems);

  // ---- the add-plotter wizard: its nine steps along the side ----
#define ZARN_ADD_PLOTTER_STEPS                                             \
  {L"Static", texts.stepBegin, 1037, kLabel, 0, 4, 8, 76, 9},              \
      {L"Static", texts.stepNetwork, 1015, kLabel, 0, 4, 20, 76, 9},       \
      {L"Static", texts.stepSystemPrinter, 1016, kLabel, 0, 4, 32, 76, 9}, \
      {L"Static", texts.stepModel, 1002, kLabel, 0, 4, 44, 76, 9},         \
      {L"Static", texts.stepDriver, 1005, kLabel, 0, 4, 56, 76, 9},        \
      {L"Static", texts.stepImport, 1007, kLabel, 0, 4, 68, 76, 9},        \
      {L"Static", texts.stepPorts, 1011, kLabel, 0, 4, 80, 76, 9},         \
      {L"Static", texts.stepName, 1009, kLabel, 0, 4, 92, 76, 9},          \
      {L"Static", texts.stepFinish, 1012, kLabel, 0, 4, 104, 76, 9}
  // The step ids, such as 1037, 1015 and 1002, are neither consecutive nor in a block of their
  // own, so a new control on one of these pages must be checked against all nine.
  static constexpr ZarnDialogItem kIntroductionItems[] = {
      ZARN_ADD_PLOTTER_STEPS,
      {L"Static", L"", 1042, kLabel, 0, 86, 6, 250, 54},
      {L"Static", L"", 1044, kLabel, 0, 86, 66, 250, 36},
  };
  // The radio buttons 1013, 1014 and 1001 are one group, although a description follows each: a
  // static without WS_GROUP does not end a group. Their ids do not follow the order on screen.
  static constexpr ZarnDialogItem kBeginItems[] = {
      ZARN_ADD_PLOTTER_STEPS,
      {L"Button", texts.myComputer, 1013, kFirstRadio, 0, 86, 8, 250, 10},
      {L"Static", L"", 1100, kLabel, 0, 98, 20, 238, 27},
      {L"Button", texts.plotterServer, 1014, kRadio, 0, 86, 52, 250, 10},
      {L"Static", L"", 1101, kLabel, 0, 98, 64, 238, 27},
      {L"Button", texts.systemPrinter, 1001, kRadio, 0, 86, 96, 250, 10},
      {L"Static", L"", 1102, kLabel, 0, 98, 108, 238, 27},
  };
  static constexpr ZarnDialogItem kSystemPrinterItems[] = {
      ZARN_ADD_PLOTTER_STEPS,
      {L"Static", texts.printersLabel, 1027, kLabel, 0, 86, 8, 250, 9},
      {L"ListBox", L"", 1028, kListBox, 0, 86, 20, 250, 120},
  };
  // Manufacturers are in list 1022 and models in 1020, two lists side by side that stay
  // independent until code fills the second from the choice in the first.
  static constexpr ZarnDialogItem kModelItems[] = {
      ZARN_ADD_PLOTTER_STEPS,
      {L"Static", texts.manufacturersLabel, 1026, kLabel, 0, 86, 8, 110, 9},
      {L"ListBox", L"", 1022, kListBox, 0, 86, 20, 110, 90},
      {L"Static", texts.modelsLabel, 1029, kLabel, 0, 204, 8, 132, 9},
      {L"ListBox", L"", 1020, kListBox, 0, 204, 20, 132, 90},
      {L"Static", L"", 1035, kLabel, 0, 86, 116, 250, 18},
      {L"Button", texts.haveDisk, 1023, kPush, 0, 256, 138, 80, 14},
  };
  static constexpr ZarnDialogItem kImportItems[] = {
      ZARN_ADD_PLOTTER_STEPS,
      {L"Static", L"", 1044, kLabel, 0, 86, 6, 250, 54},
      {L"Button", texts.importFile, 1025, kPush, 0, 86, 66, 100, 14},
  };
  // The destination buttons 1077 to 1079 have the ids they have on the editor's ports tab, but the
  // other controls differ: the port list is 1024 here and 1033 there, and the show-all box is 1040
  // instead of 1075. The list keeps its column headers.
  static constexpr ZarnDialogItem kPortItems[] = {
      ZARN_ADD_PLOTTER_STEPS,
      {L"Button", texts.toPort, 1077, kFirstRadio, 0, 86, 6, 80, 10},
      {L"Button", texts.toFile, 1078, kRadio, 0, 170, 6, 80, 10},
      {L"Button", texts.background, 1079, kRadio, 0, 254, 6, 82, 10},
      {L"Static", texts.portListLabel, 1049, kLabel, 0, 86, 20, 250, 9},
      {L"SysListView32", L"", 1024, WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
       0, 86, 31, 250, 84},
      {L"Button", texts.showAll, 1040, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 86, 120, 250, 10},
      {L"Button", texts.configurePort, 1031, kPush, 0, 86, 136, 80, 14},
      {L"Button", texts.whatIsBackground, 1018, kPush, 0, 216, 136, 120, 14},
  };
  // Statics 1047 and 1075 are empty below the name edit, with room for one line and four lines.
  static constexpr ZarnDialogItem kNameItems[] = {
      ZARN_ADD_PLOTTER_STEPS,
      {L"Static", texts.plotterNameLabel, 1076, kLabel, 0, 86, 8, 250, 9},
      {L"Edit", L"", 1010, kEdit, 0, 86, 20, 250, 13},
      {L"Static", L"", 1047, kLabel, 0, 86, 38, 250, 9},
      {L"Static", L"", 1075, kLabel, 0, 86, 54, 250, 36},
  };
  // Buttons 1021 and 1017 lead on to editing and calibrating the configuration.
  static constexpr ZarnDialogItem kEndItems[] = {
      ZARN_ADD_PLOTTER_STEPS,
      {L"Static", L"", 1014, kLabel, 0, 86, 6, 250, 45},
      {L"Button", texts.editConfiguration, 1021, kPush, 0, 86, 60, 120, 14},
      {L"Button", texts.calibrate, 1017, kPush, 0, 86, 80, 120, 14},
  };
#undef ZARN_ADD_PLOTTER_STEPS
  // The template ids do not follow the order of the wizard: the introduction is 2096 and the page
  // after it 2085. There are eight templates but nine captions, so the caption to highlight cannot
  // be taken from a page's position.
  static constexpr ZarnDialogTemplate kIntroduction =
      zarnDialogTemplate(2096, nullptr, kWizardPage, 0, 0, 0, 340, 156, nullptr, 0, kIntroductionItems);
  static constexpr ZarnDialogTemplate kBegin =
      zarnDialogTemplate(2085, nullptr, kWizardPage, 0, 0, 0, 340, 156, nullptr, 0, kBeginItems);
  static constexpr ZarnDialogTemplate kSystemPrinter =
      zarnDialogTemplate(2087, nullptr, kWizardPage, 0, 0, 0, 340, 156, nullptr, 0, kSystemPrinterItems);
  static constexpr ZarnDialogTemplate kModel =
      zarnDialogTemplate(2093, nullptr, kWizardPage, 0, 0, 0, 340, 156, nullptr, 0, kModelItems);
  static constexpr ZarnDialogTemplate kImport =
      zarnDialogTemplate(2090, nullptr, kWizardPage, 0, 0, 0, 340, 156, nullptr, 0, kImportItems);
  static constexpr ZarnDialogTemplate kPort =
      zarnDialogTemplate(2088, nullptr, kWizardPage, 0, 0, 0, 340, 156, nullptr, 0, kPortItems);
  static constexpr ZarnDialogTemplate kName =
      zarnDialogTemplate(2091, nullptr, kWizardPage, 0, 0, 0, 340, 156, nullptr, 0, kNameItems);
  static constexpr ZarnDialogTemplate kEnd =
      zarnDialogTemplate(2092, nullptr, kWizardPage, 0, 0, 0, 340, 156, nullptr, 0, kEndItems);

  // The note on background plotting (1018 of the ports page).
  static constexpr ZarnDialogItem kBackgroundItems[] = {
      {L"Static", L"", 1046, kLabel, 0, 10, 8, 250, 45},
      {L"Static", L"", 1081, kLabel, 0, 10, 58, 250, 36},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 210, 100, 50, 14},
  };
  // There is no Cancel button, yet Escape still sends the standard cancel command, so the dialog
  // has to be able to close on that too.
  static constexpr ZarnDialogTemplate kBackground =
      zarnDialogTemplate(2100, texts.backgroundCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                         0, 0, 0, 270, 122, nullptr, 0, kBackgroundItems);

  // The five calibration pages, the eight add-plotter pages and the note. A page missing from this
  // list would not reach the language table, and nothing would fail at compile time.
  static constexpr const ZarnDialogTemplate* kDialogs[] = {
      &kPaper,          &kTest,  &kMeasured, &kFile, &kFinish, &kIntroduction, &kBegin,
      &kSystemPrinter, &kModel, &kImport,   &kPort, &kName,   &kEnd,          &kBackground};
};
