// A surface in files, copies and undo: its faces as the modeler's text and
// its isoline densities.
#include <drawing/DbSurface.h>

#include "ShapeFiling.h"

OdResult OdDbSurface::dwgInFields(OdDbDwgFiler* filer) {
  OdResult status = OdDbEntity::dwgInFields(filer);
  if (status != eOk)
    return status;
  const OdUInt16 uIsolines = filer->rdUInt16();
  const OdUInt16 vIsolines = filer->rdUInt16();
  zmod::Sheet sheet;
  status = zmod::readShapeDwg(filer, sheet);
  if (status != eOk)
    return status;
  *m_sheet = sheet;
  m_uIsolines = uIsolines;
  m_vIsolines = vIsolines;
  return eOk;
}

void OdDbSurface::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrUInt16(m_uIsolines);
  filer->wrUInt16(m_vIsolines);
  zmod::writeShapeDwg(filer, *m_sheet);
}

OdResult OdDbSurface::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  zmod::Sheet sheet;
  const auto takeLinkedData = [](OdDbObject* object, const OdBinaryData& bytes) {
    return zmod::ShapeWithText::takeLinkedData(bytes, *static_cast<OdDbSurface*>(object)->m_sheet);
  };
  status = zmod::readShapeDxf(filer, sheet, takeLinkedData);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbSurface"))
    return eBadDxfSequence;
  OdUInt16 uIsolines = m_uIsolines;
  OdUInt16 vIsolines = m_vIsolines;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 71: uIsolines = static_cast<OdUInt16>(filer->rdInt16()); break;
      case 72: vIsolines = static_cast<OdUInt16>(filer->rdInt16()); break;
      default: break;
    }
  }
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  *m_sheet = sheet;
  m_uIsolines = uIsolines;
  m_vIsolines = vIsolines;
  return eOk;
}

void OdDbSurface::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  zmod::writeShapeDxf(filer, *m_sheet);
  filer->wrSubclassMarker(L"AcDbSurface");
  filer->wrInt16(71, static_cast<OdInt16>(m_uIsolines));
  filer->wrInt16(72, static_cast<OdInt16>(m_vIsolines));
}
