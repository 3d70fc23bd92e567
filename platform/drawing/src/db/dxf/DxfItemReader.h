#pragma once
// A DXF filer over the items of one object in a file being read: the
// object's dxfIn takes them as from any DXF filer. Ids read are the
// database's ids of the handles, reserved for objects that come later.
// The line of the item that made the filer fail is kept for the message.
//
// Writers differ in how they order an object's groups; the reader takes
// them as they come:
// - It notes which items were read (with rd...), so that the groups of an
//   entity that a writer put among the class's own (layer, colour ...)
//   and the class passed over reach the entity (OdDbEntity reads them
//   once the class is done).
// - An object without subclass markers (release 12 writes none) answers
//   every marker asked for as present; each class then sees the class
//   data from its start, without the items a class before it read, so
//   that each takes its own groups wherever they stand.
// - A handle group holding text that is no handle reads as no reference.
#include "DxfItemStream.h"

#include <drawing/CmColor.h>
#include <drawing/DbDxfFile.h>
#include <drawing/DbFiler.h>
#include <drawing/KeptDxfItem.h>

#include <vector>

namespace oddb::dxf {

class DxfItemReader : public OdDbDxfFiler {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // Items [first, last) of the stream, which must hold them while the
  // reader reads; typeName is the object's (group 0), kept by reference
  // as the stream is: it must outlive the reader. readMarks, when
  // given, is where the reader notes what was read (any vector: it is
  // sized and cleared here, so one serves object after object).
  DxfItemReader(OdDbDatabase* database, const DxfItemStream& items, size_t first, size_t last,
                const OdString& typeName = OdString::kEmpty, std::vector<OdUInt8>* readMarks = nullptr);
  ~DxfItemReader() override;
  DxfItemReader(const DxfItemReader&) = delete;
  DxfItemReader& operator=(const DxfItemReader&) = delete;

  const OdString& typeName() const { return *m_typeName; }
  // The item nextItem took last; null before the first.
  const DxfFileItem* lastItem() const { return m_taken < m_last ? &m_items.at(m_taken) : nullptr; }
  // Notes the item taken last as read by the class, whatever its group
  // (a colour among a class's own data that is not the entity's).
  void claimLastItem() {
    if (m_marks && m_taken < m_last)
      (*m_marks)[m_taken - m_first] = 1;
  }
  // The items as the file held them, for a class that keeps them unchanged.
  const DxfItemStream& items() const { return m_items; }
  size_t first() const { return m_first; }
  size_t last() const { return m_last; }

  OdDb::FilerType filerType() const override { return OdDb::kFileFiler; }
  OdDbDatabase* database() const override { return m_database; }
  void setFilerStatus(OdResult status) override;
  // A layer the entity names that the drawing's table lacks, for the
  // reader to make once every handle of the file is known.
  void noteMissingLayer(const OdString& name) { m_missingLayer = name; }
  const OdString& missingLayer() const { return m_missingLayer; }
  // The same for a linetype.
  void noteMissingLinetype(const OdString& name) { m_missingLinetype = name; }
  const OdString& missingLinetype() const { return m_missingLinetype; }
  // A block the entity names that the file has not yet given (release 12
  // files have no block records up front): looked up again once every
  // block is read.
  void noteMissingBlock(const OdString& name) { m_missingBlock = name; }
  const OdString& missingBlock() const { return m_missingBlock; }
  // The arrowhead blocks a release 12 dimension style names (0 DIMBLK,
  // 1 DIMBLK1, 2 DIMBLK2) that the file has not yet given.
  void noteLaterArrowhead(int which, const OdString& name) { m_laterArrowheads.emplace_back(which, name); }
  const std::vector<std::pair<int, OdString>>& laterArrowheads() const { return m_laterArrowheads; }
  // A text style (of a text) or dimension style (of a dimension, leader or
  // frame) the object names that the drawing's table lacks, for the
  // reader to make as it makes layers.
  void noteMissingStyle(const OdString& name) { m_missingStyle = name; }
  const OdString& missingStyle() const { return m_missingStyle; }
  // A colour book's names (430) that stood before the true colour (420)
  // they name, which names take: held until it comes.
  void holdColourNames(const OdString& names) { m_heldColourNames = names; }
  OdString takeHeldColourNames() {
    OdString names = m_heldColourNames;
    m_heldColourNames.empty();
    return names;
  }
  // What the object's class had to mend to read its data (a spline's
  // knots made anew ...), for the reader to report; empty when nothing.
  void noteRepair(const OdString& what) { m_repair = what; }
  const OdString& repair() const { return m_repair; }
  // The object keeps data it cannot use (oddbDxfNoteUnusedData).
  void noteUnusedData() { m_unusedData = true; }
  bool keepsUnusedData() const { return m_unusedData; }
  // The object's modeler data is a binary record of the file, for take
  // (oddbDxfInBinaryData); null when not.
  void noteBinaryData(OdDbDxfBinaryDataTaker take) { m_binaryDataTaker = take; }
  OdDbDxfBinaryDataTaker binaryDataTaker() const { return m_binaryDataTaker; }
  // Fails the filer for an item whose value is none of its group's kind
  // (DxfFileItem::kInvalid), saying why: a class that keeps such an item
  // as it stands would write back a file no reader takes.
  void refuseInvalidValue(const DxfFileItem& item);
  // Fails the filer for the item taken last, whose value the class does
  // not take (a light type no light has), saying so with its line.
  void refuseValueOutOfRange();
  // The line of the item being read when the filer failed; 0 before.
  int failedLine() const { return m_failedLine; }
  // Why, when the item held a value of the wrong kind; empty otherwise.
  const OdString& failedValue() const { return m_failedValue; }
  // The line of the next item to read (of the last one at the end): where
  // a class that refused its data stopped.
  int lineReached() const;
  // The item whose whole number lay beyond the width its class reads it in,
  // when that failed the filer; kNone otherwise.
  size_t beyondWidthItem() const { return m_beyondWidth; }
  // Items passed over as though the file lacked them (values refused
  // alone); the list must outlive the reading.
  void passOver(const std::vector<size_t>* items) { m_passedOver = items; }
  bool isPassedOver(size_t index) const;
  // Other programs' application groups ("{NAME" ... "}") standing after
  // the first subclass marker, each with the marker it follows; the
  // classes read on as though the file lacked them (a group's 1 or 10
  // would be taken for the class's own). One without its end is left.
  ClassAppGroupList setAsideAppGroups();

