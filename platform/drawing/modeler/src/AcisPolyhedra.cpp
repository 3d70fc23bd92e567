#include "AcisPolyhedra.h"

#include "AcisCurves.h"
#include "AcisRecords.h"
#include "AcisSurfaces.h"
#include "AcisTopology.h"
#include "ShapeGeometry.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <ShapeFix_Face.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Mat.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

namespace zmod {
namespace {

using acis::Record;
using acis::Value;

// Every entity of these versions starts with its attribute, its history
// and, but for a transform and the header, one more pointer: the values
// after them are the entity's own.
void stripPrefix(Record& record) {
  const std::vector<Value>& values = record.values;
  const size_t prefix = record.type == "transform" || record.type == "asmheader" ? 2 : 3;
  if (values.size() < prefix || values[0].kind != Value::kPointer || values[1].kind != Value::kNumber ||
      (prefix == 3 && values[2].kind != Value::kPointer)) {
    record.bad = true;
    return;
  }
  record.values.erase(record.values.begin(), record.values.begin() + static_cast<std::ptrdiff_t>(prefix));
}

// A number in the C locale's form, whole or decimal: its shortest digits
// read back as the same double.
bool isNumber(std::string_view token, double& number) {
  if (token.empty())
    return false;
  // Some writers put a plus sign before exponents only; none before a number.
  const char* begin = token.data() + (token.front() == '+' ? 1 : 0);
  const char* end = token.data() + token.size();
  const std::from_chars_result read = std::from_chars(begin, end, number);
  return read.ec == std::errc() && read.ptr == end && std::isfinite(number);
}

// The records of the text, each entity's own values (stripPrefix), indexed
// as the pointers count them. False for a text of another form.
bool readTextRecords(const std::string& text, std::vector<Record>& records, double& resolution) {
  size_t at = 0;
  // The header's three lines: the version, the product, then the units
  // line: the model's unit and the distance below which points are one.
  std::string_view header[3];
  for (std::string_view& line : header) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos)
      return false;
    line = std::string_view(text).substr(at, end - at);
    at = end + 1;
  }
  int version = 0;
  // 7.0 (700) on, the releases of 2013 and later (21800 and up) included.
  if (!(std::istringstream(std::string(header[0])) >> version) || version < 700 || version >= 100000)
    return false;
  double unit = 0.0;
  std::istringstream unitValues{std::string(header[2])};
  if (!(unitValues >> unit >> resolution) || !(resolution > 0.0) || resolution > 1e-2)
    return false;
  const std::string_view rest(text);
  const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\v'; };
  const auto token = [&] {
    while (at < rest.size() && blank(rest[at]))
      ++at;
    const size_t start = at;
    while (at < rest.size() && !blank(rest[at]))
      ++at;
    return rest.substr(start, at - start);
  };
  for (;;) {
    std::string_view first = token();
    if (first.empty())
      return false;  // no end marker
    // The history some writers keep after the records is not the model.
    if (first == "End-of-ACIS-data" || first == "End-of-ASM-data" || first == "Begin-of-ACIS-History-Data" ||
        first == "Begin-of-ASM-History-Data")
      return true;
    double index = 0.0;
    if (first[0] == '-' && isNumber(first, index))
      first = token();  // the record's number, which some writers give
    Record record;
    record.type = first;
    for (;;) {
      const std::string_view value = token();
      if (value.empty())
        return false;
      if (value == "#")
        break;
      Value parsed;
      double number = 0.0;
      if (value[0] == '$' && isNumber(value.substr(1), number) && number >= -1 && number < 1e9 &&
          number == std::floor(number)) {
        parsed.kind = Value::kPointer;
        parsed.pointer = static_cast<long>(number);
      } else if (value[0] == '@' && isNumber(value.substr(1), number) && number >= 0) {
        // A string of that many characters after one blank.
        if (number > static_cast<double>(rest.size()))
          return false;
        const size_t length = static_cast<size_t>(number);
        if (at + 1 + length > rest.size())
          return false;
        parsed.word = rest.substr(at + 1, length);
        parsed.string = true;
        at += 1 + length;
      } else if (isNumber(value, number)) {
        parsed.kind = Value::kNumber;
        parsed.number = number;
      } else {
        parsed.word = value;
      }
      record.values.push_back(std::move(parsed));
    }
    stripPrefix(record);
    records.push_back(std::move(record));
  }
}

