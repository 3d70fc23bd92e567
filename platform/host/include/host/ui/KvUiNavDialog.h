#pragma once
// The host's file navigation dialog as an object: filters, caption, the
// file name it starts with, the folder it starts in and its options; the
// files chosen come back in a data array. Headless, it takes one script
// line (mfc/ScriptLines.h) as the file a person names in it: a path, or a
// bare name in the initial folder; no line, or "cancel", cancels it.
#include <mfc/CString.h>

#include <vector>

class CWnd;

// A filter: its text and its patterns ("*.url").
struct CNavFilter {
  CString description;
  std::vector<CString> patterns;
};

class CNavFilterArray {
 public:
  // The index of the new filter.
  int AddFilter(LPCWSTR description, LPCWSTR pattern);
  int GetCount() const { return static_cast<int>(m_filters.size()); }
  const CNavFilter& GetAt(int index) const { return m_filters.at(static_cast<size_t>(index)); }

 private:
  std::vector<CNavFilter> m_filters;
};

// A file chosen: its full path.
struct CNavData {
  CString path;
};

class CNavDataArray {
 public:
  int GetCount() const { return static_cast<int>(m_files.size()); }
  const CNavData& GetAt(int index) const { return m_files.at(static_cast<size_t>(index)); }
  void Add(const CString& path) { m_files.push_back(CNavData{path}); }
  void RemoveAll() { m_files.clear(); }

 private:
  std::vector<CNavData> m_files;
};

class CKvUiNavDialog {
 public:
  CKvUiNavDialog(CNavDataArray& files, CNavFilterArray& filters, CWnd* parent = nullptr);

  void SetDialogCaption(LPCWSTR caption) { m_caption = caption; }
  void SetFileName(LPCWSTR name) { m_fileName = name; }
  // The folder it opens in; forced, even when the user was elsewhere last.
  void SetInitialFolder(LPCWSTR folder, bool force = false);
  // A dialog that names a file to create (else one to open).
  void SetCreating(bool creating) { m_creating = creating; }
  void SetConfirmReplace(bool confirm) { m_confirmReplace = confirm; }
  void SetPreviewPresent(bool present) { m_previewPresent = present; }

  // IDOK with the file in the data array, or IDCANCEL.
  int DoModal();

  const CString& caption() const { return m_caption; }
  const CString& fileName() const { return m_fileName; }
  const CString& initialFolder() const { return m_initialFolder; }
  bool forcedFolder() const { return m_forceFolder; }
  bool creating() const { return m_creating; }
  bool confirmReplace() const { return m_confirmReplace; }
  bool previewPresent() const { return m_previewPresent; }
  const CNavFilterArray& filters() const { return m_filters; }

 private:
  CNavDataArray& m_files;
  CNavFilterArray& m_filters;
  CString m_caption;
  CString m_fileName;
  CString m_initialFolder;
  bool m_forceFolder = false;
  bool m_creating = false;
  bool m_confirmReplace = false;
  bool m_previewPresent = false;
};

// What the last navigation dialog showed, for tests.
struct ZarnNavDialogRecord {
  CString caption;
  CString fileName;
  CString initialFolder;
  bool forcedFolder = false;
  bool creating = false;
  bool confirmReplace = false;
  bool previewPresent = false;
  std::vector<CNavFilter> filters;
};
ZarnNavDialogRecord zarnLastNavDialog();
