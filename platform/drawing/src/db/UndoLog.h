#pragma once
// What one transaction or one undo record needs to put a database back:
// each changed object as it was before its first change, the objects added,
// and each header value before its first change.
//
// A block's entity list only grows while entities are appended, so an
// append needs no image of the block: the record keeps the number of
// entities before it, and undo cuts the list back to that number. A later
// change of another kind (or an image of it merged in from an inner log)
// adds the block's image from that moment: undo puts that back, then cuts.
// Either way the block comes back as it was, at a cost that follows what
// changed, not the size of the block.
#include "HeaderChanges.h"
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
  OdDbHeaderChanges header;
};

class OdDbUndoLog {
 public:
  // Whether the object needs no record for any change: recorded with its
  // image already, or added here.
  bool holds(const OdDbStub* stub) const;
  // Whether the block needs no record for an append: recorded already in
  // any way, or added here.
  bool holdsAppends(const OdDbStub* stub) const { return find(stub) != kNotHeld; }
  // The object's image from before this change (a block recorded for
  // appends takes it, and keeps its count).
  void recordImage(OdDbStub* stub, bool erased, OdDbObjectImage image);
  // Entities are about to be appended to the block, which holds count.
  void recordAppends(OdDbStub* stub, OdUInt32 count);
  void recordCreated(OdDbStub* stub);
  // The field's value in header before it changes (kept once).
  void recordHeader(OdDbHeaderField field, const OdDbHeaderValues& header) { m_header.record(field, header); }
  // Drops the header values kept that header holds again.
  void forgetUnchangedHeader(const OdDbHeaderValues& header) { m_header.forgetUnchanged(header); }
  size_t headerValues() const { return m_header.size(); }
  bool isEmpty() const { return m_records.empty() && created().empty() && m_header.empty(); }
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

  // A complete log packed into one block that the caller allocates (undo
  // keeps a record per command for long, and a live log is four or so
  // allocations): the bytes it takes (a multiple of 8, at an address
  // aligned to 8), the log moved there, and back.
  size_t sealedBytes() const;
  void sealInto(void* at) &&;
  static OdDbUndoLog thaw(void* at);
  static void destroySealed(void* at);

 private:
  static constexpr OdUInt32 kNoCount = 0xFFFFFFFFu;
  struct Record {
    OdDbStub* stub;
    OdDbObjectImage image;
    OdUInt32 entities = kNoCount;  // a block's entity count before appends
    bool imaged = false;           // image and erased hold the object's image
    bool erased = false;
  };
  Record* recordOf(const OdDbStub* stub);
  // The index of the object's record, kCreated or kNotHeld.
  size_t find(const OdDbStub* stub) const;
  // After the object's record (or its place among the added) was pushed.
  void noteHeld(const OdDbStub* stub, size_t index);
  // Indexes the objects once the log holds more than are searched.
  void indexIfLarge();

  std::vector<Record> m_records;
  static constexpr size_t kCreated = static_cast<size_t>(-1);
  static constexpr size_t kNotHeld = static_cast<size_t>(-2);
  // Most logs hold a few objects, searched in the lists; a log that grows
  // past kSearchedUpTo indexes them all (each one: the index of its
  // record, or kCreated).
  static constexpr size_t kSearchedUpTo = 16;
  // What most records (a move, an edit) have none of lies apart: undo
  // keeps a record per command.
  struct Apart {
    std::vector<OdDbStub*> created;  // the objects added here
    std::unique_ptr<std::unordered_map<const OdDbStub*, size_t>> held;
  };
  std::unique_ptr<Apart> m_apart;
  const std::vector<OdDbStub*>& created() const;
  Apart& apart();
  OdDbHeaderChanges m_header;
};
