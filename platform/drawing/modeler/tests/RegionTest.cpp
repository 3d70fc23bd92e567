// Regions from loops of curves: their measures, failures, pieces and files.
#include "ProfileTestSupport.h"

#include <drawing/DbArc.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbText.h>
#include <testing/TaperGeometry.h>

#include <cmath>

namespace {

// Each case passes one loop to createFromCurves and compares the single region with closed-form
// values. Two zeros act as markers: area 0 means "expect π", and perimeter 0 means "do not check
// the perimeter". A new case whose real area is 0 would therefore be compared with π.
TEST(RegionFromCurves, EachKindOfLoopGivesItsArea) {
  const double pi = kPi;
  struct Case {
    const char* name;
    OdRxObjectPtrArray curves;
    double area;
    double perimeter;
  };
  OdDbArcPtr half = OdDbArc::createObject();
  half->setCenter(OdGePoint3d(0, 0, 0));
  // Radius 2 over half a turn gives an area of π·2²/2 = 2π and an arc length of 2π. The closing
  // line from (-2, 0) to (2, 0) adds 4 to the perimeter.
  half->setRadius(2);
  half->setStartAngle(0);
  half->setEndAngle(pi);
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  // The ratio 0.5 makes the minor half axis 3 · 0.5 = 1.5, so the expected area is π·3·1.5 = 4.5π.
  ASSERT_EQ(ellipse->set(OdGePoint3d(5, 5, 0), OdGeVector3d::kZAxis, OdGeVector3d(3, 0, 0), 0.5), eOk);
  const Case cases[] = {
      {"closed polyline", curvesOf({squareOf(10)}), 100, 40},
      {"circle", curvesOf({circleOf(OdGePoint3d(1, 1, 0), 2)}), 4 * pi, 4 * pi},
      {"lines in any order and direction",
       curvesOf({lineOf({0, 0, 0}, {4, 0, 0}), lineOf({0, 3, 0}, {4, 3, 0}), lineOf({0, 0, 0}, {0, 3, 0}),
                 lineOf({4, 3, 0}, {4, 0, 0})}),
       12, 14},
      {"arc closed by a line", curvesOf({half, lineOf({-2, 0, 0}, {2, 0, 0})}), 2 * pi, 2 * pi + 4},
      {"ellipse", curvesOf({ellipse}), pi * 3 * 1.5, ellipsePerimeter(3, 1.5)},
      {"spline loop", curvesOf({splineThrough({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 0}})}), 2, 4 + std::sqrt(8.0)},
      {"bulged polyline", curvesOf({polylineOf({{0, 0}, {2, 0}}, true)}), 0, 0},
  };
  // A polyline of two vertices closed with bulges 1: a full circle of diameter 2.
  OdDbPolylinePtr disc = OdDbPolyline::cast(cases[6].curves[0].get());
  // The array is const, but its curves are held by pointer, so setting the bulges here changes the
  // polyline the loop below will use. Index 6 has to match the position of the bulged case. A
  // bulge is the tangent of a quarter of the arc's angle, so 1 stands for a half circle. Left
  // straight, the two sides would lie on each other and enclose nothing.
  disc->setBulgeAt(0, 1.0);
  disc->setBulgeAt(1, 1.0);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    OdRxObjectPtrArray regions;
    ASSERT_EQ(OdDbRegion::createFromCurves(test.curves, regions), eOk);
    ASSERT_EQ(regions.length(), 1u);
    OdDbRegionPtr region = OdDbRegion::cast(regions[0].get());
    // Only the bulged polyline has area 0 in the table. Its two half circles of radius 1 enclose
    // π.
    const double expected = test.area > 0 ? test.area : pi;
    EXPECT_NEAR(areaOf(*region), expected, 1e-7);
    if (test.perimeter > 0) {
      double perimeter = 0.0;
      ASSERT_EQ(region->getPerimeter(perimeter), eOk);
      EXPECT_NEAR(perimeter, test.perimeter, 1e-7);
    }
    OdGeVector3d normal;
    ASSERT_EQ(region->getNormal(normal), eOk);
    EXPECT_NEAR(normal.z, 1.0, 1e-12) << "a region faces up whichever way its loop runs";
  }
}

