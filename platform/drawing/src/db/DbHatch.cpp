#include <drawing/DbFiler.h>
#include <drawing/DbHatch.h>
#include <drawing/GeAngle.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>

#include "EntityGeometry.h"
#include "HatchEdgeItems.h"

#include <algorithm>
#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbHatch, OdDbEntity, "HATCH")

bool OdDbHatchKeptItem::operator==(const OdDbHatchKeptItem& other) const {
  return groupCode == other.groupCode && kind == other.kind && integer == other.integer &&
         point.x == other.point.x && point.y == other.point.y && text == other.text;
}

double OdDbHatch::elevation() const {
  assertReadEnabled();
  return m_elevation;
}
void OdDbHatch::setElevation(double elevation) {
  assertWriteEnabled();
  m_elevation = elevation;
}
OdGeVector3d OdDbHatch::normal() const {
  assertReadEnabled();
  return m_normal;
}
void OdDbHatch::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
}
bool OdDbHatch::associative() const {
  assertReadEnabled();
  return m_associative;
}
void OdDbHatch::setAssociative(bool associative) {
  assertWriteEnabled();
  m_associative = associative;
}
OdDbHatch::HatchStyle OdDbHatch::hatchStyle() const {
  assertReadEnabled();
  return m_style;
}
void OdDbHatch::setHatchStyle(HatchStyle style) {
  assertWriteEnabled();
  m_style = style;
}
bool OdDbHatch::isSolidFill() const {
  assertReadEnabled();
  return m_solidFill;
}
void OdDbHatch::setSolidFill(bool solid) {
  assertWriteEnabled();
  m_solidFill = solid;
}
OdDbHatch::HatchPatternType OdDbHatch::patternType() const {
  assertReadEnabled();
  return m_patternType;
}
OdString OdDbHatch::patternName() const {
  assertReadEnabled();
  return m_patternName;
}
void OdDbHatch::setPattern(HatchPatternType type, const OdString& name) {
  assertWriteEnabled();
  m_patternType = type;
  m_patternName = name;
}
double OdDbHatch::patternAngle() const {
  assertReadEnabled();
  return m_patternAngle;
}
void OdDbHatch::setPatternAngle(double angle) {
  assertWriteEnabled();
  m_patternAngle = angle;
}
double OdDbHatch::patternScale() const {
  assertReadEnabled();
  return m_patternScale;
}
void OdDbHatch::setPatternScale(double scale) {
  assertWriteEnabled();
  m_patternScale = scale;
}
double OdDbHatch::patternSpace() const {
  assertReadEnabled();
  return m_patternSpace;
}
void OdDbHatch::setPatternSpace(double space) {
  assertWriteEnabled();
  m_patternSpace = space;
}
bool OdDbHatch::patternDouble() const {
  assertReadEnabled();
  return m_patternDouble;
}
void OdDbHatch::setPatternDouble(bool isDouble) {
  assertWriteEnabled();
  m_patternDouble = isDouble;
}
std::vector<OdDbHatch::PatternLine> OdDbHatch::patternLines() const {
  assertReadEnabled();
  return m_patternLines;
}
void OdDbHatch::setPatternLines(const std::vector<PatternLine>& lines) {
  assertWriteEnabled();
  m_patternLines = lines;
}
int OdDbHatch::numLoops() const {
  assertReadEnabled();
  return static_cast<int>(m_loops.size());
}
OdDbHatch::Loop OdDbHatch::loopAt(int index) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_loops.size()))
    throw OdError(eInvalidIndex);
  return m_loops[index];
}
OdResult OdDbHatch::appendLoop(OdInt32 type, const std::vector<OdGePoint2d>& vertices,
                               const std::vector<double>& bulges) {
  if (vertices.size() < 2 || (!bulges.empty() && bulges.size() != vertices.size()))
    return eInvalidInput;
  assertWriteEnabled();
  Loop loop;
  loop.type = type | kPolyline;
  loop.vertices = vertices;
  loop.bulges = bulges;
  m_loops.push_back(loop);
  return eOk;
}
std::vector<OdGePoint2d> OdDbHatch::seedPoints() const {
  assertReadEnabled();
  return m_seeds;
}
void OdDbHatch::setSeedPoints(const std::vector<OdGePoint2d>& points) {
  assertWriteEnabled();
  m_seeds = points;
}

