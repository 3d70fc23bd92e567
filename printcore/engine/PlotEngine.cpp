// The plot engine's plot and document steps: binding the driver library's
// objects, the device of the configuration, the copies and the
// calibration document; and the publish engine's own values.
#include <printcore/engine/PlotEngine.h>

#include <printcore/devices/DriverManager.h>
#include <printcore/devices/PC3File.h>
#include <printcore/devices/PlotConfig.h>
#include <printcore/engine/DrawingInfo.h>
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotInfoImp.h>
#include <printcore/engine/PlotProgress.h>
#include <printcore/output/ZarnWritePort.h>
#include <printcore/publish/DeviceExtension.h>
#include <printcore/publish/PlotUtility.h>

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/PlotVectorizer.h>
#include <host/ui/MainFrame.h>

#include <win32/Files.h>
#include <win32/Format.h>
#include <win32/Gdi.h>
#include <win32/GlobalMemory.h>
#include <win32/Spooler.h>
#include <win32/Strings.h>

#include <moduleframe/ResText.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwchar>
#include <exception>
#include <utility>

namespace {

// Null means that zarnPortWriter is used. The writer is borrowed: nothing here deletes it, so
// whoever sets it must keep it alive while documents end.
IPortWriter* testPortWriter = nullptr;

// Windows printers are plotted through this driver; bindWindowsPrinter binds the engine's device
// to it and then hands over the real printer's DC.
constexpr wchar_t kPseudoDriver[] = L"QOVA SystemHDI";

bool isWindowsPrinter(const PC3File& config) {
  return config.get_printerType() == PC3File::SystemPrinter ||
         config.get_printerType() == PC3File::DefaultSystemPrinter;
}

// The handle is nulled after the free, so the release paths may run more than once over the same
// member.
void freeGlobal(HGLOBAL& handle) {
  if (handle) GlobalFree(handle);
  handle = nullptr;
}

// The raster operation a page restores when the device had none set.
constexpr int kDefaultRop = kZarnRopCopy;

// What the port writer is told while a document ends: the output of a
// cancelled plot may not start, so an earlier plot file stays as it was.
// Queued jobs keep the pointer, so the object lives as long as the
// process, and it never cancels a job once queued.
class DocumentEndProgress : public IPortJobProgress {
 public:
  bool mayContinue() override { return !cancelled; }
  bool mayStart() override { return !cancelled; }
  void jobSent(const wchar_t*) override {}
  bool isCancelled() override { return false; }
  void reportError(int) override {}

  // Atomic because a queued job that still holds the pointer may read the flag from another thread
  // while the engine writes it.
  std::atomic<bool> cancelled{false};
};

// One object serves every engine in the process, so the flag has to be set afresh for each
// document that ends.
DocumentEndProgress& documentEndProgress() {
  static DocumentEndProgress progress;
  return progress;
}

}  // namespace

// The previous writer is returned so that a caller can put it back. Passing null brings the normal
// port writer back.
IPortWriter* kvplSetEnginePortWriter(IPortWriter* writer) {
  IPortWriter* previous = testPortWriter;
  testPortWriter = writer;
  return previous;
}

IPortWriter* kvplEnginePortWriter() { return testPortWriter ? testPortWriter : &zarnPortWriter(); }

void kvplTellPlotWritten(const wchar_t* file) {
  CString line;
  line.Format(ResText(20990, L"\nPlot written to %s.").load(), zarnFullNativePath(file ? file : L"").c_str());
  // The finished line goes through \"%s\" because a path may hold a percent sign, which would
  // otherwise be read as a format.
  kvutPrintf(L"%s", line.GetString());
}

// An engine that is not a KvPlPlotEngineImp answers kPlotOk just like one without a failure, and
// nothing is printed. Otherwise the code printed is also the one returned, which
// kvplTellDocumentFailed uses as its test.
int kvplTellDocumentFailure(const KvPlPlotEngine* engine, const wchar_t* deviceName) {
  const auto* imp = dynamic_cast<const KvPlPlotEngineImp*>(engine);
  if (!imp || imp->documentFailure() == kPlotOk) return kPlotOk;
  CString line;
  line.Format(ResText(29519, L"\nPlot to \"%s\" failed (%d): %s.\n").load(),
              deviceNameShown(deviceName ? deviceName : L"").GetString(), imp->documentFailure(),
              imp->documentFailureCause());
  kvutPrintf(L"%s", line.GetString());
  return imp->documentFailure();
}

