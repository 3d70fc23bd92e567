// SOLIDEDIT's Edge level: the edge pick loop with its add and remove
// modes, their Undo and its refusals; Escape taking the highlight off;
// copies of line, arc and circle edges; edge colours through a saved and
// reopened drawing.
#include "SolidEditTestSupport.h"

#include <sculptor/frame/tests/BoxTestSupport.h>

#include <kitbase/ui/KvSelectMessageboxDlg.h>
#include <mfc/UserInput.h>
#include <mfc/WinStyles.h>
#include <kitbase/utils/SystemVariables.h>
#include <spacekit/RxCmdManager.h>
#include <testing/TestSupport.h>
#include <win32/Utf16.h>

#include <host/Views.h>

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDatabaseReactor.h>
#include <drawing/RxObjectImpl.h>
#include <drawing/DbHostAppServices.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace soliedittest;

namespace {

// SOLIDEDIT run as the host runs it, so that keywords typed while picking
// reach it through the selection's callback.
int solideditRunning(const wchar_t* answers) {
  zarnEditorInput().queue(answers);
  CJwSolidEditCmd command;
  // The manager gets the address of a local object, so the command has to be registered before it
  // executes and taken out again before this function returns.
  RxCmdManager::instance().addCmdInst(&command);
  const int status = command.execute();
  RxCmdManager::instance().removeCmdInst(&command);
  return status;
}

// The highlighted edges of a solid, each named by the x,y of its middle.
std::vector<std::string> highlightedEdges(const OdDbObjectId& id) {
  std::vector<std::string> names;
  OdDb3dSolidPtr solid = OdDb3dSolid::cast(id.openObject().get());
  // An object that cannot be opened as a solid gives an empty list, the same as a solid with
  // nothing highlighted.
  if (solid.isNull())
    return names;
  for (const OdDbFullSubentPath& path : solid->highlightedSubents()) {
    OdDbLinePtr line = OdDbLine::cast(solid->subentPtr(path).get());
    // A curved edge is listed as "?" and not skipped, so that a check for no highlight still fails
    // on it.
    if (line.isNull()) {
      names.push_back("?");
      continue;
    }
    // The edge from 0,0,10 to 0,10,10 has its middle at 0,5,10 and is named "0,5". The z is left
    // out, so a top edge and the bottom edge below it share a name.
    const OdGePoint3d middle = line->startPoint() + (line->endPoint() - line->startPoint()) / 2;
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g", middle.x, middle.y);
    names.push_back(text);
  }
  return names;
}

std::vector<OdDbObjectId> liveCurves() { return entitiesOf<OdDbCurve>(); }

// The edge pick loop on the box 0..10 (its top edges picked at 0,5, 5,0
// and 10,5 in the plan view), a box 20..30 beside it and a line below.
struct PickCase {
  const char* name;
  const wchar_t* picks;                 // after "Edge", "Copy"; then the input runs out
  std::vector<std::string> highlighted;  // when it runs out
  // Exact counts; 0 means the message must not appear at all.
  std::vector<std::pair<const wchar_t*, size_t>> messages;
};

std::ostream& operator<<(std::ostream& out, const PickCase& c) { return out << c.name; }

class SolidEditEdgePick : public SolidEdit, public ::testing::WithParamInterface<PickCase> {};

// The highlight can be seen only while the command still waits for a pick, so it is read from the
// line source, which is called when the queued picks are used up. After the command has ended, the
// same solid must show no trace of the picking.
TEST_P(SolidEditEdgePick, CollectsAndEscapeLeavesTheSolidAsItWas) {
  const PickCase& c = GetParam();
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId other = addBox({20, 0, 0}, {30, 10, 10});
  addLine({-5, -5, 0}, {-1, -5, 0});
  std::vector<std::string> atTheEnd;
  bool ran = false;
  zarnEditorInput().setLineSource([&](std::wstring&) {
    // Only the first call counts, since the cancelled command may already have taken the highlight
    // off by a later one. Returning false means no input, which the command takes as Escape.
    if (!ran)
      atTheEnd = highlightedEdges(box);
    ran = true;
    return false;
  });
  const std::wstring answers = std::wstring(L"Edge\nCopy\n") + c.picks;
  EXPECT_EQ(solideditRunning(answers.c_str()), RTCAN) << transcript();
  // The callback refers to locals of this test, so it must be removed before they go out of scope.
  zarnEditorInput().setLineSource(nullptr);
  EXPECT_EQ(atTheEnd, c.highlighted) << transcript();
  for (const auto& [text, times] : c.messages)
    EXPECT_EQ(timesPrinted(text), times) << transcript();
  // Escape: nothing highlighted, nothing made, the solids as they were.
  EXPECT_TRUE(highlightedEdges(box).empty());
  EXPECT_FALSE(isHighlighted(box));
  EXPECT_TRUE(highlightedEdges(other).empty());
  // The one curve is the line added above; no edge copy has joined it.
  EXPECT_EQ(liveCurves().size(), 1u);
  EXPECT_NEAR(volumeOf(box), 1000, 1e-9);
  EXPECT_EQ(faceCountOf(box), 6);
}

// The two prompts differ in their last keyword, Remove or Add, so counting them shows which mode
// the loop was in.
const wchar_t kSelectPrompt[] = L"\n选择边或 [放弃(U)/删除(R)]: ";
const wchar_t kRemovePrompt[] = L"\n删除边或 [放弃(U)/添加(A)]: ";
const wchar_t kNoEdges[] = L"未完成边选择。";

// A prompt is printed before each answer and once more when the picks run out, so one edge gives
// 2. AddAfterRemove gives 5 select prompts: before 0,5, before 5,0, before R, after A and after
// 10,5. In remove mode Undo brings the removed edge back, and the message is expected there
// although edges are still collected.
INSTANTIATE_TEST_SUITE_P(
    Loop, SolidEditEdgePick,
    ::testing::Values(
        PickCase{"OneEdge", L"0,5\n", {"0,5"}, {{kSelectPrompt, 2}}},
        PickCase{"ARepeatedEdgeOnce", L"0,5\n5,0\n0,5\n", {"0,5", "5,0"}, {}},
        PickCase{"UndoDropsTheLast", L"0,5\n5,0\nU\n", {"0,5"}, {{kNoEdges, 0}}},
        PickCase{"UndoToNoneSaysSoEachTime", L"0,5\nundo\nU\n", {}, {{kNoEdges, 2}}},
        PickCase{"RemoveTypedSwitchesThePrompt", L"0,5\n5,0\nR\n5,0\n", {"0,5"}, {{kRemovePrompt, 2}}},
        PickCase{"UndoInRemoveModeCollectsAgain", L"0,5\n5,0\nR\n5,0\nU\n", {"0,5", "5,0"}, {{kNoEdges, 1}}},
        PickCase{"UndoWithNothingRemoved", L"0,5\nR\nU\n", {"0,5"}, {{kNoEdges, 1}}},
        PickCase{"AddAfterRemove", L"0,5\n5,0\nR\n5,0\nA\n10,5\n", {"0,5", "10,5"}, {{kSelectPrompt, 5}}},
        PickCase{"AnEdgeOfASecondSolid", L"0,5\n25,0\n5,0\n", {"0,5", "5,0"},
                 {{L"\n请在原先选择的实体上选择一条边。", 1}}},
        PickCase{"NotASolid", L"-3,-5\n0,5\n", {"0,5"}, {{L"\n必须选择三维实体。", 1}}}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.name; });

TEST_F(SolidEdit, EnterHandsTheCollectedEdgesToCopy) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  // Three edges are collected and the third is removed again, so the Enter hands over two. The
  // points 0,0,0 and 0,0,20 then move the copies up by 20.
  EXPECT_EQ(solideditRunning(L"Edge\nCopy\n0,5\n5,0\n10,5\nR\n10,5\n\n0,0,0\n0,0,20\neXit\neXit\n"), RTNONE)
      << transcript();
  std::vector<std::string> middles;
  for (const OdDbObjectId& id : liveCurves()) {
    OdDbLinePtr line = OdDbLine::cast(id.openObject().get());
    ASSERT_FALSE(line.isNull());
    EXPECT_NEAR(line->startPoint().distanceTo(line->endPoint()), 10, 1e-9);
    // The edges picked in the plan view are those of the top at z 10, and 10 + 20 = 30.
    EXPECT_NEAR(line->startPoint().z, 30, 1e-9);
    EXPECT_NEAR(line->endPoint().z, 30, 1e-9);
    const OdGePoint3d middle = line->startPoint() + (line->endPoint() - line->startPoint()) / 2;
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g", middle.x, middle.y);
    middles.push_back(text);
  }
  // The copies come in the order of the picks, and the removed edge at 10,5 is not among them.
  EXPECT_EQ(middles, (std::vector<std::string>{"0,5", "5,0"}));
  EXPECT_TRUE(highlightedEdges(box).empty());
  EXPECT_NEAR(volumeOf(box), 1000, 1e-9);

