// Windows printers: their names, ports, driver files and capabilities.
#include <printcore/publish/DeviceLists.h>

#include <host/System.h>

#include <drawing/DbHostAppServices.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <win32/Spooler.h>
#include <win32/Strings.h>

#include <vector>

namespace plotjwut {

namespace {

// Only the value 1 hides the printers; a missing entry reads as 0 and leaves them listed.
bool printersHidden() { return CJwSystem::instance()->profileStore().getInt(L"General", L"HideSystemPrinters", 0) == 1; }

// The printer's level-2 information in `bytes`; null when it cannot be had.
const PRINTER_INFO_2W* printerInfo(const CString& name, std::vector<BYTE>& bytes) {
  // The pointer handed back points into `bytes`, and so do the strings inside the structure, so
  // the caller must keep `bytes` alive and unchanged while it uses either.
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(name.GetString()), &printer, nullptr)) return nullptr;
  DWORD needed = 0;
  // This call fails on purpose: without a buffer it only tells in `needed` how many bytes the
  // structure and its strings take. If it leaves 0, the second call is not tried and the answer is
  // null.
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  bytes.assign(needed, 0);
  const bool read = needed > 0 && GetPrinterW(printer, 2, bytes.data(), needed, &needed);
  ClosePrinter(printer);
  return read ? reinterpret_cast<const PRINTER_INFO_2W*>(bytes.data()) : nullptr;
}

// A list capability: the answer without a buffer; the entries are fetched
// into a buffer of `perEntry` values for each and handed to `take`.
template <class Value, class Take>
int listCapability(const CString& printer, const CString& port, WORD which, size_t perEntry, Take take) {
  // A count of 0 or a negative answer (-1 when the driver fails or lacks the capability) goes back
  // as it is, so callers can tell "none" from "not available".
  const int count = DeviceCapabilitiesW(printer, port, which, nullptr, nullptr);
  if (count <= 0) return count;
  // The driver writes fixed-size entries with no length check, so the buffer must hold them all: 3
  // names of 64 characters take 192 values, and the last one starts at 128.
  std::vector<Value> entries(static_cast<size_t>(count) * perEntry);
  const int filled = DeviceCapabilitiesW(printer, port, which, reinterpret_cast<LPWSTR>(entries.data()), nullptr);
  // The driver may answer differently the second time. The smaller number keeps the reads inside
  // the buffer, and a negative one runs no turn at all.
  for (int i = 0; i < std::min(filled, count); ++i) take(entries.data() + static_cast<size_t>(i) * perEntry);
  return count;
}

// A name that fills its whole slot has no terminating zero, hence the bounded length. The result
// counts the driver's entries, so with `keepEmpty` false it can be larger than the number of names
// added.
int nameCapability(const CString& printer, const CString& port, WORD which, size_t slot, bool keepEmpty, CStringArray& out) {
  return listCapability<wchar_t>(printer, port, which, slot, [&](const wchar_t* name) {
    const CString text(name, static_cast<int>(wcsnlen(name, slot)));
    if (keepEmpty || !text.IsEmpty()) out.Add(text);
  });
}

// `Value` must be exactly the type the driver writes for `which`, as the buffer is filled through
// a plain cast. Values are appended; what `out` already held stays.
template <class Value>
int valueCapability(const CString& printer, const CString& port, WORD which, CArray<Value, Value>& out) {
  return listCapability<Value>(printer, port, which, 1, [&](const Value* value) { out.Add(*value); });
}

}  // namespace

// Appends to `names` without clearing it. 0 stands alike for hidden printers, none installed and a
// failed query.
int enumSystemPrinters(CStringArray& names) {
  if (printersHidden()) return 0;
  DWORD needed = 0, count = 0;
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  // Asks for the size alone; the list itself comes with the second call, which can still fail if
  // printers were added in between.
  EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &count);
  if (needed == 0) return 0;
  std::vector<BYTE> buffer(needed);
  if (!EnumPrintersW(flags, nullptr, 2, buffer.data(), needed, &needed, &count)) return 0;
  const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  // The names lie in `buffer`, so they are copied into the array before it goes.
  for (DWORD i = 0; i < count; ++i) names.Add(printers[i].pPrinterName);
  return static_cast<int>(count);
}

// Compares without regard to case. While system printers are hidden the list is empty, so the
// answer is false even for an installed printer.
bool isSystemPrinter(CString name) {
  CStringArray printers;
  enumSystemPrinters(printers);
  for (INT_PTR i = 0; i < printers.GetSize(); ++i)
    if (printers[i].CompareNoCase(name) == 0) return true;
  return false;
}

// Also corrects the caller's string: on a match `name` takes the spelling of the list, so
// "pdf.PC3" becomes "PDF.pc3" if it is listed that way. Without a match it is left alone.
bool isPc3Printer(CString& name) {
  CStringArray files;
  searchPlotConfigList(files);
  for (INT_PTR i = 0; i < files.GetSize(); ++i)
    if (files[i].CompareNoCase(name) == 0) {
      name = files[i];
      return true;
    }
  return false;
}

