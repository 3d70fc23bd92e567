// Deep cloning within one drawing: copies of entities appended to a block,
// each with its own copy of what it owns (its extension dictionary and
// what that holds), the references among them turned to the copies.
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbEntity.h>
#include <drawing/DbIdMapping.h>
#include <drawing/DbMemoryFiler.h>
#include <drawing/RxObjectImpl.h>

#include "ObjectAccess.h"

#include <vector>

void OdDbIdMapping::assign(const OdDbIdPair& pair) {
  const auto found = m_index.find(pair.key());
  if (found != m_index.end()) {
    m_pairs[found->second] = pair;
    return;
  }
  m_index.emplace(pair.key(), m_pairs.size());
  m_pairs.push_back(pair);
}

bool OdDbIdMapping::compute(OdDbIdPair& pair) const {
  const auto found = m_index.find(pair.key());
  if (found == m_index.end())
    return false;
  pair = m_pairs[found->second];
  return true;
}

bool OdDbIdMapping::del(const OdDbObjectId& key) {
  const auto found = m_index.find(key);
  if (found == m_index.end())
    return false;
  m_pairs.erase(m_pairs.begin() + static_cast<std::ptrdiff_t>(found->second));
  m_index.clear();
  for (size_t i = 0; i < m_pairs.size(); ++i)
    m_index.emplace(m_pairs[i].key(), i);
  return true;
}

std::unique_ptr<OdDbIdMappingIter> OdDbIdMapping::newIterator() const {
  return std::make_unique<OdDbIdMappingIter>(*this);
}

namespace {

// Notes the pointer and ownership ids an object files, to tell whether it
// refers to another object of the clone.
class PointerScanner : public OdDbDwgMemoryFiler {
 public:
  void wrSoftPointerId(const OdDbObjectId& id) override {
    m_ids.push_back(id);
    OdDbDwgMemoryFiler::wrSoftPointerId(id);
  }
  void wrHardPointerId(const OdDbObjectId& id) override {
    m_ids.push_back(id);
    OdDbDwgMemoryFiler::wrHardPointerId(id);
  }
  void wrSoftOwnershipId(const OdDbObjectId& id) override {
    m_ids.push_back(id);
    m_owned.push_back(id);
    OdDbDwgMemoryFiler::wrSoftOwnershipId(id);
  }
  void wrHardOwnershipId(const OdDbObjectId& id) override {
    m_ids.push_back(id);
    m_owned.push_back(id);
    OdDbDwgMemoryFiler::wrHardOwnershipId(id);
  }
  const std::vector<OdDbObjectId>& ids() const { return m_ids; }
  // The objects it owns, in the order it files them.
  const std::vector<OdDbObjectId>& owned() const { return m_owned; }

 private:
  std::vector<OdDbObjectId> m_ids;
  std::vector<OdDbObjectId> m_owned;
};

// Reads the ids back turned to the clones of what they named.
class PointerTranslator : public OdDbDwgMemoryFiler {
 public:
  explicit PointerTranslator(const OdDbIdMapping& mapping) : m_mapping(mapping) {}
  OdDbObjectId rdSoftPointerId() override { return translate(OdDbDwgMemoryFiler::rdSoftPointerId()); }
  OdDbObjectId rdHardPointerId() override { return translate(OdDbDwgMemoryFiler::rdHardPointerId()); }
  OdDbObjectId rdSoftOwnershipId() override { return translate(OdDbDwgMemoryFiler::rdSoftOwnershipId()); }
  OdDbObjectId rdHardOwnershipId() override { return translate(OdDbDwgMemoryFiler::rdHardOwnershipId()); }

