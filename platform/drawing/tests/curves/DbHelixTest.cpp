// The helix: how height, turns and turn height follow one another, its
// curve against the true helix, flat and downward helices, transforms,
// explode and filing.
#include "CurveTestSupport.h"

#include <drawing/DbHelix.h>
#include <drawing/DbMemoryFiler.h>
#include <drawing/GePlane.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <drawing/GeAngle.h>

namespace {


// The true helix at angle theta from its start.
OdGePoint3d trueHelixAt(const OdDbHelix& helix, double theta) {
  const OdGeVector3d axis = helix.axisVector();
  // Where the helix starts on the axis, the direction it leaves it in.
  OdGeVector3d u = helix.startPoint() - helix.axisPoint();
  // With a base radius of 0 the start point lies on the axis and gives no direction. The tangent
  // at the start does, once its part along the axis is taken out; normalizing the zero vector
  // would not.
  if (u.isZeroLength()) {
    double start = 0.0;
    helix.getStartParam(start);
    helix.getFirstDeriv(start, u);
    u -= axis * u.dotProduct(axis);
  }
  u.normalize();
  // With twist set the helix turns counterclockwise as seen looking back along the axis, otherwise
  // clockwise. Swapping the factors of the cross product turns v round.
  const OdGeVector3d v = helix.twist() ? axis.crossProduct(u) : u.crossProduct(axis);
  const double sweep = kTwoPi * helix.turns();
  // Radius and height both grow linearly with the angle. From base 5 to top 1 over 6 turns, the
  // radius is 3 after 3 turns. The division relies on turns being above 0, which setTurns
  // enforces.
  const double radius = helix.baseRadius() + (helix.topRadius() - helix.baseRadius()) * theta / sweep;
  return helix.axisPoint() + axis * (helix.height() * theta / sweep) +
         (u * std::cos(theta) + v * std::sin(theta)) * radius;
}

// The largest distance of the curve from the true helix, at parameters
// spread over it (the parameter is the angle turned).
double deviation(const OdDbHelix& helix) {
  double start = 0.0, end = 0.0;
  EXPECT_EQ(helix.getStartParam(start), eOk);
  EXPECT_EQ(helix.getEndParam(end), eOk);
  // The parameter is also handed to trueHelixAt as the angle from the start, so a small deviation
  // also needs the range to begin at 0.
  EXPECT_NEAR(end - start, kTwoPi * helix.turns(), 1e-9);
  double worst = 0.0;
  // The samples are spread over the whole curve, so at the limit of 500 turns there are still 8 to
  // a turn.
  for (int i = 0; i <= 4000; ++i) {
    const double theta = start + (end - start) * i / 4000.0;
    OdGePoint3d point;
    EXPECT_EQ(helix.getPointAtParam(theta, point), eOk);
    worst = std::fmax(worst, point.distanceTo(trueHelixAt(helix, theta)));
  }
  return worst;
}

// Which value each setter leaves where, under each constraint: the helix
// starts at height 6, 3 turns, turn height 2.
struct ConstraintCase {
  const char* name;
  OdDbHelix::ConstrainType constrain;
  // Tells the test which setter to call with the value; the three doubles after it are what the
  // helix must hold afterwards.
  enum Set { kHeight, kTurns, kTurnHeight } set;
  double value;
  double height, turns, turnHeight;
};

// Makes the test framework print the case's name in a failure instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const ConstraintCase& c) { return out << c.name; }

// Height is turns times turn height. Setting one value that is not constrained keeps the
// constrained one: height 10 at turn height 2 gives 5 turns. Setting the constrained value itself
// needs another to stay: a new height or turn height keeps turns or height respectively, so height
// 9 gives 9 / 3 = 3, and turn height 3 gives 6 / 3 = 2 turns. In the last row the turns come from
// the magnitude, 8 / 2 = 4, and the turn height stays positive although the height is negative.
const ConstraintCase kConstraintCases[] = {
    {"HeightUnderTurnHeight", OdDbHelix::kTurnHeight, ConstraintCase::kHeight, 10, 10, 5, 2},
    {"HeightUnderTurns", OdDbHelix::kTurns, ConstraintCase::kHeight, 12, 12, 3, 4},
    {"HeightUnderHeightKeepsTheTurns", OdDbHelix::kHeight, ConstraintCase::kHeight, 9, 9, 3, 3},
    {"TurnsUnderTurnHeight", OdDbHelix::kTurnHeight, ConstraintCase::kTurns, 4, 8, 4, 2},
    {"TurnsUnderTurnsKeepTheHeight", OdDbHelix::kTurns, ConstraintCase::kTurns, 4, 6, 4, 1.5},
    {"TurnsUnderHeight", OdDbHelix::kHeight, ConstraintCase::kTurns, 6, 6, 6, 1},
    {"TurnHeightUnderTurnHeightKeepsTheHeight", OdDbHelix::kTurnHeight, ConstraintCase::kTurnHeight, 3, 6, 2, 3},
    {"TurnHeightUnderTurns", OdDbHelix::kTurns, ConstraintCase::kTurnHeight, 5, 15, 3, 5},
    {"TurnHeightUnderHeight", OdDbHelix::kHeight, ConstraintCase::kTurnHeight, 1, 6, 6, 1},
    // Zero divisors and a quotient of no turns keep what there was.
    {"ZeroTurnHeightUnderHeight", OdDbHelix::kHeight, ConstraintCase::kTurnHeight, 0, 6, 3, 0},
    {"ZeroHeightUnderTurnHeight", OdDbHelix::kTurnHeight, ConstraintCase::kHeight, 0, 0, 3, 2},
    {"ZeroHeightUnderTurnsIsAFlatSpiral", OdDbHelix::kTurns, ConstraintCase::kHeight, 0, 0, 3, 0},
    {"NegativeHeightUnderTurns", OdDbHelix::kTurns, ConstraintCase::kHeight, -6, -6, 3, -2},
    {"NegativeHeightUnderTurnHeight", OdDbHelix::kTurnHeight, ConstraintCase::kHeight, -8, -8, 4, 2},
};

class HelixConstraint : public ::testing::TestWithParam<ConstraintCase> {};

TEST_P(HelixConstraint, KeepsTheConstrainedValueAndWorksOutTheThird) {
  const ConstraintCase& c = GetParam();
  OdDbHelixPtr helix = OdDbHelix::createObject();
  // The starting values are set under one fixed constraint, turns first and then height, so they
  // are 6, 3 and 2 whatever the case. The case's own constraint comes in only afterwards and must
  // not disturb them.
  helix->setConstrain(OdDbHelix::kTurns);
  ASSERT_EQ(helix->setTurns(3), eOk);
  ASSERT_EQ(helix->setHeight(6), eOk);
  ASSERT_DOUBLE_EQ(helix->turnHeight(), 2);
  helix->setConstrain(c.constrain);
  const OdResult result = c.set == ConstraintCase::kHeight  ? helix->setHeight(c.value)
                          : c.set == ConstraintCase::kTurns ? helix->setTurns(c.value)
                                                            : helix->setTurnHeight(c.value);
  ASSERT_EQ(result, eOk);
  EXPECT_DOUBLE_EQ(helix->height(), c.height);
  EXPECT_DOUBLE_EQ(helix->turns(), c.turns);
  EXPECT_DOUBLE_EQ(helix->turnHeight(), c.turnHeight);
  EXPECT_EQ(helix->constrain(), c.constrain);
  // The curve is worked out from the three values, so an infinity or NaN let in by a zero divisor
  // would show up in its length.
  EXPECT_TRUE(std::isfinite(helix->arcLength()));
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Setters, HelixConstraint, ::testing::ValuesIn(kConstraintCases),
                         [](const ::testing::TestParamInfo<ConstraintCase>& info) { return info.param.name; });

TEST(Helix, ANewHelixHasTheDefaults) {
  OdDbHelixPtr helix = OdDbHelix::createObject();
  EXPECT_EQ(helix->baseRadius(), 1);
  EXPECT_EQ(helix->topRadius(), 1);
  EXPECT_EQ(helix->height(), 1);
  EXPECT_EQ(helix->turns(), 3);
  EXPECT_TRUE(helix->twist());
  EXPECT_EQ(helix->constrain(), OdDbHelix::kTurns);
  // The axis runs up from the origin, so the start point shows that a new helix begins on the x
  // axis at the base radius.
  EXPECT_WITHIN(OdGePoint3d(1, 0, 0), helix->startPoint(), kExact);
  EXPECT_LT(deviation(*helix), 1e-6);
}

TEST(Helix, RefusesWhatNoHelixHasAndChangesNothing) {
  OdDbHelixPtr helix = OdDbHelix::createObject();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(helix->setTurns(0), eInvalidInput);
  EXPECT_EQ(helix->setTurns(-1), eInvalidInput);
  EXPECT_EQ(helix->setTurns(500.5), eInvalidInput);
  // NaN needs a case of its own: comparisons with it are false, so a check that only asks whether
  // the value is too small or too large would let it through.
  EXPECT_EQ(helix->setTurns(nan), eInvalidInput);
  EXPECT_EQ(helix->setHeight(std::numeric_limits<double>::infinity()), eInvalidInput);
  EXPECT_EQ(helix->setBaseRadius(-1), eInvalidInput);
  EXPECT_EQ(helix->setTopRadius(nan), eInvalidInput);
  EXPECT_EQ(helix->setAxisVector(OdGeVector3d()), eInvalidInput);
  // A turn height that would need more than 500 turns for the height.
  helix->setConstrain(OdDbHelix::kTurnHeight);
  // Height 1 at 0.001 a turn would be 1000 turns. The limit holds for turns that are worked out as
  // well as for those set directly.
  EXPECT_EQ(helix->setTurnHeight(0.001), eInvalidInput);
  // These are still the values of a new helix, so none of the refused calls above left a part of
  // its change behind.
  EXPECT_EQ(helix->turns(), 3);
  EXPECT_EQ(helix->height(), 1);
  EXPECT_EQ(helix->baseRadius(), 1);
  EXPECT_EQ(helix->topRadius(), 1);
  EXPECT_WITHIN(OdGeVector3d::kZAxis, helix->axisVector(), kExact);
  // The limit itself is allowed, where 500.5 was not, and the curve must still keep its accuracy
  // there.
  ASSERT_EQ(helix->setTurns(500), eOk);
  EXPECT_LT(deviation(*helix), 1e-6);
}

// The curve stays within 1e-6 of the radius of the true helix, however it
// is shaped.
struct ShapeCase {
  const char* name;
  double base, top, height, turns;
  bool ccw;
};

std::ostream& operator<<(std::ostream& out, const ShapeCase& c) { return out << c.name; }

// Each shape strains a different part. FromAPoint has no start direction and goes through the
// tangent branch of trueHelixAt, and Flat has no height. Downward runs against the axis, ManyTurns
// is at the limit of 500, and SteepAndWide pairs a radius of 1000 with a height of only 0.001.
const ShapeCase kShapes[] = {
    {"Cylindrical", 5, 5, 10, 4, true},   {"Conical", 5, 1, 20, 6, false},   {"FromAPoint", 0, 5, 3, 0.25, true},
    {"Flat", 2, 7, 0, 3, true},           {"Downward", 3, 3, -12, 2.5, true}, {"ManyTurns", 1, 2, 50, 500, false},
    {"SteepAndWide", 1000, 1000, 1e-3, 1, true},
};

class HelixShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(HelixShape, IsWithinAMillionthOfTheRadius) {
  const ShapeCase& c = GetParam();
  OdDbHelixPtr helix = OdDbHelix::createObject();
  ASSERT_EQ(helix->setAxisPoint(OdGePoint3d(1, 2, 3)), eOk);
  ASSERT_EQ(helix->setAxisVector(OdGeVector3d(1, -1, 2)), eOk);
  // The direction (1, 1, 0) is perpendicular to the axis (1, -1, 2), so the start point is already
  // in the base plane. It also sets the base radius to 7, which is why the radii are set after it;
  // they keep the direction and replace the distance.
  ASSERT_EQ(helix->setStartPoint(OdGePoint3d(1, 2, 3) + OdGeVector3d(1, 1, 0).normal() * 7), eOk);
  ASSERT_EQ(helix->setBaseRadius(c.base), eOk);
  ASSERT_EQ(helix->setTopRadius(c.top), eOk);
  helix->setTwist(c.ccw);
  // Under this constraint setTurns leaves the height alone and setHeight leaves the turns alone,
  // so both end up as the case gives them.
  helix->setConstrain(OdDbHelix::kTurns);
  ASSERT_EQ(helix->setTurns(c.turns), eOk);
  ASSERT_EQ(helix->setHeight(c.height), eOk);
  // The bound scales with the larger radius: 1e-3 for a radius of 1000, 5e-6 for a radius of 5.
  EXPECT_LT(deviation(*helix), 1e-6 * std::fmax(c.base, c.top)) << c.name;

