// FLATSHOT as a user runs it: the settings record in the drawing, the
// objects the engine gathers, the three destinations (a new block placed
// by the insertion jig, a block whose contents are replaced, a drawing
// file read back by ezdxf) and the dialog driven by script lines.
#include "../../solidedit/tests/BooleanTestSupport.h"

#include <sculptor/section/FlatShotSettings.h>
#include <sculptor/section/OutputPath.h>
#include <win32/Utf16.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/Coordinates.h>
#include <host/Viewports.h>
#include <host/ui/NavDialog.h>
#include <mfc/DialogDriver.h>
#include <mfc/WinMessages.h>

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>
#include <host/PlotDeskServices.h>

#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbFace.h>
#include <drawing/DbLine.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbXrecord.h>
#include <drawing/ResBuf.h>

#include <algorithm>
#include <cmath>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace booleantest;

namespace {

// Fixture for the tests that need a drawing. They drive the command through script lines, or
// FlatShotSettings directly, and then read the outcome back with the helpers below.
class FlatShot : public BooleanCommand {
 protected:
  // The recorded message boxes are cleared after the base is set up, so that messages() returns
  // only what this test brought up.
  void SetUp() override {
    BooleanCommand::SetUp();
    zarnClearMessageBoxRecords();
  }

  // Looks for the key in the named objects dictionary and nothing more; the content of the record
  // is checked by loading a FlatShotSettings.
  static bool hasRecord() {
    OdDbDictionaryPtr named = db()->getNamedObjectsDictionaryId().openObject();
    return !named->getAt(L"ACAD_FLATSHOT").isNull();
  }

  // The flat-shot blocks of the drawing, by name.
  static std::vector<OdDbObjectId> flatShotBlocks() {
    // Recognises the blocks by the "T$C" prefix that newFlatShotBlockName gives. Tests that run
    // the command several times take back() as the newest block, so they rely on the table's
    // iterator giving blocks in the order they were added.
    std::vector<OdDbObjectId> found;
    OdDbBlockTablePtr blocks = db()->getBlockTableId().openObject();
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
      OdDbSymbolTableRecordPtr record = it->getRecord();
      if (record->getName().left(3) == L"T$C") found.push_back(it->getRecordId());
    }
    return found;
  }

  // The lines of a block, by colour index.
  static std::vector<OdDbEntityPtr> contents(const OdDbObjectId& blockId) {
    // Returns every entity of the block in the iterator's order, whatever its class or colour;
    // callers cast to a line and assert the cast. The entities stay open as long as the returned
    // vector lives.
    std::vector<OdDbEntityPtr> found;
    OdDbBlockTableRecordPtr block = blockId.openObject();
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      found.push_back(it->entity());
    return found;
  }

  // Joins the texts of the boxes shown so far, one to a line and in UTF-8, so that a test can
  // search them all with one find.
  static std::string messages() {
    std::string all;
    for (const ZarnMessageBoxRecord& record : zarnMessageBoxRecords())
      all += zarnToUtf8(record.text) + "\n";
    return all;
  }

  // Held as a member so that it covers the whole test: the expected messages are looked up by
  // their English wording.
  const ScopedLanguage english{"en"};
};

// The search goes on one character after each hit, so overlapping hits count as well: "aa" is
// found twice in "aaa".
size_t occurrences(const std::string& text, const std::string& what) {
  size_t times = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++times;
  return times;
}

// A null chain gives an empty list, which is how settings equal to the defaults are expected to
// look.
std::vector<short> groupCodes(const resbuf* chain) {
  std::vector<short> codes;
  for (const resbuf* item = chain; item; item = item->rbnext) codes.push_back(item->restype);
  return codes;
}

// Each case changes the defaults in one respect, checks the group codes of the chain, saves, and
// loads again to compare every setting. The first code is 280 with the value 1; the rest appear
// only for what was changed.
TEST_F(FlatShot, RecordHoldsOnlyWhatDiffersFromTheDefaults) {
  struct Case {
    const char* name;
    void (*change)(FlatShotSettings&);
    std::vector<short> codes;
  };
  // The changes are plain function pointers, so the lambdas capture nothing and fetch the
  // drawing's ids through db() when the case runs.
  const Case cases[] = {
      {"defaults", [](FlatShotSettings&) {}, {}},
      {"file destination", [](FlatShotSettings& s) { s.destination = 2; }, {280, 70}},
      {"no obscured lines", [](FlatShotSettings& s) { s.showObscured = 0; }, {280, 71}},
      {"tangent edges", [](FlatShotSettings& s) { s.secondOption = 1; }, {280, 72}},
      {"colours", [](FlatShotSettings& s) {
         s.foregroundColor = OdCmColor::fromIndex(1);
         s.obscuredColor = OdCmColor::fromRGB(1, 2, 3);
       }, {280, 311, 312}},
      {"linetypes", [](FlatShotSettings& s) {
         s.foregroundLinetypeId = db()->getLinetypeContinuousId();
         s.obscuredLinetypeId = db()->getLinetypeByLayerId();
       }, {280, 332, 333}},
      // Replacing without a block keeps no block.
      {"replace without block", [](FlatShotSettings& s) { s.destination = 1; }, {280, 70}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    FlatShotSettings settings(db());
    // Each case starts from the defaults.
    settings = FlatShotSettings(nullptr);
    // The drawing is attached only after construction, so nothing the previous case saved is read
    // in. For the same reason the linetypes, which a construction without a drawing cannot look
    // up, are set to the default by hand.
    settings.database = db();
    settings.foregroundLinetypeId = settings.obscuredLinetypeId = settings.defaultLinetypeId();
    test.change(settings);
    resbuf* chain = settings.buildChain();
    EXPECT_EQ(groupCodes(chain), test.codes);
    if (chain) {
      EXPECT_EQ(chain->resval.rint, 1);
      // The destination is stored one higher than it is held: the file destination, 2, is written
      // as 3.
      if (test.codes[1] == 70) { EXPECT_EQ(chain->rbnext->resval.rint, settings.destination + 1); }
    }
    odutRelRb(chain);
    settings.save();
    // The cases share one drawing. A case with no codes must leave no record, the others must
    // leave one.
    EXPECT_EQ(hasRecord(), !test.codes.empty());
    // What was saved comes back.
    FlatShotSettings loaded(db());
    EXPECT_EQ(loaded.destination, settings.destination);
    EXPECT_EQ(loaded.showObscured, settings.showObscured);
    EXPECT_EQ(loaded.secondOption, settings.secondOption);
    EXPECT_EQ(loaded.foregroundColor.color(), settings.foregroundColor.color());
    EXPECT_EQ(loaded.obscuredColor.color(), settings.obscuredColor.color());
    EXPECT_EQ(loaded.foregroundLinetypeId, settings.foregroundLinetypeId);
    EXPECT_EQ(loaded.obscuredLinetypeId, settings.obscuredLinetypeId);
  }
  FlatShotSettings defaults(nullptr);
  defaults.database = db();
  defaults.foregroundLinetypeId = defaults.obscuredLinetypeId = defaults.defaultLinetypeId();
  OdDbObjectId record;
  {
    // The braces close the dictionary before save() has to change it. A record is certain to exist
    // here, since the last case above saved one; its id is kept to ask afterwards whether the
    // object itself was erased.
    OdDbDictionaryPtr named = db()->getNamedObjectsDictionaryId().openObject();
    record = named->getAt(L"ACAD_FLATSHOT");
  }
  ASSERT_FALSE(record.isNull());
  defaults.save();
  EXPECT_FALSE(hasRecord()) << "all defaults remove the record";
  EXPECT_TRUE(record.isErased()) << "not left in the drawing without an owner";
}

// With destination 1 and a block set, code 331 follows the destination and carries the block; the
// case without a block in the test above has no such code.
TEST_F(FlatShot, ReplacedBlockIsKeptInTheRecordWhileReplacing) {
  OdDbObjectId blockId;
  {
    // The table and the new block are closed at the end of these braces, before the settings look
    // the block up.
    OdDbBlockTablePtr blocks = db()->getBlockTableId().openObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"OLD");
    blockId = blocks->add(block);
  }
  FlatShotSettings settings(db());
  settings.destination = 1;
  settings.replaceBlockId = blockId;
  resbuf* chain = settings.buildChain();
  EXPECT_EQ(groupCodes(chain), (std::vector<short>{280, 70, 331}));
  odutRelRb(chain);
  settings.save();
  EXPECT_EQ(FlatShotSettings(db()).replaceBlockId, blockId);
  EXPECT_TRUE(hasBlockName(L"OLD", db()));
  EXPECT_FALSE(hasBlockName(L"NEW", db()));
  // Without a drawing to search, the answer is false even for a name that exists in the current
  // one.
  EXPECT_FALSE(hasBlockName(L"OLD", nullptr));
}

