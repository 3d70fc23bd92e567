#pragma once
// What a resource library holds: its module's string table (and, later, its
// dialog templates) as plain data. A resource library is a shared library
// that exports zarnResourceTable(); the win32 stand-in's LoadStringW reads
// it by module handle. The host executable may export one as well (built
// with ENABLE_EXPORTS); LoadStringW with a null handle reads that.
#include <cstddef>

#define ZARN_RESOURCE_TABLE_VERSION 1u

extern "C" {

struct ZarnStringEntry {
  unsigned int id;
  const wchar_t* text;  // never null; an empty text counts as missing, as on Windows
};

// Dialog templates come with the first dialog that needs one: the type is
// declared so that the table's layout does not change then.
struct ZarnDialogTemplate;

struct ZarnResourceTable {
  unsigned int version;            // ZARN_RESOURCE_TABLE_VERSION
  const ZarnStringEntry* strings;  // any order; the first entry of an id counts
  size_t stringCount;
  const ZarnDialogTemplate* const* dialogs;  // reserved: null for now
  size_t dialogCount;
};

__attribute__((visibility("default"))) const ZarnResourceTable* zarnResourceTable();

}  // extern "C"

// The table of a list of entries, for a library's one definition of zarnResourceTable.
template <size_t N>
constexpr ZarnResourceTable zarnStringTable(const ZarnStringEntry (&strings)[N]) {
  return ZarnResourceTable{ZARN_RESOURCE_TABLE_VERSION, strings, N, nullptr, 0};
}
