/*
 * Builds the key that objects of two drawings are matched by, and finds their entries in an
 * ordered map. A key joins the handle's two halves, the class and a number for the kept kind.
 * Lookups try the neighbours of the last hit before searching the whole tree, so the remembered
 * position must stay inside the live map.
 */
#include "CompareMap.h"

#include <drawing/DbKeptObject.h>
#include <drawing/DbObject.h>

namespace {

// A number for each kind name kept objects were read under, the same in
// both drawings.
uint32_t keptKindOf(const OdDbObject* object) {
  OdString name;
  if (const OdDbKeptEntity* entity = OdDbKeptEntity::cast(object).get())
    name = entity->originalDxfName();
  else if (const OdDbKeptObject* kept = OdDbKeptObject::cast(object).get())
    name = kept->originalDxfName();
  else
    return 0;
  static std::map<OdString, uint32_t> numbers;
  // The first name gets 1, leaving 0 for objects that are not kept; a name seen before keeps its
  // number, because emplace leaves an existing entry alone.
  return numbers.emplace(name, static_cast<uint32_t>(numbers.size() + 1)).first->second;
}

}  // namespace

int counterGroupOf(DwgCompareCategory category) {
  // Category 8 used as a group would start at counter 32, past the array's end; as group 7, blocks
  // fill counters 28 to 31.
  return category == kBlock ? 7 : static_cast<int>(category);
}

DwgCompareKey DwgCompareKey::of(const OdDbObject* object) {
  const OdUInt64 handle = static_cast<OdUInt64>(object->getDbHandle());
  DwgCompareKey key;
  key.handleLow = static_cast<uint32_t>(handle & 0xFFFFFFFF);
  key.handleHigh = static_cast<uint32_t>(handle >> 32);
  key.rxClass = object->isA();
  key.keptKind = keptKindOf(object);
  return key;
}

bool DwgCompareKey::operator<(const DwgCompareKey& other) const {
  if (handleHigh != other.handleHigh)
    return handleHigh < other.handleHigh;
  if (handleLow != other.handleLow)
    return handleLow < other.handleLow;
  if (rxClass != other.rxClass)
    return reinterpret_cast<uintptr_t>(rxClass) < reinterpret_cast<uintptr_t>(other.rxClass);
  return keptKind < other.keptKind;
}

DwgCompareEntry* DwgCompareMap::find(const DwgCompareKey& key) {
  if (m_last != m_entries.end()) {
    auto next = std::next(m_last);
    if (next != m_entries.end() && next->first == key) {
      m_last = next;
      return &next->second;
    }
    if (m_last != m_entries.begin()) {
      auto previous = std::prev(m_last);
      if (previous->first == key) {
        m_last = previous;
        return &previous->second;
      }
    }
  }
  auto found = m_entries.find(key);
  if (found == m_entries.end())
    return nullptr;
  m_last = found;
  return &found->second;
}

void DwgCompareMap::clear() {
  m_entries.clear();
  // Clearing the map invalidates m_last; end() makes the next find search the whole map.
  m_last = m_entries.end();
}
