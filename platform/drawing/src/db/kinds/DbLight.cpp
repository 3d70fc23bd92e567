// Lights and their filing (angles in degrees in files).
#include <drawing/DbFiler.h>
#include <drawing/DbLight.h>
#include <drawing/GeAngle.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>

#include <cmath>

#include "../dxf/DxfItemReader.h"
#include "../dxf/KeptItems.h"

ODDB_DEFINE_MEMBERS(OdDbLight, OdDbEntity, "LIGHT")

OdString OdDbLight::name() const {
  assertReadEnabled();
  return m_name;
}
OdResult OdDbLight::setName(const OdString& name) {
  // The write check comes before the member changes, here and in the setters below; getters make
  // the read check in the same place.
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
// A distant light answers with its stored direction when it has one. Other lights, and a distant
// light without one, aim from position to target: (0,0,10) to (0,0,0) gives (0,0,-10). The result
// is not brought to unit length, and is zero when the two points coincide.
OdGeVector3d OdDbLight::lightDirection() const {
  assertReadEnabled();
  if (m_type == kDistantLight && !m_direction.isZeroLength())
    return m_direction;
  return m_target - m_position;
}
// Input is tested before the write check, so a refused vector leaves the light untouched. The
// length is kept as given, and the target does not move. Lights of another type store the
// direction, but lightDirection goes on answering from their points.
OdResult OdDbLight::setLightDirection(const OdGeVector3d& direction) {
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z) ||
      direction.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  m_direction = direction;
  return eOk;
}
bool OdDbLight::hasTarget() const {
  assertReadEnabled();
  return m_hasTarget;
}
void OdDbLight::setHasTarget(bool hasTarget) {
  assertWriteEnabled();
  m_hasTarget = hasTarget;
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
  // Angles are in radians, and the limit of 160 degrees is about 2.793. Written as a negated
  // condition so that NaN, which fails every comparison, is refused too. Equal angles are allowed.
  if (!(hotspot >= 0.0 && hotspot <= falloff && falloff <= 160.0 * kPi / 180.0))
    return eInvalidInput;
  assertWriteEnabled();
  m_hotspot = hotspot;
  m_falloff = falloff;
  return eOk;
}
OdDbLight::AttenuationType OdDbLight::attenuationType() const {
  assertReadEnabled();
  // The light and the OdGi class each have their own enum, and the cast carries the number across,
  // so the values of the two have to stay in step. The shadow type below is converted the same
  // way.
  return static_cast<AttenuationType>(m_attenuation.attenuationType());
}
void OdDbLight::setAttenuationType(AttenuationType type) {
  assertWriteEnabled();
  m_attenuation.setAttenuationType(static_cast<OdGiLightAttenuation::AttenuationType>(type));
}
bool OdDbLight::useAttenuationLimits() const {
  assertReadEnabled();
  return m_attenuation.useLimits();
}
void OdDbLight::setUseAttenuationLimits(bool use) {
  assertWriteEnabled();
  m_attenuation.setUseLimits(use);
}
double OdDbLight::attenuationStartLimit() const {
  assertReadEnabled();
  return m_attenuation.startLimit();
}
double OdDbLight::attenuationEndLimit() const {
  assertReadEnabled();
  return m_attenuation.endLimit();
}
void OdDbLight::setAttenuationLimits(double start, double end) {
  assertWriteEnabled();
  m_attenuation.setLimits(start, end);
}
bool OdDbLight::shadowsOn() const {
  assertReadEnabled();
  return m_shadows.shadowsOn();
}
void OdDbLight::setShadowsOn(bool on) {
  assertWriteEnabled();
  m_shadows.setShadowsOn(on);
}
OdDbLight::ShadowType OdDbLight::shadowType() const {
  assertReadEnabled();
  return static_cast<ShadowType>(m_shadows.shadowType());
}
void OdDbLight::setShadowType(ShadowType type) {
  assertWriteEnabled();
  m_shadows.setShadowType(static_cast<OdGiShadowParameters::ShadowType>(type));
}
OdUInt16 OdDbLight::shadowMapSize() const {
  assertReadEnabled();
  return m_shadows.shadowMapSize();
}
void OdDbLight::setShadowMapSize(OdUInt16 size) {
  assertWriteEnabled();
  m_shadows.setShadowMapSize(size);
}
OdUInt8 OdDbLight::shadowMapSoftness() const {
  assertReadEnabled();
  return m_shadows.shadowMapSoftness();
}
void OdDbLight::setShadowMapSoftness(OdUInt8 softness) {
  assertWriteEnabled();
  m_shadows.setShadowMapSoftness(softness);
}

