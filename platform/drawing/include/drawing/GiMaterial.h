/*
 * Describes a material channel by value: a colour that is either inherited or overridden, and a
 * map that owns its mapper. Copying a map copies the mapper with its transform. Equality runs from
 * the map down to its mapper and the mapper's matrix, and numbers are compared exactly at each
 * level, without the geometry tolerance.
 */
#pragma once
// The parts of a material's description: a colour with its method and
// factor, and a texture map with the mapper that lays it on a surface.
#include <drawing/CmColor.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/OdString.h>

class OdGiMaterialColor {
 public:
  enum Method : int { kInherit = 0, kOverride = 1 };

  OdGiMaterialColor() = default;
  // Giving a colour here also selects kOverride. A default object that gets its colour through
  // setColor stays at kInherit until setMethod is called.
  explicit OdGiMaterialColor(const OdCmEntityColor& color) : m_method(kOverride), m_color(color) {}

  Method method() const { return m_method; }
  void setMethod(Method method) { m_method = method; }
  double factor() const { return m_factor; }
  void setFactor(double factor) { m_factor = factor; }
  const OdCmEntityColor& color() const { return m_color; }
  void setColor(const OdCmEntityColor& color) { m_color = color; }

  // The colour counts even when both methods are kInherit, so two inheriting values with different
  // stored colours are unequal.
  bool operator==(const OdGiMaterialColor& other) const {
    return m_method == other.m_method && m_factor == other.m_factor && m_color == other.m_color;
  }

 private:
  Method m_method = kInherit;
  double m_factor = 1.0;
  OdCmEntityColor m_color;
};

class OdGiMapper {
 public:
  enum Projection : int { kInheritProjection = 0, kPlanar = 1, kBox = 2, kCylinder = 3, kSphere = 4 };
  enum Tiling : int { kInheritTiling = 0, kTile = 1, kCrop = 2, kClamp = 3 };
  // Flags; 0 inherits.
  enum AutoTransform : int { kInheritAutoTransform = 0, kNone = 1, kObject = 2, kModel = 4 };

  Projection projection() const { return m_projection; }
  void setProjection(Projection projection) { m_projection = projection; }
  Tiling uTiling() const { return m_uTiling; }
  void setUTiling(Tiling tiling) { m_uTiling = tiling; }
  Tiling vTiling() const { return m_vTiling; }
  void setVTiling(Tiling tiling) { m_vTiling = tiling; }
  AutoTransform autoTransform() const { return m_autoTransform; }
  // Joining flags gives an int, so kObject | kModel (2 | 4 = 6) has to be cast back to
  // AutoTransform before it is passed.
  void setAutoTransform(AutoTransform flags) { m_autoTransform = flags; }
  const OdGeMatrix3d& transform() const { return m_transform; }
  void setTransform(const OdGeMatrix3d& transform) { m_transform = transform; }

  bool operator==(const OdGiMapper& other) const;

 private:
  // The defaults are concrete choices, not the zero values: a new mapper inherits nothing until it
  // is told to.
  Projection m_projection = kPlanar;
  Tiling m_uTiling = kTile;
  Tiling m_vTiling = kTile;
  AutoTransform m_autoTransform = kNone;
  OdGeMatrix3d m_transform;
};

class OdGiMaterialMap {
 public:
  enum Source : int { kScene = 0, kFile = 1, kProcedural = 2 };

  Source source() const { return m_source; }
  void setSource(Source source) { m_source = source; }
  const OdString& sourceFileName() const { return m_fileName; }
  void setSourceFileName(const OdString& fileName) { m_fileName = fileName; }
  double blendFactor() const { return m_blendFactor; }
  void setBlendFactor(double factor) { m_blendFactor = factor; }
  const OdGiMapper& mapper() const { return m_mapper; }
  // Hands out the map's own mapper for editing in place; the reference is good only as long as the
  // map lives.
  OdGiMapper& mapper() { return m_mapper; }
  void setMapper(const OdGiMapper& mapper) { m_mapper = mapper; }

  bool operator==(const OdGiMaterialMap& other) const {
    return m_source == other.m_source && m_fileName == other.m_fileName && m_blendFactor == other.m_blendFactor &&
           m_mapper == other.m_mapper;
  }

 private:
  Source m_source = kFile;
  OdString m_fileName;
  double m_blendFactor = 1.0;
  OdGiMapper m_mapper;
};

// Inline because the definition sits in a header that several sources may include.
inline bool OdGiMapper::operator==(const OdGiMapper& other) const {
  if (m_projection != other.m_projection || m_uTiling != other.m_uTiling || m_vTiling != other.m_vTiling ||
      m_autoTransform != other.m_autoTransform)
    return false;
  // All 16 elements must match exactly: 1.0 against 1.0 + 1e-12 makes the mappers differ, although
  // the default geometry tolerance of 1e-10 would pass it.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (m_transform(row, column) != other.m_transform(row, column)) return false;
  return true;
}
