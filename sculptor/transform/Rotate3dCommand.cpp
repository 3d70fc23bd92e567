/*
 * Turns selected objects about an axis in 3D. The command collects the object ids and then asks
 * for the axis, and its options meet in rotateAboutAxis, which takes a direction and a point in
 * world coordinates, asks for the angle and transforms the ids. Points given at the prompts are in
 * UCS coordinates and are converted on the way there. An axis read from an object goes through
 * pickAxisObject, which hands over one open entity, and axisFromObject, which carries the axis out
 * of any block nesting. The last axis is kept in the global variable manager for the Last option.
 */
#include <sculptor/transform/Rotate3dCommand.h>
#include <sculptor/transform/TransformBase.h>
#include <sculptor/transform/TransformRecords.h>
#include <sculptor/transform/TransformSupport.h>

#include <sculptor/profiles/AngleToString.h>

#include <kitbase/geometry/KvedPolyLine.h>
#include <kitbase/utils/DisplayCoordinates.h>
#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/RxSelectSet.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/NestedEntitySelect.h>
#include <host/StatusCodes.h>

#include <drawing/Db3dPolyline.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbVertex.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeLineSeg3d.h>

#include <cmath>
#include <cwchar>

RX_DEFINE_COMMAND_DESC(CKvRotate3dCmd)

namespace {

// In radians, about 0.01745: the tilt below which orientAxisDirection treats an axis as lying in
// the UCS XY plane.
constexpr double kOneDegree = 3.14159265358979323846 / 180.0;
constexpr size_t kTextSize = 260;

OdGeMatrix3d matrixOf(const double (&rows)[4][4]) {
  OdGeMatrix3d matrix;
  // Rows and columns keep their places, so a translation has to sit in the last column of rows.
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned column = 0; column < 4; ++column) matrix(row, column) = rows[row][column];
  return matrix;
}

// A curve's normal carried into the drawing by the nesting: square to the
// plane the curve lies in as placed, also in a block stretched unevenly,
// where the normal carried as a plain direction leans off it.
OdGeVector3d placedNormal(const OdGeMatrix3d& nesting, const OdGeVector3d& normal) {
  OdGeMatrix3d inverse;
  // A nesting that flattens one direction has no inverse, so the normal can only be carried as a
  // plain direction.
  if (!nesting.inverse(inverse, 1e-12)) return nesting * normal;
  // With X stretched by 2, the normal (1, 1, 0) becomes (0.5, 1, 0), still square to the in-plane
  // direction (1, -1, 0), which is placed as (2, -1, 0). Carried plainly it would be (2, 1, 0),
  // which is not. The result is not of unit length.
  return inverse.transpose() * normal;
}

// A line or arc segment of a lightweight polyline at the pick point.
int axisOfPolylineSegment(const OdDbPolyline& polyline, const OdGePoint3d& pick, bool nested,
                          const OdGeMatrix3d& nesting, OdGePoint3d& point, OdGeVector3d& direction) {
  KvedLwPolyLine wrapper;
  if (wrapper.Set(&polyline) != eOk) return RTERROR;
  // The pick, here in the polyline's own coordinates, is first moved onto the curve, because the
  // segment is found through a curve parameter.
  const OdGePoint3d closest = wrapper.AcGePolyline().closestPointTo(pick);
  int segment = -1;
  wrapper.globalToLocalParam(wrapper.paramOf(closest), segment);
  unsigned vertex = 0;
  // The wrapper's segment number is turned into a vertex index, which is what segType,
  // getLineSegAt and getArcSegAt take.
  if (segment < 0 || !wrapper.GetPolylineVert(static_cast<unsigned>(segment), vertex)) return RTERROR;
  switch (polyline.segType(vertex)) {
    case OdDbPolyline::kLine: {
      OdGeLineSeg3d line;
      if (polyline.getLineSegAt(vertex, line) != eOk) return RTERROR;
      point = line.startPoint();
      direction = line.endPoint() - line.startPoint();
      if (nested) {
        point = nesting * point;
        direction = nesting * direction;
      }
      // The direction is judged against the UCS, so this has to follow the nesting: a turned or
      // mirrored block can reverse it.
      if (orientAxisDirection(direction)) direction = -direction;
      return RTNORM;
    }
    case OdDbPolyline::kArc: {
      OdGeCircArc3d arc;
      if (polyline.getArcSegAt(vertex, arc) != eOk) return RTERROR;
      point = arc.center();
      direction = arc.normal();
      // Lining the arc's normal up with the polyline's gives its arcs the same turning sense,
      // whichever way they bulge.
      if (direction.dotProduct(polyline.normal()) < 0.0) direction = -direction;
      if (nested) {
        point = nesting * point;
        direction = placedNormal(nesting, direction);
      }
      return RTNORM;
    }
    default:
      // A segment that is neither a line nor an arc, such as one between coincident points, gives
      // no axis.
      return RTERROR;
  }
}

