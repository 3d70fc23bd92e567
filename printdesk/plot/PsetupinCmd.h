#pragma once
// Page setup import: PSETUPIN and the page setup manager's Import pick
// page setups of another drawing in a dialog (template 593);
// -PSETUPIN names them with wildcards at the command line. Both take the
// source file the same way and copy page setups the same way, asking
// before one replaces another of the same name.
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <host/ui/PxUiDialog.h>
#include <mfc/CString.h>
#include <mfc/ListCtrl.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbObjectId.h>

class CWnd;

#pragma GCC visibility push(hidden)

// A drawing file read into a new database; null when it cannot be read.
OdDbDatabasePtr readDrawingFile(const wchar_t* path);
// No page setup came from the drawing shown by that name: the run of a
// script fails, as for a drawing OPEN cannot open.
void noteNoPageSetupsImported(const CString& shown);

class CKvPsetupinCmd {
 public:
  // A null target is the current document's drawing; the parent is the
  // window that started the import (null for the command).
  CKvPsetupinCmd(CWnd* parent, OdDbDatabase* target);
  virtual ~CKvPsetupinCmd() = default;

  // Asks for the source file, at the command line or in the file dialog,
  // and imports from it.
  void selectSourceDrawing();
  void browseSourceDrawing();
  // Copies one page setup of the source into the target: a page setup of
  // the same name is replaced only when confirmReplace agrees, and only
  // once the new one is in place; what is not imported is said.
  void importPageSetup(const OdDbObjectId& sourceId);

 protected:
  // Reads the source and lets the user choose what to import.
  virtual void importFromFile(const OdString& path);
  // 5100 when the page setup of that name may be replaced.
  virtual int confirmReplace(const OdString& name, const OdDbObjectId& existing, bool existingIsModel);

  OdDbDatabase* target();

  CString m_templateFilterText;
  OdDbDatabase* m_targetDatabase;
  CWnd* m_parentWindow;
};

// PSETUPIN and the manager's Import: 5100.
int runPsetupinCmd(CWnd* parent, OdDbDatabase* target);

class CSetupinDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CSetupinDlg)

 public:
  enum { IDD = 593 };
  enum Control {
    kList = 717, kSourcePath = 718, kDeviceName = 719, kDeviceType = 720, kPaperSize = 721, kWhere = 722,
    kDescription = 723, kSourceLabel = 4728, kListGroup = 4719, kHelp = 9,
  };

  CSetupinDlg(CWnd* parent, const OdString& sourcePath);

  void setOffered(const OdDbObjectIdArray& ids);
  // The page setups chosen on OK, in the order offered.
  const OdArray<int>& importFlags() const { return m_importFlags; }
  const OdDbObjectIdArray& pageSetupIds() const { return m_pageSetupIds; }
  CString tooltipOf(int id) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnListClick(NMHDR* header, LRESULT* result);
  afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
  afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void fillList();
  void updateDetails();
  void updateToolTips();
  OdDbObjectId idOfRow(int row) const;
  void flag(const OdDbObjectId& id);

  OdString m_sourcePath;
  OdArray<int> m_importFlags;
  CKvUiCmdToolTipCtrl m_toolTip;
  OdDbObjectIdArray m_pageSetupIds;
  CListCtrl m_list;
  bool m_sortNameAscending = false;
  bool m_sortTypeAscending = true;
  int m_lastItem = 0;
};

#pragma GCC visibility pop
