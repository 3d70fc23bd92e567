#pragma once
// What one transaction or one undo record needs to put a database back:
// each changed object as it was before its first change, the objects added,
// and the header values before their first change.
#include "HeaderValues.h"

#include <memory>
#include <unordered_set>
#include <vector>

class OdDbStub;
class OdDbDatabaseImpl;

class OdDbUndoLog {
 public:
  // Whether the object needs no record: recorded already, or added here.
  bool holds(const OdDbStub* stub) const;
  void recordImage(OdDbStub* stub, bool erased, std::vector<OdUInt8> image);
  void recordCreated(OdDbStub* stub);
  bool holdsHeader() const { return m_header != nullptr; }
  void recordHeader(const OdDbHeaderValues& header);
  bool isEmpty() const { return m_images.empty() && m_created.empty() && !m_header; }

  // Puts the objects back as recorded, takes the added ones out of the
  // database and restores the header.
  void undo(OdDbDatabaseImpl& database);
  // Hands the records to the enclosing log, where it has none older.
  void mergeInto(OdDbUndoLog& outer);

 private:
  struct Image {
    OdDbStub* stub;
    bool erased;
    std::vector<OdUInt8> bytes;
  };
  std::vector<Image> m_images;
  std::vector<OdDbStub*> m_created;
  std::unordered_set<const OdDbStub*> m_held;
  std::unique_ptr<OdDbHeaderValues> m_header;
};
