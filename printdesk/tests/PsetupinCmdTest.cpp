// Page setup import: PSETUPIN's dialog, -PSETUPIN's names, the source file
// rules both share, and the questions before a page setup is replaced.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/plot/PageSetupMgrDlg.h"
#include "printdesk/plot/PsetupinCmd.h"

#include <printcore/publish/PageSetups.h>

#include <host/CommandProcessor.h>
#include <host/LispControl.h>

#include <mfc/Dialog.h>
#include <mfc/DialogScript.h>
#include <mfc/ListCtrl.h>
#include <mfc/ScriptLines.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbVisualStyle.h>
#include <drawing/DbXrecord.h>
#include <testing/TestLanguage.h>

#include <functional>

namespace {

// Imports page setups from small drawings that the tests write to disk, then reads what the
// current drawing holds afterwards. Sources are filled through addSetup, the commands run with
// typed answers or the dialogs with script lines, and targetSetups turns the result into strings
// that can be compared as a whole. The fixture sets FILEDIA to 0, so a test that wants the file
// dialog at once has to set it to 1 before its command. Modal handlers are queued before the
// dialogs they serve, in the order in which those open.
struct SourceSetup {
  const wchar_t* name;
  bool model;
  const wchar_t* device;
};

// Each test gets an empty folder of its own for source drawings and two plotter configurations,
// Trace.pc3 and Second.pc3. With the old page setup on one and the new one on the other, the
// device name tells which of them is left after a collision.
class PageSetupImport : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearModalRecords();
    zarnClearScriptLines();
    setShort(L"FILEDIA", 0);
    ASSERT_TRUE(writeConfiguration(configFolder / "Second.pc3", L"Zarn Trace 1.0", L"FILE:", L"trc"));
    // The counter is shared by all tests of the process, so a src.dwg written by one test is not
    // picked up by the next.
    folder = std::filesystem::path(zarnTestTempDir()) / ("import-" + std::to_string(++folderCount));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    zarnClearModalHandlers();
    zarnClearScriptLines();
    PrintdeskTest::TearDown();
  }

  // Stores a page setup in the plot settings dictionary of the given database and returns its id,
  // so that a test can open it again and change it. A view given here is set by name only;
  // writeSource adds the record for it first.
  static OdDbObjectId addSetup(OdDbDatabase* in, const SourceSetup& setup, const wchar_t* view = nullptr) {
    OdDbObjectPtr object = in->getPlotSettingsDictionaryId().openObject(OdDb::kForWrite);
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    settings->setPlotSettingsName(setup.name);
    settings->setModelType(setup.model);
    OdDbPlotSettingsValidatorDirect direct;
    // The device name goes in as given, which lets a test store one this computer lacks, such as
    // Nowhere.pc3.
    direct.setPlotCfgName(settings.get(), setup.device, L"A4");
    direct.setPlotPaperSize(settings.get(), 210, 297);
    // A view takes precedence over the model flag. A layout page setup without a view keeps the
    // plot type it was created with.
    if (view) {
      direct.setPlotViewName(settings.get(), view);
      direct.setPlotType(settings.get(), OdDbPlotSettings::kView);
    } else if (setup.model) {
      direct.setPlotType(settings.get(), OdDbPlotSettings::kExtents);
    }
    const OdDbObjectId id = dictionary->setAt(setup.name, settings.get());
    PlotUtility::setPlotsettingsXdataOfPlot(settings.get(), setup.device, L"Plotter", L"", L"");
    return id;
  }
  // A drawing file holding the page setups.
  std::wstring writeSource(const char* file, std::initializer_list<SourceSetup> setups, const wchar_t* view = nullptr) {
    OdDbDatabasePtr source = oddbHostApplicationServices()->createDatabase(true);
    if (view) {
      // The view is added before the page setups that refer to it by name, and this scope lets go
      // of the view table before the file is written.
      OdDbObjectPtr table = source->getViewTableId().openObject(OdDb::kForWrite);
      OdDbViewTableRecordPtr record = OdDbViewTableRecord::createObject();
      record->setName(view);
      OdDbViewTable::cast(table.get())->add(record.get());
    }
    for (const SourceSetup& setup : setups) addSetup(source.get(), setup, view);
    const std::filesystem::path path = folder / file;
    source->writeFile(windowsPath(path).c_str());
    // Returned in the form a user would type, ready to be an answer to the command.
    return windowsPath(path);
  }
  // "name model device" of each page setup of the current drawing, in order.
  static std::vector<std::wstring> targetSetups() {
    std::vector<std::wstring> listed;
    OdDbObjectIdArray ids;
    // Asks for all spaces, so model and layout page setups are both listed.
    PlotUtility::getPlotSettingID(database(), PlotUtility::kAllSpaces, ids);
    for (const OdDbObjectId& id : ids) {
      PlotUtility::PlotSettings record;
      // Entries that cannot be read as page setups are left out, so an empty list does not prove
      // that the dictionary itself is empty.
      if (PlotUtility::copyPlotSettingObj(id, record, false) != eOk) continue;
      // Ink A for layouts on Trace.pc3 becomes "Ink A layout Trace.pc3".
      listed.push_back(std::wstring(record.pageSetupName.c_str()) + (record.modelType ? L" model " : L" layout ") +
                       record.deviceName.c_str());
    }
    return listed;
  }
  // Gives each row as "name|space", for example "Ink B|Layout", in the order shown, so that one
  // comparison checks content and sorting together.
  static std::vector<std::wstring> rows(CDialog& dialog) {
    std::vector<std::wstring> texts;
    auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(CSetupinDlg::kList));
    for (int row = 0; row < list->GetItemCount(); ++row)
      texts.push_back(std::wstring(list->GetItemText(row, 0).GetString()) + L"|" + list->GetItemText(row, 1).GetString());
    return texts;
  }
  static std::wstring textOf(CDialog& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
  }
  // The import dialog, driven by the lines that follow, and seen after them.
  static void lookAtImportDialog(const std::function<void(CDialog&)>& look) {
    // look is captured by value because the handler runs after this function has returned. What
    // look itself refers to must still live when the dialog opens.
    zarnQueueModalHandler([look](CDialog& live) {
      zarnDriveDialogFromScript(live);
      // Tests look at the controls even after a closing cancel line, so an ended dialog may still
      // have its window here. If the window is gone, look is not called and the test's variables
      // keep their initial values.
      if (::IsWindow(live.m_hWnd)) look(live);
    });
  }

  // The answers are those typed after the file name and the page setup name. Second.pc3 as the
  // device means that the page setup was replaced, Trace.pc3 that it was kept.
  struct CollisionCase {
    const char* label;
    std::vector<std::wstring> answers;
    const wchar_t* device;  // of "Ink A" afterwards
    // How often the question appears in this run. An answer that is not understood adds one:
    // "maybe" and then "_No" make 2.
    int questions;
  };

  // "Ink A" of the drawing meets "Ink A" of the source, once per case; the
  // question starts with `question`.
  void answerCollisions(const std::vector<CollisionCase>& cases, const std::wstring& question) {
    const std::wstring source = writeSource("src.dwg", {{L"Ink A", false, L"Second.pc3"}});
    for (const CollisionCase& c : cases) {
      SCOPED_TRACE(c.label);
      OdDbObjectId old;
      // Removes what the case before left, so that each case starts with Ink A on Trace.pc3. In
      // the first pass there is nothing to remove.
      if (PlotUtility::getPlotSettingByName(database(), L"Ink A", old) == eOk) PlotUtility::removePlotSettings(old, false);
      addSetup(database(), {L"Ink A", false, L"Trace.pc3"});
      // The command asks for the file, then for the names, and only then about the collision, so
      // the answers of the case go last.
      std::vector<std::wstring> answers{source, L"Ink A"};
      answers.insert(answers.end(), c.answers.begin(), c.answers.end());
      typeCommand(L"-PSETUPIN", answers);
      EXPECT_EQ(targetSetups(), (std::vector<std::wstring>{std::wstring(L"Ink A layout ") + c.device}));
      EXPECT_EQ(promptCount(question), c.questions);
    }
  }

  // The expected texts are English. As a member this holds for the whole test, and a test may put
  // another language over it.
  ScopedLanguage english{"en"};
  std::filesystem::path folder;
  static inline int folderCount = 0;
};

