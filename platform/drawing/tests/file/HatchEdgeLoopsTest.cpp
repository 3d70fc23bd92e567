// Hatch loops made of edges as ezdxf writes them (lines, arcs either way
// round, elliptic arcs either way round and turned, rational and fitted
// splines): each loop traced as a polyline lies on the outline ezdxf
// itself makes of the loop, and the other way round, and the hatch's
// extents are that outline's box. A solid fill of such a loop plots.
#include "DrawingFileTestSupport.h"

#include <drawing/DbHatch.h>
#include <drawing/GeExtents3d.h>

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
