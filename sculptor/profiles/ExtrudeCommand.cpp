/*
 * Runs the extrude command, which turns selected profiles into solids or surfaces along a height,
 * a direction or a path. execute() sets the order: start() reads the mode, the selection fills
 * m_objects, createExtrusions() previews, prompts and posts one body for each usable profile,
 * cleanUp() lets go of the sources, and deleteDefiningObjects() may then erase them. Four preview
 * arrays run in parallel, one index for each preview body, and let a height extrusion post a solid
 * already built during the drag. Two source lists record which objects gave solids and which gave
 * surfaces, and steer the deletion.
 */
#include <sculptor/profiles/ExtrudeCommand.h>
#include <sculptor/frame/CommandFailure.h>
#include <sculptor/profiles/ExtrudeEntity.h>
#include <sculptor/profiles/ExtrudeProfileProtocol.h>
#include <sculptor/profiles/ExtrudeTexts.h>
#include <sculptor/frame/surfaces/EraseEntities.h>
#include <sculptor/frame/surfaces/SurfaceCreateSettings.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/CommandLine.h>
#include <host/StatusCodes.h>
#include <host/UiContext.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/DbSweptSurface.h>

#include <new>

RX_DEFINE_COMMAND_DESC(CKvExtrudeCmd)

namespace {

// The longest extrusion vector a solid is made along.
constexpr double kMaxSolidExtrusion = 100000.0;

bool contains(const OdArray<OdDbObjectId>& ids, const OdDbObjectId& id) {
  for (const OdDbObjectId& each : ids)
    if (each == id) return true;
  return false;
}

// Runs from the end because removeAt moves the later elements down; every occurrence of the id
// goes.
void removeId(OdArray<OdDbObjectId>& ids, const OdDbObjectId& id) {
  for (int i = static_cast<int>(ids.size()) - 1; i >= 0; --i)
    if (ids[i] == id) ids.removeAt(i);
}

// Shared by the previews and the final solids made along a vector, so that a preview with the same
// vector and taper can stand as the result.
OdDbSweepOptions draftOptions(double taper) {
  OdDbSweepOptions options;
  options.setCheckIntersections(false);
  options.setDraftAngle(taper);
  return options;
}

}  // namespace

CKvExtrudeCmd::CKvExtrudeCmd() { registerExtrudeProtocolExtensions(); }

// cleanUp() comes first, so the records are released while the protocol extensions are still
// registered. After execute() it finds empty lists and a null path and does nothing more.
CKvExtrudeCmd::~CKvExtrudeCmd() {
  cleanUp();
  removeExtrudeProtocolExtensions();
}

// A failed or cancelled step skips the later ones, but cleanUp() runs in each case.
int CKvExtrudeCmd::execute() {
  start();
  int status = selectionLoop();
  if (status == RTNORM) status = createExtrusions();
  // The profiles and the path are closed first, so that they can be erased.
  cleanUp();
  // Both lists are empty when the bodies came from subentities alone; then nothing is erased, the
  // path included.
  if (status == RTNORM && (!m_solidSourceIds.isEmpty() || !m_surfaceSourceIds.isEmpty()))
    status = deleteDefiningObjects();
  return status;
}

void CKvExtrudeCmd::start() {
  m_calledByProgram = jwutads::isCalledLispOrArx();
  // A program that started the command with further answers waiting may
  // give the creation mode right after the selection.
  m_contextFlag = currentCommandUiContext()->isProgramInputPending() != 0;
  // 1 stands for solids and is the mode when there is no variable manager to ask.
  short type = 1;
  if (KvGlobalVarManager* values = KvGlobalVarManager::instancePtr()) values->get(extrudetext::kTypeKey, type);
  m_mode = type;
  short isolines = 4;
  jwutads::getVar(L"ISOLINES", isolines, true);
  ResText format(extrudetext::kStart.id, extrudetext::kStart.builtIn);
  const extrudetext::Text& modeName = m_mode == 1 ? extrudetext::kSolidName : extrudetext::kSurfaceName;
  ResText name(modeName.id, modeName.builtIn);
  const OdString formatText = format.load();
  // The localized text must take an integer and then a string, in this order, because the
  // arguments are passed as variadic ones.
  kvutPrintf(formatText.c_str(), static_cast<int>(isolines), name.load());
}

