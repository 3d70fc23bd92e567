#pragma once
// What the plain Open CASCADE loops of the benchmarks share: a result
// checked and measured as the modeler checks and measures every solid it
// posts, and a boolean run as the modeler runs one.
#include <BRepAlgoAPI_BooleanOperation.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Shape.hxx>

namespace zbench {

// Valid, and turned outward when inside out; its volume added to `volume`.
bool checkAndMeasure(TopoDS_Shape& solid, double& volume);
// The same without the check: for a solid the kernel builds exactly (a box,
// cone or sphere of its primitives), which a plain program takes as made.
void measure(TopoDS_Shape& solid, double& volume);
// Valid; its area added to `area` (a region's check).
bool checkAndMeasureArea(const TopoDS_Shape& sheet, double& area);
// The cube of side 10 standing on (x, y, 0).
TopoDS_Shape cube(double x, double y);

// Non-destructive, one thread, faces of one surface merged.
template <class Operation>
bool booleanOf(const TopoDS_Shape& a, const TopoDS_Shape& b, TopoDS_Shape& result) {
  Operation operation;
  TopTools_ListOfShape objects, tools;
  objects.Append(a);
  tools.Append(b);
  operation.SetArguments(objects);
  operation.SetTools(tools);
  operation.SetNonDestructive(Standard_True);
  operation.SetRunParallel(Standard_False);
  operation.Build();
  if (!operation.IsDone() || operation.HasErrors())
    return false;
  ShapeUpgrade_UnifySameDomain unify(operation.Shape(), Standard_True, Standard_True, Standard_False);
  unify.Build();
  result = unify.Shape();
  return true;
}

}  // namespace zbench
