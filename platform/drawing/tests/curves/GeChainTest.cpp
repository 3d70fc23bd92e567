// Polyline chains, composite curves and curve intersections, a curve with
// itself included.
#include "CurveTestSupport.h"

#include <drawing/GeCircArc3d.h>
#include <drawing/GeCompositeCurve3d.h>
#include <drawing/GeCurveCurveInt3d.h>
#include <drawing/GeLine3d.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GePlane.h>
#include <drawing/GePolyline3d.h>
#include <drawing/GeRay3d.h>

#include "../../src/db/CurveGeometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// (0,0) -> (4,0) straight, then a half circle (bulge 1) to (4,4), back to
// (0,4) and closed to the start.
OdGePolyline3d roundedSlot() {
  return OdGePolyline3d().setFitData(OdGePoint3dArray{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}},
                                     OdGeDoubleArray{0, 1, 0, 0}, OdGeVector3d::kZAxis, true);
}

TEST(GeChainTest, ParametersCountVerticesAndFollowTheArcAngle) {
  const OdGePolyline3d slot = roundedSlot();
  EXPECT_EQ(slot.numSegments(), 4);
  OdGeInterval interval;
  slot.getInterval(interval);
  EXPECT_EQ(interval.upperBound(), 4.0);
  EXPECT_WITHIN(OdGePoint3d(2, 0, 0), slot.evalPoint(0.5), kExact);
  // The half circle about (4, 2) counter-clockwise: its middle at (6, 2).
  OdGeVector3dArray derivatives;
  EXPECT_WITHIN(OdGePoint3d(6, 2, 0), slot.evalPoint(1.5, 2, derivatives), kExact);
  EXPECT_WITHIN(OdGeVector3d(0, 2 * kPi, 0), derivatives[0], kExact);
  EXPECT_WITHIN(OdGeVector3d(-2 * kPi * kPi, 0, 0), derivatives[1], 1e-11);
  EXPECT_NEAR(slot.length(0.0, 4.0), 4 + 2 * kPi + 4 + 4, kExact);
  EXPECT_NEAR(slot.length(1.0, 1.5), kPi, kExact);
  EXPECT_NEAR(slot.paramOf(OdGePoint3d(9, 2, 0)), 1.5, 1e-12);
  EXPECT_TRUE(slot.isClosed());
}

TEST(GeChainTest, AClosedChainEndingAtItsStartHasNoClosingSegment) {
  const OdGePolyline3d triangle(OdGePoint3dArray{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}, true);
  EXPECT_EQ(triangle.numSegments(), 3);
  const OdGePolyline3d open(OdGePoint3dArray{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(open.numSegments(), 2);
  EXPECT_FALSE(open.isClosed());
}

TEST(GeChainTest, ACompositeFollowsItsCurvesInTurn) {
  OdGeLineSeg3d first(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0));
  OdGeCircArc3d second(OdGePoint3d(3, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d(0, -1, 0), 1, 0, kPi);
  const OdGeCompositeCurve3d composite(OdArray<OdGeCurve3d*>{&first, &second});
  OdGeInterval interval;
  composite.getInterval(interval);
  EXPECT_NEAR(interval.upperBound(), 1 + kPi, kExact);
  EXPECT_WITHIN(OdGePoint3d(1.5, 0, 0), composite.evalPoint(0.5), kExact);
  EXPECT_WITHIN(OdGePoint3d(4, 1, 0), composite.evalPoint(1 + kHalfPi), kExact);
  EXPECT_NEAR(composite.length(0.0, 1 + kPi), 3 + kPi, 1e-10);
  int index = -1;
  EXPECT_NEAR(composite.globalToLocalParam(1 + kHalfPi, index), kHalfPi, kExact);
  EXPECT_EQ(index, 1);
  OdGeCompositeCurve3d copy = composite;
  copy.transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 1)));
  EXPECT_WITHIN(OdGePoint3d(4, 1, 1), copy.evalPoint(1 + kHalfPi), kExact);
  EXPECT_WITHIN(OdGePoint3d(4, 1, 0), composite.evalPoint(1 + kHalfPi), kExact);
}