// The port is copied out of `bytes` before that buffer goes; a printer that cannot be opened or
// read gives an empty string.
CString getport(CString printer) {
  std::vector<BYTE> bytes;
  const PRINTER_INFO_2W* info = printerInfo(printer, bytes);
  return info && info->pPortName ? CString(info->pPortName) : CString();
}

// Appends the driver's own files first, then those it depends on. On failure `files` is unchanged,
// and a file named in both places is added twice.
void getDriveList(CString printer, CStringArray& files) {
  HANDLE handle = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(printer.GetString()), &handle, nullptr)) return;
  DWORD needed = 0;
  GetPrinterDriverW(handle, nullptr, 3, nullptr, 0, &needed);
  std::vector<BYTE> bytes(needed);
  const bool read = needed > 0 && GetPrinterDriverW(handle, nullptr, 3, bytes.data(), needed, &needed);
  ClosePrinter(handle);
  if (!read) return;
  const auto* driver = reinterpret_cast<const DRIVER_INFO_3W*>(bytes.data());
  for (const wchar_t* file : {driver->pDriverPath, driver->pDataFile, driver->pConfigFile})
    if (file && *file) files.Add(file);
  // The dependent files stand one after another, each ended by a zero, with an empty string
  // closing the list. A step passes the name and its zero: "a.dll" moves on by 6 characters.
  for (const wchar_t* file = driver->pDependentFiles; file && *file; file += wcslen(file) + 1) files.Add(file);
}

// The old names are cleared only once the device list has been had, so a failure leaves `names` as
// it was.
void getNameOfAllPrinter(CStringArray& names) {
  OdDbPlotSettingsValidator* validator = oddbHostApplicationServices()->plotSettingsValidator();
  if (!validator) return;
  OdArray<OdString> devices;
  if (validator->plotDeviceList(devices) != eOk) return;
  names.RemoveAll();
  for (const OdString& device : devices) names.Add(device.c_str());
}

int getSystemDeviceCapabilities_PAPERNAMES(CString printer, CString port, CStringArray& out) {
  return nameCapability(printer, port, DC_PAPERNAMES, CCHPAPERNAME, false, out);
}

int getSystemDeviceCapabilities_PAPERS(CString printer, CString port, CArray<WORD, WORD>& out) {
  return valueCapability(printer, port, DC_PAPERS, out);
}

// Sizes come in tenths of a millimetre: A4 is 2100 by 2970.
int getSystemDeviceCapabilities_PAPERSIZE(CString printer, CString port, CArray<POINT, POINT>& out) {
  return valueCapability(printer, port, DC_PAPERSIZE, out);
}

// Empty names are kept here so that name i still belongs to bin i of the BINS list.
int getSystemDeviceCapabilities_BINNAMES(CString printer, CString port, CStringArray& out) {
  return nameCapability(printer, port, DC_BINNAMES, CCHBINNAME, true, out);
}

int getSystemDeviceCapabilities_BINS(CString printer, CString port, CArray<WORD, WORD>& out) {
  return valueCapability(printer, port, DC_BINS, out);
}

// Each resolution is a pair, added flat as horizontal then vertical. Two resolutions put four
// values into `out`, while the result is 2.
int getSystemDeviceCapabilities_ENUMRESOLUTIONS(CString printer, CString port, CArray<LONG, LONG>& out) {
  return listCapability<LONG>(printer, port, DC_ENUMRESOLUTIONS, 2, [&](const LONG* pair) {
    out.Add(pair[0]);
    out.Add(pair[1]);
  });
}

int getSystemDeviceCapabilities_MEDIAREADY(CString printer, CString port, CStringArray& out) {
  return nameCapability(printer, port, DC_MEDIAREADY, CCHPAPERNAME, false, out);
}

int getSystemDeviceCapabilities_MEDIATYPENAMES(CString printer, CString port, CStringArray& out) {
  return nameCapability(printer, port, DC_MEDIATYPENAMES, CCHMEDIATYPENAME, false, out);
}

int getSystemDeviceCapabilities_MEDIATYPES(CString printer, CString port, CArray<DWORD, DWORD>& out) {
  return valueCapability(printer, port, DC_MEDIATYPES, out);
}

// No buffer is needed, as the answer is the return value itself: 1 for yes, 0 for no, -1 on
// failure, given both in `value` and as the result.
int getSystemDeviceCapabilities_COLLATE(CString printer, CString port, LONG& value) {
  return value = DeviceCapabilitiesW(printer, port, DC_COLLATE, nullptr, nullptr);
}

int getSystemDeviceCapabilities_COLORDEVICE(CString printer, CString port, LONG& value) {
  return value = DeviceCapabilitiesW(printer, port, DC_COLORDEVICE, nullptr, nullptr);
}

// The answer is a set of DCTT_ bits rather than yes or no. Test for -1 first, since a failure has
// every bit set.
int getSystemDeviceCapabilities_TRUETYPE(CString printer, CString port, LONG& value) {
  return value = DeviceCapabilitiesW(printer, port, DC_TRUETYPE, nullptr, nullptr);
}

}  // namespace plotjwut
