/*
 * Checks the MFC synchronization objects with real threads: who may take and release a mutex,
 * whether locks keep threads apart, and how events reset. A mutex lets its owner in again, so the
 * test thread cannot find out by itself whether one is free; a helper tries from another thread
 * and gives back what it took. The waits have short limits where they are expected to fail, so a
 * held object costs little time.
 */
#include <mfc/SingleLock.h>
#include <mfc/SyncObjects.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace {

// Whether another thread could take the object within the timeout; it
// releases it again when it did.
BOOL lockableFromOtherThread(CSyncObject& object, DWORD timeoutMs = 20) {
  // The async policy forces a separate thread; a deferred call would run in the caller, who may
  // own the mutex. Lock and Unlock stay together in it because only the owner can release.
  return std::async(std::launch::async, [&] {
           BOOL locked = object.Lock(timeoutMs);
           if (locked) object.Unlock();
           return locked;
         }).get();
}

// Two locks need two unlocks: the count goes 2, 1, 0, and the object becomes free only at 0.
TEST(SyncTest, MutexIsRecursiveForItsOwner) {
  CMutex mutex;
  ASSERT_TRUE(mutex.Lock());
  ASSERT_TRUE(mutex.Lock(0));  // the owner takes it again at once
  EXPECT_FALSE(lockableFromOtherThread(mutex));
  EXPECT_TRUE(mutex.Unlock());
  EXPECT_FALSE(lockableFromOtherThread(mutex));  // still held once
  EXPECT_TRUE(mutex.Unlock());
  EXPECT_TRUE(lockableFromOtherThread(mutex));
  EXPECT_FALSE(mutex.Unlock());  // not owned any more
}

TEST(SyncTest, OnlyTheOwnerCanReleaseAMutex) {
  CMutex mutex(TRUE);  // initially owned
  bool releasedByOther = std::async(std::launch::async, [&] { return mutex.Unlock() != FALSE; }).get();
  EXPECT_FALSE(releasedByOther);
  EXPECT_FALSE(lockableFromOtherThread(mutex));
  EXPECT_TRUE(mutex.Unlock());
}

TEST(SyncTest, LocksExcludeOtherThreads) {
  CMutex mutex;
  CCriticalSection section;
  for (CSyncObject* object : std::vector<CSyncObject*>{&mutex, &section}) {
    int counter = 0;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([&] {
        for (int i = 0; i < 500; ++i) {
          CSingleLock lock(object, TRUE);
          // fetch_add returns the count before the addition, which is above 0 only if another
          // thread is inside as well. The plain counter is a second check: lost updates would
          // leave it below 4 * 500.
          if (inside.fetch_add(1) != 0) overlapped = true;
          ++counter;
          inside.fetch_sub(1);
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(counter, 2000);
    EXPECT_FALSE(overlapped);
  }
}

TEST(SyncTest, SingleLockReleasesWhenItGoes) {
  CMutex mutex;
  {
    CSingleLock lock(&mutex);
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lock.Lock());
    EXPECT_TRUE(lock.Lock());  // once is enough: one Unlock releases it
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_FALSE(lockableFromOtherThread(mutex));
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_TRUE(lockableFromOtherThread(mutex));
    // Left locked on purpose, so that the destructor has something to release.
    lock.Lock();
  }
  EXPECT_TRUE(lockableFromOtherThread(mutex));
}

TEST(SyncTest, AutoResetEventLetsOneWaiterThrough) {
  CEvent event;
  EXPECT_FALSE(event.Lock(0));
  event.SetEvent();
  EXPECT_TRUE(event.Lock(0));
  EXPECT_FALSE(event.Lock(0));  // it reset itself

  // Either order works: if the event is set before the thread waits, it stays set until that wait
  // takes it.
  auto waiter = std::async(std::launch::async, [&] { return event.Lock(5000); });
  event.SetEvent();
  EXPECT_TRUE(waiter.get());
}

TEST(SyncTest, ManualResetEventStaysSetUntilReset) {
  // Not set at first, with manual reset: a successful wait leaves it set, so the second thread
  // gets through as well.
  CEvent event(FALSE, TRUE);
  event.SetEvent();
  EXPECT_TRUE(event.Lock(0));
  EXPECT_TRUE(lockableFromOtherThread(event, 0));
  event.ResetEvent();
  EXPECT_FALSE(event.Lock(10));
  CEvent initiallySet(TRUE, TRUE);
  EXPECT_TRUE(initiallySet.Lock(0));
}

}  // namespace
