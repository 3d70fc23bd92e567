// Collecting the objects of drawing C and matching those of drawing A
// against them, category by category.
#include "CompareKit.h"
#include "DwgCompareImpl.h"
#include "RecordCompare.h"

#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbDimStyleTable.h>
#include <drawing/DbEntity.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbTextStyleTable.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

OdDbObjectId tableOf(OdDbDatabase* database, DwgCompareCategory category) {
  switch (category) {
    case kTextStyle: return database->getTextStyleTableId();
    case kLayer: return database->getLayerTableId();
    case kLinetype: return database->getLinetypeTableId();
    case kDimStyle: return database->getDimStyleTableId();
    case kBlock: return database->getBlockTableId();
    default: return OdDbObjectId();
  }
}

// The multiline style dictionary; null when the drawing has none.
OdDbObjectId mlineStyleDictionaryOf(OdDbDatabase* database) {
  OdDbDictionary* named = nullptr;
  if (oddbOpenObject(named, database->getNamedObjectsDictionaryId(), OdDb::kForRead) != eOk)
    return OdDbObjectId();
  const OdDbObjectId id = named->getAt(DRAWDIFF_MLINESTYLE_DICTIONARY);
  named->close();
  return id;
}

// The objects of a category: the records of its table or the entries of
// the multiline style dictionary; empty when that cannot be opened.
OdDbObjectIdArray objectsOf(OdDbDatabase* database, DwgCompareCategory category) {
  OdDbObjectIdArray ids;
  if (category == kMlineStyle) {
    OdDbDictionary* dictionary = nullptr;
    if (oddbOpenObject(dictionary, mlineStyleDictionaryOf(database), OdDb::kForRead) != eOk)
      return ids;
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
      ids.append(it->objectId());
    dictionary->close();
    return ids;
  }
  OdDbSymbolTable* table = nullptr;
  if (oddbOpenObject(table, tableOf(database, category), OdDb::kForRead) != eOk)
    return ids;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    ids.append(it->getRecordId());
  table->close();
  return ids;
}

// The blocks of the set that the block's references name.
std::vector<OdDbObjectId> blocksNamedIn(const OdDbObjectId& blockId, const std::set<OdDbObjectId>& blocks) {
  std::vector<OdDbObjectId> named;
  OdDbBlockTableRecord* block = nullptr;
  if (oddbOpenObject(block, blockId, OdDb::kForRead) != eOk)
    return named;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntity* entity = nullptr;
    if (it->getEntity(entity, OdDb::kForRead) != eOk)
      continue;
    if (const auto* reference = OdDbBlockReference::cast(entity).get()) {
      const OdDbObjectId inner = reference->blockTableRecord();
      if (inner != blockId && blocks.count(inner))
        named.push_back(inner);
    }
    entity->close();
  }
  block->close();
  return named;
}

// The blocks with every block after those its references name: compared in
// this order, a nested pair is found compared already, so the comparison
// never nests deeper than one block (a chain of thousands of blocks would
// otherwise nest as deep).
OdDbObjectIdArray innermostFirst(const OdDbObjectIdArray& blocks) {
  const std::set<OdDbObjectId> inTable(blocks.begin(), blocks.end());
  std::set<OdDbObjectId> seen;
  OdDbObjectIdArray ordered;
  for (const OdDbObjectId& start : blocks) {
    if (!seen.insert(start).second)
      continue;
    // Depth first with a stack of its own: a block and the blocks it names
    // that are still to be visited.
    std::vector<std::pair<OdDbObjectId, std::vector<OdDbObjectId>>> path;
    path.emplace_back(start, blocksNamedIn(start, inTable));
    while (!path.empty()) {
      std::vector<OdDbObjectId>& named = path.back().second;
      if (named.empty()) {
        ordered.append(path.back().first);
        path.pop_back();
        continue;
      }
      const OdDbObjectId next = named.back();
      named.pop_back();
      if (seen.insert(next).second)
        path.emplace_back(next, blocksNamedIn(next, inTable));
    }
  }
  return ordered;
}

