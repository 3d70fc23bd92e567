// The plotter configuration object: lifecycle, copies, the names and
// settings with rules of their own, DEVMODE and names blocks.
#include <printcore/devices/PC3File.h>

#include <printcore/engine/DriverLibrary.h>

#include <moduleframe/ResText.h>

#include <win32/GlobalMemory.h>
#include <win32/ShellPath.h>
#include <win32/Strings.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The block's own length: its public part and the driver's bytes.
size_t devmodeLength(const DEVMODEW* devmode) {
  return static_cast<size_t>(devmode->dmSize) + devmode->dmDriverExtra;
}

// dmSize and dmDriverExtra of a block still in bytes.
size_t devmodeLengthAt(const BYTE* block) {
  // Put together byte by byte, low byte first, so the block need not be aligned for a DEVMODEW.
  // With DC 00 at 68 and 10 01 at 70 (hex) the sizes are 220 and 272, 492 in all. The caller must
  // have checked that bytes 68 to 71 are there.
  const size_t size = block[68] | block[69] << 8;
  const size_t extra = block[70] | block[71] << 8;
  return size + extra;
}

// A block of `length` bytes (never fewer than the public part, so that its
// fields can always be reached), the bytes beyond `copied` zeroed.
DEVMODEW* newDevmode(const void* source, size_t length) {
  const size_t allocated = std::max<size_t>(length, sizeof(DEVMODEW));
  void* block = std::calloc(1, allocated);
  if (block && source) std::memcpy(block, source, length);
  return static_cast<DEVMODEW*>(block);
}

int hexDigitValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return 0;  // every other character, lower-case digits included
}

// A forward slash separates folders as a backslash does.
int lastPc3PathSeparator(const CString& text) { return std::max(text.ReverseFind(L'\\'), text.ReverseFind(L'/')); }

const wchar_t* const kHdiMarkers[] = {L"ZARN HDI PC3", L"QOVA HDI PC3"};
// Both markers have this length, and set_driverdata cuts one prefix to compare with each; a marker
// of another length would never match.
constexpr int kHdiMarkerLength = 12;

}  // namespace

PC3File::PC3File() : papersize_username(ResText(20725, L"用户 1").load()) {}

PC3File::~PC3File() { release(); }

void PC3File::release() {
  releasePMP();
  // driverManager is not freed: it comes from getInstancePtr, and copyFrom shares the same pointer
  // among objects.
  freeDevmode(devmode);
}

void PC3File::releasePMP() {
  deleteCustomPapersize();
  deletemodifyStandardPapersize();
  deleteFilterStandardPapersize();
}

OdResult PC3File::copyFrom(const PC3File* other) {
  if (!other) return eInvalidInput;
  // Copying onto itself must stop here, as the steps below free this object's DEVMODE and papers
  // before reading the other's.
  if (other == this) return eOk;
  freeDevmode(devmode);
  if (other->devmode) devmode = newDevmode(other->devmode, devmodeLength(other->devmode));
  pc3_filename = other->pc3_filename;
  pc3_path = other->pc3_path;
  specversion = other->specversion;
  driverversion = other->driverversion;
  description = other->description;
  driverstring = other->driverstring;
  driverinner = other->driverinner;
  driverdata = other->driverdata;
  stylefile = other->stylefile;
  pmpfile = other->pmpfile;
  defaultExtension = other->defaultExtension;
  rasterandrenderdpi = other->rasterandrenderdpi;
  oledpi = other->oledpi;
  globaldpi = other->globaldpi;
  colormode = other->colormode;
  color = other->color;
  yresolution = other->yresolution;
  dithertype = other->dithertype;
  gditextout = other->gditextout;
  ttoption = other->ttoption;
  ttftextfill = other->ttftextfill;
  overwrite = other->overwrite;
  paper_size = other->paper_size;
  paper_length = other->paper_length;
  paper_width = other->paper_width;
  defaultsource = other->defaultsource;
  defaultWidth = other->defaultWidth;
  mediatype = other->mediatype;
  paper_orientation = other->paper_orientation;
  quality = other->quality;
  printorder = other->printorder;
  scale = other->scale;
  logpixels = other->logpixels;
  plot_name = other->plot_name;
  port = other->port;
  server_name = other->server_name;
  print2file = other->print2file;
  Port_Rate = other->Port_Rate;
  Port_InputTime = other->Port_InputTime;
  Port_OutputTime = other->Port_OutputTime;
  Port_Protocol = other->Port_Protocol;
  Port_FlowControl = other->Port_FlowControl;
  pmpsheet = other->pmpsheet;
  pmporiginX = other->pmporiginX;
  pmporiginY = other->pmporiginY;
  pmpscaleX = other->pmpscaleX;
  pmpscaleY = other->pmpscaleY;
  pmpsheetCustom = other->pmpsheetCustom;
  pmpsheetModify = other->pmpsheetModify;
  pmpsheetFilter = other->pmpsheetFilter;
  pmpDriverName = other->pmpDriverName;
  printerType = other->printerType;
  papersize_width = other->papersize_width;
  papersize_height = other->papersize_height;
  papersize_margin_left = other->papersize_margin_left;
  papersize_margin_top = other->papersize_margin_top;
  papersize_margin_right = other->papersize_margin_right;
  papersize_margin_bottom = other->papersize_margin_bottom;
  papersize_unit = other->papersize_unit;
  papersize_name = other->papersize_name;
  papersize_paperindex = other->papersize_paperindex;
  papersize_username = other->papersize_username;
  TestRectX = other->TestRectX;
  TestRectY = other->TestRectY;
  MeasureRectX = other->MeasureRectX;
  MeasureRectY = other->MeasureRectY;
  MeasureRectUnit = other->MeasureRectUnit;
  // This object's own records go first, since the lines below overwrite the vectors that point to
  // them.
  releasePMP();
  customPapers = copyVector_Papersize(other->customPapers);
  modifiedPapers = copyVector_Papersize(other->modifiedPapers);
  hiddenPapers = copyVector_FilterStandardPapersizeName(other->hiddenPapers);
  driverManager = other->driverManager;
  loadSuccess = other->loadSuccess;
  bindingSuccess = other->bindingSuccess;
  fileVersion = other->fileVersion;
  return eOk;
}

