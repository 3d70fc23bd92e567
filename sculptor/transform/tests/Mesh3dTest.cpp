// 3DMESH typed at the command line: the vertex order, the sizes it takes,
// and a cancel (the input running out) that leaves nothing.
#include "TransformTestSupport.h"

#include <drawing/DbPolygonMesh.h>

using namespace transformtest;

namespace {

// Runs the 3DMESH command from typed scripts and reads back the polygon mesh it leaves in the
// drawing. Each test hands a script to run, then judges the result by the transcript of prompts
// and by the entities found afterwards. The scripts give the M size, the N size and then the M
// times N points, with N counting fastest. The cancel tests reuse the same fixture with scripts
// that stop early and expect an empty drawing.
class Mesh3d : public TransformCommand {};

// Returns the positions in the order the mesh's own iterator gives them, so comparing the result
// with a list checks the order as well as the points.
std::vector<OdGePoint3d> verticesOf(const OdDbObjectId& id) {
  std::vector<OdGePoint3d> points;
  OdDbPolygonMeshPtr mesh = id.safeOpenObject();
  for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step()) {
    OdDbPolygonMeshVertexPtr vertex = it->objectId().safeOpenObject();
    points.push_back(vertex->position());
  }
  return points;
}

TEST_F(Mesh3d, AsksForTheVerticesRowByRow) {
  run(L"3DMESH\n2\n3\n0,0,0\n1,0,0\n2,0,1\n0,1,0\n1,1,2\n2,1,0\n");
  const char* const order[] = {"(0, 0)", "(0, 1)", "(0, 2)", "(1, 0)", "(1, 1)", "(1, 2)"};
  size_t at = 0;
  const std::string out = transcript();
  for (const char* vertex : order) {
    // The search resumes where the last label was found, so a label printed only before its
    // predecessor fails. Not stepping past the match does no harm, because the six labels differ.
    at = out.find(vertex, at);
    ASSERT_NE(at, std::string::npos) << vertex << "\n" << out;
  }
  EXPECT_TRUE(printed(L"为顶点 (1, 2) 指定位置: ")) << out;
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolygonMesh>();
  ASSERT_EQ(made.size(), 1u) << out;
  OdDbPolygonMeshPtr mesh = made[0].safeOpenObject();
  EXPECT_EQ(mesh->mSize(), 2);
  EXPECT_EQ(mesh->nSize(), 3);
  EXPECT_FALSE(mesh->isMClosed());
  EXPECT_FALSE(mesh->isNClosed());
  EXPECT_EQ(mesh->polyMeshType(), OdDb::kSimpleMesh);
  // Lets go of the mesh before verticesOf opens it again by its id.
  mesh.release();
  const std::vector<OdGePoint3d> expected = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 1),
                                             OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 2), OdGePoint3d(2, 1, 0)};
  EXPECT_EQ(verticesOf(made[0]), expected);
}

TEST_F(Mesh3d, SizesOutsideTwoTo256AreAskedAgain) {
  // M refuses 1 and 257 and takes 2, which makes three M prompts. N refuses a bare Enter and then
  // takes 2, which makes two.
  run(L"3DMESH\n1\n257\n2\n\n2\n0,0\n1,0\n0,1\n1,1\n");
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolygonMesh>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"输入 M 方向上的网格数量: "), 3u) << transcript();
  EXPECT_EQ(timesPrinted(L"输入 N 方向上的网格数量: "), 2u) << transcript();
}

TEST_F(Mesh3d, PointsAreTakenInTheUcs) {
  ASSERT_EQ(kvedSetCurrentUCS(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 7))), eOk);
  run(L"3DMESH\n2\n2\n0,0\n1,0\n0,1\n1,1\n");
  // The UCS goes back before the checks, since a failed ASSERT leaves the test at once.
  ASSERT_EQ(kvedSetCurrentUCS(ucsBefore), eOk);
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolygonMesh>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  EXPECT_TRUE(extentsAre(made[0], OdGePoint3d(0, 0, 7), OdGePoint3d(1, 1, 7))) << describe(made[0]);
}

struct MeshCancel {
  const char* name;
  const wchar_t* answers;
};

// Each script ends one or more prompts later than the one before; the last gives three of the four
// points a 2 by 2 mesh needs.
const MeshCancel kMeshCancels[] = {
    {"AtM", L"3DMESH\n"},
    {"AtN", L"3DMESH\n2\n"},
    {"AtTheFirstVertex", L"3DMESH\n2\n2\n"},
    {"AtTheLastVertex", L"3DMESH\n2\n2\n0,0\n1,0\n0,1\n"},
};

class Mesh3dCancel : public Mesh3d, public ::testing::WithParamInterface<MeshCancel> {};

TEST_P(Mesh3dCancel, LeavesNothing) {
  run(GetParam().answers);
  EXPECT_EQ(numEntities(), 0u) << transcript();
}

INSTANTIATE_TEST_SUITE_P(Prompts, Mesh3dCancel, ::testing::ValuesIn(kMeshCancels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
