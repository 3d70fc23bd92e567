// The Face level's options after the faces are picked: each collects its
// input, sets the editor's undo mark just before the change, and answers
// a status that says whether the level goes on.
#include <sculptor/solidedit/SolidFaceEdit.h>

#include <sculptor/profiles/AngleToString.h>
#include <sculptor/solidedit/RotationInput.h>
#include <sculptor/solidedit/SolidEditTexts.h>

#include <kitbase/utils/PostToDb.h>
#include <moduleframe/ResText.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/StatusCodes.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/GeAngle.h>
#include <drawing/GeTol.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace solidedittext;

// Shared by move and rotate. The solid is closed before the result is looked at, so a refused edit
// is undone with the solid closed. The rotation flag only selects how the refusal is reported.
int CJwSolidFaceEdit::transform(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces,
                                const OdGeMatrix3d& xform, bool rotation) {
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid)
    return RTERROR;
  setUndoMark();
  const OdResult result = solid->transformFaces(faces, xform);
  solid->close();
  if (result == eOk)
    return afterEditCheck();
  if (rotation) {
    dropRefusedEdit();
    print(kUnchanged.id, kUnchanged.builtIn);
  } else {
    refuseEdit();
  }
  // Not RTNORM, so endEdit restores the history flag, and not RTCAN, so the Face level carries on.
  return -5003;
}

int CJwSolidFaceEdit::move(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces) {
  OdGeVector3d displacement;
  const int status = askDisplacement(displacement);
  if (status != RTNORM)
    return status;
  // Checked before the solid is opened, so a move by nothing leaves no undo mark.
  if (displacement.isZeroLength(OdGeContext::gTol)) {
    print(kZeroDisplacement.id, kZeroDisplacement.builtIn);
    return -5003;
  }
  return transform(solidId, faces, OdGeMatrix3d::translation(displacement), false);
}

int CJwSolidFaceEdit::rotate(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces) {
  OdGeVector3d axis;
  OdGePoint3d origin, basePoint;
  int status = solidedit::askRotationAxis(axis, origin, basePoint);
  if (status != RTNORM)
    return status;
  // The base point comes back in WCS but the angle prompt works in UCS, so it is converted in
  // between. The rotation itself uses origin and axis unconverted.
  const double world[3] = {basePoint.x, basePoint.y, basePoint.z};
  double ucs[3] = {0, 0, 0};
  if (!kvdbWcs2Ucs(world, ucs, false))
    return RTNONE;
  double angle = 0.0;
  status = solidedit::askRotationAngle(OdGePoint3d(ucs[0], ucs[1], ucs[2]), angle);
  if (status != RTNORM)
    return status;
  // The length test also protects the call of normal() below, which needs an axis that has a
  // direction.
  if (std::fabs(angle) < 1e-9 || axis.length() < 1e-9) {
    print(kZeroRotation.id, kZeroRotation.builtIn);
    return -5003;
  }
  return transform(solidId, faces, OdGeMatrix3d::rotation(angle, axis.normal(), origin), true);
}

int CJwSolidFaceEdit::offset(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces) {
  OdGePoint3d low, high;
  CJwThrDimenComnFun::getBoundBox(solidId, low, high);
  const double largest = std::max({high.x - low.x, high.y - low.y, high.z - low.z});
  // The lower limit is minus half the longest side of the bounding box. A box of 10 by 4 by 2
  // gives -5, so -4 is accepted while -5 and -6 are refused; positive distances have no upper
  // limit.
  const double limit = -0.5 * largest;
  double distance = 0.0;
  for (;;) {
    // Set again on every pass, because the setting holds only for the next input call.
    kvedInitGet(3, nullptr);
    ResText prompt(kOffsetDistance.id, kOffsetDistance.builtIn);
    const int status = kvedGetDist(nullptr, prompt.load(), &distance);
    if (status != RTNORM)
      return status;
    // The prompt already refuses an exact zero; this catches values too close to it, such as
    // 0.0000001.
    if (std::fabs(distance) < 1e-6) {
      print(kZeroOffset.id, kZeroOffset.builtIn);
      continue;
    }
    // Written as a negation so that a value that does not compare at all is refused too.
    if (!(distance > limit + 1e-20)) {
      ResText format(kOffsetLimit.id, kOffsetLimit.builtIn);
      kvutPrintf(format.load(), limit);
      continue;
    }
    break;
  }
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid)
    return RTERROR;
  setUndoMark();
  const OdResult result = solid->offsetFaces(faces, distance);
  solid->close();
  if (result == eOk)
    return afterEditCheck();
  refuseEdit();
  return -5003;
}

