#include <win32/LastError.h>
#include <win32/Resources.h>

#include <res/ResourceTable.h>

#include "ModuleExports.h"

#include <cwchar>

namespace {

const wchar_t* findString(HINSTANCE module, UINT id, DWORD* error) {
  auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(
      zwin32::moduleExport(module, "zarnResourceTable", error));
  if (!tableOf && *error != ERROR_PROC_NOT_FOUND) return nullptr;  // no such module
  *error = ERROR_RESOURCE_NAME_NOT_FOUND;
  const ZarnResourceTable* table = tableOf ? tableOf() : nullptr;
  if (!table || table->version < 1) return nullptr;
  for (size_t i = 0; i < table->stringCount; ++i) {
    const ZarnStringEntry& entry = table->strings[i];
    if (entry.id == id) return entry.text && *entry.text ? entry.text : nullptr;
  }
  return nullptr;
}

}  // namespace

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
