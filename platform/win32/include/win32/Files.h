#pragma once
// Files over the Linux file system with kernel32's calls and results.
//
// Paths keep Windows conventions: '\' and '/' both separate, a drive letter
// is dropped, relative paths start from the current folder. As on Windows,
// a file or folder is found whatever the letter case its name is written
// in: the name as written first, else the folder's entry that differs only
// in case (of several, the first in byte order). A new file gets its name
// as written, in the folder as found.
//
// Share modes are honoured between the handles of this process: an open
// whose access another handle does not share, or that does not share the
// access of another handle, fails with ERROR_SHARING_VIOLATION, as does
// deleting or renaming a file that a handle holds without
// FILE_SHARE_DELETE. Other processes are not seen.
//
// Every failure sets GetLastError. zarnFailNextFileWrite (or, a few writes
// later, zarnFailFileWriteAfter) and zarnFailNextFileRename make a write or
// rename of the process fail,
// so that a writer's failure path can be tested.
#include <win32/LastError.h>
#include <win32/Types.h>

#include <string>

#define GENERIC_READ 0x80000000L
#define GENERIC_WRITE 0x40000000L
#define GENERIC_ALL 0x10000000L

#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
// A symbolic link (Windows' links and junctions are reparse points).
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400
#define FILE_FLAG_WRITE_THROUGH 0x80000000
#define INVALID_FILE_ATTRIBUTES (static_cast<DWORD>(-1))

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_WRITE_THROUGH 0x00000008

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_NOT_SAME_DEVICE 17L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_HANDLE_EOF 38L
#define ERROR_FILE_EXISTS 80L
#define ERROR_DISK_FULL 112L
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_DIRECTORY 267L

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};
typedef LARGE_INTEGER* PLARGE_INTEGER;

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATAW;

extern "C" {

// access: GENERIC_READ and/or GENERIC_WRITE (GENERIC_ALL both); flags and
// the template are taken as they come. Errors: ERROR_FILE_NOT_FOUND,
// ERROR_PATH_NOT_FOUND (a missing folder), ERROR_FILE_EXISTS (CREATE_NEW),
// ERROR_ACCESS_DENIED (a folder, or no permission), ERROR_SHARING_VIOLATION.
// CREATE_ALWAYS and OPEN_ALWAYS on an existing file succeed with
// ERROR_ALREADY_EXISTS as the last error.
DECLSPEC_EXPORT HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD shareMode,
                                   LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                   HANDLE templateFile);
// The overlapped argument must be null. Reading at the end succeeds with 0 bytes.
DECLSPEC_EXPORT BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPVOID overlapped);
DECLSPEC_EXPORT BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written,
                               LPVOID overlapped);
DECLSPEC_EXPORT BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition,
                                      DWORD method);
DECLSPEC_EXPORT BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);
DECLSPEC_EXPORT BOOL FlushFileBuffers(HANDLE file);
// Ends the file at its pointer: what lies after it goes.
DECLSPEC_EXPORT BOOL SetEndOfFile(HANDLE file);
// File handles; ERROR_INVALID_HANDLE for anything else (searches end with FindClose).
DECLSPEC_EXPORT BOOL CloseHandle(HANDLE handle);

