/*
 * Answers geometric questions about database curves, either by reading them directly or through
 * temporary geometry curves freed before the call returns. The tangent circle search converts both
 * curves with kvDbCurve2kvGeCurveForTTR, solves for an arc and intersects that arc with each curve
 * to find the touch points. The derivative query falls back on the polyline segment under the
 * point, and the walk through a block uses the same query at the end point it finds. Failures come
 * back as result codes or false, and output arguments may be partly written by then. Only the
 * block explosion hands out objects the caller must free.
 */
#include <kitbase/utils/CurveQueries.h>

#include <kitbase/geometry/KvedPolyLine.h>
#include <kitbase/utils/CurrentDocumentDatabase.h>
#include <kitbase/utils/CurveConversion.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/StatusCodes.h>
#include <moduleframe/ResText.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/DbXline.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeCurveCurveInt3d.h>
#include <drawing/GeRay3d.h>

#include <cmath>
#include <memory>

namespace jwutads {

namespace {

// Null counts as no match, so a pointer can be tested without a check beforehand; classes derived
// from T match too.
template <class T>
bool kindIs(const OdRxObject* object) {
  return object && object->isKindOf(T::desc());
}

// Step 2 of the derivative: the segment of a lightweight polyline under
// the point, evaluated there.
OdResult segmentDerivative(const OdDbPolyline* polyline, const OdGePoint3d& point, OdGeVector3d& derivative) {
  KvedLwPolyLine view;
  const OdResult set = view.Set(polyline);
  if (set != eOk)
    return set;
  // The segment number has to become a vertex number, because segType, getArcSegAt and
  // getLineSegAt take a vertex. The negative test comes first, since -1 cast to unsigned would
  // turn into a huge index.
  int segment = 0;
  view.globalToLocalParam(view.paramOf(point), segment);
  unsigned vertex = 0;
  if (segment < 0 || !view.GetPolylineVert(static_cast<unsigned>(segment), vertex))
    return eInvalidInput;
  OdGeVector3dArray derivatives;
  switch (polyline->segType(vertex)) {
    case OdDbPolyline::kArc: {
      OdGeCircArc3d arc;
      const OdResult read = polyline->getArcSegAt(vertex, arc);
      if (read != eOk)
        return read;
      // The parameter comes from the arc itself, so the length of the vector follows the arc's
      // parametrisation, not the polyline's.
      arc.evalPoint(arc.paramOf(point), 1, derivatives);
      break;
    }
    case OdDbPolyline::kLine: {
      OdGeLineSeg3d line;
      const OdResult read = polyline->getLineSegAt(vertex, line);
      if (read != eOk)
        return read;
      line.evalPoint(line.paramOf(point), 1, derivatives);
      break;
    }
    default:
      return eInvalidInput;
  }
  // Order 1 has to yield exactly one vector; otherwise the caller's derivative stays untouched.
  if (derivatives.length() != 1)
    return eInvalidInput;
  derivative = derivatives[0];
  return eOk;
}

// Length along the curve going forward from a to b; a closed curve is
// followed past its end round to b.
double forwardLength(const OdGeCurve3d& curve, double a, double b) {
  if (a <= b)
    return curve.length(a, b);
  // On an open curve the way round makes no difference, so the ends are swapped. On a closed one
  // the two pieces are added: with parameters equal to length from 0 to 100, a = 90 and b = 10
  // give 10 + 10 = 20, while a = 10 and b = 90 give 80.
  if (!curve.isClosed())
    return curve.length(b, a);
  OdGeInterval range;
  curve.getInterval(range);
  return curve.length(a, range.upperBound()) + curve.length(range.lowerBound(), b);
}

// Block references inside blocks are followed this deep at most, as the
// drawing follows them, so that a block that holds itself ends.
constexpr int kDeepestBlockNesting = 16;

// The smart pointers own the pieces until one is detached, so nested references and skipped pieces
// are freed on return. A reference that fails to explode adds nothing, but what its siblings added
// stays in out.
void explodeInto(const OdDbEntity* entity, OdArray<void*>& out, int depth = 1) {
  OdRxObjectPtrArray pieces;
  if (entity->explode(pieces) != eOk)
    return;
  for (OdRxObjectPtr& piece : pieces) {
    if (piece.isNull() || !piece->isKindOf(OdDbEntity::desc()))
      continue;
    if (piece->isKindOf(OdDbBlockReference::desc())) {
      // The outermost call has depth 1, so a reference found at depth 16 is dropped, not appended;
      // out never receives a block reference from here.
      if (depth < kDeepestBlockNesting)
        explodeInto(static_cast<const OdDbEntity*>(piece.get()), out, depth + 1);
    } else {
      // The pointer is stored as an OdDbEntity* turned into void*, so readers must cast it back to
      // exactly that type.
      out.append(static_cast<OdDbEntity*>(piece.detach()));
    }
  }
}

}  // namespace

// The picks become start parameters that steer the solver, as several circles of one radius can
// touch the same two curves.
int kvDbCurveTTR(const OdDbCurve* c1, const OdGePoint3d& pick1, const OdDbCurve* c2, const OdGePoint3d& pick2,
                 const double& radius, OdGePoint3d& centre, OdGePoint3d& tangent1, OdGeVector3d& direction1,
                 OdGePoint3d& tangent2, OdGeVector3d& direction2) {
  if (!c1 || !c2)
    return RTERROR;
  OdGeCurve3d* raw1 = nullptr;
  OdGeCurve3d* raw2 = nullptr;
  if (!kvDbCurve2kvGeCurveForTTR(c1, raw1))
    return RTERROR;
  // Ownership is taken before the second conversion, so a failure there still frees the first
  // curve.
  std::unique_ptr<OdGeCurve3d> curve1(raw1);
  if (!kvDbCurve2kvGeCurveForTTR(c2, raw2))
    return RTERROR;
  std::unique_ptr<OdGeCurve3d> curve2(raw2);

  double param1 = curve1->paramOf(pick1);
  double param2 = curve2->paramOf(pick2);
  bool solved = false;
  OdGeCircArc3d arc;
  arc.set(*curve1, *curve2, radius, param1, param2, solved);
  if (!solved)
    return RTREJ;

  const auto touch = [&arc](const OdGeCurve3d& curve, OdGePoint3d& point, OdGeVector3d& direction) {
    const OdGeCurveCurveInt3d meeting(arc, curve);
    // A touch found from both sides of the arc's seam is one touch.
    int found = 0;
    double onArc = 0.0;
    for (int i = 0; i < meeting.numIntPoints(); ++i) {
      // Here point still holds the touch accepted last, and a hit within a millionth of the radius
      // (0.00005 for radius 50) counts as the same one. Skipping before getIntParams keeps onArc
      // at the accepted touch.
      if (found > 0 && meeting.intPoint(i).isEqualTo(point, OdGeTol(arc.radius() * 1e-6)))
        continue;
      double onCurve = 0.0;
      meeting.getIntParams(i, onArc, onCurve);
      point = meeting.intPoint(i);
      ++found;
    }
    if (found != 1)
      return false;
    OdGeVector3dArray derivatives;
    // Evaluating on the arc makes direction the circle's tangent, in the sense the arc runs, not
    // the curve's own.
    point = arc.evalPoint(onArc, 1, derivatives);
    direction = derivatives.isEmpty() ? OdGeVector3d() : derivatives[0];
    return true;
  };
  if (!touch(*curve1, tangent1, direction1) || !touch(*curve2, tangent2, direction2))
    return RTERROR;
  centre = arc.center();
  return RTNORM;
}

// The centre lies on the bisector, at the hypotenuse of a right triangle whose one leg is the
// radius and whose other leg runs along the ray. For rays along X and Y from the origin and radius
// 5, the hypotenuse is 5 / sin 45° = 7.07, the centre (5, 5), and the touch points are (5, 0) and
// (0, 5).
int ray2RayTTR(const OdGeRay3d& r1, const OdGeRay3d& r2, const double& radius, OdGePoint3d& centre,
               OdGePoint3d& tangent1, OdGePoint3d& tangent2) {
  OdGePoint3d start1, start2;
  if (!r1.hasStartPoint(start1) || !r2.hasStartPoint(start2))
    return RTERROR;
  double viewSize = 0.0;
  if (getVar(L"VIEWSIZE", viewSize, true) != RTNORM)
    return RTERROR;
  // The tolerance scales with the view height: at a height of 1000 the starts may differ by 1e-9.
  if (start1.distanceTo(start2) > viewSize / 1e12)
    return RTERROR;
  OdGeVector3d d1 = r1.direction();
  OdGeVector3d d2 = r2.direction();
  // Parallel directions, opposite ones included, would leave the cross product without a direction
  // to rotate about.
  if (d1.isParallelTo(d2))
    return RTERROR;
  const OdGeVector3d normal = d1.crossProduct(d2);
  double angle = d1.angleTo(d2, normal);
  OdGeVector3d bisector = d1;
  if (angle > kPi) {
    angle = d2.angleTo(d1, normal);
    bisector = d2;
  }
  bisector.rotateBy(angle / 2.0, normal);
  bisector.normalize();
  const double hypotenuse = radius / std::sin(angle / 2.0);
  centre = start1 + bisector * hypotenuse;
  const double along = std::sqrt(hypotenuse * hypotenuse - radius * radius);
  tangent1 = start1 + d1.normal() * along;
  tangent2 = start2 + d2.normal() * along;
  return RTNORM;
}

// The curve's own answer is preferred; the segment fallback is tried just for lightweight and 2D
// polylines.
OdResult KvEdGetFirstDeriv(const OdDbCurve* curve, const OdGePoint3d& point, OdGeVector3d& derivative) {
  if (!curve)
    return eInvalidInput;
  if (curve->getFirstDeriv(point, derivative) == eOk)
    return eOk;
  if (kindIs<OdDbPolyline>(curve))
    return segmentDerivative(static_cast<const OdDbPolyline*>(curve), point, derivative);
  if (kindIs<OdDb2dPolyline>(curve)) {
    // Rebuilding the 2D polyline as a temporary lightweight one lets the same segment code serve
    // both kinds.
    OdDbPolyline lightweight;
    const OdResult converted =
        lightweight.convertFrom(const_cast<OdDbEntity*>(static_cast<const OdDbEntity*>(curve)), false);
    if (converted != eOk)
      return converted;
    return segmentDerivative(&lightweight, point, derivative);
  }
  return eInvalidInput;
}

int findColsestPnt(const OdGeCurve3d* curve, const OdArray<OdGePoint3d>& candidates, const OdGePoint3d& reference,
                   OdGePoint3d& out) {
  if (!curve || candidates.isEmpty())
    return RTERROR;
  const double from = curve->paramOf(reference);
  double best = 0.0;
  for (unsigned i = 0; i < candidates.length(); ++i) {
    const double to = curve->paramOf(candidates[i]);
    // Measuring both ways and keeping the smaller finds the shorter side of a closed curve; on an
    // open curve both values are equal.
    const double distance = std::min(forwardLength(*curve, from, to), forwardLength(*curve, to, from));
    if (i == 0 || distance < best) {
      best = distance;
      out = candidates[i];
    }
  }
  return RTNORM;
}

OdResult getCurveLength(const OdDbCurve* curve, double& length) {
  if (!curve)
    return eInvalidInput;
  // The length goes out only when all four reads succeed, so a failure leaves the caller's value
  // as it was.
  double startParam = 0.0, endParam = 0.0, startDist = 0.0, endDist = 0.0;
  OdResult step = curve->getStartParam(startParam);
  if (step == eOk)
    step = curve->getEndParam(endParam);
  if (step == eOk)
    step = curve->getDistAtParam(endParam, endDist);
  if (step == eOk)
    step = curve->getDistAtParam(startParam, startDist);
  if (step != eOk)
    return step;
  length = endDist - startDist;
  return eOk;
}

bool getCurvePoints(const OdDbCurve* curve, OdGePoint3d& start, OdGePoint3d& end) {
  if (!curve)
    return false;
  if (kindIs<OdDbRay>(curve) || kindIs<OdDbXline>(curve)) {
    const auto* ray = kindIs<OdDbRay>(curve) ? static_cast<const OdDbRay*>(curve) : nullptr;
    const auto* xline = ray ? nullptr : static_cast<const OdDbXline*>(curve);
    start = ray ? ray->basePoint() : xline->basePoint();
    end = start + (ray ? ray->unitDir() : xline->unitDir()).normal() * 10.0;
  } else {
    double startParam = 0.0, endParam = 0.0;
    if (curve->getStartParam(startParam) != eOk || curve->getEndParam(endParam) != eOk)
      return false;
    // A closed curve starts and ends at one point, so the end moves to the middle of the parameter
    // range: for a circle from 0 to 2π that is π, the point opposite the start.
    if (curve->isClosed())
      endParam = (startParam + endParam) / 2.0;
    if (curve->getPointAtParam(startParam, start) != eOk || curve->getPointAtParam(endParam, end) != eOk)
      return false;
  }
  return !start.isEqualTo(end);
}

CString getAcdbCurveName(const OdDbCurve* curve) {
  struct Name {
    unsigned id;
    const wchar_t* text;
  };
  // A null curve or a kind not tested below keeps this first entry.
  Name name{20019, L"直线"};
  if (kindIs<OdDbLine>(curve))
    name = {20019, L"直线"};
  else if (kindIs<OdDbRay>(curve))
    name = {20020, L"射线"};
  else if (kindIs<OdDbXline>(curve))
    name = {20021, L"构造线"};
  else if (kindIs<OdDbPolyline>(curve))
    name = {20022, L"多段线"};
  else if (kindIs<OdDb2dPolyline>(curve))
    name = {20023, L"二维多段线"};
  else if (kindIs<OdDb3dPolyline>(curve))
    name = {20024, L"三维多段线"};
  else if (kindIs<OdDbArc>(curve))
    name = {20025, L"圆弧"};
  else if (kindIs<OdDbCircle>(curve))
    name = {20121, L"Circle"};
  else if (kindIs<OdDbEllipse>(curve))
    name = curve->isClosed() ? Name{20026, L"椭圆"} : Name{20027, L"椭圆弧"};
  else if (kindIs<OdDbSpline>(curve))
    name = {20028, L"样条曲线"};
  return CString(ResText(name.id, name.text).load());
}

OdResult kvGetLastPointFromLastDBCurve(OdGePoint3d& end, OdGeVector3d& derivative, OdDbObjectId block) {
  if (block.isNull()) {
    const OdDbDatabase* db = kitbase::currentDocumentDatabase();
    if (!db)
      return eNoDatabase;
    block = db->currentSpaceId();
  }
  OdDbObjectPtr object;
  const OdResult opened = block.openObject(object, OdDb::kForRead);
  if (opened != eOk)
    return opened;
  if (!object->isKindOf(OdDbBlockTableRecord::desc()))
    return eNotThatKindOfClass;
  const auto* record = static_cast<const OdDbBlockTableRecord*>(object.get());
  // Erased curves are no longer in the drawing: opening one would end the walk.
  for (OdDbObjectIteratorPtr it = record->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbEntity* entity = nullptr;
    const OdResult read = it->getEntity(entity, OdDb::kForRead);
    if (read != eOk)
      return read;
    const bool wanted = kindIs<OdDbLine>(entity) || kindIs<OdDbPolyline>(entity) || kindIs<OdDb2dPolyline>(entity) ||
                        kindIs<OdDb3dPolyline>(entity) || kindIs<OdDbArc>(entity);
    // The first curve of a wanted kind settles the result, even when its end point or derivative
    // cannot be read. Circles, ellipses and splines are passed over.
    OdResult answer = eInvalidInput;
    if (wanted) {
      const auto* curve = static_cast<const OdDbCurve*>(entity);
      answer = curve->getEndPoint(end);
      if (answer == eOk)
        answer = KvEdGetFirstDeriv(curve, end, derivative);
    }
    // The entity is closed before either way out, which is why the answer waits in a variable.
    entity->close();
    if (wanted)
      return answer;
  }
  return eInvalidInput;
}

// Results are appended, so what out already holds is kept.
void explodeBlockReferenceToSubEntsArray(const OdDbEntity* entity, OdArray<void*>& out) {
  if (kindIs<OdDbBlockReference>(entity))
    explodeInto(entity, out);
}

}  // namespace jwutads
