#pragma once
// Path texts and folders. Only the backslash separates path parts (unless a
// function says otherwise); no function normalises case, forward slashes or
// repeated separators.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/ArrayClasses.h>
#include <mfc/CString.h>

// The text before the last backslash; empty when there is none.
KITBASE_API CString KvGetDirNameByFilePathName(CString path);
// The text after the last backslash; the whole path when there is none.
KITBASE_API CString KvGetFileNameByFilePathName(CString path);
// The last part of the path, split at backslashes or, when it holds none,
// at forward slashes. A path ending with a backslash gives its last folder;
// one ending with a forward slash (and holding no backslash) gives "".
KITBASE_API CString KvGetLastChildDirOrFileName(CString path);
// The extension without its dot when KvIsExistFileExt, else "".
KITBASE_API CString KvGetFileExt(CString path);
// The path without its extension when KvIsExistFileExt, else unchanged.
KITBASE_API CString KvTrimExtOfInputFileName(CString path);
// dir and name joined with exactly one backslash between them (an empty
// dir counts as one not ending with a backslash).
KITBASE_API CString KvGetFilePathName(CString dir, CString name);

// 1 when the last part of the path holds a "." with something after it.
KITBASE_API int KvIsExistFileExt(CString path);
// 1 when a search for the path (wildcards allowed) finds a file or folder.
KITBASE_API int KvIsFileExist(CString path);
// 1 when the folder holds anything (its "." counts); 0 for an empty path.
KITBASE_API int KvIsPathExist(CString path);
// Creates the folder and every missing folder above it, outermost first.
// 1 when it exists already or the last folder made was made; else 0.
KITBASE_API int KvCreateMultiDir(CString path);
// Deletes the folder with everything in it, read-only files included. A
// link to a folder, found inside or named itself, goes; the folder it leads
// to stays. A path that names a drive or root ("", "\\", "C:") deletes
// nothing. Failures are not reported.
KITBASE_API void KvDeleteDirectory(CString path);
// Appends the full path of every folder entry below the folder, depth
// first, the "." and ".." entries of each folder searched included; links
// to folders are listed, not walked. A path that names a drive or root
// lists nothing.
KITBASE_API void KvGetAllPathNameInDir(CString path, CStringArray& out);
