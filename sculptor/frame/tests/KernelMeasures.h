#pragma once
// A saved body's text read back by Open CASCADE itself, outside zarn, and
// measured: whether the kernel finds it valid, its solids, volume, area,
// edge length and bounding box.
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

#include <sstream>
#include <string>

struct KernelMeasures {
  bool valid = false;
  int solids = 0;
  double volume = 0.0, area = 0.0, edges = 0.0;
  double box[6] = {0, 0, 0, 0, 0, 0};  // xmin, ymin, zmin, xmax, ymax, zmax
};

inline KernelMeasures measureShapeText(const std::string& text) {
  KernelMeasures measures;
  TopoDS_Shape shape;
  std::istringstream stream(text);
  BRep_Builder builder;
  BRepTools::Read(shape, stream, builder);
  if (shape.IsNull()) return measures;
  measures.valid = BRepCheck_Analyzer(shape).IsValid();
  for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next()) ++measures.solids;
  GProp_GProps volume, area, edges;
  BRepGProp::VolumeProperties(shape, volume);
  BRepGProp::SurfaceProperties(shape, area);
  BRepGProp::LinearProperties(shape, edges);
  measures.volume = volume.Mass();
  measures.area = area.Mass();
  measures.edges = edges.Mass();
  Bnd_Box box;
  BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
  if (!box.IsVoid()) box.Get(measures.box[0], measures.box[1], measures.box[2], measures.box[3], measures.box[4], measures.box[5]);
  return measures;
}