// Rebuilds the preview bodies for a new height and notes for each rebuilt one the exact vector and
// taper. With direction (0,0,1) and height 5 the note is (0,0,5), which takeMatchingPreview()
// later compares. A body that was not rebuilt keeps its older note and so does not match the new
// height.
int CKvExtrudeCmd::updatePreview(OdDbEntity* preview, const double& height) {
  auto* entity = dynamic_cast<CKvExtrudeEntity*>(preview);
  if (!entity) return RTERROR;
  OdArray<bool> rebuilt;
  const OdResult result = entity->rebuild(height, draftOptions(m_taper), &rebuilt);
  for (unsigned i = 0; i < rebuilt.size() && i < m_previewMade.size(); ++i)
    if (rebuilt[i]) m_previewMade[i] = PreviewMade{true, m_previewDirections[i] * height, m_taper};
  return result == eOk ? RTNORM : RTERROR;
}

// Solid mode alone is not enough: an open or non-planar profile gives a surface in that mode too.
bool CKvExtrudeCmd::isSolidBody(const ExtrudeProfileRecord& profile) const {
  return m_mode == 1 && profile.planarity != OdDb::kNonPlanar && profile.closed;
}

// Makes one preview body for each profile that can have one. It fails only if no object got any
// body, and then reports all the objects as failed.
bool CKvExtrudeCmd::preparePreview() {
  bool first = true;
  int objectsWithBodies = 0;
  for (ExtrudeObjectRecord* object : m_objects) {
    bool anyBody = false;
    for (ExtrudeProfileRecord* profile : object->profiles) {
      OdGePoint3d origin;
      OdGeVector3d x, y, z;
      profile->coordSystem.getCoordSystem(origin, x, y, z);
      // Unit length, so that multiplying by the height gives a vector of exactly that length.
      const OdGeVector3d direction = z.normal();
      // m_profileCs holds the first profile's system during the prompt; createProfileBody() sets
      // it anew for each profile.
      if (first) m_profileCs = profile->coordSystem;
      first = false;
      OdDbSweepOptions options = draftOptions(m_taper);
      OdDbEntity* body = nullptr;
      PreviewMade made;
      if (isSolidBody(*profile)) {
        // A closed flat profile that passed the selection's checks always
        // gives a straight prism: its preview is made at the drag's first
        // height, not at a height of one that nobody sees.
        auto* solid = new OdDb3dSolid;
        body = solid;
        CJwThrDimenComnFun::setSoildHistory(body);
        solid->setPreview(true);
      } else {
        auto* surface = new OdDbExtrudedSurface;
        body = surface;
        // A surface is tried at once with the unit vector, which shows whether the profile can be
        // extruded. On failure it gets no preview but stays in its object, so createProfileBody()
        // tries it again and counts the failure.
        if (surface->createExtrudedSurface(profile->entity, direction, options) != eOk) {
          delete body;
          continue;
        }
        made = PreviewMade{true, direction, m_taper};
      }
      // The four arrays grow together here, after the last way out of the loop body, which keeps
      // index i on the same profile in each.
      m_previewProfiles.append(profile->entity);
      m_previewBodies.append(body);
      m_previewDirections.append(direction);
      m_previewMade.append(made);
      anyBody = true;
    }
    if (anyBody) ++objectsWithBodies;
  }
  if (objectsWithBodies > 0) return true;
  ResText text(extrudetext::kCannotExtrude.id, extrudetext::kCannotExtrude.builtIn);
  kvutPrintf(L"%s", text.load());
  sculptortext::noteObjectsFailed(L"EXTRUDE", static_cast<int>(m_objects.size()));
  return false;
}

// Owns the bodies but not the profiles, which belong to the records in m_objects. Slots emptied by
// takeMatchingPreview() hold null, and deleting null does nothing.
void CKvExtrudeCmd::clearPreview() {
  for (OdDbEntity* body : m_previewBodies) delete body;
  m_previewBodies.clear();
  m_previewProfiles.clear();
  m_previewDirections.clear();
  m_previewMade.clear();
}

