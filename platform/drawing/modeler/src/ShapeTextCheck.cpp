#include "ShapeTextCheck.h"

#include "ShapeTextCursor.h"
#include "ShapeTextGeometry.h"

#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box2d.hxx>
#include <BndLib_Add2dCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <set>
#include <utility>
#include <vector>

namespace zmod {

namespace {

// The three headers the kernel's reader knows; the first is the one it
// finds, and version 2 adds the end points of curves on surfaces.
constexpr std::string_view kHeaders[] = {
    "CASCADE Topology V1, (c) Matra-Datavision",
    "CASCADE Topology V2, (c) Matra-Datavision",
    "CASCADE Topology V3, (c) Open Cascade",
};

// The kernel composes a location recursively, once per factor.
constexpr size_t kMaxLocationFactors = 64;
constexpr int kMaxPower = 1000000;
// A shape unfolds into its subshapes as often as they are named; a few
// shapes naming each other twice over unfold into millions, which every
// walk over the shape then visits.
constexpr uint64_t kMaxUnfolded = 4000000;

enum ShapeKind { kCompound, kCompSolid, kSolid, kShell, kFace, kWire, kEdge, kVertex };

// The kinds one shape may hold, as our shapes nest.
bool mayHold(ShapeKind parent, ShapeKind child) {
  switch (parent) {
    case kCompound: return true;
    case kCompSolid: return child == kSolid;
    case kSolid: return child == kShell;
    case kShell: return child == kFace;
    case kFace: return child == kWire;
    case kWire: return child == kEdge;
    case kEdge: return child == kVertex;
    case kVertex: return false;
  }
  return false;
}

const char* kindName(ShapeKind kind) {
  static const char* const names[] = {"compound", "compsolid", "solid", "shell", "face", "wire", "edge", "vertex"};
  return names[kind];
}

bool isRegularity(std::string_view word) {
  return word == "C0" || word == "C1" || word == "C2" || word == "C3" || word == "CN" || word == "G1" || word == "G2";
}

class TextCheck {
 public:
  explicit TextCheck(std::string_view text) : m_cursor(text) {}

  void run() {
    header();
    locations();
    curves2d();
    curves();
    polygons3d();
    polygonsOnTriangulations();
    surfaces();
    triangulations();
    shapes();
  }

 private:
  void header() {
    const std::string_view line = m_cursor.headerLine();
    for (size_t i = 0; i < std::size(kHeaders); ++i) {
      if (line == kHeaders[i]) {
        m_version = static_cast<int>(i) + 1;
        return;
      }
    }
    refuseShapeText("the header is no version the modeler reads");
  }

  // ---- tables ----

  void locations() {
    m_cursor.keyword("Locations");
    const int count = m_cursor.count("the location count", 2);
    m_elementary.assign(1, false);
    std::set<std::vector<std::pair<int, int>>> composed;
    for (int i = 1; i <= count; ++i) {
      if (m_cursor.integer("a location's kind", 1, 2) == 1) {
        rigidMotion();
        m_elementary.push_back(true);
        continue;
      }
      // A product of powers of moves before it. The kernel keeps each
      // location once, so one that repeats another (or is no move at all)
      // would shift every index after it.
      std::vector<std::pair<int, int>> factors;
      for (int factor = m_cursor.integer("a location's factor", 0, i - 1); factor != 0;
           factor = m_cursor.integer("a location's factor", 0, i - 1)) {
        if (!m_elementary[factor])
          refuseShapeText("location " + std::to_string(i) + " composes a composed location");
        const int power = m_cursor.integer("a location's power", -kMaxPower, kMaxPower);
        if (power == 0 || (!factors.empty() && factors.back().first == factor))
          refuseShapeText("location " + std::to_string(i) + " cancels or merges its factors");
        factors.emplace_back(factor, power);
        if (factors.size() > kMaxLocationFactors)
          refuseShapeText("location " + std::to_string(i) + " has too many factors");
      }
      if (factors.empty() || (factors.size() == 1 && factors[0].second == 1) || !composed.insert(factors).second)
        refuseShapeText("location " + std::to_string(i) + " repeats another");
      m_elementary.push_back(false);
    }
    m_locations = count;
  }

