// Solids made by giving a surface a thickness.
#include <drawing/Db3dSolid.h>
#include <drawing/DbSurface.h>

#include "Body.h"
#include "ModelerGuard.h"
#include "Sheet.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>

#include <cmath>

namespace {

// The faces moved by thickness along their normals and joined to where
// they were by side faces, as one solid.
OdResult thickenedShape(const TopoDS_Shape& faces, double thickness, TopoDS_Shape& solid) {
  BRepOffsetAPI_MakeThickSolid thick;
  thick.MakeThickSolidBySimple(faces, thickness);
  if (!thick.IsDone())
    return eGeneralModelingFailure;
  solid = thick.Shape();
  return eOk;
}

}  // namespace

OdResult OdDbSurface::thicken(double thickness, bool bothSides, OdDb3dSolid*& solid) const {
  assertReadEnabled();
  solid = nullptr;
  if (m_sheet->isNull() || !std::isfinite(thickness) || thickness == 0.0)
    return eInvalidInput;
  zmod::Body body;
  const OdResult status = zmod::guarded([&] {
    TopoDS_Shape base = m_sheet->shape();
    double along = thickness;
    if (bothSides) {
      // Half the thickness each way: from the faces moved back by half.
      BRepOffsetAPI_MakeOffsetShape back;
      back.PerformBySimple(base, -thickness / 2.0);
      if (!back.IsDone())
        return eGeneralModelingFailure;
      base = back.Shape();
    }
    TopoDS_Shape shape;
    const OdResult made = thickenedShape(base, along, shape);
    if (made != eOk)
      return made;
    // An offset that runs through itself gives no valid solid.
    if (!BRepCheck_Analyzer(shape).IsValid())
      return eGeneralModelingFailure;
    return zmod::Body::fromShape(shape, body);
  });
  if (status != eOk)
    return status;
  OdDb3dSolid* made = new OdDb3dSolid;
  made->setPropertiesFrom(this);
  made->setBody(body);
  solid = made;
  return eOk;
}