// The circle through two vertex positions and the curve between them: its
// centre, for the segment of a curve-fit polyline that holds the pick.
int axisOfCurveFit(const OdDb2dPolyline& polyline, const OdGePoint3d& pick, OdGePoint3d& point) {
  OdGePoint3dArray positions;
  // The false keeps the plain and curve-fit vertices, so neighbouring positions are the ends of
  // the fitted arcs.
  collectPolylineVertices(&polyline, false, positions);
  if (positions.size() < 2) return RTERROR;
  OdGePoint3d closest;
  double at = 0.0;
  if (polyline.getClosestPointTo(pick, closest) != eOk || polyline.getParamAtPoint(closest, at) != eOk)
    return RTERROR;
  for (unsigned i = 0; i + 1 < positions.size(); ++i) {
    double from = 0.0, to = 0.0;
    if (polyline.getParamAtPoint(positions[i], from) != eOk || polyline.getParamAtPoint(positions[i + 1], to) != eOk)
      continue;
    // The first range that holds the parameter is used, so at a vertex shared by two segments the
    // earlier one wins. Min and max also cover a range that runs backwards.
    if (at < std::min(from, to) || at > std::max(from, to)) continue;
    OdGePoint3d middle;
    // Halfway by parameter gives a third point on the arc: a range from 2 to 3 is sampled at 2.5.
    // Three points that are not in line fix one circle, and its centre is the axis point.
    if (polyline.getPointAtParam((from + to) / 2.0, middle) != eOk) return RTERROR;
    // A straight stretch goes through no arc: no centre to turn about.
    const OdGeVector3d chord = positions[i + 1] - positions[i];
    const OdGeVector3d toMiddle = middle - positions[i];
    if (chord.isZeroLength() || toMiddle.isZeroLength() || chord.isParallelTo(toMiddle)) return RTERROR;
    point = OdGeCircArc3d(positions[i], middle, positions[i + 1]).center();
    return RTNORM;
  }
  return RTERROR;
}

// The chord of a spline-fit polyline's vertices on which the closest point
// lies. None is an axis no rotation can take: the caller refuses it.
int axisOfSplineFit(const OdDb2dPolyline& polyline, const OdGePoint3d& pick, OdGePoint3d& point,
                    OdGeVector3d& direction) {
  OdGePoint3dArray positions;
  // The true leaves out plain and curve-fit vertices, so that the chords join spline vertices
  // only.
  collectPolylineVertices(&polyline, true, positions);
  if (positions.size() < 2) return RTERROR;
  OdGePoint3d closest;
  if (polyline.getClosestPointTo(pick, closest) != eOk) return RTERROR;
  for (unsigned i = 0; i + 1 < positions.size(); ++i) {
    const OdGeLineSeg3d chord(positions[i], positions[i + 1]);
    // The closest point must lie on the chord within tolerance. A chord between coinciding
    // vertices is passed over because it has no direction.
    if (!chord.isOn(closest) || positions[i].isEqualTo(positions[i + 1])) continue;
    point = positions[i];
    direction = positions[i + 1] - positions[i];
    return RTNORM;
  }
  return RTERROR;
}

}  // namespace

