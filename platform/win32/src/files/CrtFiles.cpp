// _wfopen's streams: glibc FILEs whose reads and writes go through a file
// handle, translating line ends in text mode.
#include "FileErrors.h"

#include <win32/Files.h>
#include <win32/Utf16.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <mutex>
#include <set>
#include <string>

FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
int zarnFputws(const wchar_t* text, FILE* file);

namespace {

// The cookie glibc passes to the callbacks below, one for each open FILE. _wfopen makes it and
// closeStream deletes it.
struct Stream {
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool text = true;
  bool append = false;
  bool pendingCarriageReturn = false;  // read at the end of the last chunk
  // Lets closeStream find its entry in ourStreams; known only once fopencookie has returned.
  FILE* file = nullptr;
};

std::mutex& streamLock() {
  static std::mutex lock;
  return lock;
}

// The open FILEs made by _wfopen, by which zarnFputws tells them from other FILEs. Use it only
// while holding streamLock.
std::set<FILE*>& ourStreams() {
  static std::set<FILE*> streams;
  return streams;
}

// Returns the count of bytes glibc passed in, not of those sent to the handle. In text mode "a\nb"
// goes out as 4 bytes but is answered with 3, since glibc measures progress in its own bytes.
ssize_t writeStream(void* cookie, const char* bytes, size_t size) {
  auto* stream = static_cast<Stream*>(cookie);
  std::string out;
  // Room for one line end in eight bytes; only an estimate, as the string grows when there are
  // more.
  out.reserve(size + size / 8);
  for (size_t i = 0; i < size; ++i) {
    if (stream->text && bytes[i] == '\n') out += '\r';
    out += bytes[i];
  }
  // Reads, seeks or another writer may have moved the end or the file pointer since the last
  // write, so append mode goes to the end before each one.
  if (stream->append) {
    LARGE_INTEGER none{};
    SetFilePointerEx(stream->handle, none, nullptr, FILE_END);
  }
  DWORD written = 0;
  if (!WriteFile(stream->handle, out.data(), static_cast<DWORD>(out.size()), &written, nullptr)) {
    errno = zarnErrnoOfWin32Error(GetLastError());
    return 0;  // glibc's cookie streams take 0 as the failure of a write
  }
  return static_cast<ssize_t>(size);
}

// In text mode a carriage return followed by a line feed is reduced to the line feed, even across
// two chunks: "a\r" then "\nb" come out as "a" and "\nb".
ssize_t readStream(void* cookie, char* bytes, size_t size) {
  auto* stream = static_cast<Stream*>(cookie);
  // A carriage return at the end of a chunk waits for the next one, so a
  // chunk can translate to nothing; 0 would mean the end, so read on.
  std::string out;
  while (out.empty()) {
    std::string raw(size, '\0');
    DWORD read = 0;
    if (!ReadFile(stream->handle, &raw[0], static_cast<DWORD>(size), &read, nullptr)) {
      errno = zarnErrnoOfWin32Error(GetLastError());
      return -1;
    }
    raw.resize(read);
    if (!stream->text) {
      out = raw;
      break;
    }
    if (stream->pendingCarriageReturn) {
      stream->pendingCarriageReturn = false;
      // The byte held back was a lone carriage return unless a line feed follows, so it is given
      // out after all. An empty chunk means the file ended right after it.
      if (raw.empty() || raw[0] != '\n') out += '\r';
    }
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\r' && i + 1 == raw.size()) {
        stream->pendingCarriageReturn = true;
        continue;
      }
      if (raw[i] == '\r' && raw[i + 1] == '\n') continue;
      out += raw[i];
    }
    // A carriage return released just above is still returned by this call; the next call then
    // finds nothing and reports the end with 0.
    if (raw.empty()) break;  // the end of the file
  }
  out.copy(bytes, out.size());
  return static_cast<ssize_t>(out.size());
}

// Positions are bytes of the file itself, before any translation. glibc expects the resulting
// absolute position back through offset.
int seekStream(void* cookie, off64_t* offset, int whence) {
  auto* stream = static_cast<Stream*>(cookie);
  LARGE_INTEGER distance{};
  distance.QuadPart = *offset;
  LARGE_INTEGER position{};
  const DWORD method = whence == SEEK_SET ? FILE_BEGIN : whence == SEEK_CUR ? FILE_CURRENT : FILE_END;
  if (!SetFilePointerEx(stream->handle, distance, &position, method)) {
    errno = EINVAL;
    return -1;
  }
  // A held carriage return belongs to the place the stream has just left and must not be joined to
  // bytes read elsewhere.
  stream->pendingCarriageReturn = false;
  *offset = position.QuadPart;
  return 0;
}