  // Undo at the edge prompt takes both copies back at once.
  EXPECT_EQ(solideditRunning(L"Edge\nCopy\n0,5\n\n0,0,0\n0,0,20\nUndo\neXit\neXit\n"), RTNONE) << transcript();
  // The two lines of the first run remain; the copy made and undone in this run is gone.
  EXPECT_EQ(liveCurves().size(), 2u);
}

TEST_F(SolidEdit, EnterWithoutEdgesAsksForTheOptionAgain) {
  addBox({0, 0, 0}, {10, 10, 10});
  EXPECT_EQ(solideditRunning(L"Edge\nCopy\n\neXit\neXit\n"), RTNONE) << transcript();
  // Once on entering the Edge level and once after the empty pick, which returns to this prompt
  // without asking for a base point.
  EXPECT_EQ(timesPrinted(L"\n输入边编辑选项 [复制(C)/着色(L)/放弃(U)/退出(X)] <退出>: "), 2u) << transcript();
  EXPECT_TRUE(liveCurves().empty());
  EXPECT_EQ(solideditRunning(L"Edge\nU\n\n\n"), RTNONE) << "Undo without edits, then Enter leaves the level";
  EXPECT_EQ(timesPrinted(L"\n命令已完全放弃。"), 1u) << transcript();
}

