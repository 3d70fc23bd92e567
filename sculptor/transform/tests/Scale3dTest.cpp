// 3DSCALE typed at the command line: the pick-first set, the factor typed
// or dragged, Copy, Reference with its lengths remembered per document, a
// factor too small refused, and a layout viewport that keeps its scale
// while its frame grows.
#include "TransformTestSupport.h"

#include <sculptor/transform/Scale3dCommand.h>

#include <host/LayoutManager.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbViewport.h>

#include <cwchar>
#include <ostream>
#include <string>

using namespace transformtest;

namespace {

// Fixture for the 3DSCALE tests: each test starts with a box of its own and types a whole command
// as one script. In these scripts L answers the selection prompt with the object added last, the
// following empty line ends the selection, and the remaining lines answer the base point and
// factor prompts. A test that adds another object before running L therefore scales that object
// and not the box.
class Scale3d : public TransformCommand {
 protected:
  // Added while the fixture is constructed, so it exists before SetUp and is the first solid of
  // the drawing. It spans 0,0,0 to 10,20,30, the extents expected wherever a command must change
  // nothing.
  OdDbObjectId box = addBox(OdGePoint3d(0, 0, 0), 10, 20, 30);
};

// The base point 10,0,0 lies on the face x = 10, so that face stays and the opposite one moves to
// 10 + (0 - 10) * 2 = -10. Y and Z start at the base point's 0 and simply double.
TEST_F(Scale3d, AFactorScalesAboutTheBasePoint) {
  run(L"3DSCALE L\n\n10,0,0\n2\n");
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(-10, 0, 0), OdGePoint3d(10, 40, 60))) << describe(box) << transcript();
  EXPECT_NEAR(remembered(L"LAST_FACTOR"), 2, 1e-12);
}

// A point given at the factor prompt counts by its distance from the base point: 3,0,0 lies 3 from
// 0,0,0, hence the factor 3.
TEST_F(Scale3d, TheFactorCanBeDragged) {
  run(L"3DSCALE L\n\n0,0,0\n~1,0,0 3,0,0\n");
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(30, 60, 90))) << describe(box);
}

TEST_F(Scale3d, APickFirstSetIsCountedAndTakenAsItIs) {
  const OdDbObjectId a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId b = addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
  // The zero name goes in as the set to add to and comes back as the result, so the same variable
  // carries the growing set through the loop.
  AdsName set = {0, 0};
  for (const OdDbObjectId& id : {a, b, box}) {
    AdsName name = {0, 0};
    oddbGetAdsName(name, id);
    kvedSSAdd(name, set, set);
  }
  ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
  // Freed before the command runs: the three objects have to come from the pick-first set, not
  // from this name.
  kvedSSFree(set);
  // No selection is typed: the first answer is already the base point, so a command that still
  // asked for objects would take 0,0,0 for a selection.
  run(L"3DSCALE\n0,0,0\n3\n");
  EXPECT_TRUE(printed(L"\n找到 3 个")) << transcript();
  EXPECT_EQ(endOf(a), OdGePoint3d(3, 0, 0));
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(30, 60, 90)));
  resbuf* pickFirst = nullptr;
  kvedSSGetFirst(nullptr, &pickFirst);
  EXPECT_EQ(pickFirst, nullptr) << "the pick-first set is cleared";
}

// The factor is new length over reference length, 5 / 2 = 2.5. The second run takes every default:
// the reference length is offered as 1 again, not the 2 typed before, while the new length 5 is
// remembered, so the factor is 5 / 1. It applies to the box already scaled, 25 * 5 = 125.
TEST_F(Scale3d, AReferenceOfTwoAndANewLengthOfFiveScaleByTwoAndAHalf) {
  run(L"3DSCALE L\n\n0,0,0\nR\n2\n5\n");
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(25, 50, 75))) << describe(box);
  EXPECT_NEAR(remembered(L"LAST_FACTOR"), 2.5, 1e-12);
  EXPECT_NEAR(remembered(L"LAST_NEWLEN"), 5, 1e-12);
  // Cleared so that the prompts looked for below can come from the second run alone.
  zarnCommandLine().clear();
  run(L"3DSCALE L\n\n0,0,0\nR\n\n\n");
  EXPECT_TRUE(printed(L"\n指定比例因子或 [复制(C)/参照(R)] <2.5000>: ")) << transcript();
  EXPECT_TRUE(printed(L"\n指定参照长度 <1.0000>: "));
  EXPECT_TRUE(printed(L"\n指定新的长度或 [点(P)] <5.0000>: "));
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(125, 250, 375))) << "1 to 5";
}

