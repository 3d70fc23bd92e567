// Matching the objects of the two drawings by handle and class, and what
// is counted: identical drawings, entities erased, added, changed and
// replaced, option words off, and the tolerances of the comparison.
#include "DrawingPairTest.h"

#include <drawing/DbArc.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbDimStyleTable.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbMlineStyle.h>
#include <drawing/DbPoint.h>
#include <drawing/DbTextStyleTable.h>

#include <array>
#include <limits>

namespace {

// What the drawings of these tests hold besides the defaults: a layer, a
// multiline style and a block of their own.
void sampleTables(OdDbDatabase* database) {
  OdDbLayerTablePtr layers = database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"Walls");
  layers->add(layer);
  OdDbDictionaryPtr styles = database->getMLStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  style->setName(L"Standard");
  styles->setAt(L"Standard", style);
  OdDbBlockTablePtr blocks = database->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"Door");
  blocks->add(block);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  block->appendOdDbEntity(line);
}

// The second circle's radius; the line's end point.
struct Geometry {
  double radius = 2.0;
  OdGePoint3d lineEnd = OdGePoint3d(10, 0, 0);
  OdGePoint3d point = OdGePoint3d(3, 3, 0);
};

// A line, two circles and a point in model space, in that order.
void sampleEntities(OdDbDatabase* database, const Geometry& geometry = Geometry()) {
  sampleTables(database);
  addToModelSpace(database, makeLine(OdGePoint3d(0, 0, 0), geometry.lineEnd));
  addToModelSpace(database, makeCircle(OdGePoint3d(5, 5, 0), 1.0));
  addToModelSpace(database,
                  makeCircle(OdGePoint3d(9, 5, 0), geometry.radius));
  addToModelSpace(database, makePoint(geometry.point));
}

int recordsOf(OdDbDatabase* database, const OdDbObjectId& tableId) {
  OdDbSymbolTablePtr table = tableId.safeOpenObject();
  int count = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    ++count;
  return count;
}

class MatchingTest : public DrawingPairTest {};

// Each category counts all of its objects unchanged, and nothing else moves.
TEST_F(MatchingTest, IdenticalDrawingsCountEveryObjectUnchanged) {
  openPair([](OdDbDatabase* d) { sampleEntities(d); }, [](OdDbDatabase* d) { sampleEntities(d); });
  OdDbDatabase* drawing = compare->GetDatabaseA();
  const std::array<int, 8> unchanged = {4,
                                        recordsOf(drawing, drawing->getLayerTableId()),
                                        recordsOf(drawing, drawing->getTextStyleTableId()),
                                        recordsOf(drawing, drawing->getLinetypeTableId()),
                                        recordsOf(drawing, drawing->getDimStyleTableId()),
                                        1,
                                        0,
                                        1};
  ASSERT_EQ(unchanged[1], 2) << "layers 0 and Walls";
  EXPECT_EQ(run(), 1);
  const DwgCompareStatistics counted = statistics();
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(counted.counters[i], i % 4 == 3 ? unchanged[i / 4] : 0) << "counter " << i;
}

struct EntityChange {
  const char* name;
  // The second circle in drawing C: kept, erased, with another radius,
  // replaced by an arc under its handle; or a line added at the end.
  enum { kErased, kAdded, kChanged, kReplaced } change;
  std::array<int, 4> counters;  // added, deleted, modified, unchanged
};

class EntityChangeTest : public DrawingPairTest, public ::testing::WithParamInterface<EntityChange> {};

