#include <plotbay/DriverList.h>

#include <win32/Profile.h>

#include <algorithm>
#include <vector>

namespace {

// The file's section list, each name with its terminator, and the final one.
std::vector<wchar_t> sectionList(const wchar_t* listFile) {
  std::vector<wchar_t> names(256);
  for (;;) {
    const DWORD copied = GetPrivateProfileSectionNamesW(names.data(), static_cast<DWORD>(names.size()), listFile);
    // A cut list answers size - 2; anything shorter is whole.
    if (copied + 2 < names.size()) {
      names.resize(copied + 1);  // the names and the list's own terminator
      return names;
    }
    names.resize(names.size() * 2);
  }
}

}  // namespace

int HT_ListCloseDriver(wchar_t* buffer, int length, const wchar_t* listFile) {
  const std::vector<wchar_t> names = listFile ? sectionList(listFile) : std::vector<wchar_t>(1, L'\0');
  if (!buffer) return static_cast<int>(names.size());
  if (length <= 0) return 0;
  if (static_cast<size_t>(length) >= names.size()) {
    std::copy(names.begin(), names.end(), buffer);
    return static_cast<int>(names.size());
  }
  // Cut as Windows cuts a list: two terminators at the end of the buffer.
  if (length == 1) {
    buffer[0] = L'\0';
    return 1;
  }
  std::copy(names.begin(), names.begin() + (length - 2), buffer);
  buffer[length - 2] = L'\0';
  buffer[length - 1] = L'\0';
  return length;
}
