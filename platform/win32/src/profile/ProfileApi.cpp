// The profile calls over ProfileText and the file layer.
#include "ProfileText.h"

#include "../files/FilePaths.h"

#include <win32/AtomicFile.h>
#include <win32/Files.h>
#include <win32/Profile.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <cwctype>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <time.h>

using namespace zwin32;

namespace {

std::atomic<unsigned long long> profileFileReads{0};

// The file's bytes; false (last error set) when it cannot be read. A
// missing file reads as empty with ERROR_FILE_NOT_FOUND.
bool readFileBytes(LPCWSTR fileName, std::string& bytes, bool& missing) {
  bytes.clear();
  missing = false;
  HANDLE file = CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    missing = error == ERROR_FILE_NOT_FOUND;
    SetLastError(error);
    return missing;
  }
  ++profileFileReads;
  char chunk[65536];
  DWORD read = 0;
  bool ok = true;
  while ((ok = ReadFile(file, chunk, sizeof chunk, &read, nullptr) != FALSE) && read > 0) bytes.append(chunk, read);
  const DWORD error = GetLastError();
  CloseHandle(file);
  SetLastError(ok ? ERROR_SUCCESS : error);
  return ok;
}

// What tells a file's versions apart: a write by rename gives a new file,
// one in place a new time of change.
struct ProfileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const ProfileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
  }
};

// Whether the file's last change lies far enough before that time that any
// later change has a later stamp.
bool settledBefore(const ProfileStamp& stamp, const timespec& time) {
  constexpr long long kSettledNanoseconds = 20'000'000;
  auto nanoseconds = [](const timespec& at) {
    return static_cast<long long>(at.tv_sec) * 1'000'000'000LL + at.tv_nsec;
  };
  const long long latest = std::max(nanoseconds(stamp.modified), nanoseconds(stamp.changed));
  return nanoseconds(time) - latest > kSettledNanoseconds;
}

bool stampOf(const std::string& nativePath, ProfileStamp& stamp) {
  struct stat info {};
  if (stat(nativePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modified = info.st_mtim;
  stamp.changed = info.st_ctim;
  return true;
}

// The profiles read last, parsed, each with the stamp its file had: a
// reader asking a file for one value after another (a sheet list, a paper
// file) reads and parses it once, not once a value. A file whose stamp
// changed, or that a write here replaced, is read again.
class ParsedProfiles {
 public:
  std::shared_ptr<const ProfileText> get(LPCWSTR fileName) {
    const std::string path = toNativePath(fileName);
    ProfileStamp stamp;
    const bool stamped = stampOf(path, stamp);
    if (stamped) {
      std::lock_guard<std::mutex> lock(m_mutex);
      for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->path != path) continue;
        if (it->stamp == stamp) {
          m_entries.splice(m_entries.begin(), m_entries, it);
          SetLastError(ERROR_SUCCESS);
          return it->text;
        }
        m_entries.erase(it);
        break;
      }
    }
    timespec started{};
    clock_gettime(CLOCK_REALTIME, &started);
    std::string bytes;
    bool missing = false;
    const bool read = readFileBytes(fileName, bytes, missing);
    const DWORD error = GetLastError();
    auto text = std::make_shared<const ProfileText>(read ? ProfileText::fromBytes(bytes) : ProfileText());
    // Kept only when the file did not change while it was read, and last
    // changed well before: the file system stamps times by the clock's
    // tick, and a write in place within the tick of the one read would
    // leave the stamp as it was.
    ProfileStamp after;
    if (read && !missing && stamped && settledBefore(stamp, started) && stampOf(path, after) && after == stamp) {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_entries.push_front(Entry{path, stamp, text});
      if (m_entries.size() > kKept) m_entries.pop_back();
    }
    SetLastError(missing ? ERROR_FILE_NOT_FOUND : error);
    return text;
  }

  void forget(LPCWSTR fileName) {
    const std::string path = toNativePath(fileName);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.remove_if([&path](const Entry& entry) { return entry.path == path; });
  }

 private:
  static constexpr size_t kKept = 16;
  struct Entry {
    std::string path;
    ProfileStamp stamp;
    std::shared_ptr<const ProfileText> text;
  };
  std::mutex m_mutex;
  std::list<Entry> m_entries;  // the latest used first
};

ParsedProfiles& parsedProfiles() {
  static ParsedProfiles* profiles = new ParsedProfiles;  // used until the process ends
  return *profiles;
}

