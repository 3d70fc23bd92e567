#pragma once
// Render settings of a drawing: the named render presets plots of a shaded
// viewport refer to, kept in the named-objects dictionary
// "ACAD_RENDER_PLOT_SETTINGS" under keys of their own. The stand-in models
// the settings every renderer shares (name, materials, texture sampling,
// back faces, shadows, preview file); what a file holds of the mental ray
// renderer's own settings is kept as it came and written back, and a new
// mental ray settings object files the renderer's usual defaults.
#include <drawing/DbObject.h>
#include <drawing/KeptDxfItem.h>

class OdDbRenderSettings : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbRenderSettings);
  OdDbRenderSettings();

  OdString name() const;
  void setName(const OdString& name);
  bool materialsEnabled() const;
  void setMaterialsEnabled(bool enabled);
  // Texture sampling quality, 0 to 2.
  int textureSampling() const;
  OdResult setTextureSampling(int quality);
  bool backFacesEnabled() const;
  void setBackFacesEnabled(bool enabled);
  bool shadowsEnabled() const;
  void setShadowsEnabled(bool enabled);
  OdString previewImageFileName() const;
  void setPreviewImageFileName(const OdString& fileName);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdString m_name;
  bool m_materials = true;
  int m_textureSampling = 1;
  bool m_backFaces = true;
  bool m_shadows = true;
  OdString m_previewFile;
  // Groups of the shared part the stand-in does not model.
  oddb::KeptItemList m_kept;
};
typedef OdSmartPtr<OdDbRenderSettings> OdDbRenderSettingsPtr;

class OdDbMentalRayRenderSettings : public OdDbRenderSettings {
 public:
  ODRX_DECLARE_MEMBERS(OdDbMentalRayRenderSettings);
  OdDbMentalRayRenderSettings();

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  // The renderer's settings, as the file held them.
  oddb::KeptItemList m_renderer;
};
typedef OdSmartPtr<OdDbMentalRayRenderSettings> OdDbMentalRayRenderSettingsPtr;
