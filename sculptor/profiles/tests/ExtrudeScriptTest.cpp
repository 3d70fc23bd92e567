// zarn with kitbase and sculptor on scripts that extrude as a user types
// it, and list what was made. A script file takes the answers a user types,
// in the same order: only a program's call is asked for the creation mode
// after the selection.
#include <testing/TestLanguage.h>
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

TEST(ExtrudeScript, SquareByFiveListsVolumeFiveHundred) {
  const ScopedLanguage english("en");  // LIST and the prompts read in English
  const std::string out = runZarnScript("ExtrudeScript",
                            "PLINE 0,0 10,0 10,10 0,10 C\n"
                            "EXTRUDE L\n"
                            "\n"
                            "5\n"
                            "LIST L\n"
                            "\n"
                            "LINE 30,0 40,0\n"
                            "\n"
                            "EXTRUDE L\n"
                            "\n"
                            "5\n"
                            "LIST L\n"
                            "\n");
  EXPECT_EQ(countOf(out, "3DSOLID"), 1u) << out;
  EXPECT_EQ(countOf(out, "Volume: 500.0000"), 1u) << out;
  EXPECT_EQ(countOf(out, "EXTRUDEDSURFACE"), 1u) << out;
}

// A 2D solid (a 10 x 10 square: its corners are typed in fill order) and a
// trace 1 wide and 10 long become solids of their area times the height;
// with DELOBJ at its default they go, and only the two solids are left.
TEST(ExtrudeScript, TwoDSolidAndTraceBecomeSolids) {
  const ScopedLanguage english("en");  // LIST and the prompts read in English
  const std::string out = runZarnScript("ExtrudeFilled",
                            "SOLID 0,0 10,0 0,10 10,10\n"
                            "\n"
                            "EXTRUDE L\n"
                            "\n"
                            "5\n"
                            "LIST L\n"
                            "\n"
                            "TRACE 1 20,0 30,0\n"
                            "\n"
                            "EXTRUDE L\n"
                            "\n"
                            "5\n"
                            "LIST L\n"
                            "\n"
                            "LIST ALL\n"
                            "\n");
  const char* const order[] = {"Volume: 500.0000", "Volume: 50.0000", "2 found", "Volume: 500.0000",
                               "Volume: 50.0000"};
  expectInOrder(out, order);
}

// The same drawing made from a script file and from standard input: both
// take the same answers in the same order; the file takes the paths of a
// program's call where the command says so (no question whether to delete
// the profile when DELOBJ asks), the keyboard the interactive ones.
struct PathCase {
  const char* name;
  ZarnInput input;
  const char* script;
  const char* const* expected;  // in this order, ended by null
  const char* absent;           // must not stand in the output
};

std::ostream& operator<<(std::ostream& out, const PathCase& c) { return out << c.name; }

const char* const kCircleByTen[] = {"3DSOLID", "Volume: 282.7433", "Command: LINE", nullptr};
const char* const kTypedHeightMakesASolid[] = {"3DSOLID", "Volume: 500.0000", nullptr};
const char* const kFileDeletesUnasked[] = {"1 found", "3DSOLID", nullptr};
const char* const kTypedIsAsked[] = {"Delete defining objects? [Yes/No] <Yes>: N", "2 found", "LWPOLYLINE", "3DSOLID", nullptr};

const PathCase kPathCases[] = {
    {"FileGoesStraightToTheHeight", ZarnInput::kScriptFile,
     "PLINE 0,0 10,0 10,10 0,10 C\n"
     "EXTRUDE L\n"
     "\n"
     "5\n"
     "LIST L\n"
     "\n",
     kTypedHeightMakesASolid, "EXTRUDEDSURFACE"},
    {"FileCircleByTenThenTheNextCommand", ZarnInput::kScriptFile,
     "CIRCLE 0,0 3\n"
     "EXTRUDE\n"
     "L\n"
     "\n"
     "10\n"
     "LIST L\n"
     "\n"
     "LINE 20,0 30,0\n"
     "\n",
     kCircleByTen, "Invalid option keyword"},
    {"KeyboardGoesStraightToTheHeight", ZarnInput::kStandardInput,
     "PLINE 0,0 10,0 10,10 0,10 C\n"
     "EXTRUDE L\n"
     "\n"
     "5\n"
     "LIST L\n"
     "\n",
     kTypedHeightMakesASolid, "EXTRUDEDSURFACE"},
    {"FileDeletesTheProfileWithoutAsking", ZarnInput::kScriptFile,
     "SETVAR DELOBJ -1\n"
     "PLINE 0,0 10,0 10,10 0,10 C\n"
     "EXTRUDE L\n"
     "\n"
     "5\n"
     "LIST ALL\n"
     "\n",
     kFileDeletesUnasked, "Delete defining objects"},
    {"KeyboardIsAskedWhetherToDelete", ZarnInput::kStandardInput,
     "SETVAR DELOBJ -1\n"
     "PLINE 0,0 10,0 10,10 0,10 C\n"
     "EXTRUDE L\n"
     "\n"
     "5\n"
     "N\n"
     "LIST ALL\n"
     "\n",
     kTypedIsAsked, nullptr},
};

class ExtrudeInputPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ExtrudeInputPaths, FollowWhereTheInputComesFrom) {
  const ScopedLanguage english("en");  // LIST and the prompts read in English
  const PathCase& c = GetParam();
  const std::string out = runZarnScript(std::string("ExtrudePaths") + c.name, c.script, c.input);
  size_t at = 0;
  for (const char* const* text = c.expected; *text; ++text) {
    const size_t found = out.find(*text, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << *text << "\n" << out;
    at = found;
  }
  if (c.absent) {
    EXPECT_EQ(out.find(c.absent), std::string::npos) << out;
  }
}

INSTANTIATE_TEST_SUITE_P(FileOrKeyboard, ExtrudeInputPaths, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace
