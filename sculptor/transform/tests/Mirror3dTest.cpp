// MIRROR3D typed at the command line: every way to give the plane (three
// points, the plane of a circle, arc or 2D polyline also inside a block,
// a point and its normal, the view, the UCS planes, the last plane of the
// document), refused points and objects with their messages, the
// temporary vector of the three points, and keeping or replacing the
// sources.
#include "TransformTestSupport.h"

#include <host/TemporaryGraphics.h>
#include <kitbase/utils/KvGlobalVarManager.h>
#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbArc.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbCircle.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbVertex.h>

#include <functional>
#include <ostream>

using namespace transformtest;

namespace {

// A square 2D polyline at the elevation, its corners from (60,0) to (70,10).
OdDbObjectId addSquare2dPolyline(double elevation) {
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
  // The height comes from the polyline alone: its vertices keep z = 0, so an elevation of 40 puts
  // the plane at z = 40.
  polyline->setElevation(elevation);
  polyline->setClosed(true);
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  // The polyline joins model space before its vertices, so they are appended to an object that
  // already has its id.
  const OdDbObjectId id = space->appendOdDbEntity(polyline);
  for (const OdGePoint3d& point : {OdGePoint3d(60, 0, 0), OdGePoint3d(70, 0, 0), OdGePoint3d(70, 10, 0),
                                   OdGePoint3d(60, 10, 0)}) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setPosition(point);
    polyline->appendVertex(vertex);
  }
  return id;
}

// A block holding a circle of radius 5 about its origin, facing Z,
// inserted at (100,0,50).
void addNestedCircle() {
  OdDbObjectId blockId;
  {
    // The inner scope closes the block table and the new block before addCircle opens that block
    // by its id.
    OdDbBlockTablePtr blocks = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Ring");
    blockId = blocks->add(block);
  }
  addCircle(OdGePoint3d(0, 0, 0), 5, OdGeVector3d::kZAxis, blockId);
  auto* reference = new OdDbBlockReference;
  reference->setBlockTableRecord(blockId);
  // The insertion carries the circle to the centre (100,0,50), so the pick at (105,0,50) lies on
  // its rim and the plane is z = 50, not the z = 0 of the block's own coordinates.
  reference->setPosition(OdGePoint3d(100, 0, 50));
  append(reference);
}

// Makes the entity the pick-first selection, which the next command takes instead of asking for
// objects. The ASSERT here returns from this helper only; the calling test goes on, with the
// failure recorded.
void selectFirst(const OdDbObjectId& id) {
  AdsName set = {0, 0}, name = {0, 0};
  oddbGetAdsName(name, id);
  // The zeroed set serves both as the set to add to and as the place for the resulting one.
  kvedSSAdd(name, set, set);
  ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
  kvedSSFree(set);
}

// Reads the plane MIRROR3D stored, and is true only when both halves are there; get answers 0 for
// a value it found. The normal is read first, so on false the point may be untouched and neither
// argument should be used.
bool rememberedPlane(OdGePoint3d& point, OdGeVector3d& normal) {
  KvGlobalVarManager* values = KvGlobalVarManager::instancePtr();
  return values && values->get(CString(L"MIRROR3D_LST_PLANE_NORMAL"), normal) == 0 &&
         values->get(CString(L"MIRROR3D_LST_PLANE_PNT"), point) == 0;
}

// The box is a member initializer, so it is made while the fixture is constructed, before SetUp
// runs. Unless a test adds something after it, it is the entity that L selects.
class Mirror3d : public TransformCommand {
 protected:
  void SetUp() override {
    TransformCommand::SetUp();
    // Tests below count the vectors drawn and the redraws, so anything an earlier test left in
    // this process would spoil their numbers.
    zarnClearTemporaryVectors();
  }
  OdDbObjectId box = addBox(OdGePoint3d(0, 0, 0), 10, 20, 30);
};

