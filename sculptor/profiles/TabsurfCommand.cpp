/*
 * Turns two picked curves into a mesh. The command reads its settings, has the path and then the
 * direction picked, and keeps the ids and pick points in members for buildMeshData. That method
 * samples the path, works out the shift and leaves two rows of points, the path and its moved
 * copy, which become either a polygon mesh or merged vertices with a face list. The path must be
 * picked first, because the direction step compares against it and ends its highlight.
 */
#include <sculptor/profiles/TabsurfCommand.h>
#include <sculptor/profiles/TabsurfTexts.h>

#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/RxSelectSet.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/StatusCodes.h>
#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbSpline.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/GeTol.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

RX_DEFINE_COMMAND_DESC(CKvTabsurfCmd)

namespace {

// A polygon mesh counts its vertices in a row with 16 bits.
constexpr long kMaxMeshColumns = 32767;

// A null class, as an id may give, counts as no match.
bool tsIsKind(OdRxClass* cls, OdRxClass* kind) { return cls && cls->isDerivedFrom(kind); }

// One object picked at the prompt, with its pick point: RTNORM, or the
// selection's failure (RTERROR for an empty pick).
int tsPickOne(const tabsurftext::Text& prompt, OdDbObjectId& id, OdGePoint3d& pick) {
  RxSelectSet selection;
  selection.setSingleOnly(true, false);
  ResText text(prompt.id, prompt.builtIn);
  const OdString promptText = text.load();
  const int status = selection.userSelect(promptText.c_str(), promptText.c_str());
  if (status == RxSelectSet::kSelNone || status == RxSelectSet::kSelEmpty || status == RxSelectSet::kSelError)
    return RTERROR;
  // Results other than a normal pick or an empty or failed one count as a cancel.
  if (status != RxSelectSet::kSelNormal) return RTCAN;
  const long count = selection.length();
  if (count == 0) return RTERROR;
  // If several objects were picked the last one counts, and the same index is used twice so that
  // the point belongs to the object.
  selection.pickPointAt(count - 1, pick);
  selection.objectIdAt(count - 1, id);
  return RTNORM;
}

// Merges points within 1e-8 of each other into the first one kept. A path
// may give 2 x 65532 points (SURFTAB1 up to 32766 on a circle): kept points
// are filed in cubes no smaller than the tolerance, so a point is compared
// only with those in its own and the neighbouring cubes.
class TsVertexMerger {
 public:
  // Gives the index of the kept point that equals this one, adding the point if there is none.
  // Comparison is with kept points, not with merged ones: for x = 0, 0.8e-8 and 1.6e-8 the second
  // joins the first, but the third is too far from 0 and is kept as a new vertex.
  OdInt32 indexOf(const OdGePoint3d& point) {
    Cell cell;
    const bool filed = cellOf(point, cell);
    OdInt32 found = -1;
    // Keeps the lowest matching index, so the result doesn't depend on the order in which the
    // cubes are visited.
    auto consider = [&](const std::vector<OdInt32>& candidates) {
      for (OdInt32 candidate : candidates)
        if ((found < 0 || candidate < found) && m_merged[candidate].isEqualTo(point, m_tolerance)) found = candidate;
    };
    // Unfiled points are in no cube, so a filed point near the limit would miss them without this.
    consider(m_unfiled);
    if (filed) {
      // Neighbours must be searched because close points can lie on two sides of a cube face: x =
      // 0.999e-6 and 1.001e-6 are 2e-9 apart, yet fall in cubes 0 and 1.
      for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy)
          for (long long dz = -1; dz <= 1; ++dz) {
            const auto at = m_cells.find(Cell{cell.x + dx, cell.y + dy, cell.z + dz});
            if (at != m_cells.end()) consider(at->second);
          }
    } else {
      // Too far out for a cube number: compared with every point.
      for (unsigned i = 0; i < m_merged.size(); ++i)
        if ((found < 0 || static_cast<OdInt32>(i) < found) && m_merged[i].isEqualTo(point, m_tolerance))
          found = static_cast<OdInt32>(i);
    }
    if (found >= 0) return found;
    found = static_cast<OdInt32>(m_merged.size());
    m_merged.append(point);
    if (filed)
      m_cells[cell].push_back(found);
    else
      m_unfiled.push_back(found);
    return found;
  }

