// The colours the comparison leaves in both drawings: entities by their
// state, locked layers, referenced blocks, attributes by tag, colour codes
// of multiline texts.
#include "DrawingPairTest.h"
#include "../MTextColorCodes.h"

#include <drawing/DbAttribute.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbMText.h>

namespace {

// The colour index of the entity of the handle in the drawing.
int colorIndexOf(OdDbDatabase* database, const OdDbHandle& handle) {
  // A handle names the same entity in either drawing, so the tests keep handles and look the
  // object id up in the database at hand.
  OdDbEntityPtr entity = database->getOdDbObjectId(handle).safeOpenObject();
  return entity->color().colorIndex();
}

// Added red 1, deleted blue 5, modified yellow 2 (new) and magenta 6 (old), unchanged green 3.
constexpr int kRed = 1, kYellow = 2, kGreen = 3, kBlue = 5, kMagenta = 6;

// Both drawings are filled by the same calls in the same order, so an entity gets the same handle
// in each. The second build overwrites these members with equal values, and one handle then serves
// to look up both sides.
class MarkingTest : public DrawingPairTest {
 protected:
  // The handles of the line, the two circles and the point, and of the
  // circle drawing C adds.
  OdDbHandle line, erased, changed, point, added;

  void openChangedPair() {
    auto build = [this](OdDbDatabase* d, bool isNew) {
      line = addToModelSpace(d, makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
      erased = addToModelSpace(d, makeCircle(OdGePoint3d(5, 5, 0), 1.0));
      changed = addToModelSpace(d, makeCircle(OdGePoint3d(9, 5, 0), isNew ? 3.0 : 2.0));
      point = addToModelSpace(d, makePoint(OdGePoint3d(3, 3, 0)));
      // The old drawing ends here with four entities. The members hold its handles until the new
      // drawing is built.
      if (!isNew)
        return;
      // The circle is added and then erased rather than left out. Skipping it would shift the
      // handles of the second circle and the point, and they would no longer match their partners
      // in the old drawing.
      OdDbObjectPtr gone = d->getOdDbObjectId(erased).safeOpenObject(OdDb::kForWrite);
      gone->erase();
      // Added last, after the four shared entities, so that its handle has no counterpart in the
      // old drawing.
      added = addToModelSpace(d, makeCircle(OdGePoint3d(20, 5, 0), 1.5));
    };
    openPair([&](OdDbDatabase* d) { build(d, false); }, [&](OdDbDatabase* d) { build(d, true); });
  }
};

TEST_F(MarkingTest, EachStateHasItsColourOnItsSide) {
  openChangedPair();
  ASSERT_EQ(run(), 1);
  // The counts account for both sides: the old drawing's four entities are one deleted, one
  // modified and two unchanged, and the new drawing's four are one added, one modified and the
  // same two unchanged, the line and the point.
  EXPECT_EQ(counter(0, kAdded), 1);
  EXPECT_EQ(counter(0, kDeleted), 1);
  EXPECT_EQ(counter(0, kModified), 1);
  EXPECT_EQ(counter(0, kUnchanged), 2);
  OdDbDatabase* a = compare->GetDatabaseA();
  OdDbDatabase* c = compare->GetDatabaseC();
  EXPECT_EQ(colorIndexOf(c, added), kRed);
  EXPECT_EQ(colorIndexOf(c, changed), kYellow);
  EXPECT_EQ(colorIndexOf(c, line), kGreen);
  EXPECT_EQ(colorIndexOf(c, point), kGreen);
  EXPECT_EQ(colorIndexOf(a, erased), kBlue);
  EXPECT_EQ(colorIndexOf(a, changed), kMagenta);
  EXPECT_EQ(colorIndexOf(a, line), kGreen);
  EXPECT_EQ(colorIndexOf(a, point), kGreen);
  // Nothing of drawing C has the colour of the deleted.
  OdDbBlockTableRecordPtr model = c->getModelSpaceId().safeOpenObject();
  // The count keeps the loop from passing on an empty model space. Four remain: line, second
  // circle, point and added circle, as the iterator passes over the erased one.
  int entities = 0;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step(), ++entities)
    EXPECT_NE(it->entity()->color().colorIndex(), kBlue);
  EXPECT_EQ(entities, 4);
}

TEST_F(MarkingTest, TheSavedDrawingsHoldTheColours) {
  openChangedPair();
  ASSERT_EQ(run(), 1);
  for (const char* name : {"old.dxf", "new.dxf"}) {
    // The files are read back from disk into a database of their own, so colours set in memory but
    // not written would fail here. The handles still find the entities because they are stored in
    // the file.
    OdDbDatabasePtr saved = oddbHostApplicationServices()->readFile(wide(path(name)));
    // Converted to a string because comparing two character pointers would compare addresses.
    const bool isNew = std::string(name) == "new.dxf";
    EXPECT_EQ(colorIndexOf(saved, changed), isNew ? kYellow : kMagenta) << name;
    EXPECT_EQ(colorIndexOf(saved, line), kGreen) << name;
  }
}

TEST_F(MarkingTest, ALockedLayerIsUnlockedForTheColourAndLockedAgain) {
  // The same build serves both drawings, so the circle is unchanged and green is the colour to
  // expect.
  auto build = [](OdDbDatabase* d) {
    OdDbLayerTablePtr layers = d->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"Locked");
    // The layer is already locked when the circle is put on it, so the comparison meets a locked
    // layer when it comes to colour the circle.
    layer->setIsLocked(true);
    const OdDbObjectId layerId = layers->add(layer);
    OdDbEntityPtr circle = makeCircle(OdGePoint3d(1, 1, 0), 1.0);
    circle->setLayer(layerId);
    addToModelSpace(d, circle);
  };
  openPair(build, build);
  ASSERT_EQ(run(), 1);
  for (OdDbDatabase* drawing : {compare->GetDatabaseA(), compare->GetDatabaseC()}) {
    OdDbBlockTableRecordPtr model = drawing->getModelSpaceId().safeOpenObject();
    OdDbObjectIteratorPtr it = model->newIterator();
    // The circle is the one entity in model space, so the first step of the iterator finds it. The
    // assertion stops the test before an iterator at its end is read.
    ASSERT_FALSE(it->done());
    OdDbEntityPtr circle = it->entity();
    EXPECT_EQ(circle->color().colorIndex(), kGreen);
    OdDbLayerTableRecordPtr layer = circle->layerId().safeOpenObject();
    EXPECT_TRUE(layer->isLocked());
  }
}

