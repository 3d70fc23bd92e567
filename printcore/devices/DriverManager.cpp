// The driver manager: the current device, its capabilities through the
// spooler or the driver library, and the Windows printer drivers of
// "HPDriver.ini".
#include <printcore/devices/DriverManager.h>

#include <printcore/engine/DriverLibrary.h>

#include <host/System.h>
#include <moduleframe/ResText.h>

#include <win32/Profile.h>
#include <win32/Spooler.h>
#include <win32/Strings.h>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

// More entries than any driver list holds; a larger "DriverCount" is not believed.
constexpr int kMostHPDrivers = 1024;

}  // namespace

// The list is read here and again only when readHPDriverFile is called; init and initData leave it
// alone.
CKvDriverManager::CKvDriverManager() { readHPDriverFile(); }

CKvDriverManager* CKvDriverManager::getInstancePtr() {
  static CKvDriverManager instance;
  return &instance;
}

// The library must load before its entry table is read. Null comes back in three cases: the
// library does not load, it has no management entry, or that entry reports failure.
IDriverManagement* CKvDriverManager::getHdiDriverManagement() {
  if (!loadZarnPlotorDriver()) return nullptr;
  const DoZarnGetDriverManagementFunc getManagement = zarnPlotorDriverEntries().getDriverManagement;
  IDriverManagement* management = nullptr;
  if (!getManagement || !getManagement(&management)) return nullptr;
  return management;
}

// The management object and the driver are tested and released separately, because the first can
// exist while the second is null. The argument is overwritten without a release, so it must not
// hold a reference on entry.
HT_Driver* CKvDriverManager::driverOf(IDriverManagement*& management) const {
  management = getHdiDriverManagement();
  return management ? management->GetDriver(m_plotDriveName) : nullptr;
}

// The management reference is dropped before the driver is returned. Callers therefore release one
// object only, and the driver has to stay usable on its own reference.
HT_Driver* CKvDriverManager::getDeviceDriver() {
  IDriverManagement* management = nullptr;
  HT_Driver* driver = driverOf(management);
  if (management) management->Release();
  return driver;
}

// ---- HPDriver.ini ----

void CKvDriverManager::readHPDriverFile() {
  // Built on each call from the profile store's current path, so a later reread follows a changed
  // path.
  const CString path =
      CString(CJwSystem::instance()->profileStore().path().c_str()) + L"\\Drivers\\HPDriver.ini";
  // A missing file or key gives the default 0, which empties the list. The function returns an
  // unsigned number, and the cast turns a stored -1 back into a negative one.
  const int count = static_cast<int>(GetPrivateProfileIntW(L"General", L"DriverCount", 0, path));
  // A negative count leaves the earlier list as it was, because this return comes before the
  // clear.
  if (count < 0) return;
  m_hpDrivers.clear();
  // An empty entry would be a prefix of every driver name: missing keys are skipped.
  for (int i = 0; i < std::min(count, kMostHPDrivers); ++i) {
    CString key;
    // Keys are numbered from 0: a count of 3 reads Driver0, Driver1 and Driver2.
    key.Format(L"Driver%d", i);
    wchar_t name[260] = {};
    GetPrivateProfileStringW(L"General", key, L"", name, 260, path);
    if (name[0]) m_hpDrivers.append(CString(name));
  }
}

// The name matches when it begins with a listed entry, ignoring case: the entry "Abc" accepts "ABC
// 500" but not "My Abc". The list holds name beginnings, not whole names.
bool CKvDriverManager::isHPDriver(CString driverName) const {
  if (driverName.IsEmpty()) return false;
  for (const CString& entry : m_hpDrivers) {
    // An entry longer than the name cannot be its beginning.
    if (entry.IsEmpty() || entry.GetLength() > driverName.GetLength()) continue;
    if (_wcsnicmp(entry, driverName, static_cast<size_t>(entry.GetLength())) == 0) return true;
  }
  return false;
}

// ---- the device ----

