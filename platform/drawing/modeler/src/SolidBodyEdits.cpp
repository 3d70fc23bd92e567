// The whole-body operations of a solid: imprinting another entity,
// cleaning, separating lumps, shelling and checking.
#include <drawing/Db3dSolid.h>

#include "Body.h"
#include "BodyEdits.h"
#include "SubentAppearance.h"

#include <cmath>

OdResult OdDb3dSolid::imprintEntity(const OdDbEntity* entity) {
  assertWriteEnabled();
  if (!entity || entity == this || m_body->isNull())
    return eInvalidInput;
  TopoDS_Shape tool;
  OdResult status = zmod::imprintTool(m_body->shape(), entity, tool);
  zmod::Body result;
  if (status == eOk)
    status = zmod::imprintBody(*m_body, tool, result);
  if (status == eOk)
    takeBody(result);
  return status;
}

OdResult OdDb3dSolid::cleanBody() {
  assertWriteEnabled();
  zmod::Body result;
  const OdResult status = zmod::cleanedBody(*m_body, result);
  if (status == eOk)
    takeBody(result);
  return status;
}

OdResult OdDb3dSolid::separateBody(OdArray<OdSmartPtr<OdDb3dSolid>>& newSolids) {
  assertWriteEnabled();
  newSolids.clear();
  std::vector<zmod::Body> lumps;
  const OdResult status = zmod::bodyLumps(*m_body, lumps);
  if (status != eOk || lumps.size() < 2)
    return status;
  for (size_t i = 1; i < lumps.size(); ++i) {
    OdDb3dSolidPtr lump = OdDb3dSolid::createObject();
    lump->setPropertiesFrom(this);
    lump->takeBody(lumps[i]);
    *lump->m_appearance = zmod::carriedOver(*m_appearance, m_body->shape(), lumps[i].shape());
    newSolids.append(lump);
  }
  takeBody(lumps.front());
  return eOk;
}

OdResult OdDb3dSolid::shellBody(const OdArray<OdDbSubentId*>& faceSubentIds, double offsetDistance) {
  assertWriteEnabled();
  if (!std::isfinite(offsetDistance) || offsetDistance == 0.0 || m_body->isNull())
    return eInvalidInput;
  std::vector<TopoDS_Face> faces;
  if (!faceSubentIds.isEmpty()) {
    const OdResult status = zmod::facesNamed(m_body->shape(), faceSubentIds, faces);
    if (status != eOk)
      return status;
  }
  zmod::Body result;
  const OdResult status = zmod::shelledBody(*m_body, faces, offsetDistance, result);
  if (status == eOk)
    takeBody(result);
  return status;
}

OdResult OdDb3dSolid::checkBody() const {
  assertReadEnabled();
  return zmod::bodyIsValid(*m_body) ? eOk : eGeneralModelingFailure;
}
