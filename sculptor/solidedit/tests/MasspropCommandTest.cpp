// MASSPROP typed at the command line: what it accepts, the file question,
// the report file's name typed (completed from the default beside the
// drawing, or in the documents folder) or chosen in the dialog, replacing
// an existing file, and the file itself: UTF-8 with CR LF, written whole or
// not at all.
#include "BooleanTestSupport.h"

#include <host/CommandProcessor.h>
#include <host/TextScreen.h>
#include <host/ui/NavDialog.h>

#include <mfc/StdioFile.h>
#include <testing/TestSupport.h>
#include <win32/Files.h>
#include <win32/Utf16.h>

#include <cstdlib>
#include <filesystem>

using namespace booleantest;

namespace {

// Feeds MASSPROP to the command line as scripts and checks the printed text, the report file and
// the recorded run failures. SetUp draws one region and one box and makes a folder of the test's
// own, so ALL picks both shapes and the box's volume, 2000.0000, marks a real report. Each newline
// in a script ends one answer: the selection, the empty line that closes it, the file question,
// the name and, for an existing file, the overwrite question. Tests that write beside the drawing
// call saveDrawing first or save it themselves, since the default name comes from the drawing's
// path.
class Massprop : public BooleanCommand {
 protected:
  void SetUp() override {
    BooleanCommand::SetUp();
    // A parameterised test's name holds a slash, as in ATypedNameIsCompletedFromTheDefault/Report,
    // so its folder is nested and create_directories has to make the levels above it.
    folder = zarnTestTempDir() + "/massprop-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder + "/sub");
    addRectangle(0, 0, 10, 10);
    addBox({0, 20, 0}, {10, 40, 10});
  }
  void TearDown() override {
    // Disarms a write failure that a test armed but did not use up, so that it cannot strike a
    // later test.
    zarnFailNextFileWrite(ERROR_SUCCESS);
    setShort(L"FILEDIA", 1);  // kept in the registry between sessions
    BooleanCommand::TearDown();
  }

  // The drawing saved into the test's folder, FILEDIA 0.
  void saveDrawing() {
    // SETVAR turns the file dialog off, so names are asked for at the prompt. The drawing's own
    // name makes massprop.mpr in this folder the default.
    run((L"SAVEAS " + zarnFromUtf8(folder) + L"/massprop.dxf\nSETVAR FILEDIA 0\n").c_str());
    zarnCommandLine().clear();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(folder + "/" + name); }
  std::string read(const std::string& name) const { return zarnReadFile(folder + "/" + name); }
  // Files a report was written into first and that were left behind.
  int leftAside() const {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      count += entry.path().extension() == ".writing" ? 1 : 0;
    return count;
  }

