// Curves, points, 2D solids and traces, and 3D faces: their geometry with
// the tolerances of the comparison.
#include "KindCompare.h"
#include "VertexPairs.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbFace.h>
#include <drawing/DbFilledQuad.h>
#include <drawing/DbLine.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/DbVertex.h>
#include <drawing/DbXline.h>

namespace {

// Compares two arc segments already read out of their polylines. The angles count from the
// reference vector, so equal angles mean the same arc only when refVec agrees too. Lengths and
// angles go through the option's tolerance; points and directions have tests of their own.
bool sameArcs(const Within& within, const OdGeCircArc3d& a, const OdGeCircArc3d& b) {
  return same(a.center(), b.center()) && same(a.startPoint(), b.startPoint()) &&
         same(a.endPoint(), b.endPoint()) && within(a.startAng(), b.startAng()) &&
         within(a.endAng(), b.endAng()) && parallel(a.normal(), b.normal()) && within(a.radius(), b.radius()) &&
         parallel(a.refVec(), b.refVec()) &&
         coplanar(OdGePlane(a.center(), a.normal()), OdGePlane(b.center(), b.normal()));
}

}  // namespace

// The cast is unchecked, here and in the other comparisons of this file: the caller must pass two
// entities that really are of the kind named. The result is true when nothing differs, and the
// chain of tests stops at the first difference.
bool compareArcs(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbArc*>(newEntity);
  const auto* b = static_cast<const OdDbArc*>(oldEntity);
  const Within& within = context.within;
  return within(a->thickness(), b->thickness()) && parallel(a->normal(), b->normal()) &&
         same(a->center(), b->center()) && within(a->radius(), b->radius()) &&
         within(a->startAngle(), b->startAngle()) && within(a->endAngle(), b->endAngle());
}

// The same tests as for an arc, without the two angles.
bool compareCircles(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbCircle*>(newEntity);
  const auto* b = static_cast<const OdDbCircle*>(oldEntity);
  const Within& within = context.within;
  return within(a->thickness(), b->thickness()) && parallel(a->normal(), b->normal()) &&
         same(a->center(), b->center()) && within(a->radius(), b->radius());
}

bool compareEllipses(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbEllipse*>(newEntity);
  const auto* b = static_cast<const OdDbEllipse*>(oldEntity);
  const Within& within = context.within;
  // Each axis is compared twice, once by its length, under the option's tolerance, and once by its
  // direction, through parallel. Two ellipses of equal size but turned against each other
  // therefore differ by the direction alone.
  return parallel(a->normal(), b->normal()) && same(a->center(), b->center()) &&
         within(a->radiusRatio(), b->radiusRatio()) &&
         within(a->majorAxis().length(), b->majorAxis().length()) && parallel(a->majorAxis(), b->majorAxis()) &&
         within(a->minorAxis().length(), b->minorAxis().length()) && parallel(a->minorAxis(), b->minorAxis()) &&
         within(a->startAngle(), b->startAngle()) && within(a->endAngle(), b->endAngle());
}

// The ends are compared in their order: a line from (0,0) to (5,0) and one from (5,0) to (0,0)
// cover the same ground, yet count as different.
bool compareLines(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbLine*>(newEntity);
  const auto* b = static_cast<const OdDbLine*>(oldEntity);
  return context.within(a->thickness(), b->thickness()) && parallel(a->normal(), b->normal()) &&
         same(a->startPoint(), b->startPoint()) && same(a->endPoint(), b->endPoint());
}

