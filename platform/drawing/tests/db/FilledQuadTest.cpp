// 2D solids and traces: corners, extents, transforms, their plane, and the
// DXF form with its corners in the object coordinate system.
#include "DbTestSupport.h"

#include <drawing/DbSolid.h>
#include <drawing/DbTrace.h>
#include <drawing/GePlane.h>

#include <cmath>

namespace {

// Has length 1, about (0, -0.707, 0.707). It leans off the Z axis, so tests that use it notice
// when world and object coordinates are mixed up.
const OdGeVector3d kTilted = OdGeVector3d(0, -1, 1).normal();

// The corners of a unit square in the plane of the normal through origin,
// in the order a 2D solid fills them (0, 1, 3, 2 round the outline).
void setSquare(OdDbFilledQuad& quad, const OdGeVector3d& normal, const OdGePoint3d& origin) {
  // The normal crossed with x gives y, so x, y and the normal are a right-handed set and the
  // outline 0, 1, 3, 2 runs counter-clockwise seen from the normal's side. For the Z axis the
  // extents test relies on x and y being the world axes: from (1, 2, 3) the far corner must be (2,
  // 3, 3).
  const OdGeVector3d x = normal.perpVector().normal();
  const OdGeVector3d y = normal.crossProduct(x);
  quad.setNormal(normal);
  // Corners are passed in world coordinates, whatever the normal is. Only the DXF form turns them
  // into the object's own system.
  quad.setPointAt(0, origin);
  quad.setPointAt(1, origin + x);
  quad.setPointAt(2, origin + y);
  quad.setPointAt(3, origin + x + y);
}

// A failed read is recorded but does not stop the test, since a function that returns a value
// cannot use ASSERT. The caller then gets the point as it was constructed.
OdGePoint3d cornerOf(const OdDbFilledQuad& quad, OdUInt16 index) {
  OdGePoint3d point;
  EXPECT_EQ(quad.getPointAt(index, point), eOk);
  return point;
}

// Used where corners went through matrices or a file and rounding rules out exact equality. The
// text names the corner, because the failure line alone would point into this helper.
void expectNearCorner(const OdGePoint3d& actual, const OdGePoint3d& expected, const std::string& what) {
  EXPECT_TRUE(actual.isEqualTo(expected, OdGeTol(1e-9)))
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
      << ", " << expected.y << ", " << expected.z << ")";
}

// The DXF items of the object's own class data (after its subclass marker).
std::vector<OdDbDxfItem> classItems(const OdDbObject* object) {
  // The object writes into memory, so the test can look at single items with no file involved.
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject();
  object->dxfOutFields(filer);
  std::vector<OdDbDxfItem> items;
  bool inClass = false;
  for (const OdDbDxfItem& item : filer->items()) {
    if (inClass)
      items.push_back(item);
    // Set only after the push above, so the marker itself is left out and the first item returned
    // is the one that follows it. The flag never goes back to false, so the rest of the list is
    // taken.
    inClass = inClass || (item.groupCode == 100 && item.text == L"AcDbTrace");
  }
  return items;
}

TEST(FilledQuadTest, CornersAreIndexedZeroToThree) {
  OdDbSolidPtr solid = OdDbSolid::createObject();
  EXPECT_EQ(solid->setPointAt(3, OdGePoint3d(1, 2, 3)), eOk);
  EXPECT_EQ(cornerOf(*solid, 3), OdGePoint3d(1, 2, 3));
  // Odd values that a read would not produce by chance: finding them afterwards proves that a
  // refused index leaves the output point alone.
  OdGePoint3d untouched(7, 7, 7);
  EXPECT_EQ(solid->getPointAt(4, untouched), eInvalidIndex);
  EXPECT_EQ(untouched, OdGePoint3d(7, 7, 7));
  EXPECT_EQ(solid->setPointAt(4, OdGePoint3d(1, 1, 1)), eInvalidIndex);
}

TEST(FilledQuadTest, ANormalIsMadeUnitAndAZeroOneRefused) {
  OdDbTracePtr trace = OdDbTrace::createObject();
  EXPECT_EQ(trace->normal(), OdGeVector3d::kZAxis);
  EXPECT_EQ(trace->setNormal(OdGeVector3d(0, 0, 3)), eOk);
  EXPECT_EQ(trace->normal(), OdGeVector3d::kZAxis);
  // A zero vector has no direction to make unit, so it is refused and the normal set before must
  // survive, as the next line checks.
  EXPECT_EQ(trace->setNormal(OdGeVector3d()), eInvalidInput);
  EXPECT_EQ(trace->normal(), OdGeVector3d::kZAxis);
}

TEST(FilledQuadTest, SolidsAndTracesAreClassesOfTheirOwn) {
  OdDbSolidPtr solid = OdDbSolid::createObject();
  OdDbTracePtr trace = OdDbTrace::createObject();
  EXPECT_TRUE(solid->isKindOf(OdDbEntity::desc()));
  EXPECT_FALSE(solid->isKindOf(OdDbTrace::desc()));
  EXPECT_FALSE(trace->isKindOf(OdDbSolid::desc()));
  // The two classes share the AcDbTrace marker in DXF but neither derives from the other, so a
  // cast between them must give null and code cannot tell them apart by that marker.
  EXPECT_TRUE(OdDbTrace::cast(solid.get()).isNull());
  EXPECT_EQ(OdDbSolid::desc()->dxfName(), L"SOLID");
  EXPECT_EQ(OdDbTrace::desc()->dxfName(), L"TRACE");
  EXPECT_EQ(OdDbSolid::desc()->myParent(), OdDbEntity::desc());
  EXPECT_EQ(OdDbTrace::desc()->myParent(), OdDbEntity::desc());
}

TEST(FilledQuadTest, ExtentsReachAlongTheThickness) {
  OdDbSolidPtr solid = OdDbSolid::createObject();
  setSquare(*solid, OdGeVector3d::kZAxis, OdGePoint3d(1, 2, 3));
  OdGeExtents3d extents;
  ASSERT_EQ(solid->getGeomExtents(extents), eOk);
  EXPECT_EQ(extents.minPoint(), OdGePoint3d(1, 2, 3));
  EXPECT_EQ(extents.maxPoint(), OdGePoint3d(2, 3, 3));
  // A negative thickness goes against the normal: from z = 3 down to z = 1. The minimum drops
  // while the maximum stays at the corners' own height.
  solid->setThickness(-2);
  ASSERT_EQ(solid->getGeomExtents(extents), eOk);
  EXPECT_EQ(extents.minPoint(), OdGePoint3d(1, 2, 1));
  EXPECT_EQ(extents.maxPoint(), OdGePoint3d(2, 3, 3));
}

// One transform and what it must make of a unit square in the XY plane with thickness 2. The
// expected corners are not listed, as the test works them out with the matrix itself.
struct TransformCase {
  const char* name;
  OdGeMatrix3d xform;
  OdGeVector3d normal;   // after
  double thickness;      // after, from 2 along +Z
};

TEST(FilledQuadTest, TransformsMoveTheCornersAndCarryNormalAndThickness) {
  // Scaling by 3 takes the thickness from 2 to 6, and a quarter turn about X takes +Z to -Y. In
  // the mirror case corner 0 goes from (1, 1, 0) to (-1, 1, 0), and the normal (0, 0, -1) times -2
  // still lifts its top to z = 2.
  const TransformCase cases[] = {
      {"move", OdGeMatrix3d::translation(OdGeVector3d(5, 0, 1)), OdGeVector3d::kZAxis, 2},
      {"scale", OdGeMatrix3d::scaling(3, OdGePoint3d(1, 1, 0)), OdGeVector3d::kZAxis, 6},
      {"turn onto XZ", OdGeMatrix3d::rotation(M_PI / 2, OdGeVector3d::kXAxis), -OdGeVector3d::kYAxis, 2},
      // Mirrored in the YZ plane the outline runs the other way round: the
      // normal turns over and the thickness, still rising along +Z, changes sign.
      {"mirror", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis)),
       -OdGeVector3d::kZAxis, -2},
  };
  for (const TransformCase& c : cases) {
    OdDbTracePtr trace = OdDbTrace::createObject();
    setSquare(*trace, OdGeVector3d::kZAxis, OdGePoint3d(1, 1, 0));
    trace->setThickness(2);
    // Read before transformBy, which changes the trace in place; afterwards the old corners could
    // not be had from it.
    OdGePoint3d before[4];
    for (OdUInt16 i = 0; i < 4; ++i)
      before[i] = cornerOf(*trace, i);
    ASSERT_EQ(trace->transformBy(c.xform), eOk) << c.name;
    for (OdUInt16 i = 0; i < 4; ++i)
      expectNearCorner(cornerOf(*trace, i), c.xform * before[i], std::string(c.name) + " corner " + std::to_string(i));
    EXPECT_TRUE(trace->normal().isEqualTo(c.normal)) << c.name;
    // Normal and thickness are checked apart as well as together, since turning both over gives
    // the same top point and the check of the top alone would not notice it.
    EXPECT_NEAR(trace->thickness(), c.thickness, 1e-12) << c.name;
    // The raised outline went where the transform takes it.
    expectNearCorner(cornerOf(*trace, 0) + trace->normal() * trace->thickness(),
               c.xform * (before[0] + OdGeVector3d(0, 0, 2)), std::string(c.name) + " top");
  }
}

