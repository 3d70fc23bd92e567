#include <sculptor/solidedit/ImprintCommand.h>

#include <sculptor/section/MeshConversion.h>
#include <sculptor/solidedit/SolidEditTexts.h>

#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SimplePrompts.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/EntitySelect.h>
#include <host/StatusCodes.h>
#include <host/TemporaryGraphics.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbCurve.h>
#include <drawing/DbFace.h>
#include <drawing/DbLeader.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSolid.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>
#include <drawing/DbTrace.h>

#include <cwctype>
#include <string>

RX_DEFINE_COMMAND_DESC(CKvImprintCmd)

using namespace solidedittext;

namespace {

void imprintSay(const solidedittext::Text& text) {
  ResText loaded(text.id, text.builtIn);
  kvutPrintf(L"%s", loaded.load());
}

void imprintSayPrompt(const solidedittext::Text& text) {
  ResText loaded(text.id, text.builtIn);
  kvedPrompt(loaded.load());
}

bool missedPick(int status) {
  if (status != RTERROR)
    return false;
  short errorNumber = 0;
  jwutads::getVar(L"ERRNO", errorNumber, true);
  return errorNumber == 7;
}

// Whether the typed text beginsWord the word (n characters, any case).
bool beginsWord(const std::wstring& typed, const wchar_t* word) {
  const std::wstring full(word);
  if (typed.size() > full.size())
    return false;
  for (size_t i = 0; i < typed.size(); ++i) {
    if (std::towupper(typed[i]) != std::towupper(full[i]))
      return false;
  }
  return true;
}

// The letters of the prompt's bracketed choice shown as the typed text
// ("是" at "[是(Y)/否(N)]" is "Y"): the question tells the user to answer
// with those words. The text as typed when no choice shows it.
std::wstring asShownChoice(const std::wstring& prompt, const std::wstring& typed) {
  const size_t open = prompt.find(L'[');
  const size_t close = open == std::wstring::npos ? open : prompt.find(L']', open);
  if (close == std::wstring::npos)
    return typed;
  const std::wstring choices = prompt.substr(open + 1, close - open - 1);
  size_t start = 0;
  while (start <= choices.size()) {
    size_t end = choices.find(L'/', start);
    if (end == std::wstring::npos)
      end = choices.size();
    const std::wstring choice = choices.substr(start, end - start);
    const size_t letters = choice.find(L'(');
    if (letters != std::wstring::npos && letters > 0 && choice.back() == L')' && choice.substr(0, letters) == typed)
      return choice.substr(letters + 1, choice.size() - letters - 2);
    start = end + 1;
  }
  return typed;
}

bool lockedOrOutside(const AdsName name) {
  if (jwutads::isObjLocked(name, 1)) {
    imprintSay(kImprintLocked);
    return true;
  }
  if (jwutads::isRefEditting() && !jwutads::isObjInWorkset(name, 0)) {
    imprintSay(kNotInWorkset);
    return true;
  }
  return false;
}

}  // namespace

int CKvImprintCmd::execute() {
  OdDbObjectId target;
  const int status = selectTarget(target);
  if (status != RTNORM)
    return status;
  return imprintLoop(target);
}

int CKvImprintCmd::selectTarget(OdDbObjectId& target) {
  for (;;) {
    kvedInitGet(0, nullptr);
    AdsName name = {0, 0};
    double pick[3] = {0, 0, 0};
    ResText prompt(kImprintTarget.id, kImprintTarget.builtIn);
    const int status = kvedEntSel(prompt.load(), name, pick);
    if (status != RTNORM) {
      if (missedPick(status))
        continue;
      return status;
    }
    if (lockedOrOutside(name))
      continue;
    OdDbObjectId id;
    OdDbObject* object = nullptr;
    if (oddbGetObjectId(id, name) != eOk || oddbOpenObject(object, id, OdDb::kForRead) != eOk || !object)
      return RTERROR;
    if (OdDb3dSolid::cast(object).get() || OdDbSurface::cast(object).get()) {
      object->close();
      target = id;
      return RTNORM;
    }
    const bool mesh = OdDbSubDMesh::cast(object).get() != nullptr;
    object->close();
    if (mesh && !jwutads::isCalledLispOrArx()) {
      OdArray<OdDbObjectId> meshes, solids, surfaces;
      meshes.append(id);
      if (confirmMeshConversion(meshes, solids, surfaces) && (!solids.isEmpty() || !surfaces.isEmpty())) {
        target = !solids.isEmpty() ? solids[0] : surfaces[0];
        return RTNORM;
      }
    }
    imprintSayPrompt(kSolidOrSurface);
  }
}

int CKvImprintCmd::classify(OdDbObjectId& id) {
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, id, OdDb::kForRead) != eOk || !object)
    return RTERROR;
  const bool usable = OdDb3dSolid::cast(object).get() || OdDbSolid::cast(object).get() ||
                      OdDbRegion::cast(object).get() ||
                      OdDbTrace::cast(object).get() || OdDbFace::cast(object).get() ||
                      OdDbSurface::cast(object).get() ||
                      (OdDbCurve::cast(object).get() && !OdDbLeader::cast(object).get());
  const bool mesh = OdDbSubDMesh::cast(object).get() != nullptr;
  object->close();
  if (usable)
    return RTNORM;
  if (mesh && !jwutads::isCalledLispOrArx()) {
    OdArray<OdDbObjectId> meshes, solids, surfaces;
    meshes.append(id);
    if (confirmMeshConversion(meshes, solids, surfaces) && (!surfaces.isEmpty() || !solids.isEmpty())) {
      id = !surfaces.isEmpty() ? surfaces[0] : solids[0];
      return RTNORM;
    }
  }
  return RTNONE;
}