// A damaged record naming no destination of the three: the dialog shows a
// new block, and a new block is what the command makes.
TEST_F(FlatShot, ADestinationOutsideTheThreeIsANewBlock) {
  addBox({0, 0, 0}, {10, 10, 10});
  for (const OdInt16 stored : {-1, 3, 99}) {
    SCOPED_TRACE(stored);
    // Removes the blocks of the earlier passes so that the count of one at the end speaks for this
    // run alone. The ids are gathered into a vector first, so erasing does not disturb the table's
    // iterator.
    for (const OdDbObjectId& id : flatShotBlocks()) {
      OdDbObjectPtr block = id.openObject(OdDb::kForWrite);
      block->erase();
    }
    FlatShotSettings damaged(db());
    // With the shift by one, -1, 3 and 99 are written as 0, 4 and 100, none of them one of the
    // stored values 1 to 3, and loading turns each into 0.
    damaged.destination = stored;
    damaged.save();
    ASSERT_TRUE(hasRecord());
    EXPECT_EQ(FlatShotSettings(db()).destination, 0);
    // After OK the script gives the insertion point 100,0, and the empty lines answer the prompts
    // that follow it.
    run(L"FLATSHOT\nok\n100,0\n\n\n\n");
    EXPECT_EQ(flatShotBlocks().size(), 1u) << transcript();
  }
}

// A damaged record whose ids name objects of other kinds: model space is
// no block to replace (its contents would go), a layer no linetype.
TEST_F(FlatShot, StoredIdsOfTheWrongKindAreNotTaken) {
  addBox({0, 0, 0}, {10, 10, 10});
  FlatShotSettings damaged(db());
  damaged.destination = 1;
  damaged.replaceBlockId = db()->getModelSpaceId();
  damaged.foregroundLinetypeId = db()->getLayerZeroId();
  // A proper linetype beside the wrong ids shows that each id is judged by itself: one bad id does
  // not throw away the rest of the record.
  damaged.obscuredLinetypeId = db()->getLinetypeContinuousId();
  damaged.save();
  const FlatShotSettings loaded(db());
  EXPECT_TRUE(loaded.replaceBlockId.isNull());
  EXPECT_EQ(loaded.foregroundLinetypeId, loaded.defaultLinetypeId());
  EXPECT_EQ(loaded.obscuredLinetypeId, db()->getLinetypeContinuousId()) << "a linetype is taken";
  // The dialog asks for a block, and model space keeps its box.
  run(L"FLATSHOT\nok\ncancel\n");
  // With its block id dropped, the settings still say to replace, so OK is refused with this
  // message and the script has to cancel.
  EXPECT_NE(messages().find("You must select a block to be replaced"), std::string::npos) << messages();
  EXPECT_EQ(live<OdDb3dSolid>().size(), 1u);
}

// Pins the byte length and first text of each form, then reads the chunk back. The texts begin at
// byte 20. "Guides" and "Guide" differ by one character but the chunks by six bytes, 52 against
// 46, so the length cannot be worked out as two bytes per character.
TEST(FlatShotColourChunk, LengthsAndTextsOfEachForm) {
  struct Case {
    const char* name;
    OdCmColor color;
    size_t length;
    const char* text;  // text 1, as UTF-16 read back here
  };
  OdCmColor book4and6 = OdCmColor::fromRGB(10, 20, 30);
  book4and6.setNames(L"Blue", L"Guides");
  OdCmColor book4and5 = OdCmColor::fromRGB(10, 20, 30);
  book4and5.setNames(L"Blue", L"Guide");
  const Case cases[] = {
      {"true red", OdCmColor::fromRGB(255, 0, 0), 36, "255,0,0"},
      {"true black", OdCmColor::fromRGB(0, 0, 0), 36, "0,0,0"},
      {"book, 4 and 6 characters", book4and6, 52, "Blue"},
      {"book, 4 and 5 characters", book4and5, 46, "Blue"},
      {"index colour", OdCmColor::fromIndex(3), 24, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::vector<unsigned char> chunk = flatShotColorChunk(test.color);
    ASSERT_EQ(chunk.size(), test.length);
    // The first byte repeats the length of the whole chunk; the lengths tested here all fit in one
    // byte.
    EXPECT_EQ(chunk[0], test.length);
    std::string text;
    // Reads the low byte of each two-byte character from byte 20 up to the ending zero, which is
    // enough for these plain letters and digits. A chunk of 24 bytes has no text, so the loop does
    // not start for the index colour.
    for (size_t at = 20; chunk.size() > 24 && at + 1 < chunk.size() && chunk[at]; at += 2) text += char(chunk[at]);
    EXPECT_EQ(text, test.text);
    OdCmColor back;
    readFlatShotColorChunk(chunk.data(), static_cast<int>(chunk.size()), back);
    EXPECT_EQ(back.color(), test.color.color());
    // A true colour carries its numbers as text, such as "255,0,0", but that text must not come
    // back as a colour name; names return only for a colour from a book.
    EXPECT_EQ(back.colorName(), test.color.hasBookName() ? test.color.colorName() : OdString());
    EXPECT_EQ(back.bookName(), test.color.bookName());
  }
  // The index 5 is set beforehand so that any write by the reader would show.
  OdCmColor untouched = OdCmColor::fromIndex(5);
  const unsigned char shortChunk[20] = {20};
  readFlatShotColorChunk(shortChunk, 20, untouched);
  EXPECT_EQ(untouched.colorIndex(), 5) << "a chunk shorter than 24 bytes is ignored";
}

// A damaged record in a drawing file: text lengths near the largest
// 32-bit number must not lead the reader outside the chunk.
TEST(FlatShotColourChunk, DamagedTextLengthsKeepOnlyTheColour) {
  const OdCmColor red = OdCmColor::fromRGB(255, 0, 0);
  const struct {
    const char* name;
    // The places of the two length fields. Text 1 has its length at 16 and its characters from 20;
    // "Red" with its ending zero is 4 characters of 2 bytes, so the length of text 2 is at 20 + 8
    // = 28.
    size_t at;
  } cases[] = {{"text 1", 16}, {"text 2", 20 + 2 * 4}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdCmColor named = red;
    named.setNames(L"Red", L"Book");
    std::vector<unsigned char> chunk = flatShotColorChunk(named);
    // Makes sure that the four bytes written below lie within the chunk.
    ASSERT_GT(chunk.size(), test.at + 4);
    // Lowest byte first this is 0x7FFFFFF0, only 15 below the largest signed 32-bit number, so
    // adding even the text's offset of 20, or doubling it for two-byte characters, would overflow
    // a 32-bit int.
    const unsigned char huge[4] = {0xF0, 0xFF, 0xFF, 0x7F};
    std::copy(huge, huge + 4, chunk.begin() + test.at);
    OdCmColor back;
    readFlatShotColorChunk(chunk.data(), static_cast<int>(chunk.size()), back);
    EXPECT_EQ(back.color(), red.color());
    // Both names must be empty in both cases: damage to text 2 also discards text 1, although that
    // one can still be read.
    EXPECT_TRUE(back.colorName().isEmpty());
    EXPECT_TRUE(back.bookName().isEmpty());
  }
}

// Three characters of prefix and eight digits make 11. Letters are accepted in upper case only.
TEST(FlatShotBlockName, IsTDollarCAndEightHexDigits) {
  const OdString name = newFlatShotBlockName();
  ASSERT_EQ(name.getLength(), 11);
  EXPECT_EQ(name.left(3), OdString(L"T$C"));
  for (int i = 3; i < 11; ++i)
    EXPECT_TRUE((name[i] >= L'0' && name[i] <= L'9') || (name[i] >= L'A' && name[i] <= L'F')) << i;
}

// Off and frozen are separate states of a layer, so each can be tested without the other.
OdDbObjectId addLayer(const wchar_t* name, bool off, bool frozen) {
  OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  layer->setIsOff(off);
  layer->setIsFrozen(frozen);
  return layers->add(layer);
}

// The block joins the table before its entities are appended. A block that another one refers to
// has to be added first, because referenceTo needs its id.
OdDbObjectId addBlock(const wchar_t* name, const std::vector<OdDbEntityPtr>& entities) {
  OdDbBlockTablePtr blocks = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  const OdDbObjectId id = blocks->add(block);
  for (const OdDbEntityPtr& entity : entities) block->appendOdDbEntity(entity);
  return id;
}

// createBox centres the solid on the origin, so the box reaches half its size to each side of the
// centre: size 2 at 5,5,5 runs from 4 to 6. The solid is not in the drawing until it is posted or
// appended to a block.
OdDbEntityPtr boxOf(double size, const OdGePoint3d& centre, const OdDbObjectId& layer = OdDbObjectId()) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  solid->createBox(size, size, size);
  solid->transformBy(OdGeMatrix3d::translation(centre.asVector()));
  if (!layer.isNull()) solid->setLayer(layer);
  return solid;
}

