// Drawings that other programs or damage left inconsistent: records,
// dictionaries and blocks that name the wrong owner, an object of another
// kind, or themselves. They open, draw, edit and save without a crash or a
// picture that never ends, and the drawing stays consistent.
#include "DrawingFileTestSupport.h"

#include <drawing/GiWorldDraw.h>
#include <win32/Utf16.h>

#include <functional>

namespace {

class DamagedDrawingTest : public SavedSampleTest {
 protected:
  static std::string handleOf(const OdDbObjectId& id) { return zarnToUtf8(id.getHandle().ascii().str()); }

  // The text with the value of the group code in the object of that handle
  // replaced.
  std::string withGroupOf(std::string text, const OdDbObjectId& id, const std::string& code,
                          const std::string& value) {
    const size_t object = text.find("\n  5\n" + handleOf(id) + "\n");
    EXPECT_NE(object, std::string::npos) << handleOf(id);
    const size_t group = text.find("\n" + code + "\n", object + 1);
    EXPECT_LT(group, text.find("\n  0\n", object + 1)) << code;
    const size_t at = group + code.size() + 2;
    text.replace(at, text.find('\n', at) - at, value);
    return text;
  }

  OdDbDatabasePtr readText(const std::string& text) {
    EXPECT_TRUE(zarnWriteFile(path("damaged.dxf"), text));
    return oddbHostApplicationServices()->readFile(wide(path("damaged.dxf")));
  }

  OdDbObjectId layerNamed(const wchar_t* name) const {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    return layers->getAt(name);
  }
};

// A record whose owner group names another table belongs to the table it
// stands in all the same: renamed, its new name is taken in that table.
TEST_F(DamagedDrawingTest, ARecordBelongsToTheTableItStandsIn) {
  const OdDbObjectId walls = layerNamed(L"Walls");
  OdDbDatabasePtr read = readText(withGroupOf(good, walls, "330", handleOf(db->getLinetypeTableId())));
  OdDbObjectId readWalls = read->getOdDbObjectId(walls.getHandle());
  {
    OdDbLayerTableRecordPtr layer = readWalls.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(layer->ownerId(), read->getLayerTableId());
    ASSERT_EQ(layer->setName(L"Rooms"), eOk);
  }
  OdDbLayerTablePtr layers = read->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(layers->getAt(L"ROOMS"), readWalls);
  OdDbLayerTableRecordPtr twin = OdDbLayerTableRecord::createObject();
  twin->setName(L"rooms");
  OdDbObjectId twinId;
  EXPECT_EQ(layers->add(twinId, twin), eDuplicateRecordName);
}

// A dictionary entry that names the entry's own owner, or the dictionary
// itself: erasing the owner erases what it owns and stops there; undo
// brings it back.
TEST_F(DamagedDrawingTest, AnEntryNamingItsOwnerIsNoEndlessErasure) {
  OdDbObjectId circle, extension;
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      if (!entity->extensionDictionary().isNull()) {
        circle = it->objectId();
        extension = entity->extensionDictionary();
      }
    }
  }
  ASSERT_FALSE(extension.isNull());
  OdDbObjectId data;
  {
    OdDbDictionaryPtr dictionary = extension.safeOpenObject();
    data = dictionary->getAt(L"ZARN_DATA");
  }
  const std::string entry = "  3\nZARN_DATA\n350\n" + handleOf(data) + "\n";
  ASSERT_NE(good.find(entry), std::string::npos);
  for (const OdDbObjectId& named : {circle, extension}) {
    std::string text = good;
    text.replace(text.find(entry), entry.size(), "  3\nZARN_DATA\n350\n" + handleOf(named) + "\n");
    OdDbDatabasePtr read = readText(text);
    const OdDbObjectId readCircle = read->getOdDbObjectId(circle.getHandle());
    const OdDbObjectId readExtension = read->getOdDbObjectId(extension.getHandle());
    read->startUndoRecord(L"ERASE");
    {
      OdDbEntityPtr entity = readCircle.safeOpenObject(OdDb::kForWrite);
      ASSERT_EQ(entity->erase(), eOk);
    }
    EXPECT_TRUE(readCircle.isErased());
    EXPECT_TRUE(readExtension.isErased());
    read->undo();
    EXPECT_FALSE(readCircle.isErased());
    EXPECT_FALSE(readExtension.isErased());
    read->writeFile(wide(path("saved.dxf")));
    EXPECT_EQ(read->numOpenObjects(), 0);
  }
}

