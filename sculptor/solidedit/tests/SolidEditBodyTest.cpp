// SOLIDEDIT's Body level and IMPRINT on boxes: imprints through IMPRINT's
// loop, clean and its Undo, separate, shell with its refusals, check; and
// IMPRINT's own questions and refusals.
#include "SolidEditTestSupport.h"

#include <sculptor/frame/tests/BoxTestSupport.h>

#include <host/CommandContext.h>

#include <drawing/DbArc.h>
#include <drawing/DbLeader.h>
#include <drawing/DbPolyline.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace soliedittest;

namespace {

// A line across the top of the box 0..10, picked at 5,5.
OdDbObjectId addTopLine() { return addLine({0, 5, 10}, {10, 5, 10}); }

// Three runs work on one box: an imprint that keeps its source line, a clean, and a second clean
// with Undo. Undo reaches back only within its own run, so the face count stays at 6 and does not
// return to the imprinted 7.
TEST_F(SolidEdit, ImprintThenCleanThenUndoBringsTheImprintBack) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId line = addTopLine();
  // The answers in order: 0,2 picks the box on its left top edge, 5,5 the line, N keeps the line,
  // and the empty line ends the object loop. Check then runs on the imprinted body, and the two
  // eXits leave the Body level and the command.
  EXPECT_EQ(solidedit(L"Body\nImprint\n0,2\n5,5\nN\n\nCheck\n0,2\neXit\neXit\n"), RTNONE) << transcript();
  // The line cuts the top face in two, so 6 faces become 7.
  EXPECT_EQ(faceCountOf(box), 7);
  EXPECT_FALSE(isErased(line));
  EXPECT_TRUE(printed(L"此对象是有效的 ShapeManager 实体。")) << transcript();
  EXPECT_EQ(solidedit(L"Body\ncLean\n0,2\neXit\neXit\n"), RTNONE) << transcript();
  EXPECT_EQ(faceCountOf(box), 6);
  EXPECT_EQ(solidedit(L"Body\ncLean\n0,2\nUndo\neXit\neXit\n"), RTNONE) << transcript();
  EXPECT_EQ(faceCountOf(box), 6) << "the clean of this run was undone, the earlier one stays";
  EXPECT_NEAR(volumeOf(box), 1000, 1e-9);
  EXPECT_FALSE(historyOf(box)) << "a done body option leaves the flag false";
}

TEST_F(SolidEdit, OneUndoTakesBackEveryImprintOfTheOption) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  addTopLine();
  addLine({5, 0, 10}, {5, 10, 10});
  // After N for the first object, the empty line behind 5,2 takes the question's default and the
  // next one ends the loop. The Undo is thus typed at the Body prompt, after the whole option, and
  // has to bring the count back to 6 in one go.
  EXPECT_EQ(solidedit(L"Body\nImprint\n0,2\n5,5\nN\n5,2\n\n\nUndo\neXit\neXit\n"), RTNONE) << transcript();
  EXPECT_EQ(faceCountOf(box), 6) << transcript();
}

TEST_F(SolidEdit, SeparateOfOneLumpSaysSoAndOfThreeAppendsTwo) {
  const OdDbObjectId one = addBox({0, 0, 0}, {10, 10, 10});
  // The flag is set first so that the check below can tell a kept flag from one that was never on.
  setHistory(one, true);
  EXPECT_EQ(solidedit(L"Body\nseParate\n0,2\neXit\neXit\n"), RTNONE);
  EXPECT_EQ(timesPrinted(L"\n选定的对象中不能有多个块。"), 1u) << transcript();
  EXPECT_TRUE(historyOf(one)) << "nothing separated: the flag is back";

  const OdDbObjectId a = addBox({20, 0, 0}, {21, 1, 1});
  {
    // The inner block closes this write-open pointer before SOLIDEDIT runs, since the command has
    // to open the same solid itself.
    OdDb3dSolidPtr first = OdDb3dSolid::cast(a.openObject(OdDb::kForWrite).get());
    for (double x : {30.0, 40.0}) {
      OdDb3dSolidPtr other = OdDb3dSolid::createObject();
      other->createBox(2, 2, 2);
      // createBox centres the box on the origin, so shifting by x + 1, 1, 1 puts the 2 by 2 by 2
      // box at x..x+2, clear of the unit box at 20..21. Uniting them gives one solid of three
      // lumps.
      other->transformBy(OdGeMatrix3d::translation(OdGeVector3d(x + 1, 1, 1)));
      ASSERT_EQ(first->booleanOper(OdDb::kBoolUnite, other.get()), eOk);
    }
  }
  EXPECT_EQ(solidedit(L"Body\nseParate\n20,0\neXit\neXit\n"), RTNONE) << transcript();
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  // The untouched box, the solid that was separated and the two solids appended for its other
  // lumps.
  ASSERT_EQ(solids.size(), 4u);
  std::vector<double> volumes = {volumeOf(solids[1]), volumeOf(solids[2]), volumeOf(solids[3])};
  // Sorted because the test does not fix which lump stays in the original solid; the volumes are
  // 1, 8 and 8 in either case.
  std::sort(volumes.begin(), volumes.end());
  EXPECT_NEAR(volumes[0], 1, 1e-9);
  EXPECT_NEAR(volumes[1], 8, 1e-9);
  EXPECT_NEAR(volumes[2], 8, 1e-9);
}

