// The plot style table editor driven by script lines: opening tables and
// pen settings files, the close questions, the general tab and the form
// view's property controls, styles added, deleted and renamed.
#include "PrintdeskTestSupport.h"

#include "printdesk/plotstyle/PlotStyleSupport.h"
#include "printdesk/plotstyle/PsControls.h"
#include "printdesk/plotstyle/PsEditLineWeightDlg.h"
#include "printdesk/plotstyle/PsGridView.h"
#include "printdesk/plotstyle/PsMainDialog.h"

#include <testing/TestLanguage.h>
#include <host/HostFunctions.h>
#include <mfc/DialogScript.h>
#include <mfc/FileDialog.h>
#include <mfc/ScriptLines.h>
#include <testing/PngPicture.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Tables go to and from disk through the plot style service, while edits go through
// callPlotstyleEdit driven by queued lines. Checks therefore look at what was saved, not at the
// editor's own copy in memory.
class PlotStyleEditor : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearScriptLines();
    zarnClearFileDialogRecords();
    // The counter goes up before use, so each test gets a folder of its own and a name such as
    // Pens.pcp can serve several tests without one seeing another's file.
    folder = std::filesystem::path(zarnTestTempDir()) / ("editor-" + std::to_string(++editorFolder));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // The count must be read before the lines are cleared, or it would be 0 whatever the test
    // left. A left-over line means that a dialog or question the script expected did not appear.
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    PrintdeskTest::TearDown();
  }
  // Gives the Windows form that the service and the editor take, without creating the file. Checks
  // made with the standard library use folder / name instead.
  std::wstring path(const char* name) const { return windowsPath(folder / name); }
  // A table of the kind written to the file; named tables get the styles given.
  std::wstring writeTable(const char* name, bool colorDependent, std::initializer_list<const wchar_t*> styles = {}) {
    PlotStyleTablePtr table(plotStyleService()->create(colorDependent));
    // In a named table the added styles come after the one at index 0, so the first style given
    // here is styleAt(1) and row 1 of the form view's list.
    for (const wchar_t* style : styles) table->addStyle(style);
    // An ASSERT macro returns without a value and cannot be used in a function that returns a
    // string, hence EXPECT.
    EXPECT_TRUE(plotStyleService()->save(table.get(), OdString(path(name).c_str())));
    return path(name);
  }
  // Opens the file afresh on each call. Where the open itself may fail, assert the pointer before
  // using it.
  PlotStyleTablePtr read(const std::wstring& file) const {
    return PlotStyleTablePtr(plotStyleService()->open(OdString(file.c_str())));
  }
  // Runs the editor on the file with the lines; its result.
  static int edit(const std::wstring& file, const std::wstring& lines) {
    // The lines must be queued before the call, which comes back only when the editor has closed.
    // They must therefore also answer every question on the way and end with something that closes
    // it.
    zarnQueueScriptLines(lines.c_str());
    CWnd* main = nullptr;
    return callPlotstyleEdit(&main, CString(file.c_str()));
  }
  // Gives the raw bytes of the file. The tests also use it on names that must not have been
  // written, where they expect an empty string.
  static std::string fileText(const std::wstring& file) {
    std::string native = zarnToUtf8(file);
    // path() gives backslashes, which have to be turned back for a native file read.
    std::replace(native.begin(), native.end(), '\\', '/');
    return zarnReadFile(native);
  }

  std::filesystem::path folder;
  // Shared by this fixture and those derived from it, so the parameterised tests draw their folder
  // numbers from the same count.
  static inline int editorFolder = 0;
};

TEST_F(PlotStyleEditor, ABlueColourForColor1IsSavedAndColor2StaysTheObjects) {
  const std::wstring file = writeTable("Zarn.ctb", true);
  // In the script, control 1000 chooses the tab: 0 is the general tab and 1 the form view. A cell
  // line selects a row of list 1312 and a pick line chooses an entry of a combo, here colour 1301.
  EXPECT_EQ(edit(file, L"pick 1000 1\ncell 1312 0 0\npick 1301 蓝\nok\n"), IDOK);
  PlotStyleTablePtr saved = read(file);
  ASSERT_TRUE(saved);
  // In a colour-dependent table the index is the colour number less one: styleAt(0) is colour 1
  // and styleAt(1) is colour 2.
  const KvPlotStyleData& first = *saved->styleAt(0)->data();
  EXPECT_TRUE(first.flags & KvPlotStyleData::kExplicitColor);
  EXPECT_EQ(first.red(), 0);
  EXPECT_EQ(first.green(), 0);
  EXPECT_EQ(first.blue(), 255);
  EXPECT_FALSE(saved->styleAt(1)->data()->flags & KvPlotStyleData::kExplicitColor);
}

// A table another program wrote (compressed, by ezdxf) goes back in its
// form: that program reads it, and the values the editor does not show stay.
TEST_F(PlotStyleEditor, ATableOfAnotherProgramIsSavedInItsFormWithTheValuesTheEditorDoesNotShow) {
  const std::string fixture = zarnReadFile(ZARN_PLOT_STYLE_FIXTURES "/colours.ctb");
  // The editor works on a copy, so that saving does not change the fixture for later runs.
  ASSERT_TRUE(zarnWriteFile((folder / "colours.ctb").string(), fixture));
  EXPECT_EQ(edit(path("colours.ctb"), L"pick 1000 1\ncell 1312 0 0\npick 1301 蓝\nok\n"), IDOK);
  const std::string saved = fileText(path("colours.ctb"));
  // The 11 is the length of the word searched for, so the prefix runs to its end. A reverse search
  // from position 0 can match only at 0, which makes this a test that the saved file starts with
  // the fixture's own header.
  EXPECT_EQ(saved.rfind(fixture.substr(0, fixture.find("pmzlibcodec") + 11), 0), 0u);
  PlotStyleTablePtr table = read(path("colours.ctb"));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->styleAt(0)->data()->blue(), 255);
  // Only colour 1 was edited. The 40 here and the description below show that the rest of the
  // table came through the save.
  EXPECT_EQ(table->styleAt(1)->data()->screening, 40) << "colour 2 as the file gave it";
  EXPECT_EQ(table->description(), L"Colours for tests");
}

TEST_F(PlotStyleEditor, AnEmptyFileNameIsRefusedWithItsMessage) {
  zarnClearMessageBoxRecords();
  // The editor must give up before any dialog opens, so no lines are queued and the call is made
  // directly rather than through edit().
  EXPECT_EQ(callPlotstyleEdit(nullptr, CString()), IDCANCEL);
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"必须指定要打开的文件");
  EXPECT_EQ(zarnMessageBoxRecords()[0].caption, L"文件错误。");
}

