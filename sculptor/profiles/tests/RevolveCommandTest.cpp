// REVOLVE typed at the command line of an in-process host with kitbase and
// sculptor loaded: the solids and surfaces it builds against closed forms,
// the angle input, the axis options and their refusals, the creation mode,
// and cancel at each prompt.
#include "ExtrudeTestSupport.h"
#include "../../frame/tests/PrimitiveTestSupport.h"

#include <sculptor/profiles/RevolveCommand.h>
#include <sculptor/profiles/RevolveJig.h>

#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/Selection.h>
#include <drawing/DbAdsName.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbVertex.h>
#include <kitbase/utils/PostToDb.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRevolvedSurface.h>
#include <testing/TestLanguage.h>

#include <host/CommandProcessor.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <ostream>
#include <string>
#include <utility>
#include <testing/TestLanguage.h>

using namespace boxtest;
using namespace extrudetest;

namespace {

// The rectangle x 2..4, y 0..6: about the Y axis a ring of volume 72π.
const wchar_t kRing[] = L"PLINE 2,0 4,0 4,6 2,6 C\n";
const double kRingVolume = 72 * kPi;

class RevolveCommand : public ExtrudeCommand {
 protected:
  void SetUp() override {
    ExtrudeCommand::SetUp();
    if (HasFatalFailure()) return;
    // The creation mode lives in the loaded module for the whole process:
    // Enter at its question sets Solid.
    run(L"REVOLVE MO\n\n");
    zarnCommandLine().clear();
    ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
  }
};

double areaOf(const OdDbObjectId& id) {
  OdDbSurfacePtr surface = OdDbSurface::cast(id.openObject().get());
  double area = -1;
  if (!surface.isNull()) surface->getArea(area);
  return area;
}

TEST_F(RevolveCommand, RingAboutTheYAxisFollowsPappus) {
  run(kRing);
  run(L"REVOLVE L\n\n0,0 0,1\n\n");
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(solids.front()), kRingVolume, 1e-6 * kRingVolume);
  const OdGeExtents3d extents = extentsOf(solids.front());
  EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(-4, 0, -4), OdGeTol(1e-6))) << transcript();
  EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(4, 6, 4), OdGeTol(1e-6)));
  EXPECT_EQ(entitiesOf<OdDbPolyline>().size(), 1u) << "DELOBJ 0 keeps the profile";
}

TEST_F(RevolveCommand, LineAQuarterTurnIsARevolvedSurface) {
  run(L"LINE 10,0 10,6\n\n");
  run(L"REVOLVE L\n\n8,0 8,1\n90\n");
  const std::vector<OdDbObjectId> surfaces = entitiesOf<OdDbRevolvedSurface>();
  ASSERT_EQ(surfaces.size(), 1u) << transcript();
  EXPECT_NEAR(areaOf(surfaces.front()), 6 * kPi, 1e-6);
}

struct AngleCase {
  const char* name;
  const wchar_t* answers;  // after the axis
  double turns;            // of the full ring's volume
};

std::ostream& operator<<(std::ostream& out, const AngleCase& c) { return out << c.name; }

const AngleCase kAngleCases[] = {
    {"Enter", L"\n", 1},
    {"Zero", L"0\n", 1},
    {"MoreThanATurn", L"400\n", 1},
    {"MoreThanATurnBackwards", L"-400\n", 1},
    {"ThirtyBackwards", L"-30\n", 30.0 / 360},
    {"TinyIsATurn", L"0.000001\n", 1},
    {"TinyBackwardsIsATurnBackwards", L"-0.000001\n", 1},
    {"StartAngleThenNinety", L"ST 30\n90\n", 0.25},
    {"StartAngleEnterThenNinety", L"ST\n\n90\n", 0.25},
    {"ReverseTwiceThenNinety", L"R R 90\n", 0.25},
    {"ExpressionWorthNinety", L"EX 45*2\n", 0.25},
};

