// The plot service as the host calls it, found by name after printdesk's
// start: its remembered settings, the plot area of the current layout's
// publish override page setup with the window picked at the command line,
// publishing sheets and the current drawing into files (hp2xx reads the
// HP-GL), the storage drawing's page setups, the folders and automatic
// publishing.
#include "PrintdeskTestSupport.h"

#include "printdesk/publish/PlotService.h"

#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotstampMark.h>
#include <printcore/publish/PublishManager.h>

#include <kitbase/utils/KvEdRegistry.h>

#include <host/PlotDeskServices.h>
#include <host/PlotService.h>
#include <host/ui/NavDialog.h>
#include <mfc/Dialog.h>
#include <mfc/DialogScript.h>
#include <mfc/ScriptLines.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <testing/Hp2xx.h>
#include <win32/Files.h>

#include <fstream>
#include <tuple>
#include <sstream>

namespace {

// Drives the plot service through the pointer the host would hold, with real drawings, registry
// keys and plotter configuration files behind it. SetUp installs two plotter configurations and
// refreshes the device list before it fetches the service, so both devices are known when a test
// begins. A test then builds its state with the helpers (an override page setup, a saved drawing,
// stored options), queues the user's answers, calls the service, and checks the status against
// files, registry values and recorded dialogs. Answers must be queued before the call that shows
// the dialog, because the call returns only once the dialog has ended.
class PlotService : public PrintdeskTest {
 protected:
  // The base setup has to run first: the lines below copy into configFolder and look the service
  // up by name, and that lookup gives null while printdesk is stopped.
  void SetUp() override {
    PrintdeskTest::SetUp();
    // Tests count records exactly, such as one modal dialog or one message box, so leftovers of an
    // earlier test would spoil the counts.
    zarnClearModalRecords();
    zarnClearScriptLines();
    zarnClearLastNavDialog();
    std::filesystem::copy_file(std::filesystem::path(ZARN_SHIPPED_PLOTTERS) / "HPGL.pc3", configFolder / "HPGL.pc3");
    // The PDF device: the HP-GL plotter writing ".pdf" files, so that hp2xx
    // reads what it wrote.
    PC3File pdf;
    // Starts from the HP-GL configuration just copied and changes only the default extension
    // before exporting it under the second name. The two devices thus differ in what a publish
    // makes of their extension, not in how they draw.
    ASSERT_TRUE(pdf.initPC3(CString(windowsPath(configFolder / "HPGL.pc3").c_str()), true));
    pdf.setDefaultExtName(L"pdf");
    ASSERT_TRUE(pdf.exportPC3(CString(windowsPath(configFolder / "DWG To PDF.pc3").c_str())));
    // The list is read again only after both configurations are on disk. A test that adds or
    // removes a configuration later must refresh it in the same way.
    refreshOutputDeviceList(outputDeviceList());
    folder = std::filesystem::path(zarnTestTempDir()) / ("service-" + std::to_string(++folderNumber));
    // "out" is made up front because outputFiles iterates over it, and directory_iterator throws
    // on a folder that does not exist.
    std::filesystem::create_directories(folder / "out");
    service = kvPlotService();
    ASSERT_NE(service, nullptr);
  }
  // Handlers are dropped as well as script lines: a queued handler may hold references to locals
  // of the test that has just ended, as the lambda in the test with the taken storage file does.
  void TearDown() override {
    zarnClearModalHandlers();
    zarnClearScriptLines();
    PrintdeskTest::TearDown();
  }

