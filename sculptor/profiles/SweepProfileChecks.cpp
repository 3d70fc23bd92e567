// The checks a SWEEP profile passes and its conversions into something the
// modeler sweeps: 3D faces, 2D solids, traces and planar surfaces become
// regions (in Surface mode a boundary curve), regions of several areas
// their simple regions.
#include <sculptor/profiles/SweepCommand.h>
#include <sculptor/profiles/SweepTexts.h>
#include <sculptor/frame/surfaces/ProfileConversions.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbCurve.h>
#include <drawing/DbFace.h>
#include <drawing/DbHatch.h>
#include <drawing/DbLine.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSolid.h>
#include <drawing/DbSurface.h>
#include <drawing/DbTrace.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GePlane.h>

#include <memory>
#include <new>
#include <vector>

namespace {

// Decides whether an entity can be a profile and turns face-like entities and planar surfaces into
// something that can be swept. The checks serve the selection, and the sweeps call the same
// conversions again on the entities they open. Results pass through SweepEntityHolder, which lets
// go of its old entity before it takes a new one, so a pointer to the old entity must not be used
// after a successful conversion into the same holder. decomposeRegion splits a region into simple
// ones that its caller then owns.
bool spIsFaceLike(const OdDbEntity* entity) {
  return entity && (entity->isKindOf(OdDbFace::desc()) || entity->isKindOf(OdDbSolid::desc()) ||
                    entity->isKindOf(OdDbTrace::desc()));
}

void spMessage(bool show, const sweeptext::Text& text) {
  if (show) sweeptext::print(text);
}

// Each region is detached first, so the array no longer holds it when it is deleted.
void spDeleteRegions(OdRxObjectPtrArray& regions) {
  for (OdRxObjectPtr& region : regions) delete static_cast<OdDbEntity*>(region.detach());
  regions.clear();
}

}  // namespace

// A null object id marks an entity outside the database, which is deleted; one with an id is
// closed. If closing fails, the holder keeps the entity and reports false.
bool SweepEntityHolder::release() {
  if (!m_entity) return true;
  if (!m_entity->objectId().isNull()) {
    if (m_entity->close() != eOk) return false;
  } else {
    delete m_entity;
  }
  m_entity = nullptr;
  return true;
}

bool SweepEntityHolder::take(OdDbEntity* entity) {
  if (!release()) return false;
  m_entity = entity;
  return true;
}

// convertible is only ever set to true here, so the caller must initialise it. After a conversion
// the holder contains the new region or curve instead of the original.
bool CJwSweepCmd::checkProfileEntity(SweepEntityHolder& holder, bool& convertible) {
  OdDbEntity* entity = holder.get();
  if (!entity) return false;
  if (entity->isKindOf(OdDb3dSolid::desc()) || entity->isKindOf(OdDbHatch::desc())) {
    sweeptext::print(sweeptext::kCannotSweepSolid);
    return false;
  }
  if (spIsFaceLike(entity)) {
    convertible = true;
    if (!faceToRegion(entity, holder, true)) return false;
  } else if (entity->isKindOf(OdDbSurface::desc())) {
    convertible = true;
    if (!planarSurfaceToRegion(entity, holder)) {
      sweeptext::print(sweeptext::kNotPlanar);
      return false;
    }
  }
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  OdGePoint3d point;
  OdGeVector3d normal;
  bool closed = false;
  double length = 0.0;
  // Asks the holder again instead of using entity, which a conversion above may already have
  // closed or deleted.
  return m_options.checkSweepCurve(holder.get(), planarity, point, normal, closed, length, true) == eOk;
}

// Only tries the conversion: the result goes into a local holder and is dropped on return, leaving
// the subentity itself untouched.
bool CJwSweepCmd::checkProfileSubentity(OdDbEntity* subentity, bool& convertible) {
  if (!subentity) return false;
  if (subentity->isKindOf(OdDbRegion::desc())) return true;
  if (spIsFaceLike(subentity)) {
    convertible = true;
    SweepEntityHolder fresh;
    return faceToRegion(subentity, fresh, true);
  }
  if (subentity->isKindOf(OdDbSurface::desc())) {
    convertible = true;
    SweepEntityHolder fresh;
    if (!planarSurfaceToRegion(subentity, fresh)) {
      sweeptext::print(sweeptext::kFaceNotPlanar);
      return false;
    }
    return true;
  }
  if (subentity->isKindOf(OdDbCurve::desc())) convertible = true;
  sweeptext::print(sweeptext::kCannotSweepKind);
  return false;
}

