/*
 * Offers the printf family for wide text. The functions let formatWide build the whole text in a
 * string first, then apply their own rules for the size of the caller's buffer, for truncation and
 * for errno. The variants with "..." only wrap those that take a va_list.
 */
#include <win32/Format.h>

#include "FormatEngine.h"
#include "gdi/BuiltinFont.h"

#include <algorithm>
#include <cerrno>
#include <cwchar>

namespace {

constexpr size_t kWsprintfLimit = 1024;

// Takes the arguments that a caller has just rejected, so a null buffer or a size of 0 is accepted
// and ignored.
void clear(wchar_t* buffer, size_t size) {
  if (buffer && size > 0) buffer[0] = L'\0';
}

// The buffer must have room for length + 1 characters, and length must not exceed the text.
int copyOut(const std::wstring& text, wchar_t* buffer, size_t length) {
  std::wmemcpy(buffer, text.data(), length);
  buffer[length] = L'\0';
  return static_cast<int>(length);
}

}  // namespace

int vswprintf_s(wchar_t* buffer, size_t size, const wchar_t* format, va_list args) {
  if (!buffer || size == 0 || !format) {
    clear(buffer, size);
    errno = EINVAL;
    return -1;
  }
  std::wstring text;
  if (!zwin32::formatWide(text, format, args)) {
    clear(buffer, size);
    errno = EINVAL;
    return -1;
  }
  // Equal sizes fail too, as the terminator needs a place. Nothing is cut here: a text that does
  // not fit leaves an empty buffer.
  if (text.size() >= size) {
    clear(buffer, size);
    errno = ERANGE;
    return -1;
  }
  return copyOut(text, buffer, text.size());
}

int swprintf_s(wchar_t* buffer, size_t size, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  int written = vswprintf_s(buffer, size, format, args);
  va_end(args);
  return written;
}

// Both count and size limit the text, and a shortened text returns -1 although the buffer holds
// its beginning. With size 4 and the text "abcdef", _TRUNCATE stores "abc" and a count of 2 stores
// "ab", both returning -1; a count of 5 cannot fit, so the buffer is emptied and errno is ERANGE.
int _vsnwprintf_s(wchar_t* buffer, size_t size, size_t count, const wchar_t* format, va_list args) {
  if (!buffer || size == 0 || !format) {
    clear(buffer, size);
    errno = EINVAL;
    return -1;
  }
  std::wstring text;
  if (!zwin32::formatWide(text, format, args)) {
    clear(buffer, size);
    errno = EINVAL;
    return -1;
  }
  if (count == _TRUNCATE) {
    if (text.size() < size) return copyOut(text, buffer, text.size());
    copyOut(text, buffer, size - 1);
    return -1;
  }
  size_t kept = std::min(count, text.size());
  if (kept >= size) {
    clear(buffer, size);
    errno = ERANGE;
    return -1;
  }
  copyOut(text, buffer, kept);
  return kept == text.size() ? static_cast<int>(kept) : -1;
}

int _snwprintf_s(wchar_t* buffer, size_t size, size_t count, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  int written = _vsnwprintf_s(buffer, size, count, format, args);
  va_end(args);
  return written;
}

int _vscwprintf(const wchar_t* format, va_list args) {
  if (!format) {
    errno = EINVAL;
    return -1;
  }
  std::wstring text;
  if (!zwin32::formatWide(text, format, args)) {
    errno = EINVAL;
    return -1;
  }
  return static_cast<int>(text.size());
}

int _scwprintf(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  int length = _vscwprintf(format, args);
  va_end(args);
  return length;
}

// There is no size argument, so at most 1023 characters and a terminator are written. The result
// of formatWide is ignored: the text made before a bad conversion is still copied.
int wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args) {
  if (!buffer || !format) return 0;
  std::wstring text;
  zwin32::formatWide(text, format, args);
  return copyOut(text, buffer, std::min(text.size(), kWsprintfLimit - 1));
}

int wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  int written = wvsprintfW(buffer, format, args);
  va_end(args);
  return written;
}

// A null format gives an empty text, and a bad conversion ends the text where it stands.
std::wstring zarnFormatV(const wchar_t* format, va_list args) {
  std::wstring text;
  if (format) zwin32::formatWide(text, format, args);
  return text;
}

std::wstring zarnFormat(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring text = zarnFormatV(format, args);
  va_end(args);
  return text;
}

std::wstring zarnInColumns(const std::wstring& text, int width) {
  const bool left = width < 0;
  // Widened before the sign is changed, because the lowest int has no positive counterpart.
  const size_t wanted = static_cast<size_t>(left ? -static_cast<long long>(width) : width);
  size_t columns = 0;
  for (wchar_t c : text) columns += zgdi::isWideCharacter(c) ? 2 : 1;
  // Text is never cut. Two double-width characters fill 4 columns, so a width of -6 adds two
  // blanks after them.
  if (columns >= wanted) return text;
  const std::wstring blanks(wanted - columns, L' ');
  return left ? text + blanks : blanks + text;
}
