// The publish manager: sheets made from drawing files and open documents,
// their names and states, page setup choices, the options in the registry
// and sheet list (DSD) files written and read back.
#include "FileOpens.h"
#include "PrintcoreTestSupport.h"

#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PublishManager.h>
#include <win32/Utf16.h>

#include <kitbase/utils/KvEdRegistry.h>

#include <drawing/DbDictionary.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlotSettingsValidator.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <type_traits>


namespace {

using PlotUtility::PlotSettings;

// Goes drawing by drawing in the manager's list and takes the sheets of each in turn. The names
// are copied out, so the result can still be compared after the manager has dropped or renamed its
// sheets.
std::vector<std::wstring> sheetNames(const PublishManager& manager) {
  std::vector<PublishLayoutRecord*> records;
  manager.getPublishRecords(records);
  std::vector<std::wstring> names;
  for (const PublishLayoutRecord* record : records) names.emplace_back(record->sheetName.c_str());
  return names;
}

// Opened as binary so that carriage returns reach the tests, which strip them where they don't
// matter. A file that cannot be opened gives an empty text, the same as an empty file, so a
// missing file shows up only as a failed comparison.
std::string readAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Fixture whose helpers make the input of the tests: deep folders, drawing files with known
// layouts and page setups, and registry keys. Temporary folders, path conversion and the open
// database come from the base class.
class Publish : public PrintcoreTest {
 protected:
  // A folder below `base`, named relative to it, whose path is longer than
  // `length` characters; each name in it is short enough for any file system.
  static std::string deepFolder(const std::string& base, size_t length) {
    // Each round adds one name of 120 equal letters, with a slash before it from the second on.
    // With a base of 40 characters and a length of 400 the relative part grows 120, 241, 362, and
    // the loop stops at 40 + 362 = 402, three folders deep. The slash between base and relative
    // part is not counted, so the real path is one longer.
    std::string relative;
    for (char letter = 'a'; base.size() + relative.size() <= length; ++letter)
      relative += (relative.empty() ? "" : "/") + std::string(120, letter);
    std::filesystem::create_directories(base + "/" + relative);
    // Only the relative part goes back, because writeDrawing puts the "drawings" folder in front
    // of the name itself. The folders must exist before that call, so they were created just
    // above.
    return relative;
  }
  // A drawing file with the layouts named (after Layout1, each naming the
  // page setup "Ink" when asked) and the page setups "Ink" and "Draft".
  std::wstring writeDrawing(const std::string& name, const std::vector<const wchar_t*>& layouts,
                            bool inkOnLayouts = true) {
    // The tests count on the default contents of the new database: a model space and one paper
    // layout, Layout1, which comes before the layouts added below.
    OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
    for (const wchar_t* setupName : {L"Ink", L"Draft"}) {
      OdDbPlotSettingsPtr setup = OdDbPlotSettings::createObject();
      setup->setPlotSettingsName(setupName);
      oddbPlotSettingsValidatorDirect()->setPlotCfgName(setup.get(), L"Zarn Office", L"A3");
      oddbPlotSettingsValidatorDirect()->setPlotPaperSize(setup.get(), 420, 297);
      // The dictionary key is the same text as the name stored in the page setup, so a lookup by
      // key and a comparison by name agree. It is opened for writing because setAt changes it.
      OdDbDictionaryPtr setups = drawing->getPlotSettingsDictionaryId().safeOpenObject(OdDb::kForWrite);
      setups->setAt(setupName, setup);
    }
    for (const wchar_t* layoutName : layouts) {
      OdDbObjectId id;
      // EXPECT and not ASSERT, since an ASSERT returns without a value and so does not compile in
      // a function that returns a path.
      EXPECT_EQ(OdDbLayoutManager::createLayout(drawing.get(), layoutName, &id), eOk);
      if (inkOnLayouts) {
        // The layout gets the name of the page setup and no link to the object; the match with the
        // "Ink" of the same drawing is made when the sheets are read. Layout1 is not touched here
        // and names none.
        OdDbLayoutPtr layout = id.safeOpenObject(OdDb::kForWrite);
        layout->setPlotSettingsName(L"Ink");
      }
    }
    // The name may hold folders of its own, as the long path test passes them, as long as they
    // exist already.
    const std::wstring path = windows(folder("drawings") + "/" + name);
    drawing->writeFile(path.c_str());
    return path;
  }
  // A key of its own below the profile's "Dialogs".
  static CKvEdRegistry key(const wchar_t* name) {
    // Every call opens the key anew, so two calls with one name reach the same stored values.
    // Tests use this to write through one handle and load through another, and must delete values
    // left by an earlier case themselves.
    CKvEdRegistry root = CKvEdRegistry::RegDialogSettingRoot();
    CKvEdRegistry sub;
    EXPECT_EQ(root.openSubKey(name, sub), ERROR_SUCCESS);
    return sub;
  }
};

// ---- sheets of drawings ----

TEST_F(Publish, DrawingLayoutsBecomeSheetsInTabOrderNamedAfterTheDrawing) {
  // "Beta" is created before "Alpha" so that tab order and alphabetical order differ; sheets
  // sorted by name would fail the comparison below.
  const std::wstring path = writeDrawing("plan.dxf", {L"Beta", L"Alpha"});
  PublishManager manager;
  ASSERT_EQ(manager.addPublishDrawing(path.c_str(), 0), RTNORM);
  EXPECT_EQ(sheetNames(manager),
            (std::vector<std::wstring>{L"plan-模型", L"plan-Layout1", L"plan-Beta", L"plan-Alpha"}));
  // Both indexes count from zero, first the drawing, then the sheet within it: 0 is the model, 1
  // Layout1, 2 Beta and 3 Alpha.
  const PublishLayoutRecord* beta = manager.GetLayoutRecorder(0, 2);
  ASSERT_NE(beta, nullptr);
  ASSERT_NE(beta->chosenPageSetup, nullptr);
  EXPECT_EQ(beta->chosenPageSetup->pageSetupName, OdString(L"Ink"));
  // The default is the very same object as the chosen page setup, not an equal copy. While the two
  // agree the display name is put in the "默认" form; once another one is chosen it changes, as the
  // page setup test further down shows.
  EXPECT_EQ(beta->defaultPageSetup, beta->chosenPageSetup);
  EXPECT_EQ(beta->getSettingDiplayName(), CString(L"<默认: Ink>"));
  // Four sheets and one drawing make sheet 4 and drawing 1 the first indexes past the end. They
  // give null, so callers can probe without asking for the counts first.
  EXPECT_EQ(manager.GetLayoutRecorder(0, 4), nullptr);
  EXPECT_EQ(manager.GetLayoutRecorder(1, 0), nullptr);

  // Without the prefix, model only; layouts only.
  PublishManager model;
  // The flags are set before the drawing is added, because sheets are made and named during that
  // call.
  model.addNamePrefix = 0;
  model.includeLayouts = 0;
  ASSERT_EQ(model.addPublishDrawing(path.c_str(), 0), RTNORM);
  EXPECT_EQ(sheetNames(model), std::vector<std::wstring>{L"模型"});
  PublishManager layouts;
  layouts.includeModel = 0;
  ASSERT_EQ(layouts.addPublishDrawing(path.c_str(), 0), RTNORM);
  EXPECT_EQ(sheetNames(layouts).size(), 3u);
}

TEST_F(Publish, TakenSheetNamesAreDroppedUnlessTheCallbackRenamesThem) {
  const std::wstring path = writeDrawing("plan.dxf", {});
  PublishManager manager;
  // Takes "plan-模型" and "plan-Layout1", so a second round with the same drawing collides on each
  // of its names.
  ASSERT_EQ(manager.addPublishDrawing(path.c_str(), 0), RTNORM);
  // Every name taken, no callback: the drawing brings nothing and goes again.
  EXPECT_EQ(manager.addPublishDrawing(path.c_str(), 1), RTNONE);
  EXPECT_EQ(manager.drawings().length(), 1u);
  // The callback gets the taken name by reference together with the data pointer given here. It
  // changes the name in place and returns 1 to have the new one used, so "plan-模型" becomes
  // "plan-模型 again".
  manager.setCheckRcordNameCallBack(
      [](OdString& name, void* data) {
        ++*static_cast<int*>(data);
        name += L" again";
        return 1;
      },
      new int(0));
  EXPECT_EQ(manager.addPublishDrawing(path.c_str(), 1), RTNORM);
  // The counter belongs to the test. The manager only holds the pointer and hands it back as
  // callBackData, so it is freed here, after the last call that may run the callback.
  delete static_cast<int*>(manager.callBackData);
  EXPECT_EQ(sheetNames(manager),
            (std::vector<std::wstring>{L"plan-模型", L"plan-Layout1", L"plan-模型 again", L"plan-Layout1 again"}));
  EXPECT_EQ(manager.isSaved(), 0);
}

TEST_F(Publish, UnreadableDrawingsLeaveTheListAndMissingOnesGiveStatusTwo) {
  const std::wstring path = writeDrawing("plan.dxf", {});
  PublishManager manager;
  ASSERT_EQ(manager.addPublishDrawing(path.c_str(), 0), RTNORM);
  const std::wstring missing = windows(folder("drawings") + "/missing.dxf");
  // Adding a whole drawing needs its layouts, and a file that cannot be read has none to offer.
  // The call fails and its entry is taken out again, which leaves the two sheets of plan.dxf.
  EXPECT_EQ(manager.addPublishDrawing(missing.c_str(), 0), RTERROR);
  EXPECT_EQ(sheetNames(manager).size(), 2u);

  // Here the caller names layout and sheet, so there is something to list even without the file.
  // The sheet is kept, the call succeeds, and the trouble is recorded in the sheet's status.
  ASSERT_EQ(manager.addPublishDrawingLayout(missing.c_str(), L"Model", L"Lost", 1), RTNORM);
  const PublishLayoutRecord* lost = manager.GetLayoutRecorder(1, 0);
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->errorStatus(), PublishLayoutRecord::kRecordDrawingNotFound);
  EXPECT_EQ(lost->getErrorStatusStr(), CString(L"未找到图形"));
  // With no drawing to ask, the layout counts as model space by its name "Model" alone.
  EXPECT_EQ(lost->layout.modelType, 1);
}

