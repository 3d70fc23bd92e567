/*
 * Checks extended data on drawing objects: which result buffer chains are accepted, how groups of
 * different applications replace or leave one another, and how the values follow a transform of
 * their owner. Most tests send a chain through the fixture's setXData, which writes it to one line
 * and frees it, then compare what the object gives back. An application name has to be registered
 * in the drawing before data under it is accepted. Every test also balances its result buffers:
 * the number alive after the drawing is gone must equal the number noted during set up.
 */
#include "DbTestSupport.h"

#include <drawing/Db3dPolyline.h>
#include <drawing/DbAttribute.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbCircle.h>
#include <testing/ExtendedDataValues.h>

#include <cmath>

namespace {

class XDataTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    lineId = addLine();
    // Taken after the line exists, so buffers already alive at this point are not counted against
    // the test.
    liveBuffers = odutRbLiveCount();
  }
  // The drawing goes first: the extended data it keeps goes with it.
  void TearDown() override {
    DatabaseTest::TearDown();
    db.release();
    EXPECT_EQ(odutRbLiveCount(), liveBuffers) << "a result buffer was not freed";
  }
  // Takes over the chain and frees it whether or not the line accepts it, so a caller must build
  // or duplicate a new one for each call. The line closes on return, which lets readBack open it
  // next.
  OdResult setXData(resbuf* chain) {
    OdDbObjectPtr line = lineId.openObject(OdDb::kForWrite);
    OdResult status = line->setXData(chain);
    odutRelRb(chain);
    return status;
  }
  // The items of the application's group as "code:value" texts.
  OdString readBack(const OdChar* appName) {
    // A null name returns the groups of all applications in one chain; a name without data gives
    // an empty text.
    OdDbObjectPtr line = lineId.openObject();
    resbuf* chain = line->xData(appName);
    OdString text;
    for (const resbuf* item = chain; item; item = item->rbnext) {
      OdString part;
      // The value sits in a union, so the code decides which member may be read. Anything but 1070
      // is taken as a string here, so this helper suits only data made of strings and 1070
      // integers.
      if (item->restype == 1070)
        part.format(L"%d:%d ", item->restype, item->resval.rint);
      else
        part.format(L"%d:%s ", item->restype, item->resval.rstring);
      text += part;
    }
    odutRelRb(chain);
    return text;
  }

  OdDbObjectId lineId;
  long liveBuffers = 0;
};

TEST_F(XDataTest, UnregisteredApplicationIsRefused) {
  EXPECT_EQ(setXData(odutBuildList(1001, L"MyApp", 1000, L"value", 0)), eRegappIdNotFound);
  EXPECT_TRUE(db->newRegApp(L"MyApp"));
  // Names are compared without regard to case, so this one counts as already registered.
  EXPECT_FALSE(db->newRegApp(L"MYAPP"));
  EXPECT_EQ(setXData(odutBuildList(1001, L"MyApp", 1000, L"value", 0)), eOk);
  // The lookup ignores case as well, while the group comes back with the name as "MyApp".
  EXPECT_EQ(readBack(L"myapp"), L"1001:MyApp 1000:value ");
}

TEST_F(XDataTest, GroupsOfOtherApplicationsStay) {
  db->newRegApp(L"First");
  db->newRegApp(L"Second");
  ASSERT_EQ(setXData(odutBuildList(1001, L"First", 1070, 1, 1001, L"Second", 1070, 2, 0)), eOk);
  // Replaces the group of First, 1 becoming 3, and must leave the group of Second with its 2.
  ASSERT_EQ(setXData(odutBuildList(1001, L"First", 1070, 3, 0)), eOk);
  EXPECT_EQ(readBack(nullptr), L"1001:First 1070:3 1001:Second 1070:2 ");
  // A group of the name alone removes that application's data.
  ASSERT_EQ(setXData(odutBuildList(1001, L"Second", 0)), eOk);
  EXPECT_EQ(readBack(nullptr), L"1001:First 1070:3 ");
  EXPECT_EQ(readBack(L"Second"), L"");
}

TEST_F(XDataTest, AnnotativeMarkerIsKeptAsWritten) {
  db->newRegApp(L"AcadAnnotative");
  ASSERT_EQ(setXData(odutBuildList(1001, L"AcadAnnotative", 1000, L"AnnotativeData", 1002, L"{", 1070, 1,
                                   1070, 0, 1002, L"}", 0)),
            eOk);
  EXPECT_EQ(readBack(L"AcadAnnotative"), L"1001:AcadAnnotative 1000:AnnotativeData 1002:{ 1070:1 1070:0 1002:} ");
}

