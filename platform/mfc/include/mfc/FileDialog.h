#pragma once
// MFC's CFileDialog, headless. DoModal takes one script line
// (mfc/ScriptLines.h, the queue that the host's file dialog takes its
// lines from too): a path chosen as typed, or "cancel". No line cancels.
// A path the flags rule out (OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST) is
// reported and cancels, as a person could not choose it. A name without an
// extension gains the default one. Every dialog is recorded for tests.
#include <mfc/CString.h>
#include <mfc/Object.h>
#include <win32/Types.h>

#include <string>
#include <vector>

class CWnd;

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

struct OPENFILENAMEW {
  DWORD lStructSize;
  HWND hwndOwner;
  LPCWSTR lpstrFilter;  // pairs of texts, each ended by a zero, the list by another
  LPWSTR lpstrFile;     // the chosen path after OK
  DWORD nMaxFile;
  LPCWSTR lpstrInitialDir;
  LPCWSTR lpstrTitle;   // null: the dialog's own title
  DWORD Flags;
  LPCWSTR lpstrDefExt;
};

class CFileDialog : public CObject {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  // The filter's texts are separated by '|', as MFC takes them.
  explicit CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                       CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);
  ~CFileDialog() override = default;
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  // IDOK with the path chosen, IDCANCEL.
  virtual INT_PTR DoModal();

  CString GetPathName() const { return CString(m_fileBuffer.c_str()); }
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;

  OPENFILENAMEW m_ofn;

 private:
  // The path of the next script line, checked against the flags; empty
  // when cancelled or refused.
  std::wstring chosenPath();

  BOOL m_open;
  std::wstring m_filterText;  // as given, with '|'
  std::wstring m_filter;      // with zeros
  std::wstring m_defaultExtension;
  std::wstring m_fileBuffer;
};

struct ZarnFileDialogRecord {
  bool open;
  std::wstring title;
  std::wstring filter;  // as given, with '|'
  std::wstring defaultExtension;
  std::wstring fileName;
  DWORD flags;
  INT_PTR result;
  std::wstring path;  // the path chosen (IDOK)
};

std::vector<ZarnFileDialogRecord> zarnFileDialogRecords();
void zarnClearFileDialogRecords();