OdGiShadowParameters OdDbLight::shadowParameters() const {
  assertReadEnabled();
  return m_shadows;
}
// Takes the whole set or nothing: one value out of range refuses it all and leaves the present
// shadows as they were.
OdResult OdDbLight::setShadowParameters(const OdGiShadowParameters& parameters) {
  if (!parameters.isValid())
    return eInvalidInput;
  assertWriteEnabled();
  m_shadows = parameters;
  return eOk;
}
OdGiLightAttenuation OdDbLight::lightAttenuation() const {
  assertReadEnabled();
  return m_attenuation;
}
OdResult OdDbLight::setLightAttenuation(const OdGiLightAttenuation& attenuation) {
  const int type = attenuation.attenuationType();
  // Types 0 to 2 are accepted and both limits must be finite. The type is tested as an integer
  // because a cast can put any number into the enum.
  if (type < 0 || type > 2 || !std::isfinite(attenuation.startLimit()) || !std::isfinite(attenuation.endLimit()))
    return eInvalidInput;
  assertWriteEnabled();
  m_attenuation = attenuation;
  return eOk;
}

namespace {

// The one rule for lengths, distances and intensities, shared by the setters, the shadow check and
// the DXF reader. Zero passes; negative values, infinities and NaN do not.
bool isLightAmount(double value) { return std::isfinite(value) && value >= 0.0; }

}  // namespace

double OdDbLight::physicalIntensity() const {
  assertReadEnabled();
  return m_physicalIntensity;
}
OdResult OdDbLight::setPhysicalIntensity(double intensity) {
  if (!isLightAmount(intensity))
    return eInvalidInput;
  assertWriteEnabled();
  m_physicalIntensity = intensity;
  return eOk;
}
OdDbLight::PhysicalIntensityMethod OdDbLight::physicalIntensityMethod() const {
  assertReadEnabled();
  return m_intensityMethod;
}
OdResult OdDbLight::setPhysicalIntensityMethod(PhysicalIntensityMethod method) {
  // Relies on kPeakIntensity and kIlluminance being the first and last methods. A method added
  // outside them would be refused here and in dxfInFields, which uses the same bounds.
  if (method < kPeakIntensity || method > kIlluminance)
    return eInvalidInput;
  assertWriteEnabled();
  m_intensityMethod = method;
  return eOk;
}
double OdDbLight::illuminanceDistance() const {
  assertReadEnabled();
  return m_illuminanceDistance;
}
OdResult OdDbLight::setIlluminanceDistance(double distance) {
  if (!isLightAmount(distance))
    return eInvalidInput;
  assertWriteEnabled();
  m_illuminanceDistance = distance;
  return eOk;
}
OdDbLight::LampColorType OdDbLight::lampColorType() const {
  assertReadEnabled();
  return m_lampColorType;
}
OdResult OdDbLight::setLampColorType(LampColorType type) {
  // Named one by one rather than as a range, so a third lamp colour type has to be added here as
  // well as to the bounds in dxfInFields.
  if (type != kKelvin && type != kPreset)
    return eInvalidInput;
  assertWriteEnabled();
  m_lampColorType = type;
  return eOk;
}
OdDbLight::LampColorPreset OdDbLight::lampColorPreset() const {
  assertReadEnabled();
  return m_lampPreset;
}
OdResult OdDbLight::setLampColorPreset(LampColorPreset preset) {
  // The bounds are the first and last presets, and the DXF reader repeats them, so a new preset
  // belongs between them or needs both places changed.
  if (preset < kD65White || preset > kLowPressureSodium)
    return eInvalidInput;
  assertWriteEnabled();
  m_lampPreset = preset;
  return eOk;
}
double OdDbLight::lampColorTemp() const {
  assertReadEnabled();
  return m_lampTemperature;
}
OdResult OdDbLight::setLampColorTemp(double kelvin) {
  // The negated form also refuses NaN. Both ends of the range are allowed, as they are when group
  // 45 is read.
  if (!(kelvin >= kMinLampTemperature && kelvin <= kMaxLampTemperature))
    return eInvalidInput;
  assertWriteEnabled();
  m_lampTemperature = kelvin;
  return eOk;
}
OdString OdDbLight::webFile() const {
  assertReadEnabled();
  return m_webFile;
}
OdResult OdDbLight::setWebFile(const OdString& path) {
  assertWriteEnabled();
  m_webFile = path;
  return eOk;
}
OdResult OdDbLight::webRotation(OdGeVector3d& rotation) const {
  assertReadEnabled();
  rotation = m_webRotation;
  return eOk;
}
OdResult OdDbLight::setWebRotation(const OdGeVector3d& rotation) {
  // Any finite rotation will do, zero and negative angles included; only NaN and infinities are
  // refused.
  if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z))
    return eInvalidInput;
  assertWriteEnabled();
  m_webRotation = rotation;
  return eOk;
}

