// A layer's own properties: each is kept, undone and refused as the layer
// dialogs rely on.
#include "LayerTestSupport.h"

namespace {

TEST(TransparencyTest, PacksMethodAndAlphaAsTheLibraryDoes) {
  OdCmTransparency transparency;
  // A transparency made without arguments is by layer, which is why a default one is refused as a
  // layer's own value in a test further down.
  EXPECT_TRUE(transparency.isByLayer());
  transparency.setAlpha(127);
  // The packed number holds the method in its top byte and the alpha in its lowest: 0x02 for by
  // alpha and 0x7F for 127. Read the other way, 0x02000019 gives by alpha with 0x19, that is 25.
  EXPECT_EQ(transparency.serializeOut(), 0x0200007Fu);
  OdCmTransparency read;
  read.serializeIn(0x02000019u);
  EXPECT_TRUE(read.isByAlpha());
  EXPECT_EQ(read.alpha(), 25);
  // The low byte is 0x19 again, but with the by-block method it does not count as an alpha, so
  // alpha() answers 255 instead of 25.
  read.serializeIn(0x01000019u);
  EXPECT_TRUE(read.isByBlock());
  EXPECT_EQ(read.alpha(), 255);
  // A method byte of 7 is read without an error and reported through isInvalid(), so a caller has
  // to ask.
  read.serializeIn(0x07000000u);
  EXPECT_TRUE(read.isInvalid());
  // Fractions outside 0 to 1 end at the nearer limit: 2.0 gives solid and -1.0 gives clear. The
  // call also replaces the invalid method left by the read before it.
  read.setAlphaPercent(2.0);
  EXPECT_TRUE(read.isSolid());
  read.setAlphaPercent(-1.0);
  EXPECT_TRUE(read.isClear());
}

class LayerPropertiesTest : public LayerTest {};

TEST_F(LayerPropertiesTest, ANewLayerHasTheDefaults) {
  // The fixture gave this layer a name and nothing else, so the values below are those a record
  // has from its creation and from joining the table.
  OdDbLayerTableRecordPtr layer = open(walls);
  EXPECT_FALSE(layer->isOff());
  EXPECT_FALSE(layer->isFrozen());
  EXPECT_FALSE(layer->isLocked());
  EXPECT_TRUE(layer->isPlottable());
  EXPECT_FALSE(layer->VPDFLT());
  EXPECT_FALSE(layer->isHidden());
  EXPECT_FALSE(layer->isDependent());
  EXPECT_TRUE(layer->isReconciled());
  EXPECT_EQ(layer->color(), OdCmColor::fromIndex(7));
  EXPECT_EQ(layer->lineWeight(), OdDb::kLnWtByLwDefault);
  EXPECT_TRUE(layer->transparency().isSolid());
  EXPECT_TRUE(layer->plotStyleName().isEmpty());
}

TEST_F(LayerPropertiesTest, EveryPropertyIsKeptAndUndone) {
  // undo() goes back to this mark. The layer was added before it, in SetUp, so undoing takes back
  // the property changes and leaves the layer itself.
  db->startUndoRecord();
  OdCmColor book = OdCmColor::fromRGB(10, 20, 30);
  ASSERT_TRUE(book.setNames(L"Deep Blue", L"HOUSE"));
  {
    // The block closes the layer at its end, so the checks that follow read the stored values
    // through a new open and not through the pointer that set them.
    OdDbLayerTableRecordPtr layer = open(walls, OdDb::kForWrite);
    layer->setIsOff(true);
    layer->setIsFrozen(true);
    layer->setIsLocked(true);
    layer->setIsPlottable(false);
    layer->setVPDFLT(true);
    layer->setIsHidden(true);
    layer->setIsReconciled(false);
    layer->setColor(book);
    layer->setLinetypeObjectId(dashed);
    EXPECT_EQ(layer->setLineWeight(OdDb::kLnWt050), eOk);
    layer->setDescription(L"Outer walls");
    // The cast selects the constructor that takes an alpha value; the same class is also built
    // from a method, such as kByBlock.
    EXPECT_EQ(layer->setTransparency(OdCmTransparency(static_cast<OdUInt8>(127))), eOk);
  }
  {
    OdDbLayerTableRecordPtr layer = open(walls);
    EXPECT_TRUE(layer->isOff() && layer->isFrozen() && layer->isLocked() && layer->VPDFLT() && layer->isHidden());
    // Both have to be false here: the two flags start as true on a new layer, so they are switched
    // the opposite way to the others.
    EXPECT_FALSE(layer->isPlottable() || layer->isReconciled());
    EXPECT_EQ(layer->color(), book);
    EXPECT_EQ(layer->linetypeObjectId(), dashed);
    EXPECT_EQ(layer->lineWeight(), OdDb::kLnWt050);
    EXPECT_EQ(layer->description(), OdString(L"Outer walls"));
    EXPECT_EQ(layer->transparency().alpha(), 127);
  }
  // No layer pointer is held at this point, since both blocks have ended, and the layer is opened
  // afresh to see the state after the undo.
  db->undo();
  OdDbLayerTableRecordPtr layer = open(walls);
  EXPECT_FALSE(layer->isOff() || layer->isFrozen() || layer->isLocked() || layer->VPDFLT() || layer->isHidden());
  EXPECT_TRUE(layer->transparency().isSolid());
  EXPECT_EQ(layer->color(), OdCmColor::fromIndex(7));
}

TEST_F(LayerPropertiesTest, RefusesTransparenciesAndLineweightsThatAreNoLayers) {
  // Opened for writing, so that the refusals below come from the values and not from the open
  // mode.
  OdDbLayerTableRecordPtr layer = open(walls, OdDb::kForWrite);
  // By block and by layer tell an entity where to look for its value. A layer is where that search
  // ends, so it needs a value of its own.
  EXPECT_EQ(layer->setTransparency(OdCmTransparency(OdCmTransparency::kByBlock)), eInvalidInput);
  EXPECT_EQ(layer->setTransparency(OdCmTransparency()), eInvalidInput);
  EXPECT_EQ(layer->setLineWeight(OdDb::kLnWtByLayer), eInvalidInput);
  // The refused calls leave the earlier value in place, here the solid default.
  EXPECT_TRUE(layer->transparency().isSolid());
}

TEST_F(LayerPropertiesTest, AColourDependentDrawingKeepsNoPlotStyleName) {
  // The test rests on a new drawing being colour-dependent, so it stops here if that is not so.
  ASSERT_TRUE(db->getPSTYLEMODE());
  OdDbLayerTableRecordPtr layer = open(walls, OdDb::kForWrite);
  EXPECT_EQ(layer->setPlotStyleName(L"Thick"), eNotApplicable);
  EXPECT_TRUE(layer->plotStyleName().isEmpty());
  EXPECT_TRUE(oddbPlotStyleNameId(db, L"Thick", false).isNull()) << "nothing is made for the refused name";
}

TEST_F(LayerPropertiesTest, ANamedPlotStyleIsAPlaceholderOfTheDrawing) {
  // Named plot styles have to be switched on first; in the colour-dependent mode the same call
  // gives eNotApplicable.
  db->setPSTYLEMODE(false);
  {
    OdDbLayerTableRecordPtr layer = open(walls, OdDb::kForWrite);
    EXPECT_EQ(layer->setPlotStyleName(L"Thick"), eOk);
    // These two refusals come after a name was accepted, so finding "Thick" below also shows that
    // a refused name does not clear or replace it.
    EXPECT_EQ(layer->setPlotStyleName(L""), eInvalidInput);
    EXPECT_EQ(layer->setPlotStyleName(L"a*b"), eInvalidInput);
  }
  OdDbLayerTableRecordPtr layer = open(walls);
  EXPECT_EQ(layer->plotStyleName(), OdString(L"Thick"));
  // The name is asked for in lower case although it was set as "Thick": the lookup ignores case.
  // The last argument, false, only looks and creates nothing.
  const OdDbObjectId placeholder = oddbPlotStyleNameId(db, L"thick", false);
  EXPECT_EQ(layer->plotStyleNameId(), placeholder);
  EXPECT_TRUE(placeholder.safeOpenObject()->isKindOf(OdDbPlaceHolder::desc()));
  // Switching the drawing to colour-dependent plot styles hides the name.
  db->setPSTYLEMODE(true);
  // The layer was opened before the switch and still gives the new answer, so the name depends on
  // the drawing's mode at the time of the call.
  EXPECT_TRUE(layer->plotStyleName().isEmpty());
}

TEST_F(LayerPropertiesTest, UsageDataSeesEntitiesInBlockDefinitions) {
  OdDbObjectId block;
  {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(L"Door");
    // The definition joins the block table before it gets its line, and is then opened again by
    // its id.
    block = table->add(record);
  }
  {
    OdDbBlockTableRecordPtr record = block.safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setLayer(doors);
    record->appendOdDbEntity(line);
  }
  OdDbObjectId erasedLine;
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setLayer(walls);
    erasedLine = model->appendOdDbEntity(line);
    // The line is erased after it has joined model space, so an erased entity is the only one this
    // test puts on the walls layer.
    line->erase();
  }
  // This has to be asked before the usage data is generated; afterwards the same layer answers
  // false.
  EXPECT_TRUE(open(walls)->isInUse()) << "a layer not looked at counts as used";
  OdDbLayerTablePtr(db->getLayerTableId().safeOpenObject())->generateUsageData();
  EXPECT_TRUE(open(doors)->isInUse());
  EXPECT_FALSE(open(walls)->isInUse()) << "an erased entity does not use its layer";
  EXPECT_TRUE(open(db->getLayerZeroId())->isInUse()) << "the viewports lie on layer 0";
}

