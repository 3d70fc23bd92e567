/*
 * Finds where solids and surfaces overlap, then manages the interference objects and the temporary
 * copies of nested geometry. A check flattens each selection into a list in which block references
 * give way to invisible, transformed copies, builds candidate pairs from it and tests them into
 * m_pairs. The added flag, the current index and the highlight state then steer the later steps:
 * objects must be added to the drawing before stepping or erasing does anything. The copies
 * outlive the check, so that their pairs can still be highlighted and zoomed to, until
 * eraseTemporaryCopies removes them.
 */
#include <sculptor/solidedit/InterferenceChecker.h>

#include <sculptor/solidedit/InterfereSupport.h>
#include <sculptor/solidedit/InterfereTexts.h>
#include <sculptor/solidedit/UnlockedLayers.h>

#include <kitbase/utils/PostToDb.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Views.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbSurface.h>
#include <drawing/DbViewport.h>
#include <drawing/GeExtents3d.h>

#include <algorithm>
#include <unordered_map>

namespace {

using interference::contains;
using interference::currentDatabase;
using interference::currentDocument;
using interference::layersOf;
using interference::UnlockedLayers;

// The class is asked of the id, so the entity need not be opened; an id without a class counts as
// no reference.
bool isBlockReference(const OdDbObjectId& id) {
  OdRxClass* type = id.objectClass();
  return type && type->isDerivedFrom(OdDbBlockReference::desc());
}

bool isSolidOrSurface(const OdDbObjectId& id) {
  OdRxClass* type = id.objectClass();
  return type && (type->isDerivedFrom(OdDb3dSolid::desc()) || type->isDerivedFrom(OdDbSurface::desc()));
}


// Walks the block of the last reference of `path` into records; a nested
// block that cannot be read is passed over, the top one's failure returned.
OdResult expandPath(OdArray<OdDbObjectId>& path, std::vector<CKvInterferenceChecker::Record>& records) {
  OdDbObjectId blockId;
  {
    OdDbBlockReference* reference = nullptr;
    if (oddbOpenObject(reference, path.last(), OdDb::kForRead) != eOk)
      return eNotOpenForRead;
    blockId = reference->blockTableRecord();
    reference->close();
  }
  // Ids are only gathered while the block is open. The walk into nested references starts after it
  // is closed, so neither a block nor a reference stays open through the recursion.
  OdArray<OdDbObjectId> nested;
  OdArray<OdDbObjectId> content;
  {
    OdDbBlockTableRecord* block = nullptr;
    if (oddbOpenObject(block, blockId, OdDb::kForRead) != eOk)
      return eNotOpenForRead;
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step()) {
      const OdDbObjectId id = it->objectId();
      (isBlockReference(id) ? nested : content).append(id);
    }
    block->close();
  }
  for (const OdDbObjectId& id : content) {
    // The transform stays identity here; expandSet works it out from the path when it is asked to.
    if (isSolidOrSurface(id))
      records.push_back({id, path, OdGeMatrix3d::kIdentity});
  }
  for (const OdDbObjectId& reference : nested) {
    // Append and removeLast go together: each nested reference is the last of the path only during
    // its own walk, and the caller gets the path back as it passed it.
    path.append(reference);
    expandPath(path, records);
    path.removeLast();
  }
  return eOk;
}

// Multiplies from the outermost reference inwards, so the innermost transform acts on a point
// first. With an outer move by 10 along X and an inner scale of 2, the point (1,0,0) becomes
// (2,0,0) and then (12,0,0); the other order would give (22,0,0).
OdGeMatrix3d transformOf(const OdArray<OdDbObjectId>& path) {
  OdGeMatrix3d transform;
  for (const OdDbObjectId& id : path) {
    OdDbBlockReference* reference = nullptr;
    if (oddbOpenObject(reference, id, OdDb::kForRead) != eOk)
      continue;
    transform *= reference->blockTransform();
    reference->close();
  }
  return transform;
}

}  // namespace

