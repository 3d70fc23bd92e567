#pragma once
// A circular arc or full circle in 3D. Its parameter is the angle in
// radians, measured from the reference vector about the normal:
// evalPoint(a) = center + radius * (cos a * refVec + sin a * (normal x refVec)).
// The arc runs from startAng() to endAng(), with endAng() >= startAng().
#include <drawing/GeAngle.h>
#include <drawing/GeCurve3d.h>
#include <drawing/GeExtents3d.h>

class OdGeCircArc3d : public OdGeCurve3d {
 public:
  OdGeCircArc3d() = default;  // the unit circle about the origin in the XY plane
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius) {
    set(center, normal, radius);
  }
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal,
                const OdGeVector3d& refVec, double radius, double startAng, double endAng) {
    set(center, normal, refVec, radius, startAng, endAng);
  }
  OdGeCircArc3d(const OdGePoint3d& startPoint, const OdGePoint3d& point,
                const OdGePoint3d& endPoint) {
    set(startPoint, point, endPoint);
  }

  // A full circle, its reference vector by the arbitrary axis rule.
  OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  // The reference vector is made perpendicular to the normal and of unit
  // length; an end angle below the start one is taken a turn further.
  OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal,
                     const OdGeVector3d& refVec, double radius, double startAng, double endAng);
  // The arc from startPoint through point to endPoint. Points on one line
  // make no arc: OdError(eInvalidInput) is thrown.
  OdGeCircArc3d& set(const OdGePoint3d& startPoint, const OdGePoint3d& point,
                     const OdGePoint3d& endPoint);
  // The arc of the radius tangent to both curves (lines, segments and
  // circular arcs lying in one plane), from its touch on curve1 to its
  // touch on curve2 counter-clockwise about the plane's normal. Of the
  // circles that touch both within their bounds, the one whose touches lie
  // nearest the points at param1 and param2; the parameters become those
  // of the touches. success false leaves everything as it was: no such
  // circle, curves of another kind or not in one plane.
  OdGeCircArc3d& set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, double radius,
                     double& param1, double& param2, bool& success);

  OdGePoint3d center() const { return m_center; }
  OdGeVector3d normal() const { return m_normal; }
  OdGeVector3d refVec() const { return m_refVec; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  OdGePoint3d startPoint() const { return evalPoint(m_startAng); }
  OdGePoint3d endPoint() const { return evalPoint(m_endAng); }
  double length() const { return m_radius * (m_endAng - m_startAng); }

  OdGeCircArc3d& setCenter(const OdGePoint3d& center) {
    m_center = center;
    return *this;
  }
  OdGeCircArc3d& setRadius(double radius) {
    m_radius = radius;
    return *this;
  }
  OdGeCircArc3d& setAngles(double startAng, double endAng);

  // The smallest axis-parallel box around the arc itself (not its circle).
  void getGeomExtents(OdGeExtents3d& extents) const;
  // Whether the point lies in the arc's plane within or on its full circle.
  bool isInside(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGe::EntityId type() const override { return OdGe::kCircArc3d; }
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kCircArc3d || OdGeCurve3d::isKindOf(entityType);
  }
  OdGeEntity3d* copy() const override { return new OdGeCircArc3d(*this); }
  void getInterval(OdGeInterval& interval) const override { interval.set(m_startAng, m_endAng); }
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& point,
                             const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
  // Only uniformly scaled orthogonal transforms keep an arc circular; any
  // other throws OdError(eNotApplicable). A mirror keeps the arc's points
  // and angles and turns the normal over.
  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

 private:
  OdGeVector3d yAxis() const { return m_normal.crossProduct(m_refVec); }
  // Whether the angle, taken modulo a turn, falls within the arc.
  bool containsAngle(double angle) const;

  OdGePoint3d m_center;
  OdGeVector3d m_normal{0.0, 0.0, 1.0};
  OdGeVector3d m_refVec{1.0, 0.0, 0.0};
  double m_radius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = kTwoPi;
};