// Tells whether the values as a set can be used; setShadowParameters depends on it. The sample
// count and the two flags are not tested, since every value of their types is allowed.
bool OdGiShadowParameters::isValid() const {
  const OdUInt16 size = m_mapSize;
  // A power of two has a single bit set, so clearing its lowest bit gives zero: 1024 & 1023 is 0,
  // while 1000 & 999 is 992. Zero would pass that test alone, but the lower bound of 64 keeps it
  // out.
  const bool powerOfTwo = size >= 64 && size <= 4096 && (size & (size - 1)) == 0;
  return m_type >= kShadowsRayTraced && m_type <= kAreaSampled && powerOfTwo && m_softness >= 1 &&
         m_softness <= 10 && m_shape >= kLinear && m_shape <= kSphere && isLightAmount(m_length) &&
         isLightAmount(m_width) && isLightAmount(m_radius);
}

// Compares the sizes exactly, without a tolerance, and takes in every field, even those the
// current shadow type may not use. A field added to the class must be added here.
bool OdGiShadowParameters::operator==(const OdGiShadowParameters& other) const {
  return m_on == other.m_on && m_type == other.m_type && m_mapSize == other.m_mapSize &&
         m_softness == other.m_softness && m_samples == other.m_samples && m_shapeVisible == other.m_shapeVisible &&
         m_shape == other.m_shape && m_length == other.m_length && m_width == other.m_width &&
         m_radius == other.m_radius;
}

OdResult OdDbLight::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  // The extents shrink to the position alone. The target is left out, so a light aimed far away
  // does not stretch the extents of the drawing.
  extents = OdGeExtents3d(m_position, m_position);
  return eOk;
}

// Moves the two points and turns the direction. Intensity and attenuation limits are not scaled:
// after scaling by 2 an end limit of 10 is still 10.
OdResult OdDbLight::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  m_position = xform * m_position;
  m_target = xform * m_target;
  // A distant light's own direction turns with it (it kept pointing where it
  // pointed before a rotation or a mirror).
  m_direction.transformBy(xform);
  return eOk;
}