// Scales all three axes alike; a test that needs unequal factors sets them on the result.
OdDbBlockReferencePtr referenceTo(const OdDbObjectId& block, const OdGePoint3d& at, double scale = 1.0) {
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(block);
  reference->setPosition(at);
  reference->setScaleFactors(OdGeScale3d(scale, scale, scale));
  return reference;
}

// Feeds single entities to the collector without running the command, and compares the extents of
// what it gathers with values worked out by hand.
TEST_F(FlatShot, GatheringLeavesOutWhatIsNotSeenAndFlattensReferences) {
  const OdDbObjectId off = addLayer(L"Off", true, false);
  const OdDbObjectId frozen = addLayer(L"Frozen", false, true);
  const OdDbObjectId frozenHere = addLayer(L"FrozenHere", false, false);
  // A block with a box on a visible layer and one on an off layer; a
  // second block holding a reference to the first, scaled by 2.
  const OdDbObjectId inner = addBlock(L"Inner", {boxOf(2, {0, 0, 0}), boxOf(2, {10, 0, 0}, off)});
  // The nested case comes from here: the inner box spans -1 to 1, doubled -2 to 2, and moved by 1
  // in X it runs from -1 to 3. Placed at 0,0,5 its Z goes from 3 to 7. The box on the off layer
  // must be missing at this depth too.
  const OdDbObjectId outer = addBlock(L"Outer", {referenceTo(inner, {1, 0, 0}, 2.0)});
  OdDbEntityPtr invisible = boxOf(1, {0, 0, 0});
  invisible->setVisibility(OdDb::kInvisible);
  struct Case {
    const char* name;
    OdDbEntityPtr entity;
    std::vector<OdGeExtents3d> gathered;
  };
  const Case cases[] = {
      {"visible box", boxOf(2, {5, 5, 5}), {OdGeExtents3d({4, 4, 4}, {6, 6, 6})}},
      {"invisible box", invisible, {}},
      {"layer off", boxOf(1, {0, 0, 0}, off), {}},
      {"layer frozen", boxOf(1, {0, 0, 0}, frozen), {}},
      {"frozen in the viewport", boxOf(1, {0, 0, 0}, frozenHere), {}},
      {"reference: the box on the off layer left out", referenceTo(inner, {0, 0, 5}),
       {OdGeExtents3d({-1, -1, 4}, {1, 1, 6})}},
      {"nested references: the product of the transforms", referenceTo(outer, {0, 0, 5}),
       {OdGeExtents3d({-1, -2, 3}, {3, 2, 7})}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    FlatShotCollector collector;
    // The FrozenHere layer is neither off nor frozen in the drawing; only this list hides it, as a
    // viewport's own freezing would.
    collector.viewportFrozenLayers.append(frozenHere);
    // What is not visible is dropped before any expanding, so such a case must expect nothing
    // gathered.
    if (!collector.isVisible(*test.entity)) {
      EXPECT_TRUE(test.gathered.empty());
      continue;
    }
    if (const OdDbBlockReference* reference = OdDbBlockReference::cast(test.entity).get())
      collector.expand(*reference, nullptr);
    else
      collector.entities.append(test.entity);
    ASSERT_EQ(collector.entities.size(), test.gathered.size());
    for (size_t i = 0; i < test.gathered.size(); ++i) {
      OdGeExtents3d extents;
      ASSERT_EQ(collector.entities[i]->getGeomExtents(extents), eOk);
      // The corners are compared in the order gathered, with a tolerance for the rounding of the
      // transforms.
      EXPECT_TRUE(extents.minPoint().isEqualTo(test.gathered[i].minPoint(), OdGeTol(1e-9))) << i;
      EXPECT_TRUE(extents.maxPoint().isEqualTo(test.gathered[i].maxPoint(), OdGeTol(1e-9))) << i;
    }
  }
  // Only what can be projected is asked for.
  EXPECT_TRUE(FlatShotCollector::isProjectable(addBox({0, 0, 0}, {1, 1, 1})));
  EXPECT_FALSE(FlatShotCollector::isProjectable(addLine({0, 0, 0}, {1, 0, 0})));
  // A null id is answered with false, like an object of a class that cannot be projected.
  EXPECT_FALSE(FlatShotCollector::isProjectable(OdDbObjectId()));
}

TEST_F(FlatShot, NothingToProjectSaysSoAndChangesNothing) {
  const OdDbObjectId off = addLayer(L"Off", true, false);
  OdDbEntityPtr hidden = boxOf(2, {0, 0, 0}, off);
  post(hidden);
  // The script stops after OK, because with nothing to project no insertion point is asked for.
  run(L"FLATSHOT\nok\n");
  EXPECT_NE(zarnCommandLine().text().find(L"There are no solids or surfaces that can be projected."), std::wstring::npos)
      << transcript();
  EXPECT_TRUE(flatShotBlocks().empty());
}

// Escape pressed while the projection runs ends it as any command is
// ended: nothing is made, the command line says so, the next run works.
TEST_F(FlatShot, EscapeDuringTheProjectionMakesNothing) {
  addBox({0, 0, 0}, {10, 20, 30});
  // The break stays set during the whole first run and must be taken back before the second, which
  // would otherwise be cancelled as well.
  zarnSetUserBreak(true);
  run(L"-VPOINT 0,-1,0\nFLATSHOT\nok\n100,0\n\n\n\n");
  zarnSetUserBreak(false);
  EXPECT_NE(zarnCommandLine().text().find(L"*Cancel*"), std::wstring::npos) << transcript();
  EXPECT_TRUE(flatShotBlocks().empty());
  EXPECT_TRUE(live<OdDbBlockReference>().empty());
  run(L"FLATSHOT\nok\n100,0\n\n\n\n");
  EXPECT_EQ(flatShotBlocks().size(), 1u) << transcript();
}

// The box below the cylinder, seen from the front: the lines of a new
// block placed at 100,0; obscured lines red.
TEST_F(FlatShot, NewBlockOfTheFrontViewIsPlacedByTheJig) {
  // The box is 10 wide and 30 high. The cylinder, radius 3 and height 10, is centred at height 35
  // and so stands on the box from 30 to 40, between x 2 and x 8.
  addBox({0, 0, 0}, {10, 20, 30});
  OdDb3dSolidPtr cylinder = OdDb3dSolid::createObject();
  cylinder->createFrustum(10, 3, 3, 3);
  cylinder->transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 10, 35)));
  post(cylinder);
  // Closes the solid, so that it is not still held open by the test when the command reads it.
  cylinder.release();
  // The script chooses a new block (2801), turns obscured lines on (2811) and takes entry 2 of the
  // obscured colour list (2815), which is colour index 1. That colour is how the loop below tells
  // the two sorts of line apart.
  run(L"-VPOINT 0,-1,0\nFLATSHOT\ncheck 2801 1\ncheck 2811 1\npick 2815 2\nok\n100,0\n\n\n\n");
  const std::vector<OdDbObjectId> blocks = flatShotBlocks();
  ASSERT_EQ(blocks.size(), 1u) << transcript();
  double visibleLength = 0, obscuredLength = 0;
  OdGeExtents3d visibleExtents;
  for (const OdDbEntityPtr& entity : contents(blocks[0])) {
    OdDbLinePtr line = OdDbLine::cast(entity);
    ASSERT_FALSE(line.isNull()) << entity->isA()->name().c_str();
    const double length = line->startPoint().distanceTo(line->endPoint());
    if (line->colorIndex() == 1) {
      obscuredLength += length;
    } else {
      EXPECT_TRUE(line->color().isByBlock());
      EXPECT_EQ(line->linetypeId(), db()->getLinetypeByBlockId());
      visibleLength += length;
      visibleExtents.addPoint(line->startPoint());
      visibleExtents.addPoint(line->endPoint());
    }
  }
  EXPECT_NEAR(visibleExtents.maxPoint().x - visibleExtents.minPoint().x, 10, 1e-6);
  EXPECT_NEAR(visibleExtents.maxPoint().y - visibleExtents.minPoint().y, 40, 1e-6);
  // The least that must be seen is the box's outline, 2 * (10 + 30) = 80, the cylinder's two sides
  // of 10 and its top of 6, together 106. It is a lower bound, so lines that coincide in the view
  // do not fail the test.
  EXPECT_GE(visibleLength, 80 + 2 * 10 + 6 - 1e-6);
  EXPECT_GT(obscuredLength, 0);
  const std::vector<OdDbObjectId> references = live<OdDbBlockReference>();
  ASSERT_EQ(references.size(), 1u);
  OdDbBlockReferencePtr reference = references[0].openObject();
  EXPECT_EQ(reference->blockTableRecord(), blocks[0]);
  EXPECT_TRUE(reference->position().isEqualTo(OdGePoint3d(100, 0, 0)));
  // The obscured colour is kept in the drawing.
  EXPECT_TRUE(hasRecord());
  EXPECT_EQ(FlatShotSettings(db()).obscuredColor.colorIndex(), 1);
}

