/*
 * Keeps the ordered entity list of a block and the properties stored beside it, names new
 * anonymous blocks, and walks entities for callers. Entities come in through appending, taking
 * ownership or the reader's attach; before each of these grows the list, its old length goes to
 * the database's undo record, and dropEntitiesFrom can cut the list back to such a length. The DWG
 * methods carry the entity list itself, while the DXF methods leave it to the block's section.
 * Iterators work on a copy of the ids, put into draw order when a sortents table is found in the
 * block's extension dictionary.
 */
#include <drawing/DbBlockTable.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbFiler.h>
#include <drawing/DbSortentsTable.h>

#include "DatabaseImpl.h"
#include "DbStub.h"
#include "FiledEnums.h"
#include "ObjectAccess.h"

#include <algorithm>
#include <atomic>

ODDB_DEFINE_MEMBERS(OdDbBlockTableRecord, OdDbSymbolTableRecord, "BLOCK_RECORD")
ODDB_DEFINE_MEMBERS(OdDbBlockTable, OdDbSymbolTable, "TABLE")
ODRX_CONS_DEFINE_MEMBERS(OdDbObjectIterator, OdRxObject, RXIMPL_CONSTR)

namespace {

// Lookup and creation both use this key in the extension dictionary, so a table stored under
// another key would not be found again.
const OdChar kSortentsKey[] = L"ACAD_SORTENTS";

}  // namespace

// ---- block table ----

void OdDbBlockTable::nameOnAdd(OdDbSymbolTableRecord* record) {
  // "*U" and its kin alone ask for the next free number.
  static const OdChar* const kAnonymous[] = {L"*U", L"*D", L"*X", L"*T", L"*E", L"*A"};
  // Only a bare prefix is numbered, in any letter case; a record already called "*U12" or "Door"
  // keeps its name.
  const OdString name = record->getName();
  for (const OdChar* prefix : kAnonymous) {
    if (name.iCompare(prefix) != 0)
      continue;
    OdString numbered;
    // Takes the lowest free number, so gaps are filled: with *U1 and *U3 in the table, a new "*U"
    // becomes *U2. The search starts from 1 for each record added.
    for (int number = 1;; ++number) {
      numbered.format(L"%s%d", prefix, number);
      if (findRecord(numbered).isNull())
        break;
    }
    record->setName(numbered);
    return;
  }
}

// ---- block table record ----

OdResult OdDbBlockTableRecord::appendOdDbEntity(OdDbObjectId& id, OdDbEntity* entity) {
  id.setNull();
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  if (!entity)
    return eNullEntityPointer;
  // An entity already in a database has an owner, and listing it here too would give it two.
  if (entity->isDBRO())
    return eAlreadyInDb;
  OdDbDatabaseImpl* database = OdDbObjectAccess::databaseImpl(this);
  if (!database)
    return eNoDatabase;
  if (entity->layerId().isNull())
    entity->setDatabaseDefaults(database->database());
  // Undo keeps the count of entities before the append, not the list.
  database->recordAppends(this, m_entities.length());
  assertWriteEnabled(false);
  // The entity joins the database with this block as owner before it is listed; if that fails, the
  // list stays as it was.
  OdResult status = database->add(entity, objectId(), OdDbHandle(), id);
  if (status != eOk)
    return status;
  m_entities.append(id);
  return eOk;
}

// Adopts objects that are already in this database but have no owner. The first loop checks the
// whole batch and the second changes it, so one bad id returns an error with no owner set and
// nothing listed.
OdResult OdDbBlockTableRecord::assumeOwnershipOf(const OdDbObjectIdArray& entities) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  OdDbDatabaseImpl* database = OdDbObjectAccess::databaseImpl(this);
  if (!database)
    return eNoDatabase;
  for (const OdDbObjectId& id : entities) {
    const OdDbStub* stub = id;
    if (!stub || id.database() != database->database() || !stub->object)
      return eWrongDatabase;
    if (!stub->object->isKindOf(OdDbEntity::desc()))
      return eNotAnEntity;
    if (stub->object->isErased())
      return eWasErased;
    if (!stub->object->ownerId().isNull())
      return eInvalidOwnerObject;
  }
  // The length is taken once, before the loop, so a single undo count covers the whole batch: with
  // 5 entities listed and 3 adopted, 5 is recorded.
  database->recordAppends(this, m_entities.length());
  assertWriteEnabled(false);
  for (const OdDbObjectId& id : entities) {
    const OdDbStub* stub = id;
    OdDbObjectAccess::setOwner(stub->object, objectId());
    m_entities.append(id);
  }
  return eOk;
}

