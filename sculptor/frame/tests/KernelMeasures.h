#pragma once
// A saved body's modeler data read back outside zarn, and measured: whether
// the kernel finds it valid, its solids, volume, area, faces, edge length
// and bounding box. The standard modeler text of the files is read by the
// modeler library's reader of it (solids, else the faces of a region or
// surface); the kernel's own text, which drawings of earlier builds hold,
// by the kernel. Volumes, areas and lengths are integrated to a relative
// 1e-9 (FaceIntegrals.h): the kernel's quick rules are off in the sixth
// digit on faces whose curves on the surface it fitted itself.
#include "AcisPolyhedra.h"
#include "FaceIntegrals.h"

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

#include <sstream>
#include <string>

struct KernelMeasures {
  bool valid = false;
  int solids = 0, faces = 0;
  double volume = 0.0, area = 0.0, edges = 0.0;
  double box[6] = {0, 0, 0, 0, 0, 0};  // xmin, ymin, zmin, xmax, ymax, zmax
};

// A surface's or region's data asks for its faces (kSheets), which may
// close; a solid's for a solid, else faces.
inline KernelMeasures measureShapeText(const std::string& text, zmod::AcisShapes kind = zmod::AcisShapes::kSolids) {
  KernelMeasures measures;
  TopoDS_Shape shape;
  try {
    if (text.find("CASCADE Topology") != std::string::npos) {
      std::istringstream stream(text);
      BRep_Builder builder;
      BRepTools::Read(shape, stream, builder);
    } else if (kind == zmod::AcisShapes::kSheets || !zmod::shapeFromAcisText(text, shape)) {
      zmod::shapeFromAcisText(text, shape, zmod::AcisShapes::kSheets);
    }
  } catch (const Standard_Failure&) {
    return measures;
  }
  if (shape.IsNull()) return measures;
  measures.valid = BRepCheck_Analyzer(shape).IsValid();
  for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next()) ++measures.solids;
  for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next()) ++measures.faces;
  try {
    measures.volume = zmod::volumeIntegrals(shape).Mass();
    measures.area = zmod::surfaceIntegrals(shape).Mass();
    measures.edges = zmod::lineIntegrals(shape).Mass();
  } catch (const Standard_Failure&) {
    measures.valid = false;
  }
  Bnd_Box box;
  BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
  if (!box.IsVoid()) box.Get(measures.box[0], measures.box[1], measures.box[2], measures.box[3], measures.box[4], measures.box[5]);
  return measures;
}
