// _wsetlocale: setlocale under Windows locale names.
#include <win32/Strings.h>
#include <win32/Utf16.h>

#include "CaseFold.h"

#include <clocale>
#include <mutex>
#include <string>

namespace {

// The order must match kCategoryNames, and the length kCategoryCount: one index serves both arrays
// and LocaleNames::asked. LC_ALL is left out on purpose, so indexOf gives -1 for it.
const int kCategories[] = {LC_COLLATE, LC_CTYPE, LC_MONETARY, LC_NUMERIC, LC_TIME};
const wchar_t* const kCategoryNames[] = {L"LC_COLLATE", L"LC_CTYPE", L"LC_MONETARY", L"LC_NUMERIC", L"LC_TIME"};
constexpr int kCategoryCount = 5;

struct LocaleNames {
  std::mutex mutex;
  std::wstring asked[kCategoryCount];  // empty: never set through _wsetlocale
  // Kept here because callers receive a pointer into it; the next successful call overwrites it.
  std::wstring answer;                 // what the last call returned
};

LocaleNames& names() {
  static LocaleNames& instance = *new LocaleNames;  // outlives every static destructor
  return instance;
}

int indexOf(int category) {
  for (int i = 0; i < kCategoryCount; ++i)
    if (kCategories[i] == category) return i;
  return -1;
}

bool isChineseName(const std::wstring& name) {
  std::wstring lower = zwin32::lowerCase(name);
  // The rfind from position 0 is a prefix test: "Chinese_China.936" is lowered to
  // "chinese_china.936" and matches whatever code page follows.
  return lower == L"chs" || lower == L"chinese" || lower == L"chinese-simplified" ||
         lower.rfind(L"chinese_china", 0) == 0 || lower == L"zh-cn";
}

// Sets the category to the system locale standing for a Windows name.
bool applyName(int category, const std::wstring& name) {
  if (isChineseName(name)) {
    // Tried in order until the system accepts one; C.UTF-8 is the last resort where no Chinese
    // locale is installed.
    for (const char* candidate : {"zh_CN.UTF-8", "zh_CN.utf8", "C.UTF-8"})
      if (std::setlocale(category, candidate)) return true;
    return false;
  }
  return std::setlocale(category, zarnToUtf8(name).c_str()) != nullptr;
}

std::wstring currentName(LocaleNames& state, int index) {
  // Answers with the name the caller used, not the system's: after a successful "chs" the answer
  // is "chs", though the locale set may be zh_CN.UTF-8.
  if (!state.asked[index].empty()) return state.asked[index];
  const char* system = std::setlocale(kCategories[index], nullptr);
  return system ? zarnFromUtf8(system) : L"C";
}

// One name when the five categories agree, otherwise a list such as
// "LC_COLLATE=C;LC_CTYPE=chs;LC_MONETARY=C;LC_NUMERIC=C;LC_TIME=C", which applyComposite can read
// back.
std::wstring allName(LocaleNames& state) {
  std::wstring first = currentName(state, 0);
  bool same = true;
  for (int i = 1; i < kCategoryCount; ++i) same = same && currentName(state, i) == first;
  if (same) return first;
  std::wstring composite;
  for (int i = 0; i < kCategoryCount; ++i) {
    if (i) composite += L';';
    composite += std::wstring(kCategoryNames[i]) + L'=' + currentName(state, i);
  }
  return composite;
}

// "LC_COLLATE=C;LC_CTYPE=chs;..." as a query of LC_ALL answers it.
bool applyComposite(LocaleNames& state, const std::wstring& composite) {
  size_t start = 0;
  while (start < composite.size()) {
    size_t end = composite.find(L';', start);
    if (end == std::wstring::npos) end = composite.size();
    std::wstring part = composite.substr(start, end - start);
    size_t equals = part.find(L'=');
    int index = -1;
    for (int i = 0; i < kCategoryCount && equals != std::wstring::npos; ++i)
      if (part.compare(0, equals, kCategoryNames[i]) == 0) index = i;
    // A part without an equals sign skips the search above, so it is refused here just like an
    // unknown category name.
    if (index < 0) return false;
    std::wstring name = part.substr(equals + 1);
    if (!applyName(kCategories[index], name)) return false;
    // Recorded part by part, so the names still match the categories already changed when a later
    // part fails.
    state.asked[index] = name;
    start = end + 1;
  }
  return true;
}

}  // namespace

wchar_t* _wsetlocale(int category, const wchar_t* locale) {
  LocaleNames& state = names();
  std::lock_guard<std::mutex> lock(state.mutex);
  int index = indexOf(category);
  // Past this check an index of -1 means LC_ALL, and the code below uses index only for other
  // categories.
  if (category != LC_ALL && index < 0) return nullptr;
  if (locale && category == LC_ALL && std::wstring(locale).find(L'=') != std::wstring::npos) {
    if (!applyComposite(state, locale)) return nullptr;
  } else if (locale) {
    std::wstring name = locale;
    if (!applyName(category, name)) return nullptr;
    // An empty entry in asked means "never set", so the name the system chose is stored instead.
    if (name.empty()) {  // the user's default: answer with the system's name for it
      const char* system = std::setlocale(category, nullptr);
      name = system ? zarnFromUtf8(system) : L"C";
    }
    if (category == LC_ALL) {
      for (std::wstring& asked : state.asked) asked = name;
    } else {
      state.asked[index] = name;
    }
  }
  // A null locale changes nothing and comes straight here, as a query.
  state.answer = category == LC_ALL ? allName(state) : currentName(state, index);
  return &state.answer[0];
}