  OdGePoint3d start, end;
  ASSERT_EQ(helix->getStartPoint(start), eOk);
  ASSERT_EQ(helix->getEndPoint(end), eOk);
  EXPECT_WITHIN(helix->startPoint(), start, 1e-9);
  // The end lies the height along the axis (against it when negative).
  EXPECT_NEAR((end - helix->axisPoint()).dotProduct(helix->axisVector()), c.height, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HelixShape, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(Helix, TheLengthOfACylindricalHelixIsTurnsTimesOneTurnsLength) {
  OdDbHelixPtr helix = OdDbHelix::createObject();
  ASSERT_EQ(helix->setBaseRadius(5), eOk);
  ASSERT_EQ(helix->setTopRadius(5), eOk);
  ASSERT_EQ(helix->setTurns(4), eOk);
  // A new helix is constrained by turns, so the 4 turns stay and the height follows as 4 * 2.5 =
  // 10.
  ASSERT_EQ(helix->setTurnHeight(2.5), eOk);
  EXPECT_DOUBLE_EQ(helix->height(), 10);
  // Unrolled, one turn is the hypotenuse of a right triangle whose legs are the circumference and
  // the rise, here about 31.42 and 2.5, so about 31.515.
  const double oneTurn = std::hypot(kTwoPi * 5, 2.5);
  EXPECT_NEAR(helix->arcLength(), 4 * oneTurn, 1e-6 * 4 * oneTurn);
  double param = 0.0;
  ASSERT_EQ(helix->getParamAtDist(oneTurn, param), eOk);
  // The parameter is the angle turned, so one turn's length along the curve must lead to 2 pi.
  EXPECT_NEAR(param, kTwoPi, 1e-6);
}

TEST(Helix, AFlatSpiralLiesInItsBasePlane) {
  OdDbHelixPtr helix = OdDbHelix::createObject();
  ASSERT_EQ(helix->setBaseRadius(2), eOk);
  ASSERT_EQ(helix->setTopRadius(2), eOk);
  ASSERT_EQ(helix->setTurns(3), eOk);
  // With equal radii and no height the curve is one circle run through three times, so its length
  // is 3 * 2 pi * 2. The turn height becomes 0 / 3 and the turns stay.
  ASSERT_EQ(helix->setHeight(0), eOk);
  EXPECT_EQ(helix->turnHeight(), 0);
  OdGeExtents3d extents;
  ASSERT_EQ(helix->getGeomExtents(extents), eOk);
  EXPECT_NEAR(extents.minPoint().z, 0, 1e-12);
  EXPECT_NEAR(extents.maxPoint().z, 0, 1e-12);
  EXPECT_NEAR(helix->arcLength(), 3 * kTwoPi * 2, 1e-6 * 3 * kTwoPi * 2);
  OdGePlane plane;
  OdDb::Planarity planarity;
  ASSERT_EQ(helix->getPlane(plane, planarity), eOk);
  EXPECT_EQ(planarity, OdDb::kPlanar);
}

TEST(Helix, ItsExtentsAreThoseOfTheCurve) {
  OdDbHelixPtr helix = OdDbHelix::createObject();
  ASSERT_EQ(helix->setBaseRadius(5), eOk);
  ASSERT_EQ(helix->setTopRadius(5), eOk);
  ASSERT_EQ(helix->setTurns(4), eOk);
  ASSERT_EQ(helix->setHeight(10), eOk);
  OdGeExtents3d extents;
  ASSERT_EQ(helix->getGeomExtents(extents), eOk);
  // The box must be tight around the curve. The control points of a spline that goes round a
  // circle lie partly outside it, so a box around those would be too large.
  EXPECT_WITHIN(OdGePoint3d(-5, -5, 0), extents.minPoint(), 1e-6);
  EXPECT_WITHIN(OdGePoint3d(5, 5, 10), extents.maxPoint(), 1e-6);
  OdGePoint3d closest;
  // At height 5 the helix has made exactly 2 of its 4 turns and is back over its start, at (5, 0,
  // 5), the point of its cylinder nearest to (10, 0, 5).
  ASSERT_EQ(helix->getClosestPointTo(OdGePoint3d(10, 0, 5), closest), eOk);
  EXPECT_NEAR(std::hypot(closest.x, closest.y), 5, 1e-6);
}

TEST(Helix, MovingTheAxisPointCarriesTheStartPointAlong) {
  OdDbHelixPtr helix = OdDbHelix::createObject();
  ASSERT_EQ(helix->setAxisPoint(OdGePoint3d(10, 20, 30), true), eOk);
  // The start point keeps its offset (1, 0, 0) from the axis point, so the radius does not change.
  EXPECT_WITHIN(OdGePoint3d(11, 20, 30), helix->startPoint(), kExact);
  // Without it the start point stays, brought onto the base plane.
  ASSERT_EQ(helix->setAxisPoint(OdGePoint3d(10, 17, 35), false), eOk);
  // The new axis point is at z 35, so the start point is moved along the axis from z 30 to 35. Its
  // offset is then (1, 3, 0), and the base radius follows as sqrt(10), about 3.162.
  EXPECT_WITHIN(OdGePoint3d(11, 20, 35), helix->startPoint(), kExact);
  EXPECT_NEAR(helix->baseRadius(), std::hypot(1, 3), kExact);
}

TEST(Helix, TheStartPointGivesTheBaseRadius) {
  OdDbHelixPtr helix = OdDbHelix::createObject();
  // The 9 along the axis is dropped, since the start point has to lie in the base plane; the
  // radius is the remaining distance 4.
  ASSERT_EQ(helix->setStartPoint(OdGePoint3d(0, 4, 9)), eOk);
  EXPECT_EQ(helix->baseRadius(), 4);
  EXPECT_WITHIN(OdGePoint3d(0, 4, 0), helix->startPoint(), kExact);
  ASSERT_EQ(helix->setBaseRadius(2), eOk);
  // Setting the radius moves the start point along its own direction and does not turn it back to
  // the x axis.
  EXPECT_WITHIN(OdGePoint3d(0, 2, 0), helix->startPoint(), kExact);
}

// A transformed helix is the transform of the curve, its values following.
struct TransformCase {
  const char* name;
  OdGeMatrix3d xform;
  // The factor by which radii and height must grow; turns have no length and stay as they are.
  double scale;
  bool flipsTwist;
};

std::ostream& operator<<(std::ostream& out, const TransformCase& c) { return out << c.name; }

// These are similarities, which keep circles circular. Only the mirroring changes handedness, so
// only there must the twist flip.
const TransformCase kTransforms[] = {
    {"Turned", OdGeMatrix3d::rotation(0.8, OdGeVector3d(1, 2, 2).normal(), OdGePoint3d(3, 0, 1)), 1, false},
    {"Moved", OdGeMatrix3d::translation(OdGeVector3d(-4, 5, 6)), 1, false},
    {"ScaledEvenly", OdGeMatrix3d::scaling(2.5, OdGePoint3d(1, 1, 1)), 2.5, false},
    {"Mirrored", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(2, 0, 0), OdGeVector3d(1, 1, 0).normal())), 1, true},
};

class HelixTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(HelixTransform, GivesTheTransformedCurve) {
  const TransformCase& c = GetParam();
  OdDbHelixPtr helix = OdDbHelix::createObject();
  ASSERT_EQ(helix->setBaseRadius(3), eOk);
  ASSERT_EQ(helix->setTopRadius(1), eOk);
  ASSERT_EQ(helix->setTurns(2.5), eOk);
  ASSERT_EQ(helix->setHeight(8), eOk);
  // The helix is cloned so that the untransformed curve is still there to compare with.
  OdDbHelixPtr moved = OdDbHelix::cast(helix->clone());
  ASSERT_EQ(moved->transformBy(c.xform), eOk);
  EXPECT_NEAR(moved->baseRadius(), 3 * c.scale, 1e-12);
  EXPECT_NEAR(moved->topRadius(), 1 * c.scale, 1e-12);
  EXPECT_NEAR(moved->height(), 8 * c.scale, 1e-12);
  EXPECT_EQ(moved->turns(), 2.5);
  EXPECT_EQ(moved->twist(), c.flipsTwist ? !helix->twist() : helix->twist());
  // The same parameter must give the transformed point, so the transform may not shift or reverse
  // the parameters, even when mirrored. The last angle is the end of the 2.5 turns.
  for (double theta : {0.0, 1.0, 7.5, kTwoPi * 2.5}) {
    OdGePoint3d before, after;
    ASSERT_EQ(helix->getPointAtParam(theta, before), eOk);
    ASSERT_EQ(moved->getPointAtParam(theta, after), eOk);
    EXPECT_WITHIN(c.xform * before, after, 1e-9) << theta;
  }
  EXPECT_LT(deviation(*moved), 1e-6 * 3 * c.scale);
}

INSTANTIATE_TEST_SUITE_P(Similarities, HelixTransform, ::testing::ValuesIn(kTransforms),
                         [](const ::testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

TEST(Helix, AnUnevenScaleIsRefused) {
  OdDbHelixPtr helix = OdDbHelix::createObject();
  // A scale of 2 along y alone would make the turns elliptical, which a helix with one radius at
  // each end cannot hold.
  EXPECT_EQ(helix->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1))), eCannotScaleNonUniformly);
  EXPECT_EQ(helix->baseRadius(), 1);
}