// The records of the binary form (release 2013 and later keep it): after
// the magic words, four whole numbers (the version first) and the header's
// strings and reals, each value a tag byte and its data, little-endian;
// the same records as the text's, a flag of true standing for "reversed".
bool readBinaryRecords(const std::string& bytes, std::vector<Record>& records, double& resolution) {
  constexpr std::string_view kMagic = "ACIS BinaryFile";
  if (bytes.compare(0, kMagic.size(), kMagic) != 0)
    return false;
  size_t at = kMagic.size();
  const auto take = [&](size_t count) -> const char* {
    // Counted so that a length the data gives near the largest cannot wrap.
    if (count > bytes.size() - at)
      return nullptr;
    const char* data = bytes.data() + at;
    at += count;
    return data;
  };
  const auto integer = [](const char* data, size_t count) {
    std::uint64_t bits = 0;
    for (size_t i = count; i-- > 0;)
      bits = bits << 8 | static_cast<unsigned char>(data[i]);
    // Sign-extended from its width.
    const std::uint64_t sign = std::uint64_t(1) << (8 * count - 1);
    return static_cast<double>(static_cast<std::int64_t>((bits ^ sign) - sign));
  };
  const auto real = [](const char* data) {
    std::uint64_t bits = 0;
    for (size_t i = 8; i-- > 0;)
      bits = bits << 8 | static_cast<unsigned char>(data[i]);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  };
  const char* head = take(16);
  if (!head || integer(head, 4) < 20800)
    return false;
  // One tagged value: false at the end of the bytes or on a tag unknown.
  Value value;
  int tag = 0;
  const auto next = [&]() -> bool {
    const char* data = take(1);
    if (!data)
      return false;
    tag = static_cast<unsigned char>(*data);
    value = Value();
    size_t length = 0;
    switch (tag) {
      case 2: case 3: case 4: case 21: case 22: {
        const size_t count = tag == 2 ? 1 : tag == 3 ? 2 : tag == 22 ? 8 : 4;
        if (!(data = take(count)))
          return false;
        value.kind = Value::kNumber;
        value.number = integer(data, count);
        value.enumerated = tag == 21;
        return true;
      }
      case 5: {
        if (!(data = take(4)))
          return false;
        float single = 0.0f;
        std::memcpy(&single, data, sizeof single);
        value.kind = Value::kNumber;
        value.number = single;
        return true;
      }
      case 6:
        if (!(data = take(8)))
          return false;
        value.kind = Value::kNumber;
        value.number = real(data);
        return true;
      case 7: case 8: case 9: case 13: case 14: case 18: {
        const size_t width = tag == 8 ? 2 : tag == 9 || tag == 18 ? 4 : 1;
        if (!(data = take(width)))
          return false;
        // The length is unsigned, little-endian.
        for (size_t i = width; i-- > 0;)
          length = length << 8 | static_cast<unsigned char>(data[i]);
        if (!(data = take(length)))
          return false;
        // The binary form's words are strings too: not marked as such.
        value.word.assign(data, length);
        return true;
      }
      case 10: case 11:
        value.word = tag == 10 ? "reversed" : "forward";
        return true;
      case 15: case 16:
        value.word = tag == 15 ? "{" : "}";
        return true;
      case 12:
        if (!(data = take(4)))
          return false;
        value.kind = Value::kPointer;
        value.pointer = static_cast<long>(integer(data, 4));
        return true;
      case 17:
      case 19:
      case 20:
        return true;  // the end, or a position or vector the caller reads
      default:
        return false;  // a subtype or a tag this does not know
    }
  };
  // The header: three strings, then the unit and the two resolutions.
  double header[3];
  for (int i = 0; i < 6; ++i) {
    if (!next() || (i < 3 ? value.kind != Value::kWord || (tag != 7 && tag != 8 && tag != 9)
                          : value.kind != Value::kNumber))
      return false;
    if (i >= 3)
      header[i - 3] = value.number;
  }
  resolution = header[1];
  if (!(resolution > 0.0) || resolution > 1e-2)
    return false;
  for (;;) {
    Record record;
    // The name: sub-identifiers, then the identifier.
    for (;;) {
      if (!next() || (tag != 13 && tag != 14))
        return false;
      record.type += record.type.empty() ? value.word : "-" + value.word;
      if (tag == 13)
        break;
    }
    if (record.type == "End-of-ASM-data" || record.type == "End-of-ACIS-data")
      return true;
    for (;;) {
      if (!next())
        return false;
      if (tag == 17)
        break;
      if (tag == 19 || tag == 20) {
        // A position or a vector: three reals.
        for (int i = 0; i < 3; ++i) {
          const char* data = take(8);
          if (!data)
            return false;
          Value coordinate;
          coordinate.kind = Value::kNumber;
          coordinate.number = real(data);
          record.values.push_back(coordinate);
        }
        continue;
      }
      if (tag == 18) {
        // A literal string: values as the text form gives them (the
        // matrix, scale and words of a transform, as writers put it).
        std::istringstream words(value.word);
        for (std::string word; words >> word;) {
          Value each;
          if (isNumber(word, each.number))
            each.kind = Value::kNumber;
          else
            each.word = word;
          record.values.push_back(each);
        }
        continue;
      }
      // A name within the values (a subtype's, a surface's within a
      // curve's data) is a word of them.
      record.values.push_back(value);
    }
    stripPrefix(record);
    records.push_back(std::move(record));
  }
}

