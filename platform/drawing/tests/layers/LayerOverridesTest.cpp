// Viewport overrides of layers and layers frozen in one viewport: set,
// read back per viewport, removed one, per viewport and all, undone and
// taken back by an aborted transaction.
#include "LayerTestSupport.h"

namespace {

// Exercises what one paper space viewport may change about a layer, with walls and doors as the
// layers and first and second as the viewports. Values are written through a layer opened for
// write together with a viewport id, and read back the same way through a fresh open; freezing
// goes through the viewport object instead. The other viewport or layer serves as the control that
// must not change. Objects opened for write are held in inner blocks, helpers or temporaries, so
// that they are released before the next open, undo or abort.
class LayerOverridesTest : public LayerTest {
 protected:
  // Sets four properties and leaves out the plot style, which the test drawing refuses until its
  // plot style mode is changed.
  void setAllOverrides(const OdDbObjectId& layerId, const OdDbObjectId& viewport) {
    OdDbLayerTableRecordPtr layer = open(layerId, OdDb::kForWrite);
    ASSERT_EQ(layer->setColor(OdCmColor::fromIndex(1), viewport), eOk);
    ASSERT_EQ(layer->setLinetypeObjectId(dashed, viewport), eOk);
    ASSERT_EQ(layer->setLineWeight(OdDb::kLnWt035, viewport), eOk);
    // The cast selects the constructor that takes an alpha value, so alpha() gives 25 back.
    ASSERT_EQ(layer->setTransparency(OdCmTransparency(static_cast<OdUInt8>(25)), viewport), eOk);
  }
  // Tells whether the value comes from an override, by the flag that each getter fills in, and
  // drops the value itself. The numbers are 0 colour, 1 linetype, 2 lineweight, 3 transparency and
  // otherwise plot style; loops from 0 to 3 match what setAllOverrides sets.
  bool overrides(const OdDbObjectId& layerId, const OdDbObjectId& viewport, int property) {
    OdDbLayerTableRecordPtr layer = open(layerId);
    bool is = false;
    switch (property) {
      case 0: layer->color(viewport, &is); break;
      case 1: layer->linetypeObjectId(viewport, &is); break;
      case 2: layer->lineWeight(viewport, &is); break;
      case 3: layer->transparency(viewport, &is); break;
      default: layer->plotStyleName(viewport, &is); break;
    }
    return is;
  }
};

TEST_F(LayerOverridesTest, AViewportShowsItsOverridesAndTheOthersTheLayersValues) {
  setAllOverrides(walls, first);
  OdDbLayerTableRecordPtr layer = open(walls);
  bool is = false;
  EXPECT_EQ(layer->color(first, &is), OdCmColor::fromIndex(1));
  EXPECT_TRUE(is);
  // The flag is still true from the first viewport, so the getter must write false and not merely
  // leave it alone.
  EXPECT_EQ(layer->color(second, &is), OdCmColor::fromIndex(7));
  EXPECT_FALSE(is);
  EXPECT_EQ(layer->linetypeObjectId(first), dashed);
  EXPECT_EQ(layer->linetypeObjectId(second), OdDbObjectId());
  EXPECT_EQ(layer->lineWeight(first), OdDb::kLnWt035);
  EXPECT_EQ(layer->lineWeight(second), OdDb::kLnWtByLwDefault);
  EXPECT_EQ(layer->transparency(first).alpha(), 25);
  EXPECT_TRUE(layer->transparency(second).isSolid());
  EXPECT_TRUE(layer->hasOverrides(first));
  EXPECT_FALSE(layer->hasOverrides(second));
  EXPECT_TRUE(layer->hasAnyOverrides());
  EXPECT_FALSE(open(doors)->hasAnyOverrides());
  // The layer's own values stay.
  EXPECT_EQ(layer->color(), OdCmColor::fromIndex(7));
}

TEST_F(LayerOverridesTest, ABookColourKeepsItsNames) {
  OdCmColor book = OdCmColor::fromRGB(1, 2, 3);
  book.setNames(L"Sky", L"HOUSE");
  ASSERT_EQ(open(walls, OdDb::kForWrite)->setColor(book, first), eOk);
  // Equality covers the colour and book names too, so an override that kept only the RGB value
  // would fail.
  EXPECT_EQ(open(walls)->color(first), book);
}

TEST_F(LayerOverridesTest, SettingAgainReplacesTheViewportsValue) {
  {
    OdDbLayerTableRecordPtr layer = open(walls, OdDb::kForWrite);
    ASSERT_EQ(layer->setLineWeight(OdDb::kLnWt035, first), eOk);
    // The second value takes the place of the first, 100 over 35, while the other viewport keeps
    // its own 13.
    ASSERT_EQ(layer->setLineWeight(OdDb::kLnWt100, first), eOk);
    ASSERT_EQ(layer->setLineWeight(OdDb::kLnWt013, second), eOk);
  }
  EXPECT_EQ(open(walls)->lineWeight(first), OdDb::kLnWt100);
  EXPECT_EQ(open(walls)->lineWeight(second), OdDb::kLnWt013);
}

// Removal widens in three steps: one property in one viewport, then one viewport, then the layer.
// After each of the first two, the second viewport must still have its overrides.
TEST_F(LayerOverridesTest, RemovalsTakeOneOverrideOneViewportOrAll) {
  setAllOverrides(walls, first);
  setAllOverrides(walls, second);
  {
    OdDbLayerTableRecordPtr layer = open(walls, OdDb::kForWrite);
    EXPECT_EQ(layer->removeColorOverride(first), eOk);
    EXPECT_EQ(layer->removeColorOverride(first), eOk) << "removing what is not there is no failure";
  }
  EXPECT_FALSE(overrides(walls, first, 0));
  // Only the colour was removed, so the linetype override of the same viewport stays.
  EXPECT_TRUE(overrides(walls, first, 1));
  EXPECT_TRUE(overrides(walls, second, 0));
  EXPECT_EQ(open(walls, OdDb::kForWrite)->removeViewportOverrides(first), eOk);
  for (int property = 0; property < 4; ++property) {
    EXPECT_FALSE(overrides(walls, first, property)) << property;
    EXPECT_TRUE(overrides(walls, second, property)) << property;
  }
  EXPECT_EQ(open(walls, OdDb::kForWrite)->removeAllOverrides(), eOk);
  EXPECT_FALSE(open(walls)->hasAnyOverrides());
}

TEST_F(LayerOverridesTest, OverridesNeedAViewportAndAWriteOpen) {
  {
    OdDbLayerTableRecordPtr layer = open(walls, OdDb::kForWrite);
    // Being the id of something is not enough: the active viewport's id here, a layer's id and a
    // null id are all refused.
    EXPECT_EQ(layer->setColor(OdCmColor::fromIndex(1), db->getActiveViewportId()), eInvalidInput);
    EXPECT_EQ(layer->setColor(OdCmColor::fromIndex(1), walls), eInvalidInput);
    EXPECT_EQ(layer->setColor(OdCmColor::fromIndex(1), OdDbObjectId()), eInvalidInput);
    // A layer cannot take its colour from its layer, so ByLayer is no value for an override.
    EXPECT_EQ(layer->setColor(OdCmColor(OdCmEntityColor::kByLayer), first), eInvalidInput);
    // The linetype must be the id of a linetype, and walls is a layer.
    EXPECT_EQ(layer->setLinetypeObjectId(walls, first), eInvalidInput);
  }
  OdDbLayerTableRecordPtr layer = open(walls);
  EXPECT_EQ(layer->setColor(OdCmColor::fromIndex(1), first), eNotOpenForWrite);
  EXPECT_EQ(layer->removeAllOverrides(), eNotOpenForWrite);
  // None of the refused calls may leave a partial override behind.
  EXPECT_FALSE(layer->hasAnyOverrides());
}

TEST_F(LayerOverridesTest, PlotStyleOverridesOnlyInNamedPlotStyleDrawings) {
  EXPECT_EQ(open(walls, OdDb::kForWrite)->setPlotStyleName(L"Thin", first), eNotApplicable);
  // The same call refused above succeeds once this setting is off, so the refusal depends on the
  // drawing's mode and not on the layer or viewport.
  db->setPSTYLEMODE(false);
  ASSERT_EQ(open(walls, OdDb::kForWrite)->setPlotStyleName(L"Thin", first), eOk);
  bool is = false;
  EXPECT_EQ(open(walls)->plotStyleName(first, &is), OdString(L"Thin"));
  EXPECT_TRUE(is);
  EXPECT_EQ(open(walls, OdDb::kForWrite)->removePlotStyleOverride(first), eOk);
  EXPECT_FALSE(overrides(walls, first, 4));
}

// Setting and removing lie in separate undo records: the first undo brings the overrides back, the
// second takes away their setting. The transaction then uses doors and the second viewport, which
// the undo steps did not touch.
TEST_F(LayerOverridesTest, UndoAndAnAbortedTransactionTakeOverridesBack) {
  db->startUndoRecord();
  setAllOverrides(walls, first);
  db->startUndoRecord();
  EXPECT_EQ(open(walls, OdDb::kForWrite)->removeAllOverrides(), eOk);
  db->undo();
  EXPECT_TRUE(open(walls)->hasOverrides(first));
  db->undo();
  EXPECT_FALSE(open(walls)->hasAnyOverrides());

  db->startTransaction();
  setAllOverrides(doors, second);
  EXPECT_TRUE(open(doors)->hasOverrides(second));
  EXPECT_EQ(db->abortTransaction(), eOk);
  EXPECT_FALSE(open(doors)->hasAnyOverrides());
}

TEST_F(LayerOverridesTest, AViewportFreezesAndThawsLayersOfItsOwn) {
  {
    OdDbViewportPtr viewport = first.safeOpenObject(OdDb::kForWrite);
    // Walls is named twice without harm. After the refused linetype and the thaw of doors, the
    // list holds walls once.
    EXPECT_EQ(viewport->freezeLayersInViewport(OdDbObjectIdArray{walls, doors, walls}), eOk);
    EXPECT_EQ(viewport->freezeLayersInViewport(OdDbObjectIdArray{dashed}), eInvalidInput);
    EXPECT_EQ(viewport->thawLayersInViewport(OdDbObjectIdArray{doors}), eOk);
  }
  OdDbViewportPtr viewport = first.safeOpenObject();
  EXPECT_TRUE(viewport->isLayerFrozenInViewport(walls));
  EXPECT_FALSE(viewport->isLayerFrozenInViewport(doors));
  OdDbObjectIdArray frozen;
  viewport->getFrozenLayerList(frozen);
  EXPECT_EQ(frozen, OdDbObjectIdArray{walls});
  // Freezing belongs to one viewport, so the other still shows the layer.
  EXPECT_FALSE(OdDbViewportPtr(second.safeOpenObject())->isLayerFrozenInViewport(walls));
}

TEST_F(LayerOverridesTest, ViewportFreezeIsUndoneAndAborted) {
  db->startUndoRecord();
  // The temporary pointer is released at the end of the statement, before the undo touches the
  // viewport.
  OdDbViewportPtr(first.safeOpenObject(OdDb::kForWrite))->freezeLayersInViewport(OdDbObjectIdArray{walls});
  db->undo();
  EXPECT_FALSE(OdDbViewportPtr(first.safeOpenObject())->isLayerFrozenInViewport(walls));
  db->startTransaction();
  OdDbViewportPtr(first.safeOpenObject(OdDb::kForWrite))->freezeLayersInViewport(OdDbObjectIdArray{doors});
  db->abortTransaction();
  EXPECT_FALSE(OdDbViewportPtr(first.safeOpenObject())->isLayerFrozenInViewport(doors));
}

TEST_F(LayerOverridesTest, TheLayoutListsItsViewports) {
  OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject();
  OdDbLayoutPtr layout = paper->getLayoutId().safeOpenObject();
  // The paper's own viewport leads the list, so the second floating viewport is third, and
  // number() gives 3, counting from 1.
  EXPECT_EQ(layout->getViewportArray(), (OdDbObjectIdArray{paperViewport, first, second}));
  EXPECT_EQ(OdDbViewportPtr(second.safeOpenObject())->number(), 3);
}

}  // namespace
