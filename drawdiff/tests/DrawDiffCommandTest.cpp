// DRAWDIFF as a user runs it: zarn draws and saves a drawing, a second run
// changes it and saves it under another name, ezdxf changes it further;
// DRAWDIFF compares the two files, and ezdxf reads the colours it saved.
// The same for two drawings of dimensions ezdxf made.
#include <testing/TestSupport.h>
#include <testing/Python.h>
#include <testing/TestLanguage.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace {

class DrawDiffCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_dir = zarnTestTempDir() + "/" + test->name() + " folder";
    std::error_code error;
    std::filesystem::remove_all(m_dir, error);
    ASSERT_TRUE(!error && std::filesystem::create_directories(m_dir, error)) << m_dir << ": " << error.message();
  }

  std::string path(const std::string& name) const { return m_dir + "/" + name; }

  // zarn without modules on the script; its output. A run that is to fail
  // must end with a status other than 0.
  std::string zarn(const std::string& script, bool succeeds = true) {
    EXPECT_TRUE(zarnWriteFile(path("run.scr"), script));
    const std::string command = "cd '" + m_dir + "' && ZARN_REGISTRY='" + path("registry.reg") + "' '" +
                                ZARN_EXECUTABLE + "' --modules '' run.scr >stdout 2>stderr";
    const int status = std::system(command.c_str());
    if (succeeds)
      EXPECT_EQ(status, 0) << zarnReadFile(path("stderr"));
    else
      EXPECT_NE(status, 0) << zarnReadFile(path("stdout"));
    return zarnReadFile(path("stdout"));
  }

  // A script of tests/data with the arguments: its output, or a failure.
  std::string python(const std::string& script, const std::string& arguments) {
    const std::string command = ztesting::python3() + " '" DRAWDIFF_TEST_DATA "/" + script + "' " + arguments + " >'" +
                                path("python.out") + "' 2>'" + path("python.err") + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << script << ": " << zarnReadFile(path("python.err"));
    return zarnReadFile(path("python.out"));
  }

 private:
  std::string m_dir;
};

TEST_F(DrawDiffCommandTest, ComparesTwoDrawingsColoursBothAndSavesThem) {
  const std::string first = path("first drawing.dxf");
  const std::string second = path("second drawing.dxf");
  zarn("LINE 0,0 10,0\n\nCIRCLE 5,5 1\nCIRCLE 9,5 2\nPOINT 3,3\nSAVEAS\n" + first + "\n");
  // The circle at 5,5 erased by a pick on its edge, one at 20,5 drawn.
  zarn("OPEN\n" + first + "\nERASE 6,5\n\nCIRCLE 20,5 1.5\nSAVEAS\n" + second + "\n");
  python("set_circle_radius.py", "'" + second + "' 9 5 2.5");

  const std::string out = zarn("DRAWDIFF\n" + first + "\n" + second + "\n");
  EXPECT_NE(out.find("\nEntities: added 1, deleted 1, modified 1, unchanged 2\n"), std::string::npos) << out;
  // ezdxf's save adds records of its own (a layer, a multiline style):
  // nothing of the first drawing is deleted or changed.
  for (const char* group : {"Layers", "Text styles", "Linetypes", "Dimension styles", "Multiline styles", "Blocks"}) {
    const size_t line = out.find(std::string("\n") + group + ": added ");
    ASSERT_NE(line, std::string::npos) << group << " in " << out;
    EXPECT_NE(out.find(", deleted 0, modified 0, unchanged ", line), std::string::npos) << group << " in " << out;
  }
  EXPECT_LT(out.find("\nEntities: "), out.find("\nLayers: "));
  EXPECT_LT(out.find("\nMultiline styles: "), out.find("\nBlocks: "));
  EXPECT_NE(out.find("\nBoth drawings were saved: " + first + " and " + second + ".\n"), std::string::npos) << out;

  // New: the added circle red, the changed one yellow, line and point green.
  EXPECT_EQ(python("list_colors.py", "'" + second + "'"),
            "CIRCLE 20,5 1\nCIRCLE 9,5 2\nLINE 0,0 3\nPOINT 3,3 3\n");
  // Old: the erased circle blue, the changed one magenta, line and point green.
  EXPECT_EQ(python("list_colors.py", "'" + first + "'"), "CIRCLE 5,5 5\nCIRCLE 9,5 6\nLINE 0,0 3\nPOINT 3,3 3\n");
}

