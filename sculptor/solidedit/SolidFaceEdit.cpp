/*
 * Runs the Face level: asks for an option, lets the user pick faces of one solid and calls the
 * option's method on them. runOption wraps each method in beginEdit and endEdit and passes its
 * status on. Only RTCAN ends the level, and through the level loop the command; other failures
 * lead back to the option prompt. Extrusion by a height or along a path is done here, including
 * the choice of the path curve.
 */
#include <sculptor/solidedit/SolidFaceEdit.h>
#include <sculptor/frame/CommandFailure.h>

#include <sculptor/solidedit/SolidEditTexts.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/NumberTexts.h>
#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SimplePrompts.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/NumberText.h>
#include <host/Selection.h>
#include <host/SolidSubentitySelector.h>
#include <host/StatusCodes.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbCurve.h>
#include <drawing/DbLeader.h>
#include <drawing/DbRay.h>
#include <drawing/DbXline.h>
#include <drawing/GeAngle.h>

#include <cmath>
#include <cstdio>
#include <cwctype>

RX_DEFINE_COMMAND_DESC(CJwSolidFaceEdit)

using namespace solidedittext;

namespace {

// The last accepted taper angle is kept under this name, in radians, and offered as the default
// next time.
constexpr const wchar_t* kTaperKey = L"EXTRUDE_Taper";

// Registers the key before every read and write, so neither depends on the other having run first.
// Callers must expect null, in which case the default angle is 0.
KvGlobalVarManager* rememberedTaper() {
  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  if (values)
    values->reg(1, kTaperKey);
  return values;
}

bool sameFaceOption(const std::wstring& a, const wchar_t* b) {
  // Equal lengths are required first, which also keeps the index within b in the loop below.
  if (a.size() != std::wcslen(b))
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::towlower(a[i]) != std::towlower(b[i]))
      return false;
  }
  return true;
}

}  // namespace

int CJwSolidFaceEdit::execute() {
  for (;;) {
    ResText keywords(kFaceKeywords.id, kFaceKeywords.builtIn);
    kvedInitGet(0, keywords.loadKeyword());
    wchar_t word[132] = {};
    ResText prompt(kFacePrompt.id, kFacePrompt.builtIn);
    const int status = kvedGetKword(prompt.load(), word, 132);
    if (status == RTNONE)
      return RTNONE;
    if (status == RTCAN)
      return RTCAN;
    if (status != RTNORM)
      continue;
    const std::wstring option(word);
    if (sameFaceOption(option, L"Undo")) {
      undoLastEdit(true);
      continue;
    }
    // Leaves with RTNONE, so the level prompt comes back rather than the command ending.
    if (sameFaceOption(option, L"eXit"))
      return RTNONE;
    if (runOption(option) == RTCAN)
      return RTCAN;
  }
}

int CJwSolidFaceEdit::runOption(const std::wstring& option) {
  using Option = int (CJwSolidFaceEdit::*)(const OdDbObjectId&, const OdArray<OdDbSubentId*>&);
  struct Entry {
    const wchar_t* word;
    Option run;
  };
  // Undo and eXit are missing because execute handles them before any faces are picked. A new
  // option needs its word here and in kFaceKeywords.
  static const Entry kOptions[] = {
      {L"Extrude", &CJwSolidFaceEdit::extrude}, {L"Move", &CJwSolidFaceEdit::move},
      {L"Rotate", &CJwSolidFaceEdit::rotate},   {L"Offset", &CJwSolidFaceEdit::offset},
      {L"Taper", &CJwSolidFaceEdit::taper},     {L"Delete", &CJwSolidFaceEdit::remove},
      {L"Copy", &CJwSolidFaceEdit::copy},       {L"coLor", &CJwSolidFaceEdit::color},
      {L"mAterial", &CJwSolidFaceEdit::material}};
  const Entry* chosen = nullptr;
  for (const Entry& entry : kOptions) {
    if (sameFaceOption(option, entry.word))
      chosen = &entry;
  }
  if (!chosen)
    return RTNORM;
  KvEdSolidSubentitySelector selector;
  SolidFaceList faces;
  OdDbObjectId solidId;
  const int picked = selector.selectFaces(solidId, faces.ids);
  // A pick result of 2 ends the level as cancelled, while 3 or an empty pick only returns to the
  // prompt. All three leave before beginEdit, so there is nothing to restore.
  if (picked == 2)
    return RTCAN;
  if (picked == 3 || solidId.isNull() || faces.ids.isEmpty())
    return RTNORM;
  beginEdit(solidId, faces.ids);
  const int status = (this->*chosen->run)(solidId, faces.ids);
  // Runs whatever the option answered, since the highlighting and the history flag depend on it.
  // It also empties the face list, so faces must not be used afterwards.
  endEdit(solidId, faces, status);
  return status;
}

