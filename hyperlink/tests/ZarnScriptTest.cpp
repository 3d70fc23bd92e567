// zarn on script files: -HYPERLINK attaches a link to a circle and an area
// link, the drawing is saved and ezdxf reads both; opened again, Remove
// lists both and "*" takes them away with the area's rectangle.
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

class HyperlinkScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/hyperlink_" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  }

  // zarn's command line on the script, which must run whole.
  std::string zarn(const std::string& script) {
    const int status = run(script);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "zarn ended with status " << status;
    return zarnReadFile(dir + "/stdout");
  }
  // zarn's wait status; its output in stdout and stderr.
  int run(const std::string& script) {
    const std::string path = dir + "/script.scr";
    EXPECT_TRUE(zarnWriteFile(path, script));
    const std::string command = "cd '" + dir + "' && ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE
                                "' '" + path + "' >stdout 2>stderr";
    return std::system(command.c_str());
  }
  // What ezdxf reads of the drawing's entities and their links.
  std::string listed(const std::string& file) {
    const std::string command = ztesting::python3() + " '" ZARN_HYPERLINK_READER "' '" + dir + "/" + file + "' >'" + dir +
                                "/listed' 2>'" + dir + "/errors'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
    return zarnReadFile(dir + "/listed");
  }

  std::string dir;
};

