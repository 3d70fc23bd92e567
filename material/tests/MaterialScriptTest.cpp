// zarn opens a drawing that ezdxf wrote (the fixed materials, a "Red"
// without tag, a line and a circle), shows the materials palette, picks
// Red in it, gives it to everything and saves: ezdxf reads the entities'
// material, the tags and Red's own colour back.
#include <testing/PngPicture.h>
#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Runs zarn as a child process on command scripts and judges it by its output, its saved drawings
// and its swatch pictures. Typically python() writes an input file, zarn() runs a script on it,
// and python() lists the saved result for text searches. All of these meet in the test's
// directory, dir, which SetUp must have created before either helper runs. Both helpers overwrite
// their output files on each call, so a test keeps the returned string when it needs an earlier
// result.
class MaterialScriptTest : public ::testing::Test {
 protected:
  // The directory is named after the test and emptied first, so a file from an earlier run cannot
  // satisfy a check. A fatal failure here keeps the test body from running.
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  }

  // The file goes to the script as one quoted word, so this helper cannot pass a second argument.
  // A failed run is reported with the script's error output, but the test goes on with whatever
  // was listed, because a fatal assertion cannot be used in a function that returns a value.
  std::string python(const std::string& script, const std::string& file) {
    const std::string command = "cd '" + dir + "' && " + ztesting::python3() + " '" + script + "' '" + file +
                                "' >listed 2>errors";
    const int status = std::system(command.c_str());
    // The exit code means something only after a normal exit, hence the order of the two tests.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
    return zarnReadFile(dir + "/listed");
  }

  // The registry file lies in the test's directory, so two runs within one test name the same file
  // while different tests do not share it.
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
  // The messages searched for below are English, so the language is fixed for the test.
  ScopedLanguage english("en");
  python(ZARN_MATERIAL_WRITER, "in.dxf");
  // The lines from PALETTE to end work the palette; after that, commands are read again. The blank
  // line after ALL ends the selection. Red has to be picked before MATERIALASSIGN, which names no
  // material itself.
  const std::string out = zarn(
      "OPEN in.dxf\n"
      "MATERIALS\n"
      "GETVAR MATSTATE\n"
      "PALETTE 59693\n"
      "cell 106 1 0\n"
      "rclick 106 1 0\n"
      "8013\n"
      "picture 104 swatch.png\n"
      "end\n"
      "MATERIALASSIGN\n"
      "ALL\n"
      "\n"
      "MATERIALSCLOSE\n"
      "GETVAR MATSTATE\n"
      "SAVEAS out.dxf\n");
  // The last two literals join into one string, so the circle message must be followed directly by
  // the line message.
  for (const char* line : {"MATSTATE = 1", "MATSTATE = 0", "\nMaterial Red assigned to OdDbCircle objects.\n"
                           "Material Red assigned to OdDbLine objects.\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  for (const char* text : {"Unknown command", "skipped"}) EXPECT_EQ(out.find(text), std::string::npos) << out;
  const std::string listed = python(ZARN_MATERIAL_READER, "out.dxf");
  // The diffuse value is 0xC2FF0000 read as a signed number: 3271491584 - 4294967296 =
  // -1023475712, a full red below the high byte 0xC2. Red came without a tag and now has one,
  // while ByLayer still has none.
  for (const char* line : {"MATERIAL Global tag=-1,3,0,,0 ", "MATERIAL Red tag=1,3,0,,0 diffuse=1,-1023475712\n",
                           "ENTITY LINE material=Red\n", "ENTITY CIRCLE material=Red\n",
                           "MATERIAL ByLayer tag= "})
    EXPECT_NE(listed.find(line), std::string::npos) << line << "\n" << listed;
  // The upper section shows Red alone as the large swatch: a tenth of the
  // swatch area at least is red.
  const ZarnPngPicture swatch = zarnReadPngWithPillow(dir + "/swatch.png");
  ASSERT_TRUE(swatch.read) << swatch.error;
  const ZarnPixelBox area{20, 20, swatch.width - 20, swatch.height - 24};
  // With an empty box the share checks would pass on nothing, since 0 * 10 >= 0.
  ASSERT_GT(area.right, area.left);
  ASSERT_GT(area.bottom, area.top);
  const auto red = [](uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r >= 120 && r - g >= 60 && r - b >= 60;
  };
  const int pixels = (area.right - area.left) * (area.bottom - area.top);
  // Multiplying the count avoids a rounded division: an area of 30000 pixels needs at least 3000
  // red ones.
  EXPECT_GE(swatch.count(red, area) * 10, pixels) << swatch.count(red, area) << " of " << pixels;
  // No channel swapped (colours are 0x00BBGGRR), the background black, and
  // the sphere lit rather than filled: its red spans levels.
  const auto dominates = [](int shift) {
    // The shift picks the channel of 0xRRGGBB: 16 red, 8 green, 0 blue. For 0x20C830 and shift 8
    // the channel is 200 and the larger other one 48, so green dominates by 152. Grey and white
    // never count, as their channels lie too close together.
    return [shift](uint32_t rgb) {
      const int c = (rgb >> shift) & 0xFF;
      int others = 0;
      for (int s : {0, 8, 16})
        if (s != shift) others = std::max(others, static_cast<int>((rgb >> s) & 0xFF));
      return c >= 120 && c - others >= 60;
    };
  };
  EXPECT_EQ(swatch.count(dominates(8), area), 0) << "green";
  EXPECT_EQ(swatch.count(dominates(0), area), 0) << "blue";
  EXPECT_GE(swatch.count([](uint32_t rgb) { return rgb == 0; }, area) * 20, pixels) << "black background";
  // Starting from the opposite ends makes a picture without red fail below, with 0 - 255 = -255.
  int darkest = 255, brightest = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (red(swatch.at(x, y))) {
        const int level = (swatch.at(x, y) >> 16) & 0xFF;
        darkest = std::min(darkest, level);
        brightest = std::max(brightest, level);
      }
  EXPECT_GE(brightest - darkest, 40) << "lit, not filled";
}

TEST_F(MaterialScriptTest, AMaterialMadeAndEditedInThePaletteReachesTheFileAndSurvivesASecondSave) {
  ScopedLanguage english("en");
  // The option takes the place of the file name here. It comes before the zarn run because the
  // script names brick.png as the map file.
  python(ZARN_MATERIAL_DETAILS, "--png=brick.png");
  // Slider positions are whole numbers that the file holds scaled: 30 becomes reflectivity 0.3,
  // 1500 a refraction index of 1.5 and 80 an opacity of 0.8.
  const std::string out = zarn(
      "MATERIALS\n"
      "PALETTE 59693\n"
      "click 5003\n"
      "type 10001 Brick\n"
      "type 10002 Red brick\n"
      "ok\n"
      "pick 3001 2\n"
      "click 4007\n"
      "200,40,20\n"
      "slide 7001 30\n"
      "slide 7002 1500\n"
      "slide 7004 20\n"
      "slide 7005 80\n"
      "click 5008\n"
      "brick.png\n"
      "check 6004 1\n"
      "rclick 106 1 0\n"
      "8008\n"
      "rclick 106 1 0\n"
      "8009\n"
      "end\n"
      "SAVEAS out.dxf\n");
  for (const char* text : {"Unknown command", "skipped"}) EXPECT_EQ(out.find(text), std::string::npos) << out;
  const std::string first = python(ZARN_MATERIAL_DETAILS, "out.dxf");
  // Returns the text from the name to the end of its line, or an empty string. The search is not
  // tied to the line start, so "Brick" relies on being listed before "Copy of Brick", which also
  // contains "Brick tag=".
  auto lineOf = [](const std::string& listed, const std::string& name) {
    const size_t at = listed.find(name + " tag=");
    return at == std::string::npos ? std::string() : listed.substr(at, listed.find('\n', at) - at);
  };
  const std::string brick = lineOf(first, "Brick");
  for (const char* part : {"tag=1,3,0,,0 ", "description='Red brick'", "illumination_model=1",
                           "diffuse_color_method=1", "reflectivity=0.3", "refraction_index=1.5", "opacity=0.8",
                           "diffuse_map_file_name='brick.png'"})
    EXPECT_NE(brick.find(part), std::string::npos) << part << "\n" << first;
  // 200,40,20 as a true colour (0xC2 in the high byte).
  EXPECT_NE(brick.find("diffuse_color_value=" + std::to_string(static_cast<int32_t>(0xC2C82814u))),
            std::string::npos) << first;
  // 127 is 0x7F, the low seven bits all set.
  EXPECT_NE(brick.find("channel_flags=127"), std::string::npos) << first;
  const std::string copy = lineOf(first, "Copy of Brick");
  ASSERT_FALSE(copy.empty()) << first;
  // The copy gets a tag number of its own, 2 beside Brick's 1, which is why the tag is not among
  // the keys compared below.
  EXPECT_NE(copy.find("tag=2,"), std::string::npos) << copy;
  for (const char* key : {"description=", "diffuse_color_value=", "reflectivity=", "refraction_index=", "opacity=",
                          "channel_flags="}) {
    // Gives the key with its value up to the next space, so of 'Red brick' only the part before
    // the space is compared. A key missing from both lines would compare equal; the checks on
    // Brick above cover that case.
    auto valueOf = [&](const std::string& line) {
      const size_t at = line.find(key);
      return at == std::string::npos ? std::string("<none>") : line.substr(at, line.find(' ', at) - at);
    };
    EXPECT_EQ(valueOf(copy), valueOf(brick)) << key;
  }
  // Opening and saving without an edit must leave the whole listing as it was, so a value that
  // drifts or gets lost on reading shows here.
  zarn("OPEN out.dxf\nSAVEAS again.dxf\n");
  EXPECT_EQ(python(ZARN_MATERIAL_DETAILS, "again.dxf"), first);
}

// Another program keyed "Brick" and "BRICK" apart by case alone: the one
// picked in the palette is edited and assigned, not the first of the two
// that a search in any case finds.
TEST_F(MaterialScriptTest, OfTwoMaterialsNamedApartByCaseThePickedOneIsEditedAndAssigned) {
  ScopedLanguage english("en");
  python(ZARN_MATERIAL_TWINS, "twins.dxf");
  // Confirms that the input really holds the second spelling, without which the rest would prove
  // nothing.
  ASSERT_NE(python(ZARN_MATERIAL_READER, "twins.dxf").find("MATERIAL BRICK "), std::string::npos);
  // Row 0 is Global, row 1 Brick and row 2 BRICK, so the slider and the assignment both apply to
  // BRICK.
  const std::string out = zarn(
      "OPEN twins.dxf\n"
      "MATERIALS\n"
      "PALETTE 59693\n"
      "cell 106 2 0\n"
      "slide 7001 30\n"
      "end\n"
      "MATERIALASSIGN\n"
      "ALL\n"
      "\n"
      "MATERIALSCLOSE\n"
      "SAVEAS out.dxf\n");
  for (const char* text : {"Unknown command", "skipped"}) EXPECT_EQ(out.find(text), std::string::npos) << out;
  EXPECT_NE(out.find("Material BRICK assigned to OdDbCircle objects."), std::string::npos) << out;
  // The added newline lets lineOf tie each name to a line start, even on the first line.
  const std::string details = "\n" + python(ZARN_MATERIAL_DETAILS, "out.dxf");
  auto lineOf = [&](const std::string& name) {
    const size_t at = details.find("\n" + name + " tag=");
    // Skips the newline that was matched and stops before the next: with newlines at 10 and 50 it
    // takes 39 characters from 11.
    return at == std::string::npos ? std::string() : details.substr(at + 1, details.find('\n', at + 1) - at - 1);
  };
  // The space after 0.3 keeps a longer number such as 0.35 from matching.
  EXPECT_NE(lineOf("BRICK").find("reflectivity=0.3 "), std::string::npos) << details;
  EXPECT_EQ(lineOf("Brick").find("reflectivity=0.3 "), std::string::npos) << details;
  // A missing Brick would give an empty line and pass the check above, so its presence is tested
  // as well.
  ASSERT_FALSE(lineOf("Brick").empty()) << details;
  const std::string listed = python(ZARN_MATERIAL_READER, "out.dxf");
  EXPECT_NE(listed.find("ENTITY CIRCLE material=BRICK\nENTITY CIRCLE material=BRICK\n"), std::string::npos) << listed;
}

// Of the twins only BRICK is used once Brick's circle is erased: BRICK is
// refused as in use and Brick deleted. Brick was refused too, as though
// BRICK's circle named it.
TEST_F(MaterialScriptTest, OfTwoMaterialsNamedApartByCaseTheUnusedOneIsDeletedAndTheUsedOneKept) {
  ScopedLanguage english("en");
  python(ZARN_MATERIAL_TWINS, "twins.dxf");
  // The circle is erased first, as its use would protect Brick. BRICK in row 2 is tried before
  // Brick in row 1: the refusal leaves the rows in place, whereas deleting Brick first would move
  // BRICK up.
  const std::string out = zarn(
      "OPEN twins.dxf\n"
      "ERASE\n0,2\n\n"
      "MATERIALS\n"
      "PALETTE 59693\n"
      "rclick 106 2 0\n"
      "8006\n"
      "rclick 106 1 0\n"
      "8006\n"
      "end\n"
      "MATERIALSCLOSE\n"
      "SAVEAS out.dxf\n");
  for (const char* text : {"Unknown command", "skipped"}) EXPECT_EQ(out.find(text), std::string::npos) << out;
  // The search is case-sensitive, so this message and the one that must be absent cannot be
  // mistaken for each other.
  EXPECT_NE(out.find("Material BRICK is in use in the drawing and cannot be deleted."), std::string::npos) << out;
  EXPECT_EQ(out.find("Material Brick is in use"), std::string::npos) << out;
  const std::string listed = python(ZARN_MATERIAL_READER, "out.dxf");
  EXPECT_NE(listed.find("MATERIAL BRICK "), std::string::npos) << listed;
  EXPECT_EQ(listed.find("MATERIAL Brick "), std::string::npos) << listed;
  EXPECT_NE(listed.find("ENTITY CIRCLE material=BRICK\n"), std::string::npos) << listed;
}

// Self-illumination another writer filed (ezdxf, in hundredths) lights the
// material's swatch: the sphere of "Glow", otherwise "Red"'s twin, is lit
// to white where Red's shows shades of red.
TEST_F(MaterialScriptTest, SelfIlluminationOfAnotherWriterLightsTheSwatch) {
  ScopedLanguage english("en");
  // Built by hand because the writer takes a second argument here, which python() cannot pass.
  const std::string write =
      "cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_MATERIAL_WRITER "' in.dxf glow 2>errors";
  ASSERT_EQ(std::system(write.c_str()), 0) << zarnReadFile(dir + "/errors");
  const std::string out = zarn(
      "OPEN in.dxf\n"
      "MATERIALS\n"
      "PALETTE 59693\n"
      "rclick 106 1 0\n"
      "8013\n"
      "picture 104 first.png\n"
      "click 108\n"
      "picture 104 second.png\n"
      "end\n");
  for (const char* text : {"Unknown command", "skipped"}) EXPECT_EQ(out.find(text), std::string::npos) << out;
  // White and red exclude each other: with every channel at 240 or more, red can exceed another
  // channel by 15 at most, far from the 60 that red needs.
  const auto white = [](uint32_t rgb) { return ((rgb >> 16) & 0xFF) >= 240 && ((rgb >> 8) & 0xFF) >= 240 && (rgb & 0xFF) >= 240; };
  const auto red = [](uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r >= 120 && r - g >= 60 && r - b >= 60;
  };
  // The list holds Global, then the file's materials in its order: Red, then
  // Glow after the single swatch's next arrow.
  const struct {
    const char* file;
    bool glowing;
  } swatches[] = {{"first.png", false}, {"second.png", true}};
  for (const auto& swatch : swatches) {
    const ZarnPngPicture picture = zarnReadPngWithPillow(dir + "/" + swatch.file);
    ASSERT_TRUE(picture.read) << picture.error;
    const ZarnPixelBox area{20, 20, picture.width - 20, picture.height - 24};
    const int pixels = (area.right - area.left) * (area.bottom - area.top);
    if (swatch.glowing) {
      EXPECT_GE(picture.count(white, area) * 10, pixels) << swatch.file;
      // Not even the shaded side may show red, since the emission has to lift the whole sphere.
      EXPECT_EQ(picture.count(red, area), 0) << swatch.file;
    } else {
      EXPECT_GE(picture.count(red, area) * 10, pixels) << swatch.file;
      // Fewer than one pixel in fifty may be white: in an area of 10000 that means at most 199.
      EXPECT_LT(picture.count(white, area) * 50, pixels) << swatch.file << ": its highlight alone";
    }
  }
}

}  // namespace
