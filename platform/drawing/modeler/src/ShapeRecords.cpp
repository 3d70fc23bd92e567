#include "ShapeBinary.h"

#include "ModelerGuard.h"
#include "ShapeText.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Elips.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zmod {

namespace {

// The tags of the binary form: each value is a tag byte and its data
// (little-endian). Words of the text form (forward, single, an infinite
// interval) are the two boolean tags.
enum Tag : OdUInt8 {
  kInt = 4,
  kDouble = 6,
  kString = 7,
  kTrue = 10,
  kFalse = 11,
  kPointer = 12,
  kIdent = 13,
  kSubIdent = 14,
  kRecordEnd = 17,
  kPosition = 19,
  kVector = 20,
};

// The data version the records follow (releases 2013 on read it).
constexpr OdInt32 kVersion = 21800;

class Records {
 public:
  OdBinaryData& bytes() { return m_bytes; }

  void raw(const void* data, size_t size) {
    const auto* byte = static_cast<const OdUInt8*>(data);
    for (size_t index = 0; index < size; ++index)
      m_bytes.append(byte[index]);
  }
  void int32(OdInt32 value) {
    OdUInt8 le[4];
    const auto bits = static_cast<std::uint32_t>(value);
    for (int index = 0; index < 4; ++index)
      le[index] = static_cast<OdUInt8>(bits >> (8 * index));
    raw(le, 4);
  }
  void float64(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    OdUInt8 le[8];
    for (int index = 0; index < 8; ++index)
      le[index] = static_cast<OdUInt8>(bits >> (8 * index));
    raw(le, 8);
  }
  void tag(Tag value) { m_bytes.append(value); }

  void integer(OdInt32 value) {
    tag(kInt);
    int32(value);
  }
  void real(double value) {
    tag(kDouble);
    float64(value);
  }
  void text(const std::string& value) {
    tag(kString);
    m_bytes.append(static_cast<OdUInt8>(value.size()));
    raw(value.data(), value.size());
  }
  void flag(bool value) { tag(value ? kTrue : kFalse); }
  void pointer(OdInt32 index) {
    tag(kPointer);
    int32(index);
  }
  void position(const gp_Pnt& point) {
    tag(kPosition);
    float64(point.X());
    float64(point.Y());
    float64(point.Z());
  }
  void vector(const gp_XYZ& vector) {
    tag(kVector);
    float64(vector.X());
    float64(vector.Y());
    float64(vector.Z());
  }
  // "plane-surface" is the sub-identifier "plane" and the identifier "surface".
  void name(const std::string& typeName) {
    size_t start = 0;
    for (size_t dash = typeName.find('-'); dash != std::string::npos; dash = typeName.find('-', start)) {
      tag(kSubIdent);
      word(typeName.substr(start, dash - start));
      start = dash + 1;
    }
    tag(kIdent);
    word(typeName.substr(start));
  }
  // Every entity record: its name, no attribute, no id, no history.
  void begin(const std::string& typeName) {
    name(typeName);
    pointer(-1);
    integer(-1);
    pointer(-1);
  }
  void end() { tag(kRecordEnd); }
  // An infinite interval of a curve or surface parameter.
  void unbounded(int count) {
    for (int index = 0; index < count; ++index)
      flag(false);
  }

 private:
  void word(const std::string& value) {
    m_bytes.append(static_cast<OdUInt8>(value.size()));
    raw(value.data(), value.size());
  }

  OdBinaryData m_bytes;
};

// Record numbers: the header 0, the body 1, then the topology in maps,
// then each face's surface, each edge's curve and each vertex's point.
class ShapeRecords {
 public:
  explicit ShapeRecords(const TopoDS_Shape& shape) : m_shape(shape) {}

