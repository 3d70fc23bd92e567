// Point cloud definitions, entities and their reactors, and their filing.
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbFiler.h>
#include <drawing/DbPointCloudEx.h>
#include <drawing/GiWorldDraw.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

ODDB_DEFINE_MEMBERS(OdDbPointCloudDefEx, OdDbObject, "ACDBPOINTCLOUDDEFEX")
ODDB_DEFINE_MEMBERS(OdDbPointCloudDefReactorEx, OdDbObject, "ACDBPOINTCLOUDDEFREACTOREX")
ODDB_DEFINE_MEMBERS(OdDbPointCloudEx, OdDbEntity, "ACDBPOINTCLOUDEX")

// ---- definition ----

struct OdDbPointCloudDefEx::Content {
  // Scans the source names, read or not: a project that lists three with one missing gives 3 here,
  // but two entries in readPaths and in scans.
  int scanCount = 0;
  OdArray<OdString> readPaths;
  std::vector<OdPointCloudScan> scans;  // each under its own file transform for a project
  OdGeMatrix3d transform;               // a scan's viewpoint; identity for a project
  // Set once a single scan was read and can be placed, or once a project's list was read, even if
  // none of its scans could be. While it is false, fileTransform() fails.
  bool transformKnown = false;
  // In file coordinates, before `transform` is applied.
  OdGeExtents3d extents;
  OdUInt64 points = 0;
};

namespace {

// Keeps the closing separator so that a relative name can be appended directly: "a/b/site.rcp"
// gives "a/b/". A bare name gives an empty folder, which leaves relative names as they are.
OdString folderOf(const OdString& path) {
  const std::wstring text = path.c_str();
  const size_t slash = text.find_last_of(L"\\/");
  return slash == std::wstring::npos ? OdString() : OdString(text.substr(0, slash + 1).c_str());
}

// Takes both kinds of separator and a drive prefix such as "C:", whatever the platform, since a
// project may have been written on another one.
bool isAbsolutePath(const OdString& path) {
  const std::wstring text = path.c_str();
  return !text.empty() && (text[0] == L'/' || text[0] == L'\\' || (text.size() > 1 && text[1] == L':'));
}

// A scan gives a cloud something to place only with points that stay
// numbers where its viewpoint puts them: one without points, or one a
// damaged viewpoint sends beyond the range of numbers, counts as not read.
bool placeable(const OdPointCloudScan& scan, const OdGeMatrix3d& placed) {
  const OdGeExtents3d box = scan.extents();
  if (!box.isValidExtents()) return false;
  const OdGePoint3d& a = box.minPoint();
  const OdGePoint3d& b = box.maxPoint();
  // The bits of the number choose the corner: 5 is b.x, a.y, b.z. A matrix takes points inside the
  // box to mixtures of its corners, so eight tests stand in for one on every point.
  for (int corner = 0; corner < 8; ++corner) {
    const OdGePoint3d point = placed * OdGePoint3d(corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z);
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
  }
  return true;
}

}  // namespace

OdDbPointCloudDefEx::OdDbPointCloudDefEx() = default;
OdDbPointCloudDefEx::~OdDbPointCloudDefEx() = default;

OdDbObjectId OdDbPointCloudDefEx::getPointCloudExDictionary(const OdDbDatabase* database) {
  if (!database) return OdDbObjectId::kNull;
  OdDbDictionaryPtr named =
      OdDbDictionary::cast(database->getNamedObjectsDictionaryId().openObject(OdDb::kForRead).get());
  return named.isNull() ? OdDbObjectId::kNull : named->getAt(dictionaryKey());
}

OdDbObjectId OdDbPointCloudDefEx::createPointCloudExDictionary(OdDbDatabase* database) {
  // Asking first makes a repeated call return the dictionary that is there instead of replacing
  // it. A null database gives a null id here and returns on the next line.
  const OdDbObjectId found = getPointCloudExDictionary(database);
  if (!found.isNull() || !database) return found;
  OdDbDictionaryPtr named =
      OdDbDictionary::cast(database->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite).get());
  if (named.isNull()) return OdDbObjectId::kNull;
  OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
  return named->setAt(dictionaryKey(), dictionary.get());
}

OdString OdDbPointCloudDefEx::sourceFileName() const {
  assertReadEnabled();
  return m_fileName;
}

OdResult OdDbPointCloudDefEx::setSourceFileName(const OdString& path) {
  assertWriteEnabled();
  m_fileName = path;
  // The cached content belongs to the old path; without this the getters would go on answering for
  // the old file.
  m_content.reset();
  return eOk;
}

