#pragma once
// printdesk's dialog templates, one layout for every language: the plot
// progress dialog and the new page setup dialog. Each language's table
// instantiates them with its texts.
#include <mfc/ListViewDefs.h>
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

struct PrintdeskDialogTexts {
  const wchar_t* processing;
  const wchar_t* cancel;
  const wchar_t* progressCaption;
  const wchar_t* newName;
  const wchar_t* startWith;
  const wchar_t* ok;
  const wchar_t* newPageSetupCaption;
};

template <const PrintdeskDialogTexts& texts>
struct PrintdeskDialogs {
  // The plot progress dialog: a status line, two message lines, the bar and Cancel.
  static constexpr ZarnDialogItem kPlotProgressItems[] = {
      {L"Static", texts.processing, 2106, WS_VISIBLE | SS_LEFT, 0, 7, 7, 226, 9},
      {L"Static", L"", 2108, WS_VISIBLE | SS_LEFT, 0, 7, 19, 226, 9},
      {L"Static", L"", 2107, WS_VISIBLE | SS_LEFT, 0, 7, 31, 226, 9},
      {L"msctls_progress32", L"", 2031, WS_VISIBLE | WS_BORDER, 0, 7, 44, 226, 10},
      {L"Button", texts.cancel, 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 183, 60, 50, 14},
  };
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
  static constexpr ZarnDialogTemplate kNewPageSetup =
      zarnDialogTemplate(589, texts.newPageSetupCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                         0, 0, 0, 194, 186, nullptr, 0, kNewPageSetupItems);

  static constexpr const ZarnDialogTemplate* kDialogs[] = {&kPlotProgress, &kNewPageSetup};
};