class PolyhedronReader : acis::RecordAccess {
 public:
  PolyhedronReader(const std::vector<Record>& records, double resolution, AcisShapes kind)
      : RecordAccess(records, resolution), m_sheets(kind == AcisShapes::kSheets) {}

  bool read(TopoDS_Shape& shape) {
    long body = 0;
    while (static_cast<size_t>(body) < count() && at(body).type == "asmheader")
      ++body;
    long transform = -1;
    if (!isType(body, "body") || !pointerAt(body, 0, m_lump) || !pointerAt(body, 2, transform))
      return false;
    if (transform >= 0 && !readTransform(transform))
      return false;
    // Straight from the records' topology; faces that gives no way to bound
    // are sewn instead.
    const acis::ShellResult direct = readTopology(shape);
    if (direct != acis::ShellResult::kUnsupported)
      return direct == acis::ShellResult::kMade;
    return readSewn(shape);
  }

  const AcisCheck& checked() const { return m_checked; }

 private:
  acis::ShellResult readTopology(TopoDS_Shape& shape) {
    using acis::ShellResult;
    acis::TopologyReader topology(*this);
    std::vector<TopoDS_Shape> parts;
    double volume = 0.0;
    size_t steps = 0;
    for (long lump = m_lump; lump >= 0;) {
      long shell = -1;
      if (!isType(lump, "lump") || ++steps > count() || !pointerAt(lump, 1, shell))
        return ShellResult::kNotTaken;
      std::vector<TopoDS_Shape> shells;
      for (; shell >= 0;) {
        TopoDS_Shell made;
        if (!isType(shell, "shell") || ++steps > count())
          return ShellResult::kNotTaken;
        const ShellResult status = topology.shell(shell, !m_sheets, made);
        if (status != ShellResult::kMade)
          return status;
        shells.push_back(m_placed ? BRepBuilderAPI_Transform(made, m_placement, Standard_True).Shape() : made);
        if (!pointerAt(shell, 0, shell))
          return ShellResult::kNotTaken;
      }
      if (m_sheets) {
        // A shell of one face is that face, as a region holds it.
        for (const TopoDS_Shape& shell : shells) {
          TopoDS_Iterator faces(shell);
          TopoDS_Iterator second = faces;
          second.Next();
          parts.push_back(faces.More() && !second.More() ? faces.Value() : shell);
        }
      } else {
        TopoDS_Shape solid;
        double solidVolume = 0.0;
        if (!solidOfShells(shells, solid, solidVolume))
          return ShellResult::kNotTaken;
        parts.push_back(solid);
        volume += solidVolume;
      }
      if (!pointerAt(lump, 0, lump))
        return ShellResult::kNotTaken;
    }
    if (parts.empty())
      return ShellResult::kNotTaken;
    shape = zmod::oneOrCompoundOf(parts);
    // A sheet's faces need not close, so nothing above has checked them
    // as a whole: the kernel's check does.
    if (m_sheets && !BRepCheck_Analyzer(shape).IsValid())
      return ShellResult::kNotTaken;
    m_checked.done = true;
    m_checked.volume = volume;
    return ShellResult::kMade;
  }

