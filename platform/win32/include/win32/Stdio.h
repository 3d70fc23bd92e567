#pragma once
// The C run time's files for wide text, with Windows' semantics:
// _wfopen opens through the file layer (win32/Files.h; shared for reading
// and writing, as the run time opens), and in text mode (the default, or
// "t") each line feed is written as carriage return and line feed and read
// back as one line feed; "b" writes bytes as they come. Wide text is
// written in the process's narrow code page, UTF-8. "a" appends every write
// at the end. The stream is a real FILE: fclose, fputs and fflush work on
// it; fputws and fwprintf, which glibc gives other meanings for such a
// stream, are taken over here by name (include this header after the
// standard ones, and call them unqualified).
#include <win32/Format.h>
#include <win32/Types.h>

#include <cstdio>
#include <cwchar>
#include <string>

// Null with errno (and GetLastError) set when the file cannot be opened or
// the mode is not one of "r", "w", "a" with "+", "t", "b".
FILE* _wfopen(const wchar_t* path, const wchar_t* mode);

// 0 when the file or folder exists and allows the mode (0 exists, 2 write,
// 4 read, 6 both); -1 with errno (ENOENT, EACCES, EINVAL) otherwise.
int _waccess(const wchar_t* path, int mode);

// For a stream of _wfopen: the text in UTF-8; a non-negative value, or
// WEOF when the write fails. Any other stream gets glibc's fputws.
int zarnFputws(const wchar_t* text, FILE* file);

// The Windows run time's formatting (win32/Format.h) written with
// zarnFputws; the characters written, or -1.
template <class... Args>
int zarnFwprintf(FILE* file, const wchar_t* format, Args... args) {
  if (!format) return -1;
  const std::wstring text = zarnFormat(format, args...);
  return zarnFputws(text.c_str(), file) < 0 ? -1 : static_cast<int>(text.size());
}

#define fputws zarnFputws
#define fwprintf zarnFwprintf