  std::string folder;
};

TEST_F(Massprop, TheDefaultNameIsTheDrawingsBesideIt) {
  saveDrawing();
  run(L"MASSPROP ALL\n\nY\n\n");
  ASSERT_TRUE(exists("massprop.mpr")) << transcript();
  const std::string report = read("massprop.mpr");
  EXPECT_EQ(report.find("\r\n"), 0u) << "lines end in CR LF";
  // For CR LF a b c CR LF the line feed is found at 6 and the pair at 5, and 6 = 5 + 1; a bare
  // line feed ahead of the next pair would be found first and break the equality.
  EXPECT_EQ(report.find("\n", 2), report.find("\r\n", 2) + 1) << "every line feed after a CR";
  EXPECT_NE(report.find("\xE9\x9D\xA2\xE7\xA7\xAF:"), std::string::npos) << "面积 in UTF-8";
  EXPECT_EQ(leftAside(), 0) << "nothing left aside";
  // Read back as the report's own text.
  CStdioFile file;
  ASSERT_TRUE(file.Open(zarnFromUtf8(folder + "/massprop.mpr").c_str(), CFile::modeRead | CFile::typeText));
  CString line;
  bool found = false;
  while (file.ReadString(line))
    found = found || std::wstring(line.GetString()) == L"体积:                    2000.0000";
  EXPECT_TRUE(found) << "the volume line in Chinese";
}

struct NameCase {
  const char* name;
  const wchar_t* answer;
  const char* file;
};

std::ostream& operator<<(std::ostream& out, const NameCase& test) { return out << test.name; }

class MasspropNames : public Massprop, public ::testing::WithParamInterface<NameCase> {};

TEST_P(MasspropNames, ATypedNameIsCompletedFromTheDefault) {
  saveDrawing();
  run((std::wstring(L"MASSPROP ALL\n\nY\n") + GetParam().answer + L"\n").c_str());
  EXPECT_TRUE(exists(GetParam().file)) << transcript();
}

// .mpr is added after another extension, as in report.txt.mpr, and the quotes around a name are
// dropped. The first field becomes part of the test's name, so it may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, MasspropNames,
                         ::testing::Values(NameCase{"Report", L"report", "report.mpr"},
                                           NameCase{"ReportTxt", L"report.txt", "report.txt.mpr"},
                                           NameCase{"SubFolder", L"sub\\report", "sub/report.mpr"},
                                           NameCase{"Quoted", L"\"my report\"", "my report.mpr"}),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// A name refused ends the command without the report asked for: nothing
// is written and the run of the script fails, naming what was refused.
TEST_F(Massprop, ARefusedNameWritesNothingAndFailsTheRun) {
  saveDrawing();
  // told is the message on the command line, named the text that the run's failure must quote. An
  // answer ending in a separator has no name, so what is refused is the completed sub\.mpr.
  const struct {
    const wchar_t* answer;
    const wchar_t* told;
    const wchar_t* named;
  } cases[] = {
      {L"re*port", L"\n\"re*port\":  无效文件名。", L"re*port"},
      {L"sub\\", L"\n\"sub\\.mpr\":  无效文件名。", L"sub\\.mpr"},
  };
  for (const auto& c : cases) {
    zarnClearQuit();
    zarnCommandLine().clear();
    run((std::wstring(L"MASSPROP ALL\n\nY\n") + c.answer + L"\n").c_str());
    EXPECT_TRUE(printed(c.told)) << transcript();
    ASSERT_EQ(zarnRunFailures().size(), 1u) << zarnToUtf8(c.answer);
    EXPECT_NE(zarnRunFailures()[0].find(std::wstring(L"\"") + c.named + L"\""), std::wstring::npos)
        << zarnToUtf8(zarnRunFailures()[0]);
  }
  EXPECT_FALSE(exists("re*port.mpr"));
  EXPECT_FALSE(exists("massprop.mpr"));
  // A report written fails nothing.
  zarnClearQuit();
  run(L"MASSPROP ALL\n\nY\nreport\n");
  EXPECT_TRUE(exists("report.mpr"));
  EXPECT_TRUE(zarnRunFailures().empty());
}

TEST_F(Massprop, AnExistingFileIsReplacedOnlyWhenTheAnswerIsYes) {
  saveDrawing();
  ASSERT_TRUE(zarnWriteFile(folder + "/report.mpr", "earlier report"));
  for (const wchar_t* refusal : {L"N", L""}) {
    run((std::wstring(L"MASSPROP ALL\n\nY\nreport\n") + refusal + L"\n").c_str());
    EXPECT_TRUE(printed(L"\nreport.mpr已经存在，是否覆盖？[是(Y)/否(N)] <N>: ")) << transcript();
    EXPECT_EQ(read("report.mpr"), "earlier report");
  }
  // An answer that is neither yes nor no is asked again; the Y after it then replaces the file.
  run(L"MASSPROP ALL\n\nY\nreport\nmaybe\nY\n");
  EXPECT_TRUE(printed(L"\n请回答“是”或“否”。")) << transcript();
  EXPECT_NE(read("report.mpr").find("2000.0000"), std::string::npos);
}

TEST_F(Massprop, AFailedWriteLeavesTheEarlierReportWhole) {
  saveDrawing();
  ASSERT_TRUE(zarnWriteFile(folder + "/report.mpr", "earlier report"));
  // Armed after the earlier report is in place, so the next write is the command's own.
  zarnFailNextFileWrite(ERROR_DISK_FULL);
  run(L"MASSPROP ALL\n\nY\nreport\nY\n");
  EXPECT_EQ(read("report.mpr"), "earlier report");
  EXPECT_EQ(leftAside(), 0);
  EXPECT_TRUE(printed(L"无法打开文件")) << transcript();
}

TEST_F(Massprop, AUserFileNamedLikeTheReportWrittenAsideIsLeftAlone) {
  saveDrawing();
  // This name has the extension of the files written aside, so the command must neither overwrite
  // it nor remove it when it tidies up.
  ASSERT_TRUE(zarnWriteFile(folder + "/report.mpr.writing", "the user's own"));
  run(L"MASSPROP ALL\n\nY\nreport\n");
  EXPECT_NE(read("report.mpr").find("2000.0000"), std::string::npos) << transcript();
  EXPECT_EQ(read("report.mpr.writing"), "the user's own");
  EXPECT_EQ(leftAside(), 1) << "only the user's file";
}

TEST_F(Massprop, AReadOnlyReportIsNotReplaced) {
  saveDrawing();
  const std::string report = folder + "/report.mpr";
  ASSERT_TRUE(zarnWriteFile(report, "earlier report"));
  // On POSIX systems a rename can replace a file when only its folder is writable, so the command
  // itself has to honour the read-only mark.
  std::filesystem::permissions(report, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  run(L"MASSPROP ALL\n\nY\nreport\nY\n");
  EXPECT_EQ(read("report.mpr"), "earlier report");
  EXPECT_EQ(leftAside(), 0);
  EXPECT_TRUE(printed(L"report.mpr\":  无法打开文件")) << transcript();
  // Writable again, so that a later run in the same folder can write its earlier report.
  std::filesystem::permissions(report, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST_F(Massprop, AFolderThatIsNotThereIsReported) {
  saveDrawing();
  run(L"MASSPROP ALL\n\nY\nnowhere\\report\n");
  // Named by its full path, in this system's form.
  EXPECT_TRUE(printed(L"\n\"" + zarnFromUtf8(folder) + L"/nowhere/report.mpr\":  无法打开文件")) << transcript();
}

TEST_F(Massprop, AnUnsavedDrawingReportsIntoTheDocumentsFolder) {
  // The drawing has no folder yet, so saveDrawing is left out and FILEDIA is set here; the default
  // becomes Drawing1.mpr.
  run(L"SETVAR FILEDIA 0\nMASSPROP ALL\n\nY\n\n");
  const std::string documents = std::string(std::getenv("HOME")) + "/Documents/Drawing1.mpr";
  EXPECT_TRUE(std::filesystem::exists(documents)) << transcript();
  // This file lies outside the test's folder; left there, it would bring up the overwrite question
  // in the next run.
  std::filesystem::remove(documents);
}

TEST_F(Massprop, ATildeOpensTheFileDialog) {
  saveDrawing();
  // The tilde asks for the dialog although FILEDIA is 0, and the next line of the script is the
  // path chosen in it.
  run((L"MASSPROP ALL\n\nY\n~\n" + zarnFromUtf8(folder) + L"/chosen.mpr\n").c_str());
  EXPECT_TRUE(exists("chosen.mpr")) << transcript();
  const CKvUiNavDialog::Settings shown = zarnLastNavDialog();
  EXPECT_EQ(shown.dialogName, L"Create Mass and Area Properties File");
  EXPECT_EQ(shown.caption, L"创建质量与面积特性文件");
  EXPECT_EQ(shown.initialFileName, L"massprop.mpr");
  EXPECT_FALSE(shown.openFile);
  EXPECT_TRUE(shown.confirmReplace);
  EXPECT_FALSE(shown.readOnlyVisible);
}

TEST_F(Massprop, TheDialogWithFiledia1AndABadNameAlerts) {
  zarnClearQuit();
  // saveDrawing would set FILEDIA to 0, so the drawing is saved here; with 1 the dialog opens
  // without a tilde.
  run((L"SAVEAS " + zarnFromUtf8(folder) + L"/massprop.dxf\nSETVAR FILEDIA 1\n").c_str());
  zarnClearMessageBoxRecords();
  run((L"MASSPROP ALL\n\nY\n" + zarnFromUtf8(folder) + L"/a<b.mpr\n").c_str());
  const std::vector<ZarnMessageBoxRecord> alerts = zarnMessageBoxRecords();
  ASSERT_EQ(alerts.size(), 1u) << transcript();
  EXPECT_EQ(alerts[0].text, L"\"a<b.mpr\"\n无效文件名。");
  EXPECT_EQ(zarnLastNavDialog().initialFolder, zarnFromUtf8(folder) + L"/") << "the drawing's folder, as named";
  EXPECT_FALSE(exists("a<b.mpr"));
  ASSERT_EQ(zarnRunFailures().size(), 1u);
  EXPECT_NE(zarnRunFailures()[0].find(L"\"a<b.mpr\""), std::wstring::npos) << zarnToUtf8(zarnRunFailures()[0]);
}

TEST_F(Massprop, NoFileWantedLeavesTheReportOnTheCommandLine) {
  saveDrawing();
  for (const wchar_t* answer : {L"N", L""}) {
    zarnClearScreenLog();
    run((std::wstring(L"MASSPROP ALL\n\n") + answer + L"\n").c_str());
    EXPECT_FALSE(exists("massprop.mpr"));
    ASSERT_FALSE(zarnScreenLog().empty());
    EXPECT_EQ(zarnScreenLog().back(), L"graphics") << "the graphics screen comes back";
  }
  EXPECT_TRUE(printed(L"体积:")) << transcript();
}

TEST_F(Massprop, RegionsOutsideTheFirstOnesPlaneAreIgnored) {
  // Area 25 at z = 3, parallel to the first region's plane but not in it; if it were counted, the
  // area would be 125.
  addRectangle(0, 0, 5, 5, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 3)));
  run(L"MASSPROP ALL\n\n\n");
  EXPECT_TRUE(printed(L"\n忽略 1 个面域。\n")) << transcript();
  EXPECT_TRUE(printed(L"\n面积:                    100.0000"));
}

TEST_F(Massprop, LinesOnlyAreNoSolidsOrRegions) {
  const OdDbObjectId line = addLine({0, 0, 0}, {5, 0, 0});
  makePrevious({line});
  run(L"MASSPROP P\n\n");
  EXPECT_TRUE(printed(L"未选择实体或面域。")) << transcript();
  EXPECT_FALSE(printed(L"是否将分析结果写入文件"));
}

TEST_F(Massprop, NothingMeasurableSaysWhichKindFailed) {
  // A solid created without a body: it is taken as a solid in the selection but has nothing to
  // measure.
  const OdDbObjectId empty = post(OdDb3dSolid::createObject());
  makePrevious({empty});
  zarnClearQuit();
  run(L"MASSPROP P\n\n");
  EXPECT_TRUE(printed(L"\nMASSPROP 失败于选定的实体。")) << transcript();
  EXPECT_FALSE(printed(L"是否将分析结果写入文件"));
  // Nothing measured fails the run of a script, once.
  ASSERT_EQ(zarnRunFailures().size(), 1u);
  // rfind from position 0 can match only at the start, so the failure must begin with the
  // command's name.
  EXPECT_EQ(zarnRunFailures()[0].rfind(L"MASSPROP", 0), 0u) << zarnToUtf8(zarnRunFailures()[0]);
}

}  // namespace

namespace {

TEST_F(Massprop, UnitWordsOnlyUnderEngineeringAndArchitecturalUnits) {
  // Decimal units are run first: the printed text is kept between the runs, so inch words from the
  // other run would spoil this check.
  setShort(L"LUNITS", 2);
  run(L"MASSPROP ALL\n\n\n");
  EXPECT_FALSE(printed(L" 英寸")) << transcript();
  setShort(L"LUNITS", 4);
  run(L"MASSPROP ALL\n\n\n");
  EXPECT_TRUE(printed(L" 平方英寸")) << transcript();
  EXPECT_TRUE(printed(L" 立方英寸"));
  setShort(L"LUNITS", 2);
}

TEST_F(Massprop, ACancelledListingStillWritesThePrincipalLinesIntoTheFile) {
  saveDrawing();
  // The cancel cuts only the screen listing short: the radii are printed and the principal moments
  // are not, yet the file holds them.
  zarnSetListCancelled(true);
  run(L"MASSPROP ALL\n\nY\n\n");
  EXPECT_FALSE(printed(L"主力矩")) << transcript();
  EXPECT_TRUE(printed(L"旋转半径"));
  const std::string report = read("massprop.mpr");
  EXPECT_NE(report.find("\xE4\xB8\xBB\xE5\x8A\x9B\xE7\x9F\xA9"), std::string::npos) << "主力矩 in the file";
}

}  // namespace

namespace {

std::wstring eightPlaces(double value) {
  wchar_t text[64];
  std::swprintf(text, 64, L"%.8f", value);
  return text;
}

// Primitives as a user makes and measures them, at eight decimals against
// their closed forms: an elliptic cone's volume, apex and centroid, and the
// principal axes across the equal moments of a sphere and a torus.
TEST_F(Massprop, PrimitivesReportTheirClosedFormsAtEightDecimals) {
  setShort(L"LUPREC", 8);
  // 2 pi^2 R r^2 with R = 10 and r^2 = 4.
  const double torusVolume = 2 * kPi * kPi * 10 * 4;
  // Cone: half axes 3 and 2, height 5, so the volume is pi * 3 * 2 * 5 / 3 = 10 pi and the
  // centroid lies at 5 / 4. Sphere: 2/5 m r^2 with m = 36 pi and r^2 = 9. Torus: m (R^2 + 3/4 r^2)
  // about its axis and m (R^2 / 2 + 5/8 r^2) across it, which gives the factors 103 and 52.5.
  const struct {
    const char* name;
    const wchar_t* make;
    std::vector<std::wstring> lines;
  } cases[] = {
      {"elliptic cone", L"CONE E C 1,1,0 4,1,0 1,3,0 5",
       {L"                    " + eightPlaces(10 * kPi), L"X: -2.00000000  --  4.00000000",
        L"\n                      Z: 0.00000000  --  5.00000000", L"X: 1.00000000",
        L"\n                      Z: 1.25000000"}},
      {"sphere", L"SPHERE 1,2,3 3",
       {L"I: " + eightPlaces(0.4 * 36 * kPi * 9) + L" ", L"[1.00000000 0.00000000 0.00000000]",
        L"[0.00000000 1.00000000 0.00000000]", L"[0.00000000 0.00000000 1.00000000]\n"}},
      {"torus", L"TORUS 0,0,0 10 2",
       {L"I: " + eightPlaces(torusVolume * (100 + 3)) + L" ", L"[0.00000000 0.00000000 1.00000000]",
        L"J: " + eightPlaces(torusVolume * (50 + 2.5)) + L" ", L"[1.00000000 0.00000000 0.00000000]",
        L"[0.00000000 1.00000000 0.00000000]\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // L takes the last object made, which keeps SetUp's region and box out of the totals.
    run((std::wstring(c.make) + L"\nMASSPROP L\n\nN\n").c_str());
    for (const std::wstring& line : c.lines)
      EXPECT_TRUE(printed(line.c_str())) << zarnToUtf8(line) << "\n" << transcript();
    // The sphere and the torus share axis lines, so text left over could pass for the next case's.
    zarnCommandLine().clear();
  }
  setShort(L"LUPREC", 4);
}

}  // namespace