// ---------------------------------------------------------------- the source file

struct SourceCase {
  const char* label;
  std::wstring typed;  // after the folder
  const wchar_t* said;
  bool imported;
  std::wstring failure;  // why the run fails; empty: it does not
};

TEST_F(PageSetupImport, TheSourceFileIsTakenByTheRules) {
  writeSource("src.dwg", {{L"Ink A", false, L"Trace.pc3"}});
  writeSource("src.txt.dwg", {{L"Ink A", false, L"Trace.pc3"}});
  ASSERT_TRUE(zarnWriteFile((folder / "junk.dwg").string(), "this is no drawing"));
  const std::wstring in = windowsPath(folder) + L"\\";
  const SourceCase kCases[] = {
      {"NoExtensionGetsDwg", in + L"src", L"", true, L""},
      {"AnotherExtensionGetsDwg", in + L"src.txt", L"", true, L""},
      {"AsteriskRefused", in + L"s*c", L"Invalid file name.", false, L"no page setups were imported from " + in + L"s*c"},
      {"QuestionMarkRefused", in + L"s?c.dwg", L"Invalid file name.", false,
       L"no page setups were imported from " + in + L"s?c.dwg"},
      {"NotFound", in + L"nothing", L"\"nothing.dwg\": File not found.", false,
       L"no page setups were imported from " + in + L"nothing.dwg"},
      {"NoDrawing", in + L"junk.dwg", L"is not a valid drawing file.", false,
       L"no page setups were imported from " + zarnFromUtf8((folder / "junk.dwg").string())},
  };
  for (const SourceCase& c : kCases) {
    SCOPED_TRACE(c.label);
    OdDbObjectId old;
    // An Ink A left from the case before would make the size check below pass without an import,
    // and would bring up the question about replacing.
    if (PlotUtility::getPlotSettingByName(database(), L"Ink A", old) == eOk) PlotUtility::removePlotSettings(old, false);
    // The list of failures grows over the whole test, so entries from this index on belong to this
    // case.
    const size_t failures = zarnRunFailures().size();
    typeCommand(L"-PSETUPIN", {c.typed, L"Ink A"});
    EXPECT_TRUE(printed(c.said)) << zarnToUtf8(transcript());
    EXPECT_EQ(targetSetups().size(), c.imported ? 1u : 0u);
    // A drawing no page setup came from fails the run of a script (the
    // answer a refusal leaves unread runs as a command after it).
    std::vector<std::wstring> told;
    for (size_t i = failures; i < zarnRunFailures().size(); ++i)
      if (zarnRunFailures()[i].rfind(L"no page setups", 0) == 0) told.push_back(zarnRunFailures()[i]);
    // Makes sure that told[0] exists before it is read.
    ASSERT_EQ(told.size(), c.failure.empty() ? 0u : 1u);
    // Compares only the beginning, so the message may go on after the path.
    if (!c.failure.empty()) { EXPECT_EQ(told[0].rfind(c.failure, 0), 0u) << zarnToUtf8(told[0]); }
  }
}

