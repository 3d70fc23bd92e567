/*
 * Asks for a password twice and hands it back through the password member once both entries agree.
 * The caller sets kind, the preset and lock before the dialog opens; initialisation turns them
 * into texts and field states. The OK step reads both fields again and either keeps the dialog
 * open, cancels it or stores the password and closes.
 */
#include "PublishPasswordDlg.h"

#include <host/ui/KvUiMessageBox.h>
#include <moduleframe/ResText.h>

IMPLEMENT_DYNAMIC(CKvPublishPasswordDialog, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvPublishPasswordDialog, CKvUiDialog)
  ON_BN_CLICKED(IDOK, &CKvPublishPasswordDialog::OnBnClickedOk)
END_MESSAGE_MAP()

CKvPublishPasswordDialog::CKvPublishPasswordDialog(CWnd*, HINSTANCE resources)
    : CKvUiDialog(IDD, nullptr, resources) {}

CKvPublishPasswordDialog::~CKvPublishPasswordDialog() = default;

BOOL CKvPublishPasswordDialog::OnInitDialog() {
  // The host dialog's own initialisation is not wanted here: only the
  // fields of this dialog are set up.
  CString text;
  text.Format(ResText(21006, L"%s Password").load(), outputWord());
  SetWindowText(text);
  text.Format(ResText(21007, L"Password or phrase to open published %s:").load(), outputWord());
  SetDlgItemText(kPasswordLabelId, text);
  if (!password.IsEmpty()) SetDlgItemText(kPasswordId, password);
  // Disabling the field does not stop OK from reading its text, so with lock set the confirmation
  // is compared with the preset.
  if (CWnd* first = GetDlgItem(kPasswordId)) first->EnableWindow(lock == 0);
  SetDlgItemText(kConfirmLabelId, ResText(21008, L"&Reenter password to protect this drawing set:").load());
  text.Format(ResText(21009, L"Caution: If you lose or forget the password, it cannot be recovered. It is advisable "
                             L"to keep a list of passwords and their corresponding file names in a safe place. %s "
                             L"passwords are case sensitive.")
                  .load(),
              outputWord());
  SetDlgItemText(kCautionId, text);
  return TRUE;
}

void CKvPublishPasswordDialog::OnBnClickedOk() {
  CString first;
  CString second;
  GetDlgItemText(kPasswordId, first);
  GetDlgItemText(kConfirmId, second);
  // Only two empty fields count as no password; one empty and one filled field fall through to the
  // mismatch below.
  if (first.IsEmpty() && second.IsEmpty()) {
    ResText caption(21012, L"Password");
    ResText message(21013,
                    L"You have not specified any characters for this DWF password.\nPasswords must contain at least "
                    L"one character.\nClick OK to enter one or more characters to password protect this DWF,\nor "
                    L"click Cancel to exit without applying a password.");
    // OK in the message returns to the open dialog, while Cancel gives up the whole dialog and
    // leaves the password member as it was.
    if (KvUiMessageBox(message.load(), caption.load(), MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL) OnCancel();
    return;
  }
  // The comparison is case sensitive: Abc and abc do not match, and the dialog stays open with
  // both entries in place.
  if (first != second) {
    ResText caption(21010, L"Password Match");
    ResText message(21011, L"The password confirmation did not match.");
    KvUiMessageBox(message.load(), caption.load(), MB_ICONINFORMATION);
    return;
  }
  // Stored only after both checks, so the caller must read this member only when DoModal returned
  // IDOK.
  password = first;
  OnOK();
}