  OdResult write(OdBinaryData& bytes) {
    plan();
    if (m_faces.IsEmpty())
      return eNotApplicable;
    for (int index = 1; index <= m_faces.Extent(); ++index) {
      if (!describable(BRepAdaptor_Surface(TopoDS::Face(m_faces(index)), Standard_False).GetType()))
        return eNotApplicable;
    }
    for (int index = 1; index <= m_edges.Extent(); ++index) {
      const TopoDS_Edge& edge = TopoDS::Edge(m_edges(index));
      if (BRep_Tool::Degenerated(edge) || !BRep_Tool::IsGeometric(edge) ||
          !describable(BRepAdaptor_Curve(edge).GetType()))
        return eNotApplicable;
    }
    header();
    body();
    for (size_t index = 0; index < m_lumps.size(); ++index)
      lump(index);
    for (size_t index = 0; index < m_shells.size(); ++index)
      shell(index);
    for (size_t index = 0; index < m_faceRecords.size(); ++index)
      face(index);
    for (size_t index = 0; index < m_loops.size(); ++index)
      loop(index);
    for (size_t index = 0; index < m_coedges.size(); ++index)
      coedge(index);
    for (int index = 1; index <= m_edges.Extent(); ++index)
      edge(index);
    for (int index = 1; index <= m_vertices.Extent(); ++index)
      vertex(index);
    for (size_t index = 0; index < m_faceRecords.size(); ++index)
      surface(index);
    for (int index = 1; index <= m_edges.Extent(); ++index)
      curve(index);
    for (int index = 1; index <= m_vertices.Extent(); ++index)
      point(index);
    m_out.name("End-of-ASM-data");
    bytes = m_out.bytes();
    return eOk;
  }

 private:
  struct Lump {
    std::vector<size_t> shells;
  };
  struct Shell {
    std::vector<size_t> faces;
    size_t lump = 0;
  };
  struct Face {
    TopoDS_Face face;
    std::vector<size_t> loops;
    size_t shell = 0;
  };
  struct Loop {
    std::vector<size_t> coedges;
    size_t face = 0;
  };
  struct Coedge {
    int edge = 0;
    bool reversed = false;
    size_t loop = 0;
    size_t partner = 0;
  };

  static bool describable(GeomAbs_SurfaceType type) {
    return type == GeomAbs_Plane || type == GeomAbs_Cylinder || type == GeomAbs_Cone || type == GeomAbs_Sphere ||
           type == GeomAbs_Torus;
  }
  static bool describable(GeomAbs_CurveType type) {
    return type == GeomAbs_Line || type == GeomAbs_Circle || type == GeomAbs_Ellipse;
  }

  // Solids give a lump each, their shells its shells; faces outside any
  // solid (a sheet) one lump of their shells, or of one shell.
  void plan() {
    for (TopExp_Explorer solid(m_shape, TopAbs_SOLID); solid.More(); solid.Next()) {
      m_lumps.emplace_back();
      for (TopExp_Explorer shell(solid.Current(), TopAbs_SHELL); shell.More(); shell.Next())
        addShell(shell.Current());
    }
    std::vector<TopoDS_Shape> looseShells;
    for (TopExp_Explorer shell(m_shape, TopAbs_SHELL, TopAbs_SOLID); shell.More(); shell.Next())
      looseShells.push_back(shell.Current());
    bool looseFaces = false;
    for (TopExp_Explorer face(m_shape, TopAbs_FACE, TopAbs_SHELL); face.More() && !looseFaces; face.Next())
      looseFaces = true;
    if (!looseShells.empty() || looseFaces) {
      m_sheet = m_lumps.empty();
      m_lumps.emplace_back();
      for (const TopoDS_Shape& shell : looseShells)
        addShell(shell);
      if (looseFaces) {
        m_shells.push_back({{}, m_lumps.size() - 1});
        m_lumps.back().shells.push_back(m_shells.size() - 1);
        for (TopExp_Explorer face(m_shape, TopAbs_FACE, TopAbs_SHELL); face.More(); face.Next())
          addFace(TopoDS::Face(face.Current()));
      }
    }
    // The records after the body, in the order they are written.
    m_firstLump = 2;
    m_firstShell = m_firstLump + static_cast<OdInt32>(m_lumps.size());
    m_firstFace = m_firstShell + static_cast<OdInt32>(m_shells.size());
    m_firstLoop = m_firstFace + static_cast<OdInt32>(m_faceRecords.size());
    m_firstCoedge = m_firstLoop + static_cast<OdInt32>(m_loops.size());
    m_firstEdge = m_firstCoedge + static_cast<OdInt32>(m_coedges.size());
    m_firstVertex = m_firstEdge + m_edges.Extent();
    m_firstSurface = m_firstVertex + m_vertices.Extent();
    m_firstCurve = m_firstSurface + static_cast<OdInt32>(m_faceRecords.size());
    m_firstPoint = m_firstCurve + m_edges.Extent();
    // Each edge's coedges in a ring of partners.
    std::vector<std::vector<size_t>> uses(static_cast<size_t>(m_edges.Extent()) + 1);
    for (size_t index = 0; index < m_coedges.size(); ++index)
      uses[static_cast<size_t>(m_coedges[index].edge)].push_back(index);
    for (const std::vector<size_t>& ring : uses) {
      for (size_t at = 0; at < ring.size(); ++at)
        m_coedges[ring[at]].partner = ring[(at + 1) % ring.size()];
    }
  }

