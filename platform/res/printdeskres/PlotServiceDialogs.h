/*
 * Lays out the sheet name prompt at compile time, with the words taken from a constexpr struct
 * that each language file passes as the template argument.
 */
#pragma once
// The sheet name prompt's template (2034), one layout for every language:
// the proposed name in an edit, OK and Cancel.
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

struct PlotServiceDialogTexts {
  const wchar_t* caption;
  const wchar_t* prompt;
  const wchar_t* ok;
  const wchar_t* cancel;
};

template <const PlotServiceDialogTexts& texts>
struct PlotServiceDialogs {
  // Ids 1 and 2 are IDOK and IDCANCEL, which the dialog manager sends for Enter and Esc. The
  // prompt comes just before the edit so that its access key leads there.
  static constexpr ZarnDialogItem kSheetNameItems[] = {
      {L"Static", texts.prompt, 0xFFFF, WS_VISIBLE | SS_LEFT, 0, 7, 7, 226, 9},
      {L"Edit", L"", 829, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 18, 226, 13},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 129, 38, 50, 14},
      {L"Button", texts.cancel, 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 183, 38, 50, 14},
  };
  // DS_CENTER places the window, so the zero position has no effect.
  static constexpr ZarnDialogTemplate kSheetName =
      zarnDialogTemplate(2034, texts.caption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                         240, 59, nullptr, 0, kSheetNameItems);
  static constexpr const ZarnDialogTemplate* kDialogs[] = {&kSheetName};
};
