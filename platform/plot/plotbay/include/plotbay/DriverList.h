#pragma once
// A driver module's list file: a profile file whose sections are its
// devices (the first one is the module's own, never a device).
#include <win32/Types.h>

extern "C" {

// A null buffer: the wide characters the list needs. Otherwise the
// section names of the file in their order, each zero-terminated, the list
// ended by an empty name, cut at length characters as Windows cuts section
// lists. A missing file gives the empty list (length 1).
DECLSPEC_EXPORT int HT_ListCloseDriver(wchar_t* buffer, int length, const wchar_t* listFile);

}  // extern "C"
