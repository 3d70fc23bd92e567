// Hatches, meshes, lines without end and blocks that hold themselves.
#include "PlotVectorizerTestSupport.h"
#include "plot/PlotDrawContext.h"

#include <drawing/DbBlockReference.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbFace.h>
#include <drawing/DbHatch.h>
#include <drawing/DbMline.h>
#include <drawing/DbMlineStyle.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbRay.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbViewportTable.h>
#include <drawing/DbVisualStyle.h>
#include <drawing/DbXline.h>
#include <drawing/GeAngle.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Twice the signed area of the dots between two indices (inclusive), closed.
double twiceArea(const std::vector<POINT>& dots, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i <= to; ++i) {
    const POINT& a = dots[i];
    const POINT& b = dots[i == to ? from : i + 1];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return sum;
}

TEST_F(PlotVectorizerTest, ASolidHatchIsOneOutlineWithItsHoleTurnedTheOtherWay) {
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setSolidFill(true);
  // The hole first and clockwise as given; the outer square counter-clockwise.
  ASSERT_EQ(hatch->appendLoop(OdDbHatch::kPolyline, {{4, 4}, {6, 4}, {6, 6}, {4, 6}}, {}), eOk);
  ASSERT_EQ(hatch->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {}),
            eOk);
  append(hatch);
  ASSERT_EQ(plot(), eOk);
  EXPECT_EQ(sink.sequence(), "begin traits polygon end");
  const std::vector<POINT> dots = sink.callsOf("polygon")[0].dots;
  // Outer loop (4 corners and its start again), hole (the same), back to the start.
  ASSERT_EQ(dots.size(), 11u);
  EXPECT_GT(twiceArea(dots, 0, 3), 0.0) << "the outermost loop counter-clockwise";
  EXPECT_LT(twiceArea(dots, 5, 8), 0.0) << "the hole clockwise";
  EXPECT_EQ(dots[10].x, dots[0].x) << "back to the start";
  EXPECT_EQ(dots[10].y, dots[0].y);
}

// A circle kept as a polyline loop of two vertices, each bulged a half
// turn (as writers keep a round boundary), fills its disc.
TEST_F(PlotVectorizerTest, ASolidHatchOfTwoBulgedVerticesFillsItsCircle) {
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setSolidFill(true);
  ASSERT_EQ(hatch->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, {{0, 0}, {2, 0}}, {1.0, 1.0}), eOk);
  append(hatch);
  ASSERT_EQ(plot(), eOk);
  ASSERT_EQ(sink.sequence(), "begin traits polygon end");
  const std::vector<POINT> dots = sink.callsOf("polygon")[0].dots;
  ASSERT_GE(dots.size(), 8u);
  for (const POINT& dot : dots)
    EXPECT_NEAR(distance(dot, 100, 0), 100.0, 1.5) << "on the circle about 1,0";
  EXPECT_NEAR(std::fabs(twiceArea(dots, 0, dots.size() - 1)) / 2.0, kPi * 100 * 100, 0.01 * kPi * 100 * 100);
}

TEST_F(PlotVectorizerTest, APatternHatchDrawsItsLines) {
  append(hatchOfLines());
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  ASSERT_GE(lines.size(), 8u);
  for (const SinkCall& line : lines) {
    ASSERT_EQ(line.dots.size(), 2u);
    EXPECT_EQ(line.dots[0].y, line.dots[1].y) << "horizontal";
    EXPECT_GE(std::min(line.dots[0].x, line.dots[1].x), 0);
    EXPECT_LE(std::max(line.dots[0].x, line.dots[1].x), 1000);
  }
}

