// The seven dimension kinds: their points, what they measure and their
// filing after AcDbDimension (group 10 is each kind's definition point).
#include <drawing/DbDimension.h>
#include <drawing/DbFiler.h>
#include <drawing/GeAngle.h>

#include "../EntityGeometry.h"
#include "../dxf/EcsPoints.h"

#include <cmath>

// Seven of the classes share one DXF name, so the name does not tell them apart; the subclass
// markers written by their dxfOutFields do. Each kind keeps one of its own points in the inherited
// m_definitionPoint, under an accessor name that fits the kind. That point is therefore absent
// from the kinds' own collectPoints, transformPoints and filing code below.
ODDB_DEFINE_MEMBERS(OdDbRotatedDimension, OdDbDimension, "DIMENSION")
ODDB_DEFINE_MEMBERS(OdDbAlignedDimension, OdDbDimension, "DIMENSION")
ODDB_DEFINE_MEMBERS(OdDb2LineAngularDimension, OdDbDimension, "DIMENSION")
ODDB_DEFINE_MEMBERS(OdDb3PointAngularDimension, OdDbDimension, "DIMENSION")
ODDB_DEFINE_MEMBERS(OdDbRadialDimension, OdDbDimension, "DIMENSION")
ODDB_DEFINE_MEMBERS(OdDbDiametricDimension, OdDbDimension, "DIMENSION")
ODDB_DEFINE_MEMBERS(OdDbOrdinateDimension, OdDbDimension, "DIMENSION")
ODDB_DEFINE_MEMBERS(OdDbArcDimension, OdDbDimension, "ARC_DIMENSION")

// A point's accessors, and a value's (taken by value).
#define ODDB_DIMENSION_VALUE(ClassName, Type, getter, Setter, member) \
  Type ClassName::getter() const {                                   \
    assertReadEnabled();                                             \
    return member;                                                   \
  }                                                                  \
  void ClassName::Setter(const Type& value) {                        \
    assertWriteEnabled();                                            \
    member = value;                                                  \
  }
#define ODDB_DIMENSION_SCALAR(ClassName, Type, getter, Setter, member) \
  Type ClassName::getter() const {                                    \
    assertReadEnabled();                                              \
    return member;                                                    \
  }                                                                   \
  void ClassName::Setter(Type value) {                                \
    assertWriteEnabled();                                             \
    member = value;                                                   \
  }

namespace {

// Reads the data of the kind's subclass, taking each group with take;
// eBadDxfSequence when the subclass is missing.
template <class Take>
OdResult readKindData(OdDbDxfFiler* filer, const OdChar* subclass, Take take) {
  // The subclass is required: when it is missing, take is never called and the kind's members keep
  // their values.
  if (!filer->atSubclassData(subclass))
    return eBadDxfSequence;
  // nextItem gives take only the group's code. take must then read the value itself or pass the
  // filer to keepKindGroup, as the default cases below do.
  while (!filer->atEndOfClassData())
    take(filer->nextItem());
  return filer->filerStatus();
}

// The angle between two directions, 0 when either has no length.
double angleBetween(const OdGeVector3d& a, const OdGeVector3d& b) {
  // A vector without length has no direction to measure from, so points that coincide measure 0
  // instead of reaching angleTo.
  if (a.isZeroLength() || b.isZeroLength())
    return 0.0;
  // No reference vector is passed, so the result says nothing about the direction of turning, and
  // swapping a and b does not change it.
  return a.angleTo(b);
}

}  // namespace

// ---- rotated ----

ODDB_DIMENSION_VALUE(OdDbRotatedDimension, OdGePoint3d, dimLinePoint, setDimLinePoint, m_definitionPoint)
ODDB_DIMENSION_VALUE(OdDbRotatedDimension, OdGePoint3d, xLine1Point, setXLine1Point, m_xLine1)
ODDB_DIMENSION_VALUE(OdDbRotatedDimension, OdGePoint3d, xLine2Point, setXLine2Point, m_xLine2)
ODDB_DIMENSION_SCALAR(OdDbRotatedDimension, double, rotation, setRotation, m_rotation)
ODDB_DIMENSION_SCALAR(OdDbRotatedDimension, double, oblique, setOblique, m_oblique)

