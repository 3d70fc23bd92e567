/*
 * Keeps the named records of a drawing's tables and finds them by name without regard to case. A
 * table's m_records lists its records in order, erased ones included; a hash index over their
 * names is built from it lazily, at the next lookup after records were added. The index stores no
 * names, only hash tags, list positions and stubs, so each candidate is compared with the record's
 * current name. Renaming through assignName moves the entry at once, because an entry under an old
 * hash would not be found. Iterators walk a list of ids handed to them by the table.
 */
#include <drawing/DbDatabase.h>
#include <drawing/DbDimStyleTable.h>
#include <drawing/DbFiler.h>
#include <drawing/DbSymbolTable.h>

#include "DatabaseImpl.h"
#include "DbStub.h"
#include "ObjectAccess.h"
#include "RecordNames.h"
#include "dxf/KeptItems.h"

#include <win32/Strings.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbSymbolTableRecord, OdDbObject)
ODRX_CONS_DEFINE_MEMBERS(OdDbSymbolTableIterator, OdRxObject, RXIMPL_CONSTR)
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbSymbolTable, OdDbObject)

// ---- records ----

OdString OdDbSymbolTableRecord::getName() const {
  assertReadEnabled();
  return m_name;
}

// For names as read from a drawing: neither validity nor uniqueness is checked. A "|" in the name
// marks the record as dependent; a name without one leaves the flag as it was.
void oddbSetReadRecordName(OdDbSymbolTableRecord* record, const OdString& name) {
  record->assertWriteEnabled();
  record->assignName(name);
  if (name.find(L'|') >= 0)
    record->m_dependent = true;
}

bool OdDbSymbolTableRecord::isDependent() const {
  assertReadEnabled();
  return m_dependent;
}

// Sets a name that setName would refuse, such as one with "|", and makes the record dependent
// whatever the name.
void OdDbSymbolTableRecord::setDependentName(const OdString& name) {
  assertWriteEnabled();
  assignName(name);
  m_dependent = true;
}

// Changes the name and tells the owning table, whose index finds the entry by the hash of the old
// name; that is why the old name is kept until then. Setting m_name without this would leave the
// record filed under a name it no longer has. A record outside a table has no index to update.
void OdDbSymbolTableRecord::assignName(const OdString& name) {
  if (m_name == name)
    return;
  const OdString oldName = m_name;
  m_name = name;
  const OdDbStub* ownerStub = ownerId();
  if (ownerStub && ownerStub->object && ownerStub->object->isKindOf(OdDbSymbolTable::desc()))
    static_cast<const OdDbSymbolTable*>(ownerStub->object)->renameInIndex(objectId(), oldName, m_name);
}

OdResult OdDbSymbolTableRecord::getName(OdString& name) const {
  name = getName();
  return eOk;
}

// Accepts 1 to 255 characters. With acceptsStarName a star may lead if something follows: "*U"
// passes, while "*" alone and "A*" do not.
bool OdDbSymbolTableRecord::isValidName(const OdString& text, bool acceptsStarName) {
  if (text.isEmpty() || text.getLength() > 255)
    return false;
  static const OdChar kForbidden[] = L"<>/\\\":;?*|,=`";
  for (int i = 0; i < text.getLength(); ++i) {
    const OdChar ch = text.getAt(i);
    if (ch == L'*' && i == 0 && acceptsStarName && text.getLength() > 1)
      continue;
    // Control characters are tested first, which also catches a null character: wcschr would find
    // that one as the end of the list.
    if (ch < L' ' || std::wcschr(kForbidden, ch))
      return false;
  }
  return true;
}

OdResult OdDbSymbolTableRecord::setName(const OdString& name) {
  // Missing write access is reported as a status here, before assertWriteEnabled further down gets
  // to see it.
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  if (!isValidName(name, acceptsStarName()))
    return eInvalidSymbolTableName;
  const OdDbStub* ownerStub = ownerId();
  if (ownerStub && ownerStub->object && ownerStub->object->isKindOf(OdDbSymbolTable::desc())) {
    const auto* table = static_cast<const OdDbSymbolTable*>(ownerStub->object);
    // The record itself is left out of the search, so a name can change in case only, from "walls"
    // to "Walls". Erased records do not block a name.
    if (!table->findRecord(name, objectId()).isNull())
      return eDuplicateRecordName;
  }
  assertWriteEnabled();
  assignName(name);
  // An ordinary name makes a record outside any drawing its own.
  if (objectId().isNull())
    m_dependent = false;
  return eOk;
}

OdResult OdDbSymbolTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  // Going through assignName keeps the table's index right when a name is read back into a record
  // that is already indexed.
  assignName(filer->rdString());
  m_dependent = filer->rdBool();
  oddb::dwgInKeptItems(filer, m_otherGroups);
  return filer->filerStatus();
}

void OdDbSymbolTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrText(m_name);
  filer->wrBool(m_dependent);
  oddb::dwgOutKeptItems(filer, m_otherGroups);
}

OdResult OdDbSymbolTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  // Reading again must not add to the groups kept from an earlier read.
  m_otherGroups.clear();
  OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (filer->atSubclassData(L"AcDbSymbolTableRecord"))
    return eOk;
  // Some writers give only the record's own marker (AcDbLayerTableRecord).
  if (!filer->atEOF() && filer->nextItem() == 100) {
    // The marker is put back so that dxfInRecordData still finds it when it looks for the record's
    // own subclass.
    filer->pushBackItem();
    return eOk;
  }
  return eBadDxfSequence;
}

void OdDbSymbolTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbSymbolTableRecord");
}

void OdDbSymbolTableRecord::dxfOutNameAndFlags(OdDbDxfFiler* filer, const OdString& subclassMarker) const {
  filer->wrSubclassMarker(subclassMarker);
  // Group 70 joins the record's own flags with 16 + 32 = 48 for a dependent one: flags of 1 are
  // written as 49.
  filer->wrString(2, m_name);
  // 16: dependent on an external reference, 32: that reference resolved.
  filer->wrInt16(70, static_cast<OdInt16>(dxfFlags() | (m_dependent ? 48 : 0)));
}

// Returns true when it has used up the item; with false the item is the caller's to read. Names
// and flags only ever set the dependent mark, so it does not matter which of the two groups comes
// first.
bool OdDbSymbolTableRecord::dxfInNameOrFlags(OdDbDxfFiler* filer, int groupCode) {
  if (groupCode == 2) {
    assignName(filer->rdString());
    if (m_name.find(L'|') >= 0)
      m_dependent = true;
    return true;
  }
  if (groupCode == 70) {
    const OdInt16 flags = filer->rdInt16();
    if (flags & 16)
      m_dependent = true;
    setDxfFlags(flags);
    return true;
  }
  return false;
}

// The frame for reading a record: the common part, the marker, then each item, with those that are
// not name or flags handed to readItem.
OdResult OdDbSymbolTableRecord::dxfInRecordData(OdDbDxfFiler* filer, const OdString& subclassMarker,
                                                const std::function<void(int groupCode)>& readItem) {
  // The class is named so that the call is not virtual: called from a derived class's dxfInFields,
  // it would otherwise come back to that method.
  const OdResult status = OdDbSymbolTableRecord::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(subclassMarker))
    return eBadDxfSequence;
  // The first 70 holds the flags; a dimension style's DIMTFILLCLR is a
  // later one.
  bool flagsRead = false;
  while (!filer->atEndOfClassData()) {
    const int groupCode = filer->nextItem();
    // Once the flags are read, another 70 skips dxfInNameOrFlags and goes to readItem, so it
    // cannot overwrite them.
    if ((groupCode == 70 && flagsRead) || !dxfInNameOrFlags(filer, groupCode))
      readItem(groupCode);
    flagsRead = flagsRead || groupCode == 70;
  }
  return filer->filerStatus();
}

// For readItem to call on groups it does not know. They are kept with the record, go through the
// DWG filers with it, and are written back by dxfOutOtherGroups.
void OdDbSymbolTableRecord::keepOtherGroup(OdDbDxfFiler* filer) {
  oddb::takeLastItem(filer, m_otherGroups);
}

void OdDbSymbolTableRecord::dxfOutOtherGroups(OdDbDxfFiler* filer) const {
  oddb::writeKeptItems(filer, m_otherGroups);
}

OdResult OdDbSymbolTableRecord::subErase(bool erasing) {
  // Only erasing is barred for required records; bringing one back is allowed.
  if (erasing && isRequiredRecord())
    return eCannotBeErasedByCaller;
  return OdDbObject::subErase(erasing);
}

// ---- iterator ----

void OdDbSymbolTableIterator::setRecords(const OdDbObjectIdArray& records, bool atBeginning, bool skipDeleted) {
  m_records = records;
  start(atBeginning, skipDeleted);
}

void OdDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
  // Starting from the end of an empty list gives -1, which done() already takes as finished.
  m_position = atBeginning ? 0 : static_cast<int>(m_records.length()) - 1;
  if (skipDeleted)
    skipErased(atBeginning);
}

// Both ends of the list count as finished, so one test serves either direction.
bool OdDbSymbolTableIterator::done() const {
  return m_position < 0 || m_position >= static_cast<int>(m_records.length());
}

void OdDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
  // A finished iterator stays finished: stepping the other way does not bring it back, only start
  // or seek does.
  if (done())
    return;
  m_position += forward ? 1 : -1;
  if (skipDeleted)
    skipErased(forward);
}

// Moves on in the direction of travel until it reaches a record that can be used or leaves the
// list. A record already suitable is not passed over.
void OdDbSymbolTableIterator::skipErased(bool forward) {
  while (!done() && (m_records[static_cast<unsigned>(m_position)].isErased() ||
                     !m_records[static_cast<unsigned>(m_position)].isValid()))
    m_position += forward ? 1 : -1;
}

OdDbObjectId OdDbSymbolTableIterator::getRecordId() const {
  return done() ? OdDbObjectId() : m_records[static_cast<unsigned>(m_position)];
}

OdResult OdDbSymbolTableIterator::getRecordId(OdDbObjectId& id) const {
  id = getRecordId();
  return id.isNull() ? eIteratorDone : eOk;
}

OdDbSymbolTableRecordPtr OdDbSymbolTableIterator::getRecord(OdDb::OpenMode mode, bool openErased) const {
  OdDbObjectPtr record = getRecordId().openObject(mode, openErased);
  return OdDbSymbolTableRecord::cast(record.get());
}

OdResult OdDbSymbolTableIterator::getRecord(OdDbSymbolTableRecord*& record, OdDb::OpenMode mode,
                                            bool openErased) const {
  record = nullptr;
  if (done())
    return eIteratorDone;
  return oddbOpenObject(record, getRecordId(), mode, openErased);
}

// An id that is not in the list leaves the position alone. Erased records can be sought too, since
// nothing is skipped here.
bool OdDbSymbolTableIterator::seek(const OdDbObjectId& id) {
  OdDbObjectIdArray::size_type index = 0;
  if (!m_records.find(id, index))
    return false;
  m_position = static_cast<int>(index);
  return true;
}

// ---- tables ----

namespace {

// The key of the name index: equal for names that compare equal without
// case (_wcsicmp's lower case, which stops at a null character too). The
// name is folded in a buffer kept for the next: a lookup allocates nothing.
std::size_t recordNameHash(const OdString& name) {
  thread_local std::wstring folded;
  // Assigning from c_str() ends the text at the first null character, as the comparison does; the
  // buffer keeps its capacity for the next call.
  folded.assign(name.c_str());
  _wcslwr(folded.data());
  return std::hash<std::wstring>()(folded);
}

}  // namespace

// Reads the name straight from the object, without opening the record, so a lookup works while
// records are open elsewhere. Null when the stub has no object. The cast relies on the table's
// list holding nothing but its records.
const OdString* OdDbSymbolTable::recordNameAt(const OdDbStub* stub) {
  return stub && stub->object ? &static_cast<const OdDbSymbolTableRecord*>(stub->object)->m_name : nullptr;
}

namespace {

// The slot's copy of the hash: its low bits give the slot an entry starts
// probing from, so that growing and erasing need no name.
std::uint32_t nameHashTag(std::size_t hash) {
  const auto wide = static_cast<std::uint64_t>(hash);
  // Mixes the upper half of a 64-bit hash into the lower, so that its bits count too: 0x100000003
  // gives 3 xor 1 = 2.
  return static_cast<std::uint32_t>(wide ^ (wide >> 32));
}

}  // namespace

// Visits the slots whose tag matches the hash. Different names can share a tag, so visit must
// compare names or stubs itself, and it must not change the slots while the walk is under way.
template <class Visit>
void OdDbSymbolTable::forEachNameSlot(std::size_t hash, Visit visit) const {
  if (m_nameSlots.empty())
    return;
  // The number of slots is a power of two, so the mask replaces a division: with 16 slots, tag 18
  // starts at slot 2.
  const std::size_t mask = m_nameSlots.size() - 1;
  const std::uint32_t tag = nameHashTag(hash);
  // The run ends at the first empty slot. There always is one, as insertNameSlot never lets the
  // slots fill up.
  for (std::size_t slot = tag & mask; m_nameSlots[slot].stub; slot = (slot + 1) & mask) {
    if (m_nameSlots[slot].hashTag == tag)
      visit(slot);
  }
}

// Adds an entry without looking for an equal one, because a name may be held by a live record and
// several erased ones. With 16 slots the twelfth entry still fits (48 is not above 48); the
// thirteenth makes it grow to 32.
void OdDbSymbolTable::insertNameSlot(std::size_t hash, std::uint32_t position, OdDbStub* stub) const {
  // At most three quarters full: probe runs stay short.
  if ((m_namesHeld + 1) * 4 > m_nameSlots.size() * 3)
    growNameSlots(m_namesHeld + 1);
  const std::uint32_t tag = nameHashTag(hash);
  const std::size_t mask = m_nameSlots.size() - 1;
  std::size_t slot = tag & mask;
  while (m_nameSlots[slot].stub)
    slot = (slot + 1) & mask;
  // The position is the record's place in m_records, which later decides between records of the
  // same name.
  m_nameSlots[slot] = NameSlot{tag, position, stub};
  ++m_namesHeld;
}

void OdDbSymbolTable::eraseNameSlot(std::size_t slot) const {
  // Linear probing without tombstones: the entries after the gap that
  // would no longer be reached from their home slot move into it.
  const std::size_t mask = m_nameSlots.size() - 1;
  std::size_t gap = slot;
  for (std::size_t next = (gap + 1) & mask; m_nameSlots[next].stub; next = (next + 1) & mask) {
    // With 16 slots, a gap at 3 and an entry at 5: if its home is 2, its distance 3 is at least
    // the gap's distance 2 and it moves to 3. If its home is 4, the distance is 1 and it stays,
    // since a search from 4 never passes slot 3.
    const std::size_t home = m_nameSlots[next].hashTag & mask;
    // Whether home lies cyclically outside (gap, next]: the entry may fill the gap.
    if (((next - home) & mask) >= ((next - gap) & mask)) {
      m_nameSlots[gap] = m_nameSlots[next];
      gap = next;
    }
  }
  // Only the last gap is emptied. Entries may have moved by now, so slot numbers noted before the
  // call no longer hold.
  m_nameSlots[gap].stub = nullptr;
  --m_namesHeld;
}

void OdDbSymbolTable::growNameSlots(std::size_t entries) const {
  std::size_t size = 16;
  // Finds the smallest size that is at most three quarters full: 100 entries need 256 slots, as
  // 128 would hold only 96. The slots never shrink here.
  while (size * 3 < entries * 4)
    size *= 2;
  if (size <= m_nameSlots.size())
    return;
  // The new slots are allocated before the swap, so running out of memory leaves the old index
  // usable.
  std::vector<NameSlot> old(size, NameSlot{0, 0, nullptr});
  old.swap(m_nameSlots);
  const std::size_t mask = size - 1;
  for (const NameSlot& entry : old) {
    if (!entry.stub)
      continue;
    std::size_t slot = entry.hashTag & mask;
    while (m_nameSlots[slot].stub)
      slot = (slot + 1) & mask;
    m_nameSlots[slot] = entry;
  }
}

// Brings the index up to the end of m_records. m_indexed counts the records already dealt with
// from the front, so each call only handles those appended since. A list shorter than that count
// has been replaced, and the index starts over.
void OdDbSymbolTable::catchUpNameIndex() const {
  if (m_indexed > m_records.length()) {
    m_nameSlots.clear();
    m_namesHeld = 0;
    m_indexed = 0;
  }
  // A whole table at once (the first lookup after reading) takes its
  // slots once rather than by doubling.
  const auto waiting = m_records.length() - m_indexed;
  // A single new record is left to insertNameSlot, which checks the room itself.
  if (waiting > 1)
    growNameSlots(m_namesHeld + waiting);
  for (; m_indexed < m_records.length(); ++m_indexed) {
    if (const OdString* name = recordNameAt(m_records[m_indexed]))
      insertNameSlot(recordNameHash(*name), static_cast<std::uint32_t>(m_indexed), m_records[m_indexed]);
  }
}

void OdDbSymbolTable::renameInIndex(const OdDbObjectId& id, const OdString& oldName, const OdString& newName) const {
  // A null id belongs to a record that is in no drawing yet, and with no names held there is
  // nothing to move.
  if (id.isNull() || m_namesHeld == 0)
    return;
  const std::size_t oldKey = recordNameHash(oldName);
  std::size_t found = m_nameSlots.size();
  forEachNameSlot(oldKey, [&](std::size_t slot) {
    // The stub picks out the right entry where several records share a tag. The slot is only noted
    // here, as erasing during the walk would shift the entries being visited.
    if (m_nameSlots[slot].stub == static_cast<OdDbStub*>(id))
      found = slot;
  });
  if (found == m_nameSlots.size())
    return;  // not indexed yet (a record being read): it joins under the name it has then
  const std::size_t newKey = recordNameHash(newName);
  // With the same tag, as after a change of case only, the entry is already where it belongs; it
  // holds no name that would need changing.
  if (nameHashTag(newKey) == nameHashTag(oldKey))
    return;
  // The position is carried over, so a renamed record keeps its rank among records of the same
  // name.
  const std::uint32_t position = m_nameSlots[found].position;
  eraseNameSlot(found);
  insertNameSlot(newKey, position, id);
}

OdDbObjectId OdDbSymbolTable::findRecord(const OdString& name, const OdDbObjectId& except) const {
  // No record goes by an empty name: the text styles of shape files have
  // none and are found by handle.
  if (name.isEmpty())
    return OdDbObjectId();
  catchUpNameIndex();
  // The live record of the name other than except, first in the table.
  const NameSlot* found = nullptr;
  forEachNameSlot(recordNameHash(name), [&](std::size_t slot) {
    const NameSlot& each = m_nameSlots[slot];
    // Slot order says nothing about table order, so the lowest position is sought across all
    // matches.
    if (found && each.position > found->position)
      return;
    const OdDbObjectId id(each.stub);
    const OdString* named = recordNameAt(each.stub);
    // The tag only narrows the choice; iCompare decides. Erased records are passed over here, and
    // getAt looks for them separately.
    if (named && !id.isErased() && id != except && named->iCompare(name) == 0)
      found = &each;
  });
  return found ? OdDbObjectId(found->stub) : OdDbObjectId();
}

// A live record always comes first. Only when there is none, and the caller asks for erased ones,
// does the search go on to those.
OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErasedRecord) const {
  assertReadEnabled();
  OdDbObjectId found = findRecord(name);
  if (!found.isNull() || !getErasedRecord)
    return found;
  // The last erased record of the name.
  std::uint32_t latest = 0;
  forEachNameSlot(recordNameHash(name), [&](std::size_t slot) {
    const NameSlot& each = m_nameSlots[slot];
    const OdString* named = recordNameAt(each.stub);
    // The highest position wins: of two erased records at positions 3 and 8, the one at 8 is
    // returned.
    if (!named || (!found.isNull() && each.position < latest))
      return;
    if (named->iCompare(name) == 0) {
      found = OdDbObjectId(each.stub);
      latest = each.position;
    }
  });
  return found;
}

OdResult OdDbSymbolTable::getAt(const OdString& name, OdDbObjectId& id, bool getErasedRecord) const {
  id = getAt(name, getErasedRecord);
  return id.isNull() ? eKeyNotFound : eOk;
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OdDb::OpenMode mode,
                                                bool getErasedRecord) const {
  OdDbObjectId id = getAt(name, getErasedRecord);
  if (id.isNull())
    return OdDbSymbolTableRecordPtr();
  // The same flag is passed on, since an erased record that was found must also be opened as
  // erased.
  OdDbObjectPtr record = id.openObject(mode, getErasedRecord);
  return OdDbSymbolTableRecord::cast(record.get());
}

// A failed lookup gives eKeyNotFound, while a record that was found but cannot be opened gives the
// status of the opening. The pointer is cleared first in either case.
OdResult OdDbSymbolTable::getAt(const OdString& name, OdDbSymbolTableRecord*& record, OdDb::OpenMode mode,
                                bool openErased) const {
  record = nullptr;
  OdDbObjectId id = getAt(name, openErased);
  if (id.isNull())
    return eKeyNotFound;
  return oddbOpenObject(record, id, mode, openErased);
}

bool OdDbSymbolTable::has(const OdString& name) const {
  assertReadEnabled();
  return !findRecord(name).isNull();
}

bool OdDbSymbolTable::has(const OdDbObjectId& id) const {
  assertReadEnabled();
  return m_records.contains(id) && !id.isErased();
}

// Runs all its checks before asking for the change, so a refused record leaves the table as it
// was, with id null.
OdResult OdDbSymbolTable::add(OdDbObjectId& id, OdDbSymbolTableRecord* record) {
  id.setNull();
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  if (!record)
    return eNullObjectPointer;
  if (record->isDBRO())
    return eAlreadyInDb;
  OdDbDatabaseImpl* database = OdDbObjectAccess::databaseImpl(this);
  if (!database)
    return eNoDatabase;
  if (!record->isKindOf(recordClass()))
    return eWrongObjectType;
  // Comes before the name is read, so that the checks below see the name as this call leaves it.
  nameOnAdd(record);
  const OdString name = record->getName();
  // Dependent names are exempt, because the "|" in them is not valid in an ordinary name.
  if (!record->m_dependent && !OdDbSymbolTableRecord::isValidName(name, record->acceptsStarName()))
    return eInvalidSymbolTableName;
  if (!findRecord(name).isNull())
    return eDuplicateRecordName;
  assertWriteEnabled();
  OdResult status = database->add(record, objectId(), OdDbHandle(), id);
  if (status != eOk)
    return status;
  // Appended only once the database has taken the record. The index is left alone: the next lookup
  // adds the record under the name it has then.
  m_records.append(id);
  return eOk;
}

// The same as the other add, with an exception in place of a status.
OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record) {
  OdDbObjectId id;
  OdResult status = add(id, record);
  if (status != eOk)
    throw OdError(status);
  return id;
}

OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipDeleted) const {
  assertReadEnabled();
  OdDbSymbolTableIteratorPtr iterator = OdDbSymbolTableIterator::createObject();
  iterator->setRecords(m_records, atBeginning, skipDeleted);
  return iterator;
}

// Names are not checked either. Should two live records have the same name, lookups return the one
// attached first.
void OdDbSymbolTable::attachRecord(const OdDbObjectId& recordId) {
  // The reader attaches each record once, under a handle of its own: no
  // search of the list.
  if (!recordId.isNull()) {
    OdDbObjectAccess::prepareChange(this);
    m_records.append(recordId);
  }
}

// A table can be neither erased nor brought back on its own.
OdResult OdDbSymbolTable::subErase(bool /*erasing*/) {
  return eCannotBeErasedByCaller;
}

OdResult OdDbSymbolTable::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  // Undo and redo put a list back that the index may not know.
  m_nameSlots.clear();
  // catchUpNameIndex only notices a list that became shorter; one of the same length with other
  // records would go on using old entries without this reset.
  m_namesHeld = 0;
  m_indexed = 0;
  m_records.clear();
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    m_records.append(filer->rdHardOwnershipId());
  return filer->filerStatus();
}

void OdDbSymbolTable::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  // Erased records are written along with the live ones, unlike in dxfOutFields, so reading the
  // list back keeps them and every record's position.
  filer->wrInt32(static_cast<OdInt32>(m_records.length()));
  for (const OdDbObjectId& id : m_records)
    filer->wrHardOwnershipId(id);
}

OdResult OdDbSymbolTable::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbSymbolTable"))
    return eBadDxfSequence;
  // The list itself is not touched here; attachRecord adds the records.
  while (!filer->atEndOfClassData())
    filer->nextItem();  // the count; the records come by themselves
  return filer->filerStatus();
}

void OdDbSymbolTable::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbSymbolTable");
  // The count is a 16-bit value in the file: a larger table says the
  // largest it can rather than a wrapped, maybe negative, number.
  size_t live = 0;
  for (const OdDbObjectId& id : m_records)
    live += id.isValid() && !id.isErased() ? 1 : 0;
  // A table of 40000 live records gives 32767.
  const OdInt16 count = static_cast<OdInt16>(std::min<size_t>(live, INT16_MAX));
  filer->wrInt16(70, count);
  // The dimension style table names its records once more, as the host
  // writes it: readers that follow the host's order expect the part.
  if (isKindOf(OdDbDimStyleTable::desc())) {
    filer->wrSubclassMarker(L"AcDbDimStyleTable");
    filer->wrInt16(71, count);
    // Every live record is named, even where the count above had to stop at its limit.
    for (const OdDbObjectId& id : m_records) {
      if (id.isValid() && !id.isErased())
        filer->wrObjectId(340, id);
    }
  }
}