TEST_F(PlotVectorizerTest, MeshesAreShellsWhereThePlotShades) {
  params.shadePlotMode = 3;  // rendered
  // Built outside the drawing: the meshes keep their vertices and add them with themselves.
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
  {
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 1)})
      mesh->appendVertex(new OdDbPolyFaceMeshVertex(p));
    OdDbFaceRecord* record = new OdDbFaceRecord();
    record->setVertexAt(0, 1);
    record->setVertexAt(1, 2);
    record->setVertexAt(2, 3);
    record->makeEdgeInvisibleAt(2);  // a hidden edge still bounds the face
    mesh->appendFaceRecord(record);
  }
  append(mesh);
  OdDbPolygonMeshPtr grid = OdDbPolygonMesh::createObject();
  ASSERT_EQ(grid->setMSize(2), eOk);
  ASSERT_EQ(grid->setNSize(3), eOk);
  for (int m = 0; m < 2; ++m)
    for (int n = 0; n < 3; ++n)
      grid->appendVertex(new OdDbPolygonMeshVertex(OdGePoint3d(n, m, 0)));
  append(grid);
  ASSERT_EQ(plot(), eOk);
  // Each face a shape of its own, holding its own corners.
  EXPECT_EQ(sink.sequence(), "begin traits shell end begin traits shell shell end");
  const std::vector<SinkCall> shells = sink.callsOf("shell");
  ASSERT_EQ(shells.size(), 3u);
  EXPECT_EQ(shells[0].dots.size(), 3u);
  EXPECT_EQ(shells[0].id, 4) << "one face of three corners";
  for (int quad : {1, 2}) {
    EXPECT_EQ(shells[quad].dots.size(), 4u);
    EXPECT_EQ(shells[quad].id, 5) << "a quadrilateral";
  }
  EXPECT_EQ(shells[2].dots[2].x, 200);
  EXPECT_EQ(shells[2].dots[2].y, 100);
}

// Each straight piece of the polylines drawn, its ends in order; a piece
// drawn twice counts twice.
using DrawnEdge = std::pair<std::pair<LONG, LONG>, std::pair<LONG, LONG>>;
DrawnEdge drawnEdge(LONG x1, LONG y1, LONG x2, LONG y2) {
  const std::pair<LONG, LONG> a(x1, y1), b(x2, y2);
  return a < b ? DrawnEdge(a, b) : DrawnEdge(b, a);
}
std::multiset<DrawnEdge> edgesDrawn(const RecordingSink& sink) {
  std::multiset<DrawnEdge> edges;
  for (const SinkCall& line : sink.callsOf("polyline"))
    for (size_t i = 1; i < line.dots.size(); ++i)
      edges.insert(drawnEdge(line.dots[i - 1].x, line.dots[i - 1].y, line.dots[i].x, line.dots[i].y));
  return edges;
}

// A plot that does not shade (as displayed in the 2D wireframe a new
// drawing shows) draws meshes and 3D faces as their edges: an edge a face
// hides stays out, one two faces share is drawn once, nothing is filled.
TEST_F(PlotVectorizerTest, InAWireframePlotMeshesAndFacesAreTheirShownEdges) {
  using Edge = DrawnEdge;
  const auto edge = drawnEdge;
  // Two triangles sharing the edge from (1,0) to (1,1); the first hides
  // its edge from its third corner back to its first.
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 1, 0)})
    mesh->appendVertex(new OdDbPolyFaceMeshVertex(p));
  for (const std::vector<OdInt16>& corners : {std::vector<OdInt16>{1, 2, 3}, std::vector<OdInt16>{2, 4, 3}}) {
    OdDbFaceRecord* record = new OdDbFaceRecord();
    for (OdUInt16 i = 0; i < corners.size(); ++i)
      ASSERT_EQ(record->setVertexAt(i, corners[i]), eOk);
    if (corners[0] == 1)
      record->makeEdgeInvisibleAt(2);
    mesh->appendFaceRecord(record);
  }
  append(mesh);
  // A grid of two rows of three vertices: seven edges, each once.
  OdDbPolygonMeshPtr grid = OdDbPolygonMesh::createObject();
  ASSERT_EQ(grid->setMSize(2), eOk);
  ASSERT_EQ(grid->setNSize(3), eOk);
  for (int m = 0; m < 2; ++m)
    for (int n = 0; n < 3; ++n)
      grid->appendVertex(new OdDbPolygonMeshVertex(OdGePoint3d(n, m + 3, 0)));
  append(grid);
  // A quadrilateral 3D face whose second edge is hidden: the other three
  // in one chain.
  OdDbFacePtr face = OdDbFace::createObject();
  const OdGePoint3d corners[4] = {{5, 0, 0}, {6, 0, 0}, {6, 1, 0}, {5, 1, 0}};
  for (OdUInt16 i = 0; i < 4; ++i)
    face->setVertexAt(i, corners[i]);
  face->makeEdgeInvisibleAt(1);
  append(face);
  ASSERT_EQ(plot(), eOk);

  EXPECT_EQ(sink.callsOf("shell").size() + sink.callsOf("polygon").size(), 0u) << "nothing filled";
  const std::multiset<Edge> expected{
      // the polyface mesh
      edge(0, 0, 100, 0), edge(100, 0, 100, 100), edge(100, 0, 200, 100), edge(200, 100, 100, 100),
      // the grid
      edge(0, 300, 100, 300), edge(100, 300, 200, 300), edge(0, 400, 100, 400), edge(100, 400, 200, 400),
      edge(0, 300, 0, 400), edge(100, 300, 100, 400), edge(200, 300, 200, 400),
      // the 3D face
      edge(600, 100, 500, 100), edge(500, 100, 500, 0), edge(500, 0, 600, 0)};
  EXPECT_EQ(edgesDrawn(sink), expected);
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  ASSERT_FALSE(lines.empty());
  const std::vector<POINT> chain{{600, 100}, {500, 100}, {500, 0}, {600, 0}};
  ASSERT_EQ(lines.back().dots.size(), chain.size());
  for (size_t i = 0; i < chain.size(); ++i)
    EXPECT_TRUE(lines.back().dots[i].x == chain[i].x && lines.back().dots[i].y == chain[i].y) << "corner " << i;
}

