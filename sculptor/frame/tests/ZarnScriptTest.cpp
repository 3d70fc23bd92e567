// zarn with kitbase and sculptor on a script that types sculptor's commands.
#include "ZarnScriptRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ZarnScriptTest, SculptorsCommandsAnswerUntilItIsUnloaded) {
  const std::string out = runZarnScript("ZarnScript",
                            "_Wedge\n"
                            "-INTERFERE\n"
                            "pointcloudattach\n"
                            "LINE 0,0 10,0\n"
                            "\n");

  const char* inOrder[] = {
      "Module \"kitbase\" loaded.",
      "Module \"sculptor\" loaded.",
      "Command: _Wedge\nCommand Wedge is not available yet.\n",
      "Command: -INTERFERE\nCommand -INTERFERE is not available yet.\n",
      "Command: pointcloudattach\nCommand POINTCLOUDATTACH is not available yet.\n",
      "Command: LINE\n",
      "Module \"sculptor\" unloaded.",
      "Module \"kitbase\" unloaded.",
  };
  expectInOrder(out, inOrder);
}

// sculptor's 3DFACE row is not built yet and answers the name; "_." still
// reaches the host's own, which draws the face.
TEST(ZarnScriptTest, TheHostsThreeDFaceStaysWithinReach) {
  const std::string out = runZarnScript("ZarnScriptFace",
                            "3DFACE\n"
                            "_.3DFACE 0,0 10,0 10,10 0,10\n"
                            "\n"
                            "LIST L\n"
                            "\n");
  const char* inOrder[] = {
      "Command: 3DFACE\nCommand 3dFace is not available yet.\n",
      "Command: _.3DFACE\n",
      "3DFACE     Layer: \"0\"",
  };
  expectInOrder(out, inOrder);
}

}  // namespace
