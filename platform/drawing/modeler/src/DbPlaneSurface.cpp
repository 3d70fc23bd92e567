/*
 * Makes a plane surface by taking over the sheet of a region, and reads and writes its DXF part,
 * which is a bare subclass marker.
 */
#include <drawing/DbPlaneSurface.h>

#include "Sheet.h"

#include <drawing/DbFiler.h>
#include <drawing/DbRegion.h>

ODDB_DEFINE_MEMBERS(OdDbPlaneSurface, OdDbSurface, "PLANESURFACE")

OdResult OdDbPlaneSurface::createFromRegion(OdDbRegion* region) {
  assertReadEnabled();
  // A missing or null region is refused before write access is asked for, so the present sheet
  // stays.
  if (!region || region->isNull())
    return eInvalidInput;
  const zmod::Sheet sheet = region->sheet();
  assertWriteEnabled();
  setSheet(sheet);
  return eOk;
}

OdResult OdDbPlaneSurface::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbSurface::dxfInFields(filer);
  if (status != eOk)
    return status;
  // The class's own part holds nothing more.
  if (filer->atSubclassData(L"AcDbPlaneSurface")) {
    // Groups found here are stepped over to reach the end of the part.
    while (!filer->atEndOfClassData())
      filer->nextItem();
  }
  return filer->filerStatus();
}

void OdDbPlaneSurface::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSurface::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbPlaneSurface");
}
