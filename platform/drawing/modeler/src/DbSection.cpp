// Section objects, their settings and the drawing's section manager.
#include <drawing/DbSection.h>

#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbFiler.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>

#include <cmath>
#include <cwctype>

ODDB_DEFINE_MEMBERS(OdDbSection, OdDbEntity, "SECTIONOBJECT")
ODDB_DEFINE_MEMBERS(OdDbSectionSettings, OdDbObject, "SECTIONSETTINGS")
ODDB_DEFINE_MEMBERS(OdDbSectionManager, OdDbObject, "SECTIONMANAGER")

namespace {

// An absolute tolerance, not scaled to the drawing. It is compared with lengths, with cross
// products of flattened points, which are areas, and with a direction's component along the
// normal.
constexpr double kSame = 1e-10;

// A point of the line seen along the vertical direction.
struct Flat {
  // Coordinates along two directions square to the vertical. The position along the vertical is
  // dropped, so points above one another coincide.
  double u, v;
};

// The dot products are true distances only if u and v are unit vectors square to each other, which
// the caller must see to.
Flat flatten(const OdGePoint3d& point, const OdGeVector3d& u, const OdGeVector3d& v) {
  return {point.asVector().dotProduct(u), point.asVector().dotProduct(v)};
}

// Twice the signed area of the triangle o, a, b: positive when b lies left of the ray from o to a,
// zero when the three are in line. For o (0,0), a (4,0) and b (1,2) it is 4 * 2 - 0 * 1 = 8.
double cross(const Flat& o, const Flat& a, const Flat& b) {
  return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u);
}

// Tests only the box around ab, so the answer means something only for a p already known to be in
// line with a and b. segmentsMeet() makes sure of that with a near-zero cross product first.
bool onSegment(const Flat& p, const Flat& a, const Flat& b) {
  return std::min(a.u, b.u) - kSame <= p.u && p.u <= std::max(a.u, b.u) + kSame &&
         std::min(a.v, b.v) - kSame <= p.v && p.v <= std::max(a.v, b.v) + kSame;
}

// Whether the segments ab and cd meet (touching counts).
bool segmentsMeet(const Flat& a, const Flat& b, const Flat& c, const Flat& d) {
  // d1 and d2 tell on which side of cd the ends of ab lie, d3 and d4 on which side of ab the ends
  // of cd lie. Opposite signs in both pairs mean a proper crossing.
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  if (((d1 > kSame && d2 < -kSame) || (d1 < -kSame && d2 > kSame)) &&
      ((d3 > kSame && d4 < -kSame) || (d3 < -kSame && d4 > kSame)))
    return true;
  // What remains is touching: an end in line with the other segment must also fall inside that
  // segment's box. Two segments in line but apart, such as (0,0)-(1,0) and (2,0)-(3,0), have four
  // zero products and still do not meet.
  return (std::fabs(d1) <= kSame && onSegment(a, c, d)) || (std::fabs(d2) <= kSame && onSegment(b, c, d)) ||
         (std::fabs(d3) <= kSame && onSegment(c, a, b)) || (std::fabs(d4) <= kSame && onSegment(d, a, b));
}

bool finite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool finite(const OdGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The extents of what model space holds other than sections.
bool modelExtents(OdDbDatabase* database, OdGeExtents3d& extents) {
  if (!database)
    return false;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject().get());
  if (space.isNull())
    return false;
  bool any = false;
  for (const OdDbObjectId& id : space->entityIds()) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    OdGeExtents3d one;
    // Sections are left out so that a section's own box cannot drive the depth createJog() takes
    // from here. An entity that does not open or has no valid extents is passed over and does not
    // fail the whole.
    if (entity.isNull() || entity->isKindOf(OdDbSection::desc()) || entity->getGeomExtents(one) != eOk ||
        !one.isValidExtents())
      continue;
    extents.addExt(one);
    any = true;
  }
  // False when nothing was counted; extents is then untouched and says nothing about the model.
  return any;
}

}  // namespace

// ---- the section ----

OdDbSection::OdDbSection() = default;
OdDbSection::~OdDbSection() = default;

OdDbSection::State OdDbSection::state() const {
  assertReadEnabled();
  return m_state;
}

OdResult OdDbSection::setState(State state) {
  if (state != kPlane && state != kBoundary && state != kVolume)
    return eInvalidInput;
  assertWriteEnabled();
  m_state = state;
  return eOk;
}

OdString OdDbSection::getName() const {
  assertReadEnabled();
  return m_name;
}

OdResult OdDbSection::setName(const OdString& name) {
  if (name.isEmpty())
    return eInvalidInput;
  assertWriteEnabled();
  m_name = name;
  return eOk;
}

