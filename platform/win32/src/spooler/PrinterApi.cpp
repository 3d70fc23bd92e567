// Finding printers: enumeration, opening, their level-2 information, their
// drivers, the default printer and the ports.
#include "SpoolerHandles.h"

#include <win32/LastError.h>
#include <win32/Spooler.h>

#include <cstring>

using namespace zwin32::spool;

namespace {

// The texts and the DEVMODE go through the packer even when record is null, so a call without a
// record makes the same requests as one that fills it. The structure is built locally and copied
// in at the end.
void fillPrinterInfo(const Printer& printer, Packer& packer, BYTE* record) {
  PRINTER_INFO_2W info{};
  info.pServerName = nullptr;
  info.pPrinterName = packer.text(printer.name);
  info.pShareName = packer.text(L"");
  info.pPortName = packer.text(printer.port);
  info.pDriverName = packer.text(printer.driver);
  info.pComment = packer.text(printer.comment);
  info.pLocation = packer.text(printer.location);
  const std::vector<BYTE> devmode = printerDevmode(printer);
  info.pDevMode = static_cast<DEVMODEW*>(packer.block(devmode.data(), devmode.size()));
  info.pSepFile = packer.text(L"");
  info.pPrintProcessor = packer.text(L"winprint");
  info.pDatatype = packer.text(L"RAW");
  info.pParameters = packer.text(L"");
  info.Attributes = PRINTER_ATTRIBUTE_QUEUED | PRINTER_ATTRIBUTE_LOCAL;
  if (printer.isDefault) info.Attributes |= PRINTER_ATTRIBUTE_DEFAULT;
  // Being offline shows in both Attributes and Status; otherwise Status keeps the zero from the
  // initializer.
  if (printer.offline) {
    info.Attributes |= PRINTER_ATTRIBUTE_WORK_OFFLINE;
    info.Status = PRINTER_STATUS_WORK_OFFLINE;
  }
  info.Priority = 1;
  info.DefaultPriority = 1;
  if (record) std::memcpy(record, &info, sizeof info);
}

}  // namespace

extern "C" {

BOOL EnumPrintersW(DWORD flags, LPWSTR, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned) {
  auto lock = lockSpooler();
  // Both counts are cleared first, so the early returns below leave them at 0.
  if (returned) *returned = 0;
  if (needed) *needed = 0;
  if (level != 2) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  // Flags that name none of these kinds are no error: the call succeeds with no printers.
  if (!(flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_DEFAULT))) return TRUE;
  std::vector<Printer> printers = listPrinters();
  // The default flag narrows the list only when it stands without the other two; together with
  // PRINTER_ENUM_LOCAL it still gives all printers.
  if (!(flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS))) {  // the default one alone
    std::vector<Printer> chosen;
    for (const Printer& printer : printers)
      if (printer.isDefault && chosen.empty()) chosen.push_back(printer);
    printers = chosen;
  }
  if (printers.empty()) return TRUE;
  const BOOL packed = packRecords(printers.size(), sizeof(PRINTER_INFO_2W), buffer, size, needed,
                                  [&](Packer& packer, size_t i, BYTE* record) { fillPrinterInfo(printers[i], packer, record); });
  // Set after packing succeeds, so a caller whose buffer was refused reads 0 records.
  if (packed && returned) *returned = static_cast<DWORD>(printers.size());
  return packed;
}

