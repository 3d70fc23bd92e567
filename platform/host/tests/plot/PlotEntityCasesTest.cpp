// Each kind of entity drawn into the sink: which primitive, its points in
// dots (100 dots per drawing unit), curves within a quarter dot of the
// curve (plus the half dot of rounding).
#include "PlotVectorizerTestSupport.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbFace.h>
#include <drawing/DbMText.h>
#include <drawing/DbPoint.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbSolid.h>
#include <drawing/DbSpline.h>
#include <drawing/DbText.h>
#include <drawing/DbTrace.h>
#include <drawing/DbVertex.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The curve's tolerance in dots: a quarter dot, and the sink's rounding
// (add a half and truncate toward zero: up to a whole dot below zero).
constexpr double kRounding = 1.5;
// At 1.5 a dot may be a whole dot off in both x and y, about 1.41 in distance. Chord middles get
// this larger 1.75, as flattening adds its quarter dot there.
constexpr double kSlack = 0.25 + kRounding;

using Dots = std::vector<POINT>;

// One row of the table. The test body calls make, so filling the table builds no entity; check
// receives the calls left once begin, traits and end are taken out.
struct EntityCase {
  const char* name;
  std::function<OdDbEntityPtr()> make;
  const char* primitives;  // the sequence between the brackets
  std::function<void(const std::vector<SinkCall>& primitives)> check;
};

// GoogleTest finds this by argument lookup and prints the name in failures; without it the struct
// would be shown as raw bytes.
void PrintTo(const EntityCase& c, std::ostream* os) { *os << c.name; }

void expectDots(const Dots& actual, const Dots& expected) {
  // A failed ASSERT leaves only this helper, not the calling test, and it keeps the loop from
  // indexing past the shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].x, expected[i].x) << "point " << i;
    EXPECT_EQ(actual[i].y, expected[i].y) << "point " << i;
  }
}

// Every point at the radius, and every chord's middle within the tolerance.
void expectOnCircle(const Dots& dots, double cx, double cy, double radius) {
  ASSERT_GE(dots.size(), 2u);
  for (size_t i = 0; i < dots.size(); ++i) {
    EXPECT_NEAR(distance(dots[i], cx, cy), radius, kRounding) << "point " << i;
    if (i > 0) {
      // Dots on the circle alone would let a coarse polygon pass, so the chord's middle is
      // measured too. It falls short of the radius by the chord's sag: at radius 200 a middle
      // 198.5 out passes and one 198 out fails.
      const double mx = (dots[i].x + dots[i - 1].x) / 2.0, my = (dots[i].y + dots[i - 1].y) / 2.0;
      EXPECT_LE(radius - std::hypot(mx - cx, my - cy), kSlack) << "chord " << i;
    }
  }
}

OdDbEntityPtr line() {
  OdDbLinePtr entity = OdDbLine::createObject();
  entity->setStartPoint(OdGePoint3d(1, 2, 0));
  entity->setEndPoint(OdGePoint3d(11, 7, 0));
  return entity;
}

OdDbEntityPtr circle() {
  OdDbCirclePtr entity = OdDbCircle::createObject();
  entity->setCenter(OdGePoint3d(5, 5, 0));
  entity->setRadius(2.0);
  return entity;
}

OdDbEntityPtr arc() {
  OdDbArcPtr entity = OdDbArc::createObject();
  entity->setRadius(10.0);
  entity->setStartAngle(0.0);
  entity->setEndAngle(kPi / 2.0);
  return entity;
}

// A bulge is the tangent of a quarter of the arc's angle, so 1.0 means 4 x 45 = 180 degrees. From
// 0,0 to 10,0 counter-clockwise, the arc dips through 5,-5; the second segment is straight.
OdDbEntityPtr bulgedPolyline() {
  OdDbPolylinePtr entity = OdDbPolyline::createObject();
  entity->addVertexAt(0, OdGePoint2d(0, 0), 1.0);  // a half turn counter-clockwise
  entity->addVertexAt(1, OdGePoint2d(10, 0));
  entity->addVertexAt(2, OdGePoint2d(10, 5));
  return entity;
}

OdDbEntityPtr widePolyline() {
  OdDbPolylinePtr entity = OdDbPolyline::createObject();
  entity->addVertexAt(0, OdGePoint2d(0, 0));
  entity->addVertexAt(1, OdGePoint2d(10, 0));
  // Half the width lies on each side, at y = 1 and y = -1. The lower edge becomes -100 + 0.5 =
  // -99.5, truncated to -99, which is why the expected outline is not symmetric.
  entity->setConstantWidth(2.0);
  return entity;
}

OdDbEntityPtr polyline2d() {
  OdDb2dPolylinePtr entity = OdDb2dPolyline::createObject();
  entity->appendVertex(new OdDb2dVertex(OdGePoint3d(0, 0, 0), -1.0));  // a half turn clockwise
  entity->appendVertex(new OdDb2dVertex(OdGePoint3d(10, 0, 0)));
  return entity;
}

// The heights differ on purpose to the check: the expected dots hold x and y alone. Closing shows
// as a fourth dot equal to the first.
OdDbEntityPtr polyline3d() {
  OdDb3dPolylinePtr entity = OdDb3dPolyline::createObject();
  OdDbObjectId unused;
  entity->appendVertex(unused, new OdDb3dPolylineVertex(OdGePoint3d(0, 0, 5)));
  entity->appendVertex(unused, new OdDb3dPolylineVertex(OdGePoint3d(4, 0, 0)));
  entity->appendVertex(unused, new OdDb3dPolylineVertex(OdGePoint3d(4, 3, 1)));
  entity->setClosed(true);
  return entity;
}

OdDbEntityPtr ellipse() {
  OdDbEllipsePtr entity = OdDbEllipse::createObject();
  // The major half axis is 10 units and the ratio 0.5 makes the minor one 5, hence the divisors
  // 1000 and 500 in the check.
  entity->set(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(10, 0, 0), 0.5);
  return entity;
}

OdDbEntityPtr spline() {
  OdDbSplinePtr entity = OdDbSpline::createObject();
  OdGePoint3dArray fit;
  fit.append(OdGePoint3d(0, 0, 0));
  fit.append(OdGePoint3d(5, 5, 0));
  fit.append(OdGePoint3d(10, 0, 0));
  // No tangent direction is given, so the check pins only the two ends and the passage near the
  // middle fit point, not the shape between them.
  entity->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  return entity;
}

// Solids and traces take their corners in zigzag order, the third opposite the first edge's start.
// The outline therefore has to visit 0, 1, 3, 2, or the polygon would cross itself.
template <class Quad>
OdDbEntityPtr quad() {
  OdSmartPtr<Quad> entity = Quad::createObject();
  entity->setPointAt(0, OdGePoint3d(0, 0, 0));
  entity->setPointAt(1, OdGePoint3d(10, 0, 0));
  entity->setPointAt(2, OdGePoint3d(0, 5, 0));
  entity->setPointAt(3, OdGePoint3d(10, 5, 0));
  return entity;
}

// With the last two corners equal, the edge between them has no length and is not expected. The
// chain runs corner 4, 1, 2, 3: four dots for three edges.
OdDbEntityPtr face() {
  OdDbFacePtr entity = OdDbFace::createObject();
  entity->setVertexAt(0, OdGePoint3d(0, 0, 0));
  entity->setVertexAt(1, OdGePoint3d(10, 0, 0));
  entity->setVertexAt(2, OdGePoint3d(10, 5, 2));
  entity->setVertexAt(3, OdGePoint3d(10, 5, 2));  // a triangle
  return entity;
}

// A point is expected as a polyline of two equal dots, not as a primitive of its own.
OdDbEntityPtr point() {
  OdDbPointPtr entity = OdDbPoint::createObject();
  entity->setPosition(OdGePoint3d(3, 4, 0));
  return entity;
}

OdDbEntityPtr text() {
  OdDbTextPtr entity = OdDbText::createObject();
  entity->setPosition(OdGePoint3d(1, 1, 0));
  entity->setHeight(2.0);
  entity->setTextString(L"AB");
  return entity;
}