TEST_F(Publish, AnOpenDrawingIsTakenAsItIsUnlessItHasChanges) {
  const std::wstring path = windows(folder("drawings") + "/open.dxf");
  db->writeFile(path.c_str());
  KvApDocument* document = kvDocManagerPtr()->curDocument();
  // Ties the open document to the file just written; from here on the path leads to both, and the
  // manager has to pick one of them.
  document->setFileName(path.c_str());
  PublishManager manager;
  ASSERT_EQ(manager.addPublishDrawing(path.c_str(), 0), RTNORM);
  ASSERT_EQ(manager.drawings().length(), 1u);
  EXPECT_EQ(manager.drawings()[0]->document, document);
  EXPECT_EQ(manager.hasChangedDrawing(), 0);
  EXPECT_EQ(manager.hasUnSavedDrawing(), 0);

  // The manager filled above reports the change at once, without adding the drawing again: it asks
  // the document at the time of the call and keeps no earlier answer.
  document->setUnsavedChanges(true);
  EXPECT_EQ(manager.hasChangedDrawing(), 1);
  PublishManager fromFile;
  ASSERT_EQ(fromFile.addPublishDrawing(path.c_str(), 0), RTNORM);
  // With changes pending, the same path is read from disk, so the entry has no document. The sheet
  // names still agree because the file was written from the same database.
  EXPECT_EQ(fromFile.drawings()[0]->document, nullptr);
  EXPECT_EQ(sheetNames(fromFile), sheetNames(manager));

  // The current document limited to the layouts named (exactly, case kept).
  OdArray<OdString> names;
  // "Layout1" matches, while "model" does not match the layout "Model". One sheet is made, yet the
  // filter keeps both names as given, which the length of 2 below checks.
  names.append(L"Layout1");
  names.append(L"model");
  PublishManager current;
  // The document still has its unsaved changes here; loading the current document does not turn to
  // the file because of them.
  ASSERT_EQ(current.loadOpenDocPublishRecord(0, &names), RTNORM);
  EXPECT_EQ(sheetNames(current), std::vector<std::wstring>{L"open-Layout1"});
  EXPECT_EQ(current.drawings()[0]->layoutFilter.length(), 2u);
}

TEST_F(Publish, AddedSheetNamesAreMadeUnique) {
  const std::wstring path = writeDrawing("plan.dxf", {});
  PublishManager manager;
  // The rows run in order against one manager, so each depends on those before it. "layout1"
  // collides with "Layout1" because case is ignored, then "layout1-1" collides with "Layout1-1",
  // and "layout1-2" is free. "A-7" ends in a number, which goes up to "A-8"; "A-x" does not, so
  // "-1" is appended. Reordering or removing rows changes the names expected from later ones.
  struct Case {
    const wchar_t* asked;
    const wchar_t* given;
  } cases[] = {{L"Layout1", L"Layout1"}, {L"Layout1", L"Layout1-1"}, {L"layout1", L"layout1-2"},
               {L"A-7", L"A-7"},         {L"A-7", L"A-8"},           {L"A-x", L"A-x"},
               {L"A-x", L"A-x-1"},
               // A number past the integers (a date and time) counts on in text.
               {L"Survey-202403121530", L"Survey-202403121530"}, {L"Survey-202403121530", L"Survey-202403121531"},
               {L"B-99999999999999999999", L"B-99999999999999999999"},
               {L"B-99999999999999999999", L"B-100000000000000000000"}};
  for (const Case& c : cases) {
    ASSERT_EQ(manager.addPublishDrawingLayout(path.c_str(), L"Layout1", c.asked, 1), RTNORM);
    std::vector<PublishLayoutRecord*> records;
    manager.getPublishRecords(records);
    // The newest sheet is at the end of the whole list only because all sheets here belong to one
    // drawing; the single entry checked after the loop confirms that the path is not listed again
    // for each sheet.
    EXPECT_EQ(std::wstring(records.back()->sheetName.c_str()), std::wstring(c.given)) << c.asked;
    EXPECT_EQ(records.back()->errorStatus(), PublishLayoutRecord::kRecordOk);
  }
  EXPECT_EQ(manager.drawings().length(), 1u);
  // A missing layout is a state of the sheet, not a failure.
  ASSERT_EQ(manager.addPublishDrawingLayout(path.c_str(), L"Nowhere", L"N", 1), RTNORM);
  std::vector<PublishLayoutRecord*> records;
  manager.getPublishRecords(records);
  EXPECT_EQ(records.back()->errorStatus(), PublishLayoutRecord::kRecordLayoutNotFound);

  CString clone = L"Layout1";
  // No sheet is called "Layout1 副本(1)" yet, so the copy number starts at 1. The call only works
  // out a name and adds no sheet.
  EXPECT_EQ(manager.getNextCloneRecordName(clone), CString(L"Layout1 副本(1)"));
  // A colon is allowed, although Windows does not accept it in file names. The other eight
  // characters that Windows refuses there are refused for sheet names too.
  EXPECT_EQ(manager.validRecord(L"a:b"), 1);
  for (const wchar_t* bad : {L"a|b", L"a<b", L"a>b", L"a/b", L"a\\b", L"a\"b", L"a?b", L"a*b"})
    EXPECT_EQ(manager.validRecord(bad), 0) << bad;
}

TEST_F(Publish, DeletingTheLastSheetOfADrawingDeletesTheDrawing) {
  const std::wstring path = writeDrawing("plan.dxf", {});
  PublishManager manager;
  ASSERT_EQ(manager.addPublishDrawing(path.c_str(), 0), RTNORM);
  // The clone joins the drawing of its original, so there are three records below. It starts with
  // no check box of its own, because that belongs to the row of the original.
  PublishLayoutRecord* copy = manager.GetLayoutRecorder(0, 1)->clone();
  EXPECT_EQ(copy->sheetName, OdString(L"plan-Layout1 副本(1)"));
  EXPECT_EQ(copy->checkBox, nullptr);
  std::vector<PublishLayoutRecord*> records;
  manager.getPublishRecords(records);
  ASSERT_EQ(records.size(), 3u);
  // The pointers were collected before the loop, so deleting does not disturb the iteration. The
  // third deletion empties the drawing and removes it from the list, after which no pointer in the
  // vector may be used.
  for (PublishLayoutRecord* record : records) manager.deletePublishRecord(record);
  EXPECT_TRUE(manager.drawings().isEmpty());
}

TEST_F(Publish, DrawingNamesFollowTheirPath) {
  // A path with a folder counts as saved, and its name loses folder and last extension only:
  // "x.y.dwg" gives "x.y". A bare "Drawing1.dwg" counts as unsaved and gets the "未保存的" prefix,
  // while "Drawing1", with no extension to cut, stays as it is. An empty path gives an empty name.
  struct Case {
    const wchar_t* path;
    const wchar_t* name;
    int saved;
  } cases[] = {{L"C:\\d\\plan.dwg", L"plan", 1},
               {L"Drawing1.dwg", L"未保存的 Drawing1", 0},
               {L"Drawing1", L"Drawing1", 0},
               {L"C:\\d\\x.y.dwg", L"x.y", 1},
               {L"", L"", 0}};
  for (const Case& c : cases) {
    PublishDrawing drawing;
    drawing.path = c.path;
    EXPECT_EQ(drawing.getDrawingName(), OdString(c.name)) << c.path;
    EXPECT_EQ(drawing.isSaved(), c.saved) << c.path;
  }
}

