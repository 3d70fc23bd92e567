#pragma once
// The shell: opening documents and addresses (ShellExecuteW), recorded for
// tests and never starting a program, and the user's special folders.
#include <win32/Com.h>

#include <string>
#include <vector>

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOW 5

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5

#define CSIDL_PERSONAL 0x0005
#define CSIDL_MYDOCUMENTS CSIDL_PERSONAL
#define CSIDL_FLAG_CREATE 0x8000
#define SHGFP_TYPE_CURRENT 0

extern "C" {

// Nothing is started: the call is recorded. A value above 32 for an
// address the shell takes (PathIsURLW) or an existing file, SE_ERR_FNF
// (2) otherwise.
DECLSPEC_EXPORT HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                        LPCWSTR directory, int show);
// The folder in Windows form, in MAX_PATH characters. CSIDL_PERSONAL is
// the user's documents folder: ZARN_DOCUMENTS, else ~/.zarn/documents,
// made when missing. E_INVALIDARG for a folder this shell does not know.
DECLSPEC_EXPORT HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);

}  // extern "C"

struct ZarnShellExecuteRecord {
  HWND owner;
  std::wstring verb;
  std::wstring file;
  std::wstring parameters;
  std::wstring directory;
  int show;
  INT_PTR result;
};
// The ShellExecuteW calls so far, and forgetting them.
std::vector<ZarnShellExecuteRecord> zarnShellExecuteRecords();
void zarnClearShellExecuteRecords();