void CKvDriverManager::initData() {
  // Only what a device reported is reset. The device's names, port and kind and the list from the
  // ini file stay, so init can query the same device straight afterwards.
  m_hasMediaType = m_hasDuplex = m_hasMediaDest = m_hasPrintSequence = false;
  m_hasRasterGraphics = m_hasTrueType = m_hasMerge = m_hasInitString = false;
  m_unitMode = 0;
  m_mediaTypes.clear();
  m_mediaDests.clear();
  m_printOrders.clear();
  m_resolutions.clear();
  m_twists.clear();
  m_colours.clear();
  m_paperSources.clear();
  m_paperWidths.clear();
  m_standardPapers.clear();
  m_customPapers.clear();
  m_mediaList.clear();
}

// The setters only store values, so names, port and device kind must be set before this call. The
// reset comes first because some queries append to their lists or leave a flag alone when nothing
// answers. The return value says nothing about success: an unreachable device shows as empty
// lists.
bool CKvDriverManager::init(const DEVMODEW* devmode) {
  initData();
  if (!m_driverDevice) {
    m_unitMode = 0;
    getSystemDeviceCapabilities_MEDIATYPES();
    m_hasPrintSequence = false;
    // This flag and the merge flag are fixed for Windows printers; the spooler is not asked.
    m_hasRasterGraphics = true;
    getSystemDeviceCapabilities_DUPLEX();
    getSystemDeviceCapabilities_MEDIAREADY();
    getSystemDeviceCapabilities_TRUETYPE();
    m_hasMerge = true;
    m_hasInitString = false;
    // Comes last and also builds the media list from the papers it found.
    getSystemDeviceCapabilities_PAPERSIZES(devmode);
    return true;
  }
  if (HT_Driver* driver = getDeviceDriver()) {
    // Without a driver the mode stays 0, as initData left it.
    m_unitMode = driver->GetUnitKind() == kDriverUnitPixels ? 2 : 0;
    driver->Release();
  }
  // The flags are constants for library drivers, the same values the getCustomDeviceCapabilities
  // methods set one by one. Only the unit and the papers are asked of the driver.
  m_hasMediaType = m_hasDuplex = m_hasMediaDest = m_hasPrintSequence = false;
  m_hasRasterGraphics = m_hasTrueType = m_hasMerge = true;
  m_hasInitString = false;
  getCustomDeviceCapabilities_PAPERSIZES(devmode);
  return true;
}

// ---- Windows printers ----

namespace {

// With no output buffer the spooler answers with a count or a plain value; with one it fills the
// buffer and returns the number of entries. A failure is -1, so callers that want a list test for
// a count above 0.
int capability(const CString& printer, const CString& port, WORD which, void* output = nullptr,
               const DEVMODEW* devmode = nullptr) {
  return DeviceCapabilitiesW(printer, port, which, static_cast<LPWSTR>(output), devmode);
}

// The entries of a list capability, fetched with a buffer of its own count.
template <class T>
std::vector<T> fetch(const CString& printer, const CString& port, WORD which, size_t perEntry,
                     const DEVMODEW* devmode) {
  // The first call only counts. Zero entries and a failed query both give an empty vector.
  const int count = capability(printer, port, which, nullptr, devmode);
  if (count <= 0) return {};
  // perEntry is the number of T in one entry: 1 for numbers and points, the slot width in
  // characters for names.
  std::vector<T> entries(static_cast<size_t>(count) * perEntry);
  const int filled = capability(printer, port, which, entries.data(), devmode);
  // The second call may fail or report another number than the first. Clamping keeps the size
  // within the buffer: with a count of 5, an answer of 3 and 64 characters per entry, 192
  // characters remain, and an answer of -1 leaves none.
  entries.resize(static_cast<size_t>(std::clamp(filled, 0, count)) * perEntry);
  return entries;
}

// Names arrive in slots of fixed width. One that fills its slot has no terminator, so its length
// is bounded by the slot. Empty slots give empty strings rather than being dropped, which keeps
// each name at the same position as its number and size in the parallel lists.
std::vector<std::wstring> names(const std::vector<wchar_t>& slots, size_t slot) {
  std::vector<std::wstring> list;
  for (size_t at = 0; at + slot <= slots.size(); at += slot)
    list.emplace_back(slots.data() + at, wcsnlen(slots.data() + at, slot));
  return list;
}

}  // namespace

