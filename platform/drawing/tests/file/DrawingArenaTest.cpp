// A drawing read from a file keeps its objects in an arena of its own
// (DrawingArena.h): its objects behave as any others, erased, changed and
// put back by undo, and the arena goes once its drawing and the last of
// its objects have.
#include "DrawingFileTestSupport.h"

#include "../../src/DrawingArena.h"

#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>

#include <cstring>

namespace {

class DrawingArenaTest : public DrawingFileTest {
 protected:
  // A drawing of lines and a polyline of three vertices, saved and read
  // back: the drawing read.
  OdDbDatabasePtr readDrawing() {
    OdDbDatabasePtr made = oddbHostApplicationServices()->createDatabase(true);
    OdDbBlockTableRecordPtr model = made->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < 200; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(i, 0.0, 0.0));
      line->setEndPoint(OdGePoint3d(i, 10.0, 0.0));
      model->appendOdDbEntity(line);
    }
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    for (unsigned i = 0; i < 3; ++i)
      polyline->addVertexAt(i, OdGePoint2d(i, i * i));
    model->appendOdDbEntity(polyline);
    model.release();
    return reopen(made, "drawing.dxf");
  }

  static std::vector<OdDbObjectId> entitiesOf(OdDbDatabase* database) {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
      ids.push_back(it->objectId());
    return ids;
  }
};

TEST_F(DrawingArenaTest, TheObjectsOfAFileReadLieInTheArenaAndThoseMadeAfterOnTheHeap) {
  OdDbDatabasePtr read = readDrawing();
  const std::vector<OdDbObjectId> ids = entitiesOf(read);
  ASSERT_EQ(ids.size(), 201u);
  OdDbObjectPtr first = ids.front().safeOpenObject();
  EXPECT_GT(oddb::drawingArenaBlockSize(first.get()), 0u);
  first.release();
  OdDbLinePtr added = OdDbLine::createObject();
  EXPECT_EQ(oddb::drawingArenaBlockSize(added.get()), 0u);
}

// Each way a drawing and an object of it can go last: the arena's slabs go
// back once both have gone, and a second drawing read after it takes none
// of the first's.
TEST_F(DrawingArenaTest, TheArenaGoesWithItsDrawingAndItsLastObject) {
  const size_t slabsBefore = oddb::drawingArenaSlabsHeld();
  for (const bool objectLast : {false, true}) {
    SCOPED_TRACE(objectLast ? "an object kept after its drawing" : "the drawing last");
    OdDbDatabasePtr read = readDrawing();
    EXPECT_GT(oddb::drawingArenaSlabsHeld(), slabsBefore);
    OdDbLinePtr kept = OdDbLine::cast(entitiesOf(read).front().safeOpenObject());
    const OdGePoint3d start = kept->startPoint();
    if (objectLast) {
      read.release();
      EXPECT_GT(oddb::drawingArenaSlabsHeld(), slabsBefore) << "the object still holds its arena";
      EXPECT_EQ(kept->startPoint(), start);
      kept.release();
    } else {
      kept.release();
      read.release();
    }
    EXPECT_EQ(oddb::drawingArenaSlabsHeld(), slabsBefore);
  }
}

TEST_F(DrawingArenaTest, ObjectsReadAreErasedChangedAndPutBackByUndoAsAnyOthers) {
  OdDbDatabasePtr read = readDrawing();
  const std::vector<OdDbObjectId> ids = entitiesOf(read);
  const OdDbObjectId line = ids.front();
  const OdDbObjectId polyline = ids.back();
  read->startUndoRecord(L"EDIT");
  line.safeOpenObject(OdDb::kForWrite)->erase();
  {
    // The vertices grow past their list read: it moves out of the arena.
    OdDbPolylinePtr changed = polyline.safeOpenObject(OdDb::kForWrite);
    for (unsigned i = 3; i < 40; ++i)
      changed->addVertexAt(i, OdGePoint2d(i, -1.0));
  }
  OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr added = OdDbLine::createObject();
  added->setEndPoint(OdGePoint3d(5.0, 5.0, 0.0));
  const OdDbObjectId addedId = model->appendOdDbEntity(added);
  added.release();
  model.release();
  EXPECT_TRUE(line.isErased());
  EXPECT_EQ(OdDbPolylinePtr(polyline.safeOpenObject())->numVerts(), 40u);

  read->undo();
  EXPECT_FALSE(line.isErased());
  EXPECT_EQ(OdDbLinePtr(line.safeOpenObject())->endPoint(), OdGePoint3d(0.0, 10.0, 0.0));
  OdDbPolylinePtr back = polyline.safeOpenObject();
  ASSERT_EQ(back->numVerts(), 3u);
  OdGePoint2d point;
  back->getPointAt(2, point);
  EXPECT_EQ(point, OdGePoint2d(2.0, 4.0));
  back.release();
  EXPECT_FALSE(addedId.isValid());
  EXPECT_EQ(entitiesOf(read), ids);
}

// The arena as odrxAlloc sees it on the reading thread.
TEST(DrawingArena, BlocksFreedWhileInScopeAreTakenAgainAndReallocationKeepsContents) {
  oddb::DrawingArenaPtr arena = oddb::makeDrawingArena();
  ASSERT_TRUE(arena);
  const long blocksBefore = odrxAllocCount();
  void* outside = nullptr;
  {
    oddb::DrawingArenaScope scope(arena.get());
    void* first = odrxAlloc(100);
    ASSERT_EQ(oddb::drawingArenaBlockSize(first), 112u);
    odrxFree(first);
    void* again = odrxAlloc(100);
    EXPECT_EQ(again, first);
    void* empty = odrxAlloc(0);
    EXPECT_EQ(oddb::drawingArenaBlockSize(empty), 16u);
    odrxFree(empty);
    void* large = odrxAlloc(4096);
    EXPECT_EQ(oddb::drawingArenaBlockSize(large), 0u) << "beyond the slabs' sizes: the heap's";
    odrxFree(large);

    std::memset(again, 'x', 100);
    char* grown = static_cast<char*>(odrxRealloc(again, 3000));
    EXPECT_EQ(oddb::drawingArenaBlockSize(grown), 0u);
    EXPECT_EQ(std::string(grown, 100), std::string(100, 'x'));
    char* shrunk = static_cast<char*>(odrxRealloc(grown, 50));
    EXPECT_EQ(std::string(shrunk, 50), std::string(50, 'x'));
    odrxFree(shrunk);
    outside = odrxAlloc(60);
    EXPECT_EQ(oddb::drawingArenaBlockSize(outside), 64u);
  }
  // Freed out of scope: counted, not taken again.
  odrxFree(outside);
  {
    oddb::DrawingArenaScope scope(arena.get());
    void* next = odrxAlloc(60);
    EXPECT_NE(next, outside);
    odrxFree(next);
  }
  EXPECT_EQ(odrxAllocCount(), blocksBefore);
  void* heap = odrxAlloc(60);
  EXPECT_EQ(oddb::drawingArenaBlockSize(heap), 0u) << "no arena in scope";
  odrxFree(heap);
}

}  // namespace