TEST_F(PageSetupImport, TildeAndFilediaOpenTheFileDialog) {
  const std::wstring source = writeSource("src.dwg", {{L"Ink A", false, L"Trace.pc3"}});
  // FILEDIA is still 0 here: the tilde opens the file dialog, and the source path that follows
  // answers that dialog.
  typeCommand(L"-PSETUPIN", {L"~", source, L"Ink A"});
  EXPECT_EQ(targetSetups(), (std::vector<std::wstring>{L"Ink A layout Trace.pc3"}));
  setShort(L"FILEDIA", 1);
  // The run before has already imported Ink A, so this one needs a Yes to replace it.
  typeCommand(L"-PSETUPIN", {source, L"Ink A", L"Yes"});
  EXPECT_FALSE(printed(L"Enter file name")) << "the dialog at once";
  {
    // FILEDIA stays at 1, so the only difference from the run above is that a Lisp expression is
    // active while the command runs.
    ZarnLispExpression lisp;
    typeCommand(L"-PSETUPIN", {source, L"Ink A", L"Yes"});
  }
  EXPECT_TRUE(printed(L"Enter file name")) << "a program is asked at the command line";
}

// ---------------------------------------------------------------- names at the command line

TEST_F(PageSetupImport, PatternsImportEachMatchOnceInPatternOrder) {
  const std::wstring source = writeSource("src.dwg", {{L"Model Setup", true, L"Second.pc3"},
                                                      {L"Ink A", false, L"Trace.pc3"},
                                                      {L"Ink B", false, L"Trace.pc3"}});
  // "Ink*" brings in Ink A and Ink B, and " model*" matches Model Setup in spite of its blank and
  // its small letter. The last pattern names Ink A again, which must be neither imported twice nor
  // asked about. The source holds Model Setup first, so the result shows that the order of the
  // patterns decides.
  typeCommand(L"-PSETUPIN", {source, L"Ink*, model*,Ink A"});
  EXPECT_EQ(targetSetups(), (std::vector<std::wstring>{L"Ink A layout Trace.pc3", L"Ink B layout Trace.pc3",
                                                       L"Model Setup model Second.pc3"}));
}

