#pragma once
// The plotter configuration editor's dialog templates, one layout for every
// language: the editor (585) and its general tab (5448). Each language's
// table instantiates them with its texts.
#include <mfc/CommCtrl.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

struct PlotterConfigDialogTexts {
  const wchar_t* editorCaption;
  const wchar_t* ok;
  const wchar_t* cancel;
  const wchar_t* help;
  const wchar_t* description;
  const wchar_t* driverGroup;
  const wchar_t* windowsFiles;
  const wchar_t* importSettings;
  const wchar_t* saveAs;
  const wchar_t* defaults;
  // Ports tab.
  const wchar_t* toPort;
  const wchar_t* toFile;
  const wchar_t* background;
  const wchar_t* showAll;
  const wchar_t* network;
  const wchar_t* configurePort;
  // The change save dialog, as it reads for a configuration not stored yet.
  const wchar_t* modifyCaption;
  const wchar_t* modifyNewExplanation;
  const wchar_t* modifyTemporary;
  const wchar_t* modifySaveToFile;
};

template <const PlotterConfigDialogTexts& texts>
struct PlotterConfigDialogs {
  static constexpr unsigned kPage = WS_CHILD | DS_CONTROL | DS_3DLOOK;
  static constexpr unsigned kLabel = WS_VISIBLE | SS_LEFT;
  static constexpr unsigned kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  static constexpr unsigned kGroup = WS_VISIBLE | BS_GROUPBOX;

  // The editor: the tab control and its buttons.
  static constexpr ZarnDialogItem kEditorItems[] = {
      {L"SysTabControl32", L"", 5440, WS_VISIBLE | WS_TABSTOP, 0, 7, 7, 366, 262},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 211, 275, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 267, 275, 50, 14},
      {L"Button", texts.help, 9, kPush, 0, 323, 275, 50, 14},
  };
  static constexpr ZarnDialogTemplate kEditor =
      zarnDialogTemplate(585, texts.editorCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                         0, 380, 296, nullptr, 0, kEditorItems);

  // The general tab: the file, its description, the driver and the port;
  // the Windows driver's files in place of the driver group for a system
  // printer. 1018, 1129 and 1013 sit where the device tab has them.
  static constexpr ZarnDialogItem kGeneralItems[] = {
      {L"Static", L"", 1034, kLabel, 0, 12, 10, 330, 9},
      {L"Static", texts.description, 1022, kLabel, 0, 12, 26, 100, 9},
      {L"Edit", L"", 1023, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, 12,
       37, 330, 60},
      {L"Button", texts.driverGroup, 1031, kGroup, 0, 10, 104, 336, 66},
      {L"Static", L"", 1061, kLabel, 0, 18, 116, 320, 9},
      {L"Static", L"", 1064, kLabel, 0, 18, 130, 320, 9},
      {L"Static", L"", 1067, kLabel, 0, 18, 144, 320, 9},
      {L"Static", L"", 1069, kLabel, 0, 18, 158, 320, 9},
      {L"Button", texts.windowsFiles, 1021, BS_GROUPBOX, 0, 10, 174, 336, 40},
      {L"Static", texts.windowsFiles, 1029, SS_LEFT, 0, 18, 184, 320, 9},
      {L"ListBox", L"", 1019, WS_BORDER | WS_VSCROLL, 0, 18, 194, 320, 18},
      {L"Button", texts.importSettings, 1018, kPush, 0, 12, 222, 100, 14},
      {L"Button", texts.saveAs, 1129, kPush, 0, 128, 222, 100, 14},
      {L"Button", texts.defaults, 1013, kPush, 0, 244, 222, 100, 14},
  };
  static constexpr ZarnDialogTemplate kGeneral =
      zarnDialogTemplate(5448, nullptr, kPage, 0, 0, 0, 356, 240, nullptr, 0, kGeneralItems);

  // The ports tab: the three destinations, the port list and its buttons.
  static constexpr ZarnDialogItem kPortsItems[] = {
      {L"Static", L"", 1034, kLabel, 0, 12, 10, 330, 9},
      {L"Button", texts.toPort, 1077, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 12, 26, 100, 10},
      {L"Button", texts.toFile, 1078, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 120, 26, 100, 10},
      {L"Button", texts.background, 1079, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 228, 26, 116, 10},
      {L"SysListView32", L"", 1033, WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
       0, 12, 42, 332, 140},
      {L"Static", L"", 1040, kLabel, 0, 12, 186, 100, 9},
      {L"Button", texts.showAll, 1075, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 12, 200, 120, 10},
      {L"Button", texts.network, 1026, kPush, 0, 176, 198, 80, 14},
      {L"Button", texts.configurePort, 1053, kPush, 0, 264, 198, 80, 14},
      {L"Button", texts.importSettings, 1018, kPush, 0, 12, 222, 100, 14},
      {L"Button", texts.saveAs, 1129, kPush, 0, 128, 222, 100, 14},
      {L"Button", texts.defaults, 1013, kPush, 0, 244, 222, 100, 14},
  };
  static constexpr ZarnDialogTemplate kPorts =
      zarnDialogTemplate(5447, nullptr, kPage, 0, 0, 0, 356, 240, nullptr, 0, kPortsItems);

  // The change save dialog: the current plot only (or a temporary file)
  // or the named file in the path box.
  static constexpr ZarnDialogItem kModifyItems[] = {
      {L"Static", texts.modifyNewExplanation, 5900, kLabel, 0, 10, 8, 250, 18},
      {L"Button", texts.modifyTemporary, 5901, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 14, 30,
       240, 10},
      {L"Button", texts.modifySaveToFile, 5902, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 14, 46, 240, 10},
      {L"Edit", L"", 5903, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 26, 60, 234, 13},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 154, 84, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 210, 84, 50, 14},
  };
  static constexpr ZarnDialogTemplate kModify =
      zarnDialogTemplate(2050, texts.modifyCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                         0, 270, 106, nullptr, 0, kModifyItems);

  static constexpr const ZarnDialogTemplate* kDialogs[] = {&kEditor, &kGeneral, &kPorts, &kModify};
};