namespace {

// Reads exactly the sequence dwgOutLightShadows writes. The binary form carries no tags, so a call
// moved or added in one of the two must be matched in the other, with the same width.
void dwgInLightShadows(OdDbDwgFiler* filer, OdGiShadowParameters& shadows) {
  shadows.setShadowsOn(filer->rdBool());
  shadows.setShadowType(static_cast<OdGiShadowParameters::ShadowType>(filer->rdInt16()));
  shadows.setShadowMapSize(filer->rdUInt16());
  shadows.setShadowMapSoftness(filer->rdUInt8());
  shadows.setShadowSamples(filer->rdUInt16());
  shadows.setShapeVisibility(filer->rdBool());
  shadows.setExtendedLightShape(static_cast<OdGiShadowParameters::ExtendedLightShape>(filer->rdInt16()));
  shadows.setExtendedLightLength(filer->rdDouble());
  shadows.setExtendedLightWidth(filer->rdDouble());
  shadows.setExtendedLightRadius(filer->rdDouble());
}

void dwgOutLightShadows(OdDbDwgFiler* filer, const OdGiShadowParameters& shadows) {
  filer->wrBool(shadows.shadowsOn());
  // Narrowed to 16 bits because the reader takes the type back with rdInt16.
  filer->wrInt16(static_cast<OdInt16>(shadows.shadowType()));
  filer->wrUInt16(shadows.shadowMapSize());
  filer->wrUInt8(shadows.shadowMapSoftness());
  filer->wrUInt16(shadows.shadowSamples());
  filer->wrBool(shadows.shapeVisibility());
  filer->wrInt16(static_cast<OdInt16>(shadows.extendedLightShape()));
  filer->wrDouble(shadows.extendedLightLength());
  filer->wrDouble(shadows.extendedLightWidth());
  filer->wrDouble(shadows.extendedLightRadius());
}

}  // namespace

// The fields carry no tags and are known by their place alone, so the order and widths here must
// mirror dwgOutFields. A swapped or missing read would shift everything after it, the kept groups
// at the end included.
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
  m_attenuation.setAttenuationType(static_cast<OdGiLightAttenuation::AttenuationType>(filer->rdInt16()));
  m_attenuation.setUseLimits(filer->rdBool());
  // Read in a statement of its own because C++ does not fix the order in which arguments are
  // evaluated; two reads inside the setLimits call could swap start and end.
  const double start = filer->rdDouble();
  m_attenuation.setLimits(start, filer->rdDouble());
  dwgInLightShadows(filer, m_shadows);
  m_direction = filer->rdVector3d();
  m_hasTarget = filer->rdBool();
  m_physicalIntensity = filer->rdDouble();
  m_intensityMethod = static_cast<PhysicalIntensityMethod>(filer->rdInt16());
  m_illuminanceDistance = filer->rdDouble();
  m_lampColorType = static_cast<LampColorType>(filer->rdInt16());
  m_lampPreset = static_cast<LampColorPreset>(filer->rdInt16());
  m_lampTemperature = filer->rdDouble();
  m_webFile = filer->rdString();
  m_webRotation = filer->rdVector3d();
  oddb::dwgInKeptItems(filer, m_otherGroups);
  // The reads above are not checked one by one; a failure on the way is reported here through the
  // filer's status.
  return filer->filerStatus();
}

// The counterpart of dwgInFields, value by value. The entity's own fields go first and the groups
// kept from other writers last, as the reader expects them.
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
  filer->wrInt16(static_cast<OdInt16>(m_attenuation.attenuationType()));
  filer->wrBool(m_attenuation.useLimits());
  filer->wrDouble(m_attenuation.startLimit());
  filer->wrDouble(m_attenuation.endLimit());
  dwgOutLightShadows(filer, m_shadows);
  filer->wrVector3d(m_direction);
  filer->wrBool(m_hasTarget);
  filer->wrDouble(m_physicalIntensity);
  filer->wrInt16(static_cast<OdInt16>(m_intensityMethod));
  filer->wrDouble(m_illuminanceDistance);
  filer->wrInt16(static_cast<OdInt16>(m_lampColorType));
  filer->wrInt16(static_cast<OdInt16>(m_lampPreset));
  filer->wrDouble(m_lampTemperature);
  filer->wrText(m_webFile);
  filer->wrVector3d(m_webRotation);
  oddb::dwgOutKeptItems(filer, m_otherGroups);
}

