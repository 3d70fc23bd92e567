/*
 * Finds or makes the definition of a point cloud file in the drawing's point cloud dictionary, and
 * posts an entity that shows it. CJwPointCloudAttach builds the entity, names and places it, ties
 * it to the definition through a reactor object, and undoes that tie when posting fails.
 * CPointCloudDefExManager works beside it: it notes what the dictionary held at the start and on
 * destruction takes out whatever was not recorded to be kept. recordExisting therefore has to run
 * before a definition is made, and recordDefinition after a successful attach.
 */
#include <sculptor/pointcloud/PointCloudAttach.h>

#include <sculptor/pointcloud/PointCloudTexts.h>

#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SystemVariables.h>
#include <kitbase/utils/VisualStyleComn.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbPointCloudEx.h>

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>
#include <vector>

namespace {

OdDbDatabase* currentDatabase() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}

// An empty start matches every text; a start longer than the text matches none, which also keeps
// the index below inside the text.
bool startsWithNoCase(const std::wstring& text, const std::wstring& start) {
  if (start.size() > text.size()) return false;
  for (size_t i = 0; i < start.size(); ++i)
    if (std::towlower(text[i]) != std::towlower(start[i])) return false;
  return true;
}

// With equal lengths the prefix test covers the whole name, so it becomes equality without regard
// to case.
bool sameCloudName(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && startsWithNoCase(a, b);
}

// The name a new cloud gets: the settings' name, or with "(n)" where n
// clouds of the current space have a name that starts it or starts with it;
// n goes up past numbers another cloud already has, so no two share a name.
OdString numberedName(const OdString& name) {
  OdDbDatabase* database = currentDatabase();
  if (!database) return name;
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(database->currentSpaceId().openObject(OdDb::kForRead).get());
  if (space.isNull()) return name;
  int count = 0;
  const std::wstring wanted = name.c_str();
  std::vector<std::wstring> related;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbPointCloudExPtr cloud = OdDbPointCloudEx::cast(it->objectId().openObject(OdDb::kForRead).get());
    if (cloud.isNull()) continue;
    const std::wstring other = cloud->getPointCloudName().c_str();
    // Either name may be the longer one: for a wanted "scan" both "sc" and "Scan(1)" count. A
    // cloud with an empty name counts too, since nothing is a prefix of everything.
    if (!startsWithNoCase(wanted, other) && !startsWithNoCase(other, wanted)) continue;
    ++count;
    related.push_back(other);
  }
  if (count == 0) return name;
  // With "scan" and "scan(2)" in the space the count is 2, "scan(2)" is taken, and the new cloud
  // becomes "scan(3)". Looking through related alone is enough, because any name of the form
  // "scan(n)" starts with "scan" and was collected above.
  const auto numbered = [&wanted](int n) { return wanted + L"(" + std::to_wstring(n) + L")"; };
  const auto taken = [&related](const std::wstring& candidate) {
    return std::any_of(related.begin(), related.end(),
                       [&candidate](const std::wstring& other) { return sameCloudName(other, candidate); });
  };
  while (taken(numbered(count))) ++count;
  return OdString(numbered(count).c_str());
}

// A cloud in a 2D wireframe view would not show: the view turns to 3D
// wireframe, unless the user works on the sheet itself.
void showCloudsInView() {
  short tilemode = 1, cvport = 2;
  jwutads::getVar(L"TILEMODE", tilemode, true);
  jwutads::getVar(L"CVPORT", cvport, true);
  // TILEMODE 0 with CVPORT 1 means a layout with paper space itself active. A model viewport
  // opened inside a layout has a higher number and goes on to the style check.
  if (tilemode == 0 && cvport == 1) return;
  VisualStyle current;
  if (VisualStyleComn::getCurrentVisualStyle(current) != 5100 || current.type != OdGiVisualStyle::k2DWireframe) return;
  OdDbObjectId wireframe;
  if (VisualStyleComn::getVSObjIdFromType(OdGiVisualStyle::k3DWireframe, wireframe))
    VisualStyleComn::setViewStyle(wireframe);
}

}  // namespace

