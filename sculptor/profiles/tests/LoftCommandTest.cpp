// LOFT typed at the command line of an in-process host with kitbase and
// sculptor loaded: the lofts it makes against closed forms, the sections it
// refuses while picking, the creation mode, DELOBJ, and cancel at each
// prompt.
#include "ExtrudeTestSupport.h"

#include <sculptor/profiles/AngleToString.h>
#include <sculptor/profiles/LoftCommand.h>

#include <host/CommandContext.h>
#include <host/Documents.h>
#include <host/InputContext.h>
#include <host/Selection.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbLoftOptions.h>
#include <drawing/DbLoftedSurface.h>
#include <drawing/DbPoint.h>

#include <host/CommandProcessor.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <utility>

using namespace boxtest;
using namespace extrudetest;

namespace {

// Circles of radius 4 at the origin and 2 at height 6, picked on their
// rims (4,0 and 2,0 seen from above): a frustum of 56π.
const wchar_t kTwoCircles[] = L"CIRCLE 0,0 4\nCIRCLE 0,0,6 2\n";
const wchar_t kPickTwoCircles[] = L"4,0 2,0\n\n\n";
const double kFrustumVolume = 56 * kPi;

class LoftCommand : public ExtrudeCommand {
 protected:
  void SetUp() override {
    ExtrudeCommand::SetUp();
    if (HasFatalFailure()) return;
    // The creation mode lives in the loaded module for the whole process:
    // Enter at its question sets Solid.
    run(L"LOFT MO\n\n");
    zarnCommandLine().clear();
    ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
    ASSERT_EQ(setShort(L"LOFTNORMALS", 0), RTNORM);
    ASSERT_EQ(setShort(L"LOFTPARAM", 7), RTNORM);
  }

  static void loft(const wchar_t* answers) {
    std::wstring script = L"LOFT ";
    script += answers;
    run(script.c_str());
  }
};

double loftAreaOf(const OdDbObjectId& id) {
  OdDbSurfacePtr surface = OdDbSurface::cast(id.openObject().get());
  double area = -1;
  if (!surface.isNull()) surface->getArea(area);
  return area;
}

size_t numLofts() { return entitiesOf<OdDb3dSolid>().size() + entitiesOf<OdDbLoftedSurface>().size(); }

TEST_F(LoftCommand, TwoCirclesMakeTheFrustumAndDelobjErasesThem) {
  ASSERT_EQ(setShort(L"DELOBJ", 1), RTNORM);
  run(kTwoCircles);
  loft(kPickTwoCircles);
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(solids.front()), kFrustumVolume, 1e-6 * kFrustumVolume);
  const OdGeExtents3d extents = extentsOf(solids.front());
  EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(-4, -4, 0), OdGeTol(1e-6))) << transcript();
  EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(4, 4, 6), OdGeTol(1e-6)));
  EXPECT_TRUE(entitiesOf<OdDbCircle>().empty()) << "DELOBJ 1 erases the sections";
  EXPECT_TRUE(printed(L"选中了 2 个横截面")) << transcript();
  EXPECT_TRUE(printed(L"闭合轮廓创建模式 = 实体")) << transcript();
}

// Every solid the space ever held, erased ones too: a loft built and
// thrown away shows here.
size_t solidsEverPosted() {
  size_t count = 0;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(true, false); !it->done(); it->step())
    if (it->objectId().objectClass() && it->objectId().objectClass()->isDerivedFrom(OdDb3dSolid::desc())) ++count;
  return count;
}

TEST_F(LoftCommand, TheLoftOfTheSectionsAloneIsItsPreviewBuiltOnce) {
  run(kTwoCircles);
  loft(kPickTwoCircles);
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(solids.front()), kFrustumVolume, 1e-6 * kFrustumVolume);
  EXPECT_EQ(solidsEverPosted(), 1u) << "the preview is the loft";
}

