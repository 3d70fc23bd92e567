// Deep cloning within one drawing: copies of entities appended to a block,
// with the references among them turned to the copies.
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbEntity.h>
#include <drawing/DbIdMapping.h>
#include <drawing/DbMemoryFiler.h>
#include <drawing/RxObjectImpl.h>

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

// Notes the pointer ids an object files, to tell whether it refers to
// another object of the clone.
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
  const std::vector<OdDbObjectId>& ids() const { return m_ids; }

 private:
  std::vector<OdDbObjectId> m_ids;
};

// Reads the pointer ids back turned to the clones of what they named.
class PointerTranslator : public OdDbDwgMemoryFiler {
 public:
  explicit PointerTranslator(const OdDbIdMapping& mapping) : m_mapping(mapping) {}
  OdDbObjectId rdSoftPointerId() override { return translate(OdDbDwgMemoryFiler::rdSoftPointerId()); }
  OdDbObjectId rdHardPointerId() override { return translate(OdDbDwgMemoryFiler::rdHardPointerId()); }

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

}  // namespace

OdResult OdDbDatabase::deepCloneObjects(const OdDbObjectIdArray& objectIds, const OdDbObjectId& ownerId,
                                        OdDbIdMapping& idMap, bool deferXlation) {
  if (ownerId.isNull() || ownerId.database() != this)
    return eInvalidOwnerObject;
  // Every copy is made before any joins the drawing, so that a source that
  // cannot be copied leaves the drawing as it was.
  std::vector<OdDbEntityPtr> clones;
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
  if (status != eOk) {
    // Copies that joined already go again.
    for (size_t i = 0; i < appended.size(); ++i) {
      appended[i]->erase(true);
      idMap.del(objectIds[static_cast<unsigned int>(i)]);
    }
  } else if (!deferXlation) {
    for (OdDbEntity* clone : appended)
      translateReferences(clone, idMap);
  }
  for (OdDbEntity* clone : appended)
    clone->close();
  owner->close();
  return status;
}

OdResult oddbDeepCloneObjects(OdDbDatabase* database, const OdDbObjectIdArray& objectIds, const OdDbObjectId& ownerId,
                              OdDbIdMapping& idMap, bool deferXlation) {
  if (!database)
    return eNoDatabase;
  return database->deepCloneObjects(objectIds, ownerId, idMap, deferXlation);
}