// The name of a block record; empty when it cannot be opened.
OdString blockNameOf(const OdDbObjectId& id) {
  OdDbBlockTableRecord* block = nullptr;
  if (oddbOpenObject(block, id, OdDb::kForRead) != eOk)
    return OdString();
  const OdString name = block->getName();
  block->close();
  return name;
}

bool isLayoutBlock(const OdDbObject* object) {
  const auto* block = OdDbBlockTableRecord::cast(object).get();
  return block && block->isLayout();
}

// Which option word collects and matches a table category.
int32_t DwgCompareOptions::*optionOf(DwgCompareCategory category) {
  switch (category) {
    case kTextStyle: return &DwgCompareOptions::textStyles;
    case kLayer: return &DwgCompareOptions::layers;
    case kLinetype: return &DwgCompareOptions::linetypes;
    case kDimStyle: return &DwgCompareOptions::dimensionStyles;
    case kMlineStyle: return &DwgCompareOptions::multilineStyles;
    default: return nullptr;
  }
}

// The table categories in the order they are collected and matched.
constexpr DwgCompareCategory kTableCategories[] = {kTextStyle, kLayer, kLinetype, kDimStyle, kMlineStyle};

DwgCompareEntry pendingEntry(const OdDbObjectId& newId, DwgCompareCategory category) {
  DwgCompareEntry entry;
  entry.newId = newId;
  entry.state = kPending;
  entry.category = category;
  return entry;
}

DwgCompareEntry oldEntry(const OdDbObjectId& oldId, DwgCompareState state) {
  DwgCompareEntry entry;
  entry.oldId = oldId;
  entry.state = state;
  entry.category = kEntity;
  return entry;
}

}  // namespace

bool CDwgCompareImpl::openModelSpace(OdDbDatabase* database, OdDbBlockTableRecord*& block) {
  return oddbOpenObject(block, database->getModelSpaceId(), OdDb::kForRead) == eOk;
}

void CDwgCompareImpl::collectObjects() {
  for (DwgCompareCategory category : kTableCategories) {
    if (!option(optionOf(category)))
      continue;
    for (const OdDbObjectId& id : objectsOf(m_drawingC, category)) {
      OdDbObject* object = nullptr;
      if (oddbOpenObject(object, id, OdDb::kForRead) != eOk)
        continue;
      m_recordMap.insert(DwgCompareKey::of(object), pendingEntry(id, category));
      object->close();
    }
  }
  for (const OdDbObjectId& id : objectsOf(m_drawingC, kBlock)) {
    OdDbObject* object = nullptr;
    if (oddbOpenObject(object, id, OdDb::kForRead) != eOk)
      continue;
    if (!isLayoutBlock(object)) {
      m_blockMap.insert(DwgCompareKey::of(object), pendingEntry(id, kBlock));
      m_blockNames.emplace(OdDbBlockTableRecord::cast(object)->getName(), DwgCompareKey::of(object));
    }
    object->close();
  }
  if (option(&DwgCompareOptions::entities))
    collectEntities(m_entityMap, nullptr);
}

void CDwgCompareImpl::compareObjects() {
  for (DwgCompareCategory category : kTableCategories) {
    if (option(optionOf(category)))
      compareTableRecords(category);
  }
  markAddedRecords(m_recordMap);
  compareTableRecords(kBlock);
  markAddedRecords(m_blockMap);
  if (option(&DwgCompareOptions::entities)) {
    compareEntityPass(m_entityMap, nullptr);
    markAddedEntities(m_entityMap, true);
  }
}