// The tilt is the angle between the axis and its projection on the UCS XY plane. From one degree
// up, the sign along UCS Z decides; below that, the larger of UCS X and Y does, with X winning a
// tie. In the plane, (-0.6, 0.8, 0) has a dominant positive Y and gives false, while (-0.8, 0.6,
// 0) gives true. A zero direction gives false and stays zero, so refusing it is left to the
// caller.
bool orientAxisDirection(const OdGeVector3d& direction) {
  if (direction.isZeroLength()) return false;
  const OdGeVector3d normal = transform::currentUcs().z;
  const OdGeVector3d unit = direction.normal();
  const OdGeVector3d flat = unit - normal * unit.dotProduct(normal);
  // An axis along UCS Z has no projection to measure an angle to. Two degrees is enough to send it
  // to the Z test, where (0, 0, -1) gives true.
  const double tilt = flat.isZeroLength() ? 2.0 * kOneDegree : unit.angleTo(flat);
  // The 1e-6 margin, here and below, keeps rounding noise around zero from reversing an axis.
  if (tilt >= kOneDegree) return unit.dotProduct(normal) < -1e-6;
  const OdGeVector3d inUcs = transform::worldToUcs(unit);
  if (std::abs(inUcs.x) >= std::abs(inUcs.y)) return inUcs.x < -1e-6;
  return inUcs.y < -1e-6;
}

// Positions are appended in the iterator's order without emptying the array first. The axis
// functions start with an empty array and read neighbours in it as the two ends of a segment.
int collectPolylineVertices(const OdDb2dPolyline* polyline, bool splineFit, OdGePoint3dArray& positions) {
  if (!polyline) return RTERROR;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    // The raw pointer is good only while entity holds the vertex, so neither is kept beyond one
    // pass of the loop.
    const OdDb2dVertex* vertex = OdDb2dVertex::cast(entity.get()).get();
    if (!vertex) continue;
    const OdDb::Vertex2dType type = vertex->vertexType();
    const bool fitOrControl = type == OdDb::k2dSplineFitVertex || type == OdDb::k2dSplineCtlVertex;
    const bool plain = type == OdDb::k2dVertex || type == OdDb::k2dCurveFitVertex;
    if (fitOrControl || (!splineFit && plain)) positions.append(polyline->vertexPosition(*vertex));
  }
  return RTNORM;
}

int CKvRotate3dCmd::execute() {
  wchar_t report[kTextSize] = {};
  const int reported = reportAngleDirection(transform::text(transformtext::kRotate3dCaption).c_str(), report);
  if (reported != RTNORM) return reported;
  kvedPromptF(L"%s", report);

  // The ids are copied out because they have to outlive the selection set, which is gone before
  // the axis prompts begin.
  OdArray<OdDbObjectId> ids;
  {
    RxSelectSet selection;
    if (selection.impliedSelect() != RxSelectSet::kSelNormal) {
      // The filters are set ahead of userSelect because they act on what it gathers.
      selection.setFilterLockedLayer(true, true);
      selection.setRejectNonCurrentSpace(true);
      selection.setRejectPaperSpaceViewport(true);
      if (selection.userSelect() != RxSelectSet::kSelNormal) return RTCAN;
    }
    selection.asIdArray(ids);
  }

  // Each pass handles one reply. A point is already the first end of the axis, Enter asks for both
  // ends, and a keyword is read back with kvedGetInput. An unknown word, or Last with no stored
  // axis, asks again.
  for (;;) {
    kvedInitGet(RSG_OTHER, transform::keywords(transformtext::kAxisOptionKeywords).c_str());
    double first[3] = {0, 0, 0};
    const int status = kvedGetPoint(nullptr, transform::text(transformtext::kAxisPrompt).c_str(), first);
    if (status == RTCAN) return RTCAN;
    if (status == RTNORM) return axisSecondPoint(ids, OdGePoint3d(first[0], first[1], first[2]));
    if (status == RTNONE) return axisByTwoPoints(ids);
    if (status != RTKWORD) continue;
    wchar_t reply[kTextSize] = {};
    const int read = kvedGetInput(reply, kTextSize);
    if (read != RTNORM) return read;
    if (transform::sameWord(reply, L"A") || transform::sameWord(reply, L"AO") || transform::sameWord(reply, L"Object") || transform::sameWord(reply, L"Entity"))
      return axisByObject(ids);
    if (transform::sameWord(reply, L"2points")) return axisByTwoPoints(ids);
    if (transform::sameWord(reply, L"Last")) {
      OdGeVector3d direction;
      OdGePoint3d point;
      KvGlobalVarManager* values = KvGlobalVarManager::instancePtr();
      // Direction and point must both be read, since neither fixes an axis alone. They were stored
      // in world coordinates and need no conversion, and the false keeps rotateAboutAxis from
      // storing them again.
      if (values && values->get(CString(transformkey::kLastRotateAxis), direction) == 0 &&
          values->get(CString(transformkey::kLastOriginPoint), point) == 0)
        return rotateAboutAxis(ids, direction, point, false);
      transform::printText(transformtext::kNoAxisBefore);
      continue;
    }
    // The pointer also records the chosen option: View leaves direction at zero here and is
    // recognised further down by the address of its text.
    const transformtext::Text* prompt = nullptr;
    OdGeVector3d direction;
    const transform::UcsAxes ucs = transform::currentUcs();
    if (transform::sameWord(reply, L"View")) {
      prompt = &transformtext::kViewAxisPoint;
    } else if (transform::sameWord(reply, L"Xaxis")) {
      prompt = &transformtext::kXAxisPoint;
      direction = ucs.x;
    } else if (transform::sameWord(reply, L"Yaxis")) {
      prompt = &transformtext::kYAxisPoint;
      direction = ucs.y;
    } else if (transform::sameWord(reply, L"Zaxis")) {
      prompt = &transformtext::kZAxisPoint;
      direction = ucs.z;
    } else {
      transform::printText(transformtext::kInvalidInput);
      continue;
    }
    OdGePoint3d point;
    // Enter gives 0,0,0, which the conversion below turns into the UCS origin rather than the
    // world origin.
    const int pointed = promptPointOrOrigin(nullptr, transform::text(*prompt).c_str(), point, true);
    if (pointed != RTNORM) return pointed;
    point = transform::ucsToWorld(point);
    if (prompt == &transformtext::kViewAxisPoint) {
      // The view direction is read after the point is given, so it belongs to the view current at
      // that moment.
      const int viewed = jwutads::getCurViewDirection(direction);
      if (viewed != RTNORM) return viewed;
    }
    return rotateAboutAxis(ids, direction, point, true);
  }
}

