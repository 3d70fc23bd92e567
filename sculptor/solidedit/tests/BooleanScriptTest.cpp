// zarn on a script as a user runs it: two boxes united, a quarter taken
// from a cube, two boxes intersected, listed; then MASSPROP with FILEDIA 0
// into a report beside the saved drawing, which a reader outside zarn (a
// Python script) checks number by number against the closed forms.
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

TEST(BooleanScript, UniteSubtractIntersectAndList) {
  // It reads LIST and the host's lines in English.
  const ScopedLanguage english("en");
  const std::string out = runZarnScript("BooleanScript",
                                        "BOX 0,0,0 10,10,10\n"
                                        "BOX 5,0,0 20,10,10\n"
                                        "UNION 0,5 20,5\n"
                                        "\n"
                                        "BOX 0,30,0 10,40,10\n"
                                        "BOX 5,30,0 20,40,5\n"
                                        "SUBTRACT 0,35\n"
                                        "\n"
                                        "L\n"
                                        "\n"
                                        "BOX 0,60,0 10,70,10\n"
                                        "BOX 5,65,0 15,75,10\n"
                                        "INTERSECT 0,65 L\n"
                                        "\n"
                                        "LIST ALL\n"
                                        "\n");
  const char* const listed[] = {
      "3DSOLID", "extents min X=0.0000  Y=0.0000  Z=0.0000", "max X=20.0000  Y=10.0000  Z=10.0000",
      "Volume: 2000.0000",
      "3DSOLID", "extents min X=0.0000  Y=30.0000  Z=0.0000", "max X=10.0000  Y=40.0000  Z=10.0000",
      "Volume: 750.0000",
      "3DSOLID", "extents min X=5.0000  Y=65.0000  Z=0.0000", "max X=10.0000  Y=70.0000  Z=10.0000",
      "Volume: 250.0000",
  };
  expectInOrder(out, listed);
  EXPECT_EQ(countOf(out, "3DSOLID"), 3u) << "exactly these three solids\n" << out;
  EXPECT_EQ(countOf(out, "3 found"), 1u) << out;
}

// The closed forms of the report: two 10 x 10 squares side by side at the
// origin, and two 10 x 20 x 10 boxes at x 0..10 and 30..40, y 20..40.
const char kExpected[] = R"([
 {"name": "region", "values": {
   "area": [200], "perimeter": [80], "box": [0, 20, 0, 10], "centroid": [10, 5],
   "moments": [6666.6667, 26666.6667], "products": [10000], "radii": [5.7735, 11.5470],
   "principal I": [1666.6667, 1, 0], "principal J": [6666.6667, 0, 1]}},
 {"name": "solid", "values": {
   "mass": [4000], "volume": [4000], "box": [0, 40, 20, 40, 0, 10], "centroid": [20, 30, 5],
   "moments": [3866666.6667, 2666666.6667, 6266666.6667], "products": [2400000, 600000, 400000],
   "radii": [31.0913, 25.8199, 39.5811],
   "principal I": [166666.6667, 1, 0, 0], "principal J": [966666.6667, 0, 1, 0],
   "principal K": [1066666.6667, 0, 0, 1]}}
])";

// The report in each language: its question and labels are the language's.
struct ReportLanguage {
  const char* name;
  const char* language;
  const char* question;
  bool chineseAllowed;
};

std::ostream& operator<<(std::ostream& out, const ReportLanguage& c) { return out << c.name; }

const ReportLanguage kReportLanguages[] = {
    {"Chinese", "zh-CN", "是否将分析结果写入文件？[是(Y)/否(N)] <否>: Y", true},
    {"English", "en", "Write analysis to a file? [Yes/No] <No>: Y", false},
};

class MasspropScript : public ::testing::TestWithParam<ReportLanguage> {};

