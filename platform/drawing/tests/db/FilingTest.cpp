/*
 * Sends objects out through the in-memory binary and DXF filers, reads them back into new objects
 * of the same class, and compares the two by filing both again. The fixture's samples() fills the
 * database and returns labelled ids, which the two round-trip tests walk; dwgImage, dxfItems and
 * sameItem turn objects into something comparable. A filer has one position for writing and
 * reading, so a test that reads from the filer it wrote rewinds it in between. The remaining tests
 * cover objects filed by reference, class markers, bad input and clones.
 */
#include "DbTestSupport.h"

#include <drawing/DbSolid.h>
#include <drawing/DbTrace.h>
#include <drawing/GeAngle.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

class FilingTest : public DatabaseTest {
 protected:
  // Every class with fields away from their defaults, in the database.
  std::vector<std::pair<const char*, OdDbObjectId>> samples() {
    // The label goes into failure messages, but "layer table" is also matched by the DXF test to
    // skip that sample, so the two strings must change together.
    std::vector<std::pair<const char*, OdDbObjectId>> made;
    // The application name must be registered before the line's extended data names it under group
    // 1001; the "application" sample below looks up the same record.
    db->newRegApp(L"Sample");
    OdDbObjectId layer = addLayer(L"Walls");
    {
      // The inner scope lets go of the record opened for writing before other objects use the
      // layer and the tests open it again.
      OdDbLayerTableRecordPtr record = layer.safeOpenObject(OdDb::kForWrite);
      record->setIsOff(true);
      record->setIsLocked(true);
      record->setColor(OdCmColor::fromRGB(10, 20, 30));
      record->setLinetypeObjectId(db->getLinetypeContinuousId());
      record->setLineWeight(OdDb::kLnWt050);
    }
    made.push_back({"layer", layer});

    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(1, 2, 3));
    line->setEndPoint(OdGePoint3d(4, 5, 6));
    line->setThickness(2);
    line->setLayer(layer);
    line->setColor(OdCmColor::fromIndex(3));
    line->setLinetype(db->getLinetypeContinuousId());
    line->setLineWeight(OdDb::kLnWt025);
    line->setLinetypeScale(2.5);
    // Pairs of group code and value, ended by 0: application name, string, real and 16-bit
    // integer. The chain stays the caller's, so it is released once setXData has taken it in.
    resbuf* xdata = odutBuildList(1001, L"Sample", 1000, L"text", 1040, 1.5, 1070, 3, 0);
    line->setXData(xdata);
    odutRelRb(xdata);
    made.push_back({"line", append(line)});

    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(1, 1, 1));
    // A normal off the z axis makes the object's own coordinate system differ from the world's, so
    // a reader that confuses the two gives a different centre. The arc and the solid are tilted
    // for the same effect.
    circle->setNormal(OdGeVector3d(0, 1, 1));
    circle->setRadius(4);
    made.push_back({"circle", append(circle)});

    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setNormal(OdGeVector3d(1, 0, 0));
    arc->setRadius(2);
    arc->setStartAngle(0.5);
    arc->setEndAngle(4);
    arc->setColor(OdCmColor::fromRGB(200, 100, 0));
    made.push_back({"arc", append(arc)});

    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition(OdGePoint3d(7, 8, 9));
    point->setEcsRotation(0.25);
    made.push_back({"point", append(point)});

    OdDbSolidPtr solid = OdDbSolid::createObject();
    // The corners lie in the plane of this normal: each has y equal to z, so -y + z is 0. The last
    // two coincide, which makes the solid a triangle.
    solid->setNormal(OdGeVector3d(0, -1, 1));
    solid->setPointAt(0, OdGePoint3d(1, 1, 1));
    solid->setPointAt(1, OdGePoint3d(4, 1, 1));
    solid->setPointAt(2, OdGePoint3d(1, 3, 3));
    solid->setPointAt(3, OdGePoint3d(1, 3, 3));
    solid->setThickness(0.5);
    made.push_back({"2D solid", append(solid)});

    OdDbTracePtr trace = OdDbTrace::createObject();
    trace->setPointAt(0, OdGePoint3d(0, -0.5, 2));
    trace->setPointAt(1, OdGePoint3d(0, 0.5, 2));
    trace->setPointAt(2, OdGePoint3d(6, -0.5, 2));
    trace->setPointAt(3, OdGePoint3d(6, 0.5, 2));
    made.push_back({"trace", append(trace)});

    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    // After the point come bulge, start width and end width. A bulge is the tangent of a quarter
    // of the arc's angle, so 0.5 is an arc of about 106 degrees; the third vertex's negative bulge
    // turns the other way, on the segment that closes the outline.
    polyline->addVertexAt(0, OdGePoint2d(0, 0), 0.5, 1, 2);
    polyline->addVertexAt(1, OdGePoint2d(3, 0));
    polyline->addVertexAt(2, OdGePoint2d(3, 3), -0.25);
    polyline->setClosed(true);
    polyline->setElevation(2);
    made.push_back({"polyline", append(polyline)});

    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(L"Tessarix");
    text->setPosition(OdGePoint3d(1, 2, 0));
    // With centre and top modes the alignment point places the text, so it is set apart from the
    // position, at x 5 against 1.
    text->setAlignmentPoint(OdGePoint3d(5, 2, 0));
    text->setHorizontalMode(OdDb::kTextCenter);
    text->setVerticalMode(OdDb::kTextTop);
    text->setHeight(3.5);
    text->setRotation(0.75);
    text->setWidthFactor(0.8);
    text->setTextStyle(db->getTEXTSTYLE());
    made.push_back({"text", append(text)});

    OdDbObjectId blockId;
    {
      OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(L"Door");
      block->setOrigin(OdGePoint3d(1, 0, 0));
      blockId = table->add(block);
      block->close();
    }
    made.push_back({"block", blockId});
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(OdGePoint3d(5, 5, 0));
    reference->setScaleFactors(OdGeScale3d(1, 2, 3));
    reference->setRotation(1.0);
    made.push_back({"block reference", append(reference)});

    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(100, 100, 0));
    viewport->setWidth(50);
    viewport->setHeight(40);
    viewport->setViewHeight(200);
    viewport->setTwistAngle(0.1);
    viewport->setLocked();
    // A viewport belongs to paper space, so this append names its owner where the others take the
    // default.
    made.push_back({"viewport", append(viewport, db->getPaperSpaceId())});

    OdDbObjectId linetype;
    {
      OdDbLinetypeTablePtr table = db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
      OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
      record->setName(L"Dashed");
      record->setComments(L"__ __");
      // The count comes first, since it makes the places that indexes 0 and 1 fill. A positive
      // length is a dash and a negative one a gap.
      record->setNumDashes(2);
      record->setDashLengthAt(0, 0.5);
      record->setDashLengthAt(1, -0.25);
      linetype = table->add(record);
      record->close();
    }
    made.push_back({"linetype", linetype});
    made.push_back({"text style", db->getTEXTSTYLE()});
    made.push_back({"dimension style", db->getDIMSTYLE()});
    made.push_back({"application", db->regApp(L"Sample")});
    made.push_back({"viewport record", db->getActiveViewportId()});
    made.push_back({"layer table", db->getLayerTableId()});
    made.push_back({"layout", db->currentLayoutId()});

    OdDbObjectId group;
    {
      OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
      // Inside this scope the name means the group and hides the list of samples, so the id leaves
      // through the outer variable and is listed after the scope ends.
      OdDbGroupPtr made = OdDbGroup::createObject();
      made->setDescription(L"two lines");
      made->setSelectable(false);
      // The group joins its dictionary before it takes members, so it already has an id when they
      // are appended.
      group = groups->setAt(L"Pair", made);
      made->append(line->objectId());
      made->append(circle->objectId());
      made->close();
    }
    made.push_back({"group", group});
    made.push_back({"group dictionary", db->getGroupDictionaryId()});

    OdDbObjectId xrecord;
    {
      OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
      OdDbXrecordPtr record = OdDbXrecord::createObject();
      const double where[3] = {1, 2, 3};
      long name[2];
      oddbGetAdsName(name, line->objectId());
      // One value of each storage kind: string, point, real, 16-bit integer, 32-bit integer
      // (123456 would not fit in 16 bits) and a reference to the line, which a result buffer
      // carries as the two-part name filled in above.
      resbuf* chain = odutBuildList(1, L"one", 10, where, 40, 0.5, 70, 12, 90, 123456, 330, name, 0);
      record->setFromRbChain(chain);
      odutRelRb(chain);
      xrecord = named->setAt(L"Data", record);
      record->close();
    }
    made.push_back({"xrecord", xrecord});

    OdDbObjectId sortents;
    {
      OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
      OdDbSortentsTable* table = nullptr;
      // The last argument asks for the table to be created if the space has none. It comes back as
      // a plain pointer open for writing, so it has to be closed by hand, after its id is read.
      space->getSortentsTable(table, OdDb::kForWrite, true);
      table->moveToBottom(OdDbObjectIdArray{circle->objectId()});
      sortents = table->objectId();
      table->close();
    }
    made.push_back({"draw order", sortents});
    return made;
  }
};

