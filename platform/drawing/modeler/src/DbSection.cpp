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

constexpr double kSame = 1e-10;

// A point of the line seen along the vertical direction.
struct Flat {
  double u, v;
};

Flat flatten(const OdGePoint3d& point, const OdGeVector3d& u, const OdGeVector3d& v) {
  return {point.asVector().dotProduct(u), point.asVector().dotProduct(v)};
}

double cross(const Flat& o, const Flat& a, const Flat& b) {
  return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u);
}

bool onSegment(const Flat& p, const Flat& a, const Flat& b) {
  return std::min(a.u, b.u) - kSame <= p.u && p.u <= std::max(a.u, b.u) + kSame &&
         std::min(a.v, b.v) - kSame <= p.v && p.v <= std::max(a.v, b.v) + kSame;
}

// Whether the segments ab and cd meet (touching counts).
bool segmentsMeet(const Flat& a, const Flat& b, const Flat& c, const Flat& d) {
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  if (((d1 > kSame && d2 < -kSame) || (d1 < -kSame && d2 > kSame)) &&
      ((d3 > kSame && d4 < -kSame) || (d3 < -kSame && d4 > kSame)))
    return true;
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
    if (entity.isNull() || entity->isKindOf(OdDbSection::desc()) || entity->getGeomExtents(one) != eOk ||
        !one.isValidExtents())
      continue;
    extents.addExt(one);
    any = true;
  }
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