TEST_P(MasspropScript, WritesAReportThatAnOutsideReaderChecks) {
  const ScopedLanguage language(GetParam().language);
  const std::string name = std::string("MasspropScript") + GetParam().name;
  const std::string dir = zarnTestTempDir() + "/" + name;
  const std::string out = runZarnScript(name,
                                        "PLINE 0,0 10,0 10,10 0,10 C\n"
                                        "PLINE 10,0 20,0 20,10 10,10 C\n"
                                        "REGION ALL\n"
                                        "\n"
                                        "BOX 0,20,0 10,40,10\n"
                                        "BOX 30,20,0 40,40,10\n"
                                        "SAVEAS " + dir + "/massprop.dxf\n"
                                        "SETVAR FILEDIA 0\n"
                                        "MASSPROP ALL\n"
                                        "\n"
                                        "Y\n"
                                        "\n");
  EXPECT_NE(out.find(GetParam().question), std::string::npos) << out;
  const std::string report = dir + "/massprop.mpr";
  ASSERT_TRUE(zarnWriteFile(dir + "/expected.json", kExpected));
  const std::string check = ztesting::python3() + " '" ZARN_MPR_READER "' '" + report + "' '" + dir +
                            "/expected.json' >'" + dir + "/reader.out' 2>&1";
  const int status = std::system(check.c_str());
  EXPECT_EQ(status, 0) << zarnReadFile(dir + "/reader.out") << "\n" << out;
  EXPECT_NE(zarnReadFile(dir + "/reader.out").find("checked 2 blocks"), std::string::npos);
  if (!GetParam().chineseAllowed) {
    EXPECT_EQ(firstCjkLine(out), "") << out;
    EXPECT_EQ(firstCjkLine(zarnReadFile(report)), "");
  }
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, MasspropScript, ::testing::ValuesIn(kReportLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

// Solids and regions of another modeler (ACIS data that ezdxf wrote) cannot
// be combined here: the command leaves them as they came, instead of
// erasing them as empty results, and does its work on the boxes, which end
// as one.
struct ForeignCase {
  const char* name;
  const char* boxes;
  const char* command;
};

std::ostream& operator<<(std::ostream& out, const ForeignCase& c) { return out << c.name; }

const ForeignCase kForeignCases[] = {
    {"IntersectAll", "BOX 0,0,0 10,10,10\n", "INTERSECT ALL\n\n"},
    {"SubtractABoxFromThem", "BOX 0,0,0 10,10,10\n", "SUBTRACT ALL R L\n\nL\n\n"},
    // Theirs come first in the drawing, so they come first in the selection.
    {"UnionAll", "BOX 0,0,0 10,10,10\nBOX 5,0,0 15,10,10\n", "UNION ALL\n\n"},
};

class ForeignObjectsScript : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignObjectsScript, AreKeptAsTheyCame) {
  const ScopedLanguage english("en");
  const std::string name = std::string("ForeignObjects") + GetParam().name;
  const std::string dir = zarnTestTempDir() + "/" + name;
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::string written = dir + "/acis objects.dxf";
  ASSERT_EQ(std::system((ztesting::python3() + " '" ZARN_ACIS_OBJECTS "' write '" + written + "'").c_str()), 0);
  const std::string out = runZarnScript(name, "OPEN " + written + "\n" + GetParam().boxes + GetParam().command +
                                                  "SAVEAS " + dir + "/after.dxf\n");
  EXPECT_EQ(countOf(out, "Null "), 0u) << out;
  const std::string read = ztesting::python3() + " '" ZARN_ACIS_OBJECTS "' read '" + dir + "/after.dxf' >'" + dir +
                           "/read' 2>&1";
  ASSERT_EQ(std::system(read.c_str()), 0) << zarnReadFile(dir + "/read");
  // The box left is ours, so its data differs from theirs.
  EXPECT_EQ(zarnReadFile(dir + "/read"), "3DSOLID kept\nREGION kept\n3DSOLID changed\n") << out;
}

INSTANTIATE_TEST_SUITE_P(EachCommand, ForeignObjectsScript, ::testing::ValuesIn(kForeignCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Another modeler's surface first in the selection neither leads nor stops
// the union: the two plane surfaces after it become one new surface.
TEST(BooleanScript, UnionJoinsSurfacesSelectedAfterAnotherModelersOne) {
  const ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/UnionAfterForeignSurface";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::string written = dir + "/acis surface.dxf";
  ASSERT_EQ(std::system((ztesting::python3() + " '" ZARN_ACIS_OBJECTS "' write-surface '" + written + "'").c_str()), 0);
  const std::string out = runZarnScript("UnionAfterForeignSurface", "OPEN " + written + "\n"
                                                                    "PLANESURF 0,0 10,10\n"
                                                                    "PLANESURF 5,0 15,10\n"
                                                                    "UNION ALL\n\n"
                                                                    "SAVEAS " + dir + "/after.dxf\n");
  const std::string read = ztesting::python3() + " '" ZARN_ACIS_OBJECTS "' read '" + dir + "/after.dxf' >'" + dir +
                           "/read' 2>&1";
  ASSERT_EQ(std::system(read.c_str()), 0) << zarnReadFile(dir + "/read");
  EXPECT_EQ(zarnReadFile(dir + "/read"), "SURFACE kept\nSURFACE changed\n") << out;
}

// Another modeler's region first in the selection has no plane that can be
// read: it is counted as failed, and the two squares turned upright after
// it are measured in their own plane instead of being left out.
TEST(BooleanScript, MasspropMeasuresRegionsSelectedAfterAnotherModelersOne) {
  const ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/MasspropAfterForeignRegion";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::string written = dir + "/acis objects.dxf";
  ASSERT_EQ(std::system((ztesting::python3() + " '" ZARN_ACIS_OBJECTS "' write '" + written + "'").c_str()), 0);
  std::string script = "OPEN " + written + "\n";
  for (const char* square : {"0,0 10,0 10,10 0,10", "20,0 30,0 30,10 20,10"})
    script += std::string("PLINE ") + square + " C\nREGION L\n\nROTATE3D L\n\nX\n0,0,0\n90\n";
  const std::string out = runZarnScript("MasspropAfterForeignRegion", script + "MASSPROP ALL\n\nN\n");
  EXPECT_EQ(countOf(out, "regions ignored"), 0u) << out;
  const char* const measured[] = {"REGIONS", "Area:                    200.0000", "Perimeter:               80.0000",
                                  "Y: 0.0000  --  0.0000", "MASSPROP failed on 1 selected regions."};
  expectInOrder(out, measured);
}

// Another program's solids of curved faces (a cylinder placed and turned, a
// sphere, a torus, a frustum, a dome) are listed and measured as their
// closed forms say, and OPEN no longer calls them unread.
TEST(BooleanScript, AnotherModelersCurvedSolidsAreListedAndMeasured) {
  const ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/ForeignCurvedSolids";
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(ZARN_ACIS_CURVED, dir + "/curved solids.dxf",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string out =
      runZarnScript("ForeignCurvedSolids", "OPEN " + dir + "/curved solids.dxf\nLIST ALL\n\nMASSPROP ALL\n\nN\n");
  EXPECT_EQ(countOf(out, "Kept but not drawn"), 0u) << out;
  EXPECT_EQ(countOf(out, "failed"), 0u) << out;
  // Volumes and areas by closed form: 250 pi and 150 pi, 36 pi twice,
  // 10 pi^2 and 20 pi^2, 52/3 pi and (10 + 4 sqrt 20) pi, 16/3 pi and 12 pi.
  const char* const listed[] = {
      "3DSOLID", "extents min X=15  Y=20  Z=35", "max X=25  Y=30  Z=45", "Volume: 785.3982", "Area: 471.2389",
      "3DSOLID", "extents min X=-2  Y=-1  Z=0", "max X=4  Y=5  Z=6", "Volume: 113.0973", "Area: 113.0973",
      "3DSOLID", "extents min X=-6  Y=-6  Z=-1", "max X=6  Y=6  Z=1", "Volume: 98.696", "Area: 197.3921",
      "3DSOLID", "extents min X=-3  Y=-3  Z=0", "max X=3  Y=3  Z=4", "Volume: 54.4543", "Area: 87.6144",
      "3DSOLID", "extents min X=-2  Y=-2  Z=0", "max X=2  Y=2  Z=2", "Volume: 16.7552", "Area: 37.6991",
      // MASSPROP: the five together, the centroid their volumes' mean.
      "SOLIDS", "Volume:                  1068.4010", "Centroid:             X: 14.8082",
  };
  expectInOrder(out, listed);
}

// A report name typed relative to the drawing's folder, through "." and
// "..", that cannot be written is shown as one plain path in either language.
TEST(BooleanScript, AMasspropReportThatCannotBeOpenedIsShownByItsPlainPath) {
  const std::string dir = zarnTestTempDir() + "/MasspropReportPlainPath";
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/home/Documents/afile'").c_str()), 0);
  const struct {
    const char* language;
    const char* shown;
  } kCases[] = {
      {"en", "\":  Cannot open file."},
      {"zh-CN", "\":  无法打开文件"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.language);
    ASSERT_TRUE(zarnWriteFile(dir + "/script.scr", "SETVAR FILEDIA 0\nBOX 0,0,0 10,10,10\nMASSPROP ALL\n\nY\n"
                                                   "./afile/../missing/./x\n"));
    const std::string command = "cd '" + dir + "' && HOME='" + dir + "/home' ZARN_REGISTRY='" + dir +
                                "/registry.reg' ZARN_LANGUAGE=" + c.language + " '" ZARN_EXECUTABLE
                                "' --modules kitbase,sculptor script.scr >stdout 2>stderr";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "zarn ended with status " << status;
    const std::string out = zarnReadFile(dir + "/stdout");
    EXPECT_NE(out.find("\n\"" + dir + "/home/Documents/missing/x.mpr" + c.shown), std::string::npos) << out;
    EXPECT_NE(zarnReadFile(dir + "/stderr").find(dir + "/home/Documents/missing/x.mpr"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/home/Documents/missing"));
}

TEST(BooleanScript, TheReaderRefusesAReportThatIsWrong) {
  const std::string dir = zarnTestTempDir() + "/MasspropReaderCheck";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  ASSERT_TRUE(zarnWriteFile(dir + "/expected.json", kExpected));
  // Right numbers but a bare line feed; then a wrong area.
  const std::string bare = "\r\n ----------------    面域   ---------------- \n\r\n面积:                    200.0000\r\n";
  const std::string wrong = "\r\n ----------------    面域   ---------------- \r\n\r\n面积:                    201.0000\r\n";
  for (const std::string& report : {bare, wrong}) {
    ASSERT_TRUE(zarnWriteFile(dir + "/bad.mpr", report));
    const std::string check = ztesting::python3() + " '" ZARN_MPR_READER "' '" + dir + "/bad.mpr' '" + dir +
                              "/expected.json' >/dev/null 2>&1";
    EXPECT_NE(std::system(check.c_str()), 0);
  }
}

}  // namespace
