// Events and threads as kernel objects behind handles, and the waits on them.
#include <win32/Threads.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace zwin32 {
namespace {

// What a wait sees: a signal under a lock. A thread is a manual-reset
// object that its end signals.
struct KernelObject {
  // Guards signalled, held and exitCode. Code that sets signalled or clears held notifies changed
  // afterwards, so that waiters test again.
  std::mutex mutex;
  std::condition_variable changed;
  bool signalled = false;
  // The default suits threads: once ended, they stay signalled for every later wait. CreateEventW
  // overwrites it.
  bool manualReset = true;
  bool isThread = false;
  // Threads only.
  bool held = false;  // created suspended and not yet resumed
  // Stored together with signalled under the mutex, so whoever has waited for the thread reads its
  // final code.
  DWORD exitCode = STILL_ACTIVE;
  // Processes only: another process, asked about at each call.
  pid_t processId = 0;
};

// Several handles may lead to one object. It is freed when the last handle is closed and the last
// call or thread using it lets go.
struct KernelHandleTable {
  std::mutex lock;
  std::unordered_map<HANDLE, std::shared_ptr<KernelObject>> handles;
  uintptr_t next = 0x7E000000;  // apart from file handles, which are heap addresses
};

KernelHandleTable& kernelHandles() {
  static KernelHandleTable* t = new KernelHandleTable;  // threads may outlive static destruction
  return *t;
}

HANDLE addKernelHandle(std::shared_ptr<KernelObject> object) {
  KernelHandleTable& t = kernelHandles();
  std::lock_guard<std::mutex> guard(t.lock);
  // The first handle is 0x7E000004, the next 0x7E000008. Closing a handle does not hand its number
  // back.
  t.next += 4;
  HANDLE handle = reinterpret_cast<HANDLE>(t.next);
  t.handles.emplace(handle, std::move(object));
  return handle;
}

// Returns a share of the object, not a bare pointer, so a call can go on using it, even in a long
// wait, while another thread closes the handle. On failure the last error is already set.
std::shared_ptr<KernelObject> kernelObjectOf(HANDLE handle) {
  KernelHandleTable& t = kernelHandles();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.handles.find(handle);
  if (it == t.handles.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

// Callers increment before they read, so the first id is 1 and 0 can mean "no id yet" in
// currentThreadId.
std::atomic<DWORD>& nextThreadId() {
  static std::atomic<DWORD> next{0};
  return next;
}

thread_local DWORD currentThreadId = 0;

std::atomic<int>& threadCreationsToFail() {
  static std::atomic<int> count{0};
  return count;
}

// Handed to the new thread by value. Its share of the object lets the thread report its end even
// after the creator has closed the handle.
struct ThreadStart {
  std::shared_ptr<KernelObject> object;
  LPTHREAD_START_ROUTINE start;
  LPVOID parameter;
  DWORD id;
};

void runKernelThread(ThreadStart start) {
  currentThreadId = start.id;
  KernelObject& self = *start.object;
  {
    std::unique_lock<std::mutex> guard(self.mutex);
    // Testing held, not just the notification, covers a ResumeThread that came before this wait
    // began, and spurious wake-ups. A thread not created suspended passes straight through.
    self.changed.wait(guard, [&] { return !self.held; });
  }
  // Runs without the mutex, so others can query the thread or time out waiting for it meanwhile.
  const DWORD code = start.start(start.parameter);
  {
    std::lock_guard<std::mutex> guard(self.mutex);
    self.exitCode = code;
    self.signalled = true;
  }
  self.changed.notify_all();
}

std::chrono::steady_clock::time_point kernelClockStart() {
  static const auto start = std::chrono::steady_clock::now();
  return start;
}
// Counted from the library's load, not from the first call.
const auto kernelClockStartedAt = kernelClockStart();

}  // namespace

// An unknown handle returns false and leaves the last error alone. Closing a running thread's
// handle does not stop the thread.
bool closeKernelObject(HANDLE handle) {
  KernelHandleTable& t = kernelHandles();
  std::shared_ptr<KernelObject> object;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.handles.find(handle);
    if (it == t.handles.end()) return false;
    object = std::move(it->second);  // freed outside the lock
    t.handles.erase(it);
  }
  return true;
}

}  // namespace zwin32

using zwin32::KernelObject;

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR) {
  auto event = std::make_shared<KernelObject>();
  event->manualReset = manualReset != FALSE;
  event->signalled = initialState != FALSE;
  return zwin32::addKernelHandle(std::move(event));
}

