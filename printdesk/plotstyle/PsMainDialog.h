#pragma once
// The plot style table editor: one table file (".ctb", ".stb", or a pen
// settings file ".pcp" saved as a new table) in a modal dialog with a
// general tab and a form view of its styles. Edits go into a working copy
// of the table; the table as opened tells whether anything changed. Every
// read and write goes through the host's plot style table service.
// Template 577 of printdeskres; docs/printdesk.md lists its control ids.
#include "PlotStyleSupport.h"
#include "PsGridView.h"

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <host/ui/PxUiTab.h>

#include <mfc/CString.h>

#pragma GCC visibility push(hidden)

class CPsMainDialog;

// The general tab: description, file information, the scaling of non-ISO
// patterns and the drop of the legacy colour mapping.
class CPsNormalView : public CKvUiTabChildDialog {
 public:
  enum { IDD = 578 };
  enum Control {
    kIcon = 1004, kDescription = 1012, kFileName = 1022, kPath = 1038, kStyleCount = 1037, kVersion = 2006,
    kKind = 1040, kScaleNonIso = 1002, kScaleFactor = 1003, kDropMapping = 2381,
  };

  explicit CPsNormalView(CPsMainDialog* editor);

  // Fills the controls from the tables (also the refresh after a save as).
  void refresh();
  // The scale factor as the control holds it; false when its text is no number.
  bool readScaleFactor();
  // The tooltip of a control; empty when it has none.
  CString tooltipOf(int id) const;

  double m_scaleFactor = 1.0;
  bool m_mappingDropped = false;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;

  afx_msg void OnScaleNonIso();
  afx_msg void OnDropMapping();
  DECLARE_MESSAGE_MAP()

 private:
  CPsMainDialog* m_editor;
  CKvUiCmdToolTipCtrl m_toolTip;
};

class CPsMainDialog : public CKvUiTabMainDialog {
 public:
  enum { IDD = 577 };
  enum Control { kTab = 1000 };
  // What a close did with the table.
  enum class CloseSave { kSaved, kNotSaved, kStayOpen };

  // Opens the table file (a new table of PSTYLEMODE's kind when it cannot
  // be opened and does not exist).
  explicit CPsMainDialog(const CString& path);
  // Takes a table already made as the opened one; the path is not read and
  // the first save creates it.
  CPsMainDialog(KvPlotStyleTable* made, const CString& path);
  ~CPsMainDialog() override;

  // False when no table could be had: the editor should not be shown.
  bool hasTable() const { return m_opened && m_copy; }
  // The file exists but the service could not read it: it is not shown,
  // so that no save replaces it with an empty table.
  bool unreadable() const { return m_unreadable; }
  // Whether the editor can be shown; a file it could not read is named to
  // the user, so that Edit never silently does nothing.
  bool readyToShow() const;
  KvPlotStyleTable* openedTable() const { return m_opened.get(); }
  KvPlotStyleTable* workingCopy() const { return m_copy.get(); }
  const CString& path() const { return m_path; }
  void setPath(const CString& path) { m_path = path; }
  // The last save's path and whether it succeeded.
  const CString& lastSavedPath() const { return m_lastSavedPath; }
  // Whether the last save tried could not write its file.
  bool lastSaveFailed() const { return m_lastSaveFailed; }

  // Releases both tables and opens the path again.
  void openPath(const CString& path);
  // Writes the general tab's settings into the copy and saves it.
  bool saveTo(const CString& path);
  void refreshTitle();
  void refreshGeneralTab() { m_normal.refresh(); }
  bool mappingDropped() const { return m_normal.m_mappingDropped; }
  void setMappingDropped(bool dropped) { m_normal.m_mappingDropped = dropped; }
  // Whether the copy or the general tab differs from the table as opened.
  bool isModified();
  CPsNormalView& generalTab() { return m_normal; }
  CPsGridView& formView() { return m_grid; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  bool checkScale();
  // Saves as OK does: a pen settings file asks for a new table's name.
  CloseSave saveForClose();
  bool tablesDiffer() const;

  CPxUiTab m_tab;
  CPsNormalView m_normal;
  CPsGridView m_grid;
  PlotStyleTablePtr m_opened;
  PlotStyleTablePtr m_copy;
  CString m_path;
  CString m_lastSavedPath;
  bool m_lastSaveFailed = false;
  bool m_unreadable = false;
};

// The export of the same name: the editor on a file, run modally;
// `saveFailed` tells whether it closed after a save that could not write.
int callPlotstyleEdit(CWnd** mainWindow, const CString& fileName, bool* saveFailed = nullptr);

#pragma GCC visibility pop
