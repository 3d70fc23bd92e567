#pragma once
// What a resource library holds: its module's string table, its dialog
// templates and its bitmaps, as plain data. A resource library is a shared library
// that exports zarnResourceTable(); the win32 stand-in's LoadStringW reads
// it by module handle. The host executable may export one as well (built
// with ENABLE_EXPORTS); LoadStringW with a null handle reads that.
#include <cstddef>

// Version 2 added the bitmaps, version 3 the language tables, version 4
// the resources kept in their Windows binary form, version 5 the menus of
// the language tables.
#define ZARN_RESOURCE_TABLE_VERSION 5u

// Windows language ids of the tables a library carries.
#define ZARN_LANGUAGE_ENGLISH 1033u  // English (United States)
#define ZARN_LANGUAGE_CHINESE 2052u  // Chinese (Simplified)

extern "C" {

struct ZarnStringEntry {
  unsigned int id;
  const wchar_t* text;  // never null; an empty text counts as missing, as on Windows
};

// One control of a dialog template. Positions and sizes are in dialog
// units; the dialog manager adds WS_CHILD. For a combo box, cy is the
// height of its list when dropped down, as in Windows templates.
struct ZarnDialogItem {
  const wchar_t* className;  // "Button", "Edit", "Static", "ComboBox", "ListBox", "SysTabControl32" ...
  const wchar_t* text;       // may be null
  unsigned int id;
  unsigned int style;  // WS_xxx and the class's own styles, as a template states them
  unsigned int exStyle;
  short x, y, cx, cy;
};

// A dialog template: the dialog's frame and its controls in tab order.
struct ZarnDialogTemplate {
  unsigned int id;
  const wchar_t* caption;  // may be null
  unsigned int style;      // WS_xxx and DS_xxx
  unsigned int exStyle;
  short x, y, cx, cy;        // dialog units; cx, cy the client area
  const wchar_t* fontName;   // with DS_SETFONT; null: the system's dialog font
  unsigned short pointSize;  // with DS_SETFONT
  const ZarnDialogItem* items;
  size_t itemCount;
};

// A bitmap resource: the picture as the bytes of a PNG file.
struct ZarnBitmapEntry {
  unsigned int id;
  const unsigned char* png;
  size_t size;
};

// A resource in its Windows binary form (a menu template, a toolbar ...),
// found by type and number through FindResourceW.
struct ZarnRawResource {
  unsigned int type;  // RT_MENU 4, RT_TOOLBAR 241 ...
  unsigned int id;
  const void* data;
  size_t size;  // bytes
};

// The flags of a menu item that a template states (MF_POPUP, MF_END, MF_SEPARATOR).
#define ZARN_MENU_POPUP 0x10u
#define ZARN_MENU_END 0x80u
#define ZARN_MENU_SEPARATOR 0x800u

// One item of a menu, in the order of its template: a pop-up (MF_POPUP
// 0x10, no id) is followed by its own items, and MF_END (0x80) marks the
// last item of a level. A separator has flags 0 (or MF_SEPARATOR), id 0
// and an empty text.
struct ZarnMenuItem {
  unsigned int flags;  // MF_POPUP, MF_END, MF_GRAYED, MF_CHECKED ... as a template states them
  unsigned int id;
  const wchar_t* text;  // never null
};

// A menu of a language; FindResourceW gives it in its binary form (RT_MENU).
struct ZarnMenuTemplate {
  unsigned int id;
  const ZarnMenuItem* items;
  size_t itemCount;
};

// The texts and dialogs of one language, as a library carries a resource
// script per language on the host platform.
struct ZarnLanguageTable {
  unsigned int language;           // ZARN_LANGUAGE_ENGLISH, ZARN_LANGUAGE_CHINESE ...
  const ZarnStringEntry* strings;  // any order; the first entry of an id counts
  size_t stringCount;
  const ZarnDialogTemplate* const* dialogs;  // any order; the first of an id counts
  size_t dialogCount;
  const ZarnMenuTemplate* const* menus;  // any order; the first of an id counts (version 5)
  size_t menuCount;
};

// A lookup takes the table of the user's language first, then the neutral
// entries, then the other languages' tables.
struct ZarnResourceTable {
  unsigned int version;            // ZARN_RESOURCE_TABLE_VERSION
  const ZarnStringEntry* strings;  // neutral; any order; the first entry of an id counts
  size_t stringCount;
  const ZarnDialogTemplate* const* dialogs;  // neutral; any order; the first of an id counts
  size_t dialogCount;
  const ZarnBitmapEntry* bitmaps;  // any order; the first of an id counts (version 2)
  size_t bitmapCount;
  const ZarnLanguageTable* const* languages;  // version 3
  size_t languageCount;
  const ZarnRawResource* raws;  // any order; the first of a type and id counts (version 4)
  size_t rawCount;
};

__attribute__((visibility("default"))) const ZarnResourceTable* zarnResourceTable();

}  // extern "C"

