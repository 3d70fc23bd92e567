#pragma once
// A material of the drawing's material dictionary ("ACAD_MATERIAL"),
// which entities name (OdDbEntity::materialId). The stand-in models its
// name and description; the rest of what a drawing file says of it
// (colours, maps, reflection, opacity ...) is kept as it came and filed
// with it.
#include <drawing/DbObject.h>
#include <drawing/KeptDxfItem.h>

class OdDbMaterial : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbMaterial);

  OdString name() const;
  OdResult setName(const OdString& name);
  OdString description() const;
  void setDescription(const OdString& description);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdString m_name;
  OdString m_description;
  oddb::KeptItemList m_otherGroups;
};
typedef OdSmartPtr<OdDbMaterial> OdDbMaterialPtr;
