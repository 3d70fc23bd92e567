// Table records and block definitions of the two drawings compared: the
// state each pair ends in when drawing C changes one property.
#include "DrawingPairTest.h"

#include <drawing/DbBlockTable.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbDimStyleTable.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbMlineStyle.h>
#include <drawing/DbTextStyleTable.h>

namespace {

// Records of their own in both drawings: a text style "Notes", a linetype
// "Dashes", a layer "Walls", a multiline style "Double", a dimension style
// "Plans" naming "Notes", a block "Door" and an external reference "Site".
struct RecordHandles {
  // The handles addRecords gave out in one drawing. Both drawings are filled by the same calls in
  // the same order, and the tests count on a record having the same handle in each.
  OdDbHandle textStyle, linetype, layer, mlineStyle, dimStyle, block, xref;
};

// Looks the handle up in the given drawing and opens its object for writing. Most changes below
// call a setter on the returned temporary, so the record is closed again at the end of that
// statement, before the drawings are compared.
template <class Record>
OdSmartPtr<Record> openRecord(OdDbDatabase* d, const OdDbHandle& handle) {
  return d->getOdDbObjectId(handle).safeOpenObject(OdDb::kForWrite);
}

// Names the record before adding it, since a symbol table finds its records by name. The returned
// id is what gives callers the handle, which the record has only once it is in the drawing.
OdDbObjectId addRecord(OdDbDatabase* d, const OdDbObjectId& tableId, OdDbSymbolTableRecord* record,
                       const OdString& name) {
  OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
  record->setName(name);
  return table->add(record);
}

// Makes the same records in whichever drawing it is given. The order of the steps is part of the
// result, because handles are handed out as objects are added: a step put in for one drawing only
// would shift the handles after it and break the pairing. Changes to drawing C therefore come
// after this call, never inside it.
RecordHandles addRecords(OdDbDatabase* d) {
  RecordHandles handles;
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setTextSize(2.5);
  style->setFont(L"Arial", false, false, 0, 34);
  const OdDbObjectId styleId = addRecord(d, d->getTextStyleTableId(), style, L"Notes");
  handles.textStyle = styleId.getHandle();
  OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
  // The count comes first, so that positions 0 and 1 exist when their lengths are set. A positive
  // length is a dash and a negative one a gap: 0.5 drawn, 0.25 left open.
  linetype->setNumDashes(2);
  linetype->setDashLengthAt(0, 0.5);
  linetype->setDashLengthAt(1, -0.25);
  handles.linetype = addRecord(d, d->getLinetypeTableId(), linetype, L"Dashes").getHandle();
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  handles.layer = addRecord(d, d->getLayerTableId(), layer, L"Walls").getHandle();
  {
    // Multiline styles live in a dictionary and not in a symbol table, so addRecord does not serve
    // here; setAt files the style under its key and returns its id. The block closes the
    // dictionary and the style before the next records are made.
    OdDbDictionaryPtr styles = d->getMLStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbMlineStylePtr mline = OdDbMlineStyle::createObject();
    mline->setName(L"Double");
    mline->addElement(0.5, OdCmColor(OdCmEntityColor::kByLayer), OdDbObjectId());
    mline->addElement(-0.5, OdCmColor(OdCmEntityColor::kByLayer), OdDbObjectId());
    handles.mlineStyle = styles->setAt(L"Double", mline).getHandle();
  }
  OdDbDimStyleTableRecordPtr dimStyle = OdDbDimStyleTableRecord::createObject();
  // Ties "Plans" to "Notes", so the text style has to be in the drawing already. dimStyleTextStyle
  // needs this link: it changes "Notes" and looks at the state of "Plans".
  dimStyle->setDimtxsty(styleId);
  handles.dimStyle = addRecord(d, d->getDimStyleTableId(), dimStyle, L"Plans").getHandle();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  handles.block = addRecord(d, d->getBlockTableId(), block, L"Door").getHandle();
  // The line goes in once the block is in the drawing, so that it gets a handle there. It is the
  // block's single entity, which the changes below reach as the first one of a new iterator.
  block->appendOdDbEntity(makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  OdDbBlockTableRecordPtr xref = OdDbBlockTableRecord::createObject();
  xref->setPathName(L"site.dwg");
  handles.xref = addRecord(d, d->getBlockTableId(), xref, L"Site").getHandle();
  return handles;
}

// One case: a change to drawing C, the record to look at afterwards, two options of the run and
// the state expected. The record looked at need not be the one changed.
struct RecordChange {
  const char* name;
  // Changes drawing C's records.
  void (*change)(OdDbDatabase* d, const RecordHandles& handles);
  // Which record's state is checked.
  OdDbHandle RecordHandles::*record;
  // Whether a block's entities take part. With the same moved line the block ends modified when
  // this is set and unchanged when it is not.
  bool blockContents;
  // Whether a difference in the text style a dimension style names reaches the dimension style.
  bool textStyles;
  // The state the looked-at record has to end in, not that of the record changed where the two
  // differ.
  DwgCompareState state;
};

class RecordChangeTest : public DrawingPairTest, public ::testing::WithParamInterface<RecordChange> {
 protected:
  // The entry of the object of the handle in the record or block map.
  const DwgCompareEntry* entryOf(const OdDbHandle& handle) {
    // Goes through both maps, since blocks may be kept apart from the other records, and matches
    // the id in the new drawing. The pointer returned points into the maps of the compare object,
    // so it is good only while those maps stay as they are.
    for (const DwgCompareMap* map : {&compare->recordMap(), &compare->blockMap()}) {
      for (const auto& [key, entry] : map->entries()) {
        if (entry.newId.getHandle() == handle)
          return &entry;
      }
    }
    // Null means that neither map holds the handle; the test stops on it before reading a state.
    return nullptr;
  }
};

TEST_P(RecordChangeTest, EndsInItsState) {
  // Fills both drawings alike, changes drawing C, runs the comparison once and reads the state of
  // one record.
  const RecordChange& test = GetParam();
  RecordHandles handles;
  openPair([&](OdDbDatabase* d) { handles = addRecords(d); },
           [&](OdDbDatabase* d) {
             // The handles are taken anew from this drawing before the change uses them, so the
             // change works on records of the drawing it was given.
             handles = addRecords(d);
             test.change(d, handles);
           });
  // Starts from all options so that the two switches of the case are what varies. The tolerance of
  // 0.5 set next is far above several of the changes, such as a text size off by 2e-10, which must
  // still end as modified.
  DwgCompareOptions options = allOptions();
  // The record comparisons do not use the options' tolerance.
  options.tolerance = 0.5;
  options.blockContents = test.blockContents ? 1 : 0;
  options.textStyles = test.textStyles ? 1 : 0;
  ASSERT_EQ(run(options), 1);
  // The pointer to member picks the handle by case: with &R::dimStyle this reads handles.dimStyle.
  const DwgCompareEntry* entry = entryOf(handles.*test.record);
  ASSERT_NE(entry, nullptr) << test.name;
  EXPECT_EQ(entry->state, test.state) << test.name;
}

// Together with the next change this brackets the limit for text sizes: 5e-11 is no change, 2e-10
// is one. Doubles near 2.5 lie about 4e-16 apart, so neither addition is lost in rounding.
void textSizeBy5e11(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbTextStyleTableRecord>(d, h.textStyle)->setTextSize(2.5 + 5e-11);
}
void textSizeBy2e10(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbTextStyleTableRecord>(d, h.textStyle)->setTextSize(2.5 + 2e-10);
}
// Repeats the font call of addRecords with the bold flag alone turned on, so that nothing else in
// the font differs.
void textStyleBold(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbTextStyleTableRecord>(d, h.textStyle)->setFont(L"Arial", true, false, 0, 34);
}
void textStyleFontFile(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbTextStyleTableRecord>(d, h.textStyle)->setFileName(L"romans.shx");
}
void textStyleBigFontFile(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbTextStyleTableRecord>(d, h.textStyle)->setBigFontFileName(L"gbcbig.shx");
}
// Starts from the name the style already has, so that letter case is all that can differ. The
// expected state is unchanged, while a layer renamed only in case is modified.
void textStyleFontFileInCapitals(OdDbDatabase* d, const RecordHandles& h) {
  OdDbTextStyleTableRecordPtr style = openRecord<OdDbTextStyleTableRecord>(d, h.textStyle);
  style->setFileName(style->fileName().makeUpper());
}
// The first dash goes from 0.5 to 0.5005. A difference of 0.0005 still counts as equal and the
// 0.002 of the next change does not, so the limit for dashes lies between the two and is much
// coarser than that for text sizes.
void patternBy0005(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbLinetypeTableRecord>(d, h.linetype)->setDashLengthAt(0, 0.5005);
}
void patternBy002(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbLinetypeTableRecord>(d, h.linetype)->setDashLengthAt(0, 0.502);
}
// The same count and length of dashes, another pattern.
void patternReshaped(OdDbDatabase* d, const RecordHandles& h) {
  // 0.25 and 0.5 add up to 0.75 just as 0.5 and 0.25 do, and there are still two dashes. Only a
  // comparison dash by dash sees this change.
  OdDbLinetypeTableRecordPtr linetype = openRecord<OdDbLinetypeTableRecord>(d, h.linetype);
  linetype->setDashLengthAt(0, 0.25);
  linetype->setDashLengthAt(1, -0.5);
}
void linetypeComments(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbLinetypeTableRecord>(d, h.linetype)->setComments(L"- - -");
}
// The record keeps its handle under the new name, so the two layers still form a pair, which ends
// modified instead of one deleted and one added.
void layerRenamed(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbLayerTableRecord>(d, h.layer)->setName(L"Doors");
}
void layerRenamedInCase(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbLayerTableRecord>(d, h.layer)->setName(L"WALLS");
}
// Locking alone leaves the layer unchanged, unlike switching it off in the next change.
void layerLocked(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbLayerTableRecord>(d, h.layer)->setIsLocked(true);
}
void layerOff(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbLayerTableRecord>(d, h.layer)->setIsOff(true);
}
// The cast chooses the constructor that takes an alpha byte; 128 of 255 is about half opaque.
void layerTransparency(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbLayerTableRecord>(d, h.layer)->setTransparency(OdCmTransparency(static_cast<OdUInt8>(128)));
}
// setElementAt writes offset, colour and linetype together, so the last two are given as
// addRecords set them and only the offset moves, from 0.5 to 0.75.
void mlineElementOffset(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbMlineStyle>(d, h.mlineStyle)->setElementAt(0, 0.75, OdCmColor(OdCmEntityColor::kByLayer),
                                                           OdDbObjectId());
}
// Here the offset is given again as 0.5 and the colour alone goes from by-layer to index 1.
void mlineElementColor(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbMlineStyle>(d, h.mlineStyle)->setElementAt(0, 0.5, OdCmColor::fromIndex(1), OdDbObjectId());
}
void mlineDescription(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbMlineStyle>(d, h.mlineStyle)->setDescription(L"walls");
}
void dimStyleArrowSize(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbDimStyleTableRecord>(d, h.dimStyle)->setDimasz(0.3);
}
// The style's arrowheads become the block "Door".
void dimStyleArrowBlock(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbDimStyleTableRecord>(d, h.dimStyle)->setDimblk(d->getOdDbObjectId(h.block));
}
// Leaders have an arrowhead setting apart from that of dimensions, so it needs a case of its own.
void dimStyleLeaderArrowBlock(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbDimStyleTableRecord>(d, h.dimStyle)->setDimldrblk(d->getOdDbObjectId(h.block));
}
// Changes "Notes" and leaves "Plans" itself alone. Its two cases look at "Plans": modified with
// the text style option, unchanged without it.
void dimStyleTextStyle(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbTextStyleTableRecord>(d, h.textStyle)->setXScale(0.8);
}
// Changes the comments and the origin but keeps the path "site.dwg". For an external reference the
// expected state is unchanged, whereas blockComments makes an ordinary block modified.
void xrefHeader(OdDbDatabase* d, const RecordHandles& h) {
  OdDbBlockTableRecordPtr xref = openRecord<OdDbBlockTableRecord>(d, h.xref);
  xref->setComments(L"the site plan");
  xref->setOrigin(OdGePoint3d(5, 5, 0));
}
void xrefPath(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbBlockTableRecord>(d, h.xref)->setPathName(L"other site.dwg");
}
// Moves the line up by 1 where it stands, so it keeps its handle. The block's own properties stay
// as they were, so the result hangs on the block contents option.
void blockEntity(OdDbDatabase* d, const RecordHandles& h) {
  OdDbBlockTableRecordPtr block = openRecord<OdDbBlockTableRecord>(d, h.block);
  OdDbEntityPtr line = block->newIterator()->entity(OdDb::kForWrite);
  line->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 1, 0)));
}
// The block's line erased and drawn again: the two blocks' entities carry
// different handles and are paired by class in handle order.
void redrawBlockLine(OdDbDatabase* d, const RecordHandles& h, double length) {
  OdDbBlockTableRecordPtr block = openRecord<OdDbBlockTableRecord>(d, h.block);
  {
    // The first entity is the line addRecords drew. The braces close it after the erase and before
    // the block gets its new line.
    OdDbEntityPtr line = block->newIterator()->entity(OdDb::kForWrite);
    line->erase();
  }
  block->appendOdDbEntity(makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(length, 0, 0)));
}
// Length 1.0 draws the very line that was erased, so only the handle is new and the block stays
// unchanged; the length of 2.0 below makes it modified.
void blockLineRedrawn(OdDbDatabase* d, const RecordHandles& h) { redrawBlockLine(d, h, 1.0); }
void blockLineRedrawnLonger(OdDbDatabase* d, const RecordHandles& h) { redrawBlockLine(d, h, 2.0); }
// Its case runs without block contents, which shows that a block's own properties are compared
// even when its entities are left out.
void blockComments(OdDbDatabase* d, const RecordHandles& h) {
  openRecord<OdDbBlockTableRecord>(d, h.block)->setComments(L"a door");
}