CKvInterferenceChecker::~CKvInterferenceChecker() {
  // Comes first for two reasons: m_highlightedObject points to an object that the loop below
  // releases, and a copy still held for write could not be opened again to be erased.
  clearHighlight();
  if (m_objectsAdded) {
    OdDbDatabase* database = currentDatabase();
    for (Pair& pair : m_pairs) {
      if (pair.object.isNull()) continue;
      if (database) pair.object->setColor(database->cecolor(), true);
      pair.object.release();
    }
  }
  // Objects never added belong to no drawing: their smart pointers free them.
  m_pairs.clear();
  eraseTemporaryCopies();
}

// An id that is no block reference passes through with an empty path, whatever its class. On a
// failure the records gathered so far stay in the vector, so the status has to be looked at before
// them.
OdResult CKvInterferenceChecker::expandSet(const OdArray<OdDbObjectId>& ids, bool withTransforms,
                                           std::vector<Record>& records) {
  records.clear();
  for (const OdDbObjectId& id : ids) {
    if (!isBlockReference(id)) {
      records.push_back({id, OdArray<OdDbObjectId>(), OdGeMatrix3d::kIdentity});
      continue;
    }
    OdArray<OdDbObjectId> path;
    path.append(id);
    const OdResult status = expandPath(path, records);
    if (status != eOk)
      return status;
  }
  if (withTransforms) {
    for (Record& record : records) record.transform = transformOf(record.path);
  }
  return eOk;
}

// Selected objects that are no references go into the list under their own ids; what lies inside
// references goes in as posted copies, named in `copies` as well so that the caller can erase
// them. The result is 3, with an empty list, when a selected reference cannot be read. A nested
// object that cannot be opened, cloned, placed or posted is merely left out.
int CKvInterferenceChecker::makeCheckList(const OdArray<OdDbObjectId>& ids, OdArray<OdDbObjectId>& checkList,
                                          OdArray<OdDbObjectId>& copies) {
  OdArray<OdDbObjectId> references;
  for (const OdDbObjectId& id : ids) (isBlockReference(id) ? references : checkList).append(id);
  std::vector<Record> records;
  if (expandSet(references, true, records) != eOk) {
    checkList.clear();
    return 3;
  }
  for (const Record& record : records) {
    OdDbEntity* source = nullptr;
    if (oddbOpenObject(source, record.id, OdDb::kForRead) != eOk)
      continue;
    OdDbEntityPtr copy = OdDbEntity::cast(source->clone().get());
    source->close();
    if (copy.isNull())
      continue;
    // The clone is placed, not the source: the source belongs to a block definition that other
    // references may share.
    if (copy->transformBy(record.transform) != eOk) {
      // A solid under a reference stretched along one axis cannot be
      // stretched with it: the user learns it is left out of the check.
      if (!m_unplacedReported)
        kvutPrintf(L"%s", ResText(interferetext::kNonUniformBlock.id, interferetext::kNonUniformBlock.builtIn).load());
      m_unplacedReported = true;
      continue;
    }
    // Hidden so that no duplicate is drawn over the block; highlightPair shows the copy while its
    // pair is current.
    copy->setVisibility(OdDb::kInvisible, true);
    // The smart pointer frees a copy that cannot be posted and closes a posted one.
    OdDbEntity* posted = copy.get();
    const OdDbObjectId copyId = jwutads::postToDb(posted, nullptr, nullptr, false);
    copy.release();
    if (copyId.isNull())
      continue;
    checkList.append(copyId);
    copies.append(copyId);
  }
  return 0;
}

