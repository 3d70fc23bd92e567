/*
 * Declares five settings panels built on one pattern: the constructor hands the panel's template
 * number, the parent window and the configuration to CKvSettingsPanel, and the panel overrides
 * OnInitDialog. Four of them also declare DoDataExchange for their member controls and a message
 * map for user actions. The source and size panel goes further: it overrides isChanged and refresh
 * and owns a set of paper records.
 */
#pragma once
// The settings tree's media and printer panels: media type, media
// destination, paper source and size, print sequence and initialisation
// strings. The media panels serve plotter drivers; for a Windows printer
// they show their controls disabled.
#include "SettingsPanel.h"

#include <printcore/devices/PaperRecords.h>

#include <mfc/Controls.h>
#include <mfc/ListCtrl.h>

#include <memory>
#include <vector>

#pragma GCC visibility push(hidden)

class CKvMediaType : public CKvSettingsPanel {
 public:
  enum { IDD = 2000 };
  // Has to match the number of the list control in template 2000, because data exchange and
  // message maps find a control by its number alone.
  enum Control { kList = 5904 };
  CKvMediaType(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void onEntryClick(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  CListCtrl m_list;
};

class CKvMedia_Destination : public CKvSettingsPanel {
 public:
  enum { IDD = 2002 };
  enum Control { kList = 5905 };
  CKvMedia_Destination(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void onEntryClick(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  CListCtrl m_list;
};

class CKvMedia_Source_And_Size : public CKvSettingsPanel {
 public:
  enum { IDD = 2004 };
  enum Control {
    kSource = 5906, kWidth = 5907, kPapers = 5908, kButton = 5909, kPrintableArea = 5910, kSourceCaption = 5911,
    kWidthCaption = 5912, kPapersCaption = 5913,
  };
  CKvMedia_Source_And_Size(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}
  bool isChanged() const override;
  // Lets a caller that holds only a CKvSettingsPanel pointer reload the papers of this panel.
  void refresh() override { refreshPaperList(); }
  void refreshPaperList();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void onSourceChanged();
  afx_msg void onWidthChanged();
  afx_msg void onPaperClick(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void fillSources();
  void fillWidths();
  void showPrintableArea(int row);
  void clearPrintableArea();
  void updateLabel(const CString& paperName);

  CComboBox m_sources, m_widths;
  CListCtrl m_papers;
  // The vector owns the records. Each is allocated on its own, so its address stays the same when
  // the vector grows.
  std::vector<std::unique_ptr<Papersize>> m_records;  // one per list entry
  // List rows count from 0, so -1 can't be mistaken for a row.
  int m_paperAtOpening = -1;
};

class CKvPrinter_Sequence : public CKvSettingsPanel {
 public:
  enum { IDD = 2013 };
  enum Control { kSequence = 5914 };
  CKvPrinter_Sequence(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void onSequenceSelected();
  DECLARE_MESSAGE_MAP()

 private:
  CComboBox m_sequences;
};

// Reads and stores nothing: the strings have no place in the configuration.
class CKvPrinterString : public CKvSettingsPanel {
 public:
  enum { IDD = 2008 };
  enum Control { kInit = 5915, kTerminate = 5916, kPrefix = 5917, kInitLabel = 5918, kTerminateLabel = 5919, kPrefixLabel = 5920 };
  CKvPrinterString(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}

 protected:
  BOOL OnInitDialog() override;
};

#pragma GCC visibility pop
