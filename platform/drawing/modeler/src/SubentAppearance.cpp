/*
 * Moves colours and materials held by face and edge number from one shape to another, and writes
 * and reads them in DWG and DXF. Two routes lead from old numbers to new: carriedOver compares
 * footprints of where subentities lie, while subentHistoryOf records what a kernel operation did
 * and carriedThrough applies that record. Both count through appearanceFaces and appearanceEdges,
 * so changing either order would misplace entries. Entries without a counterpart are dropped. The
 * DWG reader takes values in the writer's order, and the DXF reader needs type and number before
 * the values they belong to.
 */
#include "SubentAppearance.h"

#include "ModelerGuard.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeShape.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <vector>

namespace zmod {

namespace {

// Where a face or edge lies, enough to know it again.
struct SubentFootprint {
  // A GeomAbs surface type for a face, a GeomAbs curve type for an edge. The two enumerations
  // share numbers (plane and line are both 0), so a face's footprint must not be compared with an
  // edge's; matches leaves that to its callers.
  int kind = -1;
  bool face = false;
  double box[6] = {0, 0, 0, 0, 0, 0};
  double measure = 0.0;

  // The same kind of surface or curve; read back from a file, another
  // kind the file gives as a B-spline may be one.
  bool sameKind(const SubentFootprint& read, bool fromFile) const {
    if (kind == read.kind)
      return true;
    if (!fromFile)
      return false;
    // This leans on the order of the GeomAbs enumerations: plane to torus come before the freer
    // surfaces, and line, circle and ellipse before the other curves. A surface of extrusion read
    // back as a B-spline passes, while a cylinder read back as one does not.
    return face ? read.kind == GeomAbs_BSplineSurface && kind > GeomAbs_Torus
                : read.kind == GeomAbs_BSplineCurve && kind > GeomAbs_Ellipse;
  }

  // The measure tells a subentity from the others; read back from a file,
  // as far as the kernel's quick rules agree on a spline made of the kind.
  bool matches(const SubentFootprint& other, bool fromFile = false) const {
    if (!sameKind(other, fromFile))
      return false;
    // Adding 1 makes the tolerance absolute for tiny measures and relative for large ones. An area
    // of 99 gives a scale of 100, so areas may differ by 1e-7 between shapes in memory and by 1e-4
    // when read back from a file.
    const double scale = 1.0 + std::fabs(measure);
    if (std::fabs(measure - other.measure) > (fromFile ? 1e-6 : 1e-9) * scale)
      return false;
    for (int i = 0; i < 6; ++i) {
      if (std::fabs(box[i] - other.box[i]) > 1e-7 * (1.0 + std::fabs(box[i])))
        return false;
    }
    return true;
  }
};

SubentFootprint subentFootprintOf(const TopoDS_Shape& shape, bool face) {
  SubentFootprint print;
  print.face = face;
  Bnd_Box box;
  // The two false flags leave out any triangulation and the shape's tolerances, so the box depends
  // on the geometry alone and stays comparable when just one of the shapes has been meshed.
  BRepBndLib::AddOptimal(shape, box, false, false);
  if (!box.IsVoid())
    box.Get(print.box[0], print.box[1], print.box[2], print.box[3], print.box[4], print.box[5]);
  // Open CASCADE's quick rules: the measure tells a subentity from the
  // others, taken alike on both sides, and is never shown.
  GProp_GProps props;
  if (face) {
    print.kind = BRepAdaptor_Surface(TopoDS::Face(shape)).GetType();
    BRepGProp::SurfaceProperties(shape, props);
  } else {
    print.kind = BRepAdaptor_Curve(TopoDS::Edge(shape)).GetType();
    BRepGProp::LinearProperties(shape, props);
  }
  print.measure = props.Mass();
  return print;
}

// Faces numbered as subentities: in explorer order.
std::vector<TopoDS_Shape> appearanceFaces(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Shape> faces;
  if (!shape.IsNull()) {
    for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next())
      faces.push_back(face.Current());
  }
  return faces;
}

std::vector<TopoDS_Shape> appearanceEdges(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Shape> edges;
  if (!shape.IsNull()) {
    TopTools_IndexedMapOfShape map;
    TopExp::MapShapes(shape, TopAbs_EDGE, map);
    for (int i = 1; i <= map.Extent(); ++i)
      edges.push_back(map(i));
  }
  return edges;
}

// The number in `to` of the subentity numbered `index` in `from`; 0 when
// it is gone.
OdGsMarker followSubent(const std::vector<TopoDS_Shape>& from, const std::vector<TopoDS_Shape>& to, OdGsMarker index,
                        bool face, bool fromFile = false) {
  if (index < 1 || index > static_cast<OdGsMarker>(from.size()))
    return 0;
  const SubentFootprint wanted = subentFootprintOf(from[static_cast<size_t>(index - 1)], face);
  for (size_t i = 0; i < to.size(); ++i) {
    if (wanted.matches(subentFootprintOf(to[i], face), fromFile))
      return static_cast<OdGsMarker>(i + 1);
  }
  return 0;
}

void writeSubentColorDwg(OdDbDwgFiler* filer, const OdCmColor& color) {
  filer->wrInt32(static_cast<OdInt32>(color.color()));
  filer->wrString(color.colorName());
  filer->wrString(color.bookName());
}

OdCmColor readSubentColorDwg(OdDbDwgFiler* filer) {
  OdCmColor color;
  color.setColor(static_cast<OdUInt32>(filer->rdInt32()));
  // Both strings are read before the test, in the order written: skipping the book for an unnamed
  // colour would leave the filer one value behind for whatever is read next.
  const OdString name = filer->rdString();
  const OdString book = filer->rdString();
  if (!name.isEmpty())
    color.setNames(name, book);
  return color;
}

}  // namespace