TEST_P(EntityChangeTest, IsCountedByItsState) {
  const EntityChange& change = GetParam();
  openPair([](OdDbDatabase* d) { sampleEntities(d); },
           [&](OdDbDatabase* d) {
             sampleTables(d);
             addToModelSpace(d, makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
             addToModelSpace(d, makeCircle(OdGePoint3d(5, 5, 0), 1.0));
             OdDbEntityPtr second;
             switch (change.change) {
               case EntityChange::kReplaced:
               {
                 OdDbArcPtr arc = OdDbArc::createObject();
                 arc->setCenter(OdGePoint3d(9, 5, 0));
                 arc->setRadius(2.0);
                 arc->setEndAngle(1.0);
                 second = arc;
               }
                 break;
               case EntityChange::kChanged:
                 second = makeCircle(OdGePoint3d(9, 5, 0), 2.5);
                 break;
               default:
                 second = makeCircle(OdGePoint3d(9, 5, 0), 2.0);
             }
             const OdDbHandle handle = addToModelSpace(d, second);
             second.release();
             addToModelSpace(d, makePoint(OdGePoint3d(3, 3, 0)));
             if (change.change == EntityChange::kErased) {
               OdDbObjectPtr erased = d->getOdDbObjectId(handle).safeOpenObject(OdDb::kForWrite);
               erased->erase();
             }
             if (change.change == EntityChange::kAdded)
               addToModelSpace(d, makeLine(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0)));
           });
  EXPECT_EQ(run(), 1);
  for (int column = 0; column < 4; ++column)
    EXPECT_EQ(counter(0, static_cast<DwgCompareState>(kAdded + column)), change.counters[column])
        << change.name << " column " << column;
  for (const auto& [key, entry] : compare->entityMap().entries()) {
    EXPECT_NE(entry.state, kPending);
    EXPECT_EQ(entry.category, kEntity);
    EXPECT_EQ(entry.reserved, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, EntityChangeTest,
                         ::testing::Values(EntityChange{"Erased", EntityChange::kErased, {0, 1, 0, 3}},
                                           EntityChange{"Added", EntityChange::kAdded, {1, 0, 0, 4}},
                                           EntityChange{"Changed", EntityChange::kChanged, {0, 0, 1, 3}},
                                           EntityChange{"ReplacedByAnotherClass", EntityChange::kReplaced,
                                                        {1, 1, 0, 3}}),
                         [](const ::testing::TestParamInfo<EntityChange>& info) { return info.param.name; });

struct OptionOff {
  const char* name;
  int32_t DwgCompareOptions::*word;
  int group;  // whose counters stay zero
  DwgCompareCategory category;
};

class OptionOffTest : public DrawingPairTest, public ::testing::WithParamInterface<OptionOff> {};

// The category is neither collected nor counted; blocks are compared whatever the options.
TEST_P(OptionOffTest, LeavesItsCategoryOut) {
  const OptionOff& off = GetParam();
  openPair([](OdDbDatabase* d) { sampleEntities(d); }, [](OdDbDatabase* d) { sampleEntities(d); });
  DwgCompareOptions options = allOptions();
  options.*off.word = 0;
  EXPECT_EQ(run(options), 1);
  const DwgCompareStatistics counted = statistics();
  for (int column = 0; column < 4; ++column)
    EXPECT_EQ(counted.counters[4 * off.group + column], 0) << off.name;
  const DwgCompareMap& map = off.category == kEntity ? compare->entityMap() : compare->recordMap();
  for (const auto& [key, entry] : map.entries())
    EXPECT_NE(entry.category, off.category);
  EXPECT_EQ(counted.counters[DwgCompareStatistics::index(7, kUnchanged)], 1) << "the block Door";
  EXPECT_GT(counted.counters[DwgCompareStatistics::index(off.group == 1 ? 2 : 1, kUnchanged)], 0)
      << "the other categories are compared";
}

INSTANTIATE_TEST_SUITE_P(
    Words, OptionOffTest,
    ::testing::Values(OptionOff{"Entities", &DwgCompareOptions::entities, 0, kEntity},
                      OptionOff{"Layers", &DwgCompareOptions::layers, 1, kLayer},
                      OptionOff{"TextStyles", &DwgCompareOptions::textStyles, 2, kTextStyle},
                      OptionOff{"Linetypes", &DwgCompareOptions::linetypes, 3, kLinetype},
                      OptionOff{"DimensionStyles", &DwgCompareOptions::dimensionStyles, 4, kDimStyle},
                      OptionOff{"MultilineStyles", &DwgCompareOptions::multilineStyles, 5, kMlineStyle}),
    [](const ::testing::TestParamInfo<OptionOff>& info) { return info.param.name; });

TEST_F(MatchingTest, WithEveryOptionOffOnlyBlocksAreCompared) {
  openPair([](OdDbDatabase* d) { sampleEntities(d); }, [](OdDbDatabase* d) { sampleEntities(d); });
  DwgCompareOptions none;
  EXPECT_EQ(run(none), 1);
  const DwgCompareStatistics counted = statistics();
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(counted.counters[i], i == DwgCompareStatistics::index(7, kUnchanged) ? 1 : 0) << "counter " << i;
}

struct ToleranceCase {
  const char* name;
  Geometry changed;  // drawing C's geometry
  double tolerance;
  bool recordedGeometry;
  bool equal;
  Geometry old = Geometry();  // drawing A's
};

class ToleranceTest : public DrawingPairTest, public ::testing::WithParamInterface<ToleranceCase> {};

TEST_P(ToleranceTest, DecidesEqualOrModified) {
  const ToleranceCase& test = GetParam();
  openPair([&](OdDbDatabase* d) { sampleEntities(d, test.old); },
           [&](OdDbDatabase* d) { sampleEntities(d, test.changed); });
  DwgCompareOptions options = allOptions();
  options.tolerance = test.tolerance;
  options.recordedGeometry = test.recordedGeometry ? 1 : 0;
  EXPECT_EQ(run(options), 1);
  EXPECT_EQ(counter(0, kModified), test.equal ? 0 : 1) << test.name;
  EXPECT_EQ(counter(0, kUnchanged), test.equal ? 4 : 3) << test.name;
}

Geometry radius(double value) {
  Geometry geometry;
  geometry.radius = value;
  return geometry;
}
Geometry lineEnd(double x) {
  Geometry geometry;
  geometry.lineEnd = OdGePoint3d(x, 0, 0);
  return geometry;
}
Geometry pointAt(double x, double y) {
  Geometry geometry;
  geometry.point = OdGePoint3d(x, y, 0);
  return geometry;
}
// A point of a survey drawing, sixteen digits, and as a writer of fifteen
// digits rounds it.
const Geometry kFarPoint = pointAt(1234567.8912345678, 7654321.0123456789);

INSTANTIATE_TEST_SUITE_P(
    Cases, ToleranceTest,
    ::testing::Values(ToleranceCase{"RadiiHalfAHundredthApartWithinAHundredth", radius(2.005), 0.01, false, true},
                      ToleranceCase{"RadiiHalfAHundredthApartBeyondAThousandth", radius(2.005), 0.001, false, false},
                      ToleranceCase{"RadiiTwoTenBillionthsApartWithToleranceZero", radius(2.0 + 2e-10), 0.0, false,
                                    false},
                      ToleranceCase{"RadiiEqualWithToleranceZero", radius(2.0), 0.0, false, true},
                      ToleranceCase{"RadiiEqualWithAToleranceThatIsNoNumber", radius(2.0),
                                    std::numeric_limits<double>::quiet_NaN(), false, true},
                      ToleranceCase{"RadiiTwoTenBillionthsApartWithANegativeTolerance", radius(2.0 + 2e-10), -1.0,
                                    false, false},
                      ToleranceCase{"EndPointsWithinThePointTolerance", lineEnd(10.0 + 1e-11), 0.01, false, true},
                      ToleranceCase{"EndPointsBeyondThePointTolerance", lineEnd(10.0 + 1e-6), 0.01, false, false},
                      ToleranceCase{"RecordedEndPointsTenMillionthApart", lineEnd(10.0 + 1e-7), 1e-8, true, true},
                      ToleranceCase{"RecordedEndPointsTenThousandthApart", lineEnd(10.0 + 1e-4), 1e-8, true, false},
                      ToleranceCase{"FarPointsRoundedToFifteenDigits", pointAt(1234567.89123457, 7654321.01234568), 0.0,
                                    false, true, kFarPoint},
                      ToleranceCase{"FarPointsAMillionthApart", pointAt(1234567.8912345678, 7654321.0123466789), 0.0,
                                    false, false, kFarPoint}),
    [](const ::testing::TestParamInfo<ToleranceCase>& info) { return info.param.name; });

// A change at the bottom of nested blocks reaches every block above it and
// the reference in model space. Each pair of blocks is compared once: along
// every reference path, 24 levels of two references each are 2^24 pairs, and
// a chain of 5,000 blocks each block again for every block above it; the
// blocks are compared innermost first, so that the chain does not nest the
// comparison 5,000 deep.
TEST_F(MatchingTest, NestedBlocksAreComparedOncePerPair) {
  // Drawings of blocks B0 .. B(levels-1), each a line and fanOut references
  // to the next, one reference to B0 in model space (written by ezdxf).
  const struct {
    int levels;
    int fanOut;
    bool changed;
  } cases[] = {{24, 2, false}, {24, 2, true}, {5000, 1, true}};
  for (const auto& c : cases) {
    const std::string shape = std::to_string(c.levels) + " " + std::to_string(c.fanOut);
    writeWithEzdxf(DRAWDIFF_NESTED_BLOCKS_WRITER, "old.dxf", (shape + " 1").c_str());
    writeWithEzdxf(DRAWDIFF_NESTED_BLOCKS_WRITER, "new.dxf", (shape + (c.changed ? " 2" : " 1")).c_str());
    compare->OpenDwgA(wide(path("old.dxf")).c_str());
    compare->OpenDwgC(wide(path("new.dxf")).c_str());
    ASSERT_NE(compare->GetDatabaseA(), nullptr);
    ASSERT_NE(compare->GetDatabaseC(), nullptr);
    // The counters add up over comparisons.
    const DwgCompareStatistics before = statistics();
    const auto added = [&](int group, DwgCompareState state) {
      const int index = DwgCompareStatistics::index(group, state);
      return statistics().counters[index] - before.counters[index];
    };
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(added(7, kModified), c.changed ? c.levels : 0) << shape;
    EXPECT_EQ(added(7, kUnchanged), c.changed ? 0 : c.levels) << shape;
    EXPECT_EQ(added(0, kModified), c.changed ? 1 : 0) << "the reference in model space";
    for (OdDbDatabase* database : {compare->GetDatabaseA(), compare->GetDatabaseC()})
      EXPECT_EQ(database->numOpenObjects(), 0);
  }
}

// Blocks of the names, each one line; a renamed one keeps its handle.
void namedBlocks(OdDbDatabase* database, bool renameDoor) {
  OdDbBlockTablePtr blocks = database->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  for (const wchar_t* name : {L"Door", L"Window", L"Frame"}) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    blocks->add(block);
    block->appendOdDbEntity(makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
    if (renameDoor && OdString(name) == L"Door")
      block->setName(L"Door old");
  }
  if (renameDoor) {
    OdDbBlockTableRecordPtr door = OdDbBlockTableRecord::createObject();
    door->setName(L"Door");
    blocks->add(door);
    door->appendOdDbEntity(makeLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0)));
  }
}

// Drawings whose blocks keep their handles pair them by handle although a
// renamed block's old name now names another: the renamed one is
// modified, the new one added.
TEST_F(MatchingTest, BlocksThatKeepTheirHandlesPairByHandle) {
  openPair([](OdDbDatabase* d) { namedBlocks(d, false); }, [](OdDbDatabase* d) { namedBlocks(d, true); });
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(counter(7, kModified), 1);
  EXPECT_EQ(counter(7, kAdded), 1);
  EXPECT_EQ(counter(7, kDeleted), 0);
  EXPECT_EQ(counter(7, kUnchanged), 2);
  int paired = 0;
  for (const auto& [key, entry] : compare->blockMap().entries()) {
    if (entry.oldId.isNull() || entry.newId.isNull())
      continue;
    EXPECT_EQ(entry.oldId.getHandle(), entry.newId.getHandle());
    ++paired;
  }
  EXPECT_EQ(paired, 3);
}

}  // namespace
