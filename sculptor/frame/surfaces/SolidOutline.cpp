// Corner points of 2D solids, traces and 3D faces, the point tests behind
// them and polylines through points.
#include <sculptor/frame/surfaces/ProfileConversions.h>

#include <host/Coordinates.h>
#include <drawing/DbFace.h>
#include <drawing/DbFilledQuad.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbSolid.h>
#include <drawing/DbTrace.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GePlane.h>

namespace {

// 2D solids and traces keep their corners in fill order 0, 1, 3, 2.
bool filledCorners(const OdDbFilledQuad& filled, OdGePoint3d (&corners)[4], OdGeVector3d* normal) {
  // A unit square stored as (0,0), (1,0), (0,1), (1,1) comes out as (0,0), (1,0), (1,1), (0,1),
  // which walks round its edge. Read in stored order, two sides would cross.
  static const OdUInt16 kOutlineOrder[4] = {0, 1, 3, 2};
  for (int i = 0; i < 4; ++i)
    if (filled.getPointAt(kOutlineOrder[i], corners[i]) != eOk) return false;
  if (normal) *normal = filled.normal();
  return true;
}

// Keeps a zero vector zero instead of normalising it; arePointsCoplanar relies on this to see that
// an axis is still missing.
OdGeVector3d unit(const OdGeVector3d& vector) {
  return vector.isZeroLength() ? OdGeVector3d() : vector.normal();
}

// Keeps the first of equal points and the order of the rest, so a triangle stored with a repeated
// corner ends up with three points.
void appendDistinct(OdArray<OdGePoint3d>& points, const OdGePoint3d& point) {
  for (const OdGePoint3d& known : points)
    if (known.isEqualTo(point)) return;
  points.append(point);
}

bool segmentsMeet(const OdGePoint3d& a0, const OdGePoint3d& a1, const OdGePoint3d& b0,
                  const OdGePoint3d& b1) {
  OdGePoint3d crossing;
  return OdGeLineSeg3d(a0, a1).intersectWith(OdGeLineSeg3d(b0, b1), crossing);
}

}  // namespace

bool hasCornerOutline(const OdDbEntity* entity) {
  return entity && (entity->isKindOf(OdDbFace::desc()) || entity->isKindOf(OdDbSolid::desc()) ||
                    entity->isKindOf(OdDbTrace::desc()));
}

// On failure some corners may already be overwritten.
bool outlineCorners(const OdDbEntity* entity, OdGePoint3d (&corners)[4], OdGeVector3d* normal) {
  if (const OdDbFace* face = OdDbFace::cast(entity).get()) {
    for (OdUInt16 i = 0; i < 4; ++i)
      if (face->getVertexAt(i, corners[i]) != eOk) return false;
    if (normal) {
      OdGePlane plane;
      OdDb::Planarity planarity = OdDb::kNonPlanar;
      // Otherwise normal keeps the value it came with, so the caller should set it beforehand.
      if (face->getPlane(plane, planarity) == eOk && planarity == OdDb::kPlanar) *normal = plane.normal();
    }
    return true;
  }
  // 2D solids and traces share their corners through their common base.
  if (const auto* filled = dynamic_cast<const OdDbFilledQuad*>(entity)) return filledCorners(*filled, corners, normal);
  return false;
}

bool arePointsCollinear(const OdArray<OdGePoint3d>& points) {
  if (points.isEmpty()) return false;
  if (points.size() <= 2) return true;
  OdGeVector3d direction = points[1] - points[0];
  // Looks for the first point that differs from points[0], as a repeated start gives no direction.
  // If all coincide, they count as collinear.
  for (unsigned i = 2; direction.isZeroLength() && i < points.size(); ++i) direction = points[i] - points[0];
  if (direction.isZeroLength()) return true;
  direction.normalize();
  for (unsigned i = 1; i < points.size(); ++i) {
    const OdGeVector3d toPoint = points[i] - points[0];
    if (!toPoint.isZeroLength() && !toPoint.isParallelTo(direction)) return false;
  }
  return true;
}

bool arePointsCoplanar(const OdArray<OdGePoint3d>& points) {
  if (points.isEmpty()) return false;
  if (points.size() <= 3) return true;
  // Two axes from points[0] span the test plane. For (0,0,0), (1,0,0), (2,0,0), (0,1,0), (0,0,1)
  // both start as (1,0,0), so the fourth point replaces the second axis. The normal is then
  // (0,0,1), and the fifth point lies off the plane: false.
  OdGeVector3d first = unit(points[1] - points[0]);
  OdGeVector3d second = unit(points[2] - points[0]);
  for (unsigned i = 3; i < points.size(); ++i) {
    const OdGeVector3d normal = first.crossProduct(second);
    if (normal.isZeroLength()) {
      // The axes do not span a plane yet: this point helps to span it.
      (first.isZeroLength() ? first : second) = unit(points[i] - points[0]);
      continue;
    }
    if (!OdGePlane(points[0], normal.normal()).isOn(points[i])) return false;
  }
  return true;
}

bool solidOutlineToCurves(OdDbEntity* entity, OdArray<OdGePoint3d>& points, bool& collinear,
                          bool& coplanar, bool& simple, OdGeVector3d* normal) {
  if (!entity) return false;
  points.clear();
  collinear = false;
  coplanar = true;
  simple = false;

  // Other entities have no outline.
  if (!hasCornerOutline(entity)) return true;
  OdGePoint3d corners[4];
  if (!outlineCorners(entity, corners, normal)) return false;

  for (const OdGePoint3d& corner : corners) appendDistinct(points, corner);
  if (points.size() < 3) return false;
  collinear = arePointsCollinear(points);
  // Collinear corners leave coplanar true and simple false.
  if (collinear) return true;
  if (points.size() == 4) {
    coplanar = arePointsCoplanar(points);
    if (!coplanar) return true;
    // Only opposite sides are tested, since neighbours share a corner and would meet there. For
    // (0,0), (1,1), (1,0), (0,1) the first pair crosses at (0.5,0.5), so simple is false.
    simple = !segmentsMeet(points[0], points[1], points[2], points[3]) &&
             !segmentsMeet(points[1], points[2], points[3], points[0]);
    return true;
  }
  simple = true;
  return true;
}

OdDbPolyline* polylineFromPoints(const OdArray<OdGePoint3d>& wcsPoints, OdGeVector3d& normal,
                                 bool& closed) {
  if (wcsPoints.size() < 2 || normal.isZeroLength()) return nullptr;
  OdDbPolyline* polyline = new OdDbPolyline;
  polyline->setClosed(closed);
  polyline->setNormal(normal);
  const double normalValues[3] = {normal.x, normal.y, normal.z};
  for (unsigned i = 0; i < wcsPoints.size(); ++i) {
    const double wcs[3] = {wcsPoints[i].x, wcsPoints[i].y, wcsPoints[i].z};
    double ecs[3] = {wcs[0], wcs[1], wcs[2]};
    kvdbWcs2Ecs(wcs, ecs, normalValues, false);
    // The first point alone sets the elevation, and the others are projected onto its plane. With
    // normal (0,0,1) and heights 5, 5 and 7, the third vertex also ends up at height 5.
    if (i == 0) polyline->setElevation(ecs[2]);
    polyline->addVertexAt(i, OdGePoint2d(ecs[0], ecs[1]), 0.0, -1.0, -1.0);
  }
  return polyline;
}