// The box of 10 x 20 x 30 at the origin mirrored in place (Yes) about the
// plane each way gives.
struct PlaneCase {
  const char* name;
  // Left empty where the drawing needs nothing more. Calling an empty std::function throws, so the
  // test looks before it calls.
  std::function<void()> prepare;
  const wchar_t* answers;  // after the selection, up to the plane
  // The corners expected of the box after mirroring, in world coordinates even where the answers
  // are typed in another UCS.
  OdGePoint3d min, max;
};
// GoogleTest uses this to show a failing parameter by its name.
std::ostream& operator<<(std::ostream& out, const PlaneCase& c) { return out << c.name; }

// For a plane square to an axis at distance d, a coordinate v becomes 2d - v, and the two ends
// change places. ThreePointsWord has the plane x = 20, so 0 to 10 becomes 40 to 30, giving 30 as
// the minimum. EnterAsksForThreePoints has z = 5, so 0 to 30 becomes 10 to -20.
// ZaxisPointAndNormal has the slanted plane x + y = 0, which sends (x, y) to (-y, -x): the box's
// 10 by 20 footprint becomes 20 by 10.
const PlaneCase kPlaneCases[] = {
    {"ThreePointsFromThePrompt", {}, L"0,0,0\n1,0,0\n0,1,0\n", {0, 0, -30}, {10, 20, 0}},
    {"EnterAsksForThreePoints", {}, L"\n0,0,5\n1,0,5\n0,1,5\n", {0, 0, -20}, {10, 20, 10}},
    {"ThreePointsWord", {}, L"3\n20,0,0\n20,1,0\n20,0,1\n", {30, 0, 0}, {40, 20, 30}},
    {"ObjectCircleFacingX", [] { addCircle({50, 0, 0}, 5, OdGeVector3d::kXAxis); }, L"O\n50,5,0\n",
     {90, 0, 0}, {100, 20, 30}},
    {"EntityWordTakesAnArc",
     [] {
       // The upper half circle of radius 5 reaches (50,55,40), where the script picks it. Its
       // plane is z = 40, so the box's heights 0 to 30 become 80 to 50.
       auto* arc = new OdDbArc;
       arc->setCenter(OdGePoint3d(50, 50, 40));
       arc->setRadius(5);
       arc->setStartAngle(0);
       arc->setEndAngle(kPi);
       append(arc);
     },
     L"E\n50,55,40\n", {0, 0, 50}, {10, 20, 80}},
    {"ObjectLightweightPolylineAtItsElevation",
     [] {
       auto* polyline = new OdDbPolyline;
       polyline->addVertexAt(0, OdGePoint2d(60, 0));
       polyline->addVertexAt(1, OdGePoint2d(70, 0));
       // The pick at (65,0,-10) only lies on the segment at this elevation. The plane z = -10
       // sends the heights 0 to 30 to -20 to -50.
       polyline->setElevation(-10);
       append(polyline);
     },
     L"O\n65,0,-10\n", {0, 0, -50}, {10, 20, -20}},
    // The host picks a 2D polyline's segment as its vertex: the polyline's
    // plane all the same.
    {"ObjectVertexOfATwoDPolyline", [] { addSquare2dPolyline(40); }, L"O\n65,0,40\n", {0, 0, 50}, {10, 20, 80}},
    {"ObjectCircleInABlockAsPlaced", [] { addNestedCircle(); }, L"O\n105,0,50\n", {0, 0, 70}, {10, 20, 100}},
    {"ZaxisPointAndNormal", {}, L"Z\n0,0,0\n1,1,0\n", {-20, -10, 0}, {0, 0, 30}},
    {"ViewEnterIsTheOrigin", [] { lookFrom(OdGeVector3d(1, 0, 0)); }, L"V\n\n", {-10, 0, 0}, {0, 20, 30}},
    {"ViewThroughAPoint", [] { lookFrom(OdGeVector3d(0, -1, 0)); }, L"V\n0,-5,0\n", {0, -30, 0}, {10, -10, 30}},
    {"XYEnterIsTheUcsOrigin", {}, L"XY\n\n", {0, 0, -30}, {10, 20, 0}},
    {"YZThroughAPoint", {}, L"YZ\n20,0,0\n", {30, 0, 0}, {40, 20, 30}},
    {"ZXEnter", {}, L"ZX\n\n", {0, -20, 0}, {10, 0, 30}},
    // The UCS planes are the current UCS's.
    {"XYOfARaisedUcs", [] { setUcs({0, 0, 10}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis); }, L"XY\n\n",
     {0, 0, -10}, {10, 20, 20}},
    // Points are read in a UCS turned and moved away from the world, UCS
    // (a, b, c) being world (100 + c, a, b); the view is the world's.
    {"YZOfATurnedUcs", [] { setUcs({100, 0, 0}, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis); }, L"YZ\n5,0,0\n",
     {0, -10, 0}, {10, 10, 30}},
    {"ZaxisInATurnedUcs", [] { setUcs({100, 0, 0}, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis); },
     L"Z\n0,0,0\n0,0,1\n", {190, 0, 0}, {200, 20, 30}},
    {"ViewThroughAPointOfATurnedUcs",
     [] {
       // The typed point 5,0,0 is the world's (100,5,0). Looking along Y the plane is y = 5, and
       // the box's 0 to 20 becomes 10 to -10.
       setUcs({100, 0, 0}, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
       lookFrom(OdGeVector3d(0, -1, 0));
     },
     L"V\n5,0,0\n", {0, -10, 0}, {10, 10, 30}},
    {"ThreePointsOfATurnedUcs", [] { setUcs({100, 0, 0}, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis); },
     L"0,0,-90\n1,0,-90\n0,1,-90\n", {10, 0, 0}, {20, 20, 30}},
    {"UnknownWordAsksAgain", {}, L"QQ\nXY\n\n", {0, 0, -30}, {10, 20, 0}},
};

class Mirror3dPlanes : public Mirror3d, public ::testing::WithParamInterface<PlaneCase> {
 protected:
  void TearDown() override {
    // Several cases leave another UCS current, in which the points of the next case would be read,
    // so it is put back before the base class tears down.
    kvedSetCurrentUCS(ucsBefore);
    Mirror3d::TearDown();
  }
};

TEST_P(Mirror3dPlanes, MirrorTheSourceInPlace) {
  const PlaneCase& c = GetParam();
  // This comes before the box is selected, because it may add objects, set a UCS or turn the view,
  // all of which must stand when the command starts.
  if (c.prepare) c.prepare();
  // With an object added by the case, L would no longer name the box, so the box is handed over as
  // the pick-first set and the script starts at the plane prompt.
  selectFirst(box);
  std::wstring answers = L"MIRROR3D\n";
  answers += c.answers;
  // Yes deletes the source, so one solid must remain. The extents are read through the box's old
  // id, which shows that the same object was changed and not replaced by a copy.
  answers += L"Y\n";
  run(answers.c_str());
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u);
  EXPECT_TRUE(extentsAre(box, c.min, c.max)) << describe(box) << "\n" << transcript();
  OdGePoint3d point;
  OdGeVector3d normal;
  EXPECT_TRUE(rememberedPlane(point, normal)) << "the plane is remembered";
}