 private:
  OdDbObjectId translate(const OdDbObjectId& id) const {
    OdDbIdPair pair(id);
    return m_mapping.compute(pair) && pair.isCloned() ? pair.value() : id;
  }
  const OdDbIdMapping& m_mapping;
};

bool refersToAClone(const OdDbObject* clone, const OdDbIdMapping& mapping) {
  OdStaticRxObject<PointerScanner> scanner;
  scanner.setFilerType(OdDb::kCopyFiler);
  scanner.setDatabase(clone->database());
  clone->dwgOutFields(&scanner);
  for (const OdDbObjectId& id : scanner.ids()) {
    OdDbIdPair pair(id);
    if (!id.isNull() && mapping.compute(pair) && pair.isCloned())
      return true;
  }
  return false;
}

void translateReferences(OdDbObject* clone, const OdDbIdMapping& mapping) {
  if (!refersToAClone(clone, mapping))
    return;
  OdStaticRxObject<OdDbDwgMemoryFiler> out;
  out.setFilerType(OdDb::kCopyFiler);
  out.setDatabase(clone->database());
  clone->dwgOutFields(&out);
  OdStaticRxObject<PointerTranslator> in(mapping);
  in.setFilerType(OdDb::kCopyFiler);
  in.setDatabase(clone->database());
  in.setBytes(out.bytes());
  clone->dwgInFields(&in);
}

// An object a clone owns, cloned with it: the extension dictionary of an
// entity cloned, and, below it, every object that an object cloned owns
// (a dictionary's entries, an xrecord's hard-owned objects, their own
// extension dictionaries). Made before anything joins the drawing, each
// after its owner.
struct OwnedClone {
  OdDbObjectId source;
  OdDbObjectPtr clone;
  // The owner: an entity cloned (by its index among the entities) or an
  // owned clone before this one.
  size_t ownerEntity;
  size_t ownerOwned;
  bool isExtensionDictionary;
  OdDbObjectIdArray reactors;  // the source's persistent reactors
  OdDbObjectId id;             // once it joined the drawing
};

constexpr size_t kNoOwner = static_cast<size_t>(-1);

class OwnedCloner {
 public:
  explicit OwnedCloner(std::vector<OwnedClone>& owned) : m_owned(owned) {}

  // Clones what the entity's clone is to own: its extension dictionary
  // and what that owns.
  OdResult cloneOwnedBy(const OdDbObject* source, size_t entityIndex) {
    const OdDbObjectId dictionary = source->extensionDictionary();
    if (!dictionary.isValid() || dictionary.isErased())
      return eOk;
    return cloneTree(dictionary, entityIndex, kNoOwner, true);
  }

 private:
  OdResult cloneTree(const OdDbObjectId& sourceId, size_t ownerEntity, size_t ownerOwned,
                     bool isExtensionDictionary) {
    for (const OwnedClone& made : m_owned) {
      if (made.source == sourceId)
        return eOk;  // owned twice in a damaged drawing: one clone
    }
    OdDbObjectPtr source;
    OdResult status = sourceId.openObject(source, OdDb::kForRead);
    if (status != eOk)
      return status;
    OdDbObjectPtr clone = OdDbObject::cast(source->clone().get());
    if (clone.isNull())
      return eNotApplicable;
    const size_t index = m_owned.size();
    m_owned.push_back({sourceId, clone, ownerEntity, ownerOwned, isExtensionDictionary,
                       source->getPersistentReactors(), OdDbObjectId()});
    // An entity owned here (rare) takes only its extension dictionary
    // along: its clone carries the rest of its own.
    const OdDbObjectId dictionary = source->extensionDictionary();
    std::vector<OdDbObjectId> owned;
    if (source->isKindOf(OdDbEntity::desc())) {
      owned.push_back(dictionary);
    } else {
      OdStaticRxObject<PointerScanner> scanner;
      scanner.setFilerType(OdDb::kCopyFiler);
      scanner.setDatabase(source->database());
      source->dwgOutFields(&scanner);
      owned = scanner.owned();
    }
    source.release();
    for (const OdDbObjectId& child : owned) {
      if (!child.isValid() || child.isErased() || child.database() != sourceId.database())
        continue;
      status = cloneTree(child, kNoOwner, index, child == dictionary);
      if (status != eOk)
        return status;
    }
    return eOk;
  }

  std::vector<OwnedClone>& m_owned;
};

}  // namespace