// Gives the object's fields as bytes, so two objects compare exactly, with no tolerance for reals.
std::vector<OdUInt8> dwgImage(const OdDbObject* object) {
  OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject();
  filer->setDatabase(object->database());
  object->dwgOutFields(filer);
  return filer->bytes();
}

// The database is passed in because a copy may belong to none; original and copy are then filed
// against the same one. Handles are dropped under group 5 and under 105, which dimension styles
// use instead.
std::vector<OdDbDxfItem> dxfItems(const OdDbObject* object, OdDbDatabase* database) {
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject();
  filer->setDatabase(database);
  object->dxfOut(filer);
  std::vector<OdDbDxfItem> items;
  for (const OdDbDxfItem& item : filer->items()) {
    if (item.groupCode != 5 && item.groupCode != 105)  // a copy outside the database has no handle
      items.push_back(item);
  }
  return items;
}

// Reals may differ by a tolerance that grows with their size: 1e-9 at 0, about 1e-7 at 100.
// Everything else must match exactly.
bool sameItem(const OdDbDxfItem& a, const OdDbDxfItem& b) {
  if (a.groupCode != b.groupCode || a.kind != b.kind || a.text != b.text || a.integer != b.integer ||
      a.id != b.id || a.bytes != b.bytes)
    return false;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(a.reals[i] - b.reals[i]) > 1e-9 * (1.0 + std::fabs(a.reals[i])))
      return false;
  }
  return true;
}