// A box seen from 1,-2,3: the three edges meeting at its far corner
// (0,20,0) are the obscured lines, the other nine the visible ones, each
// as long as the edge times the sine of its angle to the view direction,
// all flat in the block's plane.
TEST_F(FlatShot, ATurnedViewOfABoxHidesTheEdgesOfItsFarCorner) {
  addBox({0, 0, 0}, {10, 20, 30});
  run(L"-VPOINT 1,-2,3\nFLATSHOT\ncheck 2811 1\npick 2815 2\nok\n100,0\n\n\n\n");
  const std::vector<OdDbObjectId> blocks = flatShotBlocks();
  ASSERT_EQ(blocks.size(), 1u) << transcript();
  // Projected lengths of edges along X, Y and Z: the direction is (1,-2,3)/sqrt(14).
  const double along[3] = {10 * std::sqrt(1 - 1.0 / 14), 20 * std::sqrt(1 - 4.0 / 14), 30 * std::sqrt(1 - 9.0 / 14)};
  std::vector<double> visible, obscured;
  for (const OdDbEntityPtr& entity : contents(blocks[0])) {
    OdDbLinePtr line = OdDbLine::cast(entity);
    ASSERT_FALSE(line.isNull()) << entity->isA()->name().c_str();
    EXPECT_NEAR(line->startPoint().z, 0, 1e-9);
    EXPECT_NEAR(line->endPoint().z, 0, 1e-9);
    (line->colorIndex() == 1 ? obscured : visible).push_back(line->startPoint().distanceTo(line->endPoint()));
  }
  std::sort(visible.begin(), visible.end());
  std::sort(obscured.begin(), obscured.end());
  // Of the twelve edges four run along each axis, three of them visible and one obscured. The
  // lengths come to about 9.636 for X, 16.903 for Y and 17.928 for Z. Both sides are sorted
  // because the order of the lines in the block is not part of what is checked.
  std::vector<double> expectedVisible;
  for (const double length : along) expectedVisible.insert(expectedVisible.end(), 3, length);
  std::sort(expectedVisible.begin(), expectedVisible.end());
  std::vector<double> expectedObscured(along, along + 3);
  std::sort(expectedObscured.begin(), expectedObscured.end());
  ASSERT_EQ(visible.size(), expectedVisible.size()) << transcript();
  ASSERT_EQ(obscured.size(), expectedObscured.size());
  for (size_t i = 0; i < visible.size(); ++i) EXPECT_NEAR(visible[i], expectedVisible[i], 1e-6) << i;
  for (size_t i = 0; i < obscured.size(); ++i) EXPECT_NEAR(obscured[i], expectedObscured[i], 1e-6) << i;
}

