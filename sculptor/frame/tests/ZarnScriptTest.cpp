// zarn with kitbase and sculptor on a script that types sculptor's commands.
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

TEST(ZarnScriptTest, SculptorsCommandsAnswerUntilItIsUnloaded) {
  const std::string dir = zarnTestTempDir() + "/ZarnScriptTest";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::string script = dir + "/sculptor.scr";
  ASSERT_TRUE(zarnWriteFile(script,
                            "_Wedge\n"
                            "-INTERFERE\n"
                            "pointcloudattach\n"
                            "LINE 0,0 10,0\n"
                            "\n"));
  const std::string command = "ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE
                              "' --modules kitbase,sculptor '" + script + "' >'" + dir + "/stdout' 2>'" + dir +
                              "/stderr'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string out = zarnReadFile(dir + "/stdout");
  EXPECT_EQ(zarnReadFile(dir + "/stderr"), "");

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
  size_t at = 0;
  for (const char* text : inOrder) {
    const size_t found = out.find(text, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << text << "\n" << out;
    at = found;
  }
}

}  // namespace
