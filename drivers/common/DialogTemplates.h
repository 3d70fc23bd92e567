/*
 * Lays out six dialogs as constant tables and gathers them into one list for each of the two
 * drivers. DriverDialogs takes a table of texts as its template argument, so each language gets
 * its own set of templates with the same positions, ids and styles. Within it, style sets feed the
 * item arrays, each array feeds its template, and the lists at the end point to the templates.
 * Each step uses names declared above it, so this order has to stay. Item order matters too, as it
 * sets the tab order and the radio groups.
 */
#pragma once
// The drivers' dialog templates, one layout for every language; each
// module's language table instantiates them with its texts.
#include "DialogIds.h"
#include "DlgSaveAs.h"

#include <mfc/CommCtrl.h>
#include <mfc/WinStyles.h>
#include <res/ResourceTable.h>

namespace drivers {

// Holds pointers, so the strings must live as long as the templates. The table is passed as a
// reference template argument and so needs static storage. Room for texts is given in dialog
// units, a quarter of the average character width each: a label 30 units wide takes about seven
// average characters, and a longer one wraps out of its single line.
struct DriverDialogTexts {
  // Used by every dialog but the print pool's, on buttons 50 or 55 units wide.
  const wchar_t* ok;
  // Used by all six dialogs; the narrowest button is 50 units, about twelve average characters
  // less the border.
  const wchar_t* cancel;
  // The properties dialogs.
  const wchar_t* penlineTitle;
  const wchar_t* penrasterTitle;
  const wchar_t* resolution;
  // Labels an edit that takes digits only, through ES_NUMBER.
  const wchar_t* customResolution;
  // Title of the frame around the three processing choices and the memory list.
  const wchar_t* transaction;
  const wchar_t* inPlotter;
  const wchar_t* inComputer;
  // Has 60 units where the two choices above it have 128, because the memory list stands to its
  // right.
  const wchar_t* automatic;
  const wchar_t* colourGroup;
  const wchar_t* blackAndWhite;
  const wchar_t* colour;
  // Used by penraster's dialog alone, as is the text of the advanced button.
  const wchar_t* grey;
  const wchar_t* paperSize;
  const wchar_t* customPaper;
  // Title of the frame around four margins that are shown but can't be edited.
  const wchar_t* margin;
  const wchar_t* top;
  const wchar_t* bottom;
  const wchar_t* left;
  const wchar_t* right;
  const wchar_t* advanced;
  // The custom paper size dialog.
  const wchar_t* paperTitle;
  const wchar_t* paperName;
  // Title of the frame around the margins that can be edited, each with a spin.
  const wchar_t* paperMargin;
  const wchar_t* paperTop;
  const wchar_t* paperBottom;
  const wchar_t* paperLeft;
  const wchar_t* paperRight;
  // Title of the frame around width and length, which are the area inside the margins; the
  // dialog's code adds the margins to get the sheet.
  const wchar_t* validArea;
  const wchar_t* width;
  // Labels the field with the id kLength.
  const wchar_t* height;
  const wchar_t* deletePaper;
  // The overwrite prompt.
  const wchar_t* saveAsTitle;
  const wchar_t* saveAsText;
  const wchar_t* saveAsCheck;
  // penraster's advanced options.
  const wchar_t* advancedTitle;
  // Title of the frame around the five choices that follow.
  const wchar_t* compression;
  const wchar_t* uncompressed;
  const wchar_t* runLength;
  const wchar_t* tiff;
  const wchar_t* random;
  const wchar_t* bestFit;
  // Title of the frame around four choices whose own labels are literals in kAdvancedItems, the
  // same in every language.
  const wchar_t* data;
  const wchar_t* shadeMode;
  const wchar_t* clipMode;
  // Title of the frame that holds everything from the shade mode down to the header text.
  const wchar_t* other;
  const wchar_t* inkedArea;
  const wchar_t* upsideDown;
  const wchar_t* controlCode;
  const wchar_t* pjlControl;
  // penraster's print pool.
  const wchar_t* printPoolTitle;
};

// A group box follows the controls it frames: it paints its background,
// and a window made later lies below it.
template <const DriverDialogTexts& texts>
struct DriverDialogs {
  // Base of the controls that the Tab key reaches; labels and frames use WS_VISIBLE without it.
  static constexpr unsigned kTab = WS_VISIBLE | WS_TABSTOP;
  static constexpr unsigned kFrame = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // Offers the listed items only; the memory and paper name boxes use CBS_DROPDOWN instead, so
  // text can be typed there.
  static constexpr unsigned kList = kTab | WS_VSCROLL | CBS_DROPDOWNLIST;
  // Picking one clears the others of its group. A group runs in item order from one WS_GROUP item
  // to the next, so the first radio button of each set adds WS_GROUP; without it two sets would
  // act as one.
  static constexpr unsigned kRadio = kTab | BS_AUTORADIOBUTTON;
  // As the box comes after its radio buttons, its WS_GROUP also ends their group.
  static constexpr unsigned kGroupBox = WS_VISIBLE | WS_GROUP | BS_GROUPBOX;
  // Stays a tab stop, so the text can still be selected and copied.
  static constexpr unsigned kReadOnly = kTab | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
  // Scrolls sideways, so a text may be longer than the field is wide.
  static constexpr unsigned kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;

