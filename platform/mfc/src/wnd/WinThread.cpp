// Threads of the process behind CWinThread: workers and user-interface
// threads with their own message loop.
#include "ThreadQueues.h"

#include <mfc/WinApp.h>
#include <mfc/Wnd.h>
#include <win32/Files.h>
#include <win32/Threads.h>

IMPLEMENT_DYNCREATE(CWinThread, CCmdTarget)

namespace {

// Set only in threads that enter through threadEntry; elsewhere it stays null and AfxGetThread
// answers with the application object.
thread_local CWinThread* currentWinThread = nullptr;

DWORD threadEntry(LPVOID parameter) {
  auto* thread = static_cast<CWinThread*>(parameter);
  currentWinThread = thread;
  int code = 0;
  // A worker has a procedure and gets no message queue; a thread without one runs InitInstance and
  // its own loop.
  if (thread->m_pfnThreadProc) {
    code = static_cast<int>(thread->m_pfnThreadProc(thread->m_pThreadParams));
  } else {
    // Windows made in InitInstance belong to this loop.
    zmfc::startThreadQueue();
    code = thread->InitInstance() ? thread->Run() : thread->ExitInstance();
    zmfc::endThreadQueue();
  }
  // Cleared before Delete, which may free the object, so that AfxGetThread cannot return a dead
  // pointer. The exit code is already in a local for the same reason.
  currentWinThread = nullptr;
  thread->Delete();
  return static_cast<DWORD>(code);
}

CWinThread* beginWinThread(CWinThread* thread, UINT stackSize, DWORD flags, LPSECURITY_ATTRIBUTES security) {
  // The thread is held in every case and released below unless the caller asked for a suspended
  // start. On failure the object is deleted here, so the caller has nothing to free.
  if (!thread->CreateThread(flags | CREATE_SUSPENDED, stackSize, security)) {
    delete thread;
    return nullptr;
  }
  if (!(flags & CREATE_SUSPENDED)) thread->ResumeThread();
  return thread;
}

}  // namespace

CWinThread::~CWinThread() {
  if (m_hThread) ::CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD flags, UINT stackSize, LPSECURITY_ATTRIBUTES security) {
  // Held until the handle and id are stored, so the thread never sees them unset.
  HANDLE handle = ::CreateThread(security, stackSize, threadEntry, this, CREATE_SUSPENDED, &m_nThreadID);
  if (!handle) return FALSE;
  m_hThread = handle;
  if (!(flags & CREATE_SUSPENDED)) ::ResumeThread(handle);
  return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }

int CWinThread::Run() {
  MSG msg{};
  // GetMessageW returns zero for WM_QUIT, which ends the loop.
  while (::GetMessageW(&msg, nullptr, 0, 0)) {
    if (!PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  return ExitInstance();
}

void CWinThread::Delete() {
  // The object may be gone after this call, so a caller must not touch it again.
  if (m_bAutoDelete) delete this;
}

CWinThread* AfxGetThread() { return currentWinThread ? currentWinThread : AfxGetApp(); }

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID parameter, int, UINT stackSize, DWORD flags,
                           LPSECURITY_ATTRIBUTES security) {
  if (!proc) return nullptr;
  return beginWinThread(new CWinThread(proc, parameter), stackSize, flags, security);
}

CWinThread* AfxBeginThread(CRuntimeClass* threadClass, int, UINT stackSize, DWORD flags,
                           LPSECURITY_ATTRIBUTES security) {
  // The class is checked before an object is made, because the cast below does no check of its
  // own.
  if (!threadClass || !threadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) return nullptr;
  auto* thread = static_cast<CWinThread*>(threadClass->CreateObject());
  if (!thread) return nullptr;
  return beginWinThread(thread, stackSize, flags, security);
}