BOOL SetEvent(HANDLE event) {
  auto object = zwin32::kernelObjectOf(event);
  // A thread's signal means that it has ended, so callers may not set it.
  if (!object || object->isThread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> guard(object->mutex);
    object->signalled = true;
  }
  // Wakes all waiters even for an auto-reset event. Each tests again under the mutex: the first
  // through clears the signal in WaitForSingleObject, and the others go on waiting.
  object->changed.notify_all();
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  auto object = zwin32::kernelObjectOf(event);
  if (!object || object->isThread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> guard(object->mutex);
  object->signalled = false;
  return TRUE;
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, size_t, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                    LPDWORD threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Uses up one requested failure. When the exchange fails, it reloads left and the loop tries
  // again, so two threads cannot take the same one: with a count of 2, exactly two calls fail.
  for (int left = zwin32::threadCreationsToFail(); left > 0;) {
    if (zwin32::threadCreationsToFail().compare_exchange_weak(left, left - 1)) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  }
  auto object = std::make_shared<KernelObject>();
  object->isThread = true;
  // Set before the thread exists, so it cannot run past the check in runKernelThread.
  object->held = (flags & CREATE_SUSPENDED) != 0;
  const DWORD id = ++zwin32::nextThreadId();
  HANDLE handle = zwin32::addKernelHandle(object);
  try {
    // Detached because nothing joins it; its end is seen through the object's signal and exit
    // code.
    std::thread(zwin32::runKernelThread, zwin32::ThreadStart{object, start, parameter, id}).detach();
  } catch (const std::system_error&) {
    // The handle was registered before the thread was started, so it has to be taken back here.
    zwin32::closeKernelObject(handle);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (threadId) *threadId = id;
  return handle;
}

// Returns the suspend count before the call: 1 for a thread still held, 0 for one already running.
// A count above 1 does not occur, as held is a flag.
DWORD ResumeThread(HANDLE thread) {
  auto object = zwin32::kernelObjectOf(thread);
  if (!object || !object->isThread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return static_cast<DWORD>(-1);
  }
  DWORD previous = 0;
  {
    std::lock_guard<std::mutex> guard(object->mutex);
    previous = object->held ? 1 : 0;
    object->held = false;
  }
  object->changed.notify_all();
  return previous;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  auto object = zwin32::kernelObjectOf(thread);
  if (!object || !object->isThread || !exitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> guard(object->mutex);
  *exitCode = object->exitCode;
  return TRUE;
}

DWORD GetCurrentThreadId() {
  // A thread that CreateThread did not start, such as the main one, gets its id when it first
  // asks. It comes from the same counter, so it differs from those given to created threads.
  if (!zwin32::currentThreadId) zwin32::currentThreadId = ++zwin32::nextThreadId();
  return zwin32::currentThreadId;
}

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

namespace {
// kill(0) asks without sending; EPERM means it exists but is another user's.
bool processExists(pid_t id) { return id > 0 && (kill(id, 0) == 0 || errno == EPERM); }
}  // namespace

HANDLE OpenProcess(DWORD, BOOL, DWORD processId) {
  const auto id = static_cast<pid_t>(processId);
  // The cast back catches ids that pid_t cannot represent. 0xFFFFFFFF becomes -1 and survives the
  // round trip, but processExists refuses it: kill() takes 0 and negative ids as groups of
  // processes.
  if (processId == 0 || static_cast<DWORD>(id) != processId || !processExists(id)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto object = std::make_shared<KernelObject>();
  object->processId = id;
  return zwin32::addKernelHandle(std::move(object));
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
  auto object = zwin32::kernelObjectOf(process);
  // A nonzero processId is what marks a process object; events and threads keep 0.
  if (!object || object->processId == 0 || !exitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exitCode = processExists(object->processId) ? STILL_ACTIVE : 0;
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  auto object = zwin32::kernelObjectOf(handle);
  if (!object) return WAIT_FAILED;
  std::unique_lock<std::mutex> guard(object->mutex);
  // Tested before sleeping, so an object already signalled returns at once and a timeout of 0 just
  // polls.
  const auto isSet = [&] { return object->signalled; };
  // INFINITE is 0xFFFFFFFF, which would otherwise be taken as a timeout of about 49.7 days.
  if (milliseconds == INFINITE) {
    object->changed.wait(guard, isSet);
  } else if (!object->changed.wait_for(guard, std::chrono::milliseconds(milliseconds), isSet)) {
    return WAIT_TIMEOUT;
  }
  // Still under the mutex, so one signal of an auto-reset event lets a single waiter through.
  if (!object->manualReset) object->signalled = false;
  return WAIT_OBJECT_0;
}

BOOL DuplicateHandle(HANDLE, HANDLE source, HANDLE, HANDLE* target, DWORD, BOOL, DWORD options) {
  auto object = zwin32::kernelObjectOf(source);
  if (!object || !target) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *target = zwin32::addKernelHandle(std::move(object));
  // The new handle is already in the table and keeps the object alive when the source goes.
  if (options & DUPLICATE_CLOSE_SOURCE) zwin32::closeKernelObject(source);
  return TRUE;
}

DWORD GetTickCount() {
  const auto elapsed = std::chrono::steady_clock::now() - zwin32::kernelClockStart();
  // Wraps to 0 after 2^32 milliseconds, about 49.7 days. Unsigned subtraction of two readings
  // still gives the time between them across one wrap.
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void zarnFailNextThreadCreations(int count) { zwin32::threadCreationsToFail() = count > 0 ? count : 0; }
