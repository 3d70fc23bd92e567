// -PLOTSTYLE and PLOTSTYLE typed at the command line and run from scripts:
// the colour-dependent refusal, the style list of the layout's table and
// the current plot style they set.
#include "PrintdeskTestSupport.h"

#include "printdesk/plotstyle/PlotStyleAssign.h"
#include "printdesk/plotstyle/PlotStyleSupport.h"

#include <testing/Python.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/HostFunctions.h>
#include <host/PickerDialogs.h>
#include <host/Selection.h>
#include <host/SysVars.h>
#include <mfc/ScriptLines.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbCircle.h>
#include <printcore/publish/PageSetups.h>

#include <algorithm>
#include <cstdio>

namespace {

// Drives the plot style commands by typed or scripted answers. Each test has a style folder that
// the host's environment points to. The helpers switch the drawing's plot style mode, save a named
// table and attach it to the layout, and read CPLOTSTYLE back. Tests that need a table switch the
// mode to 0 first.
class PlotStyleCommand : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    styleFolder = std::filesystem::path(zarnTestTempDir()) / ("styles-" + std::to_string(folderNumber));
    std::filesystem::create_directories(styleFolder);
    // The layout names its table without a folder, so the host has to be told where to look.
    // Without this the tables saved by attachNamedTable would not be found.
    kvedSetEnv(L"PrinterStyleSheetDir", windowsPath(styleFolder).c_str());
  }
  // Mode 0 is the one with named styles, and 1 is the colour-dependent one. An ASSERT in a helper
  // leaves only the helper, so the test goes on after a failure here.
  static void setPlotStyleMode(short mode) {
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = mode;
    ASSERT_EQ(kvedSetVarEx(L"PSTYLEMODE", &value), RTNORM);
  }
  // A named table with the given styles, attached to the current layout
  // (under another name when the layout names it in other letter case).
  void attachNamedTable(const wchar_t* file, std::initializer_list<const wchar_t*> styles,
                        const wchar_t* layoutNamesIt = nullptr) {
    // The table is saved to the style folder before the layout is told its name. Only the bare
    // file name goes to the layout. When layoutNamesIt is null that is the name the file was saved
    // under.
    PlotStyleTablePtr table(plotStyleService()->create(false));
    for (const wchar_t* style : styles) table->addStyle(style);
    ASSERT_TRUE(plotStyleService()->save(table.get(), OdString(windowsPath(styleFolder / file).c_str())));
    ASSERT_TRUE(setCurrentLayoutStyleSheet(layoutNamesIt ? layoutNamesIt : file));
  }
  static std::wstring currentPlotStyle() {
    CString value;
    // EXPECT is needed here because ASSERT can only be used in functions that return nothing.
    EXPECT_EQ(jwutads::getVar(L"CPLOTSTYLE", value, true), RTNORM);
    return value.GetString();
  }

  std::filesystem::path styleFolder;
};

TEST_F(PlotStyleCommand, ColourDependentDrawingsRefuseBothFormsWithTheExplanation) {
  // The refusal depends on the drawing starting in colour-dependent mode, so this is checked
  // before anything is typed.
  ASSERT_EQ(shortVariable(L"PSTYLEMODE"), 1);
  // The answers are supplied although the command should refuse before it asks. The prompt count
  // of 0 below shows that none was requested.
  typeCommand(L"-PLOTSTYLE", {L"C", L"Normal"});
  EXPECT_TRUE(printed(L"当处于颜色相关打印样式模式时，打印样式被映射到对象的\n颜色特性。")) << transcript();
  EXPECT_TRUE(printed(L"相关打印样式的特性。\n"));
  EXPECT_EQ(promptCount(L"输入选项"), 0) << "no question";
  zarnClearMessageBoxRecords();
  typeCommand(L"PLOTSTYLE", {});
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  // The command line breaks the explanation in the middle of a phrase. The message box shows it as
  // one line, so the phrase can be searched for unbroken there.
  EXPECT_EQ(zarnMessageBoxRecords()[0].text.find(L"\n"), std::wstring::npos) << "the lines joined";
  EXPECT_NE(zarnMessageBoxRecords()[0].text.find(L"对象的颜色特性"), std::wstring::npos);
  EXPECT_EQ(runCurrentPlotStyleDialog(), -5003);
}

