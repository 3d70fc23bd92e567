// zarn places the seven kinds of light from a script, shows the light
// list and saves; ezdxf reads the lights back, and a second run that opens
// and saves the drawing changes none of them.
#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

class LightScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  }

  std::string python(const std::string& file) {
    const std::string command = "cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_LIGHT_READER "' '" + file +
                                "' >listed 2>errors";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
    return zarnReadFile(dir + "/listed");
  }

  std::string zarn(const std::string& script) {
    EXPECT_TRUE(zarnWriteFile(dir + "/script.scr", script));
    const std::string command = "cd '" + dir + "' && ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE
                                "' --modules kitbase,light script.scr >stdout 2>stderr";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/stderr");
    return zarnReadFile(dir + "/stdout");
  }

  std::string dir;
};

TEST_F(LightScriptTest, TheLightsOfAScriptReachTheFileAndSurviveASecondSave) {
  // Chinese names sort after "Lamp A", which is row 0 then.
  ScopedLanguage chinese("zh-CN");
  const std::string out = zarn(
      "SETVAR DEFAULTLIGHTING 0\n"
      "POINTLIGHT\n5,5,5\nN\n"
      "Lamp A\n"
      "I 2.5 C 255,128,0 W F 512 4 X\n"
      "SPOTLIGHT\n0,0,10\n0,0,0\nH 30 F 45 A T S X X\n"
      // From a script the photometric question is not asked.
      "distantlight\n"
      "V 0,0,1\n"
      "\n"
      "FREESPOT\n5,5,5\n"
      "\n"
      "LIGHT W\n10,10,10\n10,10,0\n"
      "\n"
      "LIGHTLIST\n"
      "GETVAR LIGHTLISTSTATE\n"
      "PALETTE 59596\n"
      "rclick 7504 0 1\n"
      "7511\n"
      "end\n"
      "LIGHTLISTCLOSE\n"
      "GETVAR LIGHTLISTSTATE\n"
      "SAVEAS out.dxf\n");
  for (const char* line : {"LIGHTLISTSTATE = 1", "LIGHTLISTSTATE = 0"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  for (const char* text : {"Unknown command", "skipped", "无效"}) EXPECT_EQ(out.find(text), std::string::npos) << out;
  const std::string listed = python("out.dxf");
  for (const char* line :
       {"LIGHT name=Lamp A layer=*ADSK_SYSTEM_LIGHTS type=2 at=(5,5,5) target=(0,0,-1) intensity=2.5 "
        "shadows=1/1/512/4 ",
        "LIGHT name=聚光灯2 layer=*ADSK_SYSTEM_LIGHTS type=3 at=(0,0,10) target=(0,0,0) intensity=1 shadows=1/0/256/1 "
        "hotspot=30 falloff=45 attenuation=2 ",
        "LIGHT name=平行光3 layer=*ADSK_SYSTEM_LIGHTS type=1 at=(0,0,0) target=(0,0,1) ",
        "LIGHT name=聚光灯4 layer=*ADSK_SYSTEM_LIGHTS type=3 at=(5,5,5) target=(5,5,-5) ",
        "LIGHT name=光域灯光5 layer=*ADSK_SYSTEM_LIGHTS type=3 at=(10,10,10) target=(10,10,0) ",
        "LAYER hidden=1\n", "LIGHTINGUNITS 2\n", "GLYPH Lamp A=2\n", "GLYPH 聚光灯2=0\n"})
    EXPECT_NE(listed.find(line), std::string::npos) << line << "\n" << listed << out;

  const std::string again = zarn("OPEN out.dxf\nSAVEAS again.dxf\n");
  const std::string relisted = python("again.dxf");
  EXPECT_EQ(relisted, listed) << again;
}

// Lights as ezdxf writes them in the first release and the last it knows
// lights in: the light list turns one's glyph off, and nothing else of any
// light, nor another application's data beside it, changes.
TEST_F(LightScriptTest, AnotherProgramsLightsComeBackWholeWithTheListsEditAlone) {
  const auto foreign = [&](const std::string& arguments) {
    const std::string command = "cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_FOREIGN_LIGHTS "' " +
                                arguments + " >listed 2>errors";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
    return zarnReadFile(dir + "/listed");
  };
  std::string script;
  for (const char* release : {"R2007", "R2018"}) {
    foreign(std::string("write ") + release + ".dxf " + release);
    script += std::string("OPEN\n") + release + ".dxf\nLIGHTLIST\nPALETTE 59596\nrclick 7504 1 1\n7511\nend\n" +
              "SAVEAS\nsaved" + release + ".dxf\n";
  }
  const std::string out = zarn(script);
  for (const char* text : {"Unknown command", "skipped", "Dropped"}) EXPECT_EQ(out.find(text), std::string::npos) << out;
  for (const char* release : {"R2007", "R2018"})
    EXPECT_EQ(foreign(std::string("compare ") + release + ".dxf saved" + release + ".dxf"),
              "LIGHTS 3 3\nLIGHT 'Spot 光' glyph=2\nLIGHT 'Sun-ish' glyph=0\nLIGHT '' glyph=0\n")
        << release;
}

}  // namespace
