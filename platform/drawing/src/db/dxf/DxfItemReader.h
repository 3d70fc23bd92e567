#pragma once
// A DXF filer over the items of one object in a file being read: the
// object's dxfIn takes them as from any DXF filer. Ids read are the
// database's ids of the handles, reserved for objects that come later.
// The line of the item that made the filer fail is kept for the message.
#include "DxfItemStream.h"

#include <drawing/DbFiler.h>

namespace oddb::dxf {

class DxfItemReader : public OdDbDxfFiler {
 public:
  // Items [first, last) of the stream, which must hold them while the
  // reader reads; typeName is the object's (group 0).
  DxfItemReader(OdDbDatabase* database, const DxfItemStream& items, size_t first, size_t last,
                const OdString& typeName = OdString());

  const OdString& typeName() const { return m_typeName; }
  // The item nextItem took last; null before the first.
  const DxfFileItem* lastItem() const { return m_position > m_first ? &m_items.at(m_position - 1) : nullptr; }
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
  // The line of the item being read when the filer failed; 0 before.
  int failedLine() const { return m_failedLine; }
  // The line of the next item to read (of the last one at the end): where
  // a class that refused its data stopped.
  int lineReached() const;

  bool atEOF() override { return m_position >= m_last; }
  // Compares the marker's text as it stands, without decoding it.
  bool atSubclassData(const OdString& name) override;
  int nextItem() override;
  void pushBackItem() override;

  OdString rdString() override;
  bool rdBool() override { return rdInt64() != 0; }
  OdInt8 rdInt8() override { return static_cast<OdInt8>(rdInt64()); }
  OdInt16 rdInt16() override { return static_cast<OdInt16>(rdInt64()); }
  OdInt32 rdInt32() override { return static_cast<OdInt32>(rdInt64()); }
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
  // The item nextItem took last; null (and a failure) before the first.
  const DxfFileItem* current();
  const DxfFileItem* currentPoint();

  OdDbDatabase* m_database;
  const DxfItemStream& m_items;
  size_t m_first;
  size_t m_last;
  size_t m_position;
  OdString m_typeName;
  OdString m_missingLayer;
  int m_failedLine = 0;
};

}  // namespace oddb::dxf
