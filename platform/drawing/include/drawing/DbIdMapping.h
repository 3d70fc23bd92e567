#pragma once
// What a deep clone made of what: pairs of a source object's id (the key)
// and its clone's id (the value), in the order they were added.
#include <drawing/DbObject.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdResult.h>

#include <map>
#include <memory>
#include <vector>

class OdDbDatabase;

class OdDbIdPair {
 public:
  OdDbIdPair() = default;
  explicit OdDbIdPair(const OdDbObjectId& key) : m_key(key) {}
  OdDbIdPair(const OdDbObjectId& key, const OdDbObjectId& value, bool isCloned, bool isPrimary = false,
             bool isOwnerXlated = true)
      : m_key(key), m_value(value), m_cloned(isCloned), m_primary(isPrimary), m_ownerXlated(isOwnerXlated) {}

  OdDbObjectId key() const { return m_key; }
  OdDbObjectId value() const { return m_value; }
  // The value is a clone made of the key (not an object the key maps to
  // otherwise, as an owner).
  bool isCloned() const { return m_cloned; }
  // The key was asked for, rather than cloned because an asked one owns it.
  bool isPrimary() const { return m_primary; }
  // The clone belongs to its new owner.
  bool isOwnerXlated() const { return m_ownerXlated; }

  void setKey(const OdDbObjectId& key) { m_key = key; }
  void setValue(const OdDbObjectId& value) { m_value = value; }
  void setIsCloned(bool cloned) { m_cloned = cloned; }
  void setIsPrimary(bool primary) { m_primary = primary; }
  void setIsOwnerXlated(bool ownerXlated) { m_ownerXlated = ownerXlated; }

 private:
  OdDbObjectId m_key;
  OdDbObjectId m_value;
  bool m_cloned = false;
  bool m_primary = false;
  bool m_ownerXlated = true;
};

class OdDbIdMappingIter;

class OdDbIdMapping {
 public:
  OdDbIdMapping() = default;
  OdDbIdMapping(const OdDbIdMapping&) = delete;
  OdDbIdMapping& operator=(const OdDbIdMapping&) = delete;

  // Adds the pair, or replaces the pair of its key.
  void assign(const OdDbIdPair& pair);
  // The pair of pair.key() into pair; false (pair unchanged) when there is none.
  bool compute(OdDbIdPair& pair) const;
  // Takes the pair of the key out; false when there is none.
  bool del(const OdDbObjectId& key);
  unsigned int numPairs() const { return static_cast<unsigned int>(m_pairs.size()); }

  // The databases cloned from and into; set by the clone.
  OdDbDatabase* origDb() const { return m_origDb; }
  OdDbDatabase* destDb() const { return m_destDb; }
  void setOrigDb(OdDbDatabase* database) { m_origDb = database; }
  void setDestDb(OdDbDatabase* database) { m_destDb = database; }

  std::unique_ptr<OdDbIdMappingIter> newIterator() const;

 private:
  friend class OdDbIdMappingIter;
  std::vector<OdDbIdPair> m_pairs;
  std::map<OdDbObjectId, size_t> m_index;
  OdDbDatabase* m_origDb = nullptr;
  OdDbDatabase* m_destDb = nullptr;
};

// Over the pairs of a mapping in the order they were added. The mapping
// must outlive it and stay unchanged meanwhile.
class OdDbIdMappingIter {
 public:
  explicit OdDbIdMappingIter(const OdDbIdMapping& mapping) : m_mapping(mapping) {}

  void start() { m_position = 0; }
  bool done() const { return m_position >= m_mapping.m_pairs.size(); }
  bool next() {
    if (!done())
      ++m_position;
    return !done();
  }
  // False past the end.
  bool getMap(OdDbIdPair& pair) const {
    if (done())
      return false;
    pair = m_mapping.m_pairs[m_position];
    return true;
  }

 private:
  const OdDbIdMapping& m_mapping;
  size_t m_position = 0;
};

// Deep-clones the entities into the block `ownerId` of the database,
// appended in the order given (OdDbDatabase::deepCloneObjects).
OdResult oddbDeepCloneObjects(OdDbDatabase* database, const OdDbObjectIdArray& objectIds,
                              const OdDbObjectId& ownerId, OdDbIdMapping& idMap, bool deferXlation = false);