// The table of a list of entries, for a library's one definition of zarnResourceTable.
template <size_t N>
constexpr ZarnResourceTable zarnStringTable(const ZarnStringEntry (&strings)[N]) {
  return ZarnResourceTable{ZARN_RESOURCE_TABLE_VERSION, strings, N, nullptr, 0, nullptr, 0, nullptr, 0};
}

// The table of a library with string entries and dialog templates.
template <size_t N, size_t M>
constexpr ZarnResourceTable zarnResourceTableOf(const ZarnStringEntry (&strings)[N],
                                                const ZarnDialogTemplate* const (&dialogs)[M]) {
  return ZarnResourceTable{ZARN_RESOURCE_TABLE_VERSION, strings, N, dialogs, M, nullptr, 0, nullptr, 0};
}

// The table of a library with string entries, dialog templates and bitmaps.
template <size_t N, size_t M, size_t B>
constexpr ZarnResourceTable zarnResourceTableOf(const ZarnStringEntry (&strings)[N],
                                                const ZarnDialogTemplate* const (&dialogs)[M],
                                                const ZarnBitmapEntry (&bitmaps)[B]) {
  return ZarnResourceTable{ZARN_RESOURCE_TABLE_VERSION, strings, N, dialogs, M, bitmaps, B, nullptr, 0};
}

// The items of a template, for its definition: zarnDialogTemplate(id, ..., kItems).
template <size_t N>
constexpr ZarnDialogTemplate zarnDialogTemplate(unsigned int id, const wchar_t* caption, unsigned int style,
                                                unsigned int exStyle, short x, short y, short cx, short cy,
                                                const wchar_t* fontName, unsigned short pointSize,
                                                const ZarnDialogItem (&items)[N]) {
  return ZarnDialogTemplate{id, caption, style, exStyle, x, y, cx, cy, fontName, pointSize, items, N};
}

// A language's table of texts, and of texts and dialog templates.
template <size_t N>
constexpr ZarnLanguageTable zarnLanguageTable(unsigned int language, const ZarnStringEntry (&strings)[N]) {
  return ZarnLanguageTable{language, strings, N, nullptr, 0, nullptr, 0};
}
template <size_t N, size_t M>
constexpr ZarnLanguageTable zarnLanguageTable(unsigned int language, const ZarnStringEntry (&strings)[N],
                                              const ZarnDialogTemplate* const (&dialogs)[M]) {
  return ZarnLanguageTable{language, strings, N, dialogs, M, nullptr, 0};
}

// A language's table with its menus added: zarnWithMenus(zarnLanguageTable(...), kMenus).
template <size_t K>
constexpr ZarnLanguageTable zarnWithMenus(ZarnLanguageTable table, const ZarnMenuTemplate* const (&menus)[K]) {
  table.menus = menus;
  table.menuCount = K;
  return table;
}

// The items of a menu, for its definition: zarnMenuTemplate(id, kItems).
template <size_t N>
constexpr ZarnMenuTemplate zarnMenuTemplate(unsigned int id, const ZarnMenuItem (&items)[N]) {
  return ZarnMenuTemplate{id, items, N};
}

// A library's table with its languages: neutral dialog templates and
// bitmaps (either list may be empty: pass nullptr, 0) and one table per language.
template <size_t L>
constexpr ZarnResourceTable zarnLanguageResourceTable(const ZarnDialogTemplate* const* dialogs, size_t dialogCount,
                                                      const ZarnBitmapEntry* bitmaps, size_t bitmapCount,
                                                      const ZarnLanguageTable* const (&languages)[L]) {
  return ZarnResourceTable{ZARN_RESOURCE_TABLE_VERSION, nullptr, 0, dialogs, dialogCount,
                           bitmaps, bitmapCount, languages, L};
}