bool CJwSweepCmd::collectCornerPoints(const OdDbEntity* entity, OdArray<OdGePoint3d>& corners) {
  corners.clear();
  OdGePoint3d points[4];
  if (entity && entity->isKindOf(OdDbFace::desc())) {
    const auto* face = static_cast<const OdDbFace*>(entity);
    for (OdUInt16 i = 0; i < 4; ++i) face->getVertexAt(i, points[i]);
    for (const OdGePoint3d& point : points) corners.append(point);
    return true;
  }
  if (entity && (entity->isKindOf(OdDbSolid::desc()) || entity->isKindOf(OdDbTrace::desc()))) {
    const auto* quad = static_cast<const OdDbFilledQuad*>(entity);
    for (OdUInt16 i = 0; i < 4; ++i) quad->getPointAt(i, points[i]);
    // Stored as a zigzag: the last two swapped give the boundary order.
    std::swap(points[2], points[3]);
    for (const OdGePoint3d& point : points) corners.append(point);
    return true;
  }
  return false;
}

// Keeps the first of equal points and the order of the rest, so a triangle stored with its last
// corner repeated comes down from four points to three.
void CJwSweepCmd::removeDuplicatePoints(OdArray<OdGePoint3d>& points) {
  OdArray<OdGePoint3d> kept;
  for (const OdGePoint3d& point : points) {
    bool seen = false;
    for (const OdGePoint3d& earlier : kept)
      if (earlier.isEqualTo(point)) seen = true;
    if (!seen) kept.append(point);
  }
  points = kept;
}

