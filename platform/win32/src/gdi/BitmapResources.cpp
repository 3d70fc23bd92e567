// Bitmaps of resource libraries: each a PNG file's bytes in the library's
// table (res/ResourceTable.h), read into a new bitmap.
#include <win32/Gdi.h>
#include <win32/LastError.h>
#include <win32/Resources.h>

#include <res/ResourceTable.h>

#include "../ModuleExports.h"

#include <cstdint>

namespace {

const ZarnBitmapEntry* findBitmapResource(HINSTANCE module, UINT id, DWORD* error) {
  auto tableOf = reinterpret_cast<const ZarnResourceTable* (*)()>(
      zwin32::moduleExport(module, "zarnResourceTable", error));
  if (!tableOf && *error != ERROR_PROC_NOT_FOUND) return nullptr;  // no such module
  *error = ERROR_RESOURCE_NAME_NOT_FOUND;
  const ZarnResourceTable* table = tableOf ? tableOf() : nullptr;
  if (!table || table->version < 2 || !table->bitmaps) return nullptr;
  for (size_t i = 0; i < table->bitmapCount; ++i)
    if (table->bitmaps[i].id == id) return &table->bitmaps[i];
  return nullptr;
}

}  // namespace

HBITMAP LoadBitmapW(HINSTANCE module, LPCWSTR name) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(name);
  if (value == 0 || value > 0xFFFF) {
    // Bitmaps are found by number only.
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  DWORD error = ERROR_SUCCESS;
  const ZarnBitmapEntry* entry = findBitmapResource(module, static_cast<UINT>(value), &error);
  if (!entry) {
    SetLastError(error);
    return nullptr;
  }
  HBITMAP bitmap = zarnLoadPngBytes(entry->png, entry->size);
  if (!bitmap) SetLastError(ERROR_INVALID_DATA);
  return bitmap;
}
