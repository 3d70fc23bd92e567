// EXTRUDE on faces and edges picked on a box (subobject picks, "SU" at
// "Select objects: "), seen from the front, right and above so that its
// top, front and right faces and their edges can be picked; and the
// creation mode a program gives right after the selection.
#include "ExtrudeTestSupport.h"

#include <drawing/DbCircle.h>
#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbSweptSurface.h>

#include <gtest/gtest.h>

using namespace extrudetest;

namespace {

// The box runs from 0,0,0 to 10,10,10.
const wchar_t kBox[] = L"BOX 0,0,0 10,10,0 10\n";

class ExtrudeSubentities : public ExtrudeCommand {
 protected:
  void SetUp() override {
    ExtrudeCommand::SetUp();
    run(kBox);
    ASSERT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << transcript();
    box = entitiesOf<OdDb3dSolid>().front();
    ASSERT_NEAR(extentsOf(box).maxPoint().z, 10, 1e-9);
    KvViewState view = zarnCurrentView();
    view.direction = OdGeVector3d(1, -1, 1);
    view.target = OdGePoint3d(5, 5, 5);
    view.height = 40;
    ASSERT_TRUE(zarnSetCurrentView(view));
    zarnCommandLine().clear();
  }

  // The solids EXTRUDE made, without the box.
  std::vector<OdDbObjectId> made() const {
    std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
    std::vector<OdDbObjectId> result;
    for (const OdDbObjectId& id : solids)
      if (id != box) result.push_back(id);
    return result;
  }

  OdDbObjectId box;
};

TEST_F(ExtrudeSubentities, TwoFacesGiveTwoSolidsEachAlongItsOwnNormal) {
  // DELOBJ 1 erases whole profiles, never the object a face was picked on.
  ASSERT_EQ(setShort(L"DELOBJ", 1), RTNORM);
  run(L"EXTRUDE SU 5,5,10 5,0,5\n\n4\n");
  const std::vector<OdDbObjectId> solids = made();
  ASSERT_EQ(solids.size(), 2u) << transcript();
  EXPECT_NEAR(volumeOf(solids[0]), 400, 1e-6);
  EXPECT_NEAR(volumeOf(solids[1]), 400, 1e-6);
  // The top face rises to 14; the front face comes out to y = -4.
  const OdGeExtents3d top = extentsOf(solids[0]);
  EXPECT_NEAR(top.minPoint().z, 10, 1e-6);
  EXPECT_NEAR(top.maxPoint().z, 14, 1e-6);
  const OdGeExtents3d front = extentsOf(solids[1]);
  EXPECT_NEAR(front.minPoint().y, -4, 1e-6);
  EXPECT_NEAR(front.maxPoint().y, 0, 1e-6);
  EXPECT_NEAR(volumeOf(box), 1000, 1e-6) << "the box stays as it was";
}

TEST_F(ExtrudeSubentities, SurfaceModeMakesFacesIntoSurfaces) {
  run(L"EXTRUDE MO SU SU 5,5,10\n\n4\n");
  EXPECT_TRUE(made().empty()) << transcript();
  EXPECT_EQ(entitiesOf<OdDbExtrudedSurface>().size(), 1u);
}

TEST_F(ExtrudeSubentities, AnEdgeIsTheProfileOfASurface) {
  run(L"EXTRUDE SU 10,0,5\n\n4\n");
  const std::vector<OdDbObjectId> surfaces = entitiesOf<OdDbExtrudedSurface>();
  ASSERT_EQ(surfaces.size(), 1u) << transcript();
  EXPECT_TRUE(made().empty());
}

// A circle of radius 1 swept along the box's front right edge, 10 long;
// with DELOBJ 2 the circle goes and the box, whose edge was the path,
// stays.
TEST_F(ExtrudeSubentities, AnEdgeIsThePath) {
  ASSERT_EQ(setShort(L"DELOBJ", 2), RTNORM);
  run(L"CIRCLE 30,30 1\n");
  run(L"EXTRUDE L\n\nP SU 10,0,5\n");
  const std::vector<OdDbObjectId> solids = made();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(solids[0]), kPi * 10, 1e-6);
  EXPECT_TRUE(entitiesOf<OdDbCircle>().empty()) << transcript();
  EXPECT_NEAR(volumeOf(box), 1000, 1e-6);
}

TEST_F(ExtrudeSubentities, AnEdgePickedAsProfileIsNoPath) {
  run(L"EXTRUDE SU 10,0,5\n\nP SU 10,0,5\n");
  EXPECT_EQ(timesPrinted(L"\n不能选择轮廓曲线作为路径曲线。"), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDbExtrudedSurface>().empty());
  EXPECT_TRUE(entitiesOf<OdDbSweptSurface>().empty());
}

// The front and right faces lie in two planes: no common direction or
// path, but each takes a height.
TEST_F(ExtrudeSubentities, FacesInTwoPlanesRefuseADirection) {
  run(L"EXTRUDE SU 5,0,5 10,5,5\n\nD 0,0,0 1,1,1\n");
  EXPECT_EQ(timesPrinted(L"\n拉伸方向与扫掠曲线的平面平行。"), 1u) << transcript();
  EXPECT_TRUE(made().empty());
}

// A command a program starts with answers waiting reads one more keyword
// after the selection: the creation mode.
TEST_F(ExtrudeCommand, ProgramGivesTheModeAfterTheSelection) {
  run(L"PLINE 0,0 10,0 10,10 0,10 C\n");
  zarnEditorInput().queue(L"L\n\nMO SU 5\n");
  ASSERT_TRUE(zarnRunProgramCommand(L"EXTRUDE"));
  EXPECT_EQ(entitiesOf<OdDbExtrudedSurface>().size(), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
  EXPECT_EQ(timesPrinted(L"\n闭合轮廓创建模式 [实体(SO)/曲面(SU)] <实体>:"), 1u);
}

// Typed by a user, the same answers reach the height prompt, which has no
// such keywords: the square becomes a solid.
TEST_F(ExtrudeCommand, UserGetsNoModePromptAfterTheSelection) {
  run(L"PLINE 0,0 10,0 10,10 0,10 C\n");
  zarnEditorInput().queue(L"L\n\nMO SU 5\n");
  ASSERT_TRUE(zarnRunCommand(L"EXTRUDE"));
  EXPECT_EQ(timesPrinted(L"\n闭合轮廓创建模式 [实体(SO)/曲面(SU)] <实体>:"), 0u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDbExtrudedSurface>().empty());
}

}  // namespace