// Three closed curves give three regions, in the order of the curves, behind whatever the array
// already held.
TEST(RegionFromCurves, OneRegionPerLoopWithTheFirstCurvesProperties) {
  OdDbCirclePtr first = circleOf(OdGePoint3d(0, 0, 0), 1);
  first->setColorIndex(3);
  OdRxObjectPtrArray regions;
  regions.append(OdDbRegion::createObject());  // kept: results are appended
  ASSERT_EQ(OdDbRegion::createFromCurves(curvesOf({first, circleOf(OdGePoint3d(0, 0, 0), 3), squareOf(1)}), regions),
            eOk);
  // One region was there before the call and three loops were added, so the results start at index
  // 1.
  ASSERT_EQ(regions.length(), 4u);
  EXPECT_NEAR(areaOf(*OdDbRegion::cast(regions[1].get())), kPi, 1e-9);
  // The circle of radius 3 surrounds the one of radius 1, yet its area is the full 9π and not 8π:
  // an inner loop is not cut out as a hole.
  EXPECT_NEAR(areaOf(*OdDbRegion::cast(regions[2].get())), 9 * kPi, 1e-9);
  EXPECT_EQ(OdDbRegion::cast(regions[1].get())->colorIndex(), 3);
}

// Each case has one reason to fail. The open chain stops at (1, 1) without returning to its start,
// the crossing loop meets itself at (1, 1), and the spline has one point lifted to z 5 while the
// others lie at z 0. For the circle of radius 1e200, the squared radius 1e400 is beyond the
// largest double, about 1.8e308.
TEST(RegionFromCurves, RefusalsLeaveTheResultsAlone) {
  OdDbTextPtr text = OdDbText::createObject();
  const struct {
    const char* name;
    OdRxObjectPtrArray curves;
    OdResult expected;
  } cases[] = {
      {"nothing", OdRxObjectPtrArray(), eInvalidInput},
      {"not a curve", curvesOf({text}), eInvalidInput},
      {"open chain", curvesOf({lineOf({0, 0, 0}, {1, 0, 0}), lineOf({1, 0, 0}, {1, 1, 0})}), eInvalidInput},
      {"crossing loop", curvesOf({polylineOf({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true)}), eInvalidInput},
      {"loop off its plane",
       curvesOf({splineThrough({{0, 0, 0}, {10, 0, 0}, {10, 10, 5}, {0, 10, 0}, {0, 0, 0}})}), eNonPlanarEntity},
      // Beyond the range the kernel's arithmetic holds (a drawing may
      // carry such numbers): it crashed on the first, the second's area
      // was no number.
      {"loop far out", curvesOf({circleOf(OdGePoint3d(1e300, 0, 0), 1)}), eInvalidInput},
      {"loop too large", curvesOf({circleOf(OdGePoint3d(0, 0, 0), 1e200)}), eInvalidInput},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdRxObjectPtrArray regions;
    // The entry put in beforehand makes both kinds of damage visible: a refusal that cleared the
    // array would leave 0 entries, and one that appended a partial result would leave 2.
    regions.append(OdDbRegion::createObject());
    EXPECT_EQ(OdDbRegion::createFromCurves(test.curves, regions), test.expected);
    EXPECT_EQ(regions.length(), 1u);
  }
}

// Exploding is checked in both directions: the pieces have the right kind and size, and joined
// again they enclose the same area.
TEST(Region, ExplodesIntoItsBoundaryCurves) {
  OdDbRegionPtr square = regionOf({squareOf(10)});
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(square->explode(pieces), eOk);
  ASSERT_EQ(pieces.length(), 4u);
  double length = 0.0;
  for (const OdRxObjectPtr& piece : pieces) {
    OdDbLinePtr line = OdDbLine::cast(piece.get());
    ASSERT_FALSE(line.isNull());
    // The count alone would also pass with wrong pieces, so the lengths are summed: four sides of
    // 10 make 40.
    length += line->startPoint().distanceTo(line->endPoint());
  }
  EXPECT_NEAR(length, 40, 1e-9);

  // The pieces make the same region again.
  EXPECT_NEAR(areaOf(*regionOf({pieces[0], pieces[1], pieces[2], pieces[3]})), 100, 1e-9);

  OdDbRegionPtr disc = regionOf({circleOf(OdGePoint3d(1, 2, 3), 2)});
  // Emptied so that the count below covers the disc's pieces alone, whether explode appends or
  // replaces.
  pieces.clear();
  ASSERT_EQ(disc->explode(pieces), eOk);
  ASSERT_EQ(pieces.length(), 1u);
  OdDbCirclePtr circle = OdDbCircle::cast(pieces[0].get());
  // A full circle has to come back as one circle, not as arcs, and at its own height of z 3.
  ASSERT_FALSE(circle.isNull());
  EXPECT_NEAR(circle->radius(), 2, 1e-12);
  expectNear(circle->center(), OdGePoint3d(1, 2, 3));
}

TEST(Region, ArcsComeBackAsArcs) {
  OdDbPolylinePtr slot = polylineOf({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, true);
  // Bulge 1 on the side from (4, 0) to (4, 2) turns it into a half circle of diameter 2 about (4,
  // 1). The outline runs counterclockwise, so the arc swells outwards and adds π/2 to the
  // rectangle's 8.
  slot->setBulgeAt(1, 1.0);
  OdDbRegionPtr region = regionOf({slot});
  EXPECT_NEAR(areaOf(*region), 8 + kPi / 2, 1e-9);
  OdRxObjectPtrArray pieces;
  ASSERT_EQ(region->explode(pieces), eOk);
  int arcs = 0;
  for (const OdRxObjectPtr& piece : pieces) {
    // The cast gives null for the straight sides, so only the arc is counted and measured.
    if (OdDbArcPtr arc = OdDbArc::cast(piece.get())) {
      ++arcs;
      EXPECT_NEAR(arc->radius(), 1, 1e-9);
      expectNear(arc->center(), OdGePoint3d(4, 1, 0));
    }
  }
  EXPECT_EQ(arcs, 1);
  EXPECT_NEAR(areaOf(*regionOf({pieces[0], pieces[1], pieces[2], pieces[3]})), 8 + kPi / 2, 1e-9);
}

TEST(Region, MovesAndKeepsItsShape) {
  OdDbRegionPtr region = regionOf({squareOf(2)});
  // A quarter turn about X carries Y onto Z, so the square from 0 to 2 in X and Y ends up in the
  // plane y = 0, spanning X and Z.
  ASSERT_EQ(region->transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kXAxis)), eOk);
  expectNear(extentsOf(*region), OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 2)), 1e-9);
  OdGeVector3d normal;
  ASSERT_EQ(region->getNormal(normal), eOk);
  // The absolute value accepts a normal along either +Y or -Y.
  EXPECT_NEAR(std::fabs(normal.y), 1.0, 1e-12);
  OdGeMatrix3d stretch;
  // Only X is scaled, which the region has to refuse. Had the stretch been applied, the area would
  // have become 8, so the 4 below shows that the shape was left alone.
  stretch(0, 0) = 2.0;
  EXPECT_EQ(region->transformBy(stretch), eCannotScaleNonUniformly);
  EXPECT_NEAR(areaOf(*region), 4, 1e-9);
}