int CKvDriverManager::getSystemDeviceCapabilities_MEDIATYPES() {
  // The count is only returned; the media type flag keeps the value it had.
  const int count = capability(m_plotName, m_plotPort, DC_MEDIATYPES);
  // The types and their names are read, as the printer reports them, and kept nowhere.
  fetch<DWORD>(m_plotName, m_plotPort, DC_MEDIATYPES, 1, nullptr);
  fetch<wchar_t>(m_plotName, m_plotPort, DC_MEDIATYPENAMES, CCHMEDIATYPENAME, nullptr);
  return count;
}

int CKvDriverManager::getSystemDeviceCapabilities_MEDIATYPENAMES() { return getSystemDeviceCapabilities_MEDIATYPES(); }

int CKvDriverManager::getSystemDeviceCapabilities_DUPLEX() {
  const int answer = capability(m_plotName, m_plotPort, DC_DUPLEX);
  // The spooler answers 1 for a printer that supports duplex; 0 and the failure value -1 both
  // clear the flag.
  m_hasDuplex = answer == 1;
  return answer;
}

int CKvDriverManager::getSystemDeviceCapabilities_MEDIAREADY() {
  const int count = capability(m_plotName, m_plotPort, DC_MEDIAREADY);
  if (count <= 0) {
    m_hasMediaDest = false;
    return count;
  }
  const std::vector<std::wstring> ready =
      names(fetch<wchar_t>(m_plotName, m_plotPort, DC_MEDIAREADY, CCHPAPERNAME, nullptr), CCHPAPERNAME);
  for (size_t i = 0; i < ready.size(); ++i) {
    // Empty names are skipped but still counted, so the index stays the printer's own position:
    // "Tray", "" and "Roll" give the indices 0 and 2.
    if (ready[i].empty()) continue;
    MediaDest destination;
    // Copying at most 255 characters leaves the last zero of the cleared array as terminator.
    std::wcsncpy(destination.name, ready[i].c_str(), 255);
    destination.index = static_cast<int32_t>(i);
    // Appends without clearing; init empties the list beforehand.
    m_mediaDests.append(destination);
  }
  m_hasMediaDest = true;
  return count;
}

// A fixed answer without a spooler call, like the raster, line merge and init string queries
// below: the flag is set, and the returned 0 is not a count.
int CKvDriverManager::getSystemDeviceCapabilities_PRINTSEQUENCE() {
  m_hasPrintSequence = false;
  return 0;
}

int CKvDriverManager::getSystemDeviceCapabilities_PRINTERMEM() {
  return capability(m_plotName, m_plotPort, DC_PRINTERMEM);
}

int CKvDriverManager::getSystemDeviceCapabilities_COLORDEVICE() {
  return capability(m_plotName, m_plotPort, DC_COLORDEVICE);
}

int CKvDriverManager::getSystemDeviceCapabilities_TRUETYPE() {
  const int answer = capability(m_plotName, m_plotPort, DC_TRUETYPE);
  m_hasTrueType = (answer & 0xF) != 0;
  return answer;
}

int CKvDriverManager::getSystemDeviceCapabilities_RASTER() {
  m_hasRasterGraphics = true;
  return 0;
}

int CKvDriverManager::getSystemDeviceCapabilities_LINEMERGE() {
  m_hasMerge = true;
  return 0;
}

int CKvDriverManager::getSystemDeviceCapabilities_INITSTRING() {
  m_hasInitString = false;
  return 0;
}

int CKvDriverManager::getSystemDeviceCapabilities_TWITTER() { return 0; }

int CKvDriverManager::getSystemDeviceCapabilities_BINS() { return capability(m_plotName, m_plotPort, DC_BINS); }

int CKvDriverManager::getSystemDeviceCapabilities_BINNAMES() {
  return capability(m_plotName, m_plotPort, DC_BINNAMES);
}

int CKvDriverManager::getSystemDeviceCapabilities_PAPERUNITS() {
  // Windows printers give paper sizes in tenths of a millimetre, never in pixels, so the mode is
  // 0.
  m_unitMode = 0;
  return 1;
}