// Four corners with the planarity and the result getPlane must report for them. The normal is not
// set, so the plane has to come from the corners.
struct PlaneCase {
  const char* name;
  OdGePoint3d corners[4];
  OdDb::Planarity planarity;
  OdResult result;
};

TEST(FilledQuadTest, ThePlaneIsTheCornersOne) {
  // The triangle repeats its third corner as the fourth. Corners on one line or in one point are
  // reported as linear yet still succeed, so callers must look at the planarity too. In the warped
  // case the fourth corner lies 1 above the plane z = 0 of the other three, and that is an error.
  const PlaneCase cases[] = {
      {"square", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}}, OdDb::kPlanar, eOk},
      {"triangle", {{0, 0, 5}, {2, 0, 5}, {0, 2, 5}, {0, 2, 5}}, OdDb::kPlanar, eOk},
      {"tilted", {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 1}}, OdDb::kPlanar, eOk},
      {"one line", {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}, OdDb::kLinear, eOk},
      {"one point", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, OdDb::kLinear, eOk},
      {"warped", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}}, OdDb::kNonPlanar, eNonPlanarEntity},
  };
  for (const PlaneCase& c : cases) {
    OdDbSolidPtr solid = OdDbSolid::createObject();
    for (OdUInt16 i = 0; i < 4; ++i)
      solid->setPointAt(i, c.corners[i]);
    OdGePlane plane;
    // Starts at the value that the planar and linear cases do not expect, so those pass only if
    // getPlane really sets it.
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    EXPECT_EQ(solid->getPlane(plane, planarity), c.result) << c.name;
    EXPECT_EQ(planarity, c.planarity) << c.name;
    if (c.result != eOk)
      continue;
    // Many planes hold a line or a point, so the linear cases do not ask for a certain one, only
    // that the corners lie in it.
    for (const OdGePoint3d& corner : c.corners)
      EXPECT_NEAR(plane.distanceTo(corner), 0.0, 1e-12) << c.name;
  }
}

