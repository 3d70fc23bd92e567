#pragma once
// A light (LIGHT): a distant, point or spot light with its name, colour,
// intensity, position and target, the cone of a spot light, its
// attenuation and its shadows. Its glyph is drawn on the drawing's
// lights layer; the entity's own colour is that of the glyph.
#include <drawing/CmColor.h>
#include <drawing/DbEntity.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

class OdDbLight : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLight);

  enum LightType { kDistantLight = 1, kPointLight = 2, kSpotLight = 3 };
  enum AttenuationType { kNone = 0, kInverseLinear = 1, kInverseSquare = 2 };
  enum ShadowType { kShadowsRayTraced = 0, kShadowMaps = 1 };
  enum GlyphDisplayType { kGlyphDisplayAuto = 0, kGlyphDisplayOn = 1, kGlyphDisplayOff = 2 };

  OdDbLight() = default;

  OdString name() const;
  OdResult setName(const OdString& name);
  LightType lightType() const;
  void setLightType(LightType type);
  bool isOn() const;
  void setOn(bool on);
  bool isPlottable() const;
  void setPlottable(bool plottable);
  GlyphDisplayType glyphDisplay() const;
  void setGlyphDisplay(GlyphDisplayType display);
  OdCmColor lightColor() const;
  void setLightColor(const OdCmColor& color);
  double intensity() const;
  void setIntensity(double intensity);

  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  OdGePoint3d targetLocation() const;
  void setTargetLocation(const OdGePoint3d& target);
  // From the position to the target.
  OdGeVector3d lightDirection() const;
  // The spot light's cones, in radians.
  double hotspotAngle() const;
  double falloffAngle() const;
  // eInvalidInput unless 0 <= hotspot <= falloff <= 160 degrees.
  OdResult setHotspotAndFalloff(double hotspot, double falloff);

  AttenuationType attenuationType() const;
  void setAttenuationType(AttenuationType type);
  bool useAttenuationLimits() const;
  void setUseAttenuationLimits(bool use);
  double attenuationStartLimit() const;
  double attenuationEndLimit() const;
  void setAttenuationLimits(double start, double end);

  bool shadowsOn() const;
  void setShadowsOn(bool on);
  ShadowType shadowType() const;
  void setShadowType(ShadowType type);
  OdUInt16 shadowMapSize() const;
  void setShadowMapSize(OdUInt16 size);
  OdUInt8 shadowMapSoftness() const;
  void setShadowMapSoftness(OdUInt8 softness);

  // The point of its position.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdString m_name;
  LightType m_type = kPointLight;
  bool m_on = true;
  bool m_plottable = false;
  GlyphDisplayType m_glyphDisplay = kGlyphDisplayAuto;
  OdCmColor m_color = OdCmColor::fromIndex(7);  // white
  double m_intensity = 1.0;
  OdGePoint3d m_position;
  OdGePoint3d m_target = OdGePoint3d(0, 0, -1);
  double m_hotspot = 0.785398163397448;  // 45 degrees
  double m_falloff = 0.872664625997165;  // 50 degrees
  AttenuationType m_attenuation = kNone;
  bool m_useLimits = false;
  double m_startLimit = 1.0;
  double m_endLimit = 10.0;
  bool m_shadowsOn = true;
  ShadowType m_shadowType = kShadowsRayTraced;
  OdUInt16 m_shadowMapSize = 256;
  OdUInt8 m_shadowSoftness = 1;
};
typedef OdSmartPtr<OdDbLight> OdDbLightPtr;
