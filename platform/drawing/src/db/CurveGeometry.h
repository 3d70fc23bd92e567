#pragma once
// The shapes of the database's curves as geometry curves, and what the
// curve classes compute from them: NURBS forms, extents, areas, planes.
#include <drawing/DbCurve.h>
#include <drawing/GeCurve3d.h>
#include <drawing/GeNurbCurve3d.h>
#include <drawing/GePolyline3d.h>

#include <memory>
#include <vector>

namespace oddb {

// The curve's shape with the entity's own parameters (a line's segment is
// the exception: its parameter runs from 0 to 1); null for a curve of
// another kind or without geometry.
std::unique_ptr<OdGeCurve3d> geCurveOf(const OdDbCurve* curve);

// The exact NURBS form of the curve with the entity's parameters (its
// knots run over the curve's parameter range); false for an unbounded
// curve, a curve without geometry or of another kind.
bool nurbsOf(const OdDbCurve* curve, OdGeNurbCurve3d& nurbs);

// A chain of straight and bulged segments as one NURBS curve over the
// same parameters: degree 1 when every segment is straight, else 2.
OdGeNurbCurve3d chainNurbs(const OdGePolyline3d& chain);

// The B-spline of a spline-fit polyline's control points: uniform knots
// from 0 to the number of spans, clamped at the ends of an open one,
// wrapped round for a closed one.
OdGeNurbCurve3d controlPointSpline(const std::vector<OdGePoint3d>& points, int degree, bool closed);

// The smallest axis-parallel box around the curve between its ends.
OdGeExtents3d extentsOf(const OdGeCurve3d& curve);
// The extents of samples along the curve and of the turning points found
// between them, whatever the curve: what extentsOf gives of a curve it has
// no closed form for (and, bit for bit, of a chain of lines).
OdGeExtents3d sampledCurveExtents(const OdGeCurve3d& curve);

// The area the curve encloses in the plane of normal, closed by its chord
// when open.
double planarArea(const OdGeCurve3d& curve, const OdGeVector3d& normal);

// How points lie: in a plane (and which), on a line, or in none.
OdDb::Planarity planarityOf(const std::vector<OdGePoint3d>& points, OdGePlane& plane);

// Lines and arcs, one for each segment of the chain that has a length,
// with the properties of from; arcs turn about normal.
void explodeChain(const OdGePolyline3d& chain, const OdDbEntity* from, const OdGeVector3d& normal,
                  double thickness, OdRxObjectPtrArray& entitySet);
// Lines along the curve, piecesPerSpan to each of its smooth pieces.
void explodeIntoLines(const OdGeCurve3d& curve, const OdDbEntity* from, int piecesPerSpan,
                      OdRxObjectPtrArray& entitySet);

// Entity queries answered from a geometry curve with the entity's
// parameters, with the parameter checks the entities share.
struct CurveQueries {
  const OdGeCurve3d& curve;

  double start() const;
  double end() const;
  bool isValid(double param) const;
  OdResult pointAt(double param, OdGePoint3d& point) const;
  OdResult paramAt(const OdGePoint3d& point, double& param) const;
  OdResult distAt(double param, double& dist) const;
  OdResult paramAtDist(double dist, double& param) const;
  OdResult derivative(double param, int order, OdGeVector3d& derivative) const;
};

}  // namespace oddb