// Finds the preview solid built for this profile with this vector and the current taper, or
// returns null. The comparison has no tolerance: both sides multiply the profile's unit normal by
// the height, so an equal height gives equal numbers, and any other height leads to a new solid.
// Surfaces are not reused.
OdDbEntity* CKvExtrudeCmd::takeMatchingPreview(const OdDbEntity* profile, const OdGeVector3d& vector) {
  // Beyond the limit no preview is handed out, so the caller goes on to extrudeAlongVector(),
  // which refuses the length.
  if (vector.length() > kMaxSolidExtrusion) return nullptr;
  for (unsigned i = 0; i < m_previewBodies.size() && i < m_previewMade.size(); ++i) {
    OdDbEntity* body = m_previewBodies[i];
    if (!body || m_previewProfiles[i] != profile || !body->isKindOf(OdDb3dSolid::desc())) continue;
    const PreviewMade& made = m_previewMade[i];
    if (!made.made || made.vector.x != vector.x || made.vector.y != vector.y || made.vector.z != vector.z || made.taper != m_taper)
      continue;
    // The caller owns the body from here on; the null keeps clearPreview() from deleting it.
    m_previewBodies[i] = nullptr;
    return body;
  }
  return nullptr;
}

int CKvExtrudeCmd::createExtrusions() {
  clearPreview();
  if (!preparePreview()) {
    clearPreview();
    return RTERROR;
  }
  int status = promptExtrusion();
  // A height extrusion may post the solids of its last preview; the other
  // kinds make new bodies.
  if (status != RTNORM || m_kind != kHeight) clearPreview();
  if (status != RTNORM) return status;

  m_failures = 0;
  if (m_kind == kDirection) {
    dropDirectionProfiles(status);
    if (status != RTNORM) return status;
  } else if (m_kind == kPath) {
    // Profiles dropped for the path count as failures of the run, unlike those dropped for the
    // direction.
    m_failures += dropTangentProfiles();
  }

  for (ExtrudeObjectRecord* object : m_objects) {
    bool failedOwned = false;
    for (ExtrudeProfileRecord* profile : object->profiles) {
      // RTREJ is counted and the loop goes on with the next profile; any other failure ends the
      // run.
      const int result = createProfileBody(object, profile);
      if (result == RTREJ) {
        ++m_failures;
        if (profile->owned) failedOwned = true;
      } else if (result != RTNORM) {
        clearPreview();
        return result;
      }
    }
    // A source with a failed owned profile leaves both lists, so it is not erased while part of it
    // has no body to replace it.
    if (failedOwned) {
      removeId(m_solidSourceIds, object->id);
      removeId(m_surfaceSourceIds, object->id);
    }
  }
  clearPreview();
  if (m_failures > 0) {
    // With one object the message has no number, even if several of its profiles failed.
    if (m_objects.size() == 1) {
      ResText text(extrudetext::kCannotExtrude.id, extrudetext::kCannotExtrude.builtIn);
      kvutPrintf(L"%s", text.load());
    } else {
      ResText text(extrudetext::kCannotExtrudeCount.id, extrudetext::kCannotExtrudeCount.builtIn);
      kvutPrintf(text.load(), m_failures);
    }
    sculptortext::noteObjectsFailed(L"EXTRUDE", m_failures);
  }
  // Failures do not change the status, so the sources that did give bodies can still be deleted.
  return RTNORM;
}

// Drops the profiles whose plane contains the direction. If an object keeps half of its profiles
// or fewer, the command stops with RTCAN. The half is an integer division: with 3 profiles and 1
// dropped, 2 is more than 1 and the run goes on; with 2 and 1 dropped, 1 is not more than 1 and it
// stops.
void CKvExtrudeCmd::dropDirectionProfiles(int& result) {
  result = RTNORM;
  for (int i = static_cast<int>(m_objects.size()) - 1; i >= 0; --i) {
    ExtrudeObjectRecord* object = m_objects[i];
    const int before = static_cast<int>(object->profiles.size());
    for (int j = before - 1; j >= 0; --j) {
      OdGePoint3d origin;
      OdGeVector3d x, y, z;
      object->profiles[j]->coordSystem.getCoordSystem(origin, x, y, z);
      // A direction perpendicular to the normal lies in the profile's plane and would sweep out no
      // height.
      if (!z.isPerpendicularTo(m_direction)) continue;
      releaseExtrudeProfile(object->profiles[j]);
      object->profiles.removeAt(j);
    }
    if (static_cast<int>(object->profiles.size()) <= before / 2) {
      ResText text(extrudetext::kDirectionInPlane.id, extrudetext::kDirectionInPlane.builtIn);
      kvutPrintf(L"%s", text.load());
      result = RTCAN;
      return;
    }
  }
}

