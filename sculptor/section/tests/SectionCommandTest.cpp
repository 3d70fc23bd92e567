// SECTION typed at the command line: each way of giving the plane, the
// regions and curves it adds, its refusals and its counts of missed and
// failed objects.
#include "../../solidedit/tests/BooleanTestSupport.h"

#include <sculptor/section/SectionCommand.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandProcessor.h>

#include <drawing/DbCircle.h>
#include <drawing/DbCurve.h>

#include <cmath>
#include <cwchar>
#include <functional>

using namespace booleantest;

namespace {

class Section : public BooleanCommand {
 protected:
  // The regions SECTION added, with their areas and perimeters.
  static std::vector<std::pair<double, double>> regions() {
    std::vector<std::pair<double, double>> found;
    for (const OdDbObjectId& id : live<OdDbRegion>()) {
      OdDbRegionPtr region = id.safeOpenObject();
      double area = 0, perimeter = 0;
      region->getArea(area);
      region->getPerimeter(perimeter);
      found.emplace_back(area, perimeter);
    }
    return found;
  }
};

// A solid made about the origin and moved to `at`, in model space.
OdDbObjectId addSolid(OdResult (*make)(OdDb3dSolid&), const OdGeVector3d& at) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(make(*solid), eOk);
  solid->transformBy(OdGeMatrix3d::translation(at));
  return post(solid);
}

void eraseAll() {
  for (const OdDbObjectId& id : live<OdDbEntity>()) {
    OdDbEntityPtr entity = id.safeOpenObject(OdDb::kForWrite);
    entity->erase();
  }
}

OdDbObjectId addCircle(const OdGePoint3d& centre, double radius) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(centre);
  circle->setRadius(radius);
  return post(circle);
}

TEST_F(Section, EveryWayOfGivingThePlaneCutsTheBox) {
  struct Case {
    const char* name;
    const wchar_t* plane;  // what follows the selection
    double area, perimeter;
  } cases[] = {
      {"XY", L"XY 0,0,15\n", 200, 60},
      {"YZ", L"YZ 5,0,0\n", 600, 100},
      {"ZX", L"ZX 0,10,0\n", 300, 80},
      {"three points", L"0,0,15 1,0,15 0,1,15\n", 200, 60},
      {"Enter, then three points", L"\n0,0,15 1,0,15 0,1,15\n", 200, 60},
      {"3points", L"3 0,0,15 1,0,15 0,1,15\n", 200, 60},
      {"Zaxis", L"Z 5,0,0 6,0,0\n", 600, 100},
      {"View", L"V 0,0,15\n", 200, 60},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    eraseAll();
    const OdDbObjectId box = addBox({0, 0, 0}, {10, 20, 30});
    makePrevious({box});
    zarnCommandLine().clear();
    run((std::wstring(L"SECTION P\n\n") + test.plane).c_str());
    const auto made = regions();
    EXPECT_NEAR(volumeOf(box), 6000, 1e-6) << "the solid stays";
    ASSERT_EQ(made.size(), 1u) << transcript();
    EXPECT_NEAR(made[0].first, test.area, 1e-6);
    EXPECT_NEAR(made[0].second, test.perimeter, 1e-6);
  }
}

