// Lights: glyph display, state, attenuation, colour and type, the cone and
// intensity, where they stand and shine, their names and shadows, and what
// the light commands' photometry and web options set.
#include "KindCompare.h"

#include <drawing/DbLight.h>
#include <drawing/GeExtents3d.h>

bool compareLights(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbLight*>(newEntity);
  const auto* b = static_cast<const OdDbLight*>(oldEntity);
  const Within& within = context.within;
  if (a->glyphDisplay() != b->glyphDisplay() || a->isOn() != b->isOn() || a->isPlottable() != b->isPlottable())
    return false;
  if (a->attenuationType() != b->attenuationType() || a->useAttenuationLimits() != b->useAttenuationLimits() ||
      !within(a->attenuationStartLimit(), b->attenuationStartLimit()) ||
      !within(a->attenuationEndLimit(), b->attenuationEndLimit()))
    return false;
  if (a->lightColor() != b->lightColor() || a->lightType() != b->lightType() ||
      !within(a->falloffAngle(), b->falloffAngle()) || !within(a->hotspotAngle(), b->hotspotAngle()) ||
      !within(a->intensity(), b->intensity()))
    return false;
  OdGeExtents3d extentsA, extentsB;
  if (a->getGeomExtents(extentsA) != b->getGeomExtents(extentsB) || !same(extentsA.minPoint(), extentsB.minPoint()) ||
      !same(extentsA.maxPoint(), extentsB.maxPoint()))
    return false;
  if (!parallel(a->lightDirection(), b->lightDirection()) || a->name() != b->name() ||
      !same(a->position(), b->position()) || !same(a->targetLocation(), b->targetLocation()))
    return false;
  if (a->shadowsOn() != b->shadowsOn() || a->shadowType() != b->shadowType() ||
      a->shadowMapSize() != b->shadowMapSize() || a->shadowMapSoftness() != b->shadowMapSoftness())
    return false;
  // A light given another candela, lamp or web file is another light.
  if (a->physicalIntensityMethod() != b->physicalIntensityMethod() ||
      !within(a->physicalIntensity(), b->physicalIntensity()) ||
      !within(a->illuminanceDistance(), b->illuminanceDistance()) || a->lampColorType() != b->lampColorType())
    return false;
  if (a->lampColorType() == OdDbLight::kPreset ? a->lampColorPreset() != b->lampColorPreset()
                                                : !within(a->lampColorTemp(), b->lampColorTemp()))
    return false;
  return a->webFile() == b->webFile();
}