// The distance between the points along the rotation in the plane.
double OdDbRotatedDimension::computeMeasurement() const {
  // The rotation is in radians and counts from the X axis of the dimension's own plane, so the
  // direction is built there and then turned to world coordinates.
  const OdGeVector3d along = oddb::ecsToWorld(normal()) * OdGeVector3d(std::cos(m_rotation), std::sin(m_rotation), 0);
  // Only the part of the distance that lies along the direction counts. With the normal along Z
  // and points (0,0,0) and (3,4,0), rotation 0 measures 3 and a quarter turn measures 4. The
  // absolute value makes the order of the two points irrelevant; the oblique angle and the
  // dimension line point take no part.
  return std::fabs((m_xLine2 - m_xLine1).dotProduct(along));
}
// Appends to what the array already holds, without clearing it. The other kinds do the same.
void OdDbRotatedDimension::collectPoints(OdGePoint3dArray& points) const {
  points.append(m_xLine1);
  points.append(m_xLine2);
}
void OdDbRotatedDimension::transformPoints(const OdGeMatrix3d& xform) {
  m_xLine1 = xform * m_xLine1;
  m_xLine2 = xform * m_xLine2;
}
// DWG values carry no group codes, so they are known by position alone. The base class reads
// first, and the reads here must match the writes in dwgOutFields in type and order; a field added
// to one has to be added at the same place in the other. This holds for each kind below.
OdResult OdDbRotatedDimension::dwgInFields(OdDbDwgFiler* filer) {
  OdDbDimension::dwgInFields(filer);
  m_xLine1 = filer->rdPoint3d();
  m_xLine2 = filer->rdPoint3d();
  m_rotation = filer->rdDouble();
  m_oblique = filer->rdDouble();
  // The filer's status after the last read is the result.
  return filer->filerStatus();
}
void OdDbRotatedDimension::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbDimension::dwgOutFields(filer);
  filer->wrPoint3d(m_xLine1);
  filer->wrPoint3d(m_xLine2);
  filer->wrDouble(m_rotation);
  filer->wrDouble(m_oblique);
}
OdResult OdDbRotatedDimension::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbDimension::dxfInFields(filer);
  if (status != eOk)
    return status;
  // One handler serves both subclasses, so 50 and 52 are understood whether they stand under the
  // aligned or the rotated marker.
  auto take = [&](int code) {
    switch (code) {
      case 13: filer->rdPoint3d(m_xLine1); break;
      case 14: filer->rdPoint3d(m_xLine2); break;
      case 50: m_rotation = filer->rdAngle(); break;
      case 52: m_oblique = filer->rdAngle(); break;
      default: keepKindGroup(filer); break;
    }
  };
  status = readKindData(filer, L"AcDbAlignedDimension", take);
  // The second subclass may be absent: the points and angles have then been read from the first
  // one and the result is still eOk.
  if (status == eOk && filer->atSubclassData(L"AcDbRotatedDimension")) {
    while (!filer->atEndOfClassData())
      take(filer->nextItem());
  }
  return status;
}
// The rotated kind is filed as an aligned one with an extra subclass after it. Its points and
// angles all go under the aligned marker, which is where dxfInFields looks for them first.
void OdDbRotatedDimension::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbDimension::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbAlignedDimension");
  filer->wrPoint3d(13, m_xLine1);
  filer->wrPoint3d(14, m_xLine2);
  filer->wrAngle(50, m_rotation);
  // The oblique angle is written only when it is set. A reader that meets no 52 leaves m_oblique
  // as it was.
  if (m_oblique != 0.0)
    filer->wrAngle(52, m_oblique);
  // This marker has no groups of its own here, but it is what sets the output apart from that of
  // OdDbAlignedDimension. The kind groups are written after it.
  filer->wrSubclassMarker(L"AcDbRotatedDimension");
  dxfOutKindGroups(filer);
}

// ---- aligned ----

