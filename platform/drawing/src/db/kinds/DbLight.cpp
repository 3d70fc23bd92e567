// Lights and their filing (angles in degrees in files).
#include <drawing/DbFiler.h>
#include <drawing/DbLight.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbLight, OdDbEntity, "LIGHT")

OdString OdDbLight::name() const {
  assertReadEnabled();
  return m_name;
}
OdResult OdDbLight::setName(const OdString& name) {
  assertWriteEnabled();
  m_name = name;
  return eOk;
}
OdDbLight::LightType OdDbLight::lightType() const {
  assertReadEnabled();
  return m_type;
}
void OdDbLight::setLightType(LightType type) {
  assertWriteEnabled();
  m_type = type;
}
bool OdDbLight::isOn() const {
  assertReadEnabled();
  return m_on;
}
void OdDbLight::setOn(bool on) {
  assertWriteEnabled();
  m_on = on;
}
bool OdDbLight::isPlottable() const {
  assertReadEnabled();
  return m_plottable;
}
void OdDbLight::setPlottable(bool plottable) {
  assertWriteEnabled();
  m_plottable = plottable;
}
OdDbLight::GlyphDisplayType OdDbLight::glyphDisplay() const {
  assertReadEnabled();
  return m_glyphDisplay;
}
void OdDbLight::setGlyphDisplay(GlyphDisplayType display) {
  assertWriteEnabled();
  m_glyphDisplay = display;
}
OdCmColor OdDbLight::lightColor() const {
  assertReadEnabled();
  return m_color;
}
void OdDbLight::setLightColor(const OdCmColor& color) {
  assertWriteEnabled();
  m_color = color;
}
double OdDbLight::intensity() const {
  assertReadEnabled();
  return m_intensity;
}
void OdDbLight::setIntensity(double intensity) {
  assertWriteEnabled();
  m_intensity = intensity;
}
OdGePoint3d OdDbLight::position() const {
  assertReadEnabled();
  return m_position;
}
void OdDbLight::setPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
}
OdGePoint3d OdDbLight::targetLocation() const {
  assertReadEnabled();
  return m_target;
}
void OdDbLight::setTargetLocation(const OdGePoint3d& target) {
  assertWriteEnabled();
  m_target = target;
}
OdGeVector3d OdDbLight::lightDirection() const {
  assertReadEnabled();
  return m_target - m_position;
}
double OdDbLight::hotspotAngle() const {
  assertReadEnabled();
  return m_hotspot;
}
double OdDbLight::falloffAngle() const {
  assertReadEnabled();
  return m_falloff;
}
OdResult OdDbLight::setHotspotAndFalloff(double hotspot, double falloff) {
  if (!(hotspot >= 0.0 && hotspot <= falloff && falloff <= 160.0 * kPi / 180.0))
    return eInvalidInput;
  assertWriteEnabled();
  m_hotspot = hotspot;
  m_falloff = falloff;
  return eOk;
}
OdDbLight::AttenuationType OdDbLight::attenuationType() const {
  assertReadEnabled();
  return m_attenuation;
}
void OdDbLight::setAttenuationType(AttenuationType type) {
  assertWriteEnabled();
  m_attenuation = type;
}
bool OdDbLight::useAttenuationLimits() const {
  assertReadEnabled();
  return m_useLimits;
}
void OdDbLight::setUseAttenuationLimits(bool use) {
  assertWriteEnabled();
  m_useLimits = use;
}
double OdDbLight::attenuationStartLimit() const {
  assertReadEnabled();
  return m_startLimit;
}
double OdDbLight::attenuationEndLimit() const {
  assertReadEnabled();
  return m_endLimit;
}
void OdDbLight::setAttenuationLimits(double start, double end) {
  assertWriteEnabled();
  m_startLimit = start;
  m_endLimit = end;
}
bool OdDbLight::shadowsOn() const {
  assertReadEnabled();
  return m_shadowsOn;
}
void OdDbLight::setShadowsOn(bool on) {
  assertWriteEnabled();
  m_shadowsOn = on;
}
OdDbLight::ShadowType OdDbLight::shadowType() const {
  assertReadEnabled();
  return m_shadowType;
}
void OdDbLight::setShadowType(ShadowType type) {
  assertWriteEnabled();
  m_shadowType = type;
}
OdUInt16 OdDbLight::shadowMapSize() const {
  assertReadEnabled();
  return m_shadowMapSize;
}
void OdDbLight::setShadowMapSize(OdUInt16 size) {
  assertWriteEnabled();
  m_shadowMapSize = size;
}
OdUInt8 OdDbLight::shadowMapSoftness() const {
  assertReadEnabled();
  return m_shadowSoftness;
}
void OdDbLight::setShadowMapSoftness(OdUInt8 softness) {
  assertWriteEnabled();
  m_shadowSoftness = softness;
}

OdResult OdDbLight::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  extents = OdGeExtents3d(m_position, m_position);
  return eOk;
}

OdResult OdDbLight::transformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  m_position = xform * m_position;
  m_target = xform * m_target;
  return eOk;
}

