#include "ZarnWritePort.h"

#include <mfc/Exceptions.h>
#include <mfc/WinApp.h>
#include <win32/Atoms.h>
#include <win32/Files.h>
#include <win32/Spooler.h>
#include <win32/Strings.h>
#include <win32/Threads.h>

#include <cwchar>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

const wchar_t kSpoolAtom[] = L"ZARN-PORT";
const wchar_t kSpoolFolderPrefix[] = L"ZARN-PORT-";

// Removes a folder with everything in it; failures are left as they are.
void emptySpoolFolder(const std::wstring& path) {
  if (path.empty()) {
    ::RemoveDirectoryW(path.c_str());
    return;
  }
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring entry = path + L"\\" + name;
      ::SetFileAttributesW(entry.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        emptySpoolFolder(entry);
      else
        ::DeleteFileW(entry.c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryW(path.c_str());
}

bool processRuns(DWORD id) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (!process) return false;
  DWORD code = 0;
  const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  ::CloseHandle(process);
  return running;
}

// Spool folders are named after their process; those whose process has
// ended (this one's id reused included) hold nothing anybody will send.
void clearFoldersOfEndedProcesses(const std::wstring& temp) {
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW((temp + kSpoolFolderPrefix + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  const size_t prefix = std::wcslen(kSpoolFolderPrefix);
  const DWORD self = ::GetCurrentProcessId();
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    const std::wstring name = found.cFileName;
    const std::wstring digits = name.substr(prefix);
    if (digits.empty() || digits.size() > 10 || digits.find_first_not_of(L"0123456789") != std::wstring::npos)
      continue;
    const unsigned long long id = std::stoull(digits);
    if (id > 0xFFFFFFFFull) continue;
    const DWORD process = static_cast<DWORD>(id);
    if (process == self || !processRuns(process)) emptySpoolFolder(temp + name);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

// Level-2 records of EnumPrintersW or EnumPortsW, asked for their size first.
template <class Enumerate>
std::vector<BYTE> enumerateSpoolerRecords(Enumerate call, DWORD& count) {
  DWORD needed = 0;
  count = 0;
  call(nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(needed);
  if (needed == 0 || !call(buffer.data(), needed, &needed, &count)) count = 0;
  return buffer;
}

bool isPortName(const std::wstring& name) {
  DWORD count = 0;
  const std::vector<BYTE> ports = enumerateSpoolerRecords(
      [](LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned) {
        return ::EnumPortsW(nullptr, 2, buffer, size, needed, returned);
      },
      count);
  const auto* info = reinterpret_cast<const PORT_INFO_2W*>(ports.data());
  for (DWORD i = 0; i < count; ++i)
    if (info[i].pPortName && _wcsicmp(info[i].pPortName, name.c_str()) == 0) return true;
  return false;
}

// The first printer that is not offline whose port or name is `name`.
std::wstring printerForDestination(const std::wstring& name) {
  DWORD count = 0;
  const std::vector<BYTE> printers = enumerateSpoolerRecords(
      [](LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned) {
        return ::EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_NETWORK, nullptr, 2,
                               buffer, size, needed, returned);
      },
      count);
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(printers.data());
  for (DWORD i = 0; i < count; ++i) {
    // Windows adds other attribute bits to an offline printer's, so the bit is tested.
    if (info[i].Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) continue;
    const bool byPort = info[i].pPortName && _wcsicmp(info[i].pPortName, name.c_str()) == 0;
    const bool byName = info[i].pPrinterName && _wcsicmp(info[i].pPrinterName, name.c_str()) == 0;
    if (byPort || byName) return info[i].pPrinterName;
  }
  return std::wstring();
}

bool spoolFileExists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

CZarnWritePort::CZarnWritePort() {
  m_jobEvent = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  m_endEvent = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);

  wchar_t temp[MAX_PATH + 1] = L"";
  const DWORD length = ::GetTempPathW(MAX_PATH, temp);
  std::wstring folder = length > 0 && length <= MAX_PATH ? std::wstring(temp, length) : std::wstring();
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  // A folder of the process's own: other processes plotting at the same
  // time never see its files, and nothing another user made is in the way.
  m_spoolFolder = folder + kSpoolFolderPrefix + std::to_wstring(::GetCurrentProcessId()) + L"\\";

  // Only the first writer of the process clears what ended processes left.
  if (::GlobalFindAtomW(kSpoolAtom) == 0) clearFoldersOfEndedProcesses(folder);
  m_atom = ::GlobalAddAtomW(kSpoolAtom);
  ::CreateDirectoryW(m_spoolFolder.c_str(), nullptr);
}

CZarnWritePort::~CZarnWritePort() {
  bool running = false;
  m_lock.Lock();
  if (m_workerState != kNoWorker) {
    running = m_workerState != kEnded;
    m_workerState = kStopRequested;
    ::ResetEvent(m_endEvent);
  }
  m_lock.Unlock();
  // A job being sent stops at its next chunk; the worker is joined before
  // anything it uses goes away.
  m_stopNow = true;
  ::SetEvent(m_jobEvent);
  if (m_workerHandle) {
    if (running) ::WaitForSingleObject(m_workerHandle, INFINITE);
    ::CloseHandle(m_workerHandle);
  }
  if (m_atom) ::GlobalDeleteAtom(m_atom);
  // A job still open was never handed on: nobody will send it.
  if (m_spoolFile.m_hFile != CFile::hFileNull) {
    m_spoolFile.Abort();
    ::DeleteFileW(m_spoolPath.c_str());
  }
  // The last writer of the process takes its folder away when nothing is left in it.
  if (::GlobalFindAtomW(kSpoolAtom) == 0) {
    std::wstring folder = m_spoolFolder;
    while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    if (!folder.empty()) ::RemoveDirectoryW(folder.c_str());
  }
  ::CloseHandle(m_jobEvent);
  ::CloseHandle(m_endEvent);
}

bool CZarnWritePort::open(const wchar_t* name, const wchar_t* docName) {
  // A job opened and never closed (its document was abandoned) was never
  // handed on: its spool file goes.
  if (m_spoolFile.m_hFile != CFile::hFileNull) {
    m_spoolFile.Abort();
    ::DeleteFileW(m_spoolPath.c_str());
  }
  const std::wstring destination = name ? name : L"";
  m_printerName = printerForDestination(destination);

  std::wstring fileName;
  do {
    fileName = L"TempFile" + std::to_wstring(static_cast<int>(::GetTickCount())) + L"-" + std::to_wstring(m_counter) +
               L".tmp";
    if (spoolFileExists(m_spoolFolder + fileName)) ++m_counter;
    else break;
  } while (true);
  m_spoolPath = m_spoolFolder + fileName;
  ::CreateDirectoryW(m_spoolFolder.c_str(), nullptr);
  m_lastError = 0;
  m_writeFailed = false;
  m_pending.clear();
  m_pending.reserve(kSpoolBufferBytes);
  if (!m_spoolFile.Open(m_spoolPath.c_str(), CFile::modeCreate | CFile::modeWrite)) {
    m_lastError = ::GetLastError();
    return false;
  }

  m_destination = destination;
  m_docName = docName ? docName : L"";
  m_printToFile = m_printerName.empty() && !isPortName(destination);
  return true;
}

bool CZarnWritePort::write(const void* data, unsigned length) {
  if (m_progress && !m_progress->mayContinue()) return false;
  if (m_spoolFile.m_hFile == CFile::hFileNull) return false;
  if (m_writeFailed) return false;
  // Devices hand over a few bytes per pen move: they are gathered so that
  // the spool file sees large writes, not one system call per entity.
  if (m_pending.size() + length > kSpoolBufferBytes && !flushPending()) return false;
  if (length >= kSpoolBufferBytes) return writeSpool(data, length);
  const auto* bytes = static_cast<const char*>(data);
  m_pending.insert(m_pending.end(), bytes, bytes + length);
  return true;
}

bool CZarnWritePort::flushPending() {
  if (m_pending.empty()) return true;
  const bool written = writeSpool(m_pending.data(), static_cast<unsigned>(m_pending.size()));
  m_pending.clear();
  return written;
}

bool CZarnWritePort::writeSpool(const void* data, unsigned length) {
  try {
    m_spoolFile.Write(data, length);
  } catch (CFileException* error) {
    m_lastError = static_cast<DWORD>(error->m_lOsError);
    m_writeFailed = true;
    error->Delete();
    return false;
  }
  return true;
}

bool CZarnWritePort::copyToDestination() {
  // Through a file beside the destination, renamed into place, so that a
  // failed copy leaves an existing file whole.
  const std::wstring partial = m_destination + L".~part";
  const bool copied = ::CopyFileW(m_spoolPath.c_str(), partial.c_str(), FALSE) &&
                      ::MoveFileExW(partial.c_str(), m_destination.c_str(), MOVEFILE_REPLACE_EXISTING);
  if (!copied) {
    m_lastError = ::GetLastError();
    ::DeleteFileW(partial.c_str());
  }
  return copied;
}

bool CZarnWritePort::close() {
  if (m_spoolFile.m_hFile == CFile::hFileNull) return false;  // no open before it
  flushPending();
  try {
    m_spoolFile.Close();
  } catch (CFileException* error) {
    m_lastError = static_cast<DWORD>(error->m_lOsError);
    m_writeFailed = true;
    error->Delete();
  }
  // A spool file that missed some of its data is never handed on: an
  // existing plot stays whole rather than being replaced by a cut one.
  if (m_writeFailed) {
    ::DeleteFileW(m_spoolPath.c_str());
    if (m_progress) m_progress->reportError(kDestinationUnavailable);
    return false;
  }
  // A job that may not start (its plot was cancelled) is dropped here:
  // a file destination keeps what it held, and nothing waits in the
  // queue to go out with some later job.
  if (m_progress && !m_progress->mayStart()) {
    ::DeleteFileW(m_spoolPath.c_str());
    return false;
  }
  if (m_printToFile) {
    const bool copied = copyToDestination();
    ::DeleteFileW(m_spoolPath.c_str());
    if (!copied && m_progress) m_progress->reportError(kDestinationUnavailable);
    return copied;
  }
  m_lock.Lock();
  m_queue.push_back(Job{m_spoolPath, m_destination, m_printerName, 0, m_docName, m_progress});
  const bool start = m_workerState == kNoWorker;
  if (start) m_workerState = kRunning;
  m_lock.Unlock();
  if (start) {
    m_worker = AfxBeginThread(workerEntry, this, 0, 0, CREATE_SUSPENDED);
    if (m_worker) {
      ::DuplicateHandle(::GetCurrentProcess(), m_worker->m_hThread, ::GetCurrentProcess(), &m_workerHandle, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
      m_worker->ResumeThread();
    } else {
      m_lock.Lock();
      m_workerState = kNoWorker;  // the next close tries again
      m_lock.Unlock();
    }
  }
  ::SetEvent(m_jobEvent);
  return true;
}

CZarnWritePort::WorkerState CZarnWritePort::workerState() {
  m_lock.Lock();
  const WorkerState state = m_workerState;
  m_lock.Unlock();
  return state;
}

size_t CZarnWritePort::queuedJobs() {
  m_lock.Lock();
  const size_t count = m_queue.size();
  m_lock.Unlock();
  return count;
}

UINT CZarnWritePort::workerEntry(LPVOID writer) {
  static_cast<CZarnWritePort*>(writer)->workerLoop();
  return 0;
}

void CZarnWritePort::workerLoop() {
  for (;;) {
    ::WaitForSingleObject(m_jobEvent, INFINITE);
    m_lock.Lock();
    size_t waiting = m_queue.size();
    bool stop = m_workerState == kStopRequested;
    m_lock.Unlock();
    if (stop) break;
    while (waiting > 0 && !m_stopNow) {
      m_lock.Lock();
      const Job job = m_queue.front();
      m_lock.Unlock();
      const bool sent = send(job);
      if (m_stopNow) break;  // unloading: the job's spool file stays for the next session
      dropFrontJob(job);
      if (sent && job.progress) job.progress->jobSent(job.destination.c_str());
      m_lock.Lock();
      waiting = m_queue.size();
      m_lock.Unlock();
    }
    if (m_stopNow) break;
  }
  m_lock.Lock();
  m_workerState = kEnded;
  m_lock.Unlock();
  ::SetEvent(m_endEvent);
}

void CZarnWritePort::dropFrontJob(const Job& job) {
  ::DeleteFileW(job.spoolPath.c_str());
  m_lock.Lock();
  m_queue.pop_front();
  m_lock.Unlock();
}

bool CZarnWritePort::stopSending(const Job& job) const {
  return m_stopNow || (job.progress && job.progress->isCancelled());
}

bool CZarnWritePort::send(const Job& job) {
  if (job.progress && job.progress->isCancelled()) return false;
  HANDLE spool = ::CreateFileW(job.spoolPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
  if (spool == INVALID_HANDLE_VALUE) {
    if (job.progress) job.progress->reportError(kSpoolUnreadable);
    return false;
  }
  std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[kChunkBytes]);
  if (!buffer) {
    ::CloseHandle(spool);
    if (job.progress) job.progress->reportError(kNoBuffer);
    return false;
  }
  bool sent = false;
  bool fallBack = job.printerName.empty();
  if (!fallBack) sent = sendToPrinter(job, spool, buffer.get(), &fallBack);
  if (fallBack) {
    // A printer that could not take the job is written as its port; a
    // destination that is no port would only become a stray file.
    if (job.printerName.empty() || isPortName(job.destination)) {
      sent = sendToFile(job, spool, buffer.get());
    } else if (job.progress) {
      job.progress->reportError(kDestinationUnavailable);
    }
  }
  ::CloseHandle(spool);
  return sent;
}

bool CZarnWritePort::sendToPrinter(const Job& job, HANDLE spool, BYTE* buffer, bool* fallBack) {
  HANDLE printer = nullptr;
  if (!::OpenPrinterW(const_cast<LPWSTR>(job.printerName.c_str()), &printer, nullptr)) {
    *fallBack = true;
    return false;
  }
  DOC_INFO_1W doc{const_cast<LPWSTR>(job.docName.c_str()), nullptr, const_cast<LPWSTR>(L"RAW")};
  if (::StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc)) == 0) {
    ::ClosePrinter(printer);
    *fallBack = true;
    return false;
  }
  if (!::StartPagePrinter(printer)) {
    ::EndDocPrinter(printer);
    ::ClosePrinter(printer);
    *fallBack = true;
    return false;
  }
  for (;;) {
    if (stopSending(job)) {
      ::ClosePrinter(printer);  // an unfinished job leaves nothing behind
      return false;
    }
    DWORD read = 0;
    if (!::ReadFile(spool, buffer, kChunkBytes, &read, nullptr)) {
      ::ClosePrinter(printer);
      return false;
    }
    if (read == 0) break;
    DWORD written = 0;
    if (!::WritePrinter(printer, buffer, read, &written) || written != read) {
      ::EndPagePrinter(printer);
      ::EndDocPrinter(printer);
      ::ClosePrinter(printer);
      return false;
    }
  }
  const bool pageEnded = ::EndPagePrinter(printer) != FALSE;
  const bool docEnded = ::EndDocPrinter(printer) != FALSE;
  const bool closed = ::ClosePrinter(printer) != FALSE;
  return pageEnded && docEnded && closed;
}

bool CZarnWritePort::sendToFile(const Job& job, HANDLE spool, BYTE* buffer) {
  HANDLE out = ::CreateFileW(job.destination.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             CREATE_ALWAYS, FILE_FLAG_WRITE_THROUGH, nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    if (job.progress) job.progress->reportError(kDestinationUnavailable);
    return false;
  }
  LARGE_INTEGER start{};
  ::SetFilePointerEx(spool, start, nullptr, FILE_BEGIN);  // after a printer that gave up part-way
  bool complete = true;
  for (;;) {
    if (stopSending(job)) {
      complete = false;
      break;
    }
    DWORD read = 0;
    if (!::ReadFile(spool, buffer, kChunkBytes, &read, nullptr)) {
      complete = false;
      break;
    }
    if (read == 0) break;
    DWORD written = 0;
    if (!::WriteFile(out, buffer, read, &written, nullptr) || written != read) {
      complete = false;
      break;
    }
  }
  ::CloseHandle(out);
  return complete;
}

CZarnWritePort& zarnPortWriter() {
  // Made at load and never freed before the process's other statics: a
  // worker may still be joined by its destructor at unload.
  static CZarnWritePort writer;
  return writer;
}

namespace {
// Made when printcore loads, as the devices expect it to exist.
[[maybe_unused]] CZarnWritePort& g_portWriterAtLoad = zarnPortWriter();
}  // namespace