// Fetches names, numbers and sizes as parallel lists, joins them by position into papers, and adds
// a turned twin where the Windows driver is in the ini list and the twin fits the printer. The
// same device mode goes into each query so that the lists describe the same setup.
int CKvDriverManager::getSystemDeviceCapabilities_PAPERSIZES(const DEVMODEW* devmode) {
  const int count = capability(m_plotName, m_plotPort, DC_PAPERNAMES, nullptr, devmode);
  if (count > 0) {
    // Each list with its own count: a printer that reports fewer numbers or
    // sizes than names gives the papers all three lists hold.
    const std::vector<std::wstring> paperNames =
        names(fetch<wchar_t>(m_plotName, m_plotPort, DC_PAPERNAMES, CCHPAPERNAME, devmode), CCHPAPERNAME);
    const std::vector<WORD> numbers = fetch<WORD>(m_plotName, m_plotPort, DC_PAPERS, 1, devmode);
    const std::vector<POINT> sizes = fetch<POINT>(m_plotName, m_plotPort, DC_PAPERSIZE, 1, devmode);
    m_standardPapers.clear();
    const int extentMax = capability(m_plotName, m_plotPort, DC_MAXEXTENT, nullptr, devmode);
    const int extentMin = capability(m_plotName, m_plotPort, DC_MINEXTENT, nullptr, devmode);
    // An extent packs the width into the low 16 bits and the length into the high 16. 0x0B9A0834
    // gives a width of 0x0834 = 2100 and a length of 0x0B9A = 2970, which is A4 in tenths of a
    // millimetre. The mask after the shift removes copies of the sign bit.
    const int maxX = extentMax & 0xFFFF, maxY = (extentMax >> 16) & 0xFFFF;
    const int minX = extentMin & 0xFFFF, minY = (extentMin >> 16) & 0xFFFF;
    // Decided by the system driver name, not by the printer's own name, so that name must be set
    // too.
    const bool offeredTurned = isHPDriver(m_sysDriverName);
    const CString portrait = ResText(20119, L"纵向").load();
    const CString landscape = ResText(20120, L"横向").load();
    // The shortest list sets the limit, so no index runs past the other two.
    const size_t papers = std::min({paperNames.size(), numbers.size(), sizes.size()});
    for (size_t i = 0; i < papers; ++i) {
      Papersize paper;
      paper.id = numbers[i];
      setPaperName(paper.name, paperNames[i].c_str());
      paper.width = sizes[i].x;
      paper.height = sizes[i].y;
      // These lists carry no margins; -1 marks them as not yet known. getPaperInfoOfSystem can
      // fill them in.
      paper.top = paper.bottom = paper.left = paper.right = -1;
      int unit = 1;
      // Only numbers 1 to 118 have a known unit. Others, such as a printer's own form 300, are
      // shown in millimetres.
      if (paper.id >= 1 && paper.id <= 118) {
        unit = getStandardPaperUnit(paper.id);
        if (unit < 0 || unit > 2) unit = 1;
      }
      paper.unit = paper.paperUnit = unit;
      if (!offeredTurned) {
        m_standardPapers.append(paper);
        continue;
      }
      // Turning swaps the sides, so the height is held against the width limits and the width
      // against the length limits. A 2100 by 2970 paper on a printer at most 2100 wide fails,
      // since 2970 exceeds 2100, and is offered once under its plain name.
      const bool turnFits = minX <= paper.height && paper.height <= maxX && minY <= paper.width && paper.width <= maxY;
      if (!turnFits) {
        m_standardPapers.append(paper);
        continue;
      }
      Papersize upright = paper;
      setPaperName(upright.name, (CString(paperNames[i].c_str()) + L" " + portrait).GetString());
      m_standardPapers.append(upright);
      Papersize turned = paper;
      setPaperName(turned.name, (CString(paperNames[i].c_str()) + L" " + landscape).GetString());
      // Printer numbers have 16 bits, so adding 65536 cannot collide with one of them: paper 9
      // becomes 65545 when turned.
      turned.id = paper.id + 65536;
      turned.width = paper.height;
      turned.height = paper.width;
      m_standardPapers.append(turned);
    }
    // The last reported paper comes first, and a turned paper precedes its upright twin: A and B
    // end up as B turned, B upright, A turned, A upright. getPapersizeOfIndex takes the first
    // match in this order.
    std::reverse(m_standardPapers.begin(), m_standardPapers.end());
  }
  // Runs even when the printer reported nothing, so the media list agrees with the standard
  // papers. Custom papers are left out because this query does not fill them.
  rebuildMediaList(false);
  // The printer's own count, which can differ from the list's length after turned twins or shorter
  // parallel lists.
  return count;
}

