#pragma once
// printcore's port writer: the sink the driver library's devices write a
// plot's data into. Everything is spooled into a file of the process's
// spool folder ("ZARN-PORT-<process id>" in the temporary folder, cleared
// of what ended processes left when the first writer is made); at close
// the file is copied to a file destination at once, or queued for a worker thread that
// sends it to a Windows printer as raw data or writes it to a port, so the
// plot never waits for the printer.
#include <printcore/PrintcoreApi.h>

#include <mfc/File.h>
#include <mfc/SyncObjects.h>
#include <plot/PortWriter.h>
#include <win32/Atoms.h>
#include <win32/Types.h>

#include <atomic>
#include <deque>
#include <string>
#include <vector>

class CWinThread;

class PRINTCORE_API CZarnWritePort : public IPortWriter {
 public:
  // Data goes to a printer or port in pieces of this size, so that a
  // cancel is seen between them.
  static constexpr unsigned kChunkBytes = 102400;
  // Data written to the spool file in pieces of at least this size.
  static constexpr unsigned kSpoolBufferBytes = 65536;
  // Error codes reported to a job's progress object.
  static constexpr int kSpoolUnreadable = 100;
  static constexpr int kNoBuffer = 200;
  static constexpr int kDestinationUnavailable = 300;

  enum WorkerState { kNoWorker = 0, kRunning = 1, kStopRequested = 2, kEnded = 3 };

  CZarnWritePort();
  ~CZarnWritePort() override;
  CZarnWritePort(const CZarnWritePort&) = delete;
  CZarnWritePort& operator=(const CZarnWritePort&) = delete;

  bool open(const wchar_t* name, const wchar_t* docName) override;
  int ready() override { return 1; }
  bool write(const void* data, unsigned length) override;
  bool close() override;
  void setProgress(IPortJobProgress* progress) override { m_progress = progress; }

  // The system error of the last write or copy that failed (0 after a
  // job that went out), so that a plot can say why it wrote nothing.
  DWORD lastError() const { return m_lastError; }
  // The spool folder, with its trailing backslash.
  const std::wstring& spoolFolder() const { return m_spoolFolder; }
  WorkerState workerState();
  // Jobs waiting or being sent.
  size_t queuedJobs();

 private:
  struct Job {
    std::wstring spoolPath;
    std::wstring destination;
    std::wstring printerName;
    DWORD reserved = 0;
    std::wstring docName;
    IPortJobProgress* progress = nullptr;
  };

  static UINT workerEntry(LPVOID writer);
  void workerLoop();
  // Sends one job; true when all of it went out.
  bool send(const Job& job);
  bool sendToPrinter(const Job& job, HANDLE spool, BYTE* buffer, bool* fallBack);
  bool sendToFile(const Job& job, HANDLE spool, BYTE* buffer);
  bool stopSending(const Job& job) const;
  void dropFrontJob(const Job& job);
  bool copyToDestination();
  bool flushPending();
  bool writeSpool(const void* data, unsigned length);

  HANDLE m_jobEvent = nullptr;
  HANDLE m_endEvent = nullptr;
  CWinThread* m_worker = nullptr;
  HANDLE m_workerHandle = nullptr;  // ours: the thread object deletes itself
  std::wstring m_spoolPath;
  std::wstring m_destination;
  std::wstring m_printerName;
  CFile m_spoolFile;
  IPortJobProgress* m_progress = nullptr;
  std::wstring m_docName;
  std::deque<Job> m_queue;
  WorkerState m_workerState = kNoWorker;
  CCriticalSection m_lock;
  int m_counter = 0;
  std::wstring m_spoolFolder;
  ATOM m_atom = 0;
  bool m_printToFile = false;
  DWORD m_lastError = 0;
  bool m_writeFailed = false;  // the open job's spool file lacks data
  std::vector<char> m_pending;  // written by the device, not yet in the spool file
  std::atomic<bool> m_stopNow{false};  // unload: leave the current job at the next chunk
};

// The one writer of the process, made when printcore loads.
PRINTCORE_API CZarnWritePort& zarnPortWriter();