// The same planes answered in a UCS turned and moved away from the world,
// UCS (a, b, c) being world (10 + c, 20 + a, 5 + b), about the same box
// placed in that UCS: the regions have the same sizes and lie where the
// UCS puts the cut.
TEST_F(Section, EveryWayOfGivingThePlaneInATurnedUcs) {
  OdGeMatrix3d world;
  kvedGetCurrentUCS(world);
  OdGeMatrix3d turned;
  turned.setCoordSystem(OdGePoint3d(10, 20, 5), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  ASSERT_EQ(kvedSetCurrentUCS(turned), eOk);
  struct Case {
    const char* name;
    const wchar_t* plane;
    double area, perimeter;
    OdGePoint3d low, high;  // the region's extents in the UCS
  } cases[] = {
      {"XY", L"XY 0,0,15\n", 200, 60, {0, 0, 15}, {10, 20, 15}},
      {"YZ", L"YZ 5,0,0\n", 600, 100, {5, 0, 0}, {5, 20, 30}},
      {"ZX", L"ZX 0,10,0\n", 300, 80, {0, 10, 0}, {10, 10, 30}},
      {"three points", L"0,0,15 1,0,15 0,1,15\n", 200, 60, {0, 0, 15}, {10, 20, 15}},
      {"Zaxis", L"Z 5,0,0 6,0,0\n", 600, 100, {5, 0, 0}, {5, 20, 30}},
      {"View (plan of the world)", L"V 0,10,0\n", 300, 80, {0, 10, 0}, {10, 10, 30}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    eraseAll();
    const OdDbObjectId box = addBox({10, 20, 5}, {40, 30, 25});
    makePrevious({box});
    zarnCommandLine().clear();
    run((std::wstring(L"SECTION P\n\n") + test.plane).c_str());
    EXPECT_NEAR(volumeOf(box), 6000, 1e-6) << "the solid stays";
    const auto made = regions();
    ASSERT_EQ(made.size(), 1u) << transcript();
    EXPECT_NEAR(made[0].first, test.area, 1e-6);
    EXPECT_NEAR(made[0].second, test.perimeter, 1e-6);
    OdGeExtents3d expected(test.low, test.low);
    expected.addPoint(test.high);
    expected.transformBy(turned);
    const OdGeExtents3d cut = extentsOf(live<OdDbRegion>().front());
    EXPECT_TRUE(cut.minPoint().isEqualTo(expected.minPoint(), OdGeTol(1e-9)))
        << cut.minPoint().x << "," << cut.minPoint().y << "," << cut.minPoint().z;
    EXPECT_TRUE(cut.maxPoint().isEqualTo(expected.maxPoint(), OdGeTol(1e-9)))
        << cut.maxPoint().x << "," << cut.maxPoint().y << "," << cut.maxPoint().z;
  }
  kvedSetCurrentUCS(world);
}

TEST_F(Section, ACylinderAndASphereGiveTheirClosedForms) {
  const OdDbObjectId c = addSolid([](OdDb3dSolid& s) { return s.createFrustum(10, 3, 3, 3); }, {50, 0, 5});
  const OdDbObjectId s = addSolid([](OdDb3dSolid& s) { return s.createSphere(5); }, {100, 0, 0});
  makePrevious({c});
  run(L"SECTION P\n\nYZ 50,0,0\n");
  makePrevious({s});
  run(L"SECTION P\n\nXY 100,0,3\n");
  const auto made = regions();
  ASSERT_EQ(made.size(), 2u) << transcript();
  EXPECT_NEAR(made[0].first, 60, 1e-6);
  EXPECT_NEAR(made[0].second, 32, 1e-6);
  EXPECT_NEAR(made[1].first, 16 * kPi, 1e-6);
  EXPECT_NEAR(made[1].second, 8 * kPi, 1e-6);
}

TEST_F(Section, RefusedPointsAreAskedForAgain) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 20, 30});
  makePrevious({box});
  run(L"SECTION P\n\n0,0,15 0,0,15 1,0,15 2,0,15 0,0,15 0,1,15\n");
  EXPECT_EQ(timesPrinted(L"\n第一点与第二点不能相同。"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n需要一个与第一及第二点不同且不共线的点。"), 2u);
  ASSERT_EQ(regions().size(), 1u);
  EXPECT_NEAR(regions()[0].first, 200, 1e-6);
  run(L"SECTION P\n\nZ 0,0,15 0,0,15 0,0,16\n");
  EXPECT_EQ(timesPrinted(L"\n平面上的点与平面 Z 轴上的点不能相同。"), 1u) << transcript();
  EXPECT_EQ(regions().size(), 2u);
}

TEST_F(Section, TheObjectWayTakesAPlanarCurveAndRefusesOthers) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 20, 30});
  addLine({20, 0, 15}, {30, 0, 15});
  addCircle({40, 0, 15}, 3);
  makePrevious({box});
  run(L"SECTION P\n\nO 25,0,15 43,0,15\n");
  EXPECT_EQ(timesPrinted(L"\n无法提取选定对象的平面。"), 1u) << transcript();
  ASSERT_EQ(regions().size(), 1u);
  EXPECT_NEAR(regions()[0].first, 200, 1e-6);
}

TEST_F(Section, AnObjectOnALockedLayerEndsTheCommand) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 20, 30});
  putOnLayer(addCircle({40, 0, 15}, 3), addLockedLayer(L"Locked"));
  makePrevious({box});
  run(L"SECTION P\n\nO 43,0,15\n");
  EXPECT_TRUE(printed(L"\n该对象在锁定的图层上。")) << transcript();
  EXPECT_TRUE(regions().empty());
}

