// Layouts made, renamed, deleted and switched; their sheet viewport and
// printable bounds; the current one kept in the drawing file.
#include "PlotTestSupport.h"

#include <vector>

namespace {

// Checks the layout manager's results against the drawing's own data: the helpers read tab order
// and block names from the layout objects, so a call must change what is stored and not only
// return eOk. The tests start from the fixture's drawing, which already holds Model and Layout1,
// and add, switch, rename or delete from there. Some reopen the drawing from a file to see that
// the result was saved.
class LayoutManager : public PlotDrawingTest {
 protected:
  // Pairs each layout's tab order with its name and sorts the pairs, so the result doesn't depend
  // on the order in which the dictionary is walked. The numbers are then dropped: a gap in the tab
  // orders doesn't show here.
  std::vector<std::wstring> tabs(OdDbDatabase* database) {
    std::vector<std::pair<int, std::wstring>> ordered;
    OdDbDictionaryPtr layouts = database->getLayoutDictionaryId().openObject();
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
      OdDbLayoutPtr layout = it->getObject();
      ordered.push_back({layout->getTabOrder(), layout->getLayoutName().c_str()});
    }
    std::sort(ordered.begin(), ordered.end());
    std::vector<std::wstring> names;
    for (const auto& entry : ordered) names.push_back(entry.second);
    return names;
  }

  // Looks the layout and its block up afresh on each call, because block names move between
  // layouts when the current layout changes.
  OdString blockNameOf(OdDbDatabase* database, const OdString& layoutName) {
    OdDbLayoutPtr layout = OdDbLayoutManager::findLayoutNamed(database, layoutName).openObject();
    OdDbBlockTableRecordPtr block = layout->getBlockTableRecordId().openObject();
    return block->getName();
  }
};

TEST_F(LayoutManager, NewLayoutsGetABlockASheetViewportAndTheNextTab) {
  OdDbObjectId layoutId, blockId;
  ASSERT_EQ(OdDbLayoutManager::createLayout(db, L"Sheet A", &layoutId, &blockId), eOk);
  EXPECT_EQ(tabs(db), (std::vector<std::wstring>{L"Model", L"Layout1", L"Sheet A"}));
  OdDbLayoutPtr layout = layoutId.openObject();
  EXPECT_EQ(layout->getBlockTableRecordId(), blockId);
  EXPECT_FALSE(layout->overallVportId().isNull());
  EXPECT_EQ(layout->getViewportArray().length(), 1u);
  EXPECT_EQ(layout->getPlotCfgName(), L"none");
  layout.release();
  // Names are compared without regard to case, so "sheet a" clashes with "Sheet A".
  EXPECT_EQ(OdDbLayoutManager::createLayout(db, L"sheet a"), eDuplicateKey);
  EXPECT_EQ(OdDbLayoutManager::createLayout(db, L"bad<name"), eInvalidInput);
  // Model counts too: Model, Layout1 and Sheet A make 3, so neither refused call left a layout
  // behind.
  EXPECT_EQ(OdDbLayoutManager::countLayouts(db), 3);
}

TEST_F(LayoutManager, SwitchingMakesTheLayoutsBlockPaperSpaceAndTheFileKeepsIt) {
  ASSERT_EQ(OdDbLayoutManager::createLayout(db, L"Second"), eOk);
  ASSERT_EQ(OdDbLayoutManager::setCurrentLayout(db, L"second"), eOk);
  EXPECT_FALSE(db->getTILEMODE());
  // The layout was asked for as "second", but the name reported is the stored spelling.
  EXPECT_EQ(OdDbLayoutManager::currentLayoutName(db), L"Second");
  EXPECT_EQ(blockNameOf(db, L"Second"), L"*Paper_Space");
  // Only the current sheet's block bears the plain name; Layout1's block now has a numbered one.
  EXPECT_EQ(blockNameOf(db, L"Layout1"), L"*Paper_Space0");
  EXPECT_EQ(db->currentSpaceId(), db->getPaperSpaceId());

  OdDbDatabasePtr reopened = reopen(db, "switched.dxf");
  EXPECT_EQ(OdDbLayoutManager::currentLayoutName(reopened), L"Second");
  ASSERT_EQ(OdDbLayoutManager::setCurrentLayout(reopened, L"Model"), eOk);
  EXPECT_TRUE(reopened->getTILEMODE());
  EXPECT_EQ(OdDbLayoutManager::setCurrentLayout(reopened, L"Nowhere"), eKeyNotFound);
}

TEST_F(LayoutManager, RenamingKeepsModelAndNamesUnique) {
  ASSERT_EQ(OdDbLayoutManager::createLayout(db, L"Second"), eOk);
  EXPECT_EQ(OdDbLayoutManager::renameLayout(db, L"Layout1", L"Front"), eOk);
  EXPECT_EQ(OdDbLayoutManager::renameLayout(db, L"Front", L"second"), eDuplicateKey);
  // Model is refused both as the layout to rename and, in the next call, as the new name.
  EXPECT_EQ(OdDbLayoutManager::renameLayout(db, L"Model", L"Other"), eInvalidInput);
  EXPECT_EQ(OdDbLayoutManager::renameLayout(db, L"Second", L"Model"), eInvalidInput);
  EXPECT_EQ(OdDbLayoutManager::renameLayout(db, L"Missing", L"X"), eKeyNotFound);
  // Front stands where Layout1 stood: renaming keeps the tab, and the refused calls changed
  // nothing.
  EXPECT_EQ(tabs(db), (std::vector<std::wstring>{L"Model", L"Front", L"Second"}));
}

