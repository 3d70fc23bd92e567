/*
 * Stands in for a file dialog by taking its answer from the next script line. DoModal first
 * records how the dialog was set up, then turns the line into a single path in the caller's file
 * array. No line, a blank one or "cancel" gives IDCANCEL and leaves that array empty.
 */
#include <host/ui/KvUiNavDialog.h>

#include <mfc/ScriptLines.h>
#include <mfc/WinUser.h>

#include <optional>

namespace {

ZarnNavDialogRecord& lastNavDialog() {
  static ZarnNavDialogRecord record;
  return record;
}

bool hasFolder(const CString& path) {
  // A drive prefix counts as a folder too, so "C:a.dwg" is not joined to the initial folder.
  return path.Find(L'\\') >= 0 || path.Find(L'/') >= 0 || (path.GetLength() >= 2 && path[1] == L':');
}

}  // namespace

// Returns the index of the filter just added.
int CNavFilterArray::AddFilter(LPCWSTR description, LPCWSTR pattern) {
  CNavFilter filter;
  filter.description = description;
  filter.patterns.push_back(pattern);
  m_filters.push_back(filter);
  return GetCount() - 1;
}

CKvUiNavDialog::CKvUiNavDialog(CNavDataArray& files, CNavFilterArray& filters, CWnd*)
    : m_files(files), m_filters(filters) {}

void CKvUiNavDialog::SetInitialFolder(LPCWSTR folder, bool force) {
  m_initialFolder = folder;
  m_forceFolder = force;
}

int CKvUiNavDialog::DoModal() {
  ZarnNavDialogRecord& shown = lastNavDialog();
  // Recorded before the script is read, so a cancelled dialog is remembered too.
  shown = ZarnNavDialogRecord{m_caption, m_fileName, m_initialFolder, m_forceFolder, m_creating, m_confirmReplace,
                              m_previewPresent, {}};
  for (int i = 0; i < m_filters.GetCount(); ++i) shown.filters.push_back(m_filters.GetAt(i));
  m_files.RemoveAll();
  const std::optional<std::wstring> line = zarnTakeScriptLine();
  if (!line) return IDCANCEL;
  CString name(line->c_str());
  name.Trim();
  if (name.IsEmpty() || name.CompareNoCase(L"cancel") == 0) return IDCANCEL;
  if (!hasFolder(name) && !m_initialFolder.IsEmpty()) {
    CString folder = m_initialFolder;
    if (folder.Right(1) != L"\\") folder += L"\\";
    name = folder + name;
  }
  m_files.Add(name);
  return IDOK;
}

ZarnNavDialogRecord zarnLastNavDialog() { return lastNavDialog(); }