  // Twelve reals: a rotation without scale or mirror, and a translation.
  void rigidMotion() {
    double matrix[3][4];
    for (auto& row : matrix) {
      for (double& value : row)
        value = m_cursor.real("a location's matrix");
    }
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        const double dot = matrix[i][0] * matrix[j][0] + matrix[i][1] * matrix[j][1] + matrix[i][2] * matrix[j][2];
        if (!(std::fabs(dot - (i == j ? 1.0 : 0.0)) <= 1e-9))
          refuseShapeText("a location that is not a rigid motion");
      }
    }
    const double determinant = matrix[0][0] * (matrix[1][1] * matrix[2][2] - matrix[1][2] * matrix[2][1]) -
                               matrix[0][1] * (matrix[1][0] * matrix[2][2] - matrix[1][2] * matrix[2][0]) +
                               matrix[0][2] * (matrix[1][0] * matrix[2][1] - matrix[1][1] * matrix[2][0]);
    if (!(determinant > 0.0))
      refuseShapeText("a location that mirrors");
  }

  void curves2d() {
    m_cursor.keyword("Curve2ds");
    m_curves2d = m_cursor.count("the count of curves on surfaces", 5);
    for (int i = 1; i <= m_curves2d; ++i)
      withIndex("curve on surface", i, [&] { readTextCurve2d(m_cursor); });
  }

  void curves() {
    m_cursor.keyword("Curves");
    m_curves = m_cursor.count("the curve count", 7);
    for (int i = 1; i <= m_curves; ++i)
      withIndex("curve", i, [&] { readTextCurve(m_cursor); });
  }

  void surfaces() {
    m_cursor.keyword("Surfaces");
    m_surfaces = m_cursor.count("the surface count", 13);
    for (int i = 1; i <= m_surfaces; ++i)
      withIndex("surface", i, [&] { readTextSurface(m_cursor); });
  }

  void polygons3d() {
    m_cursor.keyword("Polygon3D");
    m_polygons3d = m_cursor.count("the polygon count", 9);
    for (int i = 1; i <= m_polygons3d; ++i) {
      const int nodes = m_cursor.integer("a polygon's node count", 2, INT_MAX);
      const bool parameters = m_cursor.flag("a polygon's parameter flag");
      m_cursor.real("a polygon's deflection");
      reals(static_cast<uint64_t>(nodes) * (parameters ? 4 : 3), "a polygon's node");
    }
  }

  void polygonsOnTriangulations() {
    m_cursor.keyword("PolygonOnTriangulations");
    const int count = m_cursor.count("the count of polygons on triangulations", 6);
    for (int i = 1; i <= count; ++i) {
      const int nodes = m_cursor.integer("a polygon's node count", 2, INT_MAX);
      if (static_cast<uint64_t>(nodes) * 2 > m_cursor.tokensLeft())
        refuseShapeText("a polygon has more nodes than the text holds");
      int highest = 0;
      for (int node = 0; node < nodes; ++node)
        highest = std::max(highest, m_cursor.integer("a polygon's node", 1, INT_MAX));
      m_cursor.keyword("p");
      m_cursor.real("a polygon's deflection");
      if (m_cursor.flag("a polygon's parameter flag"))
        reals(static_cast<uint64_t>(nodes), "a polygon's parameter");
      m_polygonHighestNode.push_back(highest);
    }
  }

  void triangulations() {
    m_cursor.keyword("Triangulations");
    const int count = m_cursor.count("the triangulation count", 15);
    for (int i = 1; i <= count; ++i) {
      const int nodes = m_cursor.integer("a triangulation's node count", 3, INT_MAX);
      const int triangles = m_cursor.integer("a triangulation's triangle count", 1, INT_MAX);
      const bool uv = m_cursor.flag("a triangulation's UV flag");
      const bool normals = m_version >= 3 && m_cursor.flag("a triangulation's normal flag");
      m_cursor.real("a triangulation's deflection");
      reals(static_cast<uint64_t>(nodes) * (uv ? 5 : 3), "a triangulation's node");
      if (static_cast<uint64_t>(triangles) * 3 > m_cursor.tokensLeft())
        refuseShapeText("a triangulation has more triangles than the text holds");
      for (uint64_t corner = 0; corner < static_cast<uint64_t>(triangles) * 3; ++corner)
        m_cursor.integer("a triangle's node", 1, nodes);
      if (normals)
        reals(static_cast<uint64_t>(nodes) * 3, "a triangulation's normal");
      m_triangulationNodes.push_back(nodes);
    }
  }

  void reals(uint64_t count, const char* what) {
    if (count > m_cursor.tokensLeft())
      refuseShapeText(std::string(what) + " count is more than the text holds");
    for (uint64_t i = 0; i < count; ++i)
      m_cursor.real(what);
  }

