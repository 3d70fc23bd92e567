/*
 * Builds the wizard's pages at compile time from fixed positions and a struct of texts. A language
 * file defines the texts as a constexpr object, passes it as the template argument and hands the
 * resulting kDialogs to its language table. Each language so gets its own set of pages with the
 * same ids, and a control moved here moves in each of them.
 */
#pragma once
// The pages of the new plot style table wizard, one layout for every
// language: begin (35122), file (35123), name (35124) and end (35125).
// Each page's caption is its title; the wizard sets its own caption.
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

// Filled by position, so a member added or moved here needs the same change in each language's
// initialiser. All members have one type: two swapped texts compile and show up only on screen,
// and one left off the end becomes a null pointer.
struct NewPlotStyleWizardTexts {
  const wchar_t* begin;
  const wchar_t* scratch;
  const wchar_t* second;
  const wchar_t* penSettings;
  const wchar_t* file;
  const wchar_t* pathLabel;
  const wchar_t* browse;
  const wchar_t* name;
  const wchar_t* nameLabel;
  const wchar_t* finish;
  const wchar_t* edit;
  const wchar_t* openAfter;
};

// The texts are a reference parameter, so the argument must be an object with static storage, and
// constexpr for its members to be read while the pages are built.
template <const NewPlotStyleWizardTexts& texts>
struct NewPlotStyleWizardDialogs {
  // DS_CONTROL lets the Tab key move from the host dialog into the page's controls. DS_SETFONT
  // announces the font name and size that the templates below pass.
  static constexpr unsigned kPage = WS_CHILD | WS_CAPTION | DS_CONTROL | DS_SETFONT;
  static constexpr unsigned kLabel = WS_VISIBLE | SS_LEFT;
  static constexpr unsigned kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  static constexpr unsigned kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

  // WS_GROUP on the first radio button opens the group in which choosing one clears the other two.
  static constexpr ZarnDialogItem kBeginItems[] = {
      {L"Button", texts.scratch, 35100, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 7, 7, 200, 10},
      {L"Button", texts.second, 35101, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 7, 21, 200, 10},
      {L"Button", texts.penSettings, 35102, WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 7, 35, 200, 10},
      {L"Static", L"", 35103, kLabel, 0, 7, 53, 300, 80},
  };
  static constexpr ZarnDialogTemplate kBegin =
      zarnDialogTemplate(35122, texts.begin, kPage, 0, 0, 0, 317, 140, L"MS Shell Dlg", 8, kBeginItems);

  // 0xFFFF is the customary id for a label that code does not address.
  static constexpr ZarnDialogItem kFileItems[] = {
      {L"Static", texts.pathLabel, 0xFFFF, kLabel, 0, 7, 7, 300, 9},
      {L"Edit", L"", 35113, kEdit, 0, 7, 19, 240, 14},
      {L"Button", texts.browse, 35111, kPush, 0, 252, 19, 58, 14},
  };
  static constexpr ZarnDialogTemplate kFile =
      zarnDialogTemplate(35123, texts.file, kPage, 0, 0, 0, 317, 140, L"MS Shell Dlg", 8, kFileItems);

  // An access key on a label moves the focus to the next control that can take it, so the label
  // must stay directly before its edit.
  static constexpr ZarnDialogItem kNameItems[] = {
      {L"Static", texts.nameLabel, 0xFFFF, kLabel, 0, 7, 7, 300, 9},
      {L"Edit", L"", 35114, kEdit, 0, 7, 19, 240, 14},
  };
  static constexpr ZarnDialogTemplate kName =
      zarnDialogTemplate(35124, texts.name, kPage, 0, 0, 0, 317, 140, L"MS Shell Dlg", 8, kNameItems);

  // The two statics start empty, so their words have to be set at run time.
  static constexpr ZarnDialogItem kEndItems[] = {
      {L"Static", L"", 35115, kLabel, 0, 7, 7, 300, 36},
      {L"Static", L"", 35110, kLabel, 0, 7, 47, 300, 44},
      {L"Button", texts.edit, 35112, kPush, 0, 7, 97, 120, 14},
      {L"Button", texts.openAfter, 35116, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 118, 300, 10},
  };
  static constexpr ZarnDialogTemplate kEnd =
      zarnDialogTemplate(35125, texts.finish, kPage, 0, 0, 0, 317, 140, L"MS Shell Dlg", 8, kEndItems);

  static constexpr const ZarnDialogTemplate* kDialogs[] = {&kBegin, &kFile, &kName, &kEnd};
};
