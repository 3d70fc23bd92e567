// A drawing saved and read back holds the same objects with the same fields.
#include "DrawingFileTestSupport.h"
#include "FieldRecorder.h"

#include <drawing/Db3dSolid.h>
#include <drawing/DbBody.h>
#include <drawing/DbDimStyleTable.h>
#include <drawing/DbMemoryFiler.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>
#include <win32/Utf16.h>

namespace {

std::string text(const OdString& value) {
  return zarnToUtf8(value.str());
}

// The live objects of the drawing by handle.
std::map<OdUInt64, OdDbObjectId> objectsOf(OdDbDatabase* database) {
  std::map<OdUInt64, OdDbObjectId> objects;
  for (OdUInt64 handle = 1; handle < static_cast<OdUInt64>(database->handseed()); ++handle) {
    const OdDbObjectId id = database->getOdDbObjectId(OdDbHandle(handle));
    if (id.isValid() && !id.isErased())
      objects.emplace(handle, id);
  }
  return objects;
}

// Where two texts part: the line number and both lines.
std::string firstDifference(const std::string& a, const std::string& b) {
  size_t start = 0;
  for (int line = 1;; ++line) {
    const size_t endA = a.find('\n', start);
    const size_t endB = b.find('\n', start);
    const std::string lineA = a.substr(start, endA == std::string::npos ? std::string::npos : endA - start);
    const std::string lineB = b.substr(start, endB == std::string::npos ? std::string::npos : endB - start);
    if (lineA != lineB || endA != endB)
      return "line " + std::to_string(line) + ": \"" + lineA + "\" against \"" + lineB + "\"";
    if (endA == std::string::npos)
      return "no difference";
    start = endA + 1;
  }
}

// The object's fields as compared: a modeler entity (a solid, region,
// body or surface) comes back with the modeler data it was saved with, its
// shape made again of that data rather than bit for bit: its fields as a
// file holds them.
std::vector<std::string> comparedFieldsOf(const OdDbObject* object) {
  const OdRxClass* const modeler[] = {OdDb3dSolid::desc(), OdDbRegion::desc(), OdDbBody::desc(), OdDbSurface::desc()};
  if (std::none_of(std::begin(modeler), std::end(modeler), [&](const OdRxClass* kind) { return object->isKindOf(kind); }))
    return fieldsOf(object);
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject();
  filer->setDatabase(object->database());
  object->dxfOutFields(filer);
  std::vector<std::string> fields;
  for (const OdDbDxfItem& item : filer->items()) {
    char reals[80];
    std::snprintf(reals, sizeof reals, "%.17g %.17g %.17g", item.reals[0], item.reals[1], item.reals[2]);
    fields.push_back(std::to_string(item.groupCode) + " " + text(item.text) + " " + std::to_string(item.integer) + " " +
                     reals + " " + text(item.id.getHandle().ascii()));
  }
  return fields;
}

class DrawingRoundTripTest : public DrawingFileTest {};

TEST_F(DrawingRoundTripTest, EveryObjectComesBackWithItsFields) {
  OdDbDatabasePtr read = reopen(db, "sample.dxf");
  const auto before = objectsOf(db);
  const auto after = objectsOf(read);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [handle, id] : before) {
    const auto found = after.find(handle);
    ASSERT_NE(found, after.end()) << "no object " << std::hex << handle;
    OdDbObjectPtr original = id.safeOpenObject();
    OdDbObjectPtr copy = found->second.safeOpenObject();
    const std::string what = text(original->isA()->name()) + " " + text(OdDbHandle(handle).ascii());
    ASSERT_EQ(copy->isA(), original->isA()) << what;
    EXPECT_EQ(comparedFieldsOf(copy), comparedFieldsOf(original)) << what;
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
}

TEST_F(DrawingRoundTripTest, TheDrawingAsAWholeComesBack) {
  OdDbDatabasePtr read = reopen(db, "sample.dxf");
  EXPECT_EQ(read->handseed(), db->handseed());
  EXPECT_EQ(read->getFilename(), wide(path("sample.dxf")));
  const std::pair<const char*, OdDbObjectId (OdDbDatabase::*)() const> wellKnown[] = {
      {"block table", &OdDbDatabase::getBlockTableId},     {"layer table", &OdDbDatabase::getLayerTableId},
      {"named objects", &OdDbDatabase::getNamedObjectsDictionaryId},
      {"groups", &OdDbDatabase::getGroupDictionaryId},     {"layouts", &OdDbDatabase::getLayoutDictionaryId},
      {"model space", &OdDbDatabase::getModelSpaceId},     {"paper space", &OdDbDatabase::getPaperSpaceId},
      {"layer 0", &OdDbDatabase::getLayerZeroId},          {"Continuous", &OdDbDatabase::getLinetypeContinuousId},
      {"ByBlock", &OdDbDatabase::getLinetypeByBlockId},    {"ByLayer", &OdDbDatabase::getLinetypeByLayerId},
      {"*Active", &OdDbDatabase::getActiveViewportId},     {"current space", &OdDbDatabase::currentSpaceId},
      {"current layout", &OdDbDatabase::currentLayoutId},
  };
  for (const auto& [name, get] : wellKnown)
    EXPECT_EQ(((*read).*get)().getHandle(), ((*db).*get)().getHandle()) << name;
  EXPECT_EQ(read->getCLAYER().getHandle(), db->getCLAYER().getHandle());
  EXPECT_EQ(read->getCECOLOR(), db->getCECOLOR());
  EXPECT_EQ(read->getLIMMAX(), db->getLIMMAX());
  EXPECT_EQ(read->getANGBASE(), db->getANGBASE());
  EXPECT_EQ(read->getLASTPOINT(), db->getLASTPOINT());
  EXPECT_EQ(listEntities(read), listEntities(db));
}

TEST_F(DrawingRoundTripTest, SavingAgainGivesTheSameBytes) {
  OdDbDatabasePtr read = reopen(db, "first.dxf");
  read->writeFile(wide(path("second.dxf")));
  const std::string first = zarnReadFile(path("first.dxf"));
  ASSERT_FALSE(first.empty());
  const std::string second = zarnReadFile(path("second.dxf"));
  EXPECT_TRUE(second == first) << firstDifference(first, second);
}

TEST_F(DrawingRoundTripTest, ErasedObjectsAreNotSaved) {
  OdDbObjectId erased;
  {
    OdDbLinePtr line = OdDbLine::createObject();
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    erased = model->appendOdDbEntity(line);
    line->erase();
  }
  OdDbDatabasePtr read = reopen(db, "erased.dxf");
  EXPECT_FALSE(read->getOdDbObjectId(erased.getHandle()).isValid());
  EXPECT_EQ(listEntities(read), listEntities(db));
}

// The dimension style table names its records (live ones) after its own
// marker, as the host writes it; the reader takes the table back as it was.
TEST_F(DrawingRoundTripTest, TheDimensionStyleTableNamesItsRecords) {
  std::string handles;
  int count = 0;
  {
    OdDbDimStyleTablePtr table = db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
    for (const wchar_t* name : {L"Arch", L"Gone"}) {
      OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
      style->setName(name);
      table->add(style);
    }
    OdDbDimStyleTableRecordPtr gone = table->getAt(L"Gone").safeOpenObject(OdDb::kForWrite);
    gone->erase();
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      handles += "340\n" + text(it->getRecordId().getHandle().ascii()) + "\n", ++count;
  }
  OdDbDatabasePtr read = reopen(db, "styles.dxf");
  EXPECT_TRUE(oddbFileRepairs(read).empty());
  const std::string saved = zarnReadFile(path("styles.dxf"));
  const std::string table = "  2\nDIMSTYLE\n";
  const size_t at = saved.find(table);
  ASSERT_NE(at, std::string::npos);
  const std::string counted = std::to_string(count) + "\n";
  const size_t marker = saved.find("100\nAcDbSymbolTable\n 70\n" + counted + "100\nAcDbDimStyleTable\n 71\n" + counted +
                                       handles + "  0\nDIMSTYLE\n",
                                   at);
  EXPECT_NE(marker, std::string::npos) << saved.substr(at, 200);
  EXPECT_LT(marker, saved.find("ENDTAB", at));
  OdDbDimStyleTablePtr styles = read->getDimStyleTableId().safeOpenObject();
  EXPECT_TRUE(styles->has(L"Arch"));
  EXPECT_FALSE(styles->has(L"Gone"));
}

// A spline without points (made so, or read so from a damaged file) is
// saved with a degree the reader takes: the saved drawing was refused.
TEST_F(DrawingRoundTripTest, ASplineWithoutPointsIsSavedSoThatItReadsBack) {
  OdDbObjectId splineId;
  {
    OdDbSplinePtr spline = OdDbSpline::createObject();
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    splineId = model->appendOdDbEntity(spline);
  }
  OdDbDatabasePtr read = reopen(db, "empty spline.dxf");
  OdDbSplinePtr spline = read->getOdDbObjectId(splineId.getHandle()).safeOpenObject();
  EXPECT_EQ(spline->numControlPoints(), 0);
  spline.release();
  EXPECT_NO_THROW(reopen(read, "again.dxf"));
}

// How a dictionary (281) or an xrecord (280) merges with one of the same
// name is kept as the file gave it (it was written back as 1).
TEST_F(DrawingRoundTripTest, TheMergeStyleOfDictionariesAndXrecordsIsKept) {
  db->writeFile(wide(path("sample.dxf")));
  std::string text = zarnReadFile(path("sample.dxf"));
  const std::pair<const char*, const char*> groups[] = {{"DICTIONARY", "281"}, {"XRECORD", "280"}};
  for (const auto& [type, code] : groups) {
    const size_t at = groupValueAt(text, type, code);
    ASSERT_NE(at, std::string::npos) << type;
    text.replace(at, text.find('\n', at) - at, "2");
  }
  ASSERT_TRUE(zarnWriteFile(path("merging.dxf"), text));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("merging.dxf")));
  read->writeFile(wide(path("again.dxf")));
  const std::string again = zarnReadFile(path("again.dxf"));
  for (const auto& [type, code] : groups) {
    const size_t at = groupValueAt(again, type, code);
    ASSERT_NE(at, std::string::npos) << type;
    EXPECT_EQ(again.substr(at, again.find('\n', at) - at), "2") << type;
  }
}