TEST(FilledQuadTest, CornersInTheNormalsPlaneGiveThatPlane) {
  OdDbSolidPtr solid = OdDbSolid::createObject();
  setSquare(*solid, kTilted, OdGePoint3d(1, 2, 3));
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  ASSERT_EQ(solid->getPlane(plane, planarity), eOk);
  EXPECT_EQ(planarity, OdDb::kPlanar);
  EXPECT_TRUE(plane.normal().isEqualTo(kTilted));
  // Corners off the normal's plane: the plane through them, on the normal's side.
  solid->setNormal(OdGeVector3d(0, 0.1, 1));
  // The new normal is not square to the corners' plane, but its dot product with kTilted is (-0.1
  // + 1) / 1.414, about 0.64. Being positive, it picks kTilted and not its opposite.
  ASSERT_EQ(solid->getPlane(plane, planarity), eOk);
  EXPECT_TRUE(plane.normal().isEqualTo(kTilted, OdGeTol(1e-9)));
}

TEST(FilledQuadTest, DxfKeepsTheCornersInTheObjectCoordinateSystem) {
  OdDbSolidPtr solid = OdDbSolid::createObject();
  setSquare(*solid, kTilted, OdGePoint3d(1, 2, 3));
  solid->setThickness(1.5);
  const std::vector<OdDbDxfItem> items = classItems(solid);
  // The four corners, the thickness and the normal. This stops the test on a mismatch, because the
  // lines below index into the list.
  ASSERT_EQ(items.size(), 6u);
  // The distance of the plane from the origin along the normal: (-2 + 3) / 1.414, about 0.707. The
  // square lies at right angles to the normal, so its four corners share this value as their third
  // coordinate.
  const double elevation = OdGePoint3d(1, 2, 3).asVector().dotProduct(kTilted);
  for (int i = 0; i < 4; ++i) {
    // Corner i has group code 10 + i, so the corners must come in index order, 10 to 13.
    EXPECT_EQ(items[i].groupCode, 10 + i);
    EXPECT_NEAR(items[i].reals[2], elevation, 1e-12) << "corner " << i;
  }
  // The first corner's OCS x and y: its offset from the plane's own origin.
  const OdGeMatrix3d toEcs = OdGeMatrix3d::worldToPlane(kTilted);
  expectNearCorner(OdGePoint3d(items[0].reals[0], items[0].reals[1], items[0].reals[2]), toEcs * OdGePoint3d(1, 2, 3),
             "corner 0 in OCS");
  EXPECT_EQ(items[4].groupCode, 39);
  EXPECT_EQ(items[5].groupCode, 210);

  OdDbSolidPtr copy = OdDbSolid::createObject();
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject();
  solid->dxfOut(filer);
  // Writing leaves the filer at its end, so without this the copy would find nothing to read.
  filer->rewind();
  ASSERT_EQ(copy->dxfIn(filer), eOk);
  for (OdUInt16 i = 0; i < 4; ++i)
    expectNearCorner(cornerOf(*copy, i), cornerOf(*solid, i), "corner " + std::to_string(i));
  EXPECT_EQ(copy->thickness(), 1.5);
  EXPECT_TRUE(copy->normal().isEqualTo(kTilted));
}