TEST_F(PlotStyleCommand, TheListingSortsTheLayoutTablesStylesByCharacterCode) {
  setPlotStyleMode(0);
  // The styles are added in the opposite of the order expected. By character code the digit 5
  // comes before the capital letters, ByBlock before ByLayer, and the Chinese name last.
  attachNamedTable(L"Pens.stb", {L"Dashed", L"50% grey"});
  typeCommand(L"-PLOTSTYLE", {L"?", L""});
  EXPECT_TRUE(printed(L"打印样式:\n-----------------\n50% grey\nByBlock\nByLayer\nDashed\n普通\n")) << transcript();
  EXPECT_TRUE(printed(L"当前打印样式为“”ByLayer“”")) << transcript();
}

TEST_F(PlotStyleCommand, ALayoutNamingItsTableInOtherLetterCaseListsTheTablesStyles) {
  setPlotStyleMode(0);
  // The file is pens.stb while the layout says Pens.STB. Where the file system tells letter case
  // apart, opening the layout's name as written would fail, so the table has to be found ignoring
  // case.
  attachNamedTable(L"pens.stb", {L"Dashed"}, L"Pens.STB");
  typeCommand(L"-PLOTSTYLE", {L"?", L""});
  EXPECT_TRUE(printed(L"打印样式:\n-----------------\nByBlock\nByLayer\nDashed\n普通\n")) << transcript();
  EXPECT_EQ(currentLayoutStyleSheet(), L"Pens.STB") << "the layout's name stays as it was written";
}

struct StyleAnswer {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores only. That is why the answers themselves, with blanks or Chinese characters,
  // cannot serve.
  const char* label;
  const wchar_t* answer;
  const wchar_t* stored;
};

// The parameter comes in through WithParamInterface because the fixture already brings the test
// base class. TestWithParam would add a second one.
class PlotStyleAnswer : public PlotStyleCommand, public ::testing::WithParamInterface<StyleAnswer> {};

TEST_P(PlotStyleAnswer, SetsTheCanonicalName) {
  setPlotStyleMode(0);
  attachNamedTable(L"Pens.stb", {L"Dashed"});
  // Once a style is set the command offers its options again, and the final empty answer ends it.
  typeCommand(L"-PLOTSTYLE", {L"C", GetParam().answer, L""});
  EXPECT_EQ(currentPlotStyle(), GetParam().stored) << transcript();
  EXPECT_EQ(currentLayoutStyleSheet(), L"Pens.stb") << "the layout keeps its table";
}

