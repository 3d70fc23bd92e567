// The DEVMODE of a configuration of another format, built from its record.
#include <printcore/devices/DriverManager.h>
#include <printcore/devices/PlotCfg.h>

#include <win32/DevMode.h>
#include <win32/Spooler.h>

#include <algorithm>
#include <type_traits>
#include <cstring>
#include <vector>

namespace {

// Takes upper and lower case. The caller must pass a hex digit, since any character outside the
// letter ranges is treated as a decimal one.
int plotCfgHexDigit(wchar_t c) {
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return c - L'0';
}

// Two characters per byte, the high nibble first.
std::vector<BYTE> decodeHighFirst(const CString& text) {
  // Halving the length drops an odd last character: "4F0" gives the single byte 0x4F.
  std::vector<BYTE> bytes(static_cast<size_t>(text.GetLength() / 2));
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<BYTE>(plotCfgHexDigit(text[static_cast<int>(2 * i)]) << 4 | plotCfgHexDigit(text[static_cast<int>(2 * i + 1)]));
  return bytes;
}

// The driver name after the first "| " of a description; empty without one.
CString driverNameOf(const CString& description) {
  // "Plotter | inner" has the bar at index 8, and the text from index 10 is "inner".
  const int bar = description.Find(L"| ");
  return bar < 0 ? CString() : description.Mid(bar + 2);
}

// A new movable handle holding `length` bytes of the block.
HGLOBAL copyOf(const void* block, size_t length) {
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length);
  void* to = handle ? GlobalLock(handle) : nullptr;
  // Covers a failed allocation as well as a failed lock, as GlobalFree accepts null. On success
  // the caller owns the handle.
  if (!to) {
    GlobalFree(handle);
    return nullptr;
  }
  std::memcpy(to, block, length);
  GlobalUnlock(handle);
  return handle;
}

}  // namespace

void PlotCfg::BuildData() {
  // Freed and set to null up front, because both builders return early on failure and devmode must
  // not keep pointing to the freed block.
  GlobalFree(devmode);
  devmode = nullptr;
  // An empty description, or one that contains "system.sys", selects the Windows printer; any
  // other text selects the driver library.
  if (!driverDescription.IsEmpty() && driverDescription.Find(L"system.sys") < 0) {
    buildForDriver();
    return;
  }
  buildForPrinter();
}

void PlotCfg::buildForDriver() {
  IDriverManagement* management = CKvDriverManager::getHdiDriverManagement();
  if (!management) return;
  HT_Driver* driver = management->GetDriver(driverNameOf(driverDescription));
  management->Release();
  if (!driver) return;
  HANDLE library = driver->GetDevModeHandle();
  driver->Release();
  // The driver's block is only read: it is locked, copied and unlocked. All changes below go to
  // this record's own copy.
  const auto* block = library ? static_cast<const DEVMODEW*>(GlobalLock(library)) : nullptr;
  if (!block) return;
  const size_t available = GlobalSize(library);
  // The block's own size fields are read only once it is known to hold a public part, and they
  // never make the copy longer than the block. If dmSize 220 and dmDriverExtra 100 claim 320 bytes
  // of a 300-byte block, 300 are copied.
  const size_t length = available >= kDevmodePublicSize
                            ? std::min<size_t>(available, static_cast<size_t>(block->dmSize) + block->dmDriverExtra)
                            : 0;
  devmode = length >= kDevmodePublicSize ? copyOf(block, length) : nullptr;
  GlobalUnlock(library);
  auto* copy = devmode ? static_cast<DEVMODEW*>(GlobalLock(devmode)) : nullptr;
  if (!copy) return;
  // With -1 the record learns the driver's value; otherwise the record's value goes into the
  // block. The orientation below works the same way.
  if (paperSize == -1)
    paperSize = copy->dmPaperSize;
  else
    copy->dmPaperSize = static_cast<int16_t>(paperSize);
  if (orientation == -1)
    orientation = copy->dmOrientation;
  else
    copy->dmOrientation = static_cast<int16_t>(orientation);
  // Length and width are written only for paper number 0; for other numbers the block keeps the
  // driver's dimensions.
  if (copy->dmPaperSize == 0) {
    copy->dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    copy->dmPaperLength = static_cast<int16_t>(paperLength);
    copy->dmPaperWidth = static_cast<int16_t>(paperWidth);
  }
  applyOrientationAndOverrides(*copy);
  const std::vector<BYTE> privateBytes = decodeHighFirst(driverPrivateData);
  // The text must have exactly two digits for each private byte of the driver, 200 characters for
  // 100 bytes, and the bytes must lie within what was copied. Otherwise the driver's own private
  // bytes stay.
  if (driverPrivateData.GetLength() == 2 * copy->dmDriverExtra && copy->dmSize + privateBytes.size() <= length)
    std::memcpy(reinterpret_cast<BYTE*>(copy) + copy->dmSize, privateBytes.data(), privateBytes.size());
  GlobalUnlock(devmode);
}

