// RAW jobs: the bytes a program sends to a printer, kept as a file in the
// printer's folder ("jobN.prn", N counting from 1) or in the file the
// document names. The file is written beside its place and put there when
// the job ends, so a job that does not end leaves no file.
#include "SpoolerHandles.h"

#include <win32/Files.h>
#include <win32/LastError.h>
#include <win32/Spooler.h>
#include <win32/Strings.h>

#include <string>

using namespace zwin32::spool;

namespace {

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Returns the lowest free number. Partial files count as taken, so a job still being written keeps
// its number: with job1.prn and job2.prn.~part present the result is 3.
DWORD nextJobId(const std::wstring& folder) {
  DWORD id = 1;
  while (exists(folder + L"\\job" + std::to_wstring(id) + L".prn") ||
         exists(folder + L"\\job" + std::to_wstring(id) + L".prn.~part"))
    ++id;
  return id;
}

// Discards an unfinished job. The file is closed before it is deleted, and finalPath is not
// touched.
void abandon(Job& job) {
  if (job.file) CloseHandle(job.file);
  job.file = nullptr;
  DeleteFileW(job.partialPath.c_str());
}

}  // namespace

extern "C" {

DWORD StartDocPrinterW(HANDLE handle, DWORD level, LPBYTE docInfo) {
  auto lock = lockSpooler();
  OpenPrinter* open = findOpenPrinter(handle);
  if (!open) return 0;
  if (level != 1 || !docInfo) {
    SetLastError(level != 1 ? ERROR_INVALID_LEVEL : ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (open->job) {
    SetLastError(ERROR_INVALID_PARAMETER);  // one job per handle at a time
    return 0;
  }
  const auto* info = reinterpret_cast<const DOC_INFO_1W*>(docInfo);
  // A null or empty datatype is taken as RAW; the comparison ignores letter case.
  if (info->pDatatype && *info->pDatatype && _wcsicmp(info->pDatatype, L"RAW") != 0) {
    SetLastError(ERROR_INVALID_DATATYPE);
    return 0;
  }
  auto job = std::make_unique<Job>();
  job->id = nextJobId(open->printer.folder);
  job->finalPath = info->pOutputFile && *info->pOutputFile
                       ? std::wstring(info->pOutputFile)
                       : open->printer.folder + L"\\job" + std::to_wstring(job->id) + L".prn";
  job->partialPath = job->finalPath + L".~part";
  // CREATE_ALWAYS empties a partial file left over under the same name, and share mode 0 asks for
  // sole use of it.
  job->file = CreateFileW(job->partialPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
  if (job->file == INVALID_HANDLE_VALUE) return 0;
  const DWORD id = job->id;
  // The job is attached only once its file is open, so a failed start leaves the handle free for
  // another try.
  open->job = std::move(job);
  return id;
}

BOOL WritePrinter(HANDLE handle, LPVOID buffer, DWORD size, LPDWORD written) {
  auto lock = lockSpooler();
  // Cleared before any check, so a call that fails early reports 0 bytes written.
  if (written) *written = 0;
  OpenPrinter* open = findOpenPrinter(handle);
  if (!open) return FALSE;
  if (!open->job) {
    SetLastError(ERROR_SPL_NO_STARTDOC);
    return FALSE;
  }
  // An empty write succeeds without being recorded in the job's list of writes.
  if (size == 0) return TRUE;
  if (!buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Recorded before the write is tried, so the list holds requested sizes, including that of a
  // write that fails.
  open->job->writes.push_back(size);
  return WriteFile(open->job->file, buffer, size, written, nullptr);
}

BOOL EndDocPrinter(HANDLE handle) {
  auto lock = lockSpooler();
  OpenPrinter* open = findOpenPrinter(handle);
  if (!open) return FALSE;
  if (!open->job) {
    SetLastError(ERROR_SPL_NO_STARTDOC);
    return FALSE;
  }
  // Taking the job off the handle first means the handle can start a new one however this one
  // ends.
  std::unique_ptr<Job> job = std::move(open->job);
  keepLastJobWrites(job->writes);
  bool ok = FlushFileBuffers(job->file) != FALSE;
  // CloseHandle stands before "&& ok" so that it runs even when the flush failed; the other way
  // round the handle would leak.
  ok = CloseHandle(job->file) != FALSE && ok;
  job->file = nullptr;
  ok = ok && MoveFileExW(job->partialPath.c_str(), job->finalPath.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
  if (!ok) {
    // Saved because DeleteFileW may overwrite the error that the caller should see.
    const DWORD error = GetLastError();
    DeleteFileW(job->partialPath.c_str());
    SetLastError(error);
  }
  return ok ? TRUE : FALSE;
}

BOOL ClosePrinter(HANDLE handle) {
  auto lock = lockSpooler();
  OpenPrinter* open = findOpenPrinter(handle);
  if (!open) return FALSE;
  // Closing the printer does not finish an open job: its partial file is deleted and nothing is
  // moved into place.
  if (open->job) abandon(*open->job);
  removeOpenPrinter(handle);
  return TRUE;
}

}  // extern "C"
