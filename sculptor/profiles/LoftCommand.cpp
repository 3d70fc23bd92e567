// LOFT's run: the preview loft, the option prompt and its routes, and the
// defining objects once the loft is made.
#include <sculptor/profiles/LoftCommand.h>
#include <sculptor/frame/CommandFailure.h>
#include <sculptor/profiles/LoftSettingsDialog.h>
#include <sculptor/profiles/LoftTexts.h>
#include <sculptor/frame/surfaces/EraseEntities.h>
#include <sculptor/frame/surfaces/SurfaceCreateSettings.h>

#include <kitbase/utils/ObjectState.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/PlotDeskServices.h>
#include <host/StatusCodes.h>
#include <host/TemporaryGraphics.h>
#include <host/UiContext.h>
#include <host/ui/MainFrame.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbChangeStamp.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLoftedSurface.h>

#include <utility>

RX_DEFINE_COMMAND_DESC(CKvLoftCmd)

void setLoftOptionsFromSysvars(OdDbLoftOptions& options) {
  OdDbLoftSysvars sysvars;
  jwutads::getVar(L"LOFTNORMALS", sysvars.loftNormals, true);
  jwutads::getVar(L"LOFTPARAM", sysvars.loftParam, true);
  jwutads::getVar(L"LOFTANG1", sysvars.loftAng1, true);
  jwutads::getVar(L"LOFTANG2", sysvars.loftAng2, true);
  jwutads::getVar(L"LOFTMAG1", sysvars.loftMag1, true);
  jwutads::getVar(L"LOFTMAG2", sysvars.loftMag2, true);
  options.setOptionsFromSysvars(sysvars);
}

void tellLoftNotMade(const OdDbLoftOptions& options) {
  // The modeler refuses surface normals and draft angles at the sections
  // rather than ignore them: the setting is the reason, not the sections.
  if (!options.ruled() && options.normal() != OdDbLoftOptions::kNoNormal) {
    ResText format(lofttext::kNormalsRefused.id, lofttext::kNormalsRefused.builtIn);
    kvutPrintf(format.load(), static_cast<int>(options.normal()) + 1);
    return;
  }
  lofttext::prompt(lofttext::kInvalidEntity);
}

namespace {

bool sameLoftOptions(const OdDbLoftOptions& a, const OdDbLoftOptions& b) {
  return a.draftStart() == b.draftStart() && a.draftEnd() == b.draftEnd() && a.draftStartMag() == b.draftStartMag() &&
         a.draftEndMag() == b.draftEndMag() && a.arcLengthParam() == b.arcLengthParam() &&
         a.noTwist() == b.noTwist() && a.alignDirection() == b.alignDirection() && a.simplify() == b.simplify() &&
         a.closed() == b.closed() && a.periodic() == b.periodic() && a.ruled() == b.ruled() &&
         a.virtualGuide() == b.virtualGuide() && a.normal() == b.normal();
}

// Whether the entity carries the properties a new one posted now would get
// from its drawing's current ones (read there, not from a solid made to ask).
bool hasCurrentProperties(const OdDbEntity& entity) {
  const OdDbDatabase* db = entity.database();
  return db && entity.layerId() == db->getCLAYER() && entity.color() == db->getCECOLOR() &&
         entity.linetypeId() == db->getCELTYPE() && entity.linetypeScale() == db->getCELTSCALE() &&
         entity.lineWeight() == db->getCELWEIGHT();
}

}  // namespace

CKvLoftCmd::CKvLoftCmd() = default;

CKvLoftCmd::~CKvLoftCmd() {
  for (OdDbEntity* section : m_convertedSections) delete section;
  m_convertedSections.clear();
}

int CKvLoftCmd::execute() {
  m_programInputPending = currentCommandUiContext()->isProgramInputPending() != 0;
  short isolines = 0;
  if (jwutads::getVar(L"ISOLINES", isolines, true) != RTNORM) isolines = 0;
  {
    ResText format(lofttext::kStart.id, lofttext::kStart.builtIn);
    const lofttext::Text& modeName = g_LoftCreateSolid ? lofttext::kSolidName : lofttext::kSurfaceName;
    ResText name(modeName.id, modeName.builtIn);
    const OdString formatText = format.load();
    kvedPromptF(formatText.c_str(), static_cast<int>(isolines), name.load());
  }
  m_owner = this;
  const int dialog = kvedInitDialog(1);
  kvedInitDialog(dialog);
  m_noDialog = isCalledByCommand() && dialog == 0;

  OdArray<OdDbObjectId> ids;
  int status = selectCrossSections(ids);
  if (status == RTNORM) status = promptLoftOption(ids);
  if (status != RTNORM) erasePreviewLoft();
  return status;
}