  // The properties dialogs. penline's lacks the grey choice, the advanced
  // button and the picture, and offers processing in the plotter and one
  // colour choice only.
  static constexpr ZarnDialogItem kPenrasterItems[] = {
      {L"Static", texts.paperSize, 0xFFFF, WS_VISIBLE, 0, 7, 9, 60, 10},
      {L"ComboBox", L"", properties::kPaper, kList | WS_GROUP, 0, 70, 7, 140, 120},
      {L"Button", texts.customPaper, properties::kCustomPaper, kTab | BS_PUSHBUTTON, 0, 216, 6, 77, 14},
      {L"Static", texts.top, 0xFFFF, WS_VISIBLE, 0, 13, 39, 30, 10},
      {L"Edit", L"", properties::kTopMargin, kReadOnly, 0, 43, 37, 24, 12},
      {L"Static", texts.bottom, 0xFFFF, WS_VISIBLE, 0, 83, 39, 30, 10},
      {L"Edit", L"", properties::kBottomMargin, kReadOnly, 0, 113, 37, 24, 12},
      {L"Static", texts.left, 0xFFFF, WS_VISIBLE, 0, 153, 39, 30, 10},
      {L"Edit", L"", properties::kLeftMargin, kReadOnly, 0, 183, 37, 24, 12},
      {L"Static", texts.right, 0xFFFF, WS_VISIBLE, 0, 223, 39, 30, 10},
      {L"Edit", L"", properties::kRightMargin, kReadOnly, 0, 253, 37, 24, 12},
      {L"Button", texts.margin, 0xFFFF, kGroupBox, 0, 7, 26, 286, 30},
      {L"Static", texts.resolution, 0xFFFF, WS_VISIBLE | WS_GROUP, 0, 7, 64, 100, 10},
      {L"ComboBox", L"", properties::kResolutionList, kList, 0, 110, 62, 80, 120},
      {L"Static", texts.customResolution, 0xFFFF, WS_VISIBLE, 0, 7, 81, 100, 10},
      {L"Edit", L"", properties::kCustomResolution, kEdit | ES_NUMBER, 0, 110, 79, 50, 12},
      {L"Button", texts.inPlotter, properties::kInPlotter, kRadio | WS_GROUP, 0, 13, 109, 128, 10},
      {L"Button", texts.inComputer, properties::kInComputer, kRadio, 0, 13, 121, 128, 10},
      {L"Button", texts.automatic, properties::kAutomatic, kRadio, 0, 13, 133, 60, 10},
      {L"ComboBox", L"", properties::kMemory, kTab | WS_VSCROLL | CBS_DROPDOWN, 0, 75, 132, 66, 100},
      {L"Button", texts.transaction, 0xFFFF, kGroupBox, 0, 7, 97, 140, 66},
      {L"Button", texts.blackAndWhite, properties::kBlackAndWhite, kRadio | WS_GROUP, 0, 159, 109, 128, 10},
      {L"Button", texts.colour, properties::kColour, kRadio, 0, 159, 121, 128, 10},
      {L"Button", texts.grey, properties::kGrey, kRadio, 0, 159, 133, 128, 10},
      {L"Button", texts.colourGroup, 0xFFFF, kGroupBox, 0, 153, 97, 140, 66},
      {L"Static", L"", properties::kPicture, WS_VISIBLE | WS_GROUP | SS_BITMAP, 0, 7, 169, 40, 20},
      {L"Button", texts.advanced, properties::kAdvanced, kTab | WS_GROUP | BS_PUSHBUTTON, 0, 120, 172, 55, 14},
      {L"Button", texts.ok, IDOK, kTab | BS_DEFPUSHBUTTON, 0, 180, 172, 55, 14},
      {L"Button", texts.cancel, IDCANCEL, kTab | BS_PUSHBUTTON, 0, 238, 172, 55, 14},
  };
  // Keeps 7 units free at both sides: the frames and the Cancel button end at 293 of 300. Controls
  // that are moved or widened should stay within that.
  static constexpr ZarnDialogTemplate kPenrasterProperties =
      zarnDialogTemplate(kPenrasterPropertiesTemplate, texts.penrasterTitle, kFrame, 0, 0, 0, 300, 192,
                         L"MS Shell Dlg", 8, kPenrasterItems);