// Builds the outline from the corners, checks that it is flat and does not cross itself, and makes
// a region from it. A curve or any other kind without corners returns false without a message,
// since callers use that answer to try something else.
bool CJwSweepCmd::faceToRegion(OdDbEntity* entity, SweepEntityHolder& holder, bool showMessages) {
  if (!entity || entity->isKindOf(OdDbCurve::desc())) return false;
  OdArray<OdGePoint3d> corners;
  if (!collectCornerPoints(entity, corners)) return false;
  removeDuplicatePoints(corners);
  const unsigned n = corners.size();
  std::vector<OdGeLineSeg3d> segments;
  std::vector<std::unique_ptr<OdDbLine>> lines;
  for (unsigned i = 0; i < n; ++i) {
    // The modulo closes the outline: three corners give the sides 0-1, 1-2 and 2-0.
    segments.emplace_back(corners[i], corners[(i + 1) % n]);
    lines.push_back(std::make_unique<OdDbLine>(corners[i], corners[(i + 1) % n]));
  }
  const double tol = OdGeContext::gTol.equalPoint();
  const auto longEnough = [&](unsigned i) { return segments[i].length() >= tol; };

  // Two neighbouring sides that span a plane.
  int k = -1;
  // Needs two neighbouring sides that are long enough and not in line. One or two distinct
  // corners, or corners all on one line, find no such pair and are refused.
  for (unsigned i = 0; n >= 2 && i + 1 < n; ++i) {
    if (longEnough(i) && longEnough(i + 1) && !segments[i].isColinearTo(segments[i + 1])) {
      k = static_cast<int>(i);
      break;
    }
  }
  if (k < 0) {
    spMessage(showMessages, sweeptext::kNotARegion);
    return false;
  }
  for (unsigned i = 0; i < n; ++i) {
    int crossings = 0;
    for (unsigned j = 0; j < n; ++j) {
      OdGePoint3d where;
      if (j != i && segments[i].intersectWith(segments[j], where)) ++crossings;
      // A side normally meets two others, its neighbours at the shared corners. A third meeting
      // means that the outline crosses itself, as in a bow tie, where two opposite sides also cut
      // each other.
      if (crossings > 2) {
        spMessage(showMessages, sweeptext::kNotARegion);
        return false;
      }
    }
  }
  const unsigned uk = static_cast<unsigned>(k);
  // The modulo is needed when the pair ends at the last corner: with three corners and k = 1, the
  // third point is corner 0.
  const OdGePlane plane(corners[uk], corners[uk + 1] - corners[uk], corners[(uk + 2) % n] - corners[uk + 1]);
  // The two sides that span the plane lie in it already, so the test starts with the one after
  // them. Sides of no length are passed over.
  for (unsigned j = uk + 2; j < n; ++j) {
    if (longEnough(j) && !segments[j].isOn(plane)) {
      spMessage(showMessages, sweeptext::kNotPlanar);
      return false;
    }
  }

  OdRxObjectPtrArray curves, regions;
  for (const auto& line : lines) curves.append(OdRxObjectPtr(line.get()));
  const OdResult made = OdDbRegion::createFromCurves(curves, regions);
  curves.clear();
  if (made != eOk) {
    spDeleteRegions(regions);
    spMessage(showMessages, sweeptext::kNotARegion);
    return false;
  }
  if (regions.size() != 1) {
    spDeleteRegions(regions);
    spMessage(showMessages, sweeptext::kNotPlanar);
    return false;
  }
  // Detached before the array is cleared, so that the region survives and belongs to this method
  // until the holder takes it.
  OdDbEntity* result = static_cast<OdDbEntity*>(regions[0].detach());
  regions.clear();
  if (!g_SweepCreateSolid) {
    OdArray<OdDbEntity*> boundary;
    // Only the first boundary curve replaces the region, and the others are deleted. If no
    // boundary can be made, the region itself remains the result, even in Surface mode.
    if (regionToBoundaryCurves(result, boundary) && !boundary.isEmpty()) {
      delete result;
      result = boundary[0];
      for (unsigned i = 1; i < boundary.size(); ++i) delete boundary[i];
    }
  }
  // A holder that cannot let go of what it holds keeps it: the caller must
  // not sweep that unconverted entity as if converted.
  if (!holder.take(result)) {
    delete result;
    return false;
  }
  return true;
}

bool CJwSweepCmd::planarSurfaceToRegion(OdDbEntity* entity, SweepEntityHolder& holder) {
  if (!entity || !entity->isKindOf(OdDbSurface::desc())) return false;
  OdArray<OdDbEntityPtr> regions;
  if (static_cast<OdDbSurface*>(entity)->convertToRegion(regions) != eOk || regions.isEmpty()) return false;
  OdDbEntity* first = regions[0].detach();
  if (!holder.take(first)) delete first;
  // Only the first region serves as the profile, so the others are deleted here.
  for (unsigned i = 1; i < regions.size(); ++i) delete regions[i].detach();
  return true;
}

// Explodes the region again and again until a part yields no further regions, and appends a copy
// of each such part. A region of two separate squares explodes into two regions; each of these
// explodes into lines only, so two pieces result.
bool CJwSweepCmd::decomposeRegion(OdDbEntity* region, OdArray<OdDbEntity*>& pieces) {
  if (!region || !region->isKindOf(OdDbRegion::desc())) return false;
  OdRxObjectPtrArray exploded;
  if (region->explode(exploded) != eOk) return true;
  bool anyRegion = false;
  for (OdRxObjectPtr& piece : exploded) {
    if (piece.isNull() || !piece->isKindOf(OdDbRegion::desc())) continue;
    anyRegion = true;
    decomposeRegion(static_cast<OdDbEntity*>(piece.get()), pieces);
  }
  if (!anyRegion) {
    // A copy is needed because the region belongs to the caller or to the array of exploded parts,
    // while the pieces must outlive both.
    OdRxObjectPtr copy = region->clone();
    if (copy.isNull()) return false;
    pieces.append(static_cast<OdDbEntity*>(copy.detach()));
  }
  return true;
}
