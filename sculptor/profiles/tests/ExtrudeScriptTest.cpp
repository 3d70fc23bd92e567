// zarn with kitbase and sculptor on a script that extrudes a square, a
// circle with a taper and an open line, and lists what it made.
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

size_t count(const std::string& text, const std::string& what) {
  size_t times = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++times;
  return times;
}

TEST(ExtrudeScript, SquareByFiveListsVolumeFiveHundred) {
  const std::string dir = zarnTestTempDir() + "/ExtrudeScript";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::string script = dir + "/extrude.scr";
  ASSERT_TRUE(zarnWriteFile(script,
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
                            "\n"));
  const std::string command = "ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE
                              "' --modules kitbase,sculptor '" + script + "' >'" + dir + "/stdout' 2>'" + dir +
                              "/stderr'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string out = zarnReadFile(dir + "/stdout");
  EXPECT_EQ(zarnReadFile(dir + "/stderr"), "");
  EXPECT_EQ(count(out, "3DSOLID"), 1u) << out;
  EXPECT_EQ(count(out, "Volume: 500.0000"), 1u) << out;
  EXPECT_EQ(count(out, "EXTRUDEDSURFACE"), 1u) << out;
}

}  // namespace
