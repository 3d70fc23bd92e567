// A solid of the volume a closed surface encloses.
#include <drawing/Db3dSolid.h>

#include "Body.h"
#include "KernelBooleans.h"
#include "ModelerGuard.h"
#include "Sheet.h"

#include <drawing/DbSurface.h>
#include <drawing/GeExtents3d.h>

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>

#include <algorithm>

namespace {

// Sewing tolerance beside the surface's size: edges the modeler made to
// meet, not gaps a user left.
constexpr double kSurfaceSewing = 1e-7;

}  // namespace

OdResult OdDb3dSolid::createFrom(const OdDbEntity* fromEntity) {
  assertWriteEnabled();
  if (!fromEntity)
    return eInvalidInput;
  const OdDbSurface* surface = OdDbSurface::cast(fromEntity).get();
  if (!surface)
    return eNotApplicable;
  if (surface->isNull())
    return eInvalidInput;
  OdGeExtents3d extents;
  double size = 1.0;
  if (surface->getGeomExtents(extents) == eOk && extents.isValidExtents())
    size = std::max(size, extents.minPoint().distanceTo(extents.maxPoint()));
  zmod::Body body;
  const OdResult status = zmod::guarded([&] {
    BRepBuilderAPI_Sewing sewing(kSurfaceSewing * size);
    for (TopExp_Explorer face(surface->sheet().shape(), TopAbs_FACE); face.More(); face.Next())
      sewing.Add(face.Current());
    sewing.Perform();
    const TopoDS_Shape sewn = sewing.SewedShape();
    if (sewn.IsNull())
      return eGeneralModelingFailure;
    // One closed shell holding every face, nothing beside it (sewing
    // leaves a single face as it is: a sphere's, for one).
    TopoDS_Shell shell;
    TopExp_Explorer shells(sewn, TopAbs_SHELL);
    if (shells.More()) {
      shell = TopoDS::Shell(shells.Current());
      shells.Next();
      if (shells.More())
        return eGeneralModelingFailure;
    } else if (sewn.ShapeType() == TopAbs_FACE) {
      BRep_Builder builder;
      builder.MakeShell(shell);
      builder.Add(shell, sewn);
    } else {
      return eGeneralModelingFailure;
    }
    // Every edge between two faces (a seam or a pole counts as closed).
    if (zmod::countOf(shell, TopAbs_FACE) != zmod::countOf(sewn, TopAbs_FACE) ||
        !BRep_Tool::IsClosed(shell))
      return eGeneralModelingFailure;
    BRepBuilderAPI_MakeSolid made(shell);
    if (!made.IsDone())
      return eGeneralModelingFailure;
    return zmod::Body::fromShape(made.Solid(), body);
  });
  if (status != eOk)
    return status;
  setBody(body);
  return eOk;
}