namespace {

// A value of a file's group that has a fixed set, refused beyond it.
template <class Enum>
bool readLightEnum(OdDbDxfFiler* filer, Enum low, Enum high, Enum& value) {
  // Read in 64 bits and tested before the cast. Narrowed to 16 bits first, 65537 would become 1
  // and pass for a valid value. On refusal the caller's value stays as it was.
  const OdInt64 read = filer->rdInt64();
  if (read < low || read > high)
    return false;
  value = static_cast<Enum>(read);
  return true;
}

// A length, distance or intensity of a file: finite and not negative.
bool readLightAmount(OdDbDxfFiler* filer, double& value) {
  // Goes through a local so that a refused number never reaches the caller's variable, which may
  // be a member of the light.
  const double read = filer->rdDouble();
  if (!isLightAmount(read))
    return false;
  value = read;
  return true;
}

// Groups of this library's own, beside those every reader of LIGHT knows.
constexpr int kLightOwnTypeGroup = 74;          // the type when the readers' 70 cannot say it (a web light)
// These codes are case labels in dxfInFields beside the literal ones, so a code used twice fails
// to compile there. Changing one makes files already written lose that value: the old code would
// be taken for another writer's group.
constexpr int kLightIntensityMethodGroup = 75;
constexpr int kLightLampColorTypeGroup = 76;
constexpr int kLightLampPresetGroup = 77;
constexpr int kLightOwnShadowTypeGroup = 78;    // area-sampled shadows
constexpr int kLightLightShapeGroup = 79;
// In DXF the range of a code decides the type of its value. Sample counts go up to 65535, more
// than a signed 16-bit group holds, so they need a code from the 32-bit range of the nineties.
constexpr int kLightShadowSamplesGroup = 94;
constexpr int kLightHasTargetGroup = 294;
constexpr int kLightShapeVisibleGroup = 295;
constexpr int kLightPhysicalIntensityGroup = 43;
constexpr int kLightIlluminanceDistanceGroup = 44;
constexpr int kLightLampTemperatureGroup = 45;
constexpr int kLightShapeLengthGroup = 46;
constexpr int kLightShapeWidthGroup = 47;
constexpr int kLightShapeRadiusGroup = 48;
constexpr int kLightWebFileGroup = 300;
// Codes 10 to 39 hold coordinates, so the rotation and the direction are filed as points and
// turned back into vectors on reading.
constexpr int kLightWebRotationGroup = 12;
constexpr int kLightDirectionGroup = 13;

}  // namespace

