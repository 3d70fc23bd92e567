/*
 * Builds the list of plot drivers on first use and answers for each one: its papers, options,
 * default DEVMODE and the output that does the drawing. A driver keeps its description's papers
 * unchanged and works on a copy, which CreatePaper, ModifyPaper, DeletePaper and setPapers edit
 * and reset restores. Papers cross the driver interface as fixed byte records, so encodePaper and
 * decodePaper must agree on every offset. m_lock guards the working papers, the temporary paper,
 * the options and the reference count; the description and the DEVMODE block are used without it.
 */
#include "HdiDrivers.h"

#include "DevicePapers.h"
#include "PreviewOutput.h"
#include "RasterOutputs.h"
#include "TraceOutput.h"
#include "VectorOutputs.h"

#include <win32/DevMode.h>
#include <win32/GlobalMemory.h>
#include <win32/Strings.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace zplot {

namespace {

// Room behind the public DEVMODE. The allocation, dmDriverExtra and the fill loop in fillDevmode
// all take it from here and must stay equal.
constexpr WORD kPrivateBytes = 32;
// The resolutions of the file drivers: vector files place their dots at
// a 300th of an inch; pictures are screen pixels.
constexpr int16_t kVectorDotsPerInch = 300;
constexpr int16_t kPictureDotsPerInch = 96;

// Lowest byte first whatever the machine's order: 2100 (0x834) becomes 34 08 00 00. The shifts
// work on the unsigned value, so a negative number keeps its bit pattern and getInt gives it back.
void putInt(BYTE* at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(bits >> (8 * i));
}

int32_t getInt(const BYTE* at) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

// At most 31 units are copied, so the zero fill before it leaves the last unit as terminator even
// for a name that is too long.
void putName(char16_t (&field)[32], const std::wstring& name) {
  const std::u16string units = zarnToUtf16(name);
  std::fill(std::begin(field), std::end(field), u'\0');
  std::copy_n(units.begin(), std::min<size_t>(units.size(), 31), field);
}

// One margin serves all four sides. Lengths are tenths of a millimetre for units 0 and 1 alike
// (Letter, unit 0, is 2159 wide for 215.9 mm) and pixels for unit 2.
DriverPaper paper(int32_t id, const wchar_t* name, int32_t width, int32_t height, int32_t margin, int32_t unit) {
  return DriverPaper{id, name, width, height, margin, margin, margin, margin, unit};
}

// The order counts: findHdiDriver takes the first name that matches, and fillDevmode takes a
// driver's first paper as its default. The two pseudo drivers list no papers and a print quality
// of 0, since their page comes from elsewhere.
std::vector<std::unique_ptr<HdiDriver>> makeDrivers() {
  std::vector<std::unique_ptr<HdiDriver>> drivers;
  drivers.push_back(std::make_unique<HdiDriver>(HdiDriver::Description{L"Zarn Trace 1.0",
                     L"ZarnTrace.hdi",
                     L"1.0.0.1",
                     0,
                     600,
                     {paper(9, L"A4", 2100, 2970, 50, 1), paper(300, L"Zarn Strip 200 x 100 mm", 2000, 1000, 50, 1)},
                     makeTraceOutput}));
  // No output factory is given here, the case createOutput tests for.
  drivers.push_back(std::make_unique<HdiDriver>(HdiDriver::Description{L"Zarn Raster 1.0",
                     L"ZarnRaster.hdi",
                     L"1.0.0.1",
                     kDriverUnitPixels,
                     96,
                     {paper(260, L"VGA (640 x 480 pixels)", 640, 480, 0, 2),
                      paper(261, L"SVGA (800 x 600 pixels)", 800, 600, 0, 2),
                      paper(262, L"XGA (1024 x 768 pixels)", 1024, 768, 0, 2)}}));
  // Vector files: one PDF page a sheet, or one EPS sheet.
  drivers.push_back(std::make_unique<HdiDriver>(HdiDriver::Description{
      L"pdf 1.0", L"ZarnPdf.hdi", L"1.0.0.1", 0, kVectorDotsPerInch, vectorPapers(), makePdfOutput}));
  drivers.push_back(std::make_unique<HdiDriver>(HdiDriver::Description{
      L"eps 1.1", L"ZarnEps.hdi", L"1.1.0.1", 0, kVectorDotsPerInch, vectorPapers(), makeEpsOutput}));
  // Pictures in pixels: each document's sheet a PNG, BMP or JPEG file.
  drivers.push_back(std::make_unique<HdiDriver>(HdiDriver::Description{L"Zarn Raster PNG.1.0",
                     L"ZarnRasterPng.hdi", L"1.0.0.1", kDriverUnitPixels, kPictureDotsPerInch, pixelPapers(),
                     makeRasterPngOutput}));
  drivers.push_back(std::make_unique<HdiDriver>(HdiDriver::Description{L"Zarn Raster BMP.1.0",
                     L"ZarnRasterBmp.hdi", L"1.0.0.1", kDriverUnitPixels, kPictureDotsPerInch, pixelPapers(),
                     makeRasterBmpOutput}));
  // "JEPG" is the name stored configurations hold.
  drivers.push_back(std::make_unique<HdiDriver>(HdiDriver::Description{L"Zarn Raster JEPG.1.0",
                     L"ZarnRasterJpeg.hdi", L"1.0.0.1", kDriverUnitPixels, kPictureDotsPerInch, pixelPapers(),
                     makeRasterJpegOutput}));
  // Vector metafiles: each sheet an EMF or a placeable WMF at the paper's size.
  const std::vector<DriverPaper> officePapers = {paper(1, L"Letter", 2159, 2794, 0, 0), paper(9, L"A4", 2100, 2970, 0, 1),
                                                 paper(5, L"Legal", 2159, 3556, 0, 0), paper(8, L"A3", 2970, 4200, 0, 1)};
  drivers.push_back(std::make_unique<HdiDriver>(HdiDriver::Description{
      L"Zarn Raster WMF.1.0", L"ZarnRasterWmf.hdi", L"1.0.0.1", 0, 300, officePapers, makeWmfOutput}));
  drivers.push_back(std::make_unique<HdiDriver>(HdiDriver::Description{
      L"Zarn Raster EMF.1.0", L"ZarnRasterEmf.hdi", L"1.0.0.1", 0, 300, officePapers, makeEmfOutput}));
  // Packages of sheets: DWF 6 with 2D graphics streams, DWFx with XPS pages.
  const std::vector<DriverPaper> sheetPapers = {
      paper(9, L"ISO A4 (210.00 x 297.00 MM)", 2100, 2970, 0, 1), paper(8, L"ISO A3 (297.00 x 420.00 MM)", 2970, 4200, 0, 1),
      paper(66, L"ISO A2 (420.00 x 594.00 MM)", 4200, 5940, 0, 1), paper(280, L"ISO A1 (594.00 x 841.00 MM)", 5940, 8410, 0, 1),
      paper(281, L"ISO A0 (841.00 x 1189.00 MM)", 8410, 11890, 0, 1), paper(1, L"ANSI A (8.50 x 11.00 Inches)", 2159, 2794, 0, 0),
      paper(3, L"ANSI B (11.00 x 17.00 Inches)", 2794, 4318, 0, 0), paper(24, L"ANSI C (17.00 x 22.00 Inches)", 4318, 5588, 0, 0),
      paper(25, L"ANSI D (22.00 x 34.00 Inches)", 5588, 8636, 0, 0)};
  drivers.push_back(std::make_unique<HdiDriver>(HdiDriver::Description{
      L"dwf 6.0", L"ZarnDwf.hdi", L"6.0.0.1", 0, 600, sheetPapers, makeDwfOutput}));
  drivers.push_back(std::make_unique<HdiDriver>(HdiDriver::Description{
      L"dwfx 6.0", L"ZarnDwfx.hdi", L"6.0.0.1", 0, 600, sheetPapers, makeDwfxOutput}));
  // The pseudo driver of Windows printers: its page is the printer DC's.
  drivers.push_back(std::make_unique<HdiDriver>(HdiDriver::Description{
      L"QOVA SystemHDI", L"SystemHDI.hdi", L"1.0.0.1", 0, 0, {}, makeSystemHdiOutput}));
  // The pseudo driver of the preview device: its page is the imitated device's.
  drivers.push_back(std::make_unique<HdiDriver>(HdiDriver::Description{
      L"QOVA SuperPVHDI", L"SuperPVHDI.hdi", L"1.0.0.1", 0, 0, {}, makePreviewOutput}));
  return drivers;
}

}  // namespace

