#pragma once
// The plot stamp's user-defined fields (template 596): a list of names and
// values whose values are edited in place, fields added through a small
// dialog (template 773) and deleted. OK replaces the record's table.
#include <printcore/publish/PlotstampMark.h>

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <host/ui/PxUiDialog.h>
#include <mfc/Controls.h>
#include <mfc/ListCtrl.h>

#include <memory>

#pragma GCC visibility push(hidden)

// The editor over a value cell; it keeps Enter, Escape, Delete and the Ctrl
// keys to itself, so that they do not end the dialog.
class CKvListCellEd : public CEdit {
 public:
  enum { kId = 1224 };
  CKvListCellEd(int row, int column, const CString& text) : m_row(row), m_column(column), m_initialText(text) {}
  BOOL PreTranslateMessage(MSG* msg) override;
  int row() const { return m_row; }
  int column() const { return m_column; }
  const CString& initialText() const { return m_initialText; }

 private:
  int m_row;
  int m_column;
  CString m_initialText;
};

// A list whose second column's cells are edited in place by a click.
class CKvListCtrlEx : public CListCtrl {
 public:
  ~CKvListCtrlEx() override;
  // Ends a running edit; its text is already in the cell.
  void endEdit();
  CKvListCellEd* editor() const { return m_editor.get(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void openEditor(int row);

  std::unique_ptr<CKvListCellEd> m_editor;
  int m_editedRow = -1;
  bool m_changed = false;
  DWORD m_editorStyle = 0;
};

class CKvPlotStampUserDefFieldDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvPlotStampUserDefFieldDlg)

 public:
  enum { IDD = 596 };
  enum Control { kList = 5870, kAdd = 5871, kDelete = 5872 };

  explicit CKvPlotStampUserDefFieldDlg(CKvPlotstampMark* mark);

  // Whether a row has the name, without regard to case.
  bool hasName(const CString& name) const;
  CString tooltipOf(int id) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  afx_msg void OnAdd();
  afx_msg void OnDelete();
  afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  CKvPlotstampMark* m_mark;
  CKvListCtrlEx m_list;
  CKvUiCmdToolTipCtrl m_toolTip;
};

// A new field's name and value.
class CKvDwgPropsAddProp : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvDwgPropsAddProp)

 public:
  enum { IDD = 773 };
  enum Control { kName = 5875, kValue = 5876 };

  explicit CKvDwgPropsAddProp(CKvPlotStampUserDefFieldDlg* fields);

  const CString& name() const { return m_name; }
  const CString& value() const { return m_value; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  afx_msg void OnValueFocus();
  DECLARE_MESSAGE_MAP()

 private:
  CString trimmedName() const;
  void backToName();

  CKvPlotStampUserDefFieldDlg* m_fields;
  CString m_name;
  CString m_value;
  CKvUiCmdToolTipCtrl m_toolTip;
};

#pragma GCC visibility pop