TEST_F(PageSetupImport, NoMatchAsksAgainAndEnterEnds) {
  const std::wstring source = writeSource("src.dwg", {{L"Model Setup", true, L"Second.pc3"},
                                                      {L"Ink A", false, L"Trace.pc3"}});
  // The prompt comes three times: at the start, after the pattern without a match, and after the
  // list that "?" prints. The empty answer then ends the command without an import.
  typeCommand(L"-PSETUPIN", {source, L"Nothing*", L"?", L""});
  EXPECT_TRUE(printed(L"The page setups given were not found in"));
  EXPECT_TRUE(printed(L"User defined page setups in the drawing: \nModel Setup\nInk A\n"));
  EXPECT_EQ(promptCount(L"Enter user defined page setup to import or [?]: "), 3);
  EXPECT_TRUE(targetSetups().empty());

  typeCommand(L"-PSETUPIN", {source, L"*"});
  EXPECT_EQ(targetSetups().size(), 2u) << "a star takes model and layout page setups";
}

TEST_F(PageSetupImport, ACollisionIsAnsweredAtTheCommandLine) {
  // Enter counts as No, so the page setup of the drawing stays. The case with the unknown answer
  // stands last, so that its refusal is in the output of the latest command when it is looked for
  // below.
  answerCollisions({{"Yes", {L"y"}, L"Second.pc3", 1},
                    {"Enter", {L""}, L"Trace.pc3", 1},
                    {"UnknownThenNo", {L"maybe", L"_No"}, L"Trace.pc3", 2}},
                   L"A page setup named \"Ink A\" already exists.");
  EXPECT_TRUE(printed(L"Please answer Yes or No."));
}

// A Chinese user answers with the words the refusal names, "是" or "否".
TEST_F(PageSetupImport, ACollisionIsAnsweredInTheUsersWords) {
  // Goes over the fixture's English until the end of this test, which is why the question is
  // expected in Chinese.
  ScopedLanguage chinese("zh-CN");
  // "是否" contains both words and must count as neither, so it is refused and the question comes
  // again. The answer is compared as a whole, not by its beginning.
  answerCollisions({{"Yes", {L"是"}, L"Second.pc3", 1},
                    {"No", {L"否"}, L"Trace.pc3", 1},
                    {"OtherThenYes", {L"是否", L"是"}, L"Second.pc3", 2}},
                   L"已有名为“Ink A”的页面设置。");
}

// Page setups go in as stored, as between drawings: a device this computer
// lacks is settled when the page setup plots.
TEST_F(PageSetupImport, AReplacementNamingADeviceThisComputerLacksIsImportedAsStored) {
  const std::wstring source = writeSource("src.dwg", {{L"Ink A", false, L"Nowhere.pc3"}});
  addSetup(database(), {L"Ink A", false, L"Trace.pc3"});
  typeCommand(L"-PSETUPIN", {source, L"Ink A", L"Yes"});
  EXPECT_EQ(targetSetups(), (std::vector<std::wstring>{L"Ink A layout Nowhere.pc3"}));
  // A lacking device must not be treated like a page setup that failed to import.
  EXPECT_FALSE(printed(L"was not imported."));
}

TEST_F(PageSetupImport, APageSetupOfTheDrawingThatCannotBeOpenedIsNamed) {
  const std::wstring source = writeSource("src.dwg", {{L"Ink A", false, L"Trace.pc3"}});
  {
    // Puts an object of another kind into the dictionary of page setups. The scope closes the
    // dictionary before the command needs it.
    OdDbObjectPtr object = database()->getPlotSettingsDictionaryId().openObject(OdDb::kForWrite);
    OdDbXrecordPtr stray = OdDbXrecord::createObject();
    OdDbDictionary::cast(object.get())->setAt(L"Stray", stray.get());
  }
  typeCommand(L"-PSETUPIN", {source, L"Ink A"});
  EXPECT_TRUE(printed(L"\"Stray\""));
  // The stray entry is not listed by targetSetups, so an empty list means here that Ink A was not
  // imported either.
  EXPECT_TRUE(targetSetups().empty());
}

