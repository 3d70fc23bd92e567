#pragma once
// A chain of straight and circular segments through points, as drawings'
// polylines are. The segment from point i has the bulge at i: the tangent
// of a quarter of its included angle, positive counter-clockwise about the
// normal, 0 for a straight one. A closed chain has a segment from its last
// point back to its first (none when the two are equal). The parameter at
// point i is i; along an arc it grows with the angle.
#include <drawing/GeCurve3d.h>
#include <drawing/GeDoubleArray.h>

#include <vector>

class OdGePolyline3d : public OdGeCurve3d {
 public:
  OdGePolyline3d() = default;
  explicit OdGePolyline3d(const OdGePoint3dArray& points, bool closed = false) { setFitData(points, closed); }

  OdGePolyline3d& setFitData(const OdGePoint3dArray& points, bool closed = false);
  // The bulges (one for each point, missing ones 0) bend the segments in
  // the plane of normal.
  OdGePolyline3d& setFitData(const OdGePoint3dArray& points, const OdGeDoubleArray& bulges,
                             const OdGeVector3d& normal, bool closed = false);

  int numFitPoints() const { return static_cast<int>(m_points.length()); }
  OdGePoint3d fitPointAt(int index) const { return m_points[static_cast<unsigned>(index)]; }
  double bulgeAt(int index) const;
  OdGeVector3d normal() const { return m_normal; }
  bool isClosedChain() const { return m_closed; }
  int numSegments() const;

  OdGe::EntityId type() const override { return OdGe::kPolyline3d; }
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kPolyline3d || entityType == OdGe::kSplineEnt3d || OdGeCurve3d::isKindOf(entityType);
  }
  OdGeEntity3d* copy() const override { return new OdGePolyline3d(*this); }
  void getInterval(OdGeInterval& interval) const override { interval.set(0.0, numSegments()); }
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  // evalPoint with its first derivative into slope, as the array would hold
  // it, without the array.
  OdGePoint3d evalPointAndSlope(double param, OdGeVector3d& slope) const;

  // The chain's points and slopes asked for many times over (the extents
  // of a drawing's polylines ask for hundreds each): evalPointAndSlope's,
  // with what each segment is found once. The chain must stay as it is.
  class Sampler {
   public:
    explicit Sampler(const OdGePolyline3d& chain);
    OdGePoint3d evalPointAndSlope(double param, OdGeVector3d& slope) const;
    // Whether every segment is straight.
    bool isStraight() const;

   private:
    const OdGePolyline3d& m_chain;
    int m_segments;
    std::vector<bool> m_straight;
  };
  double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
  // Bulged chains take only transforms that keep arcs circular:
  // OdError(eNotApplicable) for others.
  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

 private:
  // The segment holding param and the fraction along it.
  int segmentOf(double param, double& fraction) const { return segmentOf(param, numSegments(), fraction); }
  static int segmentOf(double param, int segments, double& fraction);
  // The point, its first derivative and, when asked, its second.
  OdGePoint3d evalAt(double param, int segments, OdGeVector3d& slope, OdGeVector3d* bend) const;
  // Whether the segment is straight: no bulge, or its ends the same point.
  bool isStraight(int index) const;
  static OdGePoint3d straightPoint(const OdGePoint3d& from, const OdGePoint3d& to, double fraction,
                                   OdGeVector3d& slope) {
    slope = to - from;
    return from + (to - from) * fraction;
  }
  double segmentLength(int index) const;

  OdGePoint3dArray m_points;
  OdGeDoubleArray m_bulges;
  OdGeVector3d m_normal{0.0, 0.0, 1.0};
  bool m_closed = false;
};
