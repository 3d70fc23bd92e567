// Page setups of open drawings: records filled from them and written back,
// copies between drawings, lookups, renaming and removing in one
// transaction, views, visual styles and plot style names carried over.
#include "PrintcoreTestSupport.h"

#include <printcore/publish/PageSetups.h>

#include <drawing/DbDictionary.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlaceHolder.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbVisualStyle.h>
#include <drawing/ResBuf.h>

namespace {

using namespace PlotUtility;

// The fixture adds a second drawing to the one the tests know as `db`, so copies can be tried both
// within one drawing and across two. The add helpers hand back ids, not open objects: their smart
// pointers close what they opened on return, and a test can then open the same object in whatever
// mode it needs.
class PageSetups : public PrintcoreTest {
 protected:
  void SetUp() override {
    PrintcoreTest::SetUp();
    other = oddbHostApplicationServices()->createDatabase(true);
  }
  void TearDown() override {
    // Counted before the drawing is let go. The smart pointers local to a test body are gone by
    // now, so a count above zero points to an object that the tested code, or a raw pointer,
    // failed to close.
    EXPECT_EQ(other->numOpenObjects(), 0) << "an object of the other drawing was left open";
    other = nullptr;
    PrintcoreTest::TearDown();
  }

  // This validator writes values as they are given, which lets a test store a paper width of 0 as
  // a broken page setup.
  static OdDbPlotSettingsValidatorDirect* direct() { return oddbPlotSettingsValidatorDirect(); }

  // A page setup on "Zarn Office" A3 in the drawing.
  static OdDbObjectId addPageSetup(OdDbDatabase* database, const wchar_t* name, double width = 420,
                                   double height = 297) {
    OdDbPlotSettingsPtr setup = OdDbPlotSettings::createObject();
    setup->setPlotSettingsName(name);
    direct()->setPlotCfgName(setup.get(), L"Zarn Office", L"A3");
    // Size and margins are written after device and media, so the values given here are the last
    // ones set.
    direct()->setPlotPaperSize(setup.get(), width, height);
    direct()->setPlotPaperMargins(setup.get(), 5, 6, 7, 8);
    OdDbDictionaryPtr setups = database->getPlotSettingsDictionaryId().safeOpenObject(OdDb::kForWrite);
    // The name is stored twice, as the key in the dictionary and inside the object. Code that
    // renames a page setup has to change both.
    return setups->setAt(name, setup);
  }
  // A paper space layout naming the page setup.
  static OdDbObjectId addLayout(OdDbDatabase* database, const wchar_t* name, const wchar_t* pageSetup) {
    OdDbObjectId id;
    // EXPECT rather than ASSERT, because an ASSERT macro returns without a value and cannot be
    // used in a function that returns an id.
    EXPECT_EQ(OdDbLayoutManager::createLayout(database, name, &id), eOk);
    OdDbLayoutPtr layout = id.safeOpenObject(OdDb::kForWrite);
    // A layout refers to its page setup by plain text. Nothing here requires a page setup of that
    // name to exist, and several tests rely on that.
    layout->setPlotSettingsName(pageSetup);
    return id;
  }
  static OdString pageSetupOf(const OdDbObjectId& layoutId) {
    OdDbLayoutPtr layout = layoutId.safeOpenObject();
    return layout->getPlotSettingsName();
  }
  static OdString nameOf(const OdDbObjectId& pageSetupId) {
    OdDbPlotSettingsPtr setup = pageSetupId.safeOpenObject();
    return setup->getPlotSettingsName();
  }

