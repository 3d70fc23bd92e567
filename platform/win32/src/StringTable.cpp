#include <win32/LastError.h>
#include <win32/Resources.h>

#include <res/ResourceTable.h>

#include "ModuleExports.h"

#include <cstdlib>
#include <cwchar>

namespace {

const wchar_t* findString(HINSTANCE module, UINT id, DWORD* error) {
  auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(
      zwin32::moduleExport(module, "zarnResourceTable", error));
  if (!tableOf && *error != ERROR_PROC_NOT_FOUND) return nullptr;  // no such module
  *error = ERROR_RESOURCE_NAME_NOT_FOUND;
  return zarnFindString(tableOf ? tableOf() : nullptr, id, GetUserDefaultUILanguage());
}

const char* languageSetting() {
  for (const char* name : {"ZARN_LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "";
}

}  // namespace

LANGID GetUserDefaultUILanguage() {
  const char* setting = languageSetting();
  const bool chinese = (setting[0] == 'z' || setting[0] == 'Z') && (setting[1] == 'h' || setting[1] == 'H');
  return static_cast<LANGID>(chinese ? ZARN_LANGUAGE_CHINESE : ZARN_LANGUAGE_ENGLISH);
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