// Enter takes the reference length 1, and the points 0,0 and 3,4 lie 5 apart, so the factor is 5
// and that distance is remembered as if it had been typed.
TEST_F(Scale3d, TheNewLengthMayBeTwoPoints) {
  run(L"3DSCALE L\n\n0,0,0\nR\n\nP\n0,0\n3,4\n");
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(50, 100, 150))) << describe(box);
  EXPECT_NEAR(remembered(L"LAST_NEWLEN"), 5, 1e-12);
}

// The base point is a UCS point; lengths are the same in any UCS. UCS
// (a, b, c) is world (100 + c, a, b).
TEST_F(Scale3d, TheBasePointIsReadInATurnedUcs) {
  setUcs(OdGePoint3d(100, 0, 0), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
  const struct {
    const wchar_t* script;
    // The second case reaches its factor through a distance in the UCS: 0,0 to 0,3,4 is 5 long
    // against the default reference length of 1.
    double factor;
  } cases[] = {{L"3DSCALE L\n\n0,0,0\n2\n", 2}, {L"3DSCALE L\n\n0,0,0\nR\n\nP\n0,0\n0,3,4\n", 5}};
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.script, test.script + wcslen(test.script)));
    // A fresh box for each case, so that L finds an unscaled one and the cases do not multiply.
    const OdDbObjectId scaled = addBox(OdGePoint3d(0, 0, 0), 10, 20, 30);
    run(test.script);
    const double k = test.factor;
    // The base point typed as 0,0,0 is world 100,0,0, so a world x goes to 100 + (x - 100) * k.
    // For k = 2 the box's 0 and 10 become -100 and -80.
    EXPECT_TRUE(extentsAre(scaled, OdGePoint3d(100 - 100 * k, 0, 0), OdGePoint3d(100 - 90 * k, 20 * k, 30 * k)))
        << describe(scaled) << transcript();
  }
  setUcs(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
}

// The limit holds for a typed factor and for a quotient alike: the second run asks for 1 / 1e12 =
// 1e-12. The command line is not cleared in between, so the count of messages goes from 1 to 2.
TEST_F(Scale3d, AFactorTooSmallIsRefused) {
  run(L"3DSCALE L\n\n0,0,0\n0.0000000001\n");
  EXPECT_EQ(timesPrinted(L"\n忽略极小的比例因子。"), 1u) << transcript();
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30)));
  EXPECT_EQ(remembered(L"LAST_FACTOR"), 0.0) << "nothing remembered";
  run(L"3DSCALE L\n\n0,0,0\nR\n1000000000000\n1\n");
  EXPECT_EQ(timesPrinted(L"\n忽略极小的比例因子。"), 2u) << transcript();
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30)));
}

// A factor that would carry the objects past the range of the numbers a
// drawing holds is refused: nothing is scaled or copied, nothing remembered.
struct HugeFactorCase {
  // Shown in failure messages and used as the test's name suffix, so it must be unique and made of
  // letters and digits.
  const char* name;
  const wchar_t* answers;  // after the base point
};
std::ostream& operator<<(std::ostream& out, const HugeFactorCase& c) { return out << c.name; }

// A double ends near 1.8e308. A factor of 1e308 carries the box's 20 and 30 past it, and 1e300 /
// 1e-300 is infinite before it meets a point.
const HugeFactorCase kHugeFactors[] = {
    {"Typed", L"1e308\n"},
    {"ForACopy", L"C\n1e308\n"},
    {"ByReference", L"R\n1e-300\n1e300\n"},
    // Too large for the selection to apply, also where the points would stay finite.
    {"TooLargeToApply", L"1e200\n"},
};

// Adds the parameter to Scale3d, so each case has the fixture's box as the object to refuse.
class Scale3dHugeFactor : public Scale3d, public ::testing::WithParamInterface<HugeFactorCase> {};

TEST_P(Scale3dHugeFactor, IsRefused) {
  const std::wstring answers = std::wstring(L"3DSCALE L\n\n0,0,0\n") + GetParam().answers;
  run(answers.c_str());
  EXPECT_EQ(timesPrinted(L"\n忽略比例因子：对象将超出图形的范围。"), 1u) << transcript();
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30))) << describe(box);
  // Matters for the case with C: the refusal must not leave a copy behind on top of the source.
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << "no copy";
  EXPECT_EQ(remembered(L"LAST_FACTOR"), 0.0) << "nothing remembered";
}

INSTANTIATE_TEST_SUITE_P(Factors, Scale3dHugeFactor, ::testing::ValuesIn(kHugeFactors),
                         [](const ::testing::TestParamInfo<HugeFactorCase>& info) { return info.param.name; });

