// Booleans and interference of solids.
#include <drawing/Db3dSolid.h>

#include "Body.h"
#include "BodyBooleans.h"

namespace {

// booleanOper lets only three operations through, so the default case stands for unite alone.
zmod::BooleanKind kindOf(OdDb::BoolOperType operation) {
  switch (operation) {
    case OdDb::kBoolIntersect: return zmod::BooleanKind::kIntersect;
    case OdDb::kBoolSubtract: return zmod::BooleanKind::kSubtract;
    default: return zmod::BooleanKind::kUnite;
  }
}

}  // namespace

OdResult OdDb3dSolid::booleanOper(OdDb::BoolOperType operation, OdDb3dSolid* other) {
  assertReadEnabled();
  // A solid combined with itself would be emptied by the last step.
  if (!other || other == this)
    return eInvalidInput;
  if (operation != OdDb::kBoolUnite && operation != OdDb::kBoolIntersect && operation != OdDb::kBoolSubtract)
    return eInvalidInput;
  other->assertReadEnabled();
  // Tested before combining, because success changes both solids.
  if (!isWriteEnabled() || !other->isWriteEnabled())
    return eNotOpenForWrite;
  zmod::Body result;
  const OdResult status = zmod::combineBodies(*built(), *other->built(), kindOf(operation), result);
  if (status != eOk)
    return status;
  takeBody(result);
  // The other solid is used up: the object remains, with an empty body and a cleared primitive
  // record.
  other->takeBody(zmod::Body());
  return eOk;
}

// commonVolumeSolid comes back null unless a common solid was asked for and the two interfere;
// solidsInterfere is written only on success.
OdResult OdDb3dSolid::checkInterference(const OdDb3dSolid* other, bool createNewSolid, bool& solidsInterfere,
                                        OdDb3dSolid*& commonVolumeSolid) const {
  assertReadEnabled();
  commonVolumeSolid = nullptr;
  if (!other)
    return eInvalidInput;
  other->assertReadEnabled();
  zmod::Body common;
  bool interfere = false;
  const OdResult status = zmod::bodiesInterfere(*built(), *other->built(), interfere, createNewSolid ? &common : nullptr);
  if (status != eOk)
    return status;
  solidsInterfere = interfere;
  if (createNewSolid && interfere) {
    // Made with plain new and handed out as a raw pointer, so the caller must take ownership.
    OdDb3dSolid* made = new OdDb3dSolid;
    made->setPropertiesFrom(this);
    made->takeBody(common);
    commonVolumeSolid = made;
  }
  return eOk;
}

const zmod::Body& OdDb3dSolid::body() const {
  assertReadEnabled();
  return *built();
}

// Goes through takeBody, so the primitive record is cleared and the appearance carried to the new
// shape.
void OdDb3dSolid::setBody(const zmod::Body& body) {
  takeBody(body);
}
