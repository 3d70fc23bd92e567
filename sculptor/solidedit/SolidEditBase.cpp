/*
 * Gives the SOLIDEDIT level editors their common steps around an edit. An option runs between
 * beginEdit, which lights the solid and switches its history recording off, and endEdit, which
 * decides by the option's status whether recording comes back. In between, the option asks for
 * input with askColor or askDisplacement, opens the solid with openSolidForEdit, sets an undo mark
 * and changes the solid. A success ends in afterEditCheck, a refusal in dropRefusedEdit or
 * refuseEdit, which take that mark back. The remembered history flag is a single member, so these
 * pairs cannot be nested.
 */
#include <sculptor/solidedit/SolidEditBase.h>
#include <sculptor/frame/CommandFailure.h>

#include <sculptor/solidedit/SolidEditTexts.h>

#include <kitbase/utils/ColorPrompt.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/PickerDialogs.h>
#include <host/StatusCodes.h>
#include <host/TemporaryGraphics.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>

#include <cwchar>
#include <string>

RX_DEFINE_COMMAND_DESC(CJwSolidEditBase)

using namespace solidedittext;

// Asked once, when the editor is created; askColor later chooses between command-line prompt and
// dialog by this value.
CJwSolidEditBase::CJwSolidEditBase() : m_calledByProgram(isCalledByCommand()) {}

CJwSolidEditBase::~CJwSolidEditBase() { delete[] m_keywordText; }

// Only the mode is kept, and a later failure overwrites it; clearAddFailedKind sets it back to 0
// before a new selection.
void CJwSolidEditBase::notifyWhenAddFailed(int, int selectionMode, KvEdSelectionSetService&,
                                           const OdArray<OdDbObjectId>&, resbuf*) {
  m_addFailedKind = selectionMode;
}

void CJwSolidEditBase::setKeywordText(const wchar_t* text) {
  delete[] m_keywordText;
  m_keywordText = nullptr;
  if (!text)
    return;
  const size_t length = std::wcslen(text);
  // One extra element, because the copy below takes the terminating null along with the text.
  m_keywordText = new wchar_t[length + 1];
  std::wmemcpy(m_keywordText, text, length + 1);
}

void CJwSolidEditBase::print(unsigned id, const wchar_t* builtIn) {
  ResText text(id, builtIn);
  // The text goes in as an argument, not as the format, so a percent sign in it is printed as it
  // is. Texts with placeholders have to be passed to kvutPrintf directly instead.
  kvutPrintf(L"%s", text.load());
}

// With two marks set, a call goes back one and says nothing, as one is left. With one mark left
// and announce true, it goes back and then reports that everything is undone.
void CJwSolidEditBase::undoLastEdit(bool announce) {
  if (numCommandUndoMarks() > 0) {
    undoBack();
    if (numCommandUndoMarks() > 0 || !announce)
      return;
  }
  print(kAllUndone.id, kAllUndone.builtIn);
}

// The mark goes first, while it is still the latest one; only then is the user told and the
// failure noted for the command.
void CJwSolidEditBase::refuseEdit() {
  dropRefusedEdit();
  print(kEditRefused.id, kEditRefused.builtIn);
  sculptortext::noteCommandFailed(sculptortext::kSolidEditFailed, L"SOLIDEDIT");
}

// A solid is returned still open for write, so the caller must close it on every path, and before
// any undo. Null means there is nothing to close.
OdDb3dSolid* CJwSolidEditBase::openSolidForEdit(const OdDbObjectId& id) {
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, id, OdDb::kForWrite) != eOk || !object)
    return nullptr;
  OdDb3dSolid* solid = OdDb3dSolid::cast(object).get();
  // The object was opened before its type was known, so one of another type has to be closed here
  // or it would stay open for write.
  if (!solid)
    object->close();
  return solid;
}

int CJwSolidEditBase::highlightFaces(OdDbEntity* entity, const OdArray<OdDbSubentId*>& faces) {
  if (!entity)
    return RTERROR;
  // The stand-in remembers highlighting per entity: a face lights its solid.
  if (!faces.isEmpty())
    entity->highlight();
  return RTNORM;
}

int CJwSolidEditBase::unhighlightFaces(OdDbEntity* entity, const OdArray<OdDbSubentId*>&) {
  if (!entity)
    return RTERROR;
  entity->unhighlight();
  return RTNORM;
}

// Unlike the two helpers above, this one takes an id and does its own open and close, so the solid
// must not already be open for write.
int CJwSolidEditBase::unhighlightPaths(const OdDbObjectId& solidId, const OdDbFullSubentPathArray& paths) {
  OdDbEntity* entity = nullptr;
  if (oddbOpenObject(entity, solidId, OdDb::kForWrite) != eOk || !entity)
    return RTERROR;
  for (const OdDbFullSubentPath& path : paths)
    entity->unhighlight(path);
  entity->close();
  return RTNORM;
}

