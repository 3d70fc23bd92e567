#pragma once
// The plot stamp settings in dialogs: CKvPlotStampCmd finds and loads the
// current settings file and shows CKvPlotStampDlg (template 594) on it,
// which writes the file on OK; CPreviewStampButton shows where the stamp
// goes. docs/printdesk.md lists the control ids.
#include "PlotStampEdits.h"

#include <printcore/publish/PlotstampMark.h>

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <host/ui/PxUiDialog.h>
#include <mfc/Controls.h>

#pragma GCC visibility push(hidden)

class CKvPlotStampCmd {
 public:
  virtual ~CKvPlotStampCmd() = default;
  // The flags go to loadDefaultPlotStampFile (create a missing file without
  // asking; reset an unreadable one). Its status when it fails; after OK
  // 5100 once "PSSFilename" names the file (kvedSetEnv's status when it
  // cannot be set); after Cancel -5002.
  int run(int createWithoutAsking, int rewriteOnError);
};

// A sample date in the corner the record names, turned as the stamp turns.
class CPreviewStampButton : public CButton {
 public:
  explicit CPreviewStampButton(CKvPlotstampMark* mark) : m_mark(mark) {}
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  CKvPlotstampMark* m_mark;
};

class CKvPlotStampDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvPlotStampDlg)

 public:
  enum { IDD = 594 };
  enum Control {
    kDrawingName = 5830, kLayoutName = 5831, kDateTime = 5832, kLoginName = 5833, kDeviceName = 5834,
    kPaperSize = 5835, kPlotScale = 5836, kBarcode = 5837, kQrCode = 5838, kUserField1 = 5839, kUserField2 = 5840,
    kPath = 5841, kPreview = 5842, kUserFields = 5843, kAdvanced = 5844, kLoad = 5845, kSaveAs = 5846,
  };

  explicit CKvPlotStampDlg(CKvPlotstampMark* mark);

  CString tooltipOf(int id) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  afx_msg void OnUserFields();
  afx_msg void OnAdvanced();
  afx_msg void OnLoad();
  afx_msg void OnSaveAs();
  DECLARE_MESSAGE_MAP()

 private:
  void fillFromRecord();
  void fillUserFieldCombos();
  void addTooltips();
  CString comboText(int id) const;
  CString pathFieldFileName() const;

  CKvPlotstampMark* m_mark;
  CComboBox m_userField1;
  CComboBox m_userField2;
  CKvPathEdit m_path;
  CPreviewStampButton m_preview;
  CKvUiCmdToolTipCtrl m_toolTip;
};

#pragma GCC visibility pop