  template <class Read>
  void withIndex(const char* table, int index, Read&& read) {
    try {
      read();
    } catch (ShapeTextFault& fault) {
      fault.what = std::string(table) + " " + std::to_string(index) + ": " + fault.what;
      throw;
    }
  }

  // ---- indices into the tables ----

  int index(const char* what, int count) { return m_cursor.integer(what, 1, std::max(count, 0)); }
  int location() { return m_cursor.integer("a location index", 0, m_locations); }
  int curve2d() { return index("a curve on surface index", m_curves2d); }
  int curve() { return index("a curve index", m_curves); }
  int surface() { return index("a surface index", m_surfaces); }

  void regularity(std::string_view word) {
    if (!isRegularity(word))
      refuseShapeText("\"" + std::string(word) + "\" is no continuity");
  }

  // ---- shapes ----

  void shapes() {
    m_cursor.keyword("TShapes");
    const int count = m_cursor.count("the shape count", 3);
    if (count == 0)
      refuseShapeText("the text holds no shape");
    m_shapeCount = count;
    for (int i = 1; i <= count; ++i)
      withIndex("shape", i, [&] { shape(i); });
    // The shape the text stands for, then nothing more.
    int root = 0;
    withIndex("shape", count + 1, [&] { root = reference(count + 1); });
    if (root == 0)
      refuseShapeText("the text names none of its shapes as its own");
    if (m_unfolded[root - 1] > kMaxUnfolded)
      refuseShapeText("the shape unfolds into too many shapes");
    if (!m_cursor.atEnd())
      refuseShapeText("the text goes on after its shape");
  }

  void shape(int number) {
    const ShapeKind kind = shapeKind();
    switch (kind) {
      case kVertex: vertex(); break;
      case kEdge: edge(); break;
      case kFace: face(); break;
      default: break;
    }
    const std::string_view flags = m_cursor.token("a shape's flags");
    if (flags.size() != 7 || flags.find_first_not_of("01") != std::string_view::npos)
      refuseShapeText("a shape's flags are not seven of 0 and 1");
    uint64_t unfolded = 1;
    for (int held = reference(number); held != 0; held = reference(number)) {
      if (!mayHold(kind, m_kinds[held - 1]))
        refuseShapeText(std::string("a ") + kindName(kind) + " holds a " + kindName(m_kinds[held - 1]));
      unfolded = std::min(unfolded + m_unfolded[held - 1], kMaxUnfolded + 1);
    }
    m_kinds.push_back(kind);
    m_unfolded.push_back(unfolded);
  }

  ShapeKind shapeKind() {
    const std::string_view word = m_cursor.token("a shape's kind");
    static const std::pair<std::string_view, ShapeKind> kinds[] = {
        {"Ve", kVertex}, {"Ed", kEdge},  {"Wi", kWire},      {"Fa", kFace},
        {"Sh", kShell},  {"So", kSolid}, {"CS", kCompSolid}, {"Co", kCompound},
    };
    for (const auto& [name, kind] : kinds) {
      if (word == name)
        return kind;
    }
    refuseShapeText("\"" + std::string(word) + "\" is no kind of shape");
  }

  // A shape named by shape `number`: its orientation, how far back it
  // lies, and its location; 0 for the "*" that ends the list. Shapes name
  // only shapes before them, the text's shape any of them.
  int reference(int number) {
    const std::string_view word = m_cursor.token("a subshape");
    if (word == "*")
      return 0;
    if (word.size() < 2 || std::string_view("+-ie").find(word[0]) == std::string_view::npos ||
        word.find_first_not_of("0123456789", 1) != std::string_view::npos || word.size() > 11)
      refuseShapeText("\"" + std::string(word) + "\" names no shape");
    const long long back = std::stoll(std::string(word.substr(1)));
    const long long target = static_cast<long long>(m_shapeCount) - back + 1;
    if (target < 1 || target >= number)
      refuseShapeText("\"" + std::string(word) + "\" names no shape before it");
    location();
    return static_cast<int>(target);
  }

  void vertex() {
    m_cursor.nonNegative("a vertex's tolerance");
    for (int i = 0; i < 3; ++i)
      m_cursor.real("a vertex's point");
    // Points on curves and surfaces, until "0 0".
    for (;;) {
      m_cursor.real("a vertex's parameter");
      const int kind = m_cursor.integer("a vertex's point kind", 0, 3);
      if (kind == 0)
        return;
      if (kind == 1) {
        curve();
      } else if (kind == 2) {
        curve2d();
        surface();
      } else {
        m_cursor.real("a vertex's parameter");
        surface();
      }
      location();
    }
  }

