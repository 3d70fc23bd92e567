#pragma once
// The identity of a database object: a reference to the database's record
// of it (OdDbStub), null when it names nothing. Ids order and hash by that
// record, so they serve as keys of maps and sets. The record lives as long
// as its database, also after the object is erased.
#include <drawing/DbConstants.h>
#include <drawing/DbHandle.h>
#include <drawing/OdResult.h>
#include <drawing/OdTypes.h>
#include <drawing/SmartPtr.h>

#include <cstddef>
#include <functional>

class OdDbStub;
class OdDbDatabase;
class OdDbObject;
class OdRxClass;

class OdDbObjectId {
 public:
  OdDbObjectId() = default;
  OdDbObjectId(OdDbStub* stub) : m_stub(stub) {}

  static const OdDbObjectId kNull;

  bool isNull() const { return m_stub == nullptr; }
  void setNull() { m_stub = nullptr; }
  operator OdDbStub*() const { return m_stub; }

  // Names an object of a live database: false for null, and for an object
  // that an aborted transaction took back out of its database.
  bool isValid() const;
  bool isErased() const;
  // Erased itself, or owned (at any depth) by an erased object.
  bool isEffectivelyErased() const;
  OdDbDatabase* database() const;
  OdDbHandle getHandle() const;
  // The object's run-time class; null when the id names no object.
  OdRxClass* objectClass() const;

  // Opens the object; the smart pointer closes it when its last reference
  // goes. Null when the open fails.
  OdSmartPtr<OdDbObject> openObject(OdDb::OpenMode mode = OdDb::kForRead,
                                    bool openErased = false) const;
  OdResult openObject(OdSmartPtr<OdDbObject>& object, OdDb::OpenMode mode = OdDb::kForRead,
                      bool openErased = false) const;
  // As openObject, throwing the failure as OdError.
  OdSmartPtr<OdDbObject> safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead,
                                        bool openErased = false) const;

  // Spare bits on the id's record that callers may set and clear for
  // their own marking (draw-order sorting uses 0x1000). Nothing stores them.
  void setFlags(OdUInt32 flags, OdUInt32 mask);
  OdUInt32 getFlags(OdUInt32 mask = 0xFFFFFFFF) const;

  // The id as a small number unique in the process (0 for null), and back.
  OdIntPtr asOldId() const;
  OdDbObjectId& setFromOldId(OdIntPtr oldId);

  bool operator==(const OdDbObjectId& other) const { return m_stub == other.m_stub; }
  bool operator!=(const OdDbObjectId& other) const { return m_stub != other.m_stub; }
  bool operator<(const OdDbObjectId& other) const { return std::less<const OdDbStub*>()(m_stub, other.m_stub); }
  bool operator>(const OdDbObjectId& other) const { return other < *this; }
  bool operator<=(const OdDbObjectId& other) const { return !(other < *this); }
  bool operator>=(const OdDbObjectId& other) const { return !(*this < other); }

 private:
  OdDbStub* m_stub = nullptr;
};

namespace std {
template <>
struct hash<OdDbObjectId> {
  size_t operator()(const OdDbObjectId& id) const noexcept {
    return hash<const OdDbStub*>()(static_cast<OdDbStub*>(id));
  }
};
}  // namespace std