TEST_F(PageSetupImport, ANameLongerThanAPageSetupsIsNotImported) {
  const std::wstring longName(300, L'x');
  OdDbDatabasePtr made = oddbHostApplicationServices()->createDatabase(true);
  // The source database accepts the long name; it is the import that has to turn it down.
  addSetup(made.get(), {longName.c_str(), false, L"Trace.pc3"});
  addSetup(made.get(), {L"Short", false, L"Trace.pc3"});
  const std::wstring path = windowsPath(folder / "long.dwg");
  made->writeFile(path.c_str());
  // The star matches both names, so the result shows that one refused page setup does not stop the
  // other.
  typeCommand(L"-PSETUPIN", {path, L"*"});
  EXPECT_EQ(targetSetups(), (std::vector<std::wstring>{L"Short layout Trace.pc3"}));
  EXPECT_TRUE(printed(L"\"" + longName + L"\" was not imported."));
}

TEST_F(PageSetupImport, AnUnexpectedAnswerEndsTheLispExpression) {
  const std::wstring source = writeSource("src.dwg", {{L"Ink A", false, L"Second.pc3"}});
  addSetup(database(), {L"Ink A", false, L"Trace.pc3"});
  // The count runs on over the tests, so only its difference means anything.
  const int eatenBefore = zarnEatCommandThroatCount();
  {
    ZarnLispExpression lisp;
    // "maybe" ends the expression, but the question is still put again, and the empty answer then
    // keeps the old page setup.
    typeCommand(L"-PSETUPIN", {source, L"Ink A", L"maybe", L""});
    // Checked while the Lisp object is still alive. After the scope, a zero would no longer show
    // that the command was what ended the expression.
    EXPECT_EQ(zarn::host::lispActiveFlags(), 0) << "the expression was ended";
  }
  EXPECT_EQ(zarnEatCommandThroatCount(), eatenBefore + 1);
  EXPECT_TRUE(printed(L"Please answer Yes or No."));
  EXPECT_EQ(targetSetups(), (std::vector<std::wstring>{L"Ink A layout Trace.pc3"})) << "then asked again: kept";
}

TEST_F(PageSetupImport, TheVisualStyleComesWithThePageSetup) {
  OdDbDatabasePtr made = oddbHostApplicationServices()->createDatabase(true);
  // An id in the source database. The drawing must end up with a style of its own under the same
  // name.
  OdDbObjectId style;
  {
    OdDbObjectPtr object = made->getVisualStyleDictionaryId(true).openObject(OdDb::kForWrite);
    OdDbVisualStylePtr created = OdDbVisualStyle::createObject();
    style = OdDbDictionary::cast(object.get())->setAt(L"Bar Style", created.get());
  }
  const OdDbObjectId id = addSetup(made.get(), {L"Shaded", false, L"Trace.pc3"});
  {
    // addSetup knows nothing of shading, so the page setup is opened again to refer to the style.
    // This has to happen before the file is written.
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    OdDbPlotSettings::cast(object.get())->setShadePlot(OdDbPlotSettings::kVisualStyle, style);
  }
  const std::wstring path = windowsPath(folder / "styled.dwg");
  made->writeFile(path.c_str());
  typeCommand(L"-PSETUPIN", {path, L"Shaded"});
  OdDbObjectPtr styles = database()->getVisualStyleDictionaryId(true).openObject(OdDb::kForRead);
  const OdDbObjectId copied = OdDbDictionary::cast(styles.get())->getAt(L"Bar Style");
  EXPECT_FALSE(copied.isNull());
  styles.release();
  OdDbObjectId imported;
  ASSERT_EQ(PlotUtility::getPlotSettingByName(database(), L"Shaded", imported), eOk);
  PlotUtility::PlotSettings record;
  ASSERT_EQ(PlotUtility::copyPlotSettingObj(imported, record, false), eOk);
  // Equal ids prove that the reference was moved to the copied style and does not still point into
  // the source.
  EXPECT_EQ(record.shadePlotId, copied) << "the page setup names the drawing's own copy";
}