bool currentPointCloudDictionary(OdDbObjectId& dictionary) {
  OdDbDatabase* database = currentDatabase();
  if (!database) return false;
  dictionary = OdDbPointCloudDefEx::createPointCloudExDictionary(database);
  return dictionary.isValid();
}

// Searches by object id, since the dictionary is ordered by key; key stays untouched when the
// definition is not in it.
bool pointCloudDefinitionKey(const OdDbObjectId& definition, OdString& key) {
  OdDbObjectId dictionaryId;
  if (!currentPointCloudDictionary(dictionaryId)) return false;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForRead).get());
  if (dictionary.isNull()) return false;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictCollated); !it->done(); it->next()) {
    if (it->objectId() == definition) {
      key = it->name();
      return true;
    }
  }
  return false;
}

// The rightmost factor acts first. Take a UCS with world axes and its origin at (10,0,0), an
// insertion point (15,0,0), scale 2 and a quarter turn: p is (5,0,0), and the cloud's point
// (1,0,0) goes to (2,0,0), (7,0,0), (17,0,0) and last, turned about (15,0,0), to (15,2,0). Scaling
// has to come before the move, or the insertion point itself would be scaled away.
OdGeMatrix3d pointCloudPlacement(const OdGePoint3d& insertionPoint, double scale, double rotation) {
  double wcs[3] = {insertionPoint.x, insertionPoint.y, insertionPoint.z};
  double ucs[3] = {insertionPoint.x, insertionPoint.y, insertionPoint.z};
  kvdbWcs2Ucs(wcs, ucs, false);
  const OdGePoint3d p(ucs[0], ucs[1], ucs[2]);
  OdGeMatrix3d u;
  kvedGetCurrentUCS(u);
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis, zAxis;
  u.getCoordSystem(origin, xAxis, yAxis, zAxis);
  const OdGeVector3d z = xAxis.crossProduct(yAxis);
  // r starts as the identity, so a UCS whose axes give no normal leaves the cloud unturned.
  OdGeMatrix3d r, t, s;
  // About the UCS Z axis through the insertion point as it lies in the world.
  if (!z.isZeroLength()) r.setToRotation(rotation, z, u * p);
  t.setToTranslation(p.asVector());
  s.setToScaling(scale);
  return r * u * t * s;
}

// The box pointer is null on every false return, so the caller has something to delete only after
// true.
bool makePreviewBox(const OdGeExtents3d& extents, OdDb3dSolid*& box) {
  box = nullptr;
  if (!extents.isValidExtents()) return false;
  OdGeMatrix3d u;
  kvedGetCurrentUCS(u);
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis, zAxis;
  u.getCoordSystem(origin, xAxis, yAxis, zAxis);
  const OdGeVector3d diagonal = extents.maxPoint() - extents.minPoint();
  double sides[3] = {std::fabs(diagonal.dotProduct(xAxis.normal())), std::fabs(diagonal.dotProduct(yAxis.normal())),
                     std::fabs(diagonal.z)};
  // A flat cloud (a floor, a wall) or one on a single spot still needs a
  // box to drag: a side it lacks gets a thin one.
  const double largest = std::max({sides[0], sides[1], sides[2]});
  // For sides 10, 4 and 0 the thin side is 0.01, giving a box of 10 by 4 by 0.01. When all three
  // are 0 it is 1.0, a unit cube. The lower limit of 1e-6 keeps very small clouds from getting a
  // side close to zero.
  const double thin = largest > 0.0 ? std::max(largest * 1e-3, 1e-6) : 1.0;
  for (double& side : sides) side = std::max(side, thin);
  auto* solid = new OdDb3dSolid;
  if (solid->createBox(sides[0], sides[1], sides[2]) != eOk) {
    delete solid;
    return false;
  }
  box = solid;
  return true;
}

// ---- finding or making a definition ----

