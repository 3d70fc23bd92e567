// The fixed selection modes, the screen, the pick-first set, and the pick
// points recorded for LASTPOINT.
#include "RxSelectSetTestSupport.h"

#include <host/Coordinates.h>
#include <host/InputContext.h>
#include <host/Views.h>

#include <functional>
#include <ostream>

namespace {

// Lines at x = 0, 2, 4 and 6; each selection names which it finds.
struct FixedMode {
  // One row: the selection to run, the bare mode string expected, and the lines it must find.
  // Index i is the line from (2i, 0) to (2i + 1, 1).
  const char* name;
  std::function<int(RxSelectSet&)> select;
  const wchar_t* mode;
  std::vector<int> found;  // indexes of the lines, in set order
};
// Test listings name the case, not its bytes.
void PrintTo(const FixedMode& c, std::ostream* os) { *os << c.name; }

const FixedMode kFixedModes[] = {
    {"Window", [](RxSelectSet& s) { return s.windowSelect({-1, -1, 0}, {3.5, 2, 0}); }, L"_W", {0, 1}},
    {"Crossing", [](RxSelectSet& s) { return s.crossSelect({2.5, -1, 0}, {4.5, 2, 0}); }, L"_C", {1, 2}},
    {"BoxLeftToRightIsAWindow", [](RxSelectSet& s) { return s.boxSelect({2.5, -1, 0}, {5.5, 2, 0}); }, L"_B",
     {2}},
    {"BoxRightToLeftCrosses", [](RxSelectSet& s) { return s.boxSelect({5.5, 2, 0}, {2.5, -1, 0}); }, L"_B",
     {1, 2}},
    {"WindowPolygon",
     [](RxSelectSet& s) { return s.polygonSelect({{-1, -1, 0}, {1.5, -1, 0}, {1.5, 2, 0}, {-1, 2, 0}}); },
     L"_WP",
     {0}},
    {"CrossingPolygon",
     [](RxSelectSet& s) {
       return s.crossPolygonSelect({{0.5, -1, 0}, {2.5, -1, 0}, {2.5, 2, 0}, {0.5, 2, 0}});
     },
     L"_CP",
     {0, 1}},
    {"Fence", [](RxSelectSet& s) { return s.fenceSelect({{3.5, 0.5, 0}, {6.8, 0.5, 0}}); }, L"_F", {2, 3}},
    {"Last", [](RxSelectSet& s) { return s.lastSelect(); }, L"_L", {3}},
    {"All", [](RxSelectSet& s) { return s.allSelect(); }, L"_A", {0, 1, 2, 3}},
};

class FixedModes : public SelectionTest, public ::testing::WithParamInterface<FixedMode> {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    for (double x : {0.0, 2.0, 4.0, 6.0})
      lines.append(addLine(x));
  }
  OdDbObjectIdArray lines;
};

