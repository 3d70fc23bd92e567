#pragma once
// Plot style assignment in a drawing of named plot styles: the current plot
// style of new objects (CPLOTSTYLE) and the plot style of selected objects,
// each with the current layout's plot style table, chosen in a dialog;
// PLOTSTYLE at the keyboard and the host's plot style hooks open them.
// Templates 598 and 599 of printdeskres.
#include <host/ui/PxUiDialog.h>

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <mfc/CString.h>
#include <mfc/Controls.h>

#include <drawing/OdArray.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdString.h>

#pragma GCC visibility push(hidden)

// What both dialogs share: the table list, the attached-to line and the editor button.
class CKvPlotStyleDlgBase : public CKvUiDialog {
 public:
  CKvPlotStyleDlgBase(UINT templateId, int tableList);

  // The tooltip of a control; empty when it has none.
  CString tooltipOf(int id) const;

 protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  // The tooltip control made when first asked, with the tip on the control.
  void addTip(int id, unsigned textId, const wchar_t* text);
  CKvUiCmdToolTipCtrl m_toolTip;

  // "无" and every named table the host lists (no pen settings files).
  void fillStyleTableList();
  void showAttachedTo();
  // The selected table's name, without a missing marker; empty for "无".
  CString selectedTable() const;
  // The table of the selected entry in the plot style table editor.
  void editStyleTable();
  virtual void refillStyles() = 0;

  CComboBox m_tables;
  OdArray<OdString> m_folders;
  bool m_foldersRead = false;
  // The unreadable table last told of: refilling the lists does not tell again.
  OdString m_toldUnreadable;
  int m_tableList;
};

class CKvPlotstyleMainDlg : public CKvPlotStyleDlgBase {
 public:
  enum { IDD = 598 };
  enum Control { kTables = 795, kCurrent = 796, kStyles = 797, kAttached = 798, kEditor = 799 };
  CKvPlotstyleMainDlg();
  // The text of the style entry selected last, as listed.
  const CString& currentStyle() const { return m_currentStyle; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnTableChange();
  afx_msg void OnStyleChange();
  afx_msg void OnEditor();
  DECLARE_MESSAGE_MAP()

 private:
  void refillStyles() override;
  CListBox m_styles;
  CString m_currentStyle;
};

class CKvSelectPlotstyleDlg : public CKvPlotStyleDlgBase {
 public:
  enum { IDD = 599 };
  enum Control { kStyles = 802, kTables = 803, kAttached = 798, kOld = 805, kNew = 806, kEditor = 808 };
  CKvSelectPlotstyleDlg(const OdDbObjectIdArray& ids, const CString& initialName, int flag);
  // The style the objects were given (OK only).
  const CString& resultStyle() const { return m_result; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnTableChange();
  afx_msg void OnStyleChange();
  afx_msg void OnEditor();
  DECLARE_MESSAGE_MAP()

 private:
  void refillStyles() override;
  // The objects' common plot style name, "<多种>" when they differ.
  CString objectsPlotStyle(bool& varies) const;
  CListBox m_styles;
  OdDbObjectIdArray m_ids;
  CString m_initialName;
  // Handed over by the caller and kept; the dialog does not act on it.
  [[maybe_unused]] int m_flag;
  CString m_result;
};

// 5100 when the dialog ended with OK, -5002 when cancelled, -5003 in a
// drawing whose plot styles follow the colours.
int runCurrentPlotStyleDialog();
// The host's hooks: the select dialog without objects, the current style dialog.
bool plotStyleDialogService(const wchar_t* initialName, int flag, wchar_t** result);
bool currentPlotStyleDialogService(wchar_t** result);
void installPlotStyleHooks();
void removePlotStyleHooks();

#pragma GCC visibility pop