TEST_F(SolidEdit, ShellRefusesAFaceOfAnotherSolidAndEscapeClearsHighlights) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({20, 0, 0}, {30, 10, 10});
  // 25,5 lies on the top of the second box, while the shell was started on the first. The input
  // then runs out before a shell is made, which counts as Escape and gives RTCAN.
  EXPECT_EQ(solidedit(L"Body\nShell\n0,2\n25,5\n\n5,5\n\n"), RTCAN) << transcript();
  EXPECT_EQ(timesPrinted(L"\n请在原先选择的实体上选择一条边。"), 1u) << transcript();
  EXPECT_FALSE(isHighlighted(a));
  EXPECT_FALSE(isHighlighted(b));
  EXPECT_NEAR(volumeOf(a), 1000, 1e-9);
  EXPECT_EQ(solidedit(L"Body\nShell\n0,2\n5,5\n\n1\neXit\neXit\n"), RTNONE) << transcript();
  // A wall of 1 with the top left open hollows out 8 by 8 by 9, so 1000 - 576 = 424 remains.
  EXPECT_NEAR(volumeOf(a), 1000 - 8 * 8 * 9, 1e-6);
  EXPECT_FALSE(isHighlighted(a));
}

TEST_F(SolidEdit, BodyEndsOnEscapeOrEnterAtTheSolidPrompt) {
  addBox({0, 0, 0}, {10, 10, 10});
  // The first run has no more input at the solid prompt, the second answers it with Enter; both
  // end the whole command with RTCAN, not just the Check option.
  EXPECT_EQ(solidedit(L"Body\nCheck\n"), RTCAN);
  EXPECT_EQ(solidedit(L"Body\nCheck\n\n"), RTCAN);
  addLine({-5, -5, 0}, {-1, -5, 0});
  // The line picked at -3,-5 is refused and the prompt stays, so the following 0,2 can still
  // choose the box.
  EXPECT_EQ(solidedit(L"Body\nCheck\n-3,-5\n0,2\neXit\neXit\n"), RTNONE);
  EXPECT_EQ(timesPrinted(L"\n必须选择三维实体。"), 1u) << transcript();
}

// IMPRINT on a box 0..10 picked at 0,2; the object picked second.
struct ImprintCase {
  const char* name;
  std::function<void()> make;  // the object, picked at 5,5
  const wchar_t* answers;      // after the target
  // Faces of the box afterwards: 6 when the object is refused, 7 when it splits one face.
  int faces;
  // Each message with the exact number of times it must be printed.
  std::vector<std::pair<const wchar_t*, size_t>> messages;
};

// Lets the test framework show a failing case by its name; without it the parameter would be
// printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const ImprintCase& c) { return out << c.name; }

class Imprint : public SolidEdit, public ::testing::WithParamInterface<ImprintCase> {};

// A refused object does not make the command fail: every case returns RTNORM, and only the face
// count and the messages tell an imprint from a refusal. The volume holds at 1000 either way, as
// an imprint divides faces without moving them.
TEST_P(Imprint, ImprintsOrRefuses) {
  const ImprintCase& c = GetParam();
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  c.make();
  const std::wstring answers = std::wstring(L"0,2\n") + c.answers;
  EXPECT_EQ(imprint(answers.c_str()), RTNORM) << transcript();
  EXPECT_EQ(faceCountOf(box), c.faces) << transcript();
  EXPECT_NEAR(volumeOf(box), 1000, 1e-9);
  for (const auto& [text, times] : c.messages)
    EXPECT_EQ(timesPrinted(text), times) << transcript();
  EXPECT_FALSE(isHighlighted(box));
}

