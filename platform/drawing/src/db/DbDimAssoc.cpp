#include <drawing/DbDimAssoc.h>
#include <drawing/DbFiler.h>

ODDB_DEFINE_MEMBERS(OdDbDimAssoc, OdDbObject, "DIMASSOC")

OdDbObjectId OdDbDimAssoc::dimObjId() const {
  assertReadEnabled();
  return m_dimId;
}

OdResult OdDbDimAssoc::setDimObjId(const OdDbObjectId& dimId) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  assertWriteEnabled();
  m_dimId = dimId;
  return eOk;
}

OdResult OdDbDimAssoc::updateDimension(bool update, bool /*skipReactors*/) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  if (m_dimId.isNull())
    return eNullObjectId;
  OdDbObject* dimension = nullptr;
  OdResult status = oddbOpenObject(dimension, m_dimId, update ? OdDb::kForWrite : OdDb::kForRead);
  if (status != eOk)
    return status;
  if (update)
    dimension->assertWriteEnabled();
  dimension->close();
  return eOk;
}

OdResult OdDbDimAssoc::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_dimId = filer->rdSoftPointerId();
  return filer->filerStatus();
}

void OdDbDimAssoc::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrSoftPointerId(m_dimId);
}

OdResult OdDbDimAssoc::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbDimAssoc"))
    return eBadDxfSequence;
  while (!filer->atEndOfClassData()) {
    if (filer->nextItem() == 330)
      m_dimId = filer->rdObjectId();
  }
  return filer->filerStatus();
}

void OdDbDimAssoc::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbDimAssoc");
  filer->wrObjectId(330, m_dimId);
}
