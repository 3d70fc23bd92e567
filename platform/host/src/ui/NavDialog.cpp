/*
 * Collects file paths for a caller from one scripted answer instead of a window on screen.
 * CKvUiNavDialog::DoModal turns the filter array into text, stores its settings as the latest
 * dialog, asks kvedGetFileNavDialog for a line and splits that line into entries of the caller's
 * data array. The stored settings are shared state behind a mutex; the two free functions at the
 * end read and reset them.
 */
#include <host/ui/NavDialog.h>

#include <host/PickerDialogs.h>
#include <host/StatusCodes.h>

#include <mfc/WinUser.h>
#include <drawing/ResBuf.h>

#include <mutex>

namespace {

std::wstring trimmedName(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos)
    return std::wstring();
  const size_t last = text.find_last_not_of(L" \t");
  return text.substr(first, last - first + 1);
}

std::vector<std::wstring> split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    // Empty parts are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty part.
    // Callers therefore drop blanks themselves.
    parts.push_back(text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start));
    if (at == std::wstring::npos)
      return parts;
    start = at + 1;
  }
}

struct LastDialog {
  std::mutex lock;
  CKvUiNavDialog::Settings settings;
};

LastDialog& lastDialog() {
  static LastDialog last;
  return last;
}

}  // namespace

int CNavFilter::Add(LPCWSTR pattern) {
  m_patterns.emplace_back(pattern ? pattern : L"");
  // The index of the pattern just added, so the first call returns 0.
  return static_cast<int>(m_patterns.size()) - 1;
}

CString CNavFilter::GetAt(int index) const {
  if (index < 0 || index >= GetCount())
    return CString();
  return m_patterns[static_cast<size_t>(index)].c_str();
}

CNavFilter* CNavFilterArray::AddFilter(LPCWSTR patterns, LPCWSTR description) {
  auto filter = std::make_unique<CNavFilter>();
  filter->SetDescription(description);
  filter->SetFullDescription(description);
  // A list such as "*.a; *.b;" splits into "*.a", " *.b" and "". After trimming, the first two are
  // added and the blank one is dropped.
  for (const std::wstring& pattern : split(patterns ? patterns : L"", L';')) {
    const std::wstring one = trimmedName(pattern);
    if (!one.empty())
      filter->Add(one.c_str());
  }
  m_filters.push_back(std::move(filter));
  // The array keeps ownership; the caller only borrows the pointer to go on filling the filter.
  return m_filters.back().get();
}

CNavFilter* CNavFilterArray::GetAt(int index) const {
  if (index < 0 || index >= GetCount())
    return nullptr;
  return m_filters[static_cast<size_t>(index)].get();
}

CNavData* CNavDataArray::GetAt(int index) const {
  if (index < 0 || index >= GetCount())
    return nullptr;
  return m_items[static_cast<size_t>(index)].get();
}

CKvUiNavDialog::CKvUiNavDialog(CNavDataArray& data, CNavFilterArray& filters) : m_data(data), m_filters(filters) {}

void CKvUiNavDialog::SetDialogName(LPCWSTR name) { m_settings.dialogName = name ? name : L""; }
void CKvUiNavDialog::SetDialogCaption(LPCWSTR caption) { m_settings.caption = caption ? caption : L""; }
void CKvUiNavDialog::SetDefaultFileExtension(LPCWSTR extension) {
  m_settings.defaultExtension = extension ? extension : L"";
}
void CKvUiNavDialog::SetInitialFolder(LPCWSTR folder) { m_settings.initialFolder = folder ? folder : L""; }
void CKvUiNavDialog::SetInitialFileName(LPCWSTR name) { m_settings.initialFileName = name ? name : L""; }

INT_PTR CKvUiNavDialog::DoModal() {
  // Emptied before the question is asked, so a cancelled dialog leaves no results of an earlier
  // run behind.
  m_data.RemoveAll();
  m_settings.filters.clear();
  for (int i = 0; i < m_filters.GetCount(); ++i) {
    const CNavFilter* filter = m_filters.GetAt(i);
    // One text per filter: description, full description and patterns, parted by bars. "Drawings"
    // with two patterns becomes "Drawings|Drawings|*.a;*.b".
    std::wstring text = std::wstring(filter->GetDescription().GetString()) + L"|" +
                        filter->GetFullDescription().GetString() + L"|";
    for (int k = 0; k < filter->GetCount(); ++k)
      text += (k ? L";" : L"") + std::wstring(filter->GetAt(k).GetString());
    m_settings.filters.push_back(text);
  }
  {
    // The settings are stored before the answer arrives, so a cancelled dialog is recorded too.
    // The inner scope releases the lock before the dialog call, which may take its time.
    std::lock_guard<std::mutex> guard(lastDialog().lock);
    lastDialog().settings = m_settings;
  }
  // The host's file dialog line answers this dialog too.
  resbuf* chosen = nullptr;
  // With a folder but no file name the text ends in the backslash.
  const std::wstring initial = m_settings.initialFolder.empty()
                                   ? m_settings.initialFileName
                                   : m_settings.initialFolder + L"\\" + m_settings.initialFileName;
  // The flags are only 0 for open or 1 for save. Multiple selection is not passed on, so several
  // files come back as one string with bars in it, which is split below.
  const int status =
      kvedGetFileNavDialog(m_settings.caption.c_str(), initial.c_str(), m_settings.defaultExtension.c_str(),
                           m_settings.dialogName.c_str(), m_settings.openFile ? 0 : 1, &chosen);
  if (status != RTNORM || !chosen || chosen->restype != RTSTR) {
    odutRelRb(chosen);
    return IDCANCEL;
  }
  // Copied before the release, because the string belongs to the result chain.
  const std::wstring line = chosen->resval.rstring ? chosen->resval.rstring : L"";
  odutRelRb(chosen);
  std::vector<std::wstring> paths;
  for (const std::wstring& part : split(line, L'|')) {
    const std::wstring path = trimmedName(part);
    if (!path.empty())
      paths.push_back(path);
  }
  // Several paths without multiple selection cancel the whole dialog; none of them is added.
  if (paths.empty() || (paths.size() > 1 && !m_settings.multiSelect))
    return IDCANCEL;
  for (const std::wstring& path : paths)
    m_data.Add(path.c_str());
  return IDOK;
}

CKvUiNavDialog::Settings zarnLastNavDialog() {
  std::lock_guard<std::mutex> guard(lastDialog().lock);
  // The copy is made while the guard still holds the lock.
  return lastDialog().settings;
}

void zarnClearLastNavDialog() {
  std::lock_guard<std::mutex> guard(lastDialog().lock);
  lastDialog().settings = CKvUiNavDialog::Settings();
}
