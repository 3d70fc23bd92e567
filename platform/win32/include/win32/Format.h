#pragma once
// Formatting with the semantics of the Windows C run time that the system's
// format strings are written for, so they are used as they stand:
//  - in a wide format %s and %c take wide strings and characters, %S and %C
//    narrow ones (UTF-8); %ls/%ws and %hs/%hc say it explicitly;
//  - %ld and %I32d are 32-bit, %I64d, %lld and %jd 64-bit, %Id/%zd pointer-sized;
//  - doubles carry at most 17 significant digits, then zeros
//    ("%.20f" of 0.1 is "0.10000000000000000000"), and round half away from
//    zero on those digits;
//  - exponents have three digits ("1.000000e+003"), as the run time the
//    system was built with prints them;
//  - infinities and NaNs print as that run time prints them: "1.#INF00",
//    "-1.#INF00", "1.#QNAN0", and "-1.#IND00" for the indefinite NaN
//    (the one 0.0/0.0 makes); a precision shorter than the text cuts it
//    with the same rounding as digits, hence the run time's "1.#J" for "%.2f";
//  - %p is 16 upper-case hex digits; a null %s argument prints "(null)";
//    strings pad with zeros under the '0' flag.
// A conversion the run time rejects (%n, an unknown letter) fails the call.
#include <win32/Types.h>

#include <cstdarg>
#include <string>

#ifndef _TRUNCATE
#define _TRUNCATE (static_cast<size_t>(-1))
#endif

extern "C" {

// Writes into buffer (size in characters, terminator included) and returns the
// characters written. When the text does not fit, buffer is left empty and the
// result is -1 (errno ERANGE) where Windows would call its invalid-parameter
// handler; a bad argument or format gives -1 and errno EINVAL.
DECLSPEC_EXPORT int swprintf_s(wchar_t* buffer, size_t size, const wchar_t* format, ...);
DECLSPEC_EXPORT int vswprintf_s(wchar_t* buffer, size_t size, const wchar_t* format, va_list args);

// At most count characters (or as many as fit with _TRUNCATE). Truncation
// keeps what fits and returns -1; when count itself does not fit the buffer
// the buffer is left empty and -1 returned (errno ERANGE).
DECLSPEC_EXPORT int _snwprintf_s(wchar_t* buffer, size_t size, size_t count, const wchar_t* format,
                                 ...);
DECLSPEC_EXPORT int _vsnwprintf_s(wchar_t* buffer, size_t size, size_t count,
                                  const wchar_t* format, va_list args);

// The number of characters the text needs, terminator excluded; -1 on a bad format.
DECLSPEC_EXPORT int _scwprintf(const wchar_t* format, ...);
DECLSPEC_EXPORT int _vscwprintf(const wchar_t* format, va_list args);

// Windows limits these to 1024 characters, terminator included; longer text
// is cut there. The same conversions as swprintf_s (Windows' own has no
// floating point; nothing of ours relies on that gap).
DECLSPEC_EXPORT int wsprintfW(LPWSTR buffer, LPCWSTR format, ...);
DECLSPEC_EXPORT int wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args);

}  // extern "C"

// The formatter behind CString::Format and OdString::format. A bad
// conversion ends the text where it stands.
std::wstring zarnFormatV(const wchar_t* format, va_list args);
std::wstring zarnFormat(const wchar_t* format, ...);

// The text padded with spaces to a column of the command line as "%*s" pads
// it (a negative width left-aligns, as "%-*s"), but counted in the columns a
// fixed-pitch font gives it, where an East Asian wide character takes two:
// Chinese names and labels line up with their rows. Longer text stays whole.
std::wstring zarnInColumns(const std::wstring& text, int width);

// Array forms as the Windows headers offer them to C++.
template <size_t N>
int swprintf_s(wchar_t (&buffer)[N], const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  int written = vswprintf_s(buffer, N, format, args);
  va_end(args);
  return written;
}

template <size_t N>
int vswprintf_s(wchar_t (&buffer)[N], const wchar_t* format, va_list args) {
  return vswprintf_s(buffer, N, format, args);
}

template <size_t N>
int _snwprintf_s(wchar_t (&buffer)[N], size_t count, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  int written = _vsnwprintf_s(buffer, N, count, format, args);
  va_end(args);
  return written;
}