BOOL OpenPrinterW(LPWSTR printerName, HANDLE* printer, LPPRINTER_DEFAULTSW) {
  auto lock = lockSpooler();
  if (!printer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *printer = nullptr;
  // Owned here until addOpenPrinter takes it, so the refusals below free it and leave *printer
  // null.
  auto open = std::make_unique<OpenPrinter>();
  if (!findPrinter(printerName, open->printer)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  // The printer exists but may not be opened, which callers can tell from an unknown name by the
  // error.
  if (open->printer.refusesOpen) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  *printer = addOpenPrinter(std::move(open));
  return TRUE;
}

BOOL GetPrinterW(HANDLE handle, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
  auto lock = lockSpooler();
  if (needed) *needed = 0;
  OpenPrinter* open = findOpenPrinter(handle);
  if (!open) return FALSE;
  if (level != 2) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  // The information comes from the Printer held by the handle, which OpenPrinterW filled; it is
  // not looked up by name again here.
  return packRecords(1, sizeof(PRINTER_INFO_2W), buffer, size, needed,
                     [&](Packer& packer, size_t, BYTE* record) { fillPrinterInfo(open->printer, packer, record); });
}

BOOL GetPrinterDriverW(HANDLE handle, LPWSTR, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
  auto lock = lockSpooler();
  if (needed) *needed = 0;
  OpenPrinter* open = findOpenPrinter(handle);
  if (!open) return FALSE;
  if (level != 3) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  const Printer& printer = open->printer;
  // An empty value becomes a null pointer instead of an empty text, so callers must test these
  // members before reading them.
  auto optional = [](Packer& packer, const std::wstring& value) { return value.empty() ? nullptr : packer.text(value); };
  return packRecords(1, sizeof(DRIVER_INFO_3W), buffer, size, needed, [&](Packer& packer, size_t, BYTE* record) {
    DRIVER_INFO_3W info{};
    info.cVersion = 3;
    info.pName = packer.text(printer.driver);
    info.pEnvironment = packer.text(L"Windows x64");
    info.pDriverPath = optional(packer, printer.driverPath);
    info.pDataFile = optional(packer, printer.dataFile);
    info.pConfigFile = optional(packer, printer.configFile);
    info.pHelpFile = optional(packer, printer.helpFile);
    // No dependent files likewise gives null rather than an empty list.
    info.pDependentFiles = printer.dependentFiles.empty() ? nullptr : packer.textList(printer.dependentFiles);
    info.pMonitorName = nullptr;
    info.pDefaultDataType = packer.text(L"RAW");
    if (record) std::memcpy(record, &info, sizeof info);
  });
}

BOOL GetDefaultPrinterW(LPWSTR buffer, LPDWORD size) {
  auto lock = lockSpooler();
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (const Printer& printer : listPrinters()) {
    if (!printer.isDefault) continue;
    // Counted in characters with the terminator: "PDF" needs 4, so a size of 3 fails and is set to
    // 4. On success the size is set to the same count.
    const DWORD required = static_cast<DWORD>(printer.name.size() + 1);
    if (!buffer || *size < required) {
      *size = required;
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    // The size is in characters but memcpy takes bytes, hence the factor; the terminator is part
    // of the copy.
    std::memcpy(buffer, printer.name.c_str(), required * sizeof(wchar_t));
    *size = required;
    return TRUE;
  }
  // Reached when no printer is marked as the default.
  SetLastError(ERROR_FILE_NOT_FOUND);
  return FALSE;
}

BOOL EnumPortsW(LPWSTR, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned) {
  auto lock = lockSpooler();
  if (returned) *returned = 0;
  if (needed) *needed = 0;
  if (level != 1 && level != 2) {
    SetLastError(ERROR_INVALID_LEVEL);
    return FALSE;
  }
  // Listed once, so the count and the records packed below come from the same list.
  const std::vector<std::wstring> ports = listPorts();
  const size_t count = ports.size();
  // Must match the structure the lambda copies for that level, or the records would overlap or
  // leave gaps.
  const size_t recordBytes = level == 1 ? sizeof(PORT_INFO_1W) : sizeof(PORT_INFO_2W);
  const BOOL packed = packRecords(count, recordBytes, buffer, size, needed, [&](Packer& packer, size_t i, BYTE* record) {
    if (level == 1) {
      PORT_INFO_1W info{packer.text(ports[i])};
      if (record) std::memcpy(record, &info, sizeof info);
      // Level 1 holds the name alone, so the monitor and description texts are not packed for it.
      return;
    }
    PORT_INFO_2W info{};
    info.pPortName = packer.text(ports[i]);
    info.pMonitorName = packer.text(L"Local Port");
    info.pDescription = packer.text(L"Local Port");
    info.fPortType = PORT_TYPE_WRITE;
    if (record) std::memcpy(record, &info, sizeof info);
  });
  if (packed && returned) *returned = static_cast<DWORD>(count);
  return packed;
}

}  // extern "C"
