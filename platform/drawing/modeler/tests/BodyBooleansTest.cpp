// Booleans of bodies with curved faces against closed forms: a box less a
// cylinder through it, the lens two spheres share, and a cone's centroid;
// the checks a result costs; a body sliced by a plane.
#include "Body.h"
#include "BodyBooleans.h"
#include "KernelBooleans.h"
#include "ShapeGeometry.h"

#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <gp_Ax2.hxx>

#include <cmath>
#include <tuple>
#include <vector>

namespace {

constexpr double kBodyPi = 3.14159265358979323846;

zmod::Body bodyOf(const TopoDS_Shape& shape) {
  zmod::Body body;
  EXPECT_EQ(zmod::Body::fromShape(shape, body), eOk);
  return body;
}

double volumeOf(const zmod::Body& body) {
  zmod::MassProps props;
  EXPECT_EQ(body.massProps(props), eOk);
  return props.volume;
}

TEST(BodyBooleans, ABoxLessACylinderThroughItLoses40Pi) {
  const zmod::Body box = bodyOf(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 10, 10).Shape());
  // Radius 2 along Z through the middle, longer than the box.
  const zmod::Body cylinder =
      bodyOf(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(5, 5, -1), gp_Dir(0, 0, 1)), 2, 12).Shape());
  zmod::Body result;
  ASSERT_EQ(zmod::combineBodies(box, cylinder, zmod::BooleanKind::kSubtract, result), eOk);
  EXPECT_NEAR(volumeOf(result), 1000 - 40 * kBodyPi, 1e-7);
  EXPECT_EQ(result.faceCount(), 7) << "six sides and the hole";
}

TEST(BodyBooleans, TwoSpheresShareALens) {
  // Radius r, centres d apart: pi (4r + d)(2r - d)^2 / 12.
  const double r = 3, d = 2;
  const zmod::Body one = bodyOf(BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 0), r).Shape());
  const zmod::Body two = bodyOf(BRepPrimAPI_MakeSphere(gp_Pnt(d, 0, 0), r).Shape());
  zmod::Body lens;
  ASSERT_EQ(zmod::combineBodies(one, two, zmod::BooleanKind::kIntersect, lens), eOk);
  EXPECT_NEAR(volumeOf(lens), kBodyPi * (4 * r + d) * (2 * r - d) * (2 * r - d) / 12, 1e-7);
  bool interfere = false;
  zmod::Body common;
  ASSERT_EQ(zmod::bodiesInterfere(one, two, interfere, &common), eOk);
  EXPECT_TRUE(interfere);
  EXPECT_NEAR(volumeOf(common), volumeOf(lens), 1e-9);
  zmod::Body both;
  ASSERT_EQ(zmod::combineBodies(one, two, zmod::BooleanKind::kUnite, both), eOk);
  EXPECT_NEAR(volumeOf(both), 2 * 4 * kBodyPi * r * r * r / 3 - volumeOf(lens), 1e-7);
}

TEST(BodyBooleans, SpheresThatTouchDoNotInterfere) {
  const zmod::Body one = bodyOf(BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 0), 1).Shape());
  const zmod::Body two = bodyOf(BRepPrimAPI_MakeSphere(gp_Pnt(2, 0, 0), 1).Shape());
  bool interfere = true;
  ASSERT_EQ(zmod::bodiesInterfere(one, two, interfere, nullptr), eOk);
  EXPECT_FALSE(interfere);
}

TEST(BodyBooleans, AConeCutLevelKeepsItsCentroidAQuarterUp) {
  // A cone of radius 4 and height 8, cut by nothing but a box around it:
  // the intersection is the cone itself, its centroid h/4 above the base.
  const zmod::Body cone = bodyOf(BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(1, 2, 3), gp_Dir(0, 0, 1)), 4, 0, 8).Shape());
  const zmod::Body around = bodyOf(BRepPrimAPI_MakeBox(gp_Pnt(-10, -10, -10), 30, 30, 30).Shape());
  zmod::Body same;
  ASSERT_EQ(zmod::combineBodies(cone, around, zmod::BooleanKind::kIntersect, same), eOk);
  zmod::MassProps props;
  ASSERT_EQ(same.massProps(props), eOk);
  EXPECT_NEAR(props.volume, kBodyPi * 16 * 8 / 3, 1e-7);
  EXPECT_NEAR(props.centroid.z, 3 + 2, 1e-9);
  EXPECT_NEAR(props.centroid.x, 1, 1e-9);
}

