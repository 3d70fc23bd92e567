#include <kitbase/utils/SearchPaths.h>

#include <kitbase/utils/ObjectState.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/EnvironmentValues.h>
#include <host/SysVars.h>
#include <host/TextScreen.h>
#include <win32/Files.h>
#include <win32/Module.h>
#include <win32/Strings.h>

#include <cwctype>
#include <vector>

namespace {

int appendFolder(OdString part, OdArray<OdString>& out) {
  if (part.isEmpty() || part.getAt(part.getLength() - 1) != L'\\') part += L'\\';
  if (!out.contains(part)) out.append(part);
  return 1;
}

}  // namespace

int SplitPahtUseSemicolon(const wchar_t* paths, OdArray<OdString>& out) {
  if (!paths || !*paths) return 0;
  int count = 0;
  OdString part;
  const wchar_t* at = paths;
  for (; *at; ++at) {
    if (*at == L';') {
      count += appendFolder(part, out);
      part.empty();
    } else {
      part += *at;
    }
  }
  if (at[-1] != L';') count += appendFolder(part, out);
  return count;
}

namespace {

int splitEnvironmentFolders(const wchar_t* name, int size, OdArray<OdString>& out) {
  std::vector<wchar_t> value(static_cast<size_t>(size), L'\0');
  if (kvedGetEnv(name, value.data(), size) != RTNORM) return 0;
  return SplitPahtUseSemicolon(value.data(), out);
}

void appendFolderOnce(const OdString& folder, OdArray<OdString>& out) {
  if (!out.contains(folder)) out.append(folder);
}

bool folderTextsEqualNoCase(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  return *a == *b;
}

// The search-folder texts of kitbase's resource library.
struct SearchText {
  unsigned id;
  const wchar_t* builtIn;
};
constexpr SearchText kCurrentFolderMark = {20016, L"(当前目录)"};
constexpr SearchText kNotFoundAlert = {20017, L"\"%s\"\n在搜索路径中未找到文件:\n  "};
constexpr SearchText kNotFoundLine = {20018, L"\"%s\": 在搜索路径中未找到文件:\n  "};

}  // namespace

int GetSearchFilePath(OdArray<OdString>& out) { return splitEnvironmentFolders(L"ZARN", 1024, out); }

int GetDirPath(OdArray<OdString>& out) { return splitEnvironmentFolders(L"ZARNDRV", 260, out); }

int GetColorBookPath(OdArray<OdString>& out) { return splitEnvironmentFolders(L"ColorBookLocation", 2048, out); }

void GetCurrentDir(OdArray<OdString>& out) {
  wchar_t folder[260] = {};
  const DWORD length = GetCurrentDirectoryW(260, folder);
  if (length == 0 || length >= 260) return;
  appendFolderOnce(OdString(folder) + L"\\", out);
}

bool GetCurrentDocPath(OdArray<OdString>& out) {
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  if (!document) return false;
  const std::wstring fileName = document->fileName(), title = document->docTitle();
  if (folderTextsEqualNoCase(fileName.c_str(), title.c_str())) return false;
  // The title ends the name; a folder holding the same text earlier must not
  // cut the folder short.
  if (title.empty() || fileName.size() < title.size() ||
      fileName.compare(fileName.size() - title.size(), title.size(), title) != 0)
    return false;
  const size_t at = fileName.size() - title.size();
  appendFolderOnce(OdString(fileName.substr(0, at).c_str()), out);
  return true;
}

void GetExePath(OdArray<OdString>& out) {
  wchar_t program[260] = {};
  if (GetModuleFileNameW(nullptr, program, 260) == 0) return;
  wchar_t drive[260] = {}, folder[260] = {};
  _wsplitpath(program, drive, folder, nullptr, nullptr);
  OdString path = OdString(drive) + folder;
  if (path.isEmpty() || path.getAt(path.getLength() - 1) != L'\\') path += L'\\';
  appendFolderOnce(path, out);
}

void GetAllSearchFilePath(OdString& text) {
  OdArray<OdString> folders;
  GetCurrentDir(folders);
  const bool drawingFolder = GetCurrentDocPath(folders);
  GetSearchFilePath(folders);
  if (drawingFolder)
    GetColorBookPath(folders);
  else
    GetDirPath(folders);
  GetExePath(folders);
  if (folders.isEmpty()) return;
  ResText mark(kCurrentFolderMark.id, kCurrentFolderMark.builtIn);
  folders[0] += mark.load();
  for (unsigned i = 0; i < folders.length(); ++i) {
    text += folders[i];
    if (i + 1 < folders.length()) text += L"\n  ";
  }
}

void KvShowSearchFilePath(const OdString& file) {
  resbuf fileDia{};
  const bool noDialogs = kvedGetVar(L"FILEDIA", &fileDia) == RTNORM && fileDia.resval.rint == 0;
  const int forced = kvedInitDialog(1);
  kvedInitDialog(forced);
  const bool onCommandLine = noDialogs || jwutads::isCalledLispOrArx() || forced != 0;
  const SearchText& format = onCommandLine ? kNotFoundLine : kNotFoundAlert;
  ResText loaded(format.id, format.builtIn);
  OdString message;
  message.format(loaded.load(), file.c_str());
  GetAllSearchFilePath(message);
  if (onCommandLine) {
    kvutPrintf(L"\n%s\n", message.c_str());
    kvedTextScr();
  } else {
    kvedAlert(message.c_str());
  }
}