// Drops just the cache, so it can be const; the next getter reads the files again. References
// taken from scans() end here.
void OdDbPointCloudDefEx::unload() const { m_content.reset(); }

// Reads the source on first use and caches the outcome. The empty Content is stored before
// anything can fail, so a missing file is cached as well and not looked for again at every call,
// until unload(), a new path or filing in resets it.
const OdDbPointCloudDefEx::Content& OdDbPointCloudDefEx::content() const {
  if (m_content) return *m_content;
  m_content = std::make_unique<Content>();
  Content& content = *m_content;
  if (m_fileName.isEmpty()) return content;
  if (!odIsPointCloudProjectPath(m_fileName)) {
    content.scanCount = 1;
    OdPointCloudScan scan;
    // A single scan keeps its points as they stand in the file, with the viewpoint handed on in
    // `transform` for the entity to apply. If the read fails, the count stays 1 and the rest stays
    // empty.
    if (odReadPointCloudScanFile(m_fileName, scan) == eOk && placeable(scan, scan.fileTransform())) {
      content.readPaths.append(odResolvePointCloudPath(m_fileName));
      content.transform = scan.fileTransform();
      content.transformKnown = true;
      content.extents = scan.extents();
      // Taken before the move below, which leaves the scan's vectors without their points.
      content.points = scan.points.size();
      content.scans.push_back(std::move(scan));
    }
    return content;
  }
  // Resolved before the folder is taken, because relative scan names start from where the project
  // was found, which may differ from the path that is stored.
  const OdString project = odResolvePointCloudPath(m_fileName);
  std::vector<OdString> listed;
  // A project that cannot be read keeps a count of 0 and no known transform.
  if (odReadPointCloudProjectFile(project, listed) != eOk) return content;
  content.transform = OdGeMatrix3d();
  content.transformKnown = true;
  content.scanCount = static_cast<int>(listed.size());
  const OdString folder = folderOf(project);
  for (const OdString& relative : listed) {
    const OdString path = isAbsolutePath(relative) ? relative : folder + relative;
    OdPointCloudScan scan;
    // A scan that is missing or damaged is passed over, so the others in the project still show.
    if (odReadPointCloudScanFile(path, scan) != eOk) continue;
    const OdGeMatrix3d placed = scan.fileTransform();
    if (!placeable(scan, placed)) continue;
    // Each scan has its own viewpoint but Content holds one transform, so the viewpoint is worked
    // into the points. It is then reset to no translation and the rotation 1, 0, 0, 0 (w first),
    // or a later use of the scan's fileTransform() would move the points twice.
    for (OdGePoint3d& point : scan.points) point = placed * point;
    scan.viewpointTranslation = OdGeVector3d();
    std::fill(scan.viewpointRotation, scan.viewpointRotation + 4, 0.0);
    scan.viewpointRotation[0] = 1.0;
    content.readPaths.append(odResolvePointCloudPath(path));
    // Has to follow the change to the points, so that the boxes of all the scans are joined in the
    // project's coordinates.
    content.extents.addExt(scan.extents());
    content.points += scan.points.size();
    content.scans.push_back(std::move(scan));
  }
  return content;
}

// Counts scans that could not be read too; getAllRcsFilePaths() gives those that were.
int OdDbPointCloudDefEx::totalScansCount() const {
  assertReadEnabled();
  return content().scanCount;
}

void OdDbPointCloudDefEx::getAllRcsFilePaths(OdArray<OdString>& paths) const {
  assertReadEnabled();
  paths = content().readPaths;
}

OdUInt64 OdDbPointCloudDefEx::totalPointsCount() const {
  assertReadEnabled();
  return content().points;
}

OdGeExtents3d OdDbPointCloudDefEx::extents() const {
  assertReadEnabled();
  return content().extents;
}

// Length, width and height are the x, y and z sides of the box in file coordinates, without the
// entity's transform or a single scan's viewpoint. They are 0 when no points were read.
double OdDbPointCloudDefEx::defaultLength() const {
  const OdGeExtents3d box = extents();
  return box.isValidExtents() ? box.diagonal().x : 0.0;
}
double OdDbPointCloudDefEx::defaultWidth() const {
  const OdGeExtents3d box = extents();
  return box.isValidExtents() ? box.diagonal().y : 0.0;
}
double OdDbPointCloudDefEx::defaultHeight() const {
  const OdGeExtents3d box = extents();
  return box.isValidExtents() ? box.diagonal().z : 0.0;
}

