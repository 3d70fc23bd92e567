// SURFOFFSET: the selection of surfaces and regions, the distance with its
// options, the offset surfaces or thickened solids, and what is
// remembered for the next run.
#include <sculptor/profiles/SurfOffsetCommand.h>
#include <sculptor/frame/CommandFailure.h>
#include <sculptor/profiles/SurfOffsetArrows.h>
#include <sculptor/profiles/SurfOffsetTexts.h>
#include <sculptor/frame/surfaces/EraseEntities.h>
#include <sculptor/frame/surfaces/SurfaceCreateSettings.h>

#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/NumberTexts.h>
#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>
#include <spacekit/ThrDimenComnFun.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/UiContext.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>

#include <cmath>
#include <memory>

RX_DEFINE_COMMAND_DESC(CKvSurfOffsetCmd)

namespace {

// Both values outlive the run: execute reads them at the start and saveOffsetDefaults writes them
// at the end.
const wchar_t kConnectKey[] = L"g_KeySurfbAssociativeEnabledApp";
const wchar_t kDistanceKey[] = L"g_KeyDefaultSurfOffsetDist";

// offsetObjects relies on this filter: whatever is not a region there is cast to a surface without
// another test.
bool soIsOffsettable(const OdDbEntity* entity) {
  return entity && (entity->isKindOf(OdDbSurface::desc()) || entity->isKindOf(OdDbRegion::desc()));
}

void soPrint(const surfoffsettext::Text& text, int count) {
  ResText format(text.id, text.builtIn);
  kvutPrintf(format.load(), count);
}

void soEraseAll(const OdArray<SurfOffsetRecord>& records) {
  for (const SurfOffsetRecord& record : records) {
    eraseEntities(record.firstSide);
    eraseEntities(record.secondSide);
  }
}

}  // namespace

// Defined here because the header only declares SurfOffsetPreviewHolder, and the unique_ptr member
// needs the whole type to destroy it.
CKvSurfOffsetCmd::CKvSurfOffsetCmd() = default;

CKvSurfOffsetCmd::~CKvSurfOffsetCmd() { removePreview(); }

// The holder keeps ownership of the entity and the transient graphics get a plain pointer, so the
// entity must be taken out again before the holder goes. m_preview is set even when no object
// gives arrows; its entity is then null.
void CKvSurfOffsetCmd::showPreview() {
  m_preview = std::make_unique<SurfOffsetPreviewHolder>();
  CJwTransientGraphics* graphics = currentCommandUiContext()->transientGraphics();
  if (graphics && buildOffsetArrows(*m_preview, m_selected) && m_preview->entity)
    graphics->addTransient(m_preview->entity.get(), 1, 0, 0, 1, OdArray<int>(), 0);
}

void CKvSurfOffsetCmd::removePreview() {
  if (!m_preview) return;
  CJwTransientGraphics* graphics = currentCommandUiContext()->transientGraphics();
  if (graphics && m_preview->entity) {
    // Must come before the reset below, which deletes the entity. A second call returns at the
    // top, so the destructor can call this after execute has.
    graphics->eraseTransient(m_preview->entity.get(), 1);
    graphics->updateTransient();
  }
  m_preview.reset();
}

