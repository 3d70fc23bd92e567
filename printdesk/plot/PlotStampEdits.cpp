/*
 * Checks the text of the stamp dialogs' edit fields. Losing the focus, or a call to validate,
 * hands the window text to validateText of the concrete class, which ends in showAccepted for a
 * good text or in a message and refuse for a bad one. m_accepted links the two paths: it is what a
 * refusal puts back.
 */
#include "PlotStampEdits.h"

#include "PageSetupSupport.h"
#include "PlotStampSettings.h"

#include <host/AppFolders.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/WinMessages.h>
#include <win32/Files.h>

#include <cmath>

BEGIN_MESSAGE_MAP(CKvPlotStampEdit, CEdit)
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

bool CKvPlotStampEdit::validate() {
  CString text;
  GetWindowText(text);
  return validateText(text);
}

// Works before the window exists too: the text is then just remembered.
void CKvPlotStampEdit::showAccepted(const CString& text) {
  m_accepted = text;
  if (GetSafeHwnd()) SetWindowText(text);
}

void CKvPlotStampEdit::refuse() {
  SetWindowText(m_accepted);
  SetFocus();
  SetSel(0, -1);
}

void CKvPlotStampEdit::OnKillFocus(CWnd* next) {
  CEdit::OnKillFocus(next);
  if (!m_validating) return;
  // Off meanwhile: the message a refusal shows takes the focus too.
  m_validating = false;
  validate();
  m_validating = true;
}

void CKvNumEdit::setValue(double value) {
  m_value = value;
  // A hair past the cut so that 0.3, held as 0.29999..., stays 0.3000.
  const double scaled = value * 10000.0;
  // The nudge follows the sign, so -1.23456 is cut to -1.2345. A tiny negative such as -0.00001 is
  // cut to negative zero, which the test below prints as "0.0000". m_value keeps the uncut number.
  const double cut = std::trunc(scaled + (scaled >= 0 ? 1e-7 : -1e-7)) / 10000.0;
  CString text;
  text.Format(L"%0.4f", cut == 0.0 ? 0.0 : cut);
  showAccepted(text);
}

bool CKvNumEdit::parse(const CString& text, double& value) {
  double read = 0.0;
  if (kvdbDisToF(text, 2, &read) != RTNORM) {
    KvUiMessageBox(pagesetup::loadText(20428, L"必须为数值。"), nullptr, MB_ICONEXCLAMATION);
    refuse();
    return false;
  }
  value = std::fabs(read) >= 1e15 ? 1.0 : read;
  return true;
}

bool CKvSkewingEdit::validateText(const CString& text) {
  double value = 0.0;
  if (!parse(text, value)) return false;
  setValue(value);
  return true;
}

bool CKvFontHeightEdit::validateText(const CString& text) {
  double value = 0.0;
  if (!parse(text, value)) return false;
  if (value <= 0.0001) {
    KvUiMessageBox(pagesetup::loadText(20429, L"值必须大于零。"), nullptr, MB_ICONEXCLAMATION);
    refuse();
    return false;
  }
  setValue(value);
  return true;
}

namespace {

bool hasFolderPart(const CString& path) { return path.FindOneOf(L"\\/:") >= 0; }

CString folderOf(const CString& path) {
  const int separator = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return separator < 0 ? CString() : path.Left(separator);
}

// An empty folder means the current one and counts as there.
bool folderExists(const CString& folder) {
  if (folder.IsEmpty()) return true;
  const DWORD attributes = GetFileAttributesW(folder.GetString());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool CKvPathEdit::validateText(const CString& text) {
  CString path = text;
  // If the application data folder cannot be had, the bare name stays and faces the same check
  // below.
  if (!hasFolderPart(path) && !plotstamp::canWriteFile(L"testplot.log")) {
    wchar_t folder[MAX_PATH] = {};
    if (kvutGetAppDataDir(folder, MAX_PATH) == RTNORM) path = CString(folder) + L"\\" + path;
  }
  if (!plotstamp::canWriteFile(path)) {
    KvUiMessageBox(pagesetup::loadText(20430, L"错误：指定的路径或文件名无效。"), nullptr, 0);
    // Once the folder of the accepted path is gone, putting that path back would only be refused
    // again, so a bare name replaces it.
    if (!folderExists(folderOf(m_accepted))) m_accepted = L"plot.log";
    refuse();
    return false;
  }
  showAccepted(path);
  return true;
}