int CKvInterferenceChecker::checkSetAgainstItself(const OdArray<OdDbObjectId>& set) {
  OdArray<OdDbObjectId> list;
  OdArray<OdDbObjectId> copies;
  const int made = makeCheckList(set, list, copies);
  // Recorded before the outcome is looked at, so that a check that gives up, for instance over a
  // single nested solid, still has its copy erased later.
  m_temporaryCopies.append(copies);
  if (made != 0 || list.isEmpty())
    return 3;
  std::vector<std::pair<OdDbObjectId, OdDbObjectId>> candidates;
  // Starting j after i leaves out an object paired with itself and the same pair in reverse: 4
  // objects give 6 candidates, and one object gives none, which ends in 3.
  for (unsigned i = 0; i < list.length(); ++i)
    for (unsigned j = i + 1; j < list.length(); ++j) candidates.emplace_back(list[i], list[j]);
  if (candidates.empty())
    return 3;
  testPairs(candidates);
  return 0;
}

int CKvInterferenceChecker::checkSets(const OdArray<OdDbObjectId>& first, const OdArray<OdDbObjectId>& second) {
  OdArray<OdDbObjectId> firstList, secondList, firstCopies, secondCopies;
  const int firstMade = makeCheckList(first, firstList, firstCopies);
  const int secondMade = makeCheckList(second, secondList, secondCopies);
  m_temporaryCopies.append(firstCopies);
  m_temporaryCopies.append(secondCopies);
  if (firstMade != 0 || secondMade != 0 || firstList.isEmpty() || secondList.isEmpty())
    return 3;
  std::vector<std::pair<OdDbObjectId, OdDbObjectId>> candidates;
  // Each object of the first list meets each of the second, so 2 and 3 objects give 6 candidates.
  // The id from the first set stays first in the pair; countInterferingObjects counts by that
  // position.
  for (const OdDbObjectId& a : firstList)
    for (const OdDbObjectId& b : secondList) candidates.emplace_back(a, b);
  return testPairs(candidates);
}

// Appends to m_pairs without clearing it. A run that finds no interference also returns 0, so
// whether anything was found shows in m_pairs and not in the result.
int CKvInterferenceChecker::testPairs(const std::vector<std::pair<OdDbObjectId, OdDbObjectId>>& candidates) {
  if (candidates.empty())
    return 3;
  // Objects whose extents lie apart share nothing: such a pair is not handed
  // to the modeler, so that checking many objects costs a boolean only for
  // those that come near each other. Each object's extents are read once.
  std::unordered_map<OdDbObjectId, OdGeExtents3d> extentsRead;
  auto extentsOf = [&extentsRead](const OdDbObjectId& id, const OdDbEntity* entity) -> const OdGeExtents3d& {
    auto found = extentsRead.find(id);
    if (found == extentsRead.end()) {
      OdGeExtents3d extents;
      // Extents that cannot be read are stored as default ones, which are not valid; the pair is
      // then not skipped below but left to the modeler.
      if (entity->getGeomExtents(extents) != eOk)
        extents = OdGeExtents3d();
      found = extentsRead.emplace(id, extents).first;
    }
    return found->second;
  };
  for (const auto& candidate : candidates) {
    OdDbEntityPtr first = OdDbEntity::cast(candidate.first.openObject(OdDb::kForRead).get());
    if (first.isNull()) continue;
    OdDbEntityPtr second = OdDbEntity::cast(candidate.second.openObject(OdDb::kForRead).get());
    if (second.isNull()) continue;
    // Both references stay usable although the second call may insert: an unordered_map keeps
    // references to its elements valid when it rehashes.
    const OdGeExtents3d& firstExtents = extentsOf(candidate.first, first.get());
    const OdGeExtents3d& secondExtents = extentsOf(candidate.second, second.get());
    if (firstExtents.isValidExtents() && secondExtents.isValidExtents() &&
        firstExtents.isDisjoint(secondExtents, OdGeTol(1e-6)))
      continue;
    OdArray<OdDbEntityPtr> found;
    // A surface on either side does the work, since only two solids can go through
    // checkInterference. When the second object is the surface the roles are swapped for the call,
    // but the pair recorded keeps the order of the candidate.
    if (OdDbSurface* surface = OdDbSurface::cast(first).get()) {
      if (surface->createInterferenceObjects(found, second.get(), 0) != eOk) continue;
    } else if (OdDbSurface* other = OdDbSurface::cast(second).get()) {
      if (other->createInterferenceObjects(found, first.get(), 0) != eOk) continue;
    } else {
      OdDb3dSolid* a = OdDb3dSolid::cast(first).get();
      OdDb3dSolid* b = OdDb3dSolid::cast(second).get();
      if (!a || !b) continue;
      bool interfere = false;
      OdDb3dSolid* common = nullptr;
      if (a->checkInterference(b, true, interfere, common) != eOk) continue;
      // Takes over the solid the call made, so that it is freed when the pair is dropped on the
      // next line.
      OdDbEntityPtr held(common, kOdRxObjAttach);
      // Touching solids share no volume: no pair, whatever a kernel hands back.
      if (!interfere || held.isNull()) continue;
      found.append(held);
    }
    // One candidate can give several pairs: two surfaces with three separate common pieces are
    // recorded three times, with the same two ids.
    for (const OdDbEntityPtr& object : found) {
      if (!object.isNull()) m_pairs.push_back({candidate.first, candidate.second, object});
    }
  }
  return 0;
}

