/*
 * Tracks which printer handles are open and packs variable-length records into a caller's buffer.
 * A handle is the address of its OpenPrinter, owned by the set from addOpenPrinter until
 * removeOpenPrinter, and findOpenPrinter looks the address up before anyone reads through it. The
 * set takes no lock itself, so callers hold the one from lockSpooler around these calls.
 * packRecords runs the same fill through two Packers, so fill must ask for the same pieces in the
 * same order both times.
 */
#include "SpoolerHandles.h"

#include <win32/LastError.h>

#include <cstring>
#include <set>

namespace zwin32::spool {

namespace {

std::set<OpenPrinter*>& openPrinters() {
  static std::set<OpenPrinter*> printers;
  return printers;
}

}  // namespace

std::unique_lock<std::recursive_mutex> lockSpooler() {
  static std::recursive_mutex lock;
  return std::unique_lock<std::recursive_mutex>(lock);
}

HANDLE addOpenPrinter(std::unique_ptr<OpenPrinter> printer) {
  OpenPrinter* open = printer.release();
  openPrinters().insert(open);
  return open;
}

OpenPrinter* findOpenPrinter(HANDLE handle) {
  auto* open = static_cast<OpenPrinter*>(handle);
  if (!open || !openPrinters().count(open)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return open;
}

void removeOpenPrinter(HANDLE handle) {
  auto* open = static_cast<OpenPrinter*>(handle);
  // erase compares addresses without reading through them, so null or an unknown handle deletes
  // nothing.
  if (openPrinters().erase(open)) delete open;
}

void* Packer::reserve(size_t bytes, size_t alignment) {
  // Rounds up to a multiple of alignment: 13 with alignment 4 becomes 16. Measuring moves the
  // offset too.
  used_ = (used_ + alignment - 1) / alignment * alignment;
  void* at = buffer_ ? buffer_ + used_ : nullptr;
  used_ += bytes;
  return at;
}

LPWSTR Packer::text(const std::wstring& value) {
  auto* at = static_cast<wchar_t*>(reserve((value.size() + 1) * sizeof(wchar_t), alignof(wchar_t)));
  if (at) std::memcpy(at, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
  return at;
}

LPWSTR Packer::textList(const std::vector<std::wstring>& values) {
  std::wstring joined;
  // "A" and "BC" join to five characters, the terminator below makes six; an empty list is one
  // terminator.
  for (const std::wstring& value : values) joined += value + L'\0';
  auto* at = static_cast<wchar_t*>(reserve((joined.size() + 1) * sizeof(wchar_t), alignof(wchar_t)));
  if (at) {
    std::memcpy(at, joined.data(), joined.size() * sizeof(wchar_t));
    at[joined.size()] = L'\0';
  }
  return at;
}

void* Packer::block(const void* bytes, size_t size) {
  void* at = reserve(size, 8);
  if (at) std::memcpy(at, bytes, size);
  return at;
}

BOOL packRecords(size_t count, size_t recordBytes, LPBYTE buffer, DWORD size, LPDWORD needed,
                 const std::function<void(Packer&, size_t, BYTE*)>& fill) {
  Packer measure(nullptr, count * recordBytes);
  for (size_t i = 0; i < count; ++i) fill(measure, i, nullptr);
  const size_t required = measure.used();
  if (needed) *needed = static_cast<DWORD>(required);
  if (!buffer || size < required) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memset(buffer, 0, required);
  Packer write(buffer, count * recordBytes);
  for (size_t i = 0; i < count; ++i) fill(write, i, buffer + i * recordBytes);
  return TRUE;
}

}  // namespace zwin32::spool
