// Whether EXTRUDE's profiles lie in one plane, as Path and Direction need:
// each object picked whole, and each picked face or edge, is looked at as
// the modeler's profile check sees it.
#include <sculptor/profiles/ExtrudeCommand.h>
#include <sculptor/frame/surfaces/ProfileConversions.h>

#include <drawing/DbLine.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/GeLine3d.h>
#include <drawing/GePlane.h>
#include <drawing/GeTol.h>

#include <memory>

namespace {

// The plane, or the line, an entity lies in.
struct Placement {
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  OdGePoint3d point;
  OdGeVector3d normal;
};

bool placementOf(OdDbEntity* entity, Placement& placement) {
  if (!entity) return false;
  OdDbSweepOptions options;
  bool closed = false;
  double length = 0.0;
  return options.checkSweepCurve(entity, placement.planarity, placement.point, placement.normal, closed, length,
                                 false) == eOk;
}

// The outline of a 3D face, 2D solid or trace as one region; null when its
// edges do not lie in one plane or do not bound exactly one region.
std::unique_ptr<OdDbRegion> faceOutlineToRegion(const OdDbEntity* entity) {
  OdGePoint3d corners[4];
  if (!outlineCorners(entity, corners, nullptr)) return nullptr;
  OdArray<OdGeLine3d> edges;
  OdRxObjectPtrArray curves;
  for (int i = 0; i < 4; ++i) {
    const OdGePoint3d& from = corners[i];
    const OdGePoint3d& to = corners[(i + 1) % 4];
    if (from.isEqualTo(to)) continue;
    edges.append(OdGeLine3d(from, to));
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    curves.append(line);
  }
  // The first two consecutive edges that are not collinear span the plane.
  OdGeVector3d normal;
  OdGePoint3d origin;
  for (unsigned i = 0; i + 1 < edges.size() && normal.isZeroLength(); ++i) {
    if (edges[i].direction().isParallelTo(edges[i + 1].direction())) continue;
    normal = edges[i].direction().crossProduct(edges[i + 1].direction()).normal();
    origin = edges[i].pointOnLine();
  }
  if (normal.isZeroLength()) return nullptr;
  const OdGePlane plane(origin, normal);
  for (const OdGeLine3d& edge : edges)
    if (!plane.isOn(edge.pointOnLine()) || !edge.direction().isPerpendicularTo(normal)) return nullptr;

  OdRxObjectPtrArray regions;
  if (OdDbRegion::createFromCurves(curves, regions) != eOk || regions.size() != 1) return nullptr;
  return std::unique_ptr<OdDbRegion>(static_cast<OdDbRegion*>(regions[0].detach()));
}

// The first region a surface converts into; null when it converts into none.
std::unique_ptr<OdDbEntity> firstRegionOf(OdDbEntity* surface) {
  OdArray<OdDbEntityPtr> regions;
  if (static_cast<OdDbSurface*>(surface)->convertToRegion(regions) != eOk || regions.isEmpty()) return nullptr;
  return std::unique_ptr<OdDbEntity>(regions[0].detach());
}

// Where the object (or its subentity) named by the path lies: found tells
// whether it lies in a plane or on a line at all. False when the object
// cannot be opened.
bool placementAt(const OdDbFullSubentPath& path, Placement& placement, bool& found) {
  found = false;
  if (path.objectIds().isEmpty()) return false;
  OdDbEntity* object = nullptr;
  if (oddbOpenOdDbEntity(object, path.objectIds().last(), OdDb::kForRead) != eOk) return false;
  std::unique_ptr<OdDbEntity> subentity;
  OdDbEntity* looked = object;
  if (path.subentId().type() != OdDb::kNullSubentType) {
    subentity.reset(object->subentPtr(path).detach());
    looked = subentity.get();
  }
  // Outlines and surfaces are looked at as the regions they make.
  std::unique_ptr<OdDbEntity> stand;
  if (hasCornerOutline(looked))
    stand = faceOutlineToRegion(looked);
  else if (looked && looked->isKindOf(OdDbSurface::desc()))
    stand = firstRegionOf(looked);
  if (stand) looked = stand.get();
  found = placementOf(looked, placement);
  object->close();
  return true;
}

}  // namespace

bool CKvExtrudeCmd::areProfilesCoplanar() const {
  OdDbFullSubentPathArray paths;
  for (const ExtrudeObjectRecord* object : m_objects) {
    if (!object->fromSubentities) {
      paths.append(OdDbFullSubentPath(object->id, OdDbSubentId()));
      continue;
    }
    for (const ExtrudeProfileRecord* profile : object->profiles)
      if (profile->subentPath != OdDbFullSubentPath() && !paths.contains(profile->subentPath))
        paths.append(profile->subentPath);
  }
  return findCommonPlane(paths);
}

// Lines may lie in the plane or span one between them: two parallel lines
// the plane through both, two crossing ones the plane through the
// crossing; skew lines span none.
bool CKvExtrudeCmd::findCommonPlane(const OdDbFullSubentPathArray& paths) {
  OdArray<OdGePlane> planes;
  OdArray<OdGeLine3d> lines;
  for (const OdDbFullSubentPath& path : paths) {
    Placement placement;
    bool found = false;
    if (!placementAt(path, placement, found)) return false;
    if (!found) continue;
    if (placement.planarity == OdDb::kPlanar) {
      planes.append(OdGePlane(placement.point, placement.normal));
    } else if (placement.planarity == OdDb::kLinear) {
      const OdGeLine3d line(placement.point, placement.normal);
      if (!lines.isEmpty()) {
        const OdGeLine3d& previous = lines.last();
        if (previous.isColinearTo(line)) continue;
        if (previous.direction().isParallelTo(line.direction())) {
          const OdGeVector3d across = placement.point - previous.pointOnLine();
          planes.append(OdGePlane(placement.point, previous.direction().crossProduct(across)));
        } else {
          OdGePoint3d crossing;
          if (!previous.intersectWith(line, crossing)) return false;
          planes.append(OdGePlane(crossing, previous.direction().crossProduct(line.direction())));
        }
      }
      lines.append(line);
    }
  }
  const OdGeTol tolerance(/*equalPoint=*/1e-8, /*equalVector=*/1e-10);
  for (unsigned i = 1; i < planes.size(); ++i)
    if (!planes[i - 1].isCoplanarTo(planes[i], tolerance)) return false;
  // A line lies in the plane only when it also runs along it: one point on
  // the plane is no more than a crossing.
  if (!planes.isEmpty() && !lines.isEmpty() &&
      (!planes[0].isOn(lines[0].pointOnLine()) || !lines[0].direction().isPerpendicularTo(planes[0].normal())))
    return false;
  return true;
}