// With no second set both sides are counted together. The pairs (A,B) and (A,C) give {3, 0} when
// comparedSecond is 0, otherwise {1, 2}; an object found in several pairs counts once.
std::pair<int, int> CKvInterferenceChecker::countInterferingObjects() const {
  OdArray<OdDbObjectId> a, b;
  for (const Pair& pair : m_pairs) {
    if (!contains(a, pair.first)) a.append(pair.first);
    OdArray<OdDbObjectId>& other = comparedSecond == 0 ? a : b;
    if (!contains(other, pair.second)) other.append(pair.second);
  }
  return {static_cast<int>(a.length()), static_cast<int>(b.length())};
}

// All or nothing: on success the object of each pair is in the current space and held open for
// write, on failure the ones already added are erased again and `ids` is emptied.
bool CKvInterferenceChecker::addInterferenceObjects(OdArray<OdDbObjectId>& ids) {
  ids.clear();
  OdDbDatabase* database = currentDatabase();
  if (m_pairs.empty() || !database || !database->currentSpaceId().isValid())
    return false;
  OdDbBlockTableRecord* space = nullptr;
  if (oddbOpenObject(space, database->currentSpaceId(), OdDb::kForWrite) != eOk)
    return false;
  OdArray<OdDbObjectId> objectLayers;
  for (const Pair& pair : m_pairs) {
    if (!pair.object.isNull() && !contains(objectLayers, pair.object->layerId()))
      objectLayers.append(pair.object->layerId());
  }
  UnlockedLayers layers(objectLayers);
  const OdCmColor color = database->interfereColor();
  bool failed = false;
  for (Pair& pair : m_pairs) {
    pair.object->setColor(color, true);
    OdDbObjectId id;
    if (space->appendOdDbEntity(id, pair.object.get()) != eOk) {
      failed = true;
      break;
    }
    // `ids` grows in step with m_pairs, so ids[i] is the object of m_pairs[i]; the undoing below
    // depends on it.
    ids.append(id);
    // The adding open is closed as its maker closes it; the object is then
    // held through an open of its own, for write, unhighlighted.
    pair.object->close();
    pair.object.detach();
    pair.object = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    if (pair.object.isNull()) {
      failed = true;
      break;
    }
    pair.object->unhighlight();
  }
  space->close();
  if (failed) {
    // Those appended already leave the drawing again; the rest stay the kernel's.
    for (unsigned i = 0; i < ids.length(); ++i) {
      if (m_pairs[i].object.isNull()) {
        OdDbObjectPtr added = ids[i].openObject(OdDb::kForWrite);
        if (!added.isNull()) added->erase();
        continue;
      }
      m_pairs[i].object->erase();
      m_pairs[i].object.release();
    }
    ids.clear();
    return false;
  }
  m_objectsAdded = true;
  return true;
}