// Three answers: -1 when no scan was read, 1 when every scan read carries the data, 0 otherwise.
// Two scans of which one has colours give 0 for kColor.
int OdDbPointCloudDefEx::hasProperty(Property property) const {
  assertReadEnabled();
  const Content& read = content();
  // Needed ahead of all_of, which is true for an empty list and would report the property as
  // present.
  if (read.scans.empty()) return -1;
  unsigned field = 0;
  switch (property) {
    case kColor: field = OdPointCloudScan::kRgb; break;
    case kIntensity: field = OdPointCloudScan::kIntensity; break;
    case kClassification: field = OdPointCloudScan::kLabel; break;
    case kNormal: field = OdPointCloudScan::kNormals; break;
    default: return 0;
  }
  return std::all_of(read.scans.begin(), read.scans.end(),
                     [field](const OdPointCloudScan& scan) { return (scan.fields & field) != 0; })
             ? 1
             : 0;
}

// On false the caller's matrix is left as it was.
bool OdDbPointCloudDefEx::fileTransform(OdGeMatrix3d& transform) const {
  assertReadEnabled();
  const Content& read = content();
  if (!read.transformKnown) return false;
  transform = read.transform;
  return true;
}

// The reference points into the cache: it holds until unload(), setSourceFileName() or filing in,
// so keep the definition open and unchanged while using it.
const std::vector<OdPointCloudScan>& OdDbPointCloudDefEx::scans() const {
  assertReadEnabled();
  return content().scans;
}

// The path alone is filed. Scans are read from disk again when first asked for, so filing in a
// drawing opens no scan files.
OdResult OdDbPointCloudDefEx::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_fileName = filer->rdString();
  m_content.reset();
  return filer->filerStatus();
}
void OdDbPointCloudDefEx::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrText(m_fileName);
}

OdResult OdDbPointCloudDefEx::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk) return status;
  if (!filer->atSubclassData(L"AcDbPointCloudDefEx")) return eBadDxfSequence;
  // Items may come in any order, and codes that are not known here are passed over.
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 1: m_fileName = filer->rdString(); break;
      default: break;  // the class version (90)
    }
  }
  // Reset after the items are read, so that content cached for an earlier path does not outlive
  // it.
  m_content.reset();
  return filer->filerStatus();
}
void OdDbPointCloudDefEx::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbPointCloudDefEx");
  filer->wrInt32(90, 1);
  filer->wrString(1, m_fileName);
}

// ---- reactor ----

OdResult OdDbPointCloudDefReactorEx::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk) return status;
  // The reactor has no data of its own to keep; the items are run through to leave the filer at
  // the end of the class data.
  if (!filer->atSubclassData(L"AcDbPointCloudDefReactorEx")) return eBadDxfSequence;
  while (!filer->atEndOfClassData()) filer->nextItem();  // the class version (90)
  return filer->filerStatus();
}
void OdDbPointCloudDefReactorEx::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbPointCloudDefReactorEx");
  filer->wrInt32(90, 1);
}

// ---- entity ----

namespace {

std::atomic<OdDbPointCloudEx::BoundaryQuery> g_boundaryQuery{nullptr};

// Tells which per-point data a stylization draws from. For one that needs none it returns false
// and leaves `field` alone.
bool needsField(OdDbPointCloudEx::StylizationType type, unsigned& field) {
  switch (type) {
    case OdDbPointCloudEx::kTrueColor: field = OdPointCloudScan::kRgb; return true;
    case OdDbPointCloudEx::kIntensityRamp: field = OdPointCloudScan::kIntensity; return true;
    case OdDbPointCloudEx::kNormalRamp: field = OdPointCloudScan::kNormals; return true;
    case OdDbPointCloudEx::kClassificationRamp: field = OdPointCloudScan::kLabel; return true;
    default: return false;
  }
}

}  // namespace

void OdDbPointCloudEx::setBoundaryQuery(BoundaryQuery query) { g_boundaryQuery = query; }
bool OdDbPointCloudEx::drawsBoundary() {
  // Copied once, so that the pointer tested is the pointer called even if another thread sets a
  // new query in between. Without a query the boundary is drawn.
  const BoundaryQuery query = g_boundaryQuery;
  return query ? query() : true;
}

