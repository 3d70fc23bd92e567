#pragma once
// What tests and the host do in place of a screen and a clock: deliver
// posted messages, fire timers, run idle time, and look at windows.
#include <mfc/WinUser.h>

#include <cstddef>
#include <string>

// Delivers the posted messages in order, each through PreTranslateMessage
// first (the application's, then the windows' from the target up, as
// MFC's message pump does), then paints the visible windows that have
// something to paint; repeats until nothing is left. Messages for windows
// that are gone are dropped. Returns the number of messages delivered.
int zarnPumpMessages();
// Whether PostQuitMessage ran since the last call, and with which code.
bool zarnTakeQuitMessage(int* exitCode = nullptr);

// Timers fire only here: every live timer once (WM_TIMER through the pump's
// path, or its TIMERPROC), in the order they were set; returns how many fired.
int zarnFireTimers();
// One timer; false when the window has no such timer.
bool zarnFireTimer(HWND window, UINT_PTR id);
bool zarnHasTimer(HWND window, UINT_PTR id);
UINT zarnTimerElapse(HWND window, UINT_PTR id);  // 0 when there is no such timer

// Idle time: the application's OnIdle, then each idle hook in the order
// added; temporary MFC objects are freed at the end, as MFC does at idle,
// and the registry's changes are written to its file.
// Returns the number of hooks called.
int zarnRunIdle();
bool zarnAddIdleHook(void (*hook)());     // false when already there
bool zarnRemoveIdleHook(void (*hook)());  // false when not there

// The next `count` window creations fail, as if the system refused them.
void zarnFailNextWindowCreations(int count);

// Live windows, the desktop not counted.
size_t zarnWindowCount();
// EndDeferWindowPos batches applied since the process started.
int zarnDeferWindowPosBatches();

// The window's own surface (window-sized; painting of its children is not in it).
HBITMAP zarnWindowRaster(HWND window);
// A new bitmap of the window with its visible children drawn over it, after
// painting whatever is pending; the caller deletes it.
HBITMAP zarnCompositeWindow(HWND window);
bool zarnSaveWindowPng(HWND window, const char* path, std::string* error = nullptr);

// What a person would see of progress bars: the observer hears every range
// a bar is given and every change of its position, from the thread that
// made it; null stops it. The previous observer is returned.
using ZarnProgressObserver = void (*)(HWND bar, int position, int low, int high);
ZarnProgressObserver zarnSetProgressObserver(ZarnProgressObserver observer);