bool OdDbSection::acceptable(const OdGePoint3dArray& vertices) const {
  const int n = static_cast<int>(vertices.size());
  if (n < 2)
    return false;
  for (const OdGePoint3d& p : vertices) {
    if (!finite(p))
      return false;
  }
  const OdGeVector3d u = m_vertical.perpVector().normal();
  const OdGeVector3d v = m_vertical.normal().crossProduct(u);
  std::vector<Flat> flat;
  for (const OdGePoint3d& p : vertices)
    flat.push_back(flatten(p, u, v));
  for (int i = 0; i + 1 < n; ++i) {
    if (std::hypot(flat[i + 1].u - flat[i].u, flat[i + 1].v - flat[i].v) <= kSame)
      return false;
  }
  if (n > 2 && std::hypot(flat[n - 1].u - flat[0].u, flat[n - 1].v - flat[0].v) <= kSame)
    return false;
  for (int i = 0; i + 1 < n; ++i) {
    // A segment folding back over the one before it.
    if (i > 0) {
      const double turn = cross(flat[i], flat[i - 1], flat[i + 1]);
      const double along = (flat[i - 1].u - flat[i].u) * (flat[i + 1].u - flat[i].u) +
                           (flat[i - 1].v - flat[i].v) * (flat[i + 1].v - flat[i].v);
      if (std::fabs(turn) <= kSame && along > 0)
        return false;
    }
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
  OdGePoint3dArray changed = m_vertices;
  changed[index] = vertex;
  return setVertices(changed);
}

OdResult OdDbSection::addVertex(int index, const OdGePoint3d& vertex) {
  assertReadEnabled();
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
  return setVertices(changed);
}

const OdGePoint3dArray& OdDbSection::backLineVertices() const {
  assertReadEnabled();
  return m_backLine;
}

double OdDbSection::height(Height which) const {
  assertReadEnabled();
  return which == kHeightAboveSectionLine ? m_heightAbove : m_heightBelow;
}

OdResult OdDbSection::setHeight(Height which, double height) {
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
  m_vertical = direction.normal();
  return eOk;
}

OdGeVector3d OdDbSection::normal() const {
  assertReadEnabled();
  if (m_vertices.size() < 2)
    return m_vertical.perpVector().normal() * m_viewingSide;
  const OdGeVector3d along = m_vertices[1] - m_vertices[0];
  OdGeVector3d side = m_vertical.crossProduct(along);
  if (side.isZeroLength())
    side = along.perpVector();
  return side.normal() * m_viewingSide;
}

OdGeVector3d OdDbSection::viewingDirection() const { return normal(); }

OdResult OdDbSection::setViewingDirection(const OdGeVector3d& direction) {
  if (!finite(direction) || direction.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  const double along = direction.dotProduct(normal() * m_viewingSide);
  if (std::fabs(along) > kSame)
    m_viewingSide = along > 0 ? 1.0 : -1.0;
  return eOk;
}

OdResult OdDbSection::plane(OdGePlane& plane) const {
  assertReadEnabled();
  if (m_vertices.size() < 2)
    return eNotApplicable;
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

OdResult OdDbSection::createJog(const OdGePoint3d& pointOnSection) {
  assertReadEnabled();
  if (m_slice)
    return eNotApplicable;
  const int n = static_cast<int>(m_vertices.size());
  int segment = -1;
  double at = 0.0, length = 0.0;
  for (int i = 0; i + 1 < n && segment < 0; ++i) {
    const OdGeVector3d along = m_vertices[i + 1] - m_vertices[i];
    const double l = along.length();
    if (l <= kSame)
      continue;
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
  if (at * length <= margin * length || (1.0 - at) * length <= margin * length)
    return eDegenerateGeometry;
  const OdGeVector3d view = normal();
  double depth = 0.1 * length;
  OdGeExtents3d extents;
  if (modelExtents(database(), extents)) {
    const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    for (int corner = 0; corner < 8; ++corner) {
      const OdGePoint3d c(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
      depth = std::max(depth, (c - pointOnSection).dotProduct(view));
    }
  }
  const OdGeVector3d step = view * depth;
  const OdGePoint3d onLine = m_vertices[segment] + (m_vertices[segment + 1] - m_vertices[segment]) * at;
  OdGePoint3dArray jogged;
  for (int i = 0; i <= segment; ++i)
    jogged.append(m_vertices[i]);
  jogged.append(onLine);
  jogged.append(onLine + step);
  for (int i = segment + 1; i < n; ++i)
    jogged.append(m_vertices[i] + step);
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
  polylines.append(m_vertices);
  for (const double offset : {m_heightAbove, -m_heightBelow}) {
    if (offset == 0.0)
      continue;
    OdGePoint3dArray moved;
    for (const OdGePoint3d& p : m_vertices)
      moved.append(p + m_vertical * offset);
    polylines.append(moved);
  }
  return eOk;
}

OdResult OdDbSection::transformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  const OdGeVector3d vertical = xform * m_vertical;
  if (vertical.isZeroLength())
    return eCannotScaleNonUniformly;
  const OdGeVector3d viewing = xform * viewingDirection();
  for (OdGePoint3d& p : m_vertices)
    p = xform * p;
  for (OdGePoint3d& p : m_backLine)
    p = xform * p;
  const double scale = vertical.length();
  m_heightAbove *= scale;
  m_heightBelow *= scale;
  m_thickness *= scale;
  m_vertical = vertical.normal();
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
  if (db->addOdDbObject(settingsId, settings.get(), objectId()) == eOk) {
    settings->close();
    m_settings = settingsId;
  }
  OdDbSectionManager* existing = nullptr;
  if (db->getSectionManager(existing, OdDb::kForRead) == eOk) {
    existing->close();
    return;
  }
  OdDbDictionaryPtr named = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite).get());
  if (named.isNull())
    return;
  OdDbSectionManagerPtr manager = OdDbSectionManager::createObject();
  OdDbObjectId managerId;
  if (named->setAt(OdDbSectionManager::dictionaryKey(), manager.get(), managerId) == eOk)
    manager->close();
}

namespace {

enum SectionFlags { kLiveFlag = 1, kSliceFlag = 2, kViewingFlippedFlag = 4 };

}  // namespace

OdResult OdDbSection::dwgInFields(OdDbDwgFiler* filer) {
  OdResult status = OdDbEntity::dwgInFields(filer);
  if (status != eOk)
    return status;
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
  filer->wrInt32(92, static_cast<OdInt32>(m_vertices.size()));
  for (const OdGePoint3d& p : m_vertices)
    filer->wrPoint3d(11, p);
  filer->wrInt32(93, static_cast<OdInt32>(m_backLine.size()));
  for (const OdGePoint3d& p : m_backLine)
    filer->wrPoint3d(12, p);
  filer->wrObjectId(360, m_settings);
}

// ---- its settings ----

int OdDbSectionSettings::currentSectionType() const {
  assertReadEnabled();
  return m_type;
}

void OdDbSectionSettings::setCurrentSectionType(int type) {
  assertWriteEnabled();
  m_type = type;
}

OdResult OdDbSectionSettings::dwgInFields(OdDbDwgFiler* filer) {
  const OdResult status = OdDbObject::dwgInFields(filer);
  if (status != eOk)
    return status;
  m_type = filer->rdInt32();
  return filer->filerStatus();
}

void OdDbSectionSettings::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrInt32(m_type);
}

OdResult OdDbSectionSettings::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbSectionSettings"))
    return eBadDxfSequence;
  while (!filer->atEndOfClassData()) {
    if (filer->nextItem() == 90)
      m_type = filer->rdInt32();
  }
  return filer->filerStatus();
}

void OdDbSectionSettings::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbSectionSettings");
  filer->wrInt32(90, m_type);
  filer->wrInt32(91, 0);
}

// ---- the manager ----

const wchar_t* OdDbSectionManager::dictionaryKey() { return L"ACAD_SECTION_MANAGER"; }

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
      if (id.objectClass() && id.objectClass()->isDerivedFrom(OdDbSection::desc()))
        found.append(id);
    }
  }
  return found;
}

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
  for (int n = 1;; ++n) {
    OdString candidate;
    candidate.format(L"%s (%d)", baseName.c_str(), n);
    bool used = false;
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
  if (!object->isKindOf(OdDbSectionManager::desc())) {
    object->close();
    return eNotThatKindOfClass;
  }
  manager = static_cast<OdDbSectionManager*>(object);
  return eOk;
}