// Same append for callers that prefer exceptions: any status other than eOk is thrown as OdError.
OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity) {
  OdDbObjectId id;
  OdResult status = appendOdDbEntity(id, entity);
  if (status != eOk)
    throw OdError(status);
  return id;
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased, bool sorted) const {
  assertReadEnabled();
  // The iterator gets its own list, so sorting does not disturb the block's order and entities
  // appended later do not show up in a running iteration.
  OdDbObjectIdArray ids = m_entities;
  if (sorted) {
    const OdDbStub* tableStub = sortentsTableId();
    // A damaged drawing may name an object of another kind.
    if (tableStub && tableStub->object && !tableStub->object->isErased() &&
        tableStub->object->isKindOf(OdDbSortentsTable::desc())) {
      // The draw order replaces the order of the local copy only. Without a usable table, a sorted
      // iterator silently runs in list order.
      OdDbInternalRead reading(tableStub->object);
      static_cast<const OdDbSortentsTable*>(tableStub->object)->getFullDrawOrder(ids);
    }
  }
  OdDbObjectIteratorPtr iterator = OdDbObjectIterator::createObject();
  iterator->setIds(ids, atBeginning, skipErased);
  return iterator;
}

// Returns the list as it stands, erased entities included; callers filter them.
OdDbObjectIdArray OdDbBlockTableRecord::entityIds() const {
  assertReadEnabled();
  return m_entities;
}

// Finds references by scanning the entities of each block in the table, as no back-links are kept
// here. The cost therefore grows with the whole drawing, not with the number of references. Only
// direct references are found: if A holds a reference to B and B one to this block, the result has
// the one in B and not the one in A.
OdResult OdDbBlockTableRecord::getBlockReferenceIds(OdDbObjectIdArray& ids, bool, bool) const {
  assertReadEnabled();
  // Cleared before the database check, so the caller holds an empty list on eNoDatabase too.
  ids.clear();
  OdDbDatabase* db = database();
  if (!db) return eNoDatabase;
  const OdDbObjectId self = objectId();
  // The block ids are gathered first, so the table is no longer held for reading while the blocks
  // themselves are opened.
  OdDbObjectIdArray blocks;
  if (const OdDbStub* table = db->getBlockTableId(); table && table->object) {
    OdDbInternalRead reading(table->object);
    for (OdDbSymbolTableIteratorPtr it = static_cast<const OdDbBlockTable*>(table->object)->newIterator(); !it->done();
         it->step())
      blocks.append(it->getRecordId());
  }
  for (const OdDbObjectId& blockId : blocks) {
    const OdDbStub* block = blockId;
    if (!block || !block->object || block->object->isErased()) continue;
    OdDbObjectIdArray entities;
    {
      // entityIds asserts read access, so the block is opened for just this call; the copy is then
      // walked with the block released.
      OdDbInternalRead reading(block->object);
      entities = static_cast<const OdDbBlockTableRecord*>(block->object)->entityIds();
    }
    for (const OdDbObjectId& id : entities) {
      const OdDbStub* stub = id;
      if (!stub || !stub->object || stub->object->isErased() || !stub->object->isKindOf(OdDbBlockReference::desc()))
        continue;
      OdDbInternalRead reading(stub->object);
      if (static_cast<const OdDbBlockReference*>(stub->object)->blockTableRecord() == self) ids.append(id);
    }
  }
  return eOk;
}

bool OdDbBlockTableRecord::isLayout() const {
  assertReadEnabled();
  return !m_layoutId.isNull();
}

OdDbObjectId OdDbBlockTableRecord::getLayoutId() const {
  assertReadEnabled();
  return m_layoutId;
}

void OdDbBlockTableRecord::setLayoutId(const OdDbObjectId& layoutId) {
  assertWriteEnabled();
  m_layoutId = layoutId;
}

// The model space name must match in full, while the paper space test compares the first 12
// characters, the length of "*Paper_Space", so that numbered ones such as "*Paper_Space0" count
// too. Letter case is ignored.
bool OdDbBlockTableRecord::isSpaceName() const {
  return m_name.iCompare(L"*Model_Space") == 0 || OdString(m_name).left(12).iCompare(L"*Paper_Space") == 0;
}

