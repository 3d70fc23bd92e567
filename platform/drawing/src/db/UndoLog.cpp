#include "UndoLog.h"

#include "DatabaseImpl.h"
#include "DbStub.h"
#include "ObjectAccess.h"

#include <drawing/RxClass.h>

#include <vector>

OdDbUndoLog::Record* OdDbUndoLog::recordOf(const OdDbStub* stub) {
  const auto found = m_held.find(stub);
  return found == m_held.end() || found->second == kCreated ? nullptr : &m_records[found->second];
}

bool OdDbUndoLog::holds(const OdDbStub* stub) const {
  const auto found = m_held.find(stub);
  return found != m_held.end() && (found->second == kCreated || m_records[found->second].imaged);
}

void OdDbUndoLog::recordImage(OdDbStub* stub, bool erased, OdDbObjectImage image) {
  const auto [found, added] = m_held.emplace(stub, m_records.size());
  if (added) {
    m_records.push_back({stub, true, erased, std::move(image)});
    return;
  }
  if (found->second == kCreated)
    return;
  Record& record = m_records[found->second];
  if (record.imaged)
    return;
  // Since the count was taken only appends came: the block's other fields
  // and its first entities are as they were then.
  record.imaged = true;
  record.erased = erased;
  record.image = std::move(image);
}

void OdDbUndoLog::recordAppends(OdDbStub* stub, OdUInt32 count) {
  if (m_held.emplace(stub, m_records.size()).second)
    m_records.push_back({stub, false, false, {}, count});
}

void OdDbUndoLog::recordCreated(OdDbStub* stub) {
  if (m_held.emplace(stub, kCreated).second)
    m_created.push_back(stub);
}

void OdDbUndoLog::recordHeader(const OdDbHeaderValues& header) {
  if (!m_header)
    m_header = std::make_unique<OdDbHeaderValues>(header);
}

size_t OdDbUndoLog::imageBytes() const {
  size_t bytes = 0;
  for (const Record& record : m_records)
    bytes += record.image.bytes.size();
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
      const bool wasErased = OdDbObjectAccess::erasedFlag(object);
      OdDbObjectAccess::restore(object, it->image, it->erased);
      putBack.push_back({it->stub, wasErased != it->erased});
    }
    if (it->entities != kNoCount)
      OdDbObjectAccess::dropAppendedEntities(object, it->entities);
  }
  for (auto it = m_created.rbegin(); it != m_created.rend(); ++it) {
    if (OdDbObject* object = (*it)->object) {
      OdDbObjectAccess::notifyUnAppended(object);
      OdDbObjectAccess::leaveDatabase(object);
    }
  }
  if (m_header)
    database.header = *m_header;
  tellPutBack(putBack);
}

OdDbRedoImage OdDbUndoLog::capture(const OdDbDatabaseImpl& database) const {
  OdDbRedoImage after;
  for (const Record& record : m_records) {
    if (const OdDbObject* object = record.stub->object)
      after.changed.push_back({record.stub, OdDbObjectAccess::erasedFlag(object), OdDbObjectAccess::image(object)});
  }
  for (OdDbStub* stub : m_created) {
    if (const OdDbObject* object = stub->object)
      after.made.push_back({stub, object->isA(), static_cast<OdDbStub*>(object->ownerId()),
                            OdDbObjectAccess::erasedFlag(object), OdDbObjectAccess::image(object)});
  }
  if (m_header)
    after.header = std::make_unique<OdDbHeaderValues>(database.header);
  return after;
}

void OdDbUndoLog::redo(OdDbDatabaseImpl& database, const OdDbRedoImage& after) {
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
  if (after.header)
    database.header = *after.header;
  tellPutBack(putBack);
}

namespace {

bool sameHeader(const OdDbHeaderValues& a, const OdDbHeaderValues& b) {
#define ODDB_HEADER_SAME(NAME, Type) \
  if (!(a.NAME == b.NAME)) return false;
  ODDB_HEADER_VARIABLES(ODDB_HEADER_SAME)
#undef ODDB_HEADER_SAME
  return a.currentPlotStyleType == b.currentPlotStyleType && a.currentPlotStyleId == b.currentPlotStyleId;
}

}  // namespace

bool OdDbUndoLog::changesDrawing(const OdDbHeaderValues& header) const {
  if (!m_created.empty() || (m_header && !sameHeader(*m_header, header)))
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
    if (record.image.bytes != now.bytes || record.image.kept != now.kept)
      return true;
  }
  return false;
}

void OdDbUndoLog::mergeInto(OdDbUndoLog& outer) {
  for (Record& record : m_records) {
    if (outer.holds(record.stub))
      continue;
    Record* older = outer.recordOf(record.stub);
    if (!older) {
      outer.m_held.emplace(record.stub, outer.m_records.size());
      outer.m_records.push_back(std::move(record));
    } else if (record.imaged) {
      // The outer log saw only appends before this image was taken, and
      // the inner record's count (if any) lies at or above the outer's.
      outer.recordImage(record.stub, record.erased, std::move(record.image));
    }
  }
  for (OdDbStub* stub : m_created)
    outer.recordCreated(stub);
  if (m_header && !outer.m_header)
    outer.m_header = std::move(m_header);
}
