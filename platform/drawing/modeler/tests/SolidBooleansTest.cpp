// Booleans and interference of solids against closed forms: the results'
// volumes, extents and faces, empty results, and operands kept on failure.
#include "ModelerTestSupport.h"

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/GePlane.h>

#include <string>

namespace {

// A box between two corners.
OdDb3dSolidPtr boxBetween(const OdGePoint3d& low, const OdGePoint3d& high) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  // Each low coordinate must be below its high one, as createBox refuses a size of zero or less.
  const OdGeVector3d size = high - low;
  // EXPECT rather than ASSERT, because an ASSERT macro returns without a value and would not
  // compile in a function that returns a pointer.
  EXPECT_EQ(solid->createBox(size.x, size.y, size.z), eOk);
  // createBox centres the box on the origin, so a move by the midpoint of the corners puts it
  // between them. Corners (5, 0, 0) and (20, 10, 10) give a 15 x 10 x 10 box moved by (12.5, 5,
  // 5).
  EXPECT_EQ(solid->transformBy(OdGeMatrix3d::translation((low.asVector() + high.asVector()) / 2)), eOk);
  return solid;
}

struct BooleanCase {
  std::string name;
  OdDb::BoolOperType operation;
  OdGePoint3d aLow, aHigh, bLow, bHigh;
  double volume;  // 0: nothing is left
  // The expected extents of the result. They and the face count are not read when the volume is 0,
  // so those rows leave them empty.
  OdGePoint3d low, high;
  int faces;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const BooleanCase& test) { return out << test.name; }

class SolidBoolean : public ::testing::TestWithParam<BooleanCase> {};

TEST_P(SolidBoolean, GivesTheClosedFormAndConsumesTheOther) {
  const BooleanCase& test = GetParam();
  OdDb3dSolidPtr a = boxBetween(test.aLow, test.aHigh);
  OdDb3dSolidPtr b = boxBetween(test.bLow, test.bHigh);
  // Without this check, the kNone expected after the operation could pass on a box that had no
  // primitive to lose.
  ASSERT_EQ(a->primitive().kind, OdDb3dSolidPrimitive::kBox);
  ASSERT_EQ(a->booleanOper(test.operation, b.get()), eOk);
  EXPECT_TRUE(b->isNull()) << "the other's body is consumed";
  EXPECT_EQ(a->primitive().kind, OdDb3dSolidPrimitive::kNone) << "a boolean result is no primitive";
  // An exact comparison is enough here: the 0 is a literal from the table, not a computed volume.
  if (test.volume == 0.0) {
    EXPECT_TRUE(a->isNull());
    double area = 1.0;
    EXPECT_NE(a->getArea(area), eOk);
    return;
  }
  ASSERT_FALSE(a->isNull());
  // The tolerance is relative, so it must not be reached with a volume of 0; the branch above has
  // returned by then.
  EXPECT_NEAR(volumeOf(*a), test.volume, 1e-9 * test.volume);
  expectNear(extentsOf(*a), OdGeExtents3d(test.low, test.high), 1e-9);
  EXPECT_EQ(a->numFaces(), test.faces) << "split faces are whole again";
}

// Volumes follow from the overlap. Overlapping boxes of 1000 and 1500 share 500, so their union is
// 2000, with 6 faces once coplanar pieces are joined. QuarterSubtracted shares x 5..10, y 5..10, z
// 0..5, which is 125: 875 is left, and the notch adds 3 faces to the cube's 6. Disjoint boxes keep
// 6 + 6 faces in one solid. Boxes that only share a face have no common volume, so their
// intersection is empty.
INSTANTIATE_TEST_SUITE_P(
    Boxes, SolidBoolean,
    ::testing::Values(
        BooleanCase{"OverlappingUnite", OdDb::kBoolUnite, {0, 0, 0}, {10, 10, 10}, {5, 0, 0}, {20, 10, 10}, 2000,
                    {0, 0, 0}, {20, 10, 10}, 6},
        BooleanCase{"QuarterSubtracted", OdDb::kBoolSubtract, {0, 0, 0}, {10, 10, 10}, {5, 5, 0}, {20, 15, 5}, 875,
                    {0, 0, 0}, {10, 10, 10}, 9},
        BooleanCase{"CornerIntersect", OdDb::kBoolIntersect, {0, 0, 0}, {10, 10, 10}, {5, 5, 0}, {15, 15, 10}, 250,
                    {5, 5, 0}, {10, 10, 10}, 6},
        BooleanCase{"DisjointUniteIsTwoLumps", OdDb::kBoolUnite, {0, 0, 0}, {10, 10, 10}, {20, 0, 0}, {30, 10, 10},
                    2000, {0, 0, 0}, {30, 10, 10}, 12},
        BooleanCase{"FaceTouchingUnite", OdDb::kBoolUnite, {0, 0, 0}, {10, 10, 10}, {10, 0, 0}, {20, 10, 10}, 2000,
                    {0, 0, 0}, {20, 10, 10}, 6},
        BooleanCase{"EverythingSubtracted", OdDb::kBoolSubtract, {0, 0, 0}, {10, 10, 10}, {-1, -1, -1},
                    {11, 11, 11}, 0, {}, {}, 0},
        BooleanCase{"DisjointIntersect", OdDb::kBoolIntersect, {0, 0, 0}, {10, 10, 10}, {20, 0, 0}, {30, 10, 10}, 0,
                    {}, {}, 0},
        BooleanCase{"FaceTouchingIntersect", OdDb::kBoolIntersect, {0, 0, 0}, {10, 10, 10}, {10, 0, 0},
                    {20, 10, 10}, 0, {}, {}, 0}),
    [](const ::testing::TestParamInfo<BooleanCase>& info) { return info.param.name; });