// A block "Tag" of a red line and an attribute definition, referenced once
// with the attributes of the tags and values given.
struct ReferenceSample {
  OdDbHandle reference;
  OdDbHandle blockLine;
};
// The reference is created before its attributes, so drawings that differ just in their attributes
// still give it the same handle.
ReferenceSample addTagReference(OdDbDatabase* d, const std::vector<std::pair<OdString, OdString>>& attributes,
                                const OdGePoint3d& position = OdGePoint3d(20, 0, 0)) {
  ReferenceSample sample;
  OdDbObjectId blockId;
  {
    // The inner scope releases the block table and the record, both opened for writing, before the
    // reference to the block is made.
    OdDbBlockTablePtr blocks = d->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Tag");
    // The record joins the table before the line is appended, so that the line becomes part of the
    // database and has a handle to return.
    blockId = blocks->add(block);
    OdDbEntityPtr line = makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    line->setColorIndex(1);
    sample.blockLine = block->appendOdDbEntity(line).getHandle();
  }
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setPosition(position);
  // The reference goes into the database before its attributes are appended, so that they are
  // stored there too and can be opened by their ids later.
  sample.reference = addToModelSpace(d, reference);
  for (const auto& [tag, value] : attributes) {
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTag(tag);
    attribute->setTextString(value);
    // Index 4 is none of the colours the tests expect of an attribute, so an attribute left as it
    // was built fails them.
    attribute->setColorIndex(4);
    reference->appendAttribute(attribute);
  }
  return sample;
}

// The colour of the reference's attribute of the tag.
OdCmColor attributeColor(OdDbDatabase* database, const OdDbHandle& reference, const OdString& tag) {
  OdDbBlockReferencePtr placed = database->getOdDbObjectId(reference).safeOpenObject();
  for (OdDbObjectIteratorPtr it = placed->attributeIterator(); !it->done(); it->step()) {
    OdDbAttributePtr attribute = it->objectId().safeOpenObject();
    // The first attribute of the tag wins. Tests that repeat a tag use attributeColors instead.
    if (attribute->tag() == tag)
      return attribute->color();
  }
  // The failure is recorded without ending the test, so a default colour is still returned to the
  // caller.
  ADD_FAILURE() << "no attribute " << tag.c_str();
  return OdCmColor();
}

OdCmColor rgb(int red, int green, int blue) {
  OdCmColor color;
  color.setRGB(red, green, blue);
  return color;
}

