// A region in files, copies and undo: its face as the modeler's text.
#include <oda/DbRegion.h>

#include "SheetFiling.h"

// The base fields come first in the stream, so they must be read first. The sheet is read into a
// local, and a failed read leaves the region's own sheet unchanged.
OdResult OdDbRegion::dwgInFields(OdDbDwgFiler* filer) {
  OdResult status = OdDbEntity::dwgInFields(filer);
  if (status != eOk)
    return status;
  zmod::Sheet sheet;
  status = zmod::readSheetDwg(filer, sheet);
  if (status != eOk)
    return status;
  *m_sheet = sheet;
  return eOk;
}

void OdDbRegion::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  zmod::writeSheetDwg(filer, *m_sheet);
}

// After the base class's groups the filer must stand at the modeler geometry's subclass marker,
// which readSheetDxf tests before reading anything.
OdResult OdDbRegion::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  zmod::Sheet sheet;
  status = zmod::readSheetDxf(filer, sheet);
  if (status != eOk)
    return status;
  *m_sheet = sheet;
  return eOk;
}

void OdDbRegion::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  zmod::writeSheetDxf(filer, *m_sheet);
}
