// CONE's and CYLINDER's body run in-process with the mesh flag, as the MESH
// command runs it: the divisions of the DIVMESH variables, the remembered
// smoothness and the levels it refuses, and the top of an elliptical cone.
#include "PrimitiveTestSupport.h"

#include <sculptor/frame/primitives/ConeCommand.h>

#include <cmath>

using namespace primitivetest;

namespace {

const wchar_t kMeshSmoothKey[] = L"g_KeyMeshSmoothApp";

class ConeMesh : public PrimitiveCommand {
 protected:
  static int runMesh(int isCylinder, const wchar_t* answers) {
    zarnEditorInput().queue(answers);
    CJwConeCmdImpl body(isCylinder, 1);
    return body.run();
  }

  struct Mesh {
    OdInt32 vertices = 0, faces = 0, level = 0;
    OdGePoint3dArray points;
  };

  static ::testing::AssertionResult theMesh(Mesh& mesh) {
    const std::vector<OdDbObjectId> meshes = entitiesOf<OdDbSubDMesh>();
    if (meshes.size() != 1) return ::testing::AssertionFailure() << meshes.size() << " meshes\n" << transcript();
    OdDbSubDMeshPtr found = OdDbSubDMesh::cast(meshes.front().openObject().get());
    found->numOfVertices(mesh.vertices);
    found->numOfFaces(mesh.faces);
    mesh.level = found->subDLevel();
    found->getVertices(mesh.points);
    return ::testing::AssertionSuccess();
  }
};

TEST_F(ConeMesh, TheDivisionsComeFromTheirVariables) {
  struct Case {
    int isCylinder;
    short axis, height, base;
    OdInt32 vertices, faces;
  };
  const Case cases[] = {
      {0, 8, 3, 3, 42, 48},    // the pointed cone of the defaults
      {1, 8, 3, 3, 66, 72},    // the cylinder of the defaults
      {1, 12, 2, 1, 38, 48},   // one ring in each cap: triangles only
      {0, 3, 1, 1, 5, 6},
  };
  for (const Case& c : cases) {
    const wchar_t* prefix = c.isCylinder ? L"DIVMESHCYL" : L"DIVMESHCONE";
    ASSERT_EQ(setShort((std::wstring(prefix) + L"AXIS").c_str(), c.axis), RTNORM);
    ASSERT_EQ(setShort((std::wstring(prefix) + L"HEIGHT").c_str(), c.height), RTNORM);
    ASSERT_EQ(setShort((std::wstring(prefix) + L"BASE").c_str(), c.base), RTNORM);
    run(L"ERASE ALL\n\n");
    ASSERT_EQ(runMesh(c.isCylinder, L"0,0,0 3 12"), RTNORM) << transcript();
    Mesh mesh;
    ASSERT_TRUE(theMesh(mesh));
    EXPECT_EQ(mesh.vertices, c.vertices) << c.axis << "/" << c.height << "/" << c.base;
    EXPECT_EQ(mesh.faces, c.faces) << c.axis << "/" << c.height << "/" << c.base;
    EXPECT_EQ(mesh.level, 0);
  }
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty()) << "a mesh, not a solid";
  // Saved with the profile: back to the defaults for the tests after.
  for (const wchar_t* name : {L"DIVMESHCONEAXIS", L"DIVMESHCYLAXIS"}) setShort(name, 8);
  for (const wchar_t* name : {L"DIVMESHCONEHEIGHT", L"DIVMESHCONEBASE", L"DIVMESHCYLHEIGHT", L"DIVMESHCYLBASE"})
    setShort(name, 3);
}

TEST_F(ConeMesh, ThePostedMeshTakesTheRememberedSmoothness) {
  remember(kMeshSmoothKey, 2);
  ASSERT_EQ(runMesh(1, L"0,0,0 3 12"), RTNORM);
  Mesh mesh;
  ASSERT_TRUE(theMesh(mesh));
  EXPECT_EQ(mesh.level, 2);
  // The preview was drawn at level 0, the mesh posted at the remembered one.
  EXPECT_EQ(zarnLastDrag().drawnClasses.back(), L"OdDbSubDMesh");
}

TEST_F(ConeMesh, ASmoothnessBeyondTheMaximumPostsNothing) {
  remember(kMeshSmoothKey, readShort(L"SMOOTHMESHMAXLEV") + 1);
  EXPECT_EQ(runMesh(0, L"0,0,0 3 12"), RTERROR);
  EXPECT_TRUE(entitiesOf<OdDbSubDMesh>().empty()) << transcript();
  EXPECT_NEAR(remembered(kHeightKey), 12, 1e-12) << "the sizes are remembered all the same";
  remember(kMeshSmoothKey, -1);
  EXPECT_EQ(runMesh(0, L"0,0,0 3 12"), RTERROR);
  EXPECT_TRUE(entitiesOf<OdDbSubDMesh>().empty()) << transcript();
}

TEST_F(ConeMesh, AnEllipticalConesTopKeepsTheBasesProportionsAsTheSolidsDoes) {
  // The base: 3 along X, 5 along Y; the top radius 2 is the larger axis's.
  ASSERT_EQ(runMesh(0, L"E 0,0,0 0,10,0\n3,5,0 T 2 12"), RTNORM) << transcript();
  Mesh mesh;
  ASSERT_TRUE(theMesh(mesh));
  double topX = 0, topY = 0;
  for (const OdGePoint3d& point : mesh.points) {
    if (std::fabs(point.z - 12) > 1e-9) continue;
    topX = std::fmax(topX, std::fabs(point.x));
    topY = std::fmax(topY, std::fabs(point.y - 5));
  }
  EXPECT_NEAR(topY, 2, 1e-9);
  EXPECT_NEAR(topX, 1.2, 1e-9);
}

}  // namespace
