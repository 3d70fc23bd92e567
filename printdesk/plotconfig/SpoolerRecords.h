#pragma once
// The spooler's records of a level-2 enumeration, asked size first; their
// strings point into the buffer kept with them. The port pages of the
// plotter configuration editor and of the add-plotter wizard list both.
#include <win32/Spooler.h>

#include <vector>

namespace plotconfig {

template <typename Record>
struct SpoolerRecords {
  std::vector<BYTE> buffer;
  DWORD count = 0;
  const Record* begin() const { return reinterpret_cast<const Record*>(buffer.data()); }
  const Record* end() const { return begin() + count; }
};

template <typename Record, typename Enumerate>
SpoolerRecords<Record> enumerateSpooler(Enumerate enumerate) {
  SpoolerRecords<Record> records;
  DWORD needed = 0;
  enumerate(nullptr, 0, &needed, &records.count);
  records.count = 0;
  if (needed == 0) return records;
  records.buffer.resize(needed);
  if (!enumerate(records.buffer.data(), needed, &needed, &records.count)) records.count = 0;
  return records;
}

inline SpoolerRecords<PORT_INFO_2W> spoolerPorts() {
  return enumerateSpooler<PORT_INFO_2W>([](BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned) {
    return EnumPortsW(nullptr, 2, buffer, size, needed, returned);
  });
}

inline SpoolerRecords<PRINTER_INFO_2W> spoolerPrinters(DWORD flags) {
  return enumerateSpooler<PRINTER_INFO_2W>([flags](BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned) {
    return EnumPrintersW(flags, nullptr, 2, buffer, size, needed, returned);
  });
}

}  // namespace plotconfig