// The fixed names are stored in their own spelling however they are typed, and the local name for
// normal is stored as Normal. Blanks around an answer are dropped. A style of the table is found
// ignoring case but stored as typed, so "dashed" stays "dashed".
INSTANTIATE_TEST_SUITE_P(Answers, PlotStyleAnswer,
                         ::testing::Values(StyleAnswer{"Normal", L"NORMAL", L"Normal"},
                                           StyleAnswer{"ByLayer", L"bylayer", L"ByLayer"},
                                           StyleAnswer{"ByBlock", L"BYBLOCK", L"ByBlock"},
                                           StyleAnswer{"LocalNormal", L"普通", L"Normal"},
                                           StyleAnswer{"Blanks", L"  Dashed  ", L"Dashed"},
                                           StyleAnswer{"AnyCase", L"dashed", L"dashed"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlotStyleCommand, AnUnknownStyleIsAskedAgainAtTheKeyboardAndEndsAScript) {
  setPlotStyleMode(0);
  // No table is attached in this test, so Dashed is unknown. The command asks again, takes
  // ByBlock, and the empty answer ends it.
  typeCommand(L"-PLOTSTYLE", {L"C", L"Dashed", L"ByBlock", L""});
  EXPECT_TRUE(printed(L"未知打印样式。\n")) << "no table: only the three fixed names";
  EXPECT_EQ(promptCount(L"设置当前打印样式"), 2);
  EXPECT_EQ(currentPlotStyle(), L"ByBlock");
  // The same wrong answer from a script ends the command at once, and ByLayer is never used. The
  // count is for this run alone, 1 and not 3, and the style is still the ByBlock set by the typed
  // run.
  scriptCommand(L"-PLOTSTYLE", {L"C", L"Dashed", L"ByLayer"});
  EXPECT_EQ(promptCount(L"设置当前打印样式"), 1) << "a program cannot answer again";
  EXPECT_EQ(currentPlotStyle(), L"ByBlock");
}

// The layout's table cut short, or saved as another kind of file under its
// name: the command says it cannot read it, and leaves it as it is.
TEST_F(PlotStyleCommand, ATableThatCannotBeReadIsNamedAndLeftAlone) {
  setPlotStyleMode(0);
  attachNamedTable(L"Pens.stb", {L"Dashed"});
  const std::string file = (styleFolder / "Pens.stb").string();
  const std::string whole = zarnReadFile(file);
  // Two kinds of damage: the real table without its last three bytes, and a short file with other
  // content. The length 11 is given because the literal contains a zero byte, at which a string
  // built without it would stop after nine characters.
  for (const std::string& bytes : {whole.substr(0, whole.size() - 3), std::string("PMPVER1.0\0\x01", 11)}) {
    ASSERT_TRUE(zarnWriteFile(file, bytes));
    // Dashed is in the table, but the table cannot be read, so the name is unknown. ByBlock needs
    // no table and is accepted on the second question.
    typeCommand(L"-PLOTSTYLE", {L"C", L"Dashed", L"ByBlock", L""});
    EXPECT_TRUE(printed(L"\n无法读取打印样式表 ")) << transcript();
    // The message is checked in two parts because the folder between them differs from run to run.
    EXPECT_TRUE(printed(L"/Pens.stb，未列出其中的打印样式。\n")) << transcript();
    EXPECT_TRUE(printed(L"未知打印样式。\n"));
    EXPECT_EQ(currentPlotStyle(), L"ByBlock");
    EXPECT_EQ(currentLayoutStyleSheet(), L"Pens.stb");
    // Compared with the damaged bytes and not with the whole table, so a silent repair or rewrite
    // would fail as well.
    EXPECT_EQ(zarnReadFile(file), bytes) << "the table is left as it is";
  }
}

// Setting the current plot style is a step UNDO takes back (and REDO
// puts back), as any other change of the drawing.
TEST_F(PlotStyleCommand, UndoTakesTheCurrentStyleBackAndRedoPutsItBack) {
  setPlotStyleMode(0);
  typeCommand(L"-PLOTSTYLE", {L"C", L"ByBlock", L""});
  ASSERT_EQ(currentPlotStyle(), L"ByBlock") << transcript();
  // One step back is enough to return to ByLayer, the style a new drawing starts with. Setting the
  // style must therefore be recorded as a single step.
  typeCommand(L"UNDO", {L"1"});
  EXPECT_EQ(currentPlotStyle(), L"ByLayer") << transcript();
  typeCommand(L"REDO", {});
  EXPECT_EQ(currentPlotStyle(), L"ByBlock") << transcript();
}

TEST_F(PlotStyleCommand, AnEmptyOrCancelledStyleChangesNothing) {
  setPlotStyleMode(0);
  // The first empty answer is to the style question and leads back to the options. The second is
  // to the options and ends the command.
  typeCommand(L"-PLOTSTYLE", {L"C", L"", L""});
  EXPECT_EQ(currentPlotStyle(), L"ByLayer");
  EXPECT_EQ(statusOf(L"输入选项"), 5000) << "an empty option ends the command";
}

// ---- the assignment dialogs ----

class PlotStyleDialogs : public PlotStyleCommand {
 protected:
  // The base SetUp comes first because it creates the style folder into which the table is saved.
  // All the dialog tests start from a layout with Pens.stb, holding Dashed and Wide, in named
  // style mode.
  void SetUp() override {
    PlotStyleCommand::SetUp();
    zarnClearScriptLines();
    setPlotStyleMode(0);
    attachNamedTable(L"Pens.stb", {L"Dashed", L"Wide"});
  }
  void TearDown() override {
    // Checked before the clearing below, which would hide lines that a dialog never read.
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    PlotStyleCommand::TearDown();
  }
  static OdDbObjectId addCircle(double x) {
    OdDbObjectPtr object = database()->getModelSpaceId().openObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(object.get());
    OdDbCirclePtr circle = OdDbCircle::createObject();
    // The circle takes the drawing's current settings, so one that no test has touched reads
    // ByLayer as its plot style.
    circle->setDatabaseDefaults(database());
    circle->setCenter(OdGePoint3d(x, 0, 0));
    circle->setRadius(1);
    return model->appendOdDbEntity(circle);
  }
  // The objects become the pick-first selection, as a user picks them.
  static void pickFirst(std::initializer_list<OdDbObjectId> ids) {
    // A zero name means there is no set yet. The first kvedSSAdd then gets a null set and creates
    // one, and later calls add to that same set.
    AdsName set = {0, 0};
    for (const OdDbObjectId& id : ids) {
      AdsName entity = {0, 0};
      oddbGetAdsName(entity, id);
      ASSERT_EQ(kvedSSAdd(entity, set[0] ? set : nullptr, set), RTNORM);
    }
    ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
    // The set is released here, once it has been made the pick-first selection. The command that
    // follows works from that selection and not from this name.
    kvedSSFree(set);
  }
  static std::wstring plotStyleOf(const OdDbObjectId& id) {
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    return OdDbEntity::cast(object.get())->plotStyleName().c_str();
  }
};

TEST_F(PlotStyleDialogs, TheCurrentStyleDialogSetsCplotstyleAndTheLayoutsTable) {
  // The two blanks matter: entries of list 797 begin with a blank, so the text to pick is " Wide".
  // CPLOTSTYLE gets the name without it.
  zarnQueueScriptLines(L"pick 797  Wide\nok\n");
  typeCommand(L"PLOTSTYLE", {});
  EXPECT_EQ(currentPlotStyle(), L"Wide");
  EXPECT_EQ(currentLayoutStyleSheet(), L"Pens.stb");
  zarnQueueScriptLines(L"pick 797 0\nok\n");
  typeCommand(L"PLOTSTYLE", {});
  EXPECT_EQ(currentPlotStyle(), L"Normal") << "the first entry is the normal style";
  // Both the table and the style are changed before Cancel, so the two checks after it cover both.
  zarnQueueScriptLines(L"pick 795 无\npick 797  ByBlock\ncancel\n");
  typeCommand(L"PLOTSTYLE", {});
  EXPECT_EQ(currentPlotStyle(), L"Normal") << "Cancel changes nothing";
  EXPECT_EQ(currentLayoutStyleSheet(), L"Pens.stb");
}

// Both dialogs explain their lists in tooltips and grow with their frame:
// the style list both ways, the editor button kept in the corner.
TEST_F(PlotStyleDialogs, BothDialogsExplainTheirListsAndFollowTheirSize) {
  // The handler only measures, and the expectations follow after the command has returned. One
  // lambda can so serve both dialogs, each with its own control numbers.
  struct Seen {
    CString styles, tables, editor;
    int listGrowth = 0, listRise = 0, editorShift = 0, editorDrop = 0;
  };
  auto look = [](CDialog& live, int styles, int tables, int editor, Seen& seen) {
    // The two dialogs are different classes, and tooltipOf is reached through the base they share.
    auto* dialog = dynamic_cast<CKvPlotStyleDlgBase*>(&live);
    ASSERT_NE(dialog, nullptr);
    seen.styles = dialog->tooltipOf(styles);
    seen.tables = dialog->tooltipOf(tables);
    seen.editor = dialog->tooltipOf(editor);
    auto place = [&](int id) {
      CRect rect;
      live.GetDlgItem(id)->GetWindowRect(&rect);
      // Places are taken relative to the dialog, so they show how a control moved within it and
      // not where the window stands on the screen.
      live.ScreenToClient(&rect);
      return rect;
    };
    const CRect list = place(styles), button = place(editor);
    CRect frame;
    live.GetWindowRect(&frame);
    // The frame grows by 40 across and 30 down. SWP_NOMOVE makes the two zeros before the size
    // ignored, and the controls must have followed by the time they are measured again.
    live.SetWindowPos(nullptr, 0, 0, frame.Width() + 40, frame.Height() + 30, SWP_NOMOVE | SWP_NOZORDER);
    const CRect grownList = place(styles), movedButton = place(editor);
    seen.listGrowth = grownList.Width() - list.Width();
    seen.listRise = grownList.Height() - list.Height();
    seen.editorShift = movedButton.left - button.left;
    seen.editorDrop = movedButton.top - button.top;
    live.EndDialog(IDCANCEL);
  };
  Seen current, objects;
  zarnQueueModalHandler([&](CDialog& live) { look(live, 797, 795, 799, current); });
  typeCommand(L"PLOTSTYLE", {});
  EXPECT_EQ(current.tables, CString(L"设置当前布局附着的打印样式表。打印样式表是打印样式定义的集合。"));
  EXPECT_EQ(current.editor, CString(L"显示“打印样式表编辑器”，从中可以修改打印样示表中的打印样式。"));
  EXPECT_FALSE(current.styles.IsEmpty());
  // The list takes up the whole growth, 40 by 30, and the editor button moves by the same amounts,
  // so it keeps its distance from the lower right corner.
  EXPECT_EQ(current.listGrowth, 40);
  EXPECT_EQ(current.listRise, 30);
  EXPECT_EQ(current.editorShift, 40);
  EXPECT_EQ(current.editorDrop, 30);

  // With objects picked beforehand the same command opens the other dialog, whose controls are
  // 802, 803 and 808.
  pickFirst({addCircle(0)});
  zarnQueueModalHandler([&](CDialog& live) { look(live, 802, 803, 808, objects); });
  typeCommand(L"PLOTSTYLE", {});
  EXPECT_EQ(objects.editor, CString(L"显示打印样式表编辑器。"));
  EXPECT_FALSE(objects.styles.IsEmpty());
  EXPECT_FALSE(objects.tables.IsEmpty());
  EXPECT_EQ(objects.listGrowth, 40);
  EXPECT_EQ(objects.listRise, 30);
  EXPECT_EQ(objects.editorShift, 40);
  EXPECT_EQ(objects.editorDrop, 30);
}

TEST_F(PlotStyleDialogs, ThePickSetGetsTheStyleChosenForIt) {
  // The third circle is left out of the selection to show that only the picked objects change.
  const OdDbObjectId first = addCircle(0), second = addCircle(5), other = addCircle(10);
  pickFirst({first, second});
  zarnQueueScriptLines(L"pick 802 Dashed\nok\n");
  typeCommand(L"PLOTSTYLE", {});
  EXPECT_EQ(plotStyleOf(first), L"Dashed");
  EXPECT_EQ(plotStyleOf(second), L"Dashed");
  EXPECT_EQ(plotStyleOf(other), L"ByLayer");
  OdArray<OdString> used;
  ASSERT_TRUE(PlotUtility::getUsePlotstyleName(database(), used));
  EXPECT_NE(std::find(used.begin(), used.end(), OdString(L"Dashed")), used.end()) << "recorded as used";
}

TEST_F(PlotStyleDialogs, TheSavedDrawingKeepsTheObjectsPlotStyleNames) {
  const OdDbObjectId first = addCircle(0);
  // The second circle is not picked and keeps ByLayer, which gives the saved file two different
  // names to tell apart.
  addCircle(5);
  pickFirst({first});
  zarnQueueScriptLines(L"pick 802 Wide\nok\n");
  typeCommand(L"PLOTSTYLE", {});
  const std::filesystem::path file = styleFolder / "styled.dxf";
  // With FILEDIA at 0, SAVE takes the path from the command line instead of opening a file dialog.
  typeCommand(L"SETVAR", {L"FILEDIA", L"0"});
  typeCommand(L"SAVE", {windowsPath(file)});
  std::string names;
  // The saved drawing is read by a separate Python script, so the check does not rest on the
  // program reading its own file. The reader's error output is merged in and shows up in the
  // failed comparison. If the pipe cannot be opened, names stays empty and the test fails.
  if (FILE* pipe = popen((ztesting::python3() + " '" ZARN_PLOT_STYLE_NAMES "' '" + file.string() + "' 2>&1").c_str(), "r")) {
    char buffer[512];
    size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) names.append(buffer, read);
    pclose(pipe);
  }
  EXPECT_EQ(names, "Wide\nByLayer\n");
}

// New objects take the current plot style, and the saved drawing names it.
TEST_F(PlotStyleDialogs, NewObjectsTakeTheCurrentPlotStyle) {
  typeCommand(L"-PLOTSTYLE", {L"C", L"Wide", L""});
  typeCommand(L"CIRCLE", {L"0,0", L"1"});
  // The current style is switched back before the second circle. The first must keep Wide, which
  // shows that the style is taken when an object is made.
  typeCommand(L"-PLOTSTYLE", {L"C", L"ByLayer", L""});
  typeCommand(L"CIRCLE", {L"5,0", L"1"});
  const std::filesystem::path file = styleFolder / "current.dxf";
  typeCommand(L"SETVAR", {L"FILEDIA", L"0"});
  typeCommand(L"SAVE", {windowsPath(file)});
  std::string names;
  if (FILE* pipe = popen((ztesting::python3() + " '" ZARN_PLOT_STYLE_NAMES "' '" + file.string() + "' 2>&1").c_str(), "r")) {
    char buffer[512];
    size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) names.append(buffer, read);
    pclose(pipe);
  }
  EXPECT_EQ(names, "Wide\nByLayer\n");
}

