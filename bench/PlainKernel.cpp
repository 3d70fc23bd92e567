/*
 * Adds each shape's volume or area to a running total that the caller starts at zero.
 */
#include "PlainKernel.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <GProp_GProps.hxx>

namespace zbench {

void measure(TopoDS_Shape& solid, double& volume) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(solid, props);
  // Inward-facing faces give a negative volume; reversing changes the caller's own shape.
  if (props.Mass() < 0.0) {
    solid.Reverse();
    BRepGProp::VolumeProperties(solid, props);
  }
  volume += props.Mass();
}

bool checkAndMeasure(TopoDS_Shape& solid, double& volume) {
  // An invalid solid leaves both the total and its orientation untouched.
  if (!BRepCheck_Analyzer(solid).IsValid())
    return false;
  measure(solid, volume);
  return true;
}

bool checkAndMeasureArea(const TopoDS_Shape& sheet, double& area) {
  if (!BRepCheck_Analyzer(sheet).IsValid())
    return false;
  GProp_GProps props;
  BRepGProp::SurfaceProperties(sheet, props);
  area += props.Mass();
  return true;
}

// The point is a corner, not the centre: cubes at 0,0 and 5,5 share 5 x 5 x 10 = 250.
TopoDS_Shape cube(double x, double y) { return BRepPrimAPI_MakeBox(gp_Pnt(x, y, 0.0), 10.0, 10.0, 10.0).Shape(); }

}  // namespace zbench
