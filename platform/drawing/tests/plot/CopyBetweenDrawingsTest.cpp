// What page setups copied between drawings need of the drawing library:
// a named view, a page setup's plot settings and a visual style copied out
// of one drawing into another keep every value, there and in its file.
#include "PlotTestSupport.h"

#include <drawing/DbDictionary.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbVisualStyle.h>

namespace {

class CopyBetweenDrawings : public PlotDrawingTest {
 protected:
  void SetUp() override {
    // The base fixture comes first in SetUp and last in TearDown, so the second drawing is made
    // and checked while the base is in place.
    PlotDrawingTest::SetUp();
    target = oddbHostApplicationServices()->createDatabase(true);
  }
  void TearDown() override {
    EXPECT_EQ(target->numOpenObjects(), 0);
    PlotDrawingTest::TearDown();
  }
  OdDbDatabasePtr target;
};

TEST_F(CopyBetweenDrawings, AViewCopiedIntoAnotherDrawingKeepsItsValuesAndItsFile) {
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
  view->setName(L"North");
  view->setCenterPoint(OdGePoint2d(10, 20));
  view->setHeight(30);
  view->setWidth(40);
  view->setViewDirection(OdGeVector3d(0, -1, 1));
  view->setCategoryName(L"Sheets");
  view->setIsPaperspaceView(true);
  OdDbViewTablePtr views = db->getViewTableId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId sourceId = views->add(view);
  // Clearing the smart pointers closes the table and the view, so that the view can be opened
  // again by its id as a plain reader would.
  views = nullptr;
  view = nullptr;

  OdDbViewTableRecordPtr copy = OdDbViewTableRecord::createObject();
  {
    OdDbViewTableRecordPtr source = sourceId.safeOpenObject();
    // The copy belongs to no drawing while it takes over the values; it joins the target only when
    // its view table adds it. The inner block closes the source before that.
    copy->copyFrom(source.get());
  }
  // Checked on the copy in memory, because the category cannot be expected after the trip through
  // the file.
  EXPECT_EQ(copy->getCategoryName(), OdString(L"Sheets")) << "a value drawing files do not carry";
  OdDbViewTablePtr targetViews = target->getViewTableId().safeOpenObject(OdDb::kForWrite);
  EXPECT_FALSE(targetViews->add(copy).isNull());
  // Both are closed before the target is written, so the file is made from finished objects.
  targetViews = nullptr;
  copy = nullptr;

  OdDbDatabasePtr reread = reopen(target, "views.dxf");
  OdDbViewTablePtr readViews = reread->getViewTableId().safeOpenObject();
  OdDbViewTableRecordPtr read = readViews->getAt(L"North", OdDb::kForRead);
  // The lines below use the pointer, so a view that did not come through has to stop the test
  // here.
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read->centerPoint(), OdGePoint2d(10, 20));
  EXPECT_EQ(read->height(), 30);
  EXPECT_EQ(read->width(), 40);
  EXPECT_TRUE(read->isPaperspaceView());
  // The owner has to be the view table of the drawing just read: copying the values must not tie
  // the record to the table of its source.
  EXPECT_EQ(read->ownerId(), reread->getViewTableId());
}

TEST_F(CopyBetweenDrawings, APageSetupCopiedIntoAnotherDrawingKeepsEveryValue) {
  OdDbPlotSettingsPtr setup = OdDbPlotSettings::createObject();
  setup->setPlotSettingsName(L"Shop");
  OdDbPlotSettingsValidatorDirect* direct = oddbPlotSettingsValidatorDirect();
  direct->setPlotCfgName(setup.get(), L"Zarn Office", L"A3");
  direct->setPlotPaperSize(setup.get(), 297, 420);
  // Four different margins, since equal ones could not show two sides being swapped.
  direct->setPlotPaperMargins(setup.get(), 5, 6, 7, 8);
  direct->setPlotRotation(setup.get(), OdDbPlotSettings::k90degrees);
  setup->setPlotHidden(true);
  OdDbDictionaryPtr setups = db->getPlotSettingsDictionaryId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId sourceId = setups->setAt(L"Shop", setup);
  // Closes the dictionary and the setup before the setup is opened again by id as the source of
  // the copy.
  setups = nullptr;
  setup = nullptr;

  OdDbPlotSettingsPtr copy = OdDbPlotSettings::createObject();
  std::string expected;
  {
    OdDbPlotSettingsPtr source = sourceId.safeOpenObject();
    copy->copyFrom(source.get());
    // The description is taken while the source is open and kept as text. It serves twice: for the
    // copy in memory and for the setup read back from the file.
    expected = describe(source.get());
  }
  EXPECT_EQ(describe(copy.get()), expected);
  OdDbDictionaryPtr targetSetups = target->getPlotSettingsDictionaryId().safeOpenObject(OdDb::kForWrite);
  // The dictionary key is the same as the setup's own name, as in the source drawing.
  targetSetups->setAt(L"Shop", copy);
  targetSetups = nullptr;
  copy = nullptr;

  OdDbDatabasePtr reread = reopen(target, "setups.dxf");
  OdDbDictionaryPtr readSetups = reread->getPlotSettingsDictionaryId().safeOpenObject();
  OdDbPlotSettingsPtr read = readSetups->getAt(L"Shop", OdDb::kForRead);
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(describe(read.get()), expected);
}

TEST_F(CopyBetweenDrawings, AVisualStyleClonedIntoAnotherDrawingUnderItsName) {
  OdDbDictionaryPtr styles = db->getVisualStyleDictionaryId().safeOpenObject();
  // No style is made by this test: a new drawing already has "Realistic", in the source and in the
  // target alike.
  OdDbVisualStylePtr realistic = styles->getAt(L"Realistic", OdDb::kForRead);
  ASSERT_FALSE(realistic.isNull());
  // clone() makes the new object itself, where the tests above fill an existing one with copyFrom.
  // The cast gives null for an object of another class, which the next check catches.
  OdDbVisualStylePtr clone = OdDbVisualStyle::cast(realistic->clone());
  ASSERT_FALSE(clone.isNull());
  realistic = nullptr;
  styles = nullptr;
  // The changed description tells the clone from the style of the same name that the target had
  // from the start.
  clone->setDescription(L"copied");
  OdDbDictionaryPtr targetStyles = target->getVisualStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
  // The target's own style leaves first, so that the name is free for the clone. Were it still
  // there, finding the name later would prove nothing.
  ASSERT_EQ(targetStyles->remove(L"Realistic"), eOk);
  const OdDbObjectId added = targetStyles->setAt(L"Realistic", clone);
  EXPECT_FALSE(added.isNull());
  targetStyles = nullptr;
  clone = nullptr;

  OdDbDatabasePtr reread = reopen(target, "styles.dxf");
  OdDbDictionaryPtr readStyles = reread->getVisualStyleDictionaryId().safeOpenObject();
  OdDbVisualStylePtr read = readStyles->getAt(L"Realistic", OdDb::kForRead);
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read->type(), OdGiVisualStyle::kRealistic);
  // "copied" can only have come from the clone, so this shows that the file kept it and not the
  // target's first style.
  EXPECT_EQ(read->description(), OdString(L"copied"));
}

}  // namespace