// Model space's draw order where the file names no draw order: its
// extension dictionary, or the dictionary's ACAD_SORTENTS entry, an object
// of another kind. The entities are walked in the order of the block.
TEST_F(DamagedDrawingTest, ADrawOrderOfAnotherKindIsPassedOver) {
  OdDbObjectId extension, sortents, line;
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    extension = model->extensionDictionary();
    sortents = model->sortentsTableId();
    line = model->newIterator()->objectId();
  }
  ASSERT_FALSE(sortents.isNull());
  const auto walk = [](OdDbDatabase* database) {
    std::vector<OdDbHandle> handles;
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(true, true, true); !it->done(); it->step())
      handles.push_back(it->objectId().getHandle());
    return handles;
  };
  std::vector<OdDbHandle> blockOrder;
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
      blockOrder.push_back(it->objectId().getHandle());
  }
  const std::string sortentsEntry = "  3\nACAD_SORTENTS\n350\n" + handleOf(sortents) + "\n";
  const std::string spaceExtension = "{ACAD_XDICTIONARY\n360\n" + handleOf(extension) + "\n";
  ASSERT_NE(good.find(sortentsEntry), std::string::npos);
  ASSERT_NE(good.find(spaceExtension), std::string::npos);
  const struct {
    const char* what;
    std::string from, to;
  } cases[] = {
      {"a line as draw order", sortentsEntry, "  3\nACAD_SORTENTS\n350\n" + handleOf(line) + "\n"},
      {"the dictionary as draw order", sortentsEntry, "  3\nACAD_SORTENTS\n350\n" + handleOf(extension) + "\n"},
      {"a line as extension dictionary", spaceExtension, "{ACAD_XDICTIONARY\n360\n" + handleOf(line) + "\n"},
  };
  for (const auto& each : cases) {
    std::string text = good;
    text.replace(text.find(each.from), each.from.size(), each.to);
    OdDbDatabasePtr read = readText(text);
    EXPECT_EQ(walk(read), blockOrder) << each.what;
    EXPECT_EQ(read->numOpenObjects(), 0) << each.what;
  }
}

// Counts the lines a drawable draws, the drawables inside it drawn in
// turn; gives up after a million.
class LineCounter : public OdGiWorldDraw, public OdGiWorldGeometry {
 public:
  OdGiWorldGeometry& geometry() const override { return const_cast<LineCounter&>(*this); }
  bool drawsPrimitives() const override { return true; }
  bool regenAbort() const override { return calls > 1000000; }
  void polyline(OdInt32, const OdGePoint3d*, const OdGeVector3d*, OdIntPtr) override { ++lines, ++calls; }
  void polygon(OdInt32, const OdGePoint3d*) override { ++calls; }
  void circle(const OdGePoint3d&, double, const OdGeVector3d&) override { ++calls; }
  void circularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double) override {
    ++calls;
  }
  void draw(const OdGiDrawable* drawable) override {
    ++calls;
    if (drawable && !regenAbort())
      drawable->worldDraw(this);
  }
  void drawableShape(const OdGiDrawable*) override { ++calls; }
  void pushModelTransform(const OdGeMatrix3d&) override {}
  void popModelTransform() override {}

  long lines = 0;
  long calls = 0;
};

// A block that holds two references to itself, or two dimensions drawn by
// it: drawn, its picture ends soon, with the block's own line at the top.
TEST_F(DamagedDrawingTest, ABlockHoldingItselfTwiceDrawsABoundedPicture) {
  OdDbObjectId doorId;
  {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
    doorId = blocks->getAt(L"Door");
  }
  const std::function<OdDbEntityPtr()> makers[] = {
      [&] {
        OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(doorId);
        return OdDbEntityPtr(reference);
      },
      [&] {
        OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
        dimension->setXLine2Point(OdGePoint3d(0.9, 0, 0));
        dimension->setDimLinePoint(OdGePoint3d(0, 1, 0));
        dimension->setDimBlockId(doorId);
        return OdDbEntityPtr(dimension);
      },
  };
  for (const auto& make : makers) {
    OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
    addSampleContent(drawing);
    OdDbObjectId top;
    {
      OdDbBlockTablePtr blocks = drawing->getBlockTableId().safeOpenObject();
      doorId = blocks->getAt(L"Door");
      OdDbBlockTableRecordPtr door = doorId.safeOpenObject(OdDb::kForWrite);
      for (int copy = 0; copy < 2; ++copy)
        door->appendOdDbEntity(make());
      OdDbBlockTableRecordPtr model = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
      top = model->appendOdDbEntity(make());
    }
    OdDbDatabasePtr read = reopen(drawing, "loop.dxf");
    OdDbEntityPtr entity = read->getOdDbObjectId(top.getHandle()).safeOpenObject();
    ASSERT_EQ(entity->isA(), top.objectClass());
    LineCounter counter;
    entity->worldDraw(&counter);
    EXPECT_FALSE(counter.regenAbort()) << entity->isA()->name() << ": " << counter.calls << " calls";
    EXPECT_GE(counter.lines, 1) << entity->isA()->name();
    entity.release();
    EXPECT_EQ(read->numOpenObjects(), 0);
  }
}

}  // namespace