void kvplTellDocumentFailed(const KvPlPlotEngine* engine, const wchar_t* deviceName, const wchar_t* fileName) {
  if (kvplTellDocumentFailure(engine, deviceName) == kPlotOk) return;
  const CString device = deviceNameShown(deviceName ? deviceName : L"");
  // A script's run that made no plot fails, whatever the plot was to go to.
  if (fileName && *fileName)
    zarnNoteRunFailure(
        zarnFormat(ResText(20994, L"the plot could not be written to %s").load(), zarnFullNativePath(fileName).c_str()));
  else
    zarnNoteRunFailure(zarnFormat(ResText(48350, L"the plot to \"%s\" failed").load(), device.GetString()));
}

// The result is how many times beginDocument runs the whole document. With 3 copies wanted and a
// driver that can make 99, dmCopies becomes 3 and the result is 1; with a driver that makes 1,
// dmCopies stays 1 and the result is 3. A number outside 1 to 99 counts as 1.
int plotDocumentCount(PC3File& config, long copies) {
  if (copies < 1 || copies > 99) copies = 1;
  DEVMODEW* mode = config.getDevmode();
  // Reset first, because a count left in the DEVMODE would multiply with the repeated documents: 3
  // left over and 3 documents would give 9 copies.
  if (mode) mode->dmCopies = 1;
  if (copies > 1 && mode && isWindowsPrinter(config) && (mode->dmFields & DM_COPIES)) {
    // DeviceCapabilitiesW answers -1 when it fails, which is below any wanted count, so the copies
    // are then made by repeating the document.
    const int driverCopies = DeviceCapabilitiesW(config.get_plot_name().GetString(), config.get_port().GetString(),
                                                 DC_COPIES, nullptr, nullptr);
    if (driverCopies >= copies) {
      mode->dmCopies = static_cast<short>(copies);
      return 1;
    }
  }
  return static_cast<int>(copies);
}

// ---------------------------------------------------------------- the base

KvPlPlotEngine::~KvPlPlotEngine() = default;

int KvPlPlotEngine::beginPlot(KvPlPlotProgress*, KvPlPlotParams*) { return kPlotOk; }
int KvPlPlotEngine::endPlot(KvPlPlotParams*) { return kPlotOk; }
// The base engine plots nothing. Its document steps just tell the reactors, and the other steps
// report success.
int KvPlPlotEngine::beginDocument(KvPlPlotInfo& plotInfo, const wchar_t* documentName, KvPlPlotParams*, long copies,
                                  bool plotToFile, const wchar_t* fileName) {
  kvplPlotReactorMgrPtr()->fireBeginDocument(plotInfo, documentName, copies, plotToFile, fileName);
  return kPlotOk;
}
int KvPlPlotEngine::endDocument(KvPlPlotParams*) {
  kvplPlotReactorMgrPtr()->fireEndDocument(KvPlPlotReactor::kPlotNotCancelled);
  return kPlotOk;
}
int KvPlPlotEngine::beginPage(KvPlPlotPageInfo&, KvPlPlotInfo&, bool, KvPlPlotParams*) { return kPlotOk; }
int KvPlPlotEngine::endPage(KvPlPlotParams*) { return kPlotOk; }
int KvPlPlotEngine::prepareGraphics(KvPlPlotParams*) { return kPlotOk; }
int KvPlPlotEngine::beginGenerateGraphics(KvPlPlotParams*) { return kPlotOk; }
int KvPlPlotEngine::endGenerateGraphics(KvPlPlotParams*) { return kPlotOk; }

// ---------------------------------------------------------------- the engine

KvPlPlotEngineImp::KvPlPlotEngineImp() = default;

// m_config is not deleted: it points into m_configObject or, for a calibration, at a configuration
// the caller owns.
KvPlPlotEngineImp::~KvPlPlotEngineImp() {
  releaseDeviceData();
  delete m_drawingInfo;
  delete m_configObject;
}

KvPlPlotEngineImp::KvPlPlotEngineImp(const KvPlPlotEngineImp& other) : KvPlPlotEngine(other) { *this = other; }

// The print info and the device become shared, while the global handles, the printer DC, the
// drawing info and the configuration stay with the source, which frees them. Of the paper state
// just paperTurned is copied, so the duty to delete an extra paper or restore a driver paper is
// not doubled.
KvPlPlotEngineImp& KvPlPlotEngineImp::operator=(const KvPlPlotEngineImp& other) {
  if (this == &other) return *this;
  m_printInfo.share(other.m_printInfo);
  m_device.share(other.m_device);
  m_progress = other.m_progress;
  m_plotInfo = other.m_plotInfo;
  m_geometry = other.m_geometry;
  m_paper.paperTurned = other.m_paper.paperTurned;
  m_ready = other.m_ready;
  m_skipDrawing = other.m_skipDrawing;
  return *this;
}