TEST_F(PageSetupImport, TheNamedViewComesWithThePageSetup) {
  // The last argument adds a view named Front to the source and makes Ink V plot it.
  const std::wstring source = writeSource("src.dwg", {{L"Ink V", false, L"Trace.pc3"}}, L"Front");
  typeCommand(L"-PSETUPIN", {source, L"Ink V"});
  OdDbObjectPtr table = database()->getViewTableId().openObject(OdDb::kForRead);
  // Both halves are needed: the view has to exist in the drawing, and the imported page setup has
  // to name it still. Either alone would leave a page setup that cannot find its view or a view
  // nobody uses.
  EXPECT_TRUE(OdDbViewTable::cast(table.get())->has(L"Front"));
  OdDbObjectId id;
  ASSERT_EQ(PlotUtility::getPlotSettingByName(database(), L"Ink V", id), eOk);
  PlotUtility::PlotSettings record;
  ASSERT_EQ(PlotUtility::copyPlotSettingObj(id, record, false), eOk);
  EXPECT_EQ(std::wstring(record.viewName.c_str()), L"Front");
}

// ---------------------------------------------------------------- the dialog

TEST_F(PageSetupImport, TheDialogOffersLayoutPageSetupsWithTheirDetails) {
  const std::wstring source = writeSource("src.dwg", {{L"Model Setup", true, L"Second.pc3"},
                                                      {L"Ink B", false, L"Trace.pc3"},
                                                      {L"Ink A", false, L"Second.pc3"},
                                                      {L"Ink C", false, L"Trace.pc3"}});
  setShort(L"FILEDIA", 1);
  std::vector<std::wstring> offered, byNameDown, byNameUp, byLocation;
  std::wstring device, varies, pathTip, deviceTip;
  bool sizing = false;
  lookAtImportDialog([&](CDialog& live) {
    // The border can be seen only in the style of the live window, so it is noted here and checked
    // after the command.
    sizing = (live.GetStyle() & WS_THICKFRAME) != 0;
    offered = rows(live);
    // The script selects no row, and the device expected is that of the first one, Ink B.
    device = textOf(live, CSetupinDlg::kDeviceName);
    // tooltipOf belongs to the concrete dialog class, so the plain CDialog is cast to it.
    auto& dialog = static_cast<CSetupinDlg&>(live);
    pathTip = dialog.tooltipOf(CSetupinDlg::kSourcePath).GetString();
    deviceTip = dialog.tooltipOf(CSetupinDlg::kDeviceName).GetString();
    auto* list = static_cast<CListCtrl*>(live.GetDlgItem(CSetupinDlg::kList));
    // Selects all three rows. Ink B and Ink C name Trace.pc3 and Ink A names Second.pc3, so the
    // field cannot show a single device.
    for (int row = 0; row < 3; ++row) list->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    varies = textOf(live, CSetupinDlg::kDeviceName);
    for (int row = 0; row < 3; ++row) list->SetItemState(row, 0, LVIS_SELECTED);
  });
  typeCommand(L"PSETUPIN", {source, L"cancel"});
  // Model Setup is left out, and the others keep the order of the source, B, A, C, without being
  // sorted.
  EXPECT_EQ(offered, (std::vector<std::wstring>{L"Ink B|Layout", L"Ink A|Layout", L"Ink C|Layout"}));
  EXPECT_TRUE(sizing) << "a sizing border";
  EXPECT_EQ(device, L"Trace.pc3");
  EXPECT_EQ(varies, L"<Varies>");
  EXPECT_EQ(pathTip, source);
  // The tip is the full device name, a line break and the help text of the field.
  EXPECT_EQ(deviceTip, L"Trace.pc3\n" + std::wstring(L"Displays the name of the plot device named in the selected page setup."))
      << zarnToUtf8(deviceTip);
  EXPECT_TRUE(targetSetups().empty()) << "Cancel imports nothing";
}

