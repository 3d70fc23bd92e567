#pragma once
// The lineweight dialog of the form view: the table's lineweights edited
// in place, sorted, and shown in millimetres or inches. Template 584 of
// printdeskres.
#include <host/ui/PxUiDialog.h>

#include <mfc/CString.h>
#include <mfc/ImageList.h>
#include <mfc/ListCtrl.h>

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <vector>

#pragma GCC visibility push(hidden)

class CPsEditLineWeightDlg : public CKvUiDialog {
 public:
  enum { IDD = 584 };
  enum Control { kList = 1604, kMillimetres = 1605, kInches = 1606, kEdit = 2001, kSort = 1603 };
  struct Entry {
    double millimetres;
    int original;  // index before sorting
    int position;
    bool inUse;
  };

  explicit CPsEditLineWeightDlg(CWnd* parent);

  std::vector<Entry> m_entries;
  bool m_inches = false;
  int m_comboSelection = 0;
  bool m_changed = false;

  // Whether a typed value is a lineweight: 0 to 200 mm, or its inches.
  static bool acceptable(const CString& text, bool inches, double& millimetres);
  // The tooltip of a control; empty when it has none.
  CString tooltipOf(int id) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnEdit();
  afx_msg void OnSort();
  afx_msg void OnUnits();
  afx_msg void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  CString valueText(double millimetres) const;
  void rewriteRows();
  void showRefusal();
  // True when the edit still holds the text the row had as editing began.
  bool unchangedText(const CString& typed) const;
  // Validates a label still being edited before the dialog closes.
  bool closeEditing();

  // Column 1 of the row: the in-use mark, or none.
  void showInUse(int row);

  CListCtrl m_list;
  CImageList m_images;
  CKvUiCmdToolTipCtrl m_toolTip;
  int m_firstSelected = -1;
  bool m_handlingInvalid = false;
  CString m_textBeforeEditing;
};

#pragma GCC visibility pop
