#pragma once
// Filers that keep what is written in memory: the binary one serves undo,
// transactions, copies and cloning; the DXF one holds group-code items for
// the drawing-file reader and writer and for tests.
#include <drawing/DbFiler.h>

#include <memory>
#include <vector>

// Ids are kept as references to their database records, so a stream is
// only read back in the process that wrote it.
class OdDbDwgMemoryFiler : public OdDbDwgFiler {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDwgMemoryFiler);

  void setFilerType(OdDb::FilerType type) { m_type = type; }
  void setDatabase(OdDbDatabase* database) { m_database = database; }
  OdDb::FilerType filerType() const override { return m_type; }
  OdDbDatabase* database() const override { return m_database; }

  // Everything written so far; reading starts again at the front.
  const std::vector<OdUInt8>& bytes() const { return m_bytes; }
  void setBytes(const std::vector<OdUInt8>& bytes);
  void rewind() { m_position = 0; }
  void clear();

  // Objects filed by reference beside the bytes, for images that never
  // leave the process (undo keeps a solid's body so, not as text): the
  // bytes hold the object's place in this list. rdKept gives null past its
  // end.
  void wrKept(std::shared_ptr<const void> object);
  std::shared_ptr<const void> rdKept();
  const std::vector<std::shared_ptr<const void>>& kept() const { return m_kept; }
  void setKept(std::vector<std::shared_ptr<const void>> kept);

  bool rdBool() override;
  OdInt8 rdInt8() override;
  OdUInt8 rdUInt8() override;
  OdInt16 rdInt16() override;
  OdInt32 rdInt32() override;
  OdInt64 rdInt64() override;
  double rdDouble() override;
  OdString rdString() override;
  void rdBytes(void* buffer, OdUInt32 size) override;
  OdDbHandle rdDbHandle() override;
  OdDbObjectId rdSoftOwnershipId() override { return readId(); }
  OdDbObjectId rdHardOwnershipId() override { return readId(); }
  OdDbObjectId rdSoftPointerId() override { return readId(); }
  OdDbObjectId rdHardPointerId() override { return readId(); }

  void wrBool(bool value) override;
  void wrInt8(OdInt8 value) override;
  void wrUInt8(OdUInt8 value) override;
  void wrInt16(OdInt16 value) override;
  void wrInt32(OdInt32 value) override;
  void wrInt64(OdInt64 value) override;
  void wrDouble(double value) override;
  // Both forms of a text keep it alike.
  void wrString(const OdChar16* value) override;
  void wrString(const OdString& value) override;
  void wrBytes(const void* buffer, OdUInt32 size) override;
  void wrDbHandle(const OdDbHandle& handle) override;
  void wrSoftOwnershipId(const OdDbObjectId& id) override { writeId(id); }
  void wrHardOwnershipId(const OdDbObjectId& id) override { writeId(id); }
  void wrSoftPointerId(const OdDbObjectId& id) override { writeId(id); }
  void wrHardPointerId(const OdDbObjectId& id) override { writeId(id); }

  void seek(OdInt64 offset, OdDb::FilerSeekType whence) override;
  OdUInt64 tell() const override { return m_position; }

 private:
  OdDbObjectId readId();
  void writeId(const OdDbObjectId& id);
  void read(void* buffer, size_t size);
  void write(const void* buffer, size_t size);

  OdDb::FilerType m_type = OdDb::kCopyFiler;
  OdDbDatabase* m_database = nullptr;
  std::vector<OdUInt8> m_bytes;
  size_t m_position = 0;
  std::vector<std::shared_ptr<const void>> m_kept;
};
typedef OdSmartPtr<OdDbDwgMemoryFiler> OdDbDwgMemoryFilerPtr;

// One DXF item: a group code and its value, kept in the form it was written.
struct OdDbDxfItem {
  enum Kind { kString, kBool, kInt8, kInt16, kInt32, kInt64, kDouble, kPoint, kObjectId, kHandle, kBinary };
  int groupCode = 0;
  Kind kind = kString;
  OdString text;
  OdInt64 integer = 0;
  double reals[3] = {0.0, 0.0, 0.0};
  OdDbObjectId id;
  OdBinaryData bytes;
};

// Reading a value of another kind than the item holds converts where that
// is meaningful (numbers to numbers, a handle to an id through the
// database) and otherwise sets eInvalidDxfCode.
class OdDbDxfMemoryFiler : public OdDbDxfFiler {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDxfMemoryFiler);

  void setFilerType(OdDb::FilerType type) { m_type = type; }
  void setDatabase(OdDbDatabase* database) { m_database = database; }
  OdDb::FilerType filerType() const override { return m_type; }
  OdDbDatabase* database() const override { return m_database; }

  const std::vector<OdDbDxfItem>& items() const { return m_items; }
  void setItems(const std::vector<OdDbDxfItem>& items);
  void rewind() { m_position = 0; }
  void clear();

  bool atEOF() override { return m_position >= m_items.size(); }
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

  void wrString(int groupCode, const OdString& value) override;
  void wrBool(int groupCode, bool value) override;
  void wrInt8(int groupCode, OdInt8 value) override;
  void wrInt16(int groupCode, OdInt16 value) override;
  void wrInt32(int groupCode, OdInt32 value) override;
  void wrInt64(int groupCode, OdInt64 value) override;
  void wrDouble(int groupCode, double value) override;
  void wrPoint2d(int groupCode, const OdGePoint2d& point) override;
  void wrPoint3d(int groupCode, const OdGePoint3d& point) override;
  void wrVector2d(int groupCode, const OdGeVector2d& vector) override;
  void wrVector3d(int groupCode, const OdGeVector3d& vector) override;
  void wrObjectId(int groupCode, const OdDbObjectId& id) override;
  void wrHandle(int groupCode, const OdDbHandle& handle) override;
  void wrBinaryChunk(int groupCode, const OdBinaryData& bytes) override;

 private:
  // The item whose value is being read: the one nextItem took last.
  const OdDbDxfItem* current();
  OdDbDxfItem& append(int groupCode, OdDbDxfItem::Kind kind);

  OdDb::FilerType m_type = OdDb::kFileFiler;
  OdDbDatabase* m_database = nullptr;
  std::vector<OdDbDxfItem> m_items;
  size_t m_position = 0;
};
typedef OdSmartPtr<OdDbDxfMemoryFiler> OdDbDxfMemoryFilerPtr;
