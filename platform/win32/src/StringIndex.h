#pragma once
// A resource table's texts by id, so that a text is found by a binary
// search instead of a walk over every entry of every language: a module's
// table has a thousand texts or more a language, and commands load several
// texts at each prompt.
#include <res/ResourceTable.h>

#include <vector>

namespace zwin32 {

class StringIndex {
 public:
  explicit StringIndex(const ZarnResourceTable* table);

  // What zarnFindString(table, id, language) gives.
  const wchar_t* find(unsigned int id, unsigned int language) const;

 private:
  // One list of the table: the first entry of each id, sorted by id.
  struct List {
    unsigned int language = 0;
    std::vector<ZarnStringEntry> entries;
    // Whether the list has the id; `text` is then its text, null when empty.
    bool find(unsigned int id, const wchar_t** text) const;
  };
  static List listOf(unsigned int language, const ZarnStringEntry* strings, size_t count);

  std::vector<List> languages_;  // in the table's order
  List neutral_;
};

}  // namespace zwin32
