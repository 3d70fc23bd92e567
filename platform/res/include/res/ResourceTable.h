#pragma once
// What a resource library holds: its module's string table, its dialog
// templates and its bitmaps, as plain data. A resource library is a shared library
// that exports zarnResourceTable(); the win32 stand-in's LoadStringW reads
// it by module handle. The host executable may export one as well (built
// with ENABLE_EXPORTS); LoadStringW with a null handle reads that.
#include <cstddef>

// Version 2 added the bitmaps.
#define ZARN_RESOURCE_TABLE_VERSION 2u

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

struct ZarnResourceTable {
  unsigned int version;            // ZARN_RESOURCE_TABLE_VERSION
  const ZarnStringEntry* strings;  // any order; the first entry of an id counts
  size_t stringCount;
  const ZarnDialogTemplate* const* dialogs;  // any order; the first of an id counts
  size_t dialogCount;
  const ZarnBitmapEntry* bitmaps;  // any order; the first of an id counts (version 2)
  size_t bitmapCount;
};

__attribute__((visibility("default"))) const ZarnResourceTable* zarnResourceTable();

}  // extern "C"

// The table of a list of entries, for a library's one definition of zarnResourceTable.
template <size_t N>
constexpr ZarnResourceTable zarnStringTable(const ZarnStringEntry (&strings)[N]) {
  return ZarnResourceTable{ZARN_RESOURCE_TABLE_VERSION, strings, N, nullptr, 0, nullptr, 0};
}

// The table of a library with string entries and dialog templates.
template <size_t N, size_t M>
constexpr ZarnResourceTable zarnResourceTableOf(const ZarnStringEntry (&strings)[N],
                                                const ZarnDialogTemplate* const (&dialogs)[M]) {
  return ZarnResourceTable{ZARN_RESOURCE_TABLE_VERSION, strings, N, dialogs, M, nullptr, 0};
}

// The table of a library with string entries, dialog templates and bitmaps.
template <size_t N, size_t M, size_t B>
constexpr ZarnResourceTable zarnResourceTableOf(const ZarnStringEntry (&strings)[N],
                                                const ZarnDialogTemplate* const (&dialogs)[M],
                                                const ZarnBitmapEntry (&bitmaps)[B]) {
  return ZarnResourceTable{ZARN_RESOURCE_TABLE_VERSION, strings, N, dialogs, M, bitmaps, B};
}

// The items of a template, for its definition: zarnDialogTemplate(id, ..., kItems).
template <size_t N>
constexpr ZarnDialogTemplate zarnDialogTemplate(unsigned int id, const wchar_t* caption, unsigned int style,
                                                unsigned int exStyle, short x, short y, short cx, short cy,
                                                const wchar_t* fontName, unsigned short pointSize,
                                                const ZarnDialogItem (&items)[N]) {
  return ZarnDialogTemplate{id, caption, style, exStyle, x, y, cx, cy, fontName, pointSize, items, N};
}
