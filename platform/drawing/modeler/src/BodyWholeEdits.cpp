// Edits of a body as a whole: imprinting edges, cleaning, separating its
// lumps and shelling it.
#include "BodyEdits.h"

#include "KernelBooleans.h"
#include "ModelerGuard.h"

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRep_Builder.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Compound.hxx>

#include <cmath>

namespace zmod {

OdResult imprintBody(const Body& body, const TopoDS_Shape& tool, Body& result) {
  if (body.isNull() || tool.IsNull())
    return eInvalidInput;
  return guarded([&] {
    BRepAlgoAPI_Splitter splitter;
    TopTools_ListOfShape arguments, tools;
    arguments.Append(body.shape());
    tools.Append(tool);
    splitter.SetArguments(arguments);
    splitter.SetTools(tools);
    splitter.SetRunParallel(false);
    splitter.Build();
    if (!splitter.IsDone() || splitter.HasErrors())
      return eGeneralModelingFailure;
    // The splitter hands back the pieces of the tool too: keep the solids.
    TopoDS_Compound solids;
    BRep_Builder builder;
    builder.MakeCompound(solids);
    int count = 0;
    for (TopExp_Explorer solid(splitter.Shape(), TopAbs_SOLID); solid.More(); solid.Next(), ++count)
      builder.Add(solids, solid.Current());
    if (count != countOf(body.shape(), TopAbs_SOLID))
      return eGeneralModelingFailure;
    const TopoDS_Shape made = count == 1 ? TopoDS_Shape(TopExp_Explorer(solids, TopAbs_SOLID).Current())
                                         : TopoDS_Shape(solids);
    if (countOf(made, TopAbs_FACE) <= countOf(body.shape(), TopAbs_FACE) &&
        countOf(made, TopAbs_EDGE) <= countOf(body.shape(), TopAbs_EDGE))
      return eGeneralModelingFailure;
    return Body::fromShape(made, result);
  });
}

OdResult cleanedBody(const Body& body, Body& result) {
  if (body.isNull())
    return eInvalidInput;
  return guarded([&] { return Body::fromShape(unified(body.shape()), result); });
}

OdResult bodyLumps(const Body& body, std::vector<Body>& lumps) {
  lumps.clear();
  if (body.isNull())
    return eInvalidInput;
  return guarded([&] {
    std::vector<Body> made;
    for (TopExp_Explorer solid(body.shape(), TopAbs_SOLID); solid.More(); solid.Next()) {
      Body lump;
      const OdResult status = Body::fromShape(solid.Current(), lump);
      if (status != eOk)
        return status;
      made.push_back(lump);
    }
    lumps = made;
    return eOk;
  });
}

OdResult shelledBody(const Body& body, const std::vector<TopoDS_Face>& openFaces, double offset, Body& result) {
  if (body.isNull() || !(std::fabs(offset) > 0.0))
    return eInvalidInput;
  return guarded([&] {
    TopTools_ListOfShape closing;
    for (const TopoDS_Face& face : openFaces)
      closing.Append(face);
    BRepOffsetAPI_MakeThickSolid thick;
    thick.MakeThickSolidByJoin(body.shape(), closing, offset, 1e-7, BRepOffset_Skin, false, false,
                               GeomAbs_Intersection);
    if (!thick.IsDone())
      return eGeneralModelingFailure;
    return Body::fromShape(thick.Shape(), result);
  });
}

bool bodyIsValid(const Body& body) {
  if (body.isNull())
    return false;
  bool valid = false;
  guarded([&] {
    valid = BRepCheck_Analyzer(body.shape()).IsValid();
    return eOk;
  });
  return valid;
}

}  // namespace zmod
