/*
 * Collects undo records and plays them back. One set of stubs serves both images and created
 * objects, and the record that comes first wins, so an object added here gets no image. Records
 * name stubs, and undo looks up each object through its stub, skipping stubs that hold none.
 */
#include "UndoLog.h"

#include "DatabaseImpl.h"
#include "DbStub.h"
#include "ObjectAccess.h"

bool OdDbUndoLog::holds(const OdDbStub* stub) const {
  return m_held.count(stub) != 0;
}

void OdDbUndoLog::recordImage(OdDbStub* stub, bool erased, std::vector<OdUInt8> image) {
  if (!m_held.insert(stub).second)
    return;
  m_images.push_back({stub, erased, std::move(image)});
}

void OdDbUndoLog::recordCreated(OdDbStub* stub) {
  if (m_held.insert(stub).second)
    m_created.push_back(stub);
}

void OdDbUndoLog::recordHeader(const OdDbHeaderValues& header) {
  if (!m_header)
    m_header = std::make_unique<OdDbHeaderValues>(header);
}

void OdDbUndoLog::undo(OdDbDatabaseImpl& database) {
  // Owners first get back their old lists; then the objects added leave.
  for (auto it = m_images.rbegin(); it != m_images.rend(); ++it) {
    if (OdDbObject* object = it->stub->object)
      OdDbObjectAccess::restore(object, it->bytes, it->erased);
  }
  for (auto it = m_created.rbegin(); it != m_created.rend(); ++it) {
    if (OdDbObject* object = (*it)->object) {
      OdDbObjectAccess::notifyUnAppended(object);
      OdDbObjectAccess::leaveDatabase(object);
    }
  }
  if (m_header)
    database.header = *m_header;
}

// The outer log is the older one, so its records win. An object it created gets no image from
// here, as its own undo takes that object out.
void OdDbUndoLog::mergeInto(OdDbUndoLog& outer) {
  for (Image& image : m_images) {
    if (!outer.holds(image.stub))
      outer.recordImage(image.stub, image.erased, std::move(image.bytes));
  }
  for (OdDbStub* stub : m_created)
    outer.recordCreated(stub);
  if (m_header && !outer.m_header)
    outer.m_header = std::move(m_header);
}