TEST_F(LayoutManager, DeletingTakesTheBlockAndHandsCurrencyOn) {
  ASSERT_EQ(OdDbLayoutManager::createLayout(db, L"Second"), eOk);
  ASSERT_EQ(OdDbLayoutManager::createLayout(db, L"Third"), eOk);
  ASSERT_EQ(OdDbLayoutManager::setCurrentLayout(db, L"Second"), eOk);
  // The block's id is taken before the deletion, since the layout can't be found by name
  // afterwards. The inner scope closes the layout before it is deleted.
  OdDbObjectId secondBlock;
  {
    OdDbLayoutPtr second = OdDbLayoutManager::findLayoutNamed(db, L"Second").openObject();
    secondBlock = second->getBlockTableRecordId();
  }
  EXPECT_EQ(OdDbLayoutManager::deleteLayout(db, L"Model"), eInvalidInput);
  ASSERT_EQ(OdDbLayoutManager::deleteLayout(db, L"Second"), eOk);
  EXPECT_TRUE(secondBlock.isErased());
  EXPECT_EQ(OdDbLayoutManager::currentLayoutName(db), L"Third") << "the next tab takes over";
  EXPECT_EQ(blockNameOf(db, L"Third"), L"*Paper_Space");
  EXPECT_EQ(tabs(db), (std::vector<std::wstring>{L"Model", L"Layout1", L"Third"}));
  {
    OdDbLayoutPtr third = OdDbLayoutManager::findLayoutNamed(db, L"Third").openObject();
    // Third was made after Second and moves down to 2 when Second goes. The number is checked
    // itself because tabs() would give the same list with a gap left in it.
    EXPECT_EQ(third->getTabOrder(), 2);
  }
  ASSERT_EQ(OdDbLayoutManager::deleteLayout(db, L"Layout1"), eOk);
  EXPECT_EQ(OdDbLayoutManager::deleteLayout(db, L"Third"), eInvalidInput) << "the last sheet stays";
  OdDbDatabasePtr reopened = reopen(db, "deleted.dxf");
  EXPECT_EQ(tabs(reopened), (std::vector<std::wstring>{L"Model", L"Third"}));
}

// One rotation and unit, with the expected x (across) and y (up) of the printable area's far
// corner.
struct BoundCase {
  const char* name;
  OdDbPlotSettings::PlotRotation rotation;
  OdDbPlotSettings::PlotPaperUnits units;
  double across, up;
};

class PrintableBounds : public LayoutManager, public ::testing::WithParamInterface<BoundCase> {};

// The paper is 297 x 210 with margins 10 left, 5 bottom, 20 right and 15 top, so 297 - 10 - 20 =
// 267 and 210 - 5 - 15 = 190 remain. Quarter turns swap the two.
TEST_P(PrintableBounds, ArePaperLessMarginsTurnedByTheRotation) {
  const BoundCase& c = GetParam();
  OdDbLayoutPtr layout = OdDbLayoutManager::findLayoutNamed(db, L"Layout1").openObject(OdDb::kForWrite);
  OdDbPlotSettingsValidatorDirect* direct = oddbPlotSettingsValidatorDirect();
  direct->setPlotPaperSize(layout, 297.0, 210.0);
  direct->setPlotPaperMargins(layout, 10.0, 5.0, 20.0, 15.0);
  direct->setPlotRotation(layout, c.rotation);
  // Paper and margins are given in millimetres in every case; the unit changes only the bounds, so
  // with inches 190 becomes 190 / 25.4.
  direct->setPlotPaperUnits(layout, c.units);
  OdGePoint3dArray bound;
  ASSERT_EQ(layout->getLayoutBorderMarginRotatedBound(bound), eOk);
  ASSERT_EQ(bound.length(), 4u);
  // The bounds start at the origin, not at the margin's corner, so the opposite corner, bound[2],
  // holds the area's width and height.
  EXPECT_EQ(bound[0], OdGePoint3d(0, 0, 0));
  EXPECT_NEAR(bound[2].x, c.across, 1e-12);
  EXPECT_NEAR(bound[2].y, c.up, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, PrintableBounds,
    ::testing::Values(BoundCase{"Upright", OdDbPlotSettings::k0degrees, OdDbPlotSettings::kMillimeters, 267, 190},
                      BoundCase{"QuarterTurn", OdDbPlotSettings::k90degrees, OdDbPlotSettings::kMillimeters, 190, 267},
                      BoundCase{"HalfTurn", OdDbPlotSettings::k180degrees, OdDbPlotSettings::kMillimeters, 267, 190},
                      BoundCase{"Inches", OdDbPlotSettings::k270degrees, OdDbPlotSettings::kInches, 190 / 25.4,
                                267 / 25.4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutManager, NoPrintableBoundsWithoutPaper) {
  OdDbLayoutPtr layout = OdDbLayoutManager::findLayoutNamed(db, L"Layout1").openObject(OdDb::kForWrite);
  oddbPlotSettingsValidatorDirect()->setPlotPaperSize(layout, 0.0, 0.0);
  OdGePoint3dArray bound;
  EXPECT_EQ(layout->getLayoutBorderMarginRotatedBound(bound), eInvalidInput);
  EXPECT_TRUE(layout->modelType() == false && layout->annoAllVisible());
}

}  // namespace