// The rule for a section line: at least two finite points and, seen along the vertical, no empty
// segment, no return to the first point, no folding back and no two segments meeting. It judges
// against the present m_vertical and changes nothing.
bool OdDbSection::acceptable(const OdGePoint3dArray& vertices) const {
  const int n = static_cast<int>(vertices.size());
  if (n < 2)
    return false;
  for (const OdGePoint3d& p : vertices) {
    if (!finite(p))
      return false;
  }
  // u and v span the plane square to the vertical. Two successive vertices that differ only in
  // height fall on one flat point and are refused below as an empty segment.
  const OdGeVector3d u = m_vertical.perpVector().normal();
  const OdGeVector3d v = m_vertical.normal().crossProduct(u);
  std::vector<Flat> flat;
  for (const OdGePoint3d& p : vertices)
    flat.push_back(flatten(p, u, v));
  for (int i = 0; i + 1 < n; ++i) {
    if (std::hypot(flat[i + 1].u - flat[i].u, flat[i + 1].v - flat[i].v) <= kSame)
      return false;
  }
  // The line must stay open. With two vertices the loop above has already compared this pair,
  // hence n > 2.
  if (n > 2 && std::hypot(flat[n - 1].u - flat[0].u, flat[n - 1].v - flat[0].v) <= kSame)
    return false;
  for (int i = 0; i + 1 < n; ++i) {
    // A segment folding back over the one before it.
    if (i > 0) {
      // Both arms are measured from the middle vertex. For (0,0), (4,0), (2,0) the turn is 0 and
      // along is -4 * -2 = 8, a fold; for (0,0), (4,0), (9,0) along is -4 * 5 = -20, a straight
      // run, which is allowed.
      const double turn = cross(flat[i], flat[i - 1], flat[i + 1]);
      const double along = (flat[i - 1].u - flat[i].u) * (flat[i + 1].u - flat[i].u) +
                           (flat[i - 1].v - flat[i].v) * (flat[i + 1].v - flat[i].v);
      if (std::fabs(turn) <= kSame && along > 0)
        return false;
    }
    // Starts at i + 2 because neighbouring segments share a vertex and would count as meeting.
    // Four vertices give segments 0, 1 and 2, of which only the pair 0 and 2 is tested.
    for (int j = i + 2; j + 1 < n; ++j) {
      if (segmentsMeet(flat[i], flat[i + 1], flat[j], flat[j + 1]))
        return false;
    }
  }
  return true;
}

int OdDbSection::numVertices() const {
  assertReadEnabled();
  return static_cast<int>(m_vertices.size());
}

OdResult OdDbSection::getVertex(int index, OdGePoint3d& vertex) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_vertices.size()))
    return eInvalidIndex;
  vertex = m_vertices[index];
  return eOk;
}

OdResult OdDbSection::getVertices(OdGePoint3dArray& vertices) const {
  assertReadEnabled();
  vertices = m_vertices;
  return eOk;
}

// Replaces the line whole or not at all. The edits by vertex and createJog() end here, so
// acceptable() governs them too; the one exception is the first vertex given to addVertex(). Write
// access is asserted only once the line is accepted.
OdResult OdDbSection::setVertices(const OdGePoint3dArray& vertices) {
  assertReadEnabled();
  if (!acceptable(vertices))
    return eInvalidInput;
  assertWriteEnabled();
  m_vertices = vertices;
  return eOk;
}

OdResult OdDbSection::setVertex(int index, const OdGePoint3d& vertex) {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_vertices.size()))
    return eInvalidIndex;
  // A copy is edited because the changed line may be refused, and m_vertices must then stay as it
  // was. A lone first vertex cannot be replaced this way, as one point fails acceptable().
  OdGePoint3dArray changed = m_vertices;
  changed[index] = vertex;
  return setVertices(changed);
}

OdResult OdDbSection::addVertex(int index, const OdGePoint3d& vertex) {
  assertReadEnabled();
  // An index equal to the count is allowed and appends.
  if (index < 0 || index > static_cast<int>(m_vertices.size()))
    return eInvalidIndex;
  OdGePoint3dArray changed = m_vertices;
  changed.insertAt(index, vertex);
  if (changed.size() == 1) {
    // The first vertex alone is no line yet; kept until the second comes.
    assertWriteEnabled();
    m_vertices = changed;
    return eOk;
  }
  return setVertices(changed);
}

OdResult OdDbSection::removeVertex(int index) {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_vertices.size()))
    return eInvalidIndex;
  OdGePoint3dArray changed = m_vertices;
  changed.removeAt(index);
  // Fewer than two points are refused, so a line of two vertices cannot be shortened: the call
  // returns eInvalidInput and both stay.
  return setVertices(changed);
}

const OdGePoint3dArray& OdDbSection::backLineVertices() const {
  assertReadEnabled();
  return m_backLine;
}

double OdDbSection::height(Height which) const {
  assertReadEnabled();
  // Whatever is not kHeightAboveSectionLine reads as the height below; setHeight() is stricter and
  // refuses other values.
  return which == kHeightAboveSectionLine ? m_heightAbove : m_heightBelow;
}

OdResult OdDbSection::setHeight(Height which, double height) {
  // A NaN would slip through height < 0.0, which is false for it, hence the separate finite test.
  // Both heights are kept as distances, the one below being subtracted where it is used.
  if (!std::isfinite(height) || height < 0.0 ||
      (which != kHeightAboveSectionLine && which != kHeightBelowSectionLine))
    return eInvalidInput;
  assertWriteEnabled();
  (which == kHeightAboveSectionLine ? m_heightAbove : m_heightBelow) = height;
  return eOk;
}

OdGeVector3d OdDbSection::verticalDirection() const {
  assertReadEnabled();
  return m_vertical;
}

