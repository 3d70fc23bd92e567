#pragma once
// The plot dialog (597: the page setup dialog's controls, with the page
// setup list in place of the name, a row for copies and plotting to a
// file, and the extra options under the orientation) and the add page
// setup dialog (587).
#include "PrintdeskDialogs.h"

#include <mfc/CommCtrl.h>

#include <array>
#include <utility>

struct PrintdeskPlotTexts {
  const wchar_t* caption;
  const wchar_t* add;
  const wchar_t* plotToFile;
  const wchar_t* copies;
  const wchar_t* background;
  const wchar_t* stamp;
  const wchar_t* saveToLayout;
  const wchar_t* applyToLayout;
  const wchar_t* addCaption;
  const wchar_t* addName;
  // The preview's bar.
  const wchar_t* previewPlot;
  const wchar_t* previewPan;
  const wchar_t* previewZoom;
  const wchar_t* previewZoomSheet;
  const wchar_t* previewZoomWindow;
  const wchar_t* previewClose;
};

namespace printdeskres {

// Rows below the paper move down for the copies row; the groups of the
// right column get the ids the plot dialog shows and hides.
constexpr ZarnDialogItem plotDialogItem(ZarnDialogItem item, const wchar_t* pageSetupCombo) {
  if (item.id == 642) {
    item.className = L"ComboBox";
    item.text = pageSetupCombo;
    item.id = 759;
    item.style = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    item.y = 12;
    item.cx = 170;
    item.cy = 120;
    return item;
  }
  if (item.y >= 156 && (item.x < 310 || item.y >= 270)) item.y = static_cast<short>(item.y + 20);
  if (item.x == 312 && (item.style & 0xF) == BS_GROUPBOX) {
    item.id = item.y == 4 ? 772u : item.y == 52 ? 776u : item.y == 114 ? 777u : 778u;
  }
  return item;
}

template <size_t N, size_t M, size_t... I, size_t... J>
constexpr std::array<ZarnDialogItem, N + M> plotDialogItems(const ZarnDialogItem (&base)[N],
                                                           const ZarnDialogItem (&extra)[M],
                                                           std::index_sequence<I...>, std::index_sequence<J...>) {
  return {{plotDialogItem(base[I], L"")..., extra[J]...}};
}

}  // namespace printdeskres

template <const PrintdeskPageSetupTexts& texts, const PrintdeskPlotTexts& plot>
struct PrintdeskPlotDialogs {
  using Base = PrintdeskPageSetupDialogs<texts>;
  static constexpr unsigned kCheck = Base::kCheck;
  static constexpr unsigned kPush = Base::kPush;
  static constexpr unsigned kLabel = Base::kLabel;
  static constexpr unsigned kEdit = Base::kEdit;

  static constexpr ZarnDialogItem kExtraItems[] = {
      {L"Button", plot.add, 786, kPush, 0, 246, 12, 56, 14},
      {L"Button", plot.plotToFile, 768, kCheck, 0, 12, 160, 120, 10},
      {L"Static", plot.copies, 0xFFFF, kLabel, 0, 163, 160, 64, 9},
      {L"Edit", L"1", 760, kEdit, 0, 230, 158, 40, 13},
      {L"msctls_updown32", L"", 765, WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 270, 158, 10, 13},
      {L"Button", plot.background, 767, kCheck, 0, 317, 248, 150, 10},
      {L"Button", plot.stamp, 769, kCheck, 0, 317, 260, 110, 10},
      {L"Button", L"", 766, kPush, 0, 440, 258, 16, 14},
      {L"Button", plot.saveToLayout, 1324, kCheck, 0, 317, 272, 150, 10},
      {L"Button", plot.applyToLayout, 770, kPush, 0, 290, 296, 64, 14},
      {L"Button", L">", 761, kPush, 0, 476, 296, 12, 14},
      // Only their right edges count: the width of the extra options part.
      {L"Static", L"", 771, 0, 0, 7, 0, 300, 1},
  };
  static constexpr auto kItems = printdeskres::plotDialogItems(
      Base::kPageSetupItems, kExtraItems, std::make_index_sequence<std::size(Base::kPageSetupItems)>(),
      std::make_index_sequence<std::size(kExtraItems)>());
  static constexpr ZarnDialogTemplate kPlot = {
      597,      plot.caption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 494, 316,
      nullptr,  0,            kItems.data(),                                                  kItems.size()};

  static constexpr ZarnDialogItem kAddItems[] = {
      {L"Static", plot.addName, 0xFFFF, kLabel, 0, 7, 7, 180, 9},
      {L"Edit", L"", 600, kEdit, 0, 7, 18, 180, 13},
      {L"Button", texts.ok, 1, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 83, 38, 50, 14},
      {L"Button", texts.cancel, 2, kPush, 0, 137, 38, 50, 14},
  };
  static constexpr ZarnDialogTemplate kAddPage =
      zarnDialogTemplate(587, plot.addCaption, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                         0, 194, 59, nullptr, 0, kAddItems);

  // The preview's bar: a child strip across the top of the main frame.
  static constexpr ZarnDialogItem kPreviewBarItems[] = {
      {L"Button", plot.previewPlot, 937, kPush, 0, 4, 3, 44, 14},
      {L"Button", plot.previewPan, 59434, kPush, 0, 52, 3, 44, 14},
      {L"Button", plot.previewZoom, 59435, kPush, 0, 100, 3, 44, 14},
      {L"Button", plot.previewZoomSheet, 59436, kPush, 0, 148, 3, 60, 14},
      {L"Button", plot.previewZoomWindow, 59437, kPush, 0, 212, 3, 60, 14},
      {L"Button", plot.previewClose, 58112, kPush, 0, 276, 3, 44, 14},
  };
  static constexpr ZarnDialogTemplate kPreviewBar =
      zarnDialogTemplate(30723, nullptr, WS_CHILD, 0, 0, 0, 330, 20, nullptr, 0, kPreviewBarItems);
};
