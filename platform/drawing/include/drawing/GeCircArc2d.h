#pragma once
// A circular arc or full circle in the plane. Its parameter is the angle
// from the reference vector, counter-clockwise unless the arc is clockwise:
// evalPoint(a) = center + radius * (cos a * refVec + sin a * side), where
// side is refVec turned a quarter turn in the arc's direction.
#include <drawing/GeAngle.h>
#include <drawing/GeCurve2d.h>
#include <drawing/GeExtents2d.h>

class OdGeCircArc2d : public OdGeCurve2d {
 public:
  OdGeCircArc2d() = default;  // the unit circle about the origin
  OdGeCircArc2d(const OdGePoint2d& center, double radius) { set(center, radius); }
  OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAng, double endAng,
                const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false) {
    set(center, radius, startAng, endAng, refVec, isClockWise);
  }
  OdGeCircArc2d(const OdGePoint2d& startPoint, const OdGePoint2d& point,
                const OdGePoint2d& endPoint) {
    set(startPoint, point, endPoint);
  }

  OdGeCircArc2d& set(const OdGePoint2d& center, double radius) {
    return set(center, radius, 0.0, kTwoPi);
  }
  // An end angle below the start one is taken a turn further.
  OdGeCircArc2d& set(const OdGePoint2d& center, double radius, double startAng, double endAng,
                     const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);
  // The arc from startPoint through point to endPoint, clockwise or not as
  // they turn. Points on one line throw OdError(eInvalidInput).
  OdGeCircArc2d& set(const OdGePoint2d& startPoint, const OdGePoint2d& point,
                     const OdGePoint2d& endPoint);

  OdGePoint2d center() const { return m_center; }
  double radius() const { return m_radius; }
  OdGeVector2d refVec() const { return m_refVec; }
  bool isClockWise() const { return m_isClockWise; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  OdGePoint2d startPoint() const { return evalPoint(m_startAng); }
  OdGePoint2d endPoint() const { return evalPoint(m_endAng); }
  double length() const { return m_radius * (m_endAng - m_startAng); }

  OdGeCircArc2d& setAngles(double startAng, double endAng);

  // The smallest axis-parallel rectangle around the arc itself.
  void getGeomExtents(OdGeExtents2d& extents) const;

  OdGe::EntityId type() const override { return OdGe::kCircArc2d; }
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kCircArc2d || OdGeCurve2d::isKindOf(entityType);
  }
  OdGeEntity2d* copy() const override { return new OdGeCircArc2d(*this); }
  void getInterval(OdGeInterval& interval) const override { interval.set(m_startAng, m_endAng); }
  OdGePoint2d evalPoint(double param) const override;
  double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint2d closestPointTo(const OdGePoint2d& point,
                             const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
  // Uniformly scaled orthogonal transforms only, else OdError(eNotApplicable);
  // a mirror turns the arc's direction.
  OdGeEntity2d& transformBy(const OdGeMatrix2d& xfm) override;

 private:
  OdGeVector2d side() const {
    return m_isClockWise ? -m_refVec.perpVector() : m_refVec.perpVector();
  }
  bool containsAngle(double angle) const;

  OdGePoint2d m_center;
  OdGeVector2d m_refVec{1.0, 0.0};
  double m_radius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = kTwoPi;
  bool m_isClockWise = false;
};