OdResult OdDbSection::setVerticalDirection(const OdGeVector3d& direction) {
  if (!finite(direction) || direction.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  // Kept at unit length: getGeomExtents() and getWireframe() multiply it by the heights, and
  // subTransformBy() reads the scale off its transformed length.
  m_vertical = direction.normal();
  return eOk;
}

// The first segment alone decides, for a jogged line too. With the vertical along z and a first
// segment from (0,0,0) to (5,0,0), the cross product points along +y; a viewing side of -1 turns
// that to -y. With fewer than two vertices some direction square to the vertical stands in.
OdGeVector3d OdDbSection::normal() const {
  assertReadEnabled();
  if (m_vertices.size() < 2)
    return m_vertical.perpVector().normal() * m_viewingSide;
  const OdGeVector3d along = m_vertices[1] - m_vertices[0];
  OdGeVector3d side = m_vertical.crossProduct(along);
  // A first segment parallel to the vertical has a zero cross product, which cannot be normalised,
  // so a direction square to the segment is taken.
  if (side.isZeroLength())
    side = along.perpVector();
  return side.normal() * m_viewingSide;
}

OdGeVector3d OdDbSection::viewingDirection() const { return normal(); }

OdResult OdDbSection::setViewingDirection(const OdGeVector3d& direction) {
  if (!finite(direction) || direction.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  // normal() already carries the side. Multiplying by m_viewingSide, 1 or -1, takes it out again
  // and leaves the bare direction to measure against.
  const double along = direction.dotProduct(normal() * m_viewingSide);
  // Only the side is taken from the given direction; the plane does not turn towards it. Against a
  // bare normal of +y, (3,-2,0) measures -2 and sets the side to -1. A direction lying in the
  // plane favours neither side, so the old one stays and the call still succeeds.
  if (std::fabs(along) > kSame)
    m_viewingSide = along > 0 ? 1.0 : -1.0;
  return eOk;
}

OdResult OdDbSection::plane(OdGePlane& plane) const {
  assertReadEnabled();
  if (m_vertices.size() < 2)
    return eNotApplicable;
  // This is the plane of the first segment; the later segments of a jogged line may lie off it.
  plane.set(m_vertices[0], normal());
  return eOk;
}

bool OdDbSection::isLiveSectionEnabled() const {
  assertReadEnabled();
  return m_liveSection;
}

OdResult OdDbSection::enableLiveSection(bool enable) {
  assertWriteEnabled();
  m_liveSection = enable;
  return eOk;
}

bool OdDbSection::isSlice() const {
  assertReadEnabled();
  return m_slice;
}

OdResult OdDbSection::setIsSlice(bool slice) {
  assertWriteEnabled();
  m_slice = slice;
  return eOk;
}

double OdDbSection::thicknessDepth() const {
  assertReadEnabled();
  return m_thickness;
}

OdResult OdDbSection::setThicknesDepth(double depth) {
  if (!std::isfinite(depth) || depth < 0.0)
    return eInvalidInput;
  assertWriteEnabled();
  m_thickness = depth;
  return eOk;
}

// Breaks the line at the point and shifts all that follows along the viewing direction. Take a
// line from (0,0) to (10,0) viewed along +y, a point at (4,0) and a model reaching 5 beyond it:
// the depth is max(1, 5) = 5 and the line becomes (0,0), (4,0), (4,5), (10,5).
OdResult OdDbSection::createJog(const OdGePoint3d& pointOnSection) {
  assertReadEnabled();
  if (m_slice)
    return eNotApplicable;
  const int n = static_cast<int>(m_vertices.size());
  int segment = -1;
  double at = 0.0, length = 0.0;
  // The first segment close enough wins. A point on a shared vertex therefore belongs to the
  // earlier segment, with t at 1, and is refused by the margin test below.
  for (int i = 0; i + 1 < n && segment < 0; ++i) {
    const OdGeVector3d along = m_vertices[i + 1] - m_vertices[i];
    const double l = along.length();
    if (l <= kSame)
      continue;
    // t is the fraction of the way along the segment. The clamped value finds the nearest point of
    // the segment itself, while the unclamped one is kept, so a point just past an end has a t
    // outside 0 to 1 and fails the margin test.
    const double t = (pointOnSection - m_vertices[i]).dotProduct(along) / (l * l);
    const OdGePoint3d foot = m_vertices[i] + along * std::clamp(t, 0.0, 1.0);
    if (foot.distanceTo(pointOnSection) <= 1e-6 * std::max(1.0, l)) {
      segment = i;
      at = t;
      length = l;
    }
  }
  if (segment < 0)
    return ePointNotOnEntity;
  // The jog needs room on both sides of the point.
  const double margin = 1e-3;
  // The length cancels out, so the fraction must lie between 0.001 and 0.999. On a segment of
  // length 10 the point must be more than 0.01 from either end.
  if (at * length <= margin * length || (1.0 - at) * length <= margin * length)
    return eDegenerateGeometry;
  const OdGeVector3d view = normal();
  // A tenth of the segment is the least depth, so the jog does not vanish when the model is empty
  // or lies wholly behind the point.
  double depth = 0.1 * length;
  OdGeExtents3d extents;
  if (modelExtents(database(), extents)) {
    const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    // The three bits of corner choose low or high for x, y and z, so 0 to 7 visits the whole box;
    // 5, for one, is high x, low y, high z. The corner farthest along the view sets the depth.
    for (int corner = 0; corner < 8; ++corner) {
      const OdGePoint3d c(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
      depth = std::max(depth, (c - pointOnSection).dotProduct(view));
    }
  }
  const OdGeVector3d step = view * depth;
  // Worked out from the fraction and not copied from the given point, which may be off the line by
  // the tolerance.
  const OdGePoint3d onLine = m_vertices[segment] + (m_vertices[segment + 1] - m_vertices[segment]) * at;
  OdGePoint3dArray jogged;
  for (int i = 0; i <= segment; ++i)
    jogged.append(m_vertices[i]);
  jogged.append(onLine);
  jogged.append(onLine + step);
  for (int i = segment + 1; i < n; ++i)
    jogged.append(m_vertices[i] + step);
  // The shifted part may run into earlier segments of a line with several; setVertices() then
  // refuses it and the old line stays.
  return setVertices(jogged);
}

OdDbObjectId OdDbSection::getSettings() const {
  assertReadEnabled();
  return m_settings;
}

OdResult OdDbSection::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  if (m_vertices.isEmpty())
    return eInvalidExtents;
  OdGeExtents3d box;
  for (const OdGePoint3d& p : m_vertices) {
    // Each vertex is taken at the top and the bottom of the section. With the vertical along z,
    // heights of 3 above and 2 below turn a vertex at z = 1 into the range -1 to 4. The back line
    // and the thickness do not count.
    box.addPoint(p + m_vertical * m_heightAbove);
    box.addPoint(p - m_vertical * m_heightBelow);
  }
  extents = box;
  return eOk;
}

OdResult OdDbSection::getWireframe(int, double, OdArray<OdGePoint3dArray>& polylines) const {
  assertReadEnabled();
  if (m_vertices.size() < 2)
    return eNotApplicable;
  // Added to what the caller's array already holds: first the line itself, then its copies at the
  // upper and lower heights.
  polylines.append(m_vertices);
  for (const double offset : {m_heightAbove, -m_heightBelow}) {
    // A zero height would only repeat the line just added.
    if (offset == 0.0)
      continue;
    OdGePoint3dArray moved;
    for (const OdGePoint3d& p : m_vertices)
      moved.append(p + m_vertical * offset);
    polylines.append(moved);
  }
  return eOk;
}

OdResult OdDbSection::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  // Tested before anything is changed, so a transform that flattens the vertical to nothing is
  // refused with the section intact.
  const OdGeVector3d vertical = xform * m_vertical;
  if (vertical.isZeroLength())
    return eCannotScaleNonUniformly;
  // Must be taken before the vertices and the vertical change, because viewingDirection() is
  // worked out from them.
  const OdGeVector3d viewing = xform * viewingDirection();
  for (OdGePoint3d& p : m_vertices)
    p = xform * p;
  for (OdGePoint3d& p : m_backLine)
    p = xform * p;
  // The stretch of the vertical scales all three lengths: under a uniform scale of 2 a height of 3
  // becomes 6.
  const double scale = vertical.length();
  m_heightAbove *= scale;
  m_heightBelow *= scale;
  m_thickness *= scale;
  m_vertical = vertical.normal();
  // The side is set to 1 first so that normal() gives the bare direction. A mirror in x turns a
  // first segment along +x into one along -x, and the bare normal from +y to -y, while the viewing
  // direction stays +y; their product is negative, so the side becomes -1 and the view is kept.
  m_viewingSide = 1.0;
  m_viewingSide = viewing.dotProduct(normal()) < 0 ? -1.0 : 1.0;
  return eOk;
}

void OdDbSection::addedToDatabase() {
  OdDbDatabase* db = database();
  // A section read from a file joins the drawing before its fields (and
  // its settings) are read; a new one comes with its line, and gets its
  // settings, and the drawing its manager.
  if (!db || !m_settings.isNull() || m_vertices.isEmpty())
    return;
  OdDbSectionSettingsPtr settings = OdDbSectionSettings::createObject();
  OdDbObjectId settingsId;
  // The settings are added with this section's id as their owner. m_settings is set only when that
  // works, and stays null otherwise.
  if (db->addOdDbObject(settingsId, settings.get(), objectId()) == eOk) {
    settings->close();
    m_settings = settingsId;
  }
  // Only asks whether the drawing has a manager. One that is found comes back open and has to be
  // closed again.
  OdDbSectionManager* existing = nullptr;
  if (db->getSectionManager(existing, OdDb::kForRead) == eOk) {
    existing->close();
    return;
  }
  // Opened for write because setAt() below adds an entry. This method has no result, so a failure
  // here goes unreported.
  OdDbDictionaryPtr named = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite).get());
  if (named.isNull())
    return;
  OdDbSectionManagerPtr manager = OdDbSectionManager::createObject();
  OdDbObjectId managerId;
  if (named->setAt(OdDbSectionManager::dictionaryKey(), manager.get(), managerId) == eOk)
    manager->close();
}