int CJwSolidEditBase::askColor(OdCmColor& color) {
  if (m_calledByProgram) {
    // A calling program can answer a command-line prompt but not a dialog. The text is copied into
    // a wstring because the prompt call gets a writable buffer.
    ResText prompt(kNewColor.id, kNewColor.builtIn);
    std::wstring text = prompt.load();
    return kvedSetColorPrompt(text.data(), color, true) ? RTNORM : RTCAN;
  }
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  OdDbDatabase* database = document ? document->database() : nullptr;
  if (!database)
    return RTERROR;
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, database->getCLAYER(), OdDb::kForRead) != eOk || !object)
    return RTERROR;
  OdDbLayerTableRecord* layer = OdDbLayerTableRecord::cast(object).get();
  if (!layer) {
    object->close();
    return RTERROR;
  }
  // The colour is copied out so that the layer can be closed before the dialog waits for the user.
  const OdCmColor layerColor = layer->color();
  layer->close();
  // The current entity colour is what the dialog starts from; the caller's value is overwritten
  // even when the user then cancels.
  color = database->getCECOLOR();
  return kvedSetColorDialogTrueColor(color, true, layerColor, 7) ? RTNORM : RTCAN;
}

// Two points 1,1,0 and 4,1,0 give the vector 3,0,0, turned into WCS. Enter at the second prompt
// makes the first answer itself the vector, so 3,0,0 and Enter gives the same result.
int CJwSolidEditBase::askDisplacement(OdGeVector3d& displacement) {
  // Bit 1 refuses Enter here, since without a first point there is nothing to work from; the
  // second prompt allows it.
  kvedInitGet(1, nullptr);
  double first[3] = {0, 0, 0};
  ResText firstPrompt(kBaseOrDisplacement.id, kBaseOrDisplacement.builtIn);
  int status = kvedGetPoint(nullptr, firstPrompt.load(), first);
  if (status != RTNORM)
    return status;
  kvedInitGet(0, nullptr);
  double second[3] = {0, 0, 0};
  ResText secondPrompt(kSecondOfDisplacement.id, kSecondOfDisplacement.builtIn);
  status = kvedGetPoint(first, secondPrompt.load(), second);
  double from[3] = {0, 0, 0}, to[3] = {0, 0, 0};
  if (status == RTNONE) {
    // A displacement, not a place: the UCS turns it but its origin does not
    // move it.
    if (!kvdbUcs2Wcs(first, to, true))
      return RTERROR;
    displacement.set(to[0], to[1], to[2]);
    return RTNORM;
  }
  if (status != RTNORM)
    return status;
  // Both are real places, so they are converted with the UCS origin included; it cancels out in
  // the subtraction.
  if (!kvdbUcs2Wcs(first, from, false) || !kvdbUcs2Wcs(second, to, false))
    return RTERROR;
  displacement.set(to[0] - from[0], to[1] - from[1], to[2] - from[2]);
  return RTNORM;
}

// The answer is RTNORM whatever SOLIDCHECK holds, so options can return it directly as their own
// success status.
int CJwSolidEditBase::afterEditCheck() {
  short check = 0;
  if (jwutads::getVar(L"SOLIDCHECK", check, true) == RTNORM && check == 1) {
    print(kCheckStarted.id, kCheckStarted.builtIn);
    print(kCheckDone.id, kCheckDone.builtIn);
  }
  return RTNORM;
}

// The solid is closed again at the end because the option that follows prompts the user first and
// then opens the solid itself.
void CJwSolidEditBase::beginEdit(const OdDbObjectId& solidId, const OdArray<OdDbSubentId*>& faces) {
  OdDb3dSolid* solid = openSolidForEdit(solidId);
  if (!solid)
    return;
  highlightFaces(solid, faces);
  m_rememberedHistory = solid->recordHistory();
  solid->setRecordHistory(false);
  solid->close();
}

// Must follow beginEdit with the same solid. A status other than RTNORM, a cancelled prompt
// included, puts the history flag back; after RTNORM recording stays off.
void CJwSolidEditBase::endEdit(const OdDbObjectId& solidId, SolidFaceList& faces, int status) {
  if (OdDb3dSolid* solid = openSolidForEdit(solidId)) {
    if (status != RTNORM)
      solid->setRecordHistory(m_rememberedHistory);
    unhighlightFaces(solid, faces.ids);
    solid->close();
  }
  AdsName name = {0, 0};
  if (oddbGetAdsName(name, solidId) == eOk)
    kvedRedraw(name, 4);
  // Deletes the face ids, so no pointer from this list may be used after the call.
  faces.clear();
}
