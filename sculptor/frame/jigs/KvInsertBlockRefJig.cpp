// The block insertion jig: its stages, the options of its first prompt and
// of the X scale, and the preview reference they shape.
#include <sculptor/frame/jigs/KvInsertBlockRefJig.h>
#include <sculptor/frame/jigs/InsertBlockTexts.h>

#include <spacekit/ThrDimenComnFun.h>

#include <kitbase/utils/SimplePrompts.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/DynamicBlocks.h>
#include <host/System.h>
#include <host/Editor.h>
#include <host/InsertUnits.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <drawing/DbAnnotativeObjectPE.h>
#include <drawing/DbAttribute.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDynBlockReference.h>
#include <drawing/GeMatrix3d.h>
#include <mfc/WinMessages.h>
#include <mfc/WinUser.h>
#include <win32/Format.h>

#include <cmath>
#include <cwchar>

using namespace primitives;

namespace {

constexpr int kInsertionControls = 4224;
constexpr int kXScaleControls = 35362;
constexpr int kXyzControls = 35363;
constexpr int kZScaleControls = 33315;
constexpr int kRotationControls = 514;

// The one point the base point prompt asks for.
class InsertBasePointJig : public KvEdJig {
 public:
  DragStatus sampler() override { return acquirePoint(point); }
  OdGePoint3d point;
};

// The last argument marks a displacement, so the UCS axes turn the vector but the UCS origin is
// not added to it.
OdGeVector3d insertUcsToWcsVector(const OdGeVector3d& v) {
  const double from[3] = {v.x, v.y, v.z};
  double to[3] = {};
  kvdbUcs2Wcs(from, to, true);
  return OdGeVector3d(to[0], to[1], to[2]);
}

OdGeVector3d insertWcsToUcsVector(const OdGeVector3d& v) {
  const double from[3] = {v.x, v.y, v.z};
  double to[3] = {};
  kvdbWcs2Ucs(from, to, true);
  return OdGeVector3d(to[0], to[1], to[2]);
}

bool isAnnotative(const OdDbObject* object) {
  if (!object) return false;
  auto* extension = static_cast<OdDbAnnotativeObjectPE*>(object->queryX(OdDbAnnotativeObjectPE::desc()));
  return extension && extension->annotative(object);
}

CString formattedText(const Text& text, const wchar_t* value) {
  return zarnFormat(textOf(text).c_str(), value).c_str();
}

// Grip cycling: shared by every jig and kept from one drag to the next.
bool s_ctrlDown = false;        // Control is held
bool s_otherInput = false;      // a character or a click came while it was held
bool s_cycleRequested = false;  // a bare tap of Control asked for the next grip

// A mouse move where the cursor is, so that the host samples again at once.
void repostMouseMove() {
  // The masks below matter for a cursor left of the view: x = -5 becomes 0xFFFB, while unmasked
  // its high bits would overwrite y.
  POINT cursor{};
  ::GetCursorPos(&cursor);
  CJwSystem* system = CJwSystem::instance();
  HWND view = system->documentWindow(system->documentContext().curDocument());
  if (!view) return;
  ::ScreenToClient(view, &cursor);
  // y in the high word, x in the low one, each as 16 bits.
  const LPARAM where = static_cast<LPARAM>((static_cast<unsigned>(cursor.y) & 0xFFFFu) << 16 |
                                           (static_cast<unsigned>(cursor.x) & 0xFFFFu));
  ::PostMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, where);
}