// ---- names with rules of their own ----

void PC3File::set_pc3_filename(CString text) {
  const int backslash = lastPc3PathSeparator(text);
  // "\\srv\Plot1" gives the file name "Plot1" and keeps the whole text as server name;
  // "C:\a\b.pc3" gives "b.pc3" and empties the server name.
  pc3_filename = backslash < 0 ? text : text.Mid(backslash + 1);
  server_name = text.GetLength() >= 3 && text.Left(2) == L"\\\\" ? text : CString();
}

void PC3File::set_pc3_path(CString text) {
  const int backslash = lastPc3PathSeparator(text);
  // "C:\plots/a.pc3" gives "C:\plots": the later of the two kinds of separator decides, and the
  // separator itself is dropped.
  pc3_path = backslash < 0 ? CString() : text.Left(backslash);
}

void PC3File::set_pmpfile(CString text) {
  // "a4" becomes "a4.pmp" and "a4.pc3" becomes "a4.pc3.pmp", since the other extension is kept. An
  // empty name stays empty, so it does not turn into a bare ".pmp".
  if (!text.IsEmpty() && _wcsicmp(PathFindExtensionW(text), L".pmp") != 0) text += L".pmp";
  pmpfile = text;
}

bool PC3File::isFilePort() const { return port.CompareNoCase(L"FILE:") == 0; }

bool PC3File::fileExists(const wchar_t* path) { return PathFileExistsW(path) == 1; }

void PC3File::set_paper_size(int size, int width, int length) {
  // 65546 is stored as 10, while 65536 itself stays as it is. paper_size is set even without a
  // DEVMODE.
  paper_size = size > 65536 ? size - 65536 : size;
  if (!devmode) return;
  devmode->dmPaperSize = static_cast<int16_t>(paper_size);
  devmode->dmFields |= DM_PAPERSIZE;
  devmode->dmPaperWidth = static_cast<int16_t>(width);
  devmode->dmPaperLength = static_cast<int16_t>(length);
}

// ---- driver data ----

bool PC3File::takeDevmode(const BYTE* block, size_t available) {
  // devmodeLengthAt reads up to byte 71, so the room has to be known before it is called.
  if (available < kDevmodePublicSize) return false;
  const size_t length = devmodeLengthAt(block);
  if (length < kDevmodePublicSize || length > available) return false;
  DEVMODEW* copy = newDevmode(block, length);
  if (!copy) return false;
  // Freed only once the copy exists: a failed allocation leaves the old DEVMODE, and block may be
  // that very DEVMODE, as when replaceDevmode is given getDevmode().
  freeDevmode(devmode);
  devmode = copy;
  return true;
}

