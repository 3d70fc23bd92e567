// The page setup manager driven by script lines: its rows, Set Current,
// New then Modify, Delete, and the details of the selected row.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/plot/PageSetupMgrDlg.h"
#include "printdesk/plot/PlotSettingsAccess.h"

#include <printcore/publish/PageSetups.h>

#include <mfc/Dialog.h>
#include <mfc/DialogScript.h>
#include <mfc/ListCtrl.h>
#include <mfc/ScriptLines.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbViewport.h>

#include <algorithm>
#include <functional>

namespace {

// Drives the page setup manager dialog with queued script lines and checks both what its window
// shows and what is written to the drawing database. Tests first put named setups in the database
// with makePageSetup, then call run, which queues the lines, shows the dialog and hands it to an
// optional callback while its window still exists. Afterwards they read the setups and the model
// layout back from the database. Script lines, modal handlers and modal records are shared between
// tests, so SetUp and TearDown clear them, and a line no dialog consumed fails the test.
class PageSetupManager : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearModalRecords();
    zarnClearScriptLines();
  }
  void TearDown() override {
    zarnClearModalHandlers();
    // Counted before the queue is cleared below, or the check would pass every time. EXPECT lets
    // the rest of the cleanup run, so a leftover line cannot reach the next test's dialogs.
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    PrintdeskTest::TearDown();
  }

  static OdDbObjectId modelLayoutId() { return OdDbLayoutManager::findLayoutNamed(database(), L"Model"); }

  // Stores a setup under its name in the plot settings dictionary of `in`, or of the test's own
  // database when that is null. `model` decides whether it belongs to model space or paper space,
  // and `type` matters to the sheet set test, which filters by it. Each setup gets the same device
  // and a 210 x 297 sheet; later checks for Trace.pc3 and "210.00 x 297.00" rely on these values.
  static OdDbObjectId makePageSetup(const OdString& name, bool model = true, OdDbDatabase* in = nullptr,
                                    OdDbPlotSettings::PlotType type = OdDbPlotSettings::kDisplay) {
    OdDbObjectPtr object = (in ? in : database())->getPlotSettingsDictionaryId().openObject(OdDb::kForWrite);
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    settings->setPlotSettingsName(name);
    settings->setModelType(model);
    OdDbPlotSettingsValidatorDirect direct;
    direct.setPlotCfgName(settings.get(), L"Trace.pc3", L"A4");
    direct.setPlotPaperSize(settings.get(), 210, 297);
    direct.setPlotType(settings.get(), type);
    return dictionary->setAt(name, settings.get());
  }
  // A failed copy is reported but does not stop the test, because ASSERT cannot be used in a
  // function returning a value; the caller then goes on with whatever the record holds.
  static PlotUtility::PlotSettings read(const OdDbObjectId& id) {
    PlotUtility::PlotSettings record;
    EXPECT_EQ(PlotUtility::copyPlotSettingObj(id, record, false), eOk);
    return record;
  }
  // Empty when the model layout refers to no setup, as after that setup is deleted.
  static std::wstring modelPageSetupName() { return read(modelLayoutId()).pageSetupName.c_str(); }

  // Runs the manager on the lines; `look` sees the live dialog after them.
  static INT_PTR run(const std::wstring& lines, const std::function<void(CDialog&)>& look = nullptr,
                     const std::function<void(CKvPageSetupMgrDlg&)>& prepare = nullptr) {
    // Declared before the manager so that it is destroyed after it, keeping the resources in place
    // for the dialog's whole life.
    printdesk::ResourceHandleGuard resources;
    CKvPageSetupMgrDlg manager;
    // Runs before DoModal, so a mode or database set here is already there when the window is
    // created and its rows are filled.
    if (prepare) prepare(manager);
    zarnQueueScriptLines(lines.c_str());
    // The lambda captures by reference, which works because DoModal returns before this function's
    // locals and arguments go away.
    zarnQueueModalHandler([&](CDialog& live) {
      zarnDriveDialogFromScript(live);
      // A script that ends the dialog, for example with "click 1", leaves no window to look at and
      // the callback is skipped. Tests that pass `look` therefore leave that line out.
      if (look && ::IsWindow(live.m_hWnd)) look(live);
    });
    return manager.DoModal();
  }
  // Reads column 0 from top to bottom, so the result also checks row order. Texts wrapped in stars
  // are layouts; the others are page setups.
  static std::vector<std::wstring> rows(CDialog& dialog) {
    std::vector<std::wstring> texts;
    auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(CKvPageSetupMgrDlg::kList));
    for (int row = 0; row < list->GetItemCount(); ++row) texts.push_back(list->GetItemText(row, 0).GetString());
    return texts;
  }
  // The device caption a setup's details show.
  static std::wstring itemTextOfSetup(const OdString& name) {
    OdDbObjectId id;
    EXPECT_EQ(PlotUtility::getPlotSettingByName(database(), name, id), eOk);
    return read(id).deviceCaption.GetString();
  }
  static std::wstring itemText(CDialog& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
  }
};

