// The parts the edge commands stand on: edge geometry records, paths,
// face normals and the vertex centroid.
#include <sculptor/edges/EdgeGeometryRecords.h>
#include <sculptor/edges/EdgeRoutines.h>

#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbSpline.h>
#include <drawing/DbText.h>
#include <drawing/DbVertex.h>
#include <drawing/GeAngle.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Record = std::unique_ptr<CJwSimpleGraphBase>;

// The type that createSimpleGraph reports is dropped here, since these tests tell the curves apart
// themselves. The unique_ptr takes over the raw record. Callers pass a temporary smart pointer as
// the entity, so the record is compared and read after that pointer is gone.
Record recordOf(const OdDbEntityPtr& entity) {
  int type = 8;
  return Record(createSimpleGraph(entity.get(), type));
}

OdDbEntityPtr line(OdGePoint3d a, OdGePoint3d b) {
  OdDbLinePtr made = OdDbLine::createObject();
  made->setStartPoint(a);
  made->setEndPoint(b);
  return made;
}

// The centre is not set, so it stays at the origin. The angles are measured in the plane that the
// normal fixes, so the same pair of angles means another arc once the normal is turned round.
OdDbEntityPtr arc(const OdGeVector3d& normal, double start, double end) {
  OdDbArcPtr made = OdDbArc::createObject();
  made->setNormal(normal);
  made->setRadius(2);
  made->setStartAngle(start);
  made->setEndAngle(end);
  return made;
}

OdDbEntityPtr polyline(const std::vector<OdGePoint3d>& points) {
  OdDb3dPolylinePtr made = OdDb3dPolyline::createObject();
  for (const OdGePoint3d& p : points) made->appendVertex(new OdDb3dPolylineVertex(p));
  return made;
}

OdDbEntityPtr circle(const OdGeVector3d& normal) {
  OdDbCirclePtr made = OdDbCircle::createObject();
  made->setNormal(normal);
  made->setRadius(3);
  return made;
}

// Builds a clamped cubic, so it takes at least 4 control points and needs controlPoints + 4 knots.
// Four points give the knots 0 0 0 0 1 1 1 1; five give 0 0 0 0 0.5 1 1 1 1. The weights stay
// empty because the curve is not rational.
OdDbEntityPtr spline(int controlPoints) {
  OdGePoint3dArray points;
  for (int i = 0; i < controlPoints; ++i) points.append(OdGePoint3d(i, i % 2, 0));
  OdDbSplinePtr made = OdDbSpline::createObject();
  OdGeDoubleArray knots, weights;
  for (int i = 0; i < controlPoints + 4; ++i) knots.append(i < 4 ? 0 : (i >= controlPoints ? 1 : 0.5));
  made->setNurbsData(3, false, false, false, points, knots, weights, 0.0, 0.0);
  return made;
}

// Equality is derived from the ordering alone: neither record sorts before the other. Both
// pointers are dereferenced, so null records have to be ruled out first.
bool equivalent(const Record& a, const Record& b) { return !a->isLessThan(b.get()) && !b->isLessThan(a.get()); }

// The entities are given as functions, so they are created when a test runs and not while the
// static table is being initialised.
struct RecordCase {
  const char* name;
  OdDbEntityPtr (*first)();
  OdDbEntityPtr (*second)();
  int order;   // -1 first less, 0 equivalent, 1 first greater
};

// OppositeArcs is one quarter circle described twice. By the arbitrary axis rule a normal of -Z
// points the local x axis along world -X, so the angles 90 to 180 degrees run from (0,2,0) to
// (2,0,0), the first arc backwards. The other cases of order 0 likewise reverse a direction or
// shift the ends by 1e-11; those of order -1 differ in length, plane or number of points.
const RecordCase kRecordCases[] = {
    {"ReversedLine", [] { return line({0, 0, 0}, {1, 0, 0}); }, [] { return line({1, 0, 0}, {0, 0, 0}); }, 0},
    {"LineWithinTolerance", [] { return line({0, 0, 0}, {1, 0, 0}); },
     [] { return line({1e-11, 0, 0}, {1 + 1e-11, 0, 0}); }, 0},
    {"ShorterLine", [] { return line({0, 0, 0}, {1, 0, 0}); }, [] { return line({0, 0, 0}, {2, 0, 0}); }, -1},
    {"OppositeArcs", [] { return arc(OdGeVector3d::kZAxis, 0, kHalfPi); },
     [] { return arc(-OdGeVector3d::kZAxis, kHalfPi, kPi); }, 0},
    {"CirclesInOtherPlanes", [] { return circle(OdGeVector3d::kZAxis); }, [] { return circle(OdGeVector3d::kXAxis); },
     -1},
    {"ReversedCircle", [] { return circle(OdGeVector3d::kZAxis); }, [] { return circle(-OdGeVector3d::kZAxis); }, 0},
    {"ReversedPolyline", [] { return polyline({{0, 0, 0}, {1, 0, 0}}); },
     [] { return polyline({{1, 0, 0}, {0, 0, 0}}); }, 0},
    {"ShorterPolyline", [] { return polyline({{0, 0, 0}, {1, 0, 0}}); },
     [] { return polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}); }, -1},
    {"FewerControlPoints", [] { return spline(4); }, [] { return spline(5); }, -1},
};

class EdgeRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(EdgeRecords, CompareWithinTolerance) {
  const Record a = recordOf(GetParam().first()), b = recordOf(GetParam().second());
  // Stops the test before the comparisons below dereference a missing record.
  ASSERT_TRUE(a && b);
  switch (GetParam().order) {
    case 0: EXPECT_TRUE(equivalent(a, b)); break;
    case -1: EXPECT_TRUE(a->isLessThan(b.get())); EXPECT_FALSE(b->isLessThan(a.get())); break;
    default: EXPECT_TRUE(b->isLessThan(a.get())); break;
  }
}

// The case names become part of the test names, so each has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Edges, EdgeRecords, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The type argument is written through a reference: it keeps its 8 when no record is made and
// becomes 1 for a line. A lightweight polyline gets no record, unlike the 3D polyline in the table
// above.
TEST(EdgeRecordKinds, OnlyEdgeCurvesHaveRecords) {
  int type = 8;
  OdDbPolylinePtr light = OdDbPolyline::createObject();
  EXPECT_EQ(createSimpleGraph(light.get(), type), nullptr);
  OdDbTextPtr text = OdDbText::createObject();
  EXPECT_EQ(createSimpleGraph(text.get(), type), nullptr);
  EXPECT_EQ(type, 8);
  Record made(createSimpleGraph(line({0, 0, 0}, {1, 0, 0}).get(), type));
  EXPECT_EQ(type, 1);
  const Record lineRecord = recordOf(line({0, 0, 0}, {1, 0, 0}));
  const Record circleRecord = recordOf(circle(OdGeVector3d::kZAxis));
  // Neither record is less, which by the ordering alone looks like equivalence. Code that sorts
  // records has to separate the kinds before it compares them.
  EXPECT_FALSE(lineRecord->isLessThan(circleRecord.get())) << "records of other kinds do not compare";
  EXPECT_FALSE(circleRecord->isLessThan(lineRecord.get()));
  EXPECT_FALSE(lineRecord->isLessThan(nullptr));
}

TEST(EdgeRecordKinds, CharacteristicPoints) {
  TolerantPointSet points;
  recordOf(line({0, 0, 0}, {1, 0, 0}))->addVertices(points);
  recordOf(line({1 + 1e-11, 0, 0}, {1, 1, 0}))->addVertices(points);
  recordOf(arc(OdGeVector3d::kZAxis, 0, kHalfPi))->addVertices(points);   // start (2,0,0) and centre (0,0,0)
  recordOf(circle(OdGeVector3d::kZAxis))->addVertices(points);            // centre again
  // The first line gives two points. The second starts within tolerance of (1,0,0) and adds
  // (1,1,0); the arc adds (2,0,0), while its centre and the circle's fall on the origin. That
  // makes 2 + 1 + 1 + 0 = 4.
  EXPECT_EQ(points.size(), 4u);
}

TEST(EdgePaths, OrderAndMarkers) {
  // Index and type pull in opposite directions here: an edge sorts after a face of the same index,
  // so edge2 can come before face3 only if the index is compared first.
  const OdDbFullSubentPath face3(OdDb::kFaceSubentType, 3), edge3(OdDb::kEdgeSubentType, 3),
      edge2(OdDb::kEdgeSubentType, 2);
  edges::SubentPathLess less;
  EXPECT_TRUE(less(edge2, face3)) << "the index first";
  EXPECT_TRUE(less(face3, edge3)) << "then the type";
  EXPECT_FALSE(less(edge3, edge3));
  // Markers of edges are 4 * index + 2, so 2, 6 and 10 stand for the indexes 0, 1 and 2, and the
  // two functions are inverses on them.
  for (long marker : {2L, 6L, 10L}) EXPECT_EQ(edges::edgeIndexOfMarker(marker), (marker - 2) / 4);
  EXPECT_EQ(edges::edgeIndexOfMarker(6), 1);
  EXPECT_EQ(edges::edgeMarkerOfIndex(2), 10);
  edges::TolerantVectorLess vectors;
  // A difference of 1e-11 counts as equal and one of 1e-9 does not, so the tolerance lies between
  // them.
  EXPECT_FALSE(vectors(OdGeVector3d(0, 0, 1), OdGeVector3d(1e-11, 0, 1)));
  EXPECT_TRUE(vectors(OdGeVector3d(0, 0, 1), OdGeVector3d(1e-9, 0, 1)));
}

}  // namespace