ODDB_DIMENSION_VALUE(OdDbAlignedDimension, OdGePoint3d, dimLinePoint, setDimLinePoint, m_definitionPoint)
ODDB_DIMENSION_VALUE(OdDbAlignedDimension, OdGePoint3d, xLine1Point, setXLine1Point, m_xLine1)
ODDB_DIMENSION_VALUE(OdDbAlignedDimension, OdGePoint3d, xLine2Point, setXLine2Point, m_xLine2)
ODDB_DIMENSION_SCALAR(OdDbAlignedDimension, double, oblique, setOblique, m_oblique)

double OdDbAlignedDimension::computeMeasurement() const {
  // The full distance in space, with no projection on a direction: (0,0,0) and (3,4,0) give 5,
  // where a rotated dimension with rotation 0 gives 3. The oblique angle does not change it.
  return m_xLine1.distanceTo(m_xLine2);
}
void OdDbAlignedDimension::collectPoints(OdGePoint3dArray& points) const {
  points.append(m_xLine1);
  points.append(m_xLine2);
}
// The dimension line point is the inherited definition point, so it is not moved here.
void OdDbAlignedDimension::transformPoints(const OdGeMatrix3d& xform) {
  m_xLine1 = xform * m_xLine1;
  m_xLine2 = xform * m_xLine2;
}
OdResult OdDbAlignedDimension::dwgInFields(OdDbDwgFiler* filer) {
  OdDbDimension::dwgInFields(filer);
  m_xLine1 = filer->rdPoint3d();
  m_xLine2 = filer->rdPoint3d();
  // There is no rotation in this kind's DWG data, so the oblique angle follows the points
  // directly, unlike in the rotated kind.
  m_oblique = filer->rdDouble();
  return filer->filerStatus();
}
void OdDbAlignedDimension::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbDimension::dwgOutFields(filer);
  filer->wrPoint3d(m_xLine1);
  filer->wrPoint3d(m_xLine2);
  filer->wrDouble(m_oblique);
}
OdResult OdDbAlignedDimension::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbDimension::dxfInFields(filer);
  if (status != eOk)
    return status;
  // The marker is the same one the rotated kind reads, but 50 is not a group of this kind and goes
  // to keepKindGroup.
  return readKindData(filer, L"AcDbAlignedDimension", [&](int code) {
    switch (code) {
      case 13: filer->rdPoint3d(m_xLine1); break;
      case 14: filer->rdPoint3d(m_xLine2); break;
      case 52: m_oblique = filer->rdAngle(); break;
      default: keepKindGroup(filer); break;
    }
  });
}
void OdDbAlignedDimension::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbDimension::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbAlignedDimension");
  filer->wrPoint3d(13, m_xLine1);
  filer->wrPoint3d(14, m_xLine2);
  // Left out when zero, as in the rotated kind.
  if (m_oblique != 0.0)
    filer->wrAngle(52, m_oblique);
  dxfOutKindGroups(filer);
}

// ---- angular by two lines ----

ODDB_DIMENSION_VALUE(OdDb2LineAngularDimension, OdGePoint3d, arcPoint, setArcPoint, m_arcPoint)
ODDB_DIMENSION_VALUE(OdDb2LineAngularDimension, OdGePoint3d, xLine1Start, setXLine1Start, m_xLine1Start)
ODDB_DIMENSION_VALUE(OdDb2LineAngularDimension, OdGePoint3d, xLine1End, setXLine1End, m_xLine1End)
ODDB_DIMENSION_VALUE(OdDb2LineAngularDimension, OdGePoint3d, xLine2Start, setXLine2Start, m_xLine2Start)
ODDB_DIMENSION_VALUE(OdDb2LineAngularDimension, OdGePoint3d, xLine2End, setXLine2End, m_definitionPoint)

