// -PLOTSTAMP through the scripted editor: each option's questions, read
// back from the settings file it writes.
#include "PrintdeskTestSupport.h"

#include "printdesk/plot/SubPlotStampCmd.h"

#include <printcore/publish/PlotUtility.h>

#include <host/CommandProcessor.h>
#include <host/PlotDeskServices.h>
#include <win32/Files.h>

#include <testing/TestLanguage.h>

namespace {

// Fixture for driving the command with canned answers. The tests check the settings by loading the
// written file into a fresh mark, so a change that reached only memory would not pass.
class MinusPlotStamp : public PrintdeskTest {
 protected:
  // The base set-up comes first. Removing the default file gives each test a start without saved
  // settings, so a later exists() check tells whether the command wrote it. ZARN_APPDATA must be
  // set by then, because a path cannot be built from a null pointer.
  void SetUp() override {
    PrintdeskTest::SetUp();
    ASSERT_TRUE(zarnMakeSupportFolder());
    defaultFile = std::filesystem::path(std::getenv("ZARN_APPDATA")) / "Support" / "Inches.pss";
    std::filesystem::remove(defaultFile);
  }

  // Runs the body on the answers typed at the keyboard; its status.
  static int run(const std::vector<std::wstring>& answers) {
    // Some tests call this several times. Clearing the output and the prompt log first lets the
    // counts and searches after a run see that run alone.
    zarnCommandLine().clear();
    zarnClearPromptLog();
    zarnEditorInput().clear();
    std::wstring text;
    // Every answer gets its own newline, so {F, Y} is queued as "F\nY\n" and an answer without
    // characters is a bare Enter.
    for (const std::wstring& answer : answers) text += answer + L"\n";
    zarnEditorInput().queue(text.c_str());
    CKvPlotstampMark mark;
    const int status = runSubPlotStampCmd(mark);
    // A command that ends early leaves answers unread; they must not be taken as input by whatever
    // runs next.
    zarnEditorInput().clear();
    return status;
  }
  // The settings as the file holds them now.
  static CKvPlotstampMark readBack(const std::filesystem::path& file) {
    // The path has to be set before the load. A failed load is reported with EXPECT, since ASSERT
    // cannot be used in a function that returns a value; the test then goes on with whatever the
    // mark holds.
    CKvPlotstampMark mark;
    mark.setPssFilePath(CString(windowsPath(file).c_str()));
    EXPECT_EQ(mark.loadPssFile(), 1) << file;
    return mark;
  }
  // Counts occurrences in the output. The search resumes one character after each hit, so
  // overlapping matches count too: "aa" is found twice in "aaa".
  static int timesPrinted(const std::wstring& text) {
    const std::wstring all = transcript();
    int count = 0;
    for (size_t at = all.find(text); at != std::wstring::npos; at = all.find(text, at + 1)) ++count;
    return count;
  }
  static std::wstring environmentFile() {
    // A value that cannot be fetched comes back as empty text, so callers cannot tell it from one
    // set to nothing. The buffer holds 1024 characters; the long path test reads the variable
    // another way.
    wchar_t value[1024] = {};
    return kvedGetEnv(L"PSSFilename", value, 1024) == RTNORM ? value : L"";
  }