// A table with the binary resources added, for a library's definition:
// zarnWithRawResources(zarnResourceTableOf(...), kRaws).
template <size_t R>
constexpr ZarnResourceTable zarnWithRawResources(ZarnResourceTable table, const ZarnRawResource (&raws)[R]) {
  table.raws = raws;
  table.rawCount = R;
  return table;
}

// The resource of a type and number in a table; null when there is none.
inline const ZarnRawResource* zarnFindRawResource(const ZarnResourceTable* table, unsigned int type,
                                                  unsigned int id) {
  if (!table || table->version < 4 || !table->raws) return nullptr;
  for (size_t i = 0; i < table->rawCount; ++i)
    if (table->raws[i].type == type && table->raws[i].id == id) return &table->raws[i];
  return nullptr;
}

// The string `id` of a table in the given language (see ZarnResourceTable
// for the order); null when no table has a non-empty text for it.
inline const wchar_t* zarnFindString(const ZarnResourceTable* table, unsigned int id, unsigned int language) {
  if (!table || table->version < 1) return nullptr;
  auto inList = [id](const ZarnStringEntry* strings, size_t count, const wchar_t** found) {
    for (size_t i = 0; i < count; ++i)
      if (strings[i].id == id) {
        *found = strings[i].text && *strings[i].text ? strings[i].text : nullptr;
        return true;
      }
    return false;
  };
  const wchar_t* found = nullptr;
  const size_t languageCount = table->version >= 3 && table->languages ? table->languageCount : 0;
  for (size_t i = 0; i < languageCount; ++i) {
    const ZarnLanguageTable* own = table->languages[i];
    if (own && own->language == language && inList(own->strings, own->stringCount, &found)) return found;
  }
  if (inList(table->strings, table->stringCount, &found)) return found;
  for (size_t i = 0; i < languageCount; ++i) {
    const ZarnLanguageTable* other = table->languages[i];
    if (other && other->language != language && inList(other->strings, other->stringCount, &found)) return found;
  }
  return nullptr;
}

// The dialog template `id` of a table in the given language, in the same order.
inline const ZarnDialogTemplate* zarnFindDialog(const ZarnResourceTable* table, unsigned int id,
                                                unsigned int language) {
  if (!table || table->version < 1) return nullptr;
  auto inList = [id](const ZarnDialogTemplate* const* dialogs, size_t count) -> const ZarnDialogTemplate* {
    for (size_t i = 0; dialogs && i < count; ++i)
      if (dialogs[i] && dialogs[i]->id == id) return dialogs[i];
    return nullptr;
  };
  const size_t languageCount = table->version >= 3 && table->languages ? table->languageCount : 0;
  for (size_t i = 0; i < languageCount; ++i) {
    const ZarnLanguageTable* own = table->languages[i];
    if (own && own->language == language)
      if (const ZarnDialogTemplate* found = inList(own->dialogs, own->dialogCount)) return found;
  }
  if (const ZarnDialogTemplate* found = inList(table->dialogs, table->dialogCount)) return found;
  for (size_t i = 0; i < languageCount; ++i) {
    const ZarnLanguageTable* other = table->languages[i];
    if (other && other->language != language)
      if (const ZarnDialogTemplate* found = inList(other->dialogs, other->dialogCount)) return found;
  }
  return nullptr;
}

// The menu `id` of a table's language tables: the given language's when
// `ownLanguage`, else another language's; null when there is none.
inline const ZarnMenuTemplate* zarnFindMenu(const ZarnResourceTable* table, unsigned int id, unsigned int language,
                                            bool ownLanguage) {
  if (!table || table->version < 5 || !table->languages) return nullptr;
  for (size_t i = 0; i < table->languageCount; ++i) {
    const ZarnLanguageTable* candidate = table->languages[i];
    if (!candidate || (candidate->language == language) != ownLanguage || !candidate->menus) continue;
    for (size_t m = 0; m < candidate->menuCount; ++m)
      if (candidate->menus[m] && candidate->menus[m]->id == id) return candidate->menus[m];
  }
  return nullptr;
}