// The angle between the lines' directions, start to end.
double OdDb2LineAngularDimension::computeMeasurement() const {
  // The second line ends at the inherited definition point. Lines (0,0,0) to (1,0,0) and (0,0,0)
  // to (0,2,0) give a quarter turn, about 1.5708. Which end is the start matters: reversing one
  // line turns an angle of 30 degrees into 150. The arc point is not consulted, and a line whose
  // ends coincide gives 0.
  return angleBetween(m_xLine1End - m_xLine1Start, m_definitionPoint - m_xLine2Start);
}
// Four of the five points; the fifth, the end of the second line, is the definition point.
void OdDb2LineAngularDimension::collectPoints(OdGePoint3dArray& points) const {
  points.append(m_arcPoint);
  points.append(m_xLine1Start);
  points.append(m_xLine1End);
  points.append(m_xLine2Start);
}
void OdDb2LineAngularDimension::transformPoints(const OdGeMatrix3d& xform) {
  m_arcPoint = xform * m_arcPoint;
  m_xLine1Start = xform * m_xLine1Start;
  m_xLine1End = xform * m_xLine1End;
  m_xLine2Start = xform * m_xLine2Start;
}
OdResult OdDb2LineAngularDimension::dwgInFields(OdDbDwgFiler* filer) {
  OdDbDimension::dwgInFields(filer);
  // The arc point comes first in DWG but last, as group 16, in the DXF output. DXF groups are
  // found by code, so only the DWG order binds the reader.
  m_arcPoint = filer->rdPoint3d();
  m_xLine1Start = filer->rdPoint3d();
  m_xLine1End = filer->rdPoint3d();
  m_xLine2Start = filer->rdPoint3d();
  return filer->filerStatus();
}
void OdDb2LineAngularDimension::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbDimension::dwgOutFields(filer);
  filer->wrPoint3d(m_arcPoint);
  filer->wrPoint3d(m_xLine1Start);
  filer->wrPoint3d(m_xLine1End);
  filer->wrPoint3d(m_xLine2Start);
}
// The arc point (16) is in the object coordinate system.
OdResult OdDb2LineAngularDimension::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbDimension::dxfInFields(filer);
  if (status != eOk)
    return status;
  // Group 16 is held in a local first, because it is not yet a world point when it is read. The
  // other three points are read straight into the members, in world coordinates.
  OdGePoint3d arcPoint;
  const OdResult kindStatus = readKindData(filer, L"AcDb2LineAngularDimension", [&](int code) {
    switch (code) {
      case 13: filer->rdPoint3d(m_xLine1Start); break;
      case 14: filer->rdPoint3d(m_xLine1End); break;
      case 15: filer->rdPoint3d(m_xLine2Start); break;
      case 16: filer->rdPoint3d(arcPoint); break;
      default: keepKindGroup(filer); break;
    }
  });
  // The conversion needs the normal, so it relies on the base class having read its data above.
  // With the normal (0,0,-1), the DXF axis rule turns a stored (2,3,0) into the world point
  // (-2,3,0).
  m_arcPoint = oddb::dxf::ecsPointToWorld(normal(), arcPoint);
  return kindStatus;
}
void OdDb2LineAngularDimension::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbDimension::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDb2LineAngularDimension");
  filer->wrPoint3d(13, m_xLine1Start);
  filer->wrPoint3d(14, m_xLine1End);
  filer->wrPoint3d(15, m_xLine2Start);
  // The inverse of the conversion in dxfInFields. Both have to change together, or the arc point
  // would move on each save and load whenever the plane is not the world's.
  filer->wrPoint3d(16, oddb::worldToEcs(normal()) * m_arcPoint);
  dxfOutKindGroups(filer);
}

// ---- angular by three points ----

ODDB_DIMENSION_VALUE(OdDb3PointAngularDimension, OdGePoint3d, arcPoint, setArcPoint, m_definitionPoint)
ODDB_DIMENSION_VALUE(OdDb3PointAngularDimension, OdGePoint3d, centerPoint, setCenterPoint, m_center)
ODDB_DIMENSION_VALUE(OdDb3PointAngularDimension, OdGePoint3d, xLine1Point, setXLine1Point, m_xLine1)
ODDB_DIMENSION_VALUE(OdDb3PointAngularDimension, OdGePoint3d, xLine2Point, setXLine2Point, m_xLine2)

