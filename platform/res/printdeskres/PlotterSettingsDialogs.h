/*
 * Builds dialog templates as compile-time constants from one structure of texts. For each dialog
 * an array of items gives the class, text, id, style and rectangle of the controls;
 * zarnDialogTemplate joins it to a dialog id, style and size, and kDialogs gathers the results for
 * a language table. The language changes nothing but the texts, so code can rely on the same ids
 * and geometry everywhere. Controls with an empty text get their contents at run time. Control ids
 * have to be unique within one dialog only, and several numbers serve different controls in
 * different dialogs.
 */
#pragma once
// The plotter configuration editor's device and document settings tab
// (586) and the panels its tree shows, one layout for every language.
// Each language's table instantiates them with its texts.
#include <mfc/CommCtrl.h>
#include <mfc/ListViewDefs.h>
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

// A language fills this structure by position, so the order of the members is a contract with its
// initializer: a member inserted in the middle shifts the later texts without a compile error,
// since all are plain wide string pointers. A text must fit the rectangle of its control, which
// does not grow for a longer language.
struct PlotterSettingsDialogTexts {
  const wchar_t* saveAs;
  const wchar_t* importSettings;
  const wchar_t* defaults;
  // Used twice: on button 5909 of the source and size panel and on button 1050 of the custom
  // properties panel.
  const wchar_t* customProperties;
  const wchar_t* rasterLabel;
  const wchar_t* oleLabel;
  // Labels slider 1044 on the raster panel, while the resolution member labels the slider with the
  // same id on the vector panel.
  const wchar_t* colourResolution;
  const wchar_t* asText;
  const wchar_t* asGraphics;
  const wchar_t* ttfFill;
  const wchar_t* linesOverwrite;
  const wchar_t* linesMerge;
  const wchar_t* grey;
  const wchar_t* colour;
  const wchar_t* colourDepth;
  const wchar_t* resolution;
  const wchar_t* dithering;
  const wchar_t* duplexNone;
  const wchar_t* shortEdge;
  const wchar_t* longEdge;
  const wchar_t* memory;
  const wchar_t* source;
  const wchar_t* width;
  const wchar_t* size;
  const wchar_t* sequence;
  const wchar_t* initString;
  const wchar_t* terminateString;
  const wchar_t* prefixString;
  const wchar_t* add;
  const wchar_t* remove;
  const wchar_t* edit;
  // The six step captions appear on all six pages of the paper wizard, in a column 70 units wide
  // and one line high per caption.
  const wchar_t* stepBegin;
  const wchar_t* stepBounds;
  const wchar_t* stepArea;
  const wchar_t* stepName;
  const wchar_t* stepFile;
  const wchar_t* stepFinish;
  const wchar_t* scratch;
  const wchar_t* existing;
  const wchar_t* unitLabel;
  const wchar_t* widthLabel;
  const wchar_t* heightLabel;
  const wchar_t* top;
  const wchar_t* bottom;
  const wchar_t* left;
  const wchar_t* right;
  const wchar_t* nameLabel;
  const wchar_t* pmpLabel;
  const wchar_t* testPrint;
  const wchar_t* rateLabel;
  const wchar_t* protocolLabel;
  const wchar_t* flowLabel;
  const wchar_t* inputTimeoutLabel;
  const wchar_t* outputTimeoutLabel;
  const wchar_t* advanced;
  // The ok and cancel texts are shared by the three modal dialogs: serial port, its further
  // options and the time-out.
  const wchar_t* ok;
  const wchar_t* cancel;
  const wchar_t* advancedCaption;
  const wchar_t* optionFifo;
  const wchar_t* optionParity;
  const wchar_t* optionWait;
  const wchar_t* receiveGroup;
  const wchar_t* sendGroup;
  // The four level texts get 36 units each, radio circle included, so they have to stay very
  // short.
  const wchar_t* level1;
  const wchar_t* level2;
  const wchar_t* level3;
  const wchar_t* level4;
  const wchar_t* low;
  const wchar_t* medium;
  const wchar_t* high;
  const wchar_t* timeoutLabel;
  // Label of the filter panel, 40 units wide; the source member is the one for the source and size
  // panel, which allows 50.
  const wchar_t* sourcesLabel;
  const wchar_t* widthsLabel;
  const wchar_t* checkAll;
  const wchar_t* uncheckAll;
  const wchar_t* modify;
  const wchar_t* calibrate;
  const wchar_t* attach;
  // Separate from saveAs because the button on the PMP panel is 60 units wide, against 100 for the
  // button on the tab.
  const wchar_t* pmpSaveAs;
  const wchar_t* detach;
};

