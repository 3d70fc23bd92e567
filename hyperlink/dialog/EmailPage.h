#pragma once
// The page "e-mail address": a "mailto:" address with an optional subject,
// and the addresses written since the host started.
#include <host/ui/PxUiDialog.h>
#include <mfc/Controls.h>

class CHyperLinkFrameBaseDlg;

class CHypLnkEmailDlg : public CKvUiDialog {
 public:
  explicit CHypLnkEmailDlg(CHyperLinkFrameBaseDlg* frame);

  void showInFrame();
  // A stored address: "address?subject=subject" (the subject optional).
  void setEmailAddress(const CString& text);
  // The page's address and subject into the dialog.
  void composeEmailLink();

  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  afx_msg void OnAddressChanged();
  afx_msg void OnSubjectChanged();
  afx_msg void OnRecentPicked();
  DECLARE_MESSAGE_MAP()

 private:
  CHyperLinkFrameBaseDlg* m_frame;
  CEdit m_addressEdit;
  CString m_emailText;
  CListBox m_recent;
  bool m_lastKeyDeletes = false;
};