// The loops, seeds and pattern move with the plane into its image. Arcs
// cannot follow a non-uniform scale, which would make them elliptical, nor
// can a loop of edges whose data cannot be read.
OdResult OdDbHatch::subTransformBy(const OdGeMatrix3d& xform) {
  assertReadEnabled();
  const oddb::PlaneImage image = oddb::transformPlane(xform, m_normal);
  if (image.scale == 0.0 || !image.isUniform)
    return eCannotScaleNonUniformly;
  const OdGeMatrix3d fromPlane = OdGeMatrix3d::planeToWorld(m_normal);
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(image.normal);
  const double elevation = m_elevation;
  const auto moved = [&](const OdGePoint2d& point) {
    return toPlane * (xform * (fromPlane * OdGePoint3d(point.x, point.y, elevation)));
  };
  const OdGePoint3d origin = moved(OdGePoint2d(0.0, 0.0));
  const auto turned = [&](const OdGeVector2d& vector) {
    const OdGePoint3d end = moved(OdGePoint2d(vector.x, vector.y));
    return OdGeVector2d(end.x - origin.x, end.y - origin.y);
  };
  const auto turnedAngle = [&](double angle) {
    const OdGeVector2d direction = turned(OdGeVector2d(std::cos(angle), std::sin(angle)));
    return std::atan2(direction.y, direction.x);
  };
  // Loops of edges first, so that nothing changes when one cannot follow.
  std::vector<std::vector<OdDbHatchKeptItem>> edges;
  for (const Loop& loop : m_loops) {
    if (loop.isPolyline())
      continue;
    edges.push_back(loop.kept);
    if (!oddb::transformHatchEdges(
            edges.back(),
            [&](const OdGePoint2d& point) {
              const OdGePoint3d local = moved(point);
              return OdGePoint2d(local.x, local.y);
            },
            turned, turnedAngle(0.0), image.scale))
      return eNotApplicable;
  }
  assertWriteEnabled();
  auto edgesOf = edges.begin();
  for (Loop& loop : m_loops)
    if (!loop.isPolyline())
      loop.kept = std::move(*edgesOf++);
  for (Loop& loop : m_loops)
    for (OdGePoint2d& vertex : loop.vertices) {
      const OdGePoint3d local = moved(vertex);
      vertex.set(local.x, local.y);
    }
  for (OdGePoint2d& seed : m_seeds) {
    const OdGePoint3d local = moved(seed);
    seed.set(local.x, local.y);
  }
  for (PatternLine& line : m_patternLines) {
    line.angle = turnedAngle(line.angle);
    const OdGePoint3d base = moved(line.base);
    line.base.set(base.x, base.y);
    line.offset = turned(line.offset);
    for (double& dash : line.dashes)
      dash *= image.scale;
  }
  m_patternAngle = odgeNormalizeAngle(turnedAngle(m_patternAngle));
  m_patternScale *= image.scale;
  m_patternSpace *= image.scale;
  m_normal = image.normal;
  m_elevation = origin.z;
  return eOk;
}

namespace {

// The points of a polyline loop's boundary that bound it in its plane: the
// vertices, and on each arc its ends' turns past the axes.
std::vector<OdGePoint2d> hatchLoopBoundingPoints(const OdDbHatch::Loop& loop) {
  std::vector<OdGePoint2d> points(loop.vertices.begin(), loop.vertices.end());
  const size_t count = loop.vertices.size();
  for (size_t i = 0; i < count && i < loop.bulges.size(); ++i) {
    const OdGePoint2d from = loop.vertices[i], to = loop.vertices[(i + 1) % count];
    const double bulge = loop.bulges[i];
    const double length = from.distanceTo(to);
    if (bulge == 0.0 || length == 0.0 || (!loop.closed && i + 1 == count)) continue;
    const double sweep = 4.0 * std::atan(bulge);
    const double radius = length / 2.0 / std::sin(sweep / 2.0);
    const OdGeVector2d chord = to - from;
    const OdGeVector2d across(-chord.y / length, chord.x / length);
    const OdGePoint2d center = from + chord / 2.0 + across * (radius * std::cos(sweep / 2.0));
    const double start = std::atan2(from.y - center.y, from.x - center.x);
    const double r = std::fabs(radius);
    for (int quarter = 0; quarter < 4; ++quarter) {
      const double axis = quarter * kHalfPi;
      // How far along the sweep's direction the axis lies from the start.
      double along = sweep > 0 ? axis - start : start - axis;
      along = std::fmod(along, kTwoPi);
      if (along < 0) along += kTwoPi;
      if (along <= std::fabs(sweep)) points.emplace_back(center.x + r * std::cos(axis), center.y + r * std::sin(axis));
    }
  }
  return points;
}

}  // namespace

OdResult OdDbHatch::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
  OdGeExtents3d found;
  bool any = false;
  for (int i = 0; i < numLoops(); ++i) {
    for (const OdGePoint2d& point : hatchLoopBoundingPoints(polylineLoopAt(i))) {
      found.addPoint(toWorld * OdGePoint3d(point.x, point.y, m_elevation));
      any = true;
    }
  }
  if (!any) return eInvalidExtents;
  extents = found;
  return eOk;
}