// Reads the entity's part, then the light's groups in whatever order they come, up to the end of
// the class data. Groups it does not know are kept for the next save. A known group with a value
// out of range ends the reading with an error; values already read stay in the object.
OdResult OdDbLight::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbLight"))
    return eBadDxfSequence;
  // Emptied first, so reading into a light that was filled before does not add the groups a second
  // time.
  m_otherGroups.clear();
  // Other writers file no flag for the target (294 is ours): a point or
  // spot light whose file gives its target location aims at it.
  bool targetGiven = false, hasTargetGiven = false;
  while (!filer->atEndOfClassData()) {
    // A group counts as accepted unless its case says otherwise; cases without a range to check
    // leave this alone.
    bool known = true;
    switch (filer->nextItem()) {
      case 1: m_name = filer->rdString(); break;
      // The bounds leave out the web light, which dxfOutFields never puts into group 70; it comes
      // in its own group below.
      case 70: known = readLightEnum(filer, kDistantLight, kSpotLight, m_type); break;
      case kLightOwnTypeGroup: {
        const OdInt64 read = filer->rdInt64();
        known = read == kWebLight;
        if (known) m_type = kWebLight;
        break;
      }
      case 290: m_on = filer->rdBool(); break;
      case 291: m_plottable = filer->rdBool(); break;
      case 40: m_intensity = filer->rdDouble(); break;
      case 10: filer->rdPoint3d(m_position); break;
      case 11:
        filer->rdPoint3d(m_target);
        // Remembered for the decision after the loop, where the type is known as well.
        targetGiven = true;
        break;
      case 72: {
        AttenuationType type = kNone;
        // On refusal the setter below still runs with the starting value, but the check after the
        // switch then ends the reading. The other cases with a local starting value work the same
        // way.
        known = readLightEnum(filer, kNone, kInverseSquare, type);
        m_attenuation.setAttenuationType(static_cast<OdGiLightAttenuation::AttenuationType>(type));
        break;
      }
      case 292: m_attenuation.setUseLimits(filer->rdBool()); break;
      // The limits come in two groups but are set as a pair, so the other one is passed back
      // unchanged: with an end of 10, a 41 of 5 sets (5, 10).
      case 41: m_attenuation.setLimits(filer->rdDouble(), m_attenuation.endLimit()); break;
      case 42: m_attenuation.setLimits(m_attenuation.startLimit(), filer->rdDouble()); break;
      case 50: m_hotspot = filer->rdAngle(); break;
      case 51: m_falloff = filer->rdAngle(); break;
      case 293: m_shadows.setShadowsOn(filer->rdBool()); break;
      case 73:
      // Both groups set the same value and the later one wins. The writer files 78 after 73, so
      // area-sampled shadows replace the 0 that 73 holds for them.
      case kLightOwnShadowTypeGroup: {
        ShadowType type = kShadowsRayTraced;
        known = readLightEnum(filer, kShadowsRayTraced, kShadowsAreaSampled, type);
        m_shadows.setShadowType(static_cast<OdGiShadowParameters::ShadowType>(type));
        break;
      }
      case 91: {
        const OdInt32 size = filer->rdInt32();
        // Tested while still 32 bits wide: 65600 cut to 16 bits would be 64 and pass as a valid
        // size. The bounds are those of OdGiShadowParameters::isValid.
        known = size >= 64 && size <= 4096 && (size & (size - 1)) == 0;
        if (known) m_shadows.setShadowMapSize(static_cast<OdUInt16>(size));
        break;
      }
      case 280: {
        const OdInt16 softness = filer->rdInt16();
        // Tested before the cast to eight bits, in which 257 would turn into 1.
        known = softness >= 1 && softness <= 10;
        if (known) m_shadows.setShadowMapSoftness(static_cast<OdUInt8>(softness));
        break;
      }
      case kLightShadowSamplesGroup: {
        const OdInt32 samples = filer->rdInt32();
        // The full range of OdUInt16, so the cast below loses nothing.
        known = samples >= 0 && samples <= 65535;
        if (known) m_shadows.setShadowSamples(static_cast<OdUInt16>(samples));
        break;
      }
      case kLightShapeVisibleGroup: m_shadows.setShapeVisibility(filer->rdBool()); break;
      case kLightLightShapeGroup: {
        OdGiShadowParameters::ExtendedLightShape shape = OdGiShadowParameters::kSphere;
        known = readLightEnum(filer, OdGiShadowParameters::kLinear, OdGiShadowParameters::kSphere, shape);
        m_shadows.setExtendedLightShape(shape);
        break;
      }
      case kLightShapeLengthGroup: {
        // The shadows give no reference to their fields, so the length is read into a local and
        // handed over through the setter.
        double length = 0.0;
        known = readLightAmount(filer, length);
        m_shadows.setExtendedLightLength(length);
        break;
      }
      case kLightShapeWidthGroup: {
        double width = 0.0;
        known = readLightAmount(filer, width);
        m_shadows.setExtendedLightWidth(width);
        break;
      }
      case kLightShapeRadiusGroup: {
        double radius = 0.0;
        known = readLightAmount(filer, radius);
        m_shadows.setExtendedLightRadius(radius);
        break;
      }
      case kLightHasTargetGroup:
        m_hasTarget = filer->rdBool();
        // Noted even when the flag is false: a file that says there is no target must not be
        // overruled by its target location.
        hasTargetGiven = true;
        break;
      // Goes straight into the member, which readLightAmount changes only when the number is
      // accepted.
      case kLightPhysicalIntensityGroup: known = readLightAmount(filer, m_physicalIntensity); break;
      case kLightIlluminanceDistanceGroup: known = readLightAmount(filer, m_illuminanceDistance); break;
      case kLightIntensityMethodGroup: known = readLightEnum(filer, kPeakIntensity, kIlluminance, m_intensityMethod); break;
      case kLightLampColorTypeGroup: known = readLightEnum(filer, kKelvin, kPreset, m_lampColorType); break;
      case kLightLampPresetGroup: known = readLightEnum(filer, kD65White, kLowPressureSodium, m_lampPreset); break;
      case kLightLampTemperatureGroup: {
        const double kelvin = filer->rdDouble();
        // NaN fails both comparisons and is refused, as in setLampColorTemp.
        known = kelvin >= kMinLampTemperature && kelvin <= kMaxLampTemperature;
        if (known) m_lampTemperature = kelvin;
        break;
      }
      case kLightWebFileGroup: m_webFile = filer->rdString(); break;
      case kLightWebRotationGroup: {
        OdGePoint3d angles;
        filer->rdPoint3d(angles);
        // The three coordinates are rotation values, not a place; the writer added them to the
        // origin to file them as a point.
        m_webRotation = angles.asVector();
        break;
      }
      case kLightDirectionGroup: {
        OdGePoint3d direction;
        filer->rdPoint3d(direction);
        // Stored without the test setLightDirection makes. A zero vector counts as no direction,
        // and lightDirection then uses the points.
        m_direction = direction.asVector();
        break;
      }
      case 63: oddb::dxf::readColourIndex(filer, m_color); break;
      case 421: oddb::dxf::readTrueColour(filer, m_color); break;
      case 71: known = readLightEnum(filer, kGlyphDisplayAuto, kGlyphDisplayOff, m_glyphDisplay); break;
      case 90: break;  // the class version, written anew
      // Keeps the group with the light, so dxfOutFields can write it back and a file from another
      // program does not lose it.
      default: oddb::takeLastItem(filer, m_otherGroups); break;
    }
    if (!known) {
      // Not every filer has an item reader behind it, so the reason is passed on only where there
      // is one; the error is returned either way.
      if (auto* reader = oddb::dxf::itemReaderOf(filer))
        reader->refuseValueOutOfRange();
      return eBadDxfSequence;
    }
  }
  // Decided after the loop because the type and the target may come in either order. A spot light
  // with group 11 and no 294 gets a target; a distant light does not, nor does a light without
  // group 11.
  if (!hasTargetGiven)
    m_hasTarget = targetGiven && m_type != kDistantLight;
  return filer->filerStatus();
}