// ---------------------------------------------------------------------------
// The preview loft.

OdDbObjectId CKvLoftCmd::buildCrossSectionLoft(const OdArray<OdDbObjectId>& sectionIds) {
  // A closed loft is checked further (its last section against its first).
  const std::optional<bool> checkedAllClosed = std::exchange(m_checkedAllClosed, std::nullopt);
  if (m_loftOptions.closed() && sectionCount() < 3) {
    lofttext::prompt(lofttext::kClosedNeedsThree);
    return OdDbObjectId();
  }
  OdArray<OdDbEntity*> opened;
  const int status = openEntities(sectionIds, opened);
  if (status != RTNORM && status != RTNONE) return OdDbObjectId();
  OdArray<OdDbEntity*> sections = opened;
  sections.append(m_convertedSections);
  bool allOpen = false, allClosed = false, allPlanar = false;
  if (checkedAllClosed && !m_loftOptions.closed() && sectionIds == m_sectionIds) {
    allClosed = *checkedAllClosed;
  } else if (m_loftOptions.checkCrossSectionCurves(sections, allOpen, allClosed, allPlanar, true) != eOk) {
    closeEntities(opened);
    return OdDbObjectId();
  }
  OdDbObjectId made;
  const OdArray<OdDbEntity*> noGuides;
  const int created = allClosed && g_LoftCreateSolid
                          ? createLoftedSolidEntity(sections, noGuides, nullptr, m_loftOptions, made)
                          : createLoftedSurfaceEntity(sections, noGuides, nullptr, m_loftOptions, made);
  closeEntities(opened);
  if (created != RTNORM) return OdDbObjectId();
  m_previewBasis.loft = made;
  m_previewBasis.options = m_loftOptions;
  m_previewBasis.solidMode = g_LoftCreateSolid;
  m_previewBasis.sections = sectionIds;
  m_previewBasis.stamps.clear();
  for (const OdDbObjectId& id : sectionIds) m_previewBasis.stamps.append(oddbChangeStamp(id));
  m_previewBasis.converted = m_convertedSections;
  return made;
}

bool CKvLoftCmd::previewStillHolds() const {
  const PreviewBasis& basis = m_previewBasis;
  if (!m_previewLoft.isValid() || basis.loft != m_previewLoft || basis.solidMode != g_LoftCreateSolid ||
      !sameLoftOptions(basis.options, m_loftOptions) || basis.sections != m_sectionIds ||
      basis.converted != m_convertedSections)
    return false;
  for (unsigned i = 0; i < basis.sections.size(); ++i)
    if (oddbChangeStamp(basis.sections[i]) != basis.stamps[i]) return false;
  OdDbEntity* loft = nullptr;
  if (oddbOpenOdDbEntity(loft, m_previewLoft, OdDb::kForRead) != eOk) return false;
  bool holds = loft->visibility() == OdDb::kVisible && hasCurrentProperties(*loft);
  if (const OdDb3dSolid* solid = OdDb3dSolid::cast(loft).get()) {
    short solidHist = 1, showHist = 1;
    if (jwutads::getVar(L"SOLIDHIST", solidHist, true) != RTNORM) solidHist = 1;
    if (jwutads::getVar(L"SHOWHIST", showHist, true) != RTNORM) showHist = 1;
    holds = holds && solid->recordHistory() == (solidHist == 1) && solid->showHistory() == (showHist == 2);
  }
  loft->close();
  return holds;
}

int CKvLoftCmd::rebuildPreviewLoft() {
  erasePreviewLoft();
  const OdDbObjectId made = buildCrossSectionLoft(m_sectionIds);
  if (!made.isValid()) return RTERROR;
  m_previewLoft = made;
  return RTNORM;
}

int CKvLoftCmd::erasePreviewLoft() {
  if (!m_previewLoft.isValid()) return RTERROR;
  OdDbEntity* loft = nullptr;
  if (oddbOpenOdDbEntity(loft, m_previewLoft, OdDb::kForRead) != eOk) return RTERROR;
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(loft->layerId().openObject(OdDb::kForWrite).get());
  if (layer.isNull()) {
    loft->close();
    return RTERROR;
  }
  const bool locked = layer->isLocked();
  if (locked) layer->setIsLocked(false);
  if (loft->upgradeOpen() == eOk) loft->erase(true);
  loft->close();
  m_previewLoft = OdDbObjectId();
  if (locked) layer->setIsLocked(true);
  return RTNORM;
}

