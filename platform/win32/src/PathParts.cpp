// _wsplitpath_s, _wsplitpath and _wmakepath_s.
#include <win32/Strings.h>

#include <cerrno>
#include <cwchar>
#include <string>
#include <string_view>

namespace {

// The four pieces of a path as views into the caller's string, so the path must outlive them; a
// missing piece is an empty view.
struct Parts {
  std::wstring_view drive, dir, name, ext;
};

bool isPathSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Cuts drive, directory and extension off in turn: `C:\a.b\c.tar.gz` gives `C:`, `\a.b\`, `c.tar`
// and `.gz`. Separators stay with the directory and the dot with the extension.
Parts split(std::wstring_view path) {
  Parts parts;
  if (path.size() >= 2 && path[1] == L':') {
    parts.drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  size_t lastSeparator = path.find_last_of(L"\\/");
  if (lastSeparator != std::wstring_view::npos) {
    parts.dir = path.substr(0, lastSeparator + 1);
    path.remove_prefix(lastSeparator + 1);
  }
  // Searched after the directory is cut off, so a dot in a folder name can't start the extension.
  // A name like `.profile` becomes an empty name plus an extension.
  size_t dot = path.rfind(L'.');
  parts.name = path.substr(0, dot);
  if (dot != std::wstring_view::npos) parts.ext = path.substr(dot);
  return parts;
}

struct Target {
  wchar_t* buffer;
  size_t size;
  std::wstring_view text;
};

void clearAll(Target (&targets)[4]) {
  for (Target& t : targets)
    if (t.buffer && t.size > 0) t.buffer[0] = L'\0';
}

}  // namespace

errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir, size_t dirSize,
                      wchar_t* name, size_t nameSize, wchar_t* ext, size_t extSize) {
  Target targets[4] = {{drive, driveSize, {}}, {dir, dirSize, {}}, {name, nameSize, {}}, {ext, extSize, {}}};
  bool badArgument = !path;
  // A buffer and its size must be given together or left out together.
  for (const Target& t : targets)
    if ((t.buffer == nullptr) != (t.size == 0)) badArgument = true;
  if (badArgument) {
    clearAll(targets);
    return EINVAL;
  }
  Parts parts = split(path);
  targets[0].text = parts.drive;
  targets[1].text = parts.dir;
  targets[2].text = parts.name;
  targets[3].text = parts.ext;
  // The sizes are checked before the first copy, so a failure leaves the given buffers empty, not
  // partly filled.
  for (const Target& t : targets) {
    // Equal length fails too, as the terminator needs a place: `C:` takes a size of 3.
    if (t.buffer && t.text.size() >= t.size) {
      clearAll(targets);
      return ERANGE;
    }
  }
  for (const Target& t : targets) {
    if (!t.buffer) continue;
    std::wmemcpy(t.buffer, t.text.data(), t.text.size());
    t.buffer[t.text.size()] = L'\0';
  }
  return 0;
}

void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* name, wchar_t* ext) {
  Parts parts = split(path ? path : L"");
  Target targets[4] = {{drive, _MAX_DRIVE, parts.drive},
                       {dir, _MAX_DIR, parts.dir},
                       {name, _MAX_FNAME, parts.name},
                       {ext, _MAX_EXT, parts.ext}};
  for (const Target& t : targets) {
    if (!t.buffer) continue;
    // With no sizes passed, each buffer must hold its _MAX_ constant; longer text is cut to leave
    // room for the terminator.
    size_t length = t.text.size() < t.size ? t.text.size() : t.size - 1;
    std::wmemcpy(t.buffer, t.text.data(), length);
    t.buffer[length] = L'\0';
  }
}

errno_t _wmakepath_s(wchar_t* path, size_t size, const wchar_t* drive, const wchar_t* dir, const wchar_t* name,
                     const wchar_t* ext) {
  if (!path || size == 0) return EINVAL;
  // Joined apart from the output, so the pieces may point into path itself.
  std::wstring joined;
  if (drive && *drive) {
    joined += drive[0];
    joined += L':';
  }
  if (dir && *dir) {
    joined += dir;
    if (!isPathSeparator(joined.back())) joined += L'\\';
  }
  if (name) joined += name;
  if (ext && *ext) {
    if (*ext != L'.') joined += L'.';
    joined += ext;
  }
  if (joined.size() >= size) {
    path[0] = L'\0';
    return ERANGE;
  }
  std::wmemcpy(path, joined.c_str(), joined.size() + 1);
  return 0;
}