using R = RecordHandles;
// The first string of each case becomes part of the test's name, so it has to be unique and made
// of letters, digits or underscores. Cases that come in pairs, such as those on either side of a
// limit or with an option on and off, mean something only together.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordChangeTest,
    ::testing::Values(
        RecordChange{"TextSizeBy5e11", textSizeBy5e11, &R::textStyle, true, true, kUnchanged},
        RecordChange{"TextSizeBy2e10", textSizeBy2e10, &R::textStyle, true, true, kModified},
        RecordChange{"TextStyleBold", textStyleBold, &R::textStyle, true, true, kModified},
        RecordChange{"TextStyleFontFile", textStyleFontFile, &R::textStyle, true, true, kModified},
        RecordChange{"TextStyleBigFontFile", textStyleBigFontFile, &R::textStyle, true, true, kModified},
        RecordChange{"TextStyleFontFileInCapitals", textStyleFontFileInCapitals, &R::textStyle, true, true,
                     kUnchanged},
        RecordChange{"PatternLengthBy0005", patternBy0005, &R::linetype, true, true, kUnchanged},
        RecordChange{"PatternLengthBy002", patternBy002, &R::linetype, true, true, kModified},
        RecordChange{"PatternReshaped", patternReshaped, &R::linetype, true, true, kModified},
        RecordChange{"LinetypeComments", linetypeComments, &R::linetype, true, true, kModified},
        RecordChange{"LayerRenamed", layerRenamed, &R::layer, true, true, kModified},
        RecordChange{"LayerRenamedInCase", layerRenamedInCase, &R::layer, true, true, kModified},
        RecordChange{"LayerLockedOnly", layerLocked, &R::layer, true, true, kUnchanged},
        RecordChange{"LayerOff", layerOff, &R::layer, true, true, kModified},
        RecordChange{"LayerTransparency", layerTransparency, &R::layer, true, true, kModified},
        RecordChange{"MlineElementOffset", mlineElementOffset, &R::mlineStyle, true, true, kModified},
        RecordChange{"MlineElementColor", mlineElementColor, &R::mlineStyle, true, true, kModified},
        RecordChange{"MlineDescription", mlineDescription, &R::mlineStyle, true, true, kModified},
        RecordChange{"DimStyleArrowSize", dimStyleArrowSize, &R::dimStyle, true, true, kModified},
        RecordChange{"DimStyleArrowBlock", dimStyleArrowBlock, &R::dimStyle, true, true, kModified},
        RecordChange{"DimStyleLeaderArrowBlock", dimStyleLeaderArrowBlock, &R::dimStyle, true, true, kModified},
        RecordChange{"DimStyleTextStyleWithTextStyles", dimStyleTextStyle, &R::dimStyle, true, true, kModified},
        RecordChange{"DimStyleTextStyleWithoutTextStyles", dimStyleTextStyle, &R::dimStyle, true, false,
                     kUnchanged},
        RecordChange{"XrefSamePathOtherHeader", xrefHeader, &R::xref, true, true, kUnchanged},
        RecordChange{"XrefOtherPath", xrefPath, &R::xref, true, true, kModified},
        RecordChange{"BlockEntityWithBlockContents", blockEntity, &R::block, true, true, kModified},
        RecordChange{"BlockEntityWithoutBlockContents", blockEntity, &R::block, false, true, kUnchanged},
        RecordChange{"BlockComments", blockComments, &R::block, false, true, kModified},
        RecordChange{"BlockLineUnderANewHandle", blockLineRedrawn, &R::block, true, true, kUnchanged},
        RecordChange{"BlockLineUnderANewHandleLonger", blockLineRedrawnLonger, &R::block, true, true, kModified}),
    [](const ::testing::TestParamInfo<RecordChange>& info) { return info.param.name; });