// The factor remembered from a small object is refused for a far one.
TEST_F(Scale3d, ARememberedFactorTooLargeForTheseObjectsIsRefused) {
  const OdDbObjectId near = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // Accepted here, since the line reaches no further than 1e150; this run is what puts the factor
  // into memory.
  run(L"3DSCALE L\n\n0,0,0\n1e150\n");
  // Divided by 1e150 first, which makes the tolerance a relative one.
  EXPECT_NEAR(endOf(near).x / 1e150, 1.0, 1e-9) << transcript();
  const OdDbObjectId far = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1e160, 0, 0));
  // Enter takes the remembered 1e150, and L picks the far line: 1e160 * 1e150 = 1e310 does not fit
  // a double. The limit thus depends on the objects as well as on the factor.
  run(L"3DSCALE L\n\n0,0,0\n\n");
  EXPECT_EQ(timesPrinted(L"\n忽略比例因子：对象将超出图形的范围。"), 1u) << transcript();
  EXPECT_EQ(endOf(far).x, 1e160);
}

TEST_F(Scale3d, CopyKeepsTheSourceAndScalesACopy) {
  run(L"3DSCALE L\n\n0,0,0\nC\n2\n");
  EXPECT_TRUE(printed(L"缩放一组选定对象。"));
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  // An ASSERT, because the lines below index both solids: the source comes first, the copy after
  // it.
  ASSERT_EQ(solids.size(), 2u);
  EXPECT_TRUE(extentsAre(solids[0], OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30)));
  EXPECT_TRUE(extentsAre(solids[1], OdGePoint3d(0, 0, 0), OdGePoint3d(20, 40, 60))) << describe(solids[1]);
}

TEST_F(Scale3d, EnterInANewDocumentScalesByOne) {
  run(L"3DSCALE L\n\n0,0,0\n\n");
  EXPECT_TRUE(printed(L"<1.0000>: "));
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30)));
}

// Each script stops at a later prompt: during the selection, at the base point, at the factor and
// at the reference length. Running out of input cancels the command there.
TEST_F(Scale3d, ACancelScalesNothing) {
  for (const wchar_t* answers : {L"3DSCALE L\n", L"3DSCALE L\n\n", L"3DSCALE L\n\n0,0,0\n", L"3DSCALE L\n\n0,0,0\nR\n"})
    run(answers);
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30)));
}

// A viewport scaled by 2 about its lower left corner: its frame doubles, its
// custom scale stays 2, and the model point at that corner stays there.
TEST_F(Scale3d, ALayoutViewportKeepsItsScaleAndTheModelItsPlace) {
  ASSERT_EQ(kvdbLayoutManager()->setCurrentLayout(L"Layout1"), eOk);
  OdDbObjectId viewportId;
  {
    // The block closes the paper space record and the viewport at its end, so the command can open
    // the viewport for writing.
    OdDbBlockTableRecordPtr paper = db()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(200, 100, 0));
    viewport->setWidth(40);
    viewport->setHeight(20);
    viewport->setViewCenter(OdGePoint2d(7, 3));
    // At scale 2 the 40 by 20 frame shows 20 by 10 model units about 7,3, so the model point at
    // its lower left corner is -3,-2.
    ASSERT_EQ(viewport->setCustomScale(2), eOk);
    viewportId = paper->appendOdDbEntity(viewport);
  }
  // The window encloses the whole frame, 180..220 by 90..110, and 180,90 is its lower left corner.
  // The answers are queued and the command object run directly, which gives the test its return
  // value.
  zarnEditorInput().queue(L"W 150,50 250,150\n\n180,90\n2\n");
  CKv3dScaleCmd command;
  EXPECT_EQ(command.execute(), RTNORM) << transcript();
  OdDbViewportPtr viewport = viewportId.safeOpenObject();
  EXPECT_DOUBLE_EQ(viewport->width(), 80);
  EXPECT_DOUBLE_EQ(viewport->height(), 40);
  EXPECT_TRUE(viewport->centerPoint().isEqualTo(OdGePoint3d(220, 110, 0)));
  EXPECT_NEAR(viewport->customScale(), 2, 1e-12);
  // The 80 by 40 frame at scale 2 shows 40 by 20 model units. With -3,-2 still at the corner, the
  // centre is -3 + 20, -2 + 10.
  EXPECT_TRUE(viewport->viewCenter().isEqualTo(OdGePoint2d(17, 8), OdGeTol(1e-9)))
      << viewport->viewCenter().x << "," << viewport->viewCenter().y;
  // Closed before the layout is switched back, so no viewport is held open across the change.
  viewport.release();
  ASSERT_EQ(kvdbLayoutManager()->setCurrentLayout(L"Model"), eOk);
}

}  // namespace
