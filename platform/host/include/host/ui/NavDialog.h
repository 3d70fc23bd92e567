#pragma once
// The host's file dialog class, headless: CKvUiNavDialog asks for one or
// more files with filters (CNavFilterArray) and hands back the chosen
// paths (CNavDataArray). Its DoModal takes the file dialog's script line,
// as kvedGetFileNavDialog does (host/PickerDialogs.h): one path, or several
// separated by "|"; "cancel", an empty line or no line cancels it.
#include <mfc/CString.h>
#include <win32/Types.h>

#include <memory>
#include <string>
#include <vector>

// One filter of the dialog's list: what it shows and the patterns it
// matches ("*.mpr").
class CNavFilter {
 public:
  void SetDescription(LPCWSTR text) { m_description = text ? text : L""; }
  CString GetDescription() const { return m_description.c_str(); }
  void SetFullDescription(LPCWSTR text) { m_fullDescription = text ? text : L""; }
  CString GetFullDescription() const { return m_fullDescription.c_str(); }
  // Appends a pattern; returns its index.
  int Add(LPCWSTR pattern);
  int GetCount() const { return static_cast<int>(m_patterns.size()); }
  CString GetAt(int index) const;

 private:
  std::wstring m_description;
  std::wstring m_fullDescription;
  std::vector<std::wstring> m_patterns;
};

// The filters, owned.
class CNavFilterArray {
 public:
  // A new filter of the description with the patterns of `patterns`
  // (separated by ";"), appended; returns it.
  CNavFilter* AddFilter(LPCWSTR patterns, LPCWSTR description);
  int GetCount() const { return static_cast<int>(m_filters.size()); }
  // Null out of range.
  CNavFilter* GetAt(int index) const;
  void RemoveAll() { m_filters.clear(); }

 private:
  std::vector<std::unique_ptr<CNavFilter>> m_filters;
};

// One chosen file.
class CNavData {
 public:
  explicit CNavData(LPCWSTR path = nullptr) : m_path(path ? path : L"") {}
  CString GetText() const { return m_path.c_str(); }
  void SetText(LPCWSTR path) { m_path = path ? path : L""; }

 private:
  std::wstring m_path;
};

// The chosen files, owned.
class CNavDataArray {
 public:
  int GetCount() const { return static_cast<int>(m_items.size()); }
  // Null out of range.
  CNavData* GetAt(int index) const;
  void Add(LPCWSTR path) { m_items.push_back(std::make_unique<CNavData>(path)); }
  void RemoveAll() { m_items.clear(); }

 private:
  std::vector<std::unique_ptr<CNavData>> m_items;
};

class CKvUiNavDialog {
 public:
  // The dialog fills `data` with the files chosen and shows `filters`;
  // both belong to the caller and outlive the dialog.
  CKvUiNavDialog(CNavDataArray& data, CNavFilterArray& filters);
  CKvUiNavDialog(const CKvUiNavDialog&) = delete;
  CKvUiNavDialog& operator=(const CKvUiNavDialog&) = delete;

  // What a person would see and the rules the dialog keeps; the headless
  // dialog records them for tests and takes any path as typed.
  void SetDialogName(LPCWSTR name);                // the key of its remembered layout
  void SetDialogCaption(LPCWSTR caption);
  void SetDefaultFileExtension(LPCWSTR extension);
  void SetForceInitialFolder(bool force) { m_settings.forceInitialFolder = force; }
  void SetInitialFolder(LPCWSTR folder);
  void SetInitialFileName(LPCWSTR name);
  void SetMultiSelectAllowed(bool allowed) { m_settings.multiSelect = allowed; }
  void SetOpenFile(bool open) { m_settings.openFile = open; }  // false: a dialog that creates files
  void SetReadOnlyCheckboxVisible(bool visible) { m_settings.readOnlyVisible = visible; }
  void SetReadOnlyAllowed(bool allowed) { m_settings.readOnlyAllowed = allowed; }
  void SetPreviewVisible(bool visible) { m_settings.previewVisible = visible; }
  void SetConfirmReplace(bool confirm) { m_settings.confirmReplace = confirm; }
  void SetFilterIndex(int index) { m_settings.filterIndex = index; }
  // A dialog that creates files (SetOpenFile(false) by another name).
  void SetCreatingFile(bool creating) { m_settings.openFile = !creating; }
  void SetAcceptAnyFileExtension(bool any) { m_settings.acceptAnyExtension = any; }
  void SetNoURLsAllowed(bool none) { m_settings.noUrls = none; }
  // Not 0: the dialog chooses a folder, not a file.
  void SetFoldersOnly(int only) { m_settings.foldersOnly = only != 0; }

  // IDOK with the chosen paths in the data array (emptied first), or
  // IDCANCEL with it empty.
  INT_PTR DoModal();

  struct Settings {
    std::wstring dialogName;
    std::wstring caption;
    std::wstring defaultExtension;
    std::wstring initialFolder;
    std::wstring initialFileName;
    bool forceInitialFolder = false;
    bool multiSelect = false;
    bool openFile = true;
    bool readOnlyVisible = true;
    bool readOnlyAllowed = true;
    bool previewVisible = true;
    bool confirmReplace = false;
    int filterIndex = 0;
    bool acceptAnyExtension = false;
    bool noUrls = false;
    bool foldersOnly = false;
    // Each filter as "description|full description|pattern;pattern".
    std::vector<std::wstring> filters;
  };
  const Settings& settings() const { return m_settings; }

 private:
  CNavDataArray& m_data;
  CNavFilterArray& m_filters;
  Settings m_settings;
};

// The settings of the file dialog shown last (DoModal), for tests; a
// dialog never shown leaves them empty.
CKvUiNavDialog::Settings zarnLastNavDialog();
void zarnClearLastNavDialog();