TEST_F(Publish, SheetStatusCountsTheChosenPageSetupShiftedByFive) {
  // A sheet's own status wins when it is not 0: own 2 with chosen 3 gives 2. With own 0, a
  // positive status of the chosen page setup is moved up by five, so 2 becomes 7 and 3 becomes 8.
  // A chosen -1 passes through unshifted. Codes with no text of their own, here -1 and 6, read as
  // the unknown error.
  struct Case {
    int own;
    int chosen;  // -2: none chosen
    int status;
    const wchar_t* text;
  } cases[] = {{0, -2, 0, L"无错误"},       {1, 0, 1, L"未初始化布局"},  {4, -2, 4, L"未初始化布局"},
               {2, 3, 2, L"未找到图形"},    {3, -2, 3, L"未找到布局"},   {0, 2, 7, L"无法加载页面设置"},
               {0, 3, 8, L"无法找到页面设置"}, {0, -1, -1, L"未知错误"}, {0, 1, 6, L"未知错误"},
               {0, 0, 0, L"无错误"}};
  for (const Case& c : cases) {
    PublishLayoutRecord sheet;
    PlotSettings chosen;
    sheet.layout.status = c.own;
    if (c.chosen != -2) {
      chosen.status = c.chosen;
      sheet.chosenPageSetup = &chosen;
    }
    EXPECT_EQ(static_cast<int>(sheet.errorStatus()), c.status) << c.own << " " << c.chosen;
    EXPECT_EQ(sheet.getErrorStatusStr(), CString(c.text)) << c.own << " " << c.chosen;
    // The page setup is declared after the sheet and so is destroyed first. Clearing the pointer
    // keeps the sheet's destructor from meeting an object that is already gone.
    sheet.chosenPageSetup = nullptr;
  }
}

TEST_F(Publish, ChoosingPageSetupsKeepsTheDefaultAndCopiesOnlyStrayOnes) {
  const std::wstring path = writeDrawing("plan.dxf", {L"Beta"});
  PublishManager manager;
  ASSERT_EQ(manager.addPublishDrawing(path.c_str(), 0), RTNORM);
  ASSERT_EQ(manager.loadInputSettings(writeDrawing("setups.dxf", {}).c_str()), RTNORM);
  // Importing the same file twice in a row changes nothing and says so with RTNONE; the count of
  // two below shows that its page setups were not doubled.
  EXPECT_EQ(manager.loadInputSettings(windows(folder("drawings") + "/setups.dxf").c_str()), RTNONE);
  ASSERT_EQ(manager.importedPageSetups().length(), 2u);
  // Sheet 2 is Beta, the one layout written here that names "Ink", so it starts out with a default
  // to move away from.
  PublishLayoutRecord* sheet = manager.GetLayoutRecorder(0, 2);
  PlotSettings* ink = sheet->defaultPageSetup;
  ASSERT_NE(ink, nullptr);
  // The lookup ignores case: "draft" finds the imported "Draft".
  PlotSettings* imported = manager.getPlotsettingsByName(L"draft");
  ASSERT_NE(imported, nullptr);

  sheet->setPlotSetting(imported);
  EXPECT_EQ(sheet->chosenPageSetup, imported);
  // The default is empty while an imported page setup is chosen, and is set again once the
  // drawing's own "Ink" returns. Code that needs the default later has to keep the pointer, as
  // this test does.
  EXPECT_EQ(sheet->defaultPageSetup, nullptr);
  EXPECT_EQ(sheet->getSettingDiplayName(), CString(L"已输入 Draft"));
  sheet->setPlotSetting(ink);
  EXPECT_EQ(sheet->defaultPageSetup, ink);

  // A page setup nothing owns is copied; the sheet's copy is its own.
  PlotSettings stray;
  stray.pageSetupName = L"Stray";
  // The stray one lives on the stack of this test and belongs to neither a drawing nor an import.
  // The sheet must therefore point at its private copy and not at the object passed in, which goes
  // away without telling the sheet.
  sheet->setPlotSetting(&stray);
  ASSERT_NE(sheet->privateCopy(), nullptr);
  EXPECT_EQ(sheet->chosenPageSetup, sheet->privateCopy());
  EXPECT_EQ(sheet->getSettingDiplayName(), CString(L"Stray"));
  // Null means no page setup: the private copy is released, and the sheet falls back to the
  // settings stored in its layout.
  sheet->setPlotSetting(nullptr);
  EXPECT_EQ(sheet->privateCopy(), nullptr);
  EXPECT_EQ(sheet->getPlotSetting(), &sheet->layout);
  EXPECT_EQ(sheet->getSettingDiplayName(), CString(L"<默认: 无>"));

  // Importing another drawing keeps the page setups sheets use.
  sheet->setPlotSetting(imported);
  ASSERT_EQ(manager.loadInputSettings(path.c_str()), RTNORM);
  // The second import replaces the list of the first. "Draft" is in use by a sheet and moves to
  // the external page setups as the same object, so the sheet's pointer stays valid; "Ink" of that
  // import is used by no sheet and is not kept.
  ASSERT_EQ(manager.externalPageSetups().length(), 1u);
  EXPECT_EQ(manager.externalPageSetups()[0], imported);
  // Sets the page setup found by name on the sheets, again ignoring case. The result tells whether
  // a page setup of that name was found.
  EXPECT_TRUE(manager.setPlotsettings2PublishRecords(L"INK"));
  EXPECT_FALSE(manager.setPlotsettings2PublishRecords(L"Nothing"));
}

// ---- options in the registry ----

TEST_F(Publish, PublishTypeAndPageTypeShareOneStoredNumber) {
  // The numbers 0 and 1 are DWF, 4 is DWFx, 5 and 6 are PDF, and each fixes the page type too,
  // whatever "PageType" says: stored 0 with "PageType" 1 is still a single sheet. Only 2 leaves
  // the choice to "PageType", with multi-sheet when that is missing. The unknown 9 falls back to
  // the page setup's device.
  struct Case {
    int stored;
    int pageTypeStored;  // -1: missing
    PublishManager::PublishType type;
    PublishManager::PageType page;
  } cases[] = {{0, 1, PublishManager::kPublishDWF, PublishManager::kSingleSheet},
               {1, 0, PublishManager::kPublishDWF, PublishManager::kMultiSheet},
               {2, 0, PublishManager::kPublishPageSetupDevice, PublishManager::kSingleSheet},
               {2, -1, PublishManager::kPublishPageSetupDevice, PublishManager::kMultiSheet},
               {4, 0, PublishManager::kPublishDWFx, PublishManager::kMultiSheet},
               {5, 1, PublishManager::kPublishPDF, PublishManager::kSingleSheet},
               {6, 0, PublishManager::kPublishPDF, PublishManager::kMultiSheet},
               {9, 1, PublishManager::kPublishPageSetupDevice, PublishManager::kSingleSheet}};
  for (const Case& c : cases) {
    CKvEdRegistry dialog = key(L"publish_dialog");
    // The cases share one key. Without this the value of an earlier case would remain, and the
    // case with a missing "PageType" would not test anything.
    dialog.DeleteValue(L"PageType");
    dialog.SetValueI(L"PublishType", c.stored);
    if (c.pageTypeStored >= 0) dialog.SetValueI(L"PageType", c.pageTypeStored);
    PublishManager manager;
    manager.loadReg(dialog);
    EXPECT_EQ(manager.publishType, c.type) << c.stored;
    EXPECT_EQ(manager.pageType, c.page) << c.stored;
    // Checks the way back from the two fields to the number. It leaves out 9, which is not a
    // number the manager gives itself, and the case that had no "PageType" stored.
    if (c.stored <= 6 && (c.stored != 2 || c.pageTypeStored >= 0)) {
      EXPECT_EQ(manager.publishTypeNumber(), c.stored == 2 ? 2 : c.stored) << c.stored;
    }
  }
}

