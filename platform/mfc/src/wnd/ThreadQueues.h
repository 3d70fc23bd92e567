#pragma once
// The message queues of threads that run a message loop (CWinThread's Run,
// GetMessageW). A window belongs to the thread that made it; messages
// posted to it wait in its thread's queue, and a message sent to it from
// another thread is handed to that thread and waited for. Windows of
// threads without a loop (the host's UI thread, tests) keep the one
// process queue that zarnPumpMessages empties.
#include <mfc/WinUser.h>

#include <functional>

namespace zmfc {

// Registers the calling thread's queue (idempotent); its windows are then
// served by its loop.
void startThreadQueue();
// Unregisters it: later messages to its windows are sent directly again.
void endThreadQueue();

// The thread whose loop serves the window, or 0 when the caller may
// handle it itself (the window's thread has no loop, or is the caller).
DWORD servingThreadOf(HWND window);
bool threadHasQueue(DWORD threadId);

// Runs call on the thread and waits for its answer; while waiting, calls
// sent to the caller's own loop are served. False when the thread has no
// queue (nothing ran).
bool runOnThread(DWORD threadId, const std::function<LRESULT()>& call, LRESULT* result);
// Posts to the thread's queue; false when it has none.
bool postToThread(DWORD threadId, const MSG& msg);
// The thread's loop wakes to look at its timers again.
void wakeThread(DWORD threadId);

// For the loop: the next message of the calling thread, serving sent calls
// and due timers (dueTimer answers a WM_TIMER message when one is due and
// how long to wait at most otherwise). False on WM_QUIT.
bool nextThreadMessage(MSG* msg, const std::function<bool(MSG*, unsigned* waitMs)>& dueTimer);
// PostQuitMessage on a thread with a queue; false without one.
bool quitThread(int exitCode);

}  // namespace zmfc