// Two drawings ezdxf made of every kind of dimension, a leader and a frame;
// in the second the linear dimension's arrow size override and the
// leader's last vertex differ.
TEST_F(DrawDiffCommandTest, ColoursTheLinesAndTextsOfChangedDimensions) {
  const std::string first = path("old dimensions.dxf");
  const std::string second = path("new dimensions.dxf");
  for (const auto& [file, variant] : {std::make_pair(first, "plain"), std::make_pair(second, "changed")}) {
    const std::string command =
        ztesting::python3() + " '" ZARN_DXF_DIMENSIONS_WRITER "' '" + file + "' " + variant + " 2>'" + path("python.err") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << zarnReadFile(path("python.err"));
  }
  const std::string out = zarn("DRAWDIFF\n" + first + "\n" + second + "\n");
  EXPECT_NE(out.find("\nEntities: added 0, deleted 0, modified 2, unchanged 8\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nBoth drawings were saved: " + first + " and " + second + ".\n"), std::string::npos) << out;

  // As ezdxf reads the saved drawings: the changed dimension and leader
  // yellow in the new one (magenta in the old), their dimension line,
  // extension line and text colours too; the others green.
  const std::string command = ztesting::python3() + " '" ZARN_DXF_DIMENSIONS "' '" + second + "' >'" +
                              path("new.txt") + "' 2>&1 && " + ztesting::python3() + " '" ZARN_DXF_DIMENSIONS "' '" + first +
                              "' >'" + path("old.txt") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << zarnReadFile(path("new.txt")) << zarnReadFile(path("old.txt"));
  const std::string newer = zarnReadFile(path("new.txt"));
  const std::string older = zarnReadFile(path("old.txt"));
  EXPECT_NE(newer.find(" angle=0 41=5 176=2 177=2 178=2\n"), std::string::npos) << newer;
  EXPECT_NE(older.find(" angle=0 41=4 176=6 177=6 178=6\n"), std::string::npos) << older;
  EXPECT_NE(newer.find(" 6,4,0 176=2\n"), std::string::npos) << newer;
  EXPECT_NE(older.find(" 6,3,0 176=6\n"), std::string::npos) << older;
  EXPECT_NE(newer.find("ARC_DIMENSION "), std::string::npos) << newer;
  EXPECT_NE(newer.find(" 176=3 177=3 178=3\n"), std::string::npos) << newer;
  EXPECT_NE(newer.find("TOLERANCE dimstyle=Standard"), std::string::npos) << newer;
  EXPECT_NE(newer.find(" 176=3 178=3\n"), std::string::npos) << newer;
}

// A new drawing that is missing, or an old one that is damaged: the other
// file is left as it was, and no counts are told of a comparison that did
// not run; the run fails, its last line naming the drawing. The user is
// told why the drawing was refused.
TEST_F(DrawDiffCommandTest, ADrawingThatCannotBeReadSavesNothing) {
  const std::string good = path("good drawing.dxf");
  const std::string damaged = path("damaged drawing.dxf");
  zarn("CIRCLE 5,5 1\nSAVEAS\n" + good + "\n");
  ASSERT_TRUE(zarnWriteFile(damaged, "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n 10\nnot a number\n"));
  const std::string before = zarnReadFile(good);
  const std::string damagedBefore = zarnReadFile(damaged);
  const auto goodTime = std::filesystem::last_write_time(good);
  const auto damagedTime = std::filesystem::last_write_time(damaged);
  const struct {
    std::string oldName, newName, unreadable, why;
  } kPairs[] = {{good, path("missing.dxf"), path("missing.dxf"),
                 "\nCannot find the drawing file \"" + path("missing.dxf") + "\"."},
                {damaged, good, damaged, "\nDrawing file \"" + damaged + "\", line 8: "}};
  for (const auto& pair : kPairs) {
    SCOPED_TRACE(pair.unreadable);
    const std::string out = zarn("DRAWDIFF\n" + pair.oldName + "\n" + pair.newName + "\n", false);
    EXPECT_NE(zarnReadFile(path("stderr")).find("the drawing " + pair.unreadable + " could not be read"),
              std::string::npos)
        << zarnReadFile(path("stderr"));
    EXPECT_NE(out.find("Cannot read drawing " + pair.unreadable + "." + pair.why), std::string::npos) << out;
    EXPECT_NE(out.find("\nNothing was compared."), std::string::npos) << out;
    EXPECT_EQ(out.find("Entities:"), std::string::npos) << out;
    EXPECT_NE(out.find("\nThe drawings were not saved."), std::string::npos) << out;
    // Both files as they were, their times included; no backup made.
    EXPECT_EQ(zarnReadFile(good), before);
    EXPECT_EQ(zarnReadFile(damaged), damagedBefore);
    EXPECT_EQ(std::filesystem::last_write_time(good), goodTime);
    EXPECT_EQ(std::filesystem::last_write_time(damaged), damagedTime);
    EXPECT_FALSE(std::filesystem::exists(path("good drawing.bak")));
    EXPECT_FALSE(std::filesystem::exists(path("damaged drawing.bak")));
  }
}