// Runs the stages in turn, selection, distance, creation and deletion of sources, each only after
// RTNORM from the one before. Any other status takes back what was created and is returned.
int CKvSurfOffsetCmd::execute() {
  if (KvGlobalVarManager* globals = KvGlobalVarManager::instance()) {
    short connect = 0;
    // A failed read keeps the member's initial value, so without stored values the run starts
    // unconnected and with distance 0, which the prompt does not accept on Enter.
    if (globals->get(kConnectKey, connect) == 0) m_connect = connect != 0;
    double distance = 0.0;
    if (globals->get(kDistanceKey, distance) == 0) m_distance = distance;
  }
  {
    ResText format(surfoffsettext::kConnectState.id, surfoffsettext::kConnectState.builtIn);
    const surfoffsettext::Text& answer = m_connect ? surfoffsettext::kYes : surfoffsettext::kNo;
    ResText word(answer.id, answer.builtIn);
    const OdString formatText = format.load();
    kvutPrintf(formatText.c_str(), word.load());
  }
  jwutads::getVar(L"SURFACEASSOCIATIVITY", m_associativity, true);

  // Tells a run that reached offsetObjects from one ended at a prompt; the counts are printed only
  // for the former.
  bool distanceStage = false;
  int status = selectOffsetObjects();
  if (status == RTNORM) {
    showPreview();
    status = promptOffsetDistance();
    // Gone before anything is made or erased.
    removePreview();
  }
  if (status == RTNORM) {
    distanceStage = true;
    status = offsetObjects();
    if (status == RTNORM) {
      SurfaceCreateSettings settings;
      settings.readSystemVariables(m_solid, false, true);
      // m_thickenedSources is filled only by the solid branch, so deletePrimary removes nothing
      // after a surface offset.
      bool deletePrimary = false, deleteSecondary = false, deleteOthers = false;
      status = settings.decideDeletion(deletePrimary, deleteSecondary, deleteOthers);
      if (status != RTNORM)
        eraseEntities(m_createdSolids);
      else if (deletePrimary)
        eraseEntities(m_thickenedSources);
    }
  }
  if (status == RTNORM) {
    saveOffsetDefaults(!m_solid);
  } else {
    eraseEntities(m_createdSolids);
    soEraseAll(m_records);
  }

  if (distanceStage && !m_selected.isEmpty()) {
    int successes = 0;
    if (m_solid) {
      successes = static_cast<int>(m_thickenedSources.size());
    } else if (!m_bothSides) {
      successes = static_cast<int>(m_records.size());
    } else {
      // Counts sides, not surfaces: a side split into several NURBS pieces is one success. Three
      // objects offset both ways with one side failed give 5.
      for (const SurfOffsetRecord& record : m_records)
        successes += (record.firstSide.isEmpty() ? 0 : 1) + (record.secondSide.isEmpty() ? 0 : 1);
    }
    soPrint(surfoffsettext::kToOffset, static_cast<int>(m_selected.size()));
    soPrint(surfoffsettext::kSucceeded, successes);
  }
  if (distanceStage && m_failures > 0) {
    soPrint(surfoffsettext::kFailed, m_failures);
    sculptortext::noteObjectsFailed(L"SURFOFFSET", m_failures);
  }
  return status;
}

int CKvSurfOffsetCmd::selectOffsetObjects() {
  short pickfirst = 1;
  jwutads::getVar(L"PICKFIRST", pickfirst, true);
  AdsName set = {0, 0};
  int status = RTNONE;
  // With PICKFIRST 0 status stays RTNONE, so the loop goes straight to the prompt; otherwise
  // objects selected before the command are tried first.
  if (pickfirst == 0)
    kvedSSSetFirst(nullptr, nullptr);
  else
    status = kvedSSGet(L"I:L:R", nullptr, nullptr, nullptr, set);
  ResText addPrompt(surfoffsettext::kSelect.id, surfoffsettext::kSelect.builtIn);
  ResText removePrompt(surfoffsettext::kRemove.id, surfoffsettext::kRemove.builtIn);
  const OdString addText = addPrompt.load();
  const OdString removeText = removePrompt.load();
  for (;;) {
    if (status == RTNORM) {
      kvedSSFree(set);
      kvedSSSetFirst(nullptr, nullptr);
      OdArray<OdDbObjectId> ids;
      kvedGetCurrentSelectionSet(ids);
      int invalid = 0;
      for (const OdDbObjectId& id : ids) {
        OdDbObjectPtr object = id.openObject(OdDb::kForRead);
        if (!object.isNull() && soIsOffsettable(OdDbEntity::cast(object.get()).get()))
          m_selected.append(id);
        else
          ++invalid;
      }
      // One wrong object alone gets the plain message; in larger selections, such as 5 objects
      // with 2 wrong, the 2 are counted and the other 3 go on.
      if (ids.size() == 1 && invalid == 1) {
        surfoffsettext::print(surfoffsettext::kInvalidType);
      } else if (invalid > 0) {
        soPrint(surfoffsettext::kInvalidTypeCount, invalid);
      }
      // With nothing usable the loop asks again, so RTNORM means that m_selected has at least one
      // id.
      if (!m_selected.isEmpty()) return RTNORM;
    }
    const wchar_t* const prompts[2] = {addText.c_str(), removeText.c_str()};
    status = kvedSSGet(L"_:$:L:C:P:A:R", prompts, nullptr, nullptr, set);
    if (status == RTCAN || status == RTERROR) return RTCAN;
  }
}

