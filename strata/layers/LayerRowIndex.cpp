/*
 * Keys are mapped in the constructor, names on the first byName call, and a lookup that finds
 * nothing gives null. The maps point at the list's own rows, so the index must not outlive them.
 */
#include "LayerRowIndex.h"

#include <win32/Strings.h>

// _wcsicmp's lower case, to the first null character, as CompareNoCase
// compares.
std::wstring LayerRowIndex::foldedName(const wchar_t* name) {
  std::wstring folded(name ? name : L"");
  _wcslwr(folded.data());
  return std::wstring(folded.c_str());
}

LayerRowIndex::LayerRowIndex(LayerRow* head) : m_head(head) {
  // emplace leaves an entry that is already there, so the first row of a key stays.
  for (LayerRow* row = head ? head->next : nullptr; row; row = row->next) m_byKey.emplace(row->key, row);
}

LayerRow* LayerRowIndex::byKey(int key) const {
  const auto found = m_byKey.find(key);
  return found == m_byKey.end() ? nullptr : found->second;
}

LayerRow* LayerRowIndex::byName(const wchar_t* name) const {
  if (!m_namesIndexed) {
    for (LayerRow* row = m_head ? m_head->next : nullptr; row; row = row->next)
      m_byName.emplace(foldedName(row->name.GetString()), row);
    m_namesIndexed = true;
  }
  const auto found = m_byName.find(foldedName(name));
  return found == m_byName.end() ? nullptr : found->second;
}