// Picking gathers the sections once a pick that makes two or more (their
// check with the one picked), and the preview once more (its check and
// its loft alike); ending on that preview gathers none.
TEST_F(LoftCommand, EachPickGathersTheSectionsForItsCheckAndOnceForThePreview) {
  const struct {
    const char* name;
    const wchar_t* drawing;
    const wchar_t* picks;
    size_t solids;
    size_t surfaces;
    OdUInt64 gatherings;
  } cases[] = {
      {"two circles", kTwoCircles, kPickTwoCircles, 1, 0, 2},
      {"three circles", L"CIRCLE 0,0 4\nCIRCLE 0,0,6 2\nCIRCLE 0,0,10 3\n", L"4,0 2,0 3,0\n\n\n", 1, 0, 4},
      {"a region and a circle", L"CIRCLE 0,0 4\nREGION L\n\nCIRCLE 0,0,6 2\n", kPickTwoCircles, 1, 0, 2},
      // Open sections give a surface in Solid mode.
      {"two lines", L"LINE 20,0,0 30,0,0\n\nLINE 20,5,5 30,5,5\n\n", L"25,0 25,5\n\n\n", 0, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run(L"ERASE ALL\n\n");
    run(c.drawing);
    zarnCommandLine().clear();
    const OdUInt64 before = oddbLoftSectionGatherings();
    loft(c.picks);
    EXPECT_EQ(oddbLoftSectionGatherings() - before, c.gatherings) << transcript();
    ASSERT_EQ(entitiesOf<OdDb3dSolid>().size(), c.solids) << transcript();
    ASSERT_EQ(entitiesOf<OdDbLoftedSurface>().size(), c.surfaces) << transcript();
    if (c.solids == 1) { EXPECT_GT(volumeOf(entitiesOf<OdDb3dSolid>().front()), 0.0); }
  }
}

// The preview that ends the command carries the current properties, as a
// loft built at the end would.
TEST_F(LoftCommand, TheLoftTakesTheCurrentColour) {
  run(kTwoCircles);
  run(L"SETVAR CECOLOR 1\n");
  loft(kPickTwoCircles);
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  OdDb3dSolidPtr solid = OdDb3dSolid::cast(solids.front().openObject().get());
  EXPECT_EQ(solid->colorIndex(), 1) << transcript();
  EXPECT_EQ(solidsEverPosted(), 1u);
}

// Changes one of the drawing's current properties at the option prompt,
// the preview standing: after the preview was made, before the loft ends
// on it. Keeps the preview's id.
class PropertyChangeAtOptions : public KvEdInputContextReactor {
 public:
  explicit PropertyChangeAtOptions(std::function<void()> change) : m_change(std::move(change)) {}
  void beginGetKeyword(const wchar_t*, int, const wchar_t*) override {
    const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
    if (!m_change || solids.size() != 1) return;
    preview = solids.front();
    std::exchange(m_change, nullptr)();
  }
  OdDbObjectId preview;

 private:
  std::function<void()> m_change;
};

// A current property changed after the preview was made: the loft is made
// again and carries it, whichever property it is.
TEST_F(LoftCommand, APropertyChangedAfterThePreviewIsTheLoftsOwn) {
  OdDbObjectId otherLayer;
  {
    OdDbLayerTablePtr table = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    auto* layer = new OdDbLayerTableRecord;
    layer->setName(L"Other");
    otherLayer = table->add(layer);
    layer->close();
  }
  OdCmColor red;
  red.setColorIndex(1);
  const struct {
    const char* name;
    std::function<void()> change;
    std::function<bool(const OdDbEntity&)> carries;
  } cases[] = {
      {"layer", [&] { db()->setCLAYER(otherLayer); }, [&](const OdDbEntity& e) { return e.layerId() == otherLayer; }},
      {"colour", [&] { db()->setCECOLOR(red); }, [](const OdDbEntity& e) { return e.colorIndex() == 1; }},
      {"linetype", [] { db()->setCELTYPE(db()->getLinetypeContinuousId()); },
       [](const OdDbEntity& e) { return e.linetypeId() == db()->getLinetypeContinuousId(); }},
      {"linetype scale", [] { db()->setCELTSCALE(2.5); }, [](const OdDbEntity& e) { return e.linetypeScale() == 2.5; }},
      {"lineweight", [] { db()->setCELWEIGHT(OdDb::kLnWt050); },
       [](const OdDbEntity& e) { return e.lineWeight() == OdDb::kLnWt050; }},
  };
  KvEdInputPointManager* manager = kvDocManagerPtr()->curDocument()->inputPointManager();
  const OdDbObjectId layer0 = db()->getCLAYER();
  const OdCmColor byLayer = db()->getCECOLOR();
  const OdDbObjectId linetype = db()->getCELTYPE();
  const double scale = db()->getCELTSCALE();
  const OdDb::LineWeight weight = db()->getCELWEIGHT();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    db()->setCLAYER(layer0);
    db()->setCECOLOR(byLayer);
    db()->setCELTYPE(linetype);
    db()->setCELTSCALE(scale);
    db()->setCELWEIGHT(weight);
    run(L"ERASE ALL\n\n");
    run(kTwoCircles);
    PropertyChangeAtOptions changer(c.change);
    ASSERT_EQ(manager->addInputContextReactor(&changer), eOk);
    loft(kPickTwoCircles);
    manager->removeInputContextReactor(&changer);
    ASSERT_TRUE(changer.preview.isValid()) << transcript();
    const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
    ASSERT_EQ(solids.size(), 1u) << transcript();
    EXPECT_NE(solids.front(), changer.preview) << "the preview thrown away, the loft made again";
    EXPECT_TRUE(c.carries(*OdDbEntity::cast(solids.front().openObject().get()))) << transcript();
    EXPECT_NEAR(volumeOf(solids.front()), kFrustumVolume, 1e-6 * kFrustumVolume);
  }
}

