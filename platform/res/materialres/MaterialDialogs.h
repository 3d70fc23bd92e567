/*
 * Builds material's three dialog templates at compile time from one layout and a set of translated
 * words. A language defines a constexpr MaterialDialogTexts and instantiates MaterialDialogs with
 * it; the resulting kDialogs array is what zarnLanguageTable takes beside that language's strings.
 * Control ids, styles and positions are thus the same in each language, and only the words differ.
 * A change of layout here reaches each language that instantiates the template.
 */
#pragma once
// material's dialog templates with words in them, one layout for every
// language: the editor (111), the name dialog (112) and the name-conflict
// dialog (113). Each language's table instantiates them with its texts.
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

// The words of the three dialogs, in the order a positional initializer must give them. A field
// left out at the end becomes null, which a control's text or a caption may be, so the compiler
// accepts it and the words are just absent.
struct MaterialDialogTexts {
  const wchar_t* templateLabel;
  const wchar_t* ambient;
  const wchar_t* diffuse;
  const wchar_t* specular;
  // Shared by three check boxes, 6001 to 6003, so the wording has to suit each of them.
  const wchar_t* byObject;
  // The plain label 4013; the group box and check box further down take their words from
  // reflection instead.
  const wchar_t* reflectionLabel;
  const wchar_t* refractionIndex;
  const wchar_t* translucency;
  const wchar_t* selfIllumination;
  // Used twice: as the title of group box 4017 and as the text of check box 6004. The opacity,
  // reflection and bumpMap texts are doubled in the same way.
  const wchar_t* diffuseMap;
  // One text for the four buttons 5008 to 5011, one in each map section.
  const wchar_t* selectImage;
  const wchar_t* opacity;
  const wchar_t* reflection;
  const wchar_t* bumpMap;
  // The caption the name dialog starts with, also when the template serves for renaming.
  const wchar_t* createCaption;
  const wchar_t* name;
  const wchar_t* description;
  const wchar_t* ok;
  // Shared by the name and conflict dialogs, on the button with id 2 (IDCANCEL) in both.
  const wchar_t* cancel;
  const wchar_t* conflictCaption;
  const wchar_t* useProposedName;
  const wchar_t* replace;
};

// The parameter is a reference, so the argument must be an object with static storage, and
// constexpr because its pointers are read while the templates are built. Each texts object gives
// its own instantiation with its own arrays.
template <const MaterialDialogTexts& texts>
struct MaterialDialogs {
  // A horizontal trackbar without ticks (TBS_HORZ | TBS_NOTICKS).
  static constexpr unsigned kSliderNoTicks = 0x0010;