TEST_F(XDataTest, MalformedChainsAreRefusedAndChangeNothing) {
  db->newRegApp(L"MyApp");
  // Valid data put on first, so that the last check can show that a refused chain leaves the old
  // value 9 in place.
  ASSERT_EQ(setXData(odutBuildList(1001, L"MyApp", 1070, 9, 0)), eOk);
  struct Case {
    resbuf* chain;
    OdResult expected;
  };
  const double point[3] = {0, 0, 0};
  // In order: an item before any application name, a plain point code, a brace left open, a
  // closing brace without its opening one, and a 1002 string that is not a brace.
  const Case cases[] = {
      {odutBuildList(1000, L"no application first", 0), eInvalidResBuf},
      {odutBuildList(1001, L"MyApp", 10, point, 0), eInvalidResBuf},
      {odutBuildList(1001, L"MyApp", 1002, L"{", 0), eInvalidResBuf},
      {odutBuildList(1001, L"MyApp", 1002, L"}", 0), eInvalidResBuf},
      {odutBuildList(1001, L"MyApp", 1002, L"(", 1002, L")", 0), eInvalidResBuf},
  };
  // Each pass also frees its chain. The chains are all built beforehand, so leaving the loop early
  // would leak the rest and fail the count in TearDown.
  for (const Case& c : cases)
    EXPECT_EQ(setXData(c.chain), c.expected);
  EXPECT_EQ(readBack(L"MyApp"), L"1001:MyApp 1070:9 ");
}

TEST_F(XDataTest, SizeIsLimited) {
  db->newRegApp(L"Big");
  std::wstring text(4000, L'x');
  resbuf* chain = odutBuildList(1001, L"Big", 0);
  resbuf* tail = chain;
  // Hangs three strings of 4000 characters behind the name item: 12000 are refused, and the 8000
  // left after the cut below are accepted.
  for (int i = 0; i < 3; ++i) {
    tail->rbnext = odutBuildList(1000, text.c_str(), 0);
    tail = tail->rbnext;
  }
  // A duplicate goes in because setXData frees what it gets and the original is still needed.
  EXPECT_EQ(setXData(odutRbDup(chain)), eXdataSizeExceeded);
  odutRelRb(chain->rbnext->rbnext->rbnext);
  // The third string is already freed; without this cut the next call would walk into it and free
  // it again.
  chain->rbnext->rbnext->rbnext = nullptr;
  EXPECT_EQ(setXData(chain), eOk);
}

TEST_F(XDataTest, NeedsWriteOpen) {
  db->newRegApp(L"MyApp");
  resbuf* chain = odutBuildList(1001, L"MyApp", 0);
  // Opened for reading, so the helper, which opens for writing, cannot be used and the chain is
  // released by hand.
  OdDbObjectPtr line = lineId.openObject();
  EXPECT_EQ(line->setXData(chain), eNotOpenForWrite);
  odutRelRb(chain);
}

class XDataTransformTest : public XDataTest {
 protected:
  void SetUp() override {
    XDataTest::SetUp();
    // Registered before the chain is written, since data of an unknown application is refused.
    db->newRegApp(L"ZARNTEST");
    ASSERT_EQ(setXData(movedDataChain()), eOk);
  }
  // The temporary pointer lives to the end of the full expression, so the line stays open while
  // its data is read.
  MovedData lineData() { return movedDataOf(OdDbObjectPtr(lineId.openObject()).get()); }
};

// Each kind of transform as the format says: positions follow wholly,
// displacements all but the move, directions only turns and mirrors,
// distances and scale factors the scale where it is even; plain points
// never.
TEST_F(XDataTransformTest, EachGroupFollowsTheTransformAsItsCodeSays) {
  const double quarter = std::acos(-1.0) / 2;
  // The expected values start from position 1,2,0, displacement 1,0,0, direction 0,1,0, distance 2
  // and factor 3; the leading 1,2,0 is the plain point. For the turn about x through 0,0,5, the
  // position lies 5 below the axis, so y becomes 5 and z becomes 2 + 5 = 7.
  const struct {
    const char* name;
    OdGeMatrix3d xform;
    MovedData expected;
  } cases[] = {
      {"move", OdGeMatrix3d::translation(OdGeVector3d(21, 12, 0)),
       {{1, 2, 0}, {22, 14, 0}, {1, 0, 0}, {0, 1, 0}, 2, 3}},
      {"scale about 1,0,0", OdGeMatrix3d::scaling(2, OdGePoint3d(1, 0, 0)),
       {{1, 2, 0}, {1, 4, 0}, {2, 0, 0}, {0, 1, 0}, 4, 6}},
      {"turn about z", OdGeMatrix3d::rotation(quarter, OdGeVector3d::kZAxis),
       {{1, 2, 0}, {-2, 1, 0}, {0, 1, 0}, {-1, 0, 0}, 2, 3}},
      {"turn about x through 0,0,5", OdGeMatrix3d::rotation(quarter, OdGeVector3d::kXAxis, OdGePoint3d(0, 0, 5)),
       {{1, 2, 0}, {1, 5, 7}, {1, 0, 0}, {0, 0, 1}, 2, 3}},
      {"mirror in x = 3", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(3, 0, 0), OdGeVector3d::kXAxis)),
       {{1, 2, 0}, {5, 2, 0}, {-1, 0, 0}, {0, 1, 0}, 2, 3}},
      {"turned and scaled by 0.5", OdGeMatrix3d::scaling(0.5) * OdGeMatrix3d::rotation(quarter, OdGeVector3d::kZAxis),
       {{1, 2, 0}, {-1, 0.5, 0}, {0, 0.5, 0}, {-1, 0, 0}, 1, 1.5}},
      // Uneven: no one factor for a distance, which stays; a direction
      // keeps its length.
      {"uneven", OdGeMatrix3d::scaling(OdGeScale3d(2, 3, 1)),
       {{1, 2, 0}, {2, 6, 0}, {2, 0, 0}, {0, 1, 0}, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh data for each case, otherwise the transforms would add up from one case to the next.
    ASSERT_EQ(setXData(movedDataChain()), eOk);
    {
      OdDbEntityPtr line = lineId.openObject(OdDb::kForWrite);
      ASSERT_EQ(line->transformBy(c.xform), eOk);
    }
    EXPECT_EQ(lineData(), c.expected);
  }
}