namespace {

// The bits of DXF group 91. A live section viewed from the other side and not a slice is 1 + 4 =
// 5. The values are stored in files, so they must keep their meaning.
enum SectionFlags { kLiveFlag = 1, kSliceFlag = 2, kViewingFlippedFlag = 4 };

}  // namespace

OdResult OdDbSection::dwgInFields(OdDbDwgFiler* filer) {
  OdResult status = OdDbEntity::dwgInFields(filer);
  if (status != eOk)
    return status;
  // The fields carry no tags, so this order must match dwgOutFields() field by field; a new one
  // has to be added to both at the same place. The viewing side is filed here as a number, where
  // DXF uses a flag.
  m_state = static_cast<State>(filer->rdInt32());
  m_name = filer->rdString();
  m_vertical = filer->rdVector3d();
  m_viewingSide = filer->rdDouble();
  m_heightAbove = filer->rdDouble();
  m_heightBelow = filer->rdDouble();
  m_liveSection = filer->rdBool();
  m_slice = filer->rdBool();
  m_thickness = filer->rdDouble();
  m_vertices.clear();
  for (OdInt32 n = filer->rdInt32(); n > 0; --n)
    m_vertices.append(filer->rdPoint3d());
  m_backLine.clear();
  for (OdInt32 n = filer->rdInt32(); n > 0; --n)
    m_backLine.append(filer->rdPoint3d());
  m_settings = filer->rdHardOwnershipId();
  return filer->filerStatus();
}

