// POLYSOLID's path drawing: the prompts of each state, Close, Undo, the
// refused points with their messages, the arc end point no arc reaches and
// an empty tangent direction, the preview beside the path, and the wall
// that results.
#include "PolysolidTestSupport.h"

#include <sculptor/frame/primitives/PolysolidJig.h>

#include <cmath>
#include <ostream>

using namespace polysolidtest;

namespace {

const wchar_t kNextPoint[] = L"\nSpecify next point or [Arc/Undo]: ";
const wchar_t kNextPointOrClose[] = L"\nSpecify next point or [Arc/Close/Undo]: ";
const wchar_t kArcEnd[] = L"\nSpecify endpoint of arc or [Direction/Line/Second point/Undo]: ";
const wchar_t kArcEndOrClose[] = L"\nSpecify endpoint of arc or [Close/Direction/Line/Second point/Undo]: ";
const wchar_t kArcEndAfterSecond[] = L"\nSpecify end point of arc: ";

TEST_F(Polysolid, EachStateHasItsPromptKeywordsAndInputControls) {
  run(L"POLYSOLID 0,0\n10,0\n10,6\nA\nS\n12,8\n14,6\nU\nU\nU\nA\n");
  struct Drag {
    const wchar_t* prompt;
    const wchar_t* keywords;
    int controls;
  };
  const Drag expected[] = {
      {kNextPoint, L"Arc Undo _Arc Undo", 0xE203},
      {kNextPoint, L"Arc Undo _Arc Undo", 0xE203},
      {kNextPointOrClose, L"Arc Undo Close _Arc Undo Close", 0xE203},
      {kArcEndOrClose, L"Direction Line Second Undo Close _Direction Line Second Undo Close", 0xE203},
      {kArcEndAfterSecond, L"", 0xC000},
      {kArcEndOrClose, L"Direction Line Second Undo Close _Direction Line Second Undo Close", 0xE203},
      // Undo of the arc: back to the line that ended at 10,6.
      {kNextPointOrClose, L"Arc Undo Close _Arc Undo Close", 0xE203},
      {kNextPoint, L"Arc Undo _Arc Undo", 0xE203},
      {kNextPoint, L"Arc Undo _Arc Undo", 0xE203},
      {kArcEnd, L"Direction Line Second Undo _Direction Line Second Undo", 0xE203},
  };
  std::vector<const ZarnPromptRecord*> drags;
  for (const ZarnPromptRecord& record : zarnPromptLog())
    if (record.function == L"KvEdJig::drag") drags.push_back(&record);
  ASSERT_EQ(drags.size(), std::size(expected)) << transcript();
  for (size_t i = 0; i < drags.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drags[i]->prompt, expected[i].prompt);
    EXPECT_EQ(drags[i]->keywords, expected[i].keywords);
    EXPECT_EQ(drags[i]->flags, expected[i].controls);
  }
  EXPECT_TRUE(printed(L"\nSpecify second point on arc: "));
  EXPECT_TRUE(solids().empty()) << "the input ran out";
}

struct PathCase {
  const char* name;
  const wchar_t* script;
  double length;  // of the wall's centre line; 0 when no wall is made
  const wchar_t* message;
  size_t times;
};

std::ostream& operator<<(std::ostream& out, const PathCase& c) { return out << c.name; }

