// SWEEP's path: the pick (or a crossing window from it when the picked
// object is locked), the keywords of the path prompt that set how the
// profiles are swept, and which end of the path the profiles start from.
#include <sculptor/profiles/SweepCommand.h>
#include <sculptor/profiles/SweepTexts.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/NumberTexts.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>
#include <spacekit/RxCmdManager.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbEntity.h>
#include <drawing/DbCurve.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbSurface.h>

#include <cstring>
#include <cwchar>

namespace {

// Asks for the sweep path and applies the options typed at its prompt. The host calls the keyword
// callback during the selection; being static, it finds the running command through the command
// manager and leaves the keyword there. selectSweepPath then runs that keyword's prompt and asks
// for the path again, until a usable curve is found or the user stops. The prompts write into
// m_options and the chosen curve into m_path, which the sweeps read later. Points come from
// prompts in user coordinates and are kept in world coordinates.
CJwSweepCmd* swCurrentSweep() {
  RxCmdManager* manager = RxCmdManager::instancePtr();
  return manager ? dynamic_cast<CJwSweepCmd*>(manager->curCmdInstance()) : nullptr;
}

// The result starts as the input, so a conversion that writes nothing returns the point unchanged.
// The last argument, false, converts a point; the view direction in selectSweepPath passes true to
// be converted as a vector.
OdGePoint3d swToUcs(const OdGePoint3d& wcs) {
  const double from[3] = {wcs.x, wcs.y, wcs.z};
  double to[3] = {wcs.x, wcs.y, wcs.z};
  kvdbWcs2Ucs(from, to, false);
  return OdGePoint3d(to[0], to[1], to[2]);
}

OdGePoint3d swToWcs(const double ucs[3]) {
  double to[3] = {ucs[0], ucs[1], ucs[2]};
  kvdbUcs2Wcs(ucs, to, false);
  return OdGePoint3d(to[0], to[1], to[2]);
}

// Asked of the entity's owner: walking the space cost a command the
// whole drawing.
bool swInCurrentSpace(const OdDbObjectId& id) {
  OdDbDatabase* db = id.database();
  if (!db) return false;
  const OdDbObjectPtr object = id.openObject(OdDb::kForRead);
  // An entity inside a block belongs to that block, not to the current space, and so fails here.
  return !object.isNull() && object->isKindOf(OdDbEntity::desc()) && object->ownerId() == db->currentSpaceId();
}

// The real as text for a prompt's default.
OdString swFormat(double value) {
  wchar_t buffer[256] = {};
  const wchar_t* text = jwutads::FormatReal(value, buffer, 256);
  return text ? OdString(text) : OdString(sweeptext::kNotFormatted);
}

// Gives 0 when the variable cannot be read, which matches neither of the codes that
// selectSweepPath compares it with.
short swErrno() {
  short value = 0;
  jwutads::getVar(L"ERRNO", value, true);
  return value;
}

const wchar_t kBankKey[] = L"g_KeyDefaultSweepIsBank";

// The value is stored as a short of 1 or 0 because execute reads a short and tests it for 1.
void swRememberBank(bool bank) {
  KvGlobalVarManager* manager = KvGlobalVarManager::instance();
  manager->reg(1, kBankKey);
  manager->set(kBankKey, static_cast<short>(bank ? 1 : 0));
}

}  // namespace

// Keeps a copy of the keyword that the command owns; the next keyword or the destructor frees it.
// A null keyword leaves none stored.
resbuf* CJwSweepCmd::sweepPathKeywordCallback(const wchar_t* keyword) {
  if (CJwSweepCmd* command = swCurrentSweep()) {
    delete[] command->m_lastPathKeyword;
    command->m_lastPathKeyword = nullptr;
    if (keyword) {
      const size_t length = std::wcslen(keyword);
      command->m_lastPathKeyword = new wchar_t[length + 1];
      std::wmemcpy(command->m_lastPathKeyword, keyword, length + 1);
    }
  }
  // An entity name without a name ends the selection, so that the
  // keyword's own prompt runs before the path is asked for again.
  return odutNewRb(RTENAME);
}

