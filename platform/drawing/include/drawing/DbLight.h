#pragma once
// A light (LIGHT): a distant, point, spot or web light with its name,
// colour, intensity, position and target, the cone of a spot light, its
// attenuation and its shadows, its photometric values and a web light's
// web file. Its glyph is drawn on the drawing's
// lights layer; the entity's own colour is that of the glyph.
#include <drawing/CmColor.h>
#include <drawing/DbEntity.h>
#include <drawing/GeAngle.h>
#include <drawing/GiLightTraits.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/KeptDxfItem.h>

class OdDbLight : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLight);

  enum LightType { kDistantLight = 1, kPointLight = 2, kSpotLight = 3, kWebLight = 10 };
  enum AttenuationType { kNone = 0, kInverseLinear = 1, kInverseSquare = 2 };
  enum ShadowType { kShadowsRayTraced = 0, kShadowMaps = 1, kShadowsAreaSampled = 2 };
  enum GlyphDisplayType { kGlyphDisplayAuto = 0, kGlyphDisplayOn = 1, kGlyphDisplayOff = 2 };
  enum PhysicalIntensityMethod { kPeakIntensity = 0, kFlux = 1, kIlluminance = 2 };
  enum LampColorType { kKelvin = 0, kPreset = 1 };
  // The lamp presets, D65 to low-pressure sodium.
  enum LampColorPreset { kD65White = 0, kLowPressureSodium = 13 };
  // The lamp colour temperatures a light takes, in Kelvin.
  static constexpr double kMinLampTemperature = 1000.0;
  static constexpr double kMaxLampTemperature = 20000.0;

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
  // A distant light's own direction when one was set, else from the
  // position to the target.
  OdGeVector3d lightDirection() const;
  // eInvalidInput for a vector of zero length or not finite.
  OdResult setLightDirection(const OdGeVector3d& direction);
  // Whether the light aims at its target (spot, target point and web lights).
  bool hasTarget() const;
  void setHasTarget(bool hasTarget);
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

  // The whole shadow and attenuation values; eInvalidInput for shadow
  // parameters out of range (OdGiShadowParameters::isValid).
  OdGiShadowParameters shadowParameters() const;
  OdResult setShadowParameters(const OdGiShadowParameters& parameters);
  OdGiLightAttenuation lightAttenuation() const;
  OdResult setLightAttenuation(const OdGiLightAttenuation& attenuation);

  // Photometry: the physical intensity in the unit its method says, the
  // distance an illuminance is measured at, the lamp colour. Negative or
  // non-finite values, an unknown method, type or preset and a temperature
  // outside kMinLampTemperature..kMaxLampTemperature are refused with
  // eInvalidInput.
  double physicalIntensity() const;
  OdResult setPhysicalIntensity(double intensity);
  PhysicalIntensityMethod physicalIntensityMethod() const;
  OdResult setPhysicalIntensityMethod(PhysicalIntensityMethod method);
  double illuminanceDistance() const;
  OdResult setIlluminanceDistance(double distance);
  LampColorType lampColorType() const;
  OdResult setLampColorType(LampColorType type);
  LampColorPreset lampColorPreset() const;
  OdResult setLampColorPreset(LampColorPreset preset);
  double lampColorTemp() const;
  OdResult setLampColorTemp(double kelvin);

  // A web light's photometric web file and its rotation about X, Y and Z
  // (degrees, as given).
  OdString webFile() const;
  OdResult setWebFile(const OdString& path);
  OdResult webRotation(OdGeVector3d& rotation) const;
  OdResult setWebRotation(const OdGeVector3d& rotation);

  // The point of its position.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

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
  // The radians of whole degrees, so that a light's defaults file as 45 and 50.
  double m_hotspot = 45.0 * kPi / 180.0;
  double m_falloff = 50.0 * kPi / 180.0;
  OdGiLightAttenuation m_attenuation;
  OdGiShadowParameters m_shadows;
  OdGeVector3d m_direction;  // zero: none of its own
  bool m_hasTarget = false;
  double m_physicalIntensity = 1500.0;
  PhysicalIntensityMethod m_intensityMethod = kPeakIntensity;
  double m_illuminanceDistance = 1.0;
  LampColorType m_lampColorType = kKelvin;
  LampColorPreset m_lampPreset = kD65White;
  double m_lampTemperature = 3600.0;
  OdString m_webFile;
  OdGeVector3d m_webRotation;
  // Groups of other writers' lights that no value here holds, as the file
  // gave them.
  oddb::KeptItemList m_otherGroups;
};
typedef OdSmartPtr<OdDbLight> OdDbLightPtr;