// The case names become parts of test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Options, Mirror3dPlanes, ::testing::ValuesIn(kPlaneCases),
                         [](const ::testing::TestParamInfo<PlaneCase>& info) { return info.param.name; });

TEST_F(Mirror3d, EnterAtTheKeepPromptAddsAMirroredCopy) {
  // After L the empty line ends the selection. Then XY, Enter for the UCS origin, and Enter at the
  // keep prompt, which takes its default of No.
  run(L"MIRROR3D L\n\nXY\n\n\n");
  EXPECT_TRUE(printed(L"\n是否删除源对象？[是(Y)/否(N)] <否>: ")) << transcript();
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 2u);
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30))) << "the source stays";
  // Of the two solids the copy is the one that is not the box, whichever order they are listed in.
  const OdDbObjectId copy = solids.front() == box ? solids.back() : solids.front();
  EXPECT_TRUE(extentsAre(copy, OdGePoint3d(0, 0, -30), OdGePoint3d(10, 20, 0))) << describe(copy);
}

// The prompt shows the three-point way as "(3)": the digit takes it at once.
TEST_F(Mirror3d, TheDigitThreeTakesTheThreePointPlane) {
  // The log is cleared so that only this run is counted. One prompt offering the 3points keyword
  // means the digit was accepted at once; a refused answer would bring the prompt a second time.
  zarnClearPromptLog();
  run(L"MIRROR3D L\n\n3\n0,0,0\n1,0,0\n0,1,0\nY\n");
  size_t planePrompts = 0;
  for (const ZarnPromptRecord& record : zarnPromptLog())
    if (record.keywords.find(L"3points") != std::wstring::npos) ++planePrompts;
  EXPECT_EQ(planePrompts, 1u) << transcript();
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, -30), OdGePoint3d(10, 20, 0))) << describe(box) << transcript();
}

TEST_F(Mirror3d, NoAlsoKeepsTheSource) {
  // The YZ plane through the origin sends the box's x range of 0 to 10 to -10 to 0.
  run(L"MIRROR3D L\n\nYZ\n\nN\n");
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 2u) << transcript();
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30)));
  const OdDbObjectId copy = solids.front() == box ? solids.back() : solids.front();
  EXPECT_TRUE(extentsAre(copy, OdGePoint3d(-10, 0, 0), OdGePoint3d(0, 20, 30))) << describe(copy);
}

TEST_F(Mirror3d, RefusedThreePointsAskAgainWithTheirMessages) {
  // The second 0,0,0 is refused, so 1,0,0 becomes the second point. Three third points and Q are
  // then refused without losing the first two, and 0,1,0 completes the plane z = 0.
  run(L"MIRROR3D L\n\n"
      L"0,0,0\n"
      L"0,0,0\n"           // the second on the first
      L"1,0,0\n"
      L"0,0,0\n"           // the third on the first
      L"1,0,0\n"           // the third on the second
      L"2,0,0\n"           // the three on a line
      L"Q\n"               // no point
      L"0,1,0\nY\n");
  EXPECT_EQ(timesPrinted(L"\n第一点与第二点重合。\n"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n第一点与第三点重合。\n三点共线。\n"), 1u);
  EXPECT_EQ(timesPrinted(L"\n第二点与第三点重合。\n三点共线。\n"), 1u);
  // The line's own message, and the line ending both coincidences' texts.
  EXPECT_EQ(timesPrinted(L"\n三点共线。\n"), 3u);
  // Searched without its line breaks the text still comes three times, so it was not printed in
  // some other setting as well.
  EXPECT_EQ(timesPrinted(L"三点共线。"), 3u);
  EXPECT_EQ(timesPrinted(L"\n无效输入。\n"), 1u);
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, -30), OdGePoint3d(10, 20, 0))) << describe(box);
}

TEST_F(Mirror3d, TheFirstTwoPointsShowATemporaryVectorUntilTheThird) {
  run(L"MIRROR3D L\n\n0,0,0\n5,0,0\n0,5,0\nY\n");
  // The log keeps every vector that was drawn, while zarnTemporaryVectors holds those still
  // showing. One in the log and none showing means that it was drawn and then removed.
  const std::vector<ZarnTemporaryVector>& drawn = zarnTemporaryVectorLog();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].colour, 8);
  // The vector's ends are plain arrays of three numbers, made into points here for the comparison.
  EXPECT_EQ(OdGePoint3d(drawn[0].from[0], drawn[0].from[1], drawn[0].from[2]), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(OdGePoint3d(drawn[0].to[0], drawn[0].to[1], drawn[0].to[2]), OdGePoint3d(5, 0, 0));
  EXPECT_TRUE(zarnTemporaryVectors().empty()) << "taken away by the redraw";
  EXPECT_EQ(zarnRedrawCount(), 1);
}

