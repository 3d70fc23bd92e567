#pragma once
// Threads, events, waits and the clock of kernel32, over the standard
// library. Thread and event handles are kernel objects of the process:
// CloseHandle closes them (as it closes files), a handle stays valid until
// it is closed, and DuplicateHandle gives a second handle to the same
// object, so that one party may wait on a thread that another has closed.
#include <win32/LastError.h>
#include <win32/Types.h>

#ifndef INFINITE
#define INFINITE 0xFFFFFFFF
#endif
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED 0xFFFFFFFF
#define STILL_ACTIVE 0x00000103L
#define CREATE_SUSPENDED 0x00000004
#define DUPLICATE_CLOSE_SOURCE 0x00000001
#define DUPLICATE_SAME_ACCESS 0x00000002
#define SYNCHRONIZE 0x00100000L
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000

typedef DWORD (*LPTHREAD_START_ROUTINE)(LPVOID parameter);

extern "C" {

// An event; manualReset: stays set until ResetEvent, else one wait takes it.
// The name is accepted and ignored (nothing is shared between processes).
DECLSPEC_EXPORT HANDLE CreateEventW(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState,
                                    LPCWSTR name);
DECLSPEC_EXPORT BOOL SetEvent(HANDLE event);
DECLSPEC_EXPORT BOOL ResetEvent(HANDLE event);

// A real thread running start(parameter); the handle is signalled when it
// has returned. CREATE_SUSPENDED holds it until ResumeThread.
DECLSPEC_EXPORT HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, size_t stackSize,
                                    LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                                    LPDWORD threadId);
// The previous suspend count (1 for a held thread, 0 otherwise).
DECLSPEC_EXPORT DWORD ResumeThread(HANDLE thread);
// STILL_ACTIVE while it runs, then what its start routine returned.
DECLSPEC_EXPORT BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
// Numbers from 1 up, one per thread that asks (the first one asking included).
DECLSPEC_EXPORT DWORD GetCurrentThreadId();
DECLSPEC_EXPORT HANDLE GetCurrentProcess();
DECLSPEC_EXPORT DWORD GetCurrentProcessId();

// A handle to another process of the machine, or NULL (ERROR_INVALID_PARAMETER)
// when no process has that id; a process of another user is still found.
// Only GetExitCodeProcess and CloseHandle take it.
DECLSPEC_EXPORT HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD processId);
// STILL_ACTIVE while the process runs; its exit code is not kept (0 after it).
DECLSPEC_EXPORT BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);

// Events and threads: WAIT_OBJECT_0 when signalled within the time
// (milliseconds or INFINITE), WAIT_TIMEOUT, WAIT_FAILED for a bad handle.
DECLSPEC_EXPORT DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
// Within this process only.
DECLSPEC_EXPORT BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, HANDLE* target,
                                     DWORD access, BOOL inherit, DWORD options);

// Milliseconds since the process started (wraps after 49.7 days, as on Windows).
DECLSPEC_EXPORT DWORD GetTickCount();
DECLSPEC_EXPORT void Sleep(DWORD milliseconds);

}  // extern "C"

// The next `count` CreateThread calls of the process fail
// (ERROR_NOT_ENOUGH_MEMORY), as if the system refused them.
void zarnFailNextThreadCreations(int count);

namespace zwin32 {
// CloseHandle's share for kernel objects; false when the handle is none of them.
bool closeKernelObject(HANDLE handle);
}  // namespace zwin32
