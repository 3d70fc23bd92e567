#pragma once
// The publish option dialogs' templates, one layout for every language:
// the publish password dialog, the publish options dialog and the DWF
// precision preset manager with its name dialog.
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

struct PublishOptionsDialogTexts {
  const wchar_t* ok;
  const wchar_t* cancel;
  const wchar_t* help;
  const wchar_t* passwordCaption;
  const wchar_t* passwordLabel;
  const wchar_t* confirmLabel;
  const wchar_t* optionsCaption;
  const wchar_t* saveAsDefaults;
};

template <const PublishOptionsDialogTexts& texts>
struct PublishOptionsDialogs {
  // The publish password: the password, its confirmation and the caution.
  static constexpr ZarnDialogItem kPasswordItems[] = {
      {L"Static", texts.passwordLabel, 21003, WS_VISIBLE | SS_LEFT, 0, 7, 7, 226, 9},
      {L"Edit", L"", 21001, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD, 0, 7, 18, 226, 13},
      {L"Static", texts.confirmLabel, 21004, WS_VISIBLE | SS_LEFT, 0, 7, 37, 226, 9},
      {L"Edit", L"", 21002, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD, 0, 7, 48, 226, 13},
      {L"Static", L"", 21005, WS_VISIBLE | SS_LEFT, 0, 7, 68, 226, 36},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 129, 110, 50, 14},
      {L"Button", texts.cancel, 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 183, 110, 50, 14},
  };
  static constexpr ZarnDialogTemplate kPassword =
      zarnDialogTemplate(21000, texts.passwordCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                         0, 0, 0, 240, 131, nullptr, 0, kPasswordItems);

  // The publish options: the user line beside the picture, the grid made
  // at run time between them and the buttons, the check box for defaults.
  static constexpr ZarnDialogItem kOptionsItems[] = {
      {L"Button", L"", 918, WS_VISIBLE | BS_OWNERDRAW, 0, 7, 5, 20, 20},
      {L"Static", L"", 868, WS_VISIBLE | SS_LEFT, 0, 32, 11, 260, 9},
      {L"Button", texts.saveAsDefaults, 944, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 226, 200, 10},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 133, 240, 50, 14},
      {L"Button", texts.cancel, 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 187, 240, 50, 14},
      {L"Button", texts.help, 9, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 241, 240, 50, 14},
  };
  static constexpr ZarnDialogTemplate kOptions = zarnDialogTemplate(
      2035, texts.optionsCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0,
      0, 298, 261, nullptr, 0, kOptionsItems);

  static constexpr const ZarnDialogTemplate* kDialogs[] = {&kPassword, &kOptions};
};
