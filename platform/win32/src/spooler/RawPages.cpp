// The page brackets of RAW jobs.
#include "SpoolerHandles.h"

#include <win32/LastError.h>
#include <win32/Spooler.h>

using namespace zwin32::spool;

namespace {

// Allocated once and not freed, so the list stays usable while other static objects are destroyed
// at exit.
std::vector<DWORD>& lastJobWrites() {
  static std::vector<DWORD>* writes = new std::vector<DWORD>;
  return *writes;
}

// The caller must hold the spooler lock, and the job stays owned by the open printer.
Job* rawJobOf(HANDLE handle) {
  OpenPrinter* open = findOpenPrinter(handle);
  if (!open) return nullptr;
  if (!open->job) SetLastError(ERROR_SPL_NO_STARTDOC);
  return open->job.get();
}

}  // namespace

// Replaces the previous job's list; EndDocPrinter calls it with the lock held.
void zwin32::spool::keepLastJobWrites(const std::vector<DWORD>& writes) { lastJobWrites() = writes; }

std::vector<DWORD> zarnSpoolerLastJobWrites() {
  auto lock = lockSpooler();
  return lastJobWrites();
}

extern "C" {

BOOL StartPagePrinter(HANDLE handle) {
  auto lock = lockSpooler();
  Job* job = rawJobOf(handle);
  if (!job) return FALSE;
  // Pages do not nest: a second start fails until EndPagePrinter clears the flag.
  if (job->pageOpen) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  job->pageOpen = true;
  return TRUE;
}

BOOL EndPagePrinter(HANDLE handle) {
  auto lock = lockSpooler();
  Job* job = rawJobOf(handle);
  if (!job) return FALSE;
  if (!job->pageOpen) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  job->pageOpen = false;
  return TRUE;
}

}  // extern "C"
