// A ray shot at a surface's faces, as a pick along the view does.
#include <drawing/DbSurface.h>

#include "ModelerGuard.h"
#include "Sheet.h"

#include <IntCurvesFace_Intersector.hxx>
#include <Precision.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <utility>
#include <vector>

OdResult OdDbSurface::rayTest(const OdGePoint3d& rayBase, const OdGeVector3d& rayDir, double rayRadius,
                              OdArray<OdDbSubentId>& subEntIds, OdGeDoubleArray& parameters) const {
  assertReadEnabled();
  const double length = rayDir.length();
  if (m_sheet->isNull() || !(length > 0.0))
    return eInvalidInput;
  std::vector<std::pair<double, int>> hits;
  const OdResult status = zmod::guarded([&] {
    const gp_Lin line(gp_Pnt(rayBase.x, rayBase.y, rayBase.z), gp_Dir(rayDir.x, rayDir.y, rayDir.z));
    const double tolerance = std::max(rayRadius, Precision::Confusion());
    int index = 0;
    for (const TopoDS_Face& face : m_sheet->faces()) {
      ++index;
      IntCurvesFace_Intersector intersect(face, tolerance);
      intersect.Perform(line, -tolerance, Precision::Infinite());
      if (!intersect.IsDone())
        continue;
      for (int i = 1; i <= intersect.NbPnt(); ++i)
        hits.emplace_back(std::max(0.0, intersect.WParameter(i)) / length, index);
    }
    return eOk;
  });
  if (status != eOk)
    return status;
  std::sort(hits.begin(), hits.end());
  for (const auto& [param, face] : hits) {
    subEntIds.append(OdDbSubentId(OdDb::kFaceSubentType, face));
    parameters.append(param);
  }
  return eOk;
}
