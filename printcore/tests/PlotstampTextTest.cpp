// The plot stamp's text: the items in their order with their separators,
// the split into lines, and the log line of a page.
#include "ArchiveBytes.h"
#include "PlotFileTestSupport.h"

#include <printcore/publish/PlotstampText.h>

#include <host/Documents.h>
#include <host/EnvironmentValues.h>
#include <host/NumberText.h>
#include <kitbase/utils/SystemVariables.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbDatabase.h>
#include <win32/Files.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

// Holds a layout record that asks for a stamp and a settings object that shows no item, so each
// test switches on just the items it looks at.
class PlotstampTextTest : public PlotFileTest {
 protected:
  void SetUp() override {
    PlotFileTest::SetUp();
    // The text builder works out the drawing from this block's database, so a test can move the
    // page to another drawing by changing the id.
    layout.blockId = db->getModelSpaceId();
    layout.layoutName = L"Layout1";
    layout.deviceName = L"DWF6 ePlot.pc3";
    layout.canonicalMediaName = L"ISO_A4_(210.00_x_297.00_MM)";
    layout.customScaleNumerator = 1;
    layout.customScaleDenominator = 48;
    layout.plotStamp = 1;
  }

  static std::string text(const CString& value) { return zarnToUtf8(value.GetString()); }
  // Formats the expected scale with the host's own function, so the tests do not fix how 48 is
  // written out. The buffer is zeroed, so a failed call gives an empty string.
  static std::wstring number(double value) {
    wchar_t text[64] = {};
    kvdbRToS(value, 2, 4, text);
    return text;
  }

  PlotUtility::PlotLayout layout;
  CKvPlotstampMark settings;
};