TEST_F(Mirror3d, ACancelAtTheThirdPointAlsoTakesTheVectorAway) {
  // The input runs out after the second point, when the vector is already on the screen. The
  // command must clean it up without the third point, and store no plane.
  run(L"MIRROR3D L\n\n0,0,0\n5,0,0\n");
  EXPECT_EQ(zarnTemporaryVectorLog().size(), 1u);
  EXPECT_TRUE(zarnTemporaryVectors().empty());
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30)));
  OdGePoint3d point;
  OdGeVector3d normal;
  EXPECT_FALSE(rememberedPlane(point, normal));
}

TEST_F(Mirror3d, CoincidentNormalPointIsAskedAgain) {
  // Q is refused as the point on the plane and 0,0,0 is taken. The same point again gives no
  // direction and is refused, and 0,0,1 then makes Z the normal.
  run(L"MIRROR3D L\n\nZ\nQ\n0,0,0\n0,0,0\n0,0,1\nY\n");
  EXPECT_EQ(timesPrinted(L"\n两点重合。"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n无效输入。\n"), 1u) << "no point on the plane";
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, -30), OdGePoint3d(10, 20, 0))) << describe(box);
}

TEST_F(Mirror3d, APickFirstSetIsUsedUpByTheCommandThatTookIt) {
  selectFirst(box);
  // The first command goes straight to the plane, x = 20, and mirrors the box to 30 to 40. The
  // second finds no pick-first set left, so it prints the selection prompt, the only one in the
  // transcript, and ends there as the input does.
  run(L"MIRROR3D\nYZ\n20,0,0\nY\nMIRROR3D\n");
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(30, 0, 0), OdGePoint3d(40, 20, 30))) << describe(box) << transcript();
  EXPECT_EQ(timesPrinted(L"\n选择对象: "), 1u) << "the second asks: " << transcript();
}

TEST_F(Mirror3d, RefusedObjectsAndTheirMessages) {
  add3dPolyline();
  addLine(OdGePoint3d(80, 0, 0), OdGePoint3d(90, 0, 0));
  selectFirst(box);
  // The first pick falls on the 3D polyline, the second on the line, the third on nothing, and
  // each is refused with its own message.
  run(L"MIRROR3D\nO\n55,0,2.5\n85,0,0\n200,200\n");
  EXPECT_EQ(timesPrinted(L"\n需要二维多段线。"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n所拾取对象的类型不正确。"), 1u);
  EXPECT_EQ(timesPrinted(L"\n未拾取对象。"), 1u);
  // Three refused picks and a fourth prompt at which the input runs out.
  EXPECT_EQ(timesPrinted(L"\n选择圆、圆弧或二维多段线线段: "), 4u) << "picked until cancelled";
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30)));
}

TEST_F(Mirror3d, APolygonMeshIsRefusedAsNoTwoDPolyline) {
  // Spaces end the answers here as Enter does. The first two vertices, (60,0,0) and (60,10,0),
  // span the edge that is picked below at (60,5,0).
  run(L"3DMESH 2 2 60,0,0 60,10,0 70,0,0 70,10,0\n");
  selectFirst(box);
  run(L"MIRROR3D\nO\n60,5,0\n200,200\n");
  EXPECT_EQ(timesPrinted(L"\n需要二维多段线。"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n所拾取对象的类型不正确。"), 0u);
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30)));
}

TEST_F(Mirror3d, LastIsThePlaneOfThisDocument) {
  // The first L has no plane to take and is refused, and the prompt stays for XY. Through z = 5
  // the heights 0 to 30 become 10 to -20.
  run(L"MIRROR3D L\n\nL\nXY\n0,0,5\nY\n");
  EXPECT_EQ(timesPrinted(L"\n之前没有使用平面。"), 1u) << "nothing used before";
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, -20), OdGePoint3d(10, 20, 10))) << describe(box);
  OdGePoint3d point;
  OdGeVector3d normal;
  ASSERT_TRUE(rememberedPlane(point, normal));
  EXPECT_NEAR(point.z, 5.0, 1e-9);
  EXPECT_TRUE(normal.isParallelTo(OdGeVector3d::kZAxis));

  // Last takes z = 5 again, and mirroring twice about one plane brings the box back to where it
  // began.
  run(L"MIRROR3D L\n\nL\nY\n");
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30))) << "mirrored back";

  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* first = documents->curDocument();
  documents->newDocument(L"Drawing2.dwg");
  // The refusal was already printed once in the first document, so the transcript is emptied
  // before it is counted here.
  zarnCommandLine().clear();
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  run(L"MIRROR3D L\n\nL\n");
  EXPECT_EQ(timesPrinted(L"\n之前没有使用平面。"), 1u) << "another document has none";
  // Goes back to the document the test began in, so the fixture's teardown finds it current.
  documents->activateDocument(first);
}