  // The material editor: every control; the layouts place them in code.
  static constexpr ZarnDialogItem kEditorItems[] = {
      {L"Static", texts.templateLabel, 4009, WS_VISIBLE, 0, 4, 4, 140, 12},
      {L"ComboBox", nullptr, 3001, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 4, 18, 140, 12},
      {L"Static", L"", 4001, WS_VISIBLE, 0, 4, 32, 140, 12},
      {L"Button", L"", 5022, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 46, 140, 12},
      {L"Static", L"", 4003, WS_VISIBLE, 0, 4, 60, 140, 12},
      {L"Button", L"", 5023, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 74, 140, 12},
      {L"Static", L"", 4005, WS_VISIBLE, 0, 4, 88, 140, 12},
      {L"Static", texts.ambient, 4010, WS_VISIBLE, 0, 4, 102, 140, 12},
      {L"Static", texts.diffuse, 4011, WS_VISIBLE, 0, 4, 116, 140, 12},
      {L"Static", texts.specular, 4012, WS_VISIBLE, 0, 4, 130, 140, 12},
      {L"Static", L"", 4006, WS_VISIBLE | SS_NOTIFY, 0, 4, 144, 140, 12},
      {L"Static", L"", 4007, WS_VISIBLE | SS_NOTIFY, 0, 4, 158, 140, 12},
      {L"Static", L"", 4008, WS_VISIBLE | SS_NOTIFY, 0, 4, 172, 140, 12},
      {L"Button", texts.byObject, 6001, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 186, 140, 12},
      {L"Button", texts.byObject, 6002, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 200, 140, 12},
      {L"Button", texts.byObject, 6003, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 214, 140, 12},
      {L"Static", texts.reflectionLabel, 4013, WS_VISIBLE, 0, 4, 228, 140, 12},
      {L"Static", texts.refractionIndex, 4014, WS_VISIBLE, 0, 4, 242, 140, 12},
      {L"Static", texts.translucency, 4015, WS_VISIBLE, 0, 4, 256, 140, 12},
      {L"Static", texts.selfIllumination, 4016, WS_VISIBLE, 0, 4, 270, 140, 12},
      {L"msctls_trackbar32", nullptr, 7001, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 284, 140, 12},
      {L"msctls_trackbar32", nullptr, 7002, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 298, 140, 12},
      {L"msctls_trackbar32", nullptr, 7003, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 312, 140, 12},
      {L"msctls_trackbar32", nullptr, 7004, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 326, 140, 12},
      {L"Button", texts.diffuseMap, 4017, WS_VISIBLE | BS_GROUPBOX, 0, 4, 340, 140, 12},
      {L"Button", texts.diffuseMap, 6004, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 354, 140, 12},
      {L"ComboBox", nullptr, 3002, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 4, 368, 140, 12},
      {L"msctls_trackbar32", nullptr, 7007, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 382, 140, 12},
      {L"Button", texts.selectImage, 5008, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 396, 140, 12},
      {L"Button", L"", 5014, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 410, 140, 12},
      {L"Button", L"", 5015, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 424, 140, 12},
      {L"Button", texts.opacity, 4018, WS_VISIBLE | BS_GROUPBOX, 0, 4, 438, 140, 12},
      {L"msctls_trackbar32", nullptr, 7005, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 452, 140, 12},
      {L"Button", texts.opacity, 6006, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 466, 140, 12},
      {L"Button", texts.selectImage, 5009, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 480, 140, 12},
      {L"Button", L"", 5016, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 494, 140, 12},
      {L"Button", L"", 5017, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 508, 140, 12},
      {L"Button", texts.reflection, 4019, WS_VISIBLE | BS_GROUPBOX, 0, 4, 522, 140, 12},
      {L"msctls_trackbar32", nullptr, 7006, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 536, 140, 12},
      {L"Button", texts.reflection, 6007, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 550, 140, 12},
      {L"Button", texts.selectImage, 5010, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 564, 140, 12},
      {L"Button", L"", 5018, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 578, 140, 12},
      {L"Button", L"", 5019, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 592, 140, 12},
      {L"Button", texts.bumpMap, 6005, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 4, 606, 140, 12},
      {L"Button", texts.bumpMap, 4020, WS_VISIBLE | BS_GROUPBOX, 0, 4, 620, 140, 12},
      {L"msctls_trackbar32", nullptr, 7008, WS_VISIBLE | WS_TABSTOP | kSliderNoTicks, 0, 4, 634, 140, 12},
      {L"Button", texts.selectImage, 5011, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 648, 140, 12},
      {L"Button", L"", 5020, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 662, 140, 12},
      {L"Button", L"", 5021, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 4, 676, 140, 12},
  };
  // The size follows from the provisional column of controls: each is 12 high and starts 14 below
  // the one before, from y 4 to 676, so the last ends at 688 and 6 more make 694. The width is 4 +
  // 140 + 6 = 150. One more control in the column would start at 690 and need a height of 708. The
  // font name is null and DS_SETFONT is absent, so the point size 0 has no effect.
  static constexpr ZarnDialogTemplate kEditor =
      zarnDialogTemplate(111, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 0, 150, 694, nullptr, 0, kEditorItems);

  // Create a material, and rename one (the same template).
  static constexpr ZarnDialogItem kNameItems[] = {
      {L"Static", texts.name, 0xFFFF, WS_VISIBLE, 0, 7, 9, 50, 8},
      {L"Edit", L"", 10001, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 60, 7, 150, 12},
      {L"Static", texts.description, 0xFFFF, WS_VISIBLE, 0, 7, 25, 50, 8},
      {L"Edit", L"", 10002, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 0, 60, 23, 150, 40},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 106, 70, 50, 14},
      {L"Button", texts.cancel, 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 160, 70, 50, 14},
  };
  // The edits end at 60 + 150 = 210 and the buttons at 70 + 14 = 84; a margin of 7 gives 217 by
  // 91. Both labels have the id 0xFFFF, so neither can be told apart by id; a label that code must
  // reach needs an id of its own.
  static constexpr ZarnDialogTemplate kName = zarnDialogTemplate(112, texts.createCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                                      0, 0, 0, 217, 91, nullptr, 0, kNameItems);

  // A name that is taken: take the proposal or replace the material.
  static constexpr ZarnDialogItem kConflictItems[] = {
      {L"Static", L"", 4021, WS_VISIBLE, 0, 7, 7, 220, 30},
      {L"Button", texts.useProposedName, 5012, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 7, 42, 80, 14},
      {L"Button", texts.replace, 5013, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 91, 42, 60, 14},
      {L"Button", texts.cancel, 2, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 155, 42, 60, 14},
  };
  // The height is the buttons' bottom edge, 42 + 14 = 56, plus 7. Control 4021 has no text in the
  // template, so the message has to be set at run time through that id. The default button takes
  // the proposed name, so Enter does not replace the existing material.
  static constexpr ZarnDialogTemplate kConflict = zarnDialogTemplate(113, texts.conflictCaption,
                                                          WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 227, 63,
                                                          nullptr, 0, kConflictItems);

  // A template is found only if it is listed here. Lookup goes by the template's id and not by its
  // place, so the order is free, but a second template with an id already listed would never be
  // returned.
  static constexpr const ZarnDialogTemplate* kDialogs[] = {&kEditor, &kName, &kConflict};
};
