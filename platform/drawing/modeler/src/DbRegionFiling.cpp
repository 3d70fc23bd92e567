// A region in files, copies and undo: its face as modeler data.
#include <drawing/DbRegion.h>

#include "ShapeFiling.h"

OdResult OdDbRegion::dwgInFields(OdDbDwgFiler* filer) {
  const OdResult status = OdDbEntity::dwgInFields(filer);
  if (status != eOk)
    return status;
  // The read leaves the face as it was on failure.
  return zmod::readShapeDwg(filer, *m_sheet);
}

void OdDbRegion::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  zmod::writeShapeDwg(filer, *m_sheet);
}

OdResult OdDbRegion::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  // The read leaves the face as it was on failure.
  const auto takeLinkedData = [](OdDbObject* object, const OdBinaryData& bytes) {
    zmod::Sheet& sheet = *static_cast<OdDbRegion*>(object)->m_sheet;
    if (!zmod::ShapeWithText::takeLinkedData(bytes, sheet))
      return false;
    if (zmod::flatEnough(sheet))
      return true;
    sheet.leaveUnread();
    return false;
  };
  return zmod::readShapeDxf(filer, *m_sheet, takeLinkedData, zmod::SheetKind::kRegion);
}

void OdDbRegion::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  zmod::writeShapeDxf(filer, *m_sheet);
}