// Sees the host's messages while a dynamic block is dragged; lets each go on.
int ctrlKeyFilter(const MSG* message) {
  if (!message) return 0;
  switch (message->message) {
    case WM_KEYDOWN:
      // A held key repeats WM_KEYDOWN. Only the first one starts a tap; otherwise a repeat after a
      // click would clear s_otherInput and turn Control+click into a tap.
      if (message->wParam == VK_CONTROL && !s_ctrlDown) {
        s_ctrlDown = true;
        s_otherInput = false;
      }
      break;
    case WM_CHAR:
    case WM_LBUTTONDOWN:
      if (s_ctrlDown) s_otherInput = true;
      break;
    case WM_KEYUP:
      if (message->wParam != VK_CONTROL) break;
      // The release counts as a tap only if its press was seen here and nothing else came between.
      // The request waits for applyGripOffset, and the reposted mouse move brings that sample even
      // when the mouse rests.
      if (s_ctrlDown && !s_otherInput) s_cycleRequested = true;
      s_ctrlDown = false;
      s_otherInput = false;
      repostMouseMove();
      break;
    default: break;
  }
  return 0;
}

}  // namespace

// Both rotation prompts carry the ANGBASE angle as text, formatted once here; if the variable
// cannot be read, the text is that of 0.
CKvInsertBlockRefJig::CKvInsertBlockRefJig() {
  double angbase = 0.0;
  jwutads::getVar(L"ANGBASE", angbase, true);
  wchar_t angle[16] = {};
  kvdbAngToS(angbase, -1, -1, angle, 15);
  m_rotationPrompt = formattedText(insertblocktext::kRotation, angle);
  m_previewRotationPrompt = formattedText(insertblocktext::kPreviewRotation, angle);
}

CKvInsertBlockRefJig::~CKvInsertBlockRefJig() {
  // The reference may never have entered the database (no id), may have been added by
  // prepareReference without an owner, or may have been appended and have one. Only the second
  // case makes it stray.
  OdDbEntity* reference = m_reference;
  m_reference = nullptr;
  // A dynamic block's reference that was never placed leaves the drawing
  // with the jig rather than stay there without an owner.
  const bool stray = reference && !reference->objectId().isNull() && reference->ownerId().isNull();
  CJwThrDimenComnFun::deleteOrCloseEntity(reference, stray);
}

// An exception while allocating ends as a null m_reference, which the methods that shape the
// reference test before they use it.
OdDbBlockReference* CKvInsertBlockRefJig::createReference() {
  try {
    m_reference = new OdDbBlockReference;
  } catch (...) {
    m_reference = nullptr;
  }
  return m_reference;
}

bool CKvInsertBlockRefJig::shouldAppend() { return true; }

OdDbEntity* CKvInsertBlockRefJig::entity() const { return m_reference; }

// Runs the whole insertion. Each drag ends with a status: a keyword goes to handleKeyword and the
// same stage is dragged again, anything else goes to advanceStage, which answers RTNONE to drag
// on, RTNORM when the insertion is finished and RTCAN to give up. A cancelled drag leaves the loop
// with the initial RTCAN.
int CKvInsertBlockRefJig::dragInsert(const OdDbObjectId& blockId) {
  {
    OdDbBlockTableRecord* block = nullptr;
    if (oddbOpenObject(block, blockId, OdDb::kForRead) == eOk) {
      m_blockName = block->getName().c_str();
      m_uniform = block->blockScaling() == OdDbBlockTableRecord::kUniform;
      block->close();
    }
  }
  prepareReference(blockId);
  // Sets up the prompt, keywords and controls before the first drag, which would otherwise have
  // none.
  advanceStage(0);
  CJwUiServices* services = CJwSystem::instance()->uiServices();
  // prepareReference must have filled m_grips by now. The filter is needed only when there is a
  // grip to change to, and it is removed below only if it was really added.
  const bool filtering = m_grips.length() > 1 && services->addMessageFilter(ctrlKeyFilter);
  int result = RTCAN;
  for (DragStatus status = drag(); status != kCancel; status = drag()) {
    if (status >= kKW1 && status <= 12) {
      if (handleKeyword(status) == RTCAN) break;
    } else {
      const int step = advanceStage(status);
      if (step == RTCAN || step == RTNORM) {
        result = step;
        break;
      }
    }
  }
  if (filtering) services->removeMessageFilter(ctrlKeyFilter);
  return result;
}

