#pragma once
// String tables of modules and resource libraries (see res/ResourceTable.h).
#include <win32/GdiTypes.h>
#include <win32/GlobalMemory.h>
#include <win32/Types.h>

extern "C" {

// The user's language, which picks the string tables and dialog templates
// of resource libraries: 2052 (Chinese, Simplified) when ZARN_LANGUAGE, or
// without it the first set of LC_ALL, LC_MESSAGES and LANG, starts with
// "zh"; 1033 (English) otherwise. Read at every call.
DECLSPEC_EXPORT LANGID GetUserDefaultUILanguage();

// Copies the string `id` of the module into buffer: at most size-1
// characters and a terminator; returns the characters copied. 0 when the
// module has no such string (the buffer then holds an empty string), when
// the handle is no module, or for a null buffer. With size 0 the buffer is
// taken as an LPCWSTR* that receives a read-only pointer to the text, and
// the text's length is returned. A null module reads the host executable's table.
DECLSPEC_EXPORT int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size);

// Resources in their Windows binary form (res/ResourceTable.h,
// ZarnRawResource), by numeric type and name (MAKEINTRESOURCE) only: the
// handle is null, with ERROR_RESOURCE_NAME_NOT_FOUND when the module has no
// such resource (or a text name or type is given), or ERROR_INVALID_HANDLE
// for a handle that is no module; a null module is the host executable. The data
// are read-only and live as long as the module; FreeResource does nothing.
typedef struct HRSRC__* HRSRC;
DECLSPEC_EXPORT HRSRC FindResourceW(HINSTANCE module, LPCWSTR name, LPCWSTR type);
DECLSPEC_EXPORT HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
DECLSPEC_EXPORT LPVOID LockResource(HGLOBAL data);
DECLSPEC_EXPORT DWORD SizeofResource(HINSTANCE module, HRSRC resource);
DECLSPEC_EXPORT BOOL FreeResource(HGLOBAL data);

// The bitmap `name` (a number, MAKEINTRESOURCE) of the module as a new 32-bit
// bitmap the caller deletes with DeleteObject; null, with
// ERROR_RESOURCE_NAME_NOT_FOUND, when the module has none of that number
// (or a name is given), or ERROR_INVALID_DATA when its picture cannot be read.
DECLSPEC_EXPORT HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name);

}  // extern "C"