// The integers around the two kept objects show that the byte position stays in step. Shared
// pointers compare by address, so the very same objects must return, not equal ones; for that the
// reader needs both the bytes and the kept list.
TEST(MemoryFilerKept, ObjectsFiledByReferenceComeBackInTheirPlaces) {
  OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject();
  const auto first = std::make_shared<const int>(7);
  const auto second = std::make_shared<const int>(9);
  filer->wrInt32(1);
  filer->wrKept(first);
  filer->wrKept(second);
  filer->wrInt32(2);

  OdDbDwgMemoryFilerPtr reader = OdDbDwgMemoryFiler::createObject();
  reader->setBytes(filer->bytes());
  reader->setKept(filer->kept());
  EXPECT_EQ(reader->rdInt32(), 1);
  EXPECT_EQ(reader->rdKept(), first);
  EXPECT_EQ(reader->rdKept(), second);
  EXPECT_EQ(reader->rdInt32(), 2);

  // Without the list the places name nothing.
  OdDbDwgMemoryFilerPtr bare = OdDbDwgMemoryFiler::createObject();
  bare->setBytes(filer->bytes());
  // Steps over the leading integer to reach the first object's place.
  bare->rdInt32();
  EXPECT_EQ(bare->rdKept(), nullptr);
  filer->clear();
  EXPECT_TRUE(filer->kept().empty());
}

TEST_F(FilingTest, EveryClassComesBackFromTheBinaryForm) {
  for (const auto& sample : samples()) {
    OdDbObjectPtr original = sample.second.safeOpenObject();
    OdDbObjectPtr copy = OdDbObject::cast(original->isA()->create());
    ASSERT_FALSE(copy.isNull()) << sample.first;
    OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject();
    filer->setDatabase(db);
    original->dwgOutFields(filer);
    filer->rewind();
    EXPECT_EQ(copy->dwgInFields(filer), eOk) << sample.first;
    // A reader that stops short could still return eOk, so the position must have reached the end
    // of the bytes.
    EXPECT_EQ(filer->tell(), filer->bytes().size()) << sample.first << " read less than was written";
    EXPECT_EQ(dwgImage(copy), dwgImage(original)) << sample.first;
  }
}

