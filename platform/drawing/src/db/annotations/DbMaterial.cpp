#include <drawing/DbFiler.h>
#include <drawing/DbMaterial.h>

#include "../dxf/KeptItems.h"

ODDB_DEFINE_MEMBERS(OdDbMaterial, OdDbObject, "MATERIAL")

OdString OdDbMaterial::name() const {
  assertReadEnabled();
  return m_name;
}

OdResult OdDbMaterial::setName(const OdString& name) {
  if (name.isEmpty())
    return eInvalidInput;
  assertWriteEnabled();
  m_name = name;
  return eOk;
}

OdString OdDbMaterial::description() const {
  assertReadEnabled();
  return m_description;
}

void OdDbMaterial::setDescription(const OdString& description) {
  assertWriteEnabled();
  m_description = description;
}

OdResult OdDbMaterial::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_name = filer->rdString();
  m_description = filer->rdString();
  oddb::dwgInKeptItems(filer, m_otherGroups);
  return filer->filerStatus();
}

void OdDbMaterial::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrText(m_name);
  filer->wrText(m_description);
  oddb::dwgOutKeptItems(filer, m_otherGroups);
}

OdResult OdDbMaterial::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbMaterial"))
    return eBadDxfSequence;
  m_otherGroups.clear();
  bool named = false;
  bool described = false;
  while (!filer->atEndOfClassData()) {
    const int groupCode = filer->nextItem();
    if (groupCode == 1 && !named) {
      m_name = filer->rdString();
      named = true;
    } else if (groupCode == 2 && !described) {
      m_description = filer->rdString();
      described = true;
    } else {
      oddb::takeLastItem(filer, m_otherGroups);
    }
  }
  return filer->filerStatus();
}

void OdDbMaterial::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbMaterial");
  filer->wrString(1, m_name);
  filer->wrString(2, m_description);
  oddb::writeKeptItems(filer, m_otherGroups);
}