// Asks until there is a point or a cancel. Enter counts as 0,0,0 only with emptyIsOrigin; without
// it, Enter is answered as invalid input and the prompt repeats. Both base and point are in UCS
// coordinates, and converting the result is up to the caller.
int CKvRotate3dCmd::promptPointOrOrigin(const OdGePoint3d* base, const wchar_t* prompt, OdGePoint3d& point,
                                        bool emptyIsOrigin) {
  const double from[3] = {base ? base->x : 0.0, base ? base->y : 0.0, base ? base->z : 0.0};
  for (;;) {
    kvedInitGet(RSG_OTHER, nullptr);
    double picked[3] = {0, 0, 0};
    const int status = kvedGetPoint(base ? from : nullptr, prompt, picked);
    if (status == RTNORM) {
      point.set(picked[0], picked[1], picked[2]);
      return RTNORM;
    }
    if (status == RTCAN) return RTCAN;
    if (status == RTNONE && emptyIsOrigin) {
      point = OdGePoint3d::kOrigin;
      return RTNORM;
    }
    transform::printText(transformtext::kInvalidInput);
    kvutPrintf(L"\n");
  }
}

int CKvRotate3dCmd::axisByTwoPoints(const OdArray<OdDbObjectId>& ids) {
  OdGePoint3d first;
  const int status = promptPointOrOrigin(nullptr, transform::text(transformtext::kAxisFirstPoint).c_str(), first, false);
  if (status != RTNORM) return status;
  return axisSecondPoint(ids, first);
}

int CKvRotate3dCmd::axisSecondPoint(const OdArray<OdDbObjectId>& ids, const OdGePoint3d& firstUcs) {
  OdGePoint3d second;
  for (;;) {
    const int status =
        promptPointOrOrigin(&firstUcs, transform::text(transformtext::kAxisSecondPoint).c_str(), second, false);
    if (status != RTNORM) return status;
    // Two equal points span no direction, so the second is asked for again until it differs.
    if (!second.isEqualTo(firstUcs)) break;
    transform::printText(transformtext::kAxisPointsCoincide);
  }
  const OdGePoint3d first = transform::ucsToWorld(firstUcs);
  // The direction runs from the first point to the second and is not turned to face the UCS, so
  // the order of the two points decides which way a positive angle turns.
  return rotateAboutAxis(ids, transform::ucsToWorld(second) - first, first, true);
}

