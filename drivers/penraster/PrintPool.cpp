#include "PrintPool.h"

#include <mfc/CommCtrl.h>
#include <mfc/SingleLock.h>
#include <win32/Threads.h>

#include <algorithm>

namespace penraster {

IMPLEMENT_DYNCREATE(CPrintPoolThread, CWinThread)

BEGIN_MESSAGE_MAP(CPrintMemProcess, CHDIDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CPrintMemProcess::CPrintMemProcess(CPrintPoolThread* pool)
    : CHDIDialog(kPrintPoolTemplate, nullptr, L"HPGL2.hdi"), pool_(pool) {}

BOOL CPrintMemProcess::OnInitDialog() {
  CHDIDialog::OnInitDialog();
  SetTimer(kPrintPoolTimer, kPrintPoolTick, nullptr);
  return TRUE;
}

void CPrintMemProcess::OnCancel() {
  pool_->requestCancel();
  ShowWindow(SW_HIDE);
  pool_->noteHidden();
}

void CPrintMemProcess::OnTimer(UINT_PTR id) {
  if (id != kPrintPoolTimer) return;
  // A page of no rows still shows a bar of range 1.
  const int range = std::max(1, pool_->range());
  SendDlgItemMessage(kPrintPoolProgress, PBM_SETRANGE32, 0, range);
  SendDlgItemMessage(kPrintPoolProgress, PBM_SETPOS, static_cast<WPARAM>(pool_->position()), 0);
  pool_->noteShown(m_hWnd, range);
  if (pool_->state() & 1) {
    KillTimer(kPrintPoolTimer);
    DestroyWindow();
    ::PostQuitMessage(0);
  }
}

CPrintPoolThread::CPrintPoolThread() : dialog_(this) { m_bAutoDelete = FALSE; }

CPrintPoolThread::~CPrintPoolThread() = default;

CPrintPoolThread* CPrintPoolThread::start() {
  auto* pool = static_cast<CPrintPoolThread*>(
      AfxBeginThread(RUNTIME_CLASS(CPrintPoolThread), 0, 0, CREATE_SUSPENDED));
  if (!pool) return nullptr;
  // Kept after its end, so that the worker can always wait for it.
  pool->m_bAutoDelete = FALSE;
  pool->ResumeThread();
  return pool;
}

void CPrintPoolThread::markDone() {
  CSingleLock guard(&lock_, TRUE);
  state_ |= 1;
}

void CPrintPoolThread::finish(CPrintPoolThread* pool) {
  if (!pool) return;
  ::WaitForSingleObject(pool->m_hThread, INFINITE);
  delete pool;
}

int CPrintPoolThread::IsCancelled() {
  CSingleLock guard(&lock_, TRUE);
  return state_ & 2;
}

void CPrintPoolThread::SetPos(int position) {
  CSingleLock guard(&lock_, TRUE);
  position_ = position;
}

void CPrintPoolThread::SetRange(int range) {
  CSingleLock guard(&lock_, TRUE);
  range_ = range;
}

int CPrintPoolThread::state() {
  CSingleLock guard(&lock_, TRUE);
  return state_;
}

int CPrintPoolThread::position() {
  CSingleLock guard(&lock_, TRUE);
  return position_;
}

int CPrintPoolThread::range() {
  CSingleLock guard(&lock_, TRUE);
  return range_;
}

// The done bit stays: a cancel after the rip changes nothing.
void CPrintPoolThread::requestCancel() {
  CSingleLock guard(&lock_, TRUE);
  state_ |= 2;
}

HWND CPrintPoolThread::dialogWindow() {
  CSingleLock guard(&lock_, TRUE);
  return window_;
}

int CPrintPoolThread::rangeShown() {
  CSingleLock guard(&lock_, TRUE);
  return rangeShown_;
}

bool CPrintPoolThread::dialogHidden() {
  CSingleLock guard(&lock_, TRUE);
  return hidden_;
}

void CPrintPoolThread::noteHidden() {
  CSingleLock guard(&lock_, TRUE);
  hidden_ = true;
}

void CPrintPoolThread::noteShown(HWND window, int range) {
  CSingleLock guard(&lock_, TRUE);
  window_ = window;
  rangeShown_ = range;
}

// The dialog runs until the rip is done; then the thread ends.
BOOL CPrintPoolThread::InitInstance() {
  if (!dialog_.CreateModeless(CWnd::GetDesktopWindow())) return FALSE;
  dialog_.ShowWindow(SW_SHOW);
  m_pMainWnd = &dialog_;
  CSingleLock guard(&lock_, TRUE);
  window_ = dialog_.m_hWnd;
  return TRUE;
}

int CPrintPoolThread::ExitInstance() {
  if (dialog_.m_hWnd) dialog_.DestroyWindow();
  m_pMainWnd = nullptr;
  CSingleLock guard(&lock_, TRUE);
  window_ = nullptr;
  return CWinThread::ExitInstance();
}

}  // namespace penraster