// Works from the whole to the parts: first the properties of the polyline, then which kinds of
// per-vertex data it has, then the vertices one by one. The early tests establish that both sides
// have the same number of vertices and the same kinds of data, which the loop relies on.
bool compareLightweightPolylines(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbPolyline*>(newEntity);
  const auto* b = static_cast<const OdDbPolyline*>(oldEntity);
  const Within& within = context.within;
  if (!within(a->thickness(), b->thickness()) || !parallel(a->normal(), b->normal()) ||
      a->isClosed() != b->isClosed() || a->isOnlyLines() != b->isOnlyLines() ||
      !within(a->elevation(), b->elevation()) || a->hasPlinegen() != b->hasPlinegen())
    return false;
  double widthA = 0.0, widthB = 0.0;
  const OdResult constantA = a->getConstantWidth(widthA);
  const OdResult constantB = b->getConstantWidth(widthB);
  // The result codes are compared as well as the widths. If one polyline has a constant width and
  // the other has none, they differ; if both have none, the widths are left to the vertex loop; if
  // both have one, say 0.5 and 0.7, the tolerance decides.
  if ((constantA == eOk) != (constantB == eOk) || (constantA == eOk && !within(widthA, widthB)))
    return false;
  // Each of these looks at every vertex: asked once, not per vertex.
  const bool onlyLines = a->isOnlyLines();
  const bool bulges = a->hasBulges();
  const bool widths = a->hasWidth();
  // The loop indexes both polylines with one counter, so unequal vertex counts must end the
  // comparison here. Bulges and widths must be present on both sides or on neither, since the loop
  // asks only the flags taken from the first polyline.
  if (a->numVerts() != b->numVerts() || bulges != b->hasBulges() || widths != b->hasWidth())
    return false;
  const unsigned int count = a->numVerts();
  for (unsigned int i = 0; i < count; ++i) {
    OdGePoint3d pointA, pointB;
    a->getPointAt(i, pointA);
    b->getPointAt(i, pointB);
    if (!same(pointA, pointB))
      return false;
    // Segment i runs from vertex i to the next, so the last vertex is left out: with 4 vertices,
    // segments 0 to 2 are asked for. The closing arc of a closed polyline is covered by the bulge
    // at its last vertex.
    if (!onlyLines && i + 1 < count && a->segType(i) == OdDbPolyline::kArc) {
      OdGeCircArc3d arcA, arcB;
      // Only two arcs that were both read can differ here; when either cannot be had, the points
      // and the bulge decide.
      if (a->getArcSegAt(i, arcA) == eOk && b->getArcSegAt(i, arcB) == eOk && !sameArcs(within, arcA, arcB))
        return false;
    }
    // A bulge is the tangent of a quarter of the arc's angle: 0 is a straight segment, 1 a half
    // circle, and the sign gives the turning direction. Two polylines through the same points can
    // differ in this alone.
    if (bulges) {
      double bulgeA = 0.0, bulgeB = 0.0;
      a->getBulgeAt(i, bulgeA);
      b->getBulgeAt(i, bulgeB);
      if (!within(bulgeA, bulgeB))
        return false;
    }
    if (widths) {
      double startA = 0.0, endA = 0.0, startB = 0.0, endB = 0.0;
      // The start and end widths of the segment that leaves vertex i; a tapered segment has two
      // different ones, so both are compared.
      a->getWidthsAt(i, startA, endA);
      b->getWidthsAt(i, startB, endB);
      if (!within(startA, startB) || !within(endA, endB))
        return false;
    }
  }
  return true;
}

bool compare2dPolylines(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDb2dPolyline*>(newEntity);
  const auto* b = static_cast<const OdDb2dPolyline*>(oldEntity);
  const Within& within = context.within;
  if (!within(a->thickness(), b->thickness()) || !within(a->elevation(), b->elevation()) ||
      !parallel(a->normal(), b->normal()) || a->polyType() != b->polyType() ||
      a->isLinetypeGenerationOn() != b->isLinetypeGenerationOn() ||
      !within(a->defaultStartWidth(), b->defaultStartWidth()) || !within(a->defaultEndWidth(), b->defaultEndWidth()))
    return false;
  // The lambda is the test for one pair of vertices. It captures by reference, which is enough
  // because the call ends before this function's locals do.
  return compareVerticesInStep<OdDb2dVertex>(a, b, true, [&](const OdDb2dVertex* u, const OdDb2dVertex* v) {
    // The tangent is compared even where neither vertex uses it, so a different stored value is a
    // difference too.
    return within(u->bulge(), v->bulge()) && u->isTangentUsed() == v->isTangentUsed() &&
           within(u->tangent(), v->tangent()) && same(u->position(), v->position()) &&
           u->vertexType() == v->vertexType() && within(u->startWidth(), v->startWidth()) &&
           within(u->endWidth(), v->endWidth());
  });
}

bool compare3dPolylines(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDb3dPolyline*>(newEntity);
  const auto* b = static_cast<const OdDb3dPolyline*>(oldEntity);
  if (a->isClosed() != b->isClosed())
    return false;
  // Nothing here needs the option's tolerance, so the lambda captures nothing: vertices differ by
  // type or position only.
  return compareVerticesInStep<OdDb3dPolylineVertex>(
      a, b, true, [](const OdDb3dPolylineVertex* u, const OdDb3dPolylineVertex* v) {
        return u->vertexType() == v->vertexType() && same(u->position(), v->position());
      });
}

