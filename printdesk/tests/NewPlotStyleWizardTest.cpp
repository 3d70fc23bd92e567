// The new plot style table wizard driven by script lines: tables made from
// scratch in either plot style mode and read back through the service, the
// final file name, refused names, the pen settings page, the editor opened
// before the table is saved.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/plot/PageSetupDlg.h"
#include "printdesk/plotstyle/NewPlotStyleWizard.h"
#include "printdesk/plotstyle/PlotStyleSupport.h"

#include <host/HostFunctions.h>
#include <host/SysVars.h>
#include <host/System.h>
#include <mfc/ScriptLines.h>
#include <drawing/DbLayoutManager.h>
#include <printcore/publish/PageSetups.h>
#include <win32/Utf16.h>

namespace {

class NewPlotStyleWizard : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearScriptLines();
    styles = std::filesystem::path(zarnTestTempDir()) / ("wizard-" + std::to_string(++wizardFolder));
    std::filesystem::create_directories(styles);
  }
  void TearDown() override {
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    PrintdeskTest::TearDown();
  }
  static void setPlotStyleMode(short mode) {
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = mode;
    ASSERT_EQ(kvedSetVarEx(L"PSTYLEMODE", &value), RTNORM);
  }
  // Runs the wizard on the folder with the lines; whether it finished.
  bool run(const std::wstring& lines, CString& name) const {
    zarnQueueScriptLines(lines.c_str());
    return showNewPlotStyleWizard(name, windowsPath(styles).c_str());
  }
  PlotStyleTablePtr read(const char* file) const {
    return PlotStyleTablePtr(plotStyleService()->open(OdString(windowsPath(styles / file).c_str())));
  }
  std::vector<std::wstring> messageTexts() const {
    std::vector<std::wstring> texts;
    for (const auto& record : zarnMessageBoxRecords()) texts.push_back(record.text);
    return texts;
  }

  std::filesystem::path styles;
  static inline int wizardFolder = 0;
};

struct ScratchCase {
  const char* label;
  short mode;
  const wchar_t* typed;
  const char* file;
  int styleCount;
  const wchar_t* firstStyle;
};

class ScratchTable : public NewPlotStyleWizard, public ::testing::WithParamInterface<ScratchCase> {};