int CJwPointCloudAttachBase::findOrCreateDefinition(const OdString& path, OdDbObjectId& definition) {
  m_path = path;
  OdDbObjectId dictionaryId;
  if (!currentPointCloudDictionary(dictionaryId)) return RTERROR;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForRead).get());
  if (dictionary.isNull()) return RTERROR;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictCollated); !it->done(); it->next()) {
    OdDbPointCloudDefExPtr existing = OdDbPointCloudDefEx::cast(it->objectId().openObject(OdDb::kForRead).get());
    // Entries of another class come back null from the cast and are passed over.
    if (!existing.isNull() && existing->sourceFileName() == path) {
      definition = it->objectId();
      // definitionName() is set only when a definition is made, so after a match it does not name
      // the one found.
      m_created = false;
      return RTNORM;
    }
  }
  if (dictionary->upgradeOpen() != eOk) return RTERROR;
  const OdString key = dictionary->suggestName(path, 2049);
  if (!key.isEmpty()) {
    OdDbPointCloudDefExPtr made = OdDbPointCloudDefEx::createObject();
    OdDbObjectId id;
    if (dictionary->setAt(key, made.get(), id) == eOk) {
      made->setSourceFileName(path);
      definition = id;
      m_created = true;
      m_definitionName = key;
    }
  }
  return RTNORM;
}

// ---- attaching ----

CJwPointCloudAttach::~CJwPointCloudAttach() { dropEntity(); }

// An entity without an object id is in no database and still belongs to this object, so it is
// deleted. One with an id belongs to its database and may only be closed.
void CJwPointCloudAttach::dropEntity() {
  if (!m_entity) return;
  if (m_entity->objectId().isNull())
    delete m_entity;
  else
    m_entity->close();
  m_entity = nullptr;
}

// The lookup and the attach run on the same object, so attachDefinition sees through m_created
// whether the definition is new. A null definition is turned down there.
int CJwPointCloudAttach::attachFile(const OdString& path, PointCloudAttachSettings& settings) {
  OdDbObjectId definition;
  if (findOrCreateDefinition(path, definition) != RTNORM) return RTERROR;
  return attachDefinition(definition, settings) ? RTNORM : RTERROR;
}

// Returns true only once the entity is in the drawing; entityId() is then its id. The entity is
// fully set up before posting, while it still belongs to this object.
bool CJwPointCloudAttach::attachDefinition(OdDbObjectId definitionId, PointCloudAttachSettings& settings) {
  if (definitionId.isNull() || !definitionId.isValid()) return false;
  {
    // The block ends the read access before the same definition is opened for writing further
    // down.
    OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(definitionId.openObject(OdDb::kForRead).get());
    if (definition.isNull()) return false;
    OdArray<OdString> paths;
    definition->getAllRcsFilePaths(paths);
    // A count that differs only prints a message; the cloud is attached with the scans there are.
    if (definition->totalScansCount() != static_cast<int>(paths.size()))
      kvutPrintf(L"%s", pointcloudtext::load(pointcloudtext::kMissingScans).c_str());
  }
  dropEntity();
  m_entity = new OdDbPointCloudEx;
  m_entity->setDatabaseDefaults(currentDatabase());
  m_entity->setPointCloudDefExId(definitionId);
  // The number is worked out before posting, so the new cloud does not count itself.
  m_entity->setPointCloudName(numberedName(settings.name));
  m_entity->transformBy(pointCloudPlacement(settings.insertionPoint, settings.scale, settings.rotation));
  m_entity->setLocked(settings.lock != 0);

  // Tie it to its definition; the reactor stays only if the entity is posted.
  OdDbDatabase* database = currentDatabase();
  // Stays null when the entity already has a reactor or there is no drawing. The steps after
  // posting test it to know whether there is a tie to undo or to give an owner.
  OdDbObjectId reactorId;
  if (m_entity->reactorId().isNull() && database) {
    OdDbPointCloudDefReactorExPtr reactor = OdDbPointCloudDefReactorEx::createObject();
    // The reactor joins the database first because the entity and the definition both refer to it
    // by its id.
    reactorId = database->addOdDbObject(reactor.get());
    m_entity->setReactorId(reactorId);
    OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(definitionId.openObject(OdDb::kForWrite).get());
    if (!definition.isNull()) {
      // A definition this object did not make gives up the ties of other
      // clouds; its owner's stays.
      if (!m_created) {
        for (const OdDbObjectId& old : definition->getPersistentReactors()) {
          OdDbObjectPtr other = old.openObject(OdDb::kForRead);
          if (!other.isNull() && other->isKindOf(OdDbPointCloudDefReactorEx::desc()))
            definition->removePersistentReactor(old);
        }
      }
      definition->addPersistentReactor(reactorId);
    }
  }

  OdDbEntity* entity = m_entity;
  // Ownership leaves this object before the post, so neither the destructor nor a later dropEntity
  // touches an entity that postToDb has taken or deleted.
  m_entity = nullptr;
  m_entityId = jwutads::postToDb(entity, nullptr, nullptr, true);
  if (m_entityId.isNull()) {
    // postToDb deleted the entity, or left it to us when the space would not open.
    if (entity) delete entity;
    // The reactor was in the database and on the definition's list before the post, so a failure
    // has to take it off that list and erase it, or the definition would point to a cloud that
    // does not exist.
    if (!reactorId.isNull()) {
      OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(definitionId.openObject(OdDb::kForWrite).get());
      if (!definition.isNull()) definition->removePersistentReactor(reactorId);
      OdDbObjectPtr reactor = reactorId.openObject(OdDb::kForWrite);
      if (!reactor.isNull()) reactor->erase();
    }
    return false;
  }
  // The owner can only be set now, since the entity had no id before it was posted.
  if (!reactorId.isNull()) {
    OdDbObjectPtr reactor = reactorId.openObject(OdDb::kForWrite);
    if (!reactor.isNull()) reactor->setOwnerId(m_entityId);
  }
  showCloudsInView();
  return true;
}