  // Opens a subkey of the dialog settings root, where the service keeps its choices, so tests can
  // look at or plant values behind its back. EXPECT is used because ASSERT cannot stand in a
  // function that returns a value.
  static CKvEdRegistry key(const wchar_t* name) {
    CKvEdRegistry root = CKvEdRegistry::RegDialogSettingRoot();
    CKvEdRegistry sub;
    EXPECT_EQ(root.openSubKey(name, sub), ERROR_SUCCESS);
    return sub;
  }
  // The status of GetValueS is not looked at; a caller compares the text itself.
  static std::wstring text(const wchar_t* keyName, const wchar_t* value) {
    CString out;
    key(keyName).GetValueS(value, out);
    return out.GetString();
  }
  // The page setup an override page setup or a layout plots with: A4, fit.
  static void setUp(OdDbPlotSettings* settings, const OdString& device) {
    // The device's own A4, as the plot dialog would choose it.
    OdDbPlotSettingsValidator* validator = oddbHostApplicationServices()->plotSettingsValidator();
    // The device comes before the paper, since the media names listed next are those of the device
    // now set. A failing ASSERT leaves only this helper: the calling test carries on with the
    // failure recorded.
    ASSERT_EQ(validator->setPlotCfgName(settings, device), eOk) << device.c_str();
    OdArray<OdString> media;
    validator->canonicalMediaNameList(settings, media);
    // Takes the first media name containing "A4". If none does, the settings keep the media they
    // had after the device was set.
    for (const OdString& name : media)
      if (CString(name.c_str()).Find(L"A4") >= 0) {
        validator->setCanonicalMediaName(settings, name);
        break;
      }
    OdDbPlotSettingsValidatorDirect direct;
    // Extents with scale to fit put the drawn lines on the sheet whatever their size, so tests
    // need not match coordinates to paper.
    direct.setPlotType(settings, OdDbPlotSettings::kExtents);
    direct.setUseStandardScale(settings, true);
    direct.setStdScaleType(settings, OdDbPlotSettings::kScaleToFit);
    direct.setPlotCentered(settings, true);
  }
  // The current layout's publish override page setup, made on the device.
  static OdDbObjectId addOverride(const OdString& device) {
    // Adds the page setup under the fixed dictionary key by which the service finds a layout's
    // override, and gives back its id. The objects opened here close when their smart pointers go,
    // which the tests' later checks for zero open objects rely on.
    const OdDbObjectId layoutId = database()->currentLayoutId();
    OdDbObjectPtr layout = layoutId.openObject(OdDb::kForWrite);
    layout->createExtensionDictionary();
    OdDbObjectPtr object = layout->extensionDictionary().openObject(OdDb::kForWrite);
    // The layout is no longer needed once its dictionary is open, and the dictionary pointer keeps
    // its own object open.
    layout.release();
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    settings->setPlotSettingsName(L"Override");
    // The override is a model space setup to suit the current layout, which is Model here: the
    // quick publish test gets its file as "quick-Model.plt".
    settings->setModelType(true);
    setUp(settings.get(), device);
    return dictionary->setAt(L"AcPublish_PlotSettingsOverride", settings.get());
  }
  // Copies the stored object into a plain record, so a test sees what really stands in the drawing
  // and not what the service remembers, and leaves no object open.
  static PlotUtility::PlotSettings read(const OdDbObjectId& id) {
    PlotUtility::PlotSettings record;
    EXPECT_EQ(PlotUtility::copyPlotSettingObj(id, record, false), eOk);
    return record;
  }
  // Two segments through three points, with extents of 100 by 100. The empty last answer ends the
  // LINE command.
  static void drawLines() { typeCommand(L"LINE", {L"0,0", L"100,50", L"50,100", L""}); }
  // The current drawing with a named page setup, saved as `name`.
  // saved: by SAVE, so that the document is known by the file from then on;
  // else only written.
  std::wstring saveDrawing(const std::string& name, const OdString& pageSetup = OdString(),
                           const OdString& device = OdString(), bool saved = true) {
    // Without a page setup name nothing is added and `device` goes unused. Setups go into the one
    // current drawing, so a second call in the same test writes a file that also holds the first
    // call's setup.
    if (!pageSetup.isEmpty()) {
      OdDbObjectPtr object = database()->getPlotSettingsDictionaryId().openObject(OdDb::kForWrite);
      OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
      OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
      settings->setPlotSettingsName(pageSetup);
      settings->setModelType(true);
      setUp(settings.get(), device);
      dictionary->setAt(pageSetup, settings.get());
    }
    const std::wstring path = windowsPath(folder / name);
    // A file only written stays unknown to the host as an open document. The page setup manager
    // tests need that, because for an open drawing the service shows a warning instead.
    if (!saved) {
      database()->writeFile(path.c_str());
      return path;
    }
    // With FILEDIA 0, SAVE asks for the path at the command line, where it can be typed, instead
    // of in a file dialog.
    setShort(L"FILEDIA", 0);
    typeCommand(L"SAVE", {path});
    return path;
  }
  // Writes the options into the registry key from which the service takes its sheet set choices,
  // with "out" as the target so that outputFiles finds the result. Fields not set here keep the
  // defaults of a new PublishManager.
  void storeSheetSetOptions(PublishManager::PublishType type, PublishManager::PageType page, bool prompt) {
    PublishManager record;
    record.publishType = type;
    record.pageType = page;
    record.promptForDwfName = prompt ? 1 : 0;
    record.outputFolder = windowsPath(folder / "out").c_str();
    CKvEdRegistry sub = key(L"sheetsetoptionsregkey");
    record.saveSheetsetPublisOptionsReg(sub);
  }
  // The model sheet of the drawing saved as `name`, of the sheet set
  // "Tower", whose options ask for the name of one multi-sheet file.
  PlotSvrSheetRequest towerRequest(const std::string& name) {
    // The lines are drawn before saving, since the sheet names the saved file as its source.
    drawLines();
    const std::wstring drawing = saveDrawing(name);
    // The stored type is DWF although the tests using this request call publishSheets with 2 and
    // expect ".dwfx": the type in the call decides, while page type, prompt and folder come from
    // here.
    storeSheetSetOptions(PublishManager::kPublishDWF, PublishManager::kMultiSheet, true);
    PlotSvrSheetRequest request;
    // The entry is the drawing, the layout, the sheet's text and its number prefix. The prefix is
    // left empty here; with "A-01" the file would be called "A-01 Plan".
    request.sheets.append(PlotSvrSheetEntry{drawing.c_str(), L"Model", L"Plan", L""});
    request.sheetSetName = L"Tower";
    return request;
  }
  // Sorted because directory iteration has no fixed order, and tests compare the whole list.
  std::vector<std::string> outputFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "out"))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A file that does not exist ends the check before hp2xx is started on it. Where hp2xx is not
  // installed, the file's existence is the whole check; otherwise it must have ignored nothing and
  // found a drawing range.
  void expectHpgl(const std::string& name) const {
    const std::string path = (folder / "out" / name).string();
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
    if (!zarnHp2xxInstalled()) return;
    const ZarnHp2xxRun run = zarnHp2xx(path);
    EXPECT_EQ(run.ignored, 0) << run.log;
    EXPECT_TRUE(run.rangeFound) << run.log;
  }

  // Borrowed, not deleted here. The pointer is good for one start of printdesk: after stopping and
  // starting again a test must fetch a new one.
  CJwPlotSvr* service = nullptr;
  // Drawings and helper files lie directly in this folder and published files in its "out"
  // subfolder, so outputFiles does not see the sources.
  std::filesystem::path folder;
};

