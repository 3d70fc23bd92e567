#pragma once
// The password of published DWF or PDF output, entered twice. It stores
// nothing: the caller takes the confirmed password from the dialog after
// OK. Template 21000 of printdeskres.
#include <host/ui/PxUiDialog.h>

#pragma GCC visibility push(hidden)

class CKvPublishPasswordDialog : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvPublishPasswordDialog)

 public:
  enum { IDD = 21000 };
  static constexpr int kPasswordId = 21001;
  static constexpr int kConfirmId = 21002;
  static constexpr int kPasswordLabelId = 21003;
  static constexpr int kConfirmLabelId = 21004;
  static constexpr int kCautionId = 21005;
  // The output the password protects: 0 PDF, any other DWF.
  enum Kind { kPdf = 0, kDwf = 1 };

  // The first argument is not used.
  CKvPublishPasswordDialog(CWnd* unused, HINSTANCE resources);
  ~CKvPublishPasswordDialog() override;

  int kind = kPdf;
  // The preset shown in the first field; after OK the confirmed password.
  CString password;
  // Set: the first field cannot be edited, only the confirmation typed.
  int lock = 0;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnBnClickedOk();
  DECLARE_MESSAGE_MAP()

 private:
  const wchar_t* outputWord() const { return kind != kPdf ? L"DWF" : L"PDF"; }
};

#pragma GCC visibility pop