  void addShell(const TopoDS_Shape& shell) {
    m_shells.push_back({{}, m_lumps.size() - 1});
    m_lumps.back().shells.push_back(m_shells.size() - 1);
    for (TopExp_Explorer face(shell, TopAbs_FACE); face.More(); face.Next())
      addFace(TopoDS::Face(face.Current()));
  }

  void addFace(const TopoDS_Face& face) {
    m_faces.Add(face);
    m_faceRecords.push_back({face, {}, m_shells.size() - 1});
    m_shells.back().faces.push_back(m_faceRecords.size() - 1);
    // Wires as explored from the face carry its orientation: their
    // edges run with the material on their left seen against the face's
    // normal, as the coedges of a loop do.
    for (TopExp_Explorer wire(face, TopAbs_WIRE); wire.More(); wire.Next()) {
      std::vector<TopoDS_Edge> used;
      for (BRepTools_WireExplorer edge(TopoDS::Wire(wire.Current()), face); edge.More(); edge.Next()) {
        if (!BRep_Tool::Degenerated(edge.Current()))
          used.push_back(edge.Current());
      }
      for (const std::vector<TopoDS_Edge>& loop : loopsWithoutSeams(used, face))
        addLoop(loop);
    }
  }

  // The records have no seams: a closed surface's face is bounded by its
  // loops alone (a cylinder's side by its two circles, a whole sphere or
  // torus by none). Where the edges between seams do not close into
  // loops, the wire stays as it is, seams and all.
  static std::vector<std::vector<TopoDS_Edge>> loopsWithoutSeams(const std::vector<TopoDS_Edge>& used,
                                                                 const TopoDS_Face& face) {
    size_t seam = 0;
    while (seam < used.size() && !BRep_Tool::IsClosed(used[seam], face))
      ++seam;
    if (seam == used.size())
      return used.empty() ? std::vector<std::vector<TopoDS_Edge>>() : std::vector<std::vector<TopoDS_Edge>>{used};
    // From the first seam round: the runs between seams.
    std::vector<std::vector<TopoDS_Edge>> runs;
    std::vector<TopoDS_Edge> run;
    for (size_t step = 1; step <= used.size(); ++step) {
      const TopoDS_Edge& edge = used[(seam + step) % used.size()];
      if (!BRep_Tool::IsClosed(edge, face)) {
        run.push_back(edge);
        continue;
      }
      if (!run.empty())
        runs.push_back(run);
      run.clear();
    }
    for (const std::vector<TopoDS_Edge>& each : runs) {
      if (!TopExp::FirstVertex(each.front(), Standard_True).IsSame(TopExp::LastVertex(each.back(), Standard_True)))
        return {used};
    }
    return runs;
  }

