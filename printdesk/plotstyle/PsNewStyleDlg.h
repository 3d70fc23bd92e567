#pragma once
// The new style dialog of the form view: a name for a style added or
// pasted, checked as it is typed. Template 2070 of printdeskres.
#include <host/ui/PxUiDialog.h>

#include <mfc/CString.h>

class KvPlotStyleTable;

#pragma GCC visibility push(hidden)

class CPsNewStyleDlg : public CKvUiDialog {
 public:
  enum { IDD = 2070 };
  enum Control { kName = 1410, kMessage = 1420 };

  CPsNewStyleDlg(KvPlotStyleTable* table, CWnd* parent);

  CString m_name;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnNameChange();
  DECLARE_MESSAGE_MAP()

 private:
  void check(const CString& name);
  KvPlotStyleTable* m_table;
  CString m_message;
};

// What is wrong with a style name (empty when nothing); `empty` tells an
// empty name, which has no message. Shared by the form view's rename.
CString plotStyleNameProblem(KvPlotStyleTable* table, const CString& trimmed, unsigned charactersId,
                             bool reservedByLayer);

#pragma GCC visibility pop
