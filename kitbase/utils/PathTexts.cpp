#include <kitbase/utils/PathTexts.h>

#include <mfc/FileFind.h>
#include <win32/Files.h>

#include <vector>

CString KvGetDirNameByFilePathName(CString path) {
  const int backslash = path.ReverseFind(L'\\');
  return backslash < 0 ? CString() : path.Left(backslash);
}

CString KvGetFileNameByFilePathName(CString path) {
  const int backslash = path.ReverseFind(L'\\');
  return backslash < 0 ? path : path.Mid(backslash + 1);
}

CString KvGetLastChildDirOrFileName(CString path) {
  int at = path.ReverseFind(L'\\');
  if (at < 0) at = path.ReverseFind(L'/');
  if (at < 0) return path;
  if (at == path.GetLength() - 1) {
    path = path.Left(at);
    at = path.ReverseFind(L'\\');  // forward slashes are not looked for again
    if (at < 0) return CString();
  }
  return path.Mid(at + 1);
}

int KvIsExistFileExt(CString path) {
  const CString name = KvGetFileNameByFilePathName(path);
  const int dot = name.ReverseFind(L'.');
  return dot >= 0 && dot < name.GetLength() - 1 ? 1 : 0;
}

CString KvGetFileExt(CString path) {
  if (!KvIsExistFileExt(path)) return CString();
  const CString extension = path.Mid(path.ReverseFind(L'.') + 1);
  return extension.Find(L'\\') >= 0 ? CString() : extension;
}

CString KvTrimExtOfInputFileName(CString path) {
  return KvIsExistFileExt(path) ? path.Left(path.ReverseFind(L'.')) : path;
}

CString KvGetFilePathName(CString dir, CString name) {
  const bool dirEnds = !dir.IsEmpty() && dir[dir.GetLength() - 1] == L'\\';
  const bool nameStarts = !name.IsEmpty() && name[0] == L'\\';
  if (dirEnds && nameStarts) return dir.Left(dir.GetLength() - 1) + name;
  if (!dirEnds && !nameStarts) return dir + L"\\" + name;
  return dir + name;
}

int KvIsFileExist(CString path) {
  CFileFind finder;
  const BOOL found = finder.FindFile(path);
  finder.Close();
  return found ? 1 : 0;
}

int KvIsPathExist(CString path) {
  if (path.IsEmpty()) return 0;
  return KvIsFileExist(KvGetFilePathName(path, L"*.*"));
}

int KvCreateMultiDir(CString path) {
  if (path.IsEmpty()) return 0;
  if (KvIsPathExist(path)) return 1;
  path.TrimRight(L'\\');
  path += L'\\';
  // Every backslash ends a prefix: the text up to the last character before
  // it that is not a backslash.
  std::vector<CString> prefixes;
  for (int i = 0; i < path.GetLength(); ++i) {
    if (path[i] != L'\\') continue;
    int end = i;
    while (end > 0 && path[end - 1] == L'\\') --end;
    prefixes.push_back(path.Left(end));
  }
  int made = 0;
  for (const CString& prefix : prefixes)
    if (!KvIsPathExist(prefix)) made = CreateDirectoryW(prefix, nullptr) ? 1 : 0;
  return made;
}

namespace {

// A path that names no folder below a root: empty, a lone backslash or a
// drive. Its "\\*.*" would search the whole drive.
bool namesARoot(CString path) {
  path.TrimRight(L'\\');
  return path.IsEmpty() || (path.GetLength() == 2 && path[1] == L':');
}

// A link to a folder elsewhere: a tree walk does not go through it.
bool isFolderLink(const CFileFind& finder) {
  return finder.IsDirectory() && finder.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT);
}

// Whether the path itself is a link to a folder.
bool namesAFolderLink(CString path) {
  path.TrimRight(L'\\');
  CFileFind finder;
  if (!finder.FindFile(path)) return false;
  finder.FindNextFile();
  return isFolderLink(finder);
}

}  // namespace

void KvDeleteDirectory(CString path) {
  if (namesARoot(path)) return;
  // A link named itself goes alone, as a link found inside does.
  if (namesAFolderLink(path)) {
    RemoveDirectoryW(path);
    return;
  }
  CFileFind finder;
  BOOL more = finder.FindFile(path + L"\\*.*");
  while (more) {
    more = finder.FindNextFile();
    if (finder.IsDots()) continue;
    const CString entry = finder.GetFilePath();
    if (isFolderLink(finder)) {
      // The link goes; the folder it leads to is not the caller's to delete.
      RemoveDirectoryW(entry);
    } else if (finder.IsDirectory()) {
      KvDeleteDirectory(entry);
    } else {
      if (finder.IsReadOnly()) SetFileAttributesW(entry, FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(entry);
    }
  }
  finder.Close();
  SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
  RemoveDirectoryW(path);
}

void KvGetAllPathNameInDir(CString path, CStringArray& out) {
  if (namesARoot(path)) return;
  CFileFind finder;
  BOOL more = finder.FindFile(path + L"\\*.*");
  while (more) {
    more = finder.FindNextFile();
    if (!finder.IsDirectory()) continue;
    const CString entry = finder.GetFilePath();
    out.Add(entry);
    if (!finder.IsDots() && !isFolderLink(finder)) KvGetAllPathNameInDir(entry, out);
  }
}