OdDbObjectId OdDbPointCloudEx::pointCloudDefExId() const {
  assertReadEnabled();
  return m_definition;
}
// The id is stored unchecked; the methods that use it open it and cast it, and report a failure
// there.
OdResult OdDbPointCloudEx::setPointCloudDefExId(const OdDbObjectId& id) {
  assertWriteEnabled();
  m_definition = id;
  return eOk;
}
OdDbObjectId OdDbPointCloudEx::reactorId() const {
  assertReadEnabled();
  return m_reactor;
}
OdResult OdDbPointCloudEx::setReactorId(const OdDbObjectId& id) {
  assertWriteEnabled();
  m_reactor = id;
  return eOk;
}
OdString OdDbPointCloudEx::getPointCloudName() const {
  assertReadEnabled();
  return m_name;
}
OdResult OdDbPointCloudEx::setPointCloudName(const OdString& name) {
  assertWriteEnabled();
  m_name = name;
  return eOk;
}
bool OdDbPointCloudEx::locked() const {
  assertReadEnabled();
  return m_locked;
}
OdResult OdDbPointCloudEx::setLocked(bool locked) {
  assertWriteEnabled();
  m_locked = locked;
  return eOk;
}
OdDbPointCloudEx::StylizationType OdDbPointCloudEx::stylizationType() const {
  assertReadEnabled();
  return m_stylization;
}

// Accepts a stylization that needs per-point data only if each scan read has it. The checks come
// before any change, so a refused type leaves the current one in place. The range test relies on
// kTrueColor and kClassificationRamp being the first and last values.
OdResult OdDbPointCloudEx::setStylizationType(StylizationType type) {
  if (type < kTrueColor || type > kClassificationRamp) return eInvalidInput;
  unsigned field = 0;
  if (needsField(type, field)) {
    OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(m_definition.openObject(OdDb::kForRead).get());
    // Without the test for an empty list the loop below would find nothing lacking and let the
    // type through.
    if (definition.isNull() || definition->scans().empty()) return eNotApplicable;
    for (const OdPointCloudScan& scan : definition->scans())
      if (!(scan.fields & field)) return eNotApplicable;
  }
  assertWriteEnabled();
  m_stylization = type;
  return eOk;
}

OdGeMatrix3d OdDbPointCloudEx::transform() const {
  assertReadEnabled();
  return m_transform;
}

// Each step has its own result: a null id, the error of the open, an object of another kind, and
// eInvalidInput when the definition's source could not be read.
OdResult OdDbPointCloudEx::getPointCloudFileTransform(OdGeMatrix3d& transform) const {
  if (m_definition.isNull()) return eNullObjectId;
  OdDbObjectPtr object;
  const OdResult opened = m_definition.openObject(object, OdDb::kForRead);
  if (opened != eOk) return opened;
  OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(object.get());
  if (definition.isNull()) return eNotThatKindOfClass;
  return definition->fileTransform(transform) ? eOk : eInvalidInput;
}

OdResult OdDbPointCloudEx::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(m_definition.openObject(OdDb::kForRead).get());
  OdGeMatrix3d file;
  if (definition.isNull() || !definition->fileTransform(file)) return eInvalidExtents;
  OdGeExtents3d box = definition->extents();
  if (!box.isValidExtents()) return eInvalidExtents;
  // The file transform acts first, then the entity's. A point at x = 1 with a viewpoint moved by
  // 10 and an entity scaled by 2 lands at (1 + 10) * 2 = 22; the other order would give 12.
  box.transformBy(m_transform * file);
  extents = box;
  return eOk;
}

OdResult OdDbPointCloudEx::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  // Multiplied from the left, so the new transform acts after those already gathered. The points
  // themselves are shared through the definition and are not touched.
  m_transform = xform * m_transform;
  return eOk;
}

