#pragma once
// The shell's known folders. The user's documents folder is "Documents"
// under the home folder ($HOME), made when missing.
#include <win32/Types.h>

typedef LONG HRESULT;
#ifndef S_OK
#define S_OK ((HRESULT)0)
#endif
#ifndef E_FAIL
#define E_FAIL ((HRESULT)0x80004005L)
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG ((HRESULT)0x80070057L)
#endif

#define CSIDL_PERSONAL 0x0005       // the user's documents
#define CSIDL_FLAG_CREATE 0x8000    // made when missing (always, here)
#define SHGFP_TYPE_CURRENT 0

extern "C" {

// The folder's full path in Windows form into path (MAX_PATH characters).
// S_OK; E_INVALIDARG for a null path or a folder other than the
// documents; E_FAIL when there is no home folder or the folder cannot be
// made. The window, token and flags change nothing.
DECLSPEC_EXPORT HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);

}  // extern "C"