  // The tests match English message text. As a member this is in force before SetUp runs and lasts
  // until the fixture is destroyed.
  ScopedLanguage english{"en"};
  std::filesystem::path defaultFile;
};

TEST_F(MinusPlotStamp, EnterWritesTheDefaultFileAndNamesIt) {
  // Enter at the option prompt ends the command normally, and the file is written even though no
  // option was chosen.
  EXPECT_EQ(run({L""}), RTNONE);
  ASSERT_TRUE(std::filesystem::exists(defaultFile));
  EXPECT_EQ(environmentFile(), windowsPath(defaultFile));
  const CKvPlotstampMark mark = readBack(defaultFile);
  EXPECT_EQ(mark.m_logFileName, L"plot.log");
  EXPECT_TRUE(printed(L"Enter an option [On/OFF/Fields/User Fields/Edit User Fields/Log file/LOCation/"));
}

// A settings file that cannot be written (the file put in place is
// refused): the command says the changes are not kept, and the file and the
// environment value stay as they were.
TEST_F(MinusPlotStamp, ASettingsFileThatCannotBeWrittenIsSaid) {
  // Puts a good file in place with units at 0. The run below asks for millimetres, which would
  // store 1, so reading 0 afterwards proves that the old file survived.
  CKvPlotstampMark seeded;
  seeded.setPssFilePath(CString(windowsPath(defaultFile).c_str()));
  ASSERT_TRUE(seeded.writeToPssFile());
  kvedSetEnv(L"PSSFilename", L"");
  // Armed only after the seed is written, so that the failure falls on the command's own write and
  // not on the seeding.
  zarnFailNextFileRename();
  EXPECT_EQ(run({L"UNits", L"Millimeters", L""}), RTNONE);
  zarnFailNextFileRename(ERROR_SUCCESS);
  EXPECT_TRUE(printed(L"The plot stamp settings could not be written to " + zarnWidePath(defaultFile) +
                      L"; the changes made are not kept.")) << zarnToUtf8(transcript());
  EXPECT_EQ(readBack(defaultFile).m_units, 0);
  EXPECT_EQ(environmentFile(), L"");
}

TEST_F(MinusPlotStamp, FieldsAreAskedInOrderAndSetTheirFlags) {
  // After F come seven answers, one per flag in the order checked below, then Enter to end the
  // command. Full words, single letters and lower case are all taken.
  EXPECT_EQ(run({L"F", L"Y", L"Y", L"", L"n", L"Yes", L"No", L"Y", L""}), RTNONE);
  const CKvPlotstampMark mark = readBack(defaultFile);
  EXPECT_EQ(mark.m_showDrawingName, 1);
  EXPECT_EQ(mark.m_showLayoutName, 1);
  EXPECT_EQ(mark.m_showDateTime, 0) << "Enter keeps";
  EXPECT_EQ(mark.m_showLoginName, 0);
  EXPECT_EQ(mark.m_showDeviceName, 1);
  EXPECT_EQ(mark.m_showPaperSize, 0);
  EXPECT_EQ(mark.m_showPlotScale, 1);
  EXPECT_TRUE(printed(L"Stamp drawing name? [Yes/No] <No>: "));
  EXPECT_TRUE(printed(L"Stamp plot scale? [Yes/No] <No>: "));
}

TEST_F(MinusPlotStamp, AnUnknownWordEndsTheCommandAndStillWrites) {
  // The first Y sets the drawing name flag and "maybe" is refused at the layout name question. The
  // status is RTCAN, yet the flag already set must be in the file.
  EXPECT_EQ(run({L"F", L"Y", L"maybe"}), RTCAN);
  EXPECT_EQ(readBack(defaultFile).m_showDrawingName, 1) << "what was changed before is kept";
  EXPECT_EQ(run({L"Frobnicate"}), RTCAN);
  // N answers the first question and nothing is left for the second. The flag was 1 from the first
  // run, so the 0 read next shows that a cancelled run still saved its change.
  EXPECT_EQ(run({L"F", L"N"}), RTCAN) << "the input running out cancels";
  EXPECT_EQ(readBack(defaultFile).m_showDrawingName, 0);
}

// Every question that takes words tells a word it does not know before the
// command ends, which fails the run (or, in the user field editing, asks
// again); so does the offset for text that is no point. Nothing after the
// word is changed.
TEST_F(MinusPlotStamp, AWordNoQuestionKnowsIsTold) {
  // Each row holds the answers, the message expected once, and whether the command ends there.
  // Bare Enters before the bad word accept defaults to reach a later question: three after LOC
  // lead to the offset. The Rename row needs two more Enters, one to leave the field editing and
  // one to end the command.
  const struct {
    std::vector<std::wstring> answers;
    const wchar_t* told;
    bool ends;
  } cases[] = {
      {{L"Frobnicate"}, L"Invalid option keyword.", true},
      {{L"F", L"maybe"}, L"Invalid option keyword.", true},
      {{L"LOC", L"Middle"}, L"Invalid option keyword.", true},
      {{L"LOC", L"", L"Diagonal"}, L"Invalid option keyword.", true},
      {{L"LOC", L"", L"", L"perhaps"}, L"Invalid option keyword.", true},
      {{L"LOC", L"", L"", L"", L"left"}, L"<left> is not a valid offset.", true},
      {{L"LOC", L"", L"", L"", L"", L"Margin"}, L"Invalid option keyword.", true},
      {{L"UN", L"Furlongs"}, L"Invalid option keyword.", true},
      {{L"T", L"", L"", L"sometimes"}, L"Invalid option keyword.", true},
      {{L"E", L"Rename", L"", L""}, L"Invalid option keyword.", false},
  };
  for (const auto& c : cases) {
    // Each case must start from default settings and without the previous case's failure, since
    // the checks expect unchanged values and at most one recorded failure.
    std::filesystem::remove(defaultFile);
    zarnClearQuit();
    EXPECT_EQ(run(c.answers), c.ends ? RTCAN : RTNONE) << zarnToUtf8(c.answers.back());
    EXPECT_EQ(timesPrinted(c.told), 1) << zarnToUtf8(c.answers.back()) << ": " << zarnToUtf8(transcript());
    const std::vector<std::wstring>& failures = zarnRunFailures();
    EXPECT_EQ(failures.size(), c.ends ? 1u : 0u) << zarnToUtf8(c.answers.back());
    if (c.ends && !failures.empty()) {
      // rfind with position 0 can match only at the start, so this is a prefix test: 0 when the
      // text begins that way, npos otherwise.
      EXPECT_EQ(failures.front().rfind(L"-PLOTSTAMP ended at an answer it refused", 0), 0u) << zarnToUtf8(failures.front());
    }
    const CKvPlotstampMark mark = readBack(defaultFile);
    // Compared with a fresh mark and not a fixed number, so the check means "still the default".
    EXPECT_EQ(mark.m_placement, CKvPlotstampMark().m_placement) << zarnToUtf8(c.answers.back());
    EXPECT_EQ(mark.m_units, 0) << zarnToUtf8(c.answers.back());
  }
  // The Chinese session is told in Chinese.
  ScopedLanguage chinese{"zh-CN"};
  run({L"LOC", L"Middle"});
  EXPECT_EQ(timesPrinted(L"无效的选项关键字。"), 1) << zarnToUtf8(transcript());
}

TEST_F(MinusPlotStamp, EditAddsRemovesAndModifiesUserFields) {
  // Job is added as BAR-1. The second A is told N, so the existing Job is refused and Sheet is
  // given instead. M with N refuses the missing Nope, then changes Sheet to S-3. R refuses Gone
  // and removes Job, leaving Sheet alone.
  EXPECT_EQ(run({L"E", L"A", L"", L"Job", L"BAR-1", L"A", L"N", L"Job", L"Sheet", L"S-2", L"M", L"N", L"Nope",
                 L"Sheet", L"S-3", L"R", L"Gone", L"Job", L"", L""}),
            RTNONE);
  const CKvPlotstampMark mark = readBack(defaultFile);
  ASSERT_EQ(mark.m_userFields.size(), 1u);
  EXPECT_EQ(mark.m_userFields.begin()->first, L"Sheet");
  EXPECT_EQ(mark.m_userFields.begin()->second, L"S-3");
  const std::wstring text = transcript();
  EXPECT_NE(text.find(L"The user field already exists!"), std::wstring::npos);
  // The message is ordinary output and not a prompt, so the prompt log has none while the
  // transcript does.
  EXPECT_EQ(promptCount(L"The user field does not exist!"), 0);
  EXPECT_NE(text.find(L"The user field does not exist!"), std::wstring::npos) << "Modify and Remove of a missing name";
}

TEST_F(MinusPlotStamp, AddOverridesAndModifyAddsByDefault) {
  // Enter at the question after A allows overriding, so Job goes from One to Two. Enter at the one
  // after M allows adding, so the missing New is created.
  EXPECT_EQ(run({L"E", L"A", L"", L"Job", L"One", L"A", L"", L"Job", L"Two", L"M", L"", L"New", L"Three", L"", L""}),
            RTNONE);
  const CKvPlotstampMark mark = readBack(defaultFile);
  ASSERT_EQ(mark.m_userFields.size(), 2u);
  EXPECT_EQ(mark.m_userFields.at(L"Job"), L"Two");
  EXPECT_EQ(mark.m_userFields.at(L"New"), L"Three");
}

TEST_F(MinusPlotStamp, UserValuesStartFromTheTable) {
  CKvPlotstampMark seeded;
  seeded.setPssFilePath(CString(windowsPath(defaultFile).c_str()));
  // Only the table and the name of field 1 are seeded, not its value. The J-9 offered as the
  // default must therefore have been looked up in the table under Job.
  seeded.m_userFields[L"Job"] = L"J-9";
  seeded.m_userField1Name = L"Job";
  ASSERT_TRUE(seeded.writeToPssFile());
  EXPECT_EQ(run({L"U", L"", L"  Second  ", L""}), RTNONE);
  EXPECT_TRUE(printed(L"Enter user field 1 <J-9>: "));
  const CKvPlotstampMark mark = readBack(defaultFile);
  EXPECT_EQ(mark.m_userField1Value, L"J-9");
  EXPECT_EQ(mark.m_userField2Value, L"Second") << "trimmed";
  EXPECT_EQ(mark.m_userField1Name, L"Job") << "the names stay";
}

TEST_F(MinusPlotStamp, LogAsksAgainForAPathThatCannotBeWritten) {
  const std::filesystem::path log = std::filesystem::path(zarnTestTempDir()) / "stamps.log";
  // Y turns logging on. The first path lies in a folder that does not exist and the second is
  // itself a folder; both are refused, so the third, usable path makes three prompts.
  EXPECT_EQ(run({L"L", L"Y", windowsPath(std::filesystem::path(zarnTestTempDir()) / "no-folder" / "x.log"),
                 windowsPath(zarnTestTempDir()), windowsPath(log), L""}),
            RTNONE);
  EXPECT_EQ(promptCount(L"Enter log file path <plot.log>: "), 3);
  EXPECT_TRUE(printed(L"Error: Invalid path or filename specified."));
  EXPECT_FALSE(std::filesystem::exists(log)) << "made and removed again";
  EXPECT_EQ(readBack(defaultFile).m_logFileName, windowsPath(log).c_str());
}

TEST_F(MinusPlotStamp, LocationKeepsInchesAndMillimetresInStep) {
  // The first LOC types inches, then UN M switches to millimetres, and the second LOC keeps
  // everything but the offset. That is stored as typed and also in inches: 12.7 / 25.4 = 0.5 and
  // 25.4 / 25.4 = 1.0.
  EXPECT_EQ(run({L"LOC", L"TR", L"V", L"Y", L"0.5,0.25", L"B", L"UN", L"M", L"LOC", L"", L"", L"", L"12.7,25.4", L"",
                 L""}),
            RTNONE);
  const CKvPlotstampMark mark = readBack(defaultFile);
  EXPECT_EQ(mark.m_placement, 2);
  EXPECT_EQ(mark.m_orientation, 0);
  EXPECT_EQ(mark.m_inverted, 1);
  EXPECT_EQ(mark.m_offsetFromPrintableArea, 0);
  EXPECT_EQ(mark.m_units, 1);
  EXPECT_DOUBLE_EQ(mark.m_offsetXMm, 12.7);
  EXPECT_DOUBLE_EQ(mark.m_offsetYMm, 25.4);
  EXPECT_DOUBLE_EQ(mark.m_offsetXInch, 0.5);
  EXPECT_DOUBLE_EQ(mark.m_offsetYInch, 1.0);
  EXPECT_DOUBLE_EQ(mark.m_offsetXPixel, 10.0) << "pixels stand apart";
  EXPECT_TRUE(printed(L"Specify plot stamp offset <0.1000,0.1000>: "));
  // The inches 0.5 and 0.25 times 25.4 give 12.7 and 6.35, so the other unit was updated when the
  // offset was typed, before the units changed.
  EXPECT_TRUE(printed(L"Specify plot stamp offset <12.7000,6.3500>: ")) << "the millimetres of the inches typed";
  EXPECT_TRUE(printed(L"Enter location [TL/TR/BL/BR] <Top right>: "));
}

TEST_F(MinusPlotStamp, TextAsksAgainForAnUnknownFont) {
  EXPECT_EQ(run({L"T", L"Wingdings", L"courier new", L"0.3", L"Y", L""}), RTNONE);
  EXPECT_TRUE(printed(L"Error: Font not found."));
  const CKvPlotstampMark mark = readBack(defaultFile);
  EXPECT_EQ(std::wstring(mark.m_font.lfFaceName), L"courier new") << "as typed";
  EXPECT_EQ(mark.m_font.lfPitchAndFamily, 0x31) << "the host's entry's pitch and family";
  EXPECT_DOUBLE_EQ(mark.m_textHeightInch, 0.3);
  // 0.3 inch times 25.4 is 7.62. The tolerance allows for rounding in the multiplication.
  EXPECT_NEAR(mark.m_textHeightMm, 7.62, 1e-9);
  EXPECT_EQ(mark.m_oneRow, 1);
}

TEST_F(MinusPlotStamp, AZeroHeightIsRefusedByTheInput) {
  // Enter keeps the font, 0 is refused and the same question takes 4. The last two Enters keep the
  // row setting and end the command.
  EXPECT_EQ(run({L"T", L"", L"0", L"4", L"", L""}), RTNONE);
  const std::wstring text = transcript();
  const size_t first = text.find(L"Enter text height");
  ASSERT_NE(first, std::wstring::npos);
  EXPECT_NE(text.find(L"Enter text height", first + 1), std::wstring::npos) << "asked again after 0";
  EXPECT_DOUBLE_EQ(readBack(defaultFile).m_textHeightInch, 4.0);
}

TEST_F(MinusPlotStamp, UnitsLeaveBothSetsOfValues) {
  // Changing units converts nothing: both offsets keep their defaults, 0.1 inch and 2.54 mm. The
  // second UN offers Pixels as its default, so it sees the change made earlier in the same run.
  EXPECT_EQ(run({L"UN", L"P", L"UN", L"Millimeters", L""}), RTNONE);
  const CKvPlotstampMark mark = readBack(defaultFile);
  EXPECT_EQ(mark.m_units, 1);
  EXPECT_DOUBLE_EQ(mark.m_offsetXInch, 0.1);
  EXPECT_DOUBLE_EQ(mark.m_offsetXMm, 2.54);
  EXPECT_TRUE(printed(L"Enter measurement units [Inches/Millimeters/Pixels] <Pixels>: "));
}

TEST_F(MinusPlotStamp, OnAndOffSwitchTheNextPlots) {
  bool background = false, stamp = true, saveLayout = false;
  EXPECT_EQ(run({L"On", L""}), RTNONE);
  // The switch is read from the last print settings and not from the settings file, so this test
  // does not use readBack.
  ASSERT_TRUE(PlotUtility::getLastPrintSettingReg(background, stamp, saveLayout));
  EXPECT_TRUE(stamp);
  EXPECT_EQ(run({L"OFF", L""}), RTNONE);
  ASSERT_TRUE(PlotUtility::getLastPrintSettingReg(background, stamp, saveLayout));
  EXPECT_FALSE(stamp);
}

TEST_F(MinusPlotStamp, TheNamedFileIsReadAndWrittenBack) {
  const std::filesystem::path named = std::filesystem::path(zarnTestTempDir()) / "mine.pss";
  CKvPlotstampMark seeded;
  seeded.setPssFilePath(CString(windowsPath(named).c_str()));
  seeded.m_showPaperSize = 1;
  ASSERT_TRUE(seeded.writeToPssFile());
  kvedSetEnv(L"PSSFilename", windowsPath(named).c_str());
  // Seven Enters keep every flag. The Yes offered for paper size can come only from the named
  // file, since the default file does not exist.
  EXPECT_EQ(run({L"F", L"", L"", L"", L"", L"", L"", L"", L""}), RTNONE);
  EXPECT_TRUE(printed(L"Stamp paper size? [Yes/No] <Yes>: "));
  EXPECT_EQ(environmentFile(), windowsPath(named));
  EXPECT_FALSE(std::filesystem::exists(defaultFile));

  // Overwrites the named file with text that does not load as settings. The variable must then
  // move to the default file.
  ASSERT_TRUE(zarnWriteFile(named.string(), "%DATE% and an odd %"));
  kvedSetEnv(L"PSSFilename", windowsPath(named).c_str());
  EXPECT_EQ(run({L""}), RTNONE);
  EXPECT_EQ(environmentFile(), windowsPath(defaultFile)) << "a damaged file gives way to the default one";
}

TEST_F(MinusPlotStamp, ANamedFileThatIsGoneOrDamagedLeavesTheDefaultFileItsSettings) {
  const std::filesystem::path named = std::filesystem::path(zarnTestTempDir()) / "gone.pss";
  for (const bool damaged : {false, true}) {
    // Seeded anew in each round, because the previous one left units at 1 in the default file. The
    // flag and the Job field show whether the command loaded that file before writing it.
    CKvPlotstampMark seeded;
    seeded.setPssFilePath(CString(windowsPath(defaultFile).c_str()));
    seeded.m_showPaperSize = 1;
    seeded.m_userFields[L"Job"] = L"42";
    ASSERT_TRUE(seeded.writeToPssFile());
    std::filesystem::remove(named);
    if (damaged) { ASSERT_TRUE(zarnWriteFile(named.string(), "%DATE% and an odd %")); }
    kvedSetEnv(L"PSSFilename", windowsPath(named).c_str());
    // Only the units change.
    EXPECT_EQ(run({L"UNits", L"Millimeters", L""}), RTNONE);
    EXPECT_EQ(environmentFile(), windowsPath(defaultFile));
    const CKvPlotstampMark kept = readBack(defaultFile);
    EXPECT_EQ(kept.m_units, 1);
    EXPECT_EQ(kept.m_showPaperSize, 1) << (damaged ? "damaged" : "gone");
    EXPECT_EQ(kept.GetUsrDefFieldValue(L"Job"), L"42");
  }
}

TEST_F(MinusPlotStamp, ANamedFileWithALongPathIsReadAndKeepsItsName) {
  // Longer than the 1024 characters the name was once read into.
  std::filesystem::path folder = std::filesystem::path(zarnTestTempDir()) / "deep";
  // Each round adds a separator and 120 letters until the path passes 1100 characters. That takes
  // at most ten folders, so the letter stays within a to j, while each single name stays short
  // enough for the file system.
  for (char letter = 'a'; folder.string().size() <= 1100; ++letter) folder /= std::string(120, letter);
  std::filesystem::create_directories(folder);
  const std::filesystem::path named = folder / "long.pss";
  CKvPlotstampMark seeded;
  seeded.setPssFilePath(CString(windowsPath(named).c_str()));
  seeded.m_showPaperSize = 1;
  ASSERT_TRUE(seeded.writeToPssFile());
  kvedSetEnv(L"PSSFilename", windowsPath(named).c_str());
  EXPECT_EQ(run({L""}), RTNONE);
  // Read into a CString through getEnvText, because the fixture's environmentFile has room for
  // only 1024 characters.
  CString stored;
  ASSERT_EQ(PlotUtility::getEnvText(L"PSSFilename", stored), RTNORM);
  EXPECT_EQ(std::wstring(stored.GetString()), windowsPath(named));
  EXPECT_EQ(readBack(named).m_showPaperSize, 1);
  EXPECT_FALSE(std::filesystem::exists(defaultFile)) << "the default file was not put in its place";
}

}  // namespace