  void addLoop(const std::vector<TopoDS_Edge>& edges) {
    Loop loop{{}, m_faceRecords.size() - 1};
    for (const TopoDS_Edge& used : edges) {
      const int index = m_edges.Add(used.Oriented(TopAbs_FORWARD));
      TopoDS_Vertex first, last;
      TopExp::Vertices(TopoDS::Edge(m_edges(index)), first, last);
      m_vertices.Add(first.Oriented(TopAbs_FORWARD));
      m_vertices.Add(last.Oriented(TopAbs_FORWARD));
      m_coedges.push_back({index, used.Orientation() == TopAbs_REVERSED, m_loops.size(), 0});
      loop.coedges.push_back(m_coedges.size() - 1);
    }
    m_loops.push_back(loop);
    m_faceRecords.back().loops.push_back(m_loops.size() - 1);
  }

  static OdInt32 after(OdInt32 first, const std::vector<size_t>& list, size_t at) {
    return at + 1 < list.size() ? first + static_cast<OdInt32>(list[at + 1]) : -1;
  }
  static OdInt32 firstOf(OdInt32 first, const std::vector<size_t>& list) {
    return list.empty() ? -1 : first + static_cast<OdInt32>(list.front());
  }
  template <class Item>
  static size_t positionIn(const std::vector<size_t>& list, size_t item, const std::vector<Item>&) {
    for (size_t at = 0; at < list.size(); ++at) {
      if (list[at] == item)
        return at;
    }
    return list.size();
  }

  void header() {
    const char kMagic[] = "ACIS BinaryFile";
    m_out.raw(kMagic, sizeof kMagic - 1);
    m_out.int32(kVersion);
    m_out.int32(0);  // records: not counted
    m_out.int32(2);  // the header's and the body's
    m_out.int32(12);
    m_out.text("zarn");
    m_out.text("ACIS 218.00 NT");
    m_out.text("Mon Jan  1 00:00:00 2024");
    m_out.real(1.0);     // millimetres
    m_out.real(1e-06);   // the smallest distance told apart
    m_out.real(1e-10);   // the smallest angle told apart
    m_out.name("asmheader");
    m_out.pointer(-1);
    m_out.integer(-1);
    m_out.text("208.0.4.7009");
    m_out.end();
  }

  void body() {
    m_out.begin("body");
    m_out.pointer(m_lumps.empty() ? -1 : m_firstLump);
    m_out.pointer(-1);  // no wire
    m_out.pointer(-1);  // no transform: the geometry is where it stands
    m_out.end();
  }

  void lump(size_t index) {
    m_out.begin("lump");
    m_out.pointer(index + 1 < m_lumps.size() ? m_firstLump + static_cast<OdInt32>(index) + 1 : -1);
    m_out.pointer(firstOf(m_firstShell, m_lumps[index].shells));
    m_out.pointer(1);
    m_out.end();
  }

  void shell(size_t index) {
    const Shell& shell = m_shells[index];
    const std::vector<size_t>& siblings = m_lumps[shell.lump].shells;
    m_out.begin("shell");
    m_out.pointer(after(m_firstShell, siblings, positionIn(siblings, index, m_shells)));
    m_out.pointer(-1);  // no subshell
    m_out.pointer(firstOf(m_firstFace, shell.faces));
    m_out.pointer(-1);  // no wire
    m_out.pointer(m_firstLump + static_cast<OdInt32>(shell.lump));
    m_out.end();
  }

  void face(size_t index) {
    const Face& face = m_faceRecords[index];
    const std::vector<size_t>& siblings = m_shells[face.shell].faces;
    m_out.begin("face");
    m_out.pointer(after(m_firstFace, siblings, positionIn(siblings, index, m_faceRecords)));
    m_out.pointer(firstOf(m_firstLoop, face.loops));
    m_out.pointer(m_firstShell + static_cast<OdInt32>(face.shell));
    m_out.pointer(-1);  // no subshell
    m_out.pointer(m_firstSurface + static_cast<OdInt32>(index));
    m_out.flag(face.face.Orientation() == TopAbs_REVERSED);
    // A sheet's faces have two sides, both outside.
    m_out.flag(m_sheet);
    if (m_sheet)
      m_out.flag(false);
    m_out.end();
  }