// A pick on a face's isoline takes no edge and chooses no solid.
TEST_F(SolidEdit, AnIsolinePickIsIgnored) {
  OdDb3dSolidPtr cylinder = OdDb3dSolid::createObject();
  ASSERT_EQ(cylinder->createFrustum(10, 5, 5, 5), eOk);
  // createFrustum centres the cylinder on the origin, from z -5 to 5; the shift stands it on z 0,
  // level with the box.
  cylinder->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5)));
  const OdDbObjectId round = post(cylinder);
  // Closes the cylinder so that the command can open it.
  cylinder.release();
  const OdDbObjectId box = addBox({20, 0, 0}, {30, 10, 10});
  // In the plan view the upright isolines would shrink to points. Seen from the front they are
  // lines, and the picks differ by their x and z.
  KvViewState front = zarnCurrentView();
  front.direction = OdGeVector3d(0, -1, 0);
  front.target = OdGePoint3d(15, 0, 5);
  front.center = OdGePoint2d(0, 0);
  ASSERT_TRUE(zarnSetCurrentView(front));
  // The isolines a quarter turn from +X run up the cylinder's middle; then
  // the box's front top edge and, no more a first pick, the top circle.
  EXPECT_EQ(solideditRunning(L"Edge\nCopy\n0,-5,5\n25,0,10\n0,-5,10\n\n0,0,0\n0,0,20\neXit\neXit\n"), RTNONE)
      << transcript();
  EXPECT_EQ(timesPrinted(L"\n已忽略从实体的面上选择的素线。"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n请在原先选择的实体上选择一条边。"), 1u) << transcript();
  const std::vector<OdDbObjectId> curves = liveCurves();
  ASSERT_EQ(curves.size(), 1u);
  OdDbLinePtr line = OdDbLine::cast(curves[0].openObject().get());
  // This tells which solid was chosen. Had the isoline pick chosen the cylinder, the box edge
  // would have been refused and the top circle copied, with the same single refusal and single
  // curve, but no line.
  ASSERT_FALSE(line.isNull());
  EXPECT_NEAR(line->startPoint().y, 0, 1e-9);
  EXPECT_NEAR(line->startPoint().z, 30, 1e-9);
  EXPECT_TRUE(highlightedEdges(round).empty());
  EXPECT_TRUE(highlightedEdges(box).empty());
}

// Copies of one edge of each kind, moved up by 20.
struct CopyCase {
  const char* name;
  const wchar_t* pick;
  // Length of the copied curve, which tells the half circle from the full one.
  double length;
  std::function<bool(const OdDbEntity&)> isKind;
};

std::ostream& operator<<(std::ostream& out, const CopyCase& c) { return out << c.name; }

class SolidEditEdgeCopy : public SolidEdit, public ::testing::WithParamInterface<CopyCase> {};

// Posts all three solids for every case, so that the pick alone decides which kind of edge is
// copied. The copy is then checked by its class, its length and its height.
TEST_P(SolidEditEdgeCopy, PostsTheEdgesCurveMoved) {
  const CopyCase& c = GetParam();
  addBox({0, 0, 0}, {10, 10, 10});
  // A cylinder of radius 5 about 30,0 and one about 50,0 cut to its half at y >= 0.
  for (double x : {30.0, 50.0}) {
    OdDb3dSolidPtr cylinder = OdDb3dSolid::createObject();
    ASSERT_EQ(cylinder->createFrustum(10, 5, 5, 5), eOk);
    cylinder->transformBy(OdGeMatrix3d::translation(OdGeVector3d(x, 0, 5)));
    if (x == 50.0) {
      OdDb3dSolidPtr cut = OdDb3dSolid::createObject();
      ASSERT_EQ(cut->createBox(12, 6, 12), eOk);
      // The cutting box reaches over x 44..56, y -6..0 and z -1..11. It stands out beyond the
      // cylinder everywhere except at y 0, so only that plane cuts and the top circle is left as a
      // half arc.
      cut->transformBy(OdGeMatrix3d::translation(OdGeVector3d(50, -3, 5)));
      ASSERT_EQ(cylinder->booleanOper(OdDb::kBoolSubtract, cut.get()), eOk);
    }
    post(cylinder);
  }
  const std::wstring answers = std::wstring(L"Edge\nCopy\n") + c.pick + L"\n\n0,0,0\n0,0,20\neXit\neXit\n";
  EXPECT_EQ(solideditRunning(answers.c_str()), RTNONE) << transcript();
  const std::vector<OdDbObjectId> curves = liveCurves();
  ASSERT_EQ(curves.size(), 1u) << transcript();
  OdDbCurvePtr curve = OdDbCurve::cast(curves[0].openObject().get());
  ASSERT_FALSE(curve.isNull());
  EXPECT_TRUE(c.isKind(*curve));
  double end = 0, length = 0;
  ASSERT_EQ(curve->getEndParam(end), eOk);
  // The distance along the curve at its end parameter is its full length, for lines, arcs and
  // circles alike.
  ASSERT_EQ(curve->getDistAtParam(end, length), eOk);
  EXPECT_NEAR(length, c.length, 1e-9);
  OdGeExtents3d extents;
  ASSERT_EQ(curve->getGeomExtents(extents), eOk);
  // Lowest and highest z are both 30, so the copy is flat and came from the top edge, not from the
  // one at z 0.
  EXPECT_NEAR(extents.minPoint().z, 30, 1e-9);
  EXPECT_NEAR(extents.maxPoint().z, 30, 1e-9);
}

// With radius 5 the circle measures 2 * 5 * pi = 10 pi and the half arc 5 pi.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SolidEditEdgeCopy,
    ::testing::Values(
        CopyCase{"Line", L"0,5", 10, [](const OdDbEntity& e) { return OdDbLine::cast(&e).get() != nullptr; }},
        CopyCase{"Circle", L"30,5", 10 * kPi, [](const OdDbEntity& e) { return OdDbCircle::cast(&e).get() != nullptr; }},
        CopyCase{"Arc", L"50,5", 5 * kPi, [](const OdDbEntity& e) { return OdDbArc::cast(&e).get() != nullptr; }}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

// The top edges' colour indexes, by the x,y of their middles.
std::vector<std::pair<std::string, int>> colouredEdges(const OdDb3dSolid& solid) {
  std::vector<std::pair<std::string, int>> found;
  // Edge indexes start at 1 and a box has 12 edges, all straight. The function therefore suits
  // only plain boxes: it uses the line below without a null check.
  for (int i = 1; i <= 12; ++i) {
    OdCmColor colour;
    EXPECT_EQ(solid.getSubentColor(OdDbSubentId(OdDb::kEdgeSubentType, i), colour), eOk);
    // ByLayer stands for an edge without a colour of its own, so an uncoloured box gives an empty
    // list.
    if (colour.isByLayer())
      continue;
    OdDbLinePtr line = OdDbLine::cast(solid.subentPtr(OdDbFullSubentPath(OdDb::kEdgeSubentType, i)).get());
    const OdGePoint3d middle = line->startPoint() + (line->endPoint() - line->startPoint()) / 2;
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g,%g", middle.x, middle.y, middle.z);
    found.emplace_back(text, colour.colorIndex());
  }
  // Sorting makes the result independent of the edge numbering, which need not be the same in a
  // reopened drawing. The order is that of text, so "10,5,10" comes before "5,0,10".
  std::sort(found.begin(), found.end());
  return found;
}

TEST_F(SolidEdit, EdgeColoursSurviveASaveAndReopen) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  // Two colourings in one run: index 1 on the edges at 0,5 and 5,0, then index 5 on the one at
  // 10,5.
  EXPECT_EQ(solideditRunning(L"Edge\ncoLor\n0,5\n5,0\n\n1\ncoLor\n10,5\n\n5\neXit\neXit\n"), RTNONE) << transcript();
  const std::vector<std::pair<std::string, int>> expected = {{"0,5,10", 1}, {"10,5,10", 5}, {"5,0,10", 1}};
  {
    OdDb3dSolidPtr solid = OdDb3dSolid::cast(box.openObject().get());
    EXPECT_EQ(colouredEdges(*solid), expected);
  }
  EXPECT_TRUE(highlightedEdges(box).empty());

  const std::string dir = zarnTestTempDir() + "/SolidEditEdgeColours";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::wstring drawing = zarnFromUtf8(dir) + L"/edges.dxf";
  run((L"SAVEAS " + drawing + L"\n").c_str());
  // Reads the file into a database of its own, so the colours compared below come from the file
  // and not from the drawing in memory.
  OdDbDatabasePtr reopened = oddbHostApplicationServices()->readFile(OdString(drawing.c_str()));
  ASSERT_FALSE(reopened.isNull());
  OdDbBlockTableRecordPtr space = reopened->getModelSpaceId().safeOpenObject();
  // Counted because the loop would check nothing if the file held no solid.
  int solids = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDb3dSolidPtr solid = OdDb3dSolid::cast(it->entity().get());
    if (solid.isNull())
      continue;
    ++solids;
    EXPECT_EQ(colouredEdges(*solid), expected);
  }
  EXPECT_EQ(solids, 1);

  // Undo at the edge prompt takes the last colouring back.
  EXPECT_EQ(solideditRunning(L"Edge\ncoLor\n0,5\n\n3\nUndo\neXit\neXit\n"), RTNONE) << transcript();
  OdDb3dSolidPtr solid = OdDb3dSolid::cast(box.openObject().get());
  // The edge at 0,5 had index 1 and was given 3; Undo must bring back the 1, not ByLayer.
  EXPECT_EQ(colouredEdges(*solid), expected);
}