// The texts come in as a reference template argument, so the object must have static storage
// duration and be constexpr for its members to be read here. Each texts object yields its own set
// of templates.
template <const PlotterSettingsDialogTexts& texts>
struct PlotterSettingsDialogs {
  // DS_CONTROL lets the dialog manager treat a page as part of its parent, so the Tab key walks
  // into its controls. WS_VISIBLE is absent: a page stays hidden until code shows it.
  static constexpr unsigned kPage = WS_CHILD | DS_CONTROL | DS_3DLOOK;
  // SS_LEFT wraps long text, so the height decides how many lines show: at 9 units a line, 18
  // holds two and 36 holds four.
  static constexpr unsigned kLabel = WS_VISIBLE | SS_LEFT;
  // Button types are values, not flags to add up, so a default button spells out its own style
  // with BS_DEFPUSHBUTTON instead of extending this one.
  static constexpr unsigned kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  // WS_GROUP opens a new radio group, which lasts until the next item in array order that has
  // WS_GROUP. Clicking an auto radio button clears the others of its group.
  static constexpr unsigned kFirstRadio = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON;
  // Without WS_GROUP the button joins the group opened by the kFirstRadio before it, so it must
  // come later in the array.
  static constexpr unsigned kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
  // Report view shows no rows until a column exists, so code that fills the list has to insert one
  // even though the header is hidden. LVS_SHOWSELALWAYS keeps the selection visible when the focus
  // goes elsewhere.
  static constexpr unsigned kList =
      WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER;
  // The height given to a drop-down combo box covers its opened list, not just the closed box.
  // That is why heights of 80 may overlap the controls below.
  static constexpr unsigned kDropList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  // The template carries no range or position; code has to send both to the trackbar.
  static constexpr unsigned kSlider = WS_VISIBLE | WS_TABSTOP | TBS_HORZ;
  // The size of the panels and of the hidden static 1001 that marks their place on the tab. With
  // its top at 8, the area ends at 186, just above the note at 190, so a height beyond 182 would
  // run into the note. Its right edge is 144 + 206 = 350 in a tab 356 wide.
  static constexpr short kPanelWidth = 206, kPanelHeight = 178;

  // The tab: the tree, the panel area with its note, the buttons.
  static constexpr ZarnDialogItem kDeviceItems[] = {
      {L"SysTreeView32", L"", 1008,
       WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 8,
       8, 132, 206},
      {L"Static", L"", 1001, SS_LEFT, 0, 144, 8, kPanelWidth, kPanelHeight},
      {L"Static", L"", 1042, kLabel, 0, 144, 190, kPanelWidth, 18},
      {L"Button", texts.importSettings, 1018, kPush, 0, 12, 222, 100, 14},
      {L"Button", texts.saveAs, 1129, kPush, 0, 128, 222, 100, 14},
      {L"Button", texts.defaults, 1013, kPush, 0, 244, 222, 100, 14},
  };
  // The size of 356 by 240 matches the general and ports tabs, so the import, save and defaults
  // buttons keep their places when the user changes tabs. The tab control, 366 by 262, leaves 10
  // units across and 22 down for its borders and tab row.
  static constexpr ZarnDialogTemplate kDevice =
      zarnDialogTemplate(586, nullptr, kPage, 0, 0, 0, 356, 240, nullptr, 0, kDeviceItems);

  // The list fills the panel with a margin of 4 all round: 4 + 198 + 4 = 206 across and 4 + 170 +
  // 4 = 178 down.
  static constexpr ZarnDialogItem kMediaTypeItems[] = {
      {L"SysListView32", L"", 5904, kList, 0, 4, 4, 198, 170},
  };
  static constexpr ZarnDialogTemplate kMediaType =
      zarnDialogTemplate(2000, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kMediaTypeItems);