void PC3File::set_driverdata(CString text) {
  driverdata = text;
  // For a Windows printer the text is only stored; its DEVMODE comes through initysPlotInfo.
  if (printerType == SystemPrinter) return;
  bool taken = false;
  if (text.GetLength() > kHdiMarkerLength) {
    const CString marker = text.Left(kHdiMarkerLength);
    if (marker.CompareNoCase(kHdiMarkers[0]) == 0 || marker.CompareNoCase(kHdiMarkers[1]) == 0) {
      const int digits = text.GetLength() - kHdiMarkerLength;
      // An odd last digit makes no byte: 441 digits give 220 bytes, and the loop stops before the
      // last one.
      std::string bytes(static_cast<size_t>(digits / 2), '\0');
      for (int i = 0; i + 1 < digits; i += 2) {
        const int low = hexDigitValue(text[kHdiMarkerLength + i]);
        const int high = hexDigitValue(text[kHdiMarkerLength + i + 1]);
        // The first digit of a pair is the low half: "CD" gives 12 and 13, so 13 * 16 + 12 = 220.
        bytes[static_cast<size_t>(i / 2)] = static_cast<char>(high << 4 | low);
      }
      taken = takeDevmode(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    }
  }
  // The fallback looks the driver up by driverinner, so that must be set before this method is
  // called. If it fails as well, the earlier DEVMODE stays.
  if (!taken) initHdiDriverInfo();
}

// ---- DEVMODE and names blocks ----

DEVMODEW* PC3File::CopyDevmode(DEVMODEW* source) {
  if (!source) return nullptr;
  return newDevmode(source, devmodeLength(source));
}

DEVMODEW* PC3File::allocDevmode(unsigned size) {
  if (size < kDevmodePublicSize) return nullptr;
  DEVMODEW* block = newDevmode(nullptr, size);
  if (!block) return nullptr;
  block->dmSize = kDevmodePublicSize;
  // Makes the block state its full length, so a later copy takes all of it: for 1000 bytes, 220
  // and 780. dmDriverExtra has sixteen bits, which puts the largest size it can state at 65755.
  block->dmDriverExtra = static_cast<WORD>(size - kDevmodePublicSize);
  return block;
}

void PC3File::freeDevmode(DEVMODEW*& block) {
  std::free(block);
  // Nulling the caller's pointer makes a second call harmless and lets callers test it for a
  // missing DEVMODE.
  block = nullptr;
}

void* PC3File::AllocDevname(const CString& driver, const CString& device, const CString& port) {
  const std::u16string names[] = {zarnToUtf16(driver.GetString()), zarnToUtf16(device.GetString()),
                                  zarnToUtf16(port.GetString())};
  // The 20 bytes beyond the text cover the four offsets (8) and three terminators (6), with 6 to
  // spare.
  const size_t size = 2 * (names[0].size() + names[1].size() + names[2].size()) + 20;
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!handle) return nullptr;
  BYTE* block = static_cast<BYTE*>(GlobalLock(handle));
  if (!block) {
    GlobalFree(handle);
    return nullptr;
  }
  auto putWord = [block](size_t at, size_t value) {
    block[at] = static_cast<BYTE>(value & 0xFF);
    block[at + 1] = static_cast<BYTE>(value >> 8);
  };
  size_t offset = 8;
  putWord(0, offset);
  // Each pass ends by noting where the next part starts. Names of 3, 5 and 4 units put 8, 16, 28
  // and 38 in the four offsets, the last one being the end of the text.
  for (int i = 0; i < 3; ++i) {
    for (char16_t unit : names[i]) {
      putWord(offset, unit);
      offset += 2;
    }
    offset += 2;  // the terminator, zeroed already
    putWord(2 * (i + 1), offset);
  }
  GlobalUnlock(handle);
  return handle;
}

void* PC3File::get_DevNamesHandle() {
  // The driver library is asked for its drivers by driverinner, while a Windows printer's driver
  // name is kept in driverstring.
  return AllocDevname(printerType == HdiDriver ? driverinner : driverstring, plot_name, port);
}

// ---- PMP numbers, kept as texts ----

double PC3File::get_pmporiginX() const { return _wtof(pmporiginX); }
double PC3File::get_pmporiginY() const { return _wtof(pmporiginY); }
double PC3File::get_pmpscaleX() const { return _wtof(pmpscaleX); }
double PC3File::get_pmpscaleY() const { return _wtof(pmpscaleY); }
// "%f" keeps six decimals, so 0.1234567 is stored as 0.123457 and reads back so.
void PC3File::set_pmporiginX(double value) { pmporiginX.Format(L"%f", value); }
void PC3File::set_pmporiginY(double value) { pmporiginY.Format(L"%f", value); }
void PC3File::set_pmpscaleX(double value) { pmpscaleX.Format(L"%f", value); }
void PC3File::set_pmpscaleY(double value) { pmpscaleY.Format(L"%f", value); }
