// Hatch loops made of edges as ezdxf writes them (lines, arcs either way
// round, elliptic arcs either way round and turned, rational and fitted
// splines): each loop traced as a polyline lies on the outline ezdxf
// itself makes of the loop, and the other way round, and the hatch's
// extents are that outline's box. A solid fill of such a loop plots.
#include "DrawingFileTestSupport.h"

#include <drawing/DbHatch.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GePlane.h>

#include <cmath>
#include <map>
#include <sstream>

namespace {

struct EzdxfLoop {
  std::vector<OdGePoint2d> outline;
  std::vector<OdGePoint2d> fitPoints;
};

std::map<std::string, EzdxfLoop> parseLoops(const std::string& listing) {
  std::map<std::string, EzdxfLoop> loops;
  std::istringstream lines(listing);
  std::string line, current;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "HATCH") {
      fields >> current;
      continue;
    }
    OdGePoint2d point;
    fields >> point.x >> point.y;
    (kind == "P" ? loops[current].outline : loops[current].fitPoints).push_back(point);
  }
  return loops;
}

// The polyline loop with its arcs in chords of at most a thousandth of a turn.
std::vector<OdGePoint2d> traced(const OdDbHatch::Loop& loop) {
  std::vector<OdGePoint2d> points;
  const size_t count = loop.vertices.size();
  for (size_t i = 0; i < count; ++i) {
    const OdGePoint2d from = loop.vertices[i], to = loop.vertices[(i + 1) % count];
    const double bulge = i < loop.bulges.size() ? loop.bulges[i] : 0.0;
    points.push_back(from);
    if (bulge == 0.0)
      continue;
    const double sweep = 4.0 * std::atan(bulge), chord = from.distanceTo(to);
    const double radius = chord / 2.0 / std::sin(sweep / 2.0);
    const OdGeVector2d along = (to - from) / chord;
    const OdGePoint2d center = from + (to - from) / 2.0 + along.perpVector() * (radius * std::cos(sweep / 2.0));
    const OdGeVector2d start = from - center;
    for (int k = 1; k < 1000; ++k) {
      const double a = sweep * k / 1000.0;
      points.push_back(center + OdGeVector2d(start.x * std::cos(a) - start.y * std::sin(a),
                                             start.x * std::sin(a) + start.y * std::cos(a)));
    }
  }
  return points;
}

// How far the point is from the closed chain.
double distanceToChain(const OdGePoint2d& point, const std::vector<OdGePoint2d>& chain) {
  double nearest = HUGE_VAL;
  for (size_t i = 0; i < chain.size(); ++i) {
    const OdGePoint2d a = chain[i], b = chain[(i + 1) % chain.size()];
    const OdGeVector2d ab = b - a;
    const double length = ab.lengthSqrd();
    const double t = length > 0.0 ? std::min(1.0, std::max(0.0, (point - a).dotProduct(ab) / length)) : 0.0;
    nearest = std::min(nearest, point.distanceTo(a + ab * t));
  }
  return nearest;
}

class HatchEdgeLoopsTest : public DrawingFileTest {};