  // Keeps the positions of kPenrasterItems, so a change to the common part belongs in both arrays.
  // Disabled items still exist and can be looked up by id, while the grey choice, the advanced
  // button and the picture have no window here. Without the advanced button, OK carries the
  // WS_GROUP that starts the row of buttons.
  static constexpr ZarnDialogItem kPenlineItems[] = {
      {L"Static", texts.paperSize, 0xFFFF, WS_VISIBLE, 0, 7, 9, 60, 10},
      {L"ComboBox", L"", properties::kPaper, kList | WS_GROUP, 0, 70, 7, 140, 120},
      {L"Button", texts.customPaper, properties::kCustomPaper, kTab | BS_PUSHBUTTON, 0, 216, 6, 77, 14},
      {L"Static", texts.top, 0xFFFF, WS_VISIBLE, 0, 13, 39, 30, 10},
      {L"Edit", L"", properties::kTopMargin, kReadOnly, 0, 43, 37, 24, 12},
      {L"Static", texts.bottom, 0xFFFF, WS_VISIBLE, 0, 83, 39, 30, 10},
      {L"Edit", L"", properties::kBottomMargin, kReadOnly, 0, 113, 37, 24, 12},
      {L"Static", texts.left, 0xFFFF, WS_VISIBLE, 0, 153, 39, 30, 10},
      {L"Edit", L"", properties::kLeftMargin, kReadOnly, 0, 183, 37, 24, 12},
      {L"Static", texts.right, 0xFFFF, WS_VISIBLE, 0, 223, 39, 30, 10},
      {L"Edit", L"", properties::kRightMargin, kReadOnly, 0, 253, 37, 24, 12},
      {L"Button", texts.margin, 0xFFFF, kGroupBox, 0, 7, 26, 286, 30},
      {L"Static", texts.resolution, 0xFFFF, WS_VISIBLE | WS_GROUP, 0, 7, 64, 100, 10},
      {L"ComboBox", L"", properties::kResolutionList, kList, 0, 110, 62, 80, 120},
      {L"Static", texts.customResolution, 0xFFFF, WS_VISIBLE, 0, 7, 81, 100, 10},
      {L"Edit", L"", properties::kCustomResolution, kEdit | ES_NUMBER, 0, 110, 79, 50, 12},
      {L"Button", texts.inPlotter, properties::kInPlotter, kRadio | WS_GROUP, 0, 13, 109, 128, 10},
      {L"Button", texts.inComputer, properties::kInComputer, kRadio | WS_DISABLED, 0, 13, 121, 128, 10},
      {L"Button", texts.automatic, properties::kAutomatic, kRadio | WS_DISABLED, 0, 13, 133, 60, 10},
      {L"ComboBox", L"", properties::kMemory, kTab | WS_VSCROLL | CBS_DROPDOWN | WS_DISABLED, 0, 75, 132, 66, 100},
      {L"Button", texts.transaction, 0xFFFF, kGroupBox, 0, 7, 97, 140, 66},
      {L"Button", texts.blackAndWhite, properties::kBlackAndWhite, kRadio | WS_GROUP, 0, 159, 109, 128, 10},
      {L"Button", texts.colour, properties::kColour, kRadio | WS_DISABLED, 0, 159, 121, 128, 10},
      {L"Button", texts.colourGroup, 0xFFFF, kGroupBox, 0, 153, 97, 140, 66},
      {L"Button", texts.ok, IDOK, kTab | WS_GROUP | BS_DEFPUSHBUTTON, 0, 180, 172, 55, 14},
      {L"Button", texts.cancel, IDCANCEL, kTab | BS_PUSHBUTTON, 0, 238, 172, 55, 14},
  };
  static constexpr ZarnDialogTemplate kPenlineProperties =
      zarnDialogTemplate(kPenlinePropertiesTemplate, texts.penlineTitle, kFrame, 0, 0, 0, 300, 192, L"MS Shell Dlg",
                         8, kPenlineItems);