  void edge() {
    m_cursor.nonNegative("an edge's tolerance");
    m_cursor.flag("an edge's same-parameter flag");
    m_cursor.flag("an edge's same-range flag");
    m_cursor.flag("an edge's degenerate flag");
    for (;;) {
      const int kind = m_cursor.integer("an edge's curve kind", 0, 7);
      switch (kind) {
        case 0:
          return;
        case 1:
          curve();
          location();
          m_cursor.real("an edge's range");
          m_cursor.real("an edge's range");
          break;
        case 2:
        case 3: {
          if (kind == 2) {
            curve2d();
          } else {
            curve2d();
            std::string_view word;
            m_cursor.integerThenWord("a curve on surface index", 1, std::max(m_curves2d, 0), word);
            regularity(word);
          }
          surface();
          location();
          m_cursor.real("an edge's range");
          m_cursor.real("an edge's range");
          if (m_version == 2) {
            for (int i = 0; i < 4; ++i)
              m_cursor.real("an edge's end on its surface");
          }
          break;
        }
        case 4:
          regularity(m_cursor.token("a continuity"));
          surface();
          location();
          surface();
          location();
          break;
        case 5:
          index("a polygon index", m_polygons3d);
          location();
          break;
        default: {
          const int polygon = index("a polygon index", static_cast<int>(m_polygonHighestNode.size()));
          const int second = kind == 7 ? index("a polygon index", static_cast<int>(m_polygonHighestNode.size())) : 0;
          const int triangulation = index("a triangulation index", static_cast<int>(m_triangulationNodes.size()));
          const int nodes = m_triangulationNodes[triangulation - 1];
          if (m_polygonHighestNode[polygon - 1] > nodes || (second && m_polygonHighestNode[second - 1] > nodes))
            refuseShapeText("an edge's polygon names nodes its triangulation does not have");
          location();
          break;
        }
      }
    }
  }

  void face() {
    if (m_cursor.integer("a face's kind", 0, 2) == 2)
      refuseShapeText("a face without a surface");
    m_cursor.nonNegative("a face's tolerance");
    surface();
    location();
    // The kernel reads the rest of the line and the next one, which is
    // blank or names the face's triangulation.
    const std::string_view line = m_cursor.blankRestAndNextLine("a face");
    if (line.find_first_not_of(" \t\r") == std::string_view::npos)
      return;
    ShapeTextCursor triangulation(line);
    triangulation.keyword("2");
    if (line.size() < 2 || (line[1] != ' ' && line[1] != '\t'))
      refuseShapeText("a face's triangulation line is not \"2 index\"");
    triangulation.integer("a triangulation index", 1, static_cast<int>(m_triangulationNodes.size()));
    if (!triangulation.atEnd())
      refuseShapeText("a face's triangulation line goes on");
  }

  ShapeTextCursor m_cursor;
  int m_version = 0;
  int m_locations = 0;
  std::vector<bool> m_elementary;  // by location index, 0 the identity
  int m_curves2d = 0;
  int m_curves = 0;
  int m_surfaces = 0;
  int m_polygons3d = 0;
  std::vector<int> m_polygonHighestNode;
  std::vector<int> m_triangulationNodes;
  int m_shapeCount = 0;
  std::vector<ShapeKind> m_kinds;
  std::vector<uint64_t> m_unfolded;
};

// Whether an edge's range lies on its curve: no longer than its period,
// within its bounds (a little beyond them is the writer's rounding).
template <class Curve>
bool rangeFits(const Curve& curve, double first, double last) {
  if (!(first <= last))
    return false;
  if (curve->IsPeriodic())
    return last - first <= curve->Period() * (1 + 1e-9) + Precision::PConfusion();
  const double margin = 1e-9 * (curve->LastParameter() - curve->FirstParameter()) + Precision::PConfusion();
  return first >= curve->FirstParameter() - margin && last <= curve->LastParameter() + margin;
}

// Whether parameters from low to high stay in one direction of a surface:
// within two periods of a periodic one, within its bounds widened by their
// own span otherwise (the box of a curve on the surface may pass beyond
// them by its control points).
bool spanFits(double low, double high, bool periodic, double period, double first, double last) {
  if (periodic)
    return high - low <= 2 * period;
  if (Precision::IsInfinite(first) || Precision::IsInfinite(last))
    return true;
  return low >= first - (last - first) && high <= last + (last - first);
}