// A transform the entity refuses leaves its data too; a transformed copy
// carries its own moved data and the source keeps its own; the attributes
// of a block reference and the vertices of a polyline carry theirs along.
TEST_F(XDataTransformTest, RefusedCopiedAndCarriedAlong) {
  const MovedData& fixture = kMovedDataFixture;
  const MovedData moved{{1, 2, 0}, {11, 2, 0}, {1, 0, 0}, {0, 1, 0}, 2, 3};
  const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0));
  OdDbCirclePtr made = OdDbCircle::createObject();
  made->setRadius(1);
  const OdDbObjectId circleId = append(made);
  {
    OdDbCirclePtr circle = circleId.openObject(OdDb::kForWrite);
    resbuf* chain = movedDataChain();
    ASSERT_EQ(circle->setXData(chain), eOk);
    odutRelRb(chain);
    // A circle is used because it refuses uneven scaling, which the line in the test above
    // accepts.
    EXPECT_EQ(circle->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 3, 1))), eCannotScaleNonUniformly);
    EXPECT_EQ(movedDataOf(circle.get()), fixture);

    OdDbEntityPtr copy;
    ASSERT_EQ(circle->getTransformedCopy(move, copy), eOk);
    EXPECT_EQ(movedDataOf(copy.get()), moved);
    // Had the copy shared its data with the source, the position here would read 11,2,0 instead of
    // 1,2,0.
    EXPECT_EQ(movedDataOf(circle.get()), fixture);
  }

  OdDbObjectId blockId;
  {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Tagged");
    blockId = table->add(block);
    block->close();
  }
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), blockId);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  const OdDbObjectId referenceId = append(reference);
  OdDbObjectId attributeId;
  {
    OdDbBlockReferencePtr opened = referenceId.openObject(OdDb::kForWrite);
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTag(L"T");
    attributeId = opened->appendAttribute(attribute);
    resbuf* chain = movedDataChain();
    // Only the attribute gets data, not the reference. Both close at the end of this block, so the
    // reference can be opened again for the transform.
    ASSERT_EQ(attribute->setXData(chain), eOk);
    odutRelRb(chain);
  }
  {
    OdDbEntityPtr opened = referenceId.openObject(OdDb::kForWrite);
    ASSERT_EQ(opened->transformBy(move), eOk);
  }
  EXPECT_EQ(movedDataOf(OdDbObjectPtr(attributeId.openObject()).get()), moved);

  // A polyline's vertices carry theirs along too.
  OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
  const OdDbObjectId polylineId = append(polyline);
  OdDbObjectId vertexId;
  {
    OdDb3dPolylinePtr opened = polylineId.openObject(OdDb::kForWrite);
    for (const OdGePoint3d& at : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)}) {
      OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPosition(at);
      vertexId = opened->appendVertex(vertex);
    }
    // The loop leaves the id of the last vertex, at 1,0,0, and that one carries the data. The
    // loop's own pointer is gone by now, so the vertex can be opened for writing again.
    OdDbObjectPtr vertex = vertexId.openObject(OdDb::kForWrite);
    resbuf* chain = movedDataChain();
    ASSERT_EQ(vertex->setXData(chain), eOk);
    odutRelRb(chain);
  }
  {
    OdDbEntityPtr opened = polylineId.openObject(OdDb::kForWrite);
    ASSERT_EQ(opened->transformBy(move), eOk);
  }
  // The position in the data moves from 1,2,0 to 11,2,0 although the transform was applied to the
  // polyline, not to the vertex itself.
  EXPECT_EQ(movedDataOf(OdDbObjectPtr(vertexId.openObject()).get()), moved);
}

}  // namespace