TEST_F(MarkingTest, AttributesAreMatchedByTagAndKeepTheirTrueColoursOnAnUnchangedReference) {
  ReferenceSample sample;
  // GONE and NEW both stand third in their reference. Pairing by position would make them one
  // modified attribute, whereas pairing by tag makes them one deleted and one added.
  openPair([&](OdDbDatabase* d) { sample = addTagReference(d, {{L"SAME", L"1"}, {L"EDIT", L"2"}, {L"GONE", L"3"}}); },
           [&](OdDbDatabase* d) { sample = addTagReference(d, {{L"SAME", L"1"}, {L"EDIT", L"9"}, {L"NEW", L"4"}}); });
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(counter(0, kUnchanged), 1) << "attributes do not change the reference's result";
  OdDbDatabase* a = compare->GetDatabaseA();
  OdDbDatabase* c = compare->GetDatabaseC();
  // ByBlock lets the attribute show the colour of its reference, here the green of an unchanged
  // one.
  EXPECT_TRUE(attributeColor(c, sample.reference, L"SAME").isByBlock());
  EXPECT_TRUE(attributeColor(a, sample.reference, L"SAME").isByBlock());
  EXPECT_EQ(attributeColor(c, sample.reference, L"EDIT"), rgb(255, 255, 0));
  EXPECT_EQ(attributeColor(a, sample.reference, L"EDIT"), rgb(255, 0, 255));
  EXPECT_EQ(attributeColor(a, sample.reference, L"GONE"), rgb(0, 0, 255));
  EXPECT_EQ(attributeColor(c, sample.reference, L"NEW"), rgb(255, 0, 0));
  EXPECT_EQ(colorIndexOf(c, sample.reference), kGreen);
}

// The colours of the reference's attributes in their order: "ByBlock" or
// "red,green,blue".
std::string attributeColors(OdDbDatabase* database, const OdDbHandle& reference) {
  std::string colors;
  OdDbBlockReferencePtr placed = database->getOdDbObjectId(reference).safeOpenObject();
  for (OdDbObjectIteratorPtr it = placed->attributeIterator(); !it->done(); it->step()) {
    OdDbAttributePtr attribute = it->objectId().safeOpenObject();
    const OdCmColor color = attribute->color();
    // A space follows each colour, the last one too, which is why the expected strings end in a
    // space.
    colors += color.isByBlock() ? std::string("ByBlock")
                                : std::to_string(color.red()) + "," + std::to_string(color.green()) + "," +
                                      std::to_string(color.blue());
    colors += " ";
  }
  return colors;
}

// Title blocks repeat a tag: attributes of one tag pair up in their order,
// so that an unchanged one is not told deleted while its partner is left
// as it was.
TEST_F(MarkingTest, AttributesOfARepeatedTagPairUpInOrder) {
  // The first X pairs with the first and is equal, so both go ByBlock. The second pair, 2 against
  // 5, is modified: yellow in the new drawing, magenta in the old. The third has no partner and is
  // blue in the old.
  ReferenceSample sample;
  openPair([&](OdDbDatabase* d) { sample = addTagReference(d, {{L"X", L"1"}, {L"X", L"2"}, {L"X", L"3"}}); },
           [&](OdDbDatabase* d) { sample = addTagReference(d, {{L"X", L"1"}, {L"X", L"5"}}); });
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(attributeColors(compare->GetDatabaseC(), sample.reference), "ByBlock 255,255,0 ");
  EXPECT_EQ(attributeColors(compare->GetDatabaseA(), sample.reference), "ByBlock 255,0,255 0,0,255 ");
}

TEST_F(MarkingTest, ARepeatedTagsAttributeOnlyInTheNewReferenceIsAdded) {
  // The second X has the same value as the first. It still counts as added, since the old
  // reference's one X is already paired with the first.
  ReferenceSample sample;
  openPair([&](OdDbDatabase* d) { sample = addTagReference(d, {{L"X", L"1"}}); },
           [&](OdDbDatabase* d) { sample = addTagReference(d, {{L"X", L"1"}, {L"X", L"1"}}); });
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(attributeColors(compare->GetDatabaseC(), sample.reference), "ByBlock 255,0,0 ");
  EXPECT_EQ(attributeColors(compare->GetDatabaseA(), sample.reference), "ByBlock ");
}

// A modified reference turns its attributes ByBlock, in both drawings; the
// entities of its block go ByBlock too, so that they show its colour.
TEST_F(MarkingTest, AModifiedReferenceTurnsItsAttributesAndItsBlocksEntitiesByBlock) {
  ReferenceSample sample;
  openPair([&](OdDbDatabase* d) { sample = addTagReference(d, {{L"SAME", L"1"}, {L"EDIT", L"2"}}); },
           [&](OdDbDatabase* d) { sample = addTagReference(d, {{L"SAME", L"1"}, {L"EDIT", L"9"}}, {21, 0, 0}); });
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(counter(0, kModified), 1);
  for (OdDbDatabase* drawing : {compare->GetDatabaseA(), compare->GetDatabaseC()}) {
    for (const wchar_t* tag : {L"SAME", L"EDIT"})
      EXPECT_TRUE(attributeColor(drawing, sample.reference, tag).isByBlock()) << tag;
    // Index 0 stands for ByBlock. The line was built with index 1, a fixed colour that would hide
    // the yellow or magenta of the reference.
    EXPECT_EQ(colorIndexOf(drawing, sample.blockLine), 0) << "ByBlock";
  }
  EXPECT_EQ(colorIndexOf(compare->GetDatabaseC(), sample.reference), kYellow);
  EXPECT_EQ(colorIndexOf(compare->GetDatabaseA(), sample.reference), kMagenta);
}