bool compareRays(KindContext&, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbRay*>(newEntity);
  const auto* b = static_cast<const OdDbRay*>(oldEntity);
  return same(a->basePoint(), b->basePoint()) && parallel(a->unitDir(), b->unitDir());
}

// The base point counts, not just the line drawn: two construction lines along the X axis, based
// at (0,0,0) and (5,0,0), look alike but differ.
bool compareXlines(KindContext&, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbXline*>(newEntity);
  const auto* b = static_cast<const OdDbXline*>(oldEntity);
  return same(a->basePoint(), b->basePoint()) && parallel(a->unitDir(), b->unitDir());
}

bool compareSplines(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbSpline*>(newEntity);
  const auto* b = static_cast<const OdDbSpline*>(oldEntity);
  const Within& within = context.within;
  // Equal control point counts let the loop below use one index for both splines, and equal
  // hasFitData answers let it ask only the first one whether there are fit points.
  if (!within(a->fitTolerance(), b->fitTolerance()) || a->degree() != b->degree() ||
      a->isRational() != b->isRational() || a->numControlPoints() != b->numControlPoints() ||
      a->hasFitData() != b->hasFitData())
    return false;
  const bool fitData = a->hasFitData();
  for (int i = 0; i < a->numControlPoints(); ++i) {
    double weightA = 0.0, weightB = 0.0;
    a->getWeightAt(i, weightA);
    b->getWeightAt(i, weightB);
    OdGePoint3d pointA, pointB;
    a->getControlPointAt(i, pointA);
    b->getControlPointAt(i, pointB);
    if (!within(weightA, weightB) || !same(pointA, pointB))
      return false;
    if (fitData) {
      OdGePoint3d fitA, fitB;
      // The index counts control points, so it can run past the last fit point; that is why the
      // result codes are compared too. With 5 fit points against 6, index 5 fails on one side only
      // and the splines differ. When both fail alike, the two points still hold their equal
      // starting values.
      const OdResult foundA = a->getFitPointAt(i, fitA);
      const OdResult foundB = b->getFitPointAt(i, fitB);
      if (foundA != foundB || !same(fitA, fitB))
        return false;
    }
  }
  // The end tangents belong to the fit data as a whole, so they are read once, after the points.
  if (fitData) {
    OdGeVector3d startA, endA, startB, endB;
    a->getFitTangents(startA, endA);
    b->getFitTangents(startB, endB);
    if (!same(startA, startB) || !same(endA, endB))
      return false;
  }
  return true;
}

bool comparePoints(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbPoint*>(newEntity);
  const auto* b = static_cast<const OdDbPoint*>(oldEntity);
  const Within& within = context.within;
  // A point has no extent of its own, but its thickness, normal and rotation change how its mark
  // is drawn, so they count besides the position.
  return parallel(a->normal(), b->normal()) && within(a->thickness(), b->thickness()) &&
         same(a->position(), b->position()) && within(a->ecsRotation(), b->ecsRotation());
}

// 2D solids and traces.
bool compareFilledQuads(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbFilledQuad*>(newEntity);
  const auto* b = static_cast<const OdDbFilledQuad*>(oldEntity);
  if (!parallel(a->normal(), b->normal()) || !context.within(a->thickness(), b->thickness()))
    return false;
  // Corners are compared index by index. The same outline recorded from another starting corner is
  // therefore a difference.
  for (OdUInt16 i = 0; i < 4; ++i) {
    OdGePoint3d pointA, pointB;
    a->getPointAt(i, pointA);
    b->getPointAt(i, pointB);
    if (!same(pointA, pointB))
      return false;
  }
  return true;
}

bool compareFaces(KindContext&, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbFace*>(newEntity);
  const auto* b = static_cast<const OdDbFace*>(oldEntity);
  // Edge i starts at corner i, edge 3 leading back to corner 0, so one loop covers the four
  // corners and the four edges. Faces with equal corners still differ when one hides an edge that
  // the other shows.
  for (OdUInt16 i = 0; i < 4; ++i) {
    OdGePoint3d pointA, pointB;
    a->getVertexAt(i, pointA);
    b->getVertexAt(i, pointB);
    bool visibleA = false, visibleB = false;
    a->isEdgeVisibleAt(i, visibleA);
    b->isEdgeVisibleAt(i, visibleB);
    if (!same(pointA, pointB) || visibleA != visibleB)
      return false;
  }
  return true;
}
