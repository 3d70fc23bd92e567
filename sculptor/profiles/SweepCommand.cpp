// SWEEP: the run from the profile selection (SweepSelection.cpp) and the
// path with its options (SweepPath.cpp) to the solids and surfaces and the
// defining objects.
#include <sculptor/profiles/SweepCommand.h>
#include <sculptor/frame/CommandFailure.h>
#include <sculptor/profiles/SweepTexts.h>
#include <sculptor/frame/surfaces/EraseEntities.h>
#include <sculptor/frame/surfaces/SurfaceCreateSettings.h>

#include <kitbase/utils/CurveQueries.h>
#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/CommandLine.h>
#include <host/ModelerBulletins.h>
#include <host/StatusCodes.h>
#include <host/UiContext.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbCurve.h>
#include <drawing/DbSurface.h>
#include <drawing/DbSweptSurface.h>

#include <new>

// Runs one SWEEP from start to finish. execute gathers the profiles, resets the options, computes
// the transform that places the profiles, asks for the path, then sweeps the whole profiles and
// after them the pieces of split regions. Both sweeps write each success into the lists of solid
// and surface profile indices and the list of created ids, and finishSweep uses those lists to
// decide what to erase or convert. m_pieces maps a profile's index to entities the command owns,
// and a profile listed there is swept through its pieces, not as a whole.
RX_DEFINE_COMMAND_DESC(CJwSweepCmd)

namespace {

bool swContains(const OdArray<int>& list, int value) {
  for (int each : list)
    if (each == value) return true;
  return false;
}

}  // namespace

CJwSweepCmd::CJwSweepCmd() = default;

CJwSweepCmd::~CJwSweepCmd() {
  delete[] m_lastPathKeyword;
  clearPieces();
}

// The pieces are not in the database and belong to the command, so they are deleted, not closed.
// Emptying the map afterwards lets the destructor call this again after sweepPieces already has.
void CJwSweepCmd::clearPieces() {
  for (auto& entry : m_pieces)
    for (OdDbEntity* piece : entry.second) delete piece;
  m_pieces.clear();
}

// A cancelled selection, a cancelled path or a run that makes nothing returns RTCAN before
// finishSweep, so no profile or path is erased in those cases.
int CJwSweepCmd::execute() {
  short isolines = 0;
  if (jwutads::getVar(L"ISOLINES", isolines, true) != RTNORM) return RTCAN;
  {
    ResText format(sweeptext::kStart.id, sweeptext::kStart.builtIn);
    const sweeptext::Text& mode = g_SweepCreateSolid ? sweeptext::kSolidName : sweeptext::kSurfaceName;
    ResText name(mode.id, mode.builtIn);
    const OdString formatText = format.load();
    kvedPromptF(formatText.c_str(), static_cast<int>(isolines), name.load());
  }
  m_readAhead = currentCommandUiContext()->isProgramInputPending() != 0;

  if (selectSweepProfiles() != RTNORM) return RTCAN;

  // The options start afresh on each run, before the path prompt, whose keywords then change them.
  // Only banking carries over from an earlier SWEEP, through the global variable that the Twist
  // option writes.
  m_startReference = m_endReference = 1.0;
  m_options.setMiterOption(OdDbSweepOptions::kNewMiter);
  m_options.setAlign(OdDbSweepOptions::kAlignSweepEntityToPath);
  m_options.setAlignStart(true);
  short bank = 0;
  KvGlobalVarManager* globals = KvGlobalVarManager::instance();
  // Banking is on only when the variable can be read and holds exactly 1; a missing manager or a
  // failed read gives no banking.
  m_options.setBank(globals && globals->get(L"g_KeyDefaultSweepIsBank", bank) == 0 && bank == 1);
  m_options.setScaleFactor(1.0);
  m_options.setCheckIntersections(false);
  m_automaticBasePoint = true;
  // Needs the profiles and their pieces, so it follows the selection, and it must come before the
  // sweeps that use the options.
  computeSweepTransform();

  if (!selectSweepPath()) return RTCAN;

  int firstFailures = 0, pieceFailures = 0;
  bool made = sweepProfiles(firstFailures);
  // The pieces must come second. sweepPieces adds its indices to the same lists and empties
  // m_pieces, while sweepProfiles uses m_pieces to skip split profiles and to count its failures.
  if (!m_pieces.empty()) made = sweepPieces(pieceFailures);
  if (firstFailures + pieceFailures > 0) {
    ResText text(sweeptext::kCannotSweepCount.id, sweeptext::kCannotSweepCount.builtIn);
    kvutPrintf(text.load(), firstFailures + pieceFailures);
    sculptortext::noteObjectsFailed(L"SWEEP", firstFailures + pieceFailures);
  }
  if (!made) return RTCAN;
  return finishSweep() == RTNORM ? RTNORM : RTCAN;
}