// The stamped drawing is not the current one: tower.dwg is active and lends its folder C:\jobs,
// while the page belongs to Drawing2.dwg. The result drops the drive and uses forward slashes.
TEST_F(PlotstampTextTest, AnUnsavedDrawingTakesTheDrawingPrefixBeforeTheDate) {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* saved = documents->curDocument();
  saved->setFileName(L"C:\\jobs\\tower.dwg");
  KvApDocument* unsaved = documents->newDocument(L"Drawing2.dwg");
  ASSERT_NE(unsaved, nullptr);
  documents->activateDocument(saved);  // DWGPREFIX is the current drawing's folder
  layout.blockId = unsaved->database()->getModelSpaceId();
  settings.m_showDrawingName = 1;
  settings.m_showDateTime = 1;
  // Has to come before the document is closed, since the block id in the layout belongs to its
  // database.
  const std::string stamp = text(buildPlotStampText(settings, layout, nullptr));
  documents->closeDocument(unsaved);
  const std::string expected = "/jobs/Drawing2.dwg, ";
  // An ASSERT, because the substr below throws when the text is shorter than the prefix.
  ASSERT_EQ(stamp.substr(0, expected.size()), expected);
  EXPECT_TRUE(std::regex_match(stamp.substr(expected.size()),
                               std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")))
      << stamp;
}

// The current drawing's name has no folder, so the prefix is empty. Joining the two with a
// separator regardless would give /Drawing1.dwg.
TEST_F(PlotstampTextTest, WithoutADrawingPrefixNoRootFolderIsMadeUp) {
  kvDocManagerPtr()->curDocument()->setFileName(L"Drawing1.dwg");
  settings.m_showDrawingName = 1;
  EXPECT_EQ(buildPlotStampText(settings, layout, nullptr), CString(L"Drawing1.dwg"));
}

// Its path in either form shows once, with this system's separators, as
// every path shown; so does a device named by its configuration's path.
TEST_F(PlotstampTextTest, ASavedDrawingIsShownByItsOwnName) {
  settings.m_showDrawingName = 1;
  settings.m_showDeviceName = 1;
  layout.deviceName = L"C:\\plotters\\DWF6 ePlot.pc3";
  // A full Windows path, one without a drive and one with forward slashes all have to give the
  // same text.
  for (const wchar_t* path : {L"C:\\jobs\\tower.dwg", L"\\jobs\\tower.dwg", L"/jobs/tower.dwg"}) {
    kvDocManagerPtr()->curDocument()->setFileName(path);
    EXPECT_EQ(buildPlotStampText(settings, layout, nullptr), CString(L"/jobs/tower.dwg, /plotters/DWF6 ePlot.pc3"))
        << zarnToUtf8(path);
  }
}

struct LayoutNameCase {
  const char* name;
  const wchar_t* stored;
  const wchar_t* shown;
};

void PrintTo(const LayoutNameCase& value, std::ostream* out) { *out << value.name; }

class StampLayoutNameTest : public PlotstampTextTest, public ::testing::WithParamInterface<LayoutNameCase> {};

// Names are compared without regard to case: Model and MODEL both become the local name, while the
// name of a paper layout passes unchanged.
TEST_P(StampLayoutNameTest, TheModelLayoutIsShownByItsLocalName) {
  settings.m_showLayoutName = 1;
  layout.layoutName = GetParam().stored;
  EXPECT_EQ(buildPlotStampText(settings, layout, nullptr), CString(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Names, StampLayoutNameTest,
                         ::testing::Values(LayoutNameCase{"Model", L"Model", L"模型"},
                                           LayoutNameCase{"UpperCase", L"MODEL", L"模型"},
                                           LayoutNameCase{"PaperLayout", L"Layout1", L"Layout1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The switches are set in another order than the expected text, so the order must come from the
// builder. Field 1 is empty and must not leave a stray comma before A-101.
TEST_F(PlotstampTextTest, TheItemsComeInTheirOrderAndEmptyUserFieldsAddNothing) {
  const char* saved = std::getenv("USER");
  // A copy is needed because setenv may invalidate the pointer from getenv. The pointer itself is
  // used afterwards just to tell whether the variable existed.
  const std::string keep = saved ? saved : "";
  setenv("USER", "drafter", 1);
  settings.m_showDeviceName = 1;
  settings.m_showPaperSize = 1;
  settings.m_showPlotScale = 1;
  settings.m_showLoginName = 1;
  settings.m_showLayoutName = 1;
  settings.m_userField2Value = L"A-101";
  const std::wstring expected = L"Layout1, drafter, DWF6 ePlot.pc3, ISO_A4_(210.00_x_297.00_MM), " + number(1) + L":" +
                                number(48) + L", A-101";
  EXPECT_EQ(std::wstring(buildPlotStampText(settings, layout, nullptr).GetString()), expected);
  // Restores the process's environment for later tests. A variable that was absent is removed
  // again, not left as an empty string.
  if (saved) setenv("USER", keep.c_str(), 1); else unsetenv("USER");
  CKvPlotstampMark none;
  EXPECT_TRUE(buildPlotStampText(none, layout, nullptr).IsEmpty());
}

struct SplitCase {
  const char* name;
  bool oneRow;
  const wchar_t* text;
  const wchar_t* first;
  // Its first character decides the expected number of lines, so a case with one line gives an
  // empty string and never null.
  const wchar_t* second;  // empty: one line
};

void PrintTo(const SplitCase& value, std::ostream* out) { *out << value.name; }

class StampSplitTest : public PlotstampTextTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(StampSplitTest, LinesBreakAfterTheThirdComma) {
  settings.m_oneRow = GetParam().oneRow ? 1 : 0;
  PlotStampText stamp;
  splitPlotStampText(settings, GetParam().text, stamp);
  // The full text is kept as given, with its leading blanks; trimming applies to the lines alone.
  EXPECT_EQ(stamp.text, CString(GetParam().text));
  EXPECT_EQ(stamp.lines[0], CString(GetParam().first));
  EXPECT_EQ(stamp.lineCount, *GetParam().second ? 2 : 1);
  if (*GetParam().second) {
    EXPECT_EQ(stamp.lines[1], CString(GetParam().second));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StampSplitTest,
    ::testing::Values(SplitCase{"FiveItems", false, L"a, b, c, d, e", L"a, b, c,", L"d, e"},
                      SplitCase{"OneRow", true, L"a, b, c, d, e", L"a, b, c, d, e", L""},
                      SplitCase{"TwoCommas", false, L"a, b, c", L"a, b, c", L""},
                      SplitCase{"ThirdCommaLast", false, L"a, b, c,", L"a, b, c,", L""},
                      SplitCase{"LeadingBlanks", false, L"  a, b, c,   d", L"a, b, c,", L"d"}),
    [](const auto& info) { return std::string(info.param.name); });

// The result tells whether a line was written. It is false for a preview, with logging switched
// off, and when the file's folder is missing.
TEST_F(PlotstampTextTest, APlotLogsOneLinePerPageAndAPreviewNone) {
  settings.m_createLog = 1;
  settings.m_logFileName = path("stamp.log").c_str();
  EXPECT_TRUE(logPlotStampText(settings, L"Layout1, 模型", false));
  EXPECT_FALSE(logPlotStampText(settings, L"preview", true));
  EXPECT_TRUE(logPlotStampText(settings, L"second page", false));
  // Lines are appended in UTF-8, each ended by a carriage return and line feed, and the preview
  // between them left no trace.
  EXPECT_EQ(zarnReadFile(native("stamp.log")), "Layout1, 模型\r\nsecond page\r\n");
  settings.m_createLog = 0;
  EXPECT_FALSE(logPlotStampText(settings, L"not logged", false));
  settings.m_createLog = 1;
  settings.m_logFileName = path("missing\\stamp.log").c_str();
  EXPECT_FALSE(logPlotStampText(settings, L"skipped", false)) << "a file that cannot be opened is skipped";
}

// A line the disk cannot take is not logged: a log begun for it goes, a
// log that was there keeps its lines.
TEST_F(PlotstampTextTest, ALineThatCannotBeWrittenLeavesTheLogAsItWas) {
  settings.m_createLog = 1;
  settings.m_logFileName = path("new.log").c_str();
  // Armed separately before each attempt, since it makes one write fail.
  zarnFailNextFileWrite();
  EXPECT_FALSE(logPlotStampText(settings, L"lost", false));
  EXPECT_FALSE(std::filesystem::exists(native("new.log")));
  // The file must really hold its first line before the second attempt, or the comparison at the
  // end would say nothing.
  ASSERT_TRUE(zarnWriteFile(native("old.log"), "first\r\n"));
  settings.m_logFileName = path("old.log").c_str();
  zarnFailNextFileWrite();
  EXPECT_FALSE(logPlotStampText(settings, L"lost", false));
  EXPECT_EQ(zarnReadFile(native("old.log")), "first\r\n");
}

// Two refusals are checked: a record whose stamp flag is off, then one with the flag on but a null
// block id, which leads to no drawing.
TEST_F(PlotstampTextTest, APageIsStampedOnlyWhenItsRecordAsks) {
  zarnWriteFile(native("stamp.pss"), "not a settings file");
  kvedSetEnv(L"PSSFilename", path("stamp.pss").c_str());
  PlotStampText stamp;
  layout.plotStamp = 0;
  EXPECT_FALSE(makePlotStampText(layout, nullptr, settings, stamp));
  layout.plotStamp = 1;
  layout.blockId = OdDbObjectId();
  EXPECT_FALSE(makePlotStampText(layout, nullptr, settings, stamp));
}

// Plotting goes on without a stamp: the call answers false, shows no message box that would hold
// up the job, and does not write defaults over the named file.
TEST_F(PlotstampTextTest, AnUnreadableSettingsFileIsLeftAsItIs) {
  zarnWriteFile(native("stamp.pss"), "not a settings file");
  kvedSetEnv(L"PSSFilename", path("stamp.pss").c_str());
  PlotStampText stamp;
  // The defaults show no item: nothing to draw, and the user's file untouched.
  EXPECT_FALSE(makePlotStampText(layout, nullptr, settings, stamp));
  EXPECT_EQ(zarnReadFile(native("stamp.pss")), "not a settings file");
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

}  // namespace