TEST_F(LayerPropertiesTest, XrefLayersAreDependentAndKeepTheirNames) {
  // The test supplies no site.dwg: a block record with a path is enough for dependent layers to be
  // added to it.
  const OdDbObjectId xref = addXrefBlock(L"Site", L"site.dwg");
  const OdDbObjectId road = addXrefLayer(xref, L"Road");
  EXPECT_TRUE(open(road)->isDependent());
  // The dependent name is built from the block's name, a bar and the layer's name: "Site" and
  // "Road" give "Site|Road".
  EXPECT_EQ(open(road)->getName(), OdString(L"Site|Road"));
  EXPECT_EQ(open(road, OdDb::kForWrite)->setName(L"Street"), eIllegalReplacement);
  OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbObjectId id;
  // The same block and name a second time make the same full name, "Site|Road", which the table
  // already has.
  EXPECT_EQ(table->addXrefDependentLayer(xref, L"Road", id), eDuplicateRecordName);
  // A copy outside the drawing may take an ordinary name and become its own.
  OdDbLayerTableRecordPtr copy = OdDbLayerTableRecord::cast(open(road)->clone().get());
  // The clone starts out dependent like its source; taking an ordinary name is what clears that,
  // and it works because the copy is in no layer table.
  EXPECT_TRUE(copy->isDependent());
  EXPECT_EQ(copy->setName(L"Road"), eOk);
  EXPECT_FALSE(copy->isDependent());
  // Model space is a block record, but not an external reference, so it cannot own dependent
  // layers.
  EXPECT_EQ(table->addXrefDependentLayer(db->getModelSpaceId(), L"Kerb", id), eInvalidInput);
  // The bar separates block and layer in a dependent name, so a layer name containing one could
  // not be split again.
  EXPECT_EQ(table->addXrefDependentLayer(xref, L"a|b", id), eInvalidInput);
}

}  // namespace
