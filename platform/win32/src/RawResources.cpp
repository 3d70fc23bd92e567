// Resources kept in their Windows binary form in a library's table
// (res/ResourceTable.h): menu templates, toolbars and the like.
#include <win32/LastError.h>
#include <win32/Resources.h>

#include <res/ResourceTable.h>

#include "ModuleExports.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace {

constexpr unsigned kMenuType = 4;  // RT_MENU
constexpr unsigned kMenuPopup = 0x10;

void appendText(std::vector<unsigned short>* words, const wchar_t* text) {
  for (const wchar_t* at = text; at && *at; ++at) {
    const auto code = static_cast<uint32_t>(*at);
    if (code > 0xFFFF) {
      words->push_back(static_cast<unsigned short>(0xD800 + ((code - 0x10000) >> 10)));
      words->push_back(static_cast<unsigned short>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      words->push_back(static_cast<unsigned short>(code));
    }
  }
  words->push_back(0);
}

// The menu compiler's layout: a header of version 0 and offset 0, then per
// item its flags, its id unless it is a pop-up, and its text.
std::vector<unsigned short> menuTemplateWords(const ZarnMenuTemplate& menu) {
  std::vector<unsigned short> words = {0, 0};
  for (size_t i = 0; menu.items && i < menu.itemCount; ++i) {
    const ZarnMenuItem& item = menu.items[i];
    words.push_back(static_cast<unsigned short>(item.flags));
    if (!(item.flags & kMenuPopup)) words.push_back(static_cast<unsigned short>(item.id));
    appendText(&words, item.text);
  }
  return words;
}

// The binary form of a language's menu, kept for the process: a handle
// stays valid as on Windows, and the same form is built once whichever
// library it came from.
const ZarnRawResource* menuResource(const ZarnMenuTemplate& menu) {
  static std::mutex lock;
  static auto* built = new std::map<std::vector<unsigned short>, ZarnRawResource>();
  std::vector<unsigned short> words = menuTemplateWords(menu);
  std::lock_guard<std::mutex> guard(lock);
  auto found = built->find(words);
  if (found == built->end()) {
    found = built->emplace(std::move(words), ZarnRawResource{kMenuType, menu.id, nullptr, 0}).first;
    found->second.data = found->first.data();
    found->second.size = found->first.size() * sizeof(unsigned short);
  }
  return &found->second;
}

// A menu of the user's language first, then a language-neutral one, then
// another language's, as strings and dialogs are found.
const ZarnRawResource* findRaw(const ZarnResourceTable* table, unsigned kind, unsigned id) {
  if (kind != kMenuType) return zarnFindRawResource(table, kind, id);
  const unsigned language = GetUserDefaultUILanguage();
  if (const ZarnMenuTemplate* own = zarnFindMenu(table, id, language, true)) return menuResource(*own);
  if (const ZarnRawResource* neutral = zarnFindRawResource(table, kind, id)) return neutral;
  if (const ZarnMenuTemplate* other = zarnFindMenu(table, id, language, false)) return menuResource(*other);
  return nullptr;
}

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
      tableOf && numberOf(name, &id) && numberOf(type, &kind) ? findRaw(tableOf(), kind, id) : nullptr;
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