// Opens the printer for its default device mode, puts the wanted paper into a copy, creates a
// device context from it and derives the margins from the context's measures. The paper's
// paperUnit must be set beforehand, as it selects pixels or tenths of a millimetre. Each early
// return leaves the paper unchanged.
void CKvDriverManager::getPaperInfoOfSystem(int paperSize, Papersize* paper) {
  if (!paper) return;
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(m_plotName.GetString()), &printer, nullptr)) return;
  DWORD needed = 0;
  // A sizing call: with no buffer it stores only the number of bytes needed.
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> information(needed);
  const bool read = needed > 0 && GetPrinterW(printer, 2, information.data(), needed, &needed);
  // Closed before the result is tested, so a failed read does not leak the handle.
  ClosePrinter(printer);
  if (!read) return;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(information.data());
  if (!info->pDevMode) return;
  // The copy takes in the driver's private data behind the public structure, whose length is
  // dmDriverExtra; the driver expects both in one block.
  std::vector<BYTE> devmode(reinterpret_cast<const BYTE*>(info->pDevMode),
                            reinterpret_cast<const BYTE*>(info->pDevMode) + info->pDevMode->dmSize +
                                info->pDevMode->dmDriverExtra);
  auto* mode = reinterpret_cast<DEVMODEW*>(devmode.data());
  // A driver heeds dmPaperSize only when its bit is set in dmFields.
  mode->dmFields |= DM_PAPERSIZE;
  mode->dmPaperSize = static_cast<int16_t>(paperSize);
  HDC dc = CreateDCW(info->pDriverName, info->pPrinterName, nullptr, mode);
  if (!dc) return;
  // Kept as doubles so that the divisions below do not drop fractions of an inch.
  const double dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  const int horz = GetDeviceCaps(dc, HORZRES), vert = GetDeviceCaps(dc, VERTRES);
  const int physicalWidth = GetDeviceCaps(dc, PHYSICALWIDTH), physicalHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
  const int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX), offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  DeleteDC(dc);
  if (paper->paperUnit == Unit_Pixel) {
    paper->top = offsetY;
    // The far margin is what remains of the physical sheet after the near offset and the printable
    // area.
    paper->bottom = physicalHeight - offsetY - vert;
    paper->left = offsetX;
    paper->right = physicalWidth - offsetX - horz;
    return;
  }
  if (dpiX <= 0 || dpiY <= 0) return;
  // An inch is 254 tenths of a millimetre. An offset of 100 pixels at 600 dpi is 100 / 600 * 254 =
  // 42.3, stored as 42.
  paper->top = static_cast<int32_t>(offsetY / dpiY * 254);
  paper->left = static_cast<int32_t>(offsetX / dpiX * 254);
  // The whole unprintable height less the top margin. With 200 unprintable pixels at 600 dpi that
  // is 84.7 - 42 = 42.7, stored as 42.
  paper->bottom = static_cast<int32_t>((physicalHeight - vert) / dpiY * 254 - paper->top);
  paper->right = static_cast<int32_t>((physicalWidth - horz) / dpiX * 254 - paper->left);
  // A device that reports no margins at all gets 3.2 mm on each side. One nonzero margin is enough
  // to keep the reported values, and pixel papers have returned before this point.
  if (paper->top == 0 && paper->left == 0 && paper->bottom == 0 && paper->right == 0)
    paper->top = paper->left = paper->bottom = paper->right = 32;
}

// ---- drivers of the driver library ----

int CKvDriverManager::getCustomDeviceCapabilities_MEDIATYPES() {
  // The driver is not asked. This and the similar methods below set a fixed flag and return 0.
  m_hasMediaType = false;
  return 0;
}

int CKvDriverManager::getCustomDeviceCapabilities_MEDIATYPENAMES() { return getCustomDeviceCapabilities_MEDIATYPES(); }

int CKvDriverManager::getCustomDeviceCapabilities_DUPLEX() {
  m_hasDuplex = false;
  return 0;
}

int CKvDriverManager::getCustomDeviceCapabilities_MEDIAREADY() {
  m_hasMediaDest = false;
  return 0;
}

int CKvDriverManager::getCustomDeviceCapabilities_PRINTSEQUENCE() {
  m_hasPrintSequence = false;
  return 0;
}

int CKvDriverManager::getCustomDeviceCapabilities_TRUETYPE() {
  m_hasTrueType = true;
  return 0;
}

int CKvDriverManager::getCustomDeviceCapabilities_RASTER() {
  m_hasRasterGraphics = true;
  return 0;
}

int CKvDriverManager::getCustomDeviceCapabilities_LINEMERGE() {
  m_hasMerge = true;
  return 0;
}

int CKvDriverManager::getCustomDeviceCapabilities_INITSTRING() {
  m_hasInitString = false;
  return 0;
}

int CKvDriverManager::getCustomDeviceCapabilities_PAPERUNITS() {
  HT_Driver* driver = getDeviceDriver();
  // 0 means no driver was found and the unit mode is unchanged; 1 means it was set from the
  // driver.
  if (!driver) return 0;
  m_unitMode = driver->GetUnitKind() == kDriverUnitPixels ? 2 : 0;
  driver->Release();
  return 1;
}

// Asks the driver for a count, then for that many fixed-size records, decodes each and sorts it
// into the standard or custom list by id.
int CKvDriverManager::getCustomDeviceCapabilities_PAPERSIZES(const DEVMODEW* devmode) {
  IDriverManagement* management = getHdiDriverManagement();
  if (!management) {
    rebuildMediaList(true);
    return 0;
  }
  HT_Driver* driver = management->GetDriver(m_plotDriveName);
  management->Release();
  if (!driver) return 0;
  const int count = driver->DeviceCapabilities(kDriverCapabilityPapers, devmode, nullptr);
  if (count <= 0) {
    driver->Release();
    rebuildMediaList(true);
    return count;
  }
  std::vector<BYTE> records(static_cast<size_t>(count) * kDriverPaperRecordSize);
  // Capped at the counted number, because the buffer has room for no more; a larger second answer
  // would otherwise be read past its end.
  const int filled = std::min(driver->DeviceCapabilities(kDriverCapabilityPapers, nullptr, records.data()), count);
  driver->Release();
  // The lists are cleared only once records have arrived, so a failed second call keeps the
  // earlier papers.
  if (filled > 0) {
    m_standardPapers.clear();
    m_customPapers.clear();
    for (int i = 0; i < filled; ++i) {
      Papersize paper;
      decodeDriverPaper(records.data() + static_cast<size_t>(i) * kDriverPaperRecordSize, paper);
      // The known unit of papers 1 to 118 overrides the driver's; other ids keep the unit from
      // their record. A value outside 0 to 2 falls back to 0, inches, where the Windows query
      // falls back to millimetres.
      int unit = paper.id >= 1 && paper.id <= 118 ? getStandardPaperUnit(paper.id) : paper.unit;
      if (unit < 0 || unit > 2) unit = 0;
      paper.unit = paper.paperUnit = unit;
      // The id alone decides: 9 goes to the standard papers, 300 and 0 to the custom ones.
      if (paper.id >= 1 && paper.id <= 255)
        m_standardPapers.append(paper);
      else
        m_customPapers.append(paper);
    }
  }
  rebuildMediaList(true);
  return filled;
}

// ---- lists ----

void CKvDriverManager::rebuildMediaList(bool withCustom) {
  // Built anew each time, standard papers first. The canonical name is derived from id and size,
  // while the local name is the paper's own.
  m_mediaList.clear();
  auto add = [this](const OdArray<Papersize>& papers) {
    for (const Papersize& paper : papers) {
      MediaNameCanonicalAndLocal entry;
      entry.id = paper.id;
      getGlobalName(paper.id, paper.width, paper.height, entry.canonicalName);
      std::wcsncpy(entry.localName, paper.name, 255);
      m_mediaList.append(entry);
    }
  };
  add(m_standardPapers);
  if (withCustom) add(m_customPapers);
}

OdArray<Papersize> CKvDriverManager::get_Papersize(papersource, paperwidth) const {
  OdArray<Papersize> papers = m_standardPapers;
  for (const Papersize& paper : m_customPapers) papers.append(paper);
  return papers;
}