// Answers by scanning until the first live definition, so no flag has to be kept in step when
// entities are added or erased.
bool OdDbBlockTableRecord::hasAttributeDefinitions() const {
  assertReadEnabled();
  for (const OdDbObjectId& id : m_entities) {
    const OdDbStub* stub = id;
    if (stub && stub->object && !stub->object->isErased() &&
        stub->object->isKindOf(OdDbAttributeDefinition::desc()))
      return true;
  }
  return false;
}

bool OdDbBlockTableRecord::hasPreviewIcon() const {
  assertReadEnabled();
  return !m_previewIcon.isEmpty();
}

OdResult OdDbBlockTableRecord::getPreviewIcon(OdBinaryData& previewIcon) const {
  assertReadEnabled();
  previewIcon = m_previewIcon;
  return eOk;
}

OdResult OdDbBlockTableRecord::setPreviewIcon(const OdBinaryData& previewIcon) {
  assertWriteEnabled();
  m_previewIcon = previewIcon;
  return eOk;
}

OdDbBlockTableRecord::BlockScaling OdDbBlockTableRecord::blockScaling() const {
  assertReadEnabled();
  return m_scaling;
}

void OdDbBlockTableRecord::setBlockScaling(BlockScaling scaling) {
  assertWriteEnabled();
  m_scaling = scaling;
}

OdDb::UnitsValue OdDbBlockTableRecord::blockInsertUnits() const {
  assertReadEnabled();
  return m_insertUnits;
}

void OdDbBlockTableRecord::setBlockInsertUnits(OdDb::UnitsValue units) {
  assertWriteEnabled();
  m_insertUnits = units;
}

bool OdDbBlockTableRecord::explodable() const {
  assertReadEnabled();
  return m_explodable;
}

void OdDbBlockTableRecord::setExplodable(bool explodable) {
  assertWriteEnabled();
  m_explodable = explodable;
}

// The path alone marks an external reference; there is no separate flag to keep in step with it.
bool OdDbBlockTableRecord::isFromExternalReference() const {
  assertReadEnabled();
  return !m_pathName.isEmpty();
}

OdString OdDbBlockTableRecord::pathName() const {
  assertReadEnabled();
  return m_pathName;
}

void OdDbBlockTableRecord::setPathName(const OdString& path) {
  assertWriteEnabled();
  m_pathName = path;
  // Without a path the block is no external reference, so flags from the earlier path must not
  // linger.
  if (path.isEmpty())
    m_xrefFileFlags = 0;
}

OdInt16 OdDbBlockTableRecord::xrefFileFlags() const {
  assertReadEnabled();
  return m_xrefFileFlags;
}

void OdDbBlockTableRecord::setXrefFileFlags(OdInt16 flags) {
  assertWriteEnabled();
  // Bits outside the mask, which is 120 in all, are dropped without an error: 13 (8 + 4 + 1) is
  // stored as 8.
  m_xrefFileFlags = static_cast<OdInt16>(flags & (8 | 16 | 32 | 64));
}

// The space names also begin with "*", so they are ruled out explicitly.
bool OdDbBlockTableRecord::isAnonymous() const {
  assertReadEnabled();
  return m_name.left(1) == L"*" && !isSpaceName();
}

OdGePoint3d OdDbBlockTableRecord::origin() const {
  assertReadEnabled();
  return m_origin;
}

void OdDbBlockTableRecord::setOrigin(const OdGePoint3d& origin) {
  assertWriteEnabled();
  m_origin = origin;
}

OdString OdDbBlockTableRecord::comments() const {
  assertReadEnabled();
  return m_comments;
}

void OdDbBlockTableRecord::setComments(const OdString& comments) {
  assertWriteEnabled();
  m_comments = comments;
}

// Returns a null id when there is no live extension dictionary, which callers treat the same as
// having no table.
OdDbObjectId OdDbBlockTableRecord::sortentsTableId() const {
  const OdDbStub* dictionaryStub = extensionDictionary();
  if (!dictionaryStub || !dictionaryStub->object || dictionaryStub->object->isErased() ||
      !dictionaryStub->object->isKindOf(OdDbDictionary::desc()))
    return OdDbObjectId();
  OdDbInternalRead reading(dictionaryStub->object);
  return static_cast<const OdDbDictionary*>(dictionaryStub->object)->getAt(kSortentsKey);
}