TEST(Helix, ExplodesIntoASplineOfTheSameCurve) {
  OdDbHelixPtr helix = OdDbHelix::createObject();
  ASSERT_EQ(helix->setTurns(2), eOk);
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(helix->explode(pieces), eOk);
  ASSERT_EQ(pieces.length(), 1u);
  OdDbSplinePtr spline = OdDbSpline::cast(pieces[0]);
  ASSERT_FALSE(spline.isNull());
  // The cast shows only that the piece can be used as a spline; it must also no longer be a helix.
  EXPECT_FALSE(spline->isKindOf(OdDbHelix::desc()));
  // Two turns end at about 12.57, so these parameters are in range. Comparing at equal parameters
  // asks for the same parameterization as well as the same shape.
  for (double theta : {0.0, 2.0, 9.0}) {
    OdGePoint3d a, b;
    ASSERT_EQ(helix->getPointAtParam(theta, a), eOk);
    ASSERT_EQ(spline->getPointAtParam(theta, b), eOk);
    EXPECT_WITHIN(a, b, kExact);
  }
}

TEST(Helix, FilingGivesBackTheSameHelix) {
  OdDbHelixPtr helix = OdDbHelix::createObject();
  ASSERT_EQ(helix->setAxisPoint(OdGePoint3d(1, 2, 3)), eOk);
  ASSERT_EQ(helix->setAxisVector(OdGeVector3d(0, 1, 1)), eOk);
  ASSERT_EQ(helix->setBaseRadius(4), eOk);
  ASSERT_EQ(helix->setTopRadius(2), eOk);
  helix->setTwist(false);
  ASSERT_EQ(helix->setTurns(7), eOk);
  ASSERT_EQ(helix->setHeight(-14), eOk);
  // Set last, so that the turns and height above follow the constraint of a new helix, which keeps
  // the 7 turns and makes the turn height -14 / 7 = -2.
  helix->setConstrain(OdDbHelix::kHeight);

  auto expectSame = [&](const OdDbHelix& read) {
    EXPECT_WITHIN(helix->axisPoint(), read.axisPoint(), kExact);
    EXPECT_WITHIN(helix->axisVector(), read.axisVector(), kExact);
    EXPECT_WITHIN(helix->startPoint(), read.startPoint(), kExact);
    EXPECT_NEAR(read.baseRadius(), 4, kExact);
    EXPECT_EQ(read.topRadius(), 2);
    EXPECT_EQ(read.turns(), 7);
    EXPECT_EQ(read.turnHeight(), -2);
    EXPECT_EQ(read.height(), -14);
    EXPECT_FALSE(read.twist());
    EXPECT_EQ(read.constrain(), OdDbHelix::kHeight);
    // The length comes from the curve, so this checks that the curve was restored along with the
    // values that describe it.
    EXPECT_NEAR(read.arcLength(), helix->arcLength(), 1e-9);
  };

  OdDbDxfMemoryFilerPtr dxf = OdDbDxfMemoryFiler::createObject();
  helix->dxfOutFields(dxf);
  // Writing leaves the filer at its end, so it has to go back to the start before the fields can
  // be read.
  dxf->rewind();
  // The values compared differ from those of a new helix, such as 3 turns, radius 1 and twist on,
  // so a field that was not read back would be noticed.
  OdDbHelixPtr fromDxf = OdDbHelix::createObject();
  ASSERT_EQ(fromDxf->dxfInFields(dxf), eOk);
  expectSame(*fromDxf);

  // The binary form is checked from the original helix again and not from the copy read from DXF,
  // so an error in one format cannot carry over to the other.
  OdDbDwgMemoryFilerPtr dwg = OdDbDwgMemoryFiler::createObject();
  helix->dwgOutFields(dwg);
  dwg->rewind();
  OdDbHelixPtr fromDwg = OdDbHelix::createObject();
  ASSERT_EQ(fromDwg->dwgInFields(dwg), eOk);
  expectSame(*fromDwg);
}

}  // namespace