TEST_P(FixedModes, IgnoreTheOptions) {
  RxSelectSet set;
  // These options would add "+L+.:S:L:R" to an interactive mode. The fixed modes must send their
  // short string unchanged.
  set.setSingleOnly(true, true);
  set.setFilterLockedLayer(true, true);
  ASSERT_EQ(GetParam().select(set), RxSelectSet::kSelNormal);
  EXPECT_EQ(lastMode(), GetParam().mode);
  OdDbObjectIdArray expected;
  for (int index : GetParam().found)
    expected.append(lines[index]);
  OdDbObjectIdArray ids;
  set.asIdArray(ids);
  // Compares order as well as content, so the found lists have to be in set order.
  EXPECT_EQ(ids, expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, FixedModes, ::testing::ValuesIn(kFixedModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FixedModes, PreviousIsTheLastSelection) {
  RxSelectSet first, second;
  ASSERT_EQ(first.windowSelect({-1, -1, 0}, {1.5, 2, 0}), RxSelectSet::kSelNormal);
  // Asked through a different object: the previous selection is remembered by the host and not by
  // the RxSelectSet that made it.
  ASSERT_EQ(second.previousSelect(), RxSelectSet::kSelNormal);
  EXPECT_EQ(lastMode(), L"_P");
  OdDbObjectIdArray ids;
  second.asIdArray(ids);
  EXPECT_EQ(ids, (OdDbObjectIdArray{lines[0]}));
}

TEST_F(FixedModes, FilterOnlyReachesBeyondTheCurrentSpace) {
  // Switching tile mode off makes paper space current, so the next line is added there. It is
  // switched back before selecting, which leaves that line outside the current space.
  db->setTilemode(false);
  OdDbObjectId inPaperSpace = addLine(0);
  db->setTilemode(true);
  RxSelectSet all, everything;
  ASSERT_EQ(all.allSelect(), RxSelectSet::kSelNormal);
  ASSERT_EQ(everything.filterOnlySelect(), RxSelectSet::kSelNormal);
  EXPECT_EQ(lastMode(), L"_X");
  EXPECT_FALSE(all.member(inPaperSpace));
  EXPECT_TRUE(everything.member(inPaperSpace));
  for (OdDbObjectId line : lines)
    EXPECT_TRUE(everything.member(line));
}

TEST_F(FixedModes, AFilterIsPassedOn) {
  RxSelectSet set;
  resbuf* lineFilter = odutBuildList(RTDXF0, L"LWPOLYLINE", 0);
  EXPECT_EQ(set.allSelect(lineFilter), RxSelectSet::kSelNone) << "no polylines here";
  // The list stays with the caller: the selection reads the filter but does not release it.
  odutRelRb(lineFilter);
}

TEST_F(FixedModes, ImpliedSelectionTakesThePickFirstSet) {
  AdsName pickFirst = {0, 0};
  AdsName name = {0, 0};
  oddbGetAdsName(name, lines[1]);
  ASSERT_EQ(kvedSSAdd(name, nullptr, pickFirst), RTNORM);
  ASSERT_EQ(kvedSSSetFirst(pickFirst, nullptr), RTNORM);
  // The pick-first set outlives the set it was made from, so the name can be freed before the
  // implied selection runs.
  kvedSSFree(pickFirst);

  RxSelectSet set;
  EXPECT_EQ(set.impliedSelect(), RxSelectSet::kSelNormal);
  EXPECT_EQ(lastMode(), L"I");
  OdDbObjectIdArray ids;
  set.asIdArray(ids);
  EXPECT_EQ(ids, (OdDbObjectIdArray{lines[1]}));

  // Emptying the pick-first set shows that the second call asks the host again and does not keep
  // the earlier member.
  kvedSSSetFirst(nullptr, nullptr);
  EXPECT_EQ(set.impliedSelect(), RxSelectSet::kSelNone) << "nothing picked first";
}

TEST_F(FixedModes, ScreenSelectionTakesWhatTheScreenShows) {
  // Lies outside the visible area, so it separates a screen selection from one of the whole space.
  OdDbObjectId farAway = addLine(100);
  RxSelectSet set;
  EXPECT_EQ(set.screenSelect(nullptr, false, false), RxSelectSet::kSelNormal);
  EXPECT_EQ(lastMode(), L"_C");
  EXPECT_EQ(lastControlBits(), 0x9008400u);
  OdDbObjectIdArray ids;
  set.asIdArray(ids);
  EXPECT_EQ(ids, lines);
  EXPECT_FALSE(set.member(farAway));

  EXPECT_EQ(set.screenSelect(nullptr, false, true), RxSelectSet::kSelNormal);
  // The last argument adds 0x40000000 to the bits: 0x9008400 becomes 0x49008400.
  EXPECT_EQ(lastControlBits(), 0x49008400u);

  EXPECT_EQ(set.screenSelect(nullptr, true, false), RxSelectSet::kSelNormal);
  EXPECT_EQ(lastMode(), L"_C:N");
  // The nested form adds 0xC0000000 to the plain 0x9008400, so it includes the bit of the last
  // argument although that is false here.
  EXPECT_EQ(lastControlBits(), 0xc9008400u);
  // The length comes from the host's set, so it is right even though the ids were not read.
  EXPECT_EQ(set.length(), 4);
  OdDbObjectId id;
  EXPECT_FALSE(set.objectIdAt(0, id)) << "the nested form reads no ids back";
  EXPECT_FALSE(gSSGet()->isNestedSelect()) << "the helper's setting is put back";
}

TEST_F(FixedModes, ScreenSelectionFollowsTheView) {
  KvViewState view = zarnCurrentView();
  // The view is centred on the far line, and with a height of 4 it shows y from -1.5 to 2.5. The
  // four lines near the origin fall outside it.
  view.center = OdGePoint2d(100.5, 0.5);
  view.height = 4;
  ASSERT_TRUE(zarnSetCurrentView(view));
  OdDbObjectId farAway = addLine(100);
  RxSelectSet set;
  EXPECT_EQ(set.screenSelect(nullptr, false, false), RxSelectSet::kSelNormal);
  OdDbObjectIdArray ids;
  set.asIdArray(ids);
  EXPECT_EQ(ids, (OdDbObjectIdArray{farAway}));
}

// Recording the points picked, in a UCS moved from the world, so that the
// conversion to UCS shows.
class RecordedPoints : public SelectionTest {
 protected:
  // Moves the UCS origin to the start of the line. A typed 0.5,0.5 is then (10.5, 0.5) in the
  // world and hits the line, so a point recorded without conversion would differ by 10 in x.
  void SetUp() override {
    SelectionTest::SetUp();
    line = addLine(10);  // (10, 0) to (11, 1) in the world
    OdGeMatrix3d ucs;
    ucs.setCoordSystem(OdGePoint3d(10, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis,
                       OdGeVector3d::kZAxis);
    ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
    // A value that no test picks, so an untouched LASTPOINT can be recognised.
    odDbSetLASTPOINT(db, OdGePoint3d(-1, -1, -1));
  }
  // Counts the reactors on the document's input points. Equal counts before and after a selection
  // show that nothing stayed registered.
  int inputPoints() const { return document()->inputPointManager()->reactorCount(); }
  static KvApDocument* document() { return kvDocManagerPtr()->curDocument(); }

  OdDbObjectId line;
};

TEST_F(RecordedPoints, LastPointIsTheLastPickInUcs) {
  RxSelectSet set;
  set.setRecordLastpoint(true);
  // A pick at A, then a window from B (nothing there) to C: B was no pick.
  input(L"0.5,0.5\n20,20\n21,21\n\n");
  int before = inputPoints();
  ASSERT_EQ(set.userSelect(nullptr), RxSelectSet::kSelNormal);
  EXPECT_EQ(odDbGetLASTPOINT(db), OdGePoint3d(0.5, 0.5, 0));
  EXPECT_EQ(inputPoints(), before) << "the recording reactor is gone";
}

TEST_F(RecordedPoints, NothingIsRecordedWhenRecordingIsOff) {
  RxSelectSet set;
  input(L"0.5,0.5\n\n");
  int before = inputPoints();
  ASSERT_EQ(set.userSelect(nullptr), RxSelectSet::kSelNormal);
  EXPECT_EQ(odDbGetLASTPOINT(db), OdGePoint3d(-1, -1, -1));
  EXPECT_EQ(inputPoints(), before);
}

TEST_F(RecordedPoints, AWindowAloneLeavesLastPoint) {
  RxSelectSet set;
  set.setRecordLastpoint(true);
  // The window encloses the line, so the selection succeeds, yet neither corner picked an object
  // and no point is recorded.
  input(L"-1,-1\n2,2\n\n");
  ASSERT_EQ(set.userSelect(nullptr), RxSelectSet::kSelNormal);
  EXPECT_EQ(odDbGetLASTPOINT(db), OdGePoint3d(-1, -1, -1));
}

TEST_F(RecordedPoints, PointsArePushedAndPopped) {
  RxSelectSet set;
  set.popSSgetPoint();  // nothing to drop
  set.pushSSgetPoint(OdGePoint3d(1, 0, 0));
  set.pushSSgetPoint(OdGePoint3d(2, 0, 0));
  // Drops (2, 0, 0) and leaves (1, 0, 0) on the stack. If the selection kept that point, LASTPOINT
  // would become (1, 0, 0) instead of staying at the marker value.
  set.popSSgetPoint();
  set.setRecordLastpoint(true);
  input(L"\n");
  set.userSelect(nullptr);  // a new recording starts empty
  EXPECT_EQ(odDbGetLASTPOINT(db), OdGePoint3d(-1, -1, -1));
}

}  // namespace
