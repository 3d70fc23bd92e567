#pragma once
// The link of an associative dimension to the objects it measures: it is a
// persistent reactor of each of them, so that changing one brings the
// dimension up to date. The stand-in has no dimension entities to measure
// again: an update opens the dimension for write and records it changed
// (its reactors hear modified), which is what the callers depend on.
#include <drawing/DbObject.h>

class OdDbDimAssoc : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDimAssoc);

  OdDbObjectId dimObjId() const;
  OdResult setDimObjId(const OdDbObjectId& dimId);

  // Brings the dimension up to date; with update false it is only checked.
  // Needs a write open (eNotOpenForWrite); eNullObjectId without a
  // dimension; the dimension's open failure.
  OdResult updateDimension(bool update = true, bool skipReactors = false);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdDbObjectId m_dimId;
};
typedef OdSmartPtr<OdDbDimAssoc> OdDbDimAssocPtr;