// Four letters in cells one unit wide run 4 units. Centred on 5,5 and turned to run up the y axis,
// the text starts 2 units lower, at 5,3.
OdDbEntityPtr centredText() {
  OdDbTextPtr entity = OdDbText::createObject();
  entity->setHeight(1.0);
  entity->setTextString(L"ABCD");
  entity->setRotation(kPi / 2.0);
  entity->setHorizontalMode(OdDb::kTextCenter);
  entity->setAlignmentPoint(OdGePoint3d(5, 5, 0));
  return entity;
}

OdDbEntityPtr mtext() {
  OdDbMTextPtr entity = OdDbMText::createObject();
  entity->setLocation(OdGePoint3d(0, 10, 0));
  entity->setTextHeight(1.5);
  // The braces confine the colour change to AB, and \P starts a new line. Baselines are expected
  // at 10 - 1.5 = 8.5 and then 2.5 lower, five thirds of the height, at 6.
  entity->setContents(L"{\\C1;AB}\\PC");
  return entity;
}

// Straight shapes are compared dot for dot; curves only by tolerance, ends and direction, so their
// number of points may change.
const EntityCase kEntityCases[] = {
    {"Line", line, "polyline", [](const std::vector<SinkCall>& p) { expectDots(p[0].dots, {{100, 200}, {1100, 700}}); }},
    {"Circle", circle, "polyline",
     [](const std::vector<SinkCall>& p) {
       expectOnCircle(p[0].dots, 500, 500, 200);
       EXPECT_EQ(p[0].dots.front().x, p[0].dots.back().x) << "closed";
       EXPECT_EQ(p[0].dots.front().y, p[0].dots.back().y) << "closed";
       // A quarter dot of sag at radius 200 allows chords of about 0.1 radian, some 63 for the
       // full turn, so the limit leaves ample room.
       EXPECT_LT(p[0].dots.size(), 200u) << "no finer than it needs";
     }},
    {"Arc", arc, "polyline",
     [](const std::vector<SinkCall>& p) {
       expectOnCircle(p[0].dots, 0, 0, 1000);
       expectDots({p[0].dots.front(), p[0].dots.back()}, {{1000, 0}, {0, 1000}});
     }},
    {"LightweightPolylineBulge", bulgedPolyline, "polyline",
     [](const std::vector<SinkCall>& p) {
       const Dots& dots = p[0].dots;
       expectDots({dots.front(), dots.back()}, {{0, 0}, {1000, 500}});
       // The last dot ends the straight segment, about 707 dots from the arc's centre, so it is
       // left out.
       expectOnCircle(Dots(dots.begin(), dots.end() - 1), 500, 0, 500);
       // Both halves of the circle satisfy the radius check; only the dot near 500,-500 tells the
       // direction. This needs a vertex at the arc's middle, since chords are not examined.
       bool passesBelow = false;
       for (const POINT& d : dots)
         passesBelow = passesBelow || (std::abs(d.x - 500) <= 1 && std::abs(d.y + 500) <= 1);
       EXPECT_TRUE(passesBelow) << "a positive bulge turns counter-clockwise";
     }},
    {"WidePolyline", widePolyline, "polygon",
     [](const std::vector<SinkCall>& p) { expectDots(p[0].dots, {{0, 100}, {1000, 100}, {1000, -99}, {0, -99}}); }},
    {"Polyline2dBulge", polyline2d, "polyline",
     [](const std::vector<SinkCall>& p) {
       expectOnCircle(p[0].dots, 500, 0, 500);
       for (const POINT& d : p[0].dots)
         EXPECT_GE(d.y, 0) << "a negative bulge turns clockwise, above the chord";
     }},
    {"Polyline3dClosed", polyline3d, "polyline",
     [](const std::vector<SinkCall>& p) { expectDots(p[0].dots, {{0, 0}, {400, 0}, {400, 300}, {0, 0}}); }},
    {"Ellipse", ellipse, "polyline",
     [](const std::vector<SinkCall>& p) {
       // The loop below looks at vertices only, which a very coarse outline would also satisfy, so
       // a minimum count is asked for first.
       ASSERT_GT(p[0].dots.size(), 16u);
       // Scaled by its half axes the ellipse becomes a unit circle. The tolerance is 2 x 1.75 /
       // 1000 = 0.0035, which is 1.75 dots out of 500.
       for (const POINT& d : p[0].dots)
         EXPECT_NEAR(std::hypot(d.x / 1000.0, d.y / 500.0), 1.0, 2.0 * kSlack / 1000.0) << "within the slack of the minor radius";
     }},
    {"Spline", spline, "polyline",
     [](const std::vector<SinkCall>& p) {
       expectDots({p[0].dots.front(), p[0].dots.back()}, {{0, 0}, {1000, 0}});
       bool throughMiddle = false;
       for (const POINT& d : p[0].dots)
         throughMiddle = throughMiddle || distance(d, 500, 500) <= kSlack + 1.0;
       EXPECT_TRUE(throughMiddle) << "through its fit points";
     }},
    {"Solid2d", quad<OdDbSolid>, "polygon",
     [](const std::vector<SinkCall>& p) { expectDots(p[0].dots, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}); }},
    {"Trace", quad<OdDbTrace>, "polygon",
     [](const std::vector<SinkCall>& p) { expectDots(p[0].dots, {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}}); }},
    // As the view shows it: a wireframe plot draws a 3D face's edges, in
    // one chain round from its last corner.
    {"Face3dTriangle", face, "polyline",
     [](const std::vector<SinkCall>& p) { expectDots(p[0].dots, {{1000, 500}, {0, 0}, {1000, 0}, {1000, 500}}); }},
    {"Point", point, "polyline", [](const std::vector<SinkCall>& p) { expectDots(p[0].dots, {{300, 400}, {300, 400}}); }},
    {"Text", text, "text",
     [](const std::vector<SinkCall>& p) {
       EXPECT_EQ(p[0].text, L"AB");
       expectDots(p[0].dots, {{100, 100}});
       EXPECT_NEAR(p[0].height, 200.0, 1e-9);
       // One advance for each character, in dots: both cells are as wide as the 200 dot height.
       EXPECT_EQ(p[0].advances, (std::vector<double>{200.0, 200.0}));
       EXPECT_TRUE(p[0].direction.isEqualTo(OdGeVector3d::kXAxis));
       EXPECT_TRUE(p[0].up.isEqualTo(OdGeVector3d::kYAxis));
     }},
    {"CentredTurnedText", centredText, "text",
     [](const std::vector<SinkCall>& p) {
       expectDots(p[0].dots, {{500, 300}});  // half of four cells below the centre, running up
       EXPECT_TRUE(p[0].direction.isEqualTo(OdGeVector3d::kYAxis));
       EXPECT_TRUE(p[0].up.isEqualTo(-OdGeVector3d::kXAxis));
     }},
    {"MText", mtext, "text text",
     [](const std::vector<SinkCall>& p) {
       EXPECT_EQ(p[0].text, L"AB");
       EXPECT_EQ(p[1].text, L"C");
       expectDots({p[0].dots[0], p[1].dots[0]}, {{0, 850}, {0, 600}});
     }},
};

class EntityPrimitives : public PlotVectorizerTest, public ::testing::WithParamInterface<EntityCase> {};

TEST_P(EntityPrimitives, DrawnBetweenBracketsAfterTraits) {
  const EntityCase& c = GetParam();
  append(c.make());
  ASSERT_EQ(plot(), eOk);
  // The whole sequence is compared, so a repeated traits call or a stray primitive fails as well
  // as a missing one.
  EXPECT_EQ(sink.sequence(), std::string("begin traits ") + c.primitives + " end");
  std::vector<SinkCall> primitives;
  for (const SinkCall& call : sink.calls)
    if (call.what != "begin" && call.what != "end" && call.what != "traits")
      primitives.push_back(call);
  // The checks index p[0] without looking, so an empty list has to stop the test here.
  ASSERT_FALSE(primitives.empty());
  c.check(primitives);
}

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, EntityPrimitives, ::testing::ValuesIn(kEntityCases),
                         [](const ::testing::TestParamInfo<EntityCase>& info) { return std::string(info.param.name); });

}  // namespace