namespace {

TEST_F(MinusPlotStamp, PlotStampAtTheKeyboardShowsTheDialogAndAScriptGetsThePrompts) {
  const std::filesystem::path named = std::filesystem::path(zarnTestTempDir()) / "dialog.pss";
  CKvPlotstampMark seeded;
  seeded.setPssFilePath(CString(windowsPath(named).c_str()));
  ASSERT_TRUE(seeded.writeToPssFile());
  kvedSetEnv(L"PSSFilename", windowsPath(named).c_str());
  // Typed at the keyboard, the command takes dialog steps: the check step and ok must turn the
  // paper size flag on in the named file, which the seed left at its default.
  typeCommand(L"PLOTSTAMP", {L"check 5835 1", L"ok"});
  EXPECT_EQ(readBack(named).m_showPaperSize, 1);
  EXPECT_EQ(environmentFile(), windowsPath(named));

  // Five Enters pass the first five questions and N answers the sixth, paper size. Its prompt
  // offers Yes, so the scripted run starts from what the dialog saved.
  scriptCommand(L"PLOTSTAMP", {L"F", L"", L"", L"", L"", L"", L"N", L"", L""});
  EXPECT_TRUE(printed(L"Stamp paper size? [Yes/No] <Yes>: "));
  EXPECT_EQ(readBack(named).m_showPaperSize, 0);
}

}  // namespace
