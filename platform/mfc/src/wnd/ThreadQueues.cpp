/*
 * Gives each registered thread a queue and lets other threads post messages to it or have it run a
 * call and wait for the result. runOnThread and postToThread put their work into the target's
 * queue and signal it; the target takes it out in nextThreadMessage, or, for sent calls, also
 * while it waits in runOnThread itself. One mutex guards the map of queues, another each queue and
 * a third each sent call. Calls and timer callbacks run with none of these locks held, because
 * they may come back into these functions.
 */
#include "ThreadQueues.h"

#include "WindowTable.h"

#include <win32/Threads.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace zmfc {
namespace {

// Shared by the sender and the thread that runs the call, so it lives until both have let go. The
// mutex guards result and done.
struct SentCall {
  std::function<LRESULT()> call;
  LRESULT result = 0;
  bool done = false;
  std::mutex mutex;
  std::condition_variable finished;
};

struct ThreadQueue {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentCall>> sent;
  bool quit = false;
  int quitCode = 0;
};

struct Queues {
  std::mutex mutex;
  std::map<DWORD, std::shared_ptr<ThreadQueue>> byThread;
};

Queues& threadQueues() {
  // Allocated once and never deleted, so threads still running while the process exits find the
  // map intact.
  static Queues* q = new Queues;
  return *q;
}

// Hands out shared ownership: the queue stays valid for the caller even if its thread unregisters
// meanwhile.
std::shared_ptr<ThreadQueue> queueOf(DWORD threadId) {
  Queues& q = threadQueues();
  std::lock_guard<std::mutex> guard(q.mutex);
  auto it = q.byThread.find(threadId);
  return it == q.byThread.end() ? nullptr : it->second;
}

void serveSentCall(const std::shared_ptr<SentCall>& sent) {
  const LRESULT result = sent->call();
  {
    std::lock_guard<std::mutex> guard(sent->mutex);
    sent->result = result;
    sent->done = true;
  }
  sent->finished.notify_all();
}

// Serves what other threads sent to the caller's loop; false when nothing was waiting.
bool serveSentCalls(ThreadQueue& own) {
  bool served = false;
  for (;;) {
    std::shared_ptr<SentCall> next;
    {
      std::lock_guard<std::mutex> guard(own.mutex);
      if (own.sent.empty()) return served;
      // Each call leaves the queue before it runs, so a call that ends up here again takes the
      // next one and none runs twice.
      next = own.sent.front();
      own.sent.pop_front();
    }
    serveSentCall(next);
    served = true;
  }
}

}  // namespace

void startThreadQueue() {
  Queues& q = threadQueues();
  std::lock_guard<std::mutex> guard(q.mutex);
  auto& slot = q.byThread[::GetCurrentThreadId()];
  if (!slot) slot = std::make_shared<ThreadQueue>();
}

void endThreadQueue() {
  std::shared_ptr<ThreadQueue> ended;
  {
    Queues& q = threadQueues();
    std::lock_guard<std::mutex> guard(q.mutex);
    auto it = q.byThread.find(::GetCurrentThreadId());
    if (it == q.byThread.end()) return;
    // Keeps the queue alive past the erase, so that the remaining calls run after the map lock is
    // released. A call that reaches queueOf would otherwise lock the same mutex twice.
    ended = it->second;
    q.byThread.erase(it);
  }
  serveSentCalls(*ended);  // nobody is left waiting
}

bool threadHasQueue(DWORD threadId) { return queueOf(threadId) != nullptr; }

DWORD servingThreadOf(HWND window) {
  WindowRecord* record = recordOf(window);
  if (!record) return 0;
  const DWORD owner = record->ownerThread;
  if (!owner || owner == ::GetCurrentThreadId() || !threadHasQueue(owner)) return 0;
  return owner;
}

bool runOnThread(DWORD threadId, const std::function<LRESULT()>& call, LRESULT* result) {
  std::shared_ptr<ThreadQueue> target = queueOf(threadId);
  if (!target) return false;
  auto sent = std::make_shared<SentCall>();
  sent->call = call;
  {
    std::lock_guard<std::mutex> guard(target->mutex);
    target->sent.push_back(sent);
  }
  target->changed.notify_all();
  std::shared_ptr<ThreadQueue> own = queueOf(::GetCurrentThreadId());
  std::unique_lock<std::mutex> guard(sent->mutex);
  // If threads A and B send to each other, each finds the other's call in its own queue here. New
  // calls don't signal finished, so the queue is looked at every 5 milliseconds.
  while (!sent->done) {
    if (!own) {
      sent->finished.wait(guard, [&] { return sent->done; });
      break;
    }
    // A thread with a loop answers what is sent to it meanwhile, as Windows does.
    sent->finished.wait_for(guard, std::chrono::milliseconds(5), [&] { return sent->done; });
    if (sent->done) break;
    // serveSentCall needs this mutex to store the answer; holding it while running other calls
    // would hold up the target thread.
    guard.unlock();
    serveSentCalls(*own);
    guard.lock();
  }
  if (result) *result = sent->result;
  return true;
}

bool postToThread(DWORD threadId, const MSG& msg) {
  std::shared_ptr<ThreadQueue> target = queueOf(threadId);
  if (!target) return false;
  {
    std::lock_guard<std::mutex> guard(target->mutex);
    target->posted.push_back(msg);
  }
  target->changed.notify_all();
  return true;
}

void wakeThread(DWORD threadId) {
  if (std::shared_ptr<ThreadQueue> target = queueOf(threadId)) {
    { std::lock_guard<std::mutex> guard(target->mutex); }
    target->changed.notify_all();
  }
}

bool quitThread(int exitCode) {
  std::shared_ptr<ThreadQueue> own = queueOf(::GetCurrentThreadId());
  if (!own) return false;
  std::lock_guard<std::mutex> guard(own->mutex);
  // Nothing is signalled: only the thread itself sets its flag, so it can't be asleep in
  // nextThreadMessage at that moment.
  own->quit = true;
  own->quitCode = exitCode;
  return true;
}

bool nextThreadMessage(MSG* msg, const std::function<bool(MSG*, unsigned* waitMs)>& dueTimer) {
  startThreadQueue();
  std::shared_ptr<ThreadQueue> own = queueOf(::GetCurrentThreadId());
  for (;;) {
    serveSentCalls(*own);
    {
      std::lock_guard<std::mutex> guard(own->mutex);
      if (!own->posted.empty()) {
        *msg = own->posted.front();
        own->posted.pop_front();
        return msg->message != WM_QUIT;
      }
      // Looked at only once posted is empty, so messages already waiting are delivered before the
      // quit. Clearing the flag lets the thread run another loop later.
      if (own->quit) {
        own->quit = false;
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(own->quitCode);
        return false;
      }
    }
    // The longest sleep if dueTimer sets no other limit. The wait's condition is tested under the
    // lock, so a message posted since the check above is not slept through.
    unsigned waitMs = 100;
    if (dueTimer(msg, &waitMs)) return true;
    std::unique_lock<std::mutex> guard(own->mutex);
    own->changed.wait_for(guard, std::chrono::milliseconds(waitMs),
                          [&] { return !own->posted.empty() || !own->sent.empty() || own->quit; });
  }
}

}  // namespace zmfc