TEST_F(HyperlinkScriptTest, LinksOfACircleAndAnAreaTravelInTheFileAndAreRemovedAgain) {
  zarn("CIRCLE\n0,0\n5\n"
       "-HYPERLINK\nInsert\nObject\nL\n\nhttp://www.example.com/site plan.html\nSheet 2,Layout1\nThe site\n"
       "-HYPERLINK\n\nArea\n10,10\n20,30\nplans\\north.dwg\n\nNorth wing\n"
       "SAVEAS\nlinked.dxf\n");
  EXPECT_EQ(listed("linked.dxf"),
            "CIRCLE 0 256|http://www.example.com/site plan.html|The site|Sheet 2,Layout1\n"
            "POLYLINE 4 True True URLLAYER 256|plans\\north.dwg|North wing|\n"
            "HYPERLINKBASE|\n"
            "LAYER URLLAYER 1\n");

  const std::string out = zarn("OPEN\nlinked.dxf\n-HYPERLINK\nRemove\nALL\n\n*\nSAVEAS\nunlinked.dxf\n");
  EXPECT_NE(out.find("1. http://www.example.com/site plan.html (The site) \n2. plans\\north.dwg (North wing) \n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(" 2个超链接已删除。"), std::string::npos) << out;
  EXPECT_EQ(listed("unlinked.dxf"), "CIRCLE 0 256|\nHYPERLINKBASE|\nLAYER URLLAYER 1\n");
}

TEST_F(HyperlinkScriptTest, TheDialogDrivenFromTheScriptWritesLinksThatEzdxfReads) {
  zarn("CIRCLE\n0,0\n5\nCIRCLE\n20,0\n5\n"
       "HYPERLINK\n0,5\n\ntype 1030 http://www.example.com/a page.html#Part 2\ntype 1043 From the dialog\nok\n"
       "HYPERLINK\n20,5\n\npick 1007 2\ntype 1053 ann@example.com\ntype 1055 Plans\nok\n"
       "SAVEAS\ndialog.dxf\n");
  EXPECT_EQ(listed("dialog.dxf"),
            "CIRCLE 0 256|http://www.example.com/a page.html|From the dialog|Part 2\n"
            "CIRCLE 0 256|mailto:ann@example.com?subject=Plans|mailto:ann@example.com?subject=Plans|\n"
            "HYPERLINKBASE|\n");
}

// A dialog that cannot close (OK is disabled without a link) takes the rest
// of the script: the line it cannot take is told, the others are counted,
// and the input running out cancels it and fails the run.
TEST_F(HyperlinkScriptTest, ADialogTheScriptRunsOutInIsCancelledAndFailsTheRun) {
  const int status = run("CIRCLE\n0,0\n5\nHYPERLINK\n0,5\n\nok\nCIRCLE\n20,0\n5\nGETVAR LUNITS\n");
  const std::string out = zarnReadFile(dir + "/stdout");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << out;
  EXPECT_NE(out.find("\n已跳过对话框行 \"ok\"：控件 1 已隐藏或已禁用。\n又跳过了 4 个对话框行。\n*取消*\n命令: "),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("对话框行 \"CIRCLE\""), std::string::npos) << out;
  // Each line skipped fails the run, the first named; then the input ran out.
  EXPECT_EQ(zarnReadFile(dir + "/stderr"), "zarn: 退出状态 1：已跳过对话框行“ok”（第 7 行），另有 5 处失败。\n");
}

// Texts as typed, blanks at both ends, carets, percent signs, quotes and
// Chinese included, and an address longer than a DXF line, come back from
// the saved drawing exactly, on both objects the link was written to.
TEST_F(HyperlinkScriptTest, LongAndOddTextsComeBackFromTheFileExactly) {
  const std::string address = "  http://www.example.com/" + std::string(600, 'a') + "/plan ^J 100%s.html ";
  const std::string location = "  视图 1,\"Layout1\" 5% ";
  const std::string description = " %d 平面图 ^^ {\\C1;x}  ";
  zarn("CIRCLE\n0,0\n5\nCIRCLE\n20,0\n5\n-HYPERLINK\nInsert\nObject\nALL\n\n" + address + "\n" + location + "\n" +
       description + "\nSAVEAS\nodd.dxf\n");
  // ezdxf leaves the file's escapes of carets as they are: the location has none.
  const std::string read = listed("odd.dxf");
  const size_t first = read.find("|" + location + "\nCIRCLE 0 256|");
  ASSERT_NE(first, std::string::npos) << read;
  EXPECT_NE(read.find("|" + location + "\nHYPERLINKBASE|", first + 1), std::string::npos) << read;

  const std::string out = zarn("OPEN\nodd.dxf\n-HYPERLINK\nRemove\nALL\n\n\n");
  const std::string listing = address + " (" + description + ") \n";
  EXPECT_NE(out.find("\n1. " + listing + "2. " + listing), std::string::npos) << out;
}

// A link read from a drawing whose application table lacks "PE_URL" is
// removed like any other: it was told as deleted and stayed in the drawing.
TEST_F(HyperlinkScriptTest, ALinkWhoseApplicationTheFileDoesNotListIsRemovedForReal) {
  const std::string command = "cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_UNREGISTERED_LINK_WRITER
                              "' unregistered.dxf 2>errors";
  ASSERT_EQ(std::system(command.c_str()), 0) << zarnReadFile(dir + "/errors");
  ASSERT_EQ(listed("unregistered.dxf"), "CIRCLE 0 256|http://www.example.com/plan.html|The plan|\nHYPERLINKBASE|\n");
  const std::string out = zarn("OPEN\nunregistered.dxf\n-HYPERLINK\nRemove\nALL\n\n*\nSAVEAS\nunlinked.dxf\n");
  EXPECT_NE(out.find("1. http://www.example.com/plan.html (The plan) \n"), std::string::npos) << out;
  EXPECT_EQ(listed("unlinked.dxf"), "CIRCLE 0 256|\nHYPERLINKBASE|\n");
}

TEST_F(HyperlinkScriptTest, HyperlinkOpenGoesToANamedViewOfALayout) {
  const std::string out = zarn("SETVAR\nCTAB\nLayout1\nSETVAR\nCVPORT\n1\n-VIEW\nSave\nSheet\nSETVAR\nCTAB\nModel\n"
                               "HYPERLINKOPEN\n\nSheet,Layout1\nGETVAR\nCTAB\n");
  EXPECT_NE(out.find("CTAB = \"Layout1\""), std::string::npos) << out;
  EXPECT_NE(out.find("输入要恢复的视图名: Sheet"), std::string::npos) << out;
}

// A zero-size area: corners equal, or on one row or column of the first,
// are refused with a line and the corner is asked again.
TEST_F(HyperlinkScriptTest, AnAreaWithoutWidthOrHeightIsRefusedAndItsCornerAskedAgain) {
  const std::string out = zarn("-HYPERLINK\nInsert\nArea\n10,10\n10,10\n10,30\n25,10\n20,30\nplans.dwg\n\n\n"
                               "SAVEAS\narea.dxf\n");
  const std::string refused = "\n两个角点不构成区域。请另指定一个角点。\n另一角点: ";
  size_t times = 0;
  for (size_t at = out.find(refused); at != std::string::npos; at = out.find(refused, at + 1)) ++times;
  EXPECT_EQ(times, 3u) << out;
  EXPECT_EQ(listed("area.dxf"), "POLYLINE 4 True True URLLAYER 256|plans.dwg||\nHYPERLINKBASE|\nLAYER URLLAYER 1\n");
  const std::string command = "cd '" + dir + "' && " + ztesting::python3() +
                              " -c 'import ezdxf\nfor v in ezdxf.readfile(\"area.dxf\").modelspace()[0].vertices: "
                              "print(\"%g,%g\" % tuple(v.dxf.location)[:2])' >corners";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(zarnReadFile(dir + "/corners"), "10,10\n10,30\n20,30\n20,10\n");
}

// A frozen URLLAYER is told, and "Command: " follows on the next line,
// with no empty line between.
TEST_F(HyperlinkScriptTest, AFrozenUrlLayerIsToldAndTheCommandPromptFollowsAtOnce) {
  const std::string out = zarn("-LAYER\nNew\nURLLAYER\nFreeze\nURLLAYER\n\n-HYPERLINK\nInsert\nArea\nCIRCLE\n0,0\n5\n");
  EXPECT_NE(out.find("<对象>: Area\nURLLAYER 已冻结。要使用“按区域插入”应解冻 URLLAYER。\n命令: CIRCLE\n"), std::string::npos)
      << out;
}

// Links other programs wrote, in their forms, beside another application's
// extended data: Remove lists each as the file says; the link removed and
// the link replaced leave the other application's data, and the links not
// touched come back in the form they were written in (on an object that
// keeps one of its two too); a link replaced keeps its writer's form, its
// texts and flags changed.
TEST_F(HyperlinkScriptTest, LinksOfOtherProgramsAreListedAsWrittenAndOnlyThoseEditedChange) {
  const auto python = [&](const std::string& mode, const std::string& file) {
    const std::string command = "cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_FOREIGN_LINKS "' " + mode +
                                " " + file + " >listed 2>errors";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
    return zarnReadFile(dir + "/listed");
  };
  python("write", "foreign.dxf");
  const std::string out = zarn("OPEN\nforeign.dxf\n-HYPERLINK\nRemove\nALL\n\n3\n"
                               "-HYPERLINK\nInsert\nObject\n20,5\n\nplans\\south.dwg\n\n南翼\n"
                               "-HYPERLINK\nRemove\n100,5\n\n1\n-HYPERLINK\nInsert\nObject\n60,5\n\n"
                               "http://www.example.com/d2.html\n\nNested\nSAVEAS\nsaved.dxf\n");
  EXPECT_NE(out.find("\n1. http://www.example.com/a.html () \n2. plans\\north.dwg (北翼) \n"
                     "3. http://www.example.com/c.html (The plan) \n4. http://www.example.com/d.html (Nested) \n"
                     "5.  () \n"),
            std::string::npos)
      << out;
  EXPECT_EQ(python("list", "saved.dxf"),
            "CIRCLE 0 OTHERAPP:before 0,0 PE_URL:http://www.example.com/a.html\n"
            "CIRCLE 20 OTHERAPP:after 1 PE_URL:plans\\south.dwg,{,南翼,1,}\n"
            "CIRCLE 40 OTHERAPP:before 2,2\n"
            "CIRCLE 60 OTHERAPP:after 3 PE_URL:http://www.example.com/d2.html,{,Nested,{,1,},}\n"
            "CIRCLE 80 OTHERAPP:before 4,4 PE_URL:,{,,视图 1,}\n"
            "CIRCLE 100 OTHERAPP:after 5 PE_URL:http://www.example.com/e.html,{,Sheet,1.5,{,1,},}\n");
}

}  // namespace
