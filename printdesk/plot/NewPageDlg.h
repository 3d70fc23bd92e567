#pragma once
// The new page setup dialog: the name of a new named page setup and what
// it starts with (nothing, the default output device, the previous plot,
// or a layout or named page setup). It writes nothing to the drawing; the
// page setup manager makes the page setup from the answer. Template 589 of
// printdeskres.
#include <host/ui/PxUiDialog.h>
#include <mfc/ListCtrl.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

class OdDbDatabase;

#pragma GCC visibility push(hidden)

class CKvNewPageDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvNewPageDlg)

 public:
  enum { IDD = 589 };
  static constexpr int kNameId = 1002;
  static constexpr int kListId = 1004;
  static constexpr int kMaxPageSetupName = 255;
  // What the page setup starts with.
  enum Start { kFromSettings = 0, kFromPreviousPlot = 1, kFromDefaultDevice = 2, kFromNothing = 3 };

  CKvNewPageDlg();
  ~CKvNewPageDlg() override;

  // The row to select at opening ("<无>" when nothing else was selected).
  void setPreselect(const CString& text) { m_preselect = text; }
  // Mode 1: a sheet-set drawing in its own database.
  void setMode(int mode) { m_mode = mode; }
  void setDatabase(OdDbDatabase* database) { m_database = database; }

  CString newName() const { return m_newName; }
  int start() const { return m_start; }
  OdDbObjectId sourceId() const { return m_sourceId; }

  // The default name: the first of 设置1, 设置2 ... not among the page
  // setups of the drawing (exact comparison); empty when one cannot be read.
  CString defaultName() const;
  // Names in the order of the integer their leading digits read as.
  static void sortByLeadingNumber(OdArray<OdString>& names);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnListItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnListClick(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  OdDbDatabase* targetDatabase() const;
  void fillList();
  void refuseName(unsigned textId, const wchar_t* text, unsigned captionId, const wchar_t* caption);

  CListCtrl m_list;
  CString m_preselect;
  CString m_newName;
  int m_start = kFromNothing;
  OdDbObjectId m_sourceId;
  int m_lastChanged = 0;
  int m_mode = 0;
  OdDbDatabase* m_database = nullptr;
};

#pragma GCC visibility pop