  // The custom paper size dialog; the spins step their fields by hand, so
  // none is the buddy of its field.
  static constexpr unsigned kSpin = WS_VISIBLE | UDS_ARROWKEYS;
  // The name box must not get CBS_SORT: the dialog's code takes a list index as an index into its
  // papers. The edits go without ES_NUMBER, which would keep out the decimal point of a size such
  // as 12.5. Each spin starts where its edit ends, for example at 45 + 40 = 85. Some ids also
  // occur in the properties dialogs, which does no harm, as an id has to be unique within its own
  // dialog only.
  static constexpr ZarnDialogItem kPaperItems[] = {
      {L"Static", texts.paperName, 0xFFFF, WS_VISIBLE, 0, 7, 9, 50, 10},
      {L"ComboBox", L"", custompaper::kName, kTab | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 60, 7, 150, 120},
      {L"Static", texts.paperTop, 0xFFFF, WS_VISIBLE, 0, 13, 39, 30, 10},
      {L"Edit", L"", custompaper::kTop, kEdit, 0, 45, 37, 40, 12},
      {L"msctls_updown32", L"", custompaper::kTopSpin, kSpin, 0, 85, 37, 10, 12},
      {L"Static", texts.paperBottom, 0xFFFF, WS_VISIBLE, 0, 110, 39, 30, 10},
      {L"Edit", L"", custompaper::kBottom, kEdit, 0, 145, 37, 40, 12},
      {L"msctls_updown32", L"", custompaper::kBottomSpin, kSpin, 0, 185, 37, 10, 12},
      {L"Static", texts.paperLeft, 0xFFFF, WS_VISIBLE, 0, 13, 55, 30, 10},
      {L"Edit", L"", custompaper::kLeft, kEdit, 0, 45, 53, 40, 12},
      {L"msctls_updown32", L"", custompaper::kLeftSpin, kSpin, 0, 85, 53, 10, 12},
      {L"Static", texts.paperRight, 0xFFFF, WS_VISIBLE, 0, 110, 55, 30, 10},
      {L"Edit", L"", custompaper::kRight, kEdit, 0, 145, 53, 40, 12},
      {L"msctls_updown32", L"", custompaper::kRightSpin, kSpin, 0, 185, 53, 10, 12},
      {L"Button", texts.paperMargin, 0xFFFF, kGroupBox, 0, 7, 26, 203, 46},
      {L"Static", texts.width, 0xFFFF, WS_VISIBLE, 0, 13, 91, 30, 10},
      {L"Edit", L"", custompaper::kWidth, kEdit, 0, 45, 89, 40, 12},
      {L"msctls_updown32", L"", custompaper::kWidthSpin, kSpin, 0, 85, 89, 10, 12},
      {L"Static", texts.height, 0xFFFF, WS_VISIBLE, 0, 110, 91, 30, 10},
      {L"Edit", L"", custompaper::kLength, kEdit, 0, 145, 89, 40, 12},
      {L"msctls_updown32", L"", custompaper::kLengthSpin, kSpin, 0, 185, 89, 10, 12},
      {L"Button", texts.validArea, 0xFFFF, kGroupBox, 0, 7, 78, 203, 30},
      {L"Button", texts.deletePaper, custompaper::kDelete, kTab | WS_GROUP | BS_PUSHBUTTON, 0, 7, 116, 55, 14},
      {L"Button", texts.ok, IDOK, kTab | BS_DEFPUSHBUTTON, 0, 96, 116, 55, 14},
      {L"Button", texts.cancel, IDCANCEL, kTab | BS_PUSHBUTTON, 0, 155, 116, 55, 14},
  };
  // Listed for both drivers, so a change of layout shows in each.
  static constexpr ZarnDialogTemplate kPaper =
      zarnDialogTemplate(kCustomPaperTemplate, texts.paperTitle, kFrame, 0, 0, 0, 217, 137, L"MS Shell Dlg", 8,
                         kPaperItems);