int CKvInterferenceChecker::eraseInterferenceObjects() {
  if (!m_objectsAdded)
    return 2;
  {
    // The objects are held open for write: a current layer that cannot be
    // opened does not keep them in the drawing.
    UnlockedLayers layer;
    // Has to precede the releases: the highlighted object is known only by a raw pointer that
    // would be left dangling.
    clearHighlight();
    for (Pair& pair : m_pairs) {
      if (pair.object.isNull()) continue;
      pair.object->erase();
      pair.object.release();
    }
    m_objectsAdded = false;
    m_pairs.clear();
    m_current = -1;
  }
  // With the layer closed: the copies unlock it themselves.
  eraseTemporaryCopies();
  return 0;
}

// When the layers cannot be opened the ids are kept, so that a later call can try again. Without a
// current document the list is simply dropped.
void CKvInterferenceChecker::eraseTemporaryCopies() {
  if (currentDocument()) {
    UnlockedLayers layer(layersOf(m_temporaryCopies));
    if (!layer.isOpen())
      return;
    for (const OdDbObjectId& id : m_temporaryCopies) {
      OdDbObject* copy = nullptr;
      if (oddbOpenObject(copy, id, OdDb::kForWrite) != eOk) continue;
      copy->erase();
      copy->close();
    }
  }
  m_temporaryCopies.clear();
}

int CKvInterferenceChecker::stepPair(int step, bool zoom) {
  if (m_pairs.empty())
    return 3;
  if (!m_objectsAdded)
    return 2;
  const int n = static_cast<int>(m_pairs.size());
  const int c = m_current;
  int d = c + step;
  // -1 means that no single pair is current. Stepping back from it must land on the last pair:
  // with 3 pairs, -1 - 1 + 3 would give 1 instead of 2, hence the separate case. Stepping forward
  // by 1 from it gives 0 without any special care.
  if (step < 0) {
    if (c == -1)
      d = n - 1;
    else if (d < 0)
      d += n;
  } else if (d >= n) {
    d -= n;
  }
  m_current = d;
  if (!zoom) {
    highlightPair(m_pairs[d]);
    return 0;
  }
  // A pair held open for write could not be opened for read by zoomToObjects, so it is let go
  // before the zoom and the new pair is highlighted only after it.
  clearHighlight();
  // With zooming, a wrap stops at a view of all pairs first. With 3 pairs, a step of 1 from pair 2
  // gives d = 0, but m_current becomes -1 and everything is framed; the next step shows pair 0.
  // Without zooming the wrap goes straight to pair 0.
  if ((step < 0 && c == 0 && d == n - 1) || (step > 0 && c == n - 1 && d == 0))
    m_current = -1;
  if (m_current == -1) {
    OdArray<OdDbObjectId> all;
    for (const Pair& pair : m_pairs) {
      all.append(pair.first);
      all.append(pair.second);
    }
    zoomToObjects(all);
  } else {
    OdArray<OdDbObjectId> two;
    two.append(m_pairs[d].first);
    two.append(m_pairs[d].second);
    zoomToObjects(two);
    highlightPair(m_pairs[d]);
  }
  return 0;
}