class RevolveAngles : public RevolveCommand, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(RevolveAngles, TurnTheRingThroughTheAngle) {
  const AngleCase& c = GetParam();
  run(kRing);
  std::wstring script = L"REVOLVE L\n\n0,0 0,1\n";
  script += c.answers;
  run(script.c_str());
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(solids.front()), kRingVolume * c.turns, 1e-6 * kRingVolume) << transcript();
}

INSTANTIATE_TEST_SUITE_P(Typed, RevolveAngles, ::testing::ValuesIn(kAngleCases),
                         [](const ::testing::TestParamInfo<AngleCase>& info) { return info.param.name; });

TEST_F(RevolveCommand, StartAngleOfFourHundredIsKept) {
  // About +Y, X turns towards -Z; 400° is 40° on: the quarter turn then
  // lies between 40° and 130° from +X, wholly below the XY plane.
  run(kRing);
  run(L"REVOLVE L\n\n0,0 0,1\nST 400\n90\n");
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  const OdGeExtents3d extents = extentsOf(solids.front());
  EXPECT_NEAR(extents.maxPoint().z, -2 * std::sin(40 * kPi / 180), 1e-6) << transcript();
  EXPECT_NEAR(extents.minPoint().z, -4, 1e-6);
  EXPECT_NEAR(extents.maxPoint().x, 4 * std::cos(40 * kPi / 180), 1e-6);
}

// A typed angle says how far to turn, and a typed start angle where to
// start, from the profile: neither ANGBASE nor ANGDIR changes them (a
// typed 90 under ANGBASE 90 turned 180 degrees). About +Y a positive turn
// takes X towards -Z.
TEST_F(RevolveCommand, TypedAnglesTakeNoAngbaseOrAngdir) {
  const double angbase = primitivetest::readReal(L"ANGBASE");
  const short angdir = readShort(L"ANGDIR");
  const double c30 = std::cos(30 * kPi / 180);
  const struct {
    const wchar_t* answers;
    double turns;
    OdGePoint3d min, max;
  } cases[] = {
      {L"90\n", 0.25, {0, 0, -4}, {4, 6, 0}},
      {L"-90\n", 0.25, {0, 0, 0}, {4, 6, 4}},
      {L"ST 30\n90\n", 0.25, {-2, 0, -4}, {4 * c30, 6, -1}},
  };
  for (const auto& [base, direction] : {std::pair<double, short>{kPi / 2, 0}, {kPi / 4, 1}, {0.0, 1}}) {
    ASSERT_EQ(primitivetest::setReal(L"ANGBASE", base), RTNORM);
    ASSERT_EQ(setShort(L"ANGDIR", direction), RTNORM);
    for (const auto& test : cases) {
      SCOPED_TRACE(testing::Message() << "ANGBASE " << base << " ANGDIR " << direction << ": "
                                      << std::string(test.answers, test.answers + wcslen(test.answers)));
      run(kRing);
      run((std::wstring(L"REVOLVE L\n\n0,0 0,1\n") + test.answers).c_str());
      const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
      ASSERT_EQ(solids.size(), 1u) << transcript();
      EXPECT_NEAR(volumeOf(solids.front()), kRingVolume * test.turns, 1e-6 * kRingVolume) << transcript();
      const OdGeExtents3d extents = extentsOf(solids.front());
      EXPECT_TRUE(extents.minPoint().isEqualTo(test.min, OdGeTol(1e-6)))
          << extents.minPoint().x << "," << extents.minPoint().y << "," << extents.minPoint().z;
      EXPECT_TRUE(extents.maxPoint().isEqualTo(test.max, OdGeTol(1e-6)))
          << extents.maxPoint().x << "," << extents.maxPoint().y << "," << extents.maxPoint().z;
      run(L"ERASE ALL\n\n");
    }
  }
  primitivetest::setReal(L"ANGBASE", angbase);
  setShort(L"ANGDIR", angdir);
}

