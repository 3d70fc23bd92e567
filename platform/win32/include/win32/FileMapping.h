#pragma once
// Read-only views of whole files: kernel32's file mappings over mmap.
//
// A mapping keeps its file open by a descriptor of its own, so the file's
// handle may be closed before the mapping; a view stays valid until
// UnmapViewOfFile, after its mapping is closed too. Only reading is
// offered: PAGE_READONLY mappings and FILE_MAP_READ views.
#include <win32/Files.h>
#include <win32/Types.h>

#define PAGE_READONLY 0x02
#define FILE_MAP_READ 0x0004
#define INVALID_FILE_SIZE (static_cast<DWORD>(0xFFFFFFFF))

#define ERROR_FILE_INVALID 1006L
#define ERROR_INVALID_ADDRESS 487L

extern "C" {

// The low 32 bits of the file's size; the high ones into *sizeHigh when
// given. INVALID_FILE_SIZE with ERROR_INVALID_HANDLE for a handle that is
// no open file (a size whose low part is 0xFFFFFFFF sets ERROR_SUCCESS).
DECLSPEC_EXPORT DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);

// A read-only mapping of the whole file (both maximum sizes 0, no name).
// Null on failure: ERROR_INVALID_HANDLE, ERROR_ACCESS_DENIED (the file was
// not opened for reading), ERROR_FILE_INVALID (an empty file),
// ERROR_INVALID_PARAMETER (another protection, a size or a name).
DECLSPEC_EXPORT HANDLE CreateFileMappingW(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protect,
                                          DWORD maximumSizeHigh, DWORD maximumSizeLow, LPCWSTR name);
// A view of the whole mapping (offsets and size 0) for FILE_MAP_READ;
// null with ERROR_INVALID_HANDLE or ERROR_INVALID_PARAMETER.
DECLSPEC_EXPORT LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD fileOffsetHigh,
                                     DWORD fileOffsetLow, size_t bytesToMap);
// ERROR_INVALID_ADDRESS for an address that starts no view.
DECLSPEC_EXPORT BOOL UnmapViewOfFile(LPCVOID baseAddress);

}  // extern "C"

namespace zwin32 {
// CloseHandle's share for mappings; false when the handle is none.
bool closeFileMapping(HANDLE handle);
// Views not yet unmapped, for tests.
int zarnOpenViewCount();
}  // namespace zwin32
