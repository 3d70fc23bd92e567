#include <kitbase/utils/FileNameCheck.h>

#include <moduleframe/ResText.h>

#include <mfc/CString.h>
#include <win32/Files.h>
#include <win32/ShellPath.h>

#include <algorithm>
#include <cwchar>

namespace {

constexpr int kPathSize = 260;
constexpr int kMessageSize = 520;

// Writes the text and its terminator only, cut to size: wcsncpy would fill
// the whole size, past the end of a caller's smaller message buffer.
void copyText(wchar_t* target, int size, const wchar_t* text) {
  if (!target) return;
  const size_t length = std::min(std::wcslen(text), static_cast<size_t>(size - 1));
  std::wmemcpy(target, text, length);
  target[length] = 0;
}

jwutads::CheckFileResult refuse(wchar_t* message, jwutads::CheckFileResult result, unsigned id,
                                const wchar_t* defaultText, const wchar_t* first, const wchar_t* second = nullptr) {
  CString text;
  text.Format(ResText(id, defaultText).load(), first ? first : L"", second ? second : L"");
  copyText(message, kMessageSize, text.GetString());
  return result;
}

jwutads::CheckFileResult invalidName(wchar_t* message, const wchar_t* name) {
  return refuse(message, jwutads::kFileNameInvalid, 20029, L"\n\"%s\":  无效文件名。", name);
}

jwutads::CheckFileResult missingFolder(wchar_t* message, const CString& folder) {
  return refuse(message, jwutads::kFileFolderMissing, 20031, L"\n路径不存在: %s \n请给出正确路径。",
                folder.GetString());
}

bool folderExists(const CString& folder) {
  if (folder.IsEmpty()) return true;
  const DWORD attributes = GetFileAttributesW(folder.GetString());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

jwutads::CheckFileResult check(const wchar_t* input, wchar_t* path, wchar_t* message,
                               const OdArray<OdString>& extensions, const wchar_t* defaultExtension,
                               const CString& currentFolder) {
  if (!input || !*input) {
    copyText(message, kMessageSize, ResText(20033, L"文件名不能为空！").load());
    return jwutads::kFileNameEmpty;
  }
  if (input[0] == L'~') {
    invalidName(message, input);
    return jwutads::kFileNameDialog;
  }
  CString name = input;
  name.Trim();
  if (name.IsEmpty() || name.GetLength() > kPathSize - 1) return invalidName(message, input);
  for (int i = 0; i < name.GetLength(); ++i) {
    const wchar_t c = name[i];
    if (c == L'/') name.SetAt(i, L'\\');
    if (c == L':' && (i != 1 || name[0] == L'\\')) return invalidName(message, input);
    if (std::wcschr(L"*?\"<>|", c)) return invalidName(message, input);
  }
  const wchar_t* extension = defaultExtension ? defaultExtension : L"";
  if (name.Right(1) == L"\\")
    return refuse(message, jwutads::kFileNameInvalid, 20030, L"\n\"%s%s\":  无效文件名。", name.GetString(), extension);
  if (currentFolder.IsEmpty()) return jwutads::kFileNoCurrentFolder;

  const int slash = name.ReverseFind(L'\\');
  const CString folder = name.Left(slash + 1);
  const CString file = name.Mid(slash + 1);
  const int dot = file.ReverseFind(L'.');
  if (dot == 0)
    for (const OdString& listed : extensions)
      if (file.CompareNoCase(listed.c_str()) == 0) return invalidName(message, input);

  auto accept = [&](const CString& full) {
    if (full.GetLength() + 3 > kPathSize) return invalidName(message, full.GetString());
    copyText(path, kPathSize, full.GetString());
    return jwutads::kFileNameOk;
  };
  CString current = currentFolder;
  while (current.GetLength() > 1 && current.Right(1) == L"\\") current.Delete(current.GetLength() - 1);

  const bool drive = name.GetLength() >= 2 && name[1] == L':';
  if (!drive && !folder.IsEmpty() && folderExists(folder)) return accept(name);
  if (name[0] == L'\\') {
    // The current folder's drive in front; a folder of this machine has none.
    const int first = current.Find(L'\\');
    if (first < 0) return jwutads::kFileNoCurrentFolder;
    const CString driveText = current.Left(first);
    if (!folderExists(driveText + folder)) return missingFolder(message, driveText + folder);
    return accept(driveText + name);
  }
  if (!drive) {
    if (!folder.IsEmpty() && !folderExists(current + L"\\" + folder))
      return missingFolder(message, current + L"\\" + folder);
    return accept(current + L"\\" + name);
  }
  const CString rest = name.Mid(2);
  if (rest.IsEmpty() || rest == L"\\")
    return refuse(message, jwutads::kFileNameInvalid, 20032, L"\n\"%s\\%s\":  无效文件名。", name.Left(2).GetString(),
                  extension);
  if (rest[0] == L'\\') {
    if (!folderExists(folder)) return missingFolder(message, folder);
    return accept(name);
  }
  // A drive-relative name: this machine has one drive, whose current
  // folder is the current folder.
  const int restSlash = rest.ReverseFind(L'\\');
  const CString restFolder = rest.Left(restSlash + 1);
  if (!restFolder.IsEmpty() && !folderExists(current + L"\\" + restFolder))
    return missingFolder(message, current + L"\\" + restFolder);
  return accept(current + L"\\" + rest);
}

CString processFolder() {
  wchar_t folder[kPathSize] = {};
  if (GetCurrentDirectoryW(kPathSize, folder) == 0) return CString();
  return folder;
}

}  // namespace

namespace jwutads {

CheckFileResult KvEdCheckFileName(const wchar_t* input, wchar_t* path, wchar_t* message,
                                  const OdArray<OdString>& extensions, const wchar_t* defaultExtension) {
  return check(input, path, message, extensions, defaultExtension, processFolder());
}

CheckFileResult KvEdCheckFileName2(const wchar_t* input, wchar_t* path, OdArray<OdString>& extensions,
                                   const wchar_t* baseFolder, wchar_t* message) {
  const CString base = baseFolder && *baseFolder ? CString(baseFolder) : processFolder();
  const wchar_t* first = extensions.isEmpty() ? L"" : extensions[0].c_str();
  return check(input, path, message, extensions, first, base);
}

}  // namespace jwutads
