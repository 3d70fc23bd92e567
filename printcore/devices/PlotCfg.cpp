/*
 * Manages copies of a plot configuration and imports placement values from a text PMP description.
 * Each object owns its DEVMODE block, so copying duplicates the block and destruction frees it.
 * ImportEPCP only tests that a file opens, while ImportPMP resets the PMP fields, reads the start
 * of the file, splits it into lines and picks values by the key found in each line. Both go
 * through FileExists first.
 */
#include <printcore/devices/PlotCfg.h>

#include <printcore/files/ArchiveReader.h>

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/StatusCodes.h>

#include <win32/Strings.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What ImportPMP reads of a file at most.
constexpr size_t kLargestPmpText = 50000;

// A copy of the block in a new movable handle; null for null.
HGLOBAL copyHandle(HGLOBAL source) {
  if (!source) return nullptr;
  const size_t size = GlobalSize(source);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  // A failed allocation and a block of no bytes both end here, as there is nothing to lock or
  // copy.
  if (!copy || size == 0) return copy;
  const void* from = GlobalLock(source);
  void* to = GlobalLock(copy);
  if (from && to) std::memcpy(to, from, size);
  if (from) GlobalUnlock(source);
  if (to) GlobalUnlock(copy);
  return copy;
}

// The text from two characters after the line's last '='.
CString textAfterEquals(const std::wstring& line) {
  // Skips the '=' and the one character after it, whatever that is: "_pmpsheet = A1" has its '='
  // at index 10 and gives "A1" from index 12. A line that ends at the '=' gives an empty text. The
  // line must contain a '=', which ImportPMP checks beforehand.
  const size_t equals = line.rfind(L'=');
  return equals + 2 <= line.size() ? CString(line.substr(equals + 2).c_str()) : CString();
}

// _wtof skips leading blanks and gives 0 where no number follows.
double numberAfterEquals(const std::wstring& line) { return _wtof(line.c_str() + line.rfind(L'=') + 1); }

}  // namespace

PlotCfg::PlotCfg() = default;

PlotCfg::~PlotCfg() { GlobalFree(devmode); }

// The member initialisers have already set devmode to null, so the free in copyFields has nothing
// to release here.
PlotCfg::PlotCfg(const PlotCfg& other) { copyFields(other); }

PlotCfg& PlotCfg::operator=(const PlotCfg& other) {
  if (this != &other) copyFields(other);
  return *this;
}

void PlotCfg::copyFields(const PlotCfg& other) {
  // The new block is made before the old one is freed. If it cannot be allocated, devmode ends up
  // null and the other fields are still copied. A field added to the class needs its own line
  // below, or a copy keeps its default and an assignment its earlier value.
  HGLOBAL ownHandle = copyHandle(other.devmode);
  GlobalFree(devmode);
  devmode = ownHandle;
  carriedValue1 = other.carriedValue1;
  scaleNumerator = other.scaleNumerator;
  scaleDenominator = other.scaleDenominator;
  units = other.units;
  shadeMode = other.shadeMode;
  carriedValue2 = other.carriedValue2;
  originX = other.originX;
  originY = other.originY;
  carriedValue3 = other.carriedValue3;
  rotation = other.rotation;
  carriedName1 = other.carriedName1;
  carriedName2 = other.carriedName2;
  // The count is in characters and has to match the declared size of both name arrays.
  std::wmemcpy(deviceName, other.deviceName, 260);
  std::wmemcpy(secondName, other.secondName, 260);
  optionFlags = other.optionFlags;
  carriedValue4 = other.carriedValue4;
  devmodeSpecVersion = other.devmodeSpecVersion;
  devmodeDriverVersion = other.devmodeDriverVersion;
  std::copy(std::begin(other.carriedValues5), std::end(other.carriedValues5), carriedValues5);
  carriedText1 = other.carriedText1;
  driverPrivateData = other.driverPrivateData;
  driverDescription = other.driverDescription;
  carriedText2 = other.carriedText2;
  pmpFileName = other.pmpFileName;
  pmpSheet = other.pmpSheet;
  pmpOriginX = other.pmpOriginX;
  pmpOriginY = other.pmpOriginY;
  pmpScaleX = other.pmpScaleX;
  pmpScaleY = other.pmpScaleY;
  pmpSheetCustom = other.pmpSheetCustom;
  pmpSheetModify = other.pmpSheetModify;
  pmpSheetFilter = other.pmpSheetFilter;
  std::copy(std::begin(other.carriedValues6), std::end(other.carriedValues6), carriedValues6);
  std::copy(std::begin(other.carriedValues7), std::end(other.carriedValues7), carriedValues7);
  printQuality = other.printQuality;
  scale = other.scale;
  defaultSource = other.defaultSource;
  color = other.color;
  logPixels = other.logPixels;
  ttOption = other.ttOption;
  ditherType = other.ditherType;
  mediaType = other.mediaType;
  yResolution = other.yResolution;
  carriedText3 = other.carriedText3;
  paperSize = other.paperSize;
  orientation = other.orientation;
  paperLength = other.paperLength;
  paperWidth = other.paperWidth;
  printerName = other.printerName;
  port = other.port;
  baudRate = other.baudRate;
  protocol = other.protocol;
  flowControl = other.flowControl;
  inputTimeout = other.inputTimeout;
  outputTimeout = other.outputTimeout;
}

