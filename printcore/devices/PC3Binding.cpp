// The plotter configuration object bound to its device: loaded from a PC3
// file or a Windows printer, its DEVMODE from the spooler or the driver
// library, and the driver manager made to serve it.
#include <printcore/devices/PC3File.h>

#include <printcore/engine/DriverLibrary.h>
#include <printcore/publish/PlotUtility.h>

#include <win32/GlobalMemory.h>
#include <win32/Spooler.h>

#include <cstring>
#include <vector>

namespace {

// Closes the printer on every way out.
class PrinterHandle {
 public:
  explicit PrinterHandle(const CString& name) {
    if (!OpenPrinterW(const_cast<LPWSTR>(name.GetString()), &m_handle, nullptr)) m_handle = nullptr;
  }
  ~PrinterHandle() {
    if (m_handle) ClosePrinter(m_handle);
  }
  PrinterHandle(const PrinterHandle&) = delete;
  PrinterHandle& operator=(const PrinterHandle&) = delete;
  HANDLE get() const { return m_handle; }

 private:
  HANDLE m_handle = nullptr;
};

// The driver object of a name through the driver management; null without
// library, management or driver. The caller releases it.
HT_Driver* driverNamed(const wchar_t* name) {
  IDriverManagement* management = CKvDriverManager::getHdiDriverManagement();
  if (!management) return nullptr;
  HT_Driver* driver = management->GetDriver(name);
  // Given back whether or not a driver was found; only the driver's reference passes to the
  // caller.
  management->Release();
  return driver;
}

}  // namespace

bool PC3File::initPC3(CString name, bool isFile) {
  fileVersion = PC3FileVersionNone;
  if (!isFile) {
    printerType = SystemPrinter;
    loadSuccess = initysPlotInfo(name);
    return loadSuccess;
  }
  loadSuccess = importPC3(name);
  if (loadSuccess && printerType == DefaultSystemPrinter) {
    // It follows whichever printer is the default now.
    loadSuccess = false;
    DWORD size = 0;
    // This call has no buffer and only asks for the length needed. If size is still 0 afterwards,
    // loadSuccess stays false.
    GetDefaultPrinterW(nullptr, &size);
    if (size > 0) {
      std::vector<wchar_t> printer(size + 1, L'\0');
      if (GetDefaultPrinterW(printer.data(), &size)) loadSuccess = initysPlotInfo(printer.data());
    }
  }
  return loadSuccess;
}

bool PC3File::initysPlotInfo(CString printerName) {
  PrinterHandle printer(printerName);
  if (!printer.get()) return false;
  DWORD needed = 0;
  // The first call only asks how many bytes the record needs; 0 means there is nothing to fetch.
  GetPrinterW(printer.get(), 2, nullptr, 0, &needed);
  if (needed == 0) return false;
  // The driver, port and comment strings that info points to lie in this same buffer, so they are
  // copied into members before it goes.
  std::vector<BYTE> information(needed);
  if (GetPrinterW(printer.get(), 2, information.data(), needed, &needed)) {
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(information.data());
    freeDevmode(devmode);
    const LONG size = DocumentPropertiesW(nullptr, printer.get(), const_cast<LPWSTR>(printerName.GetString()),
                                          nullptr, nullptr, 0);
    // Room beyond what the driver reports, as drivers have been known to write more.
    devmode = size > 0 ? allocDevmode(static_cast<unsigned>(size) + 2268) : nullptr;
    // Any answer but 1 (IDOK) drops the block, and the spooler's own DEVMODE from the printer
    // record is tried next.
    if (devmode && DocumentPropertiesW(nullptr, printer.get(), const_cast<LPWSTR>(printerName.GetString()), devmode,
                                       nullptr, DM_OUT_BUFFER) != 1)
      freeDevmode(devmode);
    if (!devmode) devmode = CopyDevmode(info->pDevMode);
    if (!devmode) return false;
    driverstring = info->pDriverName ? info->pDriverName : L"";
    port = info->pPortName ? info->pPortName : L"";
    description = info->pComment ? info->pComment : L"";
    defaultExtension = L"plt";
    // Comes after devmode is settled, because set_paper_size writes into that block too and marks
    // its paper id as set.
    set_paper_size(devmode->dmPaperSize, devmode->dmPaperWidth, devmode->dmPaperLength);
    driverversion = devmode->dmDriverVersion;
    defaultsource = devmode->dmDefaultSource;
    mediatype = static_cast<int>(devmode->dmMediaType);
    paper_orientation = devmode->dmOrientation;
    quality = devmode->dmPrintQuality;
    scale = devmode->dmScale;
    yresolution = devmode->dmYResolution;
    logpixels = devmode->dmLogPixels;
    color = devmode->dmColor;
    dithertype = static_cast<int>(devmode->dmDitherType);
    rasterandrenderdpi = 6;
    oledpi = 6;
    globaldpi = 50;
    gditextout = 1;
    ttftextfill = 1;
    print2file = false;
    overwrite = 0;
  }
  // A configuration that follows the default printer keeps the file name it was loaded under;
  // otherwise the printer's name, or the part after its last separator, takes that place.
  if (printerType != DefaultSystemPrinter) set_pc3_filename(printerName);
  plot_name = printerName;
  pc3_path = CString();
  cleanUpPMPData();
  return true;
}

