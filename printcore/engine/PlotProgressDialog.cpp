/*
 * Runs a plot progress dialog on a thread of its own, so that the window stays live while the
 * creating thread plots. The creator starts the thread and blocks on an event; the thread builds
 * the window, notes its own id and handle in the dialog, and signals whether or not a dialog came
 * about. After that the plotting thread stores positions and range in atomics, sends texts and
 * positions to the window as messages, and polls the cancel status that the dialog's thread sets.
 * destroy has to be the last call, because the thread deletes the dialog as it ends.
 */
#include "PlotProgressDialog.h"

#include "PrintdeskResources.h"

#include <mfc/DataExchange.h>
#include <drawing/ResBuf.h>
#include <win32/Files.h>
#include <win32/Threads.h>

#include <new>
#include <string>

IMPLEMENT_DYNCREATE(CDlgProgressThread, CWinThread)

BEGIN_MESSAGE_MAP(CDlgProgressThread, CWinThread)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(KvPlPlotProgressImpDialog, CKvUiDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// The buffer has one element more than the text for the terminator, and the resize drops it again:
// a 5-character caption is read into 6 elements and cut to 5. A failed read gives an empty string.
std::wstring progressWindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, &text[0], length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

}  // namespace

// ---------------------------------------------------------------- the thread

BOOL CDlgProgressThread::InitInstance() {
  CWnd* parent = m_parent ? CWnd::FromHandle(m_parent) : nullptr;
  m_dialog = new (std::nothrow) KvPlPlotProgressImpDialog(parent, m_showCancel);
  if (m_dialog) {
    if (m_dialog->Create(KvPlPlotProgressImpDialog::IDD, CWnd::GetDesktopWindow())) {
      m_dialog->ShowWindow(SW_SHOW);
      m_pMainWnd = m_dialog;
      // Has to come before the event is signalled: the creator may call destroy at once, and
      // destroy does nothing while m_thread is null.
      m_dialog->attachThread(this);
    } else {
      delete m_dialog;
      m_dialog = nullptr;
    }
  }
  // The handoff is a local variable of the waiting creator and dies soon after the signal, so
  // SetEvent has to be the last use of it.
  PlotProgressHandoff* handoff = m_handoff;
  m_handoff = nullptr;
  handoff->dialog = m_dialog;
  ::SetEvent(handoff->ready);
  // Without a dialog nobody could tell this thread to quit: it ends now.
  return m_dialog != nullptr;
}

// Runs on the dialog's own thread, the only one that may destroy its window. When InitInstance
// failed, m_dialog is null and only the base's work is left.
int CDlgProgressThread::ExitInstance() {
  if (m_dialog) {
    m_dialog->DestroyWindow();
    delete m_dialog;
    m_dialog = nullptr;
  }
  m_pMainWnd = nullptr;
  return CWinThread::ExitInstance();
}

KvPlPlotProgressDialog* kvplCreatePlotProgressDialog(HWND parent, bool, int, KvPlPlotProgressHelpFunc,
                                                     bool showCancelButton) {
  auto* thread = new (std::nothrow) CDlgProgressThread;
  if (!thread) return nullptr;
  PlotProgressHandoff handoff;
  handoff.ready = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  thread->m_parent = parent;
  thread->m_showCancel = showCancelButton;
  // A pointer to a local is enough here, since this function does not return before the thread has
  // signalled or has failed to start.
  thread->m_handoff = &handoff;
  // A thread that never starts would leave us waiting for ever.
  if (!handoff.ready || !thread->CreateThread(0, 0, nullptr)) {
    // The thread object deletes itself only after running, so one that never started is deleted by
    // hand.
    delete thread;
    if (handoff.ready) ::CloseHandle(handoff.ready);
    return nullptr;
  }
  ::WaitForSingleObject(handoff.ready, INFINITE);
  ::CloseHandle(handoff.ready);
  // Null when the thread ran but could not make the dialog.
  return handoff.dialog;
}

// ---------------------------------------------------------------- the dialog

KvPlPlotProgressImpDialog::KvPlPlotProgressImpDialog(CWnd* parent, bool showCancel)
    : CKvUiDialog(IDD, parent, getPrintdeskresHandle()), m_showCancel(showCancel) {}

void KvPlPlotProgressImpDialog::attachThread(CDlgProgressThread* thread) {
  m_thread = thread;
  m_threadId = thread->m_nThreadID;
  ::DuplicateHandle(::GetCurrentProcess(), thread->m_hThread, ::GetCurrentProcess(), &m_threadHandle, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
}

void KvPlPlotProgressImpDialog::DoDataExchange(CDataExchange* dx) {
  CKvUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kProgressBar, m_progressBar);
}

