/*
 * Two plain value holders, one for shadows and one for falloff, that are filled through setters
 * and read back through getters. The setters store what they get without checking it, so shadow
 * values are judged afterwards through isValid. The two classes share no state, and both start
 * from usable defaults.
 */
#pragma once
// The values a light takes and gives whole: how it casts shadows and how
// its light falls off with distance.
#include <drawing/OdTypes.h>

class OdGiShadowParameters {
 public:
  enum ShadowType { kShadowsRayTraced = 0, kShadowMaps = 1, kAreaSampled = 2 };
  enum ExtendedLightShape { kLinear = 0, kRectangle = 1, kDisk = 2, kCylinder = 3, kSphere = 4 };

  bool shadowsOn() const { return m_on; }
  void setShadowsOn(bool on) { m_on = on; }
  ShadowType shadowType() const { return m_type; }
  void setShadowType(ShadowType type) { m_type = type; }
  OdUInt16 shadowMapSize() const { return m_mapSize; }
  // The 16-bit parameter wraps larger numbers before they are stored: 65600 arrives as 64, which
  // looks like a proper map size. Check the range before narrowing.
  void setShadowMapSize(OdUInt16 size) { m_mapSize = size; }
  OdUInt8 shadowMapSoftness() const { return m_softness; }
  void setShadowMapSoftness(OdUInt8 softness) { m_softness = softness; }
  OdUInt16 shadowSamples() const { return m_samples; }
  void setShadowSamples(OdUInt16 samples) { m_samples = samples; }
  bool shapeVisibility() const { return m_shapeVisible; }
  void setShapeVisibility(bool visible) { m_shapeVisible = visible; }
  ExtendedLightShape extendedLightShape() const { return m_shape; }
  // Changes the shape alone; length, width and radius keep their earlier values whichever shape is
  // chosen.
  void setExtendedLightShape(ExtendedLightShape shape) { m_shape = shape; }
  double extendedLightLength() const { return m_length; }
  void setExtendedLightLength(double length) { m_length = length; }
  double extendedLightWidth() const { return m_width; }
  void setExtendedLightWidth(double width) { m_width = width; }
  double extendedLightRadius() const { return m_radius; }
  void setExtendedLightRadius(double radius) { m_radius = radius; }

  // Map sizes 64 to 4096 (a power of two), softness 1 to 10, a known shape
  // and lengths that are finite and not negative.
  bool isValid() const;
  bool operator==(const OdGiShadowParameters& other) const;

 private:
  bool m_on = true;
  ShadowType m_type = kShadowsRayTraced;
  // 256 is a power of two between 64 and 4096, and the softness of 1 is the lowest allowed, so the
  // defaults lie within the ranges given at isValid.
  OdUInt16 m_mapSize = 256;
  OdUInt8 m_softness = 1;
  OdUInt16 m_samples = 16;
  bool m_shapeVisible = false;
  ExtendedLightShape m_shape = kSphere;
  double m_length = 0.0;
  double m_width = 0.0;
  double m_radius = 0.0;
};

class OdGiLightAttenuation {
 public:
  enum AttenuationType { kNone = 0, kInverseLinear = 1, kInverseSquare = 2 };

  AttenuationType attenuationType() const { return m_type; }
  void setAttenuationType(AttenuationType type) { m_type = type; }
  bool useLimits() const { return m_useLimits; }
  void setUseLimits(bool use) { m_useLimits = use; }
  double startLimit() const { return m_start; }
  double endLimit() const { return m_end; }
  // Both limits are stored as given, with no check that start is below end, and setting them does
  // not switch them on: m_useLimits changes only through setUseLimits.
  void setLimits(double start, double end) {
    m_start = start;
    m_end = end;
  }

 private:
  double m_start = 1.0;
  double m_end = 10.0;
  AttenuationType m_type = kNone;
  bool m_useLimits = false;
};