  OdDbDatabasePtr other;
};

// ---- records ----

TEST_F(PageSetups, AViewPlotIntoAnotherDrawingKeepsTheTargetsTypeAndView) {
  const OdDbObjectId sourceId = addPageSetup(db, L"Views");
  {
    // The block closes the source after writing; it is opened again for reading below, which an
    // object still open for write would refuse.
    OdDbPlotSettingsPtr source = sourceId.safeOpenObject(OdDb::kForWrite);
    direct()->setPlotViewName(source.get(), L"North");
    direct()->setPlotType(source.get(), OdDbPlotSettings::kView);
  }
  const OdDbObjectId targetId = addPageSetup(other, L"Target");
  {
    OdDbPlotSettingsPtr target = targetId.safeOpenObject(OdDb::kForWrite);
    // Extents is set so that the check below can tell a type that was kept from the view type of
    // the source.
    direct()->setPlotType(target.get(), OdDbPlotSettings::kExtents);
    OdDbPlotSettingsPtr source = sourceId.safeOpenObject();
    // A view name means something only beside the view table of its own drawing. Across drawings
    // the type and view of the target therefore stay, while the rest, including the page setup
    // name, is taken over: "Target" becomes "Views".
    EXPECT_EQ(copyPlotSettingObj(source.get(), target.get()), eOk);
    EXPECT_EQ(target->plotType(), OdDbPlotSettings::kExtents);
    EXPECT_TRUE(target->getPlotViewName().isEmpty());
    EXPECT_EQ(target->getPlotSettingsName(), OdString(L"Views"));
  }
  const OdDbObjectId sameId = addPageSetup(db, L"Same");
  OdDbPlotSettingsPtr same = sameId.safeOpenObject(OdDb::kForWrite);
  OdDbPlotSettingsPtr source = sourceId.safeOpenObject();
  EXPECT_EQ(copyPlotSettingObj(source.get(), same.get()), eOk);
  EXPECT_EQ(same->plotType(), OdDbPlotSettings::kView) << "within one drawing the view goes along";
  EXPECT_EQ(same->getPlotViewName(), OdString(L"North"));
}

// The first three values after the name are what the test feeds in; the last three are what the
// filled record must hold.
struct ScaleCase {
  const char* name;
  OdDbPlotSettings::PlotType plotType;
  OdDbPlotSettings::StdScaleType scaleType;
  // Passed as the last argument of the copy. When set, a standard scale other than scale to fit is
  // turned into a custom fraction, so 1:50 arrives as 1 over 50.
  bool rewrite;
  int32_t useStandardScale;
  double numerator;
  double denominator;
};

class RecordScale : public PageSetups, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RecordScale, AStandardScaleStaysOnlyForScaleToFit) {
  const ScaleCase& c = GetParam();
  OdDbPlotSettingsPtr setup = OdDbPlotSettings::createObject();
  direct()->setPlotType(setup.get(), c.plotType);
  // The custom scale 1:3 matches none of the standard scales used in the cases. Finding 1 and 3 in
  // the record shows the custom scale was carried over untouched; other numbers show it was worked
  // out from the standard scale.
  direct()->setCustomPrintScale(setup.get(), 1, 3);
  direct()->setStdScaleType(setup.get(), c.scaleType);
  direct()->setUseStandardScale(setup.get(), true);
  PlotSettings record;
  ASSERT_EQ(copyPlotSettingObj(setup.get(), record, c.rewrite), eOk);
  EXPECT_EQ(record.useStandardScale, c.useStandardScale);
  EXPECT_DOUBLE_EQ(record.customScaleNumerator, c.numerator);
  EXPECT_DOUBLE_EQ(record.customScaleDenominator, c.denominator);
}