// Refuses every open once the first edge copy is in the drawing, so that
// the second copy cannot be appended.
class SecondEdgeCopyRefused : public OdDbDatabaseReactor {
 public:
  // Called for each object appended. The count rises only for lines, and the refusal is armed at
  // the first one, so that it strikes after one copy exists and before the next is in.
  void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override {
    if (OdDbLine::cast(object).get() && ++appended == 1)
      const_cast<OdDbDatabase*>(database)->failNextOpen(eLockViolation);
  }
  int appended = 0;
};

TEST_F(SolidEdit, ACopyThatFailsPartWayIsTakenBack) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  // The reactor lives on the stack, so it has to be removed from the database before the test
  // ends.
  OdStaticRxObject<SecondEdgeCopyRefused> reactor;
  db()->addReactor(&reactor);
  const int status = solideditRunning(L"Edge\nCopy\n0,5\n5,0\n\n0,0,0\n0,0,20\neXit\neXit\n");
  db()->removeReactor(&reactor);
  // The failed copy ends only the option: the command goes on to read both eXits and finishes
  // normally.
  EXPECT_EQ(status, RTNONE) << transcript();
  // Shows that a copy was really made before the failure; without this, the empty drawing below
  // would prove nothing.
  EXPECT_GE(reactor.appended, 1);
  EXPECT_TRUE(liveCurves().empty()) << "the first copy is undone";
  EXPECT_EQ(timesPrinted(L"\n命令已完全放弃。"), 1u) << transcript();
  EXPECT_TRUE(highlightedEdges(box).empty());
  EXPECT_NEAR(volumeOf(box), 1000, 1e-9);
}