  // The check box lies outside any choice: BS_AUTOCHECKBOX lets it flip by itself, and its state
  // has to be read before the window is gone.
  static constexpr ZarnDialogItem kSaveAsItems[] = {
      {L"Static", texts.saveAsText, 0xFFFF, WS_VISIBLE | SS_LEFT, 0, 7, 7, 200, 10},
      {L"Button", texts.saveAsCheck, kDoNotWarnCheck, kTab | BS_AUTOCHECKBOX, 0, 7, 24, 200, 10},
      {L"Button", texts.ok, IDOK, kTab | BS_DEFPUSHBUTTON, 0, 95, 44, 50, 14},
      {L"Button", texts.cancel, IDCANCEL, kTab | BS_PUSHBUTTON, 0, 152, 44, 50, 14},
  };
  static constexpr ZarnDialogTemplate kSaveAs =
      zarnDialogTemplate(kSaveAsTemplate, texts.saveAsTitle, kFrame, 0, 0, 0, 210, 64, L"MS Shell Dlg", 8,
                         kSaveAsItems);

  // penraster's advanced options; the two lists get their items as the dialog is made.
  static constexpr ZarnDialogItem kAdvancedItems[] = {
      {L"Button", texts.uncompressed, advanced::kUncompressed, kRadio | WS_GROUP, 0, 13, 19, 108, 10},
      {L"Button", texts.runLength, advanced::kRunLength, kRadio, 0, 13, 31, 108, 10},
      {L"Button", texts.tiff, advanced::kTiff, kRadio, 0, 13, 43, 108, 10},
      {L"Button", texts.random, advanced::kRandom, kRadio, 0, 13, 55, 108, 10},
      {L"Button", texts.bestFit, advanced::kBestFit, kRadio, 0, 13, 67, 108, 10},
      {L"Button", texts.compression, 0xFFFF, kGroupBox, 0, 7, 7, 120, 76},
      {L"Button", L"Index Color", advanced::kIndexColour, kRadio | WS_GROUP, 0, 139, 19, 108, 10},
      {L"Button", L"dither", advanced::kDither, kRadio, 0, 139, 31, 108, 10},
      {L"Button", L"plane by plane", advanced::kPlaneByPlane, kRadio, 0, 139, 43, 108, 10},
      {L"Button", L"direct by RGB", advanced::kDirectRgb, kRadio, 0, 139, 55, 108, 10},
      {L"Button", texts.data, 0xFFFF, kGroupBox, 0, 133, 7, 120, 76},
      {L"Static", texts.shadeMode, 0xFFFF, WS_VISIBLE, 0, 13, 102, 50, 10},
      {L"ComboBox", L"", advanced::kShadeMode, kList, 0, 65, 100, 60, 60},
      {L"Static", texts.clipMode, 0xFFFF, WS_VISIBLE, 0, 133, 102, 50, 10},
      {L"ComboBox", L"", advanced::kClipMode, kList, 0, 185, 100, 62, 100},
      {L"Button", texts.inkedArea, advanced::kInkedArea, kTab | BS_AUTOCHECKBOX, 0, 13, 118, 230, 10},
      {L"Button", texts.upsideDown, advanced::kUpsideDown, kTab | BS_AUTOCHECKBOX, 0, 13, 131, 230, 10},
      {L"Static", texts.controlCode, 0xFFFF, WS_VISIBLE, 0, 13, 148, 50, 10},
      {L"Edit", L"", advanced::kControlCode, kEdit, 0, 65, 146, 60, 12},
      {L"Button", texts.pjlControl, advanced::kPjlControl, kTab | BS_AUTOCHECKBOX, 0, 133, 148, 110, 10},
      {L"Edit", L"", advanced::kHeaderText,
       kTab | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, 13, 164, 234, 52},
      {L"Button", texts.other, 0xFFFF, kGroupBox, 0, 7, 89, 246, 132},
      {L"Button", texts.ok, IDOK, kTab | WS_GROUP | BS_DEFPUSHBUTTON, 0, 140, 227, 55, 14},
      {L"Button", texts.cancel, IDCANCEL, kTab | BS_PUSHBUTTON, 0, 198, 227, 55, 14},
  };
  // Leaves 7 units free below and to the right of the buttons: they end at 227 + 14 = 241 of 248
  // and at 198 + 55 = 253 of 260.
  static constexpr ZarnDialogTemplate kAdvanced =
      zarnDialogTemplate(kAdvancedTemplate, texts.advancedTitle, kFrame, 0, 0, 0, 260, 248, L"MS Shell Dlg", 8,
                         kAdvancedItems);

