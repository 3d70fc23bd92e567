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
  void ensurePmpFile();

  CListCtrl m_list;
  bool m_changed = false;
};

#pragma GCC visibility pop