  void loop(size_t index) {
    const Loop& loop = m_loops[index];
    const std::vector<size_t>& siblings = m_faceRecords[loop.face].loops;
    m_out.begin("loop");
    m_out.pointer(after(m_firstLoop, siblings, positionIn(siblings, index, m_loops)));
    m_out.pointer(firstOf(m_firstCoedge, loop.coedges));
    m_out.pointer(m_firstFace + static_cast<OdInt32>(loop.face));
    m_out.end();
  }

  void coedge(size_t index) {
    const Coedge& coedge = m_coedges[index];
    const std::vector<size_t>& ring = m_loops[coedge.loop].coedges;
    const size_t at = positionIn(ring, index, m_coedges);
    m_out.begin("coedge");
    m_out.pointer(m_firstCoedge + static_cast<OdInt32>(ring[(at + 1) % ring.size()]));
    m_out.pointer(m_firstCoedge + static_cast<OdInt32>(ring[(at + ring.size() - 1) % ring.size()]));
    m_out.pointer(coedge.partner == index ? -1 : m_firstCoedge + static_cast<OdInt32>(coedge.partner));
    m_out.pointer(m_firstEdge + coedge.edge - 1);
    m_out.flag(coedge.reversed);
    m_out.pointer(m_firstLoop + static_cast<OdInt32>(coedge.loop));
    m_out.integer(0);
    m_out.pointer(-1);  // no parameter-space curve
    m_out.end();
  }

  void edge(int index) {
    const TopoDS_Edge& edge = TopoDS::Edge(m_edges(index));
    TopoDS_Vertex first, last;
    TopExp::Vertices(edge, first, last);
    double start = 0.0, end = 0.0;
    BRep_Tool::Range(edge, start, end);
    size_t coedge = 0;
    while (m_coedges[coedge].edge != index)
      ++coedge;
    m_out.begin("edge");
    m_out.pointer(m_firstVertex + m_vertices.FindIndex(first.Oriented(TopAbs_FORWARD)) - 1);
    m_out.real(start);
    m_out.pointer(m_firstVertex + m_vertices.FindIndex(last.Oriented(TopAbs_FORWARD)) - 1);
    m_out.real(end);
    m_out.pointer(m_firstCoedge + static_cast<OdInt32>(coedge));
    m_out.pointer(m_firstCurve + index - 1);
    m_out.flag(false);  // runs with its curve
    m_out.text("unknown");
    m_out.end();
  }

  void vertex(int index) {
    // An edge that starts or ends at the vertex.
    int edge = 1;
    for (; edge <= m_edges.Extent(); ++edge) {
      TopoDS_Vertex first, last;
      TopExp::Vertices(TopoDS::Edge(m_edges(edge)), first, last);
      if (first.IsSame(m_vertices(index)) || last.IsSame(m_vertices(index)))
        break;
    }
    m_out.begin("vertex");
    m_out.pointer(m_firstEdge + edge - 1);
    m_out.integer(3);
    m_out.pointer(m_firstPoint + index - 1);
    m_out.end();
  }