// Collects one plain pointer for each thing to be swept and hands the list to the options. Three
// further lists keep those pointers valid until the transform is set: opened objects, subentities
// and temporary regions.
void CJwSweepCmd::computeSweepTransform() {
  OdArray<OdDbEntity*> gathered;
  OdArray<OdDbEntity*> temporaries;  // deleted at the end
  OdArray<OdDbEntity*> opened;       // closed at the end
  OdArray<OdDbEntityPtr> subentities;
  for (unsigned i = 0; i < m_profiles.size(); ++i) {
    if (m_pieces.count(static_cast<int>(i))) continue;
    OdDbEntity* object = nullptr;
    OdDbEntityPtr entity;
    if (!openPath(m_profiles[i], object, entity)) continue;
    opened.append(object);
    // The gathered list holds bare pointers, so a subentity needs this second reference to outlive
    // the loop pass.
    if (entity.get() != object) subentities.append(entity);
    OdDbEntity* profile = entity.get();
    if (profile->isKindOf(OdDbSurface::desc())) {
      OdArray<OdDbEntityPtr> regions;
      // A surface is represented by its regions alone; when it cannot be converted it adds nothing
      // to the transform.
      if (static_cast<OdDbSurface*>(profile)->convertToRegion(regions) == eOk)
        for (OdDbEntityPtr& region : regions) {
          OdDbEntity* piece = region.detach();
          temporaries.append(piece);
          gathered.append(piece);
        }
      continue;
    }
    // A face, 2D solid or trace stands as the region made of it.
    SweepEntityHolder converted;
    if (faceToRegion(profile, converted, false)) {
      OdDbEntity* region = converted.detach();
      temporaries.append(region);
      gathered.append(region);
      continue;
    }
    gathered.append(profile);
  }
  for (auto& entry : m_pieces)
    for (OdDbEntity* piece : entry.second)
      if (piece) gathered.append(piece);
  m_options.setSweepEntityTransform(gathered, true);
  // Cleanup waits until the transform has been computed. Subentities go before the objects they
  // came from are closed, and the temporary regions, which never entered the database, are
  // deleted.
  subentities.clear();
  for (OdDbEntity* object : opened) object->close();
  for (OdDbEntity* temporary : temporaries) delete temporary;
}

// On true the caller must close object when done; on false nothing stays open. Callers recognise a
// subentity by entity differing from object. Only the first object id of the path is opened.
bool CJwSweepCmd::openPath(const OdDbFullSubentPath& path, OdDbEntity*& object, OdDbEntityPtr& entity) const {
  object = nullptr;
  if (path.objectIds().isEmpty()) return false;
  if (oddbOpenOdDbEntity(object, path.objectIds()[0], OdDb::kForRead) != eOk) return false;
  if (path.subentId().type() == OdDb::kNullSubentType) {
    entity = object;
    return true;
  }
  entity = object->subentPtr(path);
  if (entity.isNull()) {
    object->close();
    object = nullptr;
    return false;
  }
  return true;
}

// Sets closed for the caller, which chooses between solid and surface by it. The plane test
// further down matters only when the profile keeps its own orientation, since an aligned profile
// is turned to the path.
bool CJwSweepCmd::checkProfileAgainstPath(OdDbEntity* profile, OdDbEntity* path, bool& closed) {
  if (!profile || !path) return false;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  OdGePoint3d point;
  OdGeVector3d normal;
  double length = 0.0;
  // A profile the check refuses has no closed flag or plane to sweep with.
  if (m_options.checkSweepCurve(profile, planarity, point, normal, closed, length, false) != eOk) return false;
  if (m_options.align() != OdDbSweepOptions::kTranslateSweepEntityToPath) return true;
  auto* curve = OdDbCurve::cast(path).get();
  OdGePoint3d start;
  OdGeVector3d derivative;
  // Without a start point and tangent there is nothing to compare, so the profile passes and the
  // modeler decides.
  if (!curve || curve->getStartPoint(start) != eOk || jwutads::KvEdGetFirstDeriv(curve, start, derivative) != eOk)
    return true;
  // Only the path's direction at its start is tested. For a circle with normal (0,0,1), a path
  // starting along (1,0,0) is perpendicular to the normal, so it runs in the circle's plane and is
  // refused; one starting along (0,0,1) passes.
  if ((planarity == OdDb::kPlanar && derivative.isPerpendicularTo(normal)) ||
      (planarity == OdDb::kLinear && derivative.isParallelTo(normal))) {
    sweeptext::print(sweeptext::kPathInProfilePlane);
    return false;
  }
  return true;
}