TEST_F(Publish, AutomaticAndQuickOptionsKeepTheirOwnValues) {
  CKvEdRegistry automatic = key(L"autopublishoptions");
  // In the publish dialog the number 1 means DWF with several sheets. The automatic options take
  // only the type from it, because their own "PageType" has the last word.
  automatic.SetValueI(L"PublishType", 1);
  AutoPublishManager empty;
  empty.loadAutoPublishOption(automatic);
  EXPECT_EQ(empty.publishType, PublishManager::kPublishDWF);
  EXPECT_EQ(empty.pageType, PublishManager::kSingleSheet);  // "PageType" read last, default 0
  EXPECT_EQ(empty.publishTime, 0);
  EXPECT_EQ(empty.publishLayouts, 0);
  EXPECT_EQ(empty.pdfPlotDevice, CString(L"DWG To PDF.pc3"));
  EXPECT_EQ(empty.outputFolder.Right(1), CString(L"\\"));

  // A DWF save leaves the PDF device stored before.
  automatic.SetValueS(L"PdfPlotDevice", L"Mine.pc3");
  empty.publishTime = 3;
  empty.outputFolder = L".\\DwfAndPdf";
  // The publish type is still DWF, so this save must not write the device "DWG To PDF.pc3" that
  // the object holds over "Mine.pc3" in the registry. The relative folder is stored as typed: it
  // is not resolved and gets no closing backslash.
  empty.saveAutoPublishOption(automatic);
  AutoPublishManager again;
  again.loadAutoPublishOption(automatic);
  EXPECT_EQ(again.pdfPlotDevice, CString(L"Mine.pc3"));
  EXPECT_EQ(again.publishTime, 3);
  EXPECT_EQ(again.outputFolder, CString(L".\\DwfAndPdf"));

  CKvEdRegistry quick = key(L"quickpublishopts");
  QuickPublishManager options;
  options.publishType = PublishManager::kPublishPDF;
  options.pageType = PublishManager::kSingleSheet;
  options.precisionIndex = 4;
  options.dwfName = L"sheets";
  options.pdfPlotDevice = L"Other.pc3";
  options.saveQuickPublishOption(quick);
  // PDF and single sheet are folded into the number 5; the two fields are not stored apart.
  EXPECT_EQ(quick.GetValueI(L"PublishType", -1), 5);
  wchar_t device[32] = {};
  // Reads with a default to tell "not there" from "empty". "none" comes back, so the quick options
  // do not store a PDF device even for PDF, although one was set above.
  EXPECT_STREQ(quick.GetValueS(L"PdfPlotDevice", device, L"none", 32), L"none");
  QuickPublishManager read;
  read.loadQuickPublishOption(quick);
  EXPECT_EQ(read.publishType, PublishManager::kPublishPDF);
  EXPECT_EQ(read.precisionIndex, 4);
  EXPECT_EQ(read.dwfName, CString(L"sheets"));
  // Changes the type straight in the registry without a manager: DWFx with several sheets becomes
  // 4, over the 5 saved before.
  QuickPublishManager::setQuickPublishType(quick, PublishManager::kPublishDWFx, PublishManager::kMultiSheet);
  EXPECT_EQ(quick.GetValueI(L"PublishType", -1), 4);
}

// Texts past 260 characters (a deep output folder, a long password) come
// back whole from every options key, not as their defaults.
TEST_F(Publish, LongOptionTextsComeBackWholeFromTheRegistry) {
  // 3 + 150 + 250 + 5 = 408 characters, well past 260. The Chinese characters take more than one
  // byte each, which also shows up a limit counted in bytes. The backslash at the end has to
  // survive as well.
  const CString folder = CString(L"C:\\") + CString(L'文', 150) + CString(L'y', 250) + L"\\out\\";
  const CString password = CString(L'p', 300);
  const CString name = CString(L'n', 280);
  // Saved under the key named and read back into a new manager.
  const auto roundTrip = [](auto& saved, const wchar_t* keyName, auto save, auto load) {
    CKvEdRegistry stored = key(keyName);
    (saved.*save)(stored);
    std::decay_t<decltype(saved)> read;
    (read.*load)(stored);
    return read;
  };

  PublishManager dialog;
  dialog.password = password;
  dialog.pdfPlotDevice = name + L".pc3";
  dialog.publishType = PublishManager::kPublishPDF;
  // Written straight to the key because the manager's own outputFolder is not set here. The save
  // that follows must leave "OUT" alone, or the folder would be lost before the load reads it.
  key(L"publish_dialog").SetValueS(L"OUT", folder.GetString());  // the publish dialog keeps it there
  const PublishManager dialogRead = roundTrip(dialog, L"publish_dialog", &PublishManager::saveReg, &PublishManager::loadReg);
  EXPECT_EQ(dialogRead.outputFolder, folder);
  EXPECT_EQ(dialogRead.password, password);
  EXPECT_EQ(dialogRead.pdfPlotDevice, name + L".pc3");

  PublishManager sheetSet;
  sheetSet.outputFolder = folder;
  sheetSet.dwfName = name;
  sheetSet.blockTemplateFile = folder + L"blocks.dxb";
  const PublishManager sheetSetRead = roundTrip(sheetSet, L"sheetsetoptionsregkey",
                                                &PublishManager::saveSheetsetPublisOptionsReg,
                                                &PublishManager::loadSheetsetOptionsReg);
  EXPECT_EQ(sheetSetRead.outputFolder, folder);
  EXPECT_EQ(sheetSetRead.dwfName, name);
  EXPECT_EQ(sheetSetRead.blockTemplateFile, folder + L"blocks.dxb");

  QuickPublishManager quick;
  quick.outputFolder = folder;
  quick.dwfName = name;
  const QuickPublishManager quickRead = roundTrip(quick, L"quickpublishopts", &QuickPublishManager::saveQuickPublishOption,
                                                  &QuickPublishManager::loadQuickPublishOption);
  EXPECT_EQ(quickRead.outputFolder, folder);
  EXPECT_EQ(quickRead.dwfName, name);
}

// ---- sheet list files ----

TEST_F(Publish, SheetListsAreWrittenDrawingByDrawingAndReadBack) {
  const std::wstring first = writeDrawing("a.dxf", {});
  const std::wstring second = writeDrawing("b.dxf", {});
  const std::wstring setups = writeDrawing("setups.dxf", {});
  PublishManager manager;
  manager.addNamePrefix = 1;
  ASSERT_EQ(manager.addPublishDrawing(first.c_str(), 0), RTNORM);
  ASSERT_EQ(manager.addPublishDrawing(second.c_str(), 1), RTNORM);
  ASSERT_EQ(manager.loadInputSettings(setups.c_str()), RTNORM);
  // Sheet 1 of drawing 1 is "b-Layout1". It now uses a page setup from a third drawing, which the
  // file must record together with that drawing's path.
  manager.GetLayoutRecorder(1, 1)->setPlotSetting(manager.getPlotsettingsByName(L"Draft"));
  manager.GetLayoutRecorder(0, 0)->set3dDWG(1);
  manager.publishType = PublishManager::kPublishPDF;
  manager.pageType = PublishManager::kMultiSheet;
  manager.outputFolder = L"out";
  // A full path on purpose: the file holds it whole, but loading keeps just the name "set.pdf",
  // and the folder comes from "OUT".
  manager.dwfName = L"C:\\elsewhere\\set.pdf";
  manager.noOfCopies = 3;
  const std::string listPath = folder("lists") + "/job.dsd";
  ASSERT_EQ(manager.savePublishList(windows(listPath).c_str()), RTNORM);
  EXPECT_EQ(manager.isSaved(), 1);

  // Lines end as profile files end them; compared without the carriage returns.
  std::string text = readAll(listPath);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  const std::string firstPath = zarnToUtf8(first);
  const std::string setupsPath = zarnToUtf8(setups);
  // Fixes the order of the first sections and keys, because only the start of the file is
  // compared. The sheet carries the Chinese name of the model, while "Layout" holds the plain
  // "Model".
  const std::string expectedStart = "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n[DWF6Sheet:a-模型]\nDWG=" +
                                    firstPath + "\nLayout=Model\nSetup=\nOriginalSheetPath=" + firstPath +
                                    "\nHas Plot Port=0\nHas3DDWF=1\n[DWF6Sheet:a-Layout1]\n";
  EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
  EXPECT_NE(text.find("[DWF6Sheet:b-Layout1]"), std::string::npos);
  // A page setup from another drawing is written as its name, a bar and the path of that drawing.
  // One of the sheet's own drawing is written as the name alone.
  EXPECT_NE(text.find("Setup=Draft|" + setupsPath + "\n"), std::string::npos);
  EXPECT_EQ(text.find("[Precision:"), std::string::npos);
  // PDF with several sheets is the number 6, the same numbering as in the registry.
  EXPECT_NE(text.find("[Target]\nType=6\nDWF=C:\\elsewhere\\set.pdf\nOUT=out\nPWD=\n"), std::string::npos);
  EXPECT_NE(text.find("NoOfCopies=3\n"), std::string::npos);

  PublishManager read;
  int renamed = 0;
  ASSERT_EQ(read.loadPublishList(windows(listPath).c_str(), 0, renamed), RTNORM);
  EXPECT_EQ(renamed, 0);
  EXPECT_EQ(read.isSaved(), 1);
  EXPECT_EQ(sheetNames(read), sheetNames(manager));
  EXPECT_EQ(read.drawings().length(), 2u);
  EXPECT_EQ(read.publishType, PublishManager::kPublishPDF);
  EXPECT_EQ(read.pageType, PublishManager::kMultiSheet);
  EXPECT_EQ(read.dwfName, CString(L"set.pdf"));
  EXPECT_EQ(read.noOfCopies, 3);
  EXPECT_EQ(read.GetLayoutRecorder(0, 0)->is3dDWG(), 1);
  EXPECT_EQ(read.GetLayoutRecorder(0, 0)->layout.modelType, 1);
  // The page setup of another drawing was read from it as an external one.
  ASSERT_EQ(read.externalPageSetups().length(), 1u);
  // The sheet must point at the object in the external list and not at a copy, so that both stay
  // in step.
  EXPECT_EQ(read.GetLayoutRecorder(1, 1)->chosenPageSetup, read.externalPageSetups()[0]);
  EXPECT_EQ(read.externalPageSetups()[0]->pageSetupName, OdString(L"Draft"));
  EXPECT_EQ(read.externalPageSetups()[0]->status, 0);

  // Appended again: every name is taken, so each gets "-1".
  ASSERT_EQ(read.loadPublishList(windows(listPath).c_str(), 1, renamed), RTNORM);
  EXPECT_EQ(renamed, 1);
  // A list that replaces the old one counts as saved, since it equals its file. After appending,
  // the list in memory is no longer what any file holds.
  EXPECT_EQ(read.isSaved(), 0);
  EXPECT_EQ(sheetNames(read).back(), std::wstring(L"b-Layout1-1"));
}