// The two scopes have separate first choices: 0, display, for true and 3, layout, for false.
TEST_F(PlotService, IsRegisteredWhilePrintdeskRunsWithItsInitialChoices) {
  EXPECT_EQ(service->getPlotAreaChoice(true), 0);
  EXPECT_EQ(service->getPlotAreaChoice(false), 3);
  EXPECT_FALSE(service->isBusy());
  // Busy is set before the restart on purpose: false is also the initial value, so the last check
  // proves a new object only if the old one had been true.
  service->setBusy(true);
  EXPECT_TRUE(service->isBusy());
  stopPrintdesk();
  EXPECT_EQ(kvPlotService(), nullptr);
  startPrintdesk();
  CJwPlotSvr* fresh = kvPlotService();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->isBusy()) << "a new object each start";
}

TEST_F(PlotService, RemembersSettingsInTheirKeys) {
  EXPECT_FALSE(service->getPublishOrder()) << "list order by default";
  service->setPublishOrder(true);
  EXPECT_TRUE(service->getPublishOrder());
  // The value is stored the other way round: it says whether the default order holds, so setting
  // the publish order to true writes "False".
  EXPECT_EQ(text(L"publish_dialog", L"DefaultPublishOrder"), L"False");
  service->setAddPlotstamp(true);
  service->setOpenInViewer(true);
  EXPECT_TRUE(service->getAddPlotstamp());
  EXPECT_TRUE(service->getOpenInViewer());
  // The ordinary viewer setting was switched on just above, so a shared value would read true
  // here.
  EXPECT_FALSE(service->getQuickPublishOpenInViewer()) << "a key of its own";
  service->setQuickPublishOpenInViewer(true);
  service->setQuickPublishAddPlotstamp(true);
  // The quick publish flags land in the "publishsaveas" key as the texts "True" or "False", not as
  // numbers.
  EXPECT_EQ(text(L"publishsaveas", L"ViewFile"), L"True");
  EXPECT_EQ(text(L"publishsaveas", L"PlotStampOn"), L"True");
  EXPECT_TRUE(service->getQuickPublishAddPlotstamp());

  // The host's quick publish types: 0 DWF, 1 DWFx, 2 PDF, others DWF.
  struct TypeCase {
    int hostType;
    bool multiSheet;
    int type;
  } types[] = {{0, false, PublishManager::kPublishDWF},
               {1, true, PublishManager::kPublishDWFx},
               {2, true, PublishManager::kPublishPDF},
               {9, false, PublishManager::kPublishDWF}};
  // Types go in as the host's numbers and come back as PublishManager's, through
  // getQuickPublishPrecision, which fills in output and page type along with the precision. The
  // unknown number 9 comes back as DWF.
  for (const TypeCase& c : types) {
    service->setQuickPublishType(c.hostType, c.multiSheet);
    PlotSvrQuickOptions options;
    service->getQuickPublishPrecision(options);
    EXPECT_EQ(options.outputType, c.type) << c.hostType;
    EXPECT_EQ(options.pageType, c.multiSheet ? 1 : 0) << c.hostType;
  }

  // The sheet set's stored type as the host counts it: DWFx 2, PDF 0, else 1.
  for (const auto& [type, host] : {std::pair{PublishManager::kPublishDWFx, 2}, std::pair{PublishManager::kPublishPDF, 0},
                                   std::pair{PublishManager::kPublishPageSetupDevice, 1},
                                   std::pair{PublishManager::kPublishDWF, 1}}) {
    // The options are rewritten in the registry on each round while the service object stays the
    // same, so the answer has to be read at the time of the call.
    storeSheetSetOptions(type, PublishManager::kSingleSheet, false);
    // The answers expected are 0, 1 and 2, so -1 would show that the call wrote nothing.
    int answer = -1;
    service->getSheetSetPublishType(answer);
    EXPECT_EQ(answer, host) << type;
  }
}

TEST_F(PlotService, NamesTheQuickPublishPrecisionPreset) {
  CKvDwfPrecisionManager presets;
  // Handed over to the preset list and not deleted here.
  auto* own = new CKvDWFPrecision;
  own->name = own->keyName = L"Mine";
  presets.addPrecision(own);
  // The presets must be saved before the service is asked, because it does not see this local
  // list.
  ASSERT_EQ(presets.savePrecision(), RTNORM);
  const std::pair<int, std::wstring> cases[] = {
      {0, L"无"}, {2, presets.architecture.name.c_str()}, {4, L"Mine"}, {5, L"无"}};
  // Index 0 stands for no preset, 2 names the architecture preset and 4 the one added above. One
  // further, at 5, no preset is left, so the name falls back to that of index 0.
  for (const auto& [index, name] : cases) {
    key(L"quickpublishopts").SetValueI(L"Precision", index);
    PlotSvrQuickOptions options;
    service->getQuickPublishPrecision(options);
    // The stored index is passed on unchanged even where the name falls back, as with 5.
    EXPECT_EQ(options.precisionIndex, index);
    EXPECT_EQ(std::wstring(options.precisionName.c_str()), name) << index;
  }
}

