// Colours of a solid's faces and edges and materials of its faces.
#include <drawing/Db3dSolid.h>

#include "Body.h"
#include "Subentities.h"
#include "SubentAppearance.h"

namespace {

// Tells whether the id names a subentity the body has. The type is tested first, so subentCount is
// asked only about faces or edges. Indexes run from 1: on a body of 6 faces, 1 to 6 pass and 0 and
// 7 fail.
bool names(const zmod::Body& body, const OdDbSubentId& id, bool facesOnly) {
  if (id.type() != OdDb::kFaceSubentType && (facesOnly || id.type() != OdDb::kEdgeSubentType))
    return false;
  return id.index() >= 1 && id.index() <= zmod::subentCount(body.shape(), id.type());
}

}  // namespace

OdResult OdDb3dSolid::setSubentColor(const OdDbSubentId& subentId, const OdCmColor& color) {
  assertReadEnabled();
  // The id is checked under read access, so a bad one returns before write access is asserted.
  if (!names(*built(), subentId, false))
    return eInvalidInput;
  assertWriteEnabled();
  // The type is part of the key because face 3 and edge 3 can both exist. A second call for the
  // same subentity replaces its colour.
  m_appearance->colors[{subentId.type(), subentId.index()}] = color;
  return eOk;
}

OdResult OdDb3dSolid::getSubentColor(const OdDbSubentId& subentId, OdCmColor& color) const {
  assertReadEnabled();
  if (!names(*built(), subentId, false))
    return eInvalidInput;
  const auto found = m_appearance->colors.find({subentId.type(), subentId.index()});
  // A valid subentity without an entry yields a default OdCmColor and still eOk; find, unlike
  // operator[], adds no entry.
  color = found == m_appearance->colors.end() ? OdCmColor() : found->second;
  return eOk;
}

OdResult OdDb3dSolid::setSubentMaterial(const OdDbSubentId& subentId, const OdDbObjectId& materialId) {
  assertReadEnabled();
  if (!names(*built(), subentId, true))
    return eInvalidInput;
  assertWriteEnabled();
  // The index alone is key enough, as `names` let only faces through.
  m_appearance->materials[subentId.index()] = materialId;
  return eOk;
}

OdResult OdDb3dSolid::getSubentMaterial(const OdDbSubentId& subentId, OdDbObjectId& materialId) const {
  assertReadEnabled();
  if (!names(*built(), subentId, true))
    return eInvalidInput;
  const auto found = m_appearance->materials.find(subentId.index());
  // A null id with eOk means that the face has no material of its own.
  materialId = found == m_appearance->materials.end() ? OdDbObjectId() : found->second;
  return eOk;
}