// A list saved in an order of its own, drawings mixed, keeps it in the
// file; the sheets read come back in that order, each in its drawing.
TEST_F(Publish, ASheetListSavedInAGivenOrderKeepsItAndIsReadInIt) {
  const std::wstring first = writeDrawing("a.dxf", {L"L2"});
  const std::wstring second = writeDrawing("b.dxf", {});
  PublishManager manager;
  ASSERT_EQ(manager.addPublishDrawing(first.c_str(), 0), RTNORM);
  ASSERT_EQ(manager.addPublishDrawing(second.c_str(), 1), RTNORM);
  std::vector<PublishLayoutRecord*> sheets;
  manager.getPublishRecords(sheets);
  ASSERT_EQ(sheets.size(), 5u);  // a: model, Layout1, L2; b: model, Layout1
  // b-Layout1 left out of the order: it follows, so nothing is lost.
  const std::vector<PublishLayoutRecord*> order{sheets[3], sheets[2], sheets[0], sheets[3], sheets[1]};
  const std::string listPath = folder("lists") + "/order.dsd";
  ASSERT_EQ(manager.savePublishList(windows(listPath).c_str(), order), RTNORM);
  EXPECT_EQ(manager.isSaved(), 1);

  std::vector<std::wstring> expected;
  for (const PublishLayoutRecord* sheet : {sheets[3], sheets[2], sheets[0], sheets[1], sheets[4]})
    expected.push_back(sheet->sheetName.c_str());
  const std::string text = readAll(listPath);
  size_t previous = 0;
  for (const std::wstring& name : expected) {
    const size_t at = text.find("[DWF6Sheet:" + zarnToUtf8(name) + "]");
    ASSERT_NE(at, std::string::npos) << zarnToUtf8(name) << "\n" << text;
    // A start value of 0 works for the first sheet too, because the version sections stand before
    // it and its header cannot be at position 0.
    EXPECT_GT(at, previous) << zarnToUtf8(name) << "\n" << text;
    previous = at;
  }

  PublishManager read;
  int renamed = 0;
  std::vector<PublishLayoutRecord*> loaded;
  // The extra vector gives the sheets in file order. Asking the manager afterwards would group
  // them by drawing and lose the mixed order.
  ASSERT_EQ(read.loadPublishList(windows(listPath).c_str(), 0, renamed, loaded), RTNORM);
  std::vector<std::wstring> names;
  for (const PublishLayoutRecord* sheet : loaded) names.push_back(sheet->sheetName.c_str());
  EXPECT_EQ(names, expected);
  // Drawings are listed in the order the file first mentions them. The first sheet belongs to b,
  // so b is drawing 0 here although it was added second to the manager that saved the list.
  ASSERT_EQ(read.drawings().length(), 2u);
  EXPECT_EQ(read.drawings()[0]->sheets().length(), 2u) << "b's sheets in b";
  EXPECT_EQ(read.drawings()[1]->sheets().length(), 3u) << "a's sheets in a";
  // Appended, the sheets read are only the new ones, renamed as they are kept.
  ASSERT_EQ(read.loadPublishList(windows(listPath).c_str(), 1, renamed, loaded), RTNORM);
  // Still five and not ten: the vector is replaced by each load and does not grow.
  ASSERT_EQ(loaded.size(), 5u);
  EXPECT_EQ(loaded[0]->sheetName, OdString((expected[0] + L"-1").c_str()));
}

// The sheets of a drawing with many layouts each read it again, so that a
// list of its sheets took time in the square of its size to load.
TEST_F(Publish, ASheetListReadsEachDrawingOnceForAllItsSheets) {
  const std::wstring first = writeDrawing("first.dxf", {L"L1", L"L2", L"L3"});
  const std::wstring second = writeDrawing("second drawing.dxf", {L"L1", L"L2"});
  PublishManager manager;
  ASSERT_EQ(manager.addPublishDrawing(first.c_str(), 0), RTNORM);
  ASSERT_EQ(manager.addPublishDrawing(second.c_str(), 1), RTNORM);
  const std::wstring listPath = windows(folder("lists") + "/job.dsd");
  ASSERT_EQ(manager.savePublishList(listPath.c_str()), RTNORM);

  PublishManager read;
  int renamed = 0;
  int secondOpens = 0;
  // The two counters are nested around one single load, so both counts describe the same run. The
  // ASSERT inside leaves only the inner lambda; a failed load is recorded and the checks below
  // still run.
  const int firstOpens = fileOpensDuring(first, [&] {
    secondOpens = fileOpensDuring(second, [&] { ASSERT_EQ(read.loadPublishList(listPath.c_str(), 0, renamed), RTNORM); });
  });
  EXPECT_EQ(firstOpens, 1);
  EXPECT_EQ(secondOpens, 1);
  EXPECT_EQ(sheetNames(read), sheetNames(manager));
  std::vector<PublishLayoutRecord*> sheets;
  read.getPublishRecords(sheets);
  for (const PublishLayoutRecord* sheet : sheets) {
    EXPECT_EQ(sheet->layout.status, 0) << sheet->sheetName.c_str();
    // A single read must still resolve the layouts. A load that saved time by skipping the lookup
    // would leave the block id null.
    EXPECT_FALSE(sheet->layout.blockId.isNull()) << "its layout was found in the drawing";
  }
}

// Each of a sheet's values was a read of the whole list: a list's load took
// time in the square of its sheets.
TEST_F(Publish, ASheetListIsReadAFewTimesWhateverItsLength) {
  const std::wstring drawing = writeDrawing("one.dxf", {});
  const std::string drawingPath = zarnToUtf8(drawing);
  std::string text = "[DWF6Version]\nVer=1\n";
  // All 200 sheets name the same layout, which is allowed because only sheet names have to be
  // unique. With five keys each there are 1000 values, so one read per value would go far beyond
  // the limit checked below.
  for (int sheet = 0; sheet < 200; ++sheet)
    text += "[DWF6Sheet:s" + std::to_string(sheet) + "]\nDWG=" + drawingPath +
            "\nLayout=Model\nSetup=\nHas Plot Port=0\nHas3DDWF=0\n";
  text += "[Target]\nType=0\nOUT=out\n";
  const std::string listPath = folder("lists") + "/long.dsd";
  ASSERT_TRUE(zarnWriteFile(listPath, text));
  // Past the file system's clock tick: a file changed just now is read
  // again at every call until its stamp can tell a later change.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  PublishManager manager;
  int renamed = 0;
  int drawingOpens = 0;
  const int listOpens = fileOpensDuring(windows(listPath), [&] {
    drawingOpens = fileOpensDuring(drawing, [&] {
      ASSERT_EQ(manager.loadPublishList(windows(listPath).c_str(), 0, renamed), RTNORM);
    });
  });
  std::vector<PublishLayoutRecord*> sheets;
  manager.getPublishRecords(sheets);
  EXPECT_EQ(sheets.size(), 200u);
  EXPECT_LE(listOpens, 2);
  EXPECT_EQ(drawingOpens, 1);
}