SubentAppearance carriedOver(const SubentAppearance& appearance, const TopoDS_Shape& from, const TopoDS_Shape& to,
                             bool fromFile) {
  SubentAppearance carried;
  if (appearance.empty())
    return carried;
  guarded([&] {
    const std::vector<TopoDS_Shape> oldFaces = appearanceFaces(from), newFaces = appearanceFaces(to);
    const std::vector<TopoDS_Shape> oldEdges = appearanceEdges(from), newEdges = appearanceEdges(to);
    for (const auto& [key, color] : appearance.colors) {
      const bool face = key.first == OdDb::kFaceSubentType;
      const OdGsMarker index =
          followSubent(face ? oldFaces : oldEdges, face ? newFaces : newEdges, key.second, face, fromFile);
      if (index != 0)
        carried.colors[{key.first, index}] = color;
    }
    for (const auto& [face, material] : appearance.materials) {
      const OdGsMarker index = followSubent(oldFaces, newFaces, face, true, fromFile);
      if (index != 0)
        carried.materials[index] = material;
    }
    return eOk;
  });
  return carried;
}

namespace {

// Turns a list into a lookup from shape to number. The map counts from 1 as subentities do, which
// holds while no shape stands in the list twice, since a repeat gets no index of its own. Lookups
// ignore orientation, so a reversed face is still found.
TopTools_IndexedMapOfShape numbered(const std::vector<TopoDS_Shape>& shapes) {
  TopTools_IndexedMapOfShape map;
  for (const TopoDS_Shape& shape : shapes)
    map.Add(shape);
  return map;
}

// Each subentity of `before` and the numbers in `after` of what the
// operation made of it.
void followHistory(BRepBuilderAPI_MakeShape& operation, const std::vector<TopoDS_Shape>& before,
                   const TopTools_IndexedMapOfShape& after, std::map<OdGsMarker, std::vector<OdGsMarker>>& made) {
  for (size_t i = 0; i < before.size(); ++i) {
    // The entry is made before the deletion test, so a removed subentity has an empty list rather
    // than no entry.
    std::vector<OdGsMarker>& numbers = made[static_cast<OdGsMarker>(i + 1)];
    if (operation.IsDeleted(before[i]))
      continue;
    const TopTools_ListOfShape& modified = operation.Modified(before[i]);
    // Neither deleted nor modified means the operation passed the subentity on as it was, so the
    // same shape is looked for in the result. FindIndex gives 0 when it is absent, and the list
    // then stays empty.
    if (modified.IsEmpty()) {
      if (const int kept = after.FindIndex(before[i]))
        numbers.push_back(kept);
      continue;
    }
    // A split gives several numbers: if face 3 became the faces numbered 5 and 6, made[3] holds 5
    // and 6 and carriedThrough colours both.
    for (const TopoDS_Shape& piece : modified) {
      if (const int index = after.FindIndex(piece))
        numbers.push_back(index);
    }
  }
}

}  // namespace

SubentHistory subentHistoryOf(BRepBuilderAPI_MakeShape& operation, const TopoDS_Shape& from, const TopoDS_Shape& to) {
  SubentHistory history;
  history.from = from;
  // The operation has to be built by now, since it is asked what it deleted and modified. What it
  // generated is not asked for, which is why new faces get no entry.
  guarded([&] {
    followHistory(operation, appearanceFaces(from), numbered(appearanceFaces(to)), history.faces);
    followHistory(operation, appearanceEdges(from), numbered(appearanceEdges(to)), history.edges);
    return eOk;
  });
  return history;
}