  // One radio group of three, opened by 1011. The ids go up in steps of three, so the choice
  // cannot be worked out as an offset of one per button.
  static constexpr ZarnDialogItem kDuplexItems[] = {
      {L"Button", texts.duplexNone, 1011, kFirstRadio, 0, 8, 8, 120, 10},
      {L"Button", texts.shortEdge, 1014, kRadio, 0, 8, 24, 120, 10},
      {L"Button", texts.longEdge, 1017, kRadio, 0, 8, 40, 120, 10},
  };
  static constexpr ZarnDialogTemplate kDuplex =
      zarnDialogTemplate(2001, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kDuplexItems);

  // Same layout as the media type list but with its own id, 5905 instead of 5904.
  static constexpr ZarnDialogItem kDestinationItems[] = {
      {L"SysListView32", L"", 5905, kList, 0, 4, 4, 198, 170},
  };
  static constexpr ZarnDialogTemplate kDestination =
      zarnDialogTemplate(2002, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kDestinationItems);

  // Combo box 5906 starts at 4 with height 80 and so reaches 84 on paper, across 5907 at 20 and
  // the list at 48; closed, it takes one row. Each label stands right before its control, because
  // a mnemonic in a static text moves the focus to the next control that can take it. Static 5910
  // is left empty for code to fill.
  static constexpr ZarnDialogItem kSourceSizeItems[] = {
      {L"Static", texts.source, 5911, kLabel, 0, 4, 6, 50, 9},
      {L"ComboBox", L"", 5906, kDropList, 0, 56, 4, 146, 80},
      {L"Static", texts.width, 5912, kLabel, 0, 4, 22, 50, 9},
      {L"ComboBox", L"", 5907, kDropList, 0, 56, 20, 146, 80},
      {L"Static", texts.size, 5913, kLabel, 0, 4, 38, 50, 9},
      {L"SysListView32", L"", 5908, kList, 0, 4, 48, 198, 96},
      {L"Static", L"", 5910, kLabel, 0, 4, 148, 150, 9},
      {L"Button", texts.customProperties, 5909, kPush, 0, 4, 160, 100, 14},
  };
  static constexpr ZarnDialogTemplate kSourceSize =
      zarnDialogTemplate(2004, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kSourceSizeItems);

  // The grey and colour buttons form one group. The colour button ends at 100 + 80 = 180, exactly
  // where icon 1055 begins, so widening it would cover the icon. The icon has no image in the
  // template and needs one from code.
  static constexpr ZarnDialogItem kVectorItems[] = {
      {L"Button", texts.grey, 1066, kFirstRadio, 0, 8, 6, 80, 10},
      {L"Button", texts.colour, 1063, kRadio, 0, 100, 6, 80, 10},
      {L"Static", L"", 1055, WS_VISIBLE | SS_ICON, 0, 180, 4, 20, 20},
      {L"Static", texts.colourDepth, 1062, kLabel, 0, 8, 24, 100, 9},
      {L"ComboBox", L"", 1046, kDropList, 0, 8, 34, 190, 80},
      {L"Static", texts.resolution, 1110, kLabel, 0, 8, 54, 190, 9},
      {L"msctls_trackbar32", L"", 1044, kSlider, 0, 8, 64, 190, 16},
      {L"Static", texts.dithering, 1111, kLabel, 0, 8, 86, 100, 9},
      {L"ComboBox", L"", 1016, kDropList, 0, 8, 96, 190, 80},
  };
  static constexpr ZarnDialogTemplate kVector =
      zarnDialogTemplate(2007, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kVectorItems);

  // ES_AUTOHSCROLL lets a string grow past the visible box; without it typing would stop at the
  // right edge. Labels have ids 5918 to 5920 and their edits 5915 to 5917, each label three above
  // its edit.
  static constexpr ZarnDialogItem kInitStringItems[] = {
      {L"Static", texts.initString, 5918, kLabel, 0, 4, 6, 70, 9},
      {L"Edit", L"", 5915, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 76, 4, 126, 13},
      {L"Static", texts.terminateString, 5919, kLabel, 0, 4, 24, 70, 9},
      {L"Edit", L"", 5916, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 76, 22, 126, 13},
      {L"Static", texts.prefixString, 5920, kLabel, 0, 4, 42, 70, 9},
      {L"Edit", L"", 5917, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 76, 40, 126, 13},
  };
  static constexpr ZarnDialogTemplate kInitString =
      zarnDialogTemplate(2008, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kInitStringItems);