// A cube mesh smoothed to each level 0 to 4 plots as the display draws
// it: four times the faces at each level, 6 x 4^level filled where the plot
// shades, and their 12 x 4^level edges, each once, where it does not.
TEST_F(PlotVectorizerTest, ASmoothedMeshPlotsFourTimesTheFacesAtEachLevel) {
  OdDbViewportTableRecordPtr active = db->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
  active->setViewDirection(OdGeVector3d(1, -2, 3));  // no edge seen end on
  active.release();
  for (int level = 0; level <= 4; ++level) {
    SCOPED_TRACE(level);
    OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
    ASSERT_EQ(mesh->setBox(4, 4, 4, 1, 1, 1, level), eOk);
    const OdDbObjectId id = append(mesh);
    mesh.release();
    const size_t faces = 6u << (2 * level);
    sink.calls.clear();
    params.shadePlotMode = 3;  // rendered
    ASSERT_EQ(plot(), eOk);
    size_t filled = 0;
    for (const SinkCall& shell : sink.callsOf("shell"))
      for (size_t at = 0; at < shell.faces.size(); at += std::abs(shell.faces[at]) + 1)
        ++filled;
    EXPECT_EQ(filled, faces);
    sink.calls.clear();
    params.shadePlotMode = 1;  // wireframe
    ASSERT_EQ(plot(), eOk);
    size_t segments = 0;
    for (const SinkCall& line : sink.callsOf("polyline"))
      segments += line.dots.size() - 1;
    EXPECT_EQ(segments, 2 * faces);
    OdDbEntityPtr erased = id.safeOpenObject(OdDb::kForWrite);
    erased->erase();
  }
}

struct ShadeCase {
  const char* label;
  OdInt32 shadePlot;       // of the plot settings
  const wchar_t* shown;    // the visual style the active viewport shows; null for none
  const wchar_t* named;    // the settings' visual style; null for none
  bool filled;
  bool hidesLines = false;  // the face and the mesh plot their seen edges, one line each
};

class PlotShading : public PlotVectorizerTest, public ::testing::WithParamInterface<ShadeCase> {
 protected:
  // A standard style of the drawing, or one made under that name with the
  // custom type and the name as its description (as the plot dialog makes
  // one it lacks).
  OdDbObjectId styleNamed(const wchar_t* name) {
    OdDbDictionaryPtr styles = db->getVisualStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id = styles->getAt(name);
    if (!id.isNull())
      return id;
    OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
    style->setDescription(name);
    EXPECT_EQ(styles->setAt(name, style, id), eOk);
    return id;
  }
};