// Seen from an angle the UCS turns to the axis, X towards the profile, Y
// along the axis by X, and a point picked in it gives the angle from the
// profile whatever ANGBASE is (under ANGBASE 90 a point a half turn round
// gave a quarter turn). About +Y from +X, the UCS's Y is the world's -Z.
TEST_F(RevolveCommand, PickedAnglesRunFromTheProfileWhateverAngbase) {
  const double angbase = primitivetest::readReal(L"ANGBASE");
  const KvViewState before = zarnCurrentView();
  KvViewState view = before;
  view.direction = OdGeVector3d(1, -1, 1);
  ASSERT_TRUE(zarnSetCurrentView(view));
  const struct {
    const wchar_t* answers;  // points in the UCS the command turns to
    double turns;
    OdGePoint3d min, max;
  } cases[] = {
      {L"0,5,0\n", 0.25, {0, 0, -4}, {4, 6, 0}},
      {L"-5,0,0\n", 0.5, {-4, 0, -4}, {4, 6, 0}},
      {L"ST 0,5,0\n-5,0,0\n", 0.25, {-4, 0, -4}, {0, 6, 0}},
  };
  for (const double base : {0.0, kPi / 2, 1.0}) {
    ASSERT_EQ(primitivetest::setReal(L"ANGBASE", base), RTNORM);
    for (const auto& test : cases) {
      SCOPED_TRACE(testing::Message() << "ANGBASE " << base << ": "
                                      << std::string(test.answers, test.answers + wcslen(test.answers)));
      run(kRing);
      run((std::wstring(L"REVOLVE L\n\n0,0 0,1\n") + test.answers).c_str());
      const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
      ASSERT_EQ(solids.size(), 1u) << transcript();
      EXPECT_NEAR(volumeOf(solids.front()), kRingVolume * test.turns, 1e-6 * kRingVolume) << transcript();
      const OdGeExtents3d extents = extentsOf(solids.front());
      EXPECT_TRUE(extents.minPoint().isEqualTo(test.min, OdGeTol(1e-6)))
          << extents.minPoint().x << "," << extents.minPoint().y << "," << extents.minPoint().z;
      EXPECT_TRUE(extents.maxPoint().isEqualTo(test.max, OdGeTol(1e-6)))
          << extents.maxPoint().x << "," << extents.maxPoint().y << "," << extents.maxPoint().z;
      run(L"ERASE ALL\n\n");
    }
  }
  primitivetest::setReal(L"ANGBASE", angbase);
  zarnSetCurrentView(before);
}

TEST_F(RevolveCommand, ExpressionOfferedOnlyWithSurfaceAssociativity) {
  run(kRing);
  ASSERT_EQ(setShort(L"SURFACEASSOCIATIVITY", 0), RTNORM);
  zarnClearPromptLog();
  run(L"REVOLVE L\n\n0,0 0,1\n\n");
  ASSERT_FALSE(dragPrompts().empty());
  EXPECT_EQ(dragPrompts().front(), L"\n指定旋转角度或 [起点角度(ST)/反转(R)] <360>: ");
  ASSERT_EQ(setShort(L"SURFACEASSOCIATIVITY", 1), RTNORM);
  run(kRing);
  zarnClearPromptLog();
  run(L"REVOLVE L\n\n0,0 0,1\n\n");
  ASSERT_FALSE(dragPrompts().empty());
  EXPECT_EQ(dragPrompts().front(), L"\n指定旋转角度或 [起点角度(ST)/反转(R)/表达式(EX)] <360>: ");
}

struct AxisCase {
  const char* name;
  const wchar_t* drawn;
  const wchar_t* answers;  // after the selection
  double volume;           // of the one solid, or -1 for a surface, 0 for nothing
  const wchar_t* message;
};

std::ostream& operator<<(std::ostream& out, const AxisCase& c) { return out << c.name; }

const double kTorus = 2 * kPi * kPi * 5;  // R 5, r 1