  // Cancel is centred by its numbers, (184 - 50) / 2 = 67, so a new width for the dialog or the
  // button needs a new position. The bar has no text and is not a tab stop, which leaves Cancel as
  // the one control that takes the focus.
  static constexpr ZarnDialogItem kPrintPoolItems[] = {
      {L"msctls_progress32", nullptr, 1017,  // the print pool's progress bar
       WS_VISIBLE | WS_BORDER, 0, 7, 7, 170, 12},
      {L"Button", texts.cancel, IDCANCEL, kTab | BS_PUSHBUTTON, 0, 67, 26, 50, 14},
  };
  // Spells out its styles because kFrame has WS_SYSMENU; without that style the caption shows no
  // close box.
  static constexpr ZarnDialogTemplate kPrintPool =
      zarnDialogTemplate(104, texts.printPoolTitle, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION, 0, 0, 0, 184,
                         47, L"MS Shell Dlg", 8, kPrintPoolItems);

  // A template takes effect for a driver through its entry here. The array has no end mark, so its
  // length has to come from its type.
  static constexpr const ZarnDialogTemplate* kPenlineDialogs[] = {&kPenlineProperties, &kPaper, &kSaveAs};
  // Shares the paper and overwrite dialogs with penline and adds the two that penraster alone has.
  static constexpr const ZarnDialogTemplate* kPenrasterDialogs[] = {&kPenrasterProperties, &kPaper, &kSaveAs,
                                                                     &kAdvanced, &kPrintPool};
};

}  // namespace drivers
