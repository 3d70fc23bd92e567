// Booleans of regions, in their plane.
#include <drawing/DbRegion.h>

#include "SheetBooleans.h"

OdResult OdDbRegion::booleanOper(OdDb::BoolOperType operation, OdDbRegion* other) {
  assertReadEnabled();
  // Subtracting a region from itself, or any other boolean with itself, is refused, since the
  // operand is emptied at the end.
  if (!other || other == this)
    return eInvalidInput;
  zmod::BooleanKind kind = zmod::BooleanKind::kUnite;
  switch (operation) {
    case OdDb::kBoolUnite: kind = zmod::BooleanKind::kUnite; break;
    case OdDb::kBoolIntersect: kind = zmod::BooleanKind::kIntersect; break;
    case OdDb::kBoolSubtract: kind = zmod::BooleanKind::kSubtract; break;
    default: return eInvalidInput;
  }
  other->assertReadEnabled();
  if (!isWriteEnabled() || !other->isWriteEnabled())
    return eNotOpenForWrite;
  zmod::Sheet result;
  const OdResult status = zmod::combineCoplanarSheets(*m_sheet, *other->m_sheet, kind, result);
  if (status != eOk)
    return status;
  // Both regions change only once the combination has succeeded, so a failure leaves each face as
  // it was.
  setSheet(result);
  other->setSheet(zmod::Sheet());
  return eOk;
}