TEST_P(PlotShading, FacesFillOrShowTheirEdgesAsTheShadePlotAndTheViewSay) {
  const ShadeCase& c = GetParam();
  if (c.shown) {
    const OdDbObjectId shown = styleNamed(c.shown);
    OdDbViewportTableRecordPtr active = db->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
    active->setVisualStyle(shown);
  }
  params.shadePlotMode = c.shadePlot;
  if (c.named)
    params.shadePlotId = styleNamed(c.named);
  OdDbFacePtr face = OdDbFace::createObject();
  const OdGePoint3d corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (OdUInt16 i = 0; i < 4; ++i)
    face->setVertexAt(i, corners[i]);
  append(face);
  OdDbPolygonMeshPtr grid = OdDbPolygonMesh::createObject();
  ASSERT_EQ(grid->setMSize(2), eOk);
  ASSERT_EQ(grid->setNSize(2), eOk);
  for (int m = 0; m < 2; ++m)
    for (int n = 0; n < 2; ++n)
      grid->appendVertex(new OdDbPolygonMeshVertex(OdGePoint3d(n + 3, m, 0)));
  append(grid);
  ASSERT_EQ(plot(), eOk);
  const std::string seenSquare = "begin traits polyline polyline polyline polyline end";
  EXPECT_EQ(sink.sequence(), c.filled       ? "begin traits polygon end begin traits shell end"
                             : c.hidesLines ? seenSquare + " " + seenSquare
                                            : "begin traits polyline end begin traits polyline end");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlotShading,
    ::testing::Values(ShadeCase{"AsDisplayedWithoutAStyle", 0, nullptr, nullptr, false},
                      ShadeCase{"AsDisplayedIn2dWireframe", 0, L"2dWireframe", nullptr, false},
                      ShadeCase{"AsDisplayedInHidden", 0, L"Hidden", nullptr, false, true},
                      ShadeCase{"AsDisplayedRealistic", 0, L"Realistic", nullptr, true},
                      ShadeCase{"WireframeWhateverIsShown", 1, L"Conceptual", nullptr, false},
                      ShadeCase{"LegacyHidden", 2, nullptr, nullptr, false, true},
                      ShadeCase{"Rendered", 3, nullptr, nullptr, true},
                      ShadeCase{"VisualStyleConceptual", 4, nullptr, L"Conceptual", true},
                      ShadeCase{"VisualStyleMadeByName", 4, L"Realistic", L"MadeForPlot", true},
                      ShadeCase{"VisualStyleWithoutOne", 4, L"Realistic", nullptr, false}),
    [](const auto& info) { return std::string(info.param.label); });

// A face list as a drawable may hand it: a face with a hole after it (its
// count negative) stays one shape; a face naming no vertex is left out, and
// a list that ends inside a face ends there.
TEST_F(PlotVectorizerTest, AShellGoesToTheSinkFaceByFaceWithItsHoles) {
  zarn::host::plot::PlotDrawContext context(sink, params, OdGeMatrix3d(), 0.01, OdDbObjectId());
  context.setShadedFaces(true);
  const OdGePoint3d vertices[8] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0},
                                   {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {9, 9, 0}};
  const OdInt32 faces[] = {4, 0, 1, 2, 3, -3, 4, 5, 6, 3, 0, 1, 99, 3, 1, 7, 2, 4, 0, 1};
  context.shell(8, vertices, static_cast<OdInt32>(sizeof faces / sizeof faces[0]), faces);
  const std::vector<SinkCall> shells = sink.callsOf("shell");
  ASSERT_EQ(shells.size(), 2u);
  EXPECT_EQ(shells[0].dots.size(), 7u) << "the square and its hole";
  EXPECT_EQ(shells[0].id, 9);
  EXPECT_EQ(shells[1].dots.size(), 3u);
  EXPECT_EQ(shells[1].dots[1].x, 900);
}