const PathCase kPaths[] = {
    {"Coincident", L"POLYSOLID 0,0\n10,0\n10,0\n\n", 10, L"\nPoints are coincident.", 1},
    {"OnTheStart", L"POLYSOLID 0,0\n10,0\n10,10\n0,0\n\n", 20, L"\nInvalid point.  Solid cannot intersect itself.", 1},
    {"CrossingThePath", L"POLYSOLID 0,0\n10,0\n10,10\n5,-5\n\n", 20,
     L"\nInvalid point.  Solid cannot intersect itself.", 1},
    // A refused point leaves the tangent of the path kept: the arc leaves
    // 10,10 upwards.
    {"RefusedPointKeepsTheTangent", L"POLYSOLID 0,0\n10,0\n10,10\n5,-5\nA\n0,10\n\n", 20 + 5 * kPi,
     L"\nInvalid point.  Solid cannot intersect itself.", 1},
    {"CoincidentArcEnd", L"POLYSOLID 0,0\n10,0\nA\n10,0\n10,10\n\n", 10 + 5 * kPi, L"\nPoints are coincident.", 1},
    {"UndoBackToTheStartAndOnce", L"POLYSOLID 0,0\n10,0\n10,10\nU\nU\nU\n0,5\n\n", 5,
     L"\nAll segments already undone.", 1},
    {"UndoThenGoOn", L"POLYSOLID 0,0\n10,0\n10,10\nU\n10,-6\n\n", 16, nullptr, 0},
    // Undo of a line drawn after an arc: arc mode again, leaving along
    // the arc's end tangent (west at 0,10), so the next arc bends back.
    {"UndoRestoresArcModeAndTangent", L"POLYSOLID 0,0\nA\n0,10\nL\n-10,10\nU\n0,20\n\n", 10 * kPi, nullptr, 0},
    {"LineAfterArc", L"POLYSOLID 0,0\nA\n0,10\nL\n-10,10\n\n", 5 * kPi + 10, nullptr, 0},
    {"EnterRightAfterTheStartMakesNothing", L"POLYSOLID 0,0\n\n", 0, nullptr, 0},
    {"EnterInArcModeRightAfterTheStartMakesNothing", L"POLYSOLID 0,0\nA\n\n", 0, nullptr, 0},
    // No arc reaches a point straight ahead: the end point is asked again
    // and the path drawn so far stays.
    {"ArcEndStraightAheadIsAskedAgain", L"POLYSOLID 0,0\n10,0\nA\n20,0\n10,10\n\n", 10 + 5 * kPi, L"\n*Invalid*", 1},
    {"ArcEndStraightBehindIsAskedAgain", L"POLYSOLID 0,0\n10,0\nA\n5,0\n10,10\n\n", 10 + 5 * kPi, L"\n*Invalid*", 1},
    {"SecondPointInLineIsAskedAgain", L"POLYSOLID 0,0\nA\nS\n5,0\n10,0\nS\n5,5\n10,0\n\n", 5 * kPi, L"\n*Invalid*", 1},
    // Enter at the tangent direction keeps the tangent the arc has.
    {"EnterKeepsTheTangent", L"POLYSOLID 0,0\n10,0\nA\nD\n\n10,10\n\n", 10 + 5 * kPi, nullptr, 0},
    // A wall wider than its arc cannot be swept: said, not lost silently.
    {"TooWideForItsArc", L"POLYSOLID W 4 0,0\nA\n0,1\n\n", 0, L"\nObject cannot be converted.", 1},
    // A point beyond what the modeler makes a wall of is refused where it
    // is given; the path drawn so far stays.
    {"PointBeyondTheModeler", L"POLYSOLID 0,0\n10,0\n@1e308,0\n10,10\n\n", 20, L"\nValue out of range.", 1},
    {"ArcEndBeyondTheModeler", L"POLYSOLID 0,0\n10,0\nA\n1e308,1e308\n10,10\n\n", 10 + 5 * kPi,
     L"\nValue out of range.", 1},
    {"WallTooHighForTheModeler", L"POLYSOLID H 1e300 0,0\n10,0\n\n", 0, L"\nValue out of range.", 1},
    {"EnterAtTheSecondPointIsAskedAgain", L"POLYSOLID 0,0\nA\nS\n\n5,5\n10,0\n\n", 5 * kPi, L"\nInvalid 2D point.",
     1},
};

class PolysolidPaths : public Polysolid, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PolysolidPaths, GiveTheWallOfThePathKept) {
  const PathCase& c = GetParam();
  run(c.script);
  if (c.length == 0) {
    EXPECT_TRUE(solids().empty()) << transcript();
  } else {
    Measured solid;
    ASSERT_TRUE(theSolid(solid));
    EXPECT_NEAR(solid.volume, wall(0.25, 4, c.length), 1e-6) << transcript();
  }
  if (c.message) { EXPECT_EQ(timesPrinted(c.message), c.times) << transcript(); }
  if (c.length > 0) { EXPECT_EQ(timesPrinted(L"\nObject cannot be converted."), 0u); }
}

INSTANTIATE_TEST_SUITE_P(Table, PolysolidPaths, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Polysolid, LastAngleFollowsTheDirectionTheWallLeavesIn) {
  // After each accepted segment, and after an Undo.
  const struct {
    const char* name;
    const wchar_t* script;
    double angle;
  } cases[] = {
      {"a line up", L"POLYSOLID 0,0\n0,10\n\n", kHalfPi},
      {"a half circle back", L"POLYSOLID 0,0\n10,0\nA\n10,10\n\n", kPi},
      {"an undo", L"POLYSOLID 0,0\n10,0\n10,10\nU\n\n", 0.0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    run(test.script);
    EXPECT_NEAR(readReal(L"LASTANGLE"), test.angle, 1e-9);
  }
}

TEST_F(Polysolid, ThePreviewShowsTheWallBesideThePath) {
  // The preview is a wide polyline drawn centred on its vertices: for Left
  // they run a half width to the right of the path, for Right to the left.
  const struct {
    const char* name;
    const wchar_t* answers;
    double y;
  } cases[] = {
      {"Left", L"J L 0,0\n10,0\n", -0.125},
      {"Center", L"J C 0,0\n10,0\n", 0.0},
      {"Right", L"J R 0,0\n10,0\n", 0.125},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CKvPolysolidJig jig;
    zarnEditorInput().queue(test.answers);
    EXPECT_EQ(jig.run(), RTCAN);
    // The preview of the drag that took 10,0.
    const OdDbPolyline* preview = OdDbPolyline::cast(jig.entity()).get();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->objectId().isNull()) << "the preview is not in the drawing";
    EXPECT_EQ(preview->visibility(), OdDb::kVisible);
    double width = 0;
    EXPECT_EQ(preview->getConstantWidth(width), eOk);
    EXPECT_DOUBLE_EQ(width, 0.25);
    EXPECT_DOUBLE_EQ(preview->thickness(), 4.0);
    ASSERT_EQ(preview->numVerts(), 2u);
    for (unsigned i = 0; i < 2; ++i) {
      OdGePoint3d vertex;
      preview->getPointAt(i, vertex);
      EXPECT_POINT_WITHIN(OdGePoint3d(10.0 * i, test.y, 0), vertex, 1e-9);
    }
  }
}

}  // namespace
