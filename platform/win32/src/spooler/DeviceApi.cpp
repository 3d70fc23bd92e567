// What a printer's driver tells: its DEVMODE (DocumentPropertiesW) and its
// capabilities (DeviceCapabilitiesW).
#include "SpoolerHandles.h"

#include <win32/LastError.h>
#include <win32/Spooler.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

using namespace zwin32::spool;

namespace {

// Names into slots of `slot` characters; a name that fills its slot has no terminator.
void writeNames(wchar_t* output, size_t slot, const std::vector<std::wstring>& names) {
  // With slots of 4, "A4" is followed by two zeros, while "Legal" is cut to "Lega" and has no
  // terminator. Readers must therefore stop at the slot's width.
  for (size_t i = 0; i < names.size(); ++i) {
    wchar_t* at = output + i * slot;
    std::fill(at, at + slot, L'\0');
    std::copy_n(names[i].begin(), std::min(slot, names[i].size()), at);
  }
}

// Writes the values back to back without a bound, so the caller's buffer must have room for all of
// them. T sets the element width the caller reads, so it must fit the capability: WORD for paper
// numbers, DWORD for media types.
template <class T>
void writeValues(void* output, const std::vector<T>& values) {
  std::memcpy(output, values.data(), values.size() * sizeof(T));
}

// The height goes in the high word and the width in the low one: x = 2100 and y = 2970 give
// 0x0B9A0834. Each is cut to 16 bits.
LONG packExtent(const POINT& extent) {
  return static_cast<LONG>((static_cast<DWORD>(extent.y & 0xFFFF) << 16) | static_cast<DWORD>(extent.x & 0xFFFF));
}

// The papers as the driver lists them for this DEVMODE: a user size the
// DEVMODE selects comes last, unless the printer has a paper of that number.
std::vector<Paper> listedPapers(const Printer& printer, const DEVMODEW* devmode) {
  std::vector<Paper> papers = printer.papers;
  // dmSize is tested before the other fields, so a DEVMODE too short to hold them is not read past
  // its end. The user paper needs both dimensions flagged and positive.
  if (devmode && devmode->dmSize >= kDevmodePublicSize && (devmode->dmFields & DM_PAPERSIZE) &&
      devmode->dmPaperSize == DMPAPER_USER && (devmode->dmFields & DM_PAPERLENGTH) &&
      (devmode->dmFields & DM_PAPERWIDTH) && devmode->dmPaperWidth > 0 && devmode->dmPaperLength > 0 &&
      !printer.paper(DMPAPER_USER))
    papers.push_back({DMPAPER_USER, L"User", devmode->dmPaperWidth, devmode->dmPaperLength});
  return papers;
}

std::vector<std::wstring> namesOf(const std::vector<NamedCode>& codes) {
  std::vector<std::wstring> names;
  for (const NamedCode& code : codes) names.push_back(code.name);
  return names;
}

// The list capabilities return their count whether or not output is given, so a caller can ask
// with null first and then allocate. The three paper queries share one list, so for the same
// DEVMODE entry i of each describes the same paper. A second call must pass the same DEVMODE, or
// the count may differ by the user paper.
int capability(const Printer& printer, WORD which, void* output, const DEVMODEW* devmode) {
  const std::vector<Paper> papers = listedPapers(printer, devmode);
  const int paperCount = static_cast<int>(papers.size());
  switch (which) {
    case DC_PAPERS: {
      if (output) {
        std::vector<WORD> numbers;
        for (const Paper& paper : papers) numbers.push_back(paper.number);
        writeValues(output, numbers);
      }
      return paperCount;
    }
    case DC_PAPERNAMES: {
      if (output) {
        std::vector<std::wstring> names;
        for (const Paper& paper : papers) names.push_back(paper.name);
        writeNames(static_cast<wchar_t*>(output), CCHPAPERNAME, names);
      }
      return paperCount;
    }
    case DC_PAPERSIZE: {
      if (output) {
        std::vector<POINT> sizes;
        for (const Paper& paper : papers) sizes.push_back({paper.width, paper.height});
        writeValues(output, sizes);
      }
      return paperCount;
    }
    case DC_BINS: {
      if (output) {
        std::vector<WORD> codes;
        for (const NamedCode& bin : printer.bins) codes.push_back(static_cast<WORD>(bin.code));
        writeValues(output, codes);
      }
      return static_cast<int>(printer.bins.size());
    }
    case DC_BINNAMES:
      if (output) writeNames(static_cast<wchar_t*>(output), CCHBINNAME, namesOf(printer.bins));
      return static_cast<int>(printer.bins.size());
    case DC_ENUMRESOLUTIONS: {
      if (output) {
        std::vector<LONG> values;
        // The count returned is of pairs, not of numbers: two resolutions return 2 but write four
        // LONG values, x before y.
        for (const POINT& dots : printer.resolutions) {
          values.push_back(dots.x);
          values.push_back(dots.y);
        }
        writeValues(output, values);
      }
      return static_cast<int>(printer.resolutions.size());
    }
    case DC_MEDIAREADY:
      if (output) writeNames(static_cast<wchar_t*>(output), CCHPAPERNAME, printer.mediaReady);
      return static_cast<int>(printer.mediaReady.size());
    case DC_MEDIATYPES: {
      if (output) {
        std::vector<DWORD> codes;
        for (const NamedCode& type : printer.mediaTypes) codes.push_back(type.code);
        writeValues(output, codes);
      }
      return static_cast<int>(printer.mediaTypes.size());
    }
    case DC_MEDIATYPENAMES:
      if (output) writeNames(static_cast<wchar_t*>(output), CCHMEDIATYPENAME, namesOf(printer.mediaTypes));
      return static_cast<int>(printer.mediaTypes.size());
    // The extents come back in the return value itself; output is not used.
    case DC_MINEXTENT: return packExtent(printer.minExtent);
    case DC_MAXEXTENT: return packExtent(printer.maxExtent);
    case DC_DUPLEX: return printer.duplex ? 1 : 0;
    case DC_COLORDEVICE: return printer.color ? 1 : 0;
    case DC_TRUETYPE: return printer.trueType;
    case DC_COLLATE: return printer.collate ? 1 : 0;
    case DC_COPIES: return printer.copies;
    case DC_PRINTERMEM: return printer.memory;
    case DC_ORIENTATION: return 90;
    case DC_SIZE: return printer.publicBytes;
    case DC_EXTRA: return printer.privateBytes;
    case DC_VERSION: return 0x0401;
    case DC_DRIVER: return printer.driverVersion;
    // Read from the same DEVMODE that DocumentPropertiesW starts from, so the two agree on the
    // fields. The temporary block lives until the end of this expression.
    case DC_FIELDS: return static_cast<int>(reinterpret_cast<const DEVMODEW*>(printerDevmode(printer).data())->dmFields);
    default:
      // -1 tells an unknown capability from a list that is merely empty, which returns 0.
      SetLastError(ERROR_NOT_SUPPORTED);
      return -1;
  }
}

}  // namespace

