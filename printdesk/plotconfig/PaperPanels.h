#pragma once
// The settings tree's paper size panels: the configuration's custom papers
// (added and edited through the custom paper size wizard).
#include "SettingsPanel.h"

#include <printcore/devices/PaperRecords.h>

#include <mfc/ListCtrl.h>

#include <memory>
#include <vector>

#pragma GCC visibility push(hidden)

class CKvCustom_PaperSize : public CKvSettingsPanel {
 public:
  enum { IDD = 2020 };
  enum Control { kList = 1006, kAdd = 1047, kDelete = 1048, kEdit = 1051, kSize = 1123, kPrintableArea = 1122 };
  CKvCustom_PaperSize(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}
  bool isChanged() const override { return m_changed; }
  void refresh() override { refreshCustomPaperPanel(); }
  void refreshCustomPaperPanel();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void addCustomPaper();
  afx_msg void editCustomPaper();
  afx_msg void deleteCustomPaper();
  afx_msg void onListClick(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void fillCustomPaperList();
  void showPaperDetails();
  void prepareNewPaper();
  void addPaperToList();
  int selectedEntry() const;
  void enableDetails(bool on);
  // The wizard run in `mode` on the working paper: whether it finished.
  bool runWizard(const wchar_t* caption, int mode);
  Papersize* recordOf(int row) const;

  CListCtrl m_list;
  bool m_changed = false;
  std::vector<std::unique_ptr<Papersize>> m_records;  // owned; list entries point into them
};

// Which papers the plot and page setup dialogs offer: an unticked paper is
// hidden. The first change gives a configuration without PMP file one.
class CKvFilter_PaperSize : public CKvSettingsPanel {
 public:
  enum { IDD = 2026 };
  enum Control {
    kList = 1041, kSources = 1145, kWidths = 1146, kCheckAll = 1149, kUncheckAll = 1150, kSourcesCaption = 1142,
    kWidthsCaption = 1143,
  };
  CKvFilter_PaperSize(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}
  bool isChanged() const override { return m_changed; }
  void refresh() override { refreshFilterPanel(); }
  void refreshFilterPanel();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void checkAllPapers();
  afx_msg void uncheckAllPapers();
  afx_msg void onFilterListClick(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void fillFilterList();
  void setPaperHidden(int row, bool hidden);
  // False when the user refused the PMP file it needs.
  bool ensurePmpFile();

  CListCtrl m_list;
  bool m_changed = false;
};

// The printable area of a standard paper, changed through the wizard; the
// change lives in the PMP file as a modified standard paper.
class CKvModifyPaperSize : public CKvSettingsPanel {
 public:
  enum { IDD = 2023 };
  enum Control { kList = 1006, kModify = 1052, kSize = 1123, kMargins = 1122 };
  CKvModifyPaperSize(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}
  bool isChanged() const override { return m_changed; }
  void refresh() override { refreshPaperSizes(); }
  void refreshPaperSizes();
  void fillPaperList();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void modifyPaper();
  afx_msg void onListClick(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void showDetails();
  Papersize* selectedRecord();

  CListCtrl m_list;
  std::vector<std::unique_ptr<Papersize>> m_records;
  bool m_changed = false;
};

// The plotter calibration: its wizard runs for Windows printers only.
class CKvPlot_Adjust : public CKvSettingsPanel {
 public:
  enum { IDD = 2019 };
  enum Control { kCalibrate = 1054 };
  CKvPlot_Adjust(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}
  bool isChanged() const override { return m_changed; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void calibrate();
  DECLARE_MESSAGE_MAP()

 private:
  bool m_changed = false;
};

// The PMP file: attach one, save the paper data as one, or detach it.
class CKvUserdef_PMP : public CKvSettingsPanel {
 public:
  enum { IDD = 2018 };
  enum Control { kCurrent = 1037, kAttach = 1038, kSaveAs = 1039, kDetach = 1043 };
  CKvUserdef_PMP(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}
  bool isChanged() const override;
  void refresh() override { refreshPmpFile(); }
  void refreshPmpFile();

 protected:
  BOOL OnInitDialog() override;
  afx_msg void attachPmpFile();
  afx_msg void savePmpFileAs();
  afx_msg void detachPmpFile();
  DECLARE_MESSAGE_MAP()

 private:
  void showCurrentFile();
  CString m_remembered;
};

#pragma GCC visibility pop