// The record holds the id at 0, the name as UTF-16 from 4, low byte first, and seven integers from
// 132 to 159. The caller's buffer must hold kDriverPaperRecordBytes. Clearing it first ends the
// name: with 63 units at most, bytes 130 and 131 stay zero.
void encodePaper(const DriverPaper& paper, BYTE* record) {
  std::memset(record, 0, kDriverPaperRecordBytes);
  putInt(record, paper.id);
  const std::u16string name = zarnToUtf16(paper.name);
  for (size_t i = 0; i < std::min<size_t>(name.size(), 63); ++i) {
    record[4 + 2 * i] = static_cast<BYTE>(name[i] & 0xFF);
    record[5 + 2 * i] = static_cast<BYTE>(name[i] >> 8);
  }
  // The margins go top, bottom, left, right, which is not the order of CreateTempPaper's
  // parameters. decodePaper reads the same offsets, so a change here needs one there.
  const int32_t values[] = {paper.width, paper.height, paper.top, paper.bottom, paper.left, paper.right, paper.unit};
  for (int i = 0; i < 7; ++i) putInt(record + 132 + 4 * i, values[i]);
}

// The name ends at the first zero unit or after 63 units, so a record without a terminator does
// not run into the width. Sizes are taken as they stand; CreatePaper does its own check.
DriverPaper decodePaper(const BYTE* record) {
  DriverPaper paper;
  paper.id = getInt(record);
  std::u16string name;
  for (int i = 0; i < 63; ++i) {
    const char16_t unit = static_cast<char16_t>(record[4 + 2 * i] | record[5 + 2 * i] << 8);
    if (unit == 0) break;
    name += unit;
  }
  paper.name = zarnFromUtf16(name);
  paper.width = getInt(record + 132);
  paper.height = getInt(record + 136);
  paper.top = getInt(record + 140);
  paper.bottom = getInt(record + 144);
  paper.left = getInt(record + 148);
  paper.right = getInt(record + 152);
  paper.unit = getInt(record + 156);
  return paper;
}

