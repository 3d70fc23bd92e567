/*
 * Sorts a resource table's strings by id, into one neutral list and one per language, and finds
 * them by binary search. The sorting is all done in the constructor, so lookups only read. The
 * entries are copied but the texts they point to are not, so those have to outlive the index.
 */
#include "StringIndex.h"

#include <algorithm>

namespace zwin32 {

StringIndex::List StringIndex::listOf(unsigned int language, const ZarnStringEntry* strings, size_t count) {
  List list;
  list.language = language;
  if (!strings) return list;
  list.entries.assign(strings, strings + count);
  // Stable, so that the first entry of an id stays in front of its duplicates.
  std::stable_sort(list.entries.begin(), list.entries.end(),
                   [](const ZarnStringEntry& a, const ZarnStringEntry& b) { return a.id < b.id; });
  // unique() keeps the first of each run of equal ids: 7 (a), 3, 7 (b) becomes 3, 7 (a).
  list.entries.erase(std::unique(list.entries.begin(), list.entries.end(),
                                 [](const ZarnStringEntry& a, const ZarnStringEntry& b) { return a.id == b.id; }),
                     list.entries.end());
  list.entries.shrink_to_fit();
  return list;
}

StringIndex::StringIndex(const ZarnResourceTable* table) {
  // Without a usable table the lists stay empty and every lookup returns null.
  if (!table || table->version < 1) return;
  neutral_ = listOf(0, table->strings, table->stringCount);
  // The languages field is looked at only from version 3 on; for earlier tables the count is 0.
  const size_t languageCount = table->version >= 3 && table->languages ? table->languageCount : 0;
  for (size_t i = 0; i < languageCount; ++i)
    if (const ZarnLanguageTable* language = table->languages[i])
      languages_.push_back(listOf(language->language, language->strings, language->stringCount));
}

bool StringIndex::List::find(unsigned int id, const wchar_t** text) const {
  const auto found = std::lower_bound(entries.begin(), entries.end(), id,
                                      [](const ZarnStringEntry& entry, unsigned int key) { return entry.id < key; });
  // lower_bound() gives the first id that is not smaller, which may be another one: with 3 and 7,
  // looking for 5 lands on 7.
  if (found == entries.end() || found->id != id) return false;
  *text = found->text && *found->text ? found->text : nullptr;
  // An entry with an empty text counts as found, with null as its text. The search in
  // StringIndex::find() then ends with null and does not go on to another language.
  return true;
}

// The user's language first, then the neutral texts, then the other languages.
const wchar_t* StringIndex::find(unsigned int id, unsigned int language) const {
  const wchar_t* text = nullptr;
  for (const List& own : languages_)
    if (own.language == language && own.find(id, &text)) return text;
  if (neutral_.find(id, &text)) return text;
  for (const List& other : languages_)
    if (other.language != language && other.find(id, &text)) return text;
  return nullptr;
}

}  // namespace zwin32
