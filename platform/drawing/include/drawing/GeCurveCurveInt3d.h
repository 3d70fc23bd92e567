#pragma once
// The points where two curves meet, found when set. With a plane normal
// the curves are compared as seen along it (their projections onto a plane
// normal to it meet). A curve given as both curves is tested against
// itself: every place where it runs through itself is reported twice, once
// from each side (params (s, t) and (t, s)), and a closed curve's meeting
// of its end with its start likewise; so a simple closed curve has two
// records and an open one that never crosses itself none.
#include <drawing/GeCurve3d.h>

#include <vector>

class OdGeCurveCurveInt3d {
 public:
  OdGeCurveCurveInt3d() = default;
  OdGeCurveCurveInt3d(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                      const OdGeVector3d& planeNormal = OdGeVector3d::kIdentity,
                      const OdGeTol& tol = OdGeContext::gTol) {
    set(curve1, curve2, planeNormal, tol);
  }

  // The curves are read here only: the results do not depend on them later.
  OdGeCurveCurveInt3d& set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2,
                           const OdGeVector3d& planeNormal = OdGeVector3d::kIdentity,
                           const OdGeTol& tol = OdGeContext::gTol);

  int numIntPoints() const { return static_cast<int>(m_results.size()); }
  // On the first curve.
  OdGePoint3d intPoint(int index) const { return m_results[static_cast<size_t>(index)].point; }
  void getIntParams(int index, double& param1, double& param2) const {
    param1 = m_results[static_cast<size_t>(index)].param1;
    param2 = m_results[static_cast<size_t>(index)].param2;
  }
  OdGeTol tolerance() const { return m_tol; }

 private:
  struct Result {
    double param1;
    double param2;
    OdGePoint3d point;
  };
  std::vector<Result> m_results;
  OdGeTol m_tol;
};
