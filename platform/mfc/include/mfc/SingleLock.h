#pragma once
// MFC's CSingleLock: holds one synchronisation object and releases it when
// it goes out of scope.
#include <mfc/SyncObjects.h>

class CSingleLock {
 public:
  explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
  ~CSingleLock();
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;

  // Locking again while locked keeps the one acquisition.
  BOOL Lock(DWORD dwTimeOut = INFINITE);
  // TRUE once the object is no longer held by this lock.
  BOOL Unlock();
  BOOL Unlock(LONG lCount, LONG* lPrevCount = nullptr);
  BOOL IsLocked() const { return m_bAcquired; }

 protected:
  CSyncObject* m_pObject;
  HANDLE m_hObject;
  BOOL m_bAcquired;
};