const AxisCase kAxisCases[] = {
    {"XKeyword", L"CIRCLE 0,5 1\n", L"X\n\n", kTorus, nullptr},
    {"YKeyword", L"CIRCLE 5,0 1\n", L"Y\n\n", kTorus, nullptr},
    {"ZKeywordOpenLineGivesASurface", L"LINE 3,0,0 3,0,5\n\n", L"Z\n\n", -1, nullptr},
    {"SamePointTwice", L"CIRCLE 5,0 1\n", L"0,0 0,0\n", 0, L"\n不允许零长度轴。"},
    {"CircleAsAxis", L"CIRCLE 5,0 1\nCIRCLE 20,0 1\n", L"O 21,0\n", 0, L"\n不能从闭合曲线或边中获取轴方向。"},
    {"EnterIsObjectLinePicked", L"CIRCLE 5,0 1\nLINE 0,-10 0,10\n\n", L"\n0,9\n\n", kTorus, nullptr},
};

class RevolveAxes : public RevolveCommand, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(RevolveAxes, DefineTheAxis) {
  const AxisCase& c = GetParam();
  run(L"CIRCLE 100,100 1\n");  // never selected: keeps the window picks honest
  run(c.drawn);
  std::wstring script = L"REVOLVE 5,1\n\n";
  if (std::wstring(c.drawn).find(L"0,5 1") != std::wstring::npos) script = L"REVOLVE 1,5\n\n";
  if (std::wstring(c.drawn).find(L"LINE 3,0,0") != std::wstring::npos) script = L"REVOLVE 3,0,2\n\n";
  script += c.answers;
  run(script.c_str());
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  const std::vector<OdDbObjectId> surfaces = entitiesOf<OdDbRevolvedSurface>();
  if (c.volume > 0) {
    ASSERT_EQ(solids.size(), 1u) << transcript();
    EXPECT_NEAR(volumeOf(solids.front()), c.volume, 1e-6 * c.volume);
  } else if (c.volume < 0) {
    ASSERT_EQ(surfaces.size(), 1u) << transcript();
    EXPECT_NEAR(areaOf(surfaces.front()), 30 * kPi, 1e-6);
  } else {
    EXPECT_TRUE(solids.empty() && surfaces.empty()) << transcript();
  }
  if (c.message) { EXPECT_EQ(timesPrinted(c.message), 1u) << transcript(); }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, RevolveAxes, ::testing::ValuesIn(kAxisCases),
                         [](const ::testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

TEST_F(RevolveCommand, SolidAsAxisIsRefused) {
  run(kRing);
  run(L"BOX 20,0,0 25,5,5\n");
  run(L"REVOLVE 2,3\n\nO 25,2.5,2.5\n");
  EXPECT_EQ(timesPrinted(L"\n轴必须是曲线或边。"), 1u) << transcript();
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << "only the box";
}

// DELOBJ 2 erases an axis line but never the solid whose edge was the axis.
TEST_F(RevolveCommand, AxisEdgeOfASolidIsNeverErased) {
  ASSERT_EQ(setShort(L"DELOBJ", 2), RTNORM);
  run(kRing);
  run(L"BOX 20,0,0 25,5,5\n");
  run(L"REVOLVE 2,3\n\nO SU 25,2.5,5\n\n");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 2u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDbPolyline>().empty()) << "the profile goes";

  run(kRing);
  run(L"LINE -1,-10 -1,10\n\n");
  run(L"REVOLVE 2,3\n\nO -1,9\n\n");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 3u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDbLine>().empty()) << "the axis line goes";
}