void OdDbSection::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrInt32(m_state);
  filer->wrString(m_name);
  filer->wrVector3d(m_vertical);
  filer->wrDouble(m_viewingSide);
  filer->wrDouble(m_heightAbove);
  filer->wrDouble(m_heightBelow);
  filer->wrBool(m_liveSection);
  filer->wrBool(m_slice);
  filer->wrDouble(m_thickness);
  filer->wrInt32(static_cast<OdInt32>(m_vertices.size()));
  for (const OdGePoint3d& p : m_vertices)
    filer->wrPoint3d(p);
  filer->wrInt32(static_cast<OdInt32>(m_backLine.size()));
  for (const OdGePoint3d& p : m_backLine)
    filer->wrPoint3d(p);
  filer->wrHardOwnershipId(m_settings);
}

OdResult OdDbSection::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbSection"))
    return eBadDxfSequence;
  // The groups are gathered in locals and stored only after the checks below, so a refused record
  // leaves the section's own fields alone. A group that is absent keeps the value given here.
  int flags = 0, state = kPlane;
  OdGeVector3d vertical = OdGeVector3d::kZAxis;
  OdGePoint3dArray vertices, backLine;
  double above = 0.0, below = 0.0, thickness = 0.0;
  OdString name;
  OdDbObjectId settings;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 90: state = filer->rdInt32(); break;
      case 91: flags = filer->rdInt32(); break;
      case 1: name = filer->rdString(); break;
      case 10: filer->rdVector3d(vertical); break;
      case 40: above = filer->rdDouble(); break;
      case 41: below = filer->rdDouble(); break;
      case 42: thickness = filer->rdDouble(); break;
      // Groups 11 and 12 repeat, one for each point, and their order in the file is the order of
      // the line.
      case 11: {
        OdGePoint3d p;
        filer->rdPoint3d(p);
        vertices.append(p);
        break;
      }
      case 12: {
        OdGePoint3d p;
        filer->rdPoint3d(p);
        backLine.append(p);
        break;
      }
      case 360: settings = filer->rdObjectId(); break;
      default: break;
    }
  }
  if ((state != kPlane && state != kBoundary && state != kVolume) || vertical.isZeroLength() || above < 0 ||
      below < 0 || thickness < 0)
    return eInvalidInput;
  m_state = static_cast<State>(state);
  m_name = name;
  m_vertical = vertical.normal();
  m_vertices = vertices;
  m_backLine = backLine;
  m_heightAbove = above;
  m_heightBelow = below;
  m_thickness = thickness;
  m_liveSection = (flags & kLiveFlag) != 0;
  m_slice = (flags & kSliceFlag) != 0;
  m_viewingSide = (flags & kViewingFlippedFlag) ? -1.0 : 1.0;
  // Without a group 360 the section keeps the settings it has.
  if (!settings.isNull())
    m_settings = settings;
  return filer->filerStatus();
}

void OdDbSection::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbSection");
  filer->wrInt32(90, m_state);
  filer->wrInt32(91, (m_liveSection ? kLiveFlag : 0) | (m_slice ? kSliceFlag : 0) |
                         (m_viewingSide < 0 ? kViewingFlippedFlag : 0));
  filer->wrString(1, m_name);
  filer->wrVector3d(10, m_vertical);
  filer->wrDouble(40, m_heightAbove);
  filer->wrDouble(41, m_heightBelow);
  filer->wrDouble(42, m_thickness);
  // The counts in 92 and 93 are not used by dxfInFields(), which takes each point as it comes.
  filer->wrInt32(92, static_cast<OdInt32>(m_vertices.size()));
  for (const OdGePoint3d& p : m_vertices)
    filer->wrPoint3d(11, p);
  filer->wrInt32(93, static_cast<OdInt32>(m_backLine.size()));
  for (const OdGePoint3d& p : m_backLine)
    filer->wrPoint3d(12, p);
  filer->wrObjectId(360, m_settings);
}

// ---- its settings ----

namespace {

// The slot in m_types of a section type, or -1 for any other value. dxfOutFields() lists the types
// in this same order, which must stay so.
int typeIndex(int type) { return type == OdDbSectionSettings::kLiveSection ? 0 : type == OdDbSectionSettings::k2dSection ? 1 : type == OdDbSectionSettings::k3dSection ? 2 : -1; }

// A kind of geometry is a single bit: 1, 2, 4, 8 and 16 give slots 0 to 4, so 8 gives 3. Zero, a
// mixture such as 3 and any higher bit give -1.
int geometryIndex(int geometry) {
  for (int i = 0; i < 5; ++i)
    if (geometry == (1 << i))
      return i;
  return -1;
}

const OdDbSectionSettings::TypeSettings& defaultTypeSettings() {
  // Made once, on the first call, and then copied into the slots by the constructor and by
  // dxfInFields().
  static const OdDbSectionSettings::TypeSettings defaults = [] {
    OdDbSectionSettings::TypeSettings made;
    made.geometry[geometryIndex(OdDbSectionSettings::kForegroundGeometry)].visible = false;
    made.geometry[geometryIndex(OdDbSectionSettings::kCurveTangencyLines)].visible = false;
    return made;
  }();
  return defaults;
}

}  // namespace