// Refused cases go straight from the pick to the Enter that ends the loop, while accepted ones
// also answer N to the delete-source question. The region lies wholly inside the top face, so its
// closed outline leaves an inner face and a face around it, again 7 in all.
INSTANTIATE_TEST_SUITE_P(
    Objects, Imprint,
    ::testing::Values(
        ImprintCase{"TheTargetAgain", [] {}, L"0,2\n\n", 6, {{L"\n必须为压印选择不同的对象。", 1}}},
        ImprintCase{"AFarLine", [] { addLine({50, 5, 10}, {60, 5, 10}); }, L"55,5\n\n", 6,
                    {{L"\n选定的对象必须与该实体的面相交。", 1}}},
        ImprintCase{"ALeader",
                    [] {
                      OdDbLeaderPtr leader = OdDbLeader::createObject();
                      // The leader runs along the same line across the top that splits the face
                      // elsewhere, so the refusal comes from its kind and not from its place.
                      leader->appendVertex(OdGePoint3d(0, 5, 10));
                      leader->appendVertex(OdGePoint3d(10, 5, 10));
                      post(leader);
                    },
                    L"5,5\n\n", 6, {{L"\n您必须选择曲线、面域、体或另一个三维实体。", 1}}},
        ImprintCase{"APolyline",
                    [] {
                      OdDbPolylinePtr outline = OdDbPolyline::createObject();
                      // The outline goes from the left edge to the middle of the top and on to the
                      // back edge, cutting off one corner. Its vertices are 2D, and the elevation
                      // set below lifts them onto the top face.
                      outline->addVertexAt(0, OdGePoint2d(0, 5));
                      outline->addVertexAt(1, OdGePoint2d(5, 5));
                      outline->addVertexAt(2, OdGePoint2d(5, 10));
                      outline->setElevation(10);
                      post(outline);
                    },
                    L"5,5\nN\n\n", 7, {}},
        ImprintCase{"AnArc",
                    [] {
                      OdDbArcPtr arc = OdDbArc::createObject();
                      // Centred on a corner of the top, the quarter circle ends at 5,0 and 0,5 on
                      // two box edges and so closes off a face. The pick is its middle, 5 * cos
                      // 45° = 3.5355339 in x and y.
                      arc->setCenter(OdGePoint3d(0, 0, 10));
                      arc->setRadius(5);
                      arc->setStartAngle(0);
                      arc->setEndAngle(kHalfPi);
                      post(arc);
                    },
                    L"3.5355339,3.5355339\nN\n\n", 7, {}},
        ImprintCase{"ARegion", [] { addRectangle(2, 2, 5, 5, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 10))); },
                    L"5,3\nN\n\n", 7, {}}),
    [](const ::testing::TestParamInfo<ImprintCase>& info) { return info.param.name; });

// The delete-source answers.
struct AnswerCase {
  const char* name;
  const wchar_t* answers;  // to the question, until one is taken
  bool erased;
  size_t refusals;  // 2208 printed
};

std::ostream& operator<<(std::ostream& out, const AnswerCase& c) { return out << c.name; }

class ImprintAnswer : public SolidEdit, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ImprintAnswer, DecidesWhetherTheSourceGoes) {
  const AnswerCase& c = GetParam();
  addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId line = addTopLine();
  // Each case's answers end the question; the line break added here is the Enter that ends the
  // object loop.
  const std::wstring answers = std::wstring(L"0,2\n5,5\n") + c.answers + L"\n";
  EXPECT_EQ(imprint(answers.c_str()), RTNORM) << transcript();
  EXPECT_EQ(isErased(line), c.erased) << transcript();
  EXPECT_EQ(timesPrinted(L"\n请回答“是”或“否”。"), c.refusals) << transcript();
}

// A lone underscore, an x and the two shown words run together are each refused once, and the
// question is then asked again for the answer that follows. Enter alone takes the default, which
// keeps the source.
INSTANTIATE_TEST_SUITE_P(
    Answers, ImprintAnswer,
    ::testing::Values(AnswerCase{"y", L"y\n", true, 0}, AnswerCase{"YES", L"YES\n", true, 0},
                      AnswerCase{"UnderscoreY", L"_y\n", true, 0}, AnswerCase{"UnderscoreYes", L"_Yes\n", true, 0},
                      AnswerCase{"n", L"n\n", false, 0}, AnswerCase{"UnderscoreN", L"_N\n", false, 0},
                      AnswerCase{"UnderscoreAlone", L"_\nY\n", true, 1}, AnswerCase{"x", L"x\nN\n", false, 1},
                      AnswerCase{"Enter", L"\n", false, 0},
                      // The words the question shows, which its refusal asks for.
                      AnswerCase{"ShownYes", L"是\n", true, 0}, AnswerCase{"ShownNo", L"否\n", false, 0},
                      AnswerCase{"ShownPart", L"是否\nY\n", true, 1}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST_F(SolidEdit, ImprintRemembersYesForTheNextObject) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId first = addTopLine();
  const OdDbObjectId second = addLine({5, 0, 10}, {5, 10, 10});
  // 2,5 and 5,2 each touch just one of the crossing lines, where 5,5 would touch both. The second
  // question is answered by Enter alone, so the second line is erased only if the Y was remembered
  // as the default.
  EXPECT_EQ(imprint(L"0,2\n2,5\nY\n5,2\n\n\n"), RTNORM) << transcript();
  EXPECT_TRUE(printed(L"<Y>: ")) << transcript();
  EXPECT_TRUE(isErased(first));
  EXPECT_TRUE(isErased(second));
  // The crossing lines quarter the top: 4 faces there and the other 5.
  EXPECT_EQ(faceCountOf(box), 9);
}

// Escape at the object prompt keeps the imprints made and ends normally;
// under SOLIDEDIT the Body prompt comes back.
TEST_F(SolidEdit, ImprintEscapeKeepsTheImprintsAndEndsNormally) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  addTopLine();
  // The input ends at the prompt for the next object, after one imprint is already made.
  EXPECT_EQ(imprint(L"0,2\n5,5\nN\n"), RTNORM) << transcript();
  EXPECT_EQ(faceCountOf(box), 7);
  EXPECT_FALSE(isHighlighted(box));

  addLine({5, 0, 10}, {5, 10, 10});
  // Cleared so that the prompt count below covers the second run alone.
  zarnCommandLine().clear();
  // The first lack of input ends only Imprint; the Body prompt then appears a second time, and the
  // lack of input there cancels the command with RTCAN.
  EXPECT_EQ(solidedit(L"Body\nImprint\n0,2\n5,2\nN\n"), RTCAN) << transcript();
  EXPECT_EQ(faceCountOf(box), 9) << "the top is split in four";
  EXPECT_EQ(timesPrinted(L"\n输入体编辑选项\n"), 2u) << transcript();
  EXPECT_FALSE(isHighlighted(box));
}