void CKvInsertBlockRefJig::prepareReference(const OdDbObjectId& blockId) {
  if (!createReference()) return;
  const Ucs ucs = currentUcs();
  // The angle about the UCS Z axis from the direction perpVector gives to the UCS X axis. Users
  // give rotations from UCS X, so applyRotation adds this: with 30 degrees here, a rotation of 45
  // sets the reference to 75.
  m_ucsAngle = ucs.z.perpVector().angleTo(ucs.x, ucs.z);
  m_reference->setNormal(ucs.z);
  m_reference->setBlockTableRecord(blockId);

  double factor = 1.0;
  wchar_t unitsName[64] = {};
  bool annotative = false;
  OdDbBlockTableRecord* block = nullptr;
  if (oddbOpenObject(block, blockId, OdDb::kForRead) == eOk) {
    // Without a usable conversion the block comes in at its own size, factor 1.
    if (kvedGetUnitsConversion(block->blockInsertUnits(), factor) != RTNORM) factor = 1.0;
    kvedGetUnitsValueString(block->blockInsertUnits(), unitsName, 64);
    annotative = isAnnotative(block);
    block->close();
  }
  m_reference->setScaleFactors(OdGeScale3d(factor, factor, factor));
  m_reference->setRotation(m_ucsAngle);
  // The units factor is kept apart from the user's scale, and applyScale multiplies the two: with
  // a factor of 25.4, a typed 2 gives 50.8.
  m_unitsScale = m_reference->scaleFactors();
  KvApDocument* document = kvDocManagerPtr() ? kvDocManagerPtr()->curDocument() : nullptr;
  OdDbDatabase* database = document ? document->database() : nullptr;
  if (database) m_reference->setDatabaseDefaults(database);

  // The attributes the definition asks for, placed by the reference.
  if (oddbOpenObject(block, blockId, OdDb::kForRead) == eOk) {
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr held = it->entity();
      const OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(held).get();
      // Constant attributes are skipped because their text is fixed in the definition and drawn
      // with the block.
      if (!definition || definition->isConstant()) continue;
      // Held by the reference from now on, whether it reaches the drawing
      // or is deleted with it.
      OdDbAttributePtr attribute = OdDbAttribute::createObject();
      if (database) attribute->setDatabaseDefaults(database);
      // Uses the reference's transform, so its normal, block, scale and rotation have to be set
      // before this loop.
      attribute->setAttributeFromBlock(definition, m_reference->blockTransform());
      m_reference->appendAttribute(attribute.get());
    }
    block->close();
  }

  short dimzin = 0;
  const bool knownDimzin = jwutads::getVar(L"DIMZIN", dimzin, true) == RTNORM;
  // DIMZIN governs how zeros are written in the number text, so it is changed for this one
  // conversion and put back. If it could not be read it is left alone, as there would be no value
  // to restore.
  if (knownDimzin) jwutads::setVar(L"DIMZIN", short{1}, true);
  wchar_t factorText[260] = {};
  kvdbRToS(factor, -1, -1, factorText);
  if (knownDimzin) jwutads::setVar(L"DIMZIN", dimzin, true);
  const std::wstring message = annotative
                                   ? zarnFormat(textOf(insertblocktext::kAnnotativeUnits).c_str(), unitsName)
                                   : zarnFormat(textOf(insertblocktext::kUnits).c_str(), unitsName, factorText);
  kvedPrompt(message.substr(0, 1023).c_str());

  // A dynamic block's reference is in the drawing while it is dragged, and
  // its grips can follow the cursor in turn.
  if (OdDbDynBlockReference::isDynamicBlock(blockId)) {
    OdDbObjectId added;
    if (m_reference->objectId().isNull() && database) database->addOdDbObject(added, m_reference);
    // The origin comes first as a zero offset, with which the cursor holds the insertion point
    // itself. The reference has not been moved yet, so grip positions can serve as offsets from
    // its insertion point.
    m_grips.append(OdGePoint3d::kOrigin);
    kvedGetDynBlockRefGrips(m_reference, m_grips);
  }
}

