/*
 * Runs a keyword prompt in a loop and turns each editing word into a pointer to the method that
 * does the work. A common wrapper picks the solid, switches its history recording off, closes it
 * and calls that method with the solid's id. The method's status decides what follows: RTNORM
 * keeps the history off, another status puts the flag back, and RTCAN also ends the level. Methods
 * that change the solid set an undo mark first and take the refused edit back through the base
 * class when nothing came of it.
 */
#include <sculptor/solidedit/SolidBodyEdit.h>

#include <sculptor/section/MeshConversion.h>
#include <sculptor/solidedit/ImprintCommand.h>
#include <sculptor/solidedit/SolidEditTexts.h>

#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/EntitySelect.h>
#include <host/SolidSubentitySelector.h>
#include <host/StatusCodes.h>
#include <host/TemporaryGraphics.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbSubDMesh.h>

#include <cwctype>
#include <string>

RX_DEFINE_COMMAND_DESC(CJwSolidBodyEdit)

using namespace solidedittext;

namespace {

// Whole words are compared without regard to case: "clean" matches "cLean", but "cl" does not, as
// one string ends before the other.
bool sameBodyOption(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::towlower(*a) != std::towlower(*b))
      return false;
  }
  return *a == *b;
}

}  // namespace

int CJwSolidBodyEdit::execute() {
  for (;;) {
    ResText keywords(kBodyKeywords.id, kBodyKeywords.builtIn);
    kvedInitGet(0, keywords.loadKeyword());
    wchar_t word[132] = {};
    ResText prompt(kBodyPrompt.id, kBodyPrompt.builtIn);
    const int status = kvedGetKword(prompt.load(), word, 132);
    if (status == RTNONE)
      return RTNONE;
    if (status != RTNORM) {
      if (status == RTCAN)
        return RTCAN;
      continue;
    }
    // Stays null for Undo, which is done on the spot, and for a word not listed, so that no solid
    // is asked for.
    Option option = nullptr;
    if (sameBodyOption(word, L"Imprint"))
      option = &CJwSolidBodyEdit::imprint;
    else if (sameBodyOption(word, L"cLean"))
      option = &CJwSolidBodyEdit::clean;
    else if (sameBodyOption(word, L"seParate"))
      option = &CJwSolidBodyEdit::separate;
    else if (sameBodyOption(word, L"Shell"))
      option = &CJwSolidBodyEdit::shell;
    else if (sameBodyOption(word, L"Check"))
      option = &CJwSolidBodyEdit::check;
    else if (sameBodyOption(word, L"Undo"))
      undoLastEdit(true);
    else if (sameBodyOption(word, L"eXit"))
      return RTNONE;
    // A cancel inside an option ends the whole level; after a failure or a refusal the user is
    // back at the body prompt.
    if (option && runOption(option) == RTCAN)
      return RTCAN;
  }
}

// Wraps an option in the steps common to them: pick, history off, run, history back if the option
// did not succeed, redraw. An option must therefore return RTNORM only when its work stands.
int CJwSolidBodyEdit::runOption(Option option) {
  OdDbObjectId solidId;
  int status = selectSolid(solidId);
  if (status != RTNORM)
    return status;
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid)
    return RTERROR;
  const bool history = solid->recordHistory();
  solid->setRecordHistory(false);
  // Closed before the option runs, because the options open the solid again by its id.
  solid->close();
  status = (this->*option)(solidId);
  // A shelling that is refused returns RTNONE, for instance, and a solid that recorded its history
  // before does so again.
  if (status != RTNORM) {
    solid = openSolidForEdit(solidId);
    if (!solid)
      return RTERROR;
    solid->setRecordHistory(history);
    solid->close();
  }
  AdsName name = {0, 0};
  if (oddbGetAdsName(name, solidId) == eOk)
    kvedRedraw(name, 4);
  return status;
}

// Repeats until a solid is found or the user gives up. A mesh is accepted too, once converted, and
// the id handed back is then that of the new solid.
int CJwSolidBodyEdit::selectSolid(OdDbObjectId& solidId) {
  for (;;) {
    kvedInitGet(0, nullptr);
    // Cleared on each pass, so that no name from an earlier pick is left when the next one fails.
    AdsName name = {0, 0};
    double pick[3] = {0, 0, 0};
    ResText prompt(kSelectSolid.id, kSelectSolid.builtIn);
    int status = kvedEntSel(prompt.load(), name, pick);
    if (status == RTCAN)
      return RTCAN;
    if (status == RTERROR) {
      short errorNumber = 0;
      jwutads::getVar(L"ERRNO", errorNumber, true);
      // ERRNO 7 asks again, 52 counts as a cancel.
      if (errorNumber == 7)
        continue;
      if (errorNumber == 52)
        return RTCAN;
    } else if (status != RTNORM) {
      // Enter at the solid prompt ends the level as cancel does.
      return status == RTNONE ? RTCAN : status;
    }
    OdDbObjectId id;
    if (oddbGetObjectId(id, name) != eOk)
      return RTERROR;
    if (id.isNull() || !CJwThrDimenComnFun::isObjectCouldGetInfo(id))
      continue;
    OdDbObject* object = nullptr;
    if (oddbOpenObject(object, id, OdDb::kForRead) != eOk || !object)
      return RTERROR;
    const bool solid = OdDb3dSolid::cast(object).get() != nullptr;
    const bool mesh = OdDbSubDMesh::cast(object).get() != nullptr;
    // Closed before the mesh question, since the conversion works on the same object; the two
    // flags hold all that is still needed.
    object->close();
    if (mesh) {
      OdArray<OdDbObjectId> meshes, solids, surfaces;
      meshes.append(id);
      // A declined conversion gives RTNONE rather than RTCAN, so the user returns to the body
      // prompt and stays in the level.
      if (!confirmMeshConversion(meshes, solids, surfaces))
        return RTNONE;
      // One mesh was handed in, and the first solid made from it is edited. If the conversion made
      // no solid, the pick starts over.
      if (!solids.isEmpty()) {
        solidId = solids[0];
        return RTNORM;
      }
      continue;
    }
    if (solid) {
      solidId = id;
      return RTNORM;
    }
    print(kMustBeSolid.id, kMustBeSolid.builtIn);
  }
}