// Opens the block's sortents table in the given mode, first creating it if asked. Only creation
// needs this record open for write; opening an existing table does not. On success the caller
// holds an open object and has to close it.
OdResult OdDbBlockTableRecord::getSortentsTable(OdDbSortentsTable*& table, OdDb::OpenMode mode,
                                                bool createIfNotFound) {
  table = nullptr;
  OdDbObjectId tableId = sortentsTableId();
  if (tableId.isNull()) {
    if (!createIfNotFound)
      return eKeyNotFound;
    if (!isWriteEnabled())
      return eNotOpenForWrite;
    OdResult status = createExtensionDictionary();
    // eAlreadyInDb means the dictionary was there before and only lacked the table, so creation
    // goes on.
    if (status != eOk && status != eAlreadyInDb)
      return status;
    OdDbDictionary* dictionary = nullptr;
    status = oddbOpenObject(dictionary, extensionDictionary(), OdDb::kForWrite);
    if (status != eOk)
      return status;
    OdDbSortentsTablePtr created = OdDbSortentsTable::createObject();
    // Ties the table to this block; being in the block's dictionary does not by itself tell the
    // table which block it orders.
    created->setBlockId(objectId());
    status = dictionary->setAt(kSortentsKey, created, tableId);
    // Closed before the status is looked at, so the dictionary does not stay open for write when
    // setAt fails.
    dictionary->close();
    if (status != eOk)
      return status;
    // The new table is released first, as it is about to be opened again in the mode the caller
    // asked for.
    created->close();
  }
  return oddbOpenObject(table, tableId, mode);
}

// A space record in the database may change only the letter case of its name: "*MODEL_SPACE" is
// accepted for "*Model_Space", "Plan" is refused. Before the record joins a database the name is
// free.
OdResult OdDbBlockTableRecord::setName(const OdString& name) {
  if (isDBRO() && isSpaceName() && name.iCompare(m_name) != 0)
    return eIllegalReplacement;
  return OdDbSymbolTableRecord::setName(name);
}

// Sets bit 1 for anonymous blocks: "*U3" gives 1, "Door" and "*Model_Space" give 0.
OdInt16 OdDbBlockTableRecord::dxfFlags() const {
  return m_name.left(1) == L"*" && !isSpaceName() ? 1 : 0;
}

// Passes the same flag to the entities, so bringing the block back also brings them back. Model
// and paper space are refused before anything is touched.
OdResult OdDbBlockTableRecord::subErase(bool erasing) {
  if (isSpaceName())
    return eCannotBeErasedByCaller;
  for (const OdDbObjectId& id : m_entities) {
    const OdDbStub* stub = id;
    if (stub && stub->object)
      OdDbObjectAccess::setErased(stub->object, erasing);
  }
  return OdDbSymbolTableRecord::subErase(erasing);
}

// Lists an entity for the reader without setting its owner or adding it to the database, unlike
// appendOdDbEntity. A null id is ignored.
void OdDbBlockTableRecord::attachEntity(const OdDbObjectId& entityId) {
  // The reader attaches each entity once, under a handle of its own: no
  // search of the list, so that a block of n entities is read in linear time.
  if (!entityId.isNull()) {
    if (OdDbDatabaseImpl* database = OdDbObjectAccess::databaseImpl(this))
      database->recordAppends(this, m_entities.length());
    m_entities.append(entityId);
  }
}

// Only a hint to allocate once before many attaches; the length does not change and the capacity
// is never reduced.
void OdDbBlockTableRecord::expectEntities(OdUInt32 count) {
  if (count > m_entities.physicalLength())
    m_entities.reserve(count);
}

// Here count is the number of entities to keep, as recorded before an append. A new edition is
// needed because the length alone can mislead: 10 entities cut to 7 and grown by 3 are 10 again,
// but not the same ones. Plain appends leave the edition alone, as the earlier entries stay in
// place.
void OdDbBlockTableRecord::dropEntitiesFrom(OdUInt32 count) {
  if (count < m_entities.length()) {
    m_entities.resize(count);
    m_listEdition = newListEdition();
  }
}