class BlockCompareTest : public DrawingPairTest {};

// Equal blocks are drawn alike in both drawings, and the run has to turn the colour of their lines
// to by-block on both sides.
TEST_F(BlockCompareTest, EveryEntityOfBothComparedBlocksEndsByBlock) {
  RecordHandles handles;
  auto build = [&](OdDbDatabase* d) {
    handles = addRecords(d);
    OdDbBlockTableRecordPtr block = openRecord<OdDbBlockTableRecord>(d, handles.block);
    OdDbEntityPtr line = block->newIterator()->entity(OdDb::kForWrite);
    // A colour of its own, so that by-block can only come from the run.
    line->setColorIndex(1);
  };
  // One builder for both drawings gives the block the same handle in each, so the handles kept
  // from the last call serve for both in the loop below.
  openPair(build, build);
  ASSERT_EQ(run(), 1);
  for (OdDbDatabase* drawing : {compare->GetDatabaseA(), compare->GetDatabaseC()}) {
    OdDbBlockTableRecordPtr block = drawing->getOdDbObjectId(handles.block).safeOpenObject();
    OdDbEntityPtr line = block->newIterator()->entity();
    EXPECT_TRUE(line->color().isByBlock());
  }
}

// A block redrawn under new handles with fewer lines of a kind than it had
// is modified: each old line pairs with a new line of its own, and the
// old lines left over count as deleted, even when they look like the last
// new one (a duplicate line removed).
TEST_F(BlockCompareTest, ABlockRedrawnWithFewerLinesIsModified) {
  // The counts are those of identical lines in the block. In the row with 3 and 1, one old line
  // pairs with the new one and two are left over.
  const struct {
    const char* name;
    int oldLines;
    int newLines;
    bool equal;
  } kCases[] = {{"one duplicate removed", 2, 1, false},
                {"two duplicates removed", 3, 1, false},
                {"one duplicate added", 1, 2, false},
                {"as many", 2, 2, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    RecordHandles handles;
    // Returns a builder for openPair. The number of lines is captured by value because the
    // returned function outlives this call; the handles are captured by reference so that the test
    // can read them afterwards.
    auto build = [&](int lines) {
      return [&handles, lines](OdDbDatabase* d) {
        handles = addRecords(d);
        OdDbBlockTableRecordPtr block = openRecord<OdDbBlockTableRecord>(d, handles.block);
        // Counts from 1 because addRecords has already drawn one line: for 3 lines the loop adds
        // 2.
        for (int i = 1; i < lines; ++i)
          block->appendOdDbEntity(makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
      };
    };
    // The new drawing's lines are all drawn again, under new handles.
    auto redrawn = [&](OdDbDatabase* d) {
      // Begins with the same records as the old drawing, so that the block keeps its handle, then
      // replaces its line.
      build(1)(d);
      OdDbBlockTableRecordPtr block = openRecord<OdDbBlockTableRecord>(d, handles.block);
      block->newIterator()->entity(OdDb::kForWrite)->erase();
      // Handles the old drawing's lines took go to points of model space.
      for (int i = 0; i < c.oldLines; ++i) addToModelSpace(d, makePoint(OdGePoint3d(i, 0, 0)));
      // These lines must come after the points. With 2 old lines, the second took the next handle
      // after addRecords; in this drawing two points take that handle and the one after it, so the
      // new lines share no handle with an old one.
      for (int i = 0; i < c.newLines; ++i)
        block->appendOdDbEntity(makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
    };
    openPair(build(c.oldLines), redrawn);
    ASSERT_EQ(run(), 1);
    // A state the cases do not expect, so a block missing from the map fails the check below.
    DwgCompareState state = kPending;
    for (const auto& [key, entry] : compare->blockMap().entries())
      if (entry.newId.getHandle() == handles.block) state = entry.state;
    EXPECT_EQ(state, c.equal ? kUnchanged : kModified);
  }
}

}  // namespace