OdResult OdDbLight::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_name = filer->rdString();
  m_type = static_cast<LightType>(filer->rdInt16());
  m_on = filer->rdBool();
  m_plottable = filer->rdBool();
  m_glyphDisplay = static_cast<GlyphDisplayType>(filer->rdInt16());
  m_color.dwgIn(filer);
  m_intensity = filer->rdDouble();
  m_position = filer->rdPoint3d();
  m_target = filer->rdPoint3d();
  m_hotspot = filer->rdDouble();
  m_falloff = filer->rdDouble();
  m_attenuation = static_cast<AttenuationType>(filer->rdInt16());
  m_useLimits = filer->rdBool();
  m_startLimit = filer->rdDouble();
  m_endLimit = filer->rdDouble();
  m_shadowsOn = filer->rdBool();
  m_shadowType = static_cast<ShadowType>(filer->rdInt16());
  m_shadowMapSize = filer->rdUInt16();
  m_shadowSoftness = filer->rdUInt8();
  return filer->filerStatus();
}

void OdDbLight::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrText(m_name);
  filer->wrInt16(static_cast<OdInt16>(m_type));
  filer->wrBool(m_on);
  filer->wrBool(m_plottable);
  filer->wrInt16(static_cast<OdInt16>(m_glyphDisplay));
  m_color.dwgOut(filer);
  filer->wrDouble(m_intensity);
  filer->wrPoint3d(m_position);
  filer->wrPoint3d(m_target);
  filer->wrDouble(m_hotspot);
  filer->wrDouble(m_falloff);
  filer->wrInt16(static_cast<OdInt16>(m_attenuation));
  filer->wrBool(m_useLimits);
  filer->wrDouble(m_startLimit);
  filer->wrDouble(m_endLimit);
  filer->wrBool(m_shadowsOn);
  filer->wrInt16(static_cast<OdInt16>(m_shadowType));
  filer->wrUInt16(m_shadowMapSize);
  filer->wrUInt8(m_shadowSoftness);
}

namespace {

// A value of a file's group that has a fixed set, refused beyond it.
template <class Enum>
bool readLightEnum(OdDbDxfFiler* filer, Enum low, Enum high, Enum& value) {
  const OdInt64 read = filer->rdInt64();
  if (read < low || read > high)
    return false;
  value = static_cast<Enum>(read);
  return true;
}

}  // namespace

OdResult OdDbLight::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbLight"))
    return eBadDxfSequence;
  while (!filer->atEndOfClassData()) {
    bool known = true;
    switch (filer->nextItem()) {
      case 1: m_name = filer->rdString(); break;
      case 70: known = readLightEnum(filer, kDistantLight, kSpotLight, m_type); break;
      case 290: m_on = filer->rdBool(); break;
      case 291: m_plottable = filer->rdBool(); break;
      case 40: m_intensity = filer->rdDouble(); break;
      case 10: filer->rdPoint3d(m_position); break;
      case 11: filer->rdPoint3d(m_target); break;
      case 72: known = readLightEnum(filer, kNone, kInverseSquare, m_attenuation); break;
      case 292: m_useLimits = filer->rdBool(); break;
      case 41: m_startLimit = filer->rdDouble(); break;
      case 42: m_endLimit = filer->rdDouble(); break;
      case 50: m_hotspot = filer->rdAngle(); break;
      case 51: m_falloff = filer->rdAngle(); break;
      case 293: m_shadowsOn = filer->rdBool(); break;
      case 73: known = readLightEnum(filer, kShadowsRayTraced, kShadowMaps, m_shadowType); break;
      case 91: m_shadowMapSize = static_cast<OdUInt16>(filer->rdInt32()); break;
      case 280: m_shadowSoftness = static_cast<OdUInt8>(filer->rdInt16()); break;
      case 63: m_color = OdCmColor::fromIndex(filer->rdInt16()); break;
      case 421: {
        const OdUInt32 rgb = static_cast<OdUInt32>(filer->rdInt32());
        m_color.setRGB(static_cast<OdUInt8>(rgb >> 16), static_cast<OdUInt8>(rgb >> 8), static_cast<OdUInt8>(rgb));
        break;
      }
      case 71: known = readLightEnum(filer, kGlyphDisplayAuto, kGlyphDisplayOff, m_glyphDisplay); break;
      default: break;  // the class version (90)
    }
    if (!known)
      return eBadDxfSequence;
  }
  return filer->filerStatus();
}

void OdDbLight::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbLight");
  filer->wrInt32(90, 0);
  filer->wrString(1, m_name);
  filer->wrInt16(70, static_cast<OdInt16>(m_type));
  filer->wrBool(290, m_on);
  filer->wrBool(291, m_plottable);
  filer->wrDouble(40, m_intensity);
  filer->wrPoint3d(10, m_position);
  filer->wrPoint3d(11, m_target);
  filer->wrInt16(72, static_cast<OdInt16>(m_attenuation));
  filer->wrBool(292, m_useLimits);
  filer->wrDouble(41, m_startLimit);
  filer->wrDouble(42, m_endLimit);
  filer->wrAngle(50, m_hotspot);
  filer->wrAngle(51, m_falloff);
  filer->wrBool(293, m_shadowsOn);
  filer->wrInt16(73, static_cast<OdInt16>(m_shadowType));
  filer->wrInt32(91, m_shadowMapSize);
  filer->wrInt16(280, m_shadowSoftness);
  // The light's own colour and the glyph's display, which the groups above
  // do not hold.
  filer->wrInt16(63, m_color.colorIndex());
  if (m_color.isByColor())
    filer->wrInt32(421, static_cast<OdInt32>((OdUInt32(m_color.red()) << 16) | (OdUInt32(m_color.green()) << 8) |
                                             m_color.blue()));
  filer->wrInt16(71, static_cast<OdInt16>(m_glyphDisplay));
}