void CKvInterferenceChecker::highlightPair(const Pair& pair) {
  // The previous pair is let go first, because successive pairs often share an object, and one
  // still open for write cannot be opened again.
  clearHighlight();
  // Either the interference object alone is highlighted, through the open its pair already has, or
  // the two compared objects are, which are then held open for write until clearHighlight.
  if (!highlightPairs) {
    m_highlightedObject = pair.object.get();
    if (m_highlightedObject) m_highlightedObject->highlight();
    return;
  }
  OdDbEntityPtr first = OdDbEntity::cast(pair.first.openObject(OdDb::kForWrite).get());
  if (first.isNull()) return;
  OdDbEntityPtr second = OdDbEntity::cast(pair.second.openObject(OdDb::kForWrite).get());
  if (second.isNull()) return;
  // Saved before the change below, so that a hidden copy becomes hidden again and a visible object
  // stays visible.
  m_savedVisibilityFirst = first->visibility();
  m_savedVisibilitySecond = second->visibility();
  // Invisible copies of nested objects show while their pair is shown.
  first->setVisibility(OdDb::kVisible, true);
  second->setVisibility(OdDb::kVisible, true);
  first->highlight();
  second->highlight();
  m_heldFirst = first;
  m_heldSecond = second;
}

void CKvInterferenceChecker::restoreHeld(OdDbEntityPtr& held, OdDb::Visibility visibility) {
  if (held.isNull()) return;
  held->setVisibility(visibility, true);
  held->unhighlight();
  held.release();
}

// Can be called at any time and repeatedly: empty holders are passed over and the raw pointer is
// reset after use.
void CKvInterferenceChecker::clearHighlight() {
  restoreHeld(m_heldFirst, m_savedVisibilityFirst);
  restoreHeld(m_heldSecond, m_savedVisibilitySecond);
  if (m_highlightedObject) {
    m_highlightedObject->unhighlight();
    m_highlightedObject = nullptr;
  }
}

// Objects that cannot be opened or have no valid extents do not count; if none is left, the view
// stays as it is.
void CKvInterferenceChecker::zoomToObjects(const OdArray<OdDbObjectId>& ids) {
  OdDbDatabase* database = currentDatabase();
  if (!database)
    return;
  const bool tilemode = database->tilemode();
  OdGeExtents3d total;
  bool any = false;
  for (const OdDbObjectId& id : ids) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
    if (entity.isNull()) continue;
    // The layout's own paper-space viewport frames the sheet, not the model.
    if (!tilemode) {
      if (OdDbViewport* viewport = OdDbViewport::cast(entity).get())
        if (viewport->number() == 1) continue;
    }
    OdGeExtents3d extents;
    if (entity->getGeomExtents(extents) != eOk || !extents.isValidExtents()) continue;
    total.addExt(extents);
    any = true;
  }
  if (!any)
    return;
  KvViewState view = zarnCurrentView();
  OdGeMatrix3d toDisplay;
  toDisplay.setToWorldToPlane(view.direction);
  toDisplay.preMultBy(OdGeMatrix3d::rotation(-view.twist, OdGeVector3d::kZAxis));
  OdGeExtents3d seen;
  const OdGePoint3d low = total.minPoint();
  const OdGePoint3d high = total.maxPoint();
  // Each bit of the number picks low or high on one axis: corner 5 is high x, low y, high z. All
  // eight are needed, because in a turned view the two extreme points alone do not bound the box
  // on the screen.
  for (int corner = 0; corner < 8; ++corner) {
    const OdGePoint3d point((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                            (corner & 4) ? high.z : low.z);
    seen.addPoint(toDisplay * (point - view.target.asVector()));
  }
  const OdGePoint3d middle = seen.minPoint() + (seen.maxPoint() - seen.minPoint()) / 2.0;
  const double height = seen.maxPoint().y - seen.minPoint().y;
  const double width = seen.maxPoint().x - seen.minPoint().x;
  // The view is set by its height, so the width is converted into the height that would show it.
  // On a screen twice as wide as high, extents 20 wide and 5 high need a height of 10.
  const double fitted = std::max(height, width * kZarnScreenHeight / kZarnScreenWidth);
  view.center = OdGePoint2d(middle.x, middle.y);
  // Extents without any size on the screen, such as a single point, only move the centre and keep
  // the present height.
  if (fitted > 0) view.height = fitted;
  zarnSetCurrentView(view);
}