TEST_F(Publish, SheetListsOfOtherMakersReadWithTheirDefaults) {
  const std::wstring drawing = writeDrawing("a.dxf", {});
  const std::string drawingPath = zarnToUtf8(drawing);
  const std::string listPath = folder("lists") + "/other.dsd";
  // Section names and page setup names are matched without regard to case: "[dwf6sheet:A]" is a
  // sheet, and "ink" finds "Ink" in the drawing. There is no "[Target]", so the type has to come
  // from the defaults, DWF and single sheet.
  ASSERT_TRUE(zarnWriteFile(listPath, "[dwf6sheet:A]\nDWG=" + drawingPath + "\nLayout=Layout1\nSetup=ink\n"
                                      "[DWF6Sheet:Gone]\nDWG=C:\\nowhere\\gone.dxf\nLayout=Model\n"
                                      "[AutoCAD Block Data]\nIncludeBlockInfo=TRUE\n"));
  PublishManager manager;
  int renamed = 0;
  ASSERT_EQ(manager.loadPublishList(windows(listPath).c_str(), 0, renamed), RTNORM);
  EXPECT_EQ(sheetNames(manager), (std::vector<std::wstring>{L"A", L"Gone"}));
  const PublishLayoutRecord* a = manager.GetLayoutRecorder(0, 0);
  ASSERT_NE(a->chosenPageSetup, nullptr);
  EXPECT_EQ(a->chosenPageSetup->pageSetupName, OdString(L"Ink"));
  EXPECT_EQ(a->errorStatus(), PublishLayoutRecord::kRecordOk);
  const PublishLayoutRecord* gone = manager.GetLayoutRecorder(1, 0);
  // One lost drawing does not fail the load. Its sheet keeps its place with a status, while sheet
  // A is ready to use.
  EXPECT_EQ(gone->errorStatus(), PublishLayoutRecord::kRecordDrawingNotFound);
  EXPECT_EQ(gone->layout.modelType, 1);
  EXPECT_EQ(manager.publishType, PublishManager::kPublishDWF);
  EXPECT_EQ(manager.pageType, PublishManager::kSingleSheet);
  EXPECT_EQ(manager.profileName, CString(L"<<未命名配置>>"));
  EXPECT_EQ(manager.options3dDwf, CString(L"0 0"));
  EXPECT_EQ(manager.includeBlockInfo, 1);

  // No file, or no sections: 5000, and the list was cleared.
  ASSERT_TRUE(zarnWriteFile(folder("lists") + "/empty.dsd", "; nothing\n"));
  EXPECT_EQ(manager.loadPublishList(windows(folder("lists") + "/empty.dsd").c_str(), 0, renamed), RTNONE);
  EXPECT_TRUE(manager.drawings().isEmpty());
  EXPECT_EQ(manager.loadPublishList(windows(folder("lists") + "/missing.dsd").c_str(), 0, renamed), RTNONE);
}