// The working papers are copied from the member, as the parameter has already been moved from;
// this relies on m_description being declared before m_papers.
HdiDriver::HdiDriver(Description description) : m_description(std::move(description)), m_papers(m_description.papers) {
  m_devmode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kDevmodePublicSize + kPrivateBytes);
  fillDevmode();
}

HdiDriver::~HdiDriver() { GlobalFree(m_devmode); }

// Writes the whole block anew, so it serves both the constructor and reset. If the allocation
// failed, the lock gives null and nothing is written.
void HdiDriver::fillDevmode() {
  auto* block = static_cast<BYTE*>(GlobalLock(m_devmode));
  if (!block) return;
  std::memset(block, 0, kDevmodePublicSize + kPrivateBytes);
  auto* devmode = reinterpret_cast<DEVMODEW*>(block);
  putName(devmode->dmDeviceName, m_description.name);
  devmode->dmSpecVersion = 0x0401;
  devmode->dmDriverVersion = 0x0100;
  devmode->dmSize = kDevmodePublicSize;
  devmode->dmDriverExtra = kPrivateBytes;
  devmode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_PRINTQUALITY |
                      DM_COLOR;
  devmode->dmOrientation = DMORIENT_PORTRAIT;
  // The default comes from the description, not from m_papers, so papers added or deleted later do
  // not change it. Without papers the size fields stay zero.
  if (!m_description.papers.empty()) {
    const DriverPaper& first = m_description.papers.front();
    devmode->dmPaperSize = static_cast<int16_t>(first.id);
    devmode->dmPaperWidth = static_cast<int16_t>(first.width);
    devmode->dmPaperLength = static_cast<int16_t>(first.height);
  }
  devmode->dmCopies = 1;
  devmode->dmPrintQuality = m_description.printQuality;
  devmode->dmColor = 2;
  static const BYTE kMark[] = {'Z', 'H', 'D', 'I'};
  // The private part has fixed contents: the four mark letters, then each byte holds its own
  // index, 4 to 31.
  for (int i = 0; i < kPrivateBytes; ++i)
    block[kDevmodePublicSize + i] = i < 4 ? kMark[i] : static_cast<BYTE>(i);
  GlobalUnlock(m_devmode);
}

