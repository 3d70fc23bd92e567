#pragma once
// The entries of a comparison: one per object, keyed by its handle and its
// run-time class, so that an object of one class and one of another class
// under the same handle are two objects (one deleted, one added). Objects
// kept as read share one class whatever kind their file named: the kind
// keys them apart too.
#include "DwgCompare.h"

#include <drawing/DbObjectId.h>
#include <drawing/RxClass.h>

#include <map>

class OdDbObject;

// The category of an object and the counter group it is counted in.
enum DwgCompareCategory : int32_t {
  kEntity = 0,
  kLayer = 1,
  kTextStyle = 2,
  kLinetype = 3,
  kDimStyle = 4,
  kMlineStyle = 5,
  kBlock = 8,
};

int counterGroupOf(DwgCompareCategory category);

struct DwgCompareKey {
  uint32_t handleLow = 0;
  uint32_t handleHigh = 0;
  const OdRxClass* rxClass = nullptr;
  // The kind a kept object's file named, by a number of its own; 0 for the
  // modelled classes.
  uint32_t keptKind = 0;

  static DwgCompareKey of(const OdDbObject* object);
  // By handle (unsigned, high half first), then by class and kept kind.
  bool operator<(const DwgCompareKey& other) const;
  bool operator==(const DwgCompareKey& other) const {
    return handleLow == other.handleLow && handleHigh == other.handleHigh && sameKind(other);
  }
  bool sameKind(const DwgCompareKey& other) const { return rxClass == other.rxClass && keptKind == other.keptKind; }
};

struct DwgCompareEntry {
  int32_t reserved = 0;
  OdDbObjectId oldId;  // in drawing A; null while none is known
  OdDbObjectId newId;  // in drawing C; null for an object only in A
  DwgCompareState state = kPending;
  DwgCompareCategory category = kEntity;
};

// An ordered map that looks a key up first next to the entry the last
// lookup found (the entry after it, then the one before it), since objects
// are mostly visited in handle order; the answer is that of a plain search.
class DwgCompareMap {
 public:
  typedef std::map<DwgCompareKey, DwgCompareEntry> Entries;

  DwgCompareMap() = default;
  DwgCompareMap(const DwgCompareMap&) = delete;
  DwgCompareMap& operator=(const DwgCompareMap&) = delete;

  // A key already present keeps its entry.
  void insert(const DwgCompareKey& key, const DwgCompareEntry& entry) { m_entries.emplace(key, entry); }
  // The entry of the key, or null.
  DwgCompareEntry* find(const DwgCompareKey& key);
  void clear();

  Entries& entries() { return m_entries; }
  const Entries& entries() const { return m_entries; }
  bool empty() const { return m_entries.empty(); }
  size_t size() const { return m_entries.size(); }

 private:
  Entries m_entries;
  Entries::iterator m_last = m_entries.end();
};