// Sections and keys another program keeps in a sheet list are saved again
// with the sheets and sections they stood in, each once, whatever the rows'
// order: a sheet's go with it (a removed sheet's with it), a list appended
// keeps the values already held. Values with blanks or quotes round them
// come back as they were.
TEST_F(Publish, ASheetListSavedAgainKeepsTheKeysAndSectionsOfOtherPrograms) {
  const std::wstring drawing = writeDrawing("a.dxf", {});
  const std::string drawingPath = zarnToUtf8(drawing);
  const std::string listPath = folder("lists") + "/other.dsd";
  // "SheetSetId", "Title", "MakerTarget" and "MakerOption" are keys the manager does not know,
  // "[PdfOptions]" is a whole foreign section, and "[Precision:Maker]" is a preset the list does
  // not select. B and C share a layout, so their foreign keys can be told apart only by sheet.
  ASSERT_TRUE(zarnWriteFile(listPath, "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n"
                                      "[DWF6Sheet:A]\nDWG=" + drawingPath + "\nLayout=Model\nSetup=\n"
                                      "SheetSetId=guid-a\nsetup=ignored twin\n"
                                      "[DWF6Sheet:B]\nDWG=" + drawingPath + "\nLayout=Layout1\nSetup=\n"
                                      "SheetSetId=guid-b\nTitle=\" Padded \"\n"
                                      "[DWF6Sheet:C]\nDWG=" + drawingPath + "\nLayout=Layout1\nSetup=\n"
                                      "SheetSetId=guid-c\n"
                                      "[Target]\nType=6\nDWF=set.pdf\nOUT=out\nPWD=\nMakerTarget=7\n"
                                      "[PdfOptions]\nIncludeHyperlinks=TRUE\nCreateBookmarks=FALSE\n"
                                      "[SheetSet Properties]\nIsSheetSet=FALSE\nMakerOption=on\n"
                                      "[Precision:Maker]\nUnitType=Metric\n"));
  PublishManager manager;
  int renamed = 0;
  ASSERT_EQ(manager.loadPublishList(windows(listPath).c_str(), 0, renamed), RTNORM);
  ASSERT_EQ(sheetNames(manager), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  // C goes; B before A.
  std::vector<PublishLayoutRecord*> order{manager.GetLayoutRecorder(0, 1), manager.GetLayoutRecorder(0, 0)};
  manager.deletePublishRecord(manager.GetLayoutRecorder(0, 2));
  const std::string savedPath = folder("lists") + "/again.dsd";
  ASSERT_EQ(manager.savePublishList(windows(savedPath).c_str(), order), RTNORM);
  std::string text = readAll(savedPath);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  // Cuts out one section from its header up to and including its last line end, stopping before
  // the next "[" at a line start. A missing section gives an empty text. It refers to "text" and
  // holds no copy, so it works on the new content after the file is read again below.
  const auto section = [&](const std::string& name) {
    const size_t at = text.find("[" + name + "]\n");
    if (at == std::string::npos) return std::string();
    const size_t end = text.find("\n[", at + 1);
    return text.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
  };
  const std::string a = section("DWF6Sheet:A"), b = section("DWF6Sheet:B");
  EXPECT_LT(text.find("[DWF6Sheet:B]"), text.find("[DWF6Sheet:A]")) << text;
  EXPECT_NE(a.find("\nSheetSetId=guid-a\n"), std::string::npos) << text;
  EXPECT_EQ(a.find("ignored twin"), std::string::npos) << "a key of this system's in another case is its own";
  EXPECT_NE(b.find("\nSheetSetId=guid-b\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("guid-c"), std::string::npos) << "the removed sheet's keys went with it";
  EXPECT_NE(section("Target").find("\nMakerTarget=7\n"), std::string::npos) << text;
  EXPECT_EQ(section("PdfOptions"), "[PdfOptions]\nIncludeHyperlinks=TRUE\nCreateBookmarks=FALSE\n") << text;
  EXPECT_NE(section("SheetSet Properties").find("\nMakerOption=on\n"), std::string::npos) << text;
  EXPECT_EQ(section("Precision:Maker"), "[Precision:Maker]\nUnitType=Metric\n") << "a preset not chosen";
  // First and last position agree when a key occurs once. The line break before "Type=" is needed,
  // or "UnitType=" would count as a second hit.
  for (const char* once : {"MakerTarget=", "IncludeHyperlinks=", "MakerOption=", "SheetSetId=guid-a", "\nType=",
                           "\nIsSheetSet="})
    EXPECT_EQ(text.find(once), text.rfind(once)) << once << " written twice\n" << text;

  PublishManager read;
  ASSERT_EQ(read.loadPublishList(windows(savedPath).c_str(), 0, renamed), RTNORM);
  ASSERT_EQ(sheetNames(read), (std::vector<std::wstring>{L"B", L"A"}));
  const PublishLayoutRecord* readB = read.GetLayoutRecorder(0, 0);
  // The foreign keys keep their order from the file. The quotes around the title are gone, and the
  // blanks they protected are still there.
  ASSERT_EQ(readB->foreignKeys.size(), 2u);
  EXPECT_EQ(readB->foreignKeys[1], std::make_pair(CString(L"Title"), CString(L" Padded ")));
  const std::string thirdPath = folder("lists") + "/third.dsd";
  ASSERT_EQ(read.savePublishList(windows(thirdPath).c_str()), RTNORM);
  // Compared byte for byte, carriage returns included: saving, loading and saving again must not
  // move, add or drop anything.
  EXPECT_EQ(readAll(thirdPath), readAll(savedPath)) << "saved again as it was read";

  // Appended, a list's values do not displace those the list holds.
  ASSERT_TRUE(zarnWriteFile(folder("lists") + "/more.dsd", "[PdfOptions]\nIncludeHyperlinks=FALSE\nLayers=1\n"));
  // This list has no sheets, yet it loads, because it has a section. "IncludeHyperlinks" stays
  // TRUE as already held, and the new key "Layers" joins the end of its section.
  ASSERT_EQ(read.loadPublishList(windows(folder("lists") + "/more.dsd").c_str(), 1, renamed), RTNORM);
  ASSERT_EQ(read.savePublishList(windows(savedPath).c_str()), RTNORM);
  text = readAll(savedPath);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  EXPECT_EQ(section("PdfOptions"), "[PdfOptions]\nIncludeHyperlinks=TRUE\nCreateBookmarks=FALSE\nLayers=1\n")
      << text;
}

// A sheet list whose drawing cannot be read when it is loaded (a drive not
// there) is saved again with the page setups its sheets named.
TEST_F(Publish, SheetsWhoseDrawingIsGoneKeepTheirPageSetupsWhenTheListIsSavedAgain) {
  const std::string listPath = folder("lists") + "/gone.dsd";
  ASSERT_TRUE(zarnWriteFile(listPath, "[DWF6Sheet:A]\nDWG=C:\\nowhere\\gone.dxf\nLayout=Layout1\nSetup=Ink\n"
                                      "[DWF6Sheet:B]\nDWG=C:\\nowhere\\gone.dxf\nLayout=Layout2\nSetup=ink\n"
                                      "[DWF6Sheet:C]\nDWG=C:\\nowhere\\gone.dxf\nLayout=Model\nSetup=\n"));
  PublishManager manager;
  int renamed = 0;
  ASSERT_EQ(manager.loadPublishList(windows(listPath).c_str(), 0, renamed), RTNORM);
  ASSERT_EQ(manager.drawings().length(), 1u);
  // "Ink" and "ink" are taken as one page setup under the first spelling, so sheet B is saved with
  // "Setup=Ink" below. Since the drawing cannot be read, the entry is made from the name in the
  // list.
  EXPECT_EQ(manager.drawings()[0]->pageSetups().length(), 1u) << "one page setup, named by two sheets";
  for (int sheet = 0; sheet < 3; ++sheet)
    EXPECT_EQ(manager.GetLayoutRecorder(0, sheet)->errorStatus(), PublishLayoutRecord::kRecordDrawingNotFound);
  const std::string againPath = folder("lists") + "/again.dsd";
  ASSERT_EQ(manager.savePublishList(windows(againPath).c_str()), RTNORM);
  std::string text = readAll(againPath);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  EXPECT_NE(text.find("[DWF6Sheet:A]\nDWG=C:\\nowhere\\gone.dxf\nLayout=Layout1\nSetup=Ink\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("Layout=Layout2\nSetup=Ink\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Layout=Model\nSetup=\n"), std::string::npos) << text;

  PublishManager read;
  ASSERT_EQ(read.loadPublishList(windows(againPath).c_str(), 0, renamed), RTNORM);
  ASSERT_NE(read.GetLayoutRecorder(0, 1)->chosenPageSetup, nullptr);
  EXPECT_EQ(read.GetLayoutRecorder(0, 1)->chosenPageSetup->pageSetupName, OdString(L"Ink"));
  // An empty "Setup" must stay empty: no page setup may be invented for a sheet that named none.
  EXPECT_EQ(read.GetLayoutRecorder(0, 2)->chosenPageSetup, nullptr);
}

// Numbers typed into a sheet list by hand, past what an integer holds.
TEST_F(Publish, NumbersPastTheIntegersInASheetListReadWithoutOverflow) {
  const std::string listPath = folder("lists") + "/numbers.dsd";
  // 26 digits, past 64 bits as well, so a wider integer type would not be enough. It is used with
  // and without a minus sign to reach both ends.
  const std::string huge = "99999999999999999999999999";
  ASSERT_TRUE(zarnWriteFile(listPath, "[DWF6Version]\nVer=" + huge + "\n[DWF6MinorVersion]\nMinorVer=-" + huge +
                                          "\n[DWF6Sheet:A]\nDWG=C:\\nowhere\\a.dxf\nLayout=Model\n"
                                          "[Target]\nType=" + huge + "\n[SheetSet Properties]\nNoOfCopies=" + huge +
                                          "\nJobID=-" + huge + "\n"));
  PublishManager manager;
  int renamed = 0;
  ASSERT_EQ(manager.loadPublishList(windows(listPath).c_str(), 0, renamed), RTNORM);
  EXPECT_EQ(sheetNames(manager), std::vector<std::wstring>{L"A"});
  // The oversized type is treated like any other unknown number and falls back to the page setup's
  // device.
  EXPECT_EQ(manager.publishType, PublishManager::kPublishPageSetupDevice);
}

TEST_F(Publish, ASheetListThatCannotBeWrittenLeavesTheOldFile) {
  const std::wstring drawing = writeDrawing("a.dxf", {});
  PublishManager manager;
  ASSERT_EQ(manager.addPublishDrawing(drawing.c_str(), 0), RTNORM);
  const std::string listPath = folder("lists") + "/job.dsd";
  ASSERT_TRUE(zarnWriteFile(listPath, "[DWF6Version]\nVer=1\n"));
  // The new content is written to a file of its own and then renamed over the list. When the
  // rename fails, the old list must be intact and the manager must still count as unsaved.
  zarnFailNextFileRename(ERROR_ACCESS_DENIED);
  EXPECT_EQ(manager.savePublishList(windows(listPath).c_str()), RTERROR);
  EXPECT_EQ(readAll(listPath), "[DWF6Version]\nVer=1\n");
  EXPECT_EQ(manager.isSaved(), 0);
  // Now the writing itself fails, before there is anything to rename.
  zarnFailFileWriteAfter(0);
  EXPECT_EQ(manager.savePublishList(windows(listPath).c_str()), RTERROR);
  EXPECT_EQ(readAll(listPath), "[DWF6Version]\nVer=1\n");
  // Counts the entries of the folder after both failures: just the old list. This has to run
  // before the locked list is created in the same folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder("lists")), std::filesystem::directory_iterator()), 1)
      << "no new file left behind";
  // Saving does not create folders that are missing; it reports the failure.
  EXPECT_EQ(manager.savePublishList(windows(folder("lists") + "/nofolder/x/job.dsd").c_str()), RTERROR);

  // A read-only list is not replaced, as Windows keeps it.
  const std::string lockedPath = folder("lists") + "/locked list.dsd";
  ASSERT_TRUE(zarnWriteFile(lockedPath, "[DWF6Version]\nVer=1\n"));
  // On POSIX systems a rename can replace a read-only file, since only the rights of the folder
  // count. The save therefore has to look at the file's own permissions and refuse by itself.
  std::filesystem::permissions(lockedPath, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  EXPECT_EQ(manager.savePublishList(windows(lockedPath).c_str()), RTERROR);
  EXPECT_EQ(readAll(lockedPath), "[DWF6Version]\nVer=1\n");
  EXPECT_FALSE(std::filesystem::exists(lockedPath + ".new"));
  EXPECT_EQ(manager.isSaved(), 0);
}


TEST_F(Publish, SavingAListLeavesAUserFileNamedLikeANewListAlone) {
  const std::wstring drawing = writeDrawing("a.dxf", {});
  PublishManager manager;
  ASSERT_EQ(manager.addPublishDrawing(drawing.c_str(), 0), RTNORM);
  const std::string listPath = folder("own") + "/job.dsd";
  // The user's files sit where a temporary file would most likely go. The save has to find a free
  // name for its own and must neither overwrite nor remove these two.
  for (const char* suffix : {".new", ".writing"}) ASSERT_TRUE(zarnWriteFile(listPath + suffix, "the user's own"));
  ASSERT_EQ(manager.savePublishList(windows(listPath).c_str()), RTNORM);
  for (const char* suffix : {".new", ".writing"}) EXPECT_EQ(readAll(listPath + suffix), "the user's own") << suffix;
  EXPECT_NE(readAll(listPath).find("[DWF6Version]"), std::string::npos);
}

TEST_F(Publish, SheetNamesThatProfileFilesCannotHoldAsTheyAreComeBackWhole) {
  // A drawing file named with brackets gives sheet names with a "]", which
  // would end a section header early; a trailing blank would be dropped.
  const std::wstring drawing = writeDrawing("plan [rev2].dxf", {});
  PublishManager manager;
  manager.addNamePrefix = 1;
  ASSERT_EQ(manager.addPublishDrawing(drawing.c_str(), 0), RTNORM);
  const std::vector<std::wstring> names{L"plan [rev2]-模型", L"plan [rev2]-Layout1"};
  ASSERT_EQ(sheetNames(manager), names);
  // The second name holds the plain characters \U+0041, which look like a coded "A". It must come
  // back as typed and not as "aAb", so the escaping has to cover texts that already look escaped.
  const std::vector<std::pair<const wchar_t*, const wchar_t*>> renamed{{L"trailing ", L"Model"},
                                                                       {L"a\\U+0041b", L"Model"}};
  for (const auto& [sheetName, layoutName] : renamed)
    ASSERT_EQ(manager.addPublishDrawingLayout(drawing.c_str(), layoutName, sheetName, 1), RTNORM);
  const std::string listPath = folder("lists") + "/brackets.dsd";
  ASSERT_EQ(manager.savePublishList(windows(listPath).c_str()), RTNORM);

  PublishManager read;
  int nameChanged = 0;
  ASSERT_EQ(read.loadPublishList(windows(listPath).c_str(), 0, nameChanged), RTNORM);
  EXPECT_EQ(nameChanged, 0);
  EXPECT_EQ(sheetNames(read), sheetNames(manager));
  ASSERT_EQ(read.drawings().length(), 1u);
  EXPECT_EQ(read.GetLayoutRecorder(0, 1)->layout.layoutName, OdString(L"Layout1"));
  EXPECT_EQ(read.GetLayoutRecorder(0, 1)->errorStatus(), PublishLayoutRecord::kRecordOk);
}


TEST_F(Publish, OptionTextsWithBlanksOrQuotesAroundThemComeBackAsTheyWere) {
  PublishManager manager;
  // Windows profile functions drop blanks around a value and one pair of matching quotes, single
  // or double. These texts would lose characters if they were written plainly.
  manager.password = L" two words ";
  manager.sheetSetName = L"\"Set\"";
  manager.selectionSetName = L"'a'";
  manager.outputFolder = L"C:\\out\\";
  // This name becomes part of a section header, where its "]" would end the header early. The
  // value 0.25 below is found again only if writing and reading escape the name in the same way.
  manager.currentPrecisionName = L"Plans [A]";
  manager.currentPrecision.desiredPrecision = 0.25;
  const std::string listPath = folder("lists") + "/texts.dsd";
  ASSERT_EQ(manager.savePublishList(windows(listPath).c_str()), RTNORM);
  PublishManager read;
  int nameChanged = 0;
  ASSERT_EQ(read.loadPublishList(windows(listPath).c_str(), 0, nameChanged), RTNORM);
  EXPECT_EQ(read.password, manager.password);
  EXPECT_EQ(read.sheetSetName, manager.sheetSetName);
  EXPECT_EQ(read.selectionSetName, manager.selectionSetName);
  EXPECT_EQ(read.outputFolder, manager.outputFolder);
  EXPECT_EQ(read.currentPrecisionName, manager.currentPrecisionName);
  EXPECT_EQ(read.currentPrecision.desiredPrecision, 0.25) << "its section found under the escaped name";
}

TEST_F(Publish, LongPathsNamesAndTextsInASheetListComeBackWhole) {
  // Paths here run past the 260 characters of older systems.
  const std::string deep = deepFolder(folder("drawings"), 400);
  const std::wstring drawing = writeDrawing(deep + "/plan.dxf", {});
  const std::wstring setups = writeDrawing(deep + "/setups.dxf", {});
  ASSERT_GT(drawing.size(), 400u);
  PublishManager manager;
  ASSERT_EQ(manager.addPublishDrawing(drawing.c_str(), 0), RTNORM);
  // The ending " end" makes a cut visible wherever it falls, and the Chinese start shows up
  // lengths counted in bytes.
  const std::wstring sheetName = L"总平面图 " + std::wstring(300, L'x') + L" end";
  ASSERT_EQ(manager.addPublishDrawingLayout(drawing.c_str(), L"Layout1", sheetName.c_str(), 1), RTNORM);
  ASSERT_EQ(manager.loadInputSettings(setups.c_str()), RTNORM);
  // Sheet 2 is the one with the long name, after the model and Layout1 of the drawing. Its "Setup"
  // value joins the page setup's name and a path of over 400 characters in one line.
  manager.GetLayoutRecorder(0, 2)->setPlotSetting(manager.getPlotsettingsByName(L"Draft"));
  // 3 + 150 + 250 + 4 = 407 characters. Each field gets an ending of its own, so a value that is
  // cut or ends up under another key does not match.
  const CString longText = CString(L"C:\\") + CString(L'文', 150) + CString(L'y', 250) + L"\\end";
  manager.outputFolder = longText;
  manager.sheetSetName = longText + L" set";
  manager.logFilePath = longText + L".log";
  manager.blockTemplateFile = longText + L".dxb";
  manager.password = longText + L" word";
  manager.currentPrecisionName = L"Fine";
  manager.currentPrecision.description = (longText + L" description").GetString();
  const std::string listPath = folder("lists") + "/long.dsd";
  ASSERT_EQ(manager.savePublishList(windows(listPath).c_str()), RTNORM);

  PublishManager read;
  int nameChanged = 0;
  ASSERT_EQ(read.loadPublishList(windows(listPath).c_str(), 0, nameChanged), RTNORM);
  EXPECT_EQ(sheetNames(read), sheetNames(manager));
  ASSERT_EQ(read.drawings().length(), 1u);
  EXPECT_EQ(std::wstring(read.drawings()[0]->path.c_str()), drawing);
  const PublishLayoutRecord* sheet = read.GetLayoutRecorder(0, 2);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->errorStatus(), PublishLayoutRecord::kRecordOk) << "the drawing was found at its whole path";
  ASSERT_EQ(read.externalPageSetups().length(), 1u);
  EXPECT_EQ(sheet->chosenPageSetup, read.externalPageSetups()[0]);
  EXPECT_EQ(std::wstring(read.externalPageSetups()[0]->drawingFileName.c_str()), setups);
  EXPECT_EQ(read.externalPageSetups()[0]->status, 0) << "the page setup's drawing was read at its whole path";
  EXPECT_EQ(read.outputFolder, manager.outputFolder);
  EXPECT_EQ(read.sheetSetName, manager.sheetSetName);
  EXPECT_EQ(read.logFilePath, manager.logFilePath);
  EXPECT_EQ(read.blockTemplateFile, manager.blockTemplateFile);
  EXPECT_EQ(read.password, manager.password);
  EXPECT_EQ(std::wstring(read.currentPrecision.description.c_str()),
            std::wstring(manager.currentPrecision.description.c_str()));
}

}  // namespace

namespace {

// A sheet list as hand edits and other programs leave it: sections and
// keys in another order, blanks around '=' and after values, comments,
// an empty section, flags in lower case, a Chinese sheet name; then the
// same text with Windows line ends, behind a UTF-8 mark, and as UTF-16.
TEST_F(Publish, ASheetListEditedByHandReadsAlikeInEveryEncoding) {
  // The sheet comes before the version section, and the target before the sheet, so loading may
  // not rely on the order of sections. The drawing does not exist, which keeps the test to the
  // parsing of the list.
  const std::wstring text =
      L"; edited by hand\n"
      L"[SheetSet Properties]\n"
      L"NoOfCopies = 3  \n"
      L"ViewFile=true\n"
      L"SheetSet Name=  总图  \n"
      L"[Target]\n"
      L"OUT = C:\\out\\ \n"
      L"Type=6\n"
      L"[Empty]\n"
      L"[DWF6Sheet:总平面-模型]\n"
      L"Layout = Model\n"
      L"DWG = C:\\nowhere\\总平面.dxf\t\n"
      L"[DWF6Version]\n"
      L"Ver=1\n";
  // Puts a carriage return before each line break; the other characters are copied unchanged.
  std::wstring crlf;
  for (wchar_t c : text) crlf += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
  // The marks are the byte order marks of UTF-8 and of little-endian UTF-16. The first case has no
  // mark and bare line breaks, the second differs from it only in the line ends.
  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"utf8", zarnToUtf8(text)},
      {"utf8-crlf", zarnToUtf8(crlf)},
      {"utf8-mark", "\xEF\xBB\xBF" + zarnToUtf8(crlf)},
      {"utf16", std::string("\xFF\xFE", 2) + zarnToUtf16Le(crlf)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case writes over the same path, so the load also has to notice that a file it has just
    // read has changed.
    const std::string listPath = folder("lists") + "/edited.dsd";
    ASSERT_TRUE(zarnWriteFile(listPath, c.bytes));
    PublishManager manager;
    int renamed = 0;
    ASSERT_EQ(manager.loadPublishList(windows(listPath).c_str(), 0, renamed), RTNORM);
    EXPECT_EQ(sheetNames(manager), std::vector<std::wstring>{L"总平面-模型"});
    ASSERT_EQ(manager.drawings().length(), 1u);
    // The blank after "=" and the tab at the end are not part of the path.
    EXPECT_EQ(manager.drawings()[0]->path, OdString(L"C:\\nowhere\\总平面.dxf"));
    EXPECT_EQ(manager.GetLayoutRecorder(0, 0)->layout.modelType, 1);
    EXPECT_EQ(manager.noOfCopies, 3);
    EXPECT_EQ(manager.viewFile, 1);
    EXPECT_EQ(manager.sheetSetName, CString(L"总图"));
    // The blank behind the last backslash is dropped, but the backslash stays and does not join
    // the next line.
    EXPECT_EQ(manager.outputFolder, CString(L"C:\\out\\"));
    EXPECT_EQ(readAll(listPath), c.bytes) << "reading changes nothing on disk";
  }
}

}  // namespace