KvPlPlotReactor::PlotType KvPlPlotEngineImp::getPlotType() const { return KvPlPlotReactor::kPlot; }
int KvPlPlotEngineImp::CreatePreviewDC() { return 0; }
ZarnDC_Interface* KvPlPlotEngineImp::GetOutputDC() { return m_device.get(); }
// With 0 each copy is a document with one page of its own. beginDocument also knows 1, one page on
// a device that takes several, and 2, a document left open for further pages until endDocument.
int KvPlPlotEngineImp::GetMutiPagePublish() const { return 0; }
bool KvPlPlotEngineImp::PulibshXOR() const { return false; }
bool KvPlPlotEngineImp::needCalcPlotOffset() const { return false; }
void KvPlPlotEngineImp::setCustomSettings() {}
int KvPlPlotEngineImp::prepareGraphics(KvPlPlotParams*) { return kPlotOk; }
int KvPlPlotEngineImp::endGenerateGraphics(KvPlPlotParams*) { return kPlotOk; }

bool KvPlPlotEngineImp::cancelled() const { return m_progress && m_progress->isPlotCancelled(); }

// The reactors are told on every call made while the plot is cancelled, so a cancelled plot can
// reach them from more than one step.
int KvPlPlotEngineImp::cancelledResult() {
  if (!cancelled()) return kPlotOk;
  kvplPlotReactorMgrPtr()->firePlotCancelled();
  return kPlotCancelled;
}

// The first failure is kept. What goes wrong later is often its consequence and would hide the
// cause from the user.
void KvPlPlotEngineImp::notePageFailure(int code, const wchar_t* cause) {
  if (m_failure != kPlotOk) return;
  m_failure = code;
  m_failureCause = cause;
}

void KvPlPlotEngineImp::notePageFailure(int code, unsigned int causeId, const wchar_t* cause) {
  // Tested here as well, so that no text is loaded for a failure that would be dropped.
  if (m_failure != kPlotOk) return;
  notePageFailure(code, ResText(causeId, cause).load());
}

KvPlPlotConfig* KvPlPlotEngineImp::configurationToPlot(const KvPlPlotInfo& plotInfo, const OdString& deviceName) {
  // An override is copied, since the engine deletes what it takes and changes the configuration's
  // paper while plotting. The caller's object stays as it was.
  if (const KvPlPlotConfig* override = plotInfo.deviceOverride()) {
    auto* copy = new KvPlPlotConfig;
    // A copy without a PC3File is of no use to beginDocument, so it is deleted here and the caller
    // gets null.
    if (copy->copyFrom(override) == eOk && copy->pc3File()) return copy;
    delete copy;
    return nullptr;
  }
  KvPlPlotConfig* config = nullptr;
  if (kvplPlotConfigManagerPtr()->setCurrentConfig(config, deviceName.c_str()) != eOk) return nullptr;
  return config;
}

namespace {
// Why the port writer could not write, in the user's words.
CString outputFailureReason(DWORD error) {
  switch (error) {
    // An empty reason tells noteOutputFailure to leave the cause out of its message.
    case 0: return CString();
    case ERROR_DISK_FULL: return ResText(29502, L"the disk is full").load();
    case ERROR_ACCESS_DENIED: return ResText(29503, L"access is denied").load();
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND: return ResText(29504, L"the folder does not exist").load();
    case ERROR_FILE_TOO_LARGE: return ResText(48150, L"the file is too large for its disk").load();
    case ERROR_WRITE_FAULT: return ResText(48151, L"the device could not be written").load();
    default: {
      CString text;
      text.Format(ResText(29505, L"system error %lu").load(), static_cast<unsigned long>(error));
      return text;
    }
  }
}
}  // namespace

void KvPlPlotEngineImp::noteOutputFailure() {
  // A cancelled plot's output is refused on purpose by DocumentEndProgress, so its failure to end
  // is not reported as an error.
  if (m_failure != kPlotOk || cancelled()) return;
  // A Windows printer's job goes to its spooler, not to a plot file.
  if (m_config && isWindowsPrinter(*m_config)) {
    notePageFailure(kPlotCancelled, 48355, L"the printer did not take the job");
    return;
  }
  std::wstring failure = ResText(29501, L"the plot file could not be written").load();
  // The last error belongs to the normal port writer. With another writer set it would describe
  // some earlier output, so the general message stands alone.
  if (kvplEnginePortWriter() == &zarnPortWriter()) {
    const CString reason = outputFailureReason(zarnPortWriter().lastError());
    if (!reason.IsEmpty()) failure = zarnFormat(ResText(49100, L"%s: %s").load(), failure.c_str(), reason.GetString());
  }
  notePageFailure(kPlotCancelled, failure.c_str());
}

