#pragma once
// The recording filer: an object writes its fields into it and every
// value becomes bytes in a kvcpBinaryData, so that two objects can be
// compared by what they write about themselves. Reals are rounded to five
// decimal places and references are recorded as the handles of the objects
// they name, so that two drawings whose objects carry the same handles
// record alike. Reading gives nothing; the filer lives on the stack.
#include "BinaryData.h"

#include <drawing/DbFiler.h>

class kvDbCmpDwgFile : public OdDbDwgFiler {
 public:
  kvDbCmpDwgFile() = default;

  void addRef() override {}
  void release() override {}

  // The drawing whose handles the kept groups of references (a
  // multileader's style, text style, arrowhead) give as text: each is then
  // recorded as the name of what it refers to, which another writer keeps
  // while it numbers the objects apart. Without one, as their text.
  void nameReferencesOf(OdDbDatabase* drawing) { m_drawing = drawing; }

  kvcpBinaryData& data() { return m_data; }
  const kvcpBinaryData& data() const { return m_data; }

  OdResult filerStatus() const override { return m_status; }
  void setFilerStatus(OdResult status) override { m_status = status; }
  void resetFilerStatus() override { m_status = eOk; }
  // The copy filer of the library's numbering.
  OdDb::FilerType filerType() const override { return OdDb::kCopyFiler; }
  OdDbDatabase* database() const override { return nullptr; }

  // From the start only: the length becomes the offset's low 32 bits.
  void seek(OdInt64 offset, OdDb::FilerSeekType whence) override;
  OdUInt64 tell() const override;

  bool rdBool() override { return false; }
  OdInt8 rdInt8() override { return 0; }
  OdUInt8 rdUInt8() override { return 0; }
  OdInt16 rdInt16() override { return 0; }
  OdInt32 rdInt32() override { return 0; }
  OdInt64 rdInt64() override { return 0; }
  double rdDouble() override { return 0.0; }
  OdString rdString() override { return OdString(); }
  void rdBytes(void*, OdUInt32) override {}
  OdDbHandle rdDbHandle() override { return OdDbHandle(); }
  OdDbObjectId rdSoftOwnershipId() override { return OdDbObjectId(); }
  OdDbObjectId rdHardOwnershipId() override { return OdDbObjectId(); }
  OdDbObjectId rdSoftPointerId() override { return OdDbObjectId(); }
  OdDbObjectId rdHardPointerId() override { return OdDbObjectId(); }
  OdGePoint2d rdPoint2d() override { return OdGePoint2d(); }
  OdGePoint3d rdPoint3d() override { return OdGePoint3d(); }
  OdGeVector2d rdVector2d() override { return OdGeVector2d(); }
  OdGeVector3d rdVector3d() override { return OdGeVector3d(); }

  void wrDbHandle(const OdDbHandle& handle) override;
  void wrBool32(OdInt32 value) override { record(value); }
  void wrBool(bool value) override;
  void wrBytes(const void* buffer, OdUInt32 size) override;
  void wrDouble(double value) override;
  void wrSoftOwnershipId(const OdDbObjectId& id) override { recordId(id); }
  void wrHardOwnershipId(const OdDbObjectId& id) override { recordId(id); }
  void wrSoftPointerId(const OdDbObjectId& id) override { recordId(id); }
  void wrHardPointerId(const OdDbObjectId& id) override { recordId(id); }
  void wrInt8(OdInt8 value) override { record(value); }
  void wrInt16(OdInt16 value) override;
  void wrInt32(OdInt32 value) override;
  void wrInt64(OdInt64) override {}
  void wrPoint2d(const OdGePoint2d& point) override;
  void wrPoint3d(const OdGePoint3d& point) override;
  void wrVector2d(const OdGeVector2d& vector) override;
  void wrVector3d(const OdGeVector3d& vector) override;
  void wrScale3d(const OdGeScale3d& scale) override;
  void wrString(const OdChar16* value) override;
  void wrString(const OdString&) override {}
  void wrUInt8(OdUInt8 value) override { record(value); }
  void wrBinaryChunk(const OdUInt8* data, OdUInt32 length) override;
  void wrUInt16(OdUInt16 value) override { record(value); }
  void wrUInt32(OdUInt32 value) override { record(value); }
  void wrUInt64(OdUInt64) override {}

 private:
  template <class T>
  void record(T value) {
    m_keptStep = kNone;
    m_data.append(&value, static_cast<int32_t>(sizeof(value)));
  }
  void recordId(const OdDbObjectId& id);

  OdResult m_status = eOk;
  kvcpBinaryData m_data;
  // A group a drawing file gave that the library keeps as its text comes
  // as its code (16 bits), its length (32 bits) and its text: how far such
  // a group has come, and its code and length.
  enum KeptStep { kNone, kCode, kLength } m_keptStep = kNone;
  OdInt16 m_keptCode = 0;
  OdInt32 m_keptLength = 0;
  OdDbDatabase* m_drawing = nullptr;
  // A kept group of a reference recorded as the name of what it refers to.
  bool recordedAsName(const void* buffer, OdUInt32 size);
};

// Whether the two objects (both open for read) differ by what they record
// beyond their object part: different classes differ unrecorded. Solids,
// bodies and regions are first transformed by the identity, and positions
// 160 to 182 of their recordings are not compared.
bool compareRecordBytes(OdDbObject* a, OdDbObject* b);
