#pragma once
// The shell: opening documents and addresses (ShellExecuteW), recorded for
// tests and never starting a program, and the user's known folders. The
// user's documents folder is "Documents" under the home folder ($HOME),
// made when missing.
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

#define CSIDL_PERSONAL 0x0005       // the user's documents
#define CSIDL_MYDOCUMENTS CSIDL_PERSONAL
#define CSIDL_FLAG_CREATE 0x8000    // made when missing (always, here)
#define SHGFP_TYPE_CURRENT 0

extern "C" {

// Nothing is started: the call is recorded. A value above 32 for an
// address the shell takes (PathIsURLW) or an existing file, SE_ERR_FNF
// (2) otherwise.
DECLSPEC_EXPORT HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                        LPCWSTR directory, int show);
// The folder's full path in Windows form into path (MAX_PATH characters).
// S_OK; E_INVALIDARG for a null path or a folder other than the
// documents; E_FAIL when there is no home folder or the folder cannot be
// made. The window, token and flags change nothing.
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
