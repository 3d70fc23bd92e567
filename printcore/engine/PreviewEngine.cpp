// The preview engine: the plot engine drawing into the preview device,
// then the preview window and its modal loop in the host's main frame.
#include <printcore/engine/PlotEngine.h>

#include <printcore/devices/DriverManager.h>
#include <printcore/devices/PC3File.h>
#include <printcore/engine/DriverLibrary.h>
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotInfoImp.h>
#include <printcore/engine/PlotProgress.h>
#include <printcore/engine/PlotReactors.h>
#include <printcore/engine/PreviewView.h>
#include <printcore/engine/ResourceHandleGuard.h>

#include <host/ui/MainFrame.h>

#include <mfc/MessageBox.h>
#include <mfc/WinApp.h>
#include <win32/DevMode.h>
#include <win32/GlobalMemory.h>

#include <cstring>

namespace {

constexpr wchar_t kPreviewDriver[] = L"QOVA SuperPVHDI";
constexpr UINT kPreviewBarTemplate = 30723;
constexpr UINT kPreviewStarts = WM_USER + 1;

// Frees and then nulls the handle, so calling it again on the same member does nothing.
// CreatePreviewDC relies on this when it runs a second time, as does the destructor after a failed
// setup.
void releasePreviewGlobal(HGLOBAL& handle) {
  if (handle) GlobalFree(handle);
  handle = nullptr;
}

// Wraps one preview command and its pointer-sized value in the record the device's Escape takes.
// The record lives on this stack frame, so its address is good just for the length of the call. A
// null device answers 0.
int sendPreviewEscape(ZarnDC_Interface* device, int command, intptr_t value) {
  if (!device) return 0;
  ZarnPreviewEscape record;
  record.command = command;
  record.value = value;
  return device->Escape(kZarnEscapePreview, static_cast<int>(sizeof record), &record, 0, nullptr);
}

// Null when the main window is no frame window, because of the dynamic_cast; the callers here test
// for it.
CFrameWnd* previewFrame() {
  CWnd* main = AfxGetMainWnd();
  if (!main) main = kvedGetZarnFrame();
  return dynamic_cast<CFrameWnd*>(main);
}

}  // namespace

KvPlPreviewPlotEngine::KvPlPreviewPlotEngine(bool showPlot) : m_flag(showPlot) {}

KvPlPreviewPlotEngine::~KvPlPreviewPlotEngine() {
  releasePreviewGlobal(m_previewDevmode);
  releasePreviewGlobal(m_previewDevnames);
}

// Builds the preview device in a fixed order: driver, DEVMODE and DEVNAMES, print info, device
// handle, output device. Each step needs the one before it. A failure returns at once and leaves
// the global handles in their members, where the next call or the destructor frees them.
int KvPlPreviewPlotEngine::CreatePreviewDC() {
  IDriverManagement* management = CKvDriverManager::getHdiDriverManagement();
  if (!management) return kPlotDeviceFailed;
  IZarnDriver* driver = management->GetDriver(kPreviewDriver);
  management->Release();
  if (!driver) return kPlotDeviceFailed;
  releasePreviewGlobal(m_previewDevmode);
  releasePreviewGlobal(m_previewDevnames);
  // Taken while the driver is still held, since the DEVMODE handle comes from the driver object
  // released on the next line.
  m_previewDevmode = copyDriverDevmode(driver->GetDevModeHandle());
  driver->Release();
  m_previewDevnames = static_cast<HGLOBAL>(PC3File::AllocDevname(kPreviewDriver, kPreviewDriver, L"LPT1:"));
  if (!m_previewDevmode || !m_previewDevnames || !m_previewInfo || !m_outputDC) return kPlotDeviceFailed;
  if (!m_previewInfo->BindDevice(m_previewDevnames, m_previewDevmode)) return kPlotDeviceFailed;
  if (!m_previewInfo->CreateDeviceHandle()) return kPlotDeviceFailed;
  m_outputDC->SetDeviceHandle(m_previewInfo->GetDeviceHandle());
  m_outputDC->Enable(1);
  // The preview device is told of the plot's real device before the document starts, so the
  // pointer is in place when the start command arrives.
  sendPreviewEscape(m_outputDC.get(), kZarnPreviewImitate, reinterpret_cast<intptr_t>(m_device.get()));
  sendPreviewEscape(m_outputDC.get(), kZarnPreviewStartDocument, 0);
  return kPlotOk;
}

// Runs the normal page start and notes what the preview needs later. m_succeed lets endPlot open
// the window, and the rotation is kept in quarter turns: the mask brings it into 0 to 3, so 5
// would become 1.
int KvPlPreviewPlotEngine::beginPage(KvPlPlotPageInfo& pageInfo, KvPlPlotInfo& plotInfo, bool lastPage,
                                     KvPlPlotParams* params) {
  const int result = KvPlPlotEngineImp::beginPage(pageInfo, plotInfo, lastPage, params);
  if (result == kPlotOk) {
    m_succeed = 1;
    if (const PlotUtility::PlotSettings* settings = plotInfo.implementation()->plotSettingsRecord())
      m_rotation = settings->plotRotation & 3;
  }
  return result;
}