  static constexpr ZarnDialogItem kCustomPropertiesItems[] = {
      {L"Button", texts.customProperties, 1050, kPush, 0, 8, 8, 110, 14},
  };
  static constexpr ZarnDialogTemplate kCustomProperties = zarnDialogTemplate(
      2010, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kCustomPropertiesItems);

  // Three label and slider pairs, 32 units apart. The slider ids 1125, 1073 and 1044 follow no
  // order, so code has to address each one by its own id.
  static constexpr ZarnDialogItem kRasterItems[] = {
      {L"Static", texts.rasterLabel, 1102, kLabel, 0, 8, 6, 190, 9},
      {L"msctls_trackbar32", L"", 1125, kSlider, 0, 8, 16, 190, 16},
      {L"Static", texts.oleLabel, 1103, kLabel, 0, 8, 38, 190, 9},
      {L"msctls_trackbar32", L"", 1073, kSlider, 0, 8, 48, 190, 16},
      {L"Static", texts.colourResolution, 1104, kLabel, 0, 8, 70, 190, 9},
      {L"msctls_trackbar32", L"", 1044, kSlider, 0, 8, 80, 190, 16},
  };
  static constexpr ZarnDialogTemplate kRaster =
      zarnDialogTemplate(2011, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kRasterItems);

  // UDS_AUTOBUDDY attaches the up-down control to the window before it, so 1022 must directly
  // follow edit 1020; an item put between them would become the buddy. UDS_SETBUDDYINT then writes
  // the position into the edit as text, and UDS_ALIGNRIGHT moves the arrows to the edit's right
  // edge whatever rectangle stands here. The range is left to code.
  static constexpr ZarnDialogItem kMemoryItems[] = {
      {L"Static", texts.memory, 1019, kLabel, 0, 8, 10, 60, 9},
      {L"Edit", L"", 1020, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 0, 70, 8, 50, 13},
      {L"msctls_updown32", L"", 1022, WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_AUTOBUDDY, 0, 120, 8, 10, 13},
  };
  static constexpr ZarnDialogTemplate kMemory =
      zarnDialogTemplate(2012, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kMemoryItems);

  static constexpr ZarnDialogItem kSequenceItems[] = {
      {L"Static", texts.sequence, 5921, kLabel, 0, 8, 6, 190, 9},
      {L"ComboBox", L"", 5914, kDropList, 0, 8, 16, 190, 80},
  };
  static constexpr ZarnDialogTemplate kSequence =
      zarnDialogTemplate(2013, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kSequenceItems);

  // The two radio buttons exclude each other, while the check box is independent of them. Its id
  // 2008 equals the id of the init string dialog, which does not clash: dialog ids and control ids
  // are separate.
  static constexpr ZarnDialogItem kTrueTypeItems[] = {
      {L"Button", texts.asText, 1080, kFirstRadio, 0, 8, 8, 120, 10},
      {L"Button", texts.asGraphics, 1081, kRadio, 0, 8, 24, 120, 10},
      {L"Button", texts.ttfFill, 2008, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 8, 44, 160, 10},
  };
  static constexpr ZarnDialogTemplate kTrueType =
      zarnDialogTemplate(2022, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kTrueTypeItems);

  // Overwrite and merge are alternatives in one group, so picking either clears the other.
  static constexpr ZarnDialogItem kMergeItems[] = {
      {L"Button", texts.linesOverwrite, 1130, kFirstRadio, 0, 8, 8, 120, 10},
      {L"Button", texts.linesMerge, 1131, kRadio, 0, 8, 24, 120, 10},
  };
  static constexpr ZarnDialogTemplate kMerge =
      zarnDialogTemplate(2025, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kMergeItems);