// Under a UCS turned and moved away from the world's, the flat shot is the
// same picture as under the world UCS, and its block lands on the UCS's XY
// plane at the point picked in that UCS.
TEST_F(FlatShot, UnderATurnedAndMovedUcsThePictureIsTheSameAndLandsWherePicked) {
  addBox({0, 0, 0}, {10, 20, 30});
  // The view is set once, while the world UCS is still current, and all cases share it.
  run(L"-VPOINT 0,-1,0\n");
  struct Case {
    const char* name;
    OdGePoint3d origin;
    OdGeVector3d x, y;
  };
  const Case cases[] = {
      {"world", OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis},
      {"X turned 90, moved", OdGePoint3d(100, 50, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis},
      {"three points", OdGePoint3d(-20, 5, 7), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0)},
  };
  std::vector<OdGePoint3d> first;
  for (const Case& c : cases) {
    OdGeMatrix3d ucs;
    // The third axis is the cross product of the other two. For the second case X with Z gives
    // 0,-1,0, so that UCS faces the viewer; for the third it is 0,0,1.
    ucs.setCoordSystem(c.origin, c.x, c.y, c.x.crossProduct(c.y));
    ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
    run(L"FLATSHOT\nok\n100,0\n\n\n\n");
    // The world UCS comes back right after the run, before the assertions that may leave the test
    // early.
    kvedSetCurrentUCS(OdGeMatrix3d::kIdentity);
    const std::vector<OdDbObjectId> blocks = flatShotBlocks();
    ASSERT_FALSE(blocks.empty()) << c.name << transcript();
    // The block's lines, in the order drawn: the picture in block terms.
    std::vector<OdGePoint3d> ends;
    for (const OdDbEntityPtr& entity : contents(blocks.back())) {
      OdDbLinePtr line = OdDbLine::cast(entity);
      ASSERT_FALSE(line.isNull()) << c.name;
      ends.push_back(line->startPoint());
      ends.push_back(line->endPoint());
    }
    // The world case stands first in the table, so its end points become the picture the others
    // are compared with, point by point and in the same order.
    if (first.empty()) first = ends;
    ASSERT_EQ(ends.size(), first.size()) << c.name;
    for (size_t i = 0; i < ends.size(); ++i)
      EXPECT_TRUE(ends[i].isEqualTo(first[i], OdGeTol(1e-6)))
          << c.name << " " << ends[i].x << "," << ends[i].y << "," << ends[i].z;
    OdDbBlockReferencePtr reference;
    // References of the earlier cases are still in the drawing, so the right one is found by the
    // block it refers to.
    for (const OdDbObjectId& id : live<OdDbBlockReference>()) {
      OdDbBlockReferencePtr candidate = id.openObject();
      if (candidate->blockTableRecord() == blocks.back()) reference = candidate;
    }
    ASSERT_FALSE(reference.isNull()) << c.name;
    // The script types 100,0 in the UCS, which is 100 along its X axis: 200,50,0 in the second
    // case and -20,105,7 in the third.
    const OdGePoint3d picked = c.origin + c.x * 100;
    EXPECT_TRUE(reference->position().isEqualTo(picked))
        << c.name << " " << reference->position().x << "," << reference->position().y << ","
        << reference->position().z;
    EXPECT_TRUE(reference->normal().isEqualTo(c.x.crossProduct(c.y))) << c.name;
    // The block's X runs along the UCS's X.
    const OdGeVector3d blockX = reference->blockTransform() * OdGeVector3d::kXAxis;
    EXPECT_TRUE(blockX.isEqualTo(c.x)) << c.name << " " << blockX.x << "," << blockX.y << "," << blockX.z;
  }
}

// A block stretched or mirrored along one axis reshapes the solid it holds:
// a unit cube referenced at 10,0,0 with scales 2,1,3 is, seen from the
// front, a 2 by 3 rectangle from x 10 to 12, beside a unit cube at the
// origin; with X negative it reaches from 8 to 10. A reference inside a
// stretched one gets the product of both.
TEST_F(FlatShot, AStretchedOrMirroredBlockReshapesTheSolidItHolds) {
  addBox({0, 0, 0}, {1, 1, 1});
  // Centred at 0.5 on each axis, the cube runs from 0 to 1, with a corner at the block's origin.
  // Scaling therefore stretches it away from the insertion point to one side.
  const OdDbObjectId cube = addBlock(L"Cube", {boxOf(1, {0.5, 0.5, 0.5})});
  const OdDbObjectId holder = addBlock(L"Holder", {referenceTo(cube, {1, 0, 0})});
  run(L"-VPOINT 0,-1,0\n");
  struct Case {
    const char* name;
    OdDbObjectId block;
    OdGeScale3d scale;
    double left, right;
  };
  // Left and right are the insertion point plus the scaled cube: 10 + 2 * 1 = 12, mirrored 10 - 2
  // * 1 = 8. Inside the holder the cube starts at 1 and ends at 2, which doubled and moved gives
  // 12 and 14. A negative Y scale mirrors along the line of sight, so the front view stays the
  // same.
  const Case cases[] = {
      {"stretched", cube, {2, 1, 3}, 10, 12},
      {"mirrored", cube, {-2, 1, 3}, 8, 10},
      {"mirrored in depth", cube, {2, -1, 3}, 10, 12},
      {"inside a stretched reference", holder, {2, 1, 3}, 12, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbBlockReferencePtr reference = referenceTo(c.block, {10, 0, 0});
    ASSERT_EQ(reference->setScaleFactors(c.scale), eOk);
    const OdDbObjectId placed = post(reference);
    reference.release();
    run(L"FLATSHOT\ncheck 2811 0\nok\n100,0\n\n\n\n");  // no obscured lines
    const std::vector<OdDbObjectId> blocks = flatShotBlocks();
    ASSERT_FALSE(blocks.empty()) << transcript();
    double length = 0;
    OdGeExtents3d extents;
    std::vector<OdDbLinePtr> lines;
    for (const OdDbEntityPtr& entity : contents(blocks.back())) {
      OdDbLinePtr line = OdDbLine::cast(entity);
      ASSERT_FALSE(line.isNull()) << entity->isA()->name().c_str();
      length += line->startPoint().distanceTo(line->endPoint());
      extents.addPoint(line->startPoint());
      extents.addPoint(line->endPoint());
      lines.push_back(line);
    }
    // The unit cube shows a square of 4 * 1, the reshaped one a rectangle of 2 * (2 + 3) = 10.
    EXPECT_NEAR(length, 4 + 10, 1e-6) << "the cube's square and the 2 by 3 rectangle";
    // The cube at the origin begins at x 0, so the width of the whole picture equals the right
    // edge of the rectangle.
    EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, c.right, 1e-6);
    EXPECT_NEAR(extents.maxPoint().y - extents.minPoint().y, 3, 1e-6);
    // The rectangle's sides stand where the reference puts them.
    int sides = 0;
    // Counts the upright lines as long as the rectangle is high. The unit cube's sides are only 1
    // high, so they are not counted by mistake.
    for (const OdDbLinePtr& line : lines) {
      const double x = line->startPoint().x - extents.minPoint().x;
      if (std::fabs(line->startPoint().y - line->endPoint().y) > 3 - 1e-6 &&
          (std::fabs(x - c.left) < 1e-6 || std::fabs(x - c.right) < 1e-6))
        ++sides;
    }
    EXPECT_EQ(sides, 2);
    // Takes the reference away so that the next case sees only its own beside the unit cube. The
    // flat shots placed so far may stay, since they hold nothing but lines.
    OdDbEntityPtr erased = placed.openObject(OdDb::kForWrite);
    erased->erase();
  }
}

