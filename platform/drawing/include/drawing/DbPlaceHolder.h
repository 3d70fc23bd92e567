#pragma once
// A placeholder: an object that only stands under a name in a dictionary,
// as the named plot styles of a drawing stand in "ACAD_PLOTSTYLENAME".
#include <drawing/DbDictionary.h>
#include <drawing/DbObject.h>

class OdDbPlaceHolder : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPlaceHolder);
};
typedef OdSmartPtr<OdDbPlaceHolder> OdDbPlaceHolderPtr;

// A dictionary with a default entry, as "ACAD_PLOTSTYLENAME" is ("Normal").
class OdDbDictionaryWithDefault : public OdDbDictionary {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDictionaryWithDefault);

  OdDbObjectId defaultId() const;
  void setDefaultId(const OdDbObjectId& id);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdDbObjectId m_defaultId;
};
typedef OdSmartPtr<OdDbDictionaryWithDefault> OdDbDictionaryWithDefaultPtr;

// The named plot styles of a drawing: placeholders in the named-objects
// dictionary's "ACAD_PLOTSTYLENAME" dictionary (made on first need, with
// the placeholder "Normal" every drawing has).
// The placeholder of the name; with create, a missing one (and the
// dictionary) is made. Null for an empty name or when none is found.
OdDbObjectId oddbPlotStyleNameId(OdDbDatabase* database, const OdString& name, bool create);
// The name a placeholder stands under; empty for none.
OdString oddbPlotStyleNameOf(const OdDbObjectId& placeholderId);