TEST(RegionFiling, DxfAndCopiesKeepTheFace) {
  OdDbRegionPtr region = regionOf({circleOf(OdGePoint3d(5, 0, 0), 1)});
  OdDbDxfMemoryFilerPtr fields = dxfFieldsOf(*region);
  OdDbRegionPtr read = OdDbRegion::createObject();
  ASSERT_EQ(read->dxfInFields(fields), eOk);
  EXPECT_NEAR(areaOf(*read), areaOf(*region), 1e-12);
  // With a tolerance of 0 the extents must survive the filing without losing a digit.
  expectNear(extentsOf(*read), extentsOf(*region), 0.0);

  OdDbRegionPtr copy = OdDbRegion::cast(region->clone());
  ASSERT_FALSE(copy.isNull());
  EXPECT_NEAR(areaOf(*copy), areaOf(*region), 1e-12);
  // Moving the copy shows whether the two share their geometry. If they did, the original's lowest
  // corner would move from (4, -1, 0) to (4, 9, 0).
  ASSERT_EQ(copy->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 10, 0))), eOk);
  expectNear(extentsOf(*region).minPoint(), OdGePoint3d(4, -1, 0));
}

TEST(RegionFiling, ANullRegionFilesAsNull) {
  OdDbRegionPtr empty = OdDbRegion::createObject();
  // The reader starts with a real square, so finding it null afterwards proves that the filed null
  // replaced the old face.
  OdDbRegionPtr read = regionOf({squareOf(1)});
  ASSERT_EQ(read->dxfInFields(dxfFieldsOf(*empty)), eOk);
  EXPECT_TRUE(read->isNull());
  double area = 0.0;
  EXPECT_EQ(read->getArea(area), eInvalidInput);
}

}  // namespace

