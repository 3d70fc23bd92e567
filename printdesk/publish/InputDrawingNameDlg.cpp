/*
 * Asks for another sheet name and accepts it only if it has no forbidden character and is not yet
 * in the publish list. OnNameChanged switches the OK button as the user types, and OnBnClickedOk
 * makes the final checks. A refused name keeps the dialog open with its text selected; an accepted
 * one replaces sheetName before the dialog ends.
 */
#include "InputDrawingNameDlg.h"


#include <printcore/publish/PublishManager.h>

#include <host/ui/KvUiMessageBox.h>
#include <moduleframe/ResText.h>

#include <mfc/Controls.h>
#include <mfc/WinMessages.h>

namespace {

const wchar_t kInvalidSheetCharacters[] = L"<>/\\\":?*|";

}  // namespace

IMPLEMENT_DYNAMIC(CKvInputDrawingNameDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvInputDrawingNameDlg, CKvUiDialog)
  ON_WM_SHOWWINDOW()
  ON_EN_CHANGE(CKvInputDrawingNameDlg::kNameId, &CKvInputDrawingNameDlg::OnNameChanged)
  ON_BN_CLICKED(IDOK, &CKvInputDrawingNameDlg::OnBnClickedOk)
END_MESSAGE_MAP()

CKvInputDrawingNameDlg::CKvInputDrawingNameDlg(CWnd* parent, HINSTANCE resources, PublishManager* manager,
                                               const OdString& proposed)
    : CKvUiDialog(IDD, parent, resources), sheetName(proposed), m_manager(manager) {}

CKvInputDrawingNameDlg::~CKvInputDrawingNameDlg() = default;

BOOL CKvInputDrawingNameDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  SetDlgItemText(kNameId, sheetName.c_str());
  // The proposed name is the one that clashed, so OK waits for an edit.
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
  return TRUE;
}

void CKvInputDrawingNameDlg::OnShowWindow(BOOL show, UINT status) {
  CKvUiDialog::OnShowWindow(show, status);
  // Focus is set once the window is being shown, after the initial focus chosen for OnInitDialog's
  // TRUE.
  focusName();
}

void CKvInputDrawingNameDlg::focusName() {
  CWnd* edit = GetDlgItem(kNameId);
  if (!edit) return;
  edit->SetFocus();
  // The range 0 to -1 selects the whole text, so typing replaces it.
  edit->SendMessage(EM_SETSEL, 0, -1);
  edit->SendMessage(EM_SCROLLCARET);
}

// Only a name that is new in more than letter case can be confirmed.
void CKvInputDrawingNameDlg::OnNameChanged() {
  CString text;
  GetDlgItemText(kNameId, text);
  text.Trim();
  const bool usable = !text.IsEmpty() && text.CompareNoCase(sheetName.c_str()) != 0;
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(usable);
}

void CKvInputDrawingNameDlg::OnBnClickedOk() {
  CString text;
  GetDlgItemText(kNameId, text);
  text.Trim();
  const CString caption = ResText(20164, L"错误").load();
  CString message;
  // FindOneOf gives the first match's index or -1: "A/B" gives 1 and is refused.
  if (text.FindOneOf(kInvalidSheetCharacters) >= 0) {
    message.Format(ResText(20163, L"图纸名中包含无效字符：%s。\n图纸名中不能包含下列字符：%s").load(),
                   text.GetString(), kInvalidSheetCharacters);
  } else if (m_manager && m_manager->hasRecord(OdString(text.GetString()))) {
    message.Format(ResText(20165, L"%s\n此图纸名已存在。").load(), text.GetString());
  } else {
    sheetName = text.GetString();
    EndDialog(IDOK);
    return;
  }
  KvUiMessageBox(message, caption, MB_ICONERROR);
  focusName();
}