TEST_F(RevolveCommand, UnsupportedKindsAreNamedAndRemoved) {
  run(L"POINT 1,1\nPOINT 2,2\n");
  run(L"REVOLVE W 0,0 3,3\n\n");
  EXPECT_EQ(timesPrinted(L"\n不能旋转该类型的对象。"), 2u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n2 个对象已从选择集中删除。"), 1u) << transcript();
  EXPECT_EQ(numEntities(), 2u);
}

TEST_F(RevolveCommand, SurfaceModeIsAskedAndKeptForTheNextRun) {
  run(kRing);
  run(L"REVOLVE MO SU L\n\n0,0 0,1\n\n");
  EXPECT_EQ(entitiesOf<OdDbRevolvedSurface>().size(), 1u) << transcript();
  // The next run in another document starts in the mode chosen last.
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* first = documents->curDocument();
  documents->newDocument(L"Drawing2.dwg");
  run(L"CIRCLE 5,20 1\nREVOLVE L\n\nY\n\n");
  EXPECT_EQ(entitiesOf<OdDbRevolvedSurface>().size(), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
  documents->activateDocument(first);
  // Enter at the mode question is Solid whatever was current.
  run(L"CIRCLE 5,40 1\nREVOLVE MO\n\nL\n\nY\n\n");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << transcript();
}

TEST_F(RevolveCommand, ObjectsPickedBeforeTheModeKeywordStayPicked) {
  run(L"CIRCLE 5,20 1\nCIRCLE 5,30 1\n");
  run(L"REVOLVE ALL MO SU\n\n0,0 0,1\n\n");
  EXPECT_EQ(entitiesOf<OdDbRevolvedSurface>().size(), 2u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n选择要旋转的对象或 [模式(MO)]: "), 3u) << transcript();
  EXPECT_FALSE(printed(L"未选择到对象。")) << transcript();
}

TEST_F(RevolveCommand, ProfilesCrossingTheAxisAreCountedInTheSummary) {
  run(L"CIRCLE 1,3 2\nCIRCLE 6,3 1\n");
  zarnClearQuit();
  run(L"REVOLVE W -2,0 8,6\n\n0,0 0,1\n\n");
  EXPECT_EQ(timesPrinted(L"\n无法旋转 1 个选定的对象。"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n轮廓与旋转轴相交。"), 1u) << "told why, once";
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u);
  // What was not revolved fails the run of a script, however much was.
  ASSERT_EQ(zarnRunFailures().size(), 1u);
  EXPECT_EQ(zarnRunFailures()[0].rfind(L"REVOLVE 对 1 个选定对象失败", 0), 0u) << "counted as the summary counts";

  run(L"ERASE ALL\n\nCIRCLE 1,3 2\n");
  run(L"REVOLVE L\n\n0,0 0,1\n");
  EXPECT_EQ(timesPrinted(L"\n无法旋转选定的对象。"), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
}

// An axis so far from the profile that its size is lost in the rounding
// of what it would sweep: refused, and DELOBJ does not take the profile (a
// solid of no volume was made).
TEST_F(RevolveCommand, AxisTooFarFromTheProfileIsRefusedAndKept) {
  ASSERT_EQ(setShort(L"DELOBJ", 1), RTNORM);
  run(L"CIRCLE 0,0 1\n");
  run(L"REVOLVE L\n\n0,-1e20 1,-1e20\n90\n");
  EXPECT_TRUE(printed(L"无法旋转")) << transcript();
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty()) << transcript();
  EXPECT_EQ(entitiesOf<OdDbCircle>().size(), 1u);
}

// A closed polyline whose sides cross (two triangles meeting at 6,5) bounds
// no face: nothing is made, and DELOBJ does not take the profile.
TEST_F(RevolveCommand, ProfileCrossingItselfIsRefusedAndKept) {
  ASSERT_EQ(setShort(L"DELOBJ", 1), RTNORM);
  run(L"PLINE 2,0 10,10 10,0 2,10 C\n");
  run(L"REVOLVE L\n\n0,-5 0,20\n\n");
  EXPECT_EQ(timesPrinted(L"\n轮廓自交。\n无法旋转选定的对象。"), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
  EXPECT_TRUE(entitiesOf<OdDbRevolvedSurface>().empty());
  EXPECT_EQ(entitiesOf<OdDbPolyline>().size(), 1u);
}

TEST_F(RevolveCommand, OpenProfileEndingOnTheAxisGivesASolid) {
  run(L"PLINE 0,0 3,0 3,5 0,5\n\n");
  run(L"REVOLVE L\n\n0,0 0,1\n\n");
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(solids.front()), 45 * kPi, 1e-6);
}

TEST_F(RevolveCommand, DelobjErasesTheProfile) {
  ASSERT_EQ(setShort(L"DELOBJ", 1), RTNORM);
  run(kRing);
  run(L"REVOLVE L\n\n0,0 0,1\n\n");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDbPolyline>().empty());
}

TEST_F(RevolveCommand, UcsTurnedForAnAxisAcrossTheViewIsRestored) {
  OdGeMatrix3d moved = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3));
  ASSERT_EQ(kvedSetCurrentUCS(moved), eOk);
  run(L"LINE 3,0,0 3,0,5\n\n");
  run(L"REVOLVE L\n\nZ\n\n");
  OdGeMatrix3d after;
  ASSERT_EQ(kvedGetCurrentUCS(after), eOk);
  EXPECT_TRUE(after.isEqualTo(moved)) << transcript();
  EXPECT_EQ(entitiesOf<OdDbRevolvedSurface>().size(), 1u);
  kvedSetCurrentUCS(OdGeMatrix3d());
}

TEST_F(RevolveCommand, PromptsInEnglish) {
  const ScopedLanguage english("en");
  run(kRing);
  run(L"REVOLVE L\n\n0,0 0,1\n\n");
  EXPECT_TRUE(printed(L"\nSelect objects to revolve or [MOde]: ")) << transcript();
  EXPECT_TRUE(printed(L"\nSpecify axis start point or define axis by [Object/X/Y/Z] <Object>: "));
  EXPECT_TRUE(printed(L"\nSpecify angle of revolution or [STart angle/Reverse/EXpression] <360>: "));
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u);
}