OdResult OdDbDatabase::deepCloneObjects(const OdDbObjectIdArray& objectIds, const OdDbObjectId& ownerId,
                                        OdDbIdMapping& idMap, bool deferXlation) {
  if (ownerId.isNull() || ownerId.database() != this)
    return eInvalidOwnerObject;
  // Every copy is made before any joins the drawing, so that a source that
  // cannot be copied leaves the drawing as it was.
  std::vector<OdDbEntityPtr> clones;
  std::vector<OwnedClone> owned;
  OwnedCloner ownedCloner(owned);
  for (const OdDbObjectId& id : objectIds) {
    if (id.isNull())
      return eNullObjectId;
    if (id.database() != this)
      return eWrongDatabase;
    OdDbObjectPtr source;
    const OdResult opened = id.openObject(source, OdDb::kForRead);
    if (opened != eOk)
      return opened;
    if (!source->isKindOf(OdDbEntity::desc()))
      return eNotAnEntity;
    OdDbEntityPtr clone = OdDbEntity::cast(source->clone().get());
    if (clone.isNull())
      return eNotAnEntity;
    clones.push_back(clone);
    // The copy has its own extension dictionary, and what it holds.
    const OdResult ownedCloned = ownedCloner.cloneOwnedBy(source.get(), clones.size() - 1);
    if (ownedCloned != eOk)
      return ownedCloned;
  }
  OdDbBlockTableRecord* owner = nullptr;
  const OdResult openedOwner = oddbOpenObject(owner, ownerId, OdDb::kForWrite);
  if (openedOwner != eOk)
    return openedOwner == eNotThatKindOfClass ? eInvalidOwnerObject : openedOwner;

  idMap.setOrigDb(this);
  idMap.setDestDb(this);
  std::vector<OdDbEntity*> appended;
  OdResult status = eOk;
  for (size_t i = 0; i < clones.size() && status == eOk; ++i) {
    OdDbObjectId cloneId;
    status = owner->appendOdDbEntity(cloneId, clones[i].get());
    if (status != eOk)
      break;
    appended.push_back(clones[i].get());
    idMap.assign(OdDbIdPair(objectIds[static_cast<unsigned int>(i)], cloneId, true, true, true));
  }
  size_t joined = 0;
  for (; status == eOk && joined < owned.size(); ++joined) {
    OwnedClone& item = owned[joined];
    OdDbObject* ownerObject =
        item.ownerEntity != kNoOwner ? static_cast<OdDbObject*>(appended[item.ownerEntity])
                                     : owned[item.ownerOwned].clone.get();
    status = addOdDbObject(item.id, item.clone.get(), ownerObject->objectId());
    if (status != eOk)
      break;
    if (item.isExtensionDictionary)
      OdDbObjectAccess::setExtensionDictionary(ownerObject, item.id);
    idMap.assign(OdDbIdPair(item.source, item.id, true, false, true));
  }
  if (status == eOk) {
    // Persistent reactors follow where they name an object cloned here
    // (an extension dictionary's owner); others are the source's alone.
    for (OwnedClone& item : owned) {
      for (const OdDbObjectId& reactor : item.reactors) {
        OdDbIdPair pair(reactor);
        if (idMap.compute(pair) && pair.isCloned())
          OdDbObjectAccess::addPersistentReactor(item.clone.get(), pair.value());
      }
    }
  }
  if (status != eOk) {
    // Copies that joined already go again.
    for (size_t i = joined; i-- > 0;) {
      owned[i].clone->erase(true);
      idMap.del(owned[i].source);
    }
    for (size_t i = 0; i < appended.size(); ++i) {
      appended[i]->erase(true);
      idMap.del(objectIds[static_cast<unsigned int>(i)]);
    }
  } else if (!deferXlation) {
    for (OdDbEntity* clone : appended)
      translateReferences(clone, idMap);
    for (OwnedClone& item : owned)
      translateReferences(item.clone.get(), idMap);
  }
  for (OdDbEntity* clone : appended)
    clone->close();
  // The owned clones close as their smart pointers go.
  owned.clear();
  owner->close();
  return status;
}

OdResult oddbDeepCloneObjects(OdDbDatabase* database, const OdDbObjectIdArray& objectIds, const OdDbObjectId& ownerId,
                              OdDbIdMapping& idMap, bool deferXlation) {
  if (!database)
    return eNoDatabase;
  return database->deepCloneObjects(objectIds, ownerId, idMap, deferXlation);
}
