// BOX's body run in-process as the MESH command runs it: the mesh box, and
// the start without session values.
#include "BoxTestSupport.h"

#include <sculptor/frame/primitives/AngularPointBoxJig.h>
#include <sculptor/frame/primitives/BoxCmdImpl.h>

#include <moduleframe/KeywordLibrary.h>
#include <drawing/GeExtents3d.h>

#include <gtest/gtest.h>

using namespace boxtest;

namespace {

// The keyword lists come from the host keyword library, as sculptor loads it.
[[maybe_unused]] const bool keywordLibraryLoaded = (loadKeywordLibrary(), true);

// Runs the command body directly, without the command line. The number of open objects is taken
// before each test and compared afterwards, so a body that forgets to close something fails the
// test even when its result is right.
class BoxBody : public ::testing::Test {
 protected:
  void SetUp() override {
    zarnClearDragLog();
    opensBefore = db()->numOpenObjects();
  }
  void TearDown() override {
    EXPECT_EQ(db()->numOpenObjects(), opensBefore) << "an object was left open";
    // As sculptor's unload does: the next test starts without remembered sizes.
    delete KvGlobalVarManager::instancePtr();
  }

  // The answers are queued before the body starts, because run() takes its input from that queue
  // while it prompts.
  static int runMeshBox(const wchar_t* answers) {
    zarnEditorInput().queue(answers);
    CJwBoxCmdImpl body;
    body.setMesh(true);
    return body.run();
  }

  ZarnSession session;
  int opensBefore = 0;
};

struct Mesh {
  OdInt32 vertices = 0;
  OdInt32 faces = 0;
  OdInt32 level = 0;
  OdGeExtents3d extents;  // of the cage: the mesh is measured at its level, inside it
};

::testing::AssertionResult theMesh(Mesh& mesh) {
  // Asking for exactly one mesh also catches a preview left in the drawing or a mesh of an earlier
  // run.
  const std::vector<OdDbObjectId> meshes = entitiesOf<OdDbSubDMesh>();
  if (meshes.size() != 1) return ::testing::AssertionFailure() << meshes.size() << " meshes";
  // The smart pointer closes the mesh when this function returns, which the open-object count in
  // TearDown relies on.
  OdDbSubDMeshPtr box = OdDbSubDMesh::cast(meshes.front().openObject().get());
  box->numOfVertices(mesh.vertices);
  box->numOfFaces(mesh.faces);
  mesh.level = box->subDLevel();
  OdGePoint3dArray cage;
  box->getVertices(cage);
  mesh.extents.addPoints(cage);
  return ::testing::AssertionSuccess();
}

TEST_F(BoxBody, TheMeshBoxHasTheDivisionsOfItsVariables) {
  // For divisions 2, 3, 4 the faces are 2 * (2*3 + 2*4 + 3*4) = 52. The vertices are all grid
  // points less the inner ones: 3*4*5 - 1*2*3 = 54.
  struct Case {
    short length, width, height;
    OdInt32 vertices, faces;
  };
  // Faces: two of each side's grid; vertices: the grid points on the surface.
  const Case cases[] = {{3, 3, 3, 56, 54}, {2, 3, 4, 54, 52}, {1, 1, 1, 8, 6}};
  for (const Case& c : cases) {
    ASSERT_EQ(setShort(L"DIVMESHBOXLENGTH", c.length), RTNORM);
    ASSERT_EQ(setShort(L"DIVMESHBOXWIDTH", c.width), RTNORM);
    ASSERT_EQ(setShort(L"DIVMESHBOXHEIGHT", c.height), RTNORM);
    // Clears the mesh of the previous round, since theMesh accepts just one in the drawing.
    zarnEditorInput().queue(L"ERASE ALL\n\n");
    zarnRunScript();

    ASSERT_EQ(runMeshBox(L"0,0,0 10,20,0 30"), RTNORM) << transcript();
    Mesh mesh;
    ASSERT_TRUE(theMesh(mesh));
    EXPECT_EQ(mesh.vertices, c.vertices);
    EXPECT_EQ(mesh.faces, c.faces);
    EXPECT_EQ(mesh.level, 0);
    EXPECT_TRUE(mesh.extents.minPoint().isEqualTo(OdGePoint3d(0, 0, 0), OdGeTol(1e-9)));
    EXPECT_TRUE(mesh.extents.maxPoint().isEqualTo(OdGePoint3d(10, 20, 30), OdGeTol(1e-9)));
    EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
  }
}

TEST_F(BoxBody, TheMeshPreviewIsAFlatMeshUntilTheHeight) {
  ASSERT_EQ(runMeshBox(L"0,0,0 4,4,0 10,20,0 30"), RTNORM);
  const std::vector<ZarnDragRecord>& drags = zarnDragLog();
  // One drag for the other corner and one for the height.
  ASSERT_EQ(drags.size(), 2u);
  ASSERT_FALSE(drags[0].drawnClasses.empty());
  EXPECT_EQ(drags[0].drawnClasses.back(), L"OdDbSubDMesh");
  EXPECT_EQ(drags[1].drawnClasses.back(), L"OdDbSubDMesh");
}

TEST_F(BoxBody, TheMeshTakesTheRememberedSmoothness) {
  remember(kMeshSmoothKey, 2.0);
  // A cube of edge 10 about the origin reaches 5 to each side. The cage keeps these extents at
  // level 2, although the smoothed surface lies inside it.
  ASSERT_EQ(runMeshBox(L"C 0,0,0 C 10"), RTNORM) << transcript();
  Mesh mesh;
  ASSERT_TRUE(theMesh(mesh));
  EXPECT_EQ(mesh.level, 2);
  EXPECT_TRUE(mesh.extents.minPoint().isEqualTo(OdGePoint3d(-5, -5, -5), OdGeTol(1e-9)));
  EXPECT_TRUE(mesh.extents.maxPoint().isEqualTo(OdGePoint3d(5, 5, 5), OdGeTol(1e-9)));
  EXPECT_EQ(remembered(kLengthKey), 10.0);
}

TEST_F(BoxBody, ASmoothnessAboveTheLimitBuildsNothing) {
  ASSERT_EQ(setShort(L"SMOOTHMESHMAXLEV", 4), RTNORM);
  remember(kMeshSmoothKey, 5.0);
  // The remembered level 5 exceeds the limit of 4 set above. All sizes are typed and valid, so the
  // failure comes from the smoothness.
  EXPECT_EQ(runMeshBox(L"0,0,0 10,20,0 30"), RTERROR) << "nothing was appended";
  EXPECT_TRUE(printed(L"\n无法创建 SUBDMESH 对象。")) << transcript();
  EXPECT_EQ(numEntities(), 0u);
  EXPECT_EQ(remembered(kHeightKey), 0.0) << "the height of a box never built";
}

// The session values as they are before any module made them, or gone.
class NoSessionValuesJig : public CJwAngularPointBoxJIg {
 public:
  using CJwAngularPointBoxJIg::CJwAngularPointBoxJIg;

 protected:
  // Returning null here makes the jig behave as if no session store existed, without touching the
  // real one.
  KvGlobalVarManager* sessionValues() const override { return nullptr; }
};

TEST_F(BoxBody, WithoutSessionValuesTheCornerStartFails) {
  NoSessionValuesJig jig(false);
  // The start has to fail before its first drag, which the empty drag log below confirms.
  EXPECT_EQ(jig.runFromCorner(OdGePoint3d(0, 0, 0)), RTERROR);
  EXPECT_TRUE(zarnDragLog().empty()) << "nothing was dragged";
  EXPECT_EQ(numEntities(), 0u);
}

TEST_F(BoxBody, TheSolidBoxStaysTheCommandsDefault) {
  zarnEditorInput().queue(L"0,0,0 10,20,0 30");
  CJwBoxCmdImpl body;
  // Nothing calls setMesh here, so this pins down the default that the command relies on.
  EXPECT_FALSE(body.isMesh());
  EXPECT_EQ(body.run(), RTNORM);
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u);
  EXPECT_TRUE(entitiesOf<OdDbSubDMesh>().empty());
}

}  // namespace