double OdDb3PointAngularDimension::computeMeasurement() const {
  // Only the directions from the centre count, not the distances: centre (0,0,0) with points
  // (2,0,0) and (0,5,0) gives about 1.5708. A point that lies on the centre gives 0. The arc point
  // does not choose between the angle and the rest of the circle.
  return angleBetween(m_xLine1 - m_center, m_xLine2 - m_center);
}
// The arc point is the definition point here, so it is not appended.
void OdDb3PointAngularDimension::collectPoints(OdGePoint3dArray& points) const {
  points.append(m_center);
  points.append(m_xLine1);
  points.append(m_xLine2);
}
void OdDb3PointAngularDimension::transformPoints(const OdGeMatrix3d& xform) {
  m_center = xform * m_center;
  m_xLine1 = xform * m_xLine1;
  m_xLine2 = xform * m_xLine2;
}
OdResult OdDb3PointAngularDimension::dwgInFields(OdDbDwgFiler* filer) {
  OdDbDimension::dwgInFields(filer);
  // The centre leads in DWG, while in DXF it is group 15 and is written after the two line points.
  m_center = filer->rdPoint3d();
  m_xLine1 = filer->rdPoint3d();
  m_xLine2 = filer->rdPoint3d();
  return filer->filerStatus();
}
void OdDb3PointAngularDimension::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbDimension::dwgOutFields(filer);
  filer->wrPoint3d(m_center);
  filer->wrPoint3d(m_xLine1);
  filer->wrPoint3d(m_xLine2);
}
OdResult OdDb3PointAngularDimension::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbDimension::dxfInFields(filer);
  if (status != eOk)
    return status;
  // 15 is the centre for this kind, but the start of the second line for the two-line kind. The
  // codes have a meaning only within their subclass, so handlers cannot be shared between kinds
  // without checking them.
  return readKindData(filer, L"AcDb3PointAngularDimension", [&](int code) {
    switch (code) {
      case 13: filer->rdPoint3d(m_xLine1); break;
      case 14: filer->rdPoint3d(m_xLine2); break;
      case 15: filer->rdPoint3d(m_center); break;
      default: keepKindGroup(filer); break;
    }
  });
}
void OdDb3PointAngularDimension::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbDimension::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDb3PointAngularDimension");
  filer->wrPoint3d(13, m_xLine1);
  filer->wrPoint3d(14, m_xLine2);
  filer->wrPoint3d(15, m_center);
  dxfOutKindGroups(filer);
}

// ---- radial ----

ODDB_DIMENSION_VALUE(OdDbRadialDimension, OdGePoint3d, center, setCenter, m_definitionPoint)
ODDB_DIMENSION_VALUE(OdDbRadialDimension, OdGePoint3d, chordPoint, setChordPoint, m_chordPoint)
ODDB_DIMENSION_SCALAR(OdDbRadialDimension, double, leaderLength, setLeaderLength, m_leaderLength)

double OdDbRadialDimension::computeMeasurement() const {
  // The definition point is the centre, so this is the radius: centre (0,0,0) and chord point
  // (5,0,0) give 5. The leader length takes no part.
  return m_definitionPoint.distanceTo(m_chordPoint);
}
// The centre is left out, being the definition point.
void OdDbRadialDimension::collectPoints(OdGePoint3dArray& points) const {
  points.append(m_chordPoint);
}
void OdDbRadialDimension::transformPoints(const OdGeMatrix3d& xform) {
  m_chordPoint = xform * m_chordPoint;
}
OdResult OdDbRadialDimension::dwgInFields(OdDbDwgFiler* filer) {
  OdDbDimension::dwgInFields(filer);
  m_chordPoint = filer->rdPoint3d();
  // A plain number after the point; DXF carries it as group 40.
  m_leaderLength = filer->rdDouble();
  return filer->filerStatus();
}
void OdDbRadialDimension::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbDimension::dwgOutFields(filer);
  filer->wrPoint3d(m_chordPoint);
  filer->wrDouble(m_leaderLength);
}
OdResult OdDbRadialDimension::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbDimension::dxfInFields(filer);
  if (status != eOk)
    return status;
  // The diametric kind uses the same two codes, 15 and 40, under its own marker. Only the marker
  // tells which meaning the definition point has.
  return readKindData(filer, L"AcDbRadialDimension", [&](int code) {
    switch (code) {
      case 15: filer->rdPoint3d(m_chordPoint); break;
      case 40: m_leaderLength = filer->rdDouble(); break;
      default: keepKindGroup(filer); break;
    }
  });
}
void OdDbRadialDimension::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbDimension::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbRadialDimension");
  filer->wrPoint3d(15, m_chordPoint);
  filer->wrDouble(40, m_leaderLength);
  dxfOutKindGroups(filer);
}