// A program gets no mesh question: a mesh is no target.
TEST_F(SolidEdit, ImprintCalledByAProgramRefusesAMeshTarget) {
  addMeshBox({50, 50, 0}, 10);
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  addTopLine();
  // The flag is put back right after the call and before the checks, so that it does not reach
  // later commands. The status is kept in a variable for that reason.
  kvedCurrentCommandContext()->setCalledByProgram(true);
  const int status = imprint(L"45,50\n0,2\n5,5\nN\n\n");
  kvedCurrentCommandContext()->setCalledByProgram(false);
  EXPECT_EQ(status, RTNORM) << transcript();
  EXPECT_EQ(timesPrinted(L"\n必须选择三维实体或曲面。"), 1u) << transcript();
  EXPECT_EQ(faceCountOf(box), 7);
}

TEST_F(SolidEdit, ImprintOnASurface) {
  const OdDbObjectId surface = addPlaneSurface(0, 0, 10, 10);
  addLine({5, 0, 0}, {5, 10, 0});
  // This line misses the surface and is refused in the wording for surfaces, which differs from
  // the one for solids.
  addLine({50, 0, 0}, {60, 0, 0});
  EXPECT_EQ(imprint(L"0,2\n55,0\n5,5\nN\n\n"), RTNORM) << transcript();
  EXPECT_EQ(timesPrinted(L"\n选定的对象必须与曲面的面相交。"), 1u) << transcript();
  OdDbSurfacePtr split = OdDbSurface::cast(surface.openObject().get());
  EXPECT_EQ(split->numFaces(), 2);
  EXPECT_NEAR(areaOf(surface), 100, 1e-9);
}

// Escape at each prompt of a body option leaves the solid as it was.
TEST_F(SolidEdit, BodyCancelAtEveryPromptChangesNothing) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  addTopLine();
  // A finished body option leaves this flag false, so it must still be true after each cancelled
  // one.
  setHistory(box, true);
  // Each script stops one prompt further on. The fourth stops at the delete-source question, where
  // the picked line is not yet imprinted: Escape there leaves 6 faces, unlike Escape at the prompt
  // for a next object.
  const wchar_t* const answers[] = {
      L"Body\n",           L"Body\nImprint\n",         L"Body\nImprint\n0,2\n", L"Body\nImprint\n0,2\n5,5\n",
      L"Body\ncLean\n",   L"Body\nseParate\n",        L"Body\nShell\n",        L"Body\nShell\n0,2\n",
      L"Body\nShell\n0,2\n5,5\n", L"Body\nShell\n0,2\n5,5\n\n", L"Body\nCheck\n",
  };
  for (const wchar_t* text : answers) {
    SCOPED_TRACE(std::string(text, text + std::wcslen(text)));
    EXPECT_EQ(solidedit(text), RTCAN) << transcript();
    EXPECT_NEAR(volumeOf(box), 1000, 1e-9);
    EXPECT_EQ(faceCountOf(box), 6);
    EXPECT_TRUE(historyOf(box));
    EXPECT_FALSE(isHighlighted(box));
    // A cancelled option must also close whatever it opened, so the count of open objects has to
    // match the fixture's starting value.
    EXPECT_EQ(db()->numOpenObjects(), opensBefore);
  }
}

}  // namespace
