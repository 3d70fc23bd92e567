#include "KernelBooleans.h"

#include "ShapeGeometry.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

namespace zmod {

namespace {

// Runs one of the kernel's boolean operations (or its splitter) on one object and one tool.
template <class Operation>
OdResult run(Operation& operation, const TopoDS_Shape& a, const TopoDS_Shape& b, TopoDS_Shape& result) {
  TopTools_ListOfShape objects;
  objects.Append(a);
  TopTools_ListOfShape tools;
  tools.Append(b);
  operation.SetArguments(objects);
  operation.SetTools(tools);
  // The operands belong to their owners, which keep them on failure.
  operation.SetNonDestructive(Standard_True);
  operation.SetRunParallel(Standard_False);
  operation.Build();
  if (!operation.IsDone() || operation.HasErrors())
    return eGeneralModelingFailure;
  result = operation.Shape();
  return eOk;
}

}  // namespace

TopoDS_Shape unified(const TopoDS_Shape& shape, bool* checked) {
  if (checked)
    *checked = false;
  if (shape.IsNull() || !TopExp_Explorer(shape, TopAbs_FACE).More())
    return shape;
  ShapeUpgrade_UnifySameDomain unify(shape, Standard_True, Standard_True, Standard_False);
  unify.Build();
  // Merging can spoil curved faces (the seams of two spheres' lens): then
  // the faces stay as the operation split them.
  const TopoDS_Shape merged = unify.Shape();
  if (merged.IsNull() || !passesSolidCheck(merged))
    return shape;
  if (checked)
    *checked = true;
  return merged;
}

OdResult booleanShapes(const TopoDS_Shape& a, const TopoDS_Shape& b, BooleanKind kind, TopoDS_Shape& result,
                       bool* checked) {
  if (checked)
    *checked = false;
  TopoDS_Shape made;
  OdResult status = eGeneralModelingFailure;
  switch (kind) {
    case BooleanKind::kUnite: {
      BRepAlgoAPI_Fuse fuse;
      status = run(fuse, a, b, made);
      break;
    }
    case BooleanKind::kIntersect: {
      BRepAlgoAPI_Common common;
      status = run(common, a, b, made);
      break;
    }
    case BooleanKind::kSubtract: {
      BRepAlgoAPI_Cut cut;
      status = run(cut, a, b, made);
      break;
    }
  }
  if (status != eOk)
    return status;
  result = unified(made, checked);
  return eOk;
}

OdResult sectionShapes(const TopoDS_Shape& a, const TopoDS_Shape& b, TopoDS_Shape& edges) {
  BRepAlgoAPI_Section section(a, b, Standard_False);
  section.ComputePCurveOn1(Standard_False);
  section.Approximation(Standard_True);
  section.SetRunParallel(Standard_False);
  section.Build();
  if (!section.IsDone() || section.HasErrors())
    return eGeneralModelingFailure;
  edges = section.Shape();
  return eOk;
}

OdResult splitShape(const TopoDS_Shape& shape, const TopoDS_Shape& tool, TopoDS_Shape& pieces) {
  BRepAlgoAPI_Splitter splitter;
  return run(splitter, shape, tool, pieces);
}

std::vector<TopoDS_Face> distinctFaces(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Face> faces;
  if (shape.IsNull())
    return faces;
  TopTools_IndexedMapOfShape map;
  TopExp::MapShapes(shape, TopAbs_FACE, map);
  for (int i = 1; i <= map.Extent(); ++i)
    faces.push_back(TopoDS::Face(map(i)));
  return faces;
}

int countOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum shapeType) {
  if (shape.IsNull())
    return 0;
  TopTools_IndexedMapOfShape map;
  TopExp::MapShapes(shape, shapeType, map);
  return map.Extent();
}

}  // namespace zmod