// Takes two points for the taper axis and then an angle. Points are collected in UCS and converted
// only when both are known, since the second prompt draws from the first point in UCS.
int CJwSolidFaceEdit::taper(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces) {
  kvedInitGet(1, nullptr);
  double base[3] = {0, 0, 0};
  ResText basePrompt(kTaperBase.id, kTaperBase.builtIn);
  int status = kvedGetPoint(nullptr, basePrompt.load(), base);
  if (status != RTNORM)
    return status;
  double second[3] = {0, 0, 0};
  for (;;) {
    kvedInitGet(1, nullptr);
    ResText prompt(kTaperAxisPoint.id, kTaperAxisPoint.builtIn);
    status = kvedGetPoint(base, prompt.load(), second);
    if (status != RTNORM)
      return status;
    const OdGeVector3d along(second[0] - base[0], second[1] - base[1], second[2] - base[2]);
    // Two equal points give no direction, so only the second one is asked for again, without a
    // message.
    if (!along.isZeroLength(OdGeContext::gTol))
      break;
  }
  double baseWorld[3], secondWorld[3];
  if (!kvdbUcs2Wcs(base, baseWorld, false) || !kvdbUcs2Wcs(second, secondWorld, false))
    return RTERROR;
  double angle = 0.0;
  for (;;) {
    // Enter comes back here, to be answered with the editor's own message.
    kvedInitGet(0, nullptr);
    ResText prompt(kTaperAngle.id, kTaperAngle.builtIn);
    status = kvedGetRawAngle(nullptr, prompt.load(), &angle);
    if (status == RTNONE) {
      print(kNeedAngle.id, kNeedAngle.builtIn);
      continue;
    }
    if (status != RTNORM)
      return status;
    // Both ends and zero are excluded: 30 degrees, about 0.5236 radians, is accepted, while 0 and
    // 90 degrees print the range and ask again.
    if (angle > -kHalfPi && angle < kHalfPi && angle != 0.0)
      break;
    wchar_t limit[256] = {};
    angleToString(-1, kHalfPi, limit);
    ResText format(kTaperRange.id, kTaperRange.builtIn);
    kvutPrintf(format.load(), limit, limit);
  }
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid)
    return RTERROR;
  setUndoMark();
  const OdGePoint3d from(baseWorld[0], baseWorld[1], baseWorld[2]);
  const OdGePoint3d to(secondWorld[0], secondWorld[1], secondWorld[2]);
  // The axis is passed as a start point and the vector to the second point, both in WCS and not
  // scaled to unit length.
  const OdResult result = solid->taperFaces(faces, from, to - from, angle);
  solid->close();
  if (result == eOk)
    return afterEditCheck();
  refuseEdit();
  return RTNONE;
}

// Needs no further input, so the edit follows directly on the picking of the faces.
int CJwSolidFaceEdit::remove(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces) {
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid)
    return RTERROR;
  setUndoMark();
  const OdResult result = solid->removeFaces(faces);
  solid->close();
  if (result == eOk)
    return afterEditCheck();
  refuseEdit();
  return RTERROR;
}

int CJwSolidFaceEdit::copy(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces) {
  OdGeVector3d displacement;
  const int status = askDisplacement(displacement);
  if (status != RTNORM)
    return status;
  // A zero displacement is not refused as it is in move; the copies then lie exactly on the picked
  // faces.
  const OdGeMatrix3d move = OdGeMatrix3d::translation(displacement);
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid)
    return RTERROR;
  // One mark covers all the copies, so a single Undo removes them together.
  setUndoMark();
  bool complete = true;
  for (const OdDbSubentId* face : faces) {
    OdDbEntityPtr copy;
    // Evaluated from left to right, so the copy is moved only when it exists, and it is posted to
    // the drawing only after that.
    if (solid->copyFace(face, copy) != eOk || copy.isNull() || copy->transformBy(move) != eOk) {
      complete = false;
      break;
    }
    // The smart pointer ends the adding open.
    OdDbEntity* posted = copy.get();
    if (!jwutads::postToDb(posted, nullptr, nullptr, false).isValid()) {
      complete = false;
      break;
    }
  }
  solid->close();
  if (complete)
    return RTNORM;
  // Takes back the copies posted before the failure: if the third of three faces fails, the first
  // two disappear again. The solid is closed by then.
  undoLastEdit(true);
  return RTERROR;
}