  // The custom paper sizes panel.
  static constexpr ZarnDialogItem kCustomPapersItems[] = {
      {L"SysListView32", L"", 1006, kList, 0, 4, 4, 198, 110},
      {L"Static", L"", 1123, kLabel, 0, 4, 118, 198, 9},
      {L"Static", L"", 1122, kLabel, 0, 4, 130, 198, 9},
      {L"Button", texts.add, 1047, kPush, 0, 4, 146, 60, 14},
      {L"Button", texts.remove, 1048, kPush, 0, 72, 146, 60, 14},
      {L"Button", texts.edit, 1051, kPush, 0, 140, 146, 60, 14},
  };
  // List 1006 and statics 1123 and 1122 have the same ids and places as on the panel that modifies
  // standard papers; the buttons tell the two panels apart.
  static constexpr ZarnDialogTemplate kCustomPapers =
      zarnDialogTemplate(2020, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kCustomPapersItems);

  // The custom paper size wizard's pages: the six steps along the side,
  // then the page's own controls (the pages share ids; one shows at a time).
  static constexpr unsigned kWizardPage = WS_CHILD | WS_CAPTION | DS_CONTROL;
// A macro, because an array cannot be spliced into another array's initializer. It ends without a
// comma, so the page writes one after it, and it reads texts and kLabel from the surrounding
// template. Rows are 12 units apart in a column that ends at 74; the pages' own controls start at
// 84. Ids 5922 to 5927 are taken on every page that uses it.
#define ZARN_CUSTOM_PAPER_STEPS                                       \
  {L"Static", texts.stepBegin, 5922, kLabel, 0, 4, 8, 70, 9},         \
      {L"Static", texts.stepBounds, 5923, kLabel, 0, 4, 20, 70, 9},   \
      {L"Static", texts.stepArea, 5924, kLabel, 0, 4, 32, 70, 9},     \
      {L"Static", texts.stepName, 5925, kLabel, 0, 4, 44, 70, 9},     \
      {L"Static", texts.stepFile, 5926, kLabel, 0, 4, 56, 70, 9},     \
      {L"Static", texts.stepFinish, 5927, kLabel, 0, 4, 68, 70, 9}
  // Combo box 5930 is indented to 96, under the second radio button at 84, as the choice that
  // belongs to it.
  static constexpr ZarnDialogItem kBeginItems[] = {
      ZARN_CUSTOM_PAPER_STEPS,
      {L"Button", texts.scratch, 5928, kFirstRadio, 0, 84, 10, 200, 10},
      {L"Button", texts.existing, 5929, kRadio, 0, 84, 26, 200, 10},
      {L"ComboBox", L"", 5930, kDropList, 0, 96, 40, 190, 100},
  };
  // Here 5928 is the unit list and 5929 an explanation, though both are radio buttons on the first
  // page, so handlers must not be shared by id. The up-downs lack the buddy styles, so code has to
  // tie 5932 to edit 5930 and 5933 to 5931. Button 5934 is owner-drawn: it shows nothing unless
  // its parent paints it.
  static constexpr ZarnDialogItem kBoundsItems[] = {
      ZARN_CUSTOM_PAPER_STEPS,
      {L"Static", L"", 5929, kLabel, 0, 84, 6, 220, 36},
      {L"Static", texts.widthLabel, 5938, kLabel, 0, 84, 48, 40, 9},
      {L"Edit", L"", 5930, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 126, 46, 50, 13},
      {L"msctls_updown32", L"", 5932, WS_VISIBLE | UDS_ALIGNRIGHT, 0, 176, 46, 10, 13},
      {L"Static", texts.heightLabel, 5939, kLabel, 0, 84, 66, 40, 9},
      {L"Edit", L"", 5931, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 126, 64, 50, 13},
      {L"msctls_updown32", L"", 5933, WS_VISIBLE | UDS_ALIGNRIGHT, 0, 176, 64, 10, 13},
      {L"Static", texts.unitLabel, 5936, kLabel, 0, 84, 84, 40, 9},
      {L"ComboBox", L"", 5928, kDropList, 0, 126, 82, 60, 60},
      {L"Button", L"", 5934, WS_VISIBLE | BS_OWNERDRAW, 0, 200, 46, 100, 80},
  };
  // The arrows are not at a fixed distance from their edits: 5929 goes with 5933, but 5930, 5931
  // and 5932 go with 5935, 5936 and 5937, because 5934 is the owner-drawn button, as on the bounds
  // page. A loop adding 4 to each edit id would hit that button at the second edit. The left and
  // right labels use 5920 and 5921, below the range of the step captions.
  static constexpr ZarnDialogItem kAreaItems[] = {
      ZARN_CUSTOM_PAPER_STEPS,
      {L"Static", L"", 5928, kLabel, 0, 84, 6, 220, 36},
      {L"Static", texts.top, 5938, kLabel, 0, 84, 48, 30, 9},
      {L"Edit", L"", 5929, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 116, 46, 40, 13},
      {L"msctls_updown32", L"", 5933, WS_VISIBLE | UDS_ALIGNRIGHT, 0, 156, 46, 10, 13},
      {L"Static", texts.bottom, 5939, kLabel, 0, 84, 66, 30, 9},
      {L"Edit", L"", 5930, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 116, 64, 40, 13},
      {L"msctls_updown32", L"", 5935, WS_VISIBLE | UDS_ALIGNRIGHT, 0, 156, 64, 10, 13},
      {L"Static", texts.left, 5920, kLabel, 0, 84, 84, 30, 9},
      {L"Edit", L"", 5931, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 116, 82, 40, 13},
      {L"msctls_updown32", L"", 5936, WS_VISIBLE | UDS_ALIGNRIGHT, 0, 156, 82, 10, 13},
      {L"Static", texts.right, 5921, kLabel, 0, 84, 102, 30, 9},
      {L"Edit", L"", 5932, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 116, 100, 40, 13},
      {L"msctls_updown32", L"", 5937, WS_VISIBLE | UDS_ALIGNRIGHT, 0, 156, 100, 10, 13},
      {L"Button", L"", 5934, WS_VISIBLE | BS_OWNERDRAW, 0, 200, 46, 100, 80},
  };
  // Static 5928 is empty for code to fill, and the fixed label is 5938.
  static constexpr ZarnDialogItem kNameItems[] = {
      ZARN_CUSTOM_PAPER_STEPS,
      {L"Static", L"", 5928, kLabel, 0, 84, 6, 220, 36},
      {L"Static", texts.nameLabel, 5938, kLabel, 0, 84, 48, 220, 9},
      {L"Edit", L"", 5929, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 84, 58, 220, 13},
  };
  // Unlike on the name page, 5928 is the fixed label here. Code that writes an explanation into
  // 5928 on every page would overwrite it.
  static constexpr ZarnDialogItem kFileItems[] = {
      ZARN_CUSTOM_PAPER_STEPS,
      {L"Static", texts.pmpLabel, 5928, kLabel, 0, 84, 48, 220, 9},
      {L"Edit", L"", 5929, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 84, 58, 220, 13},
  };
  // The two list boxes lack WS_VISIBLE and stay hidden until code shows them. They also lack
  // LBS_NOTIFY, so a selection sends no notification to the page.
  static constexpr ZarnDialogItem kFinishItems[] = {
      ZARN_CUSTOM_PAPER_STEPS,
      {L"Static", L"", 5928, kLabel, 0, 84, 6, 220, 36},
      {L"ListBox", L"", 5929, WS_BORDER | WS_VSCROLL, 0, 84, 46, 105, 60},
      {L"ListBox", L"", 5930, WS_BORDER | WS_VSCROLL, 0, 199, 46, 105, 60},
      {L"Button", texts.testPrint, 5931, kPush, 0, 84, 112, 100, 14},
  };
#undef ZARN_CUSTOM_PAPER_STEPS
  // The six pages, 2051 to 2056, follow the order of the step captions and share the size 310 by
  // 140, so moving between steps does not call for a different frame.
  static constexpr ZarnDialogTemplate kBegin =
      zarnDialogTemplate(2051, nullptr, kWizardPage, 0, 0, 0, 310, 140, nullptr, 0, kBeginItems);
  static constexpr ZarnDialogTemplate kBounds =
      zarnDialogTemplate(2052, nullptr, kWizardPage, 0, 0, 0, 310, 140, nullptr, 0, kBoundsItems);
  static constexpr ZarnDialogTemplate kArea =
      zarnDialogTemplate(2053, nullptr, kWizardPage, 0, 0, 0, 310, 140, nullptr, 0, kAreaItems);
  static constexpr ZarnDialogTemplate kName =
      zarnDialogTemplate(2054, nullptr, kWizardPage, 0, 0, 0, 310, 140, nullptr, 0, kNameItems);
  static constexpr ZarnDialogTemplate kFile =
      zarnDialogTemplate(2055, nullptr, kWizardPage, 0, 0, 0, 310, 140, nullptr, 0, kFileItems);
  static constexpr ZarnDialogTemplate kFinish =
      zarnDialogTemplate(2056, nullptr, kWizardPage, 0, 0, 0, 310, 140, nullptr, 0, kFinishItems);