int CKvLoftCmd::showPreviewLoft() {
  if (m_previewLoft.isValid()) {
    OdDbEntity* loft = nullptr;
    if (oddbOpenOdDbEntity(loft, m_previewLoft, OdDb::kForWrite) != eOk) return RTERROR;
    loft->setVisibility(OdDb::kVisible, true);
    loft->close();
    return RTNORM;
  }
  erasePreviewLoft();
  const OdDbObjectId made = buildCrossSectionLoft(m_sectionIds);
  if (made.isValid()) m_previewLoft = made;
  return RTERROR;
}

int CKvLoftCmd::setPreviewLoftVisible(bool visible) {
  int status = RTNORM;
  if (visible) {
    status = showPreviewLoft();
  } else if (m_previewLoft.isValid()) {
    OdDbEntity* loft = nullptr;
    if (oddbOpenOdDbEntity(loft, m_previewLoft, OdDb::kForWrite) == eOk) {
      loft->setVisibility(OdDb::kInvisible, true);
      loft->close();
    }
  }
  AdsName name = {0, 0};
  if (oddbGetAdsName(name, m_previewLoft) != eOk) return RTERROR;
  kvedRedraw(name, 1);
  kvedUpdateDisplay();
  return status;
}

// ---------------------------------------------------------------------------
// Making the loft entities.

int CKvLoftCmd::createLoftedSolidEntity(const OdArray<OdDbEntity*>& sections, const OdArray<OdDbEntity*>& guides,
                                        OdDbEntity* path, OdDbLoftOptions& options, OdDbObjectId& id) {
  if (sections.isEmpty()) return RTERROR;
  OdDb3dSolid* solid = new OdDb3dSolid;
  short solidHist = 1, showHist = 1;
  if (jwutads::getVar(L"SOLIDHIST", solidHist, true) != RTNORM) solidHist = 1;
  if (jwutads::getVar(L"SHOWHIST", showHist, true) != RTNORM) showHist = 1;
  solid->setRecordHistory(solidHist == 1);
  solid->setShowHistory(showHist == 2);
  if (solid->createLoftedSolid(sections, guides, path, options) != eOk) {
    delete solid;
    return RTERROR;
  }
  OdDbEntity* entity = solid;
  id = postToDb(entity);
  if (!id.isValid()) return RTERROR;
  m_previewLoft = id;
  return RTNORM;
}

int CKvLoftCmd::createLoftedSurfaceEntity(const OdArray<OdDbEntity*>& sections, const OdArray<OdDbEntity*>& guides,
                                          OdDbEntity* path, OdDbLoftOptions& options, OdDbObjectId& id) {
  if (sections.isEmpty()) return RTERROR;
  OdDbLoftedSurface* surface = new OdDbLoftedSurface;
  if (surface->createLoftedSurface(sections, guides, path, options, nullptr) != eOk) {
    delete surface;
    return RTERROR;
  }
  OdDbEntity* entity = surface;
  id = postToDb(entity);
  if (!id.isValid()) return RTERROR;
  m_previewLoft = id;
  return RTNORM;
}

int openEntities(const OdArray<OdDbObjectId>& ids, OdArray<OdDbEntity*>& entities) {
  if (ids.isEmpty()) return RTNONE;
  for (const OdDbObjectId& id : ids) {
    OdDbEntity* entity = nullptr;
    if (oddbOpenOdDbEntity(entity, id, OdDb::kForRead) != eOk) {
      closeEntities(entities);
      return RTERROR;
    }
    entities.append(entity);
  }
  return RTNORM;
}

int closeEntities(OdArray<OdDbEntity*>& entities) {
  if (entities.isEmpty()) return RTNONE;
  for (OdDbEntity*& entity : entities) {
    if (entity) entity->close();
    entity = nullptr;
  }
  entities.clear();
  return RTNORM;
}

// ---------------------------------------------------------------------------
// The option prompt and its routes.

