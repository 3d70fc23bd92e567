#pragma once
// A visual style: how a viewport shows the model. Styles live in the
// drawing's visual-style dictionary ("ACAD_VISUALSTYLE" of the named-objects
// dictionary) under their names; every new drawing holds the standard ones
// (oddbStandardVisualStyles). Viewport records and viewport entities name
// the style they show.
#include <drawing/DbObject.h>
#include <drawing/GiVisualStyle.h>

class OdDbVisualStyle : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbVisualStyle);

  OdString description() const;
  void setDescription(const OdString& description);
  OdGiVisualStyle::Type type() const;
  void setType(OdGiVisualStyle::Type type);
  // Styles the program keeps for itself and does not offer the user.
  bool isInternalUseOnly() const;
  void setInternalUseOnly(bool internalOnly);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdString m_description;
  OdGiVisualStyle::Type m_type = OdGiVisualStyle::kCustom;
  bool m_internalUseOnly = false;
};
typedef OdSmartPtr<OdDbVisualStyle> OdDbVisualStylePtr;

// The standard styles of a new drawing, by name and type, in the order
// they are added.
struct OdDbStandardVisualStyle {
  const wchar_t* name;
  OdGiVisualStyle::Type type;
};
const OdDbStandardVisualStyle* oddbStandardVisualStyles(unsigned int& count);
