// The MESH command's wedge run in-process: a mesh of the DIVMESHWEDGE*
// divisions where WEDGE posts a solid, at the remembered smoothness, turned
// towards a length picked off the UCS X axis; nothing, and a failure, for a
// smoothness the level check refuses.
#include "PrimitiveTestSupport.h"

#include <sculptor/frame/primitives/MeshWedgeJig.h>

using namespace primitivetest;

namespace {

const wchar_t kWedgeMeshSmoothKey[] = L"g_KeyMeshSmoothApp";

class MeshWedge : public PrimitiveCommand {
 protected:
  static int runMeshWedge(const wchar_t* answers) {
    zarnEditorInput().queue(answers);
    CJwMeshWedgeJig jig;
    return jig.run();
  }

  struct Mesh {
    OdInt32 vertices = 0, faces = 0, level = 0;
    bool watertight = false;
    OdGeExtents3d extents;
    OdGePoint3dArray points;
  };

  static ::testing::AssertionResult theMesh(Mesh& mesh) {
    const std::vector<OdDbObjectId> meshes = entitiesOf<OdDbSubDMesh>();
    if (meshes.size() != 1) return ::testing::AssertionFailure() << meshes.size() << " meshes\n" << transcript();
    OdDbSubDMeshPtr found = OdDbSubDMesh::cast(meshes.front().openObject().get());
    found->numOfVertices(mesh.vertices);
    found->numOfFaces(mesh.faces);
    mesh.level = found->subDLevel();
    found->isWatertight(mesh.watertight);
    found->getGeomExtents(mesh.extents);
    found->getVertices(mesh.points);
    return ::testing::AssertionSuccess();
  }
};

TEST_F(MeshWedge, PostsAMeshOfTheDivisionsWhereWedgePostsASolid) {
  struct Case {
    short divisions;
    OdInt32 vertices, faces;
  };
  // Round each side 3 divisions a side, across the width and in rings:
  // 9 points a side, 4 across, 2 inner rings and a centre on each side.
  const Case cases[] = {{3, 9 * 4 + 2 * (2 * 9 + 1), 9 * 3 + 2 * 9 * 3}, {1, 3 * 2 + 2, 3 + 2 * 3}};
  for (const Case& c : cases) {
    for (const wchar_t* name : {L"DIVMESHWEDGELENGTH", L"DIVMESHWEDGEWIDTH", L"DIVMESHWEDGEHEIGHT",
                                L"DIVMESHWEDGESLOPE", L"DIVMESHWEDGEBASE"})
      ASSERT_EQ(setShort(name, c.divisions), RTNORM);
    run(L"ERASE ALL\n\n");
    ASSERT_EQ(runMeshWedge(L"0,0,0 10,20,0 30"), RTNORM) << transcript();
    Mesh mesh;
    ASSERT_TRUE(theMesh(mesh));
    EXPECT_EQ(mesh.vertices, c.vertices) << c.divisions;
    EXPECT_EQ(mesh.faces, c.faces) << c.divisions;
    EXPECT_EQ(mesh.level, 0);
    EXPECT_TRUE(mesh.watertight);
    EXPECT_NEAR(mesh.extents.minPoint().distanceTo(OdGePoint3d(0, 0, 0)), 0, 1e-9);
    EXPECT_NEAR(mesh.extents.maxPoint().distanceTo(OdGePoint3d(10, 20, 30)), 0, 1e-9);
    // Tall at its first corner's end, as WEDGE's solid.
    for (const OdGePoint3d& point : mesh.points) EXPECT_LE(point.z, 30 - 3 * point.x + 1e-9) << point;
  }
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty()) << "a mesh, not a solid";
  EXPECT_EQ(zarnLastDrag().drawnClasses.back(), L"OdDbSubDMesh") << "the preview is a mesh";
  EXPECT_NEAR(remembered(kHeightKey), 30, 1e-12) << "the sizes are remembered as WEDGE's";
  // Saved with the profile: back to the defaults for the tests after.
  for (const wchar_t* name : {L"DIVMESHWEDGELENGTH", L"DIVMESHWEDGEWIDTH", L"DIVMESHWEDGEHEIGHT",
                              L"DIVMESHWEDGESLOPE", L"DIVMESHWEDGEBASE"})
    setShort(name, 3);
}

TEST_F(MeshWedge, ALengthPickedOffTheXAxisTurnsTheWedgeTowardsIt) {
  // The length along +Y, then the width and the height typed.
  ASSERT_EQ(runMeshWedge(L"0,0,0 L 0,10,0 20 30"), RTNORM) << transcript();
  Mesh mesh;
  ASSERT_TRUE(theMesh(mesh));
  EXPECT_NEAR(mesh.extents.minPoint().distanceTo(OdGePoint3d(-20, 0, 0)), 0, 1e-9) << mesh.extents.minPoint();
  EXPECT_NEAR(mesh.extents.maxPoint().distanceTo(OdGePoint3d(0, 10, 30)), 0, 1e-9) << mesh.extents.maxPoint();
  // Tall at the first corner, falling along +Y.
  for (const OdGePoint3d& point : mesh.points) EXPECT_LE(point.z, 30 - 3 * point.y + 1e-9) << point;
}

TEST_F(MeshWedge, ThePostedMeshTakesTheRememberedSmoothness) {
  remember(kWedgeMeshSmoothKey, 2);
  ASSERT_EQ(runMeshWedge(L"C 0,0,0 5,10,15"), RTNORM) << transcript();
  Mesh mesh;
  ASSERT_TRUE(theMesh(mesh));
  EXPECT_EQ(mesh.level, 2);
  EXPECT_NEAR(mesh.extents.minPoint().distanceTo(OdGePoint3d(-5, -10, -15)), 0, 1e-9);
}

TEST_F(MeshWedge, ASmoothnessBeyondTheMaximumPostsNothing) {
  remember(kWedgeMeshSmoothKey, readShort(L"SMOOTHMESHMAXLEV") + 1);
  EXPECT_EQ(runMeshWedge(L"0,0,0 10,20,30"), RTERROR) << "no wedge was made";
  EXPECT_TRUE(printed(L"\n无法创建 SUBDMESH 对象。")) << transcript();
  EXPECT_TRUE(entitiesOf<OdDbSubDMesh>().empty()) << transcript();
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
  EXPECT_NEAR(remembered(kHeightKey), 30, 1e-12) << "the sizes are remembered all the same";
}

TEST_F(MeshWedge, ACancelPostsNothing) {
  EXPECT_EQ(runMeshWedge(L"0,0,0"), RTERROR);
  EXPECT_TRUE(entitiesOf<OdDbSubDMesh>().empty()) << transcript();
}

}  // namespace