// From scratch the file page is skipped; Finish writes a table of the mode
// that the service reads back, and the name comes back with the mode's extension.
TEST_P(ScratchTable, FinishWritesTheTableOfTheMode) {
  const ScratchCase& c = GetParam();
  setPlotStyleMode(c.mode);
  CString name = L"old.ctb";
  EXPECT_TRUE(run(std::wstring(L"click 35100\nclick 12324\ntype 35114 ") + c.typed + L"\nclick 12324\nclick 12325\n",
                  name));
  EXPECT_EQ(name, CString(zarnFromUtf8(c.file).c_str()));
  PlotStyleTablePtr table = read(c.file);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->isColorDependent(), c.mode != 0);
  EXPECT_EQ(table->styleCount(), c.styleCount);
  EXPECT_EQ(std::wstring(table->styleAt(0)->displayName().c_str()), c.firstStyle);
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, ScratchTable,
                         ::testing::Values(ScratchCase{"ColourDependent", 1, L"abc.stb", "abc.ctb", 255, L"Color_1"},
                                           ScratchCase{"Named", 0, L"abc", "abc.stb", 1, L"Normal"},
                                           ScratchCase{"OtherExtension", 1, L"abc.txt", "abc.txt.ctb", 255,
                                                       L"Color_1"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(NewPlotStyleWizard, TheCaptionIsTheModesTitleFollowedByThePages) {
  setPlotStyleMode(1);
  CString name;
  std::wstring caption;
  zarnQueueModalHandler([&](CDialog& sheet) {
    CString text;
    sheet.GetWindowText(text);
    caption = text.GetString();
    sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_FALSE(showNewPlotStyleWizard(name, windowsPath(styles).c_str()));
  EXPECT_EQ(caption, L"添加颜色相关打印样式表 - 开始");
  EXPECT_TRUE(name.IsEmpty());
}

// Refused names keep the name page with an emptied field; Back from the
// name page returns to the start when the file page was skipped.
TEST_F(NewPlotStyleWizard, BadAndTakenNamesAreRefusedAndTheFieldEmptied) {
  setPlotStyleMode(1);
  ASSERT_TRUE(zarnWriteFile((styles / "taken.ctb").string(), ""));
  CString name;
  EXPECT_TRUE(run(L"click 35100\nclick 12324\n"
                  L"type 35114 a;b\nclick 12324\nok\n"
                  L"type 35114 .ctb\nclick 12324\nok\n"
                  L"type 35114 taken.stb\nclick 12324\nok\n"
                  L"click 12324\n"   // the field was emptied: Next is disabled
                  L"click 12323\n"   // back to the start
                  L"click 12324\ntype 35114 fresh\nclick 12324\nclick 12325\n",
                  name));
  EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{L"文件名“a;b”无效。", L"文件名“.ctb”无效。", L"文件存在。"}));
  ASSERT_FALSE(zarnMessageBoxRecords().empty());
  EXPECT_EQ(zarnMessageBoxRecords()[0].caption, L"添加颜色相关打印样式表 - 文件名");
  EXPECT_EQ(zarnScriptLineReports().size(), 1u);
  EXPECT_EQ(name, L"fresh.ctb");
  EXPECT_TRUE(read("fresh.ctb"));
}

// The file page offers Next only for a ".pcp" the host finds; the service
// imports no pen settings file, so Finish says so and stays.
TEST_F(NewPlotStyleWizard, PenSettingsFilesNeedToExistAndCannotBeImported) {
  setPlotStyleMode(0);
  ASSERT_TRUE(zarnWriteFile((styles / "pens.pcp").string(), ""));
  ASSERT_TRUE(zarnWriteFile((styles / "pens.txt").string(), ""));
  const std::wstring pens = windowsPath(styles / "pens.pcp");
  CString name;
  EXPECT_FALSE(run(L"click 12324\n"
                   L"type 35113 " + windowsPath(styles / "pens.txt") + L"\nclick 12324\n"
                   L"type 35113 " + windowsPath(styles / "missing.pcp") + L"\nclick 12324\n"
                   L"type 35113 " + pens + L"\nclick 12324\n"
                   L"type 35114 imported\nclick 12324\nclick 12325\nok\ncancel\n",
                   name));
  EXPECT_EQ(zarnScriptLineReports().size(), 2u);
  EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{L"无法输入打印样式表 " + pens}));
  EXPECT_FALSE(std::filesystem::exists(styles / "imported.stb"));
}

// A service that reads every pen settings file as a table of one named
// style, moving its pen widths, and tells what it was asked.
class PenImportingService : public CJwPlotStyleTableService {
 public:
  KvPlotStyleTable* importPens(const OdString& path, bool colorDependent, bool* widthsAdjusted,
                               const OdString& naming) override {
    asked.push_back({path.c_str(), colorDependent, naming.c_str()});
    if (widthsAdjusted) *widthsAdjusted = true;
    KvPlotStyleTable* table = create(colorDependent);
    if (!colorDependent) table->addStyle(naming + L" 1");
    return table;
  }
  struct Call {
    std::wstring path;
    bool colorDependent;
    std::wstring naming;
  };
  std::vector<Call> asked;
};

// The host's own service in place again, whatever the test did.
struct ServiceSwap {
  explicit ServiceSwap(CJwPlotStyleTableService* service) {
    CJwSystem::instance()->hostFunctions().replacePlotStyleTableService(service);
  }
  ~ServiceSwap() { CJwSystem::instance()->hostFunctions().replacePlotStyleTableService(nullptr); }
};

TEST_F(NewPlotStyleWizard, AnImportThatMovedPenWidthsSaysSoAndSavesTheTable) {
  setPlotStyleMode(0);
  ASSERT_TRUE(zarnWriteFile((styles / "old.pcp").string(), ""));
  const std::wstring pens = windowsPath(styles / "old.pcp");
  PenImportingService service;
  ServiceSwap swap(&service);
  CString name;
  EXPECT_TRUE(run(L"click 12324\ntype 35113 " + pens + L"\nclick 12324\ntype 35114 imported\nclick 12324\n"
                  L"click 12325\nok\n",
                  name));
  ASSERT_EQ(service.asked.size(), 1u);
  EXPECT_EQ(service.asked[0].path, pens);
  EXPECT_FALSE(service.asked[0].colorDependent);
  EXPECT_EQ(service.asked[0].naming, L"样式") << "named tables name their styles so";
  EXPECT_EQ(messageTexts(),
            (std::vector<std::wstring>{L"\n" + pens + L" 中的对象包含 ZARN 不支持的笔宽，笔宽将调整为最接近的受支持值。\n"}));
  PlotStyleTablePtr saved = read("imported.stb");
  ASSERT_TRUE(saved);
  EXPECT_NE(saved->findStyle(L"样式 1", false), nullptr) << "the imported table was saved";
}