int CKvRotate3dCmd::axisByObject(const OdArray<OdDbObjectId>& ids) {
  OdDbEntity* entity = nullptr;
  OdGePoint3d pick;
  OdGeMatrix3d nesting;
  resbuf* containers = nullptr;
  int status = pickAxisObject(entity, pick, nesting, containers);
  OdGePoint3d point;
  OdGeVector3d direction;
  if (status == RTNORM) status = axisFromObject(entity, pick, nesting, containers, point, direction);
  // A line or segment of no length gives no axis to turn about.
  if (status == RTNORM && direction.isZeroLength()) status = RTERROR;
  // Containers and entity are released on success and failure alike, and before the rotation,
  // because the picked entity may itself be among the ids to turn.
  odutRelRb(containers);
  if (entity) entity->close();
  if (status != RTNORM) return status;
  return rotateAboutAxis(ids, direction, point, true);
}

int CKvRotate3dCmd::pickAxisObject(OdDbEntity*& entity, OdGePoint3d& pickPoint, OdGeMatrix3d& nesting,
                                   resbuf*& containers) {
  entity = nullptr;
  for (;;) {
    // A rejected pick may have left a chain of containers. It is freed and the pointer cleared,
    // since axisFromObject takes a non-null chain as the sign of nesting. The caller therefore has
    // to pass in null or a valid chain.
    odutRelRb(containers);
    containers = nullptr;
    kvedInitGet(RSG_NONULL, nullptr);
    AdsName name = {0, 0};
    double point[3] = {0, 0, 0};
    double rows[4][4] = {};
    const int status =
        kvedNEntSelP(transform::text(transformtext::kPickAxisObject).c_str(), name, point, 0, rows, &containers);
    if (status == RTCAN) return RTCAN;
    if (status != RTNORM) {
      transform::printText(transformtext::kAxisNothingPicked);
      continue;
    }
    OdDbObjectId id;
    if (oddbGetObjectId(id, name) != eOk) {
      transform::printText(transformtext::kAxisNoId);
      return RTERROR;
    }
    OdDbEntity* picked = nullptr;
    if (oddbOpenObject(picked, id, OdDb::kForRead) != eOk) return RTERROR;
    nesting = matrixOf(rows);
    pickPoint = transform::worldPoint(point);

    // The point on the object: the pick itself, or the curve's point seen
    // under it.
    if (const OdDbCurve* curve = OdDbCurve::cast(picked).get()) {
      // The curve is described in its block's coordinates, so pick and view direction go through
      // the inverse nesting, and the point found comes back through the nesting itself.
      const OdGeMatrix3d toEntity = nesting.inverse();
      const OdGePoint3d local = toEntity * pickPoint;
      double param = 0.0;
      OdGeVector3d view;
      OdGePoint3d onCurve;
      // A pick off the curve has no parameter and is projected along the view direction, which
      // gives the point seen under the cursor rather than the nearest one in space. The order of
      // the conditions matters, because the second fills view for the third. If either of those
      // fails, the pick stays as it was.
      if (curve->getParamAtPoint(local, param) != eOk && jwutads::getCurViewDirection(view) == RTNORM &&
          curve->getClosestPointTo(local, toEntity * view, onCurve, false) == eOk)
        pickPoint = nesting * onCurve;
    }

    if (picked->isKindOf(OdDbLine::desc()) || picked->isKindOf(OdDbCircle::desc()) ||
        picked->isKindOf(OdDbArc::desc()) || picked->isKindOf(OdDbPolyline::desc()) ||
        picked->isKindOf(OdDb2dPolyline::desc())) {
      // The entity is handed over still open; the other paths from here on close picked.
      entity = picked;
      return RTNORM;
    }
    // A pick on a 2D polyline can return one of its vertices. The geometry belongs to the owner,
    // so the owner is opened and the vertex closed, which leaves a single open entity to hand
    // over.
    if (picked->isKindOf(OdDb2dVertex::desc())) {
      OdDbEntity* owner = nullptr;
      if (oddbOpenObject(owner, picked->ownerId(), OdDb::kForRead) != eOk) {
        picked->close();
        transform::printText(transformtext::kAxisVertexOwner);
        return RTERROR;
      }
      picked->close();
      if (owner->isKindOf(OdDb2dPolyline::desc())) {
        entity = owner;
        return RTNORM;
      }
      owner->close();
      transform::printText(transformtext::kAxisWrongType);
      continue;
    }
    // 3D polylines, meshes and their vertices are told apart only to choose the message; the pick
    // is refused and repeated either way.
    const bool threeD = picked->isKindOf(OdDb3dPolyline::desc()) || picked->isKindOf(OdDb3dPolylineVertex::desc()) ||
                        picked->isKindOf(OdDbPolygonMesh::desc()) || picked->isKindOf(OdDbPolygonMeshVertex::desc());
    picked->close();
    transform::printText(threeD ? transformtext::kAxis2dPolylineRequired : transformtext::kAxisWrongType);
  }
}