// A 15 x 10 x 5 box over a quarter of a 10 cube (x 5..10, z 0..5 of it)
// leaves an L-shaped prism of 1000 - 250.
TEST(SolidBooleanCases, AQuarterOfACubeTakenAwayLeaves750) {
  OdDb3dSolidPtr cube = boxBetween({0, 0, 0}, {10, 10, 10});
  OdDb3dSolidPtr cutter = boxBetween({5, 0, 0}, {20, 10, 5});
  ASSERT_EQ(cube->booleanOper(OdDb::kBoolSubtract, cutter.get()), eOk);
  EXPECT_NEAR(volumeOf(*cube), 750, 1e-9);
  // The L-shaped profile has 6 edges, each giving a side face, and the two L-shaped ends make 8.
  EXPECT_EQ(cube->numFaces(), 8);
}

TEST(SolidBooleanFailure, LeavesBothSolidsAsTheyWere) {
  OdDb3dSolidPtr a = boxBetween({0, 0, 0}, {10, 10, 10});
  OdDb3dSolidPtr empty = OdDb3dSolid::createObject();
  EXPECT_EQ(a->booleanOper(OdDb::kBoolUnite, empty.get()), eInvalidInput);
  EXPECT_EQ(a->booleanOper(OdDb::kBoolUnite, nullptr), eInvalidInput);
  // One solid cannot be both the result and the operand that is consumed.
  EXPECT_EQ(a->booleanOper(OdDb::kBoolUnite, a.get()), eInvalidInput);
  EXPECT_EQ(empty->booleanOper(OdDb::kBoolUnite, a.get()), eInvalidInput);
  // An operation value outside the enumeration. The temporary box lives until the end of the full
  // expression, so the raw pointer stays valid during the call.
  EXPECT_EQ(a->booleanOper(static_cast<OdDb::BoolOperType>(7), boxBetween({0, 0, 0}, {1, 1, 1}).get()),
            eInvalidInput);
  // Checked after all the refused calls, so a change made by one of them would show here, in the
  // body or in the recorded primitive.
  EXPECT_NEAR(volumeOf(*a), 1000, 1e-9);
  EXPECT_EQ(a->primitive().kind, OdDb3dSolidPrimitive::kBox);
}

TEST(SolidBooleanFailure, AnOtherOpenForReadIsRefusedAndKept) {
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->initialize();
  OdDbObjectId aId, bId;
  {
    // The inner scope closes the model space and both solids before they are opened again below,
    // each in its own mode.
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    aId = space->appendOdDbEntity(boxBetween({0, 0, 0}, {10, 10, 10}));
    bId = space->appendOdDbEntity(boxBetween({5, 0, 0}, {20, 10, 10}));
  }
  {
    OdDb3dSolidPtr a = aId.safeOpenObject(OdDb::kForWrite);
    OdDb3dSolidPtr b = bId.safeOpenObject(OdDb::kForRead);
    // A boolean empties the other solid, which is a change to it, so read access is not enough.
    // The refusal must come before either body is touched: 1000 and 1500 are the volumes of the
    // untouched boxes.
    EXPECT_EQ(a->booleanOper(OdDb::kBoolUnite, b.get()), eNotOpenForWrite);
    EXPECT_NEAR(volumeOf(*a), 1000, 1e-9);
    EXPECT_NEAR(volumeOf(*b), 1500, 1e-9);
  }
  // Both pointers have left their scope, so a refused operation must not leave a solid open
  // either.
  EXPECT_EQ(db->numOpenObjects(), 0);
}