// READONLY (no write permission), HIDDEN (a name starting with '.'),
// DIRECTORY, else NORMAL; INVALID_FILE_ATTRIBUTES when missing.
DECLSPEC_EXPORT DWORD GetFileAttributesW(LPCWSTR name);
// The process's current folder in Windows form; its length, or the room
// needed (with the terminator) when size is too small.
DECLSPEC_EXPORT DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);
DECLSPEC_EXPORT BOOL DeleteFileW(LPCWSTR name);
// One rename: with MOVEFILE_REPLACE_EXISTING an existing target is replaced
// in one step (never left half-written); without it an existing target is
// ERROR_ALREADY_EXISTS. Across file systems only with MOVEFILE_COPY_ALLOWED.
DECLSPEC_EXPORT BOOL MoveFileExW(LPCWSTR existing, LPCWSTR newName, DWORD flags);
// ERROR_FILE_EXISTS when failIfExists and the target exists.
DECLSPEC_EXPORT BOOL CopyFileW(LPCWSTR existing, LPCWSTR newName, BOOL failIfExists);
// One folder; ERROR_ALREADY_EXISTS, ERROR_PATH_NOT_FOUND for a missing parent.
DECLSPEC_EXPORT BOOL CreateDirectoryW(LPCWSTR name, LPSECURITY_ATTRIBUTES security);
// An empty folder; ERROR_DIR_NOT_EMPTY, ERROR_PATH_NOT_FOUND, ERROR_DIRECTORY for a file.
DECLSPEC_EXPORT BOOL RemoveDirectoryW(LPCWSTR name);
// FILE_ATTRIBUTE_READONLY takes the write permission away, NORMAL (or any
// other set without it) gives it back; the other attributes are not kept.
DECLSPEC_EXPORT BOOL SetFileAttributesW(LPCWSTR name, DWORD attributes);

// The entries of one folder whose names match the pattern's last part
// (Windows' wildcards: '*' and '?' without regard to case, "*.*" every
// name, "." and ".." included), in case-insensitive order.
// ERROR_FILE_NOT_FOUND when nothing matches, ERROR_PATH_NOT_FOUND for a
// missing folder; FindNextFileW fails with ERROR_NO_MORE_FILES at the end.
DECLSPEC_EXPORT HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
DECLSPEC_EXPORT BOOL FindNextFileW(HANDLE search, LPWIN32_FIND_DATAW data);
DECLSPEC_EXPORT BOOL FindClose(HANDLE search);

// The full path: a relative one taken from the current folder, "." and
// ".." parts resolved, a trailing separator kept; filePart (when given)
// points at the last part, or is null when the path ends in a separator.
// The length without terminator; when it does not fit, the size needed.
DECLSPEC_EXPORT DWORD GetFullPathNameW(LPCWSTR name, DWORD size, LPWSTR buffer, LPWSTR* filePart);

// TMPDIR (else /tmp) in Windows form with a trailing backslash. The length
// without terminator; when it does not fit, the size needed with it.
DECLSPEC_EXPORT DWORD GetTempPathW(DWORD size, LPWSTR buffer);

}  // extern "C"

// The next WriteFile (or write of a run-time file) of the process fails with
// the error, writing nothing; ERROR_SUCCESS withdraws the request.
void zarnFailNextFileWrite(DWORD error = ERROR_DISK_FULL);
// The same after `writes` more writes have succeeded, so that a file is
// left half-written.
void zarnFailFileWriteAfter(DWORD writes, DWORD error = ERROR_DISK_FULL);
// The next MoveFileExW of the process fails with the error, moving nothing.
void zarnFailNextFileRename(DWORD error = ERROR_ACCESS_DENIED);

// The file system's errno as kernel32's error code, the one mapping every
// stand-in tells a file's failure by (ERROR_WRITE_FAULT for what has none).
DWORD zarnWin32ErrorOfErrno(int error);
// The reverse, for the C run time's streams: EIO for what has no errno.
int zarnErrnoOfWin32Error(DWORD error);

// The path of a file or folder as the operating system names it, found as
// the calls above find it; for code that reads or writes files itself.
std::string zarnNativePath(const std::wstring& path);
// The full path of a file as the operating system names it
// ("/home/ann/Documents/a.plt"), to tell the user where a file went.
std::wstring zarnFullNativePath(const std::wstring& path);
// A name that may be a full path (a plot's document name, a plot stamp's
// field) as the operating system names it, to show it in a file or on a
// page: "\home\ann\a.dxf" and "C:\plans\a.dwg" become "/home/ann/a.dxf"
// and "/plans/a.dwg"; a name that is no full path ("Drawing1.dwg",
// "PDF.pc3", "(A) \ B") stays as it is.
std::wstring zarnNativeName(const std::wstring& name);