TEST_F(PageSetupManager, RowsShowTheModelLayoutAndTheModelSpaceSetups) {
  makePageSetup(L"Ink");
  makePageSetup(L"Sheet", false);
  std::vector<std::wstring> before, after;
  std::wstring current;
  run(L"", [&](CDialog& live) { before = rows(live); });
  EXPECT_EQ(before, (std::vector<std::wstring>{L"*模型*", L"Ink"})) << "paper-space setups and empty sheets left out";
  // Row 0 is the layout, so "1 0" is row 1, column 0: Ink. 5802 is Set Current, after which the
  // layout's row carries the setup's name in brackets.
  run(L"cell 5801 1 0\nclick 5802\n", [&](CDialog& live) {
    after = rows(live);
    current = itemText(live, CKvPageSetupMgrDlg::kLayoutPageSetup);
  });
  EXPECT_EQ(after, (std::vector<std::wstring>{L"*模型 (Ink)*", L"Ink"}));
  EXPECT_EQ(current, L"Ink");
  EXPECT_EQ(modelPageSetupName(), L"Ink");
}

// `name` becomes the test's suffix through the name generator below, so it must be unique and made
// of characters valid in a test name.
struct SetCurrentCase {
  const char* name;
  const wchar_t* lines;
};

class SetCurrentBy : public PageSetupManager, public ::testing::WithParamInterface<SetCurrentCase> {};

TEST_P(SetCurrentBy, GivesTheLayoutTheSetup) {
  makePageSetup(L"Ink");
  run(GetParam().lines);
  EXPECT_EQ(modelPageSetupName(), L"Ink");
  // Checks that the setup's settings reached the layout, not merely its name.
  EXPECT_EQ(std::wstring(read(modelLayoutId()).deviceName.c_str()), L"Trace.pc3");
}