OdDbSectionSettings::OdDbSectionSettings() {
  for (TypeSettings& type : m_types)
    type = defaultTypeSettings();
}

// Null for an unknown type. The public getters and setters depend on this, and on the same from
// geometrySettings(), to tell a value they cannot serve.
OdDbSectionSettings::TypeSettings* OdDbSectionSettings::typeSettings(SectionType type) {
  const int index = typeIndex(type);
  return index < 0 ? nullptr : &m_types[index];
}

const OdDbSectionSettings::TypeSettings* OdDbSectionSettings::typeSettings(SectionType type) const {
  const int index = typeIndex(type);
  return index < 0 ? nullptr : &m_types[index];
}

OdDbSectionSettings::GeometrySettings* OdDbSectionSettings::geometrySettings(SectionType type, Geometry geometry) {
  TypeSettings* settings = typeSettings(type);
  const int index = geometryIndex(geometry);
  return settings && index >= 0 ? &settings->geometry[index] : nullptr;
}

const OdDbSectionSettings::GeometrySettings* OdDbSectionSettings::geometrySettings(SectionType type,
                                                                                   Geometry geometry) const {
  const TypeSettings* settings = typeSettings(type);
  const int index = geometryIndex(geometry);
  return settings && index >= 0 ? &settings->geometry[index] : nullptr;
}

int OdDbSectionSettings::currentSectionType() const {
  assertReadEnabled();
  return m_type;
}

void OdDbSectionSettings::setCurrentSectionType(int type) {
  assertWriteEnabled();
  m_type = type;
}

int OdDbSectionSettings::generationOptions(SectionType type) const {
  assertReadEnabled();
  const TypeSettings* settings = typeSettings(type);
  // An unknown type is answered with the default options, and the setter below ignores it without
  // a word.
  return settings ? settings->generation : defaultTypeSettings().generation;
}

void OdDbSectionSettings::setGenerationOptions(SectionType type, int options) {
  assertWriteEnabled();
  if (TypeSettings* settings = typeSettings(type))
    settings->generation = options;
}

OdResult OdDbSectionSettings::getSourceObjects(SectionType type, OdDbObjectIdArray& ids) const {
  assertReadEnabled();
  const TypeSettings* settings = typeSettings(type);
  if (!settings)
    return eInvalidInput;
  ids = settings->sources;
  return eOk;
}

void OdDbSectionSettings::setSourceObjects(SectionType type, const OdDbObjectIdArray& ids) {
  assertWriteEnabled();
  if (TypeSettings* settings = typeSettings(type))
    settings->sources = ids;
}

// Defines a getter and setter over one field of GeometrySettings. For an unknown type or geometry
// the getter answers with the field of a fresh GeometrySettings and the setter does nothing. The
// getter has to return by value, as that temporary is gone when the call ends.
#define ZARN_SECTION_GEOMETRY_PROPERTY(Type, getter, setter, field)                                    \
  Type OdDbSectionSettings::getter(SectionType type, Geometry geometry) const {                        \
    assertReadEnabled();                                                                               \
    const GeometrySettings* settings = geometrySettings(type, geometry);                               \
    return settings ? settings->field : GeometrySettings().field;                                      \
  }                                                                                                    \
  void OdDbSectionSettings::setter(SectionType type, Geometry geometry, const Type& value) {            \
    assertWriteEnabled();                                                                              \
    if (GeometrySettings* settings = geometrySettings(type, geometry))                                 \
      settings->field = value;                                                                         \
  }

bool OdDbSectionSettings::visibility(SectionType type, Geometry geometry) const {
  assertReadEnabled();
  const GeometrySettings* settings = geometrySettings(type, geometry);
  return settings ? settings->visible : false;
}

void OdDbSectionSettings::setVisibility(SectionType type, Geometry geometry, bool visible) {
  assertWriteEnabled();
  if (GeometrySettings* settings = geometrySettings(type, geometry))
    settings->visible = visible;
}

bool OdDbSectionSettings::divisionLines(SectionType type, Geometry geometry) const {
  assertReadEnabled();
  const GeometrySettings* settings = geometrySettings(type, geometry);
  return settings && settings->divisionLines;
}

void OdDbSectionSettings::setDivisionLines(SectionType type, Geometry geometry, bool show) {
  assertWriteEnabled();
  if (GeometrySettings* settings = geometrySettings(type, geometry))
    settings->divisionLines = show;
}

bool OdDbSectionSettings::hiddenLine(SectionType type, Geometry geometry) const {
  assertReadEnabled();
  const GeometrySettings* settings = geometrySettings(type, geometry);
  return settings && settings->hiddenLine;
}

void OdDbSectionSettings::setHiddenLine(SectionType type, Geometry geometry, bool show) {
  assertWriteEnabled();
  if (GeometrySettings* settings = geometrySettings(type, geometry))
    settings->hiddenLine = show;
}

ZARN_SECTION_GEOMETRY_PROPERTY(OdCmColor, color, setColor, color)
ZARN_SECTION_GEOMETRY_PROPERTY(OdString, layer, setLayer, layer)
ZARN_SECTION_GEOMETRY_PROPERTY(OdString, linetype, setLinetype, linetype)
ZARN_SECTION_GEOMETRY_PROPERTY(OdString, hatchPatternName, setHatchPatternName, hatchPattern)

#undef ZARN_SECTION_GEOMETRY_PROPERTY