// Gives either the twelve edges of the box as two-point lines or each scan point as a line of one
// point, as drawsBoundary() decides. The first two arguments are not used.
OdResult OdDbPointCloudEx::getWireframe(int, double, OdArray<OdGePoint3dArray>& polylines) const {
  assertReadEnabled();
  OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(m_definition.openObject(OdDb::kForRead).get());
  OdGeMatrix3d file;
  if (definition.isNull() || !definition->fileTransform(file)) return eNotApplicable;
  const OdGeMatrix3d whole = m_transform * file;
  if (drawsBoundary()) {
    const OdGeExtents3d box = definition->extents();
    if (!box.isValidExtents()) return eNotApplicable;
    const OdGePoint3d& a = box.minPoint();
    const OdGePoint3d& b = box.maxPoint();
    OdGePoint3d corners[8];
    for (int i = 0; i < 8; ++i)
      corners[i] = whole * OdGePoint3d((i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z);
    // Corners are numbered by bits, x = 1, y = 2, z = 4, and each edge joins two that differ in
    // one bit: 1 and 3 differ in y. The first four edges lie at the lower z, the next four at the
    // upper, and the last four join them.
    static const int kEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                      {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& edge : kEdges) {
      OdGePoint3dArray line;
      line.append(corners[edge[0]]);
      line.append(corners[edge[1]]);
      polylines.append(line);
    }
    return eOk;
  }
  for (const OdPointCloudScan& scan : definition->scans()) {
    for (const OdGePoint3d& point : scan.points) {
      OdGePoint3dArray dot;
      dot.append(whole * point);
      polylines.append(dot);
    }
  }
  return eOk;
}

bool OdDbPointCloudEx::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  OdArray<OdGePoint3dArray> polylines;
  // A cloud whose source cannot be read draws nothing and is still reported as drawn.
  if (getWireframe(0, 0.0, polylines) != eOk) return true;
  OdGiGeometry& geometry = worldDraw->geometry();
  // Relies on getWireframe() giving lines of one or two points; an empty one would break
  // polyline[0].
  for (const OdGePoint3dArray& polyline : polylines) {
    // A point is drawn as a line of no length.
    const OdGePoint3d line[2] = {polyline[0], polyline[polyline.size() > 1 ? 1 : 0]};
    geometry.polyline(2, line);
  }
  return true;
}

// The fields carry no tags, so their order and types have to match dwgOutFields() exactly.
OdResult OdDbPointCloudEx::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_definition = filer->rdHardPointerId();
  m_reactor = filer->rdSoftPointerId();
  m_name = filer->rdString();
  m_locked = filer->rdBool();
  // A number outside the enum is moved to the nearer end instead of being cast to a value no
  // switch knows. Filing from DXF falls back to kSingleColor instead.
  m_stylization = static_cast<StylizationType>(std::clamp<int>(filer->rdInt16(), kTrueColor, kClassificationRamp));
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) m_transform(row, column) = filer->rdDouble();
  return filer->filerStatus();
}

void OdDbPointCloudEx::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrHardPointerId(m_definition);
  filer->wrSoftPointerId(m_reactor);
  filer->wrText(m_name);
  filer->wrBool(m_locked);
  filer->wrInt16(static_cast<OdInt16>(m_stylization));
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) filer->wrDouble(m_transform(row, column));
}

OdResult OdDbPointCloudEx::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk) return status;
  if (!filer->atSubclassData(L"AcDbPointCloudEx")) return eBadDxfSequence;
  int entry = 0;
  // Gathered apart from m_transform, which is replaced only once the number of values is known.
  OdGeMatrix3d transform;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 340: m_definition = filer->rdObjectId(); break;
      case 360: m_reactor = filer->rdObjectId(); break;
      case 1: m_name = filer->rdString(); break;
      case 290: m_locked = filer->rdBool(); break;
      case 71: {
        const OdInt16 type = filer->rdInt16();
        m_stylization = (type >= kTrueColor && type <= kClassificationRamp) ? static_cast<StylizationType>(type)
                                                                               : kSingleColor;
        break;
      }
      case 40: {
        const double value = filer->rdDouble();
        // Values come row by row: entry 7 is row 1, column 3. One that is not finite leaves the
        // identity's value in its place but is still counted, so those after it keep their
        // positions.
        if (entry < 16 && std::isfinite(value)) transform(entry / 4, entry % 4) = value;
        ++entry;
        break;
      }
      default: break;  // the class version (90)
    }
  }
  // With fewer or more than sixteen values there is no telling which belongs where, so the
  // identity is used instead of a partial matrix.
  m_transform = entry == 16 ? transform : OdGeMatrix3d();
  return filer->filerStatus();
}

void OdDbPointCloudEx::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbPointCloudEx");
  filer->wrInt32(90, 1);
  filer->wrObjectId(340, m_definition);
  // Left out when null; the reader then keeps the id it has.
  if (!m_reactor.isNull()) filer->wrObjectId(360, m_reactor);
  filer->wrString(1, m_name);
  filer->wrBool(290, m_locked);
  filer->wrInt16(71, static_cast<OdInt16>(m_stylization));
  // Sixteen items under one code: the order is all that tells them apart, and dxfInFields() counts
  // on rows first.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) filer->wrDouble(40, m_transform(row, column));
}