// Writes the groups common to LIGHT readers first, then this library's own, then those kept from
// other writers. The order matters on reading back: groups 74 and 78 must follow 70 and 73, whose
// substitute values they replace.
void OdDbLight::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbLight");
  filer->wrInt32(90, 0);
  filer->wrString(1, m_name);
  // Readers that know no web light see the kind nearest to it.
  const LightType knownType = m_type != kWebLight ? m_type : m_hasTarget ? kSpotLight : kPointLight;
  filer->wrInt16(70, static_cast<OdInt16>(knownType));
  filer->wrBool(290, m_on);
  filer->wrBool(291, m_plottable);
  filer->wrDouble(40, m_intensity);
  filer->wrPoint3d(10, m_position);
  filer->wrPoint3d(11, m_target);
  filer->wrInt16(72, static_cast<OdInt16>(m_attenuation.attenuationType()));
  filer->wrBool(292, m_attenuation.useLimits());
  filer->wrDouble(41, m_attenuation.startLimit());
  filer->wrDouble(42, m_attenuation.endLimit());
  filer->wrAngle(50, m_hotspot);
  filer->wrAngle(51, m_falloff);
  filer->wrBool(293, m_shadows.shadowsOn());
  const OdInt16 shadowType = static_cast<OdInt16>(m_shadows.shadowType());
  // Area sampling is filed as 0 here, and its real value goes into group 78 below. Other types are
  // written as they are.
  filer->wrInt16(73, shadowType == OdGiShadowParameters::kAreaSampled ? 0 : shadowType);
  // Written in 32 bits to suit the code 91; the reader checks the size before narrowing it again.
  filer->wrInt32(91, m_shadows.shadowMapSize());
  filer->wrInt16(280, m_shadows.shadowMapSoftness());
  // The light's own colour and the glyph's display, which the groups above
  // do not hold.
  filer->wrInt16(63, m_color.colorIndex());
  // Only a colour given by its components has an exact value to add to the index. It is packed as
  // red, green, blue from the high byte down: (255, 128, 0) gives 0xFF8000, or 16744448.
  if (m_color.isByColor())
    filer->wrInt32(421, static_cast<OdInt32>((OdUInt32(m_color.red()) << 16) | (OdUInt32(m_color.green()) << 8) |
                                             m_color.blue()));
  filer->wrInt16(71, static_cast<OdInt16>(m_glyphDisplay));
  // What this library keeps beyond them.
  if (m_type == kWebLight)
    filer->wrInt16(kLightOwnTypeGroup, static_cast<OdInt16>(m_type));
  // Written even when false. Group 11 is filed for every light, so without this flag the reader
  // would take a spot light with no target for one that has it.
  filer->wrBool(kLightHasTargetGroup, m_hasTarget);
  // A zero direction means none was set. Leaving the group out lets lightDirection go on answering
  // from position and target.
  if (!m_direction.isZeroLength())
    filer->wrPoint3d(kLightDirectionGroup, OdGePoint3d::kOrigin + m_direction);
  filer->wrDouble(kLightPhysicalIntensityGroup, m_physicalIntensity);
  filer->wrInt16(kLightIntensityMethodGroup, static_cast<OdInt16>(m_intensityMethod));
  filer->wrDouble(kLightIlluminanceDistanceGroup, m_illuminanceDistance);
  filer->wrInt16(kLightLampColorTypeGroup, static_cast<OdInt16>(m_lampColorType));
  filer->wrInt16(kLightLampPresetGroup, static_cast<OdInt16>(m_lampPreset));
  filer->wrDouble(kLightLampTemperatureGroup, m_lampTemperature);
  // The area-sampled type is the one group 73 could not state; for the others 73 is enough.
  if (shadowType == OdGiShadowParameters::kAreaSampled)
    filer->wrInt16(kLightOwnShadowTypeGroup, shadowType);
  filer->wrInt32(kLightShadowSamplesGroup, m_shadows.shadowSamples());
  filer->wrBool(kLightShapeVisibleGroup, m_shadows.shapeVisibility());
  filer->wrInt16(kLightLightShapeGroup, static_cast<OdInt16>(m_shadows.extendedLightShape()));
  filer->wrDouble(kLightShapeLengthGroup, m_shadows.extendedLightLength());
  filer->wrDouble(kLightShapeWidthGroup, m_shadows.extendedLightWidth());
  filer->wrDouble(kLightShapeRadiusGroup, m_shadows.extendedLightRadius());
  // No group is written for an empty path, and the reader then leaves the member as it is.
  if (!m_webFile.isEmpty())
    filer->wrString(kLightWebFileGroup, m_webFile);
  // Adding the rotation to the origin makes a point with the same three numbers, which dxfInFields
  // turns back with asVector.
  filer->wrPoint3d(kLightWebRotationGroup, OdGePoint3d::kOrigin + m_webRotation);
  // Last, so groups from other writers cannot come between the light's own ones.
  oddb::writeKeptItems(filer, m_otherGroups);
}