OdResult OdDbSectionSettings::dwgInFields(OdDbDwgFiler* filer) {
  const OdResult status = OdDbObject::dwgInFields(filer);
  if (status != eOk)
    return status;
  m_type = filer->rdInt32();
  // Types and kinds of geometry are filed by position alone, with no number to name them, so
  // reordering the slots would misread existing data.
  for (TypeSettings& type : m_types) {
    type.generation = filer->rdInt32();
    const OdInt32 count = filer->rdInt32();
    type.sources.clear();
    // The filer's status ends the loop as soon as reading fails, whatever count was read.
    for (OdInt32 i = 0; i < count && filer->filerStatus() == eOk; ++i)
      type.sources.append(filer->rdSoftPointerId());
    for (GeometrySettings& geometry : type.geometry) {
      geometry.visible = filer->rdBool();
      geometry.color.setColor(static_cast<OdUInt32>(filer->rdInt32()));
      geometry.layer = filer->rdString();
      geometry.linetype = filer->rdString();
      geometry.hatchPattern = filer->rdString();
      geometry.divisionLines = filer->rdBool();
      geometry.hiddenLine = filer->rdBool();
    }
  }
  return filer->filerStatus();
}

void OdDbSectionSettings::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrInt32(m_type);
  for (const TypeSettings& type : m_types) {
    filer->wrInt32(type.generation);
    filer->wrInt32(static_cast<OdInt32>(type.sources.length()));
    for (const OdDbObjectId& id : type.sources)
      filer->wrSoftPointerId(id);
    for (const GeometrySettings& geometry : type.geometry) {
      filer->wrBool(geometry.visible);
      filer->wrInt32(static_cast<OdInt32>(geometry.color.color()));
      filer->wrString(geometry.layer);
      filer->wrString(geometry.linetype);
      filer->wrString(geometry.hatchPattern);
      filer->wrBool(geometry.divisionLines);
      filer->wrBool(geometry.hiddenLine);
    }
  }
}

// In a file: the current type, then each type's settings between the
// markers "SectionTypeSettings" and "SectionTypeSettingsEnd" (its type,
// generation options, sources, then each geometry's between
// "SectionGeometrySettings" and "SectionGeometrySettingsEnd"). A file of
// an older form, with the current type only, reads as the defaults.
OdResult OdDbSectionSettings::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbSectionSettings"))
    return eBadDxfSequence;
  // Start again from the defaults, so that types the file does not describe get them, and sources
  // appended below do not pile up on those of an earlier read.
  for (TypeSettings& type : m_types)
    type = defaultTypeSettings();
  // The place in the nesting: type and geometry point at the slots now being filled, null outside
  // them. The two flags say that a start marker has been read and that the next group 90 names the
  // slot.
  TypeSettings* type = nullptr;
  GeometrySettings* geometry = nullptr;
  bool typeNext = false, geometryNext = false;
  while (!filer->atEndOfClassData()) {
    const int code = filer->nextItem();
    switch (code) {
      case 1: {
        const OdString marker = filer->rdString();
        // The end marker, or any other text, closes the type. After a start marker the slot is not
        // known until group 90 comes.
        typeNext = marker == L"SectionTypeSettings";
        if (!typeNext)
          type = nullptr;
        geometry = nullptr;
        break;
      }
      case 2: {
        const OdString marker = filer->rdString();
        geometryNext = marker == L"SectionGeometrySettings";
        geometry = nullptr;
        break;
      }
      case 90: {
        // Group 90 has three meanings. Before any marker it is the current section type; after
        // "SectionTypeSettings" it chooses the type; after "SectionGeometrySettings", inside a
        // type, it chooses the geometry. The flag is dropped once used, so a further 90 is not
        // taken for another choice.
        const OdInt32 value = filer->rdInt32();
        if (geometryNext && type) {
          const int index = geometryIndex(value);
          geometry = index >= 0 ? &type->geometry[index] : nullptr;
          geometryNext = false;
        } else if (typeNext) {
          const int index = typeIndex(value);
          type = index >= 0 ? &m_types[index] : nullptr;
          typeNext = false;
        } else if (!type) {
          m_type = value;
        }
        break;
      }
      case 91: {
        const OdInt32 value = filer->rdInt32();
        // Outside a type, group 91 is the number of types that dxfOutFields() writes first, and it
        // is dropped. Inside one it is the generation options.
        if (type && !geometry)
          type->generation = value;
        break;
      }
      case 330: {
        const OdDbObjectId id = filer->rdObjectId();
        if (type && !geometry)
          type->sources.append(id);
        break;
      }
      case 290:
        // The value is stored only while a geometry is current; otherwise it is read and thrown
        // away. The groups below do the same.
        if (geometry) geometry->visible = filer->rdBool(); else filer->rdBool();
        break;
      case 291:
        if (geometry) geometry->divisionLines = filer->rdBool(); else filer->rdBool();
        break;
      case 292:
        if (geometry) geometry->hiddenLine = filer->rdBool(); else filer->rdBool();
        break;
      case 420: {
        const OdInt32 value = filer->rdInt32();
        if (geometry)
          geometry->color.setColor(static_cast<OdUInt32>(value));
        break;
      }
      case 8:
        if (geometry) geometry->layer = filer->rdString(); else filer->rdString();
        break;
      case 6:
        if (geometry) geometry->linetype = filer->rdString(); else filer->rdString();
        break;
      case 300:
        if (geometry) geometry->hatchPattern = filer->rdString(); else filer->rdString();
        break;
      default:
        break;
    }
  }
  return filer->filerStatus();
}