TEST_F(DrawingRoundTripTest, TheBinaryDrawingExtensionHoldsTheSameText) {
  db->writeFile(wide(path("drawing.dwg")));
  db->writeFile(wide(path("drawing.dxf")));
  const std::string dwg = zarnReadFile(path("drawing.dwg"));
  EXPECT_EQ(dwg.substr(0, 20), "  0\nSECTION\n  2\nHEAD");
  EXPECT_EQ(dwg, zarnReadFile(path("drawing.dxf")));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("drawing.dwg")));
  EXPECT_EQ(listEntities(read), listEntities(db));
}

TEST_F(DrawingRoundTripTest, SaveAsNamesTheDrawingAndKeepsABackup) {
  const std::string target = path("plan.dwg");
  ASSERT_TRUE(zarnWriteFile(target, "the old drawing"));
  EXPECT_EQ(db->saveAs(wide(target), true, 33, nullptr), eOk);
  EXPECT_EQ(db->getFilename(), wide(target));
  EXPECT_EQ(zarnReadFile(path("plan.bak")), "the old drawing");
  EXPECT_EQ(zarnReadFile(target).substr(0, 11), "  0\nSECTION");

  OdDbDatabasePtr empty = OdDbDatabase::createObject();
  EXPECT_EQ(empty->readDwgFile(wide(target), 0x20, false, nullptr), eOk);
  EXPECT_EQ(listEntities(empty), listEntities(db));
}