TEST_F(LoftCommand, DelobjZeroKeepsTheSections) {
  run(kTwoCircles);
  loft(kPickTwoCircles);
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << transcript();
  EXPECT_EQ(entitiesOf<OdDbCircle>().size(), 2u);
}

TEST_F(LoftCommand, SurfaceModeLoftsTwoLinesIntoAStrip) {
  run(L"LINE 20,0,0 30,0,0\n\nLINE 20,5,5 30,5,5\n\n");
  loft(L"MO SU 25,0 25,5\n\n\n");
  const std::vector<OdDbObjectId> surfaces = entitiesOf<OdDbLoftedSurface>();
  ASSERT_EQ(surfaces.size(), 1u) << transcript();
  EXPECT_NEAR(loftAreaOf(surfaces.front()), 50 * std::sqrt(2.0), 1e-6);
  // Closed sections give a surface too while the mode is Surface.
  run(kTwoCircles);
  loft(kPickTwoCircles);
  EXPECT_EQ(entitiesOf<OdDbLoftedSurface>().size(), 2u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
}

TEST_F(LoftCommand, EnterAtTheModeQuestionSetsSolid) {
  loft(L"MO SU\n");
  run(kTwoCircles);
  zarnCommandLine().clear();
  loft(L"MO\n\n4,0 2,0\n\n\n");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDbLoftedSurface>().empty());
}

struct SectionCase {
  const char* name;
  const wchar_t* drawing;  // drawn first
  const wchar_t* answers;  // after LOFT
  size_t solids;           // made by LOFT
  double volume;           // of the one solid
  const wchar_t* message;  // printed, or null
};

std::ostream& operator<<(std::ostream& out, const SectionCase& c) { return out << c.name; }