void CDwgCompareImpl::compareTableRecords(DwgCompareCategory category) {
  DwgCompareMap& map = category == kBlock ? m_blockMap : m_recordMap;
  const OdDbObjectIdArray objects =
      category == kBlock ? innermostFirst(objectsOf(m_drawingA, category)) : objectsOf(m_drawingA, category);
  if (category == kBlock)
    m_blocksByName = blocksNumberedApart(objects);
  for (const OdDbObjectId& id : objects) {
    OdDbObject* object = nullptr;
    if (oddbOpenObject(object, id, OdDb::kForRead) != eOk)
      continue;
    if (category == kBlock && isLayoutBlock(object)) {
      object->close();
      continue;
    }
    const DwgCompareKey key = DwgCompareKey::of(object);
    DwgCompareEntry* entry =
        category == kBlock ? blockEntryFor(key, OdDbBlockTableRecord::cast(object)->getName()) : map.find(key);
    if (!entry && category == kBlock && map.find(key)) {
      // Its handle is another block's, paired by name already.
      count(category, kDeleted);
      object->close();
      continue;
    }
    if (!entry) {
      DwgCompareEntry deleted;
      deleted.oldId = id;
      deleted.state = kDeleted;
      deleted.category = category;
      map.insert(key, deleted);
      count(category, kDeleted);
      object->close();
      continue;
    }
    entry->oldId = id;
    if (category == kBlock)
      m_pairedBlocks[id] = entry->newId;
    bool equal = false;
    switch (category) {
      case kTextStyle: equal = compareTextStyles(entry->newId, id); break;
      case kLayer: equal = compareLayers(entry->newId, id); break;
      case kLinetype: equal = compareLinetypes(entry->newId, id); break;
      case kDimStyle: equal = compareDimStyles(entry->newId, id); break;
      case kMlineStyle: equal = compareMlineStyles(entry->newId, id); break;
      case kBlock:
        // The block comparison opens both records for write.
        object->close();
        object = nullptr;
        equal = compareBlocks(entry->newId, id);
        break;
      default: break;
    }
    entry->state = equal ? kUnchanged : kModified;
    count(category, entry->state);
    if (object)
      object->close();
  }
}

bool CDwgCompareImpl::blocksNumberedApart(const OdDbObjectIdArray& blocks) {
  int byHandle = 0, byNameOnly = 0;
  for (const OdDbObjectId& id : blocks) {
    OdDbObject* object = nullptr;
    if (oddbOpenObject(object, id, OdDb::kForRead) != eOk)
      continue;
    if (!isLayoutBlock(object)) {
      const OdString name = OdDbBlockTableRecord::cast(object)->getName();
      const DwgCompareEntry* entry = m_blockMap.find(DwgCompareKey::of(object));
      if (entry && blockNameOf(entry->newId) == name)
        ++byHandle;
      else if (m_blockNames.count(name))
        ++byNameOnly;
    }
    object->close();
  }
  return byNameOnly > byHandle;
}

DwgCompareEntry* CDwgCompareImpl::blockEntryFor(const DwgCompareKey& key, const OdString& name) {
  DwgCompareEntry* byHandle = m_blockMap.find(key);
  if (!m_blocksByName || (byHandle && byHandle->oldId.isNull() && blockNameOf(byHandle->newId) == name))
    return byHandle;
  const auto named = m_blockNames.find(name);
  DwgCompareEntry* byName = named == m_blockNames.end() || !named->second.sameKind(key) ? nullptr : m_blockMap.find(named->second);
  if (byName && byName->oldId.isNull())
    return byName;
  // A block renamed keeps its handle.
  return byHandle && byHandle->oldId.isNull() ? byHandle : nullptr;
}

bool CDwgCompareImpl::sameBlock(const OdDbObjectId& newId, const OdDbObjectId& oldId) const {
  const auto paired = m_pairedBlocks.find(oldId);
  if (paired == m_pairedBlocks.end() ? sameHandle(newId, oldId) : paired->second == newId)
    return true;
  // A block another writer gave other handles (an arrowhead made as the
  // file was written) is still the block of its name.
  return !newId.isNull() && !oldId.isNull() && sameReferent(newId, oldId);
}