// Ownership passes to the engine. The same pointer given again is left alone, because deleting it
// would leave m_configObject dangling.
void KvPlPlotEngineImp::takeConfiguration(KvPlPlotConfig* config) {
  if (config == m_configObject) return;
  delete m_configObject;
  m_configObject = config;
  // m_config may have pointed into the object just deleted; callers set it again after this call.
  m_config = nullptr;
}

// Runs from both endPlot and the destructor; the nulled members make the second run do nothing.
void KvPlPlotEngineImp::releaseDeviceData() {
  if (m_printerDC) DeleteDC(m_printerDC);
  m_printerDC = nullptr;
  freeGlobal(m_devNames);
  freeGlobal(m_devMode);
  freeGlobal(m_pseudoNames);
  freeGlobal(m_pseudoMode);
}

int KvPlPlotEngineImp::beginPlot(KvPlPlotProgress* progress, KvPlPlotParams*) {
  // bindPrintInfo refuses to work without these two objects, so beginPlot has to come before any
  // document.
  m_printInfo.create();
  m_device.create();
  m_progress = progress;
  kvplPlotReactorMgrPtr()->fireBeginPlot(progress, getPlotType());
  return cancelledResult();
}

int KvPlPlotEngineImp::endPlot(KvPlPlotParams*) {
  // The progress dialog may be gone by now (the raw-data entries end it first).
  kvplPlotReactorMgrPtr()->fireEndPlot(KvPlPlotReactor::kPlotNotCancelled);
  // Dropped so that cancelled() cannot reach a progress object that is gone; without one it
  // answers false.
  m_progress = nullptr;
  // The device is let go before releaseDeviceData deletes the printer DC that bindWindowsPrinter
  // handed to it.
  m_device.reset();
  m_printInfo.reset();
  // Does nothing when the guard in beginDocument has already given the margins back.
  if (m_config) restoreDriverPaper(*m_config, m_paper);
  releaseDeviceData();
  if (KvPlotVectorizer* vectorizer = kvPlotVectorizer()) vectorizer->endPlot();
  delete m_drawingInfo;
  m_drawingInfo = nullptr;
  m_plotInfo = nullptr;
  return kPlotOk;
}

bool KvPlPlotEngineImp::bindPrintInfo(HGLOBAL devNames, HGLOBAL devMode) {
  if (!m_printInfo || !m_device) return false;
  if (!m_printInfo->BindDevice(devNames, devMode)) return false;
  m_printInfo->m_bDirect = TRUE;
  // A first page below the allowed minimum is raised to it.
  if (m_printInfo->GetFromPage() < m_printInfo->GetMinPage()) m_printInfo->SetFromPage(m_printInfo->GetMinPage());
  // Binding may already have produced a device handle; one is created just when it has not.
  if (!m_printInfo->GetDeviceHandle()) m_printInfo->CreateDeviceHandle();
  HANDLE handle = m_printInfo->GetDeviceHandle();
  if (!handle) return false;
  m_printInfo->m_bContinuePrinting = TRUE;
  m_device->SetDeviceHandle(handle);
  m_device->Enable(1);
  return true;
}

// Two devices are set up: a DC for the real printer, made from the configuration's DEVMODE, and
// the engine's own device bound to the driver named above. The escape at the end joins them. On
// failure the DC and the pseudo handles go at once, while m_devMode and m_devNames wait for
// releaseDeviceData.
int KvPlPlotEngineImp::bindWindowsPrinter() {
  auto fail = [this] {
    if (m_printerDC) DeleteDC(m_printerDC);
    m_printerDC = nullptr;
    freeGlobal(m_pseudoNames);
    freeGlobal(m_pseudoMode);
    return kPlotDeviceFailed;
  };
  // The pointer is valid while the memory is locked, so the unlock waits until CreateDCW has read
  // it.
  const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(m_devMode));
  m_printerDC = CreateDCW(m_config->get_driverstring().GetString(), m_config->get_plot_name().GetString(),
                          m_config->get_port().GetString(), mode);
  if (mode) GlobalUnlock(m_devMode);
  if (!m_printerDC) return fail();

  IDriverManagement* management = CKvDriverManager::getHdiDriverManagement();
  if (!management) return fail();
  IZarnDriver* pseudo = management->GetDriver(kPseudoDriver);
  management->Release();
  if (!pseudo) return fail();
  // The copy belongs to the engine, so it outlasts the release of the driver on the next line.
  m_pseudoMode = copyDriverDevmode(pseudo->GetDevModeHandle());
  pseudo->Release();
  CString port = m_config->get_port();
  // The replacement port goes into the pseudo driver's names; the real printer's DC was opened
  // with the port as configured.
  if (port.IsEmpty()) port = L"LPT1:";
  m_pseudoNames = static_cast<HGLOBAL>(PC3File::AllocDevname(kPseudoDriver, kPseudoDriver, port));
  if (!m_pseudoMode || !m_pseudoNames) return fail();
  if (!bindPrintInfo(m_pseudoNames, m_pseudoMode)) return fail();
  HDC dc = m_printerDC;
  if (!m_device->Escape(kZarnEscapePrinterDC, 4, &dc, 0, nullptr)) return fail();
  return kPlotOk;
}