bool curveOnSurfaceFits(const Handle(Geom2d_Curve)& curve, const Handle(Geom_Surface)& surface, double first,
                        double last) {
  if (!rangeFits(curve, first, last))
    return false;
  Bnd_Box2d box;
  BndLib_Add2dCurve::Add(curve, first, last, 0.0, box);
  double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
  box.Get(uLow, vLow, uHigh, vHigh);
  double u1 = 0.0, u2 = 0.0, v1 = 0.0, v2 = 0.0;
  surface->Bounds(u1, u2, v1, v2);
  return spanFits(uLow, uHigh, surface->IsUPeriodic(), surface->IsUPeriodic() ? surface->UPeriod() : 0.0, u1, u2) &&
         spanFits(vLow, vHigh, surface->IsVPeriodic(), surface->IsVPeriodic() ? surface->VPeriod() : 0.0, v1, v2);
}

// Every range an edge keeps, of its curve and of its curves on surfaces:
// the modeler's algorithms step along them, so a range of a million turns
// of a circle keeps them stepping for ever.
bool rangesFit(const TopoDS_Edge& edge) {
  const Handle(BRep_TEdge) stored = Handle(BRep_TEdge)::DownCast(edge.TShape());
  if (stored.IsNull())
    return false;
  for (BRep_ListIteratorOfListOfCurveRepresentation it(stored->Curves()); it.More(); it.Next()) {
    const Handle(BRep_GCurve) kept = Handle(BRep_GCurve)::DownCast(it.Value());
    if (kept.IsNull())
      continue;
    const double first = kept->First();
    const double last = kept->Last();
    if (kept->IsCurve3D() && !kept->Curve3D().IsNull() && !rangeFits(kept->Curve3D(), first, last))
      return false;
    if (kept->IsCurveOnSurface()) {
      if (!curveOnSurfaceFits(kept->PCurve(), kept->Surface(), first, last))
        return false;
      if (kept->IsCurveOnClosedSurface() && !curveOnSurfaceFits(kept->PCurve2(), kept->Surface(), first, last))
        return false;
    }
  }
  return true;
}

}  // namespace

OdResult checkShapeText(std::string_view text, std::string* reason) {
  try {
    TextCheck(text).run();
    return eOk;
  } catch (const ShapeTextFault& fault) {
    if (reason)
      *reason = fault.what;
  } catch (const Standard_Failure& failure) {
    if (reason)
      *reason = std::string("the modeler refuses the text: ") + failure.GetMessageString();
  } catch (const std::bad_alloc&) {
    if (reason)
      *reason = "the text needs more memory than there is";
  }
  return eGeneralModelingFailure;
}

OdResult checkReadShape(const TopoDS_Shape& shape, std::string* reason) {
  const auto refused = [&](const char* why) {
    if (reason)
      *reason = why;
    return eGeneralModelingFailure;
  };
  try {
    for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next()) {
      const TopoDS_Face& current = TopoDS::Face(face.Current());
      if (BRep_Tool::Surface(current).IsNull())
        return refused("a face has no surface");
      for (TopExp_Explorer edge(current, TopAbs_EDGE); edge.More(); edge.Next()) {
        double first = 0.0, last = 0.0;
        if (BRep_Tool::CurveOnSurface(TopoDS::Edge(edge.Current()), current, first, last).IsNull())
          return refused("an edge of a face has no curve on its surface");
      }
    }
    for (TopExp_Explorer edge(shape, TopAbs_EDGE); edge.More(); edge.Next()) {
      const TopoDS_Edge& current = TopoDS::Edge(edge.Current());
      double first = 0.0, last = 0.0;
      if (!BRep_Tool::Degenerated(current) && BRep_Tool::Curve(current, first, last).IsNull())
        return refused("an edge has no curve");
      TopoDS_Vertex start, end;
      TopExp::Vertices(current, start, end);
      if (start.IsNull() || end.IsNull())
        return refused("an edge lacks a vertex at an end");
      if (!rangesFit(current))
        return refused("an edge's range goes beyond its curve or its surface");
    }
    return eOk;
  } catch (const Standard_Failure&) {
    return refused("the modeler cannot walk the shape");
  }
}

}  // namespace zmod