struct EditorVisitCase {
  const char* label;
  const wchar_t* editorLines;
  const wchar_t* description;  // of the saved table
};

class EditBeforeFinish : public NewPlotStyleWizard, public ::testing::WithParamInterface<EditorVisitCase> {};

// A table the editor saved is not saved again by Finish; otherwise Finish
// makes and saves a fresh one.
TEST_P(EditBeforeFinish, FinishSavesOnlyWhatTheEditorDidNot) {
  setPlotStyleMode(0);
  CString name = L"kept.stb";
  EXPECT_TRUE(run(std::wstring(L"click 35100\nclick 12324\ntype 35114 edited\nclick 12324\nclick 35112\n") +
                      GetParam().editorLines + L"check 35116 0\nclick 12325\n",
                  name));
  EXPECT_EQ(name, L"kept.stb") << "the box unchecked leaves the name";
  EXPECT_TRUE(zarnScriptLineReports().empty()) << "the editor took its lines";
  PlotStyleTablePtr table = read("edited.stb");
  ASSERT_TRUE(table);
  EXPECT_EQ(std::wstring(table->description().c_str()), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(Editor, EditBeforeFinish,
                         ::testing::Values(EditorVisitCase{"ChangedAndOk", L"pick 1000 0\ntype 1012 thick pens\nok\n", L"thick pens"},
                                           EditorVisitCase{"UnchangedOk", L"ok\n", L""},
                                           EditorVisitCase{"Cancelled", L"pick 1000 0\ntype 1012 dropped\ncancel\nno\n", L""},
                                           EditorVisitCase{"SavedOnCancel", L"pick 1000 0\ntype 1012 kept\ncancel\nyes\n", L"kept"},
                                           EditorVisitCase{"EditedTwice",
                                                           L"pick 1000 0\ntype 1012 first\nok\nclick 35112\n"
                                                           L"pick 1000 0\ncheck 1002 1\nok\n",
                                                           L"first"}),
                         [](const auto& info) { return std::string(info.param.label); });

struct PageSetupNewTableCase {
  const char* label;
  const wchar_t* wizardLines;
  const wchar_t* table;  // the model layout's afterwards
};

class PageSetupNewTable : public NewPlotStyleWizard, public ::testing::WithParamInterface<PageSetupNewTableCase> {};

// "新建..." of the page setup dialog's table list runs the wizard on the
// style folder; a finished wizard's table is listed, chosen and given to
// the layouts; a cancelled one changes nothing.
TEST_P(PageSetupNewTable, TheWizardsTableBecomesTheLayouts) {
  const PageSetupNewTableCase& c = GetParam();
  setPlotStyleMode(1);
  kvedSetEnv(L"PrinterStyleSheetDir", windowsPath(styles).c_str());
  const OdDbObjectId model = OdDbLayoutManager::findLayoutNamed(database(), L"Model");
  CKvPageSetupDlg dialog;
  dialog.setLayout(model, L"Model");
  zarnQueueScriptLines((std::wstring(L"pick 619 新建...\n") + c.wizardLines + L"click 609\n").c_str());
  {
    printdesk::ResourceHandleGuard resources;
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
  EXPECT_TRUE(zarnScriptLineReports().empty());
  PlotUtility::PlotSettings record;
  ASSERT_EQ(PlotUtility::copyPlotSettingObj(model, record, false), eOk);
  EXPECT_EQ(std::wstring(record.plotStyleTableName.c_str()), c.table);
  if (*c.table) {
    PlotStyleTablePtr table = read("fresh.ctb");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->styleCount(), 255);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Wizard, PageSetupNewTable,
    ::testing::Values(PageSetupNewTableCase{"Finished", L"click 35100\nclick 12324\ntype 35114 fresh\nclick 12324\nclick 12325\n",
                                            L"fresh.ctb"},
                      PageSetupNewTableCase{"Cancelled", L"cancel\n", L""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
