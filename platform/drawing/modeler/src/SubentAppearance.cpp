#include "SubentAppearance.h"

#include "ModelerGuard.h"

#include <BRepAdaptor_Curve.hxx>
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
  int kind = -1;
  double box[6] = {0, 0, 0, 0, 0, 0};
  double measure = 0.0;

  bool matches(const SubentFootprint& other) const {
    if (kind != other.kind)
      return false;
    const double scale = 1.0 + std::fabs(measure);
    if (std::fabs(measure - other.measure) > 1e-9 * scale)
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
  Bnd_Box box;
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
                  bool face) {
  if (index < 1 || index > static_cast<OdGsMarker>(from.size()))
    return 0;
  const SubentFootprint wanted = subentFootprintOf(from[static_cast<size_t>(index - 1)], face);
  for (size_t i = 0; i < to.size(); ++i) {
    if (subentFootprintOf(to[i], face).matches(wanted))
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
  const OdString name = filer->rdString();
  const OdString book = filer->rdString();
  if (!name.isEmpty())
    color.setNames(name, book);
  return color;
}

}  // namespace

SubentAppearance carriedOver(const SubentAppearance& appearance, const TopoDS_Shape& from, const TopoDS_Shape& to) {
  SubentAppearance carried;
  if (appearance.empty())
    return carried;
  guarded([&] {
    const std::vector<TopoDS_Shape> oldFaces = appearanceFaces(from), newFaces = appearanceFaces(to);
    const std::vector<TopoDS_Shape> oldEdges = appearanceEdges(from), newEdges = appearanceEdges(to);
    for (const auto& [key, color] : appearance.colors) {
      const bool face = key.first == OdDb::kFaceSubentType;
      const OdGsMarker index =
          followSubent(face ? oldFaces : oldEdges, face ? newFaces : newEdges, key.second, face);
      if (index != 0)
        carried.colors[{key.first, index}] = color;
    }
    for (const auto& [face, material] : appearance.materials) {
      const OdGsMarker index = followSubent(oldFaces, newFaces, face, true);
      if (index != 0)
        carried.materials[index] = material;
    }
    return eOk;
  });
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
    if (key.first == OdDb::kFaceSubentType) {
      const auto material = appearance.materials.find(key.second);
      if (material != appearance.materials.end())
        filer->wrObjectId(347, material->second);
    }
  }
}

bool readAppearanceDxfItem(OdDbDxfFiler* filer, int groupCode, SubentAppearance& appearance,
                           std::pair<int, OdGsMarker>& current) {
  switch (groupCode) {
    case 75: current.first = filer->rdInt16(); return true;
    case 76: current.second = filer->rdInt32(); return true;
    case 420: {
      OdCmColor color;
      color.setColor(static_cast<OdUInt32>(filer->rdInt32()));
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