void selectFirst(const std::vector<OdDbObjectId>& ids) {
  AdsName set = {0, 0};
  for (const OdDbObjectId& id : ids) {
    AdsName name = {0, 0};
    oddbGetAdsName(name, id);
    kvedSSAdd(name, set, set);
  }
  ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
  kvedSSFree(set);
}

TEST_F(RevolveCommand, PickfirstSetIsRevolvedWithoutTheSelectionPrompt) {
  run(kRing);
  run(L"LINE 10,0 10,6\n\n");
  std::vector<OdDbObjectId> picked = entitiesOf<OdDbPolyline>();
  for (const OdDbObjectId& id : entitiesOf<OdDbLine>()) picked.push_back(id);
  selectFirst(picked);
  run(L"REVOLVE 0,0 0,1\n\n");
  EXPECT_EQ(timesPrinted(L"\n找到 2 个"), 1u) << transcript();
  EXPECT_FALSE(printed(L"\n选择要旋转的对象或 [模式(MO)]: ")) << transcript();
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u);
  EXPECT_EQ(entitiesOf<OdDbRevolvedSurface>().size(), 1u);
}

TEST_F(RevolveCommand, PickfirstOffClearsTheSetAndAsks) {
  run(kRing);
  selectFirst(entitiesOf<OdDbPolyline>());
  ASSERT_EQ(setShort(L"PICKFIRST", 0), RTNORM);
  run(L"REVOLVE L\n\n0,0 0,1\n\n");
  ASSERT_EQ(setShort(L"PICKFIRST", 1), RTNORM);
  EXPECT_EQ(timesPrinted(L"\n选择要旋转的对象或 [模式(MO)]: "), 2u) << transcript();
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u);
}

struct ProfileKindCase {
  const char* name;
  const wchar_t* drawn;
  const wchar_t* selection;
  size_t solids, surfaces;
  const wchar_t* message;
};

std::ostream& operator<<(std::ostream& out, const ProfileKindCase& c) { return out << c.name; }

const ProfileKindCase kProfileKinds[] = {
    {"ClosedPlanarGivesASolid", kRing, L"L\n\n", 1, 0, nullptr},
    {"OpenArcGivesASurface", L"ARC 5,0 6,1 7,0\n", L"L\n\n", 0, 1, nullptr},
    {"SurfaceModeRegionOfTwoLoopsGivesTwoSurfaces",
     L"PLINE 2,0 4,0 4,2 2,2 C\nPLINE 6,0 8,0 8,2 6,2 C\nREGION W 1,-1 9,3\n\nUNION W 1,-1 9,3\n\n",
     L"MO SU L\n\n", 0, 2, nullptr},
    {"CollinearTwoDSolidIsRemovedWithoutKindMessage", L"SOLID 2,0 4,0 6,0 8,0\n\nPLINE 2,3 4,3 4,5 C\n",
     L"W 1,-1 9,1\n\nL\n\n", 1, 0, L"\n所有打开的边不能共线。"},
};

