#pragma once
// The modal dialogs of the materials palette: create a material, resolve
// a name that is taken, rename the current material and change its
// description. Each works on panelDatabase and leaves the panel showing
// the result.
#include <mfc/CString.h>
#include <mfc/Dialog.h>

#pragma GCC visibility push(hidden)

class CKvCreateMaterialDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 112;
  explicit CKvCreateMaterialDialog(CWnd* parent = nullptr) : CDialog(kTemplateId, parent) {}

  CString name;
  CString description;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

class CKvMaterialNameConflictDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 113;
  CKvMaterialNameConflictDlg(CWnd* parent, const wchar_t* requestedName, const wchar_t* description)
      : CDialog(kTemplateId, parent), requestedName(requestedName), description(description) {}

  CString requestedName;
  CString description;
  CString messageText;
  CString proposedName;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnUseProposedName();
  afx_msg void OnReplaceExisting();
  DECLARE_MESSAGE_MAP()
};

class CEditMaterialDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 112;
  explicit CEditMaterialDlg(CWnd* parent, const wchar_t* currentName)
      : CDialog(kTemplateId, parent), name(currentName), oldName(currentName) {}

  CString name;
  CString description;
  CString oldName;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

// Run with materialres as MFC's resource module meanwhile.
void ShowCreateMaterialDialog(CWnd* parent);
void ShowEditMaterialDialog(CWnd* parent);

#pragma GCC visibility pop