int KvPlPlotEngineImp::bindDevice() {
  // A second document in the same plot may use another configuration, so the handles of the one
  // before are freed first.
  freeGlobal(m_devMode);
  freeGlobal(m_devNames);
  m_devMode = static_cast<HGLOBAL>(m_config->get_DevmodeHandle());
  m_devNames = static_cast<HGLOBAL>(m_config->get_DevNamesHandle());
  if (!m_devMode || !m_devNames) return kPlotDeviceFailed;
  if (isWindowsPrinter(*m_config)) return bindWindowsPrinter();
  if (!bindPrintInfo(m_devNames, m_devMode)) return kPlotDeviceFailed;
  m_device->GetDeviceCaps(HORZSIZE);
  return kPlotOk;
}

// Expects a document already started and ends it too, so each call makes one complete document.
// Trouble while it ends is noted in m_failure rather than returned.
void KvPlPlotEngineImp::runOnePage(KvPlPlotInfo& plotInfo, KvPlPlotParams* params, bool mergeLines) {
  ZarnDC_Interface* output = GetOutputDC();
  KvPlPlotPageInfo pageInfo;
  int previousRop = 0;
  if (mergeLines) {
    previousRop = output->SetRasterOperation(kZarnRopMerge);
    // An answer of 0 means that no operation was set; the copy operation is then what gets
    // restored after the page.
    if (!previousRop) previousRop = kDefaultRop;
  }
  // A cancelled page is not ended; its document still is.
  if (beginPage(pageInfo, plotInfo, true, params) == kPlotOk) endPage(params);
  if (mergeLines) output->SetRasterOperation(previousRop);
  if (!endDeviceDocument(output)) noteOutputFailure();
}

bool KvPlPlotEngineImp::endDeviceDocument(ZarnDC_Interface* device) {
  // The device's data reaches its destination as the document ends.
  IPortWriter* writer = kvplEnginePortWriter();
  // Assigned rather than just raised, so a cancel left from an earlier document does not hold this
  // one back.
  documentEndProgress().cancelled = cancelled();
  writer->setProgress(&documentEndProgress());
  const bool ended = device->EndDocument() != 0;
  // The writer is detached again before anything else can use it with this document's progress.
  writer->setProgress(nullptr);
  return ended;
}

// Runs while an exception unwinds the stack. A second one leaving here would end the process, so
// whatever EndDocument throws is swallowed. The output is marked cancelled first, so a half-made
// plot does not replace an earlier file.
void KvPlPlotEngineImp::abandonOutputDocument() noexcept {
  ZarnDC_Interface* output = GetOutputDC();
  if (!output) return;
  IPortWriter* writer = kvplEnginePortWriter();
  documentEndProgress().cancelled = true;
  writer->setProgress(&documentEndProgress());
  try {
    output->EndDocument();
  } catch (...) {
    // The exception already on its way is the one the caller hears of.
  }
  writer->setProgress(nullptr);
  documentEndProgress().cancelled = false;
}

// The count on entry is remembered because the guard may itself be built during an unwinding. Just
// an exception raised after that makes the destructor abandon the document; an ordinary return
// does not.
KvPlPlotEngineImp::AbandonOnThrow::AbandonOnThrow(KvPlPlotEngineImp& engine)
    : engine(engine), exceptions(std::uncaught_exceptions()) {}

KvPlPlotEngineImp::AbandonOnThrow::~AbandonOnThrow() {
  if (std::uncaught_exceptions() > exceptions) engine.abandonOutputDocument();
}