// ---- the definitions of one command ----

CPointCloudDefExManager::~CPointCloudDefExManager() { removeUnrecorded(); }

// Has to run before any definition is made. The destructor removes everything without a keep
// record, so with no call here it would also take out the definitions the drawing already had.
void CPointCloudDefExManager::recordExisting() {
  OdDbObjectId dictionaryId;
  if (!currentPointCloudDictionary(dictionaryId)) return;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForRead).get());
  if (dictionary.isNull()) return;
  // Every entry there before stays, also one that is no definition this
  // module can read (a newer kind, another program's data).
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictCollated); !it->done(); it->next()) {
    OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(it->objectId().openObject(OdDb::kForRead).get());
    record(it->objectId(), it->name(), definition.isNull() ? OdString() : definition->sourceFileName(), true);
  }
}

// The name must be the key the definition stands under in the dictionary, because removeUnrecorded
// looks records up by that key. An id that does not open as a definition is ignored and leaves no
// record.
void CPointCloudDefExManager::recordDefinition(const OdDbObjectId& definitionId, const OdString& name, bool keep) {
  OdDbPointCloudDefExPtr definition = OdDbPointCloudDefEx::cast(definitionId.openObject(OdDb::kForRead).get());
  if (definition.isNull()) return;
  record(definitionId, name, definition->sourceFileName(), keep);
}

// A second record under a name replaces the first, its keep flag included, so a definition can be
// marked as kept later on.
void CPointCloudDefExManager::record(const OdDbObjectId& id, const OdString& name, const OdString& sourceFileName,
                                     bool keep) {
  const bool known = m_records.count(name) != 0;
  m_records[name] = Record{id, name, sourceFileName, keep};
  if (!known) m_names[id] = name;
}

void CPointCloudDefExManager::removeUnrecorded() {
  OdDbDatabase* database = currentDatabase();
  if (!database) return;
  const OdDbObjectId dictionaryId = OdDbPointCloudDefEx::getPointCloudExDictionary(database);
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForWrite).get());
  if (dictionary.isNull()) return;
  // Names are collected first and removed in a second pass, so the dictionary does not change
  // under its iterator. If A and B were recorded with keep and C was added since, only C ends up
  // here.
  std::vector<std::pair<OdString, OdDbObjectId>> unkept;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictCollated); !it->done(); it->next()) {
    const auto found = m_records.find(it->name());
    if (found == m_records.end() || !found->second.keep) unkept.emplace_back(it->name(), it->objectId());
  }
  for (const auto& [name, id] : unkept) {
    // Removal frees the key; the definition object itself stays in the database until it is erased
    // below.
    dictionary->remove(name);
    OdDbObjectPtr definition = id.openObject(OdDb::kForWrite);
    if (!definition.isNull()) definition->erase();
  }
}