int CKvLoftCmd::promptLoftOption(const OdArray<OdDbObjectId>& sectionIds) {
  ResText keywords(lofttext::kOptionKeywords.id, lofttext::kOptionKeywords.builtIn);
  const OdString keywordText = keywords.loadKeyword();
  for (;;) {
    kvedInitGet(0, keywordText.c_str());
    wchar_t answer[256] = {};
    ResText prompt(lofttext::kLoftOption.id, lofttext::kLoftOption.builtIn);
    const int status = kvedGetKword(prompt.load(), answer, 256);
    if (status == RTNONE) return loftCrossSectionsOnly();
    if (status != RTNORM) return status;
    if (lofttext::isKeyword(answer, L"Guides")) return loftWithGuides(sectionIds);
    if (lofttext::isKeyword(answer, L"Path")) return loftWithPath(sectionIds);
    if (lofttext::isKeyword(answer, L"Cross")) return loftCrossSectionsOnly();
    if (lofttext::isKeyword(answer, L"Settings")) {
      const int settings = loftSettings();
      if (settings != RTCAN) return settings;
      continue;
    }
    if (lofttext::isKeyword(answer, L"Mode")) {
      if (promptLoftMode()) return RTCAN;
      continue;
    }
  }
}

int CKvLoftCmd::finalCrossSectionLoft() {
  setLoftOptionsFromSysvars(m_loftOptions);
  if (previewStillHolds()) return RTNORM;
  erasePreviewLoft();
  const OdDbObjectId made = buildCrossSectionLoft(m_sectionIds);
  int status = RTERROR;
  if (made.isValid()) {
    m_previewLoft = made;
    status = RTNORM;
  }
  if (!m_previewLoft.isValid()) {
    tellLoftNotMade(m_loftOptions);
    sculptortext::noteCommandFailed(sculptortext::kNothingMade, L"LOFT");
  }
  return status;
}

int CKvLoftCmd::loftCrossSectionsOnly() {
  const int status = finalCrossSectionLoft();
  if (status != RTNORM) return status;
  return applyLoftDefiningObjectSettings(OdArray<OdDbObjectId>(), m_previewLoft);
}

int CKvLoftCmd::loftSettings() {
  int status = RTNORM;
  if (m_noDialog) {
    status = finalCrossSectionLoft();
  } else {
    CKvLoftParamSetDlg dialog(CKvLoftParamSetDlg::IDD, kvedGetZarnFrame(), resourceHandle(), this);
    status = dialog.DoModal() == IDOK ? RTNORM : RTCAN;
  }
  if (status != RTNORM) return status;
  if (!m_previewLoft.isValid()) {
    tellLoftNotMade(m_loftOptions);
    sculptortext::noteCommandFailed(sculptortext::kNothingMade, L"LOFT");
    return RTERROR;
  }
  return applyLoftDefiningObjectSettings(OdArray<OdDbObjectId>(), m_previewLoft);
}

// ---------------------------------------------------------------------------
// The defining objects.

int CKvLoftCmd::applyLoftDefiningObjectSettings(const OdArray<OdDbObjectId>& otherIds, const OdDbObjectId& resultId) {
  if (!resultId.isValid()) return RTCAN;
  OdDbEntity* result = nullptr;
  if (oddbOpenOdDbEntity(result, resultId, OdDb::kForRead) != eOk) return RTCAN;
  const bool solid = result->isKindOf(OdDb3dSolid::desc());
  result->close();

  SurfaceCreateSettings settings;
  settings.m_hasPrimary = solid;
  settings.m_hasSecondary = !solid;
  short value = 0;
  if (jwutads::getVar(L"DELOBJ", value, true) == RTNORM) {
    settings.m_delObj = value;
    value = 0;
    if (jwutads::getVar(L"SURFACEASSOCIATIVITY", value, true) == RTNORM) {
      settings.m_surfaceAssociativity = value;
      value = 0;
      if (jwutads::getVar(L"SURFACEMODELINGMODE", value, true) == RTNORM) settings.m_surfaceModelingMode = value;
    }
  }
  settings.m_noPrompt = m_noDialog;
  bool first = false, second = false, others = false;
  if (settings.decideDeletion(first, second, others) != RTNORM) return RTERROR;
  if (first || second || others) {
    KvApDocumentManager* documents = kvDocManagerPtr();
    KvApDocument* document = documents ? documents->curDocument() : nullptr;
    OdDbDatabase* db = document ? document->database() : nullptr;
    if (!db) return RTERROR;
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(db->getCLAYER().openObject(OdDb::kForWrite).get());
    if (!layer.isNull()) {
      const bool locked = layer->isLocked();
      if (locked) layer->setIsLocked(false);
      if (first || second) {
        eraseEntities(m_sectionIds);
        eraseEntities(m_convertedSourceIds);
      }
      if (others) eraseEntities(otherIds);
      if (locked) layer->setIsLocked(true);
    }
  }
  OdArray<OdDbObjectId> nurbs;
  settings.convertToNurbs(resultId, nurbs);
  return RTNORM;
}