// Two cubes of 10, the second moved by 5,5 (a quarter of each overlaps)
// or clear of the first. The kernel's check, the costliest step after the
// operation, runs once on a result: merging the split faces checks it, and
// the body takes that check (it checked it a second time).
TEST(BodyBooleans, AResultIsCheckedOnceAndMeasuredRight) {
  const zmod::Body first = bodyOf(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 10, 10).Shape());
  const zmod::Body overlapping = bodyOf(BRepPrimAPI_MakeBox(gp_Pnt(5, 5, 0), 10, 10, 10).Shape());
  const zmod::Body clear = bodyOf(BRepPrimAPI_MakeBox(gp_Pnt(20, 0, 0), 10, 10, 10).Shape());
  const struct {
    const char* name;
    const zmod::Body& tool;
    zmod::BooleanKind kind;
    double volume;  // 0: nothing left
    int faces;
    unsigned long long checks;
  } cases[] = {
      {"union", overlapping, zmod::BooleanKind::kUnite, 1750, 10, 1},
      {"subtraction", overlapping, zmod::BooleanKind::kSubtract, 750, 8, 1},
      {"intersection", overlapping, zmod::BooleanKind::kIntersect, 250, 6, 1},
      {"subtraction of a clear tool", clear, zmod::BooleanKind::kSubtract, 1000, 6, 1},
      {"intersection with a clear tool", clear, zmod::BooleanKind::kIntersect, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zmod::Body result = first;
    const unsigned long long before = zmod::solidChecksRun();
    ASSERT_EQ(zmod::combineBodies(first, c.tool, c.kind, result), eOk);
    EXPECT_EQ(zmod::solidChecksRun() - before, c.checks);
    if (c.volume == 0) {
      EXPECT_TRUE(result.isNull());
      continue;
    }
    ASSERT_FALSE(result.isNull());
    EXPECT_FALSE(result.isPreview());
    EXPECT_NEAR(volumeOf(result), c.volume, 1e-9);
    EXPECT_EQ(result.faceCount(), c.faces);
    EXPECT_TRUE(zmod::passesSolidCheck(result.shape()));
  }
  // INTERFERE's common part alike.
  bool interfere = false;
  zmod::Body common;
  const unsigned long long before = zmod::solidChecksRun();
  ASSERT_EQ(zmod::bodiesInterfere(first, overlapping, interfere, &common), eOk);
  EXPECT_EQ(zmod::solidChecksRun() - before, 1u);
  EXPECT_TRUE(interfere);
  EXPECT_NEAR(volumeOf(common), 250, 1e-9);
}

// INTERSECT asks whether two solids meet, then intersects them: the common
// found by the question serves the intersection of the same two, which
// then runs no boolean (its merge, which checks, does not run again).
TEST(BodyBooleans, AnIntersectionTakesTheCommonItsQuestionFound) {
  const zmod::Body first = bodyOf(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 10, 10).Shape());
  const zmod::Body second = bodyOf(BRepPrimAPI_MakeBox(gp_Pnt(5, 5, 0), 10, 10, 10).Shape());
  const zmod::Body third = bodyOf(BRepPrimAPI_MakeBox(gp_Pnt(5, 0, 5), 10, 10, 10).Shape());
  const struct {
    const char* name;
    const zmod::Body& askedWith;
    const zmod::Body& intersectedWith;
    bool swapped;
    unsigned long long checks;  // by the intersection
  } cases[] = {
      {"the same two", second, second, false, 0},
      {"another pair", third, second, false, 1},
      {"the same two the other way round", second, second, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool interfere = false;
    ASSERT_EQ(zmod::bodiesInterfere(first, c.askedWith, interfere, nullptr), eOk);
    EXPECT_TRUE(interfere);
    zmod::Body result;
    const unsigned long long before = zmod::solidChecksRun();
    ASSERT_EQ(c.swapped ? zmod::combineBodies(c.intersectedWith, first, zmod::BooleanKind::kIntersect, result)
                        : zmod::combineBodies(first, c.intersectedWith, zmod::BooleanKind::kIntersect, result),
              eOk);
    EXPECT_EQ(zmod::solidChecksRun() - before, c.checks);
    EXPECT_NEAR(volumeOf(result), 250, 1e-9);
    EXPECT_TRUE(zmod::passesSolidCheck(result.shape()));
  }
  // Taken once: the same intersection again runs its boolean.
  bool interfere = false;
  zmod::Body once, twice;
  ASSERT_EQ(zmod::bodiesInterfere(first, second, interfere, nullptr), eOk);
  ASSERT_EQ(zmod::combineBodies(first, second, zmod::BooleanKind::kIntersect, once), eOk);
  const unsigned long long before = zmod::solidChecksRun();
  ASSERT_EQ(zmod::combineBodies(first, second, zmod::BooleanKind::kIntersect, twice), eOk);
  EXPECT_EQ(zmod::solidChecksRun() - before, 1u);
  EXPECT_NEAR(volumeOf(twice), 250, 1e-9);
}