int CKvImprintCmd::validate(const OdDbObjectId& target, const OdDbObjectId& object) {
  if (target == object) {
    imprintSayPrompt(kSameObject);
    return RTNONE;
  }
  OdDbObject* targetObject = nullptr;
  OdDbObject* imprinted = nullptr;
  if (oddbOpenObject(targetObject, target, OdDb::kForRead) != eOk || !targetObject)
    return RTERROR;
  if (oddbOpenObject(imprinted, object, OdDb::kForRead) != eOk || !imprinted) {
    targetObject->close();
    return RTERROR;
  }
  int status = RTERROR;
  const OdDbEntity* entity = OdDbEntity::cast(imprinted).get();
  if (OdDb3dSolid* solid = OdDb3dSolid::cast(targetObject).get()) {
    // A trial on a copy: the target itself stays as it is.
    OdDb3dSolidPtr trial = OdDb3dSolid::cast(solid->clone());
    const OdResult result = trial.isNull() ? eNullObjectPointer : trial->imprintEntity(entity);
    if (result == eGeneralModelingFailure) {
      imprintSayPrompt(kMustMeetSolid);
      status = RTNONE;
    } else {
      status = result == eOk ? RTNORM : RTERROR;
    }
  } else if (OdDbSurface* surface = OdDbSurface::cast(targetObject).get()) {
    OdDbSurfacePtr trial = OdDbSurface::cast(surface->clone());
    const OdResult result = trial.isNull() ? eNullObjectPointer : trial->imprintEntity(entity);
    if (result == eGeneralModelingFailure) {
      imprintSayPrompt(kMustMeetSurface);
      status = RTNONE;
    } else {
      status = result == eOk ? RTNORM : RTERROR;
    }
  }
  imprinted->close();
  targetObject->close();
  return status;
}

int CKvImprintCmd::askDeleteSource(bool& erase) {
  for (;;) {
    ResText format(kDeleteSource.id, kDeleteSource.builtIn);
    OdString prompt;
    prompt.format(OdString(format.load()).c_str(), m_deleteSource ? L"Y" : L"N");
    wchar_t answer[256] = {};
    const int status = kvedGetString(0, prompt.c_str(), answer, 256);
    if (status != RTNORM)
      return status;
    const std::wstring typed = asShownChoice(prompt.c_str(), answer);
    if (typed.empty()) {
      erase = m_deleteSource;
      return RTNORM;
    }
    if (beginsWord(typed, L"Yes") || (typed.size() > 1 && beginsWord(typed, L"_Yes"))) {
      erase = m_deleteSource = true;
      return RTNORM;
    }
    if (beginsWord(typed, L"No") || (typed.size() > 1 && beginsWord(typed, L"_No"))) {
      erase = m_deleteSource = false;
      return RTNORM;
    }
    imprintSay(kYesOrNo);
    kvedTerminalLsp(0);
  }
}

int CKvImprintCmd::imprintLoop(const OdDbObjectId& target) {
  AdsName targetName = {0, 0};
  if (oddbGetAdsName(targetName, target) != eOk)
    return RTERROR;
  for (;;) {
    int status = kvedRedraw(targetName, 3);
    if (status != RTNORM)
      return status;
    OdDbObjectId object;
    for (;;) {
      kvedInitGet(0, nullptr);
      AdsName name = {0, 0};
      double pick[3] = {0, 0, 0};
      ResText prompt(kImprintObject.id, kImprintObject.builtIn);
      status = kvedEntSel(prompt.load(), name, pick);
      if (missedPick(status))
        continue;
      if (status != RTNORM) {
        // Enter and Escape both finish the imprinting: SOLIDEDIT's Body
        // prompt comes back after them.
        kvedRedraw(targetName, 4);
        return RTNORM;
      }
      if (lockedOrOutside(name))
        continue;
      if (oddbGetObjectId(object, name) != eOk) {
        kvedRedraw(targetName, 4);
        return RTNORM;
      }
      const int kind = classify(object);
      if (kind == RTERROR) {
        kvedRedraw(targetName, 4);
        return RTERROR;
      }
      if (kind == RTNORM)
        break;
      imprintSayPrompt(kNotImprintable);
    }
    status = validate(target, object);
    if (status == RTNONE)
      continue;
    if (status != RTNORM) {
      kvedRedraw(targetName, 4);
      return status;
    }
    bool erase = false;
    status = askDeleteSource(erase);
    if (status != RTNORM) {
      kvedRedraw(targetName, 4);
      return status;
    }
    OdDbObject* targetObject = nullptr;
    OdDbObject* imprinted = nullptr;
    if (oddbOpenObject(targetObject, target, OdDb::kForWrite) != eOk || !targetObject) {
      kvedRedraw(targetName, 4);
      return RTERROR;
    }
    if (oddbOpenObject(imprinted, object, OdDb::kForRead) != eOk || !imprinted) {
      targetObject->close();
      kvedRedraw(targetName, 4);
      return RTERROR;
    }
    const OdDbEntity* source = OdDbEntity::cast(imprinted).get();
    OdResult result = eNotApplicable;
    if (OdDb3dSolid* solid = OdDb3dSolid::cast(targetObject).get())
      result = solid->imprintEntity(source);
    else if (OdDbSurface* surface = OdDbSurface::cast(targetObject).get())
      result = surface->imprintEntity(source);
    imprinted->close();
    targetObject->close();
    if (result != eOk) {
      kvedRedraw(targetName, 4);
      return RTERROR;
    }
    ++m_imprintsMade;
    if (erase && object.isValid()) {
      OdDbObject* source = nullptr;
      if (oddbOpenObject(source, object, OdDb::kForWrite) == eOk && source) {
        source->erase();
        source->close();
      }
    }
  }
}
