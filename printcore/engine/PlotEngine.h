#pragma once
// The plot engines: what turns one plot info into device output. A caller
// runs beginPlot, beginDocument (which runs the document's pages itself),
// endDocument only when beginDocument answered 0, endPlot and destroy. The
// engine binds three objects of the driver library (a print info, a device
// object the pages are drawn into and, per page, a draw buffer), tells the
// plot reactors every step and watches the progress object for a cancel.
#include <printcore/PrintcoreApi.h>
#include <printcore/engine/DriverLibrary.h>
#include <printcore/engine/PageGeometry.h>
#include <printcore/engine/PaperSelection.h>
#include <printcore/engine/PlotReactors.h>

#include <plot/ZarnDeviceInterfaces.h>
#include <plot/ZarnPlotorDriver.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>
#include <win32/GdiTypes.h>
#include <win32/GlobalMemory.h>

#include <string>

class IPortWriter;
class KvDrawingInfo;
class KvPlPlotConfig;
class KvPlPlotInfo;
class KvPlPlotPageInfo;
class KvPlPlotProgress;
class PC3File;

// Result codes of the engines' operations.
enum KvPlPlotResult : int {
  kPlotOk = 0,
  kPlotPageFailed = 508,     // drawing the page failed (no vectorizer, no device to draw on)
  kPlotDeviceFailed = 509,   // preparing the device failed
  kPlotCancelled = 516,      // cancelled, or the device refused the document
  kPlotPaperUnusable = 520,  // a sheet's paper too small
};

// The plot parameter block handed to begin document and from there to every
// page: a sheet name for the device (empty here), and the objects inside a
// model-space plot window.
struct KvPlPlotParams {
  OdString text;
  OdDbObjectIdArray objectIds;
};

// One reference to a driver library object, made by interface id when the
// library is bound (null otherwise) and released when it goes.
template <class Interface, const GUID* Id>
class Plot_Wrap_Class_AutoPtr {
 public:
  Plot_Wrap_Class_AutoPtr() { create(); }
  ~Plot_Wrap_Class_AutoPtr() { reset(); }
  Plot_Wrap_Class_AutoPtr(const Plot_Wrap_Class_AutoPtr&) = delete;
  Plot_Wrap_Class_AutoPtr& operator=(const Plot_Wrap_Class_AutoPtr&) = delete;

  // A fresh object replaces the one held.
  void create();
  void reset() {
    if (m_object) m_object->Release();
    m_object = nullptr;
  }
  // Shares another's object, with a reference of its own.
  void share(const Plot_Wrap_Class_AutoPtr& other) {
    if (other.m_object) other.m_object->AddRef();
    reset();
    m_object = other.m_object;
  }
  Interface* get() const { return m_object; }
  Interface* operator->() const { return m_object; }
  explicit operator bool() const { return m_object != nullptr; }

 private:
  Interface* m_object = nullptr;
};

template <class Interface, const GUID* Id>
void Plot_Wrap_Class_AutoPtr<Interface, Id>::create() {
  IZarnUnknown* made = nullptr;
  if (loadZarnPlotorDriver() && zarnPlotorDriverEntries().createClass) made = zarnPlotorDriverEntries().createClass(Id);
  reset();
  m_object = static_cast<Interface*>(made);
}

class PRINTCORE_API KvPlPlotEngine {
 protected:
  virtual ~KvPlPlotEngine();  // slot 0

 public:
  virtual int beginPlot(KvPlPlotProgress* progress, KvPlPlotParams* params);
  virtual int endPlot(KvPlPlotParams* params);
  // The base tells the reactors and answers 0.
  virtual int beginDocument(KvPlPlotInfo& plotInfo, const wchar_t* documentName, KvPlPlotParams* params, long copies,
                            bool plotToFile, const wchar_t* fileName);
  virtual int endDocument(KvPlPlotParams* params);
  virtual int beginPage(KvPlPlotPageInfo& pageInfo, KvPlPlotInfo& plotInfo, bool lastPage, KvPlPlotParams* params);
  virtual int endPage(KvPlPlotParams* params);
  virtual int prepareGraphics(KvPlPlotParams* params);
  virtual int beginGenerateGraphics(KvPlPlotParams* params);
  virtual int endGenerateGraphics(KvPlPlotParams* params);
  // Forgets the engine as the factory's current one, then deletes it.
  virtual void destroy();
  // Whether it packages a background plot; the engines here never do.
  virtual bool isBackgroundPackaging() const;