// Enter counts as Yes, as the prompt's default says, and an unknown word asks again. Any other
// status is returned with answer false.
int CKvSurfOffsetCmd::promptYesNo(bool& answer, const wchar_t* prompt) {
  answer = false;
  for (;;) {
    ResText keywords(surfoffsettext::kYesNo.id, surfoffsettext::kYesNo.builtIn);
    kvedInitGet(0, keywords.loadKeyword());
    wchar_t word[256] = {};
    const int status = kvedGetKword(prompt, word, 256);
    if (status == RTNORM) {
      if (surfoffsettext::isKeyword(word, L"Yes")) {
        answer = true;
        return RTNORM;
      }
      if (surfoffsettext::isKeyword(word, L"No")) return RTNORM;
      continue;
    }
    if (status == RTNONE) {
      answer = true;
      return RTNORM;
    }
    return status;
  }
}

// Loops until a usable distance, a cancel or an unknown keyword. Flip, Both and Solid only set
// members and come back to the prompt, so they can be combined; Flip and Both also switch the
// arrows.
int CKvSurfOffsetCmd::promptOffsetDistance() {
  wchar_t shown[256] = {};
  if (!jwutads::FormatReal(m_distance, shown, 256)) shown[0] = L'\0';
  const bool expression = m_associativity == 1;
  const surfoffsettext::Text& format = expression ? surfoffsettext::kDistanceExpression : surfoffsettext::kDistance;
  ResText formatText(format.id, format.builtIn);
  const OdString prompt = OdString().format(formatText.load(), shown);
  const surfoffsettext::Text& list = expression ? surfoffsettext::kKeywordsExpression : surfoffsettext::kKeywords;
  ResText listText(list.id, list.builtIn);
  const OdString keywords = listText.loadKeyword();

  for (;;) {
    int status = kvedInitGet(0, keywords.c_str());
    if (status != RTNORM) return status;
    // Preset so that Enter passes the shown distance through the same zero test as a typed one.
    // The test takes the absolute value, so -5 is accepted and offsets to the other side.
    double value = m_distance;
    status = kvedGetDist(nullptr, prompt.c_str(), &value);
    if (status == RTNORM || status == RTNONE) {
      if (std::fabs(value) > 1e-7) {
        m_distance = value;
        return RTNORM;
      }
      surfoffsettext::print(surfoffsettext::kZeroDistance);
      continue;
    }
    if (status != RTKWORD) return status;
    wchar_t keyword[256] = {};
    if (kvedGetInput(keyword, 256) != RTNORM) continue;
    if (surfoffsettext::isKeyword(keyword, L"Flip")) {
      // Flip after Both goes back to the normal side alone; otherwise it swaps sides. m_flip and
      // m_bothSides are thus never true together, and offsetObjects can use the distance and its
      // negative for the two sides.
      if (m_bothSides)
        m_bothSides = m_flip = false;
      else
        m_flip = !m_flip;
      if (m_preview) setPreviewArrowMode(*m_preview, m_flip ? 1 : 0);
    } else if (surfoffsettext::isKeyword(keyword, L"Both")) {
      m_bothSides = true;
      m_flip = false;
      surfoffsettext::print(surfoffsettext::kBothSides);
      if (m_preview) setPreviewArrowMode(*m_preview, 2);
    } else if (surfoffsettext::isKeyword(keyword, L"Solid")) {
      m_solid = true;
      surfoffsettext::print(surfoffsettext::kSolidMade);
    } else if (surfoffsettext::isKeyword(keyword, L"Connect")) {
      ResText question(surfoffsettext::kConnectQuestion.id, surfoffsettext::kConnectQuestion.builtIn);
      bool answer = false;
      const int asked = promptYesNo(answer, question.load());
      if (asked != RTNORM) return asked;
      // Remembered and shown; the offsets themselves do not use it.
      m_connect = answer;
      // Stored at once, so the answer is kept even if the run is cancelled afterwards.
      if (KvGlobalVarManager* globals = KvGlobalVarManager::instance()) {
        globals->reg(1, kConnectKey);
        globals->set(kConnectKey, static_cast<short>(m_connect ? 1 : 0));
      }
    } else if (surfoffsettext::isKeyword(keyword, L"Expression")) {
      // A zero result asks for the expression again, RTNONE or RTCAN goes back to the distance
      // prompt, and a non-zero result ends both loops.
      for (;;) {
        double typed = 0.0;
        const int got = CJwThrDimenComnFun::calExpress(typed);
        if (got == RTNORM && std::fabs(typed) > 1e-7) {
          m_distance = typed;
          return RTNORM;
        }
        if (got == RTNORM) {
          surfoffsettext::print(surfoffsettext::kZeroDistance);
          continue;
        }
        if (got == RTNONE || got == RTCAN) break;
      }
    } else {
      return RTKWORD;
    }
  }
}

