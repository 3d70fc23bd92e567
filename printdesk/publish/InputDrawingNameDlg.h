#pragma once
// The sheet name prompt: a drawing added to the publish list would give a
// sheet a name the list already holds, and the user gives another one.
// Template 2034 of printdeskres.
#include <host/ui/PxUiDialog.h>

#include <drawing/OdString.h>

class PublishManager;

#pragma GCC visibility push(hidden)

class CKvInputDrawingNameDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvInputDrawingNameDlg)

 public:
  enum { IDD = 2034 };
  static constexpr int kNameId = 829;

  // manager: the publish list the name must be new to (not owned).
  CKvInputDrawingNameDlg(CWnd* parent, HINSTANCE resources, PublishManager* manager, const OdString& proposed);
  ~CKvInputDrawingNameDlg() override;

  // The proposed name; after OK the accepted one, trimmed.
  OdString sheetName;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnNameChanged();
  afx_msg void OnBnClickedOk();
  DECLARE_MESSAGE_MAP()

 private:
  void focusName();

  PublishManager* m_manager;
};

#pragma GCC visibility pop
