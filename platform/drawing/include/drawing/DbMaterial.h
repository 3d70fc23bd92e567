#pragma once
// A material of the drawing's material dictionary ("ACAD_MATERIAL"),
// which entities name (OdDbEntity::materialId, OdDbEntity::material).
//
// A new material: illumination model 0 (standard), mode 0 (realistic),
// channel flags 63; ambient, diffuse and specular colours inherited
// (method 0), factor 1.0, white by true colour; every map from a file
// (source 1) with no file name, blend factor 1.0, a planar, tiled mapper
// with auto-transform 1 and the identity transform; specular gloss 0.5,
// reflectivity 0.0, translucence 0.0, opacity 1.0, refraction index 1.0,
// self-illumination 0.0.
//
// Setters check their ranges and answer eOutOfRange, changing nothing,
// for a value outside: factors, gloss, reflectivity, translucence and the
// opacity lie in 0 to 1; the refraction index and self-illumination are
// not negative; methods, sources, projections, tilings and the modes are
// their enumerations' values.
//
// Filed in DXF with the MATERIAL groups in their usual order; groups the
// stand-in does not model are kept as they came and filed with it where
// they stood: before the translucence those that came before it (a newer
// release's normal map, luminance, procedural maps), else last.
#include <drawing/DbObject.h>
#include <drawing/GiMaterial.h>
#include <drawing/KeptDxfItem.h>

#include <memory>

class OdDbMaterial : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbMaterial);
  OdDbMaterial();

  enum IlluminationModel : int { kBlinnShader = 0, kMetalShader = 1 };
  enum Mode : int { kRealistic = 0, kAdvanced = 1 };

  OdString name() const;
  OdResult setName(const OdString& name);
  OdString description() const;
  void setDescription(const OdString& description);

  IlluminationModel illuminationModel() const;
  OdResult setIlluminationModel(IlluminationModel model);
  Mode mode() const;
  OdResult setMode(Mode mode);
  OdUInt32 channelFlags() const;
  OdResult setChannelFlags(OdUInt32 flags);

  void ambient(OdGiMaterialColor& color) const;
  OdResult setAmbient(const OdGiMaterialColor& color);
  void diffuse(OdGiMaterialColor& color, OdGiMaterialMap& map) const;
  OdResult setDiffuse(const OdGiMaterialColor& color, const OdGiMaterialMap& map);
  void specular(OdGiMaterialColor& color, OdGiMaterialMap& map, double& glossFactor) const;
  OdResult setSpecular(const OdGiMaterialColor& color, const OdGiMaterialMap& map, double glossFactor);
  double reflectivity() const;
  OdResult setReflectivity(double reflectivity);
  void reflection(OdGiMaterialMap& map) const;
  OdResult setReflection(const OdGiMaterialMap& map);
  double translucence() const;
  OdResult setTranslucence(double translucence);
  void opacity(double& percentage, OdGiMaterialMap& map) const;
  OdResult setOpacity(double percentage, const OdGiMaterialMap& map);
  void bump(OdGiMaterialMap& map) const;
  OdResult setBump(const OdGiMaterialMap& map);
  void refraction(double& index, OdGiMaterialMap& map) const;
  OdResult setRefraction(double index, const OdGiMaterialMap& map);
  double selfIllumination() const;
  OdResult setSelfIllumination(double luminance);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

  // What the material holds besides its name, description and maps.
  struct Properties {
    IlluminationModel illuminationModel = kBlinnShader;
    Mode mode = kRealistic;
    OdUInt32 channelFlags = 63;
    OdGiMaterialColor ambient, diffuse, specular;
    double glossFactor = 0.5;
    double reflectivity = 0.0;
    double translucence = 0.0;
    double opacity = 1.0;
    double refractionIndex = 1.0;
    double selfIllumination = 0.0;
  };
  // Its six maps.
  struct Maps {
    OdGiMaterialMap diffuse, specular, reflection, opacity, bump, refraction;
  };

 private:
  const Maps& maps() const;
  Maps& changedMaps();
  // The maps as read or filed: kept out of line only when one differs from
  // a new material's (they are four fifths of a material's size, and most
  // materials keep their maps as made).
  void takeMaps(const Maps& maps);

  OdString m_name;
  OdString m_description;
  Properties m_properties;
  std::unique_ptr<Maps> m_maps;  // null: every map as a new material's
  oddb::KeptItemList m_otherGroups;
};
typedef OdSmartPtr<OdDbMaterial> OdDbMaterialPtr;