TEST_F(PageSetupImport, HeaderClicksSortBothColumnsBothWays) {
  // The names mix capitals and small letters. A comparison by character code would put C before a
  // and b, while the rows expected below follow the alphabet.
  const std::wstring source = writeSource("src.dwg", {{L"b", true, L"Trace.pc3"},
                                                      {L"C", false, L"Trace.pc3"},
                                                      {L"a", false, L"Trace.pc3"}});
  struct SortCase {
    const wchar_t* lines;
    std::vector<std::wstring> rows;
  };
  // The first click on the name column sorts downwards and the second upwards. On the column of
  // spaces rows of equal text keep their source order both ways: C stays before a even when the
  // second click brings the model row to the top.
  const SortCase kCases[] = {
      {L"header 717 0", {L"C|Layout", L"b|Model", L"a|Layout"}},
      {L"header 717 0\nheader 717 0", {L"a|Layout", L"b|Model", L"C|Layout"}},
      {L"header 717 1", {L"C|Layout", L"a|Layout", L"b|Model"}},
      {L"header 717 1\nheader 717 1", {L"b|Model", L"C|Layout", L"a|Layout"}},
  };
  for (const SortCase& c : kCases) {
    std::vector<std::wstring> sorted;
    CKvPageSetupMgrDlg manager;  // in model space every page setup is offered
    // The first handler serves the manager and the second the import dialog it opens; exchanged,
    // rows would read the wrong dialog.
    zarnQueueModalHandler([](CDialog& live) { zarnDriveDialogFromScript(live); });
    lookAtImportDialog([&](CDialog& live) { sorted = rows(live); });
    // The manager's button opens the file dialog, which takes the source path. The header clicks
    // and cancel go to the import dialog, and the last line closes the manager.
    zarnQueueScriptLines((L"click 5805\n" + source + L"\n" + c.lines + L"\ncancel\nclick 1\n").c_str());
    printdesk::ResourceHandleGuard resources;
    manager.DoModal();
    EXPECT_EQ(sorted, c.rows) << c.lines;
  }
}

// The manager's import keeps the row the user had selected.
TEST_F(PageSetupImport, TheManagersImportKeepsTheSelectedRow) {
  addSetup(database(), {L"Ink A", true, L"Trace.pc3"});
  addSetup(database(), {L"Ink B", true, L"Trace.pc3"});
  const std::wstring source = writeSource("src.dwg", {{L"Ink C", true, L"Second.pc3"}});
  std::wstring before, after;
  // Gives "none" when no row is selected, so that a lost selection shows up as such in the failure
  // message.
  auto selectedText = [](CDialog& live) {
    auto* list = static_cast<CListCtrl*>(live.GetDlgItem(CKvPageSetupMgrDlg::kList));
    const int row = list->GetNextItem(-1, LVNI_SELECTED);
    return row < 0 ? std::wstring(L"none") : std::wstring(list->GetItemText(row, 0).GetString());
  };
  CKvPageSetupMgrDlg manager;
  zarnQueueModalHandler([&](CDialog& live) {
    // Reads only the line that selects a row, queued before DoModal. The import lines are queued
    // afterwards, so that the selection can be read in between.
    zarnDriveDialogFromScript(live);
    before = selectedText(live);
    zarnQueueScriptLines((L"click 5805\n" + source + L"\ncell 717 0 0\nok\n").c_str());
    zarnDriveDialogFromScript(live);
    after = selectedText(live);
    // Neither batch of lines closes the manager, so the handler has to.
    live.EndDialog(IDCANCEL);
  });
  zarnQueueScriptLines(L"cell 5801 2 0\n");
  printdesk::ResourceHandleGuard resources;
  manager.DoModal();
  // Comes first because an import that did nothing would keep the selection too.
  ASSERT_EQ(targetSetups().size(), 3u) << "Ink C imported";
  EXPECT_EQ(before, L"Ink B");
  EXPECT_EQ(after, L"Ink B");
}

TEST_F(PageSetupImport, ADoubleClickImportsThatPageSetupAlone) {
  const std::wstring source = writeSource("src.dwg", {{L"Ink A", false, L"Trace.pc3"},
                                                      {L"Ink B", false, L"Trace.pc3"},
                                                      {L"Ink C", false, L"Trace.pc3"}});
  setShort(L"FILEDIA", 1);
  // Row 0 is selected before row 1 is double-clicked, so Ink A would come along if the double
  // click took the earlier selection as well.
  typeCommand(L"PSETUPIN", {source, L"cell 717 0 0", L"dblclick 717 1 0"});
  EXPECT_EQ(targetSetups(), (std::vector<std::wstring>{L"Ink B layout Trace.pc3"}));
  typeCommand(L"PSETUPIN", {source, L"cell 717 2 0", L"ok"});
  // The second run adds only Ink C to the Ink B already there.
  EXPECT_EQ(targetSetups().size(), 2u);
}