std::shared_ptr<const ProfileText> readProfile(LPCWSTR fileName) {
  if (!fileName) return std::make_shared<const ProfileText>();
  return parsedProfiles().get(fileName);
}

// A temporary file beside the target, then one rename over it. As on
// Windows, a read-only profile is not written.
bool replaceFile(LPCWSTR fileName, const std::string& bytes) {
  const std::string target = toNativePath(fileName);
  if (isReadOnlyFile(target)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  const std::wstring temporary = std::wstring(fileName) + L".~tmp";
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Before it holds anything: a private profile stays private.
  chmod(toNativePath(temporary).c_str(), permissionsFor(target));
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE;
  ok = FlushFileBuffers(file) && ok;
  DWORD error = GetLastError();
  CloseHandle(file);
  if (ok) {
    ok = MoveFileExW(temporary.c_str(), fileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    error = GetLastError();
  }
  if (!ok) {
    DeleteFileW(temporary.c_str());
    SetLastError(error);
  }
  return ok;
}

// A value: cut to size - 1 characters.
DWORD copyValue(const std::wstring& value, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  const size_t length = value.size() < size ? value.size() : size - 1;
  std::wmemcpy(buffer, value.c_str(), length);
  buffer[length] = L'\0';
  if (length < value.size()) SetLastError(ERROR_MORE_DATA);
  return static_cast<DWORD>(length);
}

// Names, each followed by a terminator, then one more; cut to size - 2
// characters and two terminators.
DWORD copyList(const std::vector<std::wstring>& names, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  std::wstring list;
  for (const std::wstring& name : names) {
    list += name;
    list += L'\0';
  }
  if (list.size() + 1 <= size) {
    std::wmemcpy(buffer, list.c_str(), list.size());
    buffer[list.size()] = L'\0';
    if (list.empty() && size > 1) buffer[1] = L'\0';
    return static_cast<DWORD>(list.size());
  }
  if (size < 2) {
    buffer[0] = L'\0';
    return 0;
  }
  std::wmemcpy(buffer, list.c_str(), size - 2);
  buffer[size - 2] = L'\0';
  buffer[size - 1] = L'\0';
  SetLastError(ERROR_MORE_DATA);
  return size - 2;
}

std::wstring trimmedDefault(LPCWSTR defaultValue) {
  std::wstring text = defaultValue ? defaultValue : L"";
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\t')) text.pop_back();
  return text;
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName) {
  const std::shared_ptr<const ProfileText> parsed = readProfile(fileName);
  const ProfileText& text = *parsed;
  const DWORD error = GetLastError();
  DWORD copied = 0;
  if (!section) {
    copied = copyList(text.sectionNames(), buffer, size);
  } else if (!key) {
    copied = copyList(text.keysOf(section), buffer, size);
  } else {
    std::wstring value;
    if (!text.value(section, key, value)) value = trimmedDefault(defaultValue);
    SetLastError(error);
    copied = copyValue(value, buffer, size);
  }
  return copied;
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT_PTR defaultValue, LPCWSTR fileName) {
  std::wstring value;
  if (!section || !key || !readProfile(fileName)->value(section, key, value)) return static_cast<UINT>(defaultValue);
  const wchar_t* at = value.c_str();
  const bool negative = *at == L'-';
  if (*at == L'-' || *at == L'+') ++at;
  // Counted in 32 bits that wrap, as the answer is: a number typed longer
  // than any integer does not overflow.
  UINT number = 0;
  for (; *at >= L'0' && *at <= L'9'; ++at) number = number * 10u + static_cast<UINT>(*at - L'0');
  return negative ? 0u - number : number;
}

DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR fileName) {
  return copyList(readProfile(fileName)->sectionNames(), buffer, size);
}

DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR fileName) {
  if (!section) {
    copyList({}, buffer, size);
    return 0;
  }
  return copyList(readProfile(fileName)->entriesOf(section), buffer, size);
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
  if (!section || !fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  parsedProfiles().forget(fileName);
  std::string bytes;
  bool missing = false;
  if (!readFileBytes(fileName, bytes, missing)) return FALSE;
  ProfileText text = ProfileText::fromBytes(bytes);
  if (!key)
    text.deleteSection(section);
  else if (!value)
    text.deleteKey(section, key);
  else
    text.setValue(section, key, value);
  if (!replaceFile(fileName, text.toBytes())) return FALSE;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

unsigned long long zarnProfileFileReads() { return profileFileReads; }