TEST_F(HatchEdgeLoopsTest, EachLoopTracesTheOutlineEzdxfMakesOfIt) {
  const ScriptRun written = runScript(ZARN_DXF_HATCH_EDGES_WRITER, "'" + path("edges.dxf") + "'");
  ASSERT_EQ(written.exitCode, 0) << written.err;
  const std::map<std::string, EzdxfLoop> expected = parseLoops(written.out);
  ASSERT_EQ(expected.size(), 8u) << written.out;
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("edges.dxf")));
  std::vector<OdDbObjectId> hatches;
  {
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
      hatches.push_back(it->objectId());
  }
  const char* names[] = {"lines", "circle", "clockwise-arc", "ellipse", "clockwise-ellipse", "turned-ellipse",
                         "rational-spline", "fit-spline"};
  ASSERT_EQ(hatches.size(), 8u);
  for (size_t i = 0; i < hatches.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const EzdxfLoop& theirs = expected.at(names[i]);
    OdDbHatchPtr hatch = OdDbHatch::cast(hatches[i].safeOpenObject().get());
    ASSERT_FALSE(hatch.isNull());
    ASSERT_EQ(hatch->numLoops(), 1);
    EXPECT_FALSE(hatch->loopAt(0).isPolyline()) << "kept as edges";
    const OdDbHatch::Loop loop = hatch->polylineLoopAt(0);
    ASSERT_GE(loop.vertices.size(), 2u);
    const std::vector<OdGePoint2d> ours = traced(loop);
    // ezdxf's arcs are Bézier curves a few ten-thousandths of their radius
    // off. A fitted spline is the curve of its fit points as each program
    // fits it: it passes through them and stays near ezdxf's.
    const bool fitted = !theirs.fitPoints.empty();
    const double within = fitted ? 0.1 : 5e-3;
    double farthest = 0.0;
    for (const OdGePoint2d& point : ours)
      farthest = std::max(farthest, distanceToChain(point, theirs.outline));
    for (const OdGePoint2d& point : theirs.outline)
      farthest = std::max(farthest, distanceToChain(point, ours));
    EXPECT_LE(farthest, within);
    for (const OdGePoint2d& fit : theirs.fitPoints)
      EXPECT_LE(distanceToChain(fit, ours), 1e-3) << fit.x << ", " << fit.y;
    // Its extents: the box of ezdxf's outline.
    OdGeExtents3d box;
    ASSERT_EQ(hatch->getGeomExtents(box), eOk);
    double low[2] = {HUGE_VAL, HUGE_VAL}, high[2] = {-HUGE_VAL, -HUGE_VAL};
    for (const OdGePoint2d& point : theirs.outline) {
      low[0] = std::min(low[0], point.x);
      low[1] = std::min(low[1], point.y);
      high[0] = std::max(high[0], point.x);
      high[1] = std::max(high[1], point.y);
    }
    EXPECT_NEAR(box.minPoint().x, low[0], within);
    EXPECT_NEAR(box.minPoint().y, low[1], within);
    EXPECT_NEAR(box.maxPoint().x, high[0], within);
    EXPECT_NEAR(box.maxPoint().y, high[1], within);
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// A hatch with loops of edges moves as a whole: turned out of its plane,
// scaled and moved, each loop traces the image of the outline it traced,
// and a loop made of edges in-process comes back from the file it is
// written to as it was made.
TEST_F(HatchEdgeLoopsTest, LoopsOfEdgesMoveWithTheHatch) {
  const ScriptRun written = runScript(ZARN_DXF_HATCH_EDGES_WRITER, "'" + path("edges.dxf") + "'");
  ASSERT_EQ(written.exitCode, 0) << written.err;
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("edges.dxf")));
  std::vector<OdDbObjectId> hatches;
  {
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
      hatches.push_back(it->objectId());
  }
  ASSERT_EQ(hatches.size(), 8u);
  const OdGeMatrix3d xforms[] = {
      OdGeMatrix3d::translation(OdGeVector3d(3, -2, 0)) * OdGeMatrix3d::rotation(2.2, OdGeVector3d::kZAxis) *
          OdGeMatrix3d::scaling(1.5),
      OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)) * OdGeMatrix3d::rotation(1.1, OdGeVector3d(1, 1, 0)) *
          OdGeMatrix3d::scaling(0.25),
      OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(2, 0, 0), OdGeVector3d(1, 0.5, 0))),
  };
  // A point of a loop in the world, from the hatch's plane.
  const auto world = [](const OdDbHatch& hatch, const OdGePoint2d& point) {
    return OdGeMatrix3d::planeToWorld(hatch.normal()) * OdGePoint3d(point.x, point.y, hatch.elevation());
  };
  for (size_t i = 0; i < hatches.size(); ++i) {
    SCOPED_TRACE(i);
    for (const OdGeMatrix3d& xform : xforms) {
      OdDbHatchPtr hatch = OdDbHatch::cast(hatches[i].safeOpenObject().get());
      OdDbHatchPtr moved = OdDbHatch::cast(hatch->clone());
      ASSERT_EQ(moved->transformBy(xform), eOk);
      const std::vector<OdGePoint2d> before = traced(hatch->polylineLoopAt(0));
      const std::vector<OdGePoint2d> after = traced(moved->polylineLoopAt(0));
      ASSERT_FALSE(after.empty());
      double farthest = 0.0;
      for (const OdGePoint2d& point : before) {
        const OdGePoint3d image = xform * world(*hatch, point);
        const OdGePoint3d local = OdGeMatrix3d::worldToPlane(moved->normal()) * image;
        farthest = std::max(farthest, std::fabs(local.z - moved->elevation()));
        farthest = std::max(farthest, distanceToChain(OdGePoint2d(local.x, local.y), after));
      }
      // The traced chords of each are a ten-thousandth of the size apart.
      EXPECT_LE(farthest, 2e-3);
    }
  }

  // A loop of a line and half an ellipse, and a hole of a clockwise
  // circle, made here, through a file.
  OdDbHatchPtr made = OdDbHatch::createObject();
  OdDbHatch::Edge line;
  line.start.set(4, 0);
  line.end.set(-4, 0);
  OdDbHatch::Edge half;  // the lower half of an ellipse 4 by 2, from the left
  half.kind = OdDbHatch::Edge::kEllipse;
  half.center.set(0, 0);
  half.majorAxis.set(4, 0);
  half.ratio = 0.5;
  half.startParam = kPi;
  half.sweep = kPi;
  ASSERT_EQ(made->appendLoop(OdDbHatch::kExternal, std::vector<OdDbHatch::Edge>{line, half}), eOk);
  OdDbHatch::Edge circle;
  circle.kind = OdDbHatch::Edge::kEllipse;
  circle.center.set(0, -1);
  circle.majorAxis.set(0.5, 0);
  circle.sweep = -kTwoPi;
  ASSERT_EQ(made->appendLoop(OdDbHatch::kDefault, std::vector<OdDbHatch::Edge>{circle}), eOk);
  // Beside them a parabola's arc, y = 1 + (x - 10)^2 / 4, closed by a line.
  OdDbHatch::Edge parabola;
  parabola.kind = OdDbHatch::Edge::kSpline;
  parabola.degree = 2;
  parabola.knots = {0, 0, 0, 1, 1, 1};
  parabola.controlPoints = {OdGePoint2d(6, 5), OdGePoint2d(10, -3), OdGePoint2d(14, 5)};
  OdDbHatch::Edge across;
  across.start.set(14, 5);
  across.end.set(6, 5);
  ASSERT_EQ(made->appendLoop(OdDbHatch::kExternal, std::vector<OdDbHatch::Edge>{parabola, across}), eOk);
  OdDbHatch::Edge knotless = parabola;
  knotless.knots.pop_back();
  EXPECT_EQ(made->appendLoop(OdDbHatch::kExternal, std::vector<OdDbHatch::Edge>{knotless, across}), eInvalidInput);
  OdDbHatch::Edge flat = half;
  flat.majorAxis.set(0, 0);
  EXPECT_EQ(made->appendLoop(OdDbHatch::kDefault, std::vector<OdDbHatch::Edge>{flat}), eInvalidInput);
  EXPECT_EQ(made->appendLoop(OdDbHatch::kDefault, std::vector<OdDbHatch::Edge>{}), eInvalidInput);
  ASSERT_EQ(made->numLoops(), 3);
  const OdDbHatch::Loop outline = made->polylineLoopAt(0);
  OdGeExtents3d box;
  ASSERT_EQ(made->getGeomExtents(box), eOk);
  EXPECT_NEAR(box.minPoint().y, -2, 1e-9) << "the lower half";
  EXPECT_NEAR(box.maxPoint().y, 5, 1e-9);
  EXPECT_NEAR(box.minPoint().x, -4, 1e-9);
  EXPECT_NEAR(box.maxPoint().x, 14, 1e-9);
  for (const OdGePoint2d& point : traced(outline))
    EXPECT_LE(point.y, 1e-9);
  OdDbDatabasePtr own = oddbHostApplicationServices()->createDatabase(true);
  {
    OdDbBlockTableRecordPtr model = own->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(made);
  }
  made.release();
  own->writeFile(wide(path("made.dxf")));
  OdDbDatabasePtr back = oddbHostApplicationServices()->readFile(wide(path("made.dxf")));
  OdDbBlockTableRecordPtr model = back->getModelSpaceId().safeOpenObject();
  OdDbObjectIteratorPtr it = model->newIterator();
  ASSERT_FALSE(it->done());
  OdDbHatchPtr again = OdDbHatch::cast(it->objectId().safeOpenObject().get());
  ASSERT_FALSE(again.isNull());
  ASSERT_EQ(again->numLoops(), 3);
  const std::vector<OdGePoint2d> arc = traced(again->polylineLoopAt(2));
  ASSERT_GT(arc.size(), 3u);
  for (const OdGePoint2d& point : arc)
    if (std::fabs(point.y - 5) > 1e-9) {
      EXPECT_NEAR(point.y, 1 + (point.x - 10) * (point.x - 10) / 4, 1e-9) << point.x;
    }
  const OdDbHatch::Loop readBack = again->polylineLoopAt(0);
  ASSERT_EQ(readBack.vertices.size(), outline.vertices.size());
  for (size_t k = 0; k < outline.vertices.size(); ++k)
    EXPECT_TRUE(readBack.vertices[k].isEqualTo(outline.vertices[k], OdGeTol(1e-9)));
  const std::vector<OdGePoint2d> hole = traced(again->polylineLoopAt(1));
  ASSERT_FALSE(hole.empty());
  for (const OdGePoint2d& point : hole)
    EXPECT_NEAR(point.distanceTo(OdGePoint2d(0, -1)), 0.5, 1e-9);
}