OdUInt64 OdDbBlockTableRecord::newListEdition() {
  // One count for the process: a list read back from an older image never
  // takes an edition a cache saw before.
  static std::atomic<OdUInt64> editions{0};
  // The first edition handed out is 1, so 0 never names a real one. The atomic increment gives
  // threads distinct values.
  return ++editions;
}

// The fields carry no tags, so they must be read in exactly the order and types dwgOutFields
// writes; a field added to one belongs at the same place in the other.
OdResult OdDbBlockTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  OdDbSymbolTableRecord::dwgInFields(filer);
  // The record may already hold entities when it is read again, and the list read replaces them.
  m_entities.clear();
  m_listEdition = newListEdition();
  // The filer status is tested on each turn, so a count larger than the data ends at the first
  // failed read. A zero or negative count reads nothing.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    m_entities.append(filer->rdHardOwnershipId());
  m_layoutId = filer->rdHardPointerId();
  m_origin = filer->rdPoint3d();
  m_comments = filer->rdString();
  filer->rdBinaryChunk(m_previewIcon);
  m_scaling = static_cast<BlockScaling>(filer->rdInt16());
  m_insertUnits = static_cast<OdDb::UnitsValue>(filer->rdInt16());
  m_explodable = filer->rdBool();
  m_pathName = filer->rdString();
  m_xrefFileFlags = filer->rdInt16();
  return filer->filerStatus();
}

void OdDbBlockTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->wrInt32(static_cast<OdInt32>(m_entities.length()));
  for (const OdDbObjectId& id : m_entities)
    filer->wrHardOwnershipId(id);
  filer->wrHardPointerId(m_layoutId);
  filer->wrPoint3d(m_origin);
  filer->wrText(m_comments);
  filer->wrBinaryChunk(m_previewIcon);
  filer->wrInt16(static_cast<OdInt16>(m_scaling));
  filer->wrInt16(static_cast<OdInt16>(m_insertUnits));
  filer->wrBool(m_explodable);
  filer->wrText(m_pathName);
  filer->wrInt16(m_xrefFileFlags);
}

// Groups are told apart by code, so their order within the subclass is free, and a missing group
// leaves its member unchanged.
OdResult OdDbBlockTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbSymbolTableRecord::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbBlockTableRecord"))
    return eBadDxfSequence;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 2:
        assignName(filer->rdString());
        break;
      case 340:
        m_layoutId = filer->rdObjectId();
        break;
      case 70:
        // The allowed range and the present value are handed over with the number read, so that a
        // value outside the enum need not be stored.
        m_insertUnits = oddb::filedEnum(filer->rdInt16(), OdDb::kUnitsUndefined, OdDb::kUnitsMax, m_insertUnits);
        break;
      case 280:
        m_explodable = filer->rdInt16() != 0;
        break;
      case 281:
        m_scaling = filer->rdInt16() ? kUniform : kAny;
        break;
      case 310: {
        OdBinaryData chunk;
        filer->rdBinaryChunk(chunk);
        // A preview spans several 310 groups, so each chunk is added to the ones before it.
        m_previewIcon.append(chunk);
        break;
      }
      default:
        // Groups not known here are kept aside and go out again at the end of dxfOutFields.
        keepOtherGroup(filer);
        break;
    }
  }
  return filer->filerStatus();
}

void OdDbBlockTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSymbolTableRecord::dxfOutFields(filer);
  // The origin and the entities travel with the block's own section.
  filer->wrSubclassMarker(L"AcDbBlockTableRecord");
  filer->wrString(2, m_name);
  filer->wrObjectId(340, m_layoutId);
  filer->wrInt16(70, static_cast<OdInt16>(m_insertUnits));
  filer->wrInt8(280, m_explodable ? 1 : 0);
  filer->wrInt8(281, m_scaling == kUniform ? 1 : 0);
  // The preview in chunks of 127 bytes, as DXF holds binary data.
  for (OdUInt32 start = 0; start < m_previewIcon.length(); start += 127) {
    OdBinaryData chunk;
    // Shortens the last chunk: 300 bytes go out as 127, 127 and 46. An empty preview writes no
    // group.
    const OdUInt32 end = std::min<OdUInt32>(start + 127, m_previewIcon.length());
    for (OdUInt32 i = start; i < end; ++i)
      chunk.append(m_previewIcon[i]);
    filer->wrBinaryChunk(310, chunk);
  }
  dxfOutOtherGroups(filer);
}