  // Points are appended and not moved, so the indexes handed out by indexOf stay valid for this
  // array.
  const OdArray<OdGePoint3d>& merged() const { return m_merged; }

 private:
  struct Cell {
    long long x, y, z;
    bool operator==(const Cell& other) const { return x == other.x && y == other.y && z == other.z; }
  };
  // Cells with equal hashes are still told apart by operator==, so a collision costs time but not
  // correctness.
  struct CellHash {
    size_t operator()(const Cell& cell) const {
      return std::hash<long long>()(cell.x) ^ (std::hash<long long>()(cell.y) * 31) ^
             (std::hash<long long>()(cell.z) * 1009);
    }
  };
  // Must not be smaller than the point tolerance, or a match could lie beyond the neighbouring
  // cubes.
  static constexpr double kCube = 1e-6;

  static bool cellOf(const OdGePoint3d& point, Cell& cell) {
    const double scaled[3] = {point.x / kCube, point.y / kCube, point.z / kCube};
    // The limit lets the numbers fit a long long with room for the steps to the neighbours; at
    // 1e-6 a cube it is reached at a coordinate of 1e9. Written as a negated "less than", the test
    // also turns away NaN.
    for (double value : scaled)
      if (!(std::fabs(value) < 1e15)) return false;
    // floor, not a plain cast: truncation would put -0.5 and 0.5 both in cube 0 and make that cube
    // twice as wide.
    cell = Cell{static_cast<long long>(std::floor(scaled[0])), static_cast<long long>(std::floor(scaled[1])),
                static_cast<long long>(std::floor(scaled[2]))};
    return true;
  }

  const OdGeTol m_tolerance{1e-8, 1e-10};
  OdArray<OdGePoint3d> m_merged;
  std::unordered_map<Cell, std::vector<OdInt32>, CellHash> m_cells;
  std::vector<OdInt32> m_unfiled;
};

// VIEWDIR is given in the user coordinate system, while the curves are in world coordinates. The
// last argument, true, converts it as a displacement, so the origin of the user system isn't
// added.
OdGeVector3d tsViewDirection() {
  OdGeVector3d view;
  if (jwutads::getVar(L"VIEWDIR", view, true) != RTNORM) return OdGeVector3d::kZAxis;
  double ucs[3] = {view.x, view.y, view.z}, wcs[3] = {view.x, view.y, view.z};
  kvdbUcs2Wcs(ucs, wcs, true);
  return OdGeVector3d(wcs[0], wcs[1], wcs[2]);
}

}  // namespace

int CKvTabsurfCmd::execute() {
  jwutads::getVar(L"SURFTAB1", m_surftab1, true);
  jwutads::getVar(L"MESHTYPE", m_meshType, true);
  {
    ResText density(tabsurftext::kDensity.id, tabsurftext::kDensity.builtIn);
    kvedPromptF(density.load(), static_cast<int>(m_surftab1));
  }
  if (selectPathCurve() != RTNORM) return RTERROR;
  if (selectDirectionVector() != RTNORM) return RTERROR;
  OdArray<OdGePoint3d> vertices;
  OdArray<OdInt32> faces;
  int closed = 0;
  if (!buildMeshData(vertices, faces, closed)) return RTERROR;

  if (m_meshType == 1) {
    if (faces.isEmpty()) return RTERROR;
    OdDbEntity* mesh = new OdDbSubDMesh;
    OdGePoint3dArray meshVertices;
    for (const OdGePoint3d& point : vertices) meshVertices.append(point);
    OdInt32Array meshFaces;
    for (OdInt32 entry : faces) meshFaces.append(entry);
    // The face list is a run of records, each a corner count followed by that many vertex indexes,
    // as buildMeshData writes them. The 0 is the smoothing level.
    if (static_cast<OdDbSubDMesh*>(mesh)->setSubDMesh(meshVertices, meshFaces, 0) != eOk) {
      // A refusal is said, not passed over as success.
      delete mesh;
      tabsurftext::print(tabsurftext::kMeshRefused);
      return RTERROR;
    }
    // A null id means the drawing did not take the mesh, so it still has to be deleted here.
    if (jwutads::postToDb(mesh).isNull()) delete mesh;
    return RTNORM;
  }
  if (m_meshType != 0) return RTNORM;

  // The points are two rows of equal length. The limit must be tested before the cast to OdInt16
  // below, which would otherwise change the number.
  const long columns = static_cast<long>(vertices.size() / 2);
  if (columns > kMaxMeshColumns) {
    tabsurftext::print(tabsurftext::kTooManyPoints);
    return RTERROR;
  }
  auto* polygonMesh = new OdDbPolygonMesh;
  polygonMesh->setMSize(2);
  polygonMesh->setNSize(static_cast<OdInt16>(columns));
  // A polygon mesh expects its vertices row by row: the whole path first, then the whole moved
  // copy. That is the order buildMeshData leaves when it doesn't merge.
  for (const OdGePoint3d& point : vertices) {
    auto* vertex = new OdDbPolygonMeshVertex;
    vertex->setPosition(point);
    vertex->setPropertiesFrom(polygonMesh, true);
    polygonMesh->appendVertex(vertex);
  }
  // Joins the last column to the first. collectPathPoints doesn't repeat the first point of a
  // closed path, so this adds the missing strip.
  if (closed) polygonMesh->makeNClosed();
  OdDbEntity* mesh = polygonMesh;
  if (jwutads::postToDb(mesh).isNull()) delete mesh;
  return RTNORM;
}

