#pragma once
// One profile of an object picked for extrusion: the entity, where it was
// taken from, and what its profile check found.
#include <drawing/DbConstants.h>
#include <drawing/DbSubentId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GeVector3d.h>

class OdDbEntity;

struct ExtrudeProfileRecord {
  OdDbEntity* entity = nullptr;
  // The subentity the profile was taken from; null for a whole object.
  OdDbFullSubentPath subentPath;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  // The plane normal, or the line direction of a linear profile.
  OdGeVector3d normal;
  bool closed = false;
  // Origin, in-plane X and Y and the extrusion axis Z (the Z axis of a
  // linear profile may not be unit length).
  OdGeMatrix3d coordSystem;
  // A temporary of the command (deleted at the end) rather than the picked
  // object opened for read (closed at the end).
  bool owned = false;
};