TEST(FilledQuadTest, ATraceFilesAsTraceDataToo) {
  OdDbTracePtr trace = OdDbTrace::createObject();
  setSquare(*trace, OdGeVector3d::kZAxis, OdGePoint3d(0, 0, 2));
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject();
  trace->dxfOutFields(filer);
  std::vector<OdString> markers;
  for (const OdDbDxfItem& item : filer->items()) {
    if (item.groupCode == 100)
      markers.push_back(item.text);
    // The trace has neither thickness nor normal other than the defaults, so a reader must take a
    // missing 39 as 0 and a missing 210 as the Z axis.
    EXPECT_NE(item.groupCode, 39) << "a thickness of 0 is left out";
    EXPECT_NE(item.groupCode, 210) << "the Z axis normal is left out";
  }
  EXPECT_EQ(markers, (std::vector<OdString>{L"AcDbEntity", L"AcDbTrace"}));
}

// Trace data as another program may write it: only the items given.
OdResult readTraceData(OdDbFilledQuad& quad, const std::vector<std::pair<int, OdGePoint3d>>& points,
                       const OdGeVector3d& normal) {
  // Builds the data by hand because an object's own output would hold four corners and a unit
  // normal. The filer is rewound before reading, and the reader's result goes back to the caller
  // unchecked.
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject();
  filer->wrSubclassMarker(L"AcDbEntity");
  filer->wrString(8, L"0");
  filer->wrSubclassMarker(L"AcDbTrace");
  for (const auto& [groupCode, point] : points)
    filer->wrPoint3d(groupCode, point);
  // Written exactly as given, so a caller can pass a normal of length 2 or a zero one and see what
  // the reader does with it.
  filer->wrVector3d(210, normal);
  filer->rewind();
  return quad.dxfInFields(filer);
}

TEST(FilledQuadTest, ReadingTakesATriangleWithoutItsFourthCornerAndRefusesAZeroNormal) {
  OdDbSolidPtr solid = OdDbSolid::createObject();
  // With no item 13 the fourth corner takes the third one's place, (0, 3, 1). The normal of length
  // 2 comes out with length 1.
  ASSERT_EQ(readTraceData(*solid, {{10, {0, 0, 1}}, {11, {4, 0, 1}}, {12, {0, 3, 1}}}, OdGeVector3d(0, 0, 2)), eOk);
  EXPECT_EQ(cornerOf(*solid, 3), OdGePoint3d(0, 3, 1));
  EXPECT_EQ(solid->normal(), OdGeVector3d::kZAxis);

  EXPECT_EQ(readTraceData(*solid, {{10, {0, 0, 0}}}, OdGeVector3d()), eInvalidInput);

  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject();
  filer->wrSubclassMarker(L"AcDbEntity");
  // The marker of another class stands where AcDbTrace is due, which must be reported as a wrong
  // sequence and not read as a solid.
  filer->wrSubclassMarker(L"AcDbFace");
  filer->rewind();
  EXPECT_EQ(solid->dxfInFields(filer), eBadDxfSequence);
}

class FilledQuadUndoTest : public DatabaseTest {};

TEST_F(FilledQuadUndoTest, UndoBringsBackTheCorners) {
  OdDbSolidPtr solid = OdDbSolid::createObject();
  setSquare(*solid, OdGeVector3d::kZAxis, OdGePoint3d::kOrigin);
  solid->setThickness(3);
  const OdDbObjectId id = append(solid);
  // The square and its thickness are set before the record starts, so undo takes back the move and
  // the new thickness but not the solid itself.
  db->startUndoRecord();
  {
    // Opened in a block of its own so that the solid is closed, with its changes complete, before
    // undo runs.
    OdDbSolidPtr open = id.safeOpenObject(OdDb::kForWrite);
    open->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));
    open->setThickness(0);
  }
  db->undo();
  OdDbSolidPtr back = id.safeOpenObject();
  // Had the move stayed, this corner would be at (11, 1, 0).
  EXPECT_EQ(cornerOf(*back, 3), OdGePoint3d(1, 1, 0));
  EXPECT_EQ(back->thickness(), 3);
}

}  // namespace