// Asks again on a null id, but a curve of the wrong kind ends the command, unlike in
// selectDirectionVector. On success the path stays highlighted until the direction step is over.
int CKvTabsurfCmd::selectPathCurve() {
  for (;;) {
    if (tsPickOne(tabsurftext::kSelectPath, m_pathId, m_pathPick) != RTNORM) return RTERROR;
    if (!m_pathId.isValid()) continue;
    OdRxClass* cls = m_pathId.objectClass();
    if (!(tsIsKind(cls, OdDbLine::desc()) || tsIsKind(cls, OdDbSpline::desc()) || tsIsKind(cls, OdDbArc::desc()) ||
          tsIsKind(cls, OdDbCircle::desc()) || tsIsKind(cls, OdDbPolyline::desc()) ||
          tsIsKind(cls, OdDb2dPolyline::desc()) || tsIsKind(cls, OdDb3dPolyline::desc()) ||
          tsIsKind(cls, OdDbEllipse::desc()))) {
      tabsurftext::print(tabsurftext::kPathRefused);
      return RTERROR;
    }
    highlightPathCurve(m_pathId);
    return RTNORM;
  }
}

// Repeats until a usable direction is picked or the pick fails. Both ways leave by break, so the
// path's highlight is also removed after a cancel.
int CKvTabsurfCmd::selectDirectionVector() {
  int status = RTERROR;
  for (;;) {
    status = tsPickOne(tabsurftext::kSelectDirection, m_directionId, m_directionPick);
    if (status != RTNORM) break;
    if (!m_directionId.isValid()) continue;
    if (m_directionId == m_pathId) {
      highlightPathCurve(m_pathId);
      tabsurftext::print(tabsurftext::kPickedAgain);
      continue;
    }
    OdRxClass* cls = m_directionId.objectClass();
    bool accepted = tsIsKind(cls, OdDbLine::desc());
    if (!accepted && (tsIsKind(cls, OdDbPolyline::desc()) || tsIsKind(cls, OdDb2dPolyline::desc()) ||
                      tsIsKind(cls, OdDb3dPolyline::desc()))) {
      OdDbEntity* entity = nullptr;
      if (oddbOpenOdDbEntity(entity, m_directionId, OdDb::kForRead) == eOk) {
        const OdDbCurve* curve = OdDbCurve::cast(entity).get();
        // The direction comes from the two ends, which coincide on a closed curve. Closed 2D and
        // 3D polylines are refused here; a closed OdDbPolyline is let through, so buildMeshData
        // may meet a zero length.
        accepted = curve && (!curve->isClosed() || entity->isKindOf(OdDbPolyline::desc()));
        entity->close();
      }
    }
    if (accepted) break;
    highlightPathCurve(m_pathId);
    tabsurftext::print(tabsurftext::kDirectionRefused);
  }
  unhighlightPathCurve(m_pathId);
  return status;
}

