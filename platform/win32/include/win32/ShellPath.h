#pragma once
// The shell's path functions (shlwapi) on Windows-form path texts. A root
// is a drive ("C:\", or "C:" alone), a share ("\\server\share\") or the
// leading backslash of a path of this machine ("\home\a"). '/' counts as
// '\', as the file layer reads it. Nothing here touches the file system
// except PathFileExistsW.
#include <win32/Types.h>

extern "C" {

// FALSE when the path begins with a root; TRUE otherwise (null and "" too).
DECLSPEC_EXPORT BOOL PathIsRelativeW(LPCWSTR path);
// Adds '\' unless the text is empty or ends in one; the buffer must hold
// MAX_PATH characters. The address of the terminator, or null when the
// result would not fit (the text stays as it was).
DECLSPEC_EXPORT LPWSTR PathAddBackslashW(LPWSTR path);
// TRUE when both paths have a root and it is the same, compared without
// regard to case.
DECLSPEC_EXPORT BOOL PathIsSameRootW(LPCWSTR path1, LPCWSTR path2);
// TRUE when a file or folder of that path exists.
DECLSPEC_EXPORT BOOL PathFileExistsW(LPCWSTR path);
// The '.' that starts the last part's extension (a dot after which no
// blank or separator follows), else the terminator; null for null.
DECLSPEC_EXPORT LPWSTR PathFindExtensionW(LPCWSTR path);

}  // extern "C"