INSTANTIATE_TEST_SUITE_P(Ways, SetCurrentBy,
                         ::testing::Values(SetCurrentCase{"Button", L"cell 5801 1 0\nclick 5802\nclick 1\n"},
                                           SetCurrentCase{"DoubleClick", L"dblclick 5801 1 0\nclick 1\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSetupManager, DeleteRemovesASetupAndTheLayoutsReferenceButNeverALayout) {
  makePageSetup(L"Ink");
  std::vector<std::wstring> left;
  // Ink is made current first, so that deleting it has a layout reference to clear. Row 1 is then
  // selected again for Delete, and the last pair of lines tries the same key on row 0, the layout,
  // which has to stay.
  run(L"cell 5801 1 0\nclick 5802\ncell 5801 1 0\nkey Delete\ncell 5801 0 0\nkey Delete\n", [&](CDialog& live) { left = rows(live); });
  EXPECT_EQ(left, (std::vector<std::wstring>{L"*模型*"}));
  OdDbObjectId id;
  EXPECT_NE(PlotUtility::getPlotSettingByName(database(), L"Ink", id), eOk);
  // With Ink gone the layout must not keep a name that leads nowhere, while the device it took
  // from Ink remains.
  EXPECT_EQ(modelPageSetupName(), L"");
  EXPECT_EQ(std::wstring(read(modelLayoutId()).deviceName.c_str()), L"Trace.pc3") << "the layout keeps its settings";
}

TEST_F(PageSetupManager, NewOpensThePageSetupDialogAndModifyEditsTheSetup) {
  // One queue feeds four dialogs in turn. 5803 opens the name dialog, and its "ok" leads to the
  // page setup dialog, which 609 ends; back in the manager, row 1 is the new setup and 5804 opens
  // it again for editing. The first pass checks 635 and the second unchecks it and checks 632, so
  // the final values show that Modify's changes replaced those made under New.
  run(L"click 5803\n"
      L"type 1002 Ink\n"
      L"ok\n"
      L"pick 618 Trace.pc3\n"
      L"check 635 1\n"
      L"click 609\n"
      L"cell 5801 1 0\n"
      L"click 5804\n"
      L"check 635 0\n"
      L"check 632 1\n"
      L"click 609\n"
      L"click 1\n");
  OdDbObjectId id;
  // ASSERT, since everything below reads through this id.
  ASSERT_EQ(PlotUtility::getPlotSettingByName(database(), L"Ink", id), eOk);
  const PlotUtility::PlotSettings setup = read(id);
  EXPECT_EQ(std::wstring(setup.deviceName.c_str()), L"Trace.pc3");
  EXPECT_EQ(setup.plotCentered, 0);
  EXPECT_EQ(setup.plotRotation, 1);
  EXPECT_EQ(setup.modelType, 1);
  EXPECT_EQ(setup.plotType, OdDbPlotSettings::kDisplay) << "made from nothing in model space";
  const auto records = zarnModalRecords();
  // The manager opens first but ends last, so it is records[3]; the name dialog is records[0] and
  // the two page setup dialogs lie between them.
  ASSERT_EQ(records.size(), 4u) << "recorded as they end";
  EXPECT_EQ(records[0].templateId, 589u);
  EXPECT_EQ(records[1].caption, L"页面设置 - 模型") << "a setup just made names the layout";
  EXPECT_EQ(records[2].caption, L"页面设置 - Ink");
  EXPECT_EQ(records[3].templateId, 590u);
}

TEST_F(PageSetupManager, ANewSetupStaysWhenItsDialogIsCancelled) {
  // 613 cancels the page setup dialog. By then the setup is already in the dictionary, so
  // cancelling gives up the edits and not the setup.
  run(L"click 5803\ntype 1002 Kept\nok\nclick 613\nclick 1\n");
  OdDbObjectId id;
  EXPECT_EQ(PlotUtility::getPlotSettingByName(database(), L"Kept", id), eOk);
}

// New under an existing name, started from that same page setup: the
// replacement is read before the old one goes, so nothing is lost.
TEST_F(PageSetupManager, ReplacingASetupByANewOneMadeFromItKeepsItsSettings) {
  makePageSetup(L"Ink");
  // Row 1, Ink, is selected as the source, the typed name collides with it, and "yes" agrees to
  // the replacement. Cancelling with 613 means that the settings checked below can only come from
  // the copy, not from edits in the dialog.
  run(L"cell 5801 1 0\nclick 5803\ntype 1002 Ink\nok\nyes\nclick 613\nclick 1\n");
  OdDbObjectId id;
  ASSERT_EQ(PlotUtility::getPlotSettingByName(database(), L"Ink", id), eOk) << "the page setup was lost";
  const PlotUtility::PlotSettings setup = read(id);
  EXPECT_EQ(std::wstring(setup.deviceName.c_str()), L"Trace.pc3");
  EXPECT_EQ(setup.modelType, 1);
  // An object left open by the replacement would show up here and could block later opens for
  // write.
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

// A source naming a plot style table this machine lacks cannot be copied:
// the page setup the user chose to replace by it stays.
TEST_F(PageSetupManager, AReplacementThatCannotBeMadeKeepsTheOldSetup) {
  makePageSetup(L"Ink");
  const OdDbObjectId source = makePageSetup(L"Source");
  {
    // The enclosing block closes Source again before the manager runs and needs to open it.
    OdDbObjectPtr object = source.openObject(OdDb::kForWrite);
    OdDbPlotSettingsValidatorDirect().setCurrentStyleSheet(OdDbPlotSettings::cast(object.get()).get(), L"Gone.ctb");
  }
  // Rows are the layout, Ink and Source, so row 2 is the source. After "yes" the next line already
  // closes the manager: no page setup dialog follows a copy that failed.
  run(L"cell 5801 2 0\nclick 5803\ntype 1002 Ink\nok\nyes\nclick 1\n");
  OdDbObjectId id;
  ASSERT_EQ(PlotUtility::getPlotSettingByName(database(), L"Ink", id), eOk) << "the page setup was lost";
  EXPECT_EQ(std::wstring(read(id).deviceName.c_str()), L"Trace.pc3");
  // Both setups use Trace.pc3, so the device alone could not tell them apart. The empty style
  // table proves that this is still the old Ink and not Source's settings.
  EXPECT_EQ(std::wstring(read(id).plotStyleTableName.c_str()), L"");
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

TEST_F(PageSetupManager, DetailsDescribeTheSelectedSetup) {
  makePageSetup(L"Ink");
  std::wstring device, size;
  // Each flag starts at the opposite of its expected value, so a callback that never ran fails the
  // test.
  bool modifyEnabled = false, setCurrentEnabled = true;
  run(L"cell 5801 1 0\n", [&](CDialog& live) {
    device = itemText(live, CKvPageSetupMgrDlg::kDetailDevice);
    size = itemText(live, CKvPageSetupMgrDlg::kDetailSize);
    modifyEnabled = live.GetDlgItem(CKvPageSetupMgrDlg::kModify)->IsWindowEnabled();
  });
  // Searches for the size within the text, so anything shown around it does not matter.
  EXPECT_NE(size.find(L"210.00 x 297.00"), std::wstring::npos) << OdString(size.c_str()).c_str();
  EXPECT_TRUE(modifyEnabled);
  run(L"", [&](CDialog& live) {
    setCurrentEnabled = live.GetDlgItem(CKvPageSetupMgrDlg::kSetCurrent)->IsWindowEnabled();
  });
  EXPECT_FALSE(setCurrentEnabled) << "the current layout's row is selected at opening";
}

TEST_F(PageSetupManager, DetailTooltipsPutTheTextBeforeItsDescription) {
  makePageSetup(L"Ink");
  std::wstring device, description, list;
  run(L"cell 5801 1 0\n", [&](CDialog& live) {
    // The cast holds because the window handed to the callback is the manager that run created.
    auto& manager = static_cast<CKvPageSetupMgrDlg&>(live);
    device = manager.tooltipOf(CKvPageSetupMgrDlg::kDetailDevice).GetString();
    description = manager.tooltipOf(CKvPageSetupMgrDlg::kDetailDescription).GetString();
    list = manager.tooltipOf(CKvPageSetupMgrDlg::kList).GetString();
  });
  EXPECT_EQ(device, itemTextOfSetup(L"Ink") + L"\n显示当前所选页面设置中指定的打印设备的名称。");
  OdDbObjectId id;
  ASSERT_EQ(PlotUtility::getPlotSettingByName(database(), L"Ink", id), eOk);
  const std::wstring own = read(id).messageCaption.GetString();
  // A setup without a message of its own gets the description alone, with no empty first line.
  EXPECT_EQ(description, own + (own.empty() ? L"" : L"\n") + L"显示当前所选页面设置中指定的输出设备的说明文字。");
  EXPECT_EQ(list, L"列出可应用于当前布局的页面设置，或列出发布图纸集时可用的\n页面设置。");
}

// 300 characters, over the limit of 255 named in the message. The pointer below refers to this
// string's buffer, so the string must come first and stay unchanged.
const std::wstring kTooLongNameText(300, L'x');
const wchar_t* const kTooLongName = kTooLongNameText.c_str();

struct RenameCase {
  const char* name;
  const wchar_t* typed;
  const wchar_t* message;  // empty: renamed
  // The expected list after the attempt: the layout's row, then the two setups.
  const wchar_t* rows[3];
};

class RenameThroughF2 : public PageSetupManager, public ::testing::WithParamInterface<RenameCase> {};

// F2 opens the selected page setup's label; the label line ends it.
TEST_P(RenameThroughF2, RenamesOrSaysWhyNot) {
  const RenameCase& c = GetParam();
  makePageSetup(L"Ink");
  makePageSetup(L"Other");
  std::vector<std::wstring> after;
  // Ink is made current before the rename, so a successful one must change two rows: the setup's
  // own and the layout's, which quotes the name.
  run(L"cell 5801 1 0\nclick 5802\ncell 5801 1 0\nkey F2\nlabel " + std::wstring(c.typed) + L"\n",
      [&](CDialog& live) { after = rows(live); });
  std::vector<std::wstring> messages;
  for (const ZarnMessageBoxRecord& record : zarnMessageBoxRecords()) messages.push_back(record.text);
  if (*c.message) {
    // Exactly one message: a refused name must not be reported twice, and the index below needs an
    // entry.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], c.message);
  } else {
    EXPECT_TRUE(messages.empty());
  }
  EXPECT_EQ(after, (std::vector<std::wstring>{c.rows[0], c.rows[1], c.rows[2]}));
}

// Names are trimmed, so " Fresh " becomes Fresh, yet a lone blank gets the unsupported-character
// message and not the one for an empty name. Clashes ignore case: "other" collides with Other, and
// even INK counts as taken when typed for Ink itself. Each refused name leaves all three rows as
// they were.
INSTANTIATE_TEST_SUITE_P(
    Names, RenameThroughF2,
    ::testing::Values(
        RenameCase{"ANewName", L"Fresh", L"", {L"*模型 (Fresh)*", L"Fresh", L"Other"}},
        RenameCase{"TrimmedBlanks", L" Fresh ", L"", {L"*模型 (Fresh)*", L"Fresh", L"Other"}},
        RenameCase{"ItsOwnNameInOtherCase", L"INK", L"名称 INK 已经在使用。\n您需要输入其他名称。",
                   {L"*模型 (Ink)*", L"Ink", L"Other"}},
        RenameCase{"AnotherSetupsName", L"other", L"名称 other 已经在使用。\n您需要输入其他名称。",
                   {L"*模型 (Ink)*", L"Ink", L"Other"}},
        RenameCase{"ABlank", L" ", L"名称包含不支持的字符.\n不支持以下字符:\n\\<>/?”;:*|,=`",
                   {L"*模型 (Ink)*", L"Ink", L"Other"}},
        RenameCase{"Nothing", L"", L"名称 必须至少有一个字符长.", {L"*模型 (Ink)*", L"Ink", L"Other"}},
        RenameCase{"TooLong", kTooLongName, L"名称不能超过 255 个字符。", {L"*模型 (Ink)*", L"Ink", L"Other"}},
        RenameCase{"AStar", L"a*b", L"名称包含不支持的字符.\n不支持以下字符:\n\\<>/?”;:*|,=`",
                   {L"*模型 (Ink)*", L"Ink", L"Other"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSetupManager, ALayoutRowIsNeverRenamed) {
  makePageSetup(L"Ink");
  // F2 on row 0 opens no editor, so the label line has nothing to act on. It is consumed and
  // reported as skipped, and that report is the evidence that no rename began.
  run(L"cell 5801 0 0\nkey F2\nlabel Sheet\n");
  EXPECT_EQ(zarnScriptLineReports(),
            (std::vector<std::wstring>{L"已跳过对话框行 \"label Sheet\"：没有打开的标签编辑器。"}));
}

// In paper space: the layouts with something on them and the paper-space
// page setups; an empty sheet has no row.
TEST_F(PageSetupManager, PaperSpaceRowsLeaveOutEmptySheets) {
  makePageSetup(L"Ink");
  makePageSetup(L"PaperInk", false);
  // Receives the id of the new layout's block, which is needed to empty it.
  OdDbObjectId blankBlock;
  OdDbLayoutManager::createLayout(database(), L"Blank", nullptr, &blankBlock);
  {
    // Nothing on it, not even its sheet viewport.
    OdDbObjectPtr object = blankBlock.openObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr blank = OdDbBlockTableRecord::cast(object.get());
    for (OdDbObjectIteratorPtr it = blank->newIterator(); !it->done(); it->step())
      it->objectId().openObject(OdDb::kForWrite)->erase();
  }
  OdDbLayoutManager::createLayout(database(), L"Sheet");
  // Makes paper space current, so the manager lists paper-space setups. It also has to precede the
  // block below, because getPaperSpaceId gives the block of the current sheet.
  OdDbLayoutManager::setCurrentLayout(database(), L"Sheet");
  {
    OdDbObjectPtr object = database()->getPaperSpaceId().openObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(object.get());
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(50, 50, 0));
    viewport->setWidth(80);
    viewport->setHeight(60);
    // This viewport is the content that earns Sheet its row, in contrast to Blank.
    paper->appendOdDbEntity(viewport);
  }
  std::vector<std::wstring> shown;
  std::wstring layoutName;
  run(L"", [&](CDialog& live) {
    shown = rows(live);
    layoutName = itemText(live, CKvPageSetupMgrDlg::kLayoutName);
  });
  // Rows are counted by name instead of comparing the whole list, so other layouts in the database
  // do not affect the result.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), L"*Blank*"), 0) << "an empty sheet";
  EXPECT_EQ(std::count(shown.begin(), shown.end(), L"*Sheet*"), 1);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), L"Ink"), 0) << "a model-space setup";
  // Setups come after the layouts, so the only paper-space setup is the last row.
  EXPECT_EQ(shown.back(), L"PaperInk");
  EXPECT_EQ(layoutName, L"Sheet");
}

// The list's context menu: its commands act on the selected row; those
// that cannot act on it are greyed, and a script's choice of one is refused.
TEST_F(PageSetupManager, TheContextMenuSetsCurrentRenamesAndDeletes) {
  makePageSetup(L"Ink");
  makePageSetup(L"Other");
  std::vector<std::wstring> after;
  // Each rclick selects a row and the line after it picks a menu command. Other sits in row 2 and
  // is renamed there, so Ink is still row 1 when the last pair deletes it.
  run(L"rclick 5801 1 0\n5802\n"        // Set Current: Ink
      L"rclick 5801 2 0\n5820\nlabel Fresh\n"  // Rename Other
      L"rclick 5801 0 0\n5821\n"        // Delete, greyed on a layout row
      L"rclick 5801 1 0\n5821\n",       // Delete Ink
      [&](CDialog& live) { after = rows(live); });
  EXPECT_EQ(after, (std::vector<std::wstring>{L"*模型*", L"Fresh"}));
  EXPECT_EQ(modelPageSetupName(), L"") << "the deleted setup's name left the layout";
  // Only the greyed Delete on row 0 may be refused; a second report would mean that one of the
  // other commands failed too.
  ASSERT_EQ(zarnScriptLineReports().size(), 1u);
  EXPECT_NE(zarnScriptLineReports()[0].find(L"5821"), std::wstring::npos);
}

// Mode 1: a sheet set's drawing read into a database of its own; no layout
// rows, only its Layout and Extents page setups, nothing made current.
TEST_F(PageSetupManager, ASheetSetsDrawingOffersItsLayoutAndExtentsSetups) {
  // Held here for the whole test, so it outlives the manager, which is given only a raw pointer.
  OdDbDatabasePtr sheets = oddbHostApplicationServices()->createDatabase(true);
  // Of the four setups two should be listed. Shown has the wrong plot type, and Model has an
  // accepted type but belongs to model space, so each filter is tested by itself.
  makePageSetup(L"Whole", false, sheets.get(), OdDbPlotSettings::kLayout);
  makePageSetup(L"Reach", false, sheets.get(), OdDbPlotSettings::kExtents);
  makePageSetup(L"Shown", false, sheets.get(), OdDbPlotSettings::kDisplay);
  makePageSetup(L"Model", true, sheets.get(), OdDbPlotSettings::kLayout);
  std::vector<std::wstring> shown;
  std::wstring layoutName, pageSetupName, caption;
  // Both start at the opposite of what is expected, so a skipped callback cannot pass.
  bool setCurrent = true, modify = false;
  // With no layout row the setups begin at row 0, so row 1 is Reach and not the first setup.
  // Modify is enabled for it while Set Current is not, there being no layout to apply it to.
  run(L"cell 5801 1 0\n",
      [&](CDialog& live) {
        shown = rows(live);
        layoutName = itemText(live, CKvPageSetupMgrDlg::kLayoutName);
        pageSetupName = itemText(live, CKvPageSetupMgrDlg::kLayoutPageSetup);
        caption = itemText(live, CKvPageSetupMgrDlg::kSheetSetCaption);
        setCurrent = live.GetDlgItem(CKvPageSetupMgrDlg::kSetCurrent)->IsWindowEnabled();
        modify = live.GetDlgItem(CKvPageSetupMgrDlg::kModify)->IsWindowEnabled();
      },
      [&](CKvPageSetupMgrDlg& manager) {
        manager.setMode(1);
        manager.setDatabase(sheets.get());
        manager.setSheetSetName(L"Tower");
      });
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"Whole", L"Reach"}));
  // The sheet set's name takes the place where the layout's name otherwise stands, and the page
  // setup field reads as unavailable.
  EXPECT_EQ(layoutName, L"Tower");
  EXPECT_EQ(pageSetupName, L"不可用");
  EXPECT_EQ(caption, L"当前图纸集");
  EXPECT_FALSE(setCurrent);
  EXPECT_TRUE(modify);
  EXPECT_EQ(sheets->numOpenObjects(), 0);
}

}  // namespace