namespace {

void writeHatchKeptItemsDwg(OdDbDwgFiler* filer, const std::vector<OdDbHatchKeptItem>& items) {
  filer->wrInt32(static_cast<OdInt32>(items.size()));
  for (const OdDbHatchKeptItem& item : items) {
    filer->wrInt16(item.groupCode);
    filer->wrUInt8(item.kind);
    filer->wrInt64(item.integer);
    filer->wrPoint2d(item.point);
    filer->wrText(item.text);
  }
}

std::vector<OdDbHatchKeptItem> readHatchKeptItemsDwg(OdDbDwgFiler* filer) {
  std::vector<OdDbHatchKeptItem> items(static_cast<size_t>(std::max(0, filer->rdInt32())));
  for (OdDbHatchKeptItem& item : items) {
    item.groupCode = filer->rdInt16();
    item.kind = static_cast<OdDbHatchKeptItem::Kind>(filer->rdUInt8());
    item.integer = filer->rdInt64();
    item.point = filer->rdPoint2d();
    item.text = filer->rdString();
  }
  return items;
}

}  // namespace

OdResult OdDbHatch::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_elevation = filer->rdDouble();
  m_normal = filer->rdVector3d();
  m_associative = filer->rdBool();
  m_solidFill = filer->rdBool();
  m_style = static_cast<HatchStyle>(filer->rdInt16());
  m_patternType = static_cast<HatchPatternType>(filer->rdInt16());
  m_patternName = filer->rdString();
  m_patternAngle = filer->rdDouble();
  m_patternScale = filer->rdDouble();
  m_patternSpace = filer->rdDouble();
  m_patternDouble = filer->rdBool();
  m_patternLines.assign(static_cast<size_t>(std::max(0, filer->rdInt32())), PatternLine());
  for (PatternLine& line : m_patternLines) {
    line.angle = filer->rdDouble();
    line.base = filer->rdPoint2d();
    line.offset = filer->rdVector2d();
    line.dashes.assign(static_cast<size_t>(std::max(0, filer->rdInt32())), 0.0);
    for (double& dash : line.dashes)
      dash = filer->rdDouble();
  }
  m_loops.assign(static_cast<size_t>(std::max(0, filer->rdInt32())), Loop());
  for (Loop& loop : m_loops) {
    loop.type = filer->rdInt32();
    loop.closed = filer->rdBool();
    loop.vertices.assign(static_cast<size_t>(std::max(0, filer->rdInt32())), OdGePoint2d());
    for (OdGePoint2d& vertex : loop.vertices)
      vertex = filer->rdPoint2d();
    loop.bulges.assign(static_cast<size_t>(std::max(0, filer->rdInt32())), 0.0);
    for (double& bulge : loop.bulges)
      bulge = filer->rdDouble();
    loop.kept = readHatchKeptItemsDwg(filer);
  }
  m_hasPixelSize = filer->rdBool();
  m_pixelSize = filer->rdDouble();
  m_seeds.assign(static_cast<size_t>(std::max(0, filer->rdInt32())), OdGePoint2d());
  for (OdGePoint2d& seed : m_seeds)
    seed = filer->rdPoint2d();
  m_kept = readHatchKeptItemsDwg(filer);
  return filer->filerStatus();
}

void OdDbHatch::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrDouble(m_elevation);
  filer->wrVector3d(m_normal);
  filer->wrBool(m_associative);
  filer->wrBool(m_solidFill);
  filer->wrInt16(static_cast<OdInt16>(m_style));
  filer->wrInt16(static_cast<OdInt16>(m_patternType));
  filer->wrText(m_patternName);
  filer->wrDouble(m_patternAngle);
  filer->wrDouble(m_patternScale);
  filer->wrDouble(m_patternSpace);
  filer->wrBool(m_patternDouble);
  filer->wrInt32(static_cast<OdInt32>(m_patternLines.size()));
  for (const PatternLine& line : m_patternLines) {
    filer->wrDouble(line.angle);
    filer->wrPoint2d(line.base);
    filer->wrVector2d(line.offset);
    filer->wrInt32(static_cast<OdInt32>(line.dashes.size()));
    for (double dash : line.dashes)
      filer->wrDouble(dash);
  }
  filer->wrInt32(static_cast<OdInt32>(m_loops.size()));
  for (const Loop& loop : m_loops) {
    filer->wrInt32(loop.type);
    filer->wrBool(loop.closed);
    filer->wrInt32(static_cast<OdInt32>(loop.vertices.size()));
    for (const OdGePoint2d& vertex : loop.vertices)
      filer->wrPoint2d(vertex);
    filer->wrInt32(static_cast<OdInt32>(loop.bulges.size()));
    for (double bulge : loop.bulges)
      filer->wrDouble(bulge);
    writeHatchKeptItemsDwg(filer, loop.kept);
  }
  filer->wrBool(m_hasPixelSize);
  filer->wrDouble(m_pixelSize);
  filer->wrInt32(static_cast<OdInt32>(m_seeds.size()));
  for (const OdGePoint2d& seed : m_seeds)
    filer->wrPoint2d(seed);
  writeHatchKeptItemsDwg(filer, m_kept);
}

const std::vector<OdDbHatchKeptItem>& OdDbHatch::keptGroups() const {
  assertReadEnabled();
  return m_kept;
}