TEST_F(MarkingTest, AMultilineTextLosesItsColourCodes) {
  OdDbHandle text;
  auto build = [&](OdDbDatabase* d) {
    OdDbMTextPtr mtext = OdDbMText::createObject();
    // Without the C++ escapes the text is {\C1;Red} and \\C2; kept. The doubled backslash is a
    // literal backslash, so the C2; after it is plain text and stays, as do the braces of the
    // group.
    mtext->setContents(L"{\\C1;Red} and \\\\C2; kept");
    text = addToModelSpace(d, mtext);
  };
  openPair(build, build);
  ASSERT_EQ(run(), 1);
  for (OdDbDatabase* drawing : {compare->GetDatabaseA(), compare->GetDatabaseC()}) {
    OdDbMTextPtr mtext = drawing->getOdDbObjectId(text).safeOpenObject();
    EXPECT_EQ(mtext->contents(), OdString(L"{Red} and \\\\C2; kept"));
    EXPECT_EQ(mtext->color().colorIndex(), kGreen);
  }
}

// One example: the text before and after stripping, and the name that identifies it in the test's
// output.
struct ColorCodes {
  const char* name;
  const wchar_t* before;
  const wchar_t* after;
};

class ColorCodesTest : public ::testing::TestWithParam<ColorCodes> {};

TEST_P(ColorCodesTest, StripsTheCodesThatAreNotEscaped) {
  // The function edits the string in place, so it gets a copy of the parameter.
  CString contents(GetParam().before);
  const bool removed = stripMTextColorCodes(contents);
  EXPECT_EQ(std::wstring(contents.GetString()), std::wstring(GetParam().after));
  // The return value must be true exactly when the text changed, so it is false for the empty text
  // and for malformed or escaped codes.
  EXPECT_EQ(removed, std::wstring(GetParam().before) != GetParam().after);
}

// Two cases are worth tracing. In \\\C1;x the first two backslashes are an escaped one and the
// third begins a code, which leaves \\x. In \C\C1;2;x removing \C1; closes the rest up to \C2;x, a
// code that must go as well, which leaves x.
INSTANTIATE_TEST_SUITE_P(
    Examples, ColorCodesTest,
    ::testing::Values(ColorCodes{"InAGroup", L"{\\C1;Red}", L"{Red}"}, ColorCodes{"LowerCase", L"\\c5;x", L"x"},
                      ColorCodes{"EscapedByABackslash", L"\\\\C1;x", L"\\\\C1;x"},
                      ColorCodes{"AfterTwoBackslashes", L"\\\\\\C1;x", L"\\\\x"},
                      ColorCodes{"NoDigits", L"\\C;x", L"\\C;x"}, ColorCodes{"NoSemicolon", L"\\C12", L"\\C12"},
                      ColorCodes{"NotOnlyDigits", L"\\C1a;x", L"\\C1a;x"},
                      ColorCodes{"TwoGroups", L"{\\C1;A}{\\C3;B}", L"{A}{B}"},
                      ColorCodes{"OneAfterAnother", L"\\C1;\\C2;x", L"x"},
                      ColorCodes{"ASemicolonDoesNotEscape", L";\\C7;x", L";x"},
                      ColorCodes{"OtherCodesStay", L"\\P\\H2;\\C256;y", L"\\P\\H2;y"}, ColorCodes{"None", L"", L""},
                      ColorCodes{"ClosedUpByARemoval", L"\\C\\C1;2;x", L"x"}),
    [](const ::testing::TestParamInfo<ColorCodes>& info) { return info.param.name; });

// Tens of thousands of codes in one text, each between two characters
// kept: stripped in one pass (each removal once went through the whole text).
TEST(ColorCodesOfALongText, AreStrippedInOnePass) {
  constexpr int kCodes = 50000;
  std::wstring before, after;
  for (int i = 0; i < kCodes; ++i) {
    // Even steps add \c12;b and odd ones \C1;a, so the text begins \c12;b\C1;a and must become ba.
    // That is 275,000 characters cut to 50,000.
    before += i % 2 ? L"\\C1;a" : L"\\c12;b";
    after += i % 2 ? L"a" : L"b";
  }
  // An escaped code at the very end must survive, which checks that the tail after the last
  // removal is kept and that escapes are still recognised there.
  before += L"\\\\C1;";
  after += L"\\\\C1;";
  CString contents(before.c_str());
  EXPECT_TRUE(stripMTextColorCodes(contents));
  EXPECT_EQ(std::wstring(contents.GetString()), after);
}

}  // namespace
