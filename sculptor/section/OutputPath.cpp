/*
 * Decides whether a typed path can be used as an output drawing, and explains a refusal when
 * messages are wanted. validateOutputPath runs its checks from the text of the path to the state
 * of the disk and the open drawings, stopping at the first failure. It may complete the path in
 * place, so callers should go on with the changed string.
 */
#include <sculptor/section/OutputPath.h>

#include <sculptor/section/FlatShotTexts.h>

#include <kitbase/utils/DbLookup.h>
#include <moduleframe/ResText.h>

#include <host/ui/KvUiMessageBox.h>
#include <win32/Files.h>

#include <cwchar>

namespace {

constexpr unsigned kExclamation = 0x30;
constexpr unsigned kError = 0x10;
constexpr unsigned kQuestionYesNo = 0x24;
constexpr int kYes = 6;

// Returns the message box's answer, or 0 when silent, which can't be mistaken for kYes. A
// non-empty path is formatted into the text.
int tell(bool messages, const sculptortext::Text& text, unsigned type, const CString& path = CString()) {
  if (!messages)
    return 0;
  ResText loaded(text.id, text.builtIn);
  if (path.IsEmpty())
    return KvUiMessageBox(loaded.load(), nullptr, type);
  CString message;
  message.Format(loaded.load(), path.GetString());
  return KvUiMessageBox(message, nullptr, type);
}

bool isDirectory(const CString& folder) {
  const DWORD attributes = GetFileAttributesW(folder);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool fileExists(const CString& path) {
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// With mixed separators the later one counts: C:\a/b.dwg has them at 2 and 4 and gives 4.
int lastPathSeparator(const CString& path) {
  const int backslash = path.ReverseFind(L'\\');
  const int slash = path.ReverseFind(L'/');
  return backslash > slash ? backslash : slash;
}

bool validateOutputPath(CString& path, bool messages) {
  if (path.IsEmpty()) {
    tell(messages, flatshottext::kFileNameNeeded, kExclamation);
    return false;
  }
  int slash = lastPathSeparator(path);
  CString folder = slash >= 0 ? path.Left(slash + 1) : CString();
  if (!isDirectory(folder) && path.GetLength() > 2 && (path[0] == L'\\' || path[0] == L'/')) {
    wchar_t current[1024] = {};
    GetCurrentDirectoryW(1024, current);
    CString drive(current);
    // Keeps what precedes the first backslash: with D:\work current, \out\a.dwg becomes
    // D:\out\a.dwg.
    const int end = drive.Find(L'\\');
    if (end >= 0)
      drive = drive.Left(end);
    path = drive + path;
    slash = lastPathSeparator(path);
    folder = path.Left(slash + 1);
  }
  if (path.FindOneOf(L"|<>?;*") >= 0) {
    tell(messages, flatshottext::kInvalidCharacters, kExclamation);
    return false;
  }
  // A colon is accepted only at index 1, after a drive letter; C:\a:b has its last one at 4 and is
  // refused.
  if (path.Find(L':') == 0 || path.ReverseFind(L':') > 1 || slash < 0) {
    tell(messages, flatshottext::kPathNeeded, kExclamation);
    return false;
  }
  if (path.Mid(slash + 1).IsEmpty()) {
    tell(messages, flatshottext::kNameNeeded, kExclamation);
    return false;
  }
  if (!isDirectory(folder)) {
    tell(messages, flatshottext::kPathNotFound, kError);
    return false;
  }
  if (jwutads::findDwgDoc(path)) {
    tell(messages, flatshottext::kFileInUse, kError, path);
    return false;
  }
  if (messages && fileExists(path))
    return tell(messages, flatshottext::kReplaceFile, kQuestionYesNo, path) == kYes;
  return true;
}