int CJwSolidBodyEdit::imprint(const OdDbObjectId& solidId) {
  // Before any prompt: one Undo takes back every imprint of this option.
  setUndoMark();
  CKvImprintCmd imprinter;
  const int status = imprinter.imprintLoop(solidId);
  // The count decides, not the status: a loop that made imprints and was then cancelled keeps its
  // undo mark.
  if (imprinter.imprintsMade() > 0)
    return status;
  // Nothing imprinted: no step to undo, and the solid keeps its history
  // flag as a refused option leaves it.
  dropRefusedEdit();
  // RTNORM would tell runOption that the solid was changed and keep it from putting the history
  // flag back.
  return status == RTNORM ? RTNONE : status;
}

int CJwSolidBodyEdit::clean(const OdDbObjectId& solidId) {
  setUndoMark();
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid) {
    // The mark was set before the opening, so it has to be dropped again when the opening fails.
    dropRefusedEdit();
    return RTERROR;
  }
  const OdResult result = solid->cleanBody();
  // The solid is closed before refuseEdit is called, here and in the other options that use it.
  solid->close();
  if (result == eOk)
    return RTNORM;
  refuseEdit();
  return RTERROR;
}

// The mark follows the opening here, so a solid that cannot be opened leaves no mark to drop.
int CJwSolidBodyEdit::separate(const OdDbObjectId& solidId) {
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid)
    return RTERROR;
  setUndoMark();
  OdArray<OdDb3dSolidPtr> lumps;
  if (solid->separateBody(lumps) != eOk) {
    solid->close();
    refuseEdit();
    return RTNONE;
  }
  // Success with an empty array means that there was nothing to split off: the body is a single
  // lump.
  if (lumps.isEmpty()) {
    solid->close();
    dropRefusedEdit();
    print(kOneLump.id, kOneLump.builtIn);
    return RTNONE;
  }
  for (OdDb3dSolidPtr& lump : lumps) {
    // The smart pointer ends the adding open.
    OdDbEntity* entity = lump.get();
    jwutads::postToDb(entity, nullptr, nullptr, false);
  }
  solid->close();
  return RTNORM;
}

// Asks for faces until they belong to the chosen solid, then for the distance, and only then
// edits. The solid stays open from the pick to the end, so each way out has to take the highlight
// off and close it.
int CJwSolidBodyEdit::shell(const OdDbObjectId& chosen) {
  // The host's graphics system marks no faces of its own: the faces to
  // take away are the ones the user picks.
  SolidFaceList picked;
  OdDb3dSolid* solid = nullptr;
  for (;;) {
    kvutPrintf(L"\n");
    // Set anew on each pass, as the selection can hand back the id of another solid, which is then
    // the one opened below.
    OdDbObjectId solidId = chosen;
    const int result = kvedSelectFaces(solidId, picked.ids);
    solid = openSolidForEdit(solidId);
    if (!solid)
      return RTERROR;
    // Result 2 ends the level as a cancel, 3 only leaves the option.
    if (result == 2 || result == 3) {
      solid->unhighlight();
      solid->close();
      return result == 2 ? RTCAN : RTNONE;
    }
    if (result == 0)
      highlightFaces(solid, picked.ids);
    // Leaves the loop with the solid open and its faces marked; the code below relies on both.
    if (solidId == chosen)
      break;
    print(kOnOriginalSolid.id, kOnOriginalSolid.builtIn);
    unhighlightFaces(solid, picked.ids);
    solid->close();
    picked.clear();
  }
  kvedInitGet(3, nullptr);
  double distance = 0.0;
  ResText prompt(kShellDistance.id, kShellDistance.builtIn);
  const int status = kvedGetDist(nullptr, prompt.load(), &distance);
  if (status != RTNORM) {
    unhighlightFaces(solid, picked.ids);
    solid->unhighlight();
    solid->close();
    return status;
  }
  // Set after the last prompt, so a cancel at the distance leaves no step to undo.
  setUndoMark();
  // The marks come off before shelling, while the picked ids still match the faces of the body.
  unhighlightFaces(solid, picked.ids);
  // The distance goes in negated: 2 typed becomes -2.
  const OdResult result = solid->shellBody(picked.ids, -distance);
  if (result == eOk)
    afterEditCheck();
  solid->unhighlight();
  solid->close();
  if (result == eOk)
    return RTNORM;
  refuseEdit();
  return RTNONE;
}

// Sets no undo mark, since it only prints a verdict: eOk from checkBody counts as valid, another
// result as not valid.
int CJwSolidBodyEdit::check(const OdDbObjectId& solidId) {
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid)
    return RTERROR;
  const bool invalid = solid->checkBody() != eOk;
  solid->close();
  if (invalid)
    print(kNotValid.id, kNotValid.builtIn);
  else
    print(kValid.id, kValid.builtIn);
  return RTNORM;
}