  // ---- the order writers put groups in ----
  // The entity's own part is read (OdDbEntity): the items the classes
  // below pass over are checked for the entity's groups from here on.
  void noteEntityPartRead();
  bool isEntity() const { return m_entity; }
  // Whether the object holds no subclass marker but AcDbEntity.
  bool isUnmarked();
  // Whether the last item taken stands in the class data of an entity
  // (after its own part) or in an object without markers: there a class
  // keeps no group it does not know, which is another's (the entity's, or
  // in a release 12 object a later class's).
  bool isOthersGroup(int groupCode);
  // The items of the class data that no class read, in the file's order;
  // each taken again by nextItem after seek().
  std::vector<size_t> unreadClassItems() const;
  // The items of the class data that no class read and that are none of
  // the entity's groups (other writers' groups a class does not know), up
  // to the extended data, each after the index of the class marker it
  // follows: (marker, item).
  std::vector<std::pair<size_t, size_t>> unknownClassItems() const;
  void seek(size_t index);
  // A coordinate some writers give apart from its point (a line's 30 after
  // its 11) is a stray: kept as another's group it would be written twice
  // or go, so no class reads it as a group of its own (nextItem passes
  // over it); read with its point in space, it is the point's where the
  // point lacks it, and left out (and told) where the point gives it.
  // Called for an object whose points are its own fields (an entity's; an
  // xrecord's are data, taken as they stand). Needs readMarks.
  void findStrays();
  // The strays whose point was not read in space (a point in the plane),
  // each after the index of the class marker it follows: (marker, item).
  std::vector<std::pair<size_t, size_t>> unreadStrays() const;

  // Takes the marker when it is next (its text as it stands); no more.
  bool takeMarker(const OdString& name);

  bool atEOF() override;
  // Compares the marker's text as it stands, without decoding it.
  bool atSubclassData(const OdString& name) override;
  int nextItem() override;
  void pushBackItem() override;

  OdString rdString() override;
  bool rdBool() override { return rdInt64() != 0; }
  OdInt8 rdInt8() override { return static_cast<OdInt8>(rdWholeNumber(8)); }
  OdInt16 rdInt16() override { return static_cast<OdInt16>(rdWholeNumber(16)); }
  OdInt32 rdInt32() override { return static_cast<OdInt32>(rdWholeNumber(32)); }
  OdInt64 rdInt64() override;
  double rdDouble() override;
  void rdPoint2d(OdGePoint2d& point) override;
  void rdPoint3d(OdGePoint3d& point) override;
  void rdVector2d(OdGeVector2d& vector) override;
  void rdVector3d(OdGeVector3d& vector) override;
  OdDbObjectId rdObjectId() override;
  OdDbHandle rdHandle() override;
  void rdBinaryChunk(OdBinaryData& bytes) override;

