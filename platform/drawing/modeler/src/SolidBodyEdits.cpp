// The whole-body operations of a solid: imprinting another entity,
// cleaning, separating lumps, shelling and checking.
#include <drawing/Db3dSolid.h>

#include "Body.h"
#include "BodyEdits.h"
#include "SubentAppearance.h"

#include <cmath>

OdResult OdDb3dSolid::imprintEntity(const OdDbEntity* entity) {
  assertWriteEnabled();
  if (!entity || entity == this || built()->isNull())
    return eInvalidInput;
  TopoDS_Shape tool;
  // Each step runs only if the one before succeeded, and takeBody comes last, so the solid keeps
  // its body when either fails.
  OdResult status = zmod::imprintTool(built()->shape(), entity, tool);
  zmod::Body result;
  if (status == eOk)
    status = zmod::imprintBody(*built(), tool, result);
  if (status == eOk)
    takeBody(result);
  return status;
}

OdResult OdDb3dSolid::cleanBody() {
  assertWriteEnabled();
  zmod::Body result;
  const OdResult status = zmod::cleanedBody(*built(), result);
  if (status == eOk)
    takeBody(result);
  return status;
}

OdResult OdDb3dSolid::separateBody(OdArray<OdSmartPtr<OdDb3dSolid>>& newSolids) {
  assertWriteEnabled();
  newSolids.clear();
  std::vector<zmod::Body> lumps;
  const OdResult status = zmod::bodyLumps(*built(), lumps);
  // A single lump returns eOk with newSolids empty and this solid untouched.
  if (status != eOk || lumps.size() < 2)
    return status;
  // Lump 0 stays with this solid, so three lumps give two new ones. The loop has to finish before
  // takeBody below, because carriedOver reads the undivided shape and its appearance from this
  // solid.
  for (size_t i = 1; i < lumps.size(); ++i) {
    OdDb3dSolidPtr lump = OdDb3dSolid::createObject();
    lump->setPropertiesFrom(this);
    lump->takeBody(lumps[i]);
    *lump->m_appearance = zmod::carriedOver(*m_appearance, built()->shape(), lumps[i].shape());
    newSolids.append(lump);
  }
  takeBody(lumps.front());
  return eOk;
}

OdResult OdDb3dSolid::shellBody(const OdArray<OdDbSubentId*>& faceSubentIds, double offsetDistance) {
  assertWriteEnabled();
  // Either sign passes; only zero and values that are not finite are refused here.
  if (!std::isfinite(offsetDistance) || offsetDistance == 0.0 || built()->isNull())
    return eInvalidInput;
  std::vector<TopoDS_Face> faces;
  // Naming no faces is allowed: the list then reaches shelledBody empty.
  if (!faceSubentIds.isEmpty()) {
    const OdResult status = zmod::facesNamed(built()->shape(), faceSubentIds, faces);
    if (status != eOk)
      return status;
  }
  zmod::Body result;
  const OdResult status = zmod::shelledBody(*built(), faces, offsetDistance, result);
  if (status == eOk)
    takeBody(result);
  return status;
}

OdResult OdDb3dSolid::checkBody() const {
  assertReadEnabled();
  return zmod::bodyIsValid(*built()) ? eOk : eGeneralModelingFailure;
}
