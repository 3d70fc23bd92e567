// The host's pickers and file dialog answered by script lines: what each
// line chooses, what is refused and reported, and cancelling.
#include <host/PickerDialogs.h>
#include <host/StatusCodes.h>
#include <host/Zarn.h>
#include <host/Documents.h>

#include <mfc/ScriptLines.h>

#include <drawing/DbDatabase.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Every picker test runs in its own host session and starts without script lines. Afterwards each
// queued line must have been taken and no object of the drawing may still be open, so a test has
// to queue exactly as many lines as its pickers use.
class PickerTest : public ::testing::Test {
 protected:
  void SetUp() override { zarnClearScriptLines(); }
  void TearDown() override {
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a picker left its line";
    EXPECT_EQ(database()->numOpenObjects(), 0);
  }
  static OdDbDatabase* database() { return kvDocManagerPtr()->curDocument()->database(); }
  // Tests compare this with exact totals, which works only while the reports start from none in
  // each test.
  static size_t reports() { return zarnScriptLineReports().size(); }

  // As a member the session exists before SetUp and is destroyed after TearDown, so the current
  // document can still be asked for its open objects there.
  ZarnSession session;
};

// ---------------------------------------------------------------- colours
struct ColorCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  const wchar_t* line;
  // Whether ByLayer and ByBlock may be chosen, by name or as 256 and 0.
  bool allowMeta;
  int result;
  // In rows with result 0 this and the value describe the colour the test starts with, index 3,
  // which a refused or cancelled dialog must leave alone.
  OdCmEntityColor::ColorMethod method;  // of the chosen colour
  // Not compared for ByBlock and ByLayer, whose rows carry 0.
  OdUInt32 value;                       // its index, or 0xRRGGBB
  // True for a line that cannot be used; cancelling is a proper answer and is not reported.
  bool reported;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const ColorCase& c) { return out << c.name; }

// Names are taken in any case and with spaces around them. Three numbers make a true colour:
// 10,20,30 is 0x0A, 0x14, 0x1E, so 0x0A141E. 0 and 256 are read as ByBlock and ByLayer and need
// allowMeta, while 257 is refused even with it.
const ColorCase kColors[] = {
    {"Index", L"1", false, 1, OdCmEntityColor::kByACI, 1, false},
    {"LastIndex", L"255", false, 1, OdCmEntityColor::kByACI, 255, false},
    {"Name", L"red", false, 1, OdCmEntityColor::kByACI, 1, false},
    {"NameInAnyCase", L" White ", false, 1, OdCmEntityColor::kByACI, 7, false},
    {"TrueColour", L"10,20,30", false, 1, OdCmEntityColor::kByColor, 0x0A141E, false},
    {"TrueColourWithSpaces", L"255 , 0 ,128", false, 1, OdCmEntityColor::kByColor, 0xFF0080, false},
    {"ByBlockAsIndex", L"0", true, 1, OdCmEntityColor::kByBlock, 0, false},
    {"ByLayerAsIndex", L"256", true, 1, OdCmEntityColor::kByLayer, 0, false},
    {"ByLayerByName", L"ByLayer", true, 1, OdCmEntityColor::kByLayer, 0, false},
    {"ByBlockByName", L"byblock", true, 1, OdCmEntityColor::kByBlock, 0, false},
    {"ByLayerNotAllowed", L"ByLayer", false, 0, OdCmEntityColor::kByACI, 3, true},
    {"ZeroNotAllowed", L"0", false, 0, OdCmEntityColor::kByACI, 3, true},
    {"IndexTooLarge", L"257", true, 0, OdCmEntityColor::kByACI, 3, true},
    {"Negative", L"-1", false, 0, OdCmEntityColor::kByACI, 3, true},
    {"UnknownName", L"purple", false, 0, OdCmEntityColor::kByACI, 3, true},
    {"TwoChannels", L"10,20", false, 0, OdCmEntityColor::kByACI, 3, true},
    {"FourChannels", L"1,2,3,4", false, 0, OdCmEntityColor::kByACI, 3, true},
    {"ChannelTooLarge", L"256,0,0", false, 0, OdCmEntityColor::kByACI, 3, true},
    {"Empty", L"", false, 0, OdCmEntityColor::kByACI, 3, true},
    {"Cancel", L"Cancel", false, 0, OdCmEntityColor::kByACI, 3, false},
};

