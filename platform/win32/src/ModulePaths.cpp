/*
 * Translates Windows module names into native paths and locates the running executable and the
 * library that contains this code. Names of Windows system libraries lead to this library itself;
 * other names become lower-case .so files, or programs without an extension, placed under the
 * executable's folder unless the name is rooted. The two located paths are resolved on first use
 * and kept for the life of the process.
 */
#include "ModulePaths.h"

#include <win32/Module.h>
#include <win32/Utf16.h>

#include "CaseFold.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>

namespace zwin32 {

std::string canonicalPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

std::string executablePath() {
  static const std::string path = canonicalPath("/proc/self/exe");
  return path;
}

std::string win32LibraryPath() {
  static const std::string path = [] {
    Dl_info info{};
    // dladdr names the file that holds a given address, so a function defined here leads to this
    // library. If it fails, the zeroed info leaves dli_fname null and the path empty.
    dladdr(reinterpret_cast<void*>(&zarnModuleFilePath), &info);
    return info.dli_fname ? canonicalPath(info.dli_fname) : std::string();
  }();
  return path;
}

std::wstring windowsStylePath(const std::string& nativePath) {
  std::wstring path = zarnFromUtf8(nativePath);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

namespace {

// Expects a name already lower-cased and without its extension, because the comparison is exact.
bool isWindowsSystemLibrary(const std::wstring& lowerBaseName) {
  static const wchar_t* const kNames[] = {L"advapi32", L"kernel32", L"kernelbase", L"user32",   L"gdi32",
                                          L"shell32",  L"shlwapi",  L"ole32",      L"oleaut32", L"comctl32",
                                          L"comdlg32", L"winspool", L"version",    L"ntdll",    L"msvcrt",
                                          L"ucrtbase"};
  return std::any_of(std::begin(kNames), std::end(kNames),
                     [&](const wchar_t* name) { return lowerBaseName == name; });
}

}  // namespace
}  // namespace zwin32

std::string zarnExecutableFolder() {
  std::string exe = zwin32::executablePath();
  return exe.substr(0, exe.rfind('/'));
}

std::string zarnModuleFilePath(const wchar_t* windowsName) {
  if (!windowsName || !*windowsName) return {};
  std::wstring name = windowsName;
  std::replace(name.begin(), name.end(), L'\\', L'/');
  if (name.size() >= 2 && name[1] == L':') name.erase(0, 2);  // no drives here
  size_t slash = name.rfind(L'/');
  std::wstring folder = slash == std::wstring::npos ? std::wstring() : name.substr(0, slash + 1);
  // Only the file name is lower-cased; the folder keeps its case. "C:\App\Foo.dll" has become
  // "/App/Foo.dll" by now, giving folder "/App/", file "foo.dll" and finally "/App/foo.so".
  std::wstring file = zwin32::lowerCase(name.substr(folder.size()));
  if (file.empty()) return {};
  size_t dot = file.rfind(L'.');
  // Only the last extension is cut; without a dot, npos keeps the whole name, so "foo" also
  // becomes "foo.so".
  std::wstring base = file.substr(0, dot);
  if (zwin32::isWindowsSystemLibrary(base)) return zwin32::win32LibraryPath();
  bool program = dot != std::wstring::npos && file.substr(dot) == L".exe";  // programs have no extension here
  std::string path = zarnToUtf8(folder + base + (program ? L"" : L".so"));
  return path[0] == '/' ? path : zarnExecutableFolder() + "/" + path;
}

namespace zwin32 {

std::string lowerCaseFileName(const std::string& nativePath) {
  // Without a slash, npos + 1 wraps to 0 and the whole string is taken.
  std::string name = nativePath.substr(nativePath.find_last_of('/') + 1);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which bytes of UTF-8 names can be.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace zwin32
