#pragma once
// An annotation scale of the drawing's scale list, the named-objects
// dictionary "ACAD_SCALELIST" (OdDbDatabase::getScaleListDictionaryId):
// its name, and paper units per drawing units.
#include <drawing/DbObject.h>

class OdDbScale : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbScale);

  OdString scaleName() const;
  OdResult setScaleName(const OdString& name);
  double paperUnits() const;
  OdResult setPaperUnits(double units);
  double drawingUnits() const;
  OdResult setDrawingUnits(double units);
  // Paper units over drawing units.
  double scale() const;
  // 1:1.
  bool isUnitScale() const;
  // A scale made for the moment, not offered in lists.
  bool isTemporaryScale() const;
  void setIsTemporaryScale(bool temporary);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdString m_name;
  double m_paperUnits = 1.0;
  double m_drawingUnits = 1.0;
  bool m_temporary = false;
};
typedef OdSmartPtr<OdDbScale> OdDbScalePtr;
