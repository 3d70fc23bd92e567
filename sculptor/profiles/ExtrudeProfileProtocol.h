#pragma once
// The per-class extrusion extensions: which entity classes EXTRUDE takes as
// profiles, whether one entity is acceptable and the coordinate system it is
// extruded in. Attached to the classes only while an EXTRUDE command object
// exists.
#include <drawing/OdResult.h>
#include <drawing/RxObject.h>

class OdDbEntity;
struct ExtrudeProfileRecord;

class PE4ExtrudeCmd : public OdRxObject {
 public:
  // The run-time class "PE4ExtrudeCmd"; null while no EXTRUDE exists.
  static OdRxClass* desc();
  OdRxClass* isA() const override;
  OdRxObject* queryX(const OdRxClass* protocolClass) const override;
  // The extension attached to the entity's class or a parent of it; null
  // when there is none. Not reference counted.
  static PE4ExtrudeCmd* cast(const OdRxObject* entity);

  // Not reference counted: registration deletes the objects it made.
  void addRef() override {}
  void release() override {}

  virtual bool queryFlags(OdDbEntity* entity, int& flags) const;
  // eOk when the entity is an acceptable profile, with the record's
  // planarity, normal, closed flag and coordSystem filled.
  virtual OdResult checkProfile(OdDbEntity* entity, ExtrudeProfileRecord** record) const;
};

// Creates the "PE4ExtrudeCmd" class when missing and attaches one extension
// to each supported entity class (an attach replaces an earlier one).
void registerExtrudeProtocolExtensions();
// Detaches and deletes the extensions and deletes the class.
void removeExtrudeProtocolExtensions();
