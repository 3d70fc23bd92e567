#pragma once
// Filers: what objects write their fields to and read them back from.
// Every class files its own fields in dwgOutFields/dwgInFields (a binary
// stream of typed values) and in dxfOutFields/dxfInFields (DXF group codes
// and values), after calling its parent class. Drawing files, undo, copies
// and deep cloning all go through these two forms.
#include <drawing/DbConstants.h>
#include <drawing/DbHandle.h>
#include <drawing/DbObjectId.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeScale3d.h>
#include <drawing/GeVector2d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>
#include <drawing/RxObject.h>

class OdDbDatabase;

typedef OdArray<OdUInt8, OdMemoryAllocator<OdUInt8>> OdBinaryData;

class OdDbFiler : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbFiler);

  virtual OdDb::FilerType filerType() const = 0;
  // The database whose ids the stream refers to; null for a free stream.
  virtual OdDbDatabase* database() const = 0;
  // eOk while the stream is sound; the first failure sticks.
  virtual OdResult filerStatus() const { return m_status; }
  virtual void setFilerStatus(OdResult status) {
    if (m_status == eOk)
      m_status = status;
  }
  virtual void resetFilerStatus() { m_status = eOk; }

 private:
  OdResult m_status = eOk;
};

// The binary form: values in the order they were written, read back in the
// same order. Reading past the end sets eEndOfFile and gives zeros.
class OdDbDwgFiler : public OdDbFiler {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDwgFiler);

  virtual bool rdBool() = 0;
  virtual OdInt8 rdInt8() = 0;
  virtual OdUInt8 rdUInt8() = 0;
  virtual OdInt16 rdInt16() = 0;
  virtual OdInt32 rdInt32() = 0;
  virtual OdInt64 rdInt64() = 0;
  virtual double rdDouble() = 0;
  virtual OdString rdString() = 0;
  virtual void rdBytes(void* buffer, OdUInt32 size) = 0;
  virtual OdDbHandle rdDbHandle() = 0;
  virtual OdDbObjectId rdSoftOwnershipId() = 0;
  virtual OdDbObjectId rdHardOwnershipId() = 0;
  virtual OdDbObjectId rdSoftPointerId() = 0;
  virtual OdDbObjectId rdHardPointerId() = 0;
  virtual OdGePoint2d rdPoint2d();
  virtual OdGePoint3d rdPoint3d();
  virtual OdGeVector2d rdVector2d();
  virtual OdGeVector3d rdVector3d();
  OdGeScale3d rdScale3d();
  OdUInt16 rdUInt16() { return static_cast<OdUInt16>(rdInt16()); }
  OdUInt32 rdUInt32() { return static_cast<OdUInt32>(rdInt32()); }
  // A length (32-bit) and that many bytes.
  void rdBinaryChunk(OdBinaryData& bytes);

  virtual void wrBool(bool value) = 0;
  // A boolean held in 32 bits.
  virtual void wrBool32(OdInt32 value) { wrInt32(value); }
  virtual void wrInt8(OdInt8 value) = 0;
  virtual void wrUInt8(OdUInt8 value) = 0;
  virtual void wrInt16(OdInt16 value) = 0;
  virtual void wrInt32(OdInt32 value) = 0;
  virtual void wrInt64(OdInt64 value) = 0;
  virtual void wrUInt16(OdUInt16 value) { wrInt16(static_cast<OdInt16>(value)); }
  virtual void wrUInt32(OdUInt32 value) { wrInt32(static_cast<OdInt32>(value)); }
  virtual void wrUInt64(OdUInt64 value) { wrInt64(static_cast<OdInt64>(value)); }
  virtual void wrDouble(double value) = 0;
  // Texts. Classes file theirs with wrText, which hands them on as UTF-16
  // code units up to a terminating zero (wrString(const OdChar16*)): every
  // filer sees a class's texts in that one form. A text handed over as a
  // string object (wrString(const OdString&)) is one some filers pass over.
  void wrText(const OdString& value);
  virtual void wrString(const OdChar16* value) = 0;
  virtual void wrString(const OdString& value) = 0;
  virtual void wrBytes(const void* buffer, OdUInt32 size) = 0;
  virtual void wrDbHandle(const OdDbHandle& handle) = 0;
  virtual void wrSoftOwnershipId(const OdDbObjectId& id) = 0;
  virtual void wrHardOwnershipId(const OdDbObjectId& id) = 0;
  virtual void wrSoftPointerId(const OdDbObjectId& id) = 0;
  virtual void wrHardPointerId(const OdDbObjectId& id) = 0;
  // An address in memory, meaningful only within the process.
  virtual void wrAddress(const void* address) { wrInt64(static_cast<OdInt64>(reinterpret_cast<OdIntPtr>(address))); }
  virtual void wrPoint2d(const OdGePoint2d& point);
  virtual void wrPoint3d(const OdGePoint3d& point);
  virtual void wrVector2d(const OdGeVector2d& vector);
  virtual void wrVector3d(const OdGeVector3d& vector);
  virtual void wrScale3d(const OdGeScale3d& scale);
  // A length (32-bit) and that many bytes.
  virtual void wrBinaryChunk(const OdUInt8* data, OdUInt32 length);
  void wrBinaryChunk(const OdBinaryData& bytes);

  virtual void seek(OdInt64 offset, OdDb::FilerSeekType whence) = 0;
  virtual OdUInt64 tell() const = 0;
};
typedef OdSmartPtr<OdDbDwgFiler> OdDbDwgFilerPtr;

