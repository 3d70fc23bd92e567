#include <mfc/FileDialog.h>

#include <mfc/ScriptLines.h>
#include <mfc/WinUser.h>
#include <win32/Files.h>
#include <win32/Format.h>
#include <win32/HostLibraryText.h>

#include <algorithm>
#include <cwctype>
#include <mutex>
#include <optional>

IMPLEMENT_DYNAMIC(CFileDialog, CObject)

namespace {

std::mutex recordsLock;
std::vector<ZarnFileDialogRecord> records;

std::wstring trimmed(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::wstring();
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

bool isCancel(const std::wstring& text) {
  std::wstring lower = text;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  return lower == L"cancel";
}

size_t lastSeparator(const std::wstring& path) {
  const size_t back = path.rfind(L'\\');
  const size_t forward = path.rfind(L'/');
  if (back == std::wstring::npos) return forward;
  if (forward == std::wstring::npos) return back;
  return std::max(back, forward);
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// `why` is a format that takes the line.
void refuse(const std::wstring& line, unsigned whyId, const wchar_t* why) {
  zarnReportScriptLine(zarnFormat(zarnHostLibraryText(whyId, why), line.c_str()));
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                         CWnd*, DWORD, BOOL)
    : m_ofn(), m_open(openFileDialog) {
  if (filter) {
    m_filterText = filter;
    m_filter = filter;
    std::replace(m_filter.begin(), m_filter.end(), L'|', L'\0');
  }
  if (defaultExtension) m_defaultExtension = defaultExtension;
  if (fileName) m_fileBuffer = fileName;
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
  m_ofn.Flags = flags;
  m_ofn.lpstrDefExt = m_defaultExtension.empty() ? nullptr : m_defaultExtension.c_str();
  m_ofn.nMaxFile = MAX_PATH;
  m_ofn.lpstrFile = m_fileBuffer.data();
}

std::wstring CFileDialog::chosenPath() {
  std::wstring chosen;
  const std::optional<std::wstring> line = zarnTakeScriptLine();
  if (line && !isCancel(trimmed(*line))) {
    chosen = trimmed(*line);
    const size_t separator = lastSeparator(chosen);
    const std::wstring name = separator == std::wstring::npos ? chosen : chosen.substr(separator + 1);
    if (m_ofn.lpstrDefExt && *m_ofn.lpstrDefExt && !name.empty() && name.find(L'.') == std::wstring::npos)
      chosen += std::wstring(L".") + m_ofn.lpstrDefExt;
    if (chosen.empty() || name.empty()) {
      refuse(*line, 41005, L"File dialog line \"%s\" names no file; the dialog is cancelled.");
      chosen.clear();
    } else if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists(chosen)) {
      refuse(*line, 41006, L"File dialog line \"%s\" names no existing file; the dialog is cancelled.");
      chosen.clear();
    } else if ((m_ofn.Flags & OFN_PATHMUSTEXIST) && separator != std::wstring::npos &&
               !exists(chosen.substr(0, separator == 0 ? 1 : separator))) {
      refuse(*line, 41007,
             L"File dialog line \"%s\" names a folder that does not exist; the dialog is cancelled.");
      chosen.clear();
    }
  }
  return chosen;
}

INT_PTR CFileDialog::DoModal() {
  ZarnFileDialogRecord record{m_open != FALSE, m_ofn.lpstrTitle ? m_ofn.lpstrTitle : L"", m_filterText,
                              m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : L"", m_fileBuffer, m_ofn.Flags, IDCANCEL,
                              std::wstring()};
  std::wstring chosen;
  const std::wstring title = m_ofn.lpstrTitle && *m_ofn.lpstrTitle
                                 ? std::wstring(m_ofn.lpstrTitle)
                                 : std::wstring(m_open ? zarnHostLibraryText(49047, L"Open")
                                                       : zarnHostLibraryText(49048, L"Save As"));
  zarnTellWindowOpened(zarnFileDialogOpenedNotice(title, (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0));
  // A save dialog that asks before replacing a file takes another line
  // when the answer is No, as a person types another name.
  for (;;) {
    chosen = chosenPath();
    if (chosen.empty() || m_open || !(m_ofn.Flags & OFN_OVERWRITEPROMPT) || !exists(chosen)) break;
    const std::wstring question = chosen + L" already exists.\nDo you want to replace it?";
    if (::MessageBoxW(nullptr, question.c_str(), L"Confirm Save As", MB_YESNO | MB_ICONWARNING) == IDYES) break;
    chosen.clear();
  }
  if (!chosen.empty()) {
    m_fileBuffer = chosen;
    m_ofn.lpstrFile = m_fileBuffer.data();
    record.result = IDOK;
    record.path = chosen;
  }
  {
    std::lock_guard<std::mutex> guard(recordsLock);
    records.push_back(record);
  }
  return record.result;
}

CString CFileDialog::GetFileName() const {
  const size_t separator = lastSeparator(m_fileBuffer);
  return CString(separator == std::wstring::npos ? m_fileBuffer.c_str() : m_fileBuffer.c_str() + separator + 1);
}

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind(L'.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind(L'.');
  return dot < 0 ? name : name.Left(dot);
}

std::wstring zarnFileDialogOpenedNotice(const std::wstring& title, bool several) {
  return zarnFormat(zarnHostLibraryText(49044, L"File dialog \"%s\" opened; with no screen to show it, answer it with a "
                                               L"line: a path%s, or cancel."),
                    title.c_str(), several ? zarnHostLibraryText(49046, L" (several parted by \"|\")") : L"");
}

std::vector<ZarnFileDialogRecord> zarnFileDialogRecords() {
  std::lock_guard<std::mutex> guard(recordsLock);
  return records;
}

void zarnClearFileDialogRecords() {
  std::lock_guard<std::mutex> guard(recordsLock);
  records.clear();
}