void CJwSweepCmd::applyAutomaticBasePoint(OdDbEntity*, OdDbEntity*) {
  // The base point the options already hold stays: setting it to itself
  // where profile and path meet changes nothing.
}

// Records the id only once the entity is in the drawing, so that finishSweep can erase or convert
// exactly what was added.
bool CJwSweepCmd::postSweepResult(OdDbEntity* entity) {
  if (entity->isKindOf(OdDb3dSolid::desc())) CJwThrDimenComnFun::setSoildHistory(entity);
  const OdDbObjectId id = jwutads::postToDb(entity, nullptr, nullptr, true);
  if (!id.isValid()) return false;
  m_created.append(id);
  return true;
}

bool CJwSweepCmd::sweepToSolid(int index, OdDbEntity* profile, OdDbEntity* path) {
  auto* solid = new OdDb3dSolid;
  // No solid, nothing swept: the profile counts as a failure.
  if (!solid) return false;
  solid->setRecordHistory(true);
  const OdDbFullSubentPath& source = m_profiles[static_cast<unsigned>(index)];
  // Stays a failure when the owning solid cannot be opened, so the unused new solid is deleted
  // below.
  OdResult result = eInvalidInput;
  if (source.subentId().type() == OdDb::kFaceSubentType) {
    OdDbEntity* owner = nullptr;
    if (oddbOpenOdDbEntity(owner, source.objectIds()[0], OdDb::kForRead) == eOk) {
      // A face is swept from its owning solid and subentity id, not from the region the caller
      // made of it for the checks.
      result = solid->createSweptSolid(owner, source.subentId(), path, m_options);
      owner->close();
    }
  } else {
    result = solid->createSweptSolid(profile, path, m_options);
  }
  if (result != eOk) {
    delete solid;
    return false;
  }
  // The index is listed only after posting succeeds, because finishSweep may erase the profiles
  // listed here. A profile without a result in the drawing must stay.
  if (postSweepResult(solid) && !swContains(m_solidProfiles, index)) m_solidProfiles.append(index);
  return true;
}

// Sweeps the profiles that have no pieces and leaves split regions to sweepPieces. The path stays
// open for read during the whole loop.
bool CJwSweepCmd::sweepProfiles(int& failures) {
  failures = 0;
  kvdbAcisDeleteModelerBulletins();
  OdDbEntity* pathObject = nullptr;
  OdDbEntityPtr path;
  if (!openPath(m_path, pathObject, path)) return false;
  OdDbEntity* pathEntity = path.get();

  for (unsigned i = 0; i < m_profiles.size(); ++i) {
    const int index = static_cast<int>(i);
    if (m_pieces.count(index)) continue;
    OdDbEntity* object = nullptr;
    OdDbEntityPtr sub;
    if (!openPath(m_profiles[i], object, sub)) continue;
    const bool isSub = sub.get() != object;
    SweepEntityHolder holder;
    OdDbEntity* profile = sub.get();
    if (isSub) {
      // The subentity is ours; the holder deletes what it is replaced by.
      holder.take(sub.detach());
      profile = holder.get();
    }
    SweepEntityHolder converted;
    // Curves and regions pass through both conversions unchanged. A converted profile lives in
    // this holder until the end of the loop pass, after the sweep has used it.
    if (faceToRegion(profile, converted, false) || planarSurfaceToRegion(profile, converted)) profile = converted.get();
    bool closed = false;
    if (checkProfileAgainstPath(profile, pathEntity, closed)) {
      applyAutomaticBasePoint(profile, pathEntity);
      // An open profile becomes a surface even in Solid mode: an arc gives a swept surface, a
      // circle a solid.
      if (closed && g_SweepCreateSolid) {
        sweepToSolid(index, profile, pathEntity);
      } else {
        auto* surface = new OdDbSweptSurface;
        if (surface && surface->createSweptSurface(profile, pathEntity, m_options) == eOk) {
          if (postSweepResult(surface) && !swContains(m_surfaceProfiles, index)) m_surfaceProfiles.append(index);
        } else {
          delete surface;
        }
      }
    }
    sub.release();
    object->close();
  }
  path.release();
  pathObject->close();
  // Whatever is neither split nor listed as a success has failed. With 5 profiles, 1 of them
  // split, 2 made into solids and 1 into a surface, the count is 5 - 1 - 2 - 1 = 1.
  failures = static_cast<int>(m_profiles.size() - m_pieces.size() - m_solidProfiles.size() - m_surfaceProfiles.size());
  return !m_solidProfiles.isEmpty() || !m_surfaceProfiles.isEmpty();
}

