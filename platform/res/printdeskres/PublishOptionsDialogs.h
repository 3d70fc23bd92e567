/*
 * Lays out four related dialogs at compile time and fills them with one language's words. A
 * language file passes its constexpr PublishOptionsDialogTexts as the template argument; each item
 * array takes its labels from there, a ZarnDialogTemplate wraps the array with an id, caption,
 * style and size, and kDialogs collects the four addresses for the language table. The layout
 * holds just the starting state: filling lists, making the grid and choosing which overlapping
 * controls to show are left to code at run time.
 */
#pragma once
// The publish option dialogs' templates, one layout for every language:
// the publish password dialog, the publish options dialog and the DWF
// precision preset manager with its name dialog.
#include <mfc/CommCtrl.h>
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

// Initializers go by position and the members share one type, so a new member belongs at the end
// unless each language's initializer is changed in step.
struct PublishOptionsDialogTexts {
  // Used by all four dialogs with id 1 and BS_DEFPUSHBUTTON, so Enter normally triggers it.
  const wchar_t* ok;
  // Used by all four dialogs with id 2, the standard IDCANCEL that Esc also sends.
  const wchar_t* cancel;
  const wchar_t* help;
  const wchar_t* passwordCaption;
  const wchar_t* passwordLabel;
  const wchar_t* confirmLabel;
  const wchar_t* optionsCaption;
  const wchar_t* saveAsDefaults;
  const wchar_t* presetsCaption;
  const wchar_t* setCurrent;
  const wchar_t* newPreset;
  const wchar_t* copyPreset;
  const wchar_t* deletePreset;
  const wchar_t* importPresets;
  const wchar_t* presetName;
  const wchar_t* presetDescription;
};

// Being a reference parameter, the texts must name an object with static storage; a temporary or a
// local variable does not compile.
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
  // Both edits have ES_PASSWORD, so the user cannot see a typing slip; that is what the second
  // one, 21002, is for. The template does not compare them. The caution 21005 has 36 units, from
  // 68 to 104, before the buttons at 110, so a long translation has to fit in there.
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
  // The grid has no row in the items: the picture ends at 5 + 20 = 25 and the check box starts at
  // 226, which leaves about 200 units for it. WS_THICKFRAME lets the user resize the window, but
  // the template does not move controls, so that takes code handling the size change. The picture
  // 918 is BS_OWNERDRAW and shows only what the dialog's code paints.
  static constexpr ZarnDialogTemplate kOptions = zarnDialogTemplate(
      2035, texts.optionsCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0,
      0, 298, 261, nullptr, 0, kOptionsItems);

  // The precision preset manager: the tree on the left, the fields of the
  // selected preset and the information area on the right, buttons below.
  static constexpr ZarnDialogItem kPresetsItems[] = {
      {L"SysTreeView32", L"", 830,
       WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 7,
       7, 120, 190},
      {L"Static", L"", 851, WS_VISIBLE | SS_LEFT, 0, 134, 7, 200, 9},
      {L"Edit", L"", 839, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 134, 20, 200, 13},
      {L"Edit", L"", 848, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 134, 37, 200, 13},
      {L"ComboBox", L"", 831, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 134, 54, 95, 80},
      {L"ComboBox", L"", 853, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 134, 71, 95, 80},
      {L"ComboBox", L"", 859, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 239, 71, 95, 100},
      {L"ComboBox", L"", 846, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 134, 71, 95, 80},
      {L"ComboBox", L"", 850, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 239, 71, 95, 100},
      {L"ComboBox", L"", 837, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 0, 134, 88, 60, 100},
      {L"ComboBox", L"", 840, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 0, 204, 88, 60, 100},
      {L"ComboBox", L"", 841, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 0, 274, 88, 60, 100},
      {L"Static", L"", 842, SS_LEFT, 0, 134, 108, 1, 1},
      {L"Static", L"", 843, SS_LEFT, 0, 333, 196, 1, 1},
      {L"Button", texts.setCurrent, 833, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 7, 204, 60, 14},
      {L"Button", texts.newPreset, 834, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 71, 204, 50, 14},
      {L"Button", texts.copyPreset, 835, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 125, 204, 50, 14},
      {L"Button", texts.deletePreset, 838, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 179, 204, 50, 14},
      {L"Button", texts.importPresets, 867, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 233, 204, 50, 14},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 230, 224, 50, 14},
      {L"Button", texts.cancel, 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 284, 224, 50, 14},
  };
  // 853 and 846 share one place, as do 859 and 850 beside them, so just one pair can be of use at
  // a time; both pairs start visible, and the code has to hide one. 842 and 843 are invisible
  // marks of 1 by 1 unit at opposite corners of the information area, (134, 108) and (333, 196),
  // so moving them changes the area. 837, 840 and 841 use CBS_DROPDOWN and accept typed values,
  // which need checking, while the other combo boxes allow picking only.
  static constexpr ZarnDialogTemplate kPresets =
      zarnDialogTemplate(2032, texts.presetsCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                         0, 0, 341, 245, nullptr, 0, kPresetsItems);

  // The name and description of a new or copied preset.
  static constexpr ZarnDialogItem kPresetNameItems[] = {
      {L"Static", texts.presetName, 0xFFFF, WS_VISIBLE | SS_LEFT, 0, 7, 7, 200, 9},
      {L"Edit", L"", 828, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 18, 200, 13},
      {L"Static", texts.presetDescription, 0xFFFF, WS_VISIBLE | SS_LEFT, 0, 7, 37, 200, 9},
      {L"Edit", L"", 827, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 7, 48, 200, 13},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 103, 70, 50, 14},
      {L"Button", texts.cancel, 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 157, 70, 50, 14},
  };
  // The two labels share the id 0xFFFF, the usual mark for a static that code does not look up, so
  // neither can be addressed reliably by id. The edits 828 and 827 run against the number order:
  // 828 is the name and 827 the description.
  static constexpr ZarnDialogTemplate kPresetName =
      zarnDialogTemplate(2033, L"", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 214, 91,
                         nullptr, 0, kPresetNameItems);

  // The language tables get their dialogs from this list, so a template added above reaches them
  // only once its address stands here.
  static constexpr const ZarnDialogTemplate* kDialogs[] = {&kPassword, &kOptions, &kPresets, &kPresetName};
};