TEST_F(PlotService, WritesThePlotAreaChoiceIntoTheOverridePageSetup) {
  // Without an override page setup nothing is written, and nothing stays open.
  service->setPlotAreaChoice(1, true);
  // False here, although no window was ever picked: there is no override page setup that could
  // lack one.
  EXPECT_FALSE(service->needsPlotWindow());
  EXPECT_EQ(database()->numOpenObjects(), 0);

  const OdDbObjectId overrideId = addOverride(L"HPGL.pc3");
  struct Case {
    int choice;
    bool scope;
    int plotType;
  } cases[] = {{1, true, OdDbPlotSettings::kExtents}, {2, true, OdDbPlotSettings::kWindow},
               {0, true, OdDbPlotSettings::kDisplay}, {7, true, OdDbPlotSettings::kDisplay},
               {3, false, OdDbPlotSettings::kLayout}, {4, false, OdDbPlotSettings::kLayout}};
  // In the true scope 1 gives extents, 2 window and 0 display, and the unknown 7 also becomes
  // display. Both choices of the false scope give layout. The two scopes write into the same
  // override, so its plot type follows whichever call came last, while each remembers its own
  // number.
  for (const Case& c : cases) {
    service->setPlotAreaChoice(c.choice, c.scope);
    EXPECT_EQ(read(overrideId).plotType, c.plotType) << c.choice;
    EXPECT_EQ(service->getPlotAreaChoice(c.scope), c.choice);
  }
  EXPECT_EQ(service->getPlotAreaChoice(true), 7) << "each scope keeps its own choice";
  // The last choices are 7 and 4, neither of them the window choice 2, and the override stands at
  // layout. The answer is still true, so a caller cannot take it to mean that window plotting is
  // chosen.
  EXPECT_TRUE(service->needsPlotWindow()) << "no window yet";
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

TEST_F(PlotService, PicksThePlotWindowAtTheCommandLine) {
  // Nothing is queued at this point, and the status is an error, not the cancel that the empty
  // input gives further down: the override is looked for before a corner is asked.
  EXPECT_EQ(service->pickPlotWindow(), RTERROR) << "no override page setup";
  const OdDbObjectId overrideId = addOverride(L"HPGL.pc3");
  service->setPlotAreaChoice(0, true);

  zarnCommandLine().clear();
  // From 10,20 to 110,70 the window is 110 - 10 = 100 wide and 70 - 20 = 50 high. The checks below
  // compare these sizes, not the corners.
  zarnEditorInput().queue(L"10,20\n110,70\n");
  EXPECT_EQ(service->pickPlotWindow(), RTNORM) << transcript();
  EXPECT_TRUE(printed(L"\n指定打印窗口"));
  const PlotUtility::PlotSettings record = read(overrideId);
  EXPECT_NEAR(record.windowXmax - record.windowXmin, 100, 1e-9);
  EXPECT_NEAR(record.windowYmax - record.windowYmin, 50, 1e-9);
  // A pick stores the window and makes 2 the remembered choice, but the override still says
  // display. Its plot type changes only when setPlotAreaChoice is called afterwards.
  EXPECT_EQ(record.plotType, OdDbPlotSettings::kDisplay) << "the plot type is setPlotAreaChoice's";
  EXPECT_EQ(service->getPlotAreaChoice(true), 2);
  EXPECT_FALSE(service->needsPlotWindow());

  // Two corners on one vertical line; Escape at the first corner.
  zarnCommandLine().clear();
  // The height is 50, but the width is 10 - 10 = 0, and one empty side is enough for the window to
  // be refused.
  zarnEditorInput().queue(L"10,0\n10,50\n");
  EXPECT_EQ(service->pickPlotWindow(), RTERROR);
  EXPECT_TRUE(printed(L"\n窗口太小*无效*\n"));
  zarnCommandLine().clear();
  EXPECT_EQ(service->pickPlotWindow(), RTCAN) << "no input is a cancel";
  EXPECT_TRUE(printed(L"\n*无效*"));
  // Both failed picks come after the good one, so the width of 100 shows that neither the refusal
  // nor the cancel touched the stored window.
  EXPECT_NEAR(read(overrideId).windowXmax - read(overrideId).windowXmin, 100, 1e-9) << "kept as picked before";
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

// An override naming a plot style table this machine lacks cannot be
// written whole: the window picked is not left in it half way.
TEST_F(PlotService, APickedWindowThatCannotBeWrittenWholeLeavesTheOverride) {
  const OdDbObjectId overrideId = addOverride(L"HPGL.pc3");
  {
    // The block closes the override before the pick, which has to open the same object for writing
    // itself.
    OdDbObjectPtr object = overrideId.openObject(OdDb::kForWrite);
    // The direct validator takes the name although no such table exists, which is how the override
    // gets into this state.
    OdDbPlotSettingsValidatorDirect().setCurrentStyleSheet(OdDbPlotSettings::cast(object.get()).get(), L"Gone.ctb");
  }
  zarnEditorInput().queue(L"10,20\n110,70\n");
  EXPECT_EQ(service->pickPlotWindow(), RTERROR) << transcript();
  const PlotUtility::PlotSettings record = read(overrideId);
  // The corners are those of the pick that succeeds in the test above, where the width became 100.
  // A width of 0 therefore means that the write was given up as a whole.
  EXPECT_EQ(record.windowXmax - record.windowXmin, 0.0) << "no window written";
  EXPECT_EQ(std::wstring(record.plotStyleTableName.c_str()), L"Gone.ctb");
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

TEST_F(PlotService, QuickPublishPlotsTheCurrentLayoutWithItsOverride) {
  drawLines();
  // Saved first because the published file takes its name from the drawing: "quick" and the layout
  // "Model" give "quick-Model.plt".
  saveDrawing("quick.dxf");
  key(L"quickpublishopts").SetValueS(L"OUT", windowsPath(folder / "out").c_str());
  key(L"quickpublishopts").SetValueI(L"PublishType", PublishManager::kPublishPageSetupDevice);
  // The service's scope is still the true one, with its initial choice 0, and that way of
  // publishing needs the override.
  EXPECT_EQ(service->quickPublish(3, OdString()), RTERROR) << "no override page setup";

  addOverride(L"HPGL.pc3");
  service->setPlotAreaChoice(1, true);
  service->setBusy(true);  // the override in full: its plotter too
  EXPECT_EQ(service->quickPublish(3, OdString()), RTNORM);
  // Comparing the whole list also shows that no other layout was published and that the failed
  // call before left no file.
  EXPECT_EQ(outputFiles(), std::vector<std::string>{"quick-Model.plt"}) << transcript();
  expectHpgl("quick-Model.plt");
  // The reset means a choice holds for one publish; a host that wants it again has to set it
  // again.
  EXPECT_EQ(service->getPlotAreaChoice(true), 0) << "back to display after a publish";

  // Every paper-space layout with its own plot type needs no override, and
  // one without keeps its own page setup even while overrides are taken whole.
  {
    // The layout is closed at the end of this block, before the service opens it to plot.
    OdDbObjectPtr layout = OdDbLayoutManager::findLayoutNamed(database(), L"Layout1").openObject(OdDb::kForWrite);
    setUp(OdDbPlotSettings::cast(layout.get()).get(), L"HPGL.pc3");
  }
  // Choice 4 in the false scope turns to the paper space layouts. The busy flag set above is still
  // on, which is the case the comment above speaks of.
  service->setPlotAreaChoice(4, false);
  EXPECT_EQ(service->quickPublish(3, OdString()), RTNORM);
  // Only this file is looked at, because "quick-Model.plt" from the first publish still lies in
  // the folder.
  expectHpgl("quick-Layout1.plt");
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

TEST_F(PlotService, PublishesSheetsToAFileByThePageSetupsExtension) {
  drawLines();
  const std::wstring drawing = saveDrawing("plan.dxf", L"Pen", L"HPGL.pc3");
  // From this save on the document goes by "pdf.dxf", so the sheet's source "plan.dxf" is a file
  // on disk and no longer the open document's own.
  saveDrawing("pdf.dxf", L"Paper", L"DWG To PDF.pc3");
  // The options ask for one multi-sheet DWF and for its name, the opposite of what both calls
  // should do, so a file dialog would appear if the page setup's extension did not override them.
  storeSheetSetOptions(PublishManager::kPublishDWF, PublishManager::kMultiSheet, true);
  PlotSvrFileRequest request;
  request.sheets.append(PlotSvrSheetEntry{drawing.c_str(), L"Model", L"Plan", L"A-01"});
  request.outputName = L"set";
  // This drawing and page setup decide the device; the sheet itself comes from the drawing in its
  // entry.
  request.settingsDrawing = windowsPath(folder / "plan.dxf").c_str();
  request.pageSetupName = L"Pen";
  // "plt": each sheet on its page setup's plotter, no file name asked.
  EXPECT_EQ(service->publishToFile(request), RTNORM);
  EXPECT_TRUE(zarnLastNavDialog().caption.empty());
  expectHpgl("A-01 Plan.plt");

  // "pdf": published as PDF, one file for the one sheet.
  request.settingsDrawing = windowsPath(folder / "pdf.dxf").c_str();
  request.pageSetupName = L"Paper";
  EXPECT_EQ(service->publishToFile(request), RTNORM);
  EXPECT_TRUE(zarnLastNavDialog().caption.empty()) << "one sheet is one file per sheet";
  // The sheet's name is the label's prefix, a blank and its text; the
  // HP-GL driver behind this PDF device keeps the name it is given.
  expectHpgl("A-01 Plan.pdf");
  EXPECT_FALSE(std::filesystem::exists(folder / "out" / "A-01 Plan2.plt")) << "the plotter's file only once";
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

TEST_F(PlotService, PublishingToAFileWithoutItsPageSetupPublishesNothing) {
  drawLines();
  {
    // The sheet's own page setup plots on a plotter of its own.
    OdDbObjectPtr layout = database()->currentLayoutId().openObject(OdDb::kForWrite);
    // This gives the sheet a plotter that works, so falling back to the sheet's own page setup
    // would leave a file in "out" and be noticed.
    setUp(OdDbPlotSettings::cast(layout.get()).get(), L"HPGL.pc3");
  }
  const std::wstring drawing = saveDrawing("own.dxf", L"Pen", L"HPGL.pc3");
  storeSheetSetOptions(PublishManager::kPublishDWF, PublishManager::kSingleSheet, false);
  PlotSvrFileRequest request;
  request.sheets.append(PlotSvrSheetEntry{drawing.c_str(), L"Model", L"Plan", L"A-01"});
  request.outputName = L"set";
  const struct {
    std::filesystem::path settingsDrawing;
    const wchar_t* pageSetup;
  } missing[] = {{folder / "own.dxf", L"Gone"}, {folder / "gone.dxf", L"Pen"}};
  // In the first case the drawing exists but has no page setup "Gone"; in the second the page
  // setup's name is right but the drawing is not there. Both must end before a sheet is plotted.
  for (const auto& c : missing) {
    request.settingsDrawing = windowsPath(c.settingsDrawing).c_str();
    request.pageSetupName = c.pageSetup;
    EXPECT_EQ(service->publishToFile(request), RTERROR) << c.pageSetup;
    EXPECT_TRUE(outputFiles().empty()) << "not on the sheet's own plotter either";
  }
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

// The page setup's plotter configuration was removed after the drawing
// was saved: the sheet is said not to be configured and the service
// answers an error, not success.
TEST_F(PlotService, PublishingOnAPlotterWhoseConfigurationIsGoneAnswersAnError) {
  drawLines();
  // The order matters: the copy must be in the refreshed list for the page setup to accept it, the
  // drawing must be saved while it is there, and only then may it go and the list be read again.
  // HPGL.pc3 itself stays.
  std::filesystem::copy_file(configFolder / "HPGL.pc3", configFolder / "Gone.pc3");
  refreshOutputDeviceList(outputDeviceList());
  const std::wstring drawing = saveDrawing("gone.dxf", L"Pen", L"Gone.pc3");
  std::filesystem::remove(configFolder / "Gone.pc3");
  refreshOutputDeviceList(outputDeviceList());
  storeSheetSetOptions(PublishManager::kPublishDWF, PublishManager::kSingleSheet, false);
  PlotSvrFileRequest request;
  request.sheets.append(PlotSvrSheetEntry{drawing.c_str(), L"Model", L"Plan", L"A-01"});
  request.outputName = L"set";
  request.settingsDrawing = drawing.c_str();
  request.pageSetupName = L"Pen";
  EXPECT_EQ(service->publishToFile(request), RTERROR);
  EXPECT_TRUE(printed(L"未配置打印机"));
  EXPECT_TRUE(outputFiles().empty());
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

// In the background the job shows no failure of its own: the answer says it.
TEST_F(PlotService, APublishThatFailsAnswersAnError) {
  drawLines();
  {
    OdDbObjectPtr layout = database()->currentLayoutId().openObject(OdDb::kForWrite);
    // This request names no page setup, so the sheet plots with its layout's own, which must be a
    // working one for the output folder to be the sole cause of failure.
    setUp(OdDbPlotSettings::cast(layout.get()).get(), L"HPGL.pc3");
  }
  const std::wstring drawing = saveDrawing("fails.dxf");
  // The plotter's file would go below a file, where no folder can be made.
  ASSERT_TRUE(zarnWriteFile((folder / "blocker").string(), "x"));
  // Not done through storeSheetSetOptions, which would set the usable "out" folder.
  PublishManager options;
  options.pageType = PublishManager::kSingleSheet;
  options.outputFolder = windowsPath(folder / "blocker" / "out").c_str();
  CKvEdRegistry sub = key(L"sheetsetoptionsregkey");
  options.saveSheetsetPublisOptionsReg(sub);
  // The value 2 sends publishing to the background and leaves plotting in the foreground.
  setShort(L"BACKGROUNDPLOT", 2);
  PlotSvrSheetRequest request;
  request.sheets.append(PlotSvrSheetEntry{drawing.c_str(), L"Model", L"Plan", L""});
  request.sheetSetName = L"Tower";
  // Cleared right before the call so that boxes shown while saving the drawing are not counted.
  zarnClearMessageBoxRecords();
  EXPECT_EQ(service->publishSheets(3, request), RTERROR);
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

TEST_F(PlotService, PublishingSheetsAsksForTheMultiSheetFile) {
  const PlotSvrSheetRequest request = towerRequest("set.dxf");
  zarnQueueScriptLines(L"cancel\n");
  EXPECT_EQ(service->publishSheets(2, request), RTCAN);
  const CKvUiNavDialog::Settings dialog = zarnLastNavDialog();
  EXPECT_EQ(dialog.caption, L"指定 DWFX 文件");
  // The proposed name is the sheet set's with the extension of the type asked for, not that of the
  // drawing "set.dxf".
  EXPECT_EQ(dialog.initialFileName, L"Tower.dwfx");
  EXPECT_EQ(dialog.initialFolder, windowsPath(folder / "out"));
  // These two make it a dialog for saving, which asks before it replaces a file.
  EXPECT_FALSE(dialog.openFile);
  EXPECT_TRUE(dialog.confirmReplace);
  ASSERT_EQ(dialog.filters.size(), 1u);
  EXPECT_NE(dialog.filters[0].find(L"*.dwfx"), std::wstring::npos);
  EXPECT_TRUE(outputFiles().empty()) << "nothing published";
}

TEST_F(PlotService, AMultiSheetFileInUseIsRefusedAndAskedAgain) {
  const PlotSvrSheetRequest request = towerRequest("busy.dxf");
  const std::wstring busy = windowsPath(folder / "busy.dwfx");
  zarnWriteFile((folder / "busy.dwfx").string(), "viewer's");
  // The handle lets others read but not write, as a program showing the file would. It must stay
  // open until publishSheets returns, or the first choice would be accepted.
  HANDLE viewer = CreateFileW(busy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
  zarnClearMessageBoxRecords();
  zarnClearScriptLines();
  // Two answers, the file in use and then a free one. That none is left afterwards shows the
  // service asked exactly twice.
  zarnQueueScriptLines((busy + L"\n" + windowsPath(folder / "free.dwfx") + L"\n").c_str());
  // Only a cancel is ruled out, since the job's final status also depends on a device that is not
  // set up here.
  EXPECT_NE(service->publishSheets(2, request), RTCAN) << "the second choice is taken";
  EXPECT_EQ(zarnQueuedScriptLines(), 0u);
  CloseHandle(viewer);
  // The job's own report of a device this test has not is no concern here.
  std::vector<ZarnMessageBoxRecord> refusals;
  for (const auto& box : zarnMessageBoxRecords())
    if (box.text.find(L"当前已在其他程序中打开") != std::wstring::npos) refusals.push_back(box);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0].text, L"<" + busy + L"> 当前已在其他程序中打开。请关闭该文件，然后重试。");
  EXPECT_EQ(refusals[0].type, static_cast<UINT>(MB_ICONEXCLAMATION));
  // The refusal must come before the file is touched: its old content is still there.
  EXPECT_EQ(zarnReadFile((folder / "busy.dwfx").string()), "viewer's");
}

TEST_F(PlotService, ManagesTheStorageDrawingsPageSetups) {
  PlotSvrPageSetupRequest request;
  request.managerName = L"Tower";
  request.storageDrawing = windowsPath(folder / "missing.dxf").c_str();
  // The same message is answered once with OK and once with Cancel. Neither opens a manager, and
  // the status is all that tells the host which button was pressed.
  for (const auto& [answer, status] : {std::pair{IDOK, RTNONE}, std::pair{IDCANCEL, RTCAN}}) {
    zarnClearMessageBoxRecords();
    zarnQueueMessageBoxAnswer(answer);
    EXPECT_EQ(service->manageSheetPageSetups(request), status);
    const auto boxes = zarnMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"图纸集管理器错误");
    // 0x31 is MB_OKCANCEL (1) with the exclamation icon (0x30). The warning further down has type
    // 1: the same buttons without an icon.
    EXPECT_EQ(boxes[0].type, 0x31u);
    EXPECT_NE(boxes[0].text.find(L"missing.dxf。必须为页面设置替代"), std::wstring::npos);
  }

  // Open in the host: the user is told to save it; Cancel opens nothing.
  request.storageDrawing = saveDrawing("open.dxf").c_str();
  zarnClearMessageBoxRecords();
  zarnQueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(service->manageSheetPageSetups(request), RTNORM);
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].caption, L"管理页面设置警告");
  EXPECT_EQ(zarnMessageBoxRecords()[0].type, 1u);
  EXPECT_TRUE(zarnModalRecords().empty());

  // A drawing on disk: the manager on it, and the file left as it was when
  // nothing changed.
  request.storageDrawing = saveDrawing("store.dxf", L"Sheets", L"HPGL.pc3", false).c_str();
  // Comparing the bytes shows that the file is not written again when the manager closes without a
  // change.
  const std::string before = zarnReadFile((folder / "store.dxf").string());
  zarnClearMessageBoxRecords();
  zarnClearModalRecords();
  zarnQueueScriptLines(L"click 1\n");
  EXPECT_EQ(service->manageSheetPageSetups(request), RTNORM);
  ASSERT_EQ(zarnModalRecords().size(), 1u);
  EXPECT_EQ(zarnModalRecords()[0].caption, L"页面设置管理器");
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
  EXPECT_EQ(zarnReadFile((folder / "store.dxf").string()), before);
  // A page setup added there is saved into the file.
  zarnQueueScriptLines(L"click 5803\ntype 1002 Added\nok\nclick 613\nclick 1\n");
  EXPECT_EQ(service->manageSheetPageSetups(request), RTNORM);
  const std::string after = zarnReadFile((folder / "store.dxf").string());
  EXPECT_NE(after.find("Added"), std::string::npos);
  // The setup that was there before must survive the save along with the new one.
  EXPECT_NE(after.find("Sheets"), std::string::npos);

  // Held open for writing elsewhere: said so, and not opened.
  HANDLE held = CreateFileW(request.storageDrawing.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  zarnClearModalRecords();
  // The status is RTNORM even though no manager came up, so the host learns of this case only
  // through the message box.
  EXPECT_EQ(service->manageSheetPageSetups(request), RTNORM);
  CloseHandle(held);
  // The records were last cleared before the two manager runs, so a count of one also proves that
  // the run which saved the file raised no box.
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_NE(zarnMessageBoxRecords()[0].text.find(L"已存在，并且正在"), std::wstring::npos);
  EXPECT_TRUE(zarnModalRecords().empty());
}

TEST_F(PlotService, AStorageFileThatIsNoDrawingIsAnError) {
  PlotSvrPageSetupRequest request;
  request.managerName = L"Tower";
  ASSERT_TRUE(zarnWriteFile((folder / "notes.dxf").string(), "not a drawing\n"));
  request.storageDrawing = windowsPath(folder / "notes.dxf").c_str();
  zarnClearModalRecords();
  // The file exists, so this is a different case from the missing drawing: no question is asked,
  // and the status is an error at once.
  EXPECT_EQ(service->manageSheetPageSetups(request), RTERROR);
  EXPECT_TRUE(zarnModalRecords().empty()) << "no manager on nothing";
  EXPECT_EQ(zarnReadFile((folder / "notes.dxf").string()), "not a drawing\n");
}

TEST_F(PlotService, AStorageDrawingThatCannotBeSavedIsAnError) {
  PlotSvrPageSetupRequest request;
  request.managerName = L"Tower";
  // Only written, not saved by SAVE, so that the manager opens instead of the warning for an open
  // drawing.
  request.storageDrawing = saveDrawing("taken.dxf", L"Sheets", L"HPGL.pc3", false).c_str();
  const std::filesystem::path file = folder / "taken.dxf";
  // While the manager is open, something else takes the file's place.
  zarnQueueModalHandler([&](CDialog& manager) {
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    // The change is needed: without an added page setup nothing would be written, and the save
    // could not fail.
    zarnQueueScriptLines(L"click 5803\ntype 1002 Added\nok\nclick 613\nclick 1\n");
    zarnDriveDialogFromScript(manager);
  });
  EXPECT_EQ(service->manageSheetPageSetups(request), RTERROR) << "the page setup added was not saved";
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

TEST_F(PlotService, OpensTheConfigurationFoldersAndPublishesAutomaticallyOnlyWhenAsked) {
  EXPECT_EQ(service->openPlotterFolder(), RTNORM);
  auto records = zarnShellExecuteRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].verb, L"open");
  EXPECT_EQ(records[0].file, windowsPath(configFolder) + L"\\");
  EXPECT_EQ(records[0].directory, records[0].file);
  EXPECT_EQ(records[0].show, SW_SHOWNORMAL);
  // A folder the options name that is not there is not opened.
  kvedSetEnv(L"PrinterConfigDir", windowsPath(folder / "gone").c_str());
  EXPECT_EQ(service->openPlotterFolder(), RTERROR);
  // Put back before the steps that follow, which work with the real configuration folder again.
  kvedSetEnv(L"PrinterConfigDir", windowsPath(configFolder).c_str());

  const std::wstring drawing = saveDrawing("auto.dxf");
  // SAVE has just printed at the command line, and the transcript is expected to be empty after
  // the two calls.
  zarnCommandLine().clear();
  EXPECT_EQ(service->autoPublishOnSave(drawing.c_str()), RTCAN);
  EXPECT_EQ(service->autoPublishOnClose(drawing.c_str()), RTCAN);
  EXPECT_TRUE(transcript().empty()) << "nothing read or published with AUTODWFPUBLISH 0";
  setShort(L"AUTODWFPUBLISH", 1);
  // No publish time is stored in this test, so the default 0 applies: with the variable on, saving
  // publishes while closing still answers a cancel.
  EXPECT_EQ(service->autoPublishOnSave(drawing.c_str()), RTNORM) << "publish time 0 is on save";
  EXPECT_EQ(service->autoPublishOnClose(drawing.c_str()), RTCAN);
}

TEST_F(PlotService, OptionDialogsStoreTheirRecordOnlyOnOk) {
  PlotSvrSheetRequest request;
  request.sheetSetName = L"Tower";
  zarnQueueScriptLines(L"cancel\n");
  EXPECT_EQ(service->sheetSetPublishOptionsDialog(request), RTCAN);
  // GetValueI gives back the default passed to it when the value is not there, so -1 means nothing
  // was stored.
  EXPECT_EQ(key(L"sheetsetoptionsregkey").GetValueI(L"PageType", -1), -1) << "Cancel stores nothing";
  zarnQueueScriptLines(L"ok\n");
  EXPECT_EQ(service->sheetSetPublishOptionsDialog(request), RTNORM);
  EXPECT_EQ(text(L"sheetsetoptionsregkey", L"NAME"), L"Tower") << "the sheet set names the multi-sheet file";

  // The export's multi-sheet file needs its name to be confirmed.
  key(L"quickpublishopts").SetValueS(L"Name", L"Tower");
  for (const auto& [open, keyName, value] :
       {std::tuple{&CJwPlotSvr::quickPublishOptionsDialog, L"quickpublishopts", L"Precision"},
        std::tuple{&CJwPlotSvr::autoPublishOptionsDialog, L"autopublishoptions", L"PublishTime"}}) {
    zarnQueueScriptLines(L"cancel\n");
    // Unlike the sheet set dialog, these two answer RTNORM on Cancel as well. Only the registry
    // value shows whether the record was kept.
    EXPECT_EQ((service->*open)(), RTNORM);
    EXPECT_EQ(key(keyName).GetValueI(value, -1), -1) << keyName;
    zarnQueueScriptLines(L"ok\n");
    EXPECT_EQ((service->*open)(), RTNORM);
    EXPECT_NE(key(keyName).GetValueI(value, -1), -1) << keyName;
  }
}

TEST_F(PlotService, ThePlotStampDialogAnswersItsStatus) {
  // The support folder has to exist before the default stamp settings file can be made, and the
  // file is in place before the dialog is opened.
  ASSERT_TRUE(zarnMakeSupportFolder());
  CKvPlotstampMark settings;
  ASSERT_EQ(settings.loadDefaultPlotStampFile(1, 1), RTNORM) << "the default settings file made";
  zarnQueueScriptLines(L"cancel\n");
  EXPECT_EQ(service->plotStampDialog(), RTCAN);
  ASSERT_EQ(zarnModalRecords().size(), 1u);
  zarnQueueScriptLines(L"ok\n");
  EXPECT_EQ(service->plotStampDialog(), RTNORM);
}

TEST_F(PlotService, EditsOverridePageSetupsOnTheOutputsDevice) {
  const OdDbObjectId overrideId = addOverride(L"HPGL.pc3");
  // A null id is ignored without a dialog.
  service->editOverridePageSetup(OdDbObjectId(), 0);
  EXPECT_TRUE(zarnModalRecords().empty()) << "nothing to edit";
  // The host's 0 is PDF: the dialog opens on it and OK writes it.
  zarnQueueScriptLines(L"click 609\n");
  service->editOverridePageSetup(overrideId, 0);
  ASSERT_EQ(zarnModalRecords().size(), 1u);
  EXPECT_EQ(zarnModalRecords()[0].caption, L"页面设置替代");
  // The override was made on HPGL.pc3, so the new name shows that the output type's device
  // replaced it and was written on OK.
  EXPECT_EQ(read(overrideId).deviceName, L"DWG To PDF.pc3");
  // The current layout's own settings, on DWF6, which is not configured.
  zarnQueueScriptLines(L"click 609\n");
  service->editCurrentOverridePageSetup();
  // The records are not cleared in between, so this counts the first dialog too.
  EXPECT_EQ(zarnModalRecords().size(), 2u);
  EXPECT_EQ(std::wstring(read(database()->currentLayoutId()).deviceName.c_str()), L"None") << "the loaded device stays";
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

}  // namespace
