/*
 * Lays out HyperLink's dialogs once and lets each language supply only the words. A language
 * defines a constant HyperlinkDialogTexts and names it as the template argument; the compiler then
 * builds that language's own controls, templates and list of dialogs. Positions, styles and
 * control numbers are therefore shared, so a moved control moves in every language and must leave
 * room for the longest text.
 */
#pragma once
// HyperLink's dialog templates, one layout for every language: the
// hyperlink dialog and its pages, the drawing browser and the web browse
// dialog. Each language's table instantiates them with its texts.
#include <mfc/CommCtrl.h>
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

// Languages fill this by position, so a new field belongs at the end or at the same place in every
// language's list. A text left out at the end becomes null without an error. An & marks the letter
// that reaches the control with Alt.
struct HyperlinkDialogTexts {
  const wchar_t* textToDisplay;
  const wchar_t* removeLink;
  // Used by the frame, the drawing browser and the web dialog alike, as is cancel.
  const wchar_t* ok;
  const wchar_t* cancel;
  const wchar_t* fileOrWebPage;
  const wchar_t* file;
  const wchar_t* target;
  const wchar_t* webPage;
  const wchar_t* convertToDwf;
  const wchar_t* relativePath;
  const wchar_t* viewOfDrawing;
  const wchar_t* emailAddress;
  const wchar_t* subject;
  const wchar_t* recentAddresses;
  const wchar_t* namedLocation;
  // The browser's title; namedLocation is the label above its tree.
  const wchar_t* browserCaption;
  const wchar_t* address;
  const wchar_t* webCaption;
};

// The argument is a reference, so it must name an object with static storage, and its fields must
// be constant because the arrays below are built from them while compiling.
template <const HyperlinkDialogTexts& texts>
struct HyperlinkDialogs {
  static constexpr unsigned kVisibleTab = WS_VISIBLE | WS_TABSTOP;
  // A page is a child window inside the frame; DS_CONTROL lets the Tab key move between the page's
  // controls and the frame's.
  static constexpr unsigned kPageStyle = WS_CHILD | DS_CONTROL;

  // The hyperlink dialog: the pages sit right of the page list.
  static constexpr ZarnDialogItem kFrameItems[] = {
      {L"Static", texts.textToDisplay, 0xFFFF, WS_VISIBLE, 0, 70, 7, 64, 10},
      {L"Edit", L"", 1043, kVisibleTab | WS_BORDER | ES_AUTOHSCROLL, 0, 136, 5, 259, 14},
      {L"ListBox", nullptr, 1007,
       kVisibleTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 0, 5, 26, 60, 170},
      {L"Static", L"", 1048, WS_VISIBLE, 0, 5, 202, 120, 10},
      {L"Static", L"", 1049, WS_VISIBLE, 0, 5, 214, 120, 10},
      {L"Button", texts.removeLink, 1044, kVisibleTab | BS_PUSHBUTTON, 0, 215, 206, 60, 14},
      {L"Button", texts.ok, 1, kVisibleTab | BS_DEFPUSHBUTTON, 0, 280, 206, 55, 14},
      {L"Button", texts.cancel, 2, kVisibleTab | BS_PUSHBUTTON, 0, 340, 206, 55, 14},
  };
  // The width follows from the parts: the page list ends at 65, and a page 330 wide that starts at
  // 70 ends at 400. The bottom buttons start at 206, so a page 168 high placed beside the list at
  // 26 ends at 194, above them.
  static constexpr ZarnDialogTemplate kFrame =
      zarnDialogTemplate(102, L"", DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 400, 228,
                         nullptr, 0, kFrameItems);

  // The file or web page.
  static constexpr ZarnDialogItem kFileWebItems[] = {
      {L"Static", texts.fileOrWebPage, 0xFFFF, WS_VISIBLE, 0, 0, 0, 200, 10},
      {L"Edit", L"", 1030, kVisibleTab | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 10, 250, 14},
      {L"Button", texts.file, 1033, kVisibleTab | BS_PUSHBUTTON, 0, 255, 10, 70, 14},
      {L"ListBox", nullptr, 1008, kVisibleTab | WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 0, 0,
       30, 60, 100},
      {L"ListBox", nullptr, 1032, kVisibleTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 65, 30, 260, 100},
      {L"ListBox", nullptr, 1041, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 65, 30, 260, 100},
      {L"ListBox", nullptr, 1039, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 65, 30, 260, 100},
      {L"Edit", L"", 1059, WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 0, 0, 135, 250, 14},
      {L"Button", texts.target, 1035, kVisibleTab | BS_PUSHBUTTON, 0, 255, 135, 70, 14},
      {L"Button", texts.webPage, 1034, kVisibleTab | BS_PUSHBUTTON, 0, 255, 153, 70, 14},
      {L"Button", texts.convertToDwf, 1060, kVisibleTab | BS_AUTOCHECKBOX, 0, 0, 155, 120, 10},
      {L"Button", texts.relativePath, 1038, kVisibleTab | BS_AUTOCHECKBOX, 0, 125, 155, 120, 10},
  };
  // Lists 1032, 1041 and 1039 have the same rectangle, and only 1032 starts visible. Whoever shows
  // another must hide the current one, or they cover each other. The lowest button ends at 167,
  // just inside the height of 168.
  static constexpr ZarnDialogTemplate kFileWeb =
      zarnDialogTemplate(129, nullptr, kPageStyle, 0, 0, 0, 330, 168, nullptr, 0, kFileWebItems);