int CKvRotate3dCmd::axisFromObject(const OdDbEntity* entity, const OdGePoint3d& pickPoint, const OdGeMatrix3d& nesting,
                                   const resbuf* containers, OdGePoint3d& point, OdGeVector3d& direction) {
  const bool nested = containers != nullptr;
  // Segments are searched in the entity's own coordinates, so a nested pick is taken back through
  // the inverse. The axis found goes the opposite way, into world coordinates, before it is
  // returned.
  const OdGePoint3d pick = nested ? nesting.inverse() * pickPoint : pickPoint;
  const OdGeVector3d ucsNormal = transform::currentUcs().z;
  if (const OdDbLine* line = OdDbLine::cast(entity).get()) {
    point = line->startPoint();
    direction = line->endPoint() - line->startPoint();
    if (nested) {
      point = nesting * point;
      direction = nesting * direction;
    }
    if (orientAxisDirection(direction)) direction = -direction;
    return RTNORM;
  }
  const OdDbCircle* circle = OdDbCircle::cast(entity).get();
  const OdDbArc* arc = OdDbArc::cast(entity).get();
  if (circle || arc) {
    point = circle ? circle->center() : arc->center();
    direction = circle ? circle->normal() : arc->normal();
    if (nested) {
      point = nesting * point;
      direction = placedNormal(nesting, direction);
    }
    // The normal is made to face positive UCS Z, so equal angles turn the same way whichever side
    // the circle was drawn from. A normal square to UCS Z gives 0 and is reversed as well.
    if (direction.dotProduct(ucsNormal) <= 0.0) direction = -direction;
    return RTNORM;
  }
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(entity).get())
    return axisOfPolylineSegment(*polyline, pick, nested, nesting, point, direction);
  const OdDb2dPolyline* polyline = OdDb2dPolyline::cast(entity).get();
  if (!polyline) return RTERROR;
  switch (polyline->polyType()) {
    case OdDb::k2dFitCurvePoly: {
      if (axisOfCurveFit(*polyline, pick, point) != RTNORM) return RTERROR;
      // The curve-fit search yields only a centre. The polyline's normal serves as direction
      // because its arcs lie in one plane.
      direction = polyline->normal();
      if (nested) {
        point = nesting * point;
        direction = placedNormal(nesting, direction);
      }
      return RTNORM;
    }
    case OdDb::k2dQuadSplinePoly:
    case OdDb::k2dCubicSplinePoly: {
      if (axisOfSplineFit(*polyline, pick, point, direction) != RTNORM) return RTERROR;
      if (nested) {
        point = nesting * point;
        // A chord is a plain direction between two points, so it takes the nesting matrix itself
        // and not placedNormal.
        direction = nesting * direction;
      }
      if (orientAxisDirection(direction)) direction = -direction;
      return RTNORM;
    }
    default: {
      OdDbPolylinePtr lightweight = OdDbPolyline::createObject();
      // The remaining polyline types are converted into a temporary lightweight polyline, so one
      // segment routine serves both kinds. The false leaves the original its object id, and the
      // copy is released with its smart pointer.
      if (lightweight->convertFrom(const_cast<OdDb2dPolyline*>(polyline), false) != eOk) return RTERROR;
      return axisOfPolylineSegment(*lightweight, pick, nested, nesting, point, direction);
    }
  }
}