// Returning null adds nothing to the selection, so after the message the user can go on picking.
resbuf* CJwSweepCmd::invalidPathInputCallback(const wchar_t*) {
  kvutPrintf(L"%s", sweeptext::kInvalidSelection);
  return nullptr;
}

// Lets the user reach an object lying under a locked one. True with result set means found; true
// with result null means the window held only locked objects besides the picked one, so the caller
// asks again. False ends the path prompt.
bool CJwSweepCmd::crossingFromPick(const OdGePoint3d& pick, const OdDbObjectId& picked, OdDbObjectId& result) {
  const OdGePoint3d ucs = swToUcs(pick);
  const double first[3] = {ucs.x, ucs.y, ucs.z};
  double second[3] = {0, 0, 0};
  kvedInitGet(41, nullptr);
  ResText prompt(sweeptext::kOppositeCorner.id, sweeptext::kOppositeCorner.builtIn);
  if (kvedGetCorner(first, prompt.load(), second) != RTNORM) return false;
  AdsName set = {0, 0};
  if (kvedSSGet(L"C", first, second, nullptr, set) != RTNORM) return false;
  kvedSSFree(set);
  OdArray<OdDbObjectId> ids;
  kvedGetCurrentSelectionSet(ids);
  // Running backwards keeps the indices still to come valid when an entry is removed: taking out
  // index 2 moves only the entries after it.
  for (int i = static_cast<int>(ids.size()) - 1; i >= 0; --i) {
    if (ids[i] == picked) {
      ids.removeAt(i);
      continue;
    }
    if (jwutads::isObjLocked(ids[i], 1) == 1) {
      // A locked object stays in the list, and that is what makes the final return true.
      sweeptext::print(sweeptext::kLockedLayer);
      continue;
    }
    result = ids[i];
    return true;
  }
  // If the window held the picked object and one locked object, one entry is left and the user may
  // try again. If it held the picked object alone, the list is empty and the command stops.
  return !ids.isEmpty();
}

