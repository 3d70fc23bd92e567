// MESH's pyramid run in-process: the number of sides, the base radius
// circumscribed, inscribed, remembered or from an edge, and the height,
// two points, axis endpoint or top radius, each checked on the posted
// mesh's volume and place; zero sizes refused and asked again.
#include "MeshTestSupport.h"

#include <cmath>

using namespace meshtest;

namespace {

struct MeshPyramidCase {
  const char* name;
  const wchar_t* answers;
  double volume;
  OdGeExtents3d extents;
  int sidesMessages;
};

std::ostream& operator<<(std::ostream& out, const MeshPyramidCase& c) { return out << c.name; }

OdGeExtents3d pyramidBox(double x0, double y0, double z0, double x1, double y1, double z1) {
  return OdGeExtents3d(OdGePoint3d(x0, y0, z0), OdGePoint3d(x1, y1, z1));
}

class MeshPyramid : public MeshCommand, public ::testing::WithParamInterface<MeshPyramidCase> {};

TEST_P(MeshPyramid, PostsTheMeshOfItsAnswers) {
  const MeshPyramidCase& c = GetParam();
  // A radius remembered from an earlier primitive: only Enter takes it.
  remember(L"keyDefaultObjectRad", 10);
  ASSERT_EQ(runMesh(c.answers), RTNORM) << transcript();
  EXPECT_TRUE(printed(L"\n 4 个侧面  外切\n")) << transcript();
  MeshMeasure mesh;
  ASSERT_TRUE(theOnlyMesh(mesh));
  EXPECT_TRUE(mesh.closedOutward);
  EXPECT_NEAR(mesh.volume, c.volume, 1e-9 * c.volume);
  EXPECT_POINT_WITHIN(c.extents.minPoint(), mesh.extents.minPoint(), 1e-9);
  EXPECT_POINT_WITHIN(c.extents.maxPoint(), mesh.extents.maxPoint(), 1e-9);
  EXPECT_EQ(timesPrinted(L"\n需要 3 和 32 之间的整数.\n"), static_cast<size_t>(c.sidesMessages)) << transcript();
}

const double kMeshRoot2 = std::sqrt(2.0);

const MeshPyramidCase kMeshPyramids[] = {
    // Circumscribed about a circle of 10: a square of 20, sides along the axes.
    {"Circumscribed", L"P 0,0,0 10 12", 400 * 12 / 3.0, pyramidBox(-10, -10, 0, 10, 10, 12), 0},
    // Its corners at 10, turned a further quarter of a right angle: on the axes.
    {"Inscribed", L"P 0,0,0 I 10 12", 200 * 12 / 3.0, pyramidBox(-10, -10, 0, 10, 10, 12), 0},
    // The remembered radius is the corner radius as it stands.
    {"EnterAtTheRadius", L"P 0,0,0\n\n12", 200 * 12 / 3.0, pyramidBox(-5 * kMeshRoot2, -5 * kMeshRoot2, 0, 5 * kMeshRoot2, 5 * kMeshRoot2, 12),
     0},
    {"SidesOutOfRangeThenEnter", L"P S 2 33\n\n0,0,0 10 12", 400 * 12 / 3.0, pyramidBox(-10, -10, 0, 10, 10, 12), 2},
    // An edge of 10 on the X axis: the square of 10 beside it.
    {"EdgeOfTen", L"P E 0,0,0 10,0,0 12", 100 * 12 / 3.0, pyramidBox(0, 0, 0, 10, 10, 12), 0},
    {"NegativeHeightBelowTheBase", L"P 0,0,0 10 -12", 400 * 12 / 3.0, pyramidBox(-10, -10, -12, 10, 10, 0), 0},
    {"ZeroRadiusAndHeightAskedAgain", L"P 0,0,0 0 10 0 12", 400 * 12 / 3.0, pyramidBox(-10, -10, 0, 10, 10, 12), 0},
    // A top circumscribed about a circle of 5: a square of 10.
    {"TopRadius", L"P 0,0,0 10 T 5 12", 12 / 3.0 * (400 + 100 + 200), pyramidBox(-10, -10, 0, 10, 10, 12), 0},
    {"TwoPointsTheSameAskedAgain", L"P 0,0,0 10 2P 0,0,0\n0,0,0\n0,3,4", 400 * 5 / 3.0,
     pyramidBox(-10, -10, 0, 10, 10, 5), 0},
    // About the axis the base keeps no turn: its corners on the axes.
    {"AxisEndpoint", L"P 0,0,0 10 A 0,0,12", 400 * 12 / 3.0,
     pyramidBox(-10 * kMeshRoot2, -10 * kMeshRoot2, 0, 10 * kMeshRoot2, 10 * kMeshRoot2, 12), 0},
};

INSTANTIATE_TEST_SUITE_P(Answers, MeshPyramid, ::testing::ValuesIn(kMeshPyramids),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshCommand, APyramidRemembersItsSizesAndInscribedBase) {
  ASSERT_EQ(runMesh(L"P 0,0,0 I 10 12"), RTNORM) << transcript();
  EXPECT_EQ(remembered(kHeightKey), 12);
  EXPECT_EQ(remembered(L"keyDefaultObjectRad"), 10);
  zarnCommandLine().clear();
  // The next pyramid starts inscribed and offers the remembered sizes.
  ASSERT_EQ(runMesh(L"P 20,0,0\n\n\n"), RTNORM) << transcript();
  EXPECT_TRUE(printed(L"\n 4 个侧面  内接\n")) << transcript();
  EXPECT_TRUE(printed(L"\n指定底面半径或 [外切(C)] <10.0000>: ")) << transcript();
  const std::vector<MeshMeasure> all = postedMeshes();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NEAR(all[1].volume, all[0].volume, 1e-9 * all[0].volume);
}

TEST_F(MeshCommand, APyramidCancelledInAnyStagePostsNothing) {
  for (const wchar_t* answers : {L"P", L"P 0,0,0", L"P 0,0,0 10", L"P 0,0,0 10 2P 0,0,0"}) {
    EXPECT_EQ(runMesh(answers), RTERROR) << transcript();
    EXPECT_EQ(numEntities(), 0u) << transcript();
    EXPECT_EQ(readShort(L"ORTHOMODE"), orthoBefore);
  }
}

// In plan view the height sampler never picks a point: the height of an
// empty reply or of a distance is not measured again from the point the
// base radius stage left (here off the XY plane).
TEST_F(MeshCommand, APyramidsHeightIsNeverTakenFromAnEarlierStagesPoint) {
  struct Case {
    const wchar_t* answers;
    double top;
  };
  remember(kHeightKey, 12);
  for (const Case& c : {Case{L"P 0,0,5 10\n\n", 17}, Case{L"P 0,0,5 10 @0,8,0", 13}}) {
    run(L"ERASE ALL\n\n");
    ASSERT_EQ(runMesh(c.answers), RTNORM) << transcript();
    MeshMeasure mesh;
    ASSERT_TRUE(theOnlyMesh(mesh));
    EXPECT_NEAR(mesh.extents.minPoint().z, 5, 1e-9);
    EXPECT_NEAR(mesh.extents.maxPoint().z, c.top, 1e-9) << transcript();
  }
}

}  // namespace