// Shifts the cursor's point so that the chosen grip, not the insertion point, lies under the
// cursor: with a grip at (5,0) and the cursor at (12,3), the insertion point becomes (7,3). Each
// tap of Control moves to the next grip and wraps, so three entries run 0, 1, 2, 0.
void CKvInsertBlockRefJig::applyGripOffset(OdGePoint3d& point) {
  if (s_cycleRequested) {
    s_cycleRequested = false;
    if (++m_gripIndex >= static_cast<int>(m_grips.length())) m_gripIndex = 0;
    repostMouseMove();
  }
  if (m_grips.length() > 1 && m_gripIndex >= 0 && m_gripIndex < static_cast<int>(m_grips.length()))
    point -= m_grips[m_gripIndex].asVector();
}

// A null prompt keeps the one shown, while null keywords clear the list. The text goes through
// "%s" so that a percent sign in it is not read as a format.
void CKvInsertBlockRefJig::setDrag(const wchar_t* prompt, const wchar_t* keywords, int controls) {
  if (prompt) setDispPrompt(L"%s", prompt);
  m_keywords = keywords ? keywords : L"";
  m_inputControls = controls;
}

// Moves to the next stage and prepares its drag: 1 insertion point, 2 X scale or corner, 4 Z
// scale, 5 rotation. Stage 3 only judges the answer to stage 2, and 6 finishes. The status is that
// of the drag just ended; a stage that needs no input calls on with 0.
int CKvInsertBlockRefJig::advanceStage(int status) {
  ++m_stage;
  switch (m_stage) {
    case 1:
      setDrag(textOf(insertblocktext::kInsertionPoint).c_str(),
              keywordsOf(insertblocktext::kInsertionKeywords).c_str(), kInsertionControls);
      return RTNONE;
    case 2:
      if (m_scalePreset) {
        // The call raises this to 5, so a scale fixed by keyword skips the X and Z questions and
        // goes on to the rotation.
        m_stage = 4;
        return advanceStage(0);
      }
      setDrag(textOf(insertblocktext::kXScaleDrag).c_str(), keywordsOf(insertblocktext::kXScaleKeywords).c_str(),
              kXScaleControls);
      return RTNONE;
    case 3: return evaluateXScale(status);
    case 4:
      if (m_xyzMode && !m_uniform) {
        setDrag(textOf(insertblocktext::kZDrag).c_str(), nullptr, kZScaleControls);
        return RTNONE;
      }
      // Z is not asked here, so it follows X without its sign: X = -2 gives Z = 2.
      m_scale.sz = std::fabs(m_scale.sx);
      applyScale(true);
      return advanceStage(0);
    case 5:
      if (m_xyzMode && !m_uniform) {
        // Judges the Z drag that has just ended. Enter takes the size of X; a zero distance ends
        // the insertion as a cancel, unlike a zero X, which is asked again.
        if (status == kNull) {
          m_scale.sz = std::fabs(m_scale.sx);
        } else if (status == kNormal && std::fabs(m_scale.sz) < 1e-20) {
          kvutPrintf(L"%s", textOf(insertblocktext::kInvalidZ).c_str());
          return RTCAN;
        }
        applyScale(true);
      }
      if (m_rotationPreset) {
        appendReference();
        return RTNORM;
      }
      setDrag(m_rotationPrompt.GetString(), nullptr, kRotationControls);
      return RTNONE;
    case 6:
      // Enter means no rotation from the UCS X axis. A dragged angle needs nothing here, since
      // update has applied it during the drag.
      if (!m_rotationPreset && status == kNull) {
        m_rotation = 0.0;
        applyRotation(true);
      }
      appendReference();
      return RTNORM;
    default: return RTNONE;
  }
}