// ---- diametric ----

ODDB_DIMENSION_VALUE(OdDbDiametricDimension, OdGePoint3d, chordPoint, setChordPoint, m_chordPoint)
ODDB_DIMENSION_VALUE(OdDbDiametricDimension, OdGePoint3d, farChordPoint, setFarChordPoint, m_definitionPoint)
ODDB_DIMENSION_SCALAR(OdDbDiametricDimension, double, leaderLength, setLeaderLength, m_leaderLength)

double OdDbDiametricDimension::computeMeasurement() const {
  // The same formula as for the radial kind, but the definition point is the far end of the chord
  // and not the centre, so the result is the diameter: (-5,0,0) and (5,0,0) give 10.
  return m_definitionPoint.distanceTo(m_chordPoint);
}
void OdDbDiametricDimension::collectPoints(OdGePoint3dArray& points) const {
  points.append(m_chordPoint);
}
// The far chord point is the inherited definition point and is not moved here.
void OdDbDiametricDimension::transformPoints(const OdGeMatrix3d& xform) {
  m_chordPoint = xform * m_chordPoint;
}
OdResult OdDbDiametricDimension::dwgInFields(OdDbDwgFiler* filer) {
  OdDbDimension::dwgInFields(filer);
  // Same layout as the radial kind: the chord point, then the leader length.
  m_chordPoint = filer->rdPoint3d();
  m_leaderLength = filer->rdDouble();
  return filer->filerStatus();
}
void OdDbDiametricDimension::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbDimension::dwgOutFields(filer);
  filer->wrPoint3d(m_chordPoint);
  filer->wrDouble(m_leaderLength);
}
OdResult OdDbDiametricDimension::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbDimension::dxfInFields(filer);
  if (status != eOk)
    return status;
  // Without its own marker the data is refused with eBadDxfSequence, so a radial dimension's
  // groups are not read as a diametric one's.
  return readKindData(filer, L"AcDbDiametricDimension", [&](int code) {
    switch (code) {
      case 15: filer->rdPoint3d(m_chordPoint); break;
      case 40: m_leaderLength = filer->rdDouble(); break;
      default: keepKindGroup(filer); break;
    }
  });
}
void OdDbDiametricDimension::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbDimension::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbDiametricDimension");
  filer->wrPoint3d(15, m_chordPoint);
  filer->wrDouble(40, m_leaderLength);
  dxfOutKindGroups(filer);
}

// ---- ordinate ----

ODDB_DIMENSION_VALUE(OdDbOrdinateDimension, OdGePoint3d, origin, setOrigin, m_definitionPoint)
ODDB_DIMENSION_VALUE(OdDbOrdinateDimension, OdGePoint3d, definingPoint, setDefiningPoint, m_definingPoint)
ODDB_DIMENSION_VALUE(OdDbOrdinateDimension, OdGePoint3d, leaderEndPoint, setLeaderEndPoint, m_leaderEnd)

