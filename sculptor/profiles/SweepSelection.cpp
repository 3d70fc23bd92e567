// SWEEP's first stage: the profiles picked (whole objects and faces of
// solids), with the closed-profile mode switchable while selecting.
#include <sculptor/profiles/SweepCommand.h>
#include <sculptor/profiles/SweepTexts.h>
#include <sculptor/frame/surfaces/ProfileConversions.h>

#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>
#include <spacekit/RxCmdManager.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>

// The closed-profile mode of every SWEEP while the process runs, in any
// document (true: Solid).
bool g_SweepCreateSolid = true;

namespace {

// The drawing library here has no bodies: 3D solids alone have faces.
bool swIsSolidOrBody(const OdDbEntity* entity) { return entity && entity->isKindOf(OdDb3dSolid::desc()); }

// Emptying the array as well lets classifySelected call this after a failed attempt and again
// later without deleting twice.
void swDeleteAll(OdArray<OdDbEntity*>& entities) {
  for (OdDbEntity* entity : entities) delete entity;
  entities.clear();
}

}  // namespace

// Being a plain callback it gets no command pointer, so the running command is looked up in the
// manager. Other keywords, or another command running, give null.
resbuf* CJwSweepCmd::sweepModeKeywordCallback(const wchar_t* keyword) {
  if (!sweeptext::isKeyword(keyword, L"Mode")) return nullptr;
  RxCmdManager* manager = RxCmdManager::instancePtr();
  auto* command = manager ? dynamic_cast<CJwSweepCmd*>(manager->curCmdInstance()) : nullptr;
  if (!command) return nullptr;
  command->promptSweepMode();
  // The selection goes on with what was picked before the keyword; only a
  // cancelled question ends it.
  return command->m_modeCancelled ? odutNewRb(5006) : nullptr;
}

// Asks for the mode and stores it in g_SweepCreateSolid. The result is true whatever was answered;
// a cancel shows in m_modeCancelled instead.
bool CJwSweepCmd::promptSweepMode() {
  m_modeAsked = true;
  kvedInitGet(0, L"SOlid SUrface _SOlid SUrface");
  wchar_t answer[256] = {};
  ResText prompt(sweeptext::kModePrompt.id, sweeptext::kModePrompt.builtIn);
  const int status = kvedGetKword(prompt.load(), answer, 256);
  if (status == RTNORM) {
    if (sweeptext::isKeyword(answer, L"Solid"))
      g_SweepCreateSolid = true;
    else if (sweeptext::isKeyword(answer, L"Surface"))
      g_SweepCreateSolid = false;
  } else if (status == RTNONE) {
    // Enter means Solid, the default written in the prompt, even if the mode was Surface before.
    g_SweepCreateSolid = true;
  } else if (status == RTCAN) {
    // A cancel leaves the mode as it was.
    m_modeCancelled = true;
  }
  return true;
}