// The order matters: the configuration is taken, the paper checked, copies and paper written into
// its DEVMODE, and after that bindDevice fetches the handles. Each refusal before the loop leaves
// a code and a cause in m_failure. plotInfo's settings may come back turned, since selectPlotPaper
// works on the record itself.
int KvPlPlotEngineImp::beginDocument(KvPlPlotInfo& plotInfo, const wchar_t* documentName, KvPlPlotParams* params,
                                     long copies, bool plotToFile, const wchar_t* fileName) {
  // Puts m_ready back to its earlier value on every way out, including exceptions.
  struct ReadyGuard {
    bool& ready;
    bool saved;
    ~ReadyGuard() { ready = saved; }
  } readyGuard{m_ready, m_ready};
  m_ready = true;
  m_failure = kPlotOk;
  m_failureCause.clear();
  auto fail = [this](int code, unsigned int causeId, const wchar_t* cause) {
    m_failure = code;
    m_failureCause = ResText(causeId, cause).load();
    return code;
  };

  // The reactors hear of the document before it is checked, so they are told even of one that is
  // then refused.
  kvplPlotReactorMgrPtr()->fireBeginDocument(plotInfo, documentName, copies, plotToFile, fileName);

  PlotUtility::PlotSettings* settings = plotInfo.implementation()->plotSettingsRecord();
  if (!settings) return fail(kPlotDeviceFailed, 29510, L"the plot has no settings");
  KvPlPlotConfig* config = configurationToPlot(plotInfo, settings->deviceName);
  if (!config) return fail(kPlotDeviceFailed, 29511, L"no configuration or driver answers the device name");
  takeConfiguration(config);
  m_config = m_configObject->pc3File();
  if (!m_config) return fail(kPlotDeviceFailed, 29512, L"the device has no configuration");

  if (!isUsablePlotPaper(*settings)) return fail(kPlotPaperUnusable, 29521, L"the paper size cannot be used");

  // Comes before bindDevice because it sets dmCopies, which the device should see.
  const int documents = plotDocumentCount(*m_config, copies);

  m_paper.multiPagePublish = GetMutiPagePublish();
  selectPlotPaper(*m_config, *settings, m_paper);
  // Covers each return below. Guards are destroyed in reverse order, so the driver paper's margins
  // are restored before the extra paper is deleted.
  struct ExtraPaperGuard {
    PC3File& config;
    PaperPlotState& paper;
    ~ExtraPaperGuard() { releaseExtraPaper(config, paper); }
  } extraPaperGuard{*m_config, m_paper};
  // A driver paper whose margins the document changed has them back when the
  // document ends: the engine's next document (a publish job's next sheet)
  // finds the paper as it was, and may be bound to another driver.
  struct DriverPaperGuard {
    PC3File& config;
    PaperPlotState& paper;
    ~DriverPaperGuard() { restoreDriverPaper(config, paper); }
  } driverPaperGuard{*m_config, m_paper};

  const int bound = bindDevice();
  if (bound != kPlotOk) return fail(bound, 29520, L"the device could not be prepared");
  if (!m_printInfo->GetDeviceHandle()) return fail(kPlotCancelled, 29513, L"the device could not be opened");
  if (getPlotType() == KvPlPlotReactor::kPreview && CreatePreviewDC() != 0)
    return fail(kPlotDeviceFailed, 29514, L"the preview could not be prepared");

  DOCINFOW docInfo{};
  docInfo.cbSize = 20;
  docInfo.lpszDocName = documentName;
  // A named file comes first, then a printer on the FILE: port. Otherwise lpszOutput stays null
  // and the output goes where the device's port leads.
  if (plotToFile && fileName && *fileName)
    docInfo.lpszOutput = fileName;
  else if (const wchar_t* port = m_printInfo->GetPortName(); port && _wcsicmp(port, L"FILE:") == 0)
    docInfo.lpszOutput = L"FILE:";

  ZarnDC_Interface* output = GetOutputDC();
  if (!output) return fail(kPlotCancelled, 29515, L"the device has no output");
  // Kept from one document to the next; endPlot deletes it.
  if (!m_drawingInfo) m_drawingInfo = new KvDrawingInfo;

  for (int copy = 0; copy < documents; ++copy) {
    if (CMDIFrameWndEx* frame = kvedGetZarnFrame()) output->SetParentWindow(frame->GetSafeHwnd());
    if (output->StartDocument(&docInfo, kvplEnginePortWriter()) < 0)
      return fail(kPlotCancelled, 29516, L"the device refused the document");
    // Built after StartDocument has succeeded, so there is a document to abandon, and inside the
    // loop, so it covers one copy at a time.
    AbandonOnThrow abandonOnThrow(*this);
    m_plotInfo = &plotInfo;
    if (GetMutiPagePublish() != 0 && output->GetDeviceCaps(kZarnCapsMultiPage) != 0) {
      if (GetMutiPagePublish() == 1) {
        runOnePage(plotInfo, params, PulibshXOR());
      } else if (GetMutiPagePublish() == 2 && PulibshXOR()) {
        // The merge operation stays set and the document stays open here: the pages follow later
        // and endDocument closes it.
        output->SetRasterOperation(kZarnRopMerge);
      }
      continue;
    }
    runOnePage(plotInfo, params, m_config->IsXOR());
  }
  // Reports a cancel and nothing else. A page that could not be written is found in m_failure.
  return cancelledResult();
}