struct InterferenceCase {
  std::string name;
  OdGePoint3d low, high;  // the second box; the first is 0..10
  bool interfere;
  // Volume of the common solid; not read when the boxes do not interfere.
  double common;
};

class SolidInterference : public ::testing::TestWithParam<InterferenceCase> {};

TEST_P(SolidInterference, OnlyASharedVolumeCounts) {
  const InterferenceCase& test = GetParam();
  OdDb3dSolidPtr a = boxBetween({0, 0, 0}, {10, 10, 10});
  a->setColorIndex(3);
  OdDb3dSolidPtr b = boxBetween(test.low, test.high);
  // Starts as the opposite of the expected answer, so a call that leaves the flag unset fails the
  // test.
  bool interfere = !test.interfere;
  OdDb3dSolid* common = nullptr;
  ASSERT_EQ(a->checkInterference(b.get(), true, interfere, common), eOk);
  EXPECT_EQ(interfere, test.interfere);
  if (!test.interfere) {
    EXPECT_EQ(common, nullptr);
    return;
  }
  ASSERT_NE(common, nullptr);
  EXPECT_NEAR(volumeOf(*common), test.common, 1e-9);
  EXPECT_EQ(common->colorIndex(), 3) << "the common solid takes this solid's properties";
  // The common solid comes back as a raw pointer and belongs to the caller. It is in no database,
  // so it is deleted here.
  delete common;
  EXPECT_NEAR(volumeOf(*a), 1000, 1e-9) << "both stay";
  bool again = false;
  // The pointer still holds the address of the deleted solid, so the null expected below proves
  // that the call resets it.
  ASSERT_EQ(a->checkInterference(b.get(), false, again, common), eOk);
  EXPECT_TRUE(again);
  EXPECT_EQ(common, nullptr) << "no solid unless asked";
}

// Shared volumes are 5 x 5 x 5 = 125 and 2 x 2 x 2 = 8. A shared face, edge or point has no volume
// and does not count as interference.
INSTANTIATE_TEST_SUITE_P(
    Boxes, SolidInterference,
    ::testing::Values(InterferenceCase{"Overlapping", {5, 5, 5}, {15, 15, 15}, true, 125},
                      InterferenceCase{"Inside", {2, 2, 2}, {4, 4, 4}, true, 8},
                      InterferenceCase{"TouchingAlongAFace", {10, 0, 0}, {20, 10, 10}, false, 0},
                      InterferenceCase{"TouchingAlongAnEdge", {10, 10, 0}, {20, 20, 10}, false, 0},
                      InterferenceCase{"TouchingAtAPoint", {10, 10, 10}, {20, 20, 20}, false, 0},
                      InterferenceCase{"Apart", {20, 0, 0}, {30, 10, 10}, false, 0}),
    [](const ::testing::TestParamInfo<InterferenceCase>& info) { return info.param.name; });

TEST(SolidMassProps, ProductsAreTheIntegralsOfXYPositiveInThePositiveOctant) {
  // Box 0..a x 0..b x 0..c: the integral of xy is a^2 b^2 c / 4.
  const double a = 2, b = 3, c = 5;
  OdDb3dSolidPtr box = boxBetween({0, 0, 0}, {a, b, c});
  double volume = 0, moments[3], products[3], principal[3], radii[3];
  OdGePoint3d centroid;
  OdGeVector3d axes[3];
  OdGeExtents3d extents;
  ASSERT_EQ(box->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents), eOk);
  // The order is xy, yz, zx. With 2, 3 and 5 the values are 45, 112.5 and 75, all different, so
  // swapped entries would be noticed.
  EXPECT_NEAR(products[0], a * a * b * b * c / 4, 1e-9);
  EXPECT_NEAR(products[1], b * b * c * c * a / 4, 1e-9);
  EXPECT_NEAR(products[2], c * c * a * a * b / 4, 1e-9);
  // Mirrored through the YZ plane, x changes sign: xy and zx turn negative.
  box->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(), OdGeVector3d::kXAxis)));
  ASSERT_EQ(box->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents), eOk);
  EXPECT_NEAR(products[0], -a * a * b * b * c / 4, 1e-9);
  EXPECT_NEAR(products[1], b * b * c * c * a / 4, 1e-9);
  EXPECT_NEAR(products[2], -c * c * a * a * b / 4, 1e-9);
}

}  // namespace