// No other interface is offered: the caller's pointer is cleared and the negative result means
// failure.
long HdiDriver::QueryInterface(const GUID&, void** object) {
  if (object) *object = nullptr;
  return -1;
}

// The drivers belong to the library; references are counted, never freed.
unsigned long HdiDriver::AddRef() {
  std::lock_guard<std::mutex> guard(m_lock);
  return ++m_references;
}

// The count stops at one: from 2 it goes to 1, and a further call still answers 1.
unsigned long HdiDriver::Release() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_references > 1 ? --m_references : 1;
}

// Meant for two calls: with a null output it only returns the count, then the caller passes a
// buffer with room for that many records. Any other capability answers 0.
int HdiDriver::DeviceCapabilities(int capability, const void*, void* output) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (capability != kDriverCapabilityPapers) return 0;
  if (output) {
    auto* records = static_cast<BYTE*>(output);
    for (size_t i = 0; i < m_papers.size(); ++i) encodePaper(m_papers[i], records + i * kDriverPaperRecordBytes);
  }
  return static_cast<int>(m_papers.size());
}

// The record's own id is ignored. The new one is one above the highest in the list, but at least
// kFirstCustomPaperId, so gaps are not filled, though deleting the highest custom paper can free
// its id for the next.
BOOL HdiDriver::CreatePaper(const BYTE* record, int* id) {
  if (!record || !id) return FALSE;
  DriverPaper paper = decodePaper(record);
  if (paper.width <= 0 || paper.height <= 0) return FALSE;
  std::lock_guard<std::mutex> guard(m_lock);
  int32_t next = kFirstCustomPaperId;
  for (const DriverPaper& each : m_papers) next = std::max(next, each.id + 1);
  paper.id = next;
  m_papers.push_back(paper);
  *id = next;
  return TRUE;
}

BOOL HdiDriver::CreateTempPaper(const wchar_t* name, double width, double height, double left, double right,
                                double top, double bottom, HANDLE devmode) {
  // Written as a negated comparison so that NaN is refused too, which "width <= 0.0" would let
  // through.
  if (!(width > 0.0) || !(height > 0.0)) return FALSE;
  DriverPaper paper;
  // The temporary paper stays out of m_papers, so DeviceCapabilities does not list it; a later
  // call replaces it.
  paper.id = -1;
  paper.name = name ? name : L"";
  paper.width = static_cast<int32_t>(width);
  paper.height = static_cast<int32_t>(height);
  paper.left = static_cast<int32_t>(left);
  paper.right = static_cast<int32_t>(right);
  paper.top = static_cast<int32_t>(top);
  paper.bottom = static_cast<int32_t>(bottom);
  paper.unit = m_description.unitKind == kDriverUnitPixels ? 2 : 1;
  // The DEVMODE is optional, and a block smaller than the public part is left untouched but still
  // unlocked.
  if (auto* block = devmode ? static_cast<DEVMODEW*>(GlobalLock(devmode)) : nullptr) {
    if (GlobalSize(devmode) >= kDevmodePublicSize) {
      block->dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
      block->dmPaperSize = 0;
      // The fields are 16 bits wide: a width of 40000 is stored as 32767 instead of wrapping to
      // -25536. m_tempPaper keeps the full size.
      block->dmPaperWidth = static_cast<int16_t>(std::min<int32_t>(paper.width, 0x7FFF));
      block->dmPaperLength = static_cast<int16_t>(std::min<int32_t>(paper.height, 0x7FFF));
    }
    GlobalUnlock(devmode);
  }
  std::lock_guard<std::mutex> guard(m_lock);
  m_tempPaper = paper;
  return TRUE;
}