// 3D faces, polyface and polygon meshes drawn with their commands are 3D
// objects of the view: seen from above, each is flattened to the sides
// its flags show (a polyface hexagon of three faces is its outline), and
// a mesh at level 0 to the sides of its faces.
TEST_F(FlatShot, FacesAndClassicMeshesAreFlattenedAsDrawn) {
  // The outline has two sides of 2 and four slanting ones of the square root of 2, about 9.657 in
  // all. The sides between the three faces would add to this if they were drawn.
  const double hexagon = 4 + 4 * std::sqrt(2.0);
  struct Case {
    const char* name;
    const wchar_t* draw;
    size_t lines;
    double length;
  };
  // The 3 by 2 mesh has three lines of 10 across and four of 5 along, 7 lines and 50 long. The top
  // of the mesh box, divided 2 by 2, has 3 * 2 segments of 5 in each of two directions, 12 lines
  // and 60 long.
  const Case cases[] = {
      {"3D face", L"3DFACE\n0,0,5\n10,0,5\n10,10,5\n0,10,5\n\n", 4, 40},
      {"3D face, its first side invisible", L"3DFACE\nI\n0,0,5\n10,0,5\n10,10,5\n0,10,5\n\n", 3, 30},
      {"polyface hexagon", L"PFACE 0,0 2,0 3,1 2,2 0,2 -1,1\n\n1\n2\n3\n4\n5\n6\n\n\n", 6, hexagon},
      {"polygon mesh 3 by 2", L"3DMESH\n3\n2\n0,0\n0,10\n5,0\n5,10\n10,0\n10,10\n", 7, 50},
      {"mesh box at level 0, 2 by 2 on top", nullptr, 12, 60},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    if (test.draw) {
      run(test.draw);
    } else {
      // A case without script text is built here: a box of 10 with two divisions on each side, at
      // smoothing level 0.
      OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
      ASSERT_EQ(mesh->setBox(10, 10, 10, 2, 2, 2, 0), eOk);
      post(mesh);
    }
    // Erasing the entities at the end of a case leaves the block definitions in the table, so the
    // number of blocks is compared with the one before the run.
    const size_t before = flatShotBlocks().size();
    run(L"-VPOINT 0,0,1\nFLATSHOT\ncheck 2801 1\ncheck 2811 0\nok\n100,0\n\n\n\n");
    const std::vector<OdDbObjectId> blocks = flatShotBlocks();
    ASSERT_EQ(blocks.size(), before + 1) << transcript();
    double length = 0;
    size_t lines = 0;
    for (const OdDbEntityPtr& entity : contents(blocks.back())) {
      OdDbLinePtr line = OdDbLine::cast(entity);
      ASSERT_FALSE(line.isNull()) << entity->isA()->name().c_str();
      length += line->startPoint().distanceTo(line->endPoint());
      ++lines;
    }
    EXPECT_EQ(lines, test.lines);
    EXPECT_NEAR(length, test.length, 1e-6);
    run(L"ERASE ALL\n\n");
  }
}

// A polyface square of two triangles (their shared side hidden), a 3D
// face and a polygon mesh beside it, in a block placed at scale 2: the
// copies the block's contents are projected as keep their faces and flags.
TEST_F(FlatShot, FacesInABlockAreFlattenedWhereTheReferencePutsThem) {
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
  OdDbFacePtr face = OdDbFace::createObject();
  const OdGePoint3d corners[4] = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}};
  // The three objects stand side by side: the polyface from x 0 to 3, the face moved by 5 and the
  // mesh by 10, with gaps so that no sides coincide.
  for (OdUInt16 i = 0; i < 4; ++i) face->setVertexAt(i, corners[i] + OdGeVector3d(5, 0, 0));
  for (const OdGePoint3d& corner : corners) mesh->appendVertex(new OdDbPolyFaceMeshVertex(corner));
  // Vertex numbers start at 1, and a minus sign hides the side that starts at that vertex. -3
  // hides the side from 3 back to 1 and -1 the side from 1 to 3, so the shared diagonal is hidden
  // in both triangles.
  const OdInt16 triangles[2][3] = {{1, 2, -3}, {3, 4, -1}};
  for (const auto& triangle : triangles) {
    OdDbFaceRecord* record = new OdDbFaceRecord();
    for (OdUInt16 k = 0; k < 3; ++k) {
      record->setVertexAt(k, static_cast<OdInt16>(std::abs(triangle[k])));
      if (triangle[k] < 0) record->makeEdgeInvisibleAt(k);
    }
    mesh->appendFaceRecord(record);
  }
  OdDbPolygonMeshPtr grid = OdDbPolygonMesh::createObject();
  grid->setMSize(2);
  grid->setNSize(2);
  // The mesh takes its vertices row by row, not round the square, hence the order 0, 3, 1, 2: the
  // first row is x 0, the second x 3. In ring order two of the sides would cross.
  for (const OdGePoint3d& corner : {corners[0], corners[3], corners[1], corners[2]})
    grid->appendVertex(new OdDbPolygonMeshVertex(corner + OdGeVector3d(10, 0, 0)));
  const OdDbObjectId block = addBlock(L"Faces", {mesh, face, grid});
  mesh.release();
  face.release();
  grid.release();
  post(referenceTo(block, {0, 0, 0}, 2.0));
  run(L"-VPOINT 0,0,1\nFLATSHOT\ncheck 2801 1\ncheck 2811 0\nok\n100,0\n\n\n\n");
  const std::vector<OdDbObjectId> blocks = flatShotBlocks();
  ASSERT_EQ(blocks.size(), 1u) << transcript();
  double length = 0;
  OdGeExtents3d extents;
  for (const OdDbEntityPtr& entity : contents(blocks[0])) {
    OdDbLinePtr line = OdDbLine::cast(entity);
    ASSERT_FALSE(line.isNull()) << entity->isA()->name().c_str();
    length += line->startPoint().distanceTo(line->endPoint());
    extents.addPoint(line->startPoint());
    extents.addPoint(line->endPoint());
  }
  EXPECT_NEAR(length, 3 * 24, 1e-6) << "three squares of side 6, no diagonal";
  // At scale 2 the squares run from 0 to 6, 10 to 16 and 20 to 26.
  EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, 26, 1e-6);
  EXPECT_NEAR(extents.maxPoint().y - extents.minPoint().y, 6, 1e-6);
}

// A damaged drawing may hold a block that holds a reference to itself:
// its contents are projected once, and the command ends.
TEST_F(FlatShot, ABlockHoldingItselfIsProjectedOnce) {
  const OdDbObjectId block = addBlock(L"Loop", {boxOf(10, {5, 5, 5})});
  {
    OdDbBlockTableRecordPtr record = block.openObject(OdDb::kForWrite);
    // The block can refer to itself only once it has an id, so the reference is appended
    // afterwards. It sits 20 higher; one level more of expansion would raise the picture from 10
    // to 30.
    record->appendOdDbEntity(referenceTo(block, {0, 0, 20}));
  }
  post(referenceTo(block, {0, 0, 0}));
  run(L"-VPOINT 0,-1,0\nFLATSHOT\ncheck 2801 1\nok\n100,0\n\n\n\n");
  const std::vector<OdDbObjectId> blocks = flatShotBlocks();
  ASSERT_EQ(blocks.size(), 1u) << transcript();
  double length = 0;
  OdGeExtents3d extents;
  for (const OdDbEntityPtr& entity : contents(blocks[0])) {
    OdDbLinePtr line = OdDbLine::cast(entity);
    ASSERT_FALSE(line.isNull());
    length += line->startPoint().distanceTo(line->endPoint());
    extents.addPoint(line->startPoint());
    extents.addPoint(line->endPoint());
  }
  EXPECT_NEAR(extents.maxPoint().y - extents.minPoint().y, 10, 1e-6) << "the box, not a tower of copies";
  EXPECT_NEAR(length, 80, 1e-6) << "the front square and the back one behind it";
}