void PlotCfg::buildForPrinter() {
  HANDLE printer = nullptr;
  LPWSTR name = const_cast<LPWSTR>(printerName.GetString());
  if (!OpenPrinterW(name, &printer, nullptr)) return;
  DWORD needed = 0;
  // The first call only asks for the size, the second fetches the information. A printer that
  // cannot supply it gets no DEVMODE.
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> information(needed);
  if (needed == 0 || !GetPrinterW(printer, 2, information.data(), needed, &needed)) {
    ClosePrinter(printer);
    return;
  }
  // Mode 0 returns the bytes that this driver's DEVMODE needs, private part included.
  LONG size = DocumentPropertiesW(nullptr, printer, name, nullptr, nullptr, 0);
  if (size <= 0) {
    ClosePrinter(printer);
    return;
  }
  size_t extra = 0;
  if (!driverPrivateData.IsEmpty() && deviceName[0]) {
    extra = static_cast<size_t>(driverPrivateData.GetLength() / 2);
    // Enlarges the block when the recorded bytes and a public part would not fit. With 200 digits,
    // extra is 100, and a size below 100 + kDevmodePublicSize is raised to 420.
    if (static_cast<size_t>(size) < extra + kDevmodePublicSize) size = static_cast<LONG>(extra + 320);
  }
  devmode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(size));
  auto* block = devmode ? static_cast<DEVMODEW*>(GlobalLock(devmode)) : nullptr;
  if (!block) {
    GlobalFree(devmode);
    devmode = nullptr;
    ClosePrinter(printer);
    return;
  }
  DocumentPropertiesW(nullptr, printer, name, block, nullptr, DM_OUT_BUFFER);
  // Private bytes have a layout known only to their driver, so they are used only when both
  // versions equal the recorded ones.
  if (extra != 0 && block->dmDriverVersion == devmodeDriverVersion && block->dmSpecVersion == devmodeSpecVersion) {
    // Only what the block holds after its public part.
    const size_t room = static_cast<size_t>(size) > block->dmSize ? static_cast<size_t>(size) - block->dmSize : 0;
    const std::vector<BYTE> privateBytes = decodeHighFirst(driverPrivateData);
    // The smallest of the three limits the copy, and dmDriverExtra is set to the same figure so
    // that the block describes what it holds. With 100 bytes recorded and room for 80, both are
    // 80.
    const size_t written = std::min({extra, room, privateBytes.size()});
    block->dmDriverExtra = static_cast<WORD>(written);
    std::memcpy(reinterpret_cast<BYTE*>(block) + block->dmSize, privateBytes.data(), written);
  }
  if (paperSize != -1) {
    block->dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    // One missing dimension is enough to look up both, which replaces a value given for the other.
    if (paperLength == -1 || paperWidth == -1) {
      const CString port = this->port.IsEmpty() ? CString(L"LPT1:") : this->port;
      // Without a buffer the call returns only the number of papers. A failure returns -1, which
      // gives empty lists and leads to the fallback below.
      const int count = DeviceCapabilitiesW(printerName, port, DC_PAPERS, nullptr, nullptr);
      std::vector<WORD> numbers(static_cast<size_t>(std::max(count, 0)));
      std::vector<POINT> sizes(numbers.size());
      const int numbered = count > 0 ? DeviceCapabilitiesW(printerName, port, DC_PAPERS,
                                                            reinterpret_cast<LPWSTR>(numbers.data()), nullptr)
                                     : 0;
      const int sized = count > 0 ? DeviceCapabilitiesW(printerName, port, DC_PAPERSIZE,
                                                         reinterpret_cast<LPWSTR>(sizes.data()), nullptr)
                                  : 0;
      bool listed = false;
      // The two lists run in parallel, so an index is used only while both calls filled it.
      for (int i = 0; i < std::min({numbered, sized, count}) && !listed; ++i) {
        if (numbers[static_cast<size_t>(i)] != paperSize) continue;
        paperWidth = sizes[static_cast<size_t>(i)].x;
        paperLength = sizes[static_cast<size_t>(i)].y;
        listed = true;
      }
      if (!listed) {
        // For a paper the printer does not list, number, width and length all come from the block,
        // so that the three belong together.
        paperSize = block->dmPaperSize;
        paperWidth = block->dmPaperWidth;
        paperLength = block->dmPaperLength;
      }
    }
    block->dmPaperSize = static_cast<int16_t>(paperSize);
    block->dmOrientation = static_cast<int16_t>(orientation);
    block->dmPaperLength = static_cast<int16_t>(paperLength);
    block->dmPaperWidth = static_cast<int16_t>(paperWidth);
    // The driver checks it; what it refuses stays as the driver gave it.
    DocumentPropertiesW(nullptr, printer, name, block, block, DM_IN_BUFFER | DM_OUT_BUFFER);
  }
  // Read back after the driver's check, so the record holds what was accepted and not what was
  // asked for.
  paperSize = block->dmPaperSize;
  orientation = block->dmOrientation;
  paperLength = block->dmPaperLength;
  paperWidth = block->dmPaperWidth;
  // Runs after the read back, so the record keeps the orientation before the turn and a second
  // BuildData does not turn it twice.
  applyOrientationAndOverrides(*block);
  GlobalUnlock(devmode);
  ClosePrinter(printer);
}

