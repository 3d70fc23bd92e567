#pragma once
// A visual style: how a viewport shows the model. Styles live in the
// drawing's visual-style dictionary ("ACAD_VISUALSTYLE" of the named-objects
// dictionary) under their names; every new drawing holds the standard ones
// (oddbStandardVisualStyles). Viewport records and viewport entities name
// the style they show.
//
// A style carries display settings (traits), each a value of one kind:
// integers for the models, modes and bit sets, reals for opacities, the
// crease angle and brightness, colours, and a boolean for the hide
// precision. Face mono colour (6) is not modelled. Colours are filed in
// drawing files as palette indexes (none 257, by layer 256, by block 0), as
// DXF has them; a true colour goes there as its nearest index. What a file
// holds of a style beyond the modelled settings is kept and written back.
#include <drawing/CmColor.h>
#include <drawing/DbObject.h>
#include <drawing/GiVariant.h>
#include <drawing/GiVisualStyle.h>
#include <drawing/KeptDxfItem.h>

#include <array>

class OdDbVisualStyle : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbVisualStyle);

  // The settings of a custom style: constant lighting per face in object
  // colour, visible isolines.
  OdDbVisualStyle();

  OdString description() const;
  void setDescription(const OdString& description);
  OdGiVisualStyle::Type type() const;
  void setType(OdGiVisualStyle::Type type);
  // Styles the program keeps for itself and does not offer the user.
  bool isInternalUseOnly() const;
  void setInternalUseOnly(bool internalOnly);

  // The setting's value, and its operation when asked; an undefined value
  // (and kInvalidOperation) for a property not modelled.
  OdGiVariant trait(OdGiVisualStyleProperties::Property property,
                    OdGiVisualStyleOperations::Operation* operation = nullptr) const;
  // eInvalidInput, nothing changed, for a property not modelled, a value of
  // another kind than the property's, a value outside its range or an
  // invalid operation. Ranges: face lighting model 0-3, quality 0-2, colour
  // mode 0-6, face modifiers 0-3, face opacity 0-1, specular 0-100, edge
  // model 0-2, edge styles 0-15, line patterns 1-11, crease angle 0-180,
  // edge modifiers 0-511, edge opacity 0-1, widths 1-25, overhang 1-100,
  // jitter 1-3, halo gap 0-100, isolines 0-2047, display styles 0-15,
  // brightness -10 to 10, shadow type 0-3.
  OdResult setTrait(OdGiVisualStyleProperties::Property property, const OdGiVariant* value,
                    OdGiVisualStyleOperations::Operation operation = OdGiVisualStyleOperations::kSet);
  OdResult setTrait(OdGiVisualStyleProperties::Property property, int value,
                    OdGiVisualStyleOperations::Operation operation = OdGiVisualStyleOperations::kSet);
  OdResult setTrait(OdGiVisualStyleProperties::Property property, double value,
                    OdGiVisualStyleOperations::Operation operation = OdGiVisualStyleOperations::kSet);
  OdResult setTrait(OdGiVisualStyleProperties::Property property, bool value,
                    OdGiVisualStyleOperations::Operation operation = OdGiVisualStyleOperations::kSet);
  OdResult setTrait(OdGiVisualStyleProperties::Property property, const OdCmEntityColor& value,
                    OdGiVisualStyleOperations::Operation operation = OdGiVisualStyleOperations::kSet);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  struct Trait {
    OdGiVariant value;
    OdGiVisualStyleOperations::Operation operation = OdGiVisualStyleOperations::kSet;
  };

  OdString m_description;
  OdGiVisualStyle::Type m_type = OdGiVisualStyle::kCustom;
  bool m_internalUseOnly = false;
  std::array<Trait, OdGiVisualStyleProperties::kPropertyCount> m_traits;
  // File groups not modelled: before the internal-use flag, and after it.
  oddb::KeptItemList m_keptBefore;
  oddb::KeptItemList m_keptAfter;
};
typedef OdSmartPtr<OdDbVisualStyle> OdDbVisualStylePtr;

// The standard styles of a new drawing, by name and type, in the order
// they are added.
struct OdDbStandardVisualStyle {
  const wchar_t* name;
  OdGiVisualStyle::Type type;
};
const OdDbStandardVisualStyle* oddbStandardVisualStyles(unsigned int& count);