TEST(GeChainTest, ALineThroughACircleMeetsItTwice) {
  const OdGeCircArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 5);
  const OdGeLineSeg3d line(OdGePoint3d(-10, 3, 0), OdGePoint3d(10, 3, 0));
  const OdGeCurveCurveInt3d crossing(circle, line);
  ASSERT_EQ(crossing.numIntPoints(), 2);
  EXPECT_WITHIN(OdGePoint3d(4, 3, 0), crossing.intPoint(0), 1e-10);
  EXPECT_WITHIN(OdGePoint3d(-4, 3, 0), crossing.intPoint(1), 1e-10);
  double onCircle = 0.0, onLine = 0.0;
  crossing.getIntParams(0, onCircle, onLine);
  EXPECT_NEAR(onCircle, std::atan2(3.0, 4.0), 1e-10);
  EXPECT_NEAR(onLine, 0.7, 1e-10);
  // Lifted out of the plane it misses, unless seen from above.
  const OdGeLineSeg3d lifted(OdGePoint3d(-10, 3, 1), OdGePoint3d(10, 3, 1));
  EXPECT_EQ(OdGeCurveCurveInt3d(circle, lifted).numIntPoints(), 0);
  EXPECT_EQ(OdGeCurveCurveInt3d(circle, lifted, OdGeVector3d::kZAxis).numIntPoints(), 2);
  // An unbounded line and a ray.
  EXPECT_EQ(OdGeCurveCurveInt3d(circle, OdGeLine3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 0))).numIntPoints(), 2);
  EXPECT_EQ(OdGeCurveCurveInt3d(circle, OdGeRay3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 0))).numIntPoints(), 1);
}

// Curves of many pieces of very different widths, each way round: every
// crossing is found, however far left the piece that holds it starts.
TEST(GeChainTest, LongAndShortPiecesMeetAtEveryCrossing) {
  // A zigzag crossing y = 0 at x = 0.5, 1.5, ... 39.5.
  OdGePoint3dArray zigzag;
  for (int i = 0; i <= 40; ++i)
    zigzag.append(OdGePoint3d(i, i % 2 == 0 ? -1.0 : 1.0, 0));
  const OdGePolyline3d teeth(zigzag);
  // Short steps down to the left of the zigzag, then one long run along
  // y = 0 past its end.
  OdGePoint3dArray steps{{-0.4, 9, 0}, {-0.35, 7, 0}, {-0.3, 5, 0}, {-0.25, 3, 0}, {-0.2, 0, 0}, {45, 0, 0}};
  const OdGePolyline3d run(steps);
  const OdGeLineSeg3d line(OdGePoint3d(-0.2, 0, 0), OdGePoint3d(45, 0, 0));
  const struct {
    const char* name;
    const OdGeCurve3d& first;
    const OdGeCurve3d& second;
    bool zigzagFirst;
  } cases[] = {{"zigzag and steps", teeth, run, true},
               {"steps and zigzag", run, teeth, false},
               {"zigzag and line", teeth, line, true},
               {"line and zigzag", line, teeth, false}};
  for (const auto& c : cases) {
    const OdGeCurveCurveInt3d crossing(c.first, c.second);
    ASSERT_EQ(crossing.numIntPoints(), 40) << c.name;
    std::vector<double> xs;
    for (int i = 0; i < 40; ++i) {
      EXPECT_NEAR(crossing.intPoint(i).y, 0.0, 1e-10) << c.name;
      xs.push_back(crossing.intPoint(i).x);
      double onFirst = 0.0, onSecond = 0.0;
      crossing.getIntParams(i, onFirst, onSecond);
      // The zigzag's parameter counts its vertices.
      EXPECT_NEAR(std::fmod(c.zigzagFirst ? onFirst : onSecond, 1.0), 0.5, 1e-9) << c.name;
    }
    std::sort(xs.begin(), xs.end());
    for (int i = 0; i < 40; ++i)
      EXPECT_NEAR(xs[static_cast<size_t>(i)], i + 0.5, 1e-9) << c.name;
  }
}

struct SelfCase {
  const char* name;
  OdGePoint3dArray points;
  bool closed;
  int records;
};