// The new drawing is saved before the old one: when only the old one
// cannot be written (its backup is a folder, or it is read-only), the user
// is told that the new drawing was coloured and saved, and the old file is
// left as it was, its mode included. The user is told why.
TEST_F(DrawDiffCommandTest, AnOldDrawingThatCannotBeSavedIsToldApartFromTheSavedNewOne) {
  const struct {
    const char* name;
    std::string (*block)(const std::string& oldDrawing);
    std::string (*why)(const std::string& oldDrawing);
  } kWays[] = {
      {"backup", [](const std::string& old) { return "mkdir '" + old.substr(0, old.size() - 4) + ".bak'"; },
       [](const std::string& old) { return "its backup " + old.substr(0, old.size() - 4) + ".bak is a folder"; }},
      {"read-only", [](const std::string& old) { return "chmod 444 '" + old + "'"; },
       [](const std::string&) { return std::string("the file is read-only"); }},
  };
  for (const auto& way : kWays) {
    SCOPED_TRACE(way.name);
    const std::string first = path(std::string(way.name) + " first.dxf");
    const std::string second = path(std::string(way.name) + " second.dxf");
    zarn("LINE 0,0 10,0\n\nCIRCLE 5,5 1\nSAVEAS\n" + first + "\nCIRCLE 20,5 1.5\nSAVEAS\n" + second + "\n");
    ASSERT_EQ(std::system(way.block(first).c_str()), 0);
    const std::string before = zarnReadFile(first);
    struct stat status {};
    ASSERT_EQ(stat(first.c_str(), &status), 0);
    const mode_t mode = status.st_mode;

    const std::string out = zarn("DRAWDIFF\n" + first + "\n" + second + "\n", false);
    EXPECT_NE(out.find("\nEntities: added 1, deleted 0, modified 0, unchanged 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nThe new drawing was saved: " + second + ". The old drawing was not saved.\n" + first +
                       " was not written: " + way.why(first) + "."),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("The drawings were not saved"), std::string::npos) << out;
    EXPECT_EQ(zarnReadFile(first), before);
    ASSERT_EQ(stat(first.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode, mode);
    EXPECT_EQ(python("list_colors.py", "'" + second + "'"), "CIRCLE 20,5 1\nCIRCLE 5,5 3\nLINE 0,0 3\n");
  }
}

// A new drawing that cannot be saved stops the saving: neither file
// changes, and the user is told why, in either language.
TEST_F(DrawDiffCommandTest, ANewDrawingThatCannotBeSavedLeavesBothFilesAsTheyWere) {
  const std::string first = path("first drawing.dxf");
  const std::string second = path("second drawing.dxf");
  zarn("CIRCLE 5,5 1\nSAVEAS\n" + first + "\nCIRCLE 20,5 1.5\nSAVEAS\n" + second + "\n");
  ASSERT_EQ(std::system(("mkdir '" + path("second drawing.bak") + "'").c_str()), 0);
  const std::string oldBefore = zarnReadFile(first);
  const std::string newBefore = zarnReadFile(second);

  const struct {
    const char* language;
    std::string told;
  } kLanguages[] = {
      {"en", "\nThe drawings were not saved.\n" + second + " was not written: its backup " +
                 path("second drawing.bak") + " is a folder."},
      {"zh-CN", "\n图形未保存。\n" + second + " 未写入：其备份 " + path("second drawing.bak") + " 是一个文件夹。"},
  };
  for (const auto& language : kLanguages) {
    SCOPED_TRACE(language.language);
    ScopedLanguage scoped(language.language);
    const std::string out = zarn("DRAWDIFF\n" + first + "\n" + second + "\n", false);
    EXPECT_NE(out.find(language.told), std::string::npos) << out;
    EXPECT_EQ(zarnReadFile(first), oldBefore);
    EXPECT_EQ(zarnReadFile(second), newBefore);
  }
}

// One file named as both drawings would be coloured twice and saved over
// itself; two of one name but for the extension would keep their backups
// (NAME.bak, the only copies of the drawings before their colours) in one
// file, the old one's over the new one's. Both are refused, the files are
// left as they were, and the run fails, saying why.
TEST_F(DrawDiffCommandTest, ADrawingComparedWithItselfIsRefusedAndLeftAlone) {
  const std::string first = path("first drawing.dxf");
  const std::string sameStem = path("first drawing.dwg");
  zarn("CIRCLE 5,5 1\nSAVEAS\n" + first + "\nCIRCLE 20,5 1.5\nSAVEAS\n" + sameStem + "\n");
  ASSERT_FALSE(std::filesystem::exists(path("first drawing.bak")));
  const std::string before = zarnReadFile(first);
  const std::string sameStemBefore = zarnReadFile(sameStem);
  const auto firstTime = std::filesystem::last_write_time(first);
  const struct {
    std::string newName;
    std::string told;
    std::string failed;  // the last line on standard error
  } kRefused[] = {
      {path("./first drawing.dxf"), "\nThe old and the new drawing are one file: nothing compared.",
       "zarn: exit status 1: nothing was compared: the drawing " + first + " was named twice (line 3).\n"},
      {sameStem,
       "\nThe old and the new drawing would keep their backups in one file " + path("first drawing.bak") +
           ": nothing compared.",
       "zarn: exit status 1: nothing was compared: both drawings would keep their backups in " +
           path("first drawing.bak") + " (line 3).\n"},
  };
  for (const auto& refused : kRefused) {
    SCOPED_TRACE(refused.newName);
    const std::string out = zarn("DRAWDIFF\n" + first + "\n" + refused.newName + "\n", false);
    EXPECT_NE(out.find(refused.told), std::string::npos) << out;
    EXPECT_EQ(zarnReadFile(path("stderr")), refused.failed);
    EXPECT_EQ(out.find("Entities:"), std::string::npos) << out;
    EXPECT_EQ(zarnReadFile(first), before);
    EXPECT_EQ(std::filesystem::last_write_time(first), firstTime);
    EXPECT_EQ(zarnReadFile(sameStem), sameStemBefore);
    EXPECT_FALSE(std::filesystem::exists(path("first drawing.bak")));
  }
}

// Drawings whose coordinates mean other lengths (inches against metres,
// metric against imperial) are refused and left as they were: compared as
// numbers, their sizes would show unchanged. Where one names no units, the
// measurement decides. Told in the user's language.
TEST_F(DrawDiffCommandTest, DrawingsInDifferentUnitsAreRefusedAndLeftAlone) {
  const std::string inches = path("inches.dxf"), metres = path("metres.dxf");
  const std::string unnamedImperial = path("unnamed imperial.dxf"), mmImperial = path("mm imperial.dxf");
  zarn("CIRCLE 5,5 1\nSETVAR INSUNITS 1\nSETVAR MEASUREMENT 1\nSAVEAS\n" + inches + "\nSAVEAS\n" + metres +
       "\nSETVAR INSUNITS 0\nSETVAR MEASUREMENT 0\nSAVEAS\n" + unnamedImperial + "\n");
  // Another program's saves of the same drawing in its own units.
  python("set_units.py", "'" + metres + "' 6 1");
  ASSERT_TRUE(std::filesystem::copy_file(unnamedImperial, mmImperial));
  python("set_units.py", "'" + mmImperial + "' 4 0");
  const struct {
    const char* language;
    std::string oldName, newName;
    std::string told;  // empty: compared
  } kCases[] = {
      {"en", inches, metres,
       "\nThe drawings are in different units (old: INSUNITS 1, MEASUREMENT 1; new: INSUNITS 6, MEASUREMENT 1): "
       "nothing compared."},
      {"zh-CN", inches, metres,
       "\n两个图形的单位不同（旧图形：INSUNITS 1，MEASUREMENT 1；新图形：INSUNITS 6，MEASUREMENT 1）：未作比较。"},
      {"en", unnamedImperial, inches,
       "\nThe drawings are in different units (old: INSUNITS 0, MEASUREMENT 0; new: INSUNITS 1, MEASUREMENT 1): "
       "nothing compared."},
      {"en", unnamedImperial, mmImperial, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.language + (" " + c.oldName + " " + c.newName));
    ScopedLanguage language(c.language);
    const std::string oldBefore = zarnReadFile(c.oldName), newBefore = zarnReadFile(c.newName);
    const bool refused = !c.told.empty();
    const std::string out = zarn("DRAWDIFF\n" + c.oldName + "\n" + c.newName + "\n", !refused);
    if (!refused) {
      EXPECT_NE(out.find("\nEntities: added 0, deleted 0, modified 0, unchanged 1\n"), std::string::npos) << out;
      continue;
    }
    EXPECT_NE(out.find(c.told), std::string::npos) << out;
    EXPECT_EQ(out.find("Entities"), std::string::npos) << out;
    EXPECT_EQ(out.find("实体"), std::string::npos) << out;
    if (c.language == std::string("en")) {
      EXPECT_EQ(zarnReadFile(path("stderr")), "zarn: exit status 1: nothing was compared: the drawings " + c.oldName +
                                                  " and " + c.newName + " are in different units (line 3).\n");
    }
    EXPECT_EQ(zarnReadFile(c.oldName), oldBefore);
    EXPECT_EQ(zarnReadFile(c.newName), newBefore);
  }
  EXPECT_FALSE(std::filesystem::exists(path("inches.bak")));
  EXPECT_FALSE(std::filesystem::exists(path("metres.bak")));
}

}  // namespace