TEST_F(FilingTest, EveryClassComesBackFromDxfItems) {
  for (const auto& sample : samples()) {
    // A table's records come to it from the reader, not from its own data.
    if (sample.first == std::string("layer table"))
      continue;
    OdDbObjectPtr original = sample.second.safeOpenObject();
    OdDbObjectPtr copy = OdDbObject::cast(original->isA()->create());
    OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject();
    filer->setDatabase(db);
    original->dxfOut(filer);
    filer->rewind();
    ASSERT_EQ(copy->dxfIn(filer), eOk) << sample.first;
    EXPECT_TRUE(filer->atEOF()) << sample.first << " left items unread";
    const std::vector<OdDbDxfItem> expected = dxfItems(original, db);
    const std::vector<OdDbDxfItem> actual = dxfItems(copy, db);
    // Stops here on a difference in length, because the loop below indexes both lists by the
    // expected size.
    ASSERT_EQ(actual.size(), expected.size()) << sample.first;
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_TRUE(sameItem(actual[i], expected[i])) << sample.first << ": group " << expected[i].groupCode;
  }
}

TEST_F(FilingTest, DxfDataStartsWithTheClassMarkers) {
  OdDbObjectId line = addLine();
  std::vector<OdString> markers;
  for (const OdDbDxfItem& item : dxfItems(line.safeOpenObject(), db)) {
    if (item.groupCode == 100)
      markers.push_back(item.text);
  }
  // Comparing the whole list fixes the order too: the base class's marker comes before the derived
  // one's.
  EXPECT_EQ(markers, (std::vector<OdString>{L"AcDbEntity", L"AcDbLine"}));
  EXPECT_EQ(OdDbLine::desc()->dxfName(), L"LINE");
  EXPECT_EQ(OdDbPolyline::desc()->dxfName(), L"LWPOLYLINE");
}

TEST_F(FilingTest, BadInputIsReportedAndChangesNothingOutside) {
  OdDbLinePtr line = OdDbLine::createObject();
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject();
  filer->wrSubclassMarker(L"AcDbEntity");
  filer->wrString(8, L"0");
  // The entity part is well formed, but a circle's marker stands where the line expects its own.
  filer->wrSubclassMarker(L"AcDbCircle");
  filer->rewind();
  EXPECT_EQ(line->dxfIn(filer), eBadDxfSequence);

  OdDbDwgMemoryFilerPtr binary = OdDbDwgMemoryFiler::createObject();
  binary->wrInt32(7);
  binary->rewind();
  EXPECT_EQ(binary->rdInt32(), 7);
  // Only one integer was written, so this read runs past the end: it yields zero and sets the
  // status, and the string read after it comes back empty.
  EXPECT_EQ(binary->rdDouble(), 0.0);
  EXPECT_EQ(binary->filerStatus(), eEndOfFile);
  EXPECT_TRUE(binary->rdString().isEmpty());
}

TEST_F(FilingTest, CopiesKeepTheirOwnOwnership) {
  OdDbObjectId lineId = addLine(OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2));
  OdDbLinePtr line = lineId.safeOpenObject();
  OdDbLinePtr copy = line->clone();
  // The clone keeps references such as its layer but has no place in the database and no owner
  // until it is appended.
  EXPECT_FALSE(copy->isDBRO());
  EXPECT_TRUE(copy->ownerId().isNull());
  EXPECT_EQ(copy->startPoint(), OdGePoint3d(1, 1, 1));
  EXPECT_EQ(copy->layerId(), line->layerId());
  OdDbCirclePtr circle = OdDbCircle::createObject();
  // Copying needs a source of a fitting class; a line given to a circle throws instead of
  // returning a code.
  EXPECT_THROW(circle->copyFrom(line), OdError);
}

}  // namespace