BOOL HdiDriver::ModifyPaper(const BYTE* record, int id) {
  if (!record) return FALSE;
  DriverPaper paper = decodePaper(record);
  std::lock_guard<std::mutex> guard(m_lock);
  for (DriverPaper& each : m_papers) {
    if (each.id != id) continue;
    // The id inside the record may differ; the paper keeps the one it was found by, so callers'
    // ids stay valid.
    paper.id = id;
    each = paper;
    return TRUE;
  }
  return FALSE;
}

// Papers from the description can be deleted as well; reset brings them back.
BOOL HdiDriver::DeletePaper(int id) {
  std::lock_guard<std::mutex> guard(m_lock);
  const auto found = std::find_if(m_papers.begin(), m_papers.end(), [id](const DriverPaper& p) { return p.id == id; });
  if (found == m_papers.end()) return FALSE;
  m_papers.erase(found);
  return TRUE;
}

// Any number is accepted as an option and kept until reset. option answers -1 for one that was not
// set, so a stored -1 looks the same.
BOOL HdiDriver::SetOption(int which, int value) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_options[which] = value;
  return TRUE;
}

// The inner block releases the lock before fillDevmode, which needs only the description and the
// DEVMODE. The reference count is left alone.
void HdiDriver::reset() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_papers = m_description.papers;
    m_tempPaper.reset();
    m_options.clear();
  }
  fillDevmode();
}

// Replaces the working list only: the default DEVMODE stays, and reset returns to the
// description's papers.
void HdiDriver::setPapers(std::vector<DriverPaper> papers) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_papers = std::move(papers);
}

std::unique_ptr<DeviceOutput> HdiDriver::createOutput() const {
  return m_description.outputFactory ? m_description.outputFactory() : nullptr;
}

// Returns a copy, because a pointer into m_papers could dangle once the lock is released and
// another call adds or erases a paper.
std::optional<DriverPaper> HdiDriver::paperOfId(int id) const {
  std::lock_guard<std::mutex> guard(m_lock);
  for (const DriverPaper& paper : m_papers)
    if (paper.id == id) return paper;
  return std::nullopt;
}

int HdiDriver::showProperties(HANDLE, HWND) { return 0; }

int HdiDriver::option(int which) const {
  std::lock_guard<std::mutex> guard(m_lock);
  const auto found = m_options.find(which);
  return found == m_options.end() ? -1 : found->second;
}

// Empty until CreateTempPaper succeeds, and again after reset.
std::optional<DriverPaper> HdiDriver::tempPaper() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_tempPaper;
}

std::vector<std::unique_ptr<HdiDriver>>& hdiDrivers() {
  // Made once, freed when the library is unloaded.
  static std::vector<std::unique_ptr<HdiDriver>> drivers = [] {
    std::vector<std::unique_ptr<HdiDriver>> made = makeDrivers();
    // Runs while the static list is still being made, so it must work on the vector passed in:
    // calling hdiDrivers from there would re-enter the initialisation, which is undefined.
    appendModuleDrivers(made);
    return made;
  }();
  return drivers;
}

// Compares the whole name without regard to case: "EPS 1.1" finds "eps 1.1", "eps" finds nothing.
// The list keeps ownership of the driver returned.
HdiDriver* findHdiDriver(const wchar_t* name) {
  if (!name) return nullptr;
  for (const std::unique_ptr<HdiDriver>& driver : hdiDrivers())
    if (_wcsicmp(driver->name().c_str(), name) == 0) return driver.get();
  return nullptr;
}

}  // namespace zplot