void CDwgCompareImpl::markAddedRecords(DwgCompareMap& map) {
  for (auto& [key, entry] : map.entries()) {
    if (!entry.newId.isNull() && entry.oldId.isNull()) {
      entry.state = kAdded;
      count(entry.category, kAdded);
    }
  }
}

void CDwgCompareImpl::collectEntities(DwgCompareMap& map, OdDbBlockTableRecord* block) {
  OdDbBlockTableRecord* modelSpace = nullptr;
  if (!block) {
    if (!openModelSpace(m_drawingC, modelSpace))
      return;
    block = modelSpace;
  }
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntity* entity = nullptr;
    if (it->getEntity(entity, OdDb::kForRead) != eOk)
      continue;
    map.insert(DwgCompareKey::of(entity), pendingEntry(entity->objectId(), kEntity));
    entity->close();
  }
  if (modelSpace)
    modelSpace->close();
}

void CDwgCompareImpl::compareEntityPass(DwgCompareMap& map, OdDbBlockTableRecord* block) {
  OdDbBlockTableRecord* modelSpace = nullptr;
  const bool givenBlock = block != nullptr;
  if (!block) {
    if (!openModelSpace(m_drawingA, modelSpace))
      return;
    block = modelSpace;
  }
  // Only the entities of model space are counted.
  const bool counting = block->isLayout() && !givenBlock;
  bool matched = false;
  auto cursor = map.entries().begin();
  DwgCompareState lastState = kUnchanged;
  DwgCompareMap::Entries side;
  std::set<std::pair<const OdRxClass*, uint32_t>> exhausted;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntity* entity = nullptr;
    if (it->getEntity(entity, OdDb::kForRead) != eOk)
      continue;
    const OdDbObjectId id = entity->objectId();
    const DwgCompareKey key = DwgCompareKey::of(entity);
    // Closed before the comparison opens it again: the comparison of block
    // references opens it for write to colour its attributes.
    entity->close();
    if (DwgCompareEntry* entry = map.find(key)) {
      matched = true;
      entry->oldId = id;
      entry->state = compareEntities(entry->newId, id) ? kUnchanged : kModified;
      if (counting)
        count(kEntity, entry->state);
    } else if (givenBlock && !matched) {
      // The two blocks' entities carry different handles: each entity is
      // paired with the next of the new block, in handle order, of its class
      // that has no partner yet. One left without is deleted: paired again
      // with the last, a duplicate taken out of a block went unseen.
      const auto unpaired = [&key](const auto& entry) {
        return entry.first.sameKind(key) && entry.second.oldId.isNull();
      };
      // A class found without partners once stays so: the rest of its
      // entities are deleted without a search through the whole block each.
      if (!exhausted.count({key.rxClass, key.keptKind})) {
        cursor = std::find_if(cursor, map.entries().end(), unpaired);
        if (cursor == map.entries().end())
          cursor = std::find_if(map.entries().begin(), map.entries().end(), unpaired);
        if (cursor == map.entries().end())
          exhausted.insert({key.rxClass, key.keptKind});
      } else {
        cursor = map.entries().end();
      }
      if (cursor != map.entries().end()) {
        cursor->second.oldId = id;
        cursor->second.state = compareEntities(cursor->second.newId, id) ? kUnchanged : kModified;
        lastState = cursor->second.state;
        ++cursor;
        side.emplace(key, oldEntry(id, lastState));
      } else {
        side.emplace(key, oldEntry(id, kDeleted));
        cursor = map.entries().begin();
      }
    } else {
      side.emplace(key, oldEntry(id, kDeleted));
      if (counting)
        count(kEntity, kDeleted);
    }
  }
  if (modelSpace)
    modelSpace->close();
  for (const auto& [key, entry] : side)
    map.insert(key, entry);
}

void CDwgCompareImpl::markAddedEntities(DwgCompareMap& map, bool counting) {
  for (auto& [key, entry] : map.entries()) {
    if (!entry.newId.isNull() && entry.oldId.isNull()) {
      entry.state = kAdded;
      if (counting)
        count(kEntity, kAdded);
    }
  }
}