// Each failed check returns to the top of the loop for a new pick. False means that the whole
// command ends.
bool CJwSweepCmd::selectSweepPath() {
  ResText pathPrompt(sweeptext::kSelectPath.id, sweeptext::kSelectPath.builtIn);
  ResText removePrompt(sweeptext::kRemoveObjects.id, sweeptext::kRemoveObjects.builtIn);
  const OdString pathText = pathPrompt.load();
  const OdString removeText = removePrompt.load();
  activeIPM();
  // Every way out of the loop goes through here, so that activeIPM is matched by deActiveIPM.
  const auto stop = [this](bool answer) {
    deActiveIPM();
    return answer;
  };
  for (;;) {
    KvSSInputCallback savedKeyword = nullptr, savedOther = nullptr;
    // The host's callbacks are saved and put back around each single selection, so the option
    // prompts and the crossing window run without the path prompt's callbacks.
    kvedSSGetKwordCallbackPtr(&savedKeyword);
    kvedSSGetOtherCallbackPtr(&savedOther);
    kvedSSSetKwordCallbackPtr(&CJwSweepCmd::sweepPathKeywordCallback);
    kvedSSSetOtherCallbackPtr(&CJwSweepCmd::invalidPathInputCallback);
    const wchar_t* const prompts[2] = {pathText.c_str(), removeText.c_str()};
    AdsName set = {0, 0};
    const int status = kvedSSGet(L"_:S:$:U:C:K:P-M", prompts,
                                 L"Alignment Base Scale Twist _Alignment Base Scale Twist", nullptr, set);
    kvedSSSetKwordCallbackPtr(savedKeyword);
    kvedSSSetOtherCallbackPtr(savedOther);

    if (status == RTKWORD) {
      if (m_lastPathKeyword && !handlePathKeyword(m_lastPathKeyword)) return stop(false);
      continue;
    }
    if (status != RTNORM && status != RTERROR) return stop(false);
    if (status == RTERROR) {
      const short error = swErrno();
      if (error == 52) return stop(false);
      if (m_lastPathKeyword && !handlePathKeyword(m_lastPathKeyword)) return stop(false);
      // A selection the host refuses outright would refuse again forever.
      if (error == 2) return stop(false);
      continue;
    }

    // Where the path was picked.
    bool hasPick = false;
    OdGePoint3d pick;
    resbuf* details = nullptr;
    if (kvedSSNameX(&details, set, 0) == RTNORM && details && details->restype == RTSHORT) {
      if (details->resval.rint == 5) {
        hasPick = lastPoint(pick);
      } else if (details->resval.rint == kSelectPick) {
        const resbuf* item = details;
        // Walks five links past the head and stops early if the chain is shorter. The type test
        // then keeps anything but a 3D point from being read as one.
        for (int i = 0; i < 5 && item; ++i) item = item->rbnext;
        if (item && item->restype == RT3DPOINT) {
          pick = OdGePoint3d(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
          hasPick = true;
        }
      }
    }
    odutRelRb(details);
    if (hasPick) {
      // LASTPOINT is kept in user coordinates, while the pick is in world coordinates.
      OdGePoint3d last = swToUcs(pick);
      jwutads::setVar(L"LASTPOINT", last, true);
    }
    kvedSSFree(set);
    OdArray<OdDbObjectId> ids;
    kvedGetCurrentSelectionSet(ids);

    OdDbObjectId candidate;
    // The object added last is tried first, and the first acceptable one becomes the path.
    for (int i = static_cast<int>(ids.size()) - 1; i >= 0; --i) {
      const OdDbObjectId id = ids[i];
      if (jwutads::isObjLocked(id, 1) == 1) {
        sweeptext::print(sweeptext::kLockedLayer);
        if (hasPick) {
          // The crossing window replaces the rest of the search, whether or not it finds a
          // candidate. Without a pick there is no corner to start it from, so the next object is
          // tried instead.
          if (!crossingFromPick(pick, id, candidate)) hasPick = false;
          break;
        }
        continue;
      }
      if (jwutads::isRefEditting() && jwutads::isObjInWorkset(id, 1) == 0) {
        sweeptext::print(sweeptext::kOutsideWorkset);
        // With no candidate and no pick, the test after the loop ends the command instead of
        // asking again.
        hasPick = false;
        break;
      }
      if (swInCurrentSpace(id)) {
        candidate = id;
        break;
      }
      sweeptext::print(sweeptext::kNotInSpace);
    }
    // A picked object that is outside the current space, for example, leads to a new prompt; the
    // same object selected without a pick point ends the command.
    if (candidate.isNull()) {
      if (!hasPick) return stop(false);
      continue;
    }

    m_path = OdDbFullSubentPath(candidate, OdDbSubentId());
    m_definingObjects.append(candidate);
    {
      OdDbEntity* object = nullptr;
      if (oddbOpenOdDbEntity(object, candidate, OdDb::kForRead) != eOk) continue;
      // For a solid or surface the picked subentity, such as an edge, is used as the path. The
      // test against the profiles is skipped for these, so an edge of an object that also supplies
      // a profile can be the path.
      const bool solidOrSurface = object->isKindOf(OdDb3dSolid::desc()) || object->isKindOf(OdDbSurface::desc());
      object->close();
      if (!solidOrSurface) {
        bool isProfile = false;
        for (const OdDbFullSubentPath& profile : m_profiles)
          if (!profile.objectIds().isEmpty() && profile.objectIds()[0] == candidate) isProfile = true;
        if (isProfile) {
          sweeptext::print(sweeptext::kProfileAsPath);
          continue;
        }
      } else {
        OdDbFullSubentPathArray paths;
        // If no subentity is reported, m_path stays the whole solid or surface, which is not a
        // curve and is refused below.
        if (kvedGetFullSubentPathsForCurrentSelection(candidate, paths) == eOk && !paths.isEmpty())
          m_path = paths[0];
      }
    }

    OdDbEntity* object = nullptr;
    OdDbEntityPtr entity;
    if (!openPath(m_path, object, entity)) continue;
    OdDbCurve* curve = OdDbCurve::cast(entity.get()).get();
    if (!curve || m_options.checkPathCurve(curve, true) != eOk) {
      entity.release();
      object->close();
      sweeptext::print(sweeptext::kInvalidPath);
      continue;
    }

    // The profiles start from the end of the path nearer the pick, as seen
    // along the view; a closed path from its start.
    bool alignStart = true;
    OdGePoint3d start, end;
    // A closed path, or one whose ends coincide, has no nearer end and keeps alignStart true. So
    // does a path for which any of the queries below fails.
    if (!curve->isClosed() && curve->getStartPoint(start) == eOk && curve->getEndPoint(end) == eOk &&
        !start.isEqualTo(end)) {
      OdGeVector3d view;
      if (jwutads::getVar(L"VIEWDIR", view, true) == RTNORM) {
        // VIEWDIR is given in user coordinates, but the curve is measured in world coordinates, so
        // the direction is converted first.
        const double ucsView[3] = {view.x, view.y, view.z};
        double wcsView[3] = {view.x, view.y, view.z};
        kvdbUcs2Wcs(ucsView, wcsView, true);
        view = OdGeVector3d(wcsView[0], wcsView[1], wcsView[2]);
        OdGePoint3d projected;
        // The ends are compared by curve parameter, not by length. With the start at 0 and the end
        // at 10, a pick at 3 gives 3 <= 7 and keeps the start; a pick at 8 gives 8 <= 2, which is
        // false, and the profiles start from the end. A tie goes to the start.
        double ps = 0, pe = 0, pc = 0;
        if (curve->getClosestPointTo(hasPick ? pick : OdGePoint3d(), view, projected, false) == eOk &&
            curve->getParamAtPoint(start, ps) == eOk && curve->getParamAtPoint(end, pe) == eOk &&
            curve->getParamAtPoint(projected, pc) == eOk)
          alignStart = pc - ps <= pe - pc;
      }
    }
    m_options.setAlignStart(alignStart);
    entity.release();
    object->close();
    return stop(true);
  }
}

// False, given by an option's prompt when it is cancelled, ends the command. An unknown keyword
// returns true, and the path is asked for again.
bool CJwSweepCmd::handlePathKeyword(const wchar_t* keyword) {
  if (sweeptext::isKeyword(keyword, L"Alignment")) return promptAlignment();
  if (sweeptext::isKeyword(keyword, L"Base")) return promptBasePoint();
  if (sweeptext::isKeyword(keyword, L"Scale")) return promptScale();
  if (sweeptext::isKeyword(keyword, L"Twist")) return promptTwist();
  return true;
}

bool CJwSweepCmd::promptAlignment() {
  const bool aligned = m_options.align() == OdDbSweepOptions::kAlignSweepEntityToPath;
  ResText keywords(sweeptext::kYesNo.id, sweeptext::kYesNo.builtIn);
  kvedInitGet(0, keywords.loadKeyword());
  const sweeptext::Text& text = aligned ? sweeptext::kAlignYes : sweeptext::kAlignNo;
  ResText prompt(text.id, text.builtIn);
  wchar_t answer[256] = {};
  const int status = kvedGetKword(prompt.load(), answer, 256);
  // Pressing Enter keeps the current setting, which is also the default the prompt shows.
  bool yes = aligned;
  if (status == RTNORM) {
    yes = sweeptext::isKeyword(answer, L"Yes") ? true : sweeptext::isKeyword(answer, L"No") ? false : aligned;
  } else if (status == RTCAN) {
    return false;
  } else if (status != RTNONE) {
    return true;
  }
  m_options.setAlign(yes ? OdDbSweepOptions::kAlignSweepEntityToPath
                         : OdDbSweepOptions::kTranslateSweepEntityToPath);
  return true;
}

bool CJwSweepCmd::promptBasePoint() {
  ResText prompt(sweeptext::kBasePoint.id, sweeptext::kBasePoint.builtIn);
  double point[3] = {0, 0, 0};
  const int status = kvedGetPoint(nullptr, prompt.load(), point);
  if (status == RTNORM) {
    // The prompt gives the point in user coordinates and the options take it in world coordinates.
    // Any answer but a point leaves the old base point standing.
    m_options.setBasePoint(swToWcs(point));
    m_automaticBasePoint = false;
  }
  return status != RTCAN;
}

// Takes a factor, or after Reference two lengths. Only a cancel returns false; other answers
// without a value leave the scale as it was and go back to the path prompt.
bool CJwSweepCmd::promptScale() {
  ResText format(sweeptext::kScale.id, sweeptext::kScale.builtIn);
  const OdString prompt = OdString().format(format.load(), swFormat(m_options.scaleFactor()).c_str());
  ResText keywords(sweeptext::kReferenceKeyword.id, sweeptext::kReferenceKeyword.builtIn);
  kvedInitGet(6, keywords.loadKeyword());
  double factor = 0.0;
  const int status = kvedGetReal(prompt.c_str(), &factor);
  if (status == RTNORM) {
    m_options.setScaleFactor(factor);
    return true;
  }
  if (status == RTCAN) return false;
  if (status != RTKWORD) return true;
  wchar_t keyword[133] = {};
  kvedGetInput(keyword, 133);
  if (!sweeptext::isKeyword(keyword, L"Reference")) return true;

  // A length asked with its default; false ends the option unchanged.
  const auto askLength = [](const sweeptext::Text& text, double& length, bool& cancelled) {
    ResText lengthFormat(text.id, text.builtIn);
    const OdString lengthPrompt = OdString().format(lengthFormat.load(), swFormat(length).c_str());
    kvedInitGet(6, nullptr);
    double value = length;
    const int got = kvedGetDist(nullptr, lengthPrompt.c_str(), &value);
    // The length is both default and result: Enter keeps what was shown, and a new value becomes
    // the default if Reference is chosen again in this run.
    if (got == RTNORM) length = value;
    if (got == RTNORM || got == RTNONE) return true;
    if (got == RTERROR && swErrno() == 52) return true;
    cancelled = got == RTCAN;
    return false;
  };
  bool cancelled = false;
  // An answer that is neither a length nor a cancel leaves the option with the scale unchanged,
  // and the path prompt returns.
  if (!askLength(sweeptext::kStartReference, m_startReference, cancelled)) return !cancelled;
  if (!askLength(sweeptext::kEndReference, m_endReference, cancelled)) return !cancelled;
  m_options.setScaleFactor(m_startReference / m_endReference);
  return true;
}

// Twist and banking exclude each other: a typed angle turns banking off, and Bank turns it on.
// Both choices are remembered for the next SWEEP, while Enter changes neither.
bool CJwSweepCmd::promptTwist() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  if (!document || !document->inputPointManager()) return false;
  OdString prompt;
  if (m_options.bank()) {
    ResText text(sweeptext::kTwistBank.id, sweeptext::kTwistBank.builtIn);
    prompt = text.load();
  } else {
    ResText format(sweeptext::kTwist.id, sweeptext::kTwist.builtIn);
    // The angle is held in radians and shown in degrees: a quarter turn of pi/2 appears as 90.
    prompt = OdString().format(format.load(), swFormat(m_options.twistAngle() * 180.0 / kPi).c_str());
  }
  ResText keywords(sweeptext::kBankKeyword.id, sweeptext::kBankKeyword.builtIn);
  kvedInitGet(0, keywords.loadKeyword());
  // A typed angle is the twist as it stands, whatever ANGBASE says.
  double angle = 0.0;
  const int status = kvedGetRawAngle(nullptr, prompt.c_str(), &angle);
  if (status == RTNORM) {
    m_options.setTwistAngle(angle);
    m_options.setBank(false);
    swRememberBank(false);
  } else if (status == RTKWORD) {
    wchar_t keyword[133] = {};
    kvedGetInput(keyword, 133);
    if (sweeptext::isKeyword(keyword, L"Bank")) {
      m_options.setBank(true);
      swRememberBank(true);
    }
  } else if (status == RTCAN) {
    return false;
  }
  return true;
}
