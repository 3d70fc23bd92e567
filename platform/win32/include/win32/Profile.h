#pragma once
// Profile (INI) files with kernel32's semantics:
//   - section and key names compare without regard to case; blanks around
//     names and values are dropped, as are quotes around a whole value;
//   - lines starting with ';' are comments; a key before any section
//     belongs to none and is never found;
//   - a missing key (or file) answers the default;
//   - a buffer too small is cut as Windows cuts it: a value to size - 1
//     characters (answering size - 1), a list of names or lines to
//     size - 2 characters and two terminators (answering size - 2);
//   - a null value deletes the key, a null key the whole section.
// A file that begins with the UTF-16LE byte-order mark is read and written
// in UTF-16LE, any other as UTF-8 (a UTF-8 mark is kept); a new file is
// UTF-8. A write replaces the file in one step (a temporary file beside it,
// then a rename), so a failed write leaves it as it was. The files are read
// and written through win32/Files.h.
#include <win32/Types.h>

extern "C" {

// section null: the section names; key null: the section's keys; each name
// followed by a terminator and the list by another. Otherwise the value or
// the default (null: empty). Answers the characters copied, terminators
// excepted.
DECLSPEC_EXPORT DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue,
                                               LPWSTR buffer, DWORD size, LPCWSTR fileName);
// The value's leading decimal number (a sign allowed); the default when the
// key is missing, 0 when the value holds no number.
DECLSPEC_EXPORT UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT_PTR defaultValue,
                                           LPCWSTR fileName);
DECLSPEC_EXPORT DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR fileName);
// Every "key=value" line of the section (blanks around both dropped), each
// followed by a terminator, the list by another.
DECLSPEC_EXPORT DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR fileName);
// Sets, adds (at the end of the section, or in a new section at the end of
// the file) or deletes as above. FALSE with GetLastError when the file
// cannot be read or written.
DECLSPEC_EXPORT BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);

}  // extern "C"

extern "C" {

// A structure as a value: its bytes in two upper-case hex digits each,
// then one more byte, the sum of the bytes modulo 256. Reading checks both:
// a value of another length or with another sum answers FALSE and leaves
// the buffer alone. A null structure deletes the key.
DECLSPEC_EXPORT BOOL GetPrivateProfileStructW(LPCWSTR section, LPCWSTR key, LPVOID structure, UINT size,
                                              LPCWSTR fileName);
DECLSPEC_EXPORT BOOL WritePrivateProfileStructW(LPCWSTR section, LPCWSTR key, LPCVOID structure, UINT size,
                                                LPCWSTR fileName);

}  // extern "C"

// How many times a profile file was read from disk: the calls keep the
// files they read last, parsed, until the file's time stamp changes or a
// write here replaces it. Readers' tests bound their reads with it.
DECLSPEC_EXPORT unsigned long long zarnProfileFileReads();
