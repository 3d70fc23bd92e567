#pragma once
// The plot dialog of PLOT, PSETUP and the host's page setup callback: the
// page setup dialog (template 597 of printdeskres) with a list of page
// setups to start from, copies, plotting to a file, the plot stamp and
// background switches, saving to the layout, more or fewer options and a
// preview that can turn into the plot. It does not plot: after IDOK its
// owner reads copies, plot to file, the file name and plot not done.
#include "PageSetupDlg.h"

#include <host/ui/PxUiDialog.h>
#include <mfc/Controls.h>

#include <drawing/DbObject.h>
#include <drawing/GePoint3d.h>
#include <drawing/GePoint3dArray.h>

#pragma GCC visibility push(hidden)

class CKvPlotDlg : public CKvPageSetupDlg {
  DECLARE_DYNAMIC(CKvPlotDlg)

 public:
  enum { IDD = 597 };
  enum PlotControl {
    kPageSetupList = 759, kCopies = 760, kMoreOptions = 761, kExtraMarker = 771, kExtraGroup = 772,
    kCopiesSpin = 765, kStampSettings = 766, kBackground = 767, kPlotToFile = 768, kStampOn = 769,
    kApplyToLayout = 770, kAddPageSetup = 786, kSaveToLayout = 1324,
  };
  // The plot dialog's own mode: PLOT plots, PSETUP and the callback only
  // set the page up.
  enum PlotMode { kPlotMode = 0, kPageSetupMode = 1 };

  explicit CKvPlotDlg(CWnd* parent = nullptr);
  ~CKvPlotDlg() override;

  void setPlotMode(int mode) { m_plotMode = mode; }
  int copies() const { return m_copies; }
  bool plotToFile() const { return m_plotToFile; }
  const CString& fileName() const { return m_fileName; }
  bool plotNotDone() const { return m_plotNotDone; }
  bool collapsed() const { return m_collapsed; }
  PlotUtility::PlotLayout& workingRecord() { return m_working; }

  // The name of a new page setup: the first free "设置%d" of the drawing.
  CString proposePageSetupName() const;

  void onDeviceChanged() override;
  bool updateTitle() override;
  bool allowsPlotOnlyChanges() override { return true; }
  void onDeviceInfoUpdated(int update) override;
  void onDeviceUnavailable() override;
  bool noteChangeAgainstReference(int bits) override;
  bool noteChangeAgainstPrevious(int bits) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  afx_msg void OnAddPageSetup();
  afx_msg void OnBackgroundClicked() {}
  afx_msg void OnPlotToFileClicked();
  afx_msg void OnStampClicked();
  afx_msg void OnMoreOptions();
  afx_msg void OnPlotOk();
  afx_msg void OnStampSettings();
  afx_msg void OnPageSetupListChange();
  afx_msg void OnCopiesSpin(NMHDR* header, LRESULT* result);
  afx_msg void OnApplyToLayout();
  afx_msg void OnPlotPreview();
  afx_msg void OnCopiesKillFocus();

  DECLARE_MESSAGE_MAP()

 private:
  void fillPageSetupList(bool selectLastNamed);
  void togglePlotDialogSize(bool flip);
  void setMoreOptionsTip();
  void updatePlotToFileControls(int update);
  bool applyToLayout();
  void reportUnsavedLayout();
  bool confirmPlotScale();
  // The file to plot to, or false (plot not done, the dialog stays open).
  bool chooseFile();
  void saveLastPlotOptions();
  void endPendingEditorCommand();
  void onPlotDialogOk();
  void showStampButton();
  bool isEntryText(int row, unsigned textId, const wchar_t* text) const;

  CButton m_moreOptions;
  CButton m_stampSettings;
  CComboBox m_pageSetupList;
  int m_plotMode = kPlotMode;
  int m_copies = 1;
  bool m_collapsed = true;
  bool m_plotNotDone = false;
  bool m_previousPlotEntry = false;
  bool m_editorCommandPending = false;
  bool m_plotToFile = false;
  CString m_fileName;
  bool m_skipScaleConfirmation = false;
};

// The add page setup dialog: the name of a named page setup made from the
// plot dialog's settings. Template 587.
class CKvAddPlotPageDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvAddPlotPageDlg)

 public:
  enum { IDD = 587 };
  static constexpr int kNameId = 600;

  explicit CKvAddPlotPageDlg(const CString& proposed);

  CString name() const { return m_name; }
  // Cleared when the user declined to redefine a page setup of that name.
  bool accepted() const { return m_accepted; }
  // Refuses empty names and the 13 characters, asks before redefining.
  bool validatePageSetupName();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnNameChange();

  DECLARE_MESSAGE_MAP()

 private:
  CString m_name;
  bool m_accepted = true;
  CKvUiCmdToolTipCtrl m_toolTip;
};

// The record's object list before a plot or preview: for the model space
// of the current drawing, the objects the current view shows in the plot
// area in draw order (the engine draws only those of a window plot); empty
// for any other record.
void collectModelSpacePlotObjects(PlotUtility::PlotLayout& record);
// The plot area of a model-space record as two UCS corners, one unit of
// the display wider on every side; false when the area cannot be had.
bool modelSpacePlotArea(const PlotUtility::PlotLayout& record, OdGePoint3d corners[2]);
// The objects in the window of the first two world points, in draw order:
// 0; 2 without a current document's view, 3 for fewer than two points.
// Points closer than the tolerance make a pick.
int selectObjectsInWindow(const OdGePoint3dArray& points, double tolerance, OdDbObjectIdArray& ids);

#pragma GCC visibility pop