// Takes the X scale from the first source that fits: Enter for the default, typed text that reads
// as a number, then the corner the sampler measured. Typed -3 gives (-3, -3, 3). An accepted scale
// is applied, Y is asked if still open, and the next stage follows.
int CKvInsertBlockRefJig::evaluateXScale(int status) {
  bool accepted = false;
  double typed = 0.0;
  if (status == kNull) {
    m_scale = OdGeScale3d(m_defaultScale, m_defaultScale, m_defaultScale);
    accepted = true;
  } else if (m_typedText[0] && kvdbDisToF(m_typedText, -1, &typed) == RTNORM) {
    m_scale = OdGeScale3d(typed, typed, std::fabs(typed));
    if (std::fabs(typed) > 1e-10) {
      accepted = true;
    } else if (typed != 0.0) {
      kvutPrintf(L"%s", textOf(insertblocktext::kTooSmall).c_str());
    } else {
      kvutPrintf(L"%s", textOf(insertblocktext::kNonZero).c_str());
      kvedTerminalLsp(0);
    }
  } else if (status == kOther) {
    kvutPrintf(L"%s", textOf(m_xyzMode ? insertblocktext::kXOrCorner : insertblocktext::kXCornerOrKeyword).c_str());
    kvedTerminalLsp(0);
  } else if (std::fabs(m_scale.sx) < 1e-20 || std::fabs(m_scale.sy) < 1e-20) {
    kvutPrintf(L"%s", textOf(insertblocktext::kNonZero).c_str());
  } else {
    // A corner gives X and Y at once.
    m_askY = false;
    accepted = true;
  }
  if (!accepted) {
    if (!m_savedPrompt.IsEmpty()) setDispPrompt(L"%s", m_savedPrompt.GetString());
    // Back from 3 to 2, so the next drag repeats the X question with the keywords and controls
    // still in place. The prompt is restored because the corner keyword may have replaced it.
    --m_stage;
    return RTNONE;
  }
  // Shows the X scale in the preview before the Y question is put on the command line.
  applyScale(false);
  if (m_askY && !m_uniform) {
    if (askYScale() == RTCAN) return RTCAN;
    applyScale(false);
  }
  return advanceStage(0);
}

int CKvInsertBlockRefJig::askYScale() {
  const std::wstring prompt = textOf(insertblocktext::kYQuestion);
  for (;;) {
    // Stands inside the loop because its setting holds for the next request only; a value refused
    // as too small needs it again.
    kvedInitGet(RSG_NOZERO, nullptr);
    double value = 0.0;
    const int status = kvedGetReal(prompt.c_str(), &value);
    if (status == RTNONE) {
      // Enter gives Y the same factor as X, sign included.
      m_scale.sy = m_scale.sx;
      return RTNORM;
    }
    if (status == RTCAN) return RTCAN;
    if (status != RTNORM) return status;
    if (std::fabs(value) <= 1e-10) {
      kvutPrintf(L"%s", textOf(insertblocktext::kTooSmall).c_str());
      continue;
    }
    m_scale.sy = value;
    return RTNORM;
  }
}

int CKvInsertBlockRefJig::handleKeyword(int index) {
  if (m_stage == 2) {
    if (index == 1) {
      // Kept so that evaluateXScale can bring the question back if the corner is refused.
      m_savedPrompt = dispPrompt();
      setDispPrompt(L"%s", textOf(insertblocktext::kCorner).c_str());
    } else if (index == 2) {
      const std::wstring prompt = textOf(insertblocktext::kXScaleDragXyz);
      setDispPrompt(L"%s", prompt.c_str());
      m_savedPrompt = prompt.c_str();
      // Only the corner keyword remains after this choice. It still arrives as index 1, and
      // m_xyzMode later makes stage 4 ask for Z.
      m_keywords = keywordsOf(insertblocktext::kCornerKeyword).c_str();
      m_inputControls = kXyzControls;
      m_xyzMode = true;
    }
    return RTNORM;
  }
  if (m_stage != 1) return RTNONE;
  switch (index) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: return askScaleOption(index);
    case 9:
    case 10: {
      kvedInitGet(0, nullptr);
      const CString& prompt = index == 9 ? m_rotationPrompt : m_previewRotationPrompt;
      // The answer goes straight into m_rotation, so Enter applies the value already there. Index
      // 9 fixes the rotation and skips stage 5; index 10 only turns the preview. A cancel here
      // ends the whole insertion.
      const int status = kvedGetAngle(nullptr, prompt.GetString(), &m_rotation);
      if (status != RTCAN) applyRotation(index == 9);
      return status;
    }
    case 11: return pickBasePoint();
    case 12: kvutPrintf(L"%s", textOf(insertblocktext::kGeographic).c_str()); return RTNORM;
    default: return RTNONE;
  }
}

