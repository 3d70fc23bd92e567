#pragma once
// Open printers, the records packed into callers' buffers, and the lock
// every spooler call holds.
#include "SpoolFolder.h"

#include <win32/Types.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zwin32::spool {

// A RAW job being written.
struct Job {
  DWORD id = 0;
  HANDLE file = nullptr;      // the file being written
  std::wstring partialPath;   // where it is written
  std::wstring finalPath;     // where it goes when the job ends
  bool pageOpen = false;      // between StartPagePrinter and EndPagePrinter
  std::vector<DWORD> writes;  // the size of every WritePrinter, for tests
};

struct OpenPrinter {
  Printer printer;
  std::unique_ptr<Job> job;
};

std::unique_lock<std::recursive_mutex> lockSpooler();

// The writes of the last job that ended (zarnSpoolerLastJobWrites).
void keepLastJobWrites(const std::vector<DWORD>& writes);

HANDLE addOpenPrinter(std::unique_ptr<OpenPrinter> printer);
// Null (ERROR_INVALID_HANDLE) for a handle that is no open printer.
OpenPrinter* findOpenPrinter(HANDLE handle);
void removeOpenPrinter(HANDLE handle);

// Lays out `count` records of recordBytes, then the strings and blocks
// they point to, in a caller's buffer, in two passes: the first measures
// (nothing written), the second writes when the buffer is big enough.
class Packer {
 public:
  Packer(BYTE* buffer, size_t recordBytes) : buffer_(buffer), used_(recordBytes) {}
  // Where the text is (null while measuring), terminator included.
  LPWSTR text(const std::wstring& value);
  // A list of names, each ended by a terminator, the list by another.
  LPWSTR textList(const std::vector<std::wstring>& values);
  void* block(const void* bytes, size_t size);
  size_t used() const { return used_; }

 private:
  void* reserve(size_t bytes, size_t alignment);
  BYTE* buffer_;
  size_t used_;
};

// Runs fill(packer, record memory or null) to measure, then again to write
// when the buffer holds what it needs. FALSE with
// ERROR_INSUFFICIENT_BUFFER when it does not; needed gets the size.
BOOL packRecords(size_t count, size_t recordBytes, LPBYTE buffer, DWORD size, LPDWORD needed,
                 const std::function<void(Packer&, size_t index, BYTE* record)>& fill);

}  // namespace zwin32::spool
