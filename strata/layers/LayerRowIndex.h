#pragma once
// LayerRowIndex: the rows of a list by key and by name, for work that looks
// up many rows of one list (comparing two lists, a group's members), which
// findLayerRowByKey and findLayerRowByName would walk once per row. It
// answers as they do, the first row of a key or name in list order, for as
// long as the list's rows, keys and names stay as they were indexed. The
// names are indexed at the first lookup by name: most work asks by key
// alone, and folding every name costs more than indexing the keys.
#include "LayerRow.h"

#include <string>
#include <unordered_map>

#pragma GCC visibility push(hidden)

class LayerRowIndex {
 public:
  // The rows after the head; none for a null head.
  explicit LayerRowIndex(LayerRow* head);
  LayerRow* byKey(int key) const;
  // Case ignored as CString::CompareNoCase ignores it.
  LayerRow* byName(const wchar_t* name) const;
  // The name as both indexes of names key it: equal for names that
  // CompareNoCase finds equal.
  static std::wstring foldedName(const wchar_t* name);

 private:
  LayerRow* m_head;
  std::unordered_map<int, LayerRow*> m_byKey;
  mutable std::unordered_map<std::wstring, LayerRow*> m_byName;
  mutable bool m_namesIndexed = false;
};

#pragma GCC visibility pop
