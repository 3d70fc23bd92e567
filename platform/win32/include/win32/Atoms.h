#pragma once
// The global atom table: one per process, shared by every module that
// loads this library. Names compare without regard to case; each add of an
// existing name counts a reference that GlobalDeleteAtom takes back.
#include <win32/Types.h>

typedef WORD ATOM;

#define ERROR_NOT_FOUND 1168L

extern "C" {

// 0xC000 and up; 0 (ERROR_INVALID_PARAMETER) for a null or empty name.
DECLSPEC_EXPORT ATOM GlobalAddAtomW(LPCWSTR name);
// 0 (ERROR_FILE_NOT_FOUND) when the name has no atom.
DECLSPEC_EXPORT ATOM GlobalFindAtomW(LPCWSTR name);
// 0 on success (the atom goes with its last reference); the atom itself
// when it is no atom of the table.
DECLSPEC_EXPORT ATOM GlobalDeleteAtom(ATOM atom);

}  // extern "C"