  // A closed shell's signed volume to a thousandth, enough to turn it
  // outward and to tell it from nothing: without its centre or moments,
  // and about a plane through one of its vertices, so that where it lies
  // does not swamp its size.
  static double roughVolumeOf(const TopoDS_Shape& solid) {
    TopExp_Explorer vertex(solid, TopAbs_VERTEX);
    const gp_Pnt through = vertex.More() ? BRep_Tool::Pnt(TopoDS::Vertex(vertex.Current())) : gp_Pnt();
    GProp_GProps properties;
    BRepGProp::VolumePropertiesGK(solid, properties, gp_Pln(through, gp_Dir(0, 0, 1)), 1e-3, Standard_False,
                                  Standard_False, Standard_False, Standard_False);
    return properties.Mass();
  }

  // A lump's solid of its shells, each closed and its edges paired: turned
  // outward, its volume positive; more than one, a solid with hollows.
  static bool solidOfShells(std::vector<TopoDS_Shape>& shells, TopoDS_Shape& solid, double& volume) {
    BRep_Builder builder;
    for (TopoDS_Shape& shell : shells) {
      TopoDS_Solid made;
      builder.MakeSolid(made);
      builder.Add(made, shell);
      volume = roughVolumeOf(made);
      if (volume < 0.0) {
        shell.Reverse();
        builder.MakeSolid(made);
        builder.Add(made, shell);
        volume = -volume;
      }
      if (!(volume > 0.0))
        return false;
      solid = made;
    }
    return shells.size() == 1 || hollowOf(shells, solid, volume);
  }

  bool readSewn(TopoDS_Shape& shape) {
    std::vector<TopoDS_Shape> solids;
    // Lists that run in a circle, as damaged data may, end at the count
    // of the records.
    size_t steps = 0;
    for (long lump = m_lump; lump >= 0;) {
      if (!isType(lump, "lump") || ++steps > count())
        return false;
      long shell = -1;
      if (!pointerAt(lump, 1, shell))
        return false;
      std::vector<TopoDS_Shape> shells;
      for (; shell >= 0;) {
        TopoDS_Shape solid;
        if (!isType(shell, "shell") || ++steps > count() || !(m_sheets ? sheetOf(shell, solid) : solidOf(shell, solid)))
          return false;
        shells.push_back(solid);
        if (!pointerAt(shell, 0, shell))
          return false;
      }
      if (!m_sheets && shells.size() > 1) {
        TopoDS_Shape hollow;
        double volume = 0.0;
        if (!hollowOf(shells, hollow, volume))
          return false;
        // The shells checked as one solid instead.
        m_checked.volume = m_shellsVolume + volume;
        m_unchecked = m_uncheckedBefore;
        shells.assign(1, hollow);
      }
      m_shellsVolume = m_checked.volume;
      m_uncheckedBefore = m_unchecked;
      solids.insert(solids.end(), shells.begin(), shells.end());
      if (!pointerAt(lump, 0, lump))
        return false;
    }
    if (solids.empty())
      return false;
    shape = zmod::oneOrCompoundOf(solids);
    m_checked.done = m_unchecked == 0;
    return true;
  }

