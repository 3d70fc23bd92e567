// Configuration files, plot style tables, profile defaults and file checks.
#include <printcore/publish/DeviceLists.h>

#include <printcore/publish/PlotUtility.h>

#include <moduleframe/ResText.h>

#include <host/HostFunctions.h>
#include <host/PathText.h>
#include <host/System.h>

#include <win32/Files.h>
#include <win32/Module.h>
#include <win32/Registry.h>
#include <win32/Strings.h>

#include <cwchar>

namespace plotjwut {

namespace {

// Searches folder + pattern; false when nothing can be searched there.
bool searchFolder(const CString& folder, const CString& pattern, CStringArray& names, CStringArray* paths) {
  // Folder and pattern are joined as they stand, so the folder has to end with a separator.
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(folder + pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  // FindFirstFileW has already delivered the first entry, so it is stored before the next one is
  // requested.
  do {
    names.Add(found.cFileName);
    if (paths) paths->Add(folder + found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return true;
}

int findFilesWithPaths(const CString& folders, const CString& pattern, CStringArray& names, CStringArray* paths) {
  OdArray<OdString> parts;
  kvutSplitString(folders, L";", parts);
  const INT_PTR before = names.GetSize();
  for (const OdString& part : parts) {
    const CString folder = part.c_str();
    // The search also fails when the folder exists but nothing in it matches, so the second
    // attempt below the executable's folder runs in that case too.
    if (!searchFolder(folder, pattern, names, paths)) searchFolder(getModuleFileName() + folder, pattern, names, paths);
  }
  return static_cast<int>(names.GetSize() - before);
}

bool isPc3(const CString& name) { return _wcsicmp(kvutPathFindExtension(name), L".pc3") == 0; }

}  // namespace

int findFiles(const CString& folders, const CString& pattern, CStringArray& names) {
  return findFilesWithPaths(folders, pattern, names, nullptr);
}

CString getModuleFileName() {
  wchar_t file[MAX_PATH] = {};
  // A null module stands for the executable of the process, not for the library containing this
  // code.
  GetModuleFileNameW(nullptr, file, MAX_PATH);
  OdString folder, name;
  kvutSplitPath(file, folder, name);
  return folder.c_str();
}

bool searchPlotConfigFiles(CStringArray& names, CStringArray& paths) {
  OdArray<OdString> folders;
  if (PlotUtility::getenv(L"PrinterConfigDir", folders) != 5100) return false;
  for (const OdString& folder : folders) {
    // Fresh arrays for each folder keep found and foundPaths aligned by index, whatever the
    // caller's arrays already hold.
    CStringArray found, foundPaths;
    // All entries are taken and isPc3 then compares the exact extension; a "*.pc3" pattern can
    // also match longer extensions through short file names.
    findFilesWithPaths(folder.c_str(), L"*.*", found, &foundPaths);
    for (INT_PTR i = 0; i < found.GetSize(); ++i) {
      if (!isPc3(found[i])) continue;
      names.Add(found[i]);
      paths.Add(foundPaths[i]);
    }
  }
  return true;
}

bool searchPlotConfigList(CStringArray& names) {
  CStringArray paths;
  return searchPlotConfigFiles(names, paths);
}

void getPloterpath(OdArray<OdString>& folders) { PlotUtility::getenv(L"PrinterConfigDir", folders); }

void getPMPPath(OdArray<OdString>& folders) { PlotUtility::getenv(L"PrinterDescDir", folders); }

bool searchPlotStyleList(CStringArray& names) {
  CJwPlotStyleTableService* service = CJwSystem::instance()->hostFunctions().plotStyleTableService();
  if (!service) return true;
  // Keep this ahead of count and tableAt, which read the service's list.
  service->prepareList();
  const int count = service->count();
  for (int i = 0; i < count; ++i) {
    OdString folder, name;
    kvutSplitPath(service->tablePath(service->tableAt(i)).c_str(), folder, name);
    if (!kvutStrValid(name.c_str())) continue;
    const wchar_t* extension = kvutPathFindExtension(name.c_str());
    if (_wcsicmp(extension, L".ctb") == 0 || _wcsicmp(extension, L".stb") == 0) names.Add(name.c_str());
  }
  return true;
}

CString getDefaultPlotDevice() {
  return CJwSystem::instance()->profileStore().getString(L"General", L"DefaultConfig", L"").c_str();
}

CString getDefaultPlotStyleSheet() {
  return CJwSystem::instance()->profileStore().getString(L"General", L"NewStyleSheet", L"").c_str();
}

void getSubConfig(wchar_t* buffer) {
  if (!buffer) return;
  const CString key = CString(kvrxProductKey()) + L"\\Profiles";
  wchar_t name[260] = {};
  // RegGetValueW expects the size in bytes, not characters. The null value name below reads the
  // key's default value, and an empty result is treated like a missing one.
  DWORD bytes = sizeof name;
  if (RegGetValueW(HKEY_CURRENT_USER, key, nullptr, RRF_RT_REG_SZ, nullptr, name, &bytes) == ERROR_SUCCESS && name[0]) {
    // wcsncpy adds no terminator when the source fills the count, hence the explicit zero at index
    // 259. It also pads short names with zeros up to the count, so the buffer needs all 260
    // characters even for a short name.
    std::wcsncpy(buffer, name, 259);
    buffer[259] = L'\0';
    return;
  }
  std::wcsncpy(buffer, ResText(20712, L"初始设置配置").load(), 259);
  buffer[259] = L'\0';
}

bool isValideFilename(CString path) {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return true;
  }
  // CREATE_NEW fails if the file exists, so an existing file that could not be opened for reading
  // yields false and is never overwritten or deleted.
  file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The handle was opened without sharing, so it must be closed before DeleteFileW can remove the
  // probe file.
  CloseHandle(file);
  DeleteFileW(path);
  return true;
}

}  // namespace plotjwut
