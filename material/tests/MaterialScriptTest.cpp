// zarn opens a drawing that ezdxf wrote (the fixed materials, a "Red"
// without tag, a line and a circle), shows the materials palette, picks
// Red in it, gives it to everything and saves: ezdxf reads the entities'
// material, the tags and Red's own colour back.
#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

class MaterialScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  }

  std::string python(const std::string& script, const std::string& file) {
    const std::string command = "cd '" + dir + "' && /usr/bin/python3 '" + script + "' '" + file +
                                "' >listed 2>errors";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
    return zarnReadFile(dir + "/listed");
  }

  std::string zarn(const std::string& script) {
    EXPECT_TRUE(zarnWriteFile(dir + "/script.scr", script));
    const std::string command = "cd '" + dir + "' && ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE
                                "' --modules kitbase,material script.scr >stdout 2>stderr";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/stderr");
    return zarnReadFile(dir + "/stdout");
  }

  std::string dir;
};

TEST_F(MaterialScriptTest, AMaterialPickedInThePaletteReachesTheEntitiesAndTheTagsTheFile) {
  ScopedLanguage english("en");
  python(ZARN_MATERIAL_WRITER, "in.dxf");
  const std::string out = zarn(
      "OPEN in.dxf\n"
      "MATERIALS\n"
      "GETVAR MATSTATE\n"
      "PALETTE 59693\n"
      "cell 106 1 0\n"
      "end\n"
      "MATERIALASSIGN\n"
      "ALL\n"
      "\n"
      "MATERIALSCLOSE\n"
      "GETVAR MATSTATE\n"
      "SAVEAS out.dxf\n");
  for (const char* line : {"MATSTATE = 1", "MATSTATE = 0", "\nMaterial Red assigned to OdDbCircle objects.\n"
                           "Material Red assigned to OdDbLine objects.\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  for (const char* text : {"Unknown command", "skipped"}) EXPECT_EQ(out.find(text), std::string::npos) << out;
  const std::string listed = python(ZARN_MATERIAL_READER, "out.dxf");
  for (const char* line : {"MATERIAL Global tag=-1,3,0,,0 ", "MATERIAL Red tag=1,3,0,,0 diffuse=1,-1023475712\n",
                           "ENTITY LINE material=Red\n", "ENTITY CIRCLE material=Red\n",
                           "MATERIAL ByLayer tag= "})
    EXPECT_NE(listed.find(line), std::string::npos) << line << "\n" << listed;
}

}  // namespace
