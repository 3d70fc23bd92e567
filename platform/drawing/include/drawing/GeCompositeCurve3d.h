#pragma once
// Bounded curves one after another, each starting where the one before
// ends. The composite's parameter runs through each curve's own interval in
// turn, shifted to follow on from the curve before.
#include <drawing/GeCurve3d.h>
#include <drawing/GeDoubleArray.h>

#include <vector>

class OdGeCompositeCurve3d : public OdGeCurve3d {
 public:
  OdGeCompositeCurve3d() = default;
  // Copies of the curves.
  explicit OdGeCompositeCurve3d(const OdArray<OdGeCurve3d*>& curves) { setCurveList(curves); }
  OdGeCompositeCurve3d(const OdGeCompositeCurve3d& other);
  OdGeCompositeCurve3d& operator=(const OdGeCompositeCurve3d& other);
  ~OdGeCompositeCurve3d() override;

  OdGeCompositeCurve3d& setCurveList(const OdArray<OdGeCurve3d*>& curves);
  // The composite's own curves, valid while it lives and is not set again.
  void getCurveList(OdArray<OdGeCurve3d*>& curves) const;
  int numCurves() const { return static_cast<int>(m_curves.length()); }
  const OdGeCurve3d* curveAt(int index) const { return m_curves[static_cast<unsigned>(index)]; }

  // The curve holding the composite's param and the param on that curve.
  double globalToLocalParam(double param, int& curveIndex) const;
  double localToGlobalParam(double param, int curveIndex) const;
  // The composite's parameters where one curve gives way to the next.
  void getJointParams(std::vector<double>& params) const;

  OdGe::EntityId type() const override { return OdGe::kCompositeCrv3d; }
  bool isKindOf(OdGe::EntityId entityType) const override {
    return entityType == OdGe::kCompositeCrv3d || OdGeCurve3d::isKindOf(entityType);
  }
  OdGeEntity3d* copy() const override { return new OdGeCompositeCurve3d(*this); }
  void getInterval(OdGeInterval& interval) const override;
  OdGePoint3d evalPoint(double param) const override;
  OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
  double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

 private:
  void clear();

  OdArray<OdGeCurve3d*> m_curves;
  // Where each curve starts on the composite's parameter.
  std::vector<double> m_starts;
};