// Answers the mesh question with choice `item`, or cancels it (-1).
void answerEdgeMeshQuestion(int item) {
  // The handler is queued for the next modal dialog, so it must be set before the command that
  // opens it.
  zarnQueueModalHandler([item](CDialog& live) {
    if (item < 0) {
      live.EndDialog(IDCANCEL);
      return;
    }
    // Down moves the choice on by one each time and Space takes it, so item 2 means two steps from
    // the starting choice.
    for (int i = 0; i < item; ++i)
      zarnPressKey(VK_DOWN, live.m_hWnd);
    zarnPressKey(VK_SPACE, live.m_hWnd);
  });
}

// A mesh picked first is converted and chosen; its edges are picked next.
TEST_F(SolidEdit, AMeshPickedFirstBecomesTheSolid) {
  const OdDbObjectId mesh = addMeshBox({0, 0, 5}, 10);
  answerEdgeMeshQuestion(-1);
  // Cancelling the question also ends the picking, so the eXits that follow are read at the Edge
  // prompt and the main prompt.
  EXPECT_EQ(solideditRunning(L"Edge\nCopy\n-5,0\neXit\neXit\n"), RTNONE) << transcript();
  EXPECT_FALSE(isErased(mesh)) << "cancelled: the mesh stays";
  EXPECT_TRUE(liveCurves().empty());

  answerEdgeMeshQuestion(2);
  // The same point is given twice: the first pick only converts the mesh, the second collects the
  // edge of the new solid. One curve at the end shows that the first pick collected none.
  EXPECT_EQ(solideditRunning(L"Edge\nCopy\n-5,0\n-5,0\n\n0,0,0\n0,0,20\neXit\neXit\n"), RTNONE) << transcript();
  EXPECT_TRUE(isErased(mesh));
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u);
  EXPECT_NEAR(volumeOf(solids[0]), 1000, 1e-9);
  const std::vector<OdDbObjectId> curves = liveCurves();
  ASSERT_EQ(curves.size(), 1u) << transcript();
  OdDbLinePtr line = OdDbLine::cast(curves[0].openObject().get());
  ASSERT_FALSE(line.isNull());
  EXPECT_NEAR(line->startPoint().x, -5, 1e-9);
  EXPECT_NEAR(line->startPoint().z, 30, 1e-9);
}