class RevolveProfileKinds : public RevolveCommand, public ::testing::WithParamInterface<ProfileKindCase> {};

TEST_P(RevolveProfileKinds, GiveSolidsOrSurfaces) {
  const ProfileKindCase& c = GetParam();
  run(c.drawn);
  std::wstring script = L"REVOLVE ";
  script += c.selection;
  script += L"0,0 0,1\n\n";
  run(script.c_str());
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), c.solids) << transcript();
  EXPECT_EQ(entitiesOf<OdDbRevolvedSurface>().size(), c.surfaces) << transcript();
  if (c.message) {
    EXPECT_EQ(timesPrinted(c.message), 1u) << transcript();
    EXPECT_EQ(timesPrinted(L"\n1 个对象已从选择集中删除。"), 1u) << transcript();
    EXPECT_FALSE(printed(L"\n不能旋转该类型的对象。"));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RevolveProfileKinds, ::testing::ValuesIn(kProfileKinds),
                         [](const ::testing::TestParamInfo<ProfileKindCase>& info) { return info.param.name; });

// Mode Solid: a closed 3D polyline off any plane can only give a surface.
TEST_F(RevolveCommand, ClosedNonPlanarPolylineGivesASurface) {
  OdDbEntity* polyline = new OdDb3dPolyline;
  for (const OdGePoint3d& point : {OdGePoint3d(5, 0, 0), OdGePoint3d(7, 0, 0), OdGePoint3d(7, 2, 1), OdGePoint3d(5, 2, 0)})
    static_cast<OdDb3dPolyline*>(polyline)->appendVertex(new OdDb3dPolylineVertex(point));
  static_cast<OdDb3dPolyline*>(polyline)->makeClosed();
  ASSERT_FALSE(jwutads::postToDb(polyline).isNull());
  run(L"REVOLVE L\n\n0,0 0,1\n\n");
  EXPECT_EQ(entitiesOf<OdDbRevolvedSurface>().size(), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
}

// Reverse once turns the other way: about -Y a quarter takes +X to +Z.
TEST_F(RevolveCommand, ReverseTurnsTheOtherWay) {
  run(kRing);
  run(L"REVOLVE L\n\n0,0 0,1\nR 90\n");
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(extentsOf(solids.front()).minPoint().z, 0, 1e-6);
  EXPECT_NEAR(extentsOf(solids.front()).maxPoint().z, 4, 1e-6);
}

// The line picked near its end at 0,10 points the axis from there down:
// about -Y a quarter turn takes +X towards +Z.
TEST_F(RevolveCommand, PickedEndOfTheAxisLineSetsItsDirection) {
  run(L"CIRCLE 5,0 1\nLINE 0,-10 0,10\n\n");
  run(L"REVOLVE 5,1\n\nO 0,9\n90\n");
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(extentsOf(solids.front()).maxPoint().z, 6, 1e-6) << transcript();
  EXPECT_NEAR(extentsOf(solids.front()).minPoint().z, 0, 1e-6);
}

TEST_F(RevolveCommand, PreviewShowsTheResultsAndTheProfileIsShownAgain) {
  run(kRing);
  zarnClearDragLog();
  run(L"REVOLVE L\n\n0,0 0,1\n~10,0,-1 10,0,1\n");
  const ZarnDragRecord& drag = zarnLastDrag();
  EXPECT_GE(drag.draws, 2) << transcript();
  ASSERT_FALSE(drag.lastPicture.empty());
  EXPECT_EQ(drag.lastPicture.front().what, L"OdDb3dSolid");
  const std::vector<OdDbObjectId> profiles = entitiesOf<OdDbPolyline>();
  ASSERT_EQ(profiles.size(), 1u);
  OdDbEntityPtr profile = OdDbEntity::cast(profiles.front().openObject().get());
  EXPECT_EQ(profile->visibility(), OdDb::kVisible);
  EXPECT_FALSE(profile->isHighlighted());
}

// A spring of 60 turns is a curve of 960 pieces; cut into that many
// edges it once kept the preview's first build busy for minutes until
// memory ran out. Dragged among other profiles, it gives its surface.
TEST_F(RevolveCommand, LongSpringAmongOtherProfilesIsPreviewedAndRevolved) {
  run(L"PLINE 100,0 120,0 120,10 100,10 C\nCIRCLE 150,0 5\n");
  run(L"HELIX 300,0,0 40\n\nT 60 H 2.5\n");
  zarnClearDragLog();
  run(L"REVOLVE ALL\n\n0,0 @100<89.99996\n~100,10 ~50,100 -50,50\n");
  EXPECT_GE(zarnLastDrag().draws, 3) << transcript();
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 2u) << transcript();
  EXPECT_EQ(entitiesOf<OdDbRevolvedSurface>().size(), 1u);
}