TEST_F(Section, CountsOfMissedAndFailedObjects) {
  struct Case {
    const char* name;
    std::function<std::vector<OdDbObjectId>()> make;
    const wchar_t* message;  // null: no count printed
    size_t regions, lines;  // lines: at least
  } cases[] = {
      {"one solid missed", [] { return std::vector<OdDbObjectId>{addBox({0, 0, 20}, {1, 1, 21})}; },
       L"\n截面不与选定的实体相交。", 0, 0},
      {"two solids missed",
       [] { return std::vector<OdDbObjectId>{addBox({0, 0, 20}, {1, 1, 21}), addBox({5, 0, 20}, {6, 1, 21})}; },
       L"\n截面不与 2 个选定实体相交。", 0, 0},
      {"a surface missed beside a cut solid",
       [] {
         return std::vector<OdDbObjectId>{addBox({0, 0, 0}, {10, 10, 10}), addPlaneSurface(0, 0, 10, 10,
                                                                     OdGeMatrix3d::translation({0, 0, 20}))};
       },
       L"\n截面不与 1 个选定图元相交。", 1, 0},
      {"a solid and a line",
       [] { return std::vector<OdDbObjectId>{addBox({0, 0, 0}, {10, 10, 10}), addLine({0, 0, 0}, {0, 0, 10})}; },
       L"\n对 1 个选定对象执行 SECTION 失败。", 1, 0},
      {"a surface gives curves",
       [] {
         return std::vector<OdDbObjectId>{
             addPlaneSurface(0, 0, 10, 10, OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kXAxis))};
       },
       nullptr, 0, 1},
      {"an open mesh through its surface",
       [] { return std::vector<OdDbObjectId>{addMeshBox({0, 0, 5}, 4, true)}; }, nullptr, 0, 3},
      {"a closed mesh through its solid", [] { return std::vector<OdDbObjectId>{addMeshBox({0, 0, 5}, 4)}; },
       nullptr, 1, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    eraseAll();
    makePrevious(test.make());
    zarnCommandLine().clear();
    zarnClearQuit();
    run(L"SECTION P\n\nXY 0,0,5\n");
    // An object the cut failed on fails the run; one the plane missed does not.
    const bool failed = test.message && std::wstring(test.message).find(L"SECTION") != std::wstring::npos;
    EXPECT_EQ(zarnRunFailures().size(), failed ? 1u : 0u) << transcript();
    if (test.message)
      EXPECT_EQ(timesPrinted(test.message), 1u) << transcript();
    else
      EXPECT_FALSE(printed(L"截面不与") || printed(L"执行 SECTION 失败")) << transcript();
    EXPECT_EQ(regions().size(), test.regions) << transcript();
    EXPECT_GE(live<OdDbCurve>().size(), test.lines);
  }
}

TEST_F(Section, AnObjectAnotherReaderHoldsIsStillCut) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 20, 30});
  OdDbObjectPtr reader = box.safeOpenObject(OdDb::kForRead);
  makePrevious({box});
  run(L"SECTION P\n\nXY 0,0,15\n");
  reader.release();
  ASSERT_EQ(regions().size(), 1u) << transcript();
  EXPECT_NEAR(regions()[0].first, 200, 1e-6);
}

TEST_F(Section, NothingUsableSelectedEndsTheCommand) {
  makePrevious({addLine({0, 0, 0}, {1, 1, 0})});
  run(L"SECTION P\n\nXY 0,0,0\n");
  EXPECT_TRUE(printed(L"未选定任何实体、曲面或网格。")) << transcript();
  EXPECT_TRUE(regions().empty());
}

TEST_F(Section, CancelAtEveryPromptMakesNothing) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 20, 30});
  const wchar_t* scripts[] = {L"SECTION",          L"SECTION P\n\n",         L"SECTION P\n\n0,0,15",
                              L"SECTION P\n\n0,0,15 1,0,15", L"SECTION P\n\nXY", L"SECTION P\n\nZ 0,0,0",
                              L"SECTION P\n\nO",   L"SECTION P\n\n\n"};
  for (const wchar_t* script : scripts) {
    SCOPED_TRACE(std::string(script, script + wcslen(script)));
    makePrevious({box});
    run(script);
    EXPECT_TRUE(regions().empty()) << transcript();
    EXPECT_EQ(db()->numOpenObjects(), opensBefore);
  }
}

TEST_F(Section, WithoutAPointPickedLastPointIsTheOriginAtThePlanePrompt) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 20, 30});
  OdGePoint3d somewhere(5, 5, 5);
  jwutads::setVar(L"LASTPOINT", somewhere, true);
  makePrevious({box});
  run(L"SECTION P\n\n");
  OdGePoint3d last(1, 1, 1);
  ASSERT_EQ(jwutads::getVar(L"LASTPOINT", last, true), RTNORM);
  EXPECT_TRUE(last.isEqualTo(OdGePoint3d::kOrigin)) << last.x << " " << last.y << " " << last.z;
}

TEST(SectionCollinear, ThirdPointsOnTheLineOrEqualToEitherPoint) {
  const OdGePoint3d a(0, 0, 0), b(2, 0, 0);
  EXPECT_TRUE(CKvSectionCmd::isCollinear(a, b, OdGePoint3d(5, 0, 0)));
  EXPECT_TRUE(CKvSectionCmd::isCollinear(a, b, a));
  EXPECT_TRUE(CKvSectionCmd::isCollinear(a, b, b));
  EXPECT_FALSE(CKvSectionCmd::isCollinear(a, b, OdGePoint3d(1, 1e-6, 0)));
}

}  // namespace
