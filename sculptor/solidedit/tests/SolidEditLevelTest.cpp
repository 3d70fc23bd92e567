// SOLIDEDIT's level loop: how it ends, its SOLIDCHECK line, Undo level by
// level, and the check lines after an edit.
#include "SolidEditTestSupport.h"

#include <sculptor/frame/tests/BoxTestSupport.h>

using namespace soliedittest;

namespace {

// Feeds SOLIDEDIT scripted answers, one per line, and judges the run by its return status, the
// number of times a message is printed and the volume left in the box. Each suite pairs a fixture
// derived from SolidEdit with a parameter that holds the answers or the SOLIDCHECK value. Answers
// that stop while a prompt is still open give RTCAN, so a case meant to end normally has to answer
// its way out of every level it enters.
struct LevelCase {
  const char* name;
  const wchar_t* answers;
  int status;
};

std::ostream& operator<<(std::ostream& out, const LevelCase& c) { return out << c.name; }

class SolidEditLevel : public SolidEdit, public ::testing::WithParamInterface<LevelCase> {};

// SOLIDCHECK=1 is expected although nothing here sets it, so the test leans on the value in force
// when the fixture starts. The Face case also prints the line just once, because the level prompt
// never comes back.
TEST_P(SolidEditLevel, EndsWithItsStatusAfterOneCheckLine) {
  EXPECT_EQ(solidedit(GetParam().answers), GetParam().status) << transcript();
  EXPECT_EQ(timesPrinted(L"\n实体编辑自动检查:  SOLIDCHECK=1 "), 1u) << transcript();
}

INSTANTIATE_TEST_SUITE_P(Ends, SolidEditLevel,
                         ::testing::Values(LevelCase{"Enter", L"\n", RTNONE}, LevelCase{"eXit", L"eXit\n", RTNONE},
                                           LevelCase{"LowerCase", L"exit\n", RTNONE},
                                           LevelCase{"UpperCase", L"EXIT\n", RTNONE},
                                           LevelCase{"X", L"X\n", RTNONE},
                                           LevelCase{"CancelInAFaceLevel", L"Face\n", RTCAN}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

TEST_F(SolidEdit, EveryPassWritesTheSolidCheckLine) {
  setShort(L"SOLIDCHECK", 0);
  // Three passes of the level prompt: Undo, Face, and the last eXit. The first eXit only leaves
  // the Face level.
  EXPECT_EQ(solidedit(L"Undo\nFace\neXit\neXit\n"), RTNONE);
  EXPECT_EQ(timesPrinted(L"\n实体编辑自动检查:  SOLIDCHECK=0 "), 3u) << transcript();
  EXPECT_FALSE(printed(L"命令已完全放弃")) << "no editor yet: Undo says nothing";
}

// Undo at the level prompt, after levels with and without edits.
struct UndoCase {
  const char* name;
  const wchar_t* answers;
  size_t allUndone;  // times 4913 is printed
  double volume;     // of the box 0..10 afterwards
};

std::ostream& operator<<(std::ostream& out, const UndoCase& c) { return out << c.name; }

class SolidEditUndo : public SolidEdit, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(SolidEditUndo, StepsBackTheLastLevel) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  // RTNONE is expected even where Undo finds nothing to take back: that is told, but does not fail
  // the command.
  EXPECT_EQ(solidedit(GetParam().answers), RTNONE) << transcript();
  EXPECT_EQ(timesPrinted(L"\n命令已完全放弃。"), GetParam().allUndone) << transcript();
  EXPECT_NEAR(volumeOf(box), GetParam().volume, 1e-6);
}

// Each extrusion by 5 adds 10 * 10 * 5 = 500. The message comes when Undo leaves no edit standing:
// two edits and one Undo go 2000 to 1500 without it, while one edit and two Undos print it twice.
INSTANTIATE_TEST_SUITE_P(
    Levels, SolidEditUndo,
    ::testing::Values(UndoCase{"NoEdit", L"Face\neXit\nUndo\neXit\n", 1, 1000},
                      UndoCase{"OneEditTwoUndo", L"Face\nExtrude\n5,5\n\n5\n0\neXit\nUndo\nUndo\neXit\n", 2, 1000},
                      UndoCase{"TwoEditsOneUndo",
                               L"Face\nExtrude\n5,5\n\n5\n0\nExtrude\n5,5\n\n5\n0\neXit\nUndo\neXit\n", 0, 1500},
                      UndoCase{"UndoInsideTheFaceLevel", L"Face\nExtrude\n5,5\n\n5\n0\nUndo\neXit\neXit\n", 1, 1000},
                      // The face editor goes with the Edge level: Undo reaches only the edge editor.
                      UndoCase{"FaceThenEdge", L"Face\nExtrude\n5,5\n\n5\n0\neXit\nEdge\nUndo\neXit\n", 1, 1500}),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return info.param.name; });

class SolidEditCheck : public SolidEdit, public ::testing::WithParamInterface<short> {};

TEST_P(SolidEditCheck, OneWritesTheCheckLinesAfterASuccessfulEdit) {
  const short check = GetParam();
  setShort(L"SOLIDCHECK", check);
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  // One extrusion; one offset refused by the limit, then its prompt cancelled.
  EXPECT_EQ(solidedit(L"Face\nExtrude\n5,5\n\n5\n0\nOffset\n5,5\n\n-20\n"), RTCAN);
  // Once at most, though two options ran: the refused offset writes no check lines.
  EXPECT_EQ(timesPrinted(L"\n已开始实体校验。"), check == 1 ? 1u : 0u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n已完成实体校验。"), check == 1 ? 1u : 0u);
  // The cancel ends the command but keeps the finished extrusion, 1000 + 500, whatever SOLIDCHECK
  // is.
  EXPECT_NEAR(volumeOf(box), 1500, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Values, SolidEditCheck, ::testing::Values(short(0), short(1)));

}  // namespace