 protected:
  KvPlPlotEngine() = default;
  KvPlPlotEngine(const KvPlPlotEngine&) = default;
  KvPlPlotEngine& operator=(const KvPlPlotEngine&) = default;
};

class PRINTCORE_API KvPlPlotEngineImp : public KvPlPlotEngine {
 public:
  KvPlPlotEngineImp();

  int beginPlot(KvPlPlotProgress* progress, KvPlPlotParams* params) override;
  int endPlot(KvPlPlotParams* params) override;
  int beginDocument(KvPlPlotInfo& plotInfo, const wchar_t* documentName, KvPlPlotParams* params, long copies,
                    bool plotToFile, const wchar_t* fileName) override;
  int endDocument(KvPlPlotParams* params) override;
  // Page set-up: starts the sheet on the device, computes where the plot
  // area lands and draws it. 0, 516 (cancelled) or 520 (sheet paper too small).
  int beginPage(KvPlPlotPageInfo& pageInfo, KvPlPlotInfo& plotInfo, bool lastPage, KvPlPlotParams* params) override;
  int endPage(KvPlPlotParams* params) override;
  int prepareGraphics(KvPlPlotParams* params) override;
  // Draws the sheet through a printer proxy and the host's vectorizer,
  // then the plot stamp: 0, or 508 when nothing could be drawn.
  int beginGenerateGraphics(KvPlPlotParams* params) override;
  int endGenerateGraphics(KvPlPlotParams* params) override;

  virtual KvPlPlotReactor::PlotType getPlotType() const;  // 12
  virtual int CreatePreviewDC();                          // 13
  virtual ZarnDC_Interface* GetOutputDC();                // 14
  virtual int GetMutiPagePublish() const;                 // 15
  virtual bool PulibshXOR() const;                        // 16
  virtual bool needCalcPlotOffset() const;                // 17
  // The calibration wizard's document: one page with the calibration
  // rectangle of the settings' plot window.
  virtual int beginCalibrationDocument(KvPlPlotInfo& plotInfo, PC3File* configuration,
                                       KvPlPlotParams* params);  // 18
  virtual void setCustomSettings();                              // 19

  // What the steps share, for the page steps and tests.
  const PlotPageGeometry& pageGeometry() const { return m_geometry; }
  bool isReady() const { return m_ready; }
  // A publish job keeps its engine ready for sheets of its own.
  void setReady(bool ready) { m_ready = ready; }
  PC3File* configuration() const { return m_config; }
  KvPlPlotProgress* progress() const { return m_progress; }
  bool paperTurned() const { return m_paper.paperTurned; }
  // Why the last document gave no output, for the plot's one line to the
  // user: a result code (0 when it did not fail) and its cause.
  int documentFailure() const { return m_failure; }
  const wchar_t* documentFailureCause() const { return m_failureCause.c_str(); }
  // Ends the output's open document as a cancelled one, for a step that
  // threw while it was open: its open page is dropped and the port writer
  // closes its job without delivering it.
  void abandonOutputDocument() noexcept;

 protected:
  ~KvPlPlotEngineImp() override;
  KvPlPlotEngineImp(const KvPlPlotEngineImp& other);
  KvPlPlotEngineImp& operator=(const KvPlPlotEngineImp& other);

  // 516 after telling the reactors when the progress object says cancelled.
  int cancelledResult();
  bool cancelled() const;
  // A page that failed: 508 nothing could be drawn, 520 its paper too small.
  void notePageFailure(int code, const wchar_t* cause);
  // The same with the cause from the resource library (`cause` when it has none).
  void notePageFailure(int code, unsigned int causeId, const wchar_t* cause);
  // The device's output did not reach its destination: the cause names
  // what the port writer met (a full disk, a refused folder).
  void noteOutputFailure();
  // The configuration object (and its PC3File) passes to this engine.
  void moveConfigurationFrom(KvPlPlotEngineImp& other);