// Escape at each prompt after the edges are collected.
class SolidEditEdgeCancel : public SolidEdit, public ::testing::WithParamInterface<const wchar_t*> {};

// Each script has at least reached the Edge level when it is cancelled. Besides the highlight, the
// test looks for what either option could leave behind: a copied curve or a coloured edge.
TEST_P(SolidEditEdgeCancel, LeavesTheSolidAsItWas) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  EXPECT_EQ(solideditRunning(GetParam()), RTCAN) << transcript();
  EXPECT_TRUE(liveCurves().empty());
  EXPECT_TRUE(highlightedEdges(box).empty());
  EXPECT_FALSE(isHighlighted(box));
  OdDb3dSolidPtr solid = OdDb3dSolid::cast(box.openObject().get());
  EXPECT_TRUE(colouredEdges(*solid).empty());
  EXPECT_NEAR(volumeOf(box), 1000, 1e-9);
}

// They stop at the Edge option, at Copy's base point and at its second point; the last one types
// cancel at the colour prompt.
INSTANTIATE_TEST_SUITE_P(Prompts, SolidEditEdgeCancel,
                         ::testing::Values(L"Edge\n", L"Edge\nCopy\n0,5\n\n", L"Edge\nCopy\n0,5\n\n0,0,0\n",
                                           L"Edge\ncoLor\n0,5\n5,0\n\ncancel\n"));

TEST_F(SolidEdit, AnEdgePickBecomesTheLastPoint) {
  addBox({0, 0, 0}, {10, 10, 10});
  // Starts away from both picks, so that a variable never read would fail the checks.
  OdGePoint3d last(-1, -1, -1);
  zarnEditorInput().setLineSource([&](std::wstring&) {
    // Read while the command is still waiting for a pick, so the value is the one set by the
    // picking and not by the end of the command.
    jwutads::getVar(L"LASTPOINT", last, true);
    return false;
  });
  EXPECT_EQ(solideditRunning(L"Edge\nCopy\n0,5\n5,0\n"), RTCAN) << transcript();
  zarnEditorInput().setLineSource(nullptr);
  // The later of the two picks, 5,0, is the one that counts.
  EXPECT_NEAR(last.x, 5, 1e-9);
  EXPECT_NEAR(last.y, 0, 1e-9);
}

}  // namespace
