#pragma once
// The dimension variables of dimensions, leaders and feature control
// frames: an override in the entity's extended data ("ACAD", the list
// "DSTYLE" of group code and value pairs) wins over the style's value,
// which wins over a new drawing's.
#include "../DbStub.h"
#include "../ObjectAccess.h"

#include <drawing/DbDimStyleTable.h>
#include <drawing/DbDimVars.h>
#include <drawing/DbObject.h>

namespace oddb::dimvar {

// The override of the group code, when the object has one.
bool readOverride(const OdDbObject* object, int code, Real, double& value);
bool readOverride(const OdDbObject* object, int code, Angle, double& value);
bool readOverride(const OdDbObject* object, int code, Int, OdInt16& value);
bool readOverride(const OdDbObject* object, int code, Flag, bool& value);
bool readOverride(const OdDbObject* object, int code, Color, OdCmColor& value);
bool readOverride(const OdDbObject* object, int code, Weight, OdDb::LineWeight& value);
bool readOverride(const OdDbObject* object, int code, Text, OdString& value);
bool readOverride(const OdDbObject* object, int code, Id, OdDbObjectId& value);

// Sets (or replaces) the override of the group code; the object is open
// for write.
void writeOverride(OdDbObject* object, int code, Real, double value);
void writeOverride(OdDbObject* object, int code, Angle, double value);
void writeOverride(OdDbObject* object, int code, Int, OdInt16 value);
void writeOverride(OdDbObject* object, int code, Flag, bool value);
void writeOverride(OdDbObject* object, int code, Color, const OdCmColor& value);
void writeOverride(OdDbObject* object, int code, Weight, OdDb::LineWeight value);
void writeOverride(OdDbObject* object, int code, Text, const OdString& value);
void writeOverride(OdDbObject* object, int code, Id, const OdDbObjectId& value);

bool hasOverride(const OdDbObject* object, int code);
void removeOverrides(OdDbObject* object);

// The style's value of the variable, read without an open; a new
// drawing's when there is no style.
template <class T>
T styleValue(const OdDbObjectId& styleId, T OdDbDimVarValues::*field) {
  const OdDbStub* stub = styleId;
  if (stub && stub->object && stub->object->isKindOf(OdDbDimStyleTableRecord::desc())) {
    OdDbInternalRead reading(stub->object);
    return static_cast<const OdDbDimStyleTableRecord*>(stub->object)->values().*field;
  }
  static const OdDbDimVarValues defaults;
  return defaults.*field;
}

}  // namespace oddb::dimvar

// The variables' getters and setters of a class with m_styleId.
#define ODDB_DEFINE_OVERRIDDEN_DIMVAR(ClassName, name, Name, kind, code)           \
  oddb::dimvar::kind::type ClassName::name() const {                                \
    assertReadEnabled();                                                            \
    oddb::dimvar::kind::type value{};                                               \
    if (oddb::dimvar::readOverride(this, code, oddb::dimvar::kind(), value))        \
      return value;                                                                 \
    return oddb::dimvar::styleValue(m_styleId, &OdDbDimVarValues::name);            \
  }                                                                                 \
  void ClassName::set##Name(const oddb::dimvar::kind::type& value) {                \
    assertWriteEnabled();                                                           \
    oddb::dimvar::writeOverride(this, code, oddb::dimvar::kind(), value);           \
  }