TEST(GeChainTest, ACurveAgainstItselfReportsEachCrossingFromBothSides) {
  const SelfCase cases[] = {
      {"open zigzag", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, false, 0},
      {"open crossing", {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}, false, 2},
      {"closed square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true, 2},
      {"closed bow tie", {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}, true, 4},
      {"square closed by repeating its start", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, true, 2},
      // Its pieces' squares are no longer finite: no crossing, and no
      // search from a guess that is no number.
      {"line too long to square", {{0, 0, 0}, {1e308, 0, 0}}, false, 0},
      {"line whose pieces square but not the line", {{0, 0, 0}, {1e155, 0, 0}}, false, 0},
      {"corner too long to square", {{0, 0, 0}, {1e308, 0, 0}, {1e308, 1e308, 0}}, false, 0},
  };
  for (const SelfCase& c : cases) {
    const OdGePolyline3d chain(c.points, c.closed);
    const OdGeCurveCurveInt3d self(chain, chain);
    EXPECT_EQ(self.numIntPoints(), c.records) << c.name;
  }
  const OdGeCircArc3d circle(OdGePoint3d(), OdGeVector3d::kZAxis, 1);
  EXPECT_EQ(OdGeCurveCurveInt3d(circle, circle).numIntPoints(), 2);
}

// A chain's extents are measured from its vertices where its segments are
// straight: the very box, bit for bit, that sampling every segment and
// seeking turning points between them gives (a drawing's saved extents
// stay as they were), the signs of zeros included.
TEST(GeChainTest, StraightChainsMeasuredFromTheirVerticesAsTheirSamplesGiveThem) {
  std::mt19937_64 random(20240517);
  const auto coordinate = [&](int kind) -> double {
    std::uniform_int_distribution<int> small(-20, 20);
    switch (kind) {
      case 0: return small(random);                                   // whole numbers
      case 1: return small(random) * 0.1 + small(random) * 1e-3;      // decimals
      case 2: return 1e20 + small(random) * 16384.0;                  // beside a large offset
      case 3: return small(random) % 2 == 0 ? 0.0 : -0.0;             // zeros of either sign
      case 4: return small(random) * 0x1p-1000 + small(random) * 0x1p-1050;  // the least measured so
      case 5: return small(random) * DBL_MIN;                                 // sampled: the least normal
      default: return std::ldexp(static_cast<double>(small(random)), small(random) * 20);
    }
  };
  const auto sameBits = [](const OdGePoint3d& a, const OdGePoint3d& b) {
    return std::memcmp(&a.x, &b.x, sizeof(double)) == 0 && std::memcmp(&a.y, &b.y, sizeof(double)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(double)) == 0;
  };
  for (int round = 0; round < 3500; ++round) {
    const int kind = round % 7;
    OdGePoint3dArray points;
    const int count = 2 + (round / 7) % 7;
    for (int i = 0; i < count; ++i) {
      // A point repeated now and then: a segment of no length.
      if (i > 0 && round % 5 == 0 && i % 3 == 0)
        points.append(points.last());
      else
        points.append(OdGePoint3d(coordinate(kind), coordinate(kind), coordinate(kind % 4)));
    }
    const OdGePolyline3d chain(points, (round / 49) % 2 == 0);
    const OdGeExtents3d measured = oddb::extentsOf(chain);
    const OdGeExtents3d sampled = oddb::sampledCurveExtents(chain);
    ASSERT_TRUE(sameBits(measured.minPoint(), sampled.minPoint()) && sameBits(measured.maxPoint(), sampled.maxPoint()))
        << "round " << round;
  }
  // With a bulge the chain is sampled as before.
  const OdGeExtents3d slot = oddb::extentsOf(roundedSlot());
  EXPECT_TRUE(sameBits(slot.maxPoint(), oddb::sampledCurveExtents(roundedSlot()).maxPoint()));
  EXPECT_WITHIN(OdGePoint3d(6, 4, 0), slot.maxPoint(), 1e-9);
}

TEST(GeChainTest, DegenerateAndPlanarCurves) {
  OdGe::EntityId kind = OdGe::kEntity3d;
  const OdGePolyline3d dot(OdGePoint3dArray{{1, 1, 1}, {1, 1, 1}});
  EXPECT_TRUE(dot.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kPointEnt3d);
  const OdGePolyline3d backAndForth(OdGePoint3dArray{{0, 0, 0}, {2, 0, 0}, {1, 0, 0}}, true);
  EXPECT_TRUE(backAndForth.isDegenerate(kind));
  EXPECT_EQ(kind, OdGe::kLineSeg3d);
  EXPECT_FALSE(roundedSlot().isDegenerate(kind));
  OdGePlane plane;
  EXPECT_TRUE(roundedSlot().isPlanar(plane));
  EXPECT_WITHIN(OdGeVector3d(0, 0, 1), plane.normal(), kExact);
  const OdGePolyline3d twisted(OdGePoint3dArray{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}});
  EXPECT_FALSE(twisted.isPlanar(plane));
}

}  // namespace