// The DXF form: items of a group code and a value. Writers name the group
// code of each value; readers take the next item's code with nextItem and
// then its value with the rd function of its kind. A class's data starts
// with its subclass marker (group 100).
class OdDbDxfFiler : public OdDbFiler {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDxfFiler);

  // Reading.
  virtual bool atEOF() = 0;
  // The group code of the next item, whose value is then read; -1 at the end.
  virtual int nextItem() = 0;
  // Makes the item just taken by nextItem the next one again.
  virtual void pushBackItem() = 0;
  // When the next item is the subclass marker name, takes it and answers true.
  virtual bool atSubclassData(const OdString& name);
  // Whether the next item starts extended data (group 1001) or the end.
  virtual bool atExtendedData();
  // Whether the next item ends the current class's data: the end, another
  // subclass marker, extended data or a new object (group 0).
  bool atEndOfClassData();

  virtual OdString rdString() = 0;
  virtual bool rdBool() = 0;
  virtual OdInt8 rdInt8() = 0;
  virtual OdInt16 rdInt16() = 0;
  virtual OdInt32 rdInt32() = 0;
  virtual OdInt64 rdInt64() = 0;
  virtual double rdDouble() = 0;
  // Angles are stored in degrees in DXF and read back as radians.
  double rdAngle();
  virtual void rdPoint2d(OdGePoint2d& point) = 0;
  virtual void rdPoint3d(OdGePoint3d& point) = 0;
  virtual void rdVector2d(OdGeVector2d& vector) = 0;
  virtual void rdVector3d(OdGeVector3d& vector) = 0;
  virtual OdDbObjectId rdObjectId() = 0;
  virtual OdDbHandle rdHandle() = 0;
  virtual void rdBinaryChunk(OdBinaryData& bytes) = 0;

  // Writing.
  virtual void wrString(int groupCode, const OdString& value) = 0;
  virtual void wrBool(int groupCode, bool value) = 0;
  virtual void wrInt8(int groupCode, OdInt8 value) = 0;
  virtual void wrInt16(int groupCode, OdInt16 value) = 0;
  virtual void wrInt32(int groupCode, OdInt32 value) = 0;
  virtual void wrInt64(int groupCode, OdInt64 value) = 0;
  virtual void wrDouble(int groupCode, double value) = 0;
  // Written in degrees.
  void wrAngle(int groupCode, double radians);
  virtual void wrPoint2d(int groupCode, const OdGePoint2d& point) = 0;
  virtual void wrPoint3d(int groupCode, const OdGePoint3d& point) = 0;
  virtual void wrVector2d(int groupCode, const OdGeVector2d& vector) = 0;
  virtual void wrVector3d(int groupCode, const OdGeVector3d& vector) = 0;
  virtual void wrObjectId(int groupCode, const OdDbObjectId& id) = 0;
  virtual void wrHandle(int groupCode, const OdDbHandle& handle) = 0;
  virtual void wrBinaryChunk(int groupCode, const OdBinaryData& bytes) = 0;
  void wrSubclassMarker(const OdString& name) { wrString(100, name); }
  // A marker named by a literal, which a filer may write without a string.
  void wrSubclassMarker(const OdChar* name) { wrMarkerLiteral(name); }
  // Optional values: written only when they differ from the default, as
  // DXF leaves defaults out.
  void wrDoubleOpt(int groupCode, double value, double defaultValue);
  void wrInt16Opt(int groupCode, OdInt16 value, OdInt16 defaultValue);
  void wrVector3dOpt(int groupCode, const OdGeVector3d& value, const OdGeVector3d& defaultValue);

 protected:
  virtual void wrMarkerLiteral(const OdChar* name) { wrString(100, OdString(name)); }
};
typedef OdSmartPtr<OdDbDxfFiler> OdDbDxfFilerPtr;