void PlotCfg::applyOrientationAndOverrides(DEVMODEW& block) {
  if (optionFlags & 1) {
    // Rotation 90 or 270 swaps the orientation, so portrait becomes landscape. Other rotations
    // keep it, and a value that is not portrait is treated as landscape in both branches.
    const bool quarter = rotation == 90 || rotation == 270;
    if (quarter)
      block.dmOrientation = block.dmOrientation == DMORIENT_PORTRAIT ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    else
      block.dmOrientation = block.dmOrientation == DMORIENT_PORTRAIT ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
  }
  // The lambda is generic because the fields differ in type, and each value is cast to its field's
  // own. The unset mark -100000 does not fit in 16 bits, so negative qualities such as -4 still
  // get through.
  auto apply = [](int32_t value, auto& field) {
    if (value != kUnsetOverride) field = static_cast<std::remove_reference_t<decltype(field)>>(value);
  };
  apply(printQuality, block.dmPrintQuality);
  apply(scale, block.dmScale);
  apply(defaultSource, block.dmDefaultSource);
  apply(color, block.dmColor);
  apply(logPixels, block.dmLogPixels);
  apply(ttOption, block.dmTTOption);
  apply(ditherType, block.dmDitherType);
  apply(mediaType, block.dmMediaType);
  apply(yResolution, block.dmYResolution);
}