int CKvRotate3dCmd::rotateAboutAxis(const OdArray<OdDbObjectId>& ids, const OdGeVector3d& direction,
                                    const OdGePoint3d& point, bool remember) {
  // The axis is stored before the angle is asked for, so it stays available to Last even if the
  // angle is then cancelled. Both names are registered before their values are set.
  if (remember) {
    KvGlobalVarManager* values = KvGlobalVarManager::instance();
    if (!values) return RTERROR;
    values->reg(2, CString(transformkey::kLastRotateAxis));
    values->reg(2, CString(transformkey::kLastOriginPoint));
    if (values->set(CString(transformkey::kLastRotateAxis), direction) != 0 ||
        values->set(CString(transformkey::kLastOriginPoint), point) != 0)
      return RTERROR;
  }
  double angle = 0.0;
  const int status = promptAngleOrReference(angle);
  if (status != RTNORM) return status;
  const OdGeMatrix3d rotation = OdGeMatrix3d::rotation(angle, direction, point);
  // The check comes before transformEntities, so a refused rotation ends the command with no
  // object moved.
  if (!staysInRangeOrSays(ids, rotation)) return RTERROR;
  return transformEntities(ids, rotation);
}

int CKvRotate3dCmd::promptAngleOrReference(double& angle) {
  double angbase = 0.0;
  const int read = jwutads::getVar(L"ANGBASE", angbase, true);
  if (read != RTNORM) return read;
  short dimzin = 0;
  jwutads::getVar(L"DIMZIN", dimzin, true);
  // DIMZIN is 8, which drops trailing zeros from decimals, only while ANGBASE is turned into text
  // for the prompt. The user's value goes back right after, before any prompt that could be
  // cancelled.
  jwutads::setVar(L"DIMZIN", static_cast<short>(8), true);
  wchar_t baseText[256] = {};
  angleToString(0, angbase, baseText);
  jwutads::setVar(L"DIMZIN", dimzin, true);
  OdString referencePrompt;
  referencePrompt.format(transform::text(transformtext::kRotateReferenceAngle).c_str(), baseText);

  for (;;) {
    // Zero and Enter are refused for a direct angle. Other text is read back with kvedGetInput,
    // and only Reference leads on to the two prompts below.
    kvedInitGet(RSG_OTHER | RSG_NOZERO | RSG_NONULL, transform::keywords(transformtext::kRotateReferenceKeyword).c_str());
    const int status = kvedGetAngle(nullptr, transform::text(transformtext::kRotateAngleOrReference).c_str(), &angle);
    if (status == RTNORM) return RTNORM;
    if (status == RTCAN) return RTCAN;
    wchar_t reply[kTextSize] = {};
    const int input = kvedGetInput(reply, kTextSize);
    if (input != RTNORM) return input;
    if (transform::sameWord(reply, L"Reference")) break;
    transform::printText(transformtext::kInvalidInput);
  }
  double reference = 0.0;
  for (;;) {
    kvedInitGet(RSG_OTHER, nullptr);
    const int status = kvedGetAngle(nullptr, referencePrompt.c_str(), &reference);
    if (status == RTNORM) break;
    if (status == RTNONE) {
      // Enter stands for a reference of zero, so the new angle is then used in full.
      reference = 0.0;
      break;
    }
    if (status == RTCAN) return RTCAN;
    transform::printText(transformtext::kInvalidInput);
  }
  for (;;) {
    kvedInitGet(RSG_OTHER | RSG_NONULL, nullptr);
    double newAngle = 0.0;
    const int status = kvedGetAngle(nullptr, transform::text(transformtext::kRotateNewAngle).c_str(), &newAngle);
    if (status == RTNORM) {
      // With a reference of 30 degrees, a new angle of 90 turns the objects by 60 and a new angle
      // of 10 by -20. Zero is accepted here, so equal angles give no turn.
      angle = newAngle - reference;
      return RTNORM;
    }
    if (status == RTCAN) return RTCAN;
    transform::printText(transformtext::kRotateInvalidInput);
  }
}
