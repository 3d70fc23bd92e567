#pragma once
// What one transaction or one undo record needs to put a database back:
// each changed object as it was before its first change, the objects added,
// and the header values before their first change.
//
// A block's entity list only grows while entities are appended, so an
// append needs no image of the block: the record keeps the number of
// entities before it, and undo cuts the list back to that number. A later
// change of another kind (or an image of it merged in from an inner log)
// adds the block's image from that moment: undo puts that back, then cuts.
// Either way the block comes back as it was, at a cost that follows what
// changed, not the size of the block.
#include "HeaderValues.h"
#include "ObjectImage.h"

#include <drawing/OdTypes.h>

#include <memory>
#include <unordered_map>
#include <vector>

class OdDbStub;
class OdDbDatabaseImpl;
class OdRxClass;

// What an undo record changed, as it was just before the record was taken
// back: what a redo puts back.
struct OdDbRedoImage {
  struct Changed {
    OdDbStub* stub;
    bool erased;
    OdDbObjectImage image;
  };
  struct Made {
    OdDbStub* stub;
    OdRxClass* rxClass;
    OdDbStub* owner;
    bool erased;
    OdDbObjectImage image;
  };
  std::vector<Changed> changed;
  std::vector<Made> made;
  std::unique_ptr<OdDbHeaderValues> header;
};

class OdDbUndoLog {
 public:
  // Whether the object needs no record for any change: recorded with its
  // image already, or added here.
  bool holds(const OdDbStub* stub) const;
  // Whether the block needs no record for an append: recorded already in
  // any way, or added here.
  bool holdsAppends(const OdDbStub* stub) const { return m_held.count(stub) != 0; }
  // The object's image from before this change (a block recorded for
  // appends takes it, and keeps its count).
  void recordImage(OdDbStub* stub, bool erased, OdDbObjectImage image);
  // Entities are about to be appended to the block, which holds count.
  void recordAppends(OdDbStub* stub, OdUInt32 count);
  void recordCreated(OdDbStub* stub);
  bool holdsHeader() const { return m_header != nullptr; }
  void recordHeader(const OdDbHeaderValues& header);
  bool isEmpty() const { return m_records.empty() && m_created.empty() && !m_header; }
  // Whether taking the log back would change the drawing: an object made,
  // appended to or whose image differs from the one recorded, or a header
  // value that differs.
  bool changesDrawing(const OdDbHeaderValues& header) const;
  size_t imageBytes() const;

  // Puts the objects back as recorded, takes the added ones out of the
  // database and restores the header.
  void undo(OdDbDatabaseImpl& database);
  // The objects this log covers as they are now, for a redo after undo.
  OdDbRedoImage capture(const OdDbDatabaseImpl& database) const;
  // Brings the added objects back into their records (objectReAppended),
  // then puts the changed ones and the header as the image holds them.
  static void redo(OdDbDatabaseImpl& database, const OdDbRedoImage& image);
  // Hands the records to the enclosing log, where it has none older (or
  // only appends, which the inner image completes).
  void mergeInto(OdDbUndoLog& outer);

 private:
  static constexpr OdUInt32 kNoCount = 0xFFFFFFFFu;
  struct Record {
    OdDbStub* stub;
    bool imaged;                  // image and erased hold the object's image
    bool erased;
    OdDbObjectImage image;
    OdUInt32 entities = kNoCount;  // a block's entity count before appends
  };
  Record* recordOf(const OdDbStub* stub);

  std::vector<Record> m_records;
  std::vector<OdDbStub*> m_created;
  // Each object recorded or added: the index of its record, or kCreated.
  static constexpr size_t kCreated = static_cast<size_t>(-1);
  std::unordered_map<const OdDbStub*, size_t> m_held;
  std::unique_ptr<OdDbHeaderValues> m_header;
};
