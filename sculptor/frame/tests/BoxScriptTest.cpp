// zarn with kitbase and sculptor on a script that makes boxes each way and
// lists them.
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

TEST(BoxScript, MakesBoxesByCornerCentreCubeAndLength) {
  const std::string dir = zarnTestTempDir() + "/BoxScript";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::string script = dir + "/box.scr";
  // A typed size runs along the pointer's last direction; the cube and the
  // length come first, before any pick has moved the pointer, so they run
  // along the X axis.
  ASSERT_TRUE(zarnWriteFile(script,
                            "BOX 100,0,0 C 10\n"
                            "LIST L\n"
                            "\n"
                            "BOX 200,0,0 L 10 20 30\n"
                            "LIST L\n"
                            "\n"
                            "BOX 0,0,0 10,20,0 30\n"
                            "LIST L\n"
                            "\n"
                            "BOX C 50,0,0 55,10,0 30\n"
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

  EXPECT_EQ(count(out, "3DSOLID"), 4u) << out;
  EXPECT_EQ(count(out, "Volume: 6000.0000"), 3u) << out;
  EXPECT_EQ(count(out, "Volume: 1000.0000"), 1u) << out;
  // The centre's box reaches down as far as up.
  const char* inOrder[] = {
      "extents min X=100.0000  Y=0.0000  Z=0.0000",    "max X=110.0000  Y=10.0000  Z=10.0000",
      "Volume: 1000.0000",
      "extents min X=200.0000  Y=0.0000  Z=0.0000",    "max X=210.0000  Y=20.0000  Z=30.0000",
      "Volume: 6000.0000",
      "extents min X=0.0000  Y=0.0000  Z=0.0000",      "max X=10.0000  Y=20.0000  Z=30.0000",
      "Volume: 6000.0000",
      "extents min X=45.0000  Y=-10.0000  Z=-15.0000", "max X=55.0000  Y=10.0000  Z=15.0000",
      "Volume: 6000.0000",
  };
  size_t at = 0;
  for (const char* text : inOrder) {
    const size_t found = out.find(text, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << text << "\n" << out;
    at = found;
  }
}

}  // namespace