double solidVolume(OdDbEntity* entity) {
  double volume = -1, moments[3], products[3], principal[3], radii[3];
  OdGePoint3d centroid;
  OdGeVector3d axes[3];
  OdGeExtents3d extents;
  static_cast<OdDb3dSolid*>(entity)->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents);
  return volume;
}

// The preview's first build shows a full turn; afterwards the last solid
// follows the angle while a surface that was built stays.
TEST(RevolvePreview, LastSolidFollowsTheAngle) {
  OdDbPolylinePtr ring = OdDbPolyline::createObject();
  unsigned index = 0;
  for (const OdGePoint2d& point : {OdGePoint2d(2, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 6), OdGePoint2d(2, 6)})
    ring->addVertexAt(index++, point);
  ring->setClosed(true);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(10, 0, 0));
  line->setEndPoint(OdGePoint3d(10, 6, 0));

  RevolvePreviewItem surfaceItem, solidItem;
  surfaceItem.profile = line.get();
  surfaceItem.result = new OdDbRevolvedSurface;
  solidItem.profile = ring.get();
  solidItem.result = new OdDb3dSolid;
  solidItem.solid = true;
  OdArray<RevolvePreviewItem*> items;
  items.append(&surfaceItem);
  items.append(&solidItem);
  {
    CKvRevolveEntity preview;
    preview.setItems(items);
    EXPECT_EQ(preview.rebuildResults(OdGePoint3d(), OdGeVector3d::kYAxis, 0, kTwoPi, true), 0);
    EXPECT_FALSE(surfaceItem.dirty);
    EXPECT_TRUE(solidItem.dirty);
    EXPECT_NEAR(solidVolume(solidItem.result), kRingVolume, 1e-6);
    preview.rebuildResults(OdGePoint3d(), OdGeVector3d::kYAxis, 0, kHalfPi, false);
    EXPECT_NEAR(solidVolume(solidItem.result), kRingVolume / 4, 1e-6);
    double area = 0;
    static_cast<OdDbRevolvedSurface*>(surfaceItem.result)->getArea(area);
    EXPECT_NEAR(area, 2 * kPi * 10 * 6, 1e-6) << "the surface keeps its full turn";
  }
  delete surfaceItem.result;
  delete solidItem.result;
}

// Cancel (the input running out) at each prompt: nothing is made and the
// ring stays as it was.
TEST_F(RevolveCommand, CancelAtEachPromptChangesNothing) {
  run(kRing);
  for (const wchar_t* script : {L"REVOLVE", L"REVOLVE L\n\n", L"REVOLVE L\n\n0,0", L"REVOLVE L\n\n0,0 0,1\n",
                                L"REVOLVE L\n\n0,0 0,1\nST", L"REVOLVE MO"}) {
    SCOPED_TRACE(std::string(script, script + wcslen(script)));
    run(script);
    EXPECT_EQ(numEntities(), 1u) << transcript();
    EXPECT_EQ(entitiesOf<OdDbPolyline>().size(), 1u);
  }
}

}  // namespace
