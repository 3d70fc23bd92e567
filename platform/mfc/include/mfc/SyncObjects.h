#pragma once
// MFC's synchronisation objects over the standard library. Only unnamed
// objects: a name is accepted and ignored, as nothing shares them between
// processes here.
#include <condition_variable>
#include <mutex>
#include <thread>
#include <mfc/Object.h>
#include <win32/Types.h>

#ifndef INFINITE
#define INFINITE 0xFFFFFFFF
#endif

namespace zarn::mfc {

// A lock its owning thread may take again, released after as many unlocks;
// an unlock by any other thread fails instead of corrupting it.
class RecursiveLock {
 public:
  bool lock(DWORD timeoutMs);
  bool unlock();

 private:
  std::mutex m_mutex;
  std::condition_variable m_released;
  std::thread::id m_owner;
  unsigned m_depth = 0;
};

}  // namespace zarn::mfc

class CSyncObject : public CObject {
  DECLARE_DYNAMIC(CSyncObject)

 public:
  explicit CSyncObject(LPCWSTR pstrName);

  // TRUE when acquired within the timeout (milliseconds, or INFINITE).
  virtual BOOL Lock(DWORD dwTimeout = INFINITE) = 0;
  virtual BOOL Unlock() = 0;
  virtual BOOL Unlock(LONG /*lCount*/, LONG* /*lpPrevCount*/ = nullptr) { return TRUE; }

  operator HANDLE() const { return m_hObject; }

  HANDLE m_hObject;  // identifies the object; no kernel handle stands behind it
};

// A Win32 mutex: recursive for its owning thread.
class CMutex : public CSyncObject {
  DECLARE_DYNAMIC(CMutex)

 public:
  explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCWSTR lpszName = nullptr,
                  LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);

  BOOL Lock(DWORD dwTimeout = INFINITE) override;
  // FALSE when the calling thread does not own the mutex.
  BOOL Unlock() override;
  using CSyncObject::Unlock;

 private:
  zarn::mfc::RecursiveLock m_lock;
};

// A Win32 critical section: recursive for its owning thread as well.
class CCriticalSection : public CSyncObject {
  DECLARE_DYNAMIC(CCriticalSection)

 public:
  CCriticalSection();

  BOOL Lock() { return Lock(INFINITE); }
  BOOL Lock(DWORD dwTimeout) override;
  BOOL Unlock() override;
  using CSyncObject::Unlock;

 private:
  zarn::mfc::RecursiveLock m_lock;
};

// A Win32 event. Lock waits for it to be set; an auto-reset event lets one
// waiter through per SetEvent and clears itself.
class CEvent : public CSyncObject {
  DECLARE_DYNAMIC(CEvent)

 public:
  explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCWSTR lpszName = nullptr,
                  LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);

  BOOL SetEvent();
  BOOL ResetEvent();
  BOOL Lock(DWORD dwTimeout = INFINITE) override;
  BOOL Unlock() override { return TRUE; }
  using CSyncObject::Unlock;

 private:
  std::mutex m_mutex;
  std::condition_variable m_set;
  bool m_signaled;
  const bool m_manualReset;
};