BOOL KvPlPlotProgressImpDialog::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  CenterWindow();
  // The creator has no pointer to the dialog yet, so the fields still hold their defaults 0 and
  // 100. The message packs both ends into 16 bits each.
  m_progressBar.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(m_low.load(), m_high.load()));
  m_progressBar.SendMessage(PBM_SETPOS, 0);
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(m_showCancel ? SW_SHOW : SW_HIDE);
  return TRUE;
}

void KvPlPlotProgressImpDialog::OnCancel() {
  m_cancelStatus = kPlotCanceledByCancelAllButton;
  CKvUiDialog::OnCancel();
}

void KvPlPlotProgressImpDialog::OnTimer(UINT_PTR id) {
  const int position = plotProgressPos();
  const int high = m_high;
  // With creep set and a high of 100, a tick at 98 moves to 99 and later ticks return here with
  // the timer still running. The last step is left to a call of setPlotProgressPos.
  if (m_creep && position == high - 1) return;
  if (position == high) KillTimer(kCreepTimer);
  setPlotProgressPos(position + 1);
  CKvUiDialog::OnTimer(id);
}

bool KvPlPlotProgressImpDialog::isPlotCancelled() const {
  // Read once, so that both comparisons see the same value even if the other thread changes it in
  // between.
  const PlotCancelStatus status = m_cancelStatus;
  return status == kPlotCanceledByCaller || status == kPlotCanceledByCancelAllButton;
}

void KvPlPlotProgressImpDialog::setPlotProgressRange(int low, int high) {
  // The bar keeps the range it got when the dialog opened.
  m_low = low;
  // OnTimer compares with this value, so a new high moves the point where the creep stops.
  m_high = high;
}

void KvPlPlotProgressImpDialog::getPlotProgressRange(int& low, int& high) const {
  low = m_low;
  high = m_high;
}

void KvPlPlotProgressImpDialog::setPlotProgressPos(int position) {
  // Stored before the window is told, so plotProgressPos answers even without a bar. Called from
  // the plotting thread, the send waits until the dialog's thread has handled it.
  m_position = position;
  if (m_progressBar.m_hWnd) ::SendMessageW(m_progressBar.m_hWnd, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

bool KvPlPlotProgressImpDialog::setIsVisible(bool visible) {
  ::ShowWindow(m_hWnd, visible ? SW_SHOW : SW_HIDE);
  return true;
}

bool KvPlPlotProgressImpDialog::isVisible() const { return ::IsWindowVisible(m_hWnd) != FALSE; }

bool KvPlPlotProgressImpDialog::setStatusMsgString(const OdChar* text) {
  HWND status = ::GetDlgItem(m_hWnd, kStatusText);
  if (!status) return false;
  ::SetWindowTextW(status, text ? text : L"");
  return true;
}

bool KvPlPlotProgressImpDialog::getStatusMsgString(OdChar*& text) const {
  HWND status = ::GetDlgItem(m_hWnd, kStatusText);
  if (!status) return false;
  text = odutNewString(progressWindowText(status).c_str());
  return true;
}

HWND KvPlPlotProgressImpDialog::windowOfMessage(PlotMSGIndex index) const {
  switch (index) {
    case kDialogTitle:
      return m_hWnd;
    case kSheetName:
      return ::GetDlgItem(m_hWnd, kMessage1);
    case kSheetProgressCaption:
      return ::GetDlgItem(m_hWnd, kMessage4);
    case kCancelSheetBtnMsg:
      return ::GetDlgItem(m_hWnd, IDCANCEL);
    default:
      return nullptr;
  }
}

bool KvPlPlotProgressImpDialog::setPlotMsgString(PlotMSGIndex index, const OdChar* text) {
  // An index without a window drops its text and still answers true, so the result does not tell
  // whether anything was shown.
  if (HWND window = windowOfMessage(index)) ::SetWindowTextW(window, text ? text : L"");
  return true;
}

bool KvPlPlotProgressImpDialog::getPlotMsgString(PlotMSGIndex index, OdChar*& text) const {
  if (HWND window = windowOfMessage(index)) text = odutNewString(progressWindowText(window).c_str());
  return true;
}

// Must be called from another thread than the dialog's, which would otherwise wait for its own
// end. After the wait this object is gone, so only locals may be used.
void KvPlPlotProgressImpDialog::destroy() {
  if (!m_thread) return;
  // The thread deletes this dialog and itself on its way out: keep what
  // the wait needs before telling it to quit.
  const HANDLE thread = m_threadHandle;
  const DWORD threadId = m_threadId;
  m_threadHandle = nullptr;
  ::PostThreadMessageW(threadId, WM_QUIT, 0, 0);
  ::WaitForSingleObject(thread, INFINITE);
  ::CloseHandle(thread);
}