// Works through the selected objects one by one; a failed offset is counted and the rest go on.
// The result is RTERROR only when nothing at all was made.
int CKvSurfOffsetCmd::offsetObjects() {
  // The flip is only a sign: a distance of 5 becomes -5.
  const double distance = m_flip ? -m_distance : m_distance;
  if (m_solid) {
    short showHistory = 1;
    if (jwutads::getVar(L"SHOWHIST", showHistory, true) != RTNORM) showHistory = 1;
    for (const OdDbObjectId& id : m_selected) {
      OdDbEntity* source = nullptr;
      if (oddbOpenOdDbEntity(source, id, OdDb::kForRead) != eOk) continue;
      // Owns the temporary surface made from a region, so that it lives through thicken; a surface
      // source is used directly.
      std::unique_ptr<OdDbPlaneSurface> plane;
      const OdDbSurface* surface = nullptr;
      if (source->isKindOf(OdDbRegion::desc())) {
        plane = std::make_unique<OdDbPlaneSurface>();
        if (plane->createFromRegion(static_cast<OdDbRegion*>(source)) == eOk) surface = plane.get();
      } else {
        surface = static_cast<const OdDbSurface*>(source);
      }
      OdDb3dSolid* solid = nullptr;
      if (!surface || surface->thicken(distance, m_bothSides, solid) != eOk || !solid) {
        ++m_failures;
        source->close();
        continue;
      }
      solid->setPropertiesFrom(source);
      solid->setShowHistory(showHistory == 2);
      plane.reset();
      OdDbEntity* posted = solid;
      const OdDbObjectId solidId = jwutads::postToDb(posted, nullptr, nullptr, true);
      if (solidId.isValid()) {
        // A source is listed only once its solid is in the drawing, because execute may erase the
        // listed sources.
        m_thickenedSources.append(id);
        m_createdSolids.append(solidId);
      } else {
        ++m_failures;
      }
      source->close();
    }
    return m_createdSolids.isEmpty() ? RTERROR : RTNORM;
  }

  short modelingMode = 0;
  if (jwutads::getVar(L"SURFACEMODELINGMODE", modelingMode, true) != RTNORM) modelingMode = 0;
  for (const OdDbObjectId& id : m_selected) {
    OdDbEntity* source = nullptr;
    if (oddbOpenOdDbEntity(source, id, OdDb::kForRead) != eOk) continue;
    OdDbObjectId first, second;
    const auto offsetOnce = [&](double signedDistance, bool flag, OdDbObjectId& made) {
      // This overload hands back an id, the other an entity that still has to be posted. Regions
      // take this one whatever the associativity.
      if (m_associativity == 1 || source->isKindOf(OdDbRegion::desc())) {
        if (OdDbSurface::createOffsetSurface(source, signedDistance, flag, made) != eOk || !made.isValid()) {
          made = OdDbObjectId();
          ++m_failures;
        }
        return;
      }
      OdDbEntity* result = nullptr;
      if (OdDbSurface::createOffsetSurface(source, signedDistance, result) != eOk || !result) {
        ++m_failures;
        return;
      }
      made = jwutads::postToDb(result, nullptr, nullptr, true);
      if (!made.isValid()) ++m_failures;
    };
    offsetOnce(distance, false, first);
    // With a distance of 5 the sides lie at 5 and -5. Each side fails or succeeds on its own, so
    // one object can add two to m_failures.
    if (m_bothSides) offsetOnce(-distance, true, second);
    source->close();
    if (!first.isValid() && !second.isValid()) continue;

    SurfOffsetRecord record;
    if (modelingMode == 1) {
      // A side whose conversion fails keeps its offset surface.
      OdArray<OdDbObjectId> pieces;
      if (first.isValid()) {
        record.source = id;
        if (convertOffsetToNurbs(first, pieces) == RTNORM)
          record.firstSide = pieces;
        else
          record.firstSide.append(first);
      }
      pieces.clear();
      if (m_bothSides && second.isValid()) {
        record.source = id;
        if (convertOffsetToNurbs(second, pieces) == RTNORM)
          record.secondSide = pieces;
        else
          record.secondSide.append(second);
      }
    } else {
      record.source = id;
      if (first.isValid()) record.firstSide.append(first);
      if (m_bothSides && second.isValid()) record.secondSide.append(second);
    }
    if (record.source.isValid()) m_records.append(record);
  }
  return m_records.isEmpty() ? RTERROR : RTNORM;
}