 protected:
  using DeviceObject = Plot_Wrap_Class_AutoPtr<ZarnDC_Interface, &GUID_OF_ZarnDC>;
  using PrintInfoObject = Plot_Wrap_Class_AutoPtr<ZarnPrintInfo_Interface, &GUID_OF_PrintInfo>;

  int bindDevice();
  int bindWindowsPrinter();
  bool bindPrintInfo(HGLOBAL devNames, HGLOBAL devMode);
  void runOnePage(KvPlPlotInfo& plotInfo, KvPlPlotParams* params, bool mergeLines);
  // Ends the document on the device; the output of a cancelled plot is
  // not delivered. False when the output did not reach its destination.
  bool endDeviceDocument(ZarnDC_Interface* device);
  // Steps that throw while the output's document is open end it here.
  struct AbandonOnThrow {
    KvPlPlotEngineImp& engine;
    int exceptions;
    explicit AbandonOnThrow(KvPlPlotEngineImp& engine);
    ~AbandonOnThrow();
  };
  void releaseDeviceData();
  void takeConfiguration(KvPlPlotConfig* config);
  // The plot info's device override when it has one, else the configuration
  // the settings name; a copy the engine owns, or null.
  static KvPlPlotConfig* configurationToPlot(const KvPlPlotInfo& plotInfo, const OdString& deviceName);
  bool computeGeometry(KvPlPlotInfo& plotInfo);
  void drawPlotStamp(class CZarnPrinterProxy& proxy, KvPlPlotInfo& plotInfo);

  PrintInfoObject m_printInfo;
  DeviceObject m_device;
  HGLOBAL m_devNames = nullptr;
  HGLOBAL m_devMode = nullptr;
  HDC m_printerDC = nullptr;
  HGLOBAL m_pseudoNames = nullptr;
  HGLOBAL m_pseudoMode = nullptr;
  KvPlPlotProgress* m_progress = nullptr;
  KvPlPlotInfo* m_plotInfo = nullptr;
  PC3File* m_config = nullptr;
  KvPlPlotConfig* m_configObject = nullptr;
  PlotPageGeometry m_geometry{};
  KvDrawingInfo* m_drawingInfo = nullptr;
  PaperPlotState m_paper;
  bool m_ready = false;
  bool m_skipDrawing = false;  // never set by this engine
  int m_failure = 0;
  std::wstring m_failureCause;  // in the user's language
};

class PRINTCORE_API KvPlPlotPublishEngine : public KvPlPlotEngineImp {
 public:
  KvPlPlotPublishEngine() = default;
  // The publish values and the engine's state; the driver objects are
  // shared, the configuration moves to the copy, and the device data
  // (memory handles, printer DC, drawing information) stays the source's.
  KvPlPlotPublishEngine(KvPlPlotPublishEngine& other);
  KvPlPlotPublishEngine& operator=(KvPlPlotPublishEngine& other);

  int GetMutiPagePublish() const override { return m_multiPage; }
  bool PulibshXOR() const override { return m_xor; }
  bool needCalcPlotOffset() const override { return true; }
  // Sets the driver's layer option to the include-layer value.
  void setCustomSettings() override;

  void setMutiPage(int mode) { m_multiPage = mode; }
  void setXOR(bool on) { m_xor = on; }
  int multiPageCount() const { return m_multiPage; }
  void setMultiPageCount(int count) { m_multiPage = count; }
  bool xorOption() const { return m_xor; }
  void setXorOption(bool on) { m_xor = on; }
  // -1: the driver's option is left alone.
  int includeLayer() const { return m_includeLayer; }
  void setIncludeLayer(int layers) { m_includeLayer = layers; }

 protected:
  ~KvPlPlotPublishEngine() override = default;

 private:
  int m_multiPage = 1;
  bool m_xor = false;
  int m_includeLayer = -1;
};

struct CPrintPreviewState;
class CView;
class CZarnPreviewView;