TEST_F(DrawingRoundTripTest, LinesEndedTheWindowsWayAreRead) {
  db->writeFile(wide(path("unix.dxf")));
  std::string windows;
  for (char ch : zarnReadFile(path("unix.dxf")))
    windows += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  ASSERT_TRUE(zarnWriteFile(path("windows.dxf"), windows));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("windows.dxf")));
  EXPECT_EQ(listEntities(read), listEntities(db));
}

TEST_F(DrawingRoundTripTest, WindowsPathsNameTheSameFile) {
  std::string windowsPath = path("windows.dxf");
  for (char& ch : windowsPath)
    ch = ch == '/' ? '\\' : ch;
  db->writeFile(wide(windowsPath));
  EXPECT_FALSE(zarnReadFile(path("windows.dxf")).empty());
  EXPECT_NO_THROW(oddbHostApplicationServices()->readFile(wide(windowsPath)));
}

TEST_F(DrawingRoundTripTest, ANameInOtherLetterCaseNamesTheFileOnDisk) {
  db->writeFile(wide(path("plan.dxf")));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("PLAN.DXF")));
  EXPECT_EQ(listEntities(read), listEntities(db));
  ASSERT_TRUE(zarnWriteFile(path("plan.dxf"), "the old drawing"));
  db->writeFile(wide(path("Plan.Dxf")));
  EXPECT_EQ(zarnReadFile(path("plan.dxf")).substr(0, 11), "  0\nSECTION") << "saved over the file on disk";
  EXPECT_TRUE(zarnReadFile(path("Plan.Dxf")).empty()) << "no second file by the other name";
}

