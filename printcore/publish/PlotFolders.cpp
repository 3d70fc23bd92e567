// The plot folders of the host environment, the application folders and
// the file check.
#include <printcore/publish/PlotUtility.h>

#include <printcore/devices/PC3File.h>

#include <kitbase/utils/SearchPaths.h>

#include <host/AppFolders.h>
#include <host/EnvironmentValues.h>
#include <host/StatusCodes.h>

#include <drawing/DbHostAppServices.h>
#include <win32/Files.h>
#include <win32/Module.h>
#include <win32/Strings.h>

#include <algorithm>
#include <memory>
#include <new>

namespace PlotUtility {
namespace {

constexpr int kValueSize = 1024;
constexpr int kLargestValue = kValueSize * 32 * 32;  // a million characters

// The folder of the working drawing's file, with its backslash; empty when
// there is no such drawing or its folder does not exist.
OdString workingDrawingFolder() {
  const OdDbDatabase* database = oddbHostApplicationServices()->workingDatabase();
  if (!database) return OdString();
  const OdString file = database->getFilename();
  int slash = file.getLength() - 1;
  while (slash >= 0 && file.getAt(slash) != L'\\' && file.getAt(slash) != L'/') --slash;
  if (slash < 0) return OdString();
  const OdString folder = file.left(slash);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return OdString();
  return folder + L"\\";
}

}  // namespace

int getEnvText(const wchar_t* name, CString& value) {
  value.Empty();
  // The host answers the same for a missing value and one that does not
  // fit, so a failure is tried again with more room before it stands.
  int answer = RTERROR;
  for (int size = kValueSize; size <= kLargestValue; size *= 32) {
    std::unique_ptr<wchar_t[]> buffer(new (std::nothrow) wchar_t[static_cast<size_t>(size)]);
    if (!buffer) return RTERROR;
    answer = kvedGetEnv(name, buffer.get(), size);
    if (answer == RTNORM) {
      value = buffer.get();
      return RTNORM;
    }
  }
  return answer;
}

int getenv(const wchar_t* name, OdArray<OdString>& folders) {
  CString value;
  const int answer = getEnvText(name, value);
  if (answer != RTNORM) return answer;
  // An empty value names no folder (not the root a lone backslash would).
  if (!value.IsEmpty()) {
    // One backslash ends the last folder: a value ending in one keeps it
    // single, or file names made from the folder would hold two.
    OdString withBackslash = value.GetString();
    if (withBackslash.getAt(withBackslash.getLength() - 1) != L'\\') withBackslash += L"\\";
    SplitPahtUseSemicolon(withBackslash.c_str(), folders);
  }
  if (_wcsicmp(name, L"PrinterStyleSheetDir") == 0) {
    const OdString drawingFolder = workingDrawingFolder();
    if (!drawingFolder.isEmpty() && !folders.contains(drawingFolder)) folders.append(drawingFolder);
  }
  return RTNORM;
}

CString GetAppPath() {
  static const CString folder = [] {
    wchar_t file[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, file, MAX_PATH);
    CString path(file);
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return slash < 0 ? CString() : path.Left(slash + 1);
  }();
  return folder;
}

CString GetAppDataPath(int flag) {
  wchar_t folder[MAX_PATH] = {};
  if (kvutGetAppDataDir(folder, MAX_PATH, flag) == RTNORM) return CString(folder);
  return GetAppPath();
}

int isFileLocked(const wchar_t* path) {
  if (!path || !*path || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return 0;
  const HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  CloseHandle(file);
  return 0;
}

bool isValidPC3File(const wchar_t* fileName, bool isFile, bool* defaultSystemPrinter) {
  PC3File config;
  if (!config.initPC3(fileName, isFile) || !config.initDriverMrg()) return false;
  if (defaultSystemPrinter) *defaultSystemPrinter = config.isDefaultSystemDriver();
  return true;
}

}  // namespace PlotUtility