// A cone of radius 3 and height 12 standing on (20,0,0): 36 pi, its
// centroid a quarter up. Mirrored in place or as a copy it keeps its
// volume, outside out, and its centroid is mirrored with it.
TEST_F(Mirror3d, AMirroredSolidKeepsItsVolumeAndMirrorsItsCentroid) {
  OdDbObjectId cone;
  {
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    ASSERT_EQ(solid->createFrustum(12, 3, 3, 0), eOk);
    // The new cone is centred on the origin and reaches from z = -6 to 6, so raising it by 6
    // stands it on z = 0.
    solid->transformBy(OdGeMatrix3d::translation(OdGeVector3d(20, 0, 6)));
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    cone = space->appendOdDbEntity(solid);
  }
  // Uses EXPECT because ASSERT returns without a value and cannot be used in a lambda that returns
  // one.
  const auto centroidOf = [](const OdDbObjectId& id) {
    OdDb3dSolidPtr solid = OdDb3dSolid::cast(id.openObject().get());
    double volume = 0, moments[3], products[3], principal[3], radii[3];
    OdGePoint3d centroid;
    OdGeVector3d axes[3];
    OdGeExtents3d extents;
    EXPECT_EQ(solid->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents), eOk);
    return centroid;
  };
  const double volume = 36 * kPi;
  ASSERT_NEAR(volumeOf(cone), volume, 1e-6);
  ASSERT_TRUE(centroidOf(cone).isEqualTo(OdGePoint3d(20, 0, 3), OdGeTol(1e-6)));

  // In place about the plane x = z through the origin, then a copy about
  // the XY plane.
  run(L"MIRROR3D L\n\n0,0,0\n0,1,0\n1,0,1\nY\n");
  // Mirroring about x = z swaps the two coordinates and leaves y alone, so the centroid (20,0,3)
  // goes to (3,0,20).
  EXPECT_NEAR(volumeOf(cone), volume, 1e-6) << transcript();
  EXPECT_TRUE(centroidOf(cone).isEqualTo(OdGePoint3d(3, 0, 20), OdGeTol(1e-6)));

  run(L"MIRROR3D L\n\nXY\n\n\n");
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  // The box, the cone and the cone's copy. L took the cone, as it was made after the box.
  ASSERT_EQ(solids.size(), 3u) << transcript();
  OdDbObjectId copy;
  for (const OdDbObjectId& id : solids)
    if (id != box && id != cone) copy = id;
  EXPECT_TRUE(centroidOf(cone).isEqualTo(OdGePoint3d(3, 0, 20), OdGeTol(1e-6))) << "the source stays";
  EXPECT_NEAR(volumeOf(copy), volume, 1e-6);
  EXPECT_TRUE(centroidOf(copy).isEqualTo(OdGePoint3d(3, 0, -20), OdGeTol(1e-6)));
}

TEST_F(Mirror3d, CancelsChangeNothing) {
  run(L"MIRROR3D\n");
  run(L"MIRROR3D L\n\n");
  // The plane has been given in full by now, yet it must not be stored: only a command that goes
  // through leaves one behind.
  run(L"MIRROR3D L\n\nXY\n\n");  // cancelled at the keep prompt
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u);
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30)));
  OdGePoint3d point;
  OdGeVector3d normal;
  EXPECT_FALSE(rememberedPlane(point, normal)) << "no plane remembered";
}

}  // namespace
