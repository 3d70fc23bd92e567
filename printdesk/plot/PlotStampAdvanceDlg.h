#pragma once
// The plot stamp's advanced options (template 595): where the stamp goes
// and how it turns, its offsets, font, height and units, single-line
// output and the log file. The record changes only on OK.
#include "PlotStampEdits.h"

#include <printcore/publish/PlotstampMark.h>

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <host/ui/PxUiDialog.h>
#include <mfc/Controls.h>

#pragma GCC visibility push(hidden)

class CKvPlotStampAdvanceDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvPlotStampAdvanceDlg)

 public:
  enum { IDD = 595 };
  enum Control {
    kLocation = 5850, kOrientation = 5851, kFont = 5852, kUpsideDown = 5853, kOffsetX = 5854, kOffsetY = 5855,
    kPrintableArea = 5856, kPaperBorder = 5857, kUnits = 5858, kSingleLine = 5859, kWriteLog = 5860,
    kLogFile = 5861, kBrowse = 5862, kHeight = 5863,
  };

  CKvPlotStampAdvanceDlg();
  void setRecord(CKvPlotstampMark* mark) { m_mark = mark; }

  CString tooltipOf(int id) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  afx_msg void OnUnitsChanged();
  afx_msg void OnBrowse();
  DECLARE_MESSAGE_MAP()

 private:
  void fillFonts();
  void addTooltips();
  void showUnitValues(int units);

  CKvPlotstampMark* m_mark = nullptr;
  int m_shownUnits = 0;
  // X offset, Y offset and height per unit: inches, millimetres, pixels.
  double m_values[3][3] = {};
  CComboBox m_location;
  CComboBox m_orientation;
  CComboBox m_font;
  CComboBox m_units;
  CKvSkewingEdit m_offsetX;
  CKvSkewingEdit m_offsetY;
  CKvFontHeightEdit m_height;
  CKvPathEdit m_logFile;
  CKvUiCmdToolTipCtrl m_toolTip;
};

#pragma GCC visibility pop
