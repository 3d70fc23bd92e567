// A class that keeps its shape as lines of text (as a solid keeps its
// modeler data) travels through drawing files once it has a DXF name.
#include "DrawingFileTestSupport.h"
#include "FieldRecorder.h"

#include <drawing/DbDxfFile.h>
#include <drawing/DbKeptObject.h>

namespace {

// Stands for an entity with modeler data: its lines and nothing else.
class ShapeData : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(ShapeData);

  OdArray<OdString> lines;

  OdResult dwgInFields(OdDbDwgFiler* filer) override {
    OdDbEntity::dwgInFields(filer);
    lines.clear();
    for (OdInt32 count = filer->rdInt32(); count > 0; --count)
      lines.append(filer->rdString());
    return filer->filerStatus();
  }
  void dwgOutFields(OdDbDwgFiler* filer) const override {
    OdDbEntity::dwgOutFields(filer);
    filer->wrInt32(static_cast<OdInt32>(lines.length()));
    for (const OdString& line : lines)
      filer->wrString(line);
  }
  OdResult dxfInFields(OdDbDxfFiler* filer) override {
    OdResult status = OdDbEntity::dxfInFields(filer);
    if (status != eOk)
      return status;
    if (!filer->atSubclassData(L"AcDbModelerGeometry"))
      return eBadDxfSequence;
    oddbDxfInDataLines(filer, lines);
    return filer->filerStatus();
  }
  void dxfOutFields(OdDbDxfFiler* filer) const override {
    OdDbEntity::dxfOutFields(filer);
    filer->wrSubclassMarker(L"AcDbModelerGeometry");
    oddbDxfOutDataLines(filer, lines);
  }
};
ODDB_DEFINE_MEMBERS(ShapeData, OdDbEntity, L"ZARNSHAPEDATA")

class ModelerDataTest : public DrawingFileTest {
 protected:
  void SetUp() override {
    ShapeData::rxInit();
    DrawingFileTest::SetUp();
  }
  void TearDown() override {
    DrawingFileTest::TearDown();
    db.release();
    ShapeData::rxUninit();
  }

  static OdArray<OdString> sampleLines() {
    OdArray<OdString> lines;
    lines.append(L"400 0 1 0");
    lines.append(OdString());
    lines.append(OdString(L'x', 600) + L"end");
    lines.append(L"body $-1 -1 $-1 $1 $-1 $2 #");
    return lines;
  }
};

TEST_F(ModelerDataTest, LongLinesAreCutIntoContinuedPieces) {
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject();
  oddbDxfOutDataLines(filer, sampleLines());
  std::vector<int> codes;
  for (const OdDbDxfItem& item : filer->items()) {
    codes.push_back(item.groupCode);
    EXPECT_LE(item.text.getLength(), 255);
  }
  EXPECT_EQ(codes, (std::vector<int>{1, 1, 1, 3, 3, 1}));
  filer->rewind();
  OdArray<OdString> read;
  oddbDxfInDataLines(filer, read);
  EXPECT_TRUE(read == sampleLines());
}

TEST_F(ModelerDataTest, AnEntityWithModelerDataComesBackFromTheFile) {
  OdSmartPtr<ShapeData> shape = ShapeData::createObject();
  shape->lines = sampleLines();
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    id = model->appendOdDbEntity(shape);
  }
  const std::vector<std::string> fields = fieldsOf(shape);
  shape.release();

  OdDbDatabasePtr read = reopen(db, "shape.dxf");
  OdDbObjectPtr copy = read->getOdDbObjectId(id.getHandle()).safeOpenObject();
  ASSERT_EQ(copy->isA(), ShapeData::desc());
  EXPECT_EQ(fieldsOf(copy), fields);
  const std::string text = zarnReadFile(path("shape.dxf"));
  EXPECT_NE(text.find("  0\nCLASS\n  1\nZARNSHAPEDATA\n"), std::string::npos) << "listed among the classes";
}

TEST_F(ModelerDataTest, ATypeNoClassHasIsKeptAsItCame) {
  OdSmartPtr<ShapeData> shape = ShapeData::createObject();
  shape->lines = sampleLines();
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    id = model->appendOdDbEntity(shape);
  }
  const std::vector<std::string> fields = fieldsOf(shape);
  shape.release();
  db->writeFile(wide(path("shape.dxf")));
  const std::vector<ListedEntity> listed = listEntities(db);

  // Without the class the entity is kept, and saved again as it was.
  ShapeData::rxUninit();
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("shape.dxf")));
  EXPECT_EQ(listEntities(read), listed);
  EXPECT_EQ(oddbKeptObjectCounts(read), (std::map<OdString, int>{{L"ZARNSHAPEDATA", 1}}));
  read->writeFile(wide(path("again.dxf")));
  read.release();
  ShapeData::rxInit();

  // With the class back, the entity it was comes back from the second file.
  OdDbDatabasePtr again = oddbHostApplicationServices()->readFile(wide(path("again.dxf")));
  OdDbObjectPtr copy = again->getOdDbObjectId(id.getHandle()).safeOpenObject();
  ASSERT_EQ(copy->isA(), ShapeData::desc());
  EXPECT_EQ(fieldsOf(copy), fields);
  const std::string text = zarnReadFile(path("again.dxf"));
  EXPECT_NE(text.find("  0\nCLASS\n  1\nZARNSHAPEDATA\n"), std::string::npos) << "its class entry kept";
}

}  // namespace