// Prints one message for each dropped profile and returns their number. An object left without
// profiles stays in the list and simply yields no body.
int CKvExtrudeCmd::dropTangentProfiles() {
  int dropped = 0;
  for (ExtrudeObjectRecord* object : m_objects) {
    for (int j = static_cast<int>(object->profiles.size()) - 1; j >= 0; --j) {
      if (!isPathTangentToProfile(*object->profiles[j])) continue;
      // Released before removal, because the list holds the pointer that is needed to release it.
      releaseExtrudeProfile(object->profiles[j]);
      object->profiles.removeAt(j);
      ResText text(extrudetext::kPathTangent.id, extrudetext::kPathTangent.builtIn);
      kvutPrintf(L"%s", text.load());
      ++dropped;
    }
  }
  return dropped;
}

// RTNORM when the body was posted, RTREJ when it could not be made or
// posted (a failure to count), RTERROR when it could not be allocated.
int CKvExtrudeCmd::createProfileBody(ExtrudeObjectRecord* object, ExtrudeProfileRecord* profile) {
  m_profileCs = profile->coordSystem;
  // The extrudeAlong functions read m_currentProfile and m_profileCs, not parameters, so both must
  // be set before they are called.
  m_currentProfile = profile->entity;
  const bool solid = isSolidBody(*profile);
  OdGeVector3d vector = m_direction;
  if (m_kind == kHeight) {
    OdGePoint3d origin;
    OdGeVector3d x, y, z;
    m_profileCs.getCoordSystem(origin, x, y, z);
    // Each profile goes along its own normal, so profiles in different planes move in different
    // directions; a negative height reverses them.
    vector = z.normal() * m_height;
  }

  OdResult result = eOk;
  m_currentBody = solid && m_kind == kHeight ? takeMatchingPreview(profile->entity, vector) : nullptr;
  if (!m_currentBody) {
    try {
      m_currentBody = solid ? static_cast<OdDbEntity*>(new OdDb3dSolid)
                            : static_cast<OdDbEntity*>(new OdDbExtrudedSurface);
    } catch (const std::bad_alloc&) {
      return RTERROR;
    }
    if (solid) CJwThrDimenComnFun::setSoildHistory(m_currentBody);
    // The body is passed by reference because the path variant may replace it with another object.
    result = m_kind == kPath ? extrudeAlongPath(m_currentBody) : extrudeAlongVector(m_currentBody, vector);
  }
  // A preview solid taken over is checked here, once, as it becomes the result.
  if (result == eOk && m_currentBody->isKindOf(OdDb3dSolid::desc()))
    result = static_cast<OdDb3dSolid*>(m_currentBody)->setPreview(false);

  OdDbObjectId id;
  if (result == eOk) {
    // Asked of the body and not of the mode, as solid mode also makes surfaces.
    const bool surface = !m_currentBody->isKindOf(OdDb3dSolid::desc());
    id = jwutads::postToDb(m_currentBody);
    if (!id.isNull()) {
      m_createdIds.append(id);
      // An object picked by its subentities is not noted, so it is not erased for the sake of a
      // part of it.
      if (!object->fromSubentities) noteSource(object, surface);
    }
  }
  // A body whose extrusion failed was not posted; it is freed here, and the null id turns into
  // RTREJ.
  if (m_currentBody) {
    delete m_currentBody;
    m_currentBody = nullptr;
  }
  m_currentProfile = nullptr;
  return id.isNull() ? RTREJ : RTNORM;
}

// Keeps an object in at most one list, with surfaces taking precedence. If a closed profile gives
// a solid first and an open one of the same object then gives a surface, the id moves to the
// surface list, and a later solid does not bring it back.
void CKvExtrudeCmd::noteSource(const ExtrudeObjectRecord* object, bool surface) {
  if (surface) {
    removeId(m_solidSourceIds, object->id);
    if (!contains(m_surfaceSourceIds, object->id)) m_surfaceSourceIds.append(object->id);
  } else if (!contains(m_solidSourceIds, object->id) && !contains(m_surfaceSourceIds, object->id)) {
    m_solidSourceIds.append(object->id);
  }
}