  void surface(size_t index) {
    const BRepAdaptor_Surface surface(m_faceRecords[index].face, Standard_False);
    switch (surface.GetType()) {
      case GeomAbs_Plane: {
        const gp_Ax3 frame = surface.Plane().Position();
        m_out.begin("plane-surface");
        m_out.position(frame.Location());
        // The side the surface's parameters turn to, whichever hand its frame has.
        m_out.vector(frame.XDirection().XYZ().Crossed(frame.YDirection().XYZ()));
        m_out.vector(frame.XDirection().XYZ());
        m_out.flag(false);
        m_out.unbounded(4);
        break;
      }
      case GeomAbs_Cylinder:
      case GeomAbs_Cone: {
        const bool cylinder = surface.GetType() == GeomAbs_Cylinder;
        const gp_Ax3 frame = cylinder ? surface.Cylinder().Position() : surface.Cone().Position();
        const double radius = cylinder ? surface.Cylinder().Radius() : surface.Cone().RefRadius();
        const double angle = cylinder ? 0.0 : surface.Cone().SemiAngle();
        m_out.begin("cone-surface");
        m_out.position(frame.Location());
        m_out.vector(frame.Direct() ? frame.Direction().XYZ() : frame.Direction().Reversed().XYZ());
        m_out.vector(frame.XDirection().XYZ() * radius);
        m_out.real(1.0);
        m_out.unbounded(2);
        m_out.real(std::sin(angle));
        m_out.real(std::cos(angle));
        m_out.real(radius);
        m_out.flag(false);
        m_out.unbounded(4);
        break;
      }
      case GeomAbs_Sphere: {
        const gp_Sphere sphere = surface.Sphere();
        m_out.begin("sphere-surface");
        m_out.position(sphere.Location());
        m_out.real(sphere.Radius());
        m_out.vector(sphere.Position().XDirection().XYZ());
        m_out.vector(sphere.Position().Direction().XYZ());
        m_out.flag(false);
        m_out.unbounded(4);
        break;
      }
      default: {
        const gp_Torus torus = surface.Torus();
        m_out.begin("torus-surface");
        m_out.position(torus.Location());
        m_out.vector(torus.Position().Direction().XYZ());
        m_out.real(torus.MajorRadius());
        m_out.real(torus.MinorRadius());
        m_out.vector(torus.Position().XDirection().XYZ());
        m_out.flag(false);
        m_out.unbounded(4);
        break;
      }
    }
    m_out.end();
  }

  void curve(int index) {
    const BRepAdaptor_Curve curve(TopoDS::Edge(m_edges(index)));
    if (curve.GetType() == GeomAbs_Line) {
      // Parameters along a line are lengths, as the edge's range is.
      const gp_Lin line = curve.Line();
      m_out.begin("straight-curve");
      m_out.position(line.Location());
      m_out.vector(line.Direction().XYZ());
      m_out.unbounded(2);
    } else {
      // Parameters around a circle or ellipse are angles from its major axis.
      const bool circle = curve.GetType() == GeomAbs_Circle;
      const gp_Ax2 frame = circle ? curve.Circle().Position() : curve.Ellipse().Position();
      const double major = circle ? curve.Circle().Radius() : curve.Ellipse().MajorRadius();
      const double minor = circle ? major : curve.Ellipse().MinorRadius();
      m_out.begin("ellipse-curve");
      m_out.position(frame.Location());
      m_out.vector(frame.Direction().XYZ());
      m_out.vector(frame.XDirection().XYZ() * major);
      m_out.real(minor / major);
      m_out.unbounded(2);
    }
    m_out.end();
  }

  void point(int index) {
    m_out.begin("point");
    m_out.position(BRep_Tool::Pnt(TopoDS::Vertex(m_vertices(index))));
    m_out.end();
  }

  const TopoDS_Shape& m_shape;
  Records m_out;
  bool m_sheet = false;
  std::vector<Lump> m_lumps;
  std::vector<Shell> m_shells;
  std::vector<Face> m_faceRecords;
  std::vector<Loop> m_loops;
  std::vector<Coedge> m_coedges;
  TopTools_IndexedMapOfShape m_faces;
  TopTools_IndexedMapOfShape m_edges;
  TopTools_IndexedMapOfShape m_vertices;
  OdInt32 m_firstLump = 0, m_firstShell = 0, m_firstFace = 0, m_firstLoop = 0, m_firstCoedge = 0, m_firstEdge = 0,
          m_firstVertex = 0, m_firstSurface = 0, m_firstCurve = 0, m_firstPoint = 0;
};

}  // namespace

OdResult writeShapeBinary(const TopoDS_Shape& shape, OdBinaryData& bytes) {
  bytes.clear();
  if (shape.IsNull())
    return eNotApplicable;
  return guarded([&] {
    // Where the placement puts it, as the text has it.
    return ShapeRecords(shapeWherePlaced(shape)).write(bytes);
  });
}

}  // namespace zmod
