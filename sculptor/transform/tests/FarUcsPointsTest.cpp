// 3DFACE, 3DMESH, 3DPOLY and PFACE under a UCS far out: a point typed there whose
// world coordinates lie past the range of a drawing's numbers is refused as
// an invalid point and asked again, where it became an infinite vertex.
#include "TransformTestSupport.h"

#include <drawing/DbFace.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>

#include <cmath>
#include <ostream>

using namespace transformtest;

namespace {

bool finitePoint(const OdGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

// The points of what the commands make.
std::vector<OdGePoint3d> madePoints() {
  std::vector<OdGePoint3d> points;
  for (const OdDbObjectId& id : entitiesOf<OdDbFace>()) {
    OdDbFacePtr face = id.safeOpenObject();
    for (OdUInt16 i = 0; i < 4; ++i) {
      OdGePoint3d corner;
      face->getVertexAt(i, corner);
      points.push_back(corner);
    }
  }
  for (const OdDbObjectId& id : entitiesOf<OdDbPolygonMesh>()) {
    OdDbPolygonMeshPtr mesh = id.safeOpenObject();
    for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step())
      points.push_back(OdDbPolygonMeshVertexPtr(it->objectId().safeOpenObject())->position());
  }
  for (const OdDbObjectId& id : entitiesOf<OdDbPolyFaceMesh>()) {
    OdDbPolyFaceMeshPtr mesh = id.safeOpenObject();
    for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step())
      if (OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::cast(it->objectId().safeOpenObject().get()))
        points.push_back(vertex->position());
  }
  for (const OdDbObjectId& id : entitiesOf<OdDb3dPolyline>()) {
    OdDb3dPolylinePtr polyline = id.safeOpenObject();
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
      points.push_back(OdDb3dPolylineVertexPtr(it->objectId().safeOpenObject())->position());
  }
  return points;
}

struct FarPointCase {
  const char* name;
  const wchar_t* script;  // the first point lies past the range, the rest near the UCS origin
  size_t points;
};
std::ostream& operator<<(std::ostream& out, const FarPointCase& c) { return out << c.name; }

const FarPointCase kFarPointCases[] = {
    {"Face", L"3DFACE\n1e308,0,0\n0,0,0\n10,0,0\n10,10,0\n0,10,0\n\n", 4},
    {"Mesh", L"3DMESH\n2\n2\n1e308,0,0\n0,0,0\n1,0,0\n0,1,0\n1,1,0\n", 4},
    {"Polyline", L"3DPOLY\n1e308,0,0\n0,0,0\n1,0,0\n\n", 2},
    {"Polyface", L"PFACE\n1e308,0,0\n0,0,0\n1,0,0\n0,1,0\n\n1\n2\n3\n\n\n", 3},
};

class FarUcsPoints : public TransformCommand, public ::testing::WithParamInterface<FarPointCase> {};

TEST_P(FarUcsPoints, AreRefusedAndAskedAgain) {
  setUcs(OdGePoint3d(1.5e308, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
  run(GetParam().script);
  ASSERT_EQ(kvedSetCurrentUCS(ucsBefore), eOk);
  EXPECT_EQ(timesPrinted(L"\n点无效。"), 1u) << transcript();
  const std::vector<OdGePoint3d> points = madePoints();
  EXPECT_EQ(points.size(), GetParam().points) << transcript();
  for (const OdGePoint3d& point : points) EXPECT_TRUE(finitePoint(point)) << point.x;
}

INSTANTIATE_TEST_SUITE_P(Commands, FarUcsPoints, ::testing::ValuesIn(kFarPointCases),
                         [](const ::testing::TestParamInfo<FarPointCase>& info) { return info.param.name; });

}  // namespace
