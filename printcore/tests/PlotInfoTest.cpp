// The plot info of one plot: its layout and the page setup it names, its
// own copies of settings and configurations, the records the engine reads,
// and the thin validator and page info.
#include "DeviceTestSupport.h"

#include <printcore/devices/PlotConfig.h>
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotInfoImp.h>
#include <printcore/publish/PageSetups.h>

#include <host/EnvironmentValues.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbPlotSettingsValidator.h>

#include <memory>

namespace {

// Checks how a KvPlPlotInfo turns a layout id into settings to plot with, and who owns what it is
// given. The fixture writes page setups and layouts into the test database through the direct
// settings validator, each with its own device and paper width, so that the width read back tells
// which source was used. Some tests stay with the public setters and getters; others go through
// implementation() to the layout and settings records and the marks kept about them. A page setup
// is added before setLayout is called on the layout that names it, since setLayout is where the
// settings are read.
class PlotInfoTest : public DeviceTest {
 protected:
  static OdDbPlotSettingsValidatorDirect* direct() { return oddbPlotSettingsValidatorDirect(); }

  OdDbObjectId addPageSetup(const wchar_t* name, double width) {
    OdDbPlotSettingsPtr setup = OdDbPlotSettings::createObject();
    setup->setPlotSettingsName(name);
    direct()->setPlotCfgName(setup.get(), L"Zarn Office", L"A3");
    direct()->setPlotPaperSize(setup.get(), width, 297);
    OdDbDictionaryPtr setups = db->getPlotSettingsDictionaryId().safeOpenObject(OdDb::kForWrite);
    // The dictionary key is the setup's own name, the same text a layout later gives to
    // setPlotSettingsName.
    return setups->setAt(name, setup);
  }
  // The layout gets a device and a width of its own even when it names a page setup. With 100 on
  // the layout and 420 on the setup, a test can tell which was read. An empty pageSetup leaves the
  // layout with its own values.
  OdDbObjectId addLayout(const wchar_t* name, const wchar_t* pageSetup, double ownWidth) {
    OdDbObjectId id;
    // EXPECT_ and not ASSERT_, because the fatal form returns without a value and so does not
    // compile in a helper that returns an id.
    EXPECT_EQ(OdDbLayoutManager::createLayout(db, name, &id), eOk);
    OdDbLayoutPtr layout = id.safeOpenObject(OdDb::kForWrite);
    layout->setPlotSettingsName(pageSetup);
    direct()->setPlotCfgName(layout.get(), L"Own Device");
    direct()->setPlotPaperSize(layout.get(), ownWidth, 100);
    return id;
  }
  static double widthOf(const OdDbPlotSettings* settings) {
    double width = 0, height = 0;
    settings->getPlotPaperSize(width, height);
    return width;
  }
};

TEST_F(PlotInfoTest, ALayoutNamingAPageSetupPlotsThePageSetup) {
  addPageSetup(L"Shop", 420);
  OdDbObjectId named = addLayout(L"Sheet A", L"Shop", 100);
  OdDbObjectId plain = addLayout(L"Sheet B", L"", 150);

  KvPlPlotInfo info;
  info.setLayout(named);
  EXPECT_EQ(info.layout(), named);
  ASSERT_NE(info.overrideSettings(), nullptr);
  // The layout's own 100 is passed over in favour of the setup's 420, and the device follows the
  // same source.
  EXPECT_EQ(widthOf(info.overrideSettings()), 420);
  EXPECT_EQ(info.overrideSettings()->getPlotCfgName(), OdString(L"Zarn Office"));

  KvPlPlotInfo own;
  own.setLayout(plain);
  ASSERT_NE(own.overrideSettings(), nullptr);
  EXPECT_EQ(widthOf(own.overrideSettings()), 150);
  EXPECT_EQ(own.overrideSettings()->getPlotCfgName(), OdString(L"Own Device"));
}

TEST_F(PlotInfoTest, TheSameLayoutTwiceIsReadOnce) {
  const OdDbObjectId setupId = addPageSetup(L"Shop", 420);
  OdDbObjectId layout = addLayout(L"Sheet A", L"Shop", 100);
  KvPlPlotInfo info;
  info.setLayout(layout);
  {
    // The scope closes the setup before setLayout runs again. The width still being 420 then comes
    // from the second call skipping the read, not from a setup held open for write.
    OdDbPlotSettingsPtr setup = setupId.safeOpenObject(OdDb::kForWrite);
    direct()->setPlotPaperSize(setup.get(), 594, 420);
  }
  info.setLayout(layout);
  EXPECT_EQ(widthOf(info.overrideSettings()), 420) << "not read again";

  OdDbObjectId notALayout = setupId;
  // An id that is not a layout is taken without replacing the settings, so from here layout() and
  // overrideSettings() speak of different objects. The setup is 594 wide by now, so 420 also shows
  // that the setup itself was not read.
  info.setLayout(notALayout);
  EXPECT_EQ(info.layout(), setupId) << "the id is stored";
  EXPECT_EQ(widthOf(info.overrideSettings()), 420) << "the settings stay";
}

TEST_F(PlotInfoTest, TheInfoOwnsItsCopies) {
  addPrinter("Zarn Office", kOfficePrinter);
  kvplPlotConfigManagerPtr()->refreshList(1);
  KvPlPlotConfig* given = nullptr;
  // The configuration handed back through the pointer belongs to the caller, which deletes it
  // below.
  ASSERT_EQ(kvplPlotConfigManagerPtr()->setCurrentConfig(given, L"Zarn Office"), eOk);

  auto info = std::make_unique<KvPlPlotInfo>();
  info->setDeviceOverride(given);
  info->setValidatedConfig(given);
  // Deleted before anything is checked: an info that had kept the pointer instead of a copy would
  // read freed memory in the next lines.
  delete given;
  ASSERT_NE(info->deviceOverride(), nullptr);
  EXPECT_EQ(std::wstring(info->deviceOverride()->deviceName().c_str()), L"Zarn Office") << "usable on its own";
  EXPECT_EQ(std::wstring(info->validatedConfig()->deviceName().c_str()), L"Zarn Office");
  // The argument is the very object the setter is about to replace, so the setter must not free
  // the old copy before it has finished with the argument.
  info->setDeviceOverride(info->deviceOverride());
  EXPECT_NE(info->deviceOverride(), nullptr) << "its own copy given back";
  info->setDeviceOverride(nullptr);
  EXPECT_EQ(info->deviceOverride(), nullptr);

  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  direct()->setPlotPaperSize(settings.get(), 123, 45);
  KvPlPlotInfo empty;
  // Null settings are accepted with eOk and simply leave none behind.
  EXPECT_EQ(empty.setValidatedSettings(nullptr), eOk);
  EXPECT_EQ(empty.validatedSettings(), nullptr);
  EXPECT_EQ(info->setValidatedSettings(settings.get()), eOk);
  ASSERT_NE(info->validatedSettings(), nullptr);
  EXPECT_NE(info->validatedSettings(), settings.get()) << "a copy";
  EXPECT_EQ(widthOf(info->validatedSettings()), 123);
  info.reset();
  EXPECT_EQ(widthOf(settings.get()), 123) << "what was given outlives the info";

  KvPlPlotInfo other;
  // Both arguments are passed as the base type, so the answer depends on what the object really
  // is: another plot info gives eNotImplementedYet, a page info eInvalidInput.
  EXPECT_EQ(other.copyFrom(static_cast<const KvPlObject*>(&empty)), eNotImplementedYet);
  KvPlPlotPageInfo page;
  EXPECT_EQ(other.copyFrom(static_cast<const KvPlObject*>(&page)), eInvalidInput);
}

TEST_F(PlotInfoTest, ARawRecordBecomesBothRecordsAndStaysTheCallers) {
  OdDbObjectId layout = addLayout(L"Sheet A", L"", 150);
  // A local variable on purpose: an info that took ownership would delete an object that was never
  // allocated with new.
  PlotUtility::PlotLayout record;
  record.deviceName = L"Zarn Office";
  record.paperWidth = 500;
  {
    KvPlPlotInfo info;
    info.setLayout(layout);
    KvPlPlotInfoImp* imp = info.implementation();
    imp->setOverrideSettings(&record);
    // The marks read 6 while both record pointers are set, and go back to 0 when null takes them
    // away below.
    EXPECT_EQ(imp->recordMarks, 6);
    EXPECT_EQ(imp->plotLayoutRecord(), &record);
    EXPECT_EQ(imp->plotSettingsRecord(), &record);
    ASSERT_NE(info.validatedSettings(), nullptr);
    // The record's 500 is used although the layout set just before is 150 wide.
    EXPECT_EQ(widthOf(info.validatedSettings()), 500);
    EXPECT_TRUE(info.isValidated());

    {
      OdDbLayoutPtr open = layout.safeOpenObject(OdDb::kForWrite);
      direct()->setPlotCfgName(open.get(), L"none");
    }
    imp->setOverrideSettings(nullptr);
    EXPECT_EQ(imp->recordMarks, 0);
    EXPECT_EQ(imp->layoutRecord, nullptr);
    EXPECT_EQ(imp->settingsRecord, nullptr);
    EXPECT_FALSE(info.isValidated()) << "from the layout, whose device is not a device";
  }
  EXPECT_EQ(record.paperWidth, 500) << "the caller's record is not deleted with the info";
}

TEST_F(PlotInfoTest, RecordsBuiltFromTheLayoutAreKept) {
  addPageSetup(L"Shop", 420);
  OdDbObjectId layout = addLayout(L"Sheet A", L"Shop", 100);
  {
    OdDbLayoutPtr open = layout.safeOpenObject(OdDb::kForWrite);
    // View name and plot type are set on the layout only, while the paper width differs between
    // layout and setup. The settings record below therefore shows which value comes from where.
    direct()->setPlotViewName(open.get(), L"North");
    direct()->setPlotType(open.get(), OdDbPlotSettings::kView);
  }
  KvPlPlotInfo info;
  info.setLayout(layout);
  KvPlPlotInfoImp* imp = info.implementation();
  PlotUtility::PlotLayout* layoutRecord = imp->plotLayoutRecord();
  ASSERT_NE(layoutRecord, nullptr);
  EXPECT_EQ(layoutRecord->layoutName, OdString(L"Sheet A"));
  // A second call gives the same pointer, so the record is built once and callers may hold on to
  // it until the records are replaced.
  EXPECT_EQ(imp->plotLayoutRecord(), layoutRecord);
  PlotUtility::PlotSettings* settingsRecord = imp->plotSettingsRecord();
  ASSERT_NE(settingsRecord, nullptr);
  EXPECT_EQ(settingsRecord->paperWidth, 420) << "the page setup's";
  EXPECT_EQ(settingsRecord->viewName, OdString(L"North")) << "the layout's view";
  EXPECT_EQ(settingsRecord->plotType, OdDbPlotSettings::kView) << "the layout's, which plots the view";
  EXPECT_EQ(imp->recordMarks, 6);
  // Ownership equals the marks here, because the info built both records itself and has to free
  // them.
  EXPECT_EQ(imp->recordOwnership, 6);
  EXPECT_TRUE(info.isValidated());
  // Taking the records away frees those the info built.
  imp->setOverrideSettings(nullptr);
  EXPECT_EQ(imp->recordOwnership, 0);
  EXPECT_EQ(imp->layoutRecord, nullptr);
  EXPECT_EQ(imp->settingsRecord, nullptr);

  // With no layout set there is nothing to build from, so both records stay null and the info does
  // not count as validated.
  KvPlPlotInfo nothing;
  EXPECT_EQ(nothing.implementation()->plotLayoutRecord(), nullptr);
  EXPECT_EQ(nothing.implementation()->plotSettingsRecord(), nullptr);
  EXPECT_FALSE(nothing.isValidated());
}

TEST_F(PlotInfoTest, TheValidatorAndThePageInfoAnswerFixedValues) {
  KvPlPlotInfoValidator validator;
  KvPlPlotInfo info;
  EXPECT_EQ(validator.validate(info), eOk);
  EXPECT_EQ(validator.isCustomPossible(info), 1u);
  // The setters take any number without effect: 7 goes in and 1 is read back, then 9 goes in and 0
  // is read back.
  validator.setMediaMatchingThreshold(7);
  EXPECT_EQ(validator.mediaMatchingThreshold(), 1u);
  validator.setMediaBoundsWeight(9);
  EXPECT_EQ(validator.mediaBoundsWeight(), 0u);
  EXPECT_EQ(validator.sheetMediaGroupWeight(), validator.sheetDimensionalWeight());
  EXPECT_TRUE(info.isCompatibleDocument(nullptr));
  EXPECT_EQ(info.mergeStatus(), 1u);

  const KvPlPlotPageInfo page;
  // Five answers compared as one vector, so that a failure prints them all together.
  EXPECT_EQ(std::vector<long>({page.entityCount(), page.rasterCount(), page.oleObjectCount(), page.gradientCount(),
                               page.shadedViewportType()}),
            std::vector<long>(5, 1));
}

}  // namespace
