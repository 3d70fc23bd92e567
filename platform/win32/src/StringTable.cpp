#include <win32/LastError.h>
#include <win32/Resources.h>

#include <res/ResourceTable.h>

#include "ModuleExports.h"
#include "StringIndex.h"

#include <unistd.h>

#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <vector>

namespace {

const wchar_t* findString(HINSTANCE module, UINT id, DWORD* error) {
  const zwin32::StringIndex* strings = zwin32::moduleStrings(module, error);
  if (!strings) return nullptr;  // no such module
  *error = ERROR_RESOURCE_NAME_NOT_FOUND;
  return strings->find(id, GetUserDefaultUILanguage());
}

// The text after `name` when the variable is named so; null otherwise.
const char* valueIfNamed(const char* variable, const char* name) {
  while (*name)
    if (*variable++ != *name++) return nullptr;
  return variable;
}

// The first of ZARN_LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and
// not empty, each as getenv finds it, in one pass for the four names.
const char* languageSetting() {
  static constexpr const char* kNames[] = {"ZARN_LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG="};
  constexpr size_t kCount = sizeof kNames / sizeof kNames[0];
  const char* found[kCount] = {};
  for (char** entry = environ; entry && *entry; ++entry) {
    const char* variable = *entry;
    if (variable[0] != 'Z' && variable[0] != 'L') continue;
    for (size_t i = 0; i < kCount; ++i)
      if (!found[i] && (found[i] = valueIfNamed(variable, kNames[i]))) break;
  }
  for (const char* value : found)
    if (value && *value) return value;
  return "";
}

LANGID languageOf(const char* setting) {
  const bool chinese = (setting[0] == 'z' || setting[0] == 'Z') && (setting[1] == 'h' || setting[1] == 'H');
  return static_cast<LANGID>(chinese ? ZARN_LANGUAGE_CHINESE : ZARN_LANGUAGE_ENGLISH);
}

// Every text loaded asks for the language, and tests switch it between
// texts. setenv and unsetenv change the environment's list of variables
// (a variable set anew gets a new string), so the language is read again
// only when that list differs from the one it was read from: comparing the
// list costs less than reading every variable's name.
struct KnownLanguage {
  std::mutex mutex;
  std::vector<char*> environment;  // the list, with its terminating null
  LANGID language = 0;
};

bool sameEnvironment(const std::vector<char*>& known) {
  if (known.empty() || !environ) return false;
  for (size_t i = 0; i < known.size(); ++i) {
    if (environ[i] != known[i]) return false;
    if (!known[i]) return true;
  }
  return false;
}

}  // namespace

LANGID GetUserDefaultUILanguage() {
  static KnownLanguage& known = *new KnownLanguage;  // asked until exit
  std::lock_guard<std::mutex> lock(known.mutex);
  if (sameEnvironment(known.environment)) return known.language;
  known.language = languageOf(languageSetting());
  known.environment.clear();
  for (char** entry = environ; entry; ++entry) {
    known.environment.push_back(*entry);
    if (!*entry) break;
  }
  return known.language;
}

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size) {
  if (!buffer || size < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  DWORD error = ERROR_SUCCESS;
  const wchar_t* text = findString(module, id, &error);
  if (size == 0) {
    *reinterpret_cast<LPCWSTR*>(buffer) = text;
    if (!text) SetLastError(error);
    return text ? static_cast<int>(std::wcslen(text)) : 0;
  }
  if (!text) {
    buffer[0] = L'\0';
    SetLastError(error);
    return 0;
  }
  size_t length = std::wcslen(text);
  size_t copied = length < static_cast<size_t>(size) ? length : static_cast<size_t>(size) - 1;
  std::wmemcpy(buffer, text, copied);
  buffer[copied] = L'\0';
  return static_cast<int>(copied);
}