// A style whose name begins another's ("Thick" and "Thick 2") is listed and
// kept: OK without a choice leaves the objects and CPLOTSTYLE as they were.
TEST_F(PlotStyleDialogs, AStyleNamedLikeTheStartOfAnotherIsKeptByOk) {
  // "Thick 2" is added first. A search that compared only the beginnings of entries could stop at
  // it when looking for "Thick", and OK would then change the style.
  attachNamedTable(L"Heavy.stb", {L"Thick 2", L"Thick"});
  const OdDbObjectId circle = addCircle(0);
  {
    // The inner block closes the circle again before the dialog has to open it.
    OdDbObjectPtr object = circle.openObject(OdDb::kForWrite);
    OdDbEntity::cast(object.get())->setPlotStyleName(L"Thick", true);
  }
  pickFirst({circle});
  zarnQueueScriptLines(L"ok\n");
  typeCommand(L"PLOTSTYLE", {});
  EXPECT_EQ(plotStyleOf(circle), L"Thick");
  typeCommand(L"-PLOTSTYLE", {L"C", L"Thick", L""});
  ASSERT_EQ(currentPlotStyle(), L"Thick");
  zarnQueueScriptLines(L"ok\n");
  typeCommand(L"PLOTSTYLE", {});
  EXPECT_EQ(currentPlotStyle(), L"Thick");
}