// Two to one becomes 1 over 0.5, so the numerator stays 1 and the denominator carries the ratio.
// The layout case differs from the first one in both plot type and rewrite flag. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Scales, RecordScale,
    ::testing::Values(ScaleCase{"ScaleToFitKept", OdDbPlotSettings::kExtents, OdDbPlotSettings::kScaleToFit, true, 1, 1, 3},
                      ScaleCase{"ScaleToFitOfALayoutCleared", OdDbPlotSettings::kLayout, OdDbPlotSettings::kScaleToFit,
                                false, 0, 1, 3},
                      ScaleCase{"OneToFiftyCleared", OdDbPlotSettings::kExtents, OdDbPlotSettings::k1_50, false, 0, 1, 3},
                      ScaleCase{"OneToFiftyRewritten", OdDbPlotSettings::kExtents, OdDbPlotSettings::k1_50, true, 0, 1,
                                50},
                      ScaleCase{"TwoToOneRewritten", OdDbPlotSettings::kExtents, OdDbPlotSettings::k2_1, true, 0, 1,
                                0.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageSetups, CaptionsTravelUnlessTheSecondSaysNone) {
  OdDbPlotSettingsPtr setup = OdDbPlotSettings::createObject();
  setPlotsettingsXdataOfPlot(setup.get(), L"Zarn Office", L"A3", L"n/a", L"pick a device");
  CString device, paper, notApplicable, message;
  EXPECT_TRUE(getPlotsettingsXdataOfPlot(setup.get(), device, paper, notApplicable, message));
  EXPECT_EQ(std::vector<CString>({device, paper, notApplicable, message}),
            std::vector<CString>({L"Zarn Office", L"A3", L"n/a", L"pick a device"}));

  // "NONE" as the second text replaces all four captions with the defaults, including the device
  // name and the message that were passed in.
  setPlotsettingsXdataOfPlot(setup.get(), L"Zarn Office", L"NONE", L"n/a", L"pick a device");
  EXPECT_TRUE(getPlotsettingsXdataOfPlot(setup.get(), device, paper, notApplicable, message));
  EXPECT_EQ(std::vector<CString>({device, paper, notApplicable, message}),
            std::vector<CString>({L"无", L"无", L"不可用", L"在选择新的绘图仪配置名称之前,不能打印该布局。"}));

  setPlotsettingsXdataOfPlot(setup.get(), L"", L"ignored", L"ignored", L"ignored");
  // Reads the stored data directly instead of through the getter, which shows that the defaults
  // are in the object itself. The first buffer holds the application name, so the first caption is
  // in the next one.
  resbuf* stored = setup->xData(L"ACAD_PSEXT");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(CString(stored->rbnext->resval.rstring), CString(L"无")) << "an empty first text writes the defaults";
  // The chain returned by xData belongs to the caller and has to be released.
  odutRelRb(stored);

  // Four texts and a number are followed by one text too many, "e". The final 0 is not data; it
  // ends the argument list of odutBuildList.
  resbuf* longer = odutBuildList(1001, L"ACAD_PSEXT", 1000, L"a", 1000, L"b", 1000, L"c", 1000, L"d", 1070, 0, 1000,
                                 L"e", 0);
  ASSERT_EQ(setup->setXData(longer), eOk);
  odutRelRb(longer);
  // Set to a value of its own so that the check below can see a refused read still overwriting the
  // output with the default.
  device = L"x";
  EXPECT_FALSE(getPlotsettingsXdataOfPlot(setup.get(), device, paper, notApplicable, message)) << "not the exact form";
  EXPECT_EQ(device, CString(L"无"));
}

TEST_F(PageSetups, ARawCopyTakesTheShadePlotObjectOnlyWhenFull) {
  PlotSettings source, target;
  source.deviceName = L"Zarn Office";
  // Model space and paper space serve here simply as two different valid ids, so that it is clear
  // whose id the target ends up with.
  source.shadePlotId = db->getModelSpaceId();
  source.carriedFlag = 1;
  const OdDbObjectId kept = db->getPaperSpaceId();
  target.shadePlotId = kept;
  // Without the full flag the target keeps its own shade plot id and its carried flag stays 0,
  // though the source has 1. The full copy further down takes both.
  EXPECT_EQ(copyRawPlotSettingObj(source, target, false), eOk);
  EXPECT_EQ(target.deviceName, OdString(L"Zarn Office"));
  EXPECT_EQ(target.shadePlotId, kept);
  EXPECT_EQ(target.carriedFlag, 0);
  EXPECT_EQ(copyRawPlotSettingObj(source, target, true), eOk);
  EXPECT_EQ(target.shadePlotId, db->getModelSpaceId());
  EXPECT_EQ(target.carriedFlag, 1);
}

TEST_F(PageSetups, ARecordInInchesTurnsTheImageOriginBeforeTheUnits) {
  OdDbPlotSettingsPtr setup = OdDbPlotSettings::createObject();
  // The object starts in millimeters and the record is in inches, so the origin of 1 and 2 has to
  // be multiplied by 25.4. The results 25.4 and 50.8 stay as they are when the units are switched
  // to inches afterwards.
  direct()->setPlotPaperUnits(setup.get(), OdDbPlotSettings::kMillimeters);
  PlotSettings record;
  record.deviceName = L"None";
  record.paperUnits = 0;
  record.paperImageOriginX = 1;
  record.paperImageOriginY = 2;
  EXPECT_EQ(copyPlotSettingObj(record, setup.get()), eOk);
  double x = 0, y = 0;
  setup->getPaperImageOrigin(x, y);
  EXPECT_DOUBLE_EQ(x, 25.4);
  EXPECT_DOUBLE_EQ(y, 50.8);
  EXPECT_EQ(setup->plotPaperUnits(), OdDbPlotSettings::kInches);
}

TEST_F(PageSetups, WritingARecordAnswersTheFirstRefusalAndRunsTheRest) {
  OdDbPlotSettingsPtr setup = OdDbPlotSettings::createObject();
  PlotSettings record;
  record.deviceName = L"None";
  // Rotations run from 0 to 3, so 7 is refused, and the zero denominator below is no valid scale
  // either. A refusal does not stop the remaining steps, so a caller that gets an error holds an
  // object that is partly written.
  record.plotRotation = 7;
  record.plotHidden = 1;
  record.showPlotStyles = 1;
  record.customScaleDenominator = 0;
  EXPECT_EQ(copyPlotSettingObj(record, setup.get()), eInvalidInput);
  EXPECT_TRUE(setup->plotHidden()) << "the later steps ran";
  EXPECT_TRUE(setup->showPlotStyles());
}

TEST_F(PageSetups, APaperOfNoWidthIsRepairedInTheDrawing) {
  const OdDbObjectId id = addPageSetup(db, L"Broken", 0, 297);
  PlotSettings record;
  // Filling a record from an id can change the drawing: a width of 0 makes the copy write device
  // "none" and a paper of 210 by 297 into the object as well as the record. The left margin
  // becomes 7.5 in place of the 5 set by addPageSetup.
  ASSERT_EQ(copyPlotSettingObj(id, record, false), eOk);
  EXPECT_EQ(record.status, 0);
  EXPECT_EQ(record.deviceName, OdString(L"none"));
  EXPECT_EQ(record.paperWidth, 210);
  EXPECT_EQ(record.leftMargin, 7.5);
  OdDbPlotSettingsPtr setup = id.safeOpenObject();
  EXPECT_EQ(setup->getPlotCfgName(), OdString(L"none"));
  double width = 0, height = 0;
  setup->getPlotPaperSize(width, height);
  EXPECT_EQ(width, 210);
  EXPECT_EQ(height, 297);
}

TEST_F(PageSetups, ALayoutRecordAndTheIdsThatCannotBeFilled) {
  const OdDbObjectId layoutId = addLayout(db, L"Sheet A", L"");
  PlotLayout record;
  ASSERT_EQ(copyLayoutObj(layoutId, record, false), eOk);
  EXPECT_EQ(record.layoutName, OdString(L"Sheet A"));
  // The temporary smart pointer closes the layout at the end of this statement, so it is not left
  // open for the calls that follow.
  EXPECT_EQ(record.blockId, OdDbLayoutPtr(layoutId.safeOpenObject())->getBlockTableRecordId());
  EXPECT_EQ(record.modelType, 0);

  PlotLayout model;
  ASSERT_EQ(getLayoutByName(db, L"Model", model), eOk);
  EXPECT_EQ(model.modelType, 1);
  EXPECT_EQ(model.status, 0);

  PlotLayout missing;
  EXPECT_EQ(getLayoutByName(db, L"Nowhere", missing), eKeyNotFound);
  // Status 3 marks a record that could not be filled, against 0 for a good one. The name asked for
  // is still entered, so the record tells which layout was missing.
  EXPECT_EQ(missing.status, 3);
  EXPECT_EQ(missing.layoutName, OdString(L"Nowhere"));
  PlotSettings wrong;
  EXPECT_EQ(copyPlotSettingObj(OdDbObjectId(), wrong, false), eNullObjectId);
  EXPECT_EQ(wrong.status, 3);
}

// ---- lookups and lists ----

TEST_F(PageSetups, LayoutsByPageSetupName) {
  const OdDbObjectId a = addLayout(db, L"Sheet A", L"Shop");
  addLayout(db, L"Sheet B", L"Other");
  const OdDbObjectId c = addLayout(db, L"Sheet C", L"SHOP");
  OdDbObjectIdArray found;
  // Names are compared without regard to case, so "shop" finds both "Shop" and "SHOP".
  EXPECT_EQ(getLayoutsByPsName(db, L"shop", found), eOk);
  EXPECT_EQ(found.size(), 2u);
  EXPECT_TRUE(found.contains(a) && found.contains(c));

  OdDbObjectIdArray none;
  EXPECT_EQ(getLayoutsByPsName(db, L"Nobody", none), eKeyNotFound);
  // Found ids are added to the array, and the answer depends on whether the array is empty at the
  // end. The two ids from the first search are still in it, hence eOk with no match. A caller that
  // wants to know about this search must pass an empty array.
  EXPECT_EQ(getLayoutsByPsName(db, L"Nobody", found), eOk) << "the output was not empty";
  EXPECT_EQ(getLayoutsByPsName(nullptr, L"Shop", none), eInvalidInput);

  OdArray<OdString> names;
  ASSERT_EQ(getLayoutName(found, names), eOk);
  EXPECT_EQ(names.size(), 2u);
  OdDbObjectIdArray models;
  // True asks for the model layouts, of which a drawing has one; the paper space layouts added
  // above are left out.
  ASSERT_EQ(getLayOutIDfrommodeltype(db, true, models), eOk);
  EXPECT_EQ(models.size(), 1u);
}

TEST_F(PageSetups, WhatKindOfObjectAnIdIs) {
  const OdDbObjectId setup = addPageSetup(db, L"Shop");
  const OdDbObjectId layout = addLayout(db, L"Sheet A", L"");
  // Starts as true so that the false below must have been written by the call.
  bool answer = true;
  // The layout class derives from plot settings, so a test for kinship would say yes here. The
  // function compares the exact class.
  EXPECT_EQ(getIsPlotSettings(layout, answer), eOk);
  EXPECT_FALSE(answer) << "a layout is not exactly plot settings";
  EXPECT_EQ(getIsLayout(layout, answer), eOk);
  EXPECT_TRUE(answer);
  EXPECT_EQ(getIsPlotSettings(setup, answer), eOk);
  EXPECT_TRUE(answer);
  // A null id is an error, yet the answer is still reset; it was true from the call before.
  EXPECT_EQ(getIsLayout(OdDbObjectId(), answer), eInvalidInput);
  EXPECT_FALSE(answer);
}

// ---- renaming and removing ----

class RefusedCharacter : public PageSetups, public ::testing::WithParamInterface<wchar_t> {};

// Each run puts one character into the middle of an otherwise good name, such as "Shop<2". The
// check by isValidName and the refusal by the rename must agree.
TEST_P(RefusedCharacter, RenamingRefusesItAndChangesNothing) {
  const OdDbObjectId id = addPageSetup(db, L"Shop");
  const std::wstring name = std::wstring(L"Shop") + GetParam() + L"2";
  EXPECT_FALSE(isValidName(name.c_str()));
  EXPECT_EQ(renamePlotSettings(id, name.c_str(), true), eInvalidInput);
  EXPECT_EQ(nameOf(id), OdString(L"Shop"));
}

// Test names may hold only letters, digits and underscores, so each case is named by its character
// code: '<' becomes Code60.
INSTANTIATE_TEST_SUITE_P(Names, RefusedCharacter,
                         ::testing::Values(L'\\', L'<', L'>', L'/', L'"', L':', L';', L'?', L'*', L'|', L',', L'=',
                                           L'`'),
                         [](const auto& info) { return "Code" + std::to_string(static_cast<int>(info.param)); });

// Looking a name up in a drawing without page setups makes no dictionary
// for them (which would mark the drawing changed).
TEST_F(PageSetups, ALookUpInADrawingWithoutPageSetupsAddsNothing) {
  // False asks for the id without creating the dictionary, so the check does not cause what it
  // looks for.
  ASSERT_TRUE(db->getPlotSettingsDictionaryId(false).isNull());
  OdDbObjectId found;
  EXPECT_EQ(getPlotSettingByName(db, L"Shop", found), eKeyNotFound);
  EXPECT_EQ(getPlotSettingsByKey(db, L"Shop", found), eKeyNotFound);
  EXPECT_TRUE(db->getPlotSettingsDictionaryId(false).isNull());
  // Makes the next open in this drawing fail with the given code, which the lookup must pass on
  // instead of answering eKeyNotFound.
  db->failNextOpen(eWasErased);
  EXPECT_EQ(getPlotSettingByName(db, L"Shop", found), eWasErased) << "a failed open is not a missing name";
}

TEST_F(PageSetups, RenamingFollowsIntoTheLayoutsAndTheDictionary) {
  const OdDbObjectId id = addPageSetup(db, L"Shop");
  addPageSetup(db, L"Taken");
  // Written in lower case on purpose: the rename has to find the layouts that use "Shop" whatever
  // the case of their text.
  const OdDbObjectId layout = addLayout(db, L"Sheet A", L"shop");
  // The new name is already a key in the dictionary, and the rename must not replace that other
  // page setup.
  EXPECT_EQ(renamePlotSettings(id, L"Taken", true), eDuplicateKey);
  EXPECT_EQ(renamePlotSettings(id, L"", true), eInvalidInput);

  ASSERT_EQ(renamePlotSettings(id, L"Workshop", true), eOk);
  EXPECT_EQ(nameOf(id), OdString(L"Workshop"));
  EXPECT_EQ(pageSetupOf(layout), OdString(L"Workshop"));
  OdDbObjectId found;
  EXPECT_EQ(getPlotSettingByName(db, L"Workshop", found), eOk);
  EXPECT_EQ(found, id);
  EXPECT_EQ(getPlotSettingByName(db, L"Shop", found), eKeyNotFound);

  ASSERT_EQ(renamePlotSettings(id, L"Studio", false), eOk);
  EXPECT_EQ(pageSetupOf(layout), OdString(L"Workshop")) << "layouts left alone";
  // Checked after refused and successful renames alike, since each path has to end the transaction
  // it started.
  EXPECT_EQ(db->numActiveTransactions(), 0);
}

TEST_F(PageSetups, ALayoutThatCannotBeOpenedTakesTheWholeRenameBack) {
  const OdDbObjectId id = addPageSetup(db, L"Shop");
  const OdDbObjectId first = addLayout(db, L"Sheet A", L"Shop");
  const OdDbObjectId busy = addLayout(db, L"Sheet B", L"Shop");
  OdDbObject* held = nullptr;
  // Holding the second layout open for reading blocks the write open the rename needs. The first
  // layout may already have been changed by then, so only undoing the whole transaction brings
  // back object, dictionary key and layouts together.
  ASSERT_EQ(oddbOpenObject(held, busy, OdDb::kForRead), eOk);
  EXPECT_EQ(renamePlotSettings(id, L"Workshop", true), eWasOpenForRead);
  // A raw pointer does not close its object when it goes out of scope, so this has to be done by
  // hand.
  held->close();

  EXPECT_EQ(nameOf(id), OdString(L"Shop"));
  EXPECT_EQ(pageSetupOf(first), OdString(L"Shop"));
  EXPECT_EQ(pageSetupOf(busy), OdString(L"Shop"));
  OdDbObjectId found;
  EXPECT_EQ(getPlotSettingByName(db, L"Shop", found), eOk) << "the dictionary entry is back";
  EXPECT_EQ(db->numActiveTransactions(), 0);

  db->failNextOpen(eWasErased);
  EXPECT_NE(renamePlotSettings(id, L"Workshop", true), eOk) << "the lookup's open failed";
  EXPECT_EQ(nameOf(id), OdString(L"Shop"));
}

TEST_F(PageSetups, RemovingClearsTheLayoutsOnlyWhenAsked) {
  const OdDbObjectId kept = addPageSetup(db, L"Kept");
  const OdDbObjectId cleared = addPageSetup(db, L"Cleared");
  const OdDbObjectId keeps = addLayout(db, L"Sheet A", L"Kept");
  const OdDbObjectId loses = addLayout(db, L"Sheet B", L"Cleared");
  // Without the flag the layout goes on naming a page setup that no longer exists.
  ASSERT_EQ(removePlotSettings(kept, false), eOk);
  ASSERT_EQ(removePlotSettings(cleared, true), eOk);
  EXPECT_EQ(pageSetupOf(keeps), OdString(L"Kept"));
  EXPECT_TRUE(pageSetupOf(loses).isEmpty());
  // A layout would pass as plot settings by inheritance, so removal has to refuse it explicitly.
  EXPECT_EQ(removePlotSettings(keeps, false), eNotThatKindOfClass) << "a layout is no page setup to remove";
  EXPECT_EQ(db->numActiveTransactions(), 0);
}

// ---- between drawings ----

TEST_F(PageSetups, ViewsAndVisualStylesCarriedIntoAnotherDrawing) {
  {
    // The block closes the view table before copyView has to open it.
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
    view->setName(L"North");
    view->setHeight(30);
    OdDbViewTablePtr views = db->getViewTableId().safeOpenObject(OdDb::kForWrite);
    views->add(view);
  }
  EXPECT_EQ(copyView(L"North", db, other), eOk);
  // A name the target already has counts as success, so callers can copy without looking first.
  EXPECT_EQ(copyView(L"North", db, other), eOk) << "the target has it already";
  EXPECT_EQ(copyView(L"South", db, other), eKeyNotFound);
  EXPECT_EQ(copyView(L"", db, other), eInvalidInput);
  {
    OdDbViewTablePtr views = other->getViewTableId().safeOpenObject();
    OdDbViewTableRecordPtr copied = views->getAt(L"North", OdDb::kForRead);
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied->height(), 30);
  }

  OdDbObjectId realistic;
  {
    OdDbDictionaryPtr styles = db->getVisualStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    styles->getAt(L"Realistic", realistic);
    OdDbVisualStylePtr mine = OdDbVisualStyle::createObject();
    mine->setDescription(L"only here");
    styles->setAt(L"Mine", mine);
  }
  OdDbObjectId mineId;
  {
    OdDbDictionaryPtr styles = db->getVisualStyleDictionaryId().safeOpenObject();
    styles->getAt(L"Mine", mineId);
  }
  // getShadePlotId translates an id of the source into that of its counterpart in the target. It
  // copies nothing, so it answers null until copyVisualstyle has run.
  EXPECT_TRUE(getShadePlotId(mineId, db, other).isNull()) << "not in the target yet";
  EXPECT_EQ(copyVisualstyle(mineId, db, other), eOk);
  const OdDbObjectId copied = getShadePlotId(mineId, db, other);
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.database(), other.get());
  OdDbVisualStylePtr style = copied.safeOpenObject();
  EXPECT_EQ(style->description(), OdString(L"only here"));
  // With the same drawing on both sides there is nothing to translate and the id comes back
  // unchanged.
  EXPECT_EQ(getShadePlotId(mineId, db, db), mineId);
  EXPECT_EQ(copyVisualstyle(realistic, db, other), eOk) << "the target's own stays";
}

TEST_F(PageSetups, PlotStyleNamesAreAddedOnce) {
  OdArray<OdString> before;
  EXPECT_FALSE(getUsePlotstyleName(db, before)) << "a new drawing has no dictionary of plot style names";
  EXPECT_FALSE(addUsePlotstyleName(db, L"Heavy"));
  // True creates what is missing, including the dictionary itself. Until that exists, both
  // functions under test answer false, and adding a name does not create it.
  ASSERT_FALSE(oddbPlotStyleNameId(db, L"Normal", true).isNull());
  ASSERT_TRUE(getUsePlotstyleName(db, before));
  EXPECT_TRUE(addUsePlotstyleName(db, L"Heavy"));
  // Adding a name that is already there also answers true, so the count below, one more than
  // before, is what proves it was stored once.
  EXPECT_TRUE(addUsePlotstyleName(db, L"Heavy"));
  OdArray<OdString> after;
  ASSERT_TRUE(getUsePlotstyleName(db, after));
  EXPECT_EQ(after.size(), before.size() + 1);
  EXPECT_TRUE(after.contains(OdString(L"Heavy")));
  EXPECT_FALSE(addUsePlotstyleName(nullptr, L"Heavy"));
}

}  // namespace
