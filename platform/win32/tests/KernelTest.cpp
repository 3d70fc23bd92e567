// Threads, events, waits, duplicated handles, the clock, global atoms and
// the user's name.
#include <win32/Atoms.h>
#include <win32/Files.h>
#include <win32/Threads.h>
#include <win32/UserName.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cwchar>
#include <string>

namespace {

TEST(KernelEventTest, AnAutoResetEventLetsOneWaitThrough) {
  HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  // A timeout of 0 only polls, so the state of the event is seen without waiting.
  EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(SetEvent(event));
  EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(event, 10), static_cast<DWORD>(WAIT_TIMEOUT)) << "the wait took the signal";
  EXPECT_TRUE(CloseHandle(event));
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(KernelEventTest, AManualResetEventStaysSetUntilReset) {
  // Manual reset and set from the start: waits leave the signal in place, so both succeed until
  // ResetEvent.
  HANDLE event = CreateEventW(nullptr, TRUE, TRUE, L"ignored name");
  EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_TRUE(ResetEvent(event));
  EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(event);
}

TEST(KernelEventTest, ATimedWaitLastsAboutItsTime) {
  HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  const DWORD before = GetTickCount();
  EXPECT_EQ(WaitForSingleObject(event, 50), static_cast<DWORD>(WAIT_TIMEOUT));
  // The limit lies below 50 because the tick count may advance in steps of several milliseconds.
  // The unsigned difference stays right even if the count wraps between the two readings.
  EXPECT_GE(GetTickCount() - before, 45u);
  CloseHandle(event);
}

// Shared by a test and its worker thread, and it lives on the test's stack. The test must
// therefore wait for the thread to end before it returns. The id is atomic because one thread
// writes it and the other reads it.
struct Rendezvous {
  HANDLE go = nullptr;
  HANDLE done = nullptr;
  std::atomic<DWORD> seenId{0};
};

// Stores its id, waits for go, then reports through done. The 42 is what GetExitCodeThread must
// deliver later.
DWORD worker(LPVOID parameter) {
  auto* r = static_cast<Rendezvous*>(parameter);
  r->seenId = GetCurrentThreadId();
  WaitForSingleObject(r->go, INFINITE);
  SetEvent(r->done);
  return 42;
}

TEST(KernelThreadTest, AThreadRunsItsRoutineAndItsHandleIsSignalledAtTheEnd) {
  Rendezvous r;
  r.go = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  r.done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, worker, &r, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, GetCurrentThreadId());
  DWORD code = 0;
  // The worker cannot get past its wait on go yet, so STILL_ACTIVE is certain here and not a
  // matter of timing.
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_EQ(WaitForSingleObject(thread, 20), static_cast<DWORD>(WAIT_TIMEOUT)) << "it waits for go";
  SetEvent(r.go);
  EXPECT_EQ(WaitForSingleObject(r.done, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  // done is set before the worker returns, so it does not prove the thread has ended. Without this
  // wait the exit code could still be STILL_ACTIVE.
  EXPECT_EQ(WaitForSingleObject(thread, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_OBJECT_0)) << "a thread stays signalled";
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(r.seenId.load(), id);
  CloseHandle(thread);
  CloseHandle(r.go);
  CloseHandle(r.done);
}

TEST(KernelThreadTest, ASuspendedThreadStartsOnResumeAndADuplicateOutlivesTheFirstHandle) {
  Rendezvous r;
  // go is already set and stays set, so only the suspension can keep the worker from signalling
  // done.
  r.go = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  r.done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, worker, &r, CREATE_SUSPENDED, nullptr);
  EXPECT_EQ(WaitForSingleObject(r.done, 30), static_cast<DWORD>(WAIT_TIMEOUT)) << "held";
  HANDLE copy = nullptr;
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), &copy, 0, FALSE,
                              DUPLICATE_SAME_ACCESS));
  EXPECT_NE(copy, thread);
  // ResumeThread returns the suspend count from before the call: 1 means the thread was held once
  // and now runs.
  EXPECT_EQ(ResumeThread(thread), 1u);
  // The thread object must live on through the copy, which is still waited on below. The copy
  // itself can be closed only once.
  EXPECT_TRUE(CloseHandle(thread));
  EXPECT_EQ(WaitForSingleObject(copy, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_TRUE(CloseHandle(copy));
  EXPECT_FALSE(CloseHandle(copy));
  CloseHandle(r.go);
  CloseHandle(r.done);
}

TEST(KernelThreadTest, AThreadTheSystemRefusesIsNoHandle) {
  zarnFailNextThreadCreations(1);
  // The worker gets a null parameter, which it would dereference, so a refused creation must never
  // start it.
  EXPECT_EQ(CreateThread(nullptr, 0, worker, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  Rendezvous r;
  r.go = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  r.done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, worker, &r, 0, nullptr);
  ASSERT_NE(thread, nullptr) << "only the next one fails";
  EXPECT_EQ(WaitForSingleObject(thread, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  CloseHandle(thread);
  CloseHandle(r.go);
  CloseHandle(r.done);
}

TEST(KernelProcessTest, AProcessIsFoundWhileItRunsAndNotAfterItsEnd) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Keeps the child alive until it is killed. Should the pause end another way, _exit leaves
    // without running the parent's exit handlers in the child.
    pause();  // until the test ends it
    _exit(0);
  }
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(child));
  ASSERT_NE(process, nullptr);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(process, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  kill(child, SIGKILL);
  // Reaps the child. Until then a killed process keeps its id as a zombie, and the search below by
  // that id could still find it.
  waitpid(child, nullptr, 0);
  ASSERT_TRUE(GetExitCodeProcess(process, &code)) << "the handle outlives the process";
  // Only requires the code to have changed, because the child ended by a signal and not by an exit
  // code of its own.
  EXPECT_NE(code, static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_TRUE(CloseHandle(process));

  EXPECT_EQ(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(child)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0), nullptr);
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
}

TEST(GlobalAtomTest, AtomsAreCountedAndFoundWithoutRegardToCase) {
  const ATOM atom = GlobalAddAtomW(L"ZARN-TEST-ATOM");
  // Atoms made from strings start at 0xC000, and lower values are integer atoms.
  ASSERT_GE(atom, 0xC000);
  EXPECT_EQ(GlobalFindAtomW(L"zarn-test-atom"), atom);
  // Adding the name in another case returns the same atom and raises its count to 2, so two
  // deletions are needed before it disappears.
  EXPECT_EQ(GlobalAddAtomW(L"Zarn-Test-Atom"), atom) << "a second reference";
  EXPECT_EQ(GlobalDeleteAtom(atom), 0);
  EXPECT_EQ(GlobalFindAtomW(L"ZARN-TEST-ATOM"), atom) << "one reference left";
  EXPECT_EQ(GlobalDeleteAtom(atom), 0);
  EXPECT_EQ(GlobalFindAtomW(L"ZARN-TEST-ATOM"), 0);
  // GlobalDeleteAtom returns 0 on success and the atom itself on failure.
  EXPECT_EQ(GlobalDeleteAtom(atom), atom) << "no longer an atom";
  EXPECT_EQ(GlobalAddAtomW(L""), 0);
}

TEST(UserNameTest, TheNameComesWithItsSizeAskedFirst) {
  const char* saved = std::getenv("USER");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string keep = saved ? saved : "";
  setenv("USER", "plotter", 1);
  DWORD size = 3;
  wchar_t small[3];
  EXPECT_FALSE(GetUserNameW(small, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // "plotter" has 7 characters and the terminator makes 8. The refused call writes this need into
  // size, so size is set again before the second call.
  EXPECT_EQ(size, 8u);
  wchar_t name[400];
  size = 400;
  EXPECT_TRUE(GetUserNameW(name, &size));
  EXPECT_STREQ(name, L"plotter");
  EXPECT_EQ(size, 8u);
  // Restores the variable, or removes it if it was not set, so later tests see the original
  // environment.
  if (saved) setenv("USER", keep.c_str(), 1); else unsetenv("USER");
}

}  // namespace