  // The view page.
  static constexpr ZarnDialogItem kViewItems[] = {
      {L"Static", texts.viewOfDrawing, 0xFFFF, WS_VISIBLE, 0, 0, 0, 200, 10},
      {L"SysTreeView32", L"", 1067,
       kVisibleTab | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 0, 10, 325,
       155},
  };
  // The pages share the size 330 by 168, so one can take another's place in the frame. The tree
  // ends at 165.
  static constexpr ZarnDialogTemplate kView =
      zarnDialogTemplate(130, nullptr, kPageStyle, 0, 0, 0, 330, 168, nullptr, 0, kViewItems);

  // The e-mail page.
  static constexpr ZarnDialogItem kEmailItems[] = {
      {L"Static", texts.emailAddress, 0xFFFF, WS_VISIBLE, 0, 0, 0, 200, 10},
      {L"Edit", L"", 1053, kVisibleTab | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 10, 325, 14},
      {L"Static", texts.subject, 0xFFFF, WS_VISIBLE, 0, 0, 30, 200, 10},
      {L"Edit", L"", 1055, kVisibleTab | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 40, 325, 14},
      {L"Static", texts.recentAddresses, 0xFFFF, WS_VISIBLE, 0, 0, 60, 200, 10},
      {L"ListBox", nullptr, 1069, kVisibleTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 0, 70, 325, 95},
  };
  // Has the same outer size as the other pages; the list of recent addresses fills what is left,
  // from 70 to 165.
  static constexpr ZarnDialogTemplate kEmail =
      zarnDialogTemplate(131, nullptr, kPageStyle, 0, 0, 0, 330, 168, nullptr, 0, kEmailItems);

  // The drawing browser.
  static constexpr ZarnDialogItem kBrowserItems[] = {
      {L"Static", texts.namedLocation, 0xFFFF, WS_VISIBLE, 0, 5, 5, 200, 10},
      {L"SysTreeView32", L"", 1068,
       kVisibleTab | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 5, 16, 230,
       150},
      {L"Button", texts.ok, 1, kVisibleTab | BS_DEFPUSHBUTTON, 0, 120, 172, 55, 14},
      {L"Button", texts.cancel, 2, kVisibleTab | BS_PUSHBUTTON, 0, 180, 172, 55, 14},
  };
  // Numbers 1 and 2 are IDOK and IDCANCEL, so Enter and Esc reach these buttons through the
  // standard dialog handling.
  static constexpr ZarnDialogTemplate kBrowser =
      zarnDialogTemplate(132, texts.browserCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                         0, 0, 240, 192, nullptr, 0, kBrowserItems);

  // The web browse dialog: the toolbar and the browser are made at start,
  // the browser between the address box and the progress bar.
  static constexpr ZarnDialogItem kWebItems[] = {
      {L"Static", texts.address, 0xFFFF, WS_VISIBLE, 0, 5, 32, 30, 10},
      {L"ComboBox", L"", 143, kVisibleTab | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 36, 30, 320, 100},
      {L"msctls_progress32", L"", 13002, WS_VISIBLE | WS_BORDER, 0, 5, 232, 200, 8},
      {L"Button", texts.ok, 13004, kVisibleTab | BS_DEFPUSHBUTTON, 0, 245, 228, 55, 14},
      {L"Button", texts.cancel, 2, kVisibleTab | BS_PUSHBUTTON, 0, 305, 228, 55, 14},
  };
  // OK has number 13004 here, not IDOK, so a handler for IDOK does not see its click; Cancel keeps
  // the standard 2. The address box's height of 100 includes its dropped list, so the closed box
  // leaves the space down to the progress bar at 232 free.
  static constexpr ZarnDialogTemplate kWeb =
      zarnDialogTemplate(143, texts.webCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                         364, 248, nullptr, 0, kWebItems);

  // Each template above must be listed here, since a language's table receives its dialogs through
  // this array alone. It holds pointers to static members, so nothing has to be freed.
  static constexpr const ZarnDialogTemplate* kDialogs[] = {&kFrame, &kFileWeb, &kView, &kEmail, &kBrowser, &kWeb};
};