// The preview engine: the plot engine's sequence drawn into the driver
// library's preview device, then, when a page was set up, the preview
// window in the host's main frame with its modal loop. Its result id is
// the command that ended the loop: 58116 plot, 58112 closed, 0 none shown.
class PRINTCORE_API KvPlPreviewPlotEngine : public KvPlPlotEngineImp {
 public:
  explicit KvPlPreviewPlotEngine(bool showPlot);
  KvPlPreviewPlotEngine(const KvPlPreviewPlotEngine&) = delete;
  KvPlPreviewPlotEngine& operator=(const KvPlPreviewPlotEngine&) = delete;

  bool flag() const { return m_flag; }
  KvPlPlotReactor::PlotType getPlotType() const override { return KvPlPlotReactor::kPreview; }
  int endPlot(KvPlPlotParams* params) override;
  // Tells the reactors; 516 when the plot was cancelled, else 0.
  int endDocument(KvPlPlotParams* params) override;
  int beginPage(KvPlPlotPageInfo& pageInfo, KvPlPlotInfo& plotInfo, bool lastPage, KvPlPlotParams* params) override;
  // Binds the preview device to "QOVA SuperPVHDI" imitating the plot
  // device: 0, or 509 when the driver or a handle is missing.
  int CreatePreviewDC() override;
  ZarnDC_Interface* GetOutputDC() override { return m_outputDC.get(); }

  // Whether the preview offers its Plot command.
  int IsShowPlot() const { return m_flag ? 1 : 0; }
  void SetSucceed(int succeed) { m_succeed = succeed; }
  void SetEndPreviewId(unsigned id) { m_endPreviewId = id; }
  unsigned getResultId() const { return m_endPreviewId; }

  // The preview window in the main frame, its bar from template barId;
  // FALSE (and nothing left behind) when a window cannot be made.
  BOOL DoPrintPreview(UINT barId, CView* printView, CPrintPreviewState* state);
  // The main frame's modal loop; its result.
  static int EnterCmdLoop();
  // The frame leaves preview mode and the preview window goes.
  void OnEndPrintPreview(CZarnPreviewView* view);

  PreviewDC_Interface* previewDevice() const { return m_outputDC.get(); }
  ZarnDC_Interface* plotDevice() const { return m_device.get(); }
  // The plot's rotation (0 to 3, quarter turns) of the page set up last.
  int plotRotation() const { return m_rotation; }

 protected:
  ~KvPlPreviewPlotEngine() override;

 private:
  using PreviewObject = Plot_Wrap_Class_AutoPtr<PreviewDC_Interface, &GUID_OF_PreviewDC>;

  bool m_flag;
  int m_succeed = 0;
  unsigned m_endPreviewId = 0;
  HGLOBAL m_previewDevmode = nullptr;
  HGLOBAL m_previewDevnames = nullptr;
  PrintInfoObject m_previewInfo;
  PreviewObject m_outputDC;
  int m_rotation = 0;
};

// The writer the engines hand the device for a document's data: the
// process's port writer unless a test puts another in; null puts it back.
// Answers the one set before.
PRINTCORE_API IPortWriter* kvplSetEnginePortWriter(IPortWriter* writer);
PRINTCORE_API IPortWriter* kvplEnginePortWriter();

// The one line every plot to a file gives once its file is written:
// "Plot written to FULL PATH."
PRINTCORE_API void kvplTellPlotWritten(const wchar_t* file);

// The line a plot that gave no output gives, naming the device and the
// engine's cause: "Plot to "DEVICE" failed (CODE): CAUSE." The run fails
// too, once for the document: by the file it was to write (`fileName`, a
// plot to a named file) or else by the device. Nothing when the engine's
// last document did not fail.
PRINTCORE_API void kvplTellDocumentFailed(const KvPlPlotEngine* engine, const wchar_t* deviceName,
                                          const wchar_t* fileName = nullptr);
// The line alone, for a publish job, which fails the run by its sheets:
// the engine's failure code, kPlotOk (and no line) when there was none.
int kvplTellDocumentFailure(const KvPlPlotEngine* engine, const wchar_t* deviceName);

// How many device documents a plot of `copies` makes on the configuration,
// setting the DEVMODE's dmCopies: copies outside 1 to 99 count as one; a
// Windows printer whose DEVMODE has DM_COPIES and whose driver makes that
// many copies gets one document with dmCopies set.
PRINTCORE_API int plotDocumentCount(PC3File& config, long copies);