int KvPlPlotEngineImp::endDocument(KvPlPlotParams*) {
  kvplPlotReactorMgrPtr()->fireEndDocument(cancelled() ? KvPlPlotReactor::kPlotCancelledByCaller
                                                       : KvPlPlotReactor::kPlotNotCancelled);
  ZarnDC_Interface* output = GetOutputDC();
  // The same two conditions under which beginDocument left its document open; in the other cases
  // runOnePage has already ended it.
  if (GetMutiPagePublish() == 2 && output && output->GetDeviceCaps(kZarnCapsMultiPage) != 0 &&
      !endDeviceDocument(output))
    noteOutputFailure();
  return cancelledResult();
}

// Plots one rectangle with the caller's configuration, whose DEVMODE is changed directly instead
// of through selectPlotPaper. The whole document is started, drawn and ended in this one call.
int KvPlPlotEngineImp::beginCalibrationDocument(KvPlPlotInfo& plotInfo, PC3File* configuration, KvPlPlotParams*) {
  m_failure = kPlotOk;
  m_failureCause.clear();
  // Every refusal says why, as a plot's does: the wizard's plot is told
  // by the same line.
  auto fail = [this](int code, unsigned int causeId, const wchar_t* cause) {
    notePageFailure(code, causeId, cause);
    return code;
  };
  PlotUtility::PlotSettings* settings = plotInfo.implementation()->plotSettingsRecord();
  if (!settings) return fail(kPlotDeviceFailed, 29510, L"the plot has no settings");
  if (!isUsablePlotPaper(*settings)) return fail(kPlotPaperUnusable, 29521, L"the paper size cannot be used");
  const OdString& deviceName = settings->deviceName;
  // A driver named directly has no configuration to calibrate.
  if (!plotInfo.deviceOverride() && deviceName.getLength() >= 2 && deviceName.left(2) == L"$:")
    return fail(kPlotDeviceFailed, 29512, L"the device has no configuration");
  KvPlPlotConfig* config = configurationToPlot(plotInfo, deviceName);
  if (!config) return fail(kPlotDeviceFailed, 29511, L"no configuration or driver answers the device name");
  takeConfiguration(config);
  if (!configuration) return fail(kPlotDeviceFailed, 29512, L"the device has no configuration");
  // The engine does not own this one. The configuration taken just above shows that the device
  // name can be answered, and it is the object that gets deleted later.
  m_config = configuration;

  // A configuration not yet asked for its DEVMODE fetches it now.
  if (!m_config->getDevmode()) {
    HGLOBAL fetched = static_cast<HGLOBAL>(m_config->get_DevmodeHandle());
    // The call was made for its effect on the configuration, so the handle it returned is freed at
    // once.
    freeGlobal(fetched);
  }
  if (DEVMODEW* mode = m_config->getDevmode()) {
    const double divisor = PlotUtility::getPaperUnitDivisor(settings->paperUnits);
    mode->dmCopies = 1;
    mode->dmFields |= DM_ORIENTATION;
    short width = devmodePaperLength(settings->paperWidth * divisor);
    short length = devmodePaperLength(settings->paperHeight * divisor);
    // The DEVMODE holds the sheet upright with the orientation beside it: 2970 by 2100 is stored
    // as 2100 by 2970, landscape. A square sheet counts as portrait.
    if (length < width) {
      mode->dmOrientation = 2;
      std::swap(width, length);
    } else {
      mode->dmOrientation = 1;
    }
    mode->dmPaperWidth = width;
    mode->dmPaperLength = length;
    mode->dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    mode->dmPaperSize = 0;
  }

  const int bound = bindDevice();
  if (bound != kPlotOk) return fail(bound, 29520, L"the device could not be prepared");
  if (!m_printInfo->GetDeviceHandle()) return fail(kPlotCancelled, 29513, L"the device could not be opened");

  DOCINFOW docInfo{};
  docInfo.cbSize = 20;
  if (m_device->StartDocument(&docInfo, kvplEnginePortWriter()) < 0)
    return fail(kPlotCancelled, 29516, L"the device refused the document");
  AbandonOnThrow abandonOnThrow(*this);
  m_plotInfo = &plotInfo;
  int previousRop = 0;
  if (m_config->IsXOR()) {
    previousRop = m_device->SetRasterOperation(kZarnRopMerge);
    if (!previousRop) previousRop = kDefaultRop;
  }
  m_device->StartPage(m_config->getDevmode(), nullptr);

  // The calibration rectangle: the plot window's size, centred in the
  // printable area, in the device's dots (one resolution for both axes).
  const double w = settings->windowXmax - settings->windowXmin;
  const double h = settings->windowYmax - settings->windowYmin;
  // What the margins and the window leave free is split evenly: a 210 mm paper with margins of 5
  // and 5 and a window of 100 gives 50 on either side.
  const double x0 = (settings->paperWidth - settings->leftMargin - settings->rightMargin - w) / 2;
  const double y0 = (settings->paperHeight - settings->topMargin - settings->bottomMargin - h) / 2;
  const double d = m_device->GetDeviceCaps(LOGPIXELSX);
  const double ox = m_device->GetDeviceCaps(PHYSICALOFFSETX);
  const double oy = m_device->GetDeviceCaps(PHYSICALOFFSETY);
  auto round = [](double v) { return static_cast<LONG>(v + 0.5); };
  // A device that reports no resolution gets no rectangle, which also avoids a division by zero,
  // but its page and document are still ended.
  if (d > 0) {
    // The physical offset is taken off because device coordinates start at the printable area, not
    // the paper's edge. With a margin of 5, an offset of 59 dots at 300 per inch and x0 of 50, the
    // left side falls on dot 591.
    const LONG left = round((settings->leftMargin - ox / d * 25.4 + x0) / 25.4 * d);
    const LONG top = round((settings->topMargin - oy / d * 25.4 + y0) / 25.4 * d);
    // The rounded width is added to the rounded left side, so the rectangle's size does not depend
    // on where it lies: 100 mm at 300 dots per inch is 1181 dots.
    const LONG right = left + round(w / 25.4 * d);
    const LONG bottom = top + round(h / 25.4 * d);
    // Polyline does not close a figure, so the first corner is repeated as the fifth point.
    const POINT corners[5] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    m_device->Polyline(corners, 5);
  }
  // Drivers that write each page as it ends answer 0 when it could not be written.
  if (!m_device->EndPage(nullptr)) noteOutputFailure();
  if (m_config->IsXOR()) m_device->SetRasterOperation(previousRop);
  if (!endDeviceDocument(m_device.get())) noteOutputFailure();
  // Unlike beginDocument, this returns a write failure directly.
  return m_failure;
}