extern "C" {

LONG DocumentPropertiesW(HWND, HANDLE handle, LPWSTR deviceName, DEVMODEW* output, DEVMODEW* input, DWORD mode) {
  auto lock = lockSpooler();
  Printer printer;
  // A handle takes precedence, and deviceName is looked up only without one. Either way the work
  // is done on a copy of the printer.
  if (handle) {
    OpenPrinter* open = findOpenPrinter(handle);
    if (!open) return -1;
    printer = open->printer;
  } else if (!findPrinter(deviceName, printer)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return -1;
  }
  std::vector<BYTE> block = printerDevmode(printer);
  // Mode 0 asks for the size in bytes, which the caller needs to allocate its output.
  if (mode == 0) return static_cast<LONG>(block.size());
  auto* devmode = reinterpret_cast<DEVMODEW*>(block.data());
  if ((mode & DM_IN_BUFFER) && input) {
    // The input must reach at least up to dmScale. It is merged over the printer's own DEVMODE in
    // `block`, not into the caller's memory, so input and output may be the same buffer.
    if (input->dmSize < offsetof(DEVMODEW, dmScale) || !mergeDevmode(printer, *input, *devmode)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return -1;
    }
  }
  // Copies the whole block whatever the input's size, so output must hold as many bytes as mode 0
  // returned.
  if ((mode & DM_OUT_BUFFER) && output) std::memcpy(output, block.data(), block.size());
  return 1;  // IDOK
}

int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR, WORD which, LPWSTR output, const DEVMODEW* devmode) {
  auto lock = lockSpooler();
  Printer printer;
  if (!findPrinter(device, printer)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return -1;
  }
  // The DEVMODE matters just for the paper lists, where it can add a user size.
  return capability(printer, which, output, devmode);
}

}  // extern "C"