namespace {

// A w by h rectangle with its corner at the frame's origin, in closed form:
// the moments about the frame's axes w h^3 / 3 and h w^3 / 3, the product
// w^2 h^2 / 4, the principal moments about the centroid w h^3 / 12 and
// h w^3 / 12 along the frame's axes.
TEST(RegionAreaProperties, OfARectangleInClosedForm) {
  // The sides differ so that the two moments cannot be mixed up unnoticed. With w 4 and h 2 the
  // area is 8, the moments about the frame are 10.67 and 42.67, and the product is 16. Taking off
  // area times squared distance, 8·1² and 8·2², leaves the principal moments 2.67 and 10.67.
  const double w = 4.0, h = 2.0;
  OdRxObjectPtrArray regions;
  ASSERT_EQ(OdDbRegion::createFromCurves(curvesOf({polylineOf({{0, 0}, {w, 0}, {w, h}, {0, h}}, true)}), regions),
            eOk);
  OdDbRegionPtr region = OdDbRegion::cast(regions[0].get());
  double perimeter = 0.0, area = 0.0, product = 0.0;
  OdGePoint2d centroid, low, high;
  double moments[2] = {}, principal[2] = {}, radii[2] = {};
  OdGeVector2d axes[2];
  ASSERT_EQ(region->getAreaProp(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, perimeter, area,
                                centroid, moments, product, principal, axes, radii, low, high),
            eOk);
  EXPECT_NEAR(perimeter, 2 * (w + h), 1e-9);
  EXPECT_NEAR(area, w * h, 1e-9);
  EXPECT_TRUE(centroid.isEqualTo(OdGePoint2d(w / 2, h / 2), OdGeTol(1e-9)));
  EXPECT_NEAR(moments[0], w * h * h * h / 3, 1e-9);
  EXPECT_NEAR(moments[1], h * w * w * w / 3, 1e-9);
  EXPECT_NEAR(product, w * w * h * h / 4, 1e-9);
  EXPECT_NEAR(principal[0], w * h * h * h / 12, 1e-9) << "the smaller first";
  EXPECT_NEAR(principal[1], h * w * w * w / 12, 1e-9);
  // The parallel test accepts an axis pointing either way. X comes first because the rectangle is
  // wider than high; a tall one would swap the two axes.
  EXPECT_TRUE(axes[0].isParallelTo(OdGeVector2d::kXAxis));
  EXPECT_TRUE(axes[1].isParallelTo(OdGeVector2d::kYAxis));
  // The radii of gyration belong to the moments about the frame's axes, not to the principal ones:
  // √(10.67 / 8) is about 1.155.
  EXPECT_NEAR(radii[0], std::sqrt(moments[0] / area), 1e-9);
  EXPECT_NEAR(radii[1], std::sqrt(moments[1] / area), 1e-9);
  EXPECT_TRUE(low.isEqualTo(OdGePoint2d(0, 0), OdGeTol(1e-9)));
  EXPECT_TRUE(high.isEqualTo(OdGePoint2d(w, h), OdGeTol(1e-9)));
  // A frame that is not in the region's plane is refused.
  EXPECT_EQ(region->getAreaProp(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, perimeter, area,
                                centroid, moments, product, principal, axes, radii, low, high),
            eInvalidInput);
}

// An ellipse of half axes 5 and 3 about (4, 3), its major axis along X:
// the perimeter by integration (25.52699886...), the area pi a b, the
// central moments pi a b^3 / 4 about X and pi a^3 b / 4 about Y, moved to
// the frame's axes.
TEST(RegionAreaProperties, OfAnEllipseInClosedForm) {
  const double a = 5.0, b = 3.0;
  OdDbRegionPtr region = regionOf({ellipseOf(OdGePoint3d(4, 3, 0), a, b)});
  ASSERT_FALSE(region.isNull());
  double perimeter = 0.0, area = 0.0, product = 0.0;
  OdGePoint2d centroid, low, high;
  double moments[2] = {}, principal[2] = {}, radii[2] = {};
  OdGeVector2d axes[2];
  ASSERT_EQ(region->getAreaProp(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, perimeter, area,
                                centroid, moments, product, principal, axes, radii, low, high),
            eOk);
  const double exact = ellipsePerimeter(a, b);
  // The helper is first held against a fixed number, so an error in it cannot pass as an error in
  // the region, or cancel one.
  EXPECT_NEAR(exact, 25.526998863, 1e-9);
  EXPECT_NEAR(perimeter, exact, 1e-9 * exact);
  double alone = 0.0;
  // The perimeter can be asked for in two ways, and both have to meet the same value.
  ASSERT_EQ(region->getPerimeter(alone), eOk);
  EXPECT_NEAR(alone, exact, 1e-9 * exact);
  const double s = kPi * a * b;
  EXPECT_NEAR(area, s, 1e-9 * s);
  EXPECT_TRUE(centroid.isEqualTo(OdGePoint2d(4, 3), OdGeTol(1e-9)));
  const double aboutX = kPi * a * b * b * b / 4, aboutY = kPi * a * a * a * b / 4;
  // The parallel axis theorem adds area times squared distance: the centre lies 3 above the X axis
  // and 4 from the Y axis, hence 9 and 16. The tolerances here scale with the value, as the
  // moments reach about 1048.
  EXPECT_NEAR(moments[0], aboutX + s * 9, 1e-8 * (aboutX + s * 9));
  EXPECT_NEAR(moments[1], aboutY + s * 16, 1e-8 * (aboutY + s * 16));
  // About its own centre the ellipse has no product of inertia, since its axes run along the
  // frame's. What remains is area · 4 · 3.
  EXPECT_NEAR(product, s * 12, 1e-8 * s * 12);
  EXPECT_NEAR(principal[0], aboutX, 1e-8 * aboutX);
  EXPECT_NEAR(principal[1], aboutY, 1e-8 * aboutY);
  EXPECT_TRUE(low.isEqualTo(OdGePoint2d(-1, 0), OdGeTol(1e-9)));
  EXPECT_TRUE(high.isEqualTo(OdGePoint2d(9, 6), OdGeTol(1e-9)));
}

}  // namespace