// ---------------------------------------------------------------- publishing

KvPlPlotPublishEngine::KvPlPlotPublishEngine(KvPlPlotPublishEngine& other) : KvPlPlotEngineImp(other) {
  *this = other;
}

// The source is not const because it gives up its configuration: afterwards the new engine owns it
// and the source has none.
KvPlPlotPublishEngine& KvPlPlotPublishEngine::operator=(KvPlPlotPublishEngine& other) {
  if (this == &other) return *this;
  KvPlPlotEngineImp::operator=(other);
  m_multiPage = other.m_multiPage;
  m_xor = other.m_xor;
  m_includeLayer = other.m_includeLayer;
  moveConfigurationFrom(other);
  return *this;
}

void KvPlPlotEngineImp::moveConfigurationFrom(KvPlPlotEngineImp& other) {
  takeConfiguration(other.m_configObject);
  // Set after takeConfiguration, which clears m_config when it replaces the object. Nulling the
  // source's pointers then leaves a single owner to delete it.
  m_config = other.m_config;
  other.m_configObject = nullptr;
  other.m_config = nullptr;
}

void KvPlPlotPublishEngine::setCustomSettings() {
  // An m_includeLayer of -1 means no choice was made, and the driver's option is left alone.
  if (m_includeLayer == -1 || !configuration()) return;
  IDriverManagement* management = CKvDriverManager::getHdiDriverManagement();
  if (!management) return;
  if (IZarnDriver* driver = management->GetDriver(configuration()->get_driverinner().GetString())) {
    driver->SetOption(kDriverOptionIncludeLayers, m_includeLayer);
    // GetDriver and getHdiDriverManagement hand out references that must be released, so the
    // manager is released below even when no driver was found.
    driver->Release();
  }
  management->Release();
}