  // A reader writes nothing.
  void wrString(int, const OdString&) override {}
  void wrBool(int, bool) override {}
  void wrInt8(int, OdInt8) override {}
  void wrInt16(int, OdInt16) override {}
  void wrInt32(int, OdInt32) override {}
  void wrInt64(int, OdInt64) override {}
  void wrDouble(int, double) override {}
  void wrPoint2d(int, const OdGePoint2d&) override {}
  void wrPoint3d(int, const OdGePoint3d&) override {}
  void wrVector2d(int, const OdGeVector2d&) override {}
  void wrVector3d(int, const OdGeVector3d&) override {}
  void wrObjectId(int, const OdDbObjectId&) override {}
  void wrHandle(int, const OdDbHandle&) override {}
  void wrBinaryChunk(int, const OdBinaryData&) override {}

 private:
  // The item nextItem took last, noted as read; null (and a failure)
  // before the first, and for a value of the wrong kind.
  const DxfFileItem* current();
  const DxfFileItem* currentPoint();
  bool isStray(size_t index) const;
  // The point's strays: a coordinate it lacks taken, one it gives left out
  // (and told).
  void takeStrayCoordinates(const DxfFileItem& point, double reals[3]);
  // A whole number of so many bits. One beyond them (a colour of 65537)
  // would read as its low bits, another value: the filer fails, saying so.
  OdInt64 rdWholeNumber(int bits);
  bool wasRead(size_t index) const { return m_marks && (*m_marks)[index - m_first] != 0; }
  // In an object without markers, the items a class read are passed over,
  // and in any the items passed over (passOver).
  void skipRead();

  OdDbDatabase* m_database;
  const DxfItemStream& m_items;
  size_t m_first;
  size_t m_last;
  size_t m_position;
  size_t m_taken = kNone;          // the item nextItem took last
  size_t m_classData = kNone;      // where the class data begins
  std::vector<OdUInt8>* m_marks;   // 1 for each item read
  const OdString* m_typeName;
  OdString m_missingLayer;
  OdString m_missingLinetype;
  OdString m_missingBlock;
  std::vector<std::pair<int, OdString>> m_laterArrowheads;
  OdString m_missingStyle;
  OdString m_heldColourNames;
  OdString m_repair;
  OdString m_failedValue;
  int m_failedLine = 0;
  signed char m_unmarked = -1;     // not yet known
  bool m_entity = false;
  bool m_unusedData = false;
  OdDbDxfBinaryDataTaker m_binaryDataTaker = nullptr;
  bool m_skipping = false;         // an object without markers is being read
  size_t m_beyondWidth = kNone;
  const std::vector<size_t>* m_passedOver = nullptr;
  std::vector<size_t> m_setAside;  // in the file's order
  std::vector<std::pair<size_t, size_t>> m_strays;  // (stray, its point), in the file's order
  DxfItemReader* m_previousReader;  // this thread's newest before this one
};

// The filer as a drawing file's item reader, else null: what dynamic_cast
// answers, asked by the filing of every object read. The newest reader
// made on this thread (the one reading the object) is known without it.
DxfItemReader* itemReaderOf(OdDbDxfFiler* filer);

// A colour book's names from group 430 ("BOOK$NAME"), which only a true
// colour takes: read before its 420 (as some writers order them), they
// wait in the reader for readTrueColour.
void readColourNames(OdDbDxfFiler* filer, OdCmColor& colour);
// The true colour from group 420, with names that waited for it.
void readTrueColour(OdDbDxfFiler* filer, OdCmColor& colour);
// A palette index given beside a true colour (a light's or a text
// background's 63 beside 421) is only the true colour's nearest: read
// after it, in whichever order the writer gave them, it leaves it.
void readColourIndex(OdDbDxfFiler* filer, OdCmColor& colour);

// Notes the style by that name when the lookup found none (a file's reader only).
inline void noteMissingStyle(OdDbDxfFiler* filer, const OdDbObjectId& found, const OdString& name) {
  if (auto* reader = itemReaderOf(filer); reader && found.isNull() && !name.isEmpty())
    reader->noteMissingStyle(name);
}

// The dimension style a dimension's, leader's or tolerance's group 3
// names; where the object names none, "Standard", as it is written back.
// A style the file's table lacks is made once the file is read.
OdDbObjectId dimensionStyleNamed(OdDbDxfFiler* filer, const OdString& name);
inline OdDbObjectId standardDimensionStyle(OdDbDxfFiler* filer) {
  return dimensionStyleNamed(filer, L"Standard");
}

}  // namespace oddb::dxf