OdResult CKvExtrudeCmd::extrudeAlongVector(OdDbEntity*& body, const OdGeVector3d& vector) {
  if (body->isKindOf(OdDb3dSolid::desc())) {
    // The limit holds for solids only; a length of exactly 100000 still passes.
    if (vector.length() > kMaxSolidExtrusion) return eInvalidInput;
    OdDbSweepOptions options = draftOptions(m_taper);
    return static_cast<OdDb3dSolid*>(body)->createExtrudedSolid(m_currentProfile, vector, options);
  }
  OdDbSweepOptions options;
  options.setDraftAngle(m_taper);
  // The surface is also given the profile's coordinate system, which the solid call above does
  // without.
  options.setSweepEntityTransform(m_profileCs);
  return static_cast<OdDbExtrudedSurface*>(body)->createExtrudedSurface(m_currentProfile, vector, options);
}

OdResult CKvExtrudeCmd::extrudeAlongPath(OdDbEntity*& body) {
  OdDbSweepOptions options;
  // The path is moved to the profile, so it need not start there.
  options.setAlign(OdDbSweepOptions::kTranslatePathToSweepEntity);
  options.setDraftAngle(m_taper);
  if (m_mode == 0 || !body->isKindOf(OdDb3dSolid::desc())) {
    delete body;
    auto* swept = new OdDbSweptSurface;
    // The caller's pointer is changed before the sweep is tried, so that after a failure it frees
    // the new surface and not the deleted one.
    body = swept;
    options.setSweepEntityTransform(m_profileCs);
    return swept->createSweptSurface(m_currentProfile, m_path, options);
  }
  return static_cast<OdDb3dSolid*>(body)->createSweptSolid(m_currentProfile, m_path, options);
}

int CKvExtrudeCmd::deleteDefiningObjects() {
  SurfaceCreateSettings settings;
  // A command started by a program must not stop to ask about deletion.
  settings.setNoPrompt(m_calledByProgram);
  settings.readSystemVariables(!m_solidSourceIds.isEmpty(), !m_surfaceSourceIds.isEmpty(), true);
  OdArray<OdDbObjectId> drawOrderIds = m_surfaceSourceIds;
  if (m_pathId.isValid()) drawOrderIds.append(m_pathId);
  // Done before anything is erased, while the sources can still be read.
  settings.inheritDrawOrder(drawOrderIds);

  bool deleteProfiles = false, deleteSurfaceProfiles = false, deletePath = false;
  const int status = settings.decideDeletion(deleteProfiles, deleteSurfaceProfiles, deletePath);
  if (status != RTNORM) {
    // If the decision is cancelled or fails, the new bodies are taken out again and the sources
    // stay.
    eraseEntities(m_createdIds);
    return status;
  }
  if (deleteProfiles) eraseEntities(m_solidSourceIds);
  if (deleteSurfaceProfiles) eraseEntities(m_surfaceSourceIds);
  if (deletePath && m_pathId.isValid()) {
    OdArray<OdDbObjectId> path;
    path.append(m_pathId);
    eraseEntities(path);
  }
  if (!m_surfaceSourceIds.isEmpty()) {
    // Loops over a copy of the list, so the pass does not depend on m_createdIds staying as it is
    // during the conversions.
    for (const OdDbObjectId& id : OdArray<OdDbObjectId>(m_createdIds)) {
      OdArray<OdDbObjectId> newIds;
      settings.convertToNurbs(id, newIds);
    }
  }
  return RTNORM;
}

// Called by execute() and again by the destructor, so it must leave everything empty or null. The
// previews go first, because their array points at entities that belong to the records.
void CKvExtrudeCmd::cleanUp() {
  clearPreview();
  for (ExtrudeObjectRecord* object : m_objects) releaseExtrudeObject(object);
  m_objects.clear();
  if (m_path) {
    // An empty subentity path means that m_path is an entity opened from the drawing, which is
    // closed; otherwise it is a separate curve owned by the command, which is deleted.
    if (m_pathSubentPath == OdDbFullSubentPath())
      m_path->close();
    else
      delete m_path;
    m_path = nullptr;
  }
}
