/*
 * Supplies message texts by id from the zarnres library, with a built-in text to fall back on, and
 * turns errno values into UTF-8 messages. An errno is looked up in a fixed table for its id and
 * English text, and the library's string is preferred over that text. Values outside the table are
 * left to the C library.
 */
#include <win32/HostLibraryText.h>
#include <win32/Module.h>
#include <win32/Resources.h>
#include <win32/Utf16.h>

#include <cerrno>
#include <cstring>

const wchar_t* zarnHostLibraryText(unsigned int id, const wchar_t* builtIn) {
  // Loaded on first use and kept to the end: programs that show no host
  // text never load it.
  static const HMODULE library = LoadLibraryW(L"zarnres");
  const wchar_t* found = nullptr;
  // With a length of 0, LoadStringW stores a pointer to the string instead of copying it, hence
  // the cast of found. A failed load stays null in the static and is not tried again, so each
  // later call returns builtIn.
  if (library && LoadStringW(library, id, reinterpret_cast<LPWSTR>(&found), 0) > 0 && found) return found;
  return builtIn;
}

std::string zarnSystemErrorText(int error) {
  // The English texts are the C library's own.
  struct Known {
    int error;
    unsigned id;
    const wchar_t* text;
  };
  static const Known kKnown[] = {
      {ENOENT, 41120, L"No such file or directory"},
      {EACCES, 41121, L"Permission denied"},
      {ENOSPC, 41122, L"No space left on device"},
      {EROFS, 41123, L"Read-only file system"},
      {EISDIR, 41124, L"Is a directory"},
      {ENOTDIR, 41125, L"Not a directory"},
      {EEXIST, 41126, L"File exists"},
      {ENAMETOOLONG, 41127, L"File name too long"},
      {EIO, 41128, L"Input/output error"},
      {EMFILE, 41129, L"Too many open files"},
      {EDQUOT, 41130, L"Disk quota exceeded"},
      {EFBIG, 41131, L"File too large"},
      {EPERM, 41132, L"Operation not permitted"},
      {EBUSY, 41133, L"Device or resource busy"},
      {ELOOP, 48507, L"Too many levels of symbolic links"},
      {ETXTBSY, 48508, L"Text file busy"},
      {EXDEV, 48509, L"Invalid cross-device link"},
      {ENOTEMPTY, 48510, L"Directory not empty"},
      {EINVAL, 48511, L"Invalid argument"},
      {ENXIO, 48512, L"No such device or address"},
      {ENODEV, 48513, L"No such device"},
      {ESTALE, 48514, L"Stale file handle"},
      {ENOMEM, 48515, L"Cannot allocate memory"},
      {EAGAIN, 48516, L"Resource temporarily unavailable"},
      {EOVERFLOW, 48517, L"Value too large for defined data type"},
      {ENFILE, 48518, L"Too many open files in system"},
      {EBADF, 48519, L"Bad file descriptor"},
      {EOPNOTSUPP, 48520, L"Operation not supported"},
  };
  for (const Known& known : kKnown)
    if (known.error == error) return zarnToUtf8(zarnHostLibraryText(known.id, known.text));
  // Copied into the returned string at once, since strerror may reuse its buffer.
  return std::strerror(error);
}