void OdDbSectionSettings::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbSectionSettings");
  filer->wrInt32(90, m_type);
  // The counts here and in groups 92 and 93 are not used by dxfInFields(), which goes by the
  // markers.
  filer->wrInt32(91, 3);
  const int types[3] = {kLiveSection, k2dSection, k3dSection};
  for (int t = 0; t < 3; ++t) {
    const TypeSettings& type = m_types[t];
    filer->wrString(1, L"SectionTypeSettings");
    // types[t] must name the type held in slot t, as typeIndex() has it, or the settings would
    // change places on reading.
    filer->wrInt32(90, types[t]);
    filer->wrInt32(91, type.generation);
    filer->wrInt32(92, static_cast<OdInt32>(type.sources.length()));
    for (const OdDbObjectId& id : type.sources)
      filer->wrObjectId(330, id);
    filer->wrInt32(93, 5);
    for (int g = 0; g < 5; ++g) {
      const GeometrySettings& geometry = type.geometry[g];
      filer->wrString(2, L"SectionGeometrySettings");
      // The reverse of geometryIndex(): slot 3 is written as 8, which reads back as slot 3.
      filer->wrInt32(90, 1 << g);
      filer->wrBool(290, geometry.visible);
      filer->wrInt32(420, static_cast<OdInt32>(geometry.color.color()));
      filer->wrString(8, geometry.layer);
      filer->wrString(6, geometry.linetype);
      filer->wrString(300, geometry.hatchPattern);
      filer->wrBool(291, geometry.divisionLines);
      filer->wrBool(292, geometry.hiddenLine);
      filer->wrString(2, L"SectionGeometrySettingsEnd");
    }
    filer->wrString(1, L"SectionTypeSettingsEnd");
  }
}

// ---- the manager ----

const wchar_t* OdDbSectionManager::dictionaryKey() { return L"ACAD_SECTION_MANAGER"; }

// Nothing is stored: each call walks the blocks of the drawing afresh, so the list cannot fall
// behind it. Without a database or a block table the list is empty.
OdDbObjectIdArray OdDbSectionManager::sections() const {
  assertReadEnabled();
  OdDbObjectIdArray found;
  OdDbDatabase* db = database();
  if (!db)
    return found;
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
  if (blocks.isNull())
    return found;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecord().get());
    if (block.isNull())
      continue;
    for (const OdDbObjectId& id : block->entityIds()) {
      // The class is asked of the id, so entities that are not sections need not be opened.
      if (id.objectClass() && id.objectClass()->isDerivedFrom(OdDbSection::desc()))
        found.append(id);
    }
  }
  return found;
}

// Appends the first free number, even when the bare name is not in use. With "Wall (1)" and "WALL
// (2)" taken, "Wall" gives "Wall (3)". A gap in the numbers is filled, and nothing is reserved:
// the same call gives the same name until a section takes it.
OdResult OdDbSectionManager::getUniqueSectionName(const OdString& baseName, OdString& uniqueName) const {
  assertReadEnabled();
  if (baseName.isEmpty())
    return eInvalidInput;
  if (!database())
    return eNoDatabase;
  std::vector<OdString> taken;
  for (const OdDbObjectId& id : sections()) {
    OdDbSectionPtr section = OdDbSection::cast(id.openObject().get());
    if (!section.isNull())
      taken.push_back(section->getName());
  }
  // The loop must end, since the names taken are finite in number and each n makes a new
  // candidate.
  for (int n = 1;; ++n) {
    OdString candidate;
    candidate.format(L"%s (%d)", baseName.c_str(), n);
    bool used = false;
    // Case is ignored, so names differing only in capitals count as the same.
    for (const OdString& name : taken)
      used = used || name.iCompare(candidate.c_str()) == 0;
    if (!used) {
      uniqueName = candidate;
      return eOk;
    }
  }
}

OdResult OdDbSectionManager::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbSectionManager"))
    return eBadDxfSequence;
  // The groups are passed over unread, as the manager keeps no list of its own and sections()
  // searches the drawing.
  while (!filer->atEndOfClassData())
    filer->nextItem();
  return filer->filerStatus();
}

void OdDbSectionManager::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbSectionManager");
  filer->wrInt32(70, 0);
  filer->wrInt32(90, 0);
}

// On success the manager is left open in the given mode and the caller must close it, as
// addedToDatabase() does. On every error manager is null.
OdResult OdDbDatabase::getSectionManager(OdDbSectionManager*& manager, OdDb::OpenMode mode) const {
  manager = nullptr;
  OdDbDictionaryPtr named = OdDbDictionary::cast(getNamedObjectsDictionaryId().openObject().get());
  if (named.isNull())
    return eKeyNotFound;
  OdDbObjectId id;
  if (named->getAt(OdDbSectionManager::dictionaryKey(), id) != eOk)
    return eKeyNotFound;
  named.release();
  OdDbObject* object = nullptr;
  const OdResult status = oddbOpenObject(object, id, mode);
  if (status != eOk)
    return status;
  // The entry could hold an object of another class, so the kind is tested before the static_cast.
  // The object was opened above and is closed again before it is refused.
  if (!object->isKindOf(OdDbSectionManager::desc())) {
    object->close();
    return eNotThatKindOfClass;
  }
  manager = static_cast<OdDbSectionManager*>(object);
  return eOk;
}