// Counts by profile, not by piece: a region split in three is one success as soon as one of its
// pieces is posted. The result also counts what sweepProfiles listed earlier.
bool CJwSweepCmd::sweepPieces(int& failures) {
  failures = 0;
  OdDbEntity* pathObject = nullptr;
  OdDbEntityPtr path;
  if (!openPath(m_path, pathObject, path)) return false;
  if (!path->isKindOf(OdDbCurve::desc())) {
    path.release();
    pathObject->close();
    return false;
  }
  int successes = 0;
  for (auto& entry : m_pieces) {
    bool counted = false;
    for (OdDbEntity* piece : entry.second) {
      bool closed = false;
      if (!piece || !checkProfileAgainstPath(piece, path.get(), closed)) continue;
      applyAutomaticBasePoint(piece, path.get());
      OdDbEntity* made = nullptr;
      bool solid = closed && g_SweepCreateSolid;
      if (solid) {
        auto* result = new OdDb3dSolid;
        if (!result) continue;
        result->setRecordHistory(true);
        if (result->createSweptSolid(piece, path.get(), m_options) == eOk) made = result;
        else delete result;
      } else {
        auto* result = new OdDbSweptSurface;
        if (!result) continue;
        if (result->createSweptSurface(piece, path.get(), m_options) == eOk) made = result;
        else delete result;
      }
      // Posting stands before the test of counted, so later pieces of a counted profile still
      // reach the drawing and only the bookkeeping is skipped.
      if (!made || !postSweepResult(made) || counted) continue;
      OdArray<int>& list = solid ? m_solidProfiles : m_surfaceProfiles;
      if (!swContains(list, entry.first)) list.append(entry.first);
      counted = true;
      ++successes;
    }
  }
  // With two split regions of which one gave a result, this is 2 - 1 = 1. It must be read before
  // clearPieces empties the map.
  failures = static_cast<int>(m_pieces.size()) - successes;
  clearPieces();
  path.release();
  pathObject->close();
  return !m_solidProfiles.isEmpty() || !m_surfaceProfiles.isEmpty();
}

// Draw order is taken from the defining objects before any of them is erased. The three flags
// stand for the profiles of solids, the profiles of surfaces and the path.
int CJwSweepCmd::finishSweep() {
  SurfaceCreateSettings settings;
  settings.readSystemVariables(!m_solidProfiles.isEmpty(), !m_surfaceProfiles.isEmpty(), true);
  settings.inheritDrawOrder(m_definingObjects);
  bool deletePrimary = false, deleteSecondary = false, deleteOthers = false;
  const int status = settings.decideDeletion(deletePrimary, deleteSecondary, deleteOthers);
  if (status != RTNORM) {
    // Any status but RTNORM takes back the new objects; clearing the list also leaves the
    // conversion below nothing to work on.
    eraseEntities(m_created);
    m_created.clear();
  }
  if (deletePrimary) eraseSweptProfiles(m_solidProfiles);
  if (deleteSecondary) eraseSweptProfiles(m_surfaceProfiles);
  if (deleteOthers) eraseSweepPath();
  if (!m_surfaceProfiles.isEmpty()) {
    // The loop walks a copy of the list, so the ids it visits are fixed before the conversions
    // begin.
    for (const OdDbObjectId& id : OdArray<OdDbObjectId>(m_created)) {
      OdArray<OdDbObjectId> newIds;
      settings.convertToNurbs(id, newIds);
    }
  }
  return status;
}

void CJwSweepCmd::eraseSweptProfiles(const OdArray<int>& indices) {
  OdArray<OdDbObjectId> ids;
  for (int index : indices) {
    const OdDbFullSubentPath& profile = m_profiles[static_cast<unsigned>(index)];
    // Faces of solids are never erased with their solid.
    if (profile.subentId().type() != OdDb::kNullSubentType || profile.objectIds().isEmpty()) continue;
    ids.append(profile.objectIds()[0]);
  }
  eraseEntities(ids);
}

// The path goes only if it is a whole object, not an edge, and at least one profile was a whole
// object. When only faces of solids were swept, the path stays.
void CJwSweepCmd::eraseSweepPath() {
  if (m_path.subentId().type() != OdDb::kNullSubentType || m_path.objectIds().isEmpty()) return;
  bool anyWhole = false;
  for (const OdDbFullSubentPath& profile : m_profiles)
    if (profile.subentId().type() == OdDb::kNullSubentType) anyWhole = true;
  if (!anyWhole) return;
  OdArray<OdDbObjectId> path;
  path.append(m_path.objectIds()[0]);
  eraseEntities(path);
}
