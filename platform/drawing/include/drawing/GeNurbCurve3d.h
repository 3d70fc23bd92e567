#pragma once
// A non-uniform rational B-spline curve in 3D: degree, knots, control
// points and (for a rational curve) one weight for each control point. Its
// parameter runs over the knots from knot[degree] to knot[numControlPoints]
// (the whole knot range for the clamped knots drawings use). A curve made
// through fit points keeps them as its fit data.
#include <drawing/GeCurve3d.h>
#include <drawing/GeDoubleArray.h>
#include <drawing/GeKnotVector.h>

class OdGeEllipArc3d;
class OdGeLineSeg3d;

class OdGeNurbCurve3d : public OdGeCurve3d {
 public:
  OdGeNurbCurve3d() = default;  // empty: no control points
  OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                  bool isPeriodic = false);
  OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                  const OdGeDoubleArray& weights, bool isPeriodic = false);
  // The cubic curve through the fit points (see setFitData).
  OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                  const OdGeVector3d& endTangent, bool startTangentDefined = true,
                  bool endTangentDefined = true, const OdGeTol& fitTolerance = OdGeContext::gTol);
  OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeTol& fitTolerance = OdGeContext::gTol);
  // The exact rational forms of a segment and of an elliptical arc.
  explicit OdGeNurbCurve3d(const OdGeLineSeg3d& line);
  explicit OdGeNurbCurve3d(const OdGeEllipArc3d& ellipse);

  // Sets the curve from its definition; weights empty for a polynomial
  // curve. The counts must agree (knots = control points + degree + 1,
  // one weight for each control point): OdError(eInvalidInput) otherwise.
  OdGeNurbCurve3d& set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                       const OdGeDoubleArray& weights, bool isPeriodic = false);
  // The curve of the degree (3 unless given) through the fit points,
  // parametrised by chord length (so its knots run from 0 to the length of
  // the polygon through the points). A tangent is kept when it is defined
  // and not zero. Points that close the curve without tangents get the
  // direction through the closing point at both ends, for a smooth join.
  // The fit tolerance is kept; the curve passes through every point.
  // Fewer than two distinct points: OdError(eInvalidInput).
  OdGeNurbCurve3d& setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                              const OdGeVector3d& endTangent, const OdGeTol& fitTolerance = OdGeContext::gTol,
                              int degree = 3);
  OdGeNurbCurve3d& setFitData(int degree, const OdGePoint3dArray& fitPoints,
                              const OdGeTol& fitTolerance = OdGeContext::gTol);

  int degree() const { return m_degree; }
  int order() const { return m_degree + 1; }
  bool isRational(const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPeriodic() const { return m_periodic; }
  bool isPeriodic(double& period) const;
  int numControlPoints() const { return static_cast<int>(m_controlPoints.length()); }
  OdGePoint3d controlPointAt(int index) const { return m_controlPoints[static_cast<unsigned>(index)]; }
  OdGeNurbCurve3d& setControlPointAt(int index, const OdGePoint3d& point);
  // 1 for a polynomial curve.
  double weightAt(int index) const;
  OdGeNurbCurve3d& setWeightAt(int index, double weight);
  int numKnots() const { return m_knots.length(); }
  double knotAt(int index) const { return m_knots[index]; }
  const OdGeKnotVector& knots() const { return m_knots; }
  void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                         OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const;

  // Fit data: what the curve was made through.
  bool hasFitData() const { return !m_fitPoints.isEmpty(); }
  int numFitPoints() const { return static_cast<int>(m_fitPoints.length()); }
  bool getFitPointAt(int index, OdGePoint3d& point) const;
  bool getFitTolerance(OdGeTol& fitTolerance) const;
  // False when neither tangent was given; an absent one is the zero vector.
  bool getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  bool getFitData(OdGePoint3dArray& fitPoints, OdGeTol& fitTolerance, bool& tangentsExist,
                  OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  // Forgets the fit data; the curve stays.
  OdGeNurbCurve3d& purgeFitData();

  // The curve's shape kept, its knots at both ends repeated degree + 1
  // times (knots outside the parameter range go).
  OdGeNurbCurve3d& makeClamped();
  // Adds the knot (within the parameter range) once more, the shape kept;
  // knots already repeated degree times are left as they are.
  OdGeNurbCurve3d& insertKnot(double param);
  // Raises the degree by plusDegree, the shape kept (knots between pieces
  // are repeated more often than the least the curve needs).
  OdGeNurbCurve3d& elevateDegree(int plusDegree);
  // Appends curve, which must start where this curve ends (within the
  // global tolerance): the lower degree is raised, the parameters of curve
  // follow on this curve's. OdError(eInvalidInput) when the ends do not meet.
  OdGeNurbCurve3d& joinWith(const OdGeNurbCurve3d& curve);
  // The same for a tolerance, answering false (this curve unchanged) when
  // the ends do not meet; elevateDegree false refuses curves of different
  // degrees instead of raising the lower one.
  bool joinWith2(const OdGeNurbCurve3d& curve, const OdGeTol& tol = OdGeContext::gTol,
                 bool elevateDegree = true);
  // Joins a straight segment from the end back to the start when they differ.
  OdGeNurbCurve3d& makeClosed();
  // Runs the other way: the parameter range stays, the direction turns.
  OdGeNurbCurve3d& reverseParam();

  OdGe::EntityId type() const override { return OdGe::kNurbCurve3d; }
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kNurbCurve3d || entityType == OdGe::kSplineEnt3d || OdGeCurve3d::isKindOf(entityType);
  }
  OdGeEntity3d* copy() const override { return new OdGeNurbCurve3d(*this); }
  void getInterval(OdGeInterval& interval) const override;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
  // Moves the control points (and fit data): right for every affine transform.
  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

 private:
  void checkDefinition() const;

  int m_degree = 0;
  OdGeKnotVector m_knots;
  OdGePoint3dArray m_controlPoints;
  OdGeDoubleArray m_weights;
  bool m_periodic = false;

  OdGePoint3dArray m_fitPoints;
  OdGeTol m_fitTolerance;
  OdGeVector3d m_startTangent;
  OdGeVector3d m_endTangent;
};