// Replaces one offset surface with its NURBS pieces, all or nothing: RTNORM means that every
// non-null piece was posted and the surface told to erase itself. On RTERROR ids is empty and the
// surface stays, so the caller records the surface instead.
int CKvSurfOffsetCmd::convertOffsetToNurbs(const OdDbObjectId& id, OdArray<OdDbObjectId>& ids) {
  ids.clear();
  OdDbEntity* entity = nullptr;
  if (oddbOpenOdDbEntity(entity, id, OdDb::kForWrite) != eOk) return RTERROR;
  int result = RTERROR;
  if (entity->isKindOf(OdDbSurface::desc())) {
    OdDbNurbSurfaceArray pieces;
    if (static_cast<OdDbSurface*>(entity)->convertToNurbSurface(pieces) == eOk && !pieces.isEmpty()) {
      bool all = true;
      for (OdSmartPtr<OdDbNurbSurface>& held : pieces) {
        if (held.isNull()) continue;
        held->setPropertiesFrom(entity);
        // Appended open; letting our pointer go closes it, or frees it when
        // it did not get into the drawing.
        OdDbEntity* piece = held.get();
        const OdDbObjectId posted = jwutads::postToDb(piece, nullptr, nullptr, false);
        held = nullptr;
        if (posted.isValid())
          ids.append(posted);
        else
          all = false;
      }
      if (all && !ids.isEmpty()) {
        result = RTNORM;
      } else {
        eraseEntities(ids);
        ids.clear();
      }
    }
  }
  // The offset surface gives way only to a complete conversion; otherwise
  // it stays the side's result.
  if (result == RTNORM) entity->erase(true);
  entity->close();
  return result;
}

// Call it last: it can change the sign of m_distance itself, so a second call would turn it back.
int CKvSurfOffsetCmd::saveOffsetDefaults(bool alsoDistance) {
  KvGlobalVarManager* globals = KvGlobalVarManager::instance();
  if (!globals) return RTERROR;
  globals->reg(1, kConnectKey);
  int status = globals->set(kConnectKey, static_cast<short>(m_connect ? 1 : 0));
  // Smaller distances are used but not remembered: 5e-7 passes the prompt's limit of 1e-7 and is
  // not stored here.
  if (alsoDistance && std::fabs(m_distance) >= 1.0000001e-6) {
    // The side is stored in the sign. After 5 with Flip the next run offers -5, which leads to the
    // same side with m_flip off.
    if (m_flip) m_distance = -m_distance;
    globals->reg(2, kDistanceKey);
    status = globals->set(kDistanceKey, m_distance);
  }
  return status;
}
