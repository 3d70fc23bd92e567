// The shell's document opening, recorded instead of starting programs.
#include <win32/Files.h>
#include <win32/Shell.h>
#include <win32/ShellPath.h>
#include <win32/Utf16.h>

#include <mutex>

namespace {

std::mutex& recordLock() {
  // Made on first use, so a call during static initialization finds it ready.
  static std::mutex lock;
  return lock;
}

std::vector<ZarnShellExecuteRecord>& records() {
  static auto* list = new std::vector<ZarnShellExecuteRecord>();  // outlives static destructors
  return *list;
}

std::wstring textOr(LPCWSTR text) { return text ? std::wstring(text) : std::wstring(); }

}  // namespace

HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show) {
  const bool opens = file && *file && (PathIsURLW(file) || PathFileExistsW(file));
  // Win32 callers take a result above 32 as success, which 42 is and SE_ERR_FNF is not. Refused
  // calls are recorded too, with that result.
  const INT_PTR result = opens ? 42 : SE_ERR_FNF;
  {
    std::lock_guard<std::mutex> guard(recordLock());
    records().push_back(
        ZarnShellExecuteRecord{owner, textOr(verb), textOr(file), textOr(parameters), textOr(directory), show, result});
  }
  return reinterpret_cast<HINSTANCE>(result);
}

std::vector<ZarnShellExecuteRecord> zarnShellExecuteRecords() {
  std::lock_guard<std::mutex> guard(recordLock());
  // The copy is made while the guard is held, so the caller can read it as other threads add
  // records.
  return records();
}

void zarnClearShellExecuteRecords() {
  std::lock_guard<std::mutex> guard(recordLock());
  records().clear();
}