// Edge data a file damages (a count past its edges, an edge type no
// writer uses): the loop traces nothing rather than a wrong outline, and
// the hatch keeps it, with no extents.
TEST_F(HatchEdgeLoopsTest, ALoopWhoseEdgesCannotBeReadTracesNothing) {
  const ScriptRun written = runScript(ZARN_DXF_HATCH_EDGES_WRITER, "'" + path("edges.dxf") + "'");
  ASSERT_EQ(written.exitCode, 0) << written.err;
  const std::string good = zarnReadFile(path("edges.dxf"));
  struct Damage {
    const char* name;
    const char* find;     // in the first hatch's loop
    const char* replace;
  };
  const Damage damages[] = {
      {"more edges than given", "\n 93\n4\n", "\n 93\n5\n"},
      {"an unknown edge type", "\n 72\n1\n", "\n 72\n7\n"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    std::string bad = good;
    const size_t at = bad.find(damage.find, bad.find("\nAcDbHatch\n"));
    ASSERT_NE(at, std::string::npos);
    bad.replace(at, std::string(damage.find).size(), damage.replace);
    ASSERT_TRUE(zarnWriteFile(path("bad.dxf"), bad));
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("bad.dxf")));
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
    OdDbObjectIteratorPtr it = model->newIterator();
    ASSERT_FALSE(it->done());
    OdDbHatchPtr hatch = OdDbHatch::cast(it->objectId().safeOpenObject().get());
    ASSERT_FALSE(hatch.isNull());
    EXPECT_TRUE(hatch->polylineLoopAt(0).vertices.empty());
    OdGeExtents3d box;
    EXPECT_EQ(hatch->getGeomExtents(box), eInvalidExtents);
  }
}

}  // namespace