int CJwSolidFaceEdit::extrude(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces) {
  ResText pathWord(kPathKeywords.id, kPathKeywords.builtIn);
  // Bits 1 and 2 refuse Enter and zero; a negative height is still accepted.
  kvedInitGet(3, pathWord.loadKeyword());
  double height = 0.0;
  ResText heightPrompt(kExtrudeHeight.id, kExtrudeHeight.builtIn);
  int status = kvedGetDist(nullptr, heightPrompt.load(), &height);
  if (status == RTCAN)
    return RTCAN;
  if (status == RTKWORD)
    return extrudeAlongPath(solidId, faces);
  if (status != RTNORM)
    return status;

  double remembered = 0.0;
  if (KvGlobalVarManager* values = rememberedTaper())
    values->get(kTaperKey, remembered);
  wchar_t defaultText[256] = {};
  // When the angle cannot be formatted, the stored number is shown as it is, in radians.
  if (!jwutads::FormatAngle(remembered, defaultText, 256))
    std::swprintf(defaultText, 256, L"%g", remembered);
  ResText taperFormat(kExtrudeTaper.id, kExtrudeTaper.builtIn);
  OdString taperPrompt;
  taperPrompt.format(OdString(taperFormat.load()).c_str(), defaultText);
  double taper = 0.0;
  for (;;) {
    status = jwutads::getAngle(taperPrompt.c_str(), taper);
    if (status == RTNONE) {
      // Enter takes the remembered angle without the range check below, as it was checked before
      // it was stored, or is 0.
      taper = remembered;
      break;
    }
    if (status != RTNORM)
      return status;
    double limit = 0.0;
    // If the conversion fails, the limit is worked out directly: 89.99995 degrees is about
    // 1.5707955 radians. An angle of 89.9999 degrees then passes, while 90 is refused and asked
    // for again.
    if (kvdbAngToF(L"89.99995", -1, &limit) != RTNORM)
      limit = 89.99995 * kPi / 180.0;
    if (taper > -kHalfPi && taper < kHalfPi && std::fabs(taper) < limit)
      break;
    print(kTaperOutOfRange.id, kTaperOutOfRange.builtIn);
  }
  // Stored before the edit is tried, so the angle becomes the next default even if the extrusion
  // is then refused.
  if (KvGlobalVarManager* values = rememberedTaper())
    values->set(kTaperKey, taper);

  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid)
    return RTERROR;
  // The mark comes after the open, so a solid that cannot be opened leaves no mark behind. It must
  // come before the change, as undo goes back to this point.
  setUndoMark();
  const OdResult result = solid->extrudeFaces(faces, height, taper);
  solid->close();
  if (result == eOk)
    return afterEditCheck();
  dropRefusedEdit();
  print(kCannotExtrude.id, kCannotExtrude.builtIn);
  sculptortext::noteCommandFailed(sculptortext::kSolidEditFailed, L"SOLIDEDIT");
  // RTCAN makes execute leave the Face level too, unlike a refused extrusion along a path, which
  // answers RTNONE and goes on.
  return RTCAN;
}

// selectPath hands over the curve open for read, so every way out from here on has to close it.
int CJwSolidFaceEdit::extrudeAlongPath(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces) {
  OdDbCurve* path = nullptr;
  if (selectPath(path) != RTNORM)
    return RTCAN;
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid) {
    path->close();
    return RTERROR;
  }
  setUndoMark();
  const OdResult result = solid->extrudeFacesAlongPath(faces, path);
  solid->close();
  path->close();
  if (result == eOk)
    return afterEditCheck();
  refuseEdit();
  return RTNONE;
}

// On RTNORM path is open and belongs to the caller; on any other status it is null. The user is
// asked again as long as each selected object was skipped, for instance for lying on a locked
// layer.
int CJwSolidFaceEdit::selectPath(OdDbCurve*& path) {
  path = nullptr;
  for (;;) {
    ResText promptText(kSelectPath.id, kSelectPath.builtIn);
    const wchar_t* prompts[2] = {promptText.load(), promptText.load()};
    AdsName set = {0, 0};
    const int status = kvedSSGet(L"_:S:$:U", prompts, nullptr, nullptr, set);
    if (status == RTERROR) {
      print(kNoPath.id, kNoPath.builtIn);
      return RTERROR;
    }
    if (status != RTNORM)
      return status;
    long length = 0;
    kvedSSLength(set, &length);
    int outcome = RTNONE;
    bool decided = false;
    // Goes from the last member to the first and stops at the first object that settles the
    // outcome.
    for (long i = length - 1; i >= 0 && !decided; --i) {
      AdsName member = {0, 0};
      OdDbObjectId id;
      OdDbObject* object = nullptr;
      if (kvedSSName(set, i, member) != RTNORM || oddbGetObjectId(id, member) != eOk)
        continue;
      if (oddbOpenObject(object, id, OdDb::kForRead) != eOk || !object) {
        outcome = RTERROR;
        decided = true;
        break;
      }
      if (jwutads::isObjLocked(object, 1)) {
        print(kLockedLayer.id, kLockedLayer.builtIn);
        object->close();
        continue;
      }
      if (!jwutads::isObjInWorkset(object, 1)) {
        print(kNotInWorkset.id, kNotInWorkset.builtIn);
        object->close();
        continue;
      }
      OdDbCurve* curve = OdDbCurve::cast(object).get();
      decided = true;
      // Leaders, rays and construction lines are curves as well, so they have to be turned away
      // before the general curve test accepts them.
      if (OdDbLeader::cast(object).get() || OdDbRay::cast(object).get() || OdDbXline::cast(object).get()) {
        print(kInvalidPathType.id, kInvalidPathType.builtIn);
        print(kCannotExtrudeAlong.id, kCannotExtrudeAlong.builtIn);
        object->close();
        outcome = -5003;
      } else if (curve) {
        // The one branch that leaves the object open, because path points to it.
        path = curve;
        outcome = RTNORM;
      } else {
        object->close();
        print(kCannotExtrudeAlong.id, kCannotExtrudeAlong.builtIn);
        print(kNoPath.id, kNoPath.builtIn);
        outcome = RTCAN;
      }
    }
    // Each pass makes a new selection set, so it is freed before returning or asking again.
    kvedSSFree(set);
    if (decided)
      return outcome;
  }
}