void CKvDriverManager::getMediaList(OdArray<MediaNameCanonicalAndLocal>& list) const {
  for (const MediaNameCanonicalAndLocal& entry : m_mediaList) list.append(entry);
}

// ---- papers ----

Papersize* CKvDriverManager::getPapersizeOfIndex(int& id, int width, int height) {
  // Both lists are searched by id before any size is compared, so a custom paper with the right id
  // wins over a standard paper of the same size.
  for (OdArray<Papersize>* list : {&m_standardPapers, &m_customPapers})
    for (Papersize& paper : *list)
      if (paper.id == id) return &paper;
  for (OdArray<Papersize>* list : {&m_standardPapers, &m_customPapers})
    for (Papersize& paper : *list)
      if (paper.width == width && paper.height == height) {
        // The caller's id changes to that of the paper found: asking for 300 at 2100 by 2970 when
        // only A4, id 9, has that size returns A4 and sets the id to 9.
        id = paper.id;
        return &paper;
      }
  return nullptr;
}

int CKvDriverManager::createCustomPaper(const Papersize& paper) {
  IDriverManagement* management = nullptr;
  HT_Driver* driver = driverOf(management);
  if (management) management->Release();
  if (!driver) return -1;
  BYTE record[kDriverPaperRecordSize];
  encodeDriverPaper(paper, record);
  // Stays -1 if the driver reports success without storing an id.
  int id = -1;
  const bool made = driver->CreatePaper(record, &id) != FALSE;
  driver->Release();
  if (!made) return -1;
  // Goes to the standard list, the one deleteCustomPaper searches, and only after the driver has
  // accepted the paper.
  m_standardPapers.append(paper);
  return id;
}

void CKvDriverManager::deleteCustomPaper(int id) {
  // Also turns away the -1 that createCustomPaper returns on failure.
  if (id < 0) return;
  IDriverManagement* management = nullptr;
  HT_Driver* driver = driverOf(management);
  if (management) management->Release();
  if (!driver) return;
  const bool deleted = driver->DeletePaper(id) != FALSE;
  driver->Release();
  // The driver decides first: if it refuses, the local list keeps the paper.
  if (!deleted) return;
  for (unsigned i = 0; i < m_standardPapers.size(); ++i)
    if (m_standardPapers[i].id == id) {
      // Removal shifts the later entries, so the loop ends here; only the first paper with the id
      // goes.
      m_standardPapers.removeAt(i);
      return;
    }
}

// Works like deleteCustomPaper, with the same driver call, but removes the entry from the custom
// list.
void CKvDriverManager::DeleteTempPaper(int id) {
  if (id < 0) return;
  IDriverManagement* management = nullptr;
  HT_Driver* driver = driverOf(management);
  if (management) management->Release();
  if (!driver) return;
  const bool deleted = driver->DeletePaper(id) != FALSE;
  driver->Release();
  if (!deleted) return;
  for (unsigned i = 0; i < m_customPapers.size(); ++i)
    if (m_customPapers[i].id == id) {
      m_customPapers.removeAt(i);
      return;
    }
}

// Passes the measures one by one instead of as an encoded record, and adds the paper to no list
// here.
bool CKvDriverManager::createTempPaper(const Papersize& paper, void* devmodeHandle) {
  IDriverManagement* management = nullptr;
  HT_Driver* driver = driverOf(management);
  if (management) management->Release();
  if (!driver) return false;
  const bool made = driver->CreateTempPaper(paper.name, paper.width, paper.height, paper.left, paper.right,
                                            paper.top, paper.bottom, devmodeHandle) != FALSE;
  driver->Release();
  return made;
}

bool CKvDriverManager::modifyPaper(const Papersize& paper, int index) {
  IDriverManagement* management = nullptr;
  HT_Driver* driver = driverOf(management);
  if (management) management->Release();
  if (!driver) return false;
  BYTE record[kDriverPaperRecordSize];
  encodeDriverPaper(paper, record);
  // Only the driver's copy changes; the lists here keep the old values until the papers are
  // queried again.
  const bool modified = driver->ModifyPaper(record, index) != FALSE;
  driver->Release();
  return modified;
}
