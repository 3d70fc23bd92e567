/*
 * Builds the MFC locks and events from a standard mutex and condition variable, within one
 * process. CMutex and CCriticalSection both delegate to RecursiveLock, CEvent keeps its own flag,
 * and CSingleLock releases what it acquired when it goes out of scope. Names are not used, so
 * equal names do not link two objects.
 */
#include <mfc/SingleLock.h>
#include <mfc/SyncObjects.h>

#include <chrono>

#include <mfc/Exceptions.h>

IMPLEMENT_DYNAMIC(CSyncObject, CObject)
IMPLEMENT_DYNAMIC(CMutex, CSyncObject)
IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)
IMPLEMENT_DYNAMIC(CEvent, CSyncObject)

namespace zarn::mfc {
namespace {

// Waits until ready() holds; INFINITE waits for ever.
template <class Ready>
bool waitFor(std::unique_lock<std::mutex>& guard, std::condition_variable& signal, DWORD timeoutMs,
             Ready ready) {
  // INFINITE is the largest DWORD; taken as milliseconds it would run out after about 49.7 days.
  if (timeoutMs == INFINITE) {
    signal.wait(guard, ready);
    return true;
  }
  return signal.wait_for(guard, std::chrono::milliseconds(timeoutMs), ready);
}

}  // namespace

bool RecursiveLock::lock(DWORD timeoutMs) {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock<std::mutex> guard(m_mutex);
  // The owner only goes one level deeper. Waiting here would block it on itself; two locks need
  // two unlocks.
  if (m_depth > 0 && m_owner == self) {
    ++m_depth;
    return true;
  }
  // The wait gives up m_mutex, which guards the bookkeeping alone, so the owner can get in to
  // unlock.
  if (!waitFor(guard, m_released, timeoutMs, [this] { return m_depth == 0; })) return false;
  m_owner = self;
  m_depth = 1;
  return true;
}

bool RecursiveLock::unlock() {
  std::lock_guard<std::mutex> guard(m_mutex);
  if (m_depth == 0 || m_owner != std::this_thread::get_id()) return false;
  if (--m_depth == 0) {
    m_owner = std::thread::id();
    // One waiter is enough, as only one can take the lock.
    m_released.notify_one();
  }
  return true;
}

}  // namespace zarn::mfc

CSyncObject::CSyncObject(LPCWSTR) : m_hObject(this) {}

CMutex::CMutex(BOOL bInitiallyOwn, LPCWSTR lpszName, LPSECURITY_ATTRIBUTES) : CSyncObject(lpszName) {
  if (bInitiallyOwn) m_lock.lock(INFINITE);
}

BOOL CMutex::Lock(DWORD dwTimeout) { return m_lock.lock(dwTimeout); }
BOOL CMutex::Unlock() { return m_lock.unlock(); }

CCriticalSection::CCriticalSection() : CSyncObject(nullptr) {}

BOOL CCriticalSection::Lock(DWORD dwTimeout) { return m_lock.lock(dwTimeout); }
BOOL CCriticalSection::Unlock() { return m_lock.unlock(); }

// Here bInitiallyOwn means that the event starts signalled.
CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCWSTR lpszName, LPSECURITY_ATTRIBUTES)
    : CSyncObject(lpszName), m_signaled(bInitiallyOwn), m_manualReset(bManualReset) {}

BOOL CEvent::SetEvent() {
  std::lock_guard<std::mutex> guard(m_mutex);
  // The flag stays set with nobody waiting, so a later Lock succeeds at once. Repeated calls do
  // not add up.
  m_signaled = true;
  if (m_manualReset)
    m_set.notify_all();
  else
    m_set.notify_one();
  return TRUE;
}

BOOL CEvent::ResetEvent() {
  std::lock_guard<std::mutex> guard(m_mutex);
  m_signaled = false;
  return TRUE;
}

BOOL CEvent::Lock(DWORD dwTimeout) {
  std::unique_lock<std::mutex> guard(m_mutex);
  if (!zarn::mfc::waitFor(guard, m_set, dwTimeout, [this] { return m_signaled; })) return FALSE;
  // Cleared under the same mutex as the test, so one signal lets a single waiter through.
  if (!m_manualReset) m_signaled = false;
  return TRUE;
}

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock)
    : m_pObject(pObject), m_hObject(pObject ? pObject->m_hObject : nullptr), m_bAcquired(FALSE) {
  ENSURE(pObject);
  if (bInitialLock) Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD dwTimeOut) {
  // Already acquired means no second lock, so the one Unlock in the destructor balances it.
  if (!m_bAcquired) m_bAcquired = m_pObject->Lock(dwTimeOut);
  return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
  if (m_bAcquired) m_bAcquired = !m_pObject->Unlock();
  return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG lCount, LONG* lPrevCount) {
  if (m_bAcquired) m_bAcquired = !m_pObject->Unlock(lCount, lPrevCount);
  return !m_bAcquired;
}