// The refusal is tested through the dialog, the replacement itself by calling the settings' run()
// with a list of ids, which needs no pick in the dialog.
TEST_F(FlatShot, ReplacedBlockKeepsItsReferences) {
  OdDbLinePtr old = OdDbLine::createObject();
  old->setEndPoint(OdGePoint3d(1, 0, 0));
  const OdDbObjectId block = addBlock(L"Plan", {old});
  old.release();
  const OdDbObjectId reference = post(referenceTo(block, {50, 50, 0}));
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  // Replacing without a block is refused and the dialog stays.
  run(L"FLATSHOT\ncheck 2802 1\nok\nok\ncancel\n");
  EXPECT_NE(messages().find("You must select a block to be replaced"), std::string::npos) << messages();
  {
    FlatShotSettings settings(db());
    settings.destination = 1;
    settings.replaceBlockId = block;
    OdDbObjectIdArray ids;
    ids.append(box);
    ids.append(reference);  // the block's old contents are no solid: nothing of it is projected
    EXPECT_TRUE(settings.run(ids));
  }
  EXPECT_TRUE(flatShotBlocks().empty()) << "no new block";
  OdDbBlockReferencePtr kept = reference.openObject();
  ASSERT_FALSE(kept.isNull());
  EXPECT_EQ(kept->blockTableRecord(), block);
  // The block held a single line before. Now it has the four sides of the box's top and the four
  // of its bottom, so the old contents are gone.
  const std::vector<OdDbEntityPtr> now = contents(block);
  ASSERT_EQ(now.size(), 8u) << transcript() << "the box's top seen from above, its bottom hidden";
  OdGeExtents3d extents;
  for (const OdDbEntityPtr& line : now) {
    OdGeExtents3d one;
    line->getGeomExtents(one);
    extents.addExt(one);
  }
  EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, 10, 1e-6);
  EXPECT_EQ(zarnLastRegenRequest().kind, 4);
  // The regeneration asked for names a single object, the replaced block.
  ASSERT_EQ(zarnLastRegenRequest().objects.size(), 1u);
  EXPECT_EQ(zarnLastRegenRequest().objects[0], block);
}

TEST_F(FlatShot, PickingATableOrMissingAsksAgain) {
  addBox({0, 0, 0}, {10, 10, 10});
  addLine({20, 0, 0}, {30, 0, 0});
  // At 25,0 the pick meets the plain line and at 200,200 nothing, and each is answered with
  // "Invalid selection". The empty line then ends the pick and returns to the dialog, which is
  // cancelled.
  run(L"FLATSHOT\ncheck 2802 1\nclick 2804\n25,0\n200,200\n\ncancel\n");
  EXPECT_EQ(transcript().find("Invalid point"), std::string::npos) << "Enter ends the pick";
  const std::string out = transcript();
  size_t times = 0;
  for (size_t at = out.find("Invalid selection"); at != std::string::npos; at = out.find("Invalid selection", at + 1)) ++times;
  EXPECT_EQ(times, 2u) << out;
  EXPECT_FALSE(hasRecord()) << "cancel stores nothing";
}

// Changes only the slashes, so a test folder path reaches the dialog in the form typed on Windows
// while the file itself is still opened by the path with slashes.
std::string windowsPath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// Runs the reading script in a Python process, with its output and its errors sent to files in
// dir. The exit status is taken apart because std::system returns a wait status; when the script
// fails, its error text appears in the test's message. The paths stand in single quotes, so they
// must not contain one.
std::string listFlatLines(const std::string& file, const std::string& dir) {
  const std::string command = ztesting::python3() + " '" ZARN_FLAT_LINES "' '" + file + "' >'" + dir + "/lines' 2>'" +
                              dir + "/errors'";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  return zarnReadFile(dir + "/lines");
}

TEST_F(FlatShot, DrawingFileIsWrittenAndItsNameRemembered) {
  const std::string dir = zarnTestTempDir() + "/FlatShotFile";
  // The folder is made afresh, since a file left by an earlier run would bring up the question
  // about replacing it.
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  const std::string file = dir + "/front.dxf";
  addBox({0, 0, 0}, {10, 20, 30});
  const std::string windows = windowsPath(file);
  const std::wstring typed = zarnFromUtf8(windows);
  run((L"-VPOINT 0,-1,0\nFLATSHOT\ncheck 2803 1\ntype 2809 " + typed + L"\nok\n").c_str());
  const std::string lines = listFlatLines(file, dir);
  std::istringstream in(lines);
  std::string where, kind, linetype;
  int color = 0, count = 0;
  double x1, y1, x2, y2, length = 0;
  // Each row gives the space, the kind, the colour, the linetype and the two end points. Reading
  // ends at the first row that does not fit this form, which the count below would then show.
  while (in >> where >> kind >> color >> linetype >> x1 >> y1 >> x2 >> y2) {
    EXPECT_EQ(where, "MODEL");
    EXPECT_EQ(kind, "LINE");
    EXPECT_EQ(color, 0) << "by block";
    length += std::hypot(x2 - x1, y2 - y1);
    ++count;
  }
  EXPECT_EQ(count, 8) << lines << transcript();
  // The front rectangle measures 2 * (10 + 30) = 80 and so does the back one, four lines each.
  EXPECT_NEAR(length, 160, 1e-6) << "the front rectangle seen, and the back one hidden behind it";
  EXPECT_TRUE(flatShotBlocks().empty());

  // A linetype of the drawing's own travels with the lines into the file.
  {
    OdDbLinetypeTablePtr linetypes = db()->getLinetypeTableId().openObject(OdDb::kForWrite);
    OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
    dashed->setName(L"DASHED");
    linetypes->add(dashed);
  }
  const std::string copied = dir + "/dashed.dxf";
  const std::string windowsCopied = windowsPath(copied);
  // Control 2816 is the list of linetypes for obscured lines, so the four hidden lines must come
  // out dashed and the four visible ones by block.
  run((L"FLATSHOT\ncheck 2803 1\npick 2816 DASHED\ntype 2809 " +
       zarnFromUtf8(windowsCopied) + L"\nok\n").c_str());
  const std::string dashedLines = listFlatLines(copied, dir);
  // The spaces around the name make it match the whole linetype field and not a part of the file's
  // path or of another name.
  EXPECT_EQ(occurrences(dashedLines, " DASHED "), 4u) << dashedLines;
  EXPECT_EQ(occurrences(dashedLines, " ByBlock "), 4u) << dashedLines;

  // The name is offered again next time; an existing file is replaced
  // only when the user agrees.
  zarnClearMessageBoxRecords();
  // No destination is chosen in this script: the file destination comes back from the settings
  // saved by the previous run. Entry 1 of the list is a remembered name, and "no" declines to
  // replace the file.
  run(L"FLATSHOT\npick 2809 1\nok\nno\ncancel\n");
  EXPECT_NE(messages().find("already exists"), std::string::npos) << messages();

  // A file that cannot be written is said so, and nothing is left behind.
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "/taken.dxf'").c_str()), 0);
  // A folder already has this name, so no file can be written under it.
  const std::string taken = windowsPath(dir + "/taken.dxf");
  zarnClearMessageBoxRecords();
  run((L"FLATSHOT\ntype 2809 " + zarnFromUtf8(taken) + L"\nok\n").c_str());
  EXPECT_NE(messages().find("Error writing/closing file."), std::string::npos) << messages() << transcript();
  // Lists the folder without the five names expected in it, compared as whole lines; test -z
  // succeeds when nothing else remains, such as a temporary file.
  const std::string strays = "test -z \"$(ls -A '" + dir + "' | grep -v -x -e front.dxf -e dashed.dxf -e taken.dxf -e lines -e errors)\"";
  EXPECT_EQ(std::system(strays.c_str()), 0) << "no half-written file is left";
  EXPECT_EQ(std::system(("test -z \"$(ls -A '" + dir + "/taken.dxf')\"").c_str()), 0);
}