const SectionCase kSectionCases[] = {
    // The arc would mix open and closed sections: refused, the loft of the circles stays.
    {"ArcAfterCirclesIsRefused", L"CIRCLE 0,0 4\nCIRCLE 0,0,6 2\nARC 20,0 25,5 30,0\n", L"4,0 2,0 20,0\n\n\n", 1,
     56 * kPi, L"选中了 2 个横截面"},
    {"SolidIsNoSectionKind", L"CIRCLE 0,0 4\nCIRCLE 0,0,6 2\nBOX 20,0 25,5 5\n", L"4,0 2,0 20,0\n\n\n", 1, 56 * kPi,
     L"选定横截面的类型无效。"},
    {"PointIsAnApex", L"CIRCLE 0,0 4\nPOINT 0,0,8\n", L"4,0 0,0\n\n\n", 1, 16 * kPi * 8 / 3, nullptr},
    {"OneSectionOnly", L"CIRCLE 0,0 4\n", L"4,0\n\n", 0, 0, L"选中了 1 个横截面\n至少必须选择两个轮廓。"},
    // Sections that meet would fold the loft through itself: the second is
    // refused at its pick, saying why.
    {"CrossingLinesAreRefused", L"LINE 0,0 10,0\n\nLINE 5,-5 5,5\n\n", L"2,0 5,-3\n\n", 0, 0,
     L"\n两个横截面相交。"},
    {"OverlappingCirclesAreRefused", L"CIRCLE 0,0 4\nCIRCLE 2,0 4\n", L"-4,0 6,0\n\n", 0, 0, L"\n两个横截面相交。"},
    {"OptionPromptCross", L"CIRCLE 0,0 4\nCIRCLE 0,0,6 2\n", L"4,0 2,0\n\nC\n", 1, 56 * kPi, nullptr},
    // The settings dialog cancelled asks the option again.
    {"SettingsCancelledAsksAgain", L"CIRCLE 0,0 4\nCIRCLE 0,0,6 2\n", L"4,0 2,0\n\nS\ncancel\n\n", 1, 56 * kPi,
     nullptr},
};

class LoftSections : public LoftCommand, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(LoftSections, GiveTheirLoft) {
  const SectionCase& c = GetParam();
  run(c.drawing);
  const std::vector<OdDbObjectId> before = entitiesOf<OdDb3dSolid>();
  zarnCommandLine().clear();
  loft(c.answers);
  std::vector<OdDbObjectId> solids;
  for (const OdDbObjectId& id : entitiesOf<OdDb3dSolid>())
    if (std::find(before.begin(), before.end(), id) == before.end()) solids.push_back(id);
  ASSERT_EQ(solids.size(), c.solids) << transcript();
  if (c.solids == 1 && c.volume > 0) { EXPECT_NEAR(volumeOf(solids.front()), c.volume, 1e-6 * c.volume); }
  if (c.message) { EXPECT_TRUE(printed(c.message)) << transcript(); }
  EXPECT_TRUE(entitiesOf<OdDbLoftedSurface>().empty());
}