// A body cut by a plane through one split of the kernel's: each side a
// checked body of the pieces on it (checked once each), or null.
TEST(BodySlice, EachSideHoldsThePiecesOnIt) {
  const TopoDS_Shape cube = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 10, 10).Shape();
  const TopoDS_Shape apart = BRepPrimAPI_MakeBox(gp_Pnt(20, 0, 0), 10, 10, 10).Shape();
  const zmod::Body one = bodyOf(cube);
  const zmod::Body lumps = bodyOf(zmod::compoundOf(std::vector<TopoDS_Shape>{cube, apart}));
  const OdGeVector3d up = OdGeVector3d::kZAxis;
  const struct {
    const char* name;
    const zmod::Body& body;
    OdGePoint3d point;
    OdGeVector3d normal;
    double positive, negative;  // volumes, 0 for a null side
    int positiveLumps, negativeLumps;
  } cases[] = {
      {"across the middle", one, {5, 5, 5}, up, 500, 500, 1, 1},
      {"tilted through the centre", one, {5, 5, 5}, OdGeVector3d(1, 1, 1), 500, 500, 1, 1},
      {"a corner cut off", one, {10, 10, 9}, OdGeVector3d(1, 1, 1), 1.0 / 6, 1000 - 1.0 / 6, 1, 1},
      {"below the body", one, {0, 0, -1}, up, 1000, 0, 1, 0},
      {"above the body, facing down", one, {0, 0, 11}, -up, 1000, 0, 1, 0},
      {"through the top face", one, {3, 3, 10}, up, 0, 1000, 0, 1},
      {"through the bottom face", one, {3, 3, 0}, up, 1000, 0, 1, 0},
      {"across two lumps", lumps, {0, 0, 3}, up, 1400, 600, 2, 2},
      {"between two lumps", lumps, {15, 0, 0}, OdGeVector3d::kXAxis, 1000, 1000, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zmod::Body positive, negative;
    const unsigned long long before = zmod::solidChecksRun();
    ASSERT_EQ(c.body.slice(c.point, c.normal, positive, negative), eOk);
    EXPECT_EQ(zmod::solidChecksRun() - before, (c.positive > 0 ? 1u : 0u) + (c.negative > 0 ? 1u : 0u));
    const OdGeVector3d normal = c.normal.normal();
    for (const auto& [side, volume, lumpCount, sign] :
         {std::make_tuple(&positive, c.positive, c.positiveLumps, 1.0),
          std::make_tuple(&negative, c.negative, c.negativeLumps, -1.0)}) {
      if (volume == 0) {
        EXPECT_TRUE(side->isNull());
        continue;
      }
      ASSERT_FALSE(side->isNull());
      EXPECT_FALSE(side->isPreview());
      EXPECT_TRUE(zmod::passesSolidCheck(side->shape()));
      EXPECT_NEAR(volumeOf(*side), volume, 1e-9);
      EXPECT_EQ(zmod::countOf(side->shape(), TopAbs_SOLID), lumpCount);
      // On its side of the plane.
      zmod::MassProps props;
      ASSERT_EQ(side->massProps(props), eOk);
      EXPECT_GT(sign * normal.dotProduct(props.centroid - c.point), 0);
    }
  }
}

TEST(BodyBooleans, ANullOperandIsRefused) {
  const zmod::Body box = bodyOf(BRepPrimAPI_MakeBox(10, 10, 10).Shape());
  zmod::Body result = box;
  EXPECT_EQ(zmod::combineBodies(box, zmod::Body(), zmod::BooleanKind::kUnite, result), eInvalidInput);
  EXPECT_FALSE(result.isNull()) << "the result is untouched";
  bool interfere = true;
  EXPECT_EQ(zmod::bodiesInterfere(zmod::Body(), box, interfere, nullptr), eInvalidInput);
}

}  // namespace