int CJwSolidFaceEdit::color(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces) {
  OdCmColor chosen;
  // The colour is asked for while the solid is closed, so a cancelled choice leaves neither an
  // open object nor a mark.
  const int status = askColor(chosen);
  if (status != RTNORM)
    return status;
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid)
    return RTERROR;
  setUndoMark();
  // A face that refuses the colour is reported and the others still get theirs; the edit counts as
  // done either way, and one Undo covers it.
  for (const OdDbSubentId* face : faces) {
    if (solid->setSubentColor(*face, chosen) != eOk)
      kvutPrintf(L"\nerror!");
  }
  solid->close();
  return RTNORM;
}

namespace {

// The material of that name in the current drawing's material dictionary.
OdDbObjectId materialNamed(const std::wstring& name) {
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  OdDbDatabase* database = document ? document->database() : nullptr;
  if (!database)
    return OdDbObjectId();
  OdDbDictionaryPtr named = OdDbDictionary::cast(database->getNamedObjectsDictionaryId().openObject().get());
  if (named.isNull())
    return OdDbObjectId();
  OdDbDictionaryPtr materials = OdDbDictionary::cast(named->getAt(L"ACAD_MATERIAL").openObject().get());
  if (materials.isNull())
    return OdDbObjectId();
  // Walks through the entries to compare names without regard to case. A null id stands for a
  // missing drawing or dictionary as well as for an unknown name.
  for (OdDbDictionaryIteratorPtr it = materials->newIterator(); !it->done(); it->next()) {
    if (OdString(it->name()).iCompare(name.c_str()) == 0)
      return it->objectId();
  }
  return OdDbObjectId();
}

// Removes blanks and tabs at both ends but keeps those inside, so a name of two words survives.
// Text made only of blanks becomes empty, which the caller takes as ByLayer.
std::wstring trimmedText(const wchar_t* text) {
  std::wstring result(text);
  const size_t first = result.find_first_not_of(L" \t");
  if (first == std::wstring::npos)
    return std::wstring();
  return result.substr(first, result.find_last_not_of(L" \t") - first + 1);
}

}  // namespace

int CJwSolidFaceEdit::material(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces) {
  OdDbObjectId materialId;
  for (;;) {
    kvedInitGet(0, nullptr);
    wchar_t typed[257] = {};
    ResText prompt(kMaterialName.id, kMaterialName.builtIn);
    // The 1 lets blanks be part of the answer, so material names may contain them; only Enter ends
    // the input.
    const int status = kvedGetString(1, prompt.load(), typed, 257);
    if (status != RTNORM)
      return status;
    std::wstring name = trimmedText(typed);
    if (name.empty())
      name = L"ByLayer";
    // Names with these characters are refused before the lookup, with a message of their own.
    if (name.find_first_of(L"\\<>/?\":;*|,=`") != std::wstring::npos) {
      print(kBadMaterialName.id, kBadMaterialName.builtIn);
      continue;
    }
    ResText global(kGlobalWord.id, kGlobalWord.builtIn);
    // Only the lookup uses the translated word; name keeps what was typed for the message below.
    const std::wstring lookedUp = OdString(name.c_str()).iCompare(global.load()) == 0 ? L"global" : name;
    materialId = materialNamed(lookedUp);
    // The loop ends only with a material that exists or with a prompt status other than RTNORM, so
    // the id is valid from here on.
    if (!materialId.isNull())
      break;
    ResText format(kMaterialNotFound.id, kMaterialNotFound.builtIn);
    kvutPrintf(format.load(), name.c_str());
  }
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid)
    return RTERROR;
  setUndoMark();
  // Works like color: a failing face is reported, the rest go on, and the one mark set above
  // covers them all.
  for (const OdDbSubentId* face : faces) {
    if (solid->setSubentMaterial(*face, materialId) != eOk)
      kvutPrintf(L"\nerror!");
  }
  solid->close();
  return RTNORM;
}