TEST_F(PlotStyleEditor, AnUnchangedTableClosesWithoutSavingOrAsking) {
  const std::wstring file = writeTable("Same.stb", false, {L"Thick"});
  const std::string before = fileText(file);
  const std::filesystem::path native = folder / "Same.stb";
  // Comparing the contents would miss a rewrite with the same bytes. The file is therefore given
  // an artificial time that any later write would replace.
  std::filesystem::last_write_time(native, std::filesystem::file_time_type{});
  zarnClearMessageBoxRecords();
  // Selecting a row must not count as a change. The script is run once to OK and once to Cancel,
  // and neither has an answer line for a save question, as none may come.
  EXPECT_EQ(edit(file, L"cell 1312 1 0\nok\n"), IDOK);
  EXPECT_EQ(edit(file, L"cancel\n"), IDCANCEL);
  EXPECT_TRUE(zarnMessageBoxRecords().empty()) << "nothing asked";
  EXPECT_EQ(std::filesystem::last_write_time(native), std::filesystem::file_time_type{}) << "not written";
  EXPECT_EQ(fileText(file), before);
}

// One answer to the save question, with the result the editor finally returns and whether the new
// pen number reaches the file.
struct EditorCancelCase {
  const char* label;
  const wchar_t* answer;
  // IDOK belongs to the case where the question itself is cancelled: the editor stays open and the
  // test closes it with a further OK.
  int result;
  bool saved;
};

class CancelWithChanges : public PlotStyleEditor, public ::testing::WithParamInterface<EditorCancelCase> {};