int closeStream(void* cookie) {
  auto* stream = static_cast<Stream*>(cookie);
  {
    std::lock_guard<std::mutex> lock(streamLock());
    // The entry goes while the FILE still exists. Afterwards glibc may reuse the address for an
    // unrelated FILE, which zarnFputws would then take for one of ours.
    ourStreams().erase(stream->file);
  }
  const BOOL closed = CloseHandle(stream->handle);
  // The cookie is freed even if the handle fails to close, as no callback runs for this stream
  // again.
  delete stream;
  return closed ? 0 : -1;
}

}  // namespace

FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
  if (!path || !mode || !*path) {
    errno = EINVAL;
    return nullptr;
  }
  const wchar_t kind = mode[0];
  // Flags may come in either order: "r+b" and "rb+" both give update and binary.
  bool update = false, binary = false;
  for (const wchar_t* flag = mode + 1; *flag; ++flag) {
    if (*flag == L'+') update = true;
    else if (*flag == L'b') binary = true;
  }
  DWORD access = 0, disposition = 0;
  // 'r' needs an existing file, 'w' creates or empties it, and 'a' creates it or keeps its
  // content. A '+' adds the other direction of access.
  switch (kind) {
    case L'r':
      access = GENERIC_READ | (update ? GENERIC_WRITE : 0);
      disposition = OPEN_EXISTING;
      break;
    case L'w':
      access = GENERIC_WRITE | (update ? GENERIC_READ : 0);
      disposition = CREATE_ALWAYS;
      break;
    case L'a':
      access = GENERIC_WRITE | (update ? GENERIC_READ : 0);
      disposition = OPEN_ALWAYS;
      break;
    default:
      errno = EINVAL;
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
  // Unknown flags are refused before CreateFileW runs, so a bad mode cannot create or empty a
  // file. 't' is accepted without effect because text is the default.
  for (const wchar_t* flag = mode + 1; *flag; ++flag) {
    if (*flag != L'+' && *flag != L'b' && *flag != L't') {
      errno = EINVAL;
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  const HANDLE handle =
      CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = zarnErrnoOfWin32Error(GetLastError());
    return nullptr;
  }
  auto* stream = new Stream;
  stream->handle = handle;
  stream->text = !binary;
  stream->append = kind == L'a';
  cookie_io_functions_t functions{};
  if (access & GENERIC_READ) functions.read = readStream;
  if (access & GENERIC_WRITE) functions.write = writeStream;
  functions.seek = seekStream;
  functions.close = closeStream;
  // No 'b' is passed on, because the callbacks do the translating according to Stream::text.
  const char* cookieMode = kind == L'r' ? (update ? "r+" : "r") : kind == L'w' ? (update ? "w+" : "w") : (update ? "a+" : "a");
  FILE* file = fopencookie(stream, cookieMode, functions);
  if (!file) {
    // closeStream will not run for a FILE that was never made, so handle and cookie are released
    // here.
    CloseHandle(handle);
    delete stream;
    return nullptr;
  }
  // Writes unbuffered, so that a failing write fails the call that made it.
  if (access & GENERIC_WRITE) setvbuf(file, nullptr, _IONBF, 0);
  std::lock_guard<std::mutex> lock(streamLock());
  stream->file = file;
  ourStreams().insert(file);
  return file;
}

// Text for our streams is written as UTF-8 bytes, which pass through writeStream and get its line
// ends. std::fputws would turn the stream wide and encode by the current locale, so only other
// FILEs go there.
int zarnFputws(const wchar_t* text, FILE* file) {
  if (!text || !file) {
    errno = EINVAL;
    return WEOF;
  }
  {
    std::lock_guard<std::mutex> lock(streamLock());
    if (!ourStreams().count(file)) return std::fputws(text, file);
  }
  const std::string bytes = zarnToUtf8(text);
  if (bytes.empty()) return 0;
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : WEOF;
}