// Indexes run in pairs, a fixing form and then its preview form, for all axes, X, Y and Z. Index
// 6, for example, shows the Y preview prompt, (6 - 1) / 2 = 2 selects sy, and as 6 is even the
// scale is not fixed.
int CKvInsertBlockRefJig::askScaleOption(int index) {
  static const Text* const kPrompts[] = {&insertblocktext::kScale,  &insertblocktext::kPreviewScale,
                                         &insertblocktext::kXScale, &insertblocktext::kPreviewXScale,
                                         &insertblocktext::kYScale, &insertblocktext::kPreviewYScale,
                                         &insertblocktext::kZScale, &insertblocktext::kPreviewZScale};
  kvedInitGet(RSG_NOZERO, nullptr);
  double value = 1.0;
  const int status = kvedGetDist(nullptr, textOf(*kPrompts[index - 1]).c_str(), &value);
  if (status == RTCAN) return status;
  // Enter means a factor of 1.
  if (status == RTNONE) value = 1.0;
  if (status != RTNORM && status != RTNONE) return status;
  switch ((index - 1) / 2) {
    case 0: m_scale = OdGeScale3d(value, value, std::fabs(value)); break;
    case 1: m_scale.sx = value; break;
    case 2: m_scale.sy = value; break;
    default: m_scale.sz = std::fabs(value); break;
  }
  // Scale, Xscale, Yscale and Zscale fix the scale; the P forms preview it.
  applyScale(index % 2 == 1);
  return status;
}

int CKvInsertBlockRefJig::pickBasePoint() {
  if (!m_reference) return RTNONE;
  // The preview shown in the drawing while the base point is picked; its
  // smart pointer closes it once it is there, or frees it when it is not.
  OdDbEntityPtr shown = OdDbEntity::cast(m_reference->clone().get());
  if (shown.isNull()) return RTNONE;
  KvApDocument* document = kvDocManagerPtr() ? kvDocManagerPtr()->curDocument() : nullptr;
  OdDbDatabase* database = document ? document->database() : nullptr;
  OdDbBlockTableRecord* space = nullptr;
  if (!database || oddbOpenObject(space, database->currentSpaceId(), OdDb::kForWrite) != eOk) return RTNONE;
  OdDbObjectId shownId;
  const OdResult appended = space->appendOdDbEntity(shownId, shown.get());
  space->close();
  shown.release();
  if (appended != eOk) return RTNONE;

  InsertBasePointJig ask;
  ask.setDispPrompt(L"%s", textOf(insertblocktext::kBasePoint).c_str());
  // A drag of its own, possible because keywords are handled between two drags of the outer jig.
  // It has no preview entity, hence the copy placed in the drawing.
  const DragStatus status = ask.drag();
  int result = RTNONE;
  if (status == kCancel)
    result = RTCAN;
  else if (status == kNormal)
    result = setBaseOffset(ask.point);

  OdDbEntity* erased = nullptr;
  // Reopened by id, as the pointer was let go before the drag. This runs after a cancel too, so
  // the copy does not stay in the drawing.
  if (oddbOpenObject(erased, shownId, OdDb::kForWrite) == eOk) {
    erased->erase();
    erased->close();
  }
  return result;
}

