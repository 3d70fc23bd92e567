// zarn with kitbase and sculptor on a script that types sculptor's commands.
#include "ZarnScriptRun.h"

#include <testing/TestLanguage.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ZarnScriptTest, SculptorsCommandsAnswerUntilItIsUnloaded) {
  const ScopedLanguage english("en");
  const std::string out = runZarnScript("ZarnScript",
                            "SOLPROF\n"
                            "LINE 0,0 10,0\n"
                            "\n");

  const char* inOrder[] = {
      "Module \"kitbase\" loaded.",
      "Module \"sculptor\" loaded.",
      "Command: SOLPROF\nYou must use SOLPROF in a layout.\n",
      "Command: LINE\n",
      "Module \"sculptor\" unloaded.",
      "Module \"kitbase\" unloaded.",
  };
  expectInOrder(out, inOrder);
}

// sculptor's 3DFACE draws the face; "_." still reaches the host's own,
// which draws one too.
TEST(ZarnScriptTest, TheHostsThreeDFaceStaysWithinReach) {
  const std::string out = runZarnScript("ZarnScriptFace",
                            "3DFACE 0,0 10,0 10,10 0,10\n"
                            "\n"
                            "LIST L\n"
                            "\n"
                            "_.3DFACE 0,0 10,0 10,10 0,10\n"
                            "\n"
                            "LIST L\n"
                            "\n");
  const char* inOrder[] = {
      "Command: 3DFACE\n",
      "3DFACE     Layer: \"0\"",
      "Command: _.3DFACE\n",
      "3DFACE     Layer: \"0\"",
  };
  expectInOrder(out, inOrder);
  EXPECT_EQ(out.find("not available yet"), std::string::npos) << out;
}

// The message dialog answered by the lines after the command that shows
// it: its check box ticked, then Close; OK is hidden and cannot be pressed,
// and the line that tried fails the run.
TEST(ZarnScriptTest, AScriptAnswersTheMeshRangeMessage) {
  const std::string out = runZarnScript("ZarnScriptMeshMessage",
                            "MESHRANGEMESSAGE\n"
                            "ok\n"
                            "check 10001 1\n"
                            "cancel\n"
                            "MESHRANGEMESSAGE\n"
                            "cancel\n",
                            ZarnInput::kScriptFile, "kitbase,sculptor,sculptorprobe_meshmessage", 1);
  const char* inOrder[] = {
      "Command: MESHRANGEMESSAGE\n",
      "Dialog line \"ok\" skipped: control 1 is hidden or disabled.\n",
      "MESHRANGEMESSAGE ended with 2, checked 1.\n",
      "Command: MESHRANGEMESSAGE\n",
      "MESHRANGEMESSAGE ended with 2, checked 0.\n",  // cancelled: the check box keeps its default
  };
  expectInOrder(out, inOrder);
}

}  // namespace