bool OdDbOrdinateDimension::isUsingXAxis() const {
  assertReadEnabled();
  return m_xAxis;
}
bool OdDbOrdinateDimension::isUsingYAxis() const {
  assertReadEnabled();
  // Both questions are answered from one flag, so exactly one axis is in use at any time.
  return !m_xAxis;
}
void OdDbOrdinateDimension::useXAxis() {
  assertWriteEnabled();
  m_xAxis = true;
}
void OdDbOrdinateDimension::useYAxis() {
  assertWriteEnabled();
  m_xAxis = false;
}
// The distance from the origin along the plane's X or Y axis.
double OdDbOrdinateDimension::computeMeasurement() const {
  // The axis is that of the dimension's own plane, turned to world coordinates, and not the
  // world's X or Y unless the two planes agree.
  const OdGeVector3d axis = oddb::ecsToWorld(normal()) * (m_xAxis ? OdGeVector3d::kXAxis : OdGeVector3d::kYAxis);
  // With the normal along Z, an origin of (1,1,0) and a defining point of (4,6,0), the X axis
  // gives 3 and the Y axis gives 5. The sign is dropped, so a point on the other side of the
  // origin measures the same. The leader's end has no influence.
  return std::fabs((m_definingPoint - m_definitionPoint).dotProduct(axis));
}
// The origin is the definition point and is not appended.
void OdDbOrdinateDimension::collectPoints(OdGePoint3dArray& points) const {
  points.append(m_definingPoint);
  points.append(m_leaderEnd);
}
void OdDbOrdinateDimension::transformPoints(const OdGeMatrix3d& xform) {
  m_definingPoint = xform * m_definingPoint;
  m_leaderEnd = xform * m_leaderEnd;
}
OdResult OdDbOrdinateDimension::dwgInFields(OdDbDwgFiler* filer) {
  OdDbDimension::dwgInFields(filer);
  m_definingPoint = filer->rdPoint3d();
  m_leaderEnd = filer->rdPoint3d();
  // The axis flag follows both points, as dwgOutFields writes it.
  m_xAxis = filer->rdBool();
  return filer->filerStatus();
}
void OdDbOrdinateDimension::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbDimension::dwgOutFields(filer);
  filer->wrPoint3d(m_definingPoint);
  filer->wrPoint3d(m_leaderEnd);
  filer->wrBool(m_xAxis);
}
OdResult OdDbOrdinateDimension::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbDimension::dxfInFields(filer);
  if (status != eOk)
    return status;
  return readKindData(filer, L"AcDbOrdinateDimension", [&](int code) {
    switch (code) {
      // The 13 and 14 of this kind are the measured point and the leader's end, not the ends of
      // extension lines.
      case 13: filer->rdPoint3d(m_definingPoint); break;
      case 14: filer->rdPoint3d(m_leaderEnd); break;
      default: keepKindGroup(filer); break;
    }
  });
}
void OdDbOrdinateDimension::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbDimension::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbOrdinateDimension");
  filer->wrPoint3d(13, m_definingPoint);
  filer->wrPoint3d(14, m_leaderEnd);
  dxfOutKindGroups(filer);
}

// ---- arc length ----

ODDB_DIMENSION_VALUE(OdDbArcDimension, OdGePoint3d, arcPoint, setArcPoint, m_definitionPoint)
ODDB_DIMENSION_VALUE(OdDbArcDimension, OdGePoint3d, centerPoint, setCenterPoint, m_center)
ODDB_DIMENSION_VALUE(OdDbArcDimension, OdGePoint3d, xLine1Point, setXLine1Point, m_xLine1)
ODDB_DIMENSION_VALUE(OdDbArcDimension, OdGePoint3d, xLine2Point, setXLine2Point, m_xLine2)
ODDB_DIMENSION_SCALAR(OdDbArcDimension, double, arcStartParam, setArcStartParam, m_startParam)
ODDB_DIMENSION_SCALAR(OdDbArcDimension, double, arcEndParam, setArcEndParam, m_endParam)
ODDB_DIMENSION_SCALAR(OdDbArcDimension, bool, isPartial, setIsPartial, m_partial)
ODDB_DIMENSION_SCALAR(OdDbArcDimension, bool, hasLeader, setHasLeader, m_leader)
ODDB_DIMENSION_VALUE(OdDbArcDimension, OdGePoint3d, leader1Point, setLeader1Point, m_leader1)
ODDB_DIMENSION_VALUE(OdDbArcDimension, OdGePoint3d, leader2Point, setLeader2Point, m_leader2)

// The radius through the first point times the angle between the points.
double OdDbArcDimension::computeMeasurement() const {
  // A length and not an angle: centre (0,0,0) with points (2,0,0) and (0,2,0) gives 2 times
  // 1.5708, about 3.1416. The second point gives only a direction, so its distance from the centre
  // does not matter. When either point lies on the centre the result is 0. The start and end
  // parameters and the partial flag take no part.
  return m_center.distanceTo(m_xLine1) * angleBetween(m_xLine1 - m_center, m_xLine2 - m_center);
}
void OdDbArcDimension::collectPoints(OdGePoint3dArray& points) const {
  points.append(m_center);
  points.append(m_xLine1);
  points.append(m_xLine2);
  // The leader's points count only while the leader is switched on; otherwise stale or unset
  // points would be reported as part of the dimension.
  if (m_leader) {
    points.append(m_leader1);
    points.append(m_leader2);
  }
}
void OdDbArcDimension::transformPoints(const OdGeMatrix3d& xform) {
  m_center = xform * m_center;
  m_xLine1 = xform * m_xLine1;
  m_xLine2 = xform * m_xLine2;
  // The leader's points are moved even while the leader is off, so they still fit the rest if
  // setHasLeader turns it on later.
  m_leader1 = xform * m_leader1;
  m_leader2 = xform * m_leader2;
}
OdResult OdDbArcDimension::dwgInFields(OdDbDwgFiler* filer) {
  OdDbDimension::dwgInFields(filer);
  m_center = filer->rdPoint3d();
  m_xLine1 = filer->rdPoint3d();
  m_xLine2 = filer->rdPoint3d();
  m_startParam = filer->rdDouble();
  m_endParam = filer->rdDouble();
  // The two flags stand between the parameters and the leader's points. The points are read
  // whatever m_leader says, because dwgOutFields writes them unconditionally; skipping them would
  // shift every read that follows.
  m_partial = filer->rdBool();
  m_leader = filer->rdBool();
  m_leader1 = filer->rdPoint3d();
  m_leader2 = filer->rdPoint3d();
  return filer->filerStatus();
}
void OdDbArcDimension::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbDimension::dwgOutFields(filer);
  filer->wrPoint3d(m_center);
  filer->wrPoint3d(m_xLine1);
  filer->wrPoint3d(m_xLine2);
  filer->wrDouble(m_startParam);
  filer->wrDouble(m_endParam);
  filer->wrBool(m_partial);
  filer->wrBool(m_leader);
  filer->wrPoint3d(m_leader1);
  filer->wrPoint3d(m_leader2);
}
OdResult OdDbArcDimension::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbDimension::dxfInFields(filer);
  if (status != eOk)
    return status;
  return readKindData(filer, L"AcDbArcDimension", [&](int code) {
    switch (code) {
      case 13: filer->rdPoint3d(m_xLine1); break;
      case 14: filer->rdPoint3d(m_xLine2); break;
      case 15: filer->rdPoint3d(m_center); break;
      // The parameters are read as plain numbers, without the angle reader used for groups 50 and
      // 52 of the rotated kind. dxfOutFields writes them with wrDouble to match.
      case 40: m_startParam = filer->rdDouble(); break;
      case 41: m_endParam = filer->rdDouble(); break;
      // Any number other than 0 sets the flag; dxfOutFields writes 1 or 0.
      case 70: m_partial = filer->rdInt16() != 0; break;
      case 71: m_leader = filer->rdInt16() != 0; break;
      case 16: filer->rdPoint3d(m_leader1); break;
      case 17: filer->rdPoint3d(m_leader2); break;
      default: keepKindGroup(filer); break;
    }
  });
}
void OdDbArcDimension::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbDimension::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbArcDimension");
  filer->wrPoint3d(13, m_xLine1);
  filer->wrPoint3d(14, m_xLine2);
  filer->wrPoint3d(15, m_center);
  filer->wrDouble(40, m_startParam);
  filer->wrDouble(41, m_endParam);
  filer->wrInt16(70, m_partial ? 1 : 0);
  filer->wrInt16(71, m_leader ? 1 : 0);
  // Written even when the leader is off, so its points survive a save and load along with the flag
  // in 71.
  filer->wrPoint3d(16, m_leader1);
  filer->wrPoint3d(17, m_leader2);
  dxfOutKindGroups(filer);
}