TEST_F(DrawingRoundTripTest, ATextLongerThanTheReadersBufferComesBack) {
  const OdString longText(L'x', 3 << 20);
  OdDbObjectId id;
  {
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(longText);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    id = model->appendOdDbEntity(text);
  }
  OdDbDatabasePtr read = reopen(db, "long.dxf");
  OdDbTextPtr text = read->getOdDbObjectId(id.getHandle()).safeOpenObject();
  EXPECT_TRUE(text->textString() == longText);
}

// The extents of model space's entities, as EXTMIN and EXTMAX answer them.
OdGeExtents3d modelSpaceExtents(OdDbDatabase* database) {
  OdGeExtents3d extents;
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdGeExtents3d part;
    if (OdDbEntityPtr(it->objectId().safeOpenObject())->getGeomExtents(part) == eOk)
      extents.addExt(part);
  }
  return extents;
}

TEST_F(DrawingRoundTripTest, TheHeaderHoldsTheExtentsOfModelSpace) {
  const OdGeExtents3d extents = modelSpaceExtents(db);
  ASSERT_TRUE(extents.isValidExtents());
  db->setEXTMIN(OdGePoint3d(-1, -2, -3));  // a value from an older save
  OdDbDatabasePtr read = reopen(db, "extents.dxf");
  EXPECT_EQ(read->getEXTMIN(), extents.minPoint());
  EXPECT_EQ(read->getEXTMAX(), extents.maxPoint());

  // Erased entities are no part of them; without any, the extents are none.
  {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step())
      OdDbLayerTableRecordPtr(it->getRecordId().safeOpenObject(OdDb::kForWrite))->setIsLocked(false);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
      OdDbEntityPtr(it->objectId().safeOpenObject(OdDb::kForWrite))->erase();
  }
  OdDbDatabasePtr empty = reopen(db, "empty.dxf");
  EXPECT_EQ(empty->getEXTMIN(), OdGePoint3d(1e20, 1e20, 1e20));
  EXPECT_EQ(empty->getEXTMAX(), OdGePoint3d(-1e20, -1e20, -1e20));
}

}  // namespace
