#pragma once
// An elliptical arc or full ellipse in 3D. Its parameter is the eccentric
// angle t: evalPoint(t) = center + majorRadius * cos t * majorAxis +
// minorRadius * sin t * minorAxis, so that t is the polar angle only at the
// axes. The arc runs from startAng() to endAng() (endAng() >= startAng()),
// counter-clockwise about normal() = majorAxis x minorAxis.
#include <drawing/GeAngle.h>
#include <drawing/GeCurve3d.h>
#include <drawing/GeExtents3d.h>

class OdGeCircArc3d;

class OdGeEllipArc3d : public OdGeCurve3d {
 public:
  OdGeEllipArc3d() = default;  // the unit circle about the origin in the XY plane
  OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                 double majorRadius, double minorRadius) {
    set(center, majorAxis, minorAxis, majorRadius, minorRadius);
  }
  OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                 double majorRadius, double minorRadius, double startAng, double endAng) {
    set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
  }
  explicit OdGeEllipArc3d(const OdGeCircArc3d& arc) { set(arc); }

  // The axes are made unit vectors, the minor one perpendicular to the
  // major one; an end angle below the start one is taken a turn further.
  OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                      double majorRadius, double minorRadius, double startAng = 0.0, double endAng = kTwoPi);
  OdGeEllipArc3d& set(const OdGeCircArc3d& arc);
  OdGeEllipArc3d& setCenter(const OdGePoint3d& center) {
    m_center = center;
    return *this;
  }
  OdGeEllipArc3d& setAngles(double startAng, double endAng);

  OdGePoint3d center() const { return m_center; }
  OdGeVector3d majorAxis() const { return m_majorAxis; }
  OdGeVector3d minorAxis() const { return m_minorAxis; }
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  OdGeVector3d normal() const { return m_majorAxis.crossProduct(m_minorAxis); }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  OdGePoint3d startPoint() const { return evalPoint(m_startAng); }
  OdGePoint3d endPoint() const { return evalPoint(m_endAng); }
  bool isCircular(const OdGeTol& tol = OdGeContext::gTol) const;
  // Whether the point lies in the ellipse's plane within or on the full ellipse.
  bool isInside(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  // The smallest axis-parallel box around the arc itself.
  void getGeomExtents(OdGeExtents3d& extents) const;

  OdGe::EntityId type() const override { return OdGe::kEllipArc3d; }
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kEllipArc3d || OdGeCurve3d::isKindOf(entityType);
  }
  OdGeEntity3d* copy() const override { return new OdGeEllipArc3d(*this); }
  void getInterval(OdGeInterval& interval) const override { interval.set(m_startAng, m_endAng); }
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isPlanar(OdGePlane& plane, const OdGeTol& tol = OdGeContext::gTol) const override;
  // Any affine transform keeps an ellipse an ellipse: the new axes are the
  // principal axes of the image, the angles shift with them. A transform
  // that flattens the ellipse throws OdError(eNotApplicable).
  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

 private:
  bool containsAngle(double angle) const;

  OdGePoint3d m_center;
  OdGeVector3d m_majorAxis{1.0, 0.0, 0.0};
  OdGeVector3d m_minorAxis{0.0, 1.0, 0.0};
  double m_majorRadius = 1.0;
  double m_minorRadius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = kTwoPi;
};