INSTANTIATE_TEST_SUITE_P(Picked, LoftSections, ::testing::ValuesIn(kSectionCases),
                         [](const ::testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

// A section picked a second time (as a user clicks a circle twice) stays
// one section: the selection holds it once, and so does the loft (lofting
// the same section twice brought the host down).
TEST_F(LoftCommand, ASectionPickedTwiceIsOneSection) {
  const struct {
    const wchar_t* sections;
    const wchar_t* picks;
  } cases[] = {
      {kTwoCircles, L"4,0 4,0 2,0\n\n\n"},
      {kTwoCircles, L"4,0 2,0 2,0\n\n\n"},
      // A region is lofted through the curve it is converted to.
      {L"CIRCLE 0,0 4\nREGION L\n\nCIRCLE 0,0,6 2\n", L"4,0 4,0 2,0\n\n\n"},
  };
  for (const auto& c : cases) {
    run(L"ERASE ALL\n\n");
    zarnCommandLine().clear();
    run(c.sections);
    loft(c.picks);
    const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
    ASSERT_EQ(solids.size(), 1u) << transcript();
    EXPECT_NEAR(volumeOf(solids.front()), kFrustumVolume, 1e-6 * kFrustumVolume) << transcript();
    EXPECT_TRUE(printed(L"选中了 2 个横截面")) << transcript();
  }
}

// A section taken out of the selection again is no section: the loft runs
// through the others and DELOBJ leaves it alone.
TEST_F(LoftCommand, SectionRemovedFromTheSelectionIsNotLofted) {
  for (const wchar_t* third : {L"CIRCLE 40,0,12 4\n", L"CIRCLE 40,0,12 4\nREGION L\n\n"}) {
    SCOPED_TRACE(testing::Message() << third);
    run(L"ERASE ALL\n\n");
    ASSERT_EQ(setShort(L"DELOBJ", 1), RTNORM);
    run(L"CIRCLE 0,0 4\nCIRCLE 20,0,6 2\n");
    run(third);
    zarnCommandLine().clear();
    loft(L"4,0 22,0 44,0 R W 35,-5 45,5\n\n\n");
    const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
    ASSERT_EQ(solids.size(), 1u) << transcript();
    EXPECT_NEAR(volumeOf(solids.front()), kFrustumVolume, 1e-6 * kFrustumVolume) << transcript();
    EXPECT_NEAR(extentsOf(solids.front()).maxPoint().z, 6, 1e-6);
    EXPECT_EQ(numEntities(), 2u) << "the third section stays; the two lofted are erased\n" << transcript();
  }
}

TEST_F(LoftCommand, ConvertedSectionsComeAfterThePlainOnes) {
  // Circle A (r 4, z 0), region B (r 3, z 6), circle C (r 2, z 3): lofted
  // A, C, B the ruled solid is two frusta.
  run(L"CIRCLE 0,0 4\nCIRCLE 0,0,6 3\nREGION L\n\nCIRCLE 0,0,3 2\n");
  loft(L"4,0 3,0 2,0\n\n\n");
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  const double frusta = kPi * (16 + 8 + 4) + kPi * (4 + 6 + 9);
  EXPECT_NEAR(volumeOf(solids.front()), frusta, 1e-6 * frusta);
}

TEST_F(LoftCommand, ClosedOptionWithTwoCirclesMakesNoPreview) {
  ASSERT_EQ(setShort(L"LOFTPARAM", 15), RTNORM);
  run(kTwoCircles);
  loft(kPickTwoCircles);
  EXPECT_TRUE(printed(L"闭合选项至少需要三个横截面。")) << transcript();
  EXPECT_TRUE(printed(L"选定的图元无效。")) << transcript();
  EXPECT_EQ(numLofts(), 0u);
}

struct RouteCase {
  const char* name;
  const wchar_t* answers;  // after picking the two circles and ending the selection
  short loftParam;         // 15 closes the loft: no preview of two sections to pick instead
  const wchar_t* message;  // printed, or null
  bool failsTheRun;        // a loft tried and not made, not a pick refused
};

std::ostream& operator<<(std::ostream& out, const RouteCase& c) { return out << c.name; }

// Routes that end without a loft: none is left and the circles and guide stay.
const RouteCase kFailedRoutes[] = {
    {"GuideTheModelerCannotFollow", L"G 2.404163,2.404163\n\n", 7, L"选定的图元无效。", true},
    {"ClosedGuideIsRefusedAtThePick", L"G 2,0\n\n", 15, nullptr, false},
    {"EnterAtTheGuidePrompt", L"G\n", 7, nullptr, false},
    {"PathThatIsASection", L"P 2,0\n", 15, L"不能选择横截面曲线作为路径曲线。", false},
    {"PathThatCrossesItself", L"P 30,0\n", 7, L"\n路径自交。", false},
    {"CancelAtThePathPrompt", L"P", 7, nullptr, false},
    // The line from the small circle's rim outwards never meets the large one.
    {"GuideThatMissesASection", L"G 8,0\n\n", 7, L"\n导向曲线未与每个横截面相交。\n选定的图元无效。", true},
    {"PathThatMissesASection", L"P 8,0\n", 7, L"\n路径未与每个横截面相交。\n选定的图元无效。", true},
};

class LoftFailedRoutes : public LoftCommand, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(LoftFailedRoutes, LeaveNoLoft) {
  const RouteCase& c = GetParam();
  ASSERT_EQ(setShort(L"LOFTPARAM", c.loftParam), RTNORM);
  // A guide from rim to rim across the axis, which the loft cannot bend
  // onto, a path that crosses itself, and a line that meets one circle only.
  run(L"LINE 2.828427,2.828427,0 -1.414214,-1.414214,6\n\nPLINE 30,0 40,10 40,0 30,10\n\n"
      L"LINE 2,0,6 10,0,6\n\n");
  run(kTwoCircles);
  zarnCommandLine().clear();
  std::wstring answers = L"4,0 2,0\n\n";
  answers += c.answers;
  zarnClearQuit();
  loft(answers.c_str());
  EXPECT_EQ(numLofts(), 0u) << transcript();
  EXPECT_EQ(entitiesOf<OdDbCircle>().size(), 2u);
  EXPECT_EQ(entitiesOf<OdDbLine>().size(), 2u);
  if (c.message) { EXPECT_TRUE(printed(c.message)) << transcript(); }
  const auto loftFailed = [](const std::wstring& reason) { return reason.rfind(L"LOFT 未能由选定对象生成", 0) == 0; };
  EXPECT_EQ(std::count_if(zarnRunFailures().begin(), zarnRunFailures().end(), loftFailed), c.failsTheRun ? 1 : 0);
}

// Normals or draft angles at the sections (LOFTNORMALS 2 to 6) are beyond
// the modeler: the loft is refused naming the setting, not the sections,
// on every route that builds one, and the run fails.
TEST_F(LoftCommand, NormalsAtTheSectionsAreRefusedByTheirSetting) {
  const struct {
    const char* name;
    const wchar_t* route;  // after picking the two circles and ending the selection
  } routes[] = {{"cross sections only", L"\n"}, {"guide", L"G 2.12132,2.12132\n\n"}, {"path", L"P 0,0\n"}};
  for (short normals = 2; normals <= 6; ++normals) {
    for (const auto& r : routes) {
      SCOPED_TRACE(testing::Message() << "LOFTNORMALS " << normals << ", " << r.name);
      run(L"ERASE ALL\n\n");
      run(L"LINE 2.828427,2.828427,0 1.414214,1.414214,6\n\nLINE 0,0,0 0,0,6\n\n");
      run(kTwoCircles);
      ASSERT_EQ(setShort(L"LOFTNORMALS", normals), RTNORM);
      zarnCommandLine().clear();
      zarnClearQuit();
      loft((std::wstring(L"4,0 2,0\n\n") + r.route).c_str());
      EXPECT_EQ(numLofts(), 0u) << transcript();
      const std::wstring told = L"LOFTNORMALS 为 " + std::to_wstring(normals) + L"：";
      EXPECT_TRUE(printed(told.c_str())) << transcript();
      EXPECT_FALSE(printed(L"选定的图元无效。")) << transcript();
      EXPECT_EQ(zarnRunFailures().size(), 1u) << transcript();
    }
  }
}

TEST_F(LoftCommand, AGuideAlongTheSideIsFollowed) {
  ASSERT_EQ(setShort(L"DELOBJ", 2), RTNORM);
  // On the ruled frustum's side at 45°.
  run(L"LINE 2.828427,2.828427,0 1.414214,1.414214,6\n\n");
  run(kTwoCircles);
  loft(L"4,0 2,0\n\nG 2.12132,2.12132\n\n");
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(solids.front()), kFrustumVolume, 1e-6 * kFrustumVolume);
  EXPECT_TRUE(entitiesOf<OdDbLine>().empty()) << "DELOBJ 2 erases the guide";
  EXPECT_TRUE(entitiesOf<OdDbCircle>().empty());
}

TEST_F(LoftCommand, SectionPickedAsGuideEndsTheCommand) {
  ASSERT_EQ(setShort(L"LOFTPARAM", 15), RTNORM);
  run(L"LINE 20,0,0 30,0,0\n\nLINE 20,5,5 30,5,5\n\n");
  loft(L"25,0 25,5\n\nG 25,0\n\n");
  EXPECT_TRUE(printed(L"不能选择横截面曲线作为导向曲线。")) << transcript();
  EXPECT_EQ(numLofts(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Routes, LoftFailedRoutes, ::testing::ValuesIn(kFailedRoutes),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

TEST_F(LoftCommand, PathOnAnotherLockedLayerIsDroppedAndAskedAgain) {
  run(L"CIRCLE 50,0 1\nCIRCLE 50,0,10 2\nLINE 50,0,0 50,0,10\n\n");
  {
    OdDbLayerTablePtr table = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    auto* layer = new OdDbLayerTableRecord;
    layer->setName(L"Locked");
    layer->setIsLocked(true);
    const OdDbObjectId layerId = table->add(layer);
    layer->close();
    OdDbEntityPtr line = entitiesOf<OdDbLine>().front().safeOpenObject(OdDb::kForWrite);
    line->setLayer(layerId);
  }
  zarnCommandLine().clear();
  loft(L"51,0 52,0\n\nP 50,0\n");
  EXPECT_EQ(timesPrinted(L"选择路径曲线: "), 2u) << transcript();
  EXPECT_TRUE(printed(L"该对象在锁定的图层上。")) << transcript();
  EXPECT_EQ(numLofts(), 0u);
  EXPECT_EQ(entitiesOf<OdDbLine>().size(), 1u);
}

TEST_F(LoftCommand, TwoFaceRegionIsRefused) {
  run(L"CIRCLE 30,0 2\nCIRCLE 40,0 2\nREGION 32,0 42,0\n\nUNION 32,0 42,0\n\n");
  zarnCommandLine().clear();
  loft(L"32,0\n\n");
  EXPECT_TRUE(printed(L"\n选定的轮廓不能是多面曲面或面域。\n选定的图元无效。"))
      << transcript();
  EXPECT_EQ(numLofts(), 0u);
}

TEST_F(LoftCommand, PathGivesTheFrustumAlongIt) {
  for (short delobj : {1, 2}) {
    SCOPED_TRACE(delobj);
    run(L"ERASE ALL\n\n");
    ASSERT_EQ(setShort(L"DELOBJ", delobj), RTNORM);
    ASSERT_EQ(setShort(L"LOFTNORMALS", 1), RTNORM);
    run(L"CIRCLE 50,0 1\nCIRCLE 50,0,10 2\nLINE 50,0,0 50,0,10\n\n");
    loft(L"51,0 52,0\n\nP 50,0\n");
    const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
    ASSERT_EQ(solids.size(), 1u) << transcript();
    EXPECT_NEAR(volumeOf(solids.front()), 70 * kPi / 3, 1e-5);
    const OdGeExtents3d extents = extentsOf(solids.front());
    EXPECT_NEAR(extents.minPoint().z, 0, 1e-6);
    EXPECT_NEAR(extents.maxPoint().z, 10, 1e-6);
    EXPECT_TRUE(entitiesOf<OdDbCircle>().empty());
    EXPECT_EQ(entitiesOf<OdDbLine>().size(), delobj == 1 ? 1u : 0u) << "DELOBJ 2 erases the path too";
  }
}

// Cancel (the input running out) at each prompt: no loft is left and the
// circles stay.
TEST_F(LoftCommand, CancelAtEachPromptLeavesNoLoft) {
  run(kTwoCircles);
  for (const wchar_t* answers : {L"", L"4,0", L"4,0 2,0", L"4,0 2,0\n\n", L"MO", L"4,0 2,0 MO", L"4,0 2,0\n\nMO"}) {
    SCOPED_TRACE(std::string(answers, answers + wcslen(answers)));
    loft(answers);
    EXPECT_EQ(numLofts(), 0u) << transcript();
    EXPECT_EQ(entitiesOf<OdDbCircle>().size(), 2u);
  }
}

TEST_F(LoftCommand, StartedByAProgramSettingsNeedNoDialogAndDelobjDoesNotAsk) {
  ASSERT_EQ(setShort(L"DELOBJ", -1), RTNORM);
  run(kTwoCircles);
  zarnEditorInput().queue(L"4,0 2,0\n\nS\n");
  ASSERT_TRUE(zarnRunProgramCommand(L"LOFT"));
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDbCircle>().empty()) << "a negative DELOBJ counts as positive without asking";
}

void loftSelectFirst(const std::vector<OdDbObjectId>& ids) {
  AdsName set = {0, 0};
  for (const OdDbObjectId& id : ids) {
    AdsName name = {0, 0};
    oddbGetAdsName(name, id);
    kvedSSAdd(name, set, set);
  }
  ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
  kvedSSFree(set);
}

TEST_F(LoftCommand, PickfirstSetIsLofted) {
  run(kTwoCircles);
  loftSelectFirst(entitiesOf<OdDbCircle>());
  // Taken again through the plain selection, which asks for the objects.
  run(L"LOFT 4,0 2,0\n\n\n");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"选中了 2 个横截面"), 1u) << transcript();
  EXPECT_FALSE(printed(L"按放样次序选择横截面")) << "no section prompt";
}

TEST_F(LoftCommand, PickfirstSetWhoseSelectionIsCancelledMakesNothing) {
  run(kTwoCircles);
  loftSelectFirst(entitiesOf<OdDbCircle>());
  run(L"LOFT ");
  EXPECT_EQ(numLofts(), 0u) << transcript();
  EXPECT_EQ(entitiesOf<OdDbCircle>().size(), 2u);
}

TEST_F(LoftCommand, AngleToStringWritesTheDrawingsAngularUnits) {
  ASSERT_EQ(setShort(L"AUPREC", 4), RTNORM);
  struct Case {
    short aunits;
    const wchar_t* text;
  };
  // 30 degrees in each unit mode; surveyor's units name the bearing from north.
  for (const Case& c : {Case{0, L"30.0000"}, Case{1, L"30d0'0\""}, Case{2, L"33.3333g"}, Case{3, L"0.5236r"},
                        Case{4, L"N 60d0'0\" E"}}) {
    SCOPED_TRACE(c.aunits);
    ASSERT_EQ(setShort(L"AUNITS", c.aunits), RTNORM);
    wchar_t text[256] = {};
    ASSERT_EQ(angleToString(-1, kPi / 6, text), RTNORM);
    EXPECT_EQ(std::wstring(text), c.text);
    ASSERT_EQ(angleToString(0, kPi / 6, text), RTNORM);
    EXPECT_EQ(std::wstring(text), L"30.0000") << "mode 0 is degrees whatever AUNITS";
  }
  wchar_t text[256] = L"kept";
  EXPECT_EQ(angleToString(7, kPi / 6, text), RTERROR);
  EXPECT_EQ(std::wstring(text), L"kept");
  ASSERT_EQ(setShort(L"AUNITS", 0), RTNORM);
  ASSERT_EQ(setShort(L"AUPREC", 0), RTNORM);
}

}  // namespace