// Samples the path in one of three ways: the vertices of a simple 3D polyline, the vertices of a
// light or simple 2D polyline with its arcs divided, or points at equal distances along other
// curves. The order of the points is settled at the end.
bool CKvTabsurfCmd::collectPathPoints(int& closed, const OdDbObjectId& pathId, const OdGePoint3d& pathPick,
                                      OdArray<OdGePoint3d>& points) {
  OdDbEntity* entity = nullptr;
  if (oddbOpenOdDbEntity(entity, pathId, OdDb::kForRead) != eOk) return false;
  OdDbCurve* curve = OdDbCurve::cast(entity).get();
  if (!curve) {
    entity->close();
    return false;
  }
  closed = curve->isClosed() ? 1 : 0;
  // At least 1, since it is a divisor below.
  const int tab = std::max<int>(m_surftab1, 1);
  auto* poly3d = OdDb3dPolyline::cast(entity).get();
  auto* poly2d = OdDb2dPolyline::cast(entity).get();
  const bool simple3d = poly3d && poly3d->polyType() == OdDb::k3dSimplePoly;
  const bool simple2d = poly2d && poly2d->polyType() == OdDb::k2dSimplePoly;
  if (simple3d) {
    double end = 0.0;
    curve->getEndParam(end);
    // Vertices lie at whole parameters. Four vertices give an end parameter of 3 when open and 4
    // when closed, and both cases come to four points.
    const int count = static_cast<int>(std::lround(end)) + (closed ? 0 : 1);
    for (int i = 0; i < count; ++i) {
      OdGePoint3d point;
      if (curve->getPointAtParam(i, point) == eOk) points.append(point);
    }
  } else if (entity->isKindOf(OdDbPolyline::desc()) || simple2d) {
    OdDbPolyline* converted = nullptr;
    const OdDbPolyline* polyline = OdDbPolyline::cast(entity).get();
    if (!polyline) {
      // A temporary light polyline gives old-style ones the same segment handling. It belongs to
      // this method and is deleted on both ways out; when no conversion was needed that delete
      // gets null and does nothing.
      converted = new OdDbPolyline;
      if (converted->convertFrom(entity, false) != eOk) {
        delete converted;
        entity->close();
        return false;
      }
      polyline = converted;
    }
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
      const OdDbPolyline::SegType type = polyline->segType(i);
      // A segment of no length starts where the next one does, so its point would come twice.
      if (type == OdDbPolyline::kCoincident) continue;
      OdGePoint3d point;
      polyline->getPointAt(i, point);
      points.append(point);
      if (type != OdDbPolyline::kArc) continue;
      // Adds the points inside the arc; its end comes from the next vertex. With SURFTAB1 at 6
      // these are the parameters i + 1/6 to i + 5/6.
      for (int j = 1; j < tab; ++j) {
        const double param = std::min(i + 1.0, i + static_cast<double>(j) / tab);
        if (polyline->getPointAtParam(param, point) == eOk) points.append(point);
      }
    }
    delete converted;
  } else {
    double end = 0.0, length = 0.0;
    curve->getEndParam(end);
    curve->getDistAtParam(end, length);
    const double step = length / tab;
    // A length of 10 with SURFTAB1 at 4 gives a step of 2.5: an open curve gets points at 0, 2.5,
    // 5, 7.5 and 10, a closed one stops at 7.5 because 10 is its start again.
    const int count = closed ? tab : tab + 1;
    for (int k = 0; k < count; ++k) {
      OdGePoint3d point;
      // std::min keeps rounding in k * step from asking for a point beyond the end of the curve.
      if (curve->getPointAtDist(std::min(length, k * step), point) == eOk) points.append(point);
    }
  }

  // On a closed path the pick has no influence. A, B, C, D becomes B, C, D, A for a light polyline
  // and D, C, B, A for a 2D or 3D one; other closed curves keep their order. The loop is the same,
  // but its start or the winding of the faces changes.
  if (closed) {
    if (entity->isKindOf(OdDbPolyline::desc())) {
      if (!points.isEmpty()) {
        const OdGePoint3d first = points.first();
        points.removeAt(0);
        points.append(first);
      }
    } else if (poly2d || poly3d) {
      std::reverse(points.begin(), points.end());
    }
  } else {
    // The path starts at the end nearest the pick.
    OdGePoint3d nearest, start, end;
    // The pick may lie off the curve in depth, so it is projected along the view; if that fails,
    // the pick itself is used.
    if (curve->getClosestPointTo(pathPick, tsViewDirection(), nearest, false) != eOk) nearest = pathPick;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    if (nearest.distanceTo(start) > nearest.distanceTo(end)) std::reverse(points.begin(), points.end());
  }
  entity->close();
  return true;
}