TEST_F(FlatShot, OutputPathsAreRefusedWithTheirReasons) {
  const std::string dir = zarnTestTempDir() + "/FlatShotPaths";
  // Besides the empty folder an empty there.dwg is made, the one path that leads to the question
  // about replacing.
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "' && touch '" + dir + "/there.dwg'").c_str()), 0);
  const std::string base = windowsPath(dir);
  struct Case {
    std::string path;
    const char* message;  // null when the path passes
  };
  // The cases cover an empty name, forbidden characters, no usable folder part, no file name, a
  // missing folder and an existing file, most of them with both kinds of slash.
  const Case cases[] = {
      {"", "must be specified in the \"File name\" field"},
      {base + "\\what?.dwg", "invalid characters"},
      {"plain.dwg", "A path to the output file must be specified."},
      {"c:x\\a:b.dwg", "A path to the output file must be specified."},
      {base + "\\", "An output filename must be specified."},
      {base + "\\missing\\x.dwg", "cannot find the specified path"},
      {base + "\\there.dwg", "already exists"},
      {base + "\\new.dwg", nullptr},
      // A slash separates folders as typed here.
      {dir + "/new.dwg", nullptr},
      {dir + "/what?.dwg", "invalid characters"},
      {dir + "/missing/x.dwg", "cannot find the specified path"},
      {dir + "/", "An output filename must be specified."},
      {dir + "/there.dwg", "already exists"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.path);
    zarnClearMessageBoxRecords();
    // The answer No waits in the queue for the case that asks. Most cases do not ask, so whatever
    // is left is cleared at the end of the pass and cannot answer a later box.
    zarnQueueMessageBoxAnswer(IDNO);
    CString path(zarnFromUtf8(test.path).c_str());
    // A path is accepted exactly when the case names no message, and then no box may have appeared
    // either.
    EXPECT_EQ(validateOutputPath(path), test.message == nullptr);
    if (test.message)
      EXPECT_NE(messages().find(test.message), std::string::npos) << messages();
    else
      EXPECT_TRUE(messages().empty()) << messages();
    zarnClearMessageBoxAnswers();
  }
}

}  // namespace

namespace {

// The dialog's controls as the destinations leave them.
TEST_F(FlatShot, DialogControlsFollowTheDestination) {
  addBox({0, 0, 0}, {10, 10, 10});
  struct Case {
    int radio;
    bool select, file, status, alert;
  };
  // The columns follow the controls read below: select is the pick button 2804, file the name and
  // browse controls 2809 and 2810, status the texts 2806 and 2807, and alert the sign 2805, which
  // is shown or hidden and not merely greyed.
  const Case cases[] = {
      {2801, false, false, false, false},
      {2802, true, false, true, true},
      {2803, false, true, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.radio);
    // The handler is queued before the command runs and is called once the dialog is open. It
    // refers to the loop's variables, which is sound because run() finishes within the same pass.
    zarnQueueModalHandler([&](CDialog& dialog) {
      ZarnDialogDriver user(dialog);
      EXPECT_TRUE(user.check(test.radio, BST_CHECKED));
      EXPECT_EQ(user.enabled(2804), test.select);
      EXPECT_EQ(user.enabled(2806), test.status);
      EXPECT_EQ(user.enabled(2807), test.status);
      EXPECT_EQ(user.enabled(2809), test.file);
      EXPECT_EQ(user.enabled(2810), test.file);
      EXPECT_EQ(user.visible(2805), test.alert);
      EXPECT_EQ(std::wstring(user.text(2807).GetString()), L"(No block selected)");
      user.cancel();
    });
    run(L"FLATSHOT\n");
  }
  EXPECT_FALSE(hasRecord()) << "cancel stores nothing";
}

TEST_F(FlatShot, DialogStartsFromTheSettingsAndOkStoresThem) {
  addBox({0, 0, 0}, {10, 10, 10});
  {
    // Saved values differ from the defaults on purpose, so that the dialog cannot show them by
    // chance. The braces end the settings before the command makes its own.
    FlatShotSettings settings(db());
    settings.showObscured = 0;
    settings.secondOption = 1;
    settings.foregroundColor = OdCmColor::fromIndex(3);
    settings.obscuredLinetypeId = db()->getLinetypeContinuousId();
    settings.save();
  }
  // This setting is a system variable and not part of the drawing's record, so it is set and read
  // back separately; control 2817 shows it.
  jwutads::setVar(L"FSSMOOTH", static_cast<short>(1), true);
  zarnQueueModalHandler([&](CDialog& dialog) {
    ZarnDialogDriver user(dialog);
    EXPECT_EQ(user.checkState(2801), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(user.checkState(2811), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(user.checkState(2812), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(user.checkState(2817), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(std::wstring(user.text(2813).GetString()), L"3");
    EXPECT_EQ(std::wstring(user.text(2814).GetString()), L"ByBlock");
    EXPECT_EQ(std::wstring(user.text(2816).GetString()), L"Continuous");
    // A linetype loaded meanwhile reaches the partner list after a choice,
    // which keeps its own selection.
    {
      // Adds the linetype while the dialog is open. The lists were filled before, so the name can
      // be picked in 2816 only if the choice in 2814 has refreshed that list.
      OdDbLinetypeTablePtr linetypes = db()->getLinetypeTableId().openObject(OdDb::kForWrite);
      OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
      dashed->setName(L"DASHED");
      linetypes->add(dashed);
    }
    EXPECT_TRUE(user.pickText(2814, L"Continuous"));
    EXPECT_TRUE(user.pickText(2816, L"DASHED")) << "the partner lists the new linetype";
    EXPECT_EQ(std::wstring(user.text(2814).GetString()), L"Continuous");
    EXPECT_TRUE(user.check(2817, BST_UNCHECKED));
    EXPECT_TRUE(user.check(2811, BST_CHECKED));
    user.ok();
  });
  // The handler has pressed OK itself, so the script holds only the answers to the insertion
  // prompts.
  run(L"FLATSHOT\n100,0\n\n\n\n");
  // Starts at 1, the value set above, so that a read that fails does not pass for the expected 0.
  short smooth = 1;
  jwutads::getVar(L"FSSMOOTH", smooth, true);
  EXPECT_EQ(smooth, 0);
  FlatShotSettings stored(db());
  EXPECT_EQ(stored.showObscured, 1);
  // The handler did not touch this option, so the saved value has to survive the OK.
  EXPECT_EQ(stored.secondOption, 1);
  EXPECT_EQ(stored.foregroundColor.colorIndex(), 3);
  EXPECT_EQ(stored.foregroundLinetypeId, db()->getLinetypeContinuousId());
  OdDbLinetypeTableRecordPtr obscured = stored.obscuredLinetypeId.openObject();
  ASSERT_FALSE(obscured.isNull());
  EXPECT_EQ(obscured->getName(), OdString(L"DASHED"));
}

TEST_F(FlatShot, BrowseOffersTheTypedNameAsADrawing) {
  const std::string dir = zarnTestTempDir() + "/FlatShotBrowse";
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  const std::string folder = windowsPath(dir) + "\\";
  const std::wstring wide = zarnFromUtf8(folder);
  // Forgets any file dialog of an earlier test, so that the settings examined below come from this
  // run.
  zarnClearLastNavDialog();
  // The typed name has no extension. The browse button splits it into the folder, with its closing
  // backslash, and "plan", which is offered as plan.dwg. The script then answers the file dialog
  // with another name and cancels.
  run((L"FLATSHOT\ncheck 2803 1\ntype 2809 " + wide + L"plan\nclick 2810\n" + wide + L"chosen.dxf\ncancel\n").c_str());
  const CKvUiNavDialog::Settings shown = zarnLastNavDialog();
  EXPECT_EQ(shown.initialFileName, L"plan.dwg");
  EXPECT_EQ(shown.initialFolder, wide);
  EXPECT_TRUE(shown.forceInitialFolder);
  EXPECT_FALSE(shown.openFile);
  EXPECT_EQ(shown.caption, L"Browse for Drawing File");
  ASSERT_EQ(shown.filters.size(), 2u);
  EXPECT_NE(shown.filters[0].find(L"*.dwg"), std::wstring::npos);
  EXPECT_NE(shown.filters[1].find(L"*.dxf"), std::wstring::npos);
}

}  // namespace