// A table cut short is named as both dialogs open (its styles cannot be
// listed); Edit on it names it again, leaves the file as it is and keeps
// the dialog open.
TEST_F(PlotStyleDialogs, EditOnATableCutShortNamesItAndLeavesIt) {
  attachNamedTable(L"Cut.stb", {L"Dashed"});
  const std::string file = (styleFolder / "Cut.stb").string();
  const std::string whole = zarnReadFile(file);
  // Guards the subtraction below and makes sure the cut file still has content, so it is a
  // shortened table and not an empty one.
  ASSERT_GT(whole.size(), 1u);
  const std::string cut = whole.substr(0, whole.size() - 1);
  ASSERT_TRUE(zarnWriteFile(file, cut));
  const OdDbObjectId circle = addCircle(0);
  struct EditCase {
    const char* dialog;
    bool picked;
    const wchar_t* lines;  // the messages' OK, then the dialog's Cancel
  };
  // In each script the first ok answers the message shown at opening, the click is on Edit, the
  // second ok answers the message it brings, and cancel closes the dialog.
  for (const EditCase& edit : {EditCase{"current style", false, L"ok\nclick 799\nok\ncancel\n"},
                               EditCase{"style of the picked", true, L"ok\nclick 808\nok\ncancel\n"}}) {
    // The selection decides which of the two dialogs the command opens. Without one it is the
    // dialog for the current style.
    if (edit.picked) pickFirst({circle});
    zarnClearMessageBoxRecords();
    zarnQueueScriptLines(edit.lines);
    typeCommand(L"PLOTSTYLE", {});
    // Checked in each round, so an unread line is reported for the dialog that left it and not
    // mixed into the next one.
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << edit.dialog;
    const std::vector<ZarnMessageBoxRecord> boxes = zarnMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u) << edit.dialog;
    EXPECT_EQ(boxes[0].text, L"无法读取打印样式表 " + windowsPath(styleFolder / "Cut.stb") + L"，未列出其中的打印样式。")
        << edit.dialog;
    EXPECT_EQ(boxes[1].text,
              L"无法读取打印样式表 " + windowsPath(styleFolder / "Cut.stb") + L"。该文件保持不变。")
        << edit.dialog;
    for (const ZarnMessageBoxRecord& box : boxes) {
      EXPECT_EQ(box.caption, L"文件错误。") << edit.dialog;
      EXPECT_EQ(box.answer, IDOK) << edit.dialog;
    }
    EXPECT_EQ(zarnReadFile(file), cut) << edit.dialog;
  }
  EXPECT_EQ(plotStyleOf(circle), L"ByLayer");
  EXPECT_EQ(currentLayoutStyleSheet(), L"Cut.stb");
}

TEST_F(PlotStyleDialogs, TheHostsPickersOpenTheDialogsThroughTheHooks) {
  zarnQueueScriptLines(L"pick 802 Wide\nok\n");
  // A successful call hands out a newly made string through this pointer. The caller reads it and
  // then releases it with odutDelString, as is done after each of the two successful calls.
  OdChar* name = nullptr;
  ASSERT_TRUE(kvedPlotstyleDialog(L"ByLayer", true, name));
  EXPECT_EQ(std::wstring(name), L"Wide");
  odutDelString(name);
  zarnQueueScriptLines(L"cancel\n");
  EXPECT_FALSE(kvedPlotstyleDialog(L"ByLayer", true, name));
  zarnQueueScriptLines(L"pick 797  ByBlock\nok\n");
  ASSERT_TRUE(kvedCurrentPlotstyleDialog(name));
  // The picker returns the list entry with its leading blank, while CPLOTSTYLE holds the name
  // without it. A caller that needs the style name has to allow for the blank.
  EXPECT_EQ(std::wstring(name), L" ByBlock") << "the entry as listed";
  odutDelString(name);
  EXPECT_EQ(currentPlotStyle(), L"ByBlock");
}

}  // namespace
