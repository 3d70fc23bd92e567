/*
 * Runs the dialog that picks where changed plotter settings go. OnInitDialog turns the caller's
 * input fields into texts, a proposed path and a preselected button; the two click handlers keep
 * the path box enabled only while saving to a file is chosen. OnOK then derives the target path
 * and the temporary flag, which the caller reads after the dialog closes.
 */
#include "ModifyConfigFileDlg.h"

#include "../PrintdeskResources.h"
#include "../plot/PageSetupSupport.h"

#include <printcore/publish/PlotUtility.h>

#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

using pagesetup::loadText;

namespace {

// The first folder of "PrinterConfigDir" with a closing backslash; empty
// when the value cannot be read or names no folder.
CString firstConfigurationFolder() {
  OdArray<OdString> folders;
  if (PlotUtility::getenv(L"PrinterConfigDir", folders) != 5100 || folders.isEmpty()) return CString();
  CString folder = folders[0].c_str();
  if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
  return folder;
}

bool endsWithPc3(const CString& path) {
  // The case is ignored, so "A.PC3" passes; the length test keeps names under four characters out.
  return path.GetLength() >= 4 && path.Right(4).CompareNoCase(L".pc3") == 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKvModifyConfigFile, CKvUiDialog)
  ON_BN_CLICKED(CKvModifyConfigFile::kFirstChoice, &CKvModifyConfigFile::selectFirstChoice)
  ON_BN_CLICKED(CKvModifyConfigFile::kSaveToFile, &CKvModifyConfigFile::selectSaveToFile)
END_MESSAGE_MAP()

CKvModifyConfigFile::CKvModifyConfigFile() : CKvUiDialog(IDD, nullptr, printdesk::getPrintdeskresHandle()) {}

BOOL CKvModifyConfigFile::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  if (!newConfiguration) {
    SetDlgItemText(kExplanation, loadText(20355, L"已对 PC3 打印机配置文件做出修改。"));
    SetDlgItemText(kFirstChoice, loadText(20356, L"仅对当前打印应用修改(&A)"));
  }
  CheckRadioButton(kFirstChoice, kSaveToFile, kSaveToFile);
  const CString folder = firstConfigurationFolder();
  // Without a folder no path is proposed: the box is left as it is and saving to a file stays
  // selected.
  if (folder.IsEmpty()) return TRUE;
  CString name = fileName;
  // "A4.PC3" becomes "A4" here and "A4.pc3" in the proposed path.
  if (endsWithPc3(name)) name = name.Left(name.GetLength() - 4);
  SetDlgItemText(kPath, folder + name + L".pc3");
  CWnd* path = GetDlgItem(kPath);
  if (path) path->EnableWindow(FALSE);
  if (applyToThisPlot) {
    CheckRadioButton(kFirstChoice, kSaveToFile, kFirstChoice);
  } else {
    if (CWnd* first = GetDlgItem(kFirstChoice)) first->ShowWindow(SW_HIDE);
    if (path) path->EnableWindow(TRUE);
  }
  return TRUE;
}

void CKvModifyConfigFile::selectFirstChoice() {
  if (CWnd* path = GetDlgItem(kPath)) path->EnableWindow(FALSE);
}

void CKvModifyConfigFile::selectSaveToFile() {
  if (CWnd* path = GetDlgItem(kPath)) path->EnableWindow(TRUE);
}

void CKvModifyConfigFile::OnOK() {
  m_targetPath.Empty();
  m_temporary = false;
  if (IsDlgButtonChecked(kFirstChoice) == BST_CHECKED) {
    // For a stored configuration the first choice ends with an empty target and no temporary flag,
    // which tells the caller that no file was chosen.
    if (newConfiguration) {
      // A name that already ends in ".pc3" would get the extension twice.
      CString name = fileName;
      if (endsWithPc3(name)) name = name.Left(name.GetLength() - 4);
      m_targetPath = firstConfigurationFolder() + name + loadText(20357, L"(临时)") + L".pc3";
      m_temporary = true;
    }
  } else {
    CString path;
    GetDlgItemText(kPath, path);
    if (!endsWithPc3(path)) {
      if (CWnd* box = GetDlgItem(kPath)) {
        GotoDlgCtrl(box);
        box->SendMessage(EM_SETSEL, 0, -1);
      }
      // Returning before the base OnOK keeps the dialog open, with the rejected text selected for
      // retyping.
      return;
    }
    m_targetPath = path;
  }
  CKvUiDialog::OnOK();
}