// Reactors hear of the document's end before cancellation is tested, so a cancelled plot gives
// them both events. The preview's own end command is sent on the path that was not cancelled.
int KvPlPreviewPlotEngine::endDocument(KvPlPlotParams*) {
  kvplPlotReactorMgrPtr()->fireEndDocument(KvPlPlotReactor::kPlotNotCancelled);
  ZarnDC_Interface* output = GetOutputDC();
  if (GetMutiPagePublish() == 2 && output && output->GetDeviceCaps(kZarnCapsMultiPage) != 0) output->EndDocument();
  if (cancelled()) {
    kvplPlotReactorMgrPtr()->firePlotCancelled();
    return kPlotCancelled;
  }
  if (output) sendPreviewEscape(output, kZarnPreviewEndDocument, 0);
  return kPlotOk;
}

// Shows the preview before the base class ends the plot, because the window paints from the output
// device for as long as the modal loop runs. Without a page that began well no window is opened.
int KvPlPreviewPlotEngine::endPlot(KvPlPlotParams* params) {
  if (m_succeed) {
    // The preview's templates and texts are printdeskres's, whatever
    // happens on the way: the guard puts the handle back on every path.
    ResourceHandleGuard resources;
    CFrameWnd* frame = previewFrame();
    CPrintPreviewState state;
    if (frame && DoPrintPreview(kPreviewBarTemplate, frame->GetActiveView(), &state)) {
      // The loop returns when the view has closed itself, so the state on this stack outlives the
      // view's pointer to it. The result is the id given to EndModalLoop and tells plot from
      // close.
      m_endPreviewId = static_cast<unsigned>(EnterCmdLoop());
    } else {
      AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK);
    }
  }
  const int result = KvPlPlotEngineImp::endPlot(params);
  // The preview is over: its device and print info go with the plot's.
  m_outputDC.reset();
  // Released after the output device, which was working on the handle this object created.
  m_previewInfo.reset();
  return result;
}

BOOL KvPlPreviewPlotEngine::DoPrintPreview(UINT barId, CView* printView, CPrintPreviewState* state) {
  CFrameWnd* frame = previewFrame();
  if (!frame || !state || !m_outputDC) return FALSE;
  auto* view = new CZarnPreviewView;
  view->m_pPreviewState = state;
  frame->OnSetPreviewMode(TRUE, state);
  auto* bar = new CDialogBar;
  if (!bar->Create(frame, barId, CBRS_TOP, AFX_IDW_PREVIEW_BAR)) {
    frame->OnSetPreviewMode(FALSE, state);
    delete bar;
    delete view;
    return FALSE;
  }
  bar->ShowWindow(SW_SHOW);
  view->SetToolBar(bar);
  CRect client;
  frame->GetClientRect(&client);
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, client, frame, AFX_IDW_PANE_FIRST)) {
    frame->OnSetPreviewMode(FALSE, state);
    bar->DestroyWindow();
    delete view;
    return FALSE;
  }
  // Recorded before the new view becomes active; OnEndPrintPreview reads it to give the frame its
  // former view back.
  state->pViewActiveOld = frame->GetActiveView();
  if (printView && printView->m_hWnd) printView->SendMessage(kPreviewStarts, 0, reinterpret_cast<LPARAM>(view));
  // The engine has to be set first: attachEngine reads the plot's rotation from it and the page
  // metrics from the device taken over here.
  view->setUpForPrinting(this);
  view->attachEngine();
  frame->SetActiveView(view);
  view->SetFocus();
  frame->RecalcLayout();
  // Measured a second time because the layout pass may have changed the client size.
  view->attachEngine();
  frame->UpdateWindow();
  return TRUE;
}

// Blocks until EndModalLoop is called on the frame and returns the id passed there, or 0 without a
// frame. The view looks up the main window in the same way first, so it ends the loop on the
// window that runs it.
int KvPlPreviewPlotEngine::EnterCmdLoop() {
  CFrameWnd* frame = previewFrame();
  return frame ? frame->RunModalLoop(MLF_SHOWONIDLE) : 0;
}

// Takes the preview down in reverse. The former view is made active before this one is destroyed,
// so the frame is not left with a dying window as its active view. The state is read from the view
// up front, and after DestroyWindow the view is not touched again.
void KvPlPreviewPlotEngine::OnEndPrintPreview(CZarnPreviewView* view) {
  CFrameWnd* frame = previewFrame();
  if (!frame || !view) return;
  CPrintPreviewState* state = view->m_pPreviewState;
  frame->OnSetPreviewMode(FALSE, state);
  frame->SetActiveView(state ? state->pViewActiveOld : nullptr);
  if (state && state->pViewActiveOld && state->pViewActiveOld->m_hWnd)
    state->pViewActiveOld->SendMessage(kPreviewStarts, 1, reinterpret_cast<LPARAM>(this));
  view->DestroyWindow();
  frame->RecalcLayout();
  frame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  frame->UpdateWindow();
}