TEST_F(PlotVectorizerTest, AMultilineDrawsEachElementInItsColour) {
  OdDbObjectId styleId;
  {
    OdDbDictionaryPtr styles = db->getMLStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
    style->addElement(0.5, OdCmColor::fromIndex(1), OdDbObjectId());
    style->addElement(-0.5, OdCmColor(OdCmEntityColor::kByBlock), OdDbObjectId());
    styleId = styles->setAt(L"PAIR", style);
  }
  OdDbMlinePtr mline = OdDbMline::createObject();
  mline->setStyle(styleId);
  mline->setJustification(Mline::kZero);
  mline->setScale(2.0);
  mline->appendSeg(OdGePoint3d(0, 0, 0));
  mline->appendSeg(OdGePoint3d(10, 0, 0));
  mline->appendSeg(OdGePoint3d(10, 10, 0));
  mline->setLayer(db->getLayerZeroId());
  mline->setColor(OdCmColor::fromIndex(5));
  append(mline);
  ASSERT_EQ(plot(), eOk);
  EXPECT_EQ(sink.sequence(), "begin traits polyline traits polyline end");
  const std::vector<SinkCall> traits = sink.callsOf("traits");
  ASSERT_EQ(traits.size(), 2u);
  EXPECT_EQ(traits[0].traits.color, 0xC3000001u);
  EXPECT_EQ(traits[1].traits.color, 0xC3000005u) << "by block: the multiline's own colour";
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  ASSERT_EQ(lines.size(), 2u);
  // One unit to the left of the chain, mitred at the corner; one unit to the right.
  const std::vector<std::pair<long, long>> left{{0, 100}, {900, 100}, {900, 1000}};
  const std::vector<std::pair<long, long>> right{{0, -99}, {1100, -99}, {1100, 1000}};
  for (size_t i = 0; i < 3; ++i) {
    const std::pair<long, long> onLeft(lines[0].dots[i].x, lines[0].dots[i].y);
    const std::pair<long, long> onRight(lines[1].dots[i].x, lines[1].dots[i].y);
    EXPECT_EQ(onLeft, left[i]) << i;
    EXPECT_EQ(onRight, right[i]) << i;
  }
}

TEST_F(PlotVectorizerTest, LinesWithoutEndAreCutToThePlotArea) {
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setBasePoint(OdGePoint3d(5, 5, 0));
  xline->setUnitDir(OdGeVector3d(1, 0, 0));
  append(xline);
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint(OdGePoint3d(5, 5, 0));
  ray->setUnitDir(OdGeVector3d(0, 1, 0));
  append(ray);
  params.areaMin = OdGePoint2d(0, 0);
  params.areaMax = OdGePoint2d(10, 20);
  ASSERT_EQ(plot(), eOk);
  const std::vector<SinkCall> lines = sink.callsOf("polyline");
  ASSERT_EQ(lines.size(), 2u);
  // A one per cent margin round the area.
  EXPECT_EQ(lines[0].dots[0].x, -9);  // -9.5, truncated toward zero
  EXPECT_EQ(lines[0].dots[1].x, 1010);
  EXPECT_EQ(lines[0].dots[0].y, 500);
  EXPECT_EQ(lines[1].dots[0].y, 500) << "a ray starts at its base";
  EXPECT_EQ(lines[1].dots[1].y, 2020);
}

TEST_F(PlotVectorizerTest, ABlockHoldingItselfEnds) {
  OdDbObjectId blockId;
  {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Loop");
    blockId = table->add(block);
  }
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), blockId);
  OdDbBlockReferencePtr inner = OdDbBlockReference::createObject();
  inner->setBlockTableRecord(blockId);
  inner->setPosition(OdGePoint3d(0, 1, 0));
  append(inner, blockId);
  OdDbBlockReferencePtr outer = OdDbBlockReference::createObject();
  outer->setBlockTableRecord(blockId);
  append(outer);
  ASSERT_EQ(plot(), eOk);
  const size_t lines = sink.callsOf("polyline").size();
  EXPECT_GT(lines, 10u);
  EXPECT_LT(lines, 100u);
}

}  // namespace