bool CKvTabsurfCmd::directionVector(OdGeVector3d& unit, double& length, const OdDbObjectId& directionId,
                                    const OdGePoint3d& directionPick) {
  OdDbEntity* entity = nullptr;
  if (oddbOpenOdDbEntity(entity, directionId, OdDb::kForRead) != eOk) return false;
  OdDbCurve* curve = OdDbCurve::cast(entity).get();
  if (!curve) {
    entity->close();
    return false;
  }
  OdGePoint3d nearest, start, end;
  if (curve->getClosestPointTo(directionPick, tsViewDirection(), nearest, false) != eOk) nearest = directionPick;
  curve->getStartPoint(start);
  curve->getEndPoint(end);
  // The straight distance between the ends, not the length along the curve: a polyline through
  // (0,0), (3,0) and (3,4) gives 5, not 7.
  length = start.distanceTo(end);
  // Points away from the end nearest the pick. On a line from x = 0 to x = 10 picked at 8, the end
  // is nearer, so the path moves towards negative x.
  unit = nearest.distanceTo(start) > nearest.distanceTo(end) ? start - end : end - start;
  // The ends are drawing points for a 2D polyline too: the vector between
  // them needs no turning into the polyline's own coordinates.
  if (!unit.isZeroLength()) unit.normalize();
  entity->close();
  return true;
}

bool CKvTabsurfCmd::buildMeshData(OdArray<OdGePoint3d>& vertices, OdArray<OdInt32>& faces, int& closed) {
  vertices.clear();
  faces.clear();
  if (!collectPathPoints(closed, m_pathId, m_pathPick, vertices)) return false;
  const unsigned n = vertices.size();
  if (n < 2) return false;
  OdGeVector3d unit;
  double length = 0.0;
  directionVector(unit, length, m_directionId, m_directionPick);
  // With no shift the two rows would merge into one and the faces would have no area.
  if (std::fabs(length) < 1e-10 && m_meshType == 1) return false;
  // n was taken before the loop, since vertices grows while it runs. Point n + i is the moved copy
  // of point i.
  for (unsigned i = 0; i < n; ++i) {
    const OdGePoint3d moved = vertices[i] + unit * length;
    // A direction carrying the path past the range of numbers gives no mesh
    // with infinite vertices.
    if (!std::isfinite(moved.x) || !std::isfinite(moved.y) || !std::isfinite(moved.z)) {
      tabsurftext::print(tabsurftext::kMeshRefused);
      return false;
    }
    vertices.append(moved);
  }
  // A polygon mesh needs both rows complete, so its points aren't merged.
  if (m_meshType != 1) return true;

  // Points that coincide share one vertex: the first kept one they equal.
  TsVertexMerger merger;
  // Maps each of the 2n positions to its merged vertex. It must be filled before vertices is
  // replaced on the next line.
  OdArray<OdInt32> index;
  for (const OdGePoint3d& point : vertices) index.append(merger.indexOf(point));
  vertices = merger.merged();
  auto face = [&](unsigned a, unsigned b, unsigned c, unsigned d) {
    faces.append(4);
    faces.append(index[a]);
    faces.append(index[b]);
    faces.append(index[c]);
    faces.append(index[d]);
  };
  // For n = 3 this gives the corners 0, 3, 4, 1 and 1, 4, 5, 2; a closed path adds 2, 5, 3, 0. All
  // of them run in the same sense.
  for (unsigned i = 0; i + 1 < n; ++i) face(i, n + i, n + i + 1, i + 1);
  if (closed) face(n - 1, 2 * n - 1, n, 0);
  return true;
}

// An id that can't be opened is passed over, so callers needn't test for it.
void CKvTabsurfCmd::highlightPathCurve(const OdDbObjectId& pathId) {
  OdDbEntity* entity = nullptr;
  if (oddbOpenOdDbEntity(entity, pathId, OdDb::kForRead) != eOk) return;
  entity->highlight();
  entity->close();
}

void CKvTabsurfCmd::unhighlightPathCurve(const OdDbObjectId& pathId) {
  OdDbEntity* entity = nullptr;
  if (oddbOpenOdDbEntity(entity, pathId, OdDb::kForRead) != eOk) return;
  entity->unhighlight();
  entity->close();
}
