#pragma once
// Messages for an attached debugger. No debugger is ever attached here:
// the messages are kept in order for tests to read.
#include <win32/Types.h>

#include <string>
#include <vector>

extern "C" {

// A null message is ignored.
DECLSPEC_EXPORT void OutputDebugStringW(LPCWSTR message);

}  // extern "C"

// The messages written since the process started or the last clear.
DECLSPEC_EXPORT std::vector<std::wstring> zarnDebugOutput();
DECLSPEC_EXPORT void zarnClearDebugOutput();