  // The serial port dialog, its further options, the other ports' time-out.
  static constexpr unsigned kModal = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // There is no ES_NUMBER, so the box accepts any characters and whoever reads it has to parse the
  // text and deal with input that is no number.
  static constexpr unsigned kNumber = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  // Each label id is its field's id plus 6: 5922 pairs with 5928, and 5926 with 5932. Ids 1 and 2
  // are the standard OK and Cancel ids, to which the dialog manager maps Enter and Escape.
  static constexpr ZarnDialogItem kSerialItems[] = {
      {L"Static", texts.rateLabel, 5928, kLabel, 0, 8, 10, 70, 9},
      {L"ComboBox", L"", 5922, kDropList, 0, 80, 8, 90, 120},
      {L"Static", texts.protocolLabel, 5929, kLabel, 0, 8, 28, 70, 9},
      {L"ComboBox", L"", 5923, kDropList, 0, 80, 26, 90, 120},
      {L"Static", texts.flowLabel, 5930, kLabel, 0, 8, 46, 70, 9},
      {L"ComboBox", L"", 5924, kDropList, 0, 80, 44, 90, 80},
      {L"Static", texts.inputTimeoutLabel, 5931, kLabel, 0, 8, 64, 70, 9},
      {L"Edit", L"", 5925, kNumber, 0, 80, 62, 90, 13},
      {L"Static", texts.outputTimeoutLabel, 5932, kLabel, 0, 8, 82, 70, 9},
      {L"Edit", L"", 5926, kNumber, 0, 80, 80, 90, 13},
      {L"Button", texts.advanced, 5927, kPush, 0, 8, 102, 60, 14},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 66, 122, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 120, 122, 50, 14},
  };
  // The caption is null although the style has a title bar, so the title has to be set at run
  // time; the same goes for the time-out dialog.
  static constexpr ZarnDialogTemplate kSerial =
      zarnDialogTemplate(2003, nullptr, kModal, 0, 0, 0, 180, 144, nullptr, 0, kSerialItems);

  // Two independent radio groups share the dialog: 5931 to 5934 and 5935 to 5937. The WS_GROUP
  // within kFirstRadio on 5935 separates them; with kRadio there, choosing a send level would
  // clear the receive level.
  static constexpr ZarnDialogItem kSerialAdvancedItems[] = {
      {L"Button", texts.optionFifo, 5928, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 8, 8, 160, 10},
      {L"Button", texts.optionParity, 5929, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 8, 22, 160, 10},
      {L"Button", texts.optionWait, 5930, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 8, 36, 160, 10},
      {L"Static", texts.receiveGroup, 5938, kLabel, 0, 8, 52, 160, 9},
      {L"Button", texts.level1, 5931, kFirstRadio, 0, 8, 64, 36, 10},
      {L"Button", texts.level2, 5932, kRadio, 0, 48, 64, 36, 10},
      {L"Button", texts.level3, 5933, kRadio, 0, 88, 64, 36, 10},
      {L"Button", texts.level4, 5934, kRadio, 0, 128, 64, 36, 10},
      {L"Static", texts.sendGroup, 5939, kLabel, 0, 8, 80, 160, 9},
      {L"Button", texts.low, 5935, kFirstRadio, 0, 8, 92, 48, 10},
      {L"Button", texts.medium, 5936, kRadio, 0, 60, 92, 48, 10},
      {L"Button", texts.high, 5937, kRadio, 0, 112, 92, 48, 10},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 66, 110, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 120, 110, 50, 14},
  };
  static constexpr ZarnDialogTemplate kSerialAdvanced = zarnDialogTemplate(
      2101, texts.advancedCaption, kModal, 0, 0, 0, 180, 132, nullptr, 0, kSerialAdvancedItems);

  // Edit 5922 is the time-out here but the rate list in the serial dialog, so the two dialogs need
  // separate handling of that id.
  static constexpr ZarnDialogItem kParallelItems[] = {
      {L"Static", texts.timeoutLabel, 5928, kLabel, 0, 8, 10, 60, 9},
      {L"Edit", L"", 5922, kNumber, 0, 70, 8, 80, 13},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 46, 30, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 100, 30, 50, 14},
  };
  static constexpr ZarnDialogTemplate kParallel =
      zarnDialogTemplate(2006, nullptr, kModal, 0, 0, 0, 160, 52, nullptr, 0, kParallelItems);

  // The paper size filter panel.
  static constexpr ZarnDialogItem kFilterItems[] = {
      {L"Static", texts.sourcesLabel, 1142, kLabel, 0, 4, 6, 40, 9},
      {L"ComboBox", L"", 1145, kDropList, 0, 46, 4, 156, 80},
      {L"Static", texts.widthsLabel, 1143, kLabel, 0, 4, 22, 40, 9},
      {L"ComboBox", L"", 1146, kDropList, 0, 46, 20, 156, 80},
      {L"SysListView32", L"", 1041, kList, 0, 4, 38, 198, 116},
      {L"Button", texts.checkAll, 1149, kPush, 0, 4, 158, 80, 14},
      {L"Button", texts.uncheckAll, 1150, kPush, 0, 92, 158, 80, 14},
  };
  // Checking rows needs check boxes in list 1041. Those are an extended list-view style, set by a
  // message after creation, so they cannot be part of kList.
  static constexpr ZarnDialogTemplate kFilter =
      zarnDialogTemplate(2026, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kFilterItems);

  // The paper adjustment panels: modify standard papers, calibration, PMP file.
  static constexpr ZarnDialogItem kModifyItems[] = {
      {L"SysListView32", L"", 1006, kList, 0, 4, 4, 198, 110},
      {L"Static", L"", 1123, kLabel, 0, 4, 118, 198, 9},
      {L"Static", L"", 1122, kLabel, 0, 4, 130, 198, 9},
      {L"Button", texts.modify, 1052, kPush, 0, 4, 146, 70, 14},
  };
  // The array kModifyItems gives this panel one button, 1052, where the custom sizes panel has
  // three; existing papers can be changed here but not added or removed.
  static constexpr ZarnDialogTemplate kModifyPapers =
      zarnDialogTemplate(2023, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kModifyItems);
  static constexpr ZarnDialogItem kCalibrationItems[] = {
      {L"Button", texts.calibrate, 1054, kPush, 0, 8, 8, 110, 14},
  };
  static constexpr ZarnDialogTemplate kCalibration =
      zarnDialogTemplate(2019, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kCalibrationItems);
  // Static 1037 is two lines high, so a long text can wrap before it is cut off. The buttons start
  // at 4, 72 and 140, each 60 wide with a gap of 8.
  static constexpr ZarnDialogItem kPmpItems[] = {
      {L"Static", L"", 1037, kLabel, 0, 4, 8, 198, 18},
      {L"Button", texts.attach, 1038, kPush, 0, 4, 32, 60, 14},
      {L"Button", texts.pmpSaveAs, 1039, kPush, 0, 72, 32, 60, 14},
      {L"Button", texts.detach, 1043, kPush, 0, 140, 32, 60, 14},
  };
  static constexpr ZarnDialogTemplate kPmp =
      zarnDialogTemplate(2018, nullptr, kPage, 0, 0, 0, kPanelWidth, kPanelHeight, nullptr, 0, kPmpItems);

  // A language table receives the templates through this list alone: a new template left out of it
  // compiles but never reaches the table. The order follows neither the ids nor the tree, so look
  // templates up by id, not by index.
  static constexpr const ZarnDialogTemplate* kDialogs[] = {
      &kModifyPapers, &kCalibration, &kPmp,
      &kFilter,
      &kSerial, &kSerialAdvanced, &kParallel,
      &kCustomPapers, &kBegin, &kBounds, &kArea, &kName, &kFile, &kFinish,
      &kDevice, &kMediaType, &kDuplex, &kDestination, &kSourceSize, &kVector, &kInitString,
      &kCustomProperties, &kRaster, &kMemory, &kSequence, &kTrueType, &kMerge,
  };
};