int PlotCfg::ImportEPCP(const wchar_t* path) {
  // A null or empty path is turned down before any attempt to open it, and the message then shows
  // an empty name because %s needs a string.
  if (path && *path && FileExists(path)) return RTNORM;
  kvutPrintf(ResText(207847, L"The file %s cannot be read.\n").load(), path ? path : L"");
  return RTERROR;
}

bool PlotCfg::FileExists(const wchar_t* path) {
  ArchiveReader reader;
  return reader.open(path);
}

int PlotCfg::ImportPMP(const wchar_t* path) {
  // The reset comes before the file is tried, so a failed import leaves no values of an earlier
  // one. Scales go back to 1, which changes no size, and not to 0.
  pmpFileName.Empty();
  pmpSheet.Empty();
  pmpSheetCustom.Empty();
  pmpSheetModify.Empty();
  pmpSheetFilter.Empty();
  pmpOriginX = pmpOriginY = 0.0;
  pmpScaleX = pmpScaleY = 1.0;
  if (!FileExists(path)) return 0;
  ArchiveReader reader;
  if (!reader.open(path)) return 0;
  std::string bytes;
  try {
    // Takes the smaller of the bytes left and the limit; text beyond the first 50000 bytes is not
    // looked at.
    bytes = reader.readBytes(static_cast<size_t>(std::min<ULONGLONG>(reader.bytesLeft(), kLargestPmpText)));
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
  const std::wstring text = zarnFromUtf8(bytes);
  std::vector<std::wstring> lines;
  // A last line without a newline still counts, and a newline at the very end adds no empty line.
  // Empty lines in between are kept and skipped later for want of a '='.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Only an empty text gives no lines, since a single newline already makes one.
  if (lines.empty()) return RTERROR;
  for (const std::wstring& line : lines) {
    if (line.find(L'=') == std::wstring::npos) continue;
    // Looks for the key anywhere in the line, not just at its start. When several lines hold the
    // same key, the last one wins.
    auto has = [&line](const wchar_t* key) { return line.find(key) != std::wstring::npos; };
    // The sheet keys longest first, so that each sets its own name.
    if (has(L"_pmpsheetCustom")) pmpSheetCustom = textAfterEquals(line);
    else if (has(L"_pmpsheetModify")) pmpSheetModify = textAfterEquals(line);
    else if (has(L"_pmpsheetFilter")) pmpSheetFilter = textAfterEquals(line);
    else if (has(L"_pmpsheet")) pmpSheet = textAfterEquals(line);
    else if (has(L"_pmporiginX")) pmpOriginX = numberAfterEquals(line);
    else if (has(L"_pmporiginY")) pmpOriginY = numberAfterEquals(line);
    else if (has(L"_pmpscaleX")) pmpScaleX = numberAfterEquals(line);
    else if (has(L"_pmpscaleY")) pmpScaleY = numberAfterEquals(line);
  }
  // Set last, so a name in pmpFileName means that the import got through.
  pmpFileName = path;
  return 1;
}