class ColorPicker : public PickerTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorPicker, TakesOneLine) {
  const ColorCase& c = GetParam();
  zarnQueueScriptLines(c.line);
  // No row with result 1 expects index 3, so a colour that was wrongly left unchanged, or wrongly
  // changed, is noticed.
  OdCmColor color = OdCmColor::fromIndex(3);
  EXPECT_EQ(kvedSetColorDialogTrueColor(color, c.allowMeta, OdCmColor::fromIndex(1), 7), c.result);
  EXPECT_EQ(color.colorMethod(), c.method);
  if (c.method == OdCmEntityColor::kByACI) {
    EXPECT_EQ(color.colorIndex(), static_cast<OdInt16>(c.value));
  }
  if (c.method == OdCmEntityColor::kByColor) {
    // Takes the channels out of 0xRRGGBB: for 0xFF0080 these are 255, 0 and 128.
    EXPECT_EQ(color.red(), (c.value >> 16) & 0xFF);
    EXPECT_EQ(color.green(), (c.value >> 8) & 0xFF);
    EXPECT_EQ(color.blue(), c.value & 0xFF);
  }
  EXPECT_EQ(reports(), c.reported ? 1u : 0u);
}

// The generator names each test after its row, so a failure reads as the case and not as a number.
INSTANTIATE_TEST_SUITE_P(Lines, ColorPicker, ::testing::ValuesIn(kColors),
                         [](const ::testing::TestParamInfo<ColorCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- lineweights
struct WeightCase {
  const char* name;
  const wchar_t* line;
  // Whether ByLayer and ByBlock are accepted.
  bool include;
  bool chosen;
  // In hundredths of a millimetre, or -1 for ByLayer, -2 for ByBlock and -3 for the default. Rows
  // that choose nothing carry the 99 the test starts with.
  int weight;
  bool reported;
};

std::ostream& operator<<(std::ostream& out, const WeightCase& c) { return out << c.name; }

// The line is in millimetres and must match a standard weight: 0.25 gives 25, while 0.26 would be
// 26, which is none. A plain 25 means 25 mm and is refused, not taken as hundredths.
const WeightCase kWeights[] = {
    {"Millimetres", L"0.25", false, true, 25, false},
    {"ShortDecimal", L"0.3", false, true, 30, false},
    {"Thickest", L"2.11", false, true, 211, false},
    {"Zero", L"0", false, true, 0, false},
    {"Default", L"default", false, true, -3, false},
    {"ByLayer", L"ByLayer", true, true, -1, false},
    {"ByBlock", L"BYBLOCK", true, true, -2, false},
    {"ByBlockNotAllowed", L"ByBlock", false, false, 99, true},
    {"NoStandardWeight", L"0.26", false, false, 99, true},
    {"Hundredths", L"25", false, false, 99, true},
    {"NotANumber", L"thin", false, false, 99, true},
    {"TwoPoints", L"0.2.5", false, false, 99, true},
    {"Cancel", L"cancel", false, false, 99, false},
};

class LineWeightPicker : public PickerTest, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(LineWeightPicker, TakesOneLine) {
  const WeightCase& c = GetParam();
  zarnQueueScriptLines(c.line);
  // 99 is no standard lineweight, so it can remain only if the dialog did not write to it.
  int weight = 99;
  EXPECT_EQ(kvedLineWeightDialog(-1, c.include, weight), c.chosen);
  EXPECT_EQ(weight, c.weight);
  EXPECT_EQ(reports(), c.reported ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineWeightPicker, ::testing::ValuesIn(kWeights),
                         [](const ::testing::TestParamInfo<WeightCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- linetypes, plot styles, files
TEST_F(PickerTest, ALinetypeIsOneOfTheDrawing) {
  // The dialog hands out a string that the caller has to free with odutDelString, which the test
  // does after each success.
  OdChar* name = nullptr;
  OdDbObjectId id;
  // One line for each of the five calls below. A line that is refused is used up as well;
  // otherwise the following call would meet it again.
  zarnQueueScriptLines(L"continuous\nByLayer\nByLayer\nDashed\ncancel");
  ASSERT_TRUE(kvedLinetypeDialog(OdDbObjectId(), false, name, id));
  EXPECT_STREQ(name, L"Continuous") << "the drawing's spelling";
  EXPECT_EQ(id, database()->getLinetypeContinuousId());
  odutDelString(name);
  ASSERT_TRUE(kvedLinetypeDialog(OdDbObjectId(), true, name, id));
  EXPECT_EQ(id, database()->getLinetypeByLayerId());
  odutDelString(name);
  // Set to null so that the last check shows that the three failing calls hand out no string.
  name = nullptr;
  EXPECT_FALSE(kvedLinetypeDialog(OdDbObjectId(), false, name, id)) << "ByLayer where it may not be";
  EXPECT_FALSE(kvedLinetypeDialog(OdDbObjectId(), true, name, id)) << "not in the drawing";
  EXPECT_FALSE(kvedLinetypeDialog(OdDbObjectId(), true, name, id));
  EXPECT_EQ(name, nullptr);
  // ByLayer where it is not allowed and the unknown Dashed are reported; cancel is not. Dashed is
  // the second of them, hence index 1 below.
  ASSERT_EQ(reports(), 2u);
  EXPECT_EQ(zarnScriptLineReports()[1],
            L"Linetype dialog line \"Dashed\" names no linetype of the drawing; the dialog is cancelled.");
}

TEST_F(PickerTest, APlotStyleIsTakenByItsName) {
  OdChar* name = nullptr;
  // Four lines, the last one a single space. The newline at the end starts no fifth line, so the
  // last call of the test finds nothing queued.
  zarnQueueScriptLines(L"Style 1\nByLayer\nByLayer\n \n");
  ASSERT_TRUE(kvedPlotstyleDialog(L"Normal", false, name));
  EXPECT_STREQ(name, L"Style 1");
  odutDelString(name);
  ASSERT_TRUE(kvedPlotstyleDialog(L"Normal", true, name));
  EXPECT_STREQ(name, L"ByLayer");
  odutDelString(name);
  EXPECT_FALSE(kvedPlotstyleDialog(L"Normal", false, name));
  EXPECT_FALSE(kvedPlotstyleDialog(L"Normal", false, name)) << "a blank line names none";
  // The reports are for the refused ByLayer and the blank line. The call without a line cancels
  // silently, so the count is the same afterwards.
  EXPECT_EQ(reports(), 2u);
  EXPECT_FALSE(kvedPlotstyleDialog(L"Normal", false, name)) << "no line: cancelled";
  EXPECT_EQ(reports(), 2u);
}

TEST_F(PickerTest, AFileDialogTakesAPathOrCancel) {
  // Result buffers are counted before and after, so a dialog that allocates one and then cancels
  // would be noticed.
  const long buffersBefore = odutRbLiveCount();
  // Three lines: a path, which is taken whole despite its space, then cancel, then an empty line.
  zarnQueueScriptLines(L"C:\\drawings\\plan a.dwg\ncancel\n\n");
  resbuf* files = nullptr;
  ASSERT_EQ(kvedGetFileNavDialog(L"Open", L"", L"dwg;dxf", L"OutDialog", 33, &files), RTNORM);
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(files->restype, RTSTR);
  EXPECT_STREQ(files->resval.rstring, L"C:\\drawings\\plan a.dwg");
  EXPECT_EQ(files->rbnext, nullptr);
  // The chain belongs to the caller. After this the pointer is stale, and the next call has to set
  // it to null when it is cancelled.
  odutRelRb(files);
  EXPECT_EQ(kvedGetFileNavDialog(L"Open", L"", L"dwg", L"OutDialog", 0, &files), RTCAN);
  EXPECT_EQ(files, nullptr);
  EXPECT_EQ(kvedGetFileNavDialog(L"Folder", nullptr, nullptr, L"Dlg", 2048, &files), RTCAN) << "an empty line";
  // Only the empty line is reported. An empty line and no line both give RTCAN, but they differ
  // here.
  EXPECT_EQ(reports(), 1u);
  EXPECT_EQ(kvedGetFileNavDialog(L"Folder", nullptr, nullptr, L"Dlg", 2048, &files), RTCAN) << "no line";
  EXPECT_EQ(odutRbLiveCount(), buffersBefore);
}

TEST_F(PickerTest, InASessionThePickersTakeTheEditorsNextLine) {
  // No script line is queued in this test, so the picker reads the editor's input. It takes blue,
  // index 5, and must leave the second line for the command line.
  zarnEditorInput().queue(L"blue\nGETVAR LUNITS");
  OdCmColor color;
  ASSERT_EQ(kvedSetColorDialogTrueColor(color, false, OdCmColor(), 7), 1);
  EXPECT_EQ(color.colorIndex(), 5);
  // Runs what is left of the input. Had the picker taken more than its own line, the value of
  // LUNITS would not be printed.
  zarnRunScript();
  EXPECT_NE(zarnCommandLine().text().find(L"LUNITS = 2"), std::wstring::npos) << "the next line is left";
}

TEST_F(PickerTest, ALineAPickerCannotReadIsReportedOnTheCommandLine) {
  zarnEditorInput().queue(L"purple");
  OdCmColor color;
  EXPECT_EQ(kvedSetColorDialogTrueColor(color, false, OdCmColor(), 7), 0);
  // The expected text starts with a newline, so the report has to begin on a line of its own.
  EXPECT_NE(zarnCommandLine().text().find(
                L"\nColour dialog line \"purple\" is no colour index, name or r,g,b; the dialog is cancelled."),
            std::wstring::npos)
      << zarnCommandLine().text().c_str();
}

TEST_F(PickerTest, AFileDialogForSeveralFilesGivesEachAndTheCallIsRecorded) {
  const long buffersBefore = odutRbLiveCount();
  // A bar separates the files of one line, and spaces belong to the names. The second line is only
  // a bar: it splits into no name at all and counts as cancelled.
  zarnQueueScriptLines(L"a.dwg|b dir\\c.dwg\n|\n");
  resbuf* files = nullptr;
  ASSERT_EQ(kvedGetFileNavDialog(L"Pick", L"", L"dwg", L"Dlg", 0x1000, &files), RTNORM);
  ASSERT_NE(files, nullptr);
  EXPECT_STREQ(files->resval.rstring, L"a.dwg");
  // Each file is one string buffer, linked through rbnext in the order of the line; releasing the
  // first frees the whole chain.
  ASSERT_NE(files->rbnext, nullptr);
  EXPECT_STREQ(files->rbnext->resval.rstring, L"b dir\\c.dwg");
  EXPECT_EQ(files->rbnext->rbnext, nullptr);
  odutRelRb(files);
  // The record describes the latest picker call only, so it is read before the next dialog runs.
  EXPECT_EQ(zarnLastPickerCall().picker, L"file");
  EXPECT_EQ(zarnLastPickerCall().initialText, L"Pick");
  EXPECT_EQ(zarnLastPickerCall().flags, 0x1000);
  EXPECT_EQ(kvedGetFileNavDialog(L"Pick", L"", L"dwg", L"Dlg", 0x1000, &files), RTCAN) << "no file named";
  EXPECT_EQ(files, nullptr);
  EXPECT_EQ(odutRbLiveCount(), buffersBefore);

  zarnQueueScriptLines(L"red\n");
  OdCmColor color;
  // The record is checked against these arguments: no ByBlock or ByLayer, index 3 as the layer's
  // colour and 1 for the tabs.
  EXPECT_EQ(kvedSetColorDialogTrueColor(color, false, OdCmColor::fromIndex(3), 1), 1);
  EXPECT_EQ(zarnLastPickerCall().picker, L"colour");
  EXPECT_EQ(zarnLastPickerCall().tabs, 1);
  EXPECT_FALSE(zarnLastPickerCall().byBlockByLayer);
  EXPECT_EQ(zarnLastPickerCall().layerColor.colorIndex(), 3);
}

}  // namespace