// ---- iterator over a block's entities ----

void OdDbObjectIterator::setIds(const OdDbObjectIdArray& ids, bool atBeginning, bool skipErasedIds) {
  // A non-empty entity list takes precedence throughout the iterator, so one left from an earlier
  // use would hide the new ids.
  m_entities.clear();
  m_ids = ids;
  start(atBeginning, skipErasedIds);
}

void OdDbObjectIterator::setEntities(const OdArray<OdDbEntityPtr>& entities, bool atBeginning, bool skipErasedIds) {
  m_ids.clear();
  m_entities = entities;
  start(atBeginning, skipErasedIds);
}

// Counts the whole list, erased entries included, whichever of the two lists is in use.
int OdDbObjectIterator::count() const {
  return static_cast<int>(m_entities.isEmpty() ? m_ids.length() : m_entities.length());
}

void OdDbObjectIterator::start(bool atBeginning, bool skipErasedIds) {
  // Backward iteration starts on the last entry. For an empty list that is -1, which done()
  // already takes as finished.
  m_position = atBeginning ? 0 : count() - 1;
  if (skipErasedIds)
    skipErased(atBeginning);
}

// Both ends are tested because the position can leave the list in either direction.
bool OdDbObjectIterator::done() const {
  return m_position < 0 || m_position >= count();
}

// Once the iterator has run off either end, stepping does nothing, even in the other direction;
// start or a successful seek is needed to go on.
void OdDbObjectIterator::step(bool forward, bool skipErasedIds) {
  if (done())
    return;
  m_position += forward ? 1 : -1;
  if (skipErasedIds)
    skipErased(forward);
}

// Moves on from the current entry only while it is erased, or for ids also invalid, in the
// direction of travel. If no usable entry remains, the iterator ends up done.
void OdDbObjectIterator::skipErased(bool forward) {
  if (!m_entities.isEmpty()) {
    while (!done() && m_entities.getAt(static_cast<unsigned>(m_position))->isErased())
      m_position += forward ? 1 : -1;
    return;
  }
  // Read through the const form: the non-const one would copy the shared
  // list (a block's whole entity list) before the first step.
  while (!done() && (m_ids.getAt(static_cast<unsigned>(m_position)).isErased() ||
                     !m_ids.getAt(static_cast<unsigned>(m_position)).isValid()))
    m_position += forward ? 1 : -1;
}

// Null when done, and also while walking open entities, which are reached through entity() or
// getEntity() instead.
OdDbObjectId OdDbObjectIterator::objectId() const {
  return done() || !m_entities.isEmpty() ? OdDbObjectId() : m_ids[static_cast<unsigned>(m_position)];
}

// Entities given directly are returned as they are, and mode and openErased matter only for ids.
// The result is null if the opened object is not an entity.
OdDbEntityPtr OdDbObjectIterator::entity(OdDb::OpenMode mode, bool openErased) {
  if (!m_entities.isEmpty())
    return done() ? OdDbEntityPtr() : m_entities.getAt(static_cast<unsigned>(m_position));
  OdDbObjectPtr object = objectId().openObject(mode, openErased);
  return OdDbEntity::cast(object.get());
}

OdResult OdDbObjectIterator::getEntityId(OdDbObjectId& id) const {
  id = objectId();
  return id.isNull() ? eIteratorDone : eOk;
}

// In entity mode the pointer is borrowed from the iterator's list, which still holds the
// reference; in id mode the object has been opened for the caller.
OdResult OdDbObjectIterator::getEntity(OdDbEntity*& entity, OdDb::OpenMode mode, bool openErased) {
  entity = nullptr;
  if (done())
    return eIteratorDone;
  if (!m_entities.isEmpty()) {
    entity = m_entities.getAt(static_cast<unsigned>(m_position)).get();
    return eOk;
  }
  return oddbOpenObject(entity, objectId(), mode, openErased);
}

// Searches the id list from its start and moves to the match even if that entry is erased. When
// nothing is found the position stays where it was.
bool OdDbObjectIterator::seek(const OdDbObjectId& id) {
  OdDbObjectIdArray::size_type index = 0;
  if (!m_ids.find(id, index))
    return false;
  m_position = static_cast<int>(index);
  return true;
}