  // The body's placement: a 3 by 3 matrix that rows of coordinates are
  // multiplied by, a translation and a scale; reflections are taken, the
  // solid's faces turned outward after. A shear is not read.
  bool readTransform(long index) {
    double values[13];
    if (!isType(index, "transform") || !numbersAt(index, 0, values, 13))
      return false;
    // The shear flag: a word of the text form, the last of three flags of
    // the binary's (true: sheared).
    const std::vector<Value>& flags = at(index).values;
    for (size_t i = 13; i < flags.size(); ++i)
      if (flags[i].word == "shear" || (i == 15 && flags[i].word == "reversed"))
        return false;
    gp_Mat matrix;
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column)
        matrix.SetValue(column + 1, row + 1, values[3 * row + column] * values[12]);
    // A similarity only: rows of one length at right angles (to the six
    // digits some writers give them).
    const double scale = std::abs(values[12]);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        const double dot = matrix.Column(i).Dot(matrix.Column(j));
        if (std::abs(dot - (i == j ? scale * scale : 0.0)) > 1e-5 * std::max(1.0, scale * scale))
          return false;
      }
    m_matrix = matrix;
    m_translation.SetCoord(values[9], values[10], values[11]);
    m_placed = true;
    m_placement.SetValues(matrix(1, 1), matrix(1, 2), matrix(1, 3), values[9], matrix(2, 1), matrix(2, 2), matrix(2, 3),
                          values[10], matrix(3, 1), matrix(3, 2), matrix(3, 3), values[11]);
    return true;
  }
  gp_XYZ placed(const gp_XYZ& point) const { return m_placed ? m_matrix * point + m_translation : point; }
  gp_XYZ turned(const gp_XYZ& vector) const { return m_placed ? m_matrix * vector : vector; }

  // The corner a coedge starts at.
  bool startOf(long coedge, gp_Pnt& corner) const {
    long edge = -1;
    bool reversed = false;
    if (!pointerAt(coedge, 3, edge) || !isType(edge, "edge") || !reversedAt(coedge, 4, reversed))
      return false;
    // An edge names its vertices, each followed by its parameter.
    long vertex = -1;
    long curve = -1;
    if (!pointerAt(edge, reversed ? 2 : 0, vertex) || !isType(vertex, "vertex") || !pointerAt(edge, 5, curve) ||
        !isType(curve, "straight-curve"))
      return false;
    gp_Pnt point;
    if (!acis::vertexPoint(*this, vertex, point))
      return false;
    corner.SetXYZ(placed(point.XYZ()));
    return true;
  }

  bool polygonOf(long loop, std::vector<gp_Pnt>& corners) const {
    long first = -1;
    if (!pointerAt(loop, 1, first) || !isType(first, "coedge"))
      return false;
    long coedge = first;
    do {
      gp_Pnt corner;
      if (!startOf(coedge, corner) || corners.size() > count())
        return false;
      corners.push_back(corner);
      if (!pointerAt(coedge, 0, coedge) || !isType(coedge, "coedge"))
        return false;
    } while (coedge != first);
    return corners.size() >= 3;
  }

  // Newell's normal, its length twice the polygon's area.
  static gp_XYZ areaNormal(const std::vector<gp_Pnt>& corners) {
    gp_XYZ normal(0, 0, 0);
    for (size_t i = 0; i < corners.size(); ++i) {
      const gp_XYZ& a = corners[i].XYZ();
      const gp_XYZ& b = corners[(i + 1) % corners.size()].XYZ();
      normal += gp_XYZ((a.Y() - b.Y()) * (a.Z() + b.Z()), (a.Z() - b.Z()) * (a.X() + b.X()),
                       (a.X() - b.X()) * (a.Y() + b.Y()));
    }
    return normal;
  }

  // Whether every edge of the face's loops is straight.
  bool straightEdged(long face) const {
    long loop = -1;
    size_t steps = 0;
    if (!pointerAt(face, 1, loop))
      return false;
    for (; loop >= 0;) {
      long first = -1, coedge = -1;
      if (!isType(loop, "loop") || !pointerAt(loop, 1, first) || !isType(first, "coedge"))
        return false;
      coedge = first;
      do {
        long edge = -1, curve = -1;
        if (++steps > count() || !pointerAt(coedge, 3, edge) || !isType(edge, "edge") || !pointerAt(edge, 5, curve) ||
            !isType(curve, "straight-curve") || !pointerAt(coedge, 0, coedge) || !isType(coedge, "coedge"))
          return false;
      } while (coedge != first);
      if (!pointerAt(loop, 0, loop))
        return false;
    }
    return true;
  }

  // A face of planes and straight edges as a polygon of its corners;
  // others from their surface and curves, in the body's frame and then
  // placed.
  bool faceOf(long face, TopoDS_Face& made) {
    long surface = -1;
    if (pointerAt(face, 4, surface) && isType(surface, "plane-surface") && straightEdged(face))
      return polygonFaceOf(face, made);
    TopoDS_Face own;
    if (!acis::curvedFace(*this, face, own))
      return false;
    m_curved = true;
    if (!m_placed) {
      made = own;
      return true;
    }
    BRepBuilderAPI_Transform placed(own, m_placement, Standard_True);
    if (!placed.IsDone() || placed.Shape().ShapeType() != TopAbs_FACE)
      return false;
    made = TopoDS::Face(placed.Shape());
    return true;
  }

  bool polygonFaceOf(long face, TopoDS_Face& made) const {
    long loop = -1, surface = -1;
    bool reversed = false;
    if (!pointerAt(face, 1, loop) || !pointerAt(face, 4, surface) || !isType(surface, "plane-surface") ||
        !reversedAt(face, 5, reversed))
      return false;
    double plane[6];
    if (!numbersAt(surface, 0, plane, 6))
      return false;
    gp_XYZ normal = turned(gp_XYZ(plane[3], plane[4], plane[5]));
    if (normal.Modulus() < 1e-12)
      return false;
    normal.Normalize();
    if (reversed)
      normal.Reverse();
    std::vector<std::vector<gp_Pnt>> polygons;
    for (; loop >= 0;) {
      polygons.emplace_back();
      if (!isType(loop, "loop") || !polygonOf(loop, polygons.back()) || polygons.size() > count())
        return false;
      // Every corner on the plane.
      const gp_XYZ origin = placed(gp_XYZ(plane[0], plane[1], plane[2]));
      for (const gp_Pnt& corner : polygons.back())
        if (std::abs((corner.XYZ() - origin).Dot(normal)) > 1e3 * resolution())
          return false;
      if (!pointerAt(loop, 0, loop))
        return false;
    }
    if (polygons.empty())
      return false;
    // The boundary is the loop of the largest area; the others are holes.
    size_t outer = 0;
    for (size_t i = 1; i < polygons.size(); ++i)
      if (areaNormal(polygons[i]).Modulus() > areaNormal(polygons[outer]).Modulus())
        outer = i;
    const auto wireOf = [](const std::vector<gp_Pnt>& corners, bool anticlockwise, const gp_XYZ& normal) {
      BRepBuilderAPI_MakePolygon polygon;
      const bool turn = (areaNormal(corners).Dot(normal) > 0) != anticlockwise;
      for (size_t i = 0; i < corners.size(); ++i)
        polygon.Add(corners[turn ? corners.size() - 1 - i : i]);
      polygon.Close();
      return polygon.Wire();
    };
    BRepBuilderAPI_MakeFace maker(gp_Pln(polygons[outer].front(), gp_Dir(normal)), wireOf(polygons[outer], true, normal),
                                  Standard_True);
    for (size_t i = 0; i < polygons.size(); ++i)
      if (i != outer)
        maker.Add(wireOf(polygons[i], false, normal));
    if (!maker.IsDone())
      return false;
    made = maker.Face();
    return true;
  }

  // One lump's shells are one solid: the largest bounds it, the others
  // are hollows within it (a shelled part, a cavity).
  static bool hollowOf(const std::vector<TopoDS_Shape>& shells, TopoDS_Shape& solid, double& checkedVolume) {
    std::vector<double> volumes;
    size_t outer = 0;
    for (const TopoDS_Shape& shell : shells) {
      GProp_GProps properties;
      BRepGProp::VolumeProperties(shell, properties);
      volumes.push_back(properties.Mass());
      if (volumes.back() > volumes[outer])
        outer = volumes.size() - 1;
    }
    Bnd_Box bounds;
    BRepBndLib::Add(shells[outer], bounds);
    BRep_Builder builder;
    TopoDS_Solid made;
    builder.MakeSolid(made);
    double volume = 0.0;
    for (size_t i = 0; i < shells.size(); ++i) {
      TopExp_Explorer shell(shells[i], TopAbs_SHELL);
      if (!shell.More())
        return false;
      if (i != outer) {
        // A hollow lies within the outside, its faces turned inward.
        Bnd_Box hollow;
        BRepBndLib::Add(shells[i], hollow);
        if (bounds.IsOut(hollow.CornerMin()) || bounds.IsOut(hollow.CornerMax()))
          return false;
      }
      builder.Add(made, i == outer ? shell.Current() : shell.Current().Reversed());
      volume += i == outer ? volumes[i] : -volumes[i];
    }
    GProp_GProps properties;
    BRepGProp::VolumeProperties(made, properties);
    if (!(volume > 0.0) || std::abs(properties.Mass() - volume) > 1e-6 * volumes[outer] ||
        !BRepCheck_Analyzer(made).IsValid())
      return false;
    solid = made;
    checkedVolume = properties.Mass();
    return true;
  }

  // The shell's faces, sewn, and how many there are.
  bool sewnFaces(long shell, BRepBuilderAPI_Sewing& sewing, size_t& faces) {
    long face = -1;
    if (!pointerAt(shell, 2, face) || !isNull(shell, 1))
      return false;
    faces = 0;
    for (; face >= 0; ++faces) {
      TopoDS_Face made;
      if (!isType(face, "face") || faces > count() || !faceOf(face, made))
        return false;
      sewing.Add(made);
      if (!pointerAt(face, 0, face))
        return false;
    }
    if (faces == 0)
      return false;
    sewing.Perform();
    return true;
  }

  // The sheet the faces make (a region's face, a surface's; a surface's
  // faces may close, as a solid's would).
  bool sheetOf(long shell, TopoDS_Shape& sheet) {
    BRepBuilderAPI_Sewing sewing(10.0 * resolution());
    size_t faces = 0;
    if (!sewnFaces(shell, sewing, faces) || sewing.NbMultipleEdges() > 0)
      return false;
    const TopoDS_Shape sewn = sewing.SewedShape();
    if (sewn.IsNull() || !BRepCheck_Analyzer(sewn).IsValid())
      return false;
    sheet = sewn;
    return true;  // checked
  }

  bool solidOf(long shell, TopoDS_Shape& solid) {
    BRepBuilderAPI_Sewing sewing(10.0 * resolution());
    size_t faces = 0;
    // A polyhedron has four faces at least; one curved face may close.
    if (!sewnFaces(shell, sewing, faces) || faces < (m_curved ? 1 : 4) || sewing.NbFreeEdges() > 0 ||
        sewing.NbMultipleEdges() > 0)
      return false;
    const TopoDS_Shape sewn = sewing.SewedShape();
    TopoDS_Shell closed;
    TopExp_Explorer shells(sewn, TopAbs_SHELL);
    if (shells.More()) {
      closed = TopoDS::Shell(shells.Current());
      shells.Next();
      if (shells.More())
        return false;
    } else if (sewn.ShapeType() == TopAbs_FACE) {
      // A face closed on itself (a whole sphere or torus) sews to itself.
      BRep_Builder builder;
      builder.MakeShell(closed);
      builder.Add(closed, sewn);
    } else {
      return false;
    }
    if (!BRep_Tool::IsClosed(closed))
      return false;
    BRepBuilderAPI_MakeSolid maker(closed);
    if (!maker.IsDone())
      return false;
    TopoDS_Solid made = maker.Solid();
    // Faces turned to the outside, whichever way the data ran.
    BRepLib::OrientClosedSolid(made);
    if (m_curved) {
      // Curved faces the kernel could not bound as the data meant give a
      // shape that is not sound or encloses nothing: not the solid.
      GProp_GProps properties;
      BRepGProp::VolumeProperties(made, properties);
      if (!(properties.Mass() > 0.0) || !BRepCheck_Analyzer(made).IsValid())
        return false;
      m_checked.volume += properties.Mass();
    } else {
      ++m_unchecked;
    }
    solid = made;
    return true;
  }

  long m_lump = -1;
  const bool m_sheets;
  // What was checked so far: the volume of the solids checked, and how
  // many were not (polyhedra, which the holder checks), before the lump's
  // shells too.
  AcisCheck m_checked;
  int m_unchecked = 0;
  int m_uncheckedBefore = 0;
  double m_shellsVolume = 0.0;
  bool m_placed = false;
  // A face of the body is curved, or bounded by curves.
  bool m_curved = false;
  gp_Trsf m_placement;
  gp_Mat m_matrix;
  gp_XYZ m_translation;
};

}  // namespace

namespace {

bool shapeFromRecords(const std::vector<Record>& records, double resolution, TopoDS_Shape& shape, AcisShapes kind,
                      AcisCheck* check) {
  PolyhedronReader reader(records, resolution, kind);
  if (!reader.read(shape))
    return false;
  if (check)
    *check = reader.checked();
  return true;
}

}  // namespace

bool shapeFromAcisText(const std::string& text, TopoDS_Shape& shape, AcisShapes kind, AcisCheck* check) {
  std::vector<Record> records;
  double resolution = 0.0;
  return readTextRecords(text, records, resolution) && shapeFromRecords(records, resolution, shape, kind, check);
}

bool shapeFromAcisBinary(const OdBinaryData& bytes, TopoDS_Shape& shape, AcisShapes kind, AcisCheck* check) {
  std::vector<Record> records;
  double resolution = 0.0;
  const std::string data(reinterpret_cast<const char*>(bytes.getPtr()), bytes.size());
  return readBinaryRecords(data, records, resolution) && shapeFromRecords(records, resolution, shape, kind, check);
}

}  // namespace zmod