// Sorts one selected object into m_profiles, or adds to rejected. Picked faces go in one by one,
// surfaces and regions with the pieces they break into, and other objects whole after
// checkProfileEntity.
void CJwSweepCmd::classifySelected(const OdDbObjectId& id, int& rejected) {
  OdDbEntity* object = nullptr;
  if (oddbOpenOdDbEntity(object, id, OdDb::kForRead) != eOk) return;
  OdDbFullSubentPathArray paths;
  // If the paths can't be read, the object is treated as picked whole.
  if (kvedGetFullSubentPathsForCurrentSelection(id, paths) != eOk) paths.clear();

  if (!paths.isEmpty()) {
    if (!swIsSolidOrBody(object)) {
      // Counted once for each picked path, so the total reported to the user can exceed the number
      // of objects.
      for (unsigned i = 0; i < paths.size(); ++i) {
        sweeptext::print(sweeptext::kCannotSweepKind);
        ++rejected;
      }
      object->close();
      return;
    }
    bool accepted = false;
    for (const OdDbFullSubentPath& path : paths) {
      OdDbEntityPtr sub = object->subentPtr(path);
      bool convertible = false;
      if (sub.isNull()) {
        sweeptext::print(sweeptext::kCannotSweepKind);
        ++rejected;
      } else if (!checkProfileSubentity(sub.get(), convertible)) {
        ++rejected;
      } else {
        m_profiles.append(path);
        accepted = true;
      }
    }
    object->close();
    // The object is noted once, however many faces it gave. With three faces picked and one
    // refused, m_profiles grows by two and m_definingObjects by one, so the two arrays don't match
    // index for index.
    if (accepted) m_definingObjects.append(id);
    return;
  }

  const OdDbFullSubentPath whole(id, OdDbSubentId());
  const bool surface = object->isKindOf(OdDbSurface::desc());
  const bool region = object->isKindOf(OdDbRegion::desc());
  if (surface || region) {
    OdArray<OdDbEntity*> pieces;
    bool made = false;
    // Surface mode tries the boundary curves first. Solid mode, or a failure here, goes on to
    // regions.
    if (!g_SweepCreateSolid) made = regionToBoundaryCurves(object, pieces);
    if (!made) {
      // Clears what a failed curve attempt may have left, so curves and regions don't mix.
      swDeleteAll(pieces);
      if (surface) {
        OdArray<OdDbEntityPtr> regions;
        if (static_cast<OdDbSurface*>(object)->convertToRegion(regions) == eOk) {
          // detach() keeps the entity from being destroyed with the regions array; from here the
          // raw pointer must be deleted by hand.
          for (OdDbEntityPtr& piece : regions) pieces.append(piece.detach());
          made = !pieces.isEmpty();
        }
      } else {
        made = decomposeRegion(object, pieces);
      }
    }
    object->close();
    if (!made || pieces.isEmpty()) {
      swDeleteAll(pieces);
      ++rejected;
      return;
    }
    // The key is the index the profile is about to get, so this must come before the append. With
    // two profiles stored, the pieces go under 2 and the object becomes m_profiles[2].
    m_pieces[static_cast<int>(m_profiles.size())] = pieces;
    m_profiles.append(whole);
    m_definingObjects.append(id);
    return;
  }

  SweepEntityHolder holder(object);
  bool convertible = false;
  if (checkProfileEntity(holder, convertible)) {
    m_profiles.append(whole);
    m_definingObjects.append(id);
  } else {
    ++rejected;
  }
}

int CJwSweepCmd::selectSweepProfiles() {
  ResText addPrompt(sweeptext::kSelectProfiles.id, sweeptext::kSelectProfiles.builtIn);
  ResText removePrompt(sweeptext::kRemoveObjects.id, sweeptext::kRemoveObjects.builtIn);
  const OdString addText = addPrompt.load();
  const OdString removeText = removePrompt.load();
  short pickfirst = 1;
  if (jwutads::getVar(L"PICKFIRST", pickfirst, true) == RTNORM && pickfirst == 0) kvedSSSetFirst(nullptr, nullptr);

  AdsName set = {0, 0};
  // Starting at RTERROR makes the first pass skip the handling below and go straight to the
  // selection; each selection is handled at the top of the next pass.
  int status = RTERROR;
  for (;;) {
    if (status == RTNORM) {
      // This must come before the classifying, because classifySelected breaks up surfaces and
      // regions according to the mode.
      if (m_readAhead && !m_modeAsked) {
        ResText keyword(sweeptext::kModeKeyword.id, sweeptext::kModeKeyword.builtIn);
        kvedInitGet(0, keyword.loadKeyword());
        wchar_t answer[2049] = {};
        if (kvedGetKword(L"\n", answer, 2049) == RTNORM) promptSweepMode();
      }
      m_readAhead = false;
      kvedSSFree(set);
      OdArray<OdDbObjectId> ids;
      kvedGetCurrentSelectionSet(ids);
      int rejected = 0;
      for (const OdDbObjectId& id : ids) classifySelected(id, rejected);
      if (rejected > 0) {
        ResText removed(sweeptext::kObjectsRemoved.id, sweeptext::kObjectsRemoved.builtIn);
        kvutPrintf(removed.load(), rejected);
      }
      // If nothing usable was picked, the loop asks again.
      if (!m_profiles.isEmpty()) return RTNORM;
    }

    m_modeAsked = false;
    KvSSInputCallback savedKeyword = nullptr;
    // The previous callback is kept and put back after the selection, so this one isn't called for
    // other selections.
    kvedSSGetKwordCallbackPtr(&savedKeyword);
    kvedSSSetKwordCallbackPtr(&CJwSweepCmd::sweepModeKeywordCallback);
    const wchar_t* const prompts[2] = {addText.c_str(), removeText.c_str()};
    status = kvedSSGet(L"_:$:U:A:C:P:K", prompts, L"Mode _Mode", nullptr, set);
    kvedSSSetKwordCallbackPtr(savedKeyword);

    if (status == RTCAN || m_modeCancelled) return RTCAN;
    if (status == RTERROR) {
      sweeptext::print(sweeptext::kNothingSelected);
      return RTERROR;
    }
  }
}
