// Resources kept in their Windows binary form in a library's table
// (res/ResourceTable.h): menu templates, toolbars and the like.
#include <win32/LastError.h>
#include <win32/Resources.h>

#include <res/ResourceTable.h>

#include "ModuleExports.h"

#include <cstdint>

namespace {

bool numberOf(LPCWSTR name, unsigned* number) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(name);
  if (value == 0 || value > 0xFFFF) return false;
  *number = static_cast<unsigned>(value);
  return true;
}

}  // namespace

HRSRC FindResourceW(HINSTANCE module, LPCWSTR name, LPCWSTR type) {
  DWORD error = ERROR_SUCCESS;
  auto tableOf =
      reinterpret_cast<const ZarnResourceTable* (*)()>(zwin32::moduleExport(module, "zarnResourceTable", &error));
  if (!tableOf && error != ERROR_PROC_NOT_FOUND) {
    SetLastError(error);
    return nullptr;
  }
  unsigned id = 0;
  unsigned kind = 0;
  const ZarnRawResource* found =
      tableOf && numberOf(name, &id) && numberOf(type, &kind) ? zarnFindRawResource(tableOf(), kind, id) : nullptr;
  if (!found) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return reinterpret_cast<HRSRC>(const_cast<ZarnRawResource*>(found));
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
  if (!resource) return nullptr;
  return const_cast<void*>(reinterpret_cast<const ZarnRawResource*>(resource)->data);
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HINSTANCE, HRSRC resource) {
  return resource ? static_cast<DWORD>(reinterpret_cast<const ZarnRawResource*>(resource)->size) : 0;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }
