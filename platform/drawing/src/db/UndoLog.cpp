/*
 * Holds what one undo record needs to put the drawing back: images of objects from before their
 * first change, entity counts from before appends, the objects added, and header changes. The
 * recording calls keep the earliest state of an object and ignore later ones. capture has to run
 * before undo, since it reads the state undo replaces, and redo then works from that captured
 * image alone. mergeInto folds a later log into an older one, while sealInto, thaw and
 * destroySealed deal with the same content laid out in one flat block.
 */
#include "UndoLog.h"

#include "DatabaseImpl.h"
#include "DbStub.h"
#include "ObjectAccess.h"

#include <drawing/RxClass.h>

#include <new>
#include <vector>

// The shared empty list lets callers loop without asking whether the separate part was ever made.
const std::vector<OdDbStub*>& OdDbUndoLog::created() const {
  static const std::vector<OdDbStub*> none;
  return m_apart ? m_apart->created : none;
}

OdDbUndoLog::Apart& OdDbUndoLog::apart() {
  if (!m_apart)
    m_apart = std::make_unique<Apart>();
  return *m_apart;
}

// Gives an index into m_records, kCreated for an added object, or kNotHeld. The hash index is used
// once there is one; until then both lists are searched in turn.
size_t OdDbUndoLog::find(const OdDbStub* stub) const {
  if (m_apart && m_apart->held) {
    const auto found = m_apart->held->find(stub);
    return found == m_apart->held->end() ? kNotHeld : found->second;
  }
  for (size_t i = 0; i < m_records.size(); ++i) {
    if (m_records[i].stub == stub)
      return i;
  }
  for (const OdDbStub* made : created()) {
    if (made == stub)
      return kCreated;
  }
  return kNotHeld;
}

// Call this after the stub is in its list: when the index is first built here, it is built from
// the lists and would otherwise miss the new entry.
void OdDbUndoLog::noteHeld(const OdDbStub* stub, size_t index) {
  if (m_apart && m_apart->held) {
    m_apart->held->emplace(stub, index);
    return;
  }
  indexIfLarge();
}

void OdDbUndoLog::indexIfLarge() {
  if (m_records.size() + created().size() <= kSearchedUpTo)
    return;
  auto held = std::make_unique<std::unordered_map<const OdDbStub*, size_t>>();
  // Room for twice the present entries, so 20 objects reserve 40 and the index can grow before it
  // must rehash.
  held->reserve(2 * (m_records.size() + created().size()));
  for (size_t i = 0; i < m_records.size(); ++i)
    held->emplace(m_records[i].stub, i);
  for (const OdDbStub* made : created())
    held->emplace(made, kCreated);
  apart().held = std::move(held);
}

// Null for an added object too, which has no record. The pointer lasts until m_records next grows.
OdDbUndoLog::Record* OdDbUndoLog::recordOf(const OdDbStub* stub) {
  const size_t found = find(stub);
  return found == kNotHeld || found == kCreated ? nullptr : &m_records[found];
}

// Whether the log needs nothing more about the object. A record with just a count answers false,
// since an image may still be added to it.
bool OdDbUndoLog::holds(const OdDbStub* stub) const {
  const size_t found = find(stub);
  return found != kNotHeld && (found == kCreated || m_records[found].imaged);
}

void OdDbUndoLog::recordImage(OdDbStub* stub, bool erased, OdDbObjectImage image) {
  const size_t found = find(stub);
  if (found == kNotHeld) {
    m_records.push_back({stub, std::move(image), kNoCount, true, erased});
    noteHeld(stub, m_records.size() - 1);
    return;
  }
  // An added object needs no image, because undo takes it out altogether.
  if (found == kCreated)
    return;
  Record& record = m_records[found];
  if (record.imaged)
    return;
  // Since the count was taken only appends came: the block's other fields
  // and its first entities are as they were then.
  record.imaged = true;
  record.erased = erased;
  record.image = std::move(image);
}

// Only the first count is kept. If a block had 10 entities and later 12, a count of 12 would leave
// two of the new ones behind on undo.
void OdDbUndoLog::recordAppends(OdDbStub* stub, OdUInt32 count) {
  if (find(stub) != kNotHeld)
    return;
  m_records.push_back({stub, OdDbObjectImage(), count, false, false});
  noteHeld(stub, m_records.size() - 1);
}

void OdDbUndoLog::recordCreated(OdDbStub* stub) {
  if (find(stub) != kNotHeld)
    return;
  apart().created.push_back(stub);
  noteHeld(stub, kCreated);
}

size_t OdDbUndoLog::imageBytes() const {
  size_t bytes = 0;
  for (const Record& record : m_records)
    bytes += record.image.packedSize();
  return bytes;
}

namespace {

// An object put back by undo or redo, and whether it came back erased or
// unerased (a change of the flag) rather than changed.
struct PutBack {
  OdDbStub* stub;
  bool erasedChanged;
};

// Told once everything is back, so that a reactor reading other objects
// finds the drawing whole: an erase or unerase as such, any other change
// as a modification.
void tellPutBack(const std::vector<PutBack>& putBack) {
  for (const PutBack& back : putBack) {
    OdDbObject* object = back.stub->object;
    // The stub may have no object by now, and then there is nobody to speak for.
    if (!object)
      continue;
    // Open for notifying, as a change made through an open tells it: the
    // listeners read the object.
    OdDbObjectAccess::setNotifying(object, true);
    if (back.erasedChanged)
      OdDbObjectAccess::notifyErased(object, OdDbObjectAccess::erasedFlag(object));
    else
      OdDbObjectAccess::notifyModified(object);
    OdDbObjectAccess::setNotifying(object, false);
  }
}

}  // namespace

void OdDbUndoLog::undo(OdDbDatabaseImpl& database) {
  // Owners first get back their old lists; then the objects added leave.
  std::vector<PutBack> putBack;
  for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
    OdDbObject* object = it->stub->object;
    if (!object)
      continue;
    if (it->imaged) {
      // Read before restore sets the flag, to tell an erase or unerase from other changes.
      const bool wasErased = OdDbObjectAccess::erasedFlag(object);
      OdDbObjectAccess::restore(object, it->image, it->erased);
      putBack.push_back({it->stub, wasErased != it->erased});
    }
    // Runs after the restore, because an image taken later than the count still lists the entities
    // appended in between. With a count of 10 and an image taken at 12, restore gives 12 and this
    // drops the last two.
    if (it->entities != kNoCount)
      OdDbObjectAccess::dropAppendedEntities(object, it->entities);
  }
  // Last added leaves first, and listeners are told while the object is still in the database.
  for (auto it = created().rbegin(); it != created().rend(); ++it) {
    if (OdDbObject* object = (*it)->object) {
      OdDbObjectAccess::notifyUnAppended(object);
      OdDbObjectAccess::leaveDatabase(object);
    }
  }
  m_header.putBack(database.header);
  tellPutBack(putBack);
}

OdDbRedoImage OdDbUndoLog::capture(const OdDbDatabaseImpl& database) const {
  OdDbRedoImage after;
  // Records with just a count get a full image here as well, so that redo can bring back the
  // appended entities by restoring their owner.
  for (const Record& record : m_records) {
    if (const OdDbObject* object = record.stub->object)
      after.changed.push_back({record.stub, OdDbObjectAccess::erasedFlag(object), OdDbObjectAccess::image(object)});
  }
  for (OdDbStub* stub : created()) {
    // Class and owner are kept besides the image because redo has to create the object anew and
    // join it under its old stub.
    if (const OdDbObject* object = stub->object)
      after.made.push_back({stub, object->isA(), static_cast<OdDbStub*>(object->ownerId()),
                            OdDbObjectAccess::erasedFlag(object), OdDbObjectAccess::image(object)});
  }
  after.header = m_header.valuesIn(database.header);
  return after;
}

void OdDbUndoLog::redo(OdDbDatabaseImpl& database, const OdDbRedoImage& after) {
  // Added objects come back before the changed ones are restored, so owners get their later lists
  // when the entities in them exist again. A stub that already has an object is passed over.
  for (const OdDbRedoImage::Made& made : after.made) {
    if (made.stub->object || !made.rxClass)
      continue;
    // Held by the smart pointer, the adding open ends when it goes.
    OdRxObjectPtr remade = made.rxClass->create();
    if (remade.isNull() || !remade->isKindOf(OdDbObject::desc()))
      continue;
    auto* object = static_cast<OdDbObject*>(remade.get());
    OdDbObjectAccess::joinDatabase(object, made.stub, OdDbObjectId(made.owner));
    OdDbObjectAccess::restore(object, made.image, made.erased);
    OdDbObjectAccess::notifyReAppended(object);
  }
  std::vector<PutBack> putBack;
  for (const OdDbRedoImage::Changed& changed : after.changed) {
    if (OdDbObject* object = changed.stub->object) {
      const bool wasErased = OdDbObjectAccess::erasedFlag(object);
      OdDbObjectAccess::restore(object, changed.image, changed.erased);
      putBack.push_back({changed.stub, wasErased != changed.erased});
    }
  }
  after.header.putBack(database.header);
  tellPutBack(putBack);
}

// The cheap tests come first; an object is imaged for comparison only when its record has no count
// and its erased flag is unchanged. Any count is taken as a change.
bool OdDbUndoLog::changesDrawing(const OdDbHeaderValues& header) const {
  if (!created().empty() || m_header.differsFrom(header))
    return true;
  for (const Record& record : m_records) {
    const OdDbObject* object = record.stub->object;
    if (!object || record.entities != kNoCount)
      return true;
    if (!record.imaged)
      continue;
    if (record.erased != OdDbObjectAccess::erasedFlag(object))
      return true;
    // Kept parts (a solid's body) are shared, not copied: the same pointer is the same part.
    const OdDbObjectImage now = OdDbObjectAccess::image(object);
    if (record.image != now)
      return true;
  }
  return false;
}

void OdDbUndoLog::mergeInto(OdDbUndoLog& outer) {
  for (Record& record : m_records) {
    // The outer log is the older one, so an image or creation it already has wins over this
    // record.
    if (outer.holds(record.stub))
      continue;
    Record* older = outer.recordOf(record.stub);
    if (!older) {
      const OdDbStub* stub = record.stub;
      // The outer log knows nothing of the object, so the whole record moves over, with its count
      // if it has one.
      outer.m_records.push_back(std::move(record));
      outer.noteHeld(stub, outer.m_records.size() - 1);
    } else if (record.imaged) {
      // The outer log saw only appends before this image was taken, and
      // the inner record's count (if any) lies at or above the outer's.
      outer.recordImage(record.stub, record.erased, std::move(record.image));
    }
  }
  for (OdDbStub* stub : created())
    outer.recordCreated(stub);
  std::move(m_header).mergeInto(outer.m_header);
}

namespace {

// The counts that open a sealed log; its records, header values and added
// objects follow.
struct SealedCounts {
  OdUInt32 records;
  OdUInt32 values;
  OdUInt32 created;
  // Fills the struct to 16 bytes; three counts would take 12 and break the alignment to 8 of the
  // records after it.
  OdUInt32 unused;
};

}  // namespace

// Must be asked before sealInto, which empties the log. The added objects' pointers are rounded up
// to a multiple of 8: three pointers of 4 bytes take 12 and are given 16.
size_t OdDbUndoLog::sealedBytes() const {
  static_assert(sizeof(SealedCounts) % 8 == 0 && sizeof(Record) % 8 == 0 && alignof(Record) <= 8,
                "the parts of a sealed log follow one another aligned to 8");
  return sizeof(SealedCounts) + m_records.size() * sizeof(Record) + OdDbHeaderChanges::sealedBytes(m_header.size()) +
         (created().size() * sizeof(OdDbStub*) + 7) / 8 * 8;
}

// Lays out counts, records, header values and added objects in that order. The memory must be
// aligned to 8 and hold sealedBytes() bytes; it is raw, so records are constructed in place.
void OdDbUndoLog::sealInto(void* at) && {
  auto* counts = static_cast<SealedCounts*>(at);
  *counts = {static_cast<OdUInt32>(m_records.size()), static_cast<OdUInt32>(m_header.size()),
             static_cast<OdUInt32>(created().size()), 0};
  auto* records = reinterpret_cast<Record*>(counts + 1);
  for (Record& record : m_records)
    new (records++) Record(std::move(record));
  auto* values = reinterpret_cast<unsigned char*>(records);
  std::move(m_header).sealInto(values);
  // The size comes from the stored count, since m_header has just been moved from.
  auto* made = reinterpret_cast<OdDbStub**>(values + OdDbHeaderChanges::sealedBytes(counts->values));
  for (OdDbStub* stub : created())
    *made++ = stub;
  *this = OdDbUndoLog();
}

// Walks the layout of sealInto and moves the parts out, ending each sealed record after its move.
// The zeroed counts leave nothing for destroySealed to end twice, and the caller still frees the
// block.
OdDbUndoLog OdDbUndoLog::thaw(void* at) {
  auto* counts = static_cast<SealedCounts*>(at);
  auto* records = reinterpret_cast<Record*>(counts + 1);
  auto* values = reinterpret_cast<unsigned char*>(records + counts->records);
  auto* made = reinterpret_cast<OdDbStub**>(values + OdDbHeaderChanges::sealedBytes(counts->values));
  OdDbUndoLog log;
  log.m_records.reserve(counts->records);
  for (OdUInt32 i = 0; i < counts->records; ++i) {
    log.m_records.push_back(std::move(records[i]));
    records[i].~Record();
  }
  log.m_header = OdDbHeaderChanges::thaw(values, counts->values);
  if (counts->created)
    log.apart().created.assign(made, made + counts->created);
  // The index is not sealed with the log, so a large log gets it rebuilt here.
  log.indexIfLarge();
  *counts = {};
  return log;
}

// Ends the records and header values but leaves the memory to the caller. The added objects are
// plain pointers that the log does not own, so they need nothing.
void OdDbUndoLog::destroySealed(void* at) {
  auto* counts = static_cast<SealedCounts*>(at);
  auto* records = reinterpret_cast<Record*>(counts + 1);
  for (OdUInt32 i = 0; i < counts->records; ++i)
    records[i].~Record();
  OdDbHeaderChanges::destroySealed(records + counts->records, counts->values);
  *counts = {};
}
