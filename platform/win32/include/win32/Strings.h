#pragma once
// Wide-string helpers of the Windows C run time and of kernel32.
// Case-insensitive comparisons fold by Unicode lower case, whatever the
// current locale; lstrcmpiW compares that way too (Windows compares
// linguistically, which no caller of ours depends on).
#include <win32/Types.h>

#include <clocale>

#ifndef _TRUNCATE
#define _TRUNCATE (static_cast<size_t>(-1))
#endif
#ifndef STRUNCATE
#define STRUNCATE 80
#endif

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

extern "C" {

DECLSPEC_EXPORT int _wcsicmp(const wchar_t* a, const wchar_t* b);
DECLSPEC_EXPORT int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count);
DECLSPEC_EXPORT wchar_t* _wcsdup(const wchar_t* text);  // free() it; null stays null

// Numbers as the run time reads them: leading blanks, a sign, digits (for
// _wtof a decimal point and an exponent); whatever follows is ignored and
// no number reads as 0. Neither hex, nor "inf" or "nan". Integers saturate
// at the 32-bit limits (long is 32-bit on Windows).
DECLSPEC_EXPORT double _wtof(const wchar_t* text);
DECLSPEC_EXPORT int _wtoi(const wchar_t* text);
DECLSPEC_EXPORT long _wtol(const wchar_t* text);

DECLSPEC_EXPORT wchar_t* _wcslwr(wchar_t* text);
DECLSPEC_EXPORT wchar_t* _wcsupr(wchar_t* text);
// Letters and digits by their Unicode class, whatever the current locale:
// a Chinese ideograph is a letter, as on Windows.
DECLSPEC_EXPORT BOOL IsCharAlphaW(WCHAR ch);
DECLSPEC_EXPORT BOOL IsCharAlphaNumericW(WCHAR ch);

// 0 on success; EINVAL for a null or unterminated argument, ERANGE when the
// result does not fit (the destination is then left empty); STRUNCATE when
// wcsncpy_s with _TRUNCATE had to cut.
DECLSPEC_EXPORT errno_t wcscpy_s(wchar_t* dest, size_t size, const wchar_t* source);
DECLSPEC_EXPORT errno_t wcsncpy_s(wchar_t* dest, size_t size, const wchar_t* source, size_t count);
DECLSPEC_EXPORT errno_t wcscat_s(wchar_t* dest, size_t size, const wchar_t* source);

// Splits "D:\dir\name.ext" into "D:", "\dir\", "name", ".ext"; '/' counts as
// a separator too. A component pointer may be null with size 0. When a
// component does not fit, every component is left empty and ERANGE returned.
DECLSPEC_EXPORT errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir,
                                      size_t dirSize, wchar_t* name, size_t nameSize, wchar_t* ext,
                                      size_t extSize);
// The unchecked form: components are cut to the _MAX_ sizes.
DECLSPEC_EXPORT void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* name,
                                 wchar_t* ext);
// Joins the parts, adding ':' after the drive, '\' after the folder and '.'
// before the extension where missing.
DECLSPEC_EXPORT errno_t _wmakepath_s(wchar_t* path, size_t size, const wchar_t* drive, const wchar_t* dir,
                                     const wchar_t* name, const wchar_t* ext);

// setlocale with Windows locale names. "chs" (simplified Chinese) is a
// Chinese UTF-8 locale when the system has one, else "C.UTF-8". The name
// asked for is what a later query (locale null) answers, so code that saves
// and restores the locale by name gets back what it set.
DECLSPEC_EXPORT wchar_t* _wsetlocale(int category, const wchar_t* locale);

DECLSPEC_EXPORT int lstrlenW(LPCWSTR text);  // 0 for null
DECLSPEC_EXPORT LPWSTR lstrcpyW(LPWSTR dest, LPCWSTR source);
DECLSPEC_EXPORT int lstrcmpiW(LPCWSTR a, LPCWSTR b);

// kernel32's comparison: each count is the string's length, or -1 for a
// terminated string; NORM_IGNORECASE compares as _wcsicmp does, without it
// by code unit (other flags and the locale change nothing here). Answers
// CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN; 0 for a null string or
// a count below -1.
typedef DWORD LCID;
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_USER_DEFAULT 0x0400
#define NORM_IGNORECASE 0x00000001
#define CSTR_LESS_THAN 1
#define CSTR_EQUAL 2
#define CSTR_GREATER_THAN 3
DECLSPEC_EXPORT int CompareStringW(LCID locale, DWORD flags, LPCWSTR a, int countA, LPCWSTR b, int countB);

}  // extern "C"

template <size_t N>
errno_t wcscpy_s(wchar_t (&dest)[N], const wchar_t* source) {
  return wcscpy_s(dest, N, source);
}
template <size_t N>
errno_t wcsncpy_s(wchar_t (&dest)[N], const wchar_t* source, size_t count) {
  return wcsncpy_s(dest, N, source, count);
}
template <size_t N>
errno_t wcscat_s(wchar_t (&dest)[N], const wchar_t* source) {
  return wcscat_s(dest, N, source);
}
template <size_t D, size_t F, size_t N, size_t E>
errno_t _wsplitpath_s(const wchar_t* path, wchar_t (&drive)[D], wchar_t (&dir)[F], wchar_t (&name)[N],
                      wchar_t (&ext)[E]) {
  return _wsplitpath_s(path, drive, D, dir, F, name, N, ext, E);
}
template <size_t N>
errno_t _wmakepath_s(wchar_t (&path)[N], const wchar_t* drive, const wchar_t* dir, const wchar_t* name,
                     const wchar_t* ext) {
  return _wmakepath_s(path, N, drive, dir, name, ext);
}