bool PC3File::initHdiDriverInfo() {
  HT_Driver* driver = driverNamed(driverinner);
  if (!driver) return false;
  HANDLE handle = driver->GetDevModeHandle();
  driver->Release();
  const auto* block = handle ? static_cast<const BYTE*>(GlobalLock(handle)) : nullptr;
  if (!block) return false;
  const auto* library = reinterpret_cast<const DEVMODEW*>(block);
  const size_t available = GlobalSize(handle);
  // Reads the fields only when the block holds the whole public part. Running before takeDevmode,
  // this changes the old copy; the new one then arrives just as the library holds it.
  if (available >= kDevmodePublicSize)
    set_paper_size(library->dmPaperSize, library->dmPaperWidth, library->dmPaperLength);
  // Copied while the block is still locked, as the pointer must not be used after GlobalUnlock.
  // GlobalSize may exceed the block's own length, which takeDevmode reads from the block itself.
  const bool taken = takeDevmode(block, available);
  GlobalUnlock(handle);
  return taken;
}

bool PC3File::initDriverMrg() {
  // Cleared first, so an early return cannot leave initPC3Sucess true from an earlier binding.
  bindingSuccess = false;
  driverManager = CKvDriverManager::getInstancePtr();
  if (!driverManager) return false;
  // Name, port, driver and type are put in place before init, which is passed only the DEVMODE.
  driverManager->setPlotName(plot_name);
  driverManager->setPlotPort(port);
  driverManager->setPlotDriveName(driverinner);
  if (printerType != SystemPrinter && printerType != DefaultSystemPrinter) {
    driverManager->setPlotType(true);
  } else {
    // Types 0 and 2 go through Windows and also pass on driverstring; any other value, the unset
    // -1 included, takes the branch above.
    driverManager->setPlotType(false);
    driverManager->setSysDriverName(driverstring);
  }
  bindingSuccess = driverManager->init(devmode);
  return bindingSuccess;
}

void* PC3File::get_DevmodeHandle() {
  if (!devmode) {
    if (printerType == HdiDriver)
      initHdiDriverInfo();
    else
      initysPlotInfo(plot_name);
  }
  // The fetch above may fail without notice; what counts is whether it left a DEVMODE.
  if (!devmode) return nullptr;
  const size_t length = static_cast<size_t>(devmode->dmSize) + devmode->dmDriverExtra;
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length);
  void* block = handle ? GlobalLock(handle) : nullptr;
  if (!block) {
    GlobalFree(handle);
    return nullptr;
  }
  std::memcpy(block, devmode, length);
  GlobalUnlock(handle);
  return handle;
}

bool PC3File::isPixelPaperDevice() const { return driverManager && driverManager->getCompatibilityOfUnits() == 2; }

CString PC3File::getDriverHdiFileName(const wchar_t* driverName) const {
  HT_Driver* driver = driverNamed(driverName);
  if (!driver) return CString();
  // The CString is built before Release, so nothing is read from the driver after its reference is
  // given up; getDriverHdiVersion keeps the same order.
  const CString file = PlotUtility::GetAppPath() + driver->GetFileName();
  driver->Release();
  return file;
}

CString PC3File::getDriverHdiVersion(const wchar_t* driverName) const {
  HT_Driver* driver = driverNamed(driverName);
  if (!driver) return CString();
  const CString version = driver->GetVersion();
  driver->Release();
  return version;
}
