#pragma once
// The properties dialog of a plotter driver: paper, resolution, colour,
// processing mode and memory size of its settings block, and in penraster
// the advanced raster and job header options. penline's CDlgHpglCustom and
// penraster's CDlgHpgl2Custom are this dialog with their own templates,
// texts and handlers. The block is written only on a successful OK.
#include "DriverTraits.h"

#include <mfc/CString.h>
#include <mfc/Controls.h>
#include <plotbay/HdiDialog.h>
#include <plotbay/Papers.h>

#include <vector>

namespace drivers {

class PlotterDriver;
class SettingsBlock;

// penraster's advanced values, carried unchanged unless its advanced dialog changes them.
struct AdvancedOptions {
  int compression = 1;
  int dataChoice = 0;
  int clipMode = 1;
  int shadeMode = 0;
  int inkedArea = 0;
  int upsideDown = 1;
  int ownHeader = 0;
  CStringW headerText;
  UINT controlCode = 0;
};

// The size a memory text names: digits then an optional suffix K, KB, M
// or MB (any case). penline's lax reading takes a text that starts with a
// letter and a size of 0.
enum class MemoryText { kGood, kTooLong, kEmpty, kBad, kTooLarge };
MemoryText readMemoryText(const CStringW& text, bool lax, int& bytes);

class CDriverPropertiesDlg : public CHDIDialog {
 public:
  CDriverPropertiesDlg(CWnd* parent, const DriverTraits& traits);

  // Set by the caller before the dialog runs; neither is owned.
  PlotterDriver* m_driver = nullptr;
  SettingsBlock* m_settings = nullptr;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnResolutionSelected();
  afx_msg void OnPaperSelected();
  afx_msg void OnMemorySelected();
  afx_msg void OnCustomPaper();
  afx_msg void OnInPlotter();
  afx_msg void OnInComputer();
  afx_msg void OnAutomatic();

  const DriverTraits& traits_;
  std::vector<PaperSize> papers_;
  int currentPaperId_ = 9;
  bool landscape_ = false;
  UINT resolution_;
  int topMargin_ = 0, bottomMargin_ = 0, leftMargin_ = 0, rightMargin_ = 0;
  int processingMode_ = 0;
  int memorySize_ = 0;
  int colour_ = 1;
  AdvancedOptions advanced_;
  CComboBox paperList_;
  CComboBox resolutionList_;
  CComboBox memoryList_;

 private:
  void fillPaperList();
  // The margins of the paper of combo item `index` into the four fields.
  void showMargins(int index);
  void showMemoryList(bool shown);
  const PaperSize* selectedPaper() const;
  void writeBlock(const PaperSize* paper);

  DECLARE_MESSAGE_MAP()
};

}  // namespace drivers