// Records how far the reference's position lies from the point that is to land on the insertion
// point. With the position at (0,0) and (3,1) picked, the offset is (-3,-1), and inserting at
// (10,10) puts the position at (7,9). The scale is remembered with it, as applyScale grows the
// offset from this pair.
int CKvInsertBlockRefJig::setBaseOffset(const OdGePoint3d& point) {
  if (!m_reference) return RTERROR;
  m_baseOffset = m_rememberedOffset = m_reference->position() - point;
  m_rememberedScale = m_reference->scaleFactors();
  return RTNORM;
}

KvEdJig::DragStatus CKvInsertBlockRefJig::sampler() {
  setKeywordList(m_keywords.IsEmpty() ? nullptr : m_keywords.GetString());
  setUserInputControls(static_cast<UserInputControls>(m_inputControls));
  switch (m_stage) {
    case 1: {
      OdGePoint3d point;
      const DragStatus status = acquirePoint(point);
      if (status != kNormal) return status;
      // Shifted before the comparison, so that changing the grip under a resting cursor counts as
      // a new point.
      applyGripOffset(point);
      if (point.isEqualTo(m_insertionPoint)) return kNoChange;
      m_insertionPoint = point;
      return kNormal;
    }
    case 2: {
      OdGePoint3d point;
      const DragStatus status = acquirePoint(point);
      // Cleared and read again on every sample, before the status is looked at: a typed number
      // does not end the drag as a point, and evaluateXScale must not find text from an earlier
      // answer.
      m_typedText[0] = L'\0';
      acquireString(m_typedText, 2049);
      if (status != kNormal) return status;
      if (point.isEqualTo(m_lastCorner)) return kNoChange;
      m_lastCorner = point;
      const OdGePoint3d corner = wcsToUcs(point), insertion = wcsToUcs(m_insertionPoint);
      // Sides are measured along the UCS axes and keep their signs: from (10,10) to (14,8) gives X
      // = 4, Y = -2, a block mirrored in Y, and Z = 4.
      m_scale.sx = corner.x - insertion.x;
      m_scale.sy = corner.y - insertion.y;
      m_scale.sz = std::fabs(m_scale.sx);
      return kNormal;
    }
    case 4: {
      double distance = 0.0;
      const DragStatus status = acquireDist(distance, m_insertionPoint);
      if (status != kNormal) return status;
      if (distance == m_lastDistance) return kNoChange;
      m_lastDistance = distance;
      m_scale.sz = distance;
      return kNormal;
    }
    case 5: {
      double angle = 0.0;
      const DragStatus status = acquireAngle(angle, m_insertionPoint);
      if (status != kNormal) return status;
      if (angle == m_rotation) return kNoChange;
      m_rotation = angle;
      return kNormal;
    }
    default: return kNormal;
  }
}

// Brings the preview in line with what the sampler stored. It passes false throughout, since a
// drag must not mark the scale or rotation as fixed and so skip a stage.
bool CKvInsertBlockRefJig::update() {
  switch (m_stage) {
    case 1: moveToInsertion(); break;
    case 2:
    case 4: applyScale(false); break;
    case 5: applyRotation(false); break;
    default: break;
  }
  return true;
}

bool CKvInsertBlockRefJig::moveToInsertion() {
  if (!m_reference) return false;
  // The target is the insertion point plus the base offset, and the move is what separates the
  // current position from it; repeated calls therefore do not add up.
  const OdGeVector3d move = m_insertionPoint - m_reference->position() + m_baseOffset;
  if (move.isZeroLength()) return false;
  // Moved with its attributes; a mirrored reference keeps the factors it
  // was given rather than an equal turned form of them.
  const OdGeScale3d factors = m_reference->scaleFactors();
  const double rotation = m_reference->rotation();
  m_reference->transformBy(OdGeMatrix3d::translation(move));
  m_reference->setScaleFactors(factors);
  m_reference->setRotation(rotation);
  return true;
}