// The plot dialog lists only the page setups of the current space: in
// model space its import offers the model page setups too, and the one
// imported can be chosen at once.
TEST_F(PageSetupImport, ThePlotDialogInModelSpaceImportsAModelPageSetup) {
  const std::wstring source = writeSource("src.dwg", {{L"Model Setup", true, L"Second.pc3"},
                                                      {L"Ink B", false, L"Trace.pc3"}});
  std::vector<std::wstring> offered;
  // Handlers are taken in the order of opening: the plot dialog first, then the import dialog.
  zarnQueueModalHandler([](CDialog& live) { zarnDriveDialogFromScript(live); });
  lookAtImportDialog([&](CDialog& live) { offered = rows(live); });
  // The lines pass through three dialogs: the list entry leads to the file and import dialogs, and
  // after ok the plot dialog goes on, picks the new page setup and plots to the file named last.
  typeCommand(L"PLOT", {L"pick 759 Import...", source, L"cell 717 0 0", L"ok", L"pick 759 Model Setup",
                        L"click 609", windowsPath(folder / "plotted.trc")});
  EXPECT_EQ(offered, (std::vector<std::wstring>{L"Model Setup|Model", L"Ink B|Layout"}));
  EXPECT_EQ(targetSetups(), (std::vector<std::wstring>{L"Model Setup model Second.pc3"}));
  EXPECT_FALSE(printed(L"skipped")) << zarnToUtf8(transcript());
  // ASSERT, since the next line reads the first plot. Its device is that of the imported page
  // setup, which shows that the choice took effect.
  ASSERT_EQ(recordedPlots().size(), 1u) << zarnToUtf8(transcript());
  EXPECT_EQ(std::wstring(recordedPlots()[0].record.deviceName.c_str()), L"Second.pc3");
}

// The page setup in the source is for layouts in each case, so existingModel alone decides whether
// the kinds differ. The question names the kind of the existing one.
struct ReplaceCase {
  const char* label;
  bool existingModel;
  const wchar_t* answer;
  const wchar_t* afterwards;  // "Ink A" as it is then
  const wchar_t* question;
};

TEST_F(PageSetupImport, TheDialogAsksBeforeReplacing) {
  const std::wstring source = writeSource("src.dwg", {{L"Ink A", false, L"Second.pc3"},
                                                      {L"Ink B", false, L"Second.pc3"}});
  const wchar_t* const model = L"A model page setup named Ink A already exists. Redefine it?";
  const wchar_t* const layout = L"A layout page setup named Ink A already exists. Redefine it?";
  // Yes on a model page setup also changes its kind, from "Ink A model Trace.pc3" to "Ink A layout
  // Second.pc3". Cancel keeps the old one just as No does.
  const ReplaceCase kCases[] = {
      {"ModelYes", true, L"yes", L"Ink A layout Second.pc3", model},
      {"ModelNo", true, L"no", L"Ink A model Trace.pc3", model},
      {"ModelCancel", true, L"cancel", L"Ink A model Trace.pc3", model},
      {"LayoutYes", false, L"yes", L"Ink A layout Second.pc3", layout},
      {"LayoutNo", false, L"no", L"Ink A layout Trace.pc3", layout},
  };
  // Makes importFromFile callable from the test with a path, so the script needs no lines for
  // choosing a file.
  struct Opened : CKvPsetupinCmd {
    using CKvPsetupinCmd::CKvPsetupinCmd;
    void open(const std::wstring& path) { importFromFile(path.c_str()); }
  };
  for (const ReplaceCase& c : kCases) {
    SCOPED_TRACE(c.label);
    OdDbObjectIdArray ids;
    PlotUtility::getPlotSettingID(database(), PlotUtility::kAllSpaces, ids);
    // Clears out everything, whichever kind the case before left behind, so that the front entry
    // read below is the Ink A of this case.
    for (const OdDbObjectId& id : ids) PlotUtility::removePlotSettings(id, false);
    addSetup(database(), {L"Ink A", c.existingModel, L"Trace.pc3"});
    // Cleared for each case, so that the count of one below covers this case alone.
    zarnClearMessageBoxRecords();
    // Selects row 0, Ink A, and leaves Ink B alone. The last line answers the message box, not the
    // dialog.
    zarnQueueScriptLines((std::wstring(L"cell 717 0 0\nok\n") + c.answer + L"\n").c_str());
    printdesk::ResourceHandleGuard resources;
    Opened(nullptr, nullptr).open(source);
    ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
    EXPECT_EQ(zarnMessageBoxRecords()[0].text, c.question);
    EXPECT_EQ(targetSetups().front(), c.afterwards);
  }
}

}  // namespace