SubentAppearance carriedThrough(const SubentAppearance& appearance, const SubentHistory& history) {
  SubentAppearance carried;
  const auto madeOf = [&](int type, OdGsMarker index) -> const std::vector<OdGsMarker>* {
    const auto& made = type == OdDb::kFaceSubentType ? history.faces : history.edges;
    const auto found = made.find(index);
    return found == made.end() ? nullptr : &found->second;
  };
  // Where several coloured faces became one, the last in key order sets the colour: if faces 2 and
  // 5 both became face 1, face 1 ends with the colour of 5.
  for (const auto& [key, color] : appearance.colors) {
    if (const std::vector<OdGsMarker>* numbers = madeOf(key.first, key.second)) {
      for (OdGsMarker number : *numbers)
        carried.colors[{key.first, number}] = color;
    }
  }
  for (const auto& [face, material] : appearance.materials) {
    if (const std::vector<OdGsMarker>* numbers = madeOf(OdDb::kFaceSubentType, face)) {
      for (OdGsMarker number : *numbers)
        carried.materials[number] = material;
    }
  }
  return carried;
}

void writeAppearanceDwg(OdDbDwgFiler* filer, const SubentAppearance& appearance) {
  filer->wrInt32(static_cast<OdInt32>(appearance.colors.size()));
  for (const auto& [key, color] : appearance.colors) {
    filer->wrInt32(key.first);
    filer->wrInt32(static_cast<OdInt32>(key.second));
    writeSubentColorDwg(filer, color);
  }
  filer->wrInt32(static_cast<OdInt32>(appearance.materials.size()));
  for (const auto& [face, material] : appearance.materials) {
    filer->wrInt32(static_cast<OdInt32>(face));
    filer->wrSoftPointerId(material);
  }
}

void readAppearanceDwg(OdDbDwgFiler* filer, SubentAppearance& appearance) {
  appearance = SubentAppearance();
  // The status test ends the loop once the filer reports an error, however large the count read; a
  // count of zero or less reads nothing.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count) {
    const int type = filer->rdInt32();
    const OdGsMarker index = filer->rdInt32();
    appearance.colors[{type, index}] = readSubentColorDwg(filer);
  }
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count) {
    const OdGsMarker face = filer->rdInt32();
    appearance.materials[face] = filer->rdSoftPointerId();
  }
}

void writeAppearanceDxf(OdDbDxfFiler* filer, const SubentAppearance& appearance) {
  // Keys of both maps are gathered first, so a face with a colour and a material becomes one
  // entry, and a face with a material alone is still written.
  std::map<std::pair<int, OdGsMarker>, bool> keys;
  for (const auto& entry : appearance.colors)
    keys[entry.first] = true;
  for (const auto& entry : appearance.materials)
    keys[{OdDb::kFaceSubentType, entry.first}] = true;
  for (const auto& [key, unused] : keys) {
    filer->wrInt16(75, static_cast<OdInt16>(key.first));
    filer->wrInt32(76, static_cast<OdInt32>(key.second));
    const auto color = appearance.colors.find(key);
    if (color != appearance.colors.end()) {
      filer->wrInt32(420, static_cast<OdInt32>(color->second.color()));
      if (color->second.hasColorName()) {
        filer->wrString(430, color->second.colorName());
        filer->wrString(431, color->second.bookName());
      }
    }
    // Materials are stored by bare face number, so without this test edge 3 would be written with
    // the material of face 3.
    if (key.first == OdDb::kFaceSubentType) {
      const auto material = appearance.materials.find(key.second);
      if (material != appearance.materials.end())
        filer->wrObjectId(347, material->second);
    }
  }
}

bool readAppearanceDxfItem(OdDbDxfFiler* filer, int groupCode, SubentAppearance& appearance,
                           std::pair<int, OdGsMarker>& current) {
  // The caller keeps `current` from call to call: 75 and 76 set it, and the later codes store
  // under it.
  switch (groupCode) {
    case 75: current.first = filer->rdInt16(); return true;
    case 76: current.second = filer->rdInt32(); return true;
    case 420: {
      OdCmColor color;
      color.setColor(static_cast<OdUInt32>(filer->rdInt32()));
      // This replaces the whole colour, names included, so 430 and 431 have to come after 420, as
      // writeAppearanceDxf puts them.
      appearance.colors[current] = color;
      return true;
    }
    case 430: {
      const OdString name = filer->rdString();
      OdCmColor& color = appearance.colors[current];
      color.setNames(name, color.bookName());
      return true;
    }
    case 431: {
      const OdString book = filer->rdString();
      OdCmColor& color = appearance.colors[current];
      color.setNames(color.colorName(), book);
      return true;
    }
    case 347:
      if (current.first == OdDb::kFaceSubentType)
        appearance.materials[current.second] = filer->rdObjectId();
      return true;
    default: return false;
  }
}

}  // namespace zmod