void CKvInsertBlockRefJig::applyRotation(bool preset) {
  if (!m_reference) return;
  // Only the difference from the present rotation is turned: from 30 to a target of 75 degrees,
  // that is 45.
  const double angle = m_rotation + m_ucsAngle - m_reference->rotation();
  const OdGeScale3d factors = m_reference->scaleFactors();
  const double rotation = m_reference->rotation();
  m_reference->transformBy(OdGeMatrix3d::rotation(angle, m_reference->normal(), m_insertionPoint));
  m_reference->setScaleFactors(factors);
  m_reference->setRotation(rotation + angle);
  // Turning about the insertion point has carried the position along, so the offset is taken anew;
  // the old one would make the next moveToInsertion shift the block.
  setBaseOffset(m_insertionPoint);
  if (preset) m_rotationPreset = true;
}

void CKvInsertBlockRefJig::applyScale(bool preset) {
  // A zero factor would leave a transform without an inverse, so such a sample is ignored and the
  // preview keeps its last shape.
  if (!m_reference || m_scale.sx == 0.0 || m_scale.sy == 0.0 || m_scale.sz == 0.0) return;
  // A block that scales alike along every axis follows X.
  if (m_uniform) m_scale = OdGeScale3d(m_scale.sx, m_scale.sx, std::fabs(m_scale.sx));
  m_reference->setVisibility(OdDb::kInvisible);
  m_scale.sz = std::fabs(m_scale.sz);
  OdGeScale3d current = m_reference->scaleFactors();
  // The attributes were placed with positive factors, so the signs come off before the inverse is
  // taken; it then undoes exactly that placement. It has to be taken before the new factors are
  // set.
  if (current.sx < 0.0 || current.sy < 0.0) {
    current = OdGeScale3d(std::fabs(current.sx), std::fabs(current.sy), current.sz);
    m_reference->setScaleFactors(current);
  }
  const OdGeMatrix3d oldInverse = m_reference->blockTransform().inverse();
  // The attributes follow the scale as if it were positive: a mirrored
  // block keeps them readable.
  const OdGeScale3d positive =
      OdGeScale3d(std::fabs(m_scale.sx), std::fabs(m_scale.sy), m_scale.sz) * m_unitsScale;
  m_reference->setScaleFactors(positive);
  const OdGeMatrix3d placed = m_reference->blockTransform();
  if (m_scale.sx < 0.0 || m_scale.sy < 0.0) m_reference->setScaleFactors(m_scale * m_unitsScale);
  m_reference->setVisibility(OdDb::kVisible);
  // Placed anew before the reference moves, so that the move carries them.
  for (OdDbObjectIteratorPtr it = m_reference->attributeIterator(); !it->done(); it->step()) {
    OdDbAttributePtr attribute = OdDbAttribute::cast(it->entity(OdDb::kForWrite));
    if (attribute.isNull()) continue;
    // First back to block coordinates, then out with the new transform, so successive scales do
    // not pile up on the attributes.
    attribute->setAttributeFromBlock(oldInverse);
    attribute->setAttributeFromBlock(placed);
    if (attribute->isMTextAttribute()) attribute->updateMTextAttribute();
  }

  // The offset grows with the scale from what it was when it was taken.
  const OdGeScale3d now = m_reference->scaleFactors();
  // Signed, so mirroring flips the offset too: an offset of -3 remembered at scale 1 becomes 6 at
  // scale -2.
  const OdGeScale3d ratio(now.sx / m_rememberedScale.sx, now.sy / m_rememberedScale.sy,
                          now.sz / m_rememberedScale.sz);
  const OdGeVector3d remembered = insertWcsToUcsVector(m_rememberedOffset);
  m_baseOffset = insertUcsToWcsVector(OdGeMatrix3d::scaling(ratio) * remembered);
  // Scaling keeps the reference's position, not the picked base point, so the block is moved until
  // that point is back on the insertion point.
  moveToInsertion();
  if (preset) m_scalePreset = true;
}

void CKvInsertBlockRefJig::appendReference() {
  if (!shouldAppend()) return;
  // INSNAME, the default name for the next insertion, changes only once the reference is really in
  // the drawing.
  if (append().isNull()) return;
  CString name = m_blockName;
  jwutads::setVar(L"INSNAME", name, true);
}
