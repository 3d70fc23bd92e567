#pragma once
// Lengths, sample points and extents of lists of curves, for the tests that
// check projected and profile edges against closed forms.
#include <drawing/DbCurve.h>
#include <drawing/DbSection.h>
#include <drawing/GeExtents3d.h>

#include <gtest/gtest.h>

#include <vector>

namespace curve_samples {

inline double lengthOf(const OdDbEntityPtr& entity) {
  const OdDbCurve* curve = OdDbCurve::cast(entity).get();
  EXPECT_NE(curve, nullptr);
  double end = 0.0, length = 0.0;
  if (!curve || curve->getEndParam(end) != eOk || curve->getDistAtParam(end, length) != eOk)
    ADD_FAILURE() << "no length";
  return length;
}

inline double totalLength(const OdDbEntityPtrArray& curves) {
  double total = 0.0;
  for (const OdDbEntityPtr& curve : curves)
    total += lengthOf(curve);
  return total;
}

// Points along every curve, ends included.
inline std::vector<OdGePoint3d> samples(const OdDbEntityPtrArray& curves, int perCurve = 16) {
  std::vector<OdGePoint3d> points;
  for (const OdDbEntityPtr& entity : curves) {
    const OdDbCurve* curve = OdDbCurve::cast(entity).get();
    double start = 0.0, end = 0.0;
    curve->getStartParam(start);
    curve->getEndParam(end);
    for (int i = 0; i <= perCurve; ++i) {
      OdGePoint3d point;
      curve->getPointAtParam(start + (end - start) * i / perCurve, point);
      points.push_back(point);
    }
  }
  return points;
}

inline OdGeExtents3d extentsOfAll(const OdDbEntityPtrArray& curves) {
  OdGeExtents3d extents;
  for (const OdGePoint3d& point : samples(curves))
    extents.addPoint(point);
  return extents;
}

}  // namespace curve_samples