TEST_P(CancelWithChanges, AsksWhetherToSave) {
  const std::wstring file = writeTable("Asked.stb", false, {L"Thick"});
  zarnClearMessageBoxRecords();
  // Pen 7 makes the table changed, so Cancel raises the question. After the answer "cancel" the
  // added "ok" line presses the editor's OK, which saves; that is why this case too expects pen 7
  // in the file.
  const std::wstring lines = std::wstring(L"cell 1312 1 0\ntype 1306 7\ncancel\n") + GetParam().answer + L"\n" +
                             (GetParam().result == IDOK ? L"ok\n" : L"");
  EXPECT_EQ(edit(file, lines), GetParam().result);
  ASSERT_FALSE(zarnMessageBoxRecords().empty());
  EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"是否要保存修改?");
  EXPECT_NE(zarnMessageBoxRecords()[0].caption.find(L"打印样式表编辑器 - "), std::wstring::npos);
  // styleAt(1) is Thick, the only style edited. Its pen was 0 when the table was written, so 0
  // shows that the edit was dropped.
  EXPECT_EQ(read(file)->styleAt(1)->data()->pen, GetParam().saved ? 7 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, CancelWithChanges,
                         ::testing::Values(EditorCancelCase{"YesSaves", L"yes", IDCANCEL, true},
                                           EditorCancelCase{"NoDrops", L"no", IDCANCEL, false},
                                           EditorCancelCase{"CancelStays", L"cancel", IDOK, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlotStyleEditor, TheGeneralTabExplainsItsControlsInTooltips) {
  const std::wstring file = writeTable("Tips.stb", false);
  CPsMainDialog editor{CString(file.c_str())};
  CString description, factor;
  // The handler must be queued before DoModal, which runs it once the dialog is up. It copies the
  // texts into locals for the checks afterwards and ends the dialog itself, as no script line does
  // so.
  zarnQueueModalHandler([&](CDialog&) {
    description = editor.generalTab().tooltipOf(CPsNormalView::kDescription);
    factor = editor.generalTab().tooltipOf(CPsNormalView::kScaleFactor);
    editor.EndDialog(IDCANCEL);
  });
  editor.DoModal();
  EXPECT_EQ(description, CString(L"为打印样式表提供说明区域。"));
  EXPECT_EQ(factor, CString(L"指定要缩放的非 ISO 线型和填充图案的数量。"));
}

TEST_F(PlotStyleEditor, TheGeneralTabWritesDescriptionAndScaling) {
  const std::wstring file = writeTable("General.stb", false);
  // Control 1012 is the description, 1002 the scaling check box and 1003 the factor.
  EXPECT_EQ(edit(file, L"pick 1000 0\ntype 1012 Shop drawings\ncheck 1002 1\ntype 1003 2.5\nok\n"), IDOK);
  PlotStyleTablePtr saved = read(file);
  EXPECT_EQ(saved->description(), L"Shop drawings");
  EXPECT_TRUE(saved->scalesNonIsoPatterns());
  // 2.5 has an exact binary form, so a plain comparison is enough here.
  EXPECT_EQ(saved->scaleFactor(), 2.5);
}

// A factor typed into control 1003, and whether OK takes it and saves the table.
struct ScaleFactorCase {
  const char* label;
  const wchar_t* factor;
  bool accepted;
};

class ScaleFactor : public PlotStyleEditor, public ::testing::WithParamInterface<ScaleFactorCase> {};

TEST_P(ScaleFactor, OutsideItsRangeKeepsTheEditorOpen) {
  const std::wstring file = writeTable("Scaled.stb", false);
  zarnClearMessageBoxRecords();
  // A refused factor leaves the editor open: the lines then run out and it closes as its close box does.
  EXPECT_EQ(edit(file, std::wstring(L"pick 1000 0\ncheck 1002 1\ntype 1003 ") + GetParam().factor +
                           (GetParam().accepted ? L"\nok\n" : L"\nok\nno\n")),
            GetParam().accepted ? IDOK : IDCANCEL);
  bool refused = false;
  // The save question may be recorded as well, so the refusal is looked for among all the boxes
  // and not at a fixed place.
  for (const auto& box : zarnMessageBoxRecords())
    if (box.caption == L"ZIVARIR" && box.text == L"请输入一个在 0.01 和 10 之间的数字。") refused = true;
  EXPECT_EQ(refused, !GetParam().accepted);
  // The check box serves as the sign of a save: every case ticks it, and the table was written
  // without it, so it is set in the file only if the editor saved.
  EXPECT_EQ(read(file)->scalesNonIsoPatterns(), GetParam().accepted);
}

// Both ends of the range belong to it. The other two cases lie just below 0.01 and a little above
// 10.
INSTANTIATE_TEST_SUITE_P(Factors, ScaleFactor,
                         ::testing::Values(ScaleFactorCase{"Least", L"0.01", true}, ScaleFactorCase{"Most", L"10", true},
                                           ScaleFactorCase{"TooSmall", L"0.009", false},
                                           ScaleFactorCase{"TooLarge", L"10.5", false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlotStyleEditor, DroppingTheLegacyMappingNeedsAnStbNameAndSavesThere) {
  PlotStyleTablePtr table(plotStyleService()->create(false));
  // writeTable() does not set this flag, so the test builds its table by hand.
  table->setKeepsLegacyColorMapping(true);
  ASSERT_TRUE(plotStyleService()->save(table.get(), OdString(path("Old.stb").c_str())));
  zarnClearMessageBoxRecords();
  // Each try is a click on 2381, a "yes" to the question and a name for the file dialog. The
  // refused .ctb name ends the first try, so the second needs its own click and "yes" before the
  // .stb name.
  const std::wstring lines = L"pick 1000 0\nclick 2381\nyes\n" + path("Wrong.ctb") + L"\nclick 2381\nyes\n" +
                             path("Dropped.stb") + L"\nok\n";
  EXPECT_EQ(edit(path("Old.stb"), lines), IDOK);
  bool named = false;
  // The message names the file without its folder, so the text can be compared whole.
  for (const auto& box : zarnMessageBoxRecords())
    if (box.caption == L"文件错误!" && box.text == L"Wrong.ctb 不是可用于保存的有效文件名。") named = true;
  EXPECT_TRUE(named);
  EXPECT_TRUE(read(path("Old.stb"))->keepsLegacyColorMapping()) << "the old file is not touched";
  PlotStyleTablePtr dropped = read(path("Dropped.stb"));
  ASSERT_TRUE(dropped);
  EXPECT_FALSE(dropped->keepsLegacyColorMapping());
  // An empty text here shows that nothing was written under the refused name.
  EXPECT_EQ(fileText(path("Wrong.ctb")), "");
}

TEST_F(PlotStyleEditor, APenSettingsFileIsSavedAsANewTableNeverOverItself) {
  const std::wstring pens = writeTable("Pens.pcp", true);
  const std::string before = fileText(pens);
  // OK does not save over a .pcp file: it asks first, and "yes" leads to a file dialog. The name
  // given there has no extension, so finding FromPens.ctb below shows that the dialog added one.
  EXPECT_EQ(edit(pens, L"cell 1312 2 0\npick 1301 绿\nok\nyes\n" + path("FromPens") + L"\n"), IDOK);
  EXPECT_EQ(fileText(pens), before);
  PlotStyleTablePtr made = read(path("FromPens.ctb"));
  ASSERT_TRUE(made) << "the default extension of a colour-dependent table";
  EXPECT_EQ(made->styleAt(2)->data()->green(), 255);
  const auto dialogs = zarnFileDialogRecords();
  ASSERT_FALSE(dialogs.empty());
  // The dialog starts from the source's name without its extension, and takes ctb because the
  // table is colour-dependent.
  EXPECT_EQ(dialogs.back().defaultExtension, L"ctb");
  EXPECT_EQ(dialogs.back().fileName, L"Pens");
}

TEST_F(PlotStyleEditor, APenSettingsFileDeclinedClosesWithoutSaving) {
  const std::wstring pens = writeTable("Pens.pcp", true);
  const std::string before = fileText(pens);
  // Declining ends the editor with IDOK and not IDCANCEL, though nothing is written. No file
  // dialog may open on the way.
  EXPECT_EQ(edit(pens, L"cell 1312 2 0\npick 1301 绿\nok\nno\n"), IDOK);
  EXPECT_EQ(fileText(pens), before);
  EXPECT_TRUE(zarnFileDialogRecords().empty());
}

TEST_F(PlotStyleEditor, ACancelledSaveOfAPenSettingsFileSaysSoAndKeepsTheEditor) {
  const std::wstring pens = writeTable("Pens.pcp", true);
  zarnClearMessageBoxRecords();
  const std::wstring lines =
      L"cell 1312 2 0\npick 1301 绿\nok\nyes\ncancel\nok\nok\nyes\n" + path("Second") + L"\n";
  // After the first OK and "yes", "cancel" ends the file dialog and the next "ok" closes the
  // message that nothing was saved. The following "ok" is the editor's button again, and "yes"
  // with a name then saves.
  EXPECT_EQ(edit(pens, lines), IDOK);
  bool told = false;
  for (const auto& box : zarnMessageBoxRecords())
    if (box.text == L"未保存任何内容。") told = true;
  EXPECT_TRUE(told) << "the cancelled save is not silent";
  PlotStyleTablePtr made = read(path("Second.ctb"));
  ASSERT_TRUE(made) << "the editor stayed open and the second try saved";
  EXPECT_EQ(made->styleAt(2)->data()->green(), 255);
}

// A save that fails (here: the folder is gone) is said and keeps the
// editor with its edits; Cancel and No then close it.
TEST_F(PlotStyleEditor, AFailedSaveIsReportedAndKeepsTheEditorOpen) {
  // It reads the English texts.
  const ScopedLanguage english("en");
  // The folder is never created, so the editor opens on a name with no file behind it and every
  // save must fail.
  const std::wstring file = windowsPath(folder / "gone" / "New.ctb");
  zarnClearMessageBoxRecords();
  // OK fails and the first message is closed by "ok". Cancel then asks, "yes" fails in the same
  // way and a second "ok" closes that message. The last Cancel is answered with "no", which closes
  // the editor with IDCANCEL.
  EXPECT_EQ(edit(file, L"cell 1312 1 0\ntype 1306 7\nok\nok\ncancel\nyes\nok\ncancel\nno\n"), IDCANCEL);
  std::vector<std::wstring> texts;
  for (const auto& box : zarnMessageBoxRecords()) texts.push_back(box.text);
  const std::wstring failed = L"Error saving file " + file + L".";
  // The save questions are in the same list of records, so only texts equal to the failure message
  // are counted.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), failed), 2) << "OK and Yes both said it";
  // A failed save must not create the folder either.
  EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
}

TEST_F(PlotStyleEditor, AnUnreadableTableIsNamedAndNotReplaced) {
  const std::string native = (folder / "Broken.ctb").string();
  // The line with the unknown key makes the table unreadable. The bytes are compared again at the
  // end, since writing a default table over the file would lose what the user had.
  ASSERT_TRUE(zarnWriteFile(native, "Zarn plot style table 1\nkind=colour-dependent\nbogus=1\n"));
  zarnClearMessageBoxRecords();
  EXPECT_EQ(callPlotstyleEdit(nullptr, CString(path("Broken.ctb").c_str())), IDCANCEL);
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_NE(zarnMessageBoxRecords()[0].text.find(L"Broken.ctb"), std::wstring::npos);
  EXPECT_EQ(zarnReadFile(native), "Zarn plot style table 1\nkind=colour-dependent\nbogus=1\n");
}

// ------------------------------------------------------------- form view

struct StylePropertyCase {
  const char* label;
  const wchar_t* lines;  // after the row is selected
  // Takes the style as well as its record, because the description is kept on the style and not in
  // the record.
  std::function<bool(const KvPlotStyleData&, const KvPlotStyle&)> check;
};

class FormViewProperty : public PlotStyleEditor, public ::testing::WithParamInterface<StylePropertyCase> {};

// Thick at index 1 is edited while Thin at index 2 must keep its defaults, which catches an edit
// applied to the wrong row or to all of them.
TEST_P(FormViewProperty, ReachesTheSelectedStyleOnly) {
  const std::wstring file = writeTable("Props.stb", false, {L"Thick", L"Thin"});
  // GetParam().lines is joined directly to "ok", so each case has to end its own lines with a
  // newline.
  EXPECT_EQ(edit(file, std::wstring(L"cell 1312 1 0\n") + GetParam().lines + L"ok\n"), IDOK);
  PlotStyleTablePtr saved = read(file);
  EXPECT_TRUE(GetParam().check(*saved->styleAt(1)->data(), *saved->styleAt(1)));
  // A record fresh from its constructor gives the expected colour for the style that was not
  // selected.
  const KvPlotStyleData untouched;
  const KvPlotStyleData& other = *saved->styleAt(2)->data();
  EXPECT_EQ(std::memcmp(&other.color, &untouched.color, sizeof other.color), 0);
  EXPECT_EQ(other.pen, 0);
  EXPECT_EQ(saved->styleAt(2)->description(), L"");
}

// Text is judged as each character goes in, and the last value within the limit stays. Typing 40
// into the pen field gives 4 and then a refused 40, so pen 4 is kept, not the earlier 5; 256 as a
// virtual pen ends as 25. Text that is no number, such as 3a, gives pen 0. Entry 2 of the linetype
// combo is stored as 1, while entry 3 of the lineweight combo is stored as 3. White is stored as
// black with the colour flag set, and choosing the object's colour clears that flag and resets the
// colour.
INSTANTIATE_TEST_SUITE_P(
    Controls, FormViewProperty,
    ::testing::Values(
        StylePropertyCase{"Linetype1300", L"pick 1300 2\n", [](auto& d, auto&) { return d.linetype == 1; }},
        StylePropertyCase{"ColourObject1301", L"pick 1301 蓝\npick 1301 使用对象颜色\n",
                     [](auto& d, auto&) { return !(d.flags & 4) && d.color == KvPlotStyleData::trueColor(255, 255, 255); }},
        StylePropertyCase{"WhiteStoredBlack1301", L"pick 1301 白\n",
                     [](auto& d, auto&) { return (d.flags & 4) && d.red() == 0 && d.green() == 0 && d.blue() == 0; }},
        StylePropertyCase{"Lineweight1302", L"pick 1302 3\n", [](auto& d, auto&) { return d.lineweight == 3.0; }},
        StylePropertyCase{"End1303", L"pick 1303 圆形\n", [](auto& d, auto&) { return d.endStyle == 2; }},
        StylePropertyCase{"Join1304", L"pick 1304 斜角\n", [](auto& d, auto&) { return d.joinStyle == 1; }},
        StylePropertyCase{"Fill1305", L"pick 1305 实心\n", [](auto& d, auto&) { return d.fillStyle == 64; }},
        StylePropertyCase{"Pen1306", L"type 1306 12\n", [](auto& d, auto&) { return d.pen == 12; }},
        StylePropertyCase{"PenAboveLimitKeepsThePrevious", L"type 1306 5\ntype 1306 40\n",
                     [](auto& d, auto&) { return d.pen == 4; }},
        StylePropertyCase{"PenNotANumberIsAutomatic", L"type 1306 12\ntype 1306 3a\n",
                     [](auto& d, auto&) { return d.pen == 0; }},
        StylePropertyCase{"PenAutomaticText", L"type 1306 9\ntype 1306 自动\n", [](auto& d, auto&) { return d.pen == 0; }},
        StylePropertyCase{"VirtualPen1307Up255", L"type 1307 255\n", [](auto& d, auto&) { return d.virtualPen == 255; }},
        StylePropertyCase{"VirtualPenAbove255", L"type 1307 256\n", [](auto& d, auto&) { return d.virtualPen == 25; }},
        StylePropertyCase{"Screening1308", L"type 1308 50\n",
                     [](auto& d, auto&) { return d.screening == 50 && (d.flags & 1); }},
        StylePropertyCase{"Adaptive1313", L"pick 1313 关\n", [](auto& d, auto&) { return d.adaptive == 0; }},
        StylePropertyCase{"Dither1314", L"pick 1314 关\n", [](auto& d, auto&) { return !(d.flags & 1); }},
        StylePropertyCase{"Grayscale1315", L"pick 1315 开\n", [](auto& d, auto&) { return (d.flags & 2) != 0; }},
        StylePropertyCase{"Description1316", L"type 1316 heavy\n",
                     [](auto&, auto& s) { return s.description() == L"heavy"; }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlotStyleEditor, ALongDescriptionIsCutVisiblyAtACharacterBoundary) {
  const std::wstring file = writeTable("Long.stb", false, {L"Thick"});
  // 255 characters and then one outside the basic plane (two UTF-16 units).
  const std::wstring text = std::wstring(255, L'x') + L"\U0001F600";
  // The last character takes units 256 and 257 of the text. A cut between them would leave half a
  // character, so the whole of it has to go and 255 units remain.
  EXPECT_EQ(edit(file, L"cell 1312 1 0\ntype 1316 " + text + L"\nok\n"), IDOK);
  EXPECT_EQ(std::wstring(read(file)->styleAt(1)->description().c_str()), std::wstring(255, L'x'))
      << "no half surrogate pair";
}

TEST_F(PlotStyleEditor, RowZeroOfANamedTableTakesNoChange) {
  const std::wstring file = writeTable("Normal.stb", false, {L"Thick"});
  EXPECT_EQ(edit(file, L"cell 1312 0 0\npick 1301 蓝\nclick 1201\nok\n"), IDOK);
  // The reports list the script lines that could not be carried out: here the colour pick and the
  // click on 1201, the delete button. Selecting the row works and adds none.
  const std::vector<std::wstring> reports = zarnScriptLineReports();
  EXPECT_EQ(reports.size(), 2u) << "both lines refused: the controls are disabled";
  PlotStyleTablePtr saved = read(file);
  EXPECT_EQ(saved->styleCount(), 2);
  EXPECT_FALSE(saved->styleAt(0)->data()->flags & KvPlotStyleData::kExplicitColor);
}

TEST_F(PlotStyleEditor, StylesAreAddedAndDeleted) {
  const std::wstring file = writeTable("Add.stb", false, {L"Thick"});
  // Control 1410 takes the new style's name. The delete click follows the first add with no cell
  // line between them, and it removes Dashed and not Thick, so adding a style also selects it.
  EXPECT_EQ(edit(file, L"cell 1312 1 0\nclick 1200\ntype 1410 Dashed\nok\nclick 1201\nclick 1200\ntype 1410 Wide\nok\nok\n"),
            IDOK);
  PlotStyleTablePtr saved = read(file);
  // The style at index 0 counts too: with Thick and Wide that makes three.
  ASSERT_EQ(saved->styleCount(), 3);
  EXPECT_EQ(saved->styleAt(1)->displayName(), L"Thick");
  EXPECT_EQ(saved->styleAt(2)->displayName(), L"Wide");
}

// A name typed over Style 1, the name expected in the file afterwards and a part of the message if
// it is refused.
struct StyleRenameCase {
  const char* label;
  const wchar_t* name;
  const wchar_t* stored;
  const wchar_t* message;  // empty: accepted
};

class Rename : public PlotStyleEditor, public ::testing::WithParamInterface<StyleRenameCase> {};

TEST_P(Rename, ChecksTheNewName) {
  const std::wstring file = writeTable("Rename.stb", false, {L"Style 1", L"Other"});
  zarnClearMessageBoxRecords();
  // The pointer rests on the list after the click: a refused name is edited again, and Escape ends that.
  const bool refused = *GetParam().message != L'\0';
  // F2 starts the edit of the label and the label line enters the text. A refused name reopens the
  // edit, which needs Escape before OK can reach the editor; an accepted one would leave that line
  // over.
  EXPECT_EQ(edit(file, std::wstring(L"cell 1312 1 0\nkey F2\nlabel ") + GetParam().name +
                           (refused ? L"\nkey Escape\nok\n" : L"\nok\n")),
            IDOK);
  EXPECT_EQ(read(file)->styleAt(1)->displayName(), GetParam().stored);
  if (*GetParam().message) {
    ASSERT_FALSE(zarnMessageBoxRecords().empty());
    EXPECT_EQ(zarnMessageBoxRecords()[0].caption, L"名称");
    // Only a part of the message is given in each case, hence the search and not a comparison.
    EXPECT_NE(zarnMessageBoxRecords()[0].text.find(GetParam().message), std::wstring::npos)
        << zarnToUtf8(zarnMessageBoxRecords()[0].text);
  } else {
    EXPECT_TRUE(zarnMessageBoxRecords().empty());
  }
}

// Names are compared without regard to case: STYLE 1 clashes with the style being renamed, and
// other with Other. Leaving the name exactly as it was raises no message. The reserved words are
// caught in any case shown here, and the message repeats them as typed.
INSTANTIATE_TEST_SUITE_P(
    Names, Rename,
    ::testing::Values(StyleRenameCase{"Accepted", L"Dashed", L"Dashed", L""},
                      StyleRenameCase{"SameNameUnchanged", L"Style 1", L"Style 1", L""},
                      StyleRenameCase{"OtherCaseExists", L"STYLE 1", L"Style 1", L"已经存在"},
                      StyleRenameCase{"Existing", L"other", L"Style 1", L"已经存在"},
                      StyleRenameCase{"Reserved", L"normal", L"Style 1", L"<normal>是保留字"},
                      StyleRenameCase{"ByLayer", L"bylayer", L"Style 1", L"<bylayer>是保留字"},
                      StyleRenameCase{"ByBlock", L"ByBlock", L"Style 1", L"<ByBlock>是保留字"},
                      StyleRenameCase{"Semicolon", L"a;b", L"Style 1", L"样式名不能包含下列字符"},
                      StyleRenameCase{"Backquote", L"a`b", L"Style 1", L"样式名不能包含下列字符"}),
    [](const auto& info) { return std::string(info.param.label); });

// Pasting asks for a name through control 1410, and Twin is added as a second style after Thick.
// Thick is then selected again and cut, which moves Twin up to index 1.
TEST_F(PlotStyleEditor, CopyAndPasteMakeAStyleWithTheSameRecord) {
  PlotStyleTablePtr table(plotStyleService()->create(false));
  // The pen is set on the record before the table is written. Finding 7 in Twin later shows that
  // the paste took the record along and not just made a new style.
  table->addStyle(L"Thick")->data()->pen = 7;
  ASSERT_TRUE(plotStyleService()->save(table.get(), OdString(path("Copy.stb").c_str())));
  // The context menu's commands: copy 32786, paste 32791, cut 32785.
  EXPECT_EQ(edit(path("Copy.stb"), L"cell 1312 1 0\nrclick 1312 1 0\n32786\nrclick 1312 1 0\n32791\ntype 1410 Twin\nok\n"
                                   L"cell 1312 1 0\nrclick 1312 1 0\n32785\nok\n"),
            IDOK);
  PlotStyleTablePtr saved = read(path("Copy.stb"));
  ASSERT_EQ(saved->styleCount(), 2) << "Thick was cut";
  EXPECT_EQ(saved->styleAt(1)->displayName(), L"Twin");
  EXPECT_EQ(saved->styleAt(1)->data()->pen, 7);
}

TEST_F(PlotStyleEditor, SaveAsNeedsATableExtensionAndOpensTheSavedFile) {
  const std::wstring file = writeTable("Source.stb", false, {L"Thick"});
  // Control 1203 is Save As. The .txt name ends the first try without a message, so the next click
  // needs no "ok" before it. After the second try the editor shows Copy.stb with nothing unsaved,
  // and the final Cancel has no question to answer.
  EXPECT_EQ(edit(file, L"cell 1312 1 0\ntype 1306 3\nclick 1203\n" + path("Notes.txt") + L"\nclick 1203\n" +
                           path("Copy.stb") + L"\ncancel\n"),
            IDCANCEL);
  EXPECT_EQ(fileText(path("Notes.txt")), "") << "a name not ending in .ctb or .stb ends silently";
  PlotStyleTablePtr copy = read(path("Copy.stb"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->styleAt(1)->data()->pen, 3);
  EXPECT_EQ(read(file)->styleAt(1)->data()->pen, 0) << "reopened from the copy: Cancel asks nothing of the source";
}

TEST_F(PlotStyleEditor, TheLineweightDialogEditsValuesAndUnits) {
  const std::wstring file = writeTable("Weights.stb", false, {L"Thick"});
  zarnClearMessageBoxRecords();
  // Control 1601 opens the lineweight dialog, where row 2 is selected and 2001 starts its edit.
  // The 250 is refused and the row stays in edit, so the label line with 0.3 needs no new click.
  // Box 1606 switches to inches; the first "ok" closes this dialog and the second the editor.
  EXPECT_EQ(edit(file, L"cell 1312 1 0\npick 1302 3\nclick 1601\ncell 1604 2 0\nclick 2001\nlabel 250\n"
                       L"label 0.3\ncheck 1606 1\nok\nok\n"),
            IDOK);
  bool refused = false;
  for (const auto& box : zarnMessageBoxRecords())
    if (box.text.find(L"200 毫米 (7.874 英寸)") != std::wstring::npos) refused = true;
  EXPECT_TRUE(refused) << "250 mm is too wide";
  PlotStyleTablePtr saved = read(file);
  // The unit is only a matter of display: the values below are still read in millimetres.
  EXPECT_TRUE(saved->lineweightsInInches());
  // Entry 2 (0.09 mm) became 0.3 mm and moved after 0.25 when sorted.
  EXPECT_DOUBLE_EQ(saved->lineweightAt(9), 0.3);
  // Entry 2 left its place, so the 0.10 that was entry 3 has moved down into it.
  EXPECT_DOUBLE_EQ(saved->lineweightAt(2), 0.10);
  // A style holds the entry's index plus one. The number was 3 for entry 2, and it must become 10
  // when that entry moves to index 9, or the style would silently change to 0.10 mm.
  EXPECT_DOUBLE_EQ(saved->lineweightAt(saved->styleAt(1)->data()->lineweight - 1), 0.3)
      << "the style keeps its lineweight";
}

// An edit left as it began keeps the value, which the row shows rounded
// (0.09 mm reads 0.0035 in inches).
TEST_F(PlotStyleEditor, AnUntouchedLineweightEditKeepsItsValue) {
  const std::wstring file = writeTable("Untouched.stb", false, {L"Thick"});
  const double before = read(file)->lineweightAt(2);
  // The first edit is ended with Escape and the second by entering the text already shown. Taken
  // at its word, 0.0035 inches is 0.0889 mm and would replace the 0.09, so an unchanged text must
  // not be converted back.
  EXPECT_EQ(edit(file, L"click 1601\ncheck 1606 1\ncell 1604 2 0\nclick 2001\nkey escape\nclick 2001\n"
                       L"label 0.0035\nok\nok\n"),
            IDOK);
  PlotStyleTablePtr saved = read(file);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->lineweightsInInches());
  // Compared exactly, because even a small drift would mean that the value had been through the
  // rounded text.
  EXPECT_EQ(saved->lineweightAt(2), before);
}

// A damaged table may give a style any lineweight number: the form view
// and the lineweight dialog open on it, and the style keeps it.
TEST_F(PlotStyleEditor, ALineweightBeyondEveryEntryOpensAndIsKept) {
  const std::wstring file = path("Damaged.stb");
  {
    // The block releases this table before the editor opens the file.
    PlotStyleTablePtr table(plotStyleService()->create(false));
    KvPlotStyle* style = table->addStyle(L"Thick");
    // The record is copied, changed and handed back with setData, so the style's other values stay
    // as they were.
    KvPlotStyleData data = *style->data();
    // This is far beyond the range of an int, so code that turns the number into an entry index
    // has to check it before the conversion.
    data.lineweight = 1e30;
    style->setData(data);
    ASSERT_TRUE(plotStyleService()->save(table.get(), OdString(file.c_str())));
  }
  // The style selected, then the lineweight dialog opened and closed.
  EXPECT_EQ(edit(file, L"cell 1312 1 0\nclick 1601\nok\nok\n"), IDOK);
  // No reports means that both the selection and the lineweight button worked on the damaged
  // style.
  EXPECT_TRUE(zarnScriptLineReports().empty());
  EXPECT_EQ(read(file)->styleAt(1)->data()->lineweight, 1e30);
}

// "nan" parses as a number but is no lineweight.
TEST_F(PlotStyleEditor, NanIsNoLineweight) {
  const std::wstring file = writeTable("Nan.stb", false, {L"Thick"});
  zarnClearMessageBoxRecords();
  // The refused label leaves the row in edit, so Escape is needed to end that before the two "ok"
  // lines close the dialog and the editor.
  EXPECT_EQ(edit(file, L"click 1601\ncell 1604 2 0\nclick 2001\nlabel nan\nkey escape\nok\nok\n"), IDOK);
  bool refused = false;
  for (const auto& box : zarnMessageBoxRecords())
    if (box.text.find(L"200 毫米 (7.874 英寸)") != std::wstring::npos) refused = true;
  EXPECT_TRUE(refused);
  PlotStyleTablePtr saved = read(file);
  ASSERT_TRUE(saved);
  // A NaN compares false with every number, so a check that only asks whether a value is too large
  // would let it in. For the same reason the entries are tested with isnan and not compared.
  for (int i = 0; i < saved->lineweightCount(); ++i) EXPECT_FALSE(std::isnan(saved->lineweightAt(i))) << i;
}

TEST_F(PlotStyleEditor, ThePageSetupEditButtonOpensTheSelectedTable) {
  std::filesystem::create_directories(folder / "styles");
  // Page setup looks for its tables in this folder, so the variable has to be set before the
  // script runs.
  kvedSetEnv(L"PrinterStyleSheetDir", windowsPath(folder / "styles").c_str());
  PlotStyleTablePtr table(plotStyleService()->create(true));
  ASSERT_TRUE(plotStyleService()->save(table.get(), OdString(windowsPath(folder / "styles" / "Mine.ctb").c_str())));
  // Combo 619 chooses the table, "no" answers the question that follows and 629 is the Edit
  // button. The lines up to "ok" then go to the plot style editor, and 613 closes page setup. Row
  // 2 is colour 3.
  zarnEditorInput().queue(L"PSETUP\npick 619 Mine.ctb\nno\nclick 629\ncell 1312 2 0\npick 1301 绿\nok\nclick 613\n");
  zarnRunScript();
  PlotStyleTablePtr saved = read(windowsPath(folder / "styles" / "Mine.ctb"));
  ASSERT_TRUE(saved);
  // The transcript is shown on failure, since a script that went astray shows itself there first.
  EXPECT_EQ(saved->styleAt(2)->data()->green(), 255) << zarnToUtf8(transcript());
}

// Edit on a table cut short names it, as the editor's own entry does, and
// leaves the file and the page setup dialog as they were.
TEST_F(PlotStyleEditor, ThePageSetupEditButtonNamesATableCutShort) {
  std::filesystem::create_directories(folder / "styles");
  kvedSetEnv(L"PrinterStyleSheetDir", windowsPath(folder / "styles").c_str());
  const std::wstring file = windowsPath(folder / "styles" / "Cut.ctb");
  PlotStyleTablePtr table(plotStyleService()->create(true));
  ASSERT_TRUE(plotStyleService()->save(table.get(), OdString(file.c_str())));
  const std::string native = (folder / "styles" / "Cut.ctb").string();
  const std::string whole = zarnReadFile(native);
  // Makes sure that something is left after the last byte is taken off, so that the test is about
  // a shortened table and not an empty file.
  ASSERT_GT(whole.size(), 1u);
  const std::string cut = whole.substr(0, whole.size() - 1);
  ASSERT_TRUE(zarnWriteFile(native, cut));
  zarnClearMessageBoxRecords();
  // The message's OK, then the page setup dialog's Cancel.
  zarnEditorInput().queue(L"PSETUP\npick 619 Cut.ctb\nno\nclick 629\nok\nclick 613\n");
  zarnRunScript();
  // Only the boxes about an unreadable table are gathered, so that others shown during page setup
  // do not disturb the count of one.
  std::vector<ZarnMessageBoxRecord> named;
  for (const auto& box : zarnMessageBoxRecords())
    if (box.text.find(L"无法读取") != std::wstring::npos) named.push_back(box);
  ASSERT_EQ(named.size(), 1u) << zarnToUtf8(transcript());
  EXPECT_EQ(named[0].text, L"无法读取打印样式表 " + file + L"。该文件保持不变。");
  EXPECT_EQ(named[0].caption, L"文件错误。");
  // The answer came from the script's "ok" line, which shows that the message took that line and
  // the 613 click after it went to page setup.
  EXPECT_EQ(named[0].answer, IDOK);
  EXPECT_EQ(zarnReadFile(native), cut);
}

TEST_F(PlotStyleEditor, OwnerDrawnControlsPaintSwatchesLineweightsAndLinetypes) {
  const std::wstring file = writeTable("Drawn.ctb", true);
  const std::string list = (folder / "list.png").string(), thin = (folder / "thin.png").string(),
                    thick = (folder / "thick.png").string(), dashed = (folder / "dashed.png").string();
  const std::wstring lines = L"picture 1312 " + zarnFromUtf8(list) + L"\ncell 1312 0 0\npick 1302 1\npicture 1302 " +
                             zarnFromUtf8(thin) + L"\npick 1302 27\npicture 1302 " + zarnFromUtf8(thick) +
                             L"\npick 1300 划\npicture 1300 " + zarnFromUtf8(dashed) + L"\ncancel\nno\n";
  // The result is not checked, as only the pictures matter. The picks changed the table, hence the
  // "no" after "cancel" in the lines.
  edit(file, lines);
  const ZarnPngPicture swatches = zarnReadPngWithPillow(list);
  ASSERT_TRUE(swatches.read) << swatches.error;
  // In a colour-dependent table the rows stand for colour numbers, so the pure colours of 1, 2 and
  // 5 can be looked for directly. The limit of 20 pixels rules out a few stray ones.
  EXPECT_GT(swatches.count(zarnColourIs(0xFF0000)), 20) << "colour 1's swatch";
  EXPECT_GT(swatches.count(zarnColourIs(0xFFFF00)), 20) << "colour 2's swatch";
  EXPECT_GT(swatches.count(zarnColourIs(0x0000FF)), 20) << "colour 5's swatch";
  // A row: its swatch, a small square at the left of the column, then its
  // name, "Color 2" here, in the window text colour.
  const ZarnPixelBox yellow = swatches.box(zarnColourIs(0xFFFF00));
  // The box round all yellow pixels is the swatch of colour 2. The checks after it use its edges,
  // which mean nothing if no pixel was found.
  ASSERT_FALSE(yellow.empty());
  EXPECT_LE(yellow.left, 4) << "at the column's left";
  EXPECT_LE(yellow.width(), yellow.height() + 1) << "a square, not the whole label";
  // The area starts 2 pixels right of the swatch and keeps to its height, so dark pixels in it
  // belong to this row's label.
  EXPECT_GT(swatches.count(zarnIsDark, ZarnPixelBox{yellow.right + 2, yellow.top, swatches.width, yellow.bottom}), 20)
      << "the style's name right of the swatch";
  const ZarnPngPicture thinLine = zarnReadPngWithPillow(thin), thickLine = zarnReadPngWithPillow(thick);
  ASSERT_TRUE(thinLine.read && thickLine.read);
  // The picture area is left of the text: one and a half row heights wide.
  const ZarnPixelBox picture{2, 0, 2 + thickLine.height * 3 / 2 - 6, thickLine.height};
  // Both lines are counted in the same area, so the counts can be compared. At a height of 20 it
  // runs from 2 to 2 + 30 - 6 = 26, which stops short of the text.
  const int thinInk = thinLine.count(zarnIsDark, picture), thickInk = thickLine.count(zarnIsDark, picture);
  EXPECT_GT(thinInk, 5);
  EXPECT_GT(thickInk, 3 * thinInk) << "2.11 mm is drawn thicker than 0.05 mm";
  const ZarnPngPicture pattern = zarnReadPngWithPillow(dashed);
  ASSERT_TRUE(pattern.read);
  EXPECT_GT(pattern.count(zarnIsDark, ZarnPixelBox{2, 0, pattern.height * 2, pattern.height}), 5)
      << "the dashes left of the name";
}

TEST_F(PlotStyleEditor, EndJoinAndFillCombosPaintThePictureOfTheirValue) {
  const std::wstring file = writeTable("Pictures.ctb", true);
  const std::string objects = (folder / "objects.png").string(), solid = (folder / "solid.png").string(),
                    round = (folder / "round.png").string(), miter = (folder / "miter.png").string();
  // Control 1305 is pictured before anything is picked, to get the entry that uses the object's
  // fill, and again after the solid fill is chosen. End style 1303 and join style 1304 are
  // pictured after their picks.
  edit(file, L"cell 1312 0 0\npicture 1305 " + zarnFromUtf8(objects) + L"\npick 1305 实心\npicture 1305 " +
                 zarnFromUtf8(solid) + L"\npick 1303 圆形\npicture 1303 " + zarnFromUtf8(round) +
                 L"\npick 1304 斜接\npicture 1304 " + zarnFromUtf8(miter) + L"\ncancel\nno\n");
  const ZarnPngPicture none = zarnReadPngWithPillow(objects), filled = zarnReadPngWithPillow(solid);
  ASSERT_TRUE(none.read && filled.read) << none.error << filled.error;
  // The picture sits left of the text, a cell of 23 pixels wide.
  const ZarnPixelBox cell{2, 0, 26, filled.height};
  EXPECT_GT(filled.count(zarnIsDark, cell), 100) << "the solid fill's picture";
  // A swatch is a block: rows on rows dark from side to side across the
  // cell's middle; text has at most a stroke so long, never a block.
  const auto blockRows = [](const ZarnPngPicture& picture) {
    int run = 0, longest = 0;
    for (int y = 0; y < picture.height; ++y) {
      // The right edge of a box is not included, so columns 8 to 24 of one row hold 16 pixels and
      // a count of 16 means that all are dark. A single light pixel sets the run back to 0; four
      // such rows in succession give 4.
      run = picture.count(zarnIsDark, ZarnPixelBox{8, y, 24, y + 1}) == 16 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    return longest;
  };
  EXPECT_GE(blockRows(filled), 4) << "the solid fill's picture is a block";
  EXPECT_LT(blockRows(none), 3) << "the object's fill has no picture: its text starts at the left";
  // A picture would push the text to the right, so dark pixels in these first columns show that
  // none was left room for.
  EXPECT_GT(none.count(zarnIsDark, ZarnPixelBox{2, 0, 8, none.height}), 5) << "the text starts at the left";
  for (const std::string& shown : {round, miter}) {
    const ZarnPngPicture picture = zarnReadPngWithPillow(shown);
    ASSERT_TRUE(picture.read) << picture.error;
    EXPECT_GT(picture.count(zarnIsDark, ZarnPixelBox{2, 0, 22, picture.height}), 40) << shown;
  }
}

TEST_F(PlotStyleEditor, TheFormViewExplainsItsControlsAndFollowsTheEditorsSize) {
  const std::wstring file = writeTable("Tips.ctb", true);
  CPsMainDialog editor{CString(file.c_str())};
  CString list, dither;
  CRect listBefore, listAfter, addBefore, addAfter, saveBefore, saveAfter;
  CSize growth;
  // The view's controls have to be measured while the dialog runs, so the handler does all the
  // work, stores the results in locals and ends the dialog itself.
  zarnQueueModalHandler([&](CDialog&) {
    CPsGridView& view = editor.formView();
    list = view.tooltipOf(CPsGridView::kList);
    dither = view.tooltipOf(CPsGridView::kDither);
    // Window rectangles come in screen coordinates. Turned into the view's own, they show how the
    // layout moved a control and not where the dialog stands.
    auto place = [&](int id, CRect& rect) {
      view.GetDlgItem(id)->GetWindowRect(&rect);
      view.ScreenToClient(&rect);
    };
    place(CPsGridView::kList, listBefore);
    place(CPsGridView::kAdd, addBefore);
    place(CPsGridView::kSaveAs, saveBefore);
    CRect size, client;
    view.GetWindowRect(&size);
    view.GetClientRect(&client);
    // The first places must be taken before this call, because it lays the controls out anew. The
    // growth is measured on the client area, as that is what the controls are placed in.
    view.SetWindowPos(nullptr, 0, 0, size.Width() + 100, size.Height() + 100, SWP_NOMOVE | SWP_NOZORDER);
    CRect grown;
    view.GetClientRect(&grown);
    growth = grown.Size() - client.Size();
    place(CPsGridView::kList, listAfter);
    place(CPsGridView::kAdd, addAfter);
    place(CPsGridView::kSaveAs, saveAfter);
    editor.EndDialog(IDCANCEL);
  });
  editor.DoModal();
  EXPECT_EQ(list, CString(L"打印样式表中的打印样式。选择一个或多个样式以查看和修改其特性。"));
  EXPECT_NE(dither.Find(L"Tessarix"), -1) << "the dither tip names the product";
  // Without real growth all the differences below would be 0 and the checks would pass for
  // nothing. With 100 more each way the list becomes 50 wider and 60 higher, while the buttons
  // move by the full 100.
  ASSERT_GT(growth.cx, 90);
  ASSERT_GT(growth.cy, 90);
  // Half the growth across and three fifths down, as rounding takes them.
  EXPECT_NEAR(listAfter.Width() - listBefore.Width(), growth.cx * 0.5, 1);
  EXPECT_NEAR(listAfter.Height() - listBefore.Height(), growth.cy * 0.6, 1);
  EXPECT_EQ(addAfter.top - addBefore.top, growth.cy) << "add and delete stay at the bottom";
  EXPECT_EQ(saveAfter.left - saveBefore.left, growth.cx) << "save as stays at the right";
}

TEST_F(PlotStyleEditor, TheLineweightDialogExplainsItselfAndMarksTheLineweightsInUse) {
  const std::wstring file = writeTable("InUse.ctb", true);
  {
    PlotStyleTablePtr table = read(file);
    KvPlotStyleData data = *table->styleAt(1)->data();
    // A style's number is the entry's index plus one, so 3 marks row 2 of the dialog's list.
    data.lineweight = 3;  // entry 2
    table->styleAt(1)->setData(data);
    ASSERT_TRUE(plotStyleService()->save(table.get(), OdString(file.c_str())));
  }
  CString units, sort;
  std::vector<int> images;
  // The handlers are used in the order in which dialogs open. This one takes the editor and drives
  // it by script; the click on 1601 opens the lineweight dialog, which the next handler takes.
  // When that closes, the "cancel" line ends the editor.
  zarnQueueModalHandler([&](CDialog& live) {
    zarnQueueScriptLines(L"pick 1000 1\nclick 1601\ncancel\n");
    zarnDriveDialogFromScript(live);
  });
  zarnQueueModalHandler([&](CDialog& live) {
    auto* dialog = dynamic_cast<CPsEditLineWeightDlg*>(&live);
    ASSERT_NE(dialog, nullptr);
    units = dialog->tooltipOf(CPsEditLineWeightDlg::kInches);
    sort = dialog->tooltipOf(CPsEditLineWeightDlg::kSort);
    auto* list = static_cast<CListCtrl*>(live.GetDlgItem(CPsEditLineWeightDlg::kList));
    for (int row = 0; row < list->GetItemCount(); ++row) {
      // The mark is an image in column 1, which the item's text does not show, so the item is
      // asked for its image alone.
      LVITEMW item{};
      item.mask = LVIF_IMAGE;
      item.iItem = row;
      item.iSubItem = 1;
      list->GetItem(&item);
      images.push_back(item.iImage);
      EXPECT_EQ(list->GetItemText(row, 1), CString()) << "a mark, no text";
    }
    live.EndDialog(IDCANCEL);
  });
  CWnd* main = nullptr;
  callPlotstyleEdit(&main, CString(file.c_str()));
  EXPECT_EQ(units, CString(L"线宽列表的显示单位：英寸或毫米。"));
  EXPECT_NE(sort.Find(L"排序"), -1);
  // At least four rows are needed, so that there are unmarked ones on both sides of row 2.
  ASSERT_GT(images.size(), 3u);
  // Only the entry in use carries image 1; -1 means no image.
  for (size_t row = 0; row < images.size(); ++row) EXPECT_EQ(images[row], row == 2 ? 1 : -1) << row;
}

// Needs no folder or script, so it does without the fixture. Index 10 differs slightly from the
// pure red of index 1, and 256, one past the last index, gives black.
TEST(PlotStyleIndexColors, FollowTheColourIndexTable) {
  EXPECT_EQ(plotStyleIndexColor(1), RGB(0xFF, 0, 0));
  EXPECT_EQ(plotStyleIndexColor(7), RGB(0, 0, 0)) << "index 7 is black";
  EXPECT_EQ(plotStyleIndexColor(10), RGB(0xFF, 0x01, 0x01));
  EXPECT_EQ(plotStyleIndexColor(255), RGB(0xFC, 0xFC, 0xFC));
  EXPECT_EQ(plotStyleIndexColor(256), RGB(0, 0, 0));
}

}  // namespace
