/*
 * Turns picked solids into edge images as seen from the active layout viewport and stores them as
 * block references in model space. execute checks that such a viewport is active, gathers the
 * solids, asks three questions, readies the layers, and then passes the output of computeProfiles
 * to makeProfileBlock. The first answer chooses the route: all solids together with visible and
 * hidden edges in separate blocks, or one block per solid. Solids travel between the steps as ids
 * and are reopened where needed, while the edges travel as entities that are not yet in the
 * drawing.
 */
#include <sculptor/section/SolProfCommand.h>

#include <sculptor/frame/primitives/PrimitiveSupport.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandCalls.h>
#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/Viewports.h>

#include <win32/Strings.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbViewport.h>
#include <drawing/ResBuf.h>

RX_DEFINE_COMMAND_DESC(CKvSolProfCmd)

namespace solproftext {

using primitives::Text;

inline constexpr Text kOnlyInLayout = {5000, L"\n您必须在布局中使用 SOLPROF。"};
inline constexpr Text kNeedsModelViewport = {5001,
                                             L"\n要使用 SOLPROF 必须激活模型空间视口。\n(使用 MVIEW 和 MSPACE 命令)。"};
inline constexpr Text kHiddenSeparate = {5002, L"\n是否在单独的图层中显示隐藏的轮廓线？[是(Y)/否(N)] <是>:"};
inline constexpr Text kProjectToPlane = {5003, L"\n是否将轮廓线投影到平面？[是(Y)/否(N)] <是>:"};
inline constexpr Text kDeleteTangentEdges = {5004, L"\n是否删除相切的边? [是(Y)/否(N)] <是>:"};
// The %d is filled with an int count, so any replacement text has to keep exactly that one
// placeholder.
inline constexpr Text kNonSolidsFiltered = {5005, L"\n过滤%d个非三维实体。"};
inline constexpr Text kSolidsSelected = {3401, L"\n%d solids selected."};
// The words before the underscore are what the user may type, those after it what the prompt
// returns. askYesNo compares with the second pair, so only the first may be translated.
inline constexpr Text kYesNoKeywords = {10001, L"Yes No _Yes No"};

}  // namespace solproftext

namespace solprofdetail {

// Accepts null and answers false, which lets computeProfiles pass on the result of a failed open.
// Derived classes count too.
bool isProfiledSolid(const OdDbEntity* entity) {
  return entity && (entity->isKindOf(OdDb3dSolid::desc()) || entity->isKindOf(OdDbBody::desc()));
}

// A handle is a 64-bit number, at most 16 hexadecimal digits, so 32 characters leave room for the
// terminator.
OdString viewportHandleText(const OdDbObjectId& viewportId) {
  OdChar buffer[32] = {};
  viewportId.getHandle().getIntoAsciiBuffer(buffer, 32);
  return OdString(buffer);
}

// A null id means either that the name is missing or that the table could not be opened.
OdDbObjectId layerNamed(OdDbDatabase& database, const OdString& name) {
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(database.getLayerTableId().openObject(OdDb::kForRead).get());
  return layers.isNull() ? OdDbObjectId() : layers->getAt(name);
}

}  // namespace solprofdetail

int CKvSolProfCmd::execute() {
  OdDbDatabase* database = oddbHostApplicationServices() ? oddbHostApplicationServices()->workingDatabase() : nullptr;
  if (!database)
    return RTERROR;
  if (database->getTILEMODE()) {
    primitives::printText(solproftext::kOnlyInLayout);
    return RTERROR;
  }
  // Starts at 0 so that a failed read is refused like paper space, which is 1; model viewports are
  // numbered from 2.
  short cvport = 0;
  jwutads::getVar(L"CVPORT", cvport, true);
  if (cvport <= 1) {
    primitives::printText(solproftext::kNeedsModelViewport);
    return RTERROR;
  }
  const OdDbObjectId viewportId = kvdbGetCurVportId(database);

  OdDbObjectIdArray solids;
  const int selected = selectSolids(viewportId, solids);
  if (selected == RTCAN)
    return RTCAN;
  if (selected != RTNORM && selected != RTNONE)
    return selected;

  bool hiddenSeparate = true, projectToPlane = true, deleteTangentEdges = true;
  // Ties each prompt to the flag it fills by reference, so the order of the rows is the order of
  // the questions. askYesNo overwrites the flags, so their initial values are not the defaults.
  const struct {
    const primitives::Text& prompt;
    bool& answer;
  } questions[] = {{solproftext::kHiddenSeparate, hiddenSeparate},
                   {solproftext::kProjectToPlane, projectToPlane},
                   {solproftext::kDeleteTangentEdges, deleteTangentEdges}};
  for (const auto& question : questions) {
    const int status = askYesNo(question.prompt.id, question.prompt.builtIn, question.answer);
    // A cancelled question ends the command before any layer or block has been made.
    if (status != RTNORM)
      return status;
  }

  const OdString handle = solprofdetail::viewportHandleText(viewportId);
  // A viewport with handle 2A gets PV-2A and PH-2A, so a later run in the same viewport finds the
  // same layers again.
  const OdDbObjectId visibleLayer = profileLayer(*database, OdString().format(L"PV-%s", handle.c_str()));
  const OdDbObjectId hiddenLayer =
      hiddenSeparate ? profileLayer(*database, OdString().format(L"PH-%s", handle.c_str())) : OdDbObjectId();

  kvutPrintf(primitives::textOf(solproftext::kSolidsSelected).c_str(), static_cast<int>(solids.length()));

  if (hiddenSeparate) {
    OdDbEntityPtrArray visible, hidden;
    computeProfiles(viewportId, solids, true, projectToPlane, deleteTangentEdges, visible, hidden);
    // The visible block comes first, and when it fails or is empty the hidden one is not
    // attempted. An empty hidden list still counts as made.
    const bool made = makeProfileBlock(*database, visible, true, visibleLayer) &&
                      makeProfileBlock(*database, hidden, false, hiddenLayer);
    return made ? RTNORM : RTERROR;
  }
  // Each solid is profiled alone and gets its own block. The first failure ends the loop, and
  // blocks made before it stay in the drawing.
  for (const OdDbObjectId& solid : solids) {
    OdDbObjectIdArray one;
    one.append(solid);
    OdDbEntityPtrArray visible, hidden;
    computeProfiles(viewportId, one, false, projectToPlane, deleteTangentEdges, visible, hidden);
    if (!makeProfileBlock(*database, visible, true, visibleLayer))
      return RTERROR;
  }
  return RTNORM;
}

// Any selection status but RTNORM, an empty pick included, comes back as RTCAN. RTERROR means the
// viewport or a picked object could not be opened, or that no usable solid was left.
int CKvSolProfCmd::selectSolids(const OdDbObjectId& viewportId, OdDbObjectIdArray& solids) const {
  AdsName set = {0, 0};
  if (kvedSSGet(nullptr, nullptr, nullptr, nullptr, set) != RTNORM)
    return RTCAN;
  OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.openObject(OdDb::kForRead).get());
  if (viewport.isNull()) {
    kvedSSFree(set);
    return RTERROR;
  }
  long length = 0;
  kvedSSLength(set, &length);
  int nonSolids = 0;
  for (long i = 0; i < length; ++i) {
    AdsName name = {0, 0};
    OdDbObjectId id;
    OdDbEntityPtr entity;
    if (kvedSSName(set, i, name) == RTNORM && oddbGetObjectId(id, name) == eOk)
      entity = OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
    if (entity.isNull()) {
      viewport.release();
      kvedSSFree(set);
      return RTERROR;
    }
    if (!solprofdetail::isProfiledSolid(entity.get()))
      ++nonSolids;
    else if (!viewport->isLayerFrozenInViewport(entity->layerId()))
      solids.append(id);
  }
  viewport.release();
  if (nonSolids > 0)
    kvutPrintf(primitives::textOf(solproftext::kNonSolidsFiltered).c_str(), nonSolids);
  kvedSSFree(set);
  return solids.isEmpty() ? RTERROR : RTNORM;
}

// The answer starts as false, so No has nothing to set, and a cancelled question leaves it false
// as well.
int CKvSolProfCmd::askYesNo(unsigned promptId, const wchar_t* promptDefault, bool& answer) {
  answer = false;
  const std::wstring prompt = primitives::textOf({promptId, promptDefault});
  const std::wstring keywords = primitives::keywordsOf(solproftext::kYesNoKeywords);
  for (;;) {
    wchar_t word[256] = {};
    // The keyword list holds for one prompt only, so it is set again on every round.
    kvedInitGet(0, keywords.c_str());
    const int status = kvedGetKword(prompt.c_str(), word, 256);
    if (status == RTNONE || (status == RTNORM && _wcsicmp(word, L"Yes") == 0)) {
      answer = true;
      return RTNORM;
    }
    if (status == RTNORM && _wcsicmp(word, L"No") == 0)
      return RTNORM;
    if (status != RTNORM)
      return status;
  }
}

// A missing layer is made by VPLAYER, frozen in every viewport but the
// current one; an existing one is used as it is.
OdDbObjectId CKvSolProfCmd::profileLayer(OdDbDatabase& database, const OdString& name) {
  const OdDbObjectId existing = solprofdetail::layerNamed(database, name);
  if (!existing.isNull())
    return existing;
  // The layer has to be created before it can be thawed by name, hence _N ahead of _T. The leading
  // underscores keep the words valid in any language version, and RTNONE closes the argument list.
  resbuf* answers = odutBuildList(RTSTR, L"_.VPLAYER", RTSTR, L"_N", RTSTR, name.c_str(), RTSTR, L"_T", RTSTR,
                                  name.c_str(), RTSTR, L"", RTSTR, L"", RTNONE);
  kvedCommandS(answers);
  odutRelRb(answers);
  // The command returns no id, so the name is looked up again; if no layer was made, the result is
  // null.
  return solprofdetail::layerNamed(database, name);
}

// When the viewport cannot be opened both lists stay empty, which makeProfileBlock then reports as
// a failure for the visible edges.
void CKvSolProfCmd::computeProfiles(const OdDbObjectId& viewportId, const OdDbObjectIdArray& solids,
                                    bool hiddenSeparate, bool projectToPlane, bool deleteTangentEdges,
                                    OdDbEntityPtrArray& visible, OdDbEntityPtrArray& hidden) {
  OdGePoint3d target, centre;
  OdGeVector3d direction;
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.openObject(OdDb::kForRead).get());
    if (viewport.isNull())
      return;
    // The view values are copied so that the viewport is closed again before the solids are
    // opened.
    target = viewport->viewTarget();
    direction = viewport->viewDirection();
    centre = viewport->centerPoint();
  }
  OdDbEntityPtrArray opened;
  for (const OdDbObjectId& id : solids) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
    if (solprofdetail::isProfiledSolid(entity.get()))
      opened.append(entity);
  }
  OdDbBody::getProfile(opened, target + direction, target, centre, direction, visible, hidden, projectToPlane,
                       deleteTangentEdges, hiddenSeparate);
}

// The edges go into a new anonymous block, inserted at the origin of model
// space on the layer.
bool CKvSolProfCmd::makeProfileBlock(OdDbDatabase& database, OdDbEntityPtrArray& edges, bool visibleList,
                                     const OdDbObjectId& layerId) {
  // Nothing visible is a failure, but nothing hidden is a normal outcome, so the list's kind
  // decides the result.
  if (edges.isEmpty())
    return !visibleList;
  // The edges take the colour current for new objects, while the reference below is by layer.
  const OdCmColor colour = database.getCECOLOR();
  const OdDbObjectId byLayer = database.getLinetypeByLayerId();
  OdDbObjectId blockId;
  {
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(database.getBlockTableId().openObject(OdDb::kForWrite).get());
    if (blocks.isNull())
      return false;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    // "*U" asks the database for a unique anonymous name, so repeated runs never collide. The
    // block is reached by its id from here on.
    block->setName(L"*U");
    blockId = blocks->add(block);
    if (blockId.isNull())
      return false;
    for (const OdDbEntityPtr& edge : edges) {
      edge->setLayer(layerId, true);
      edge->setColor(colour);
      edge->setLinetype(byLayer);
      edge->setLineWeight(OdDb::kLnWtByLayer);
      block->appendOdDbEntity(edge);
    }
  }
  // Lets go of the edges now that the block owns them; the caller's list comes back empty.
  edges.clear();
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(database.getModelSpaceId().openObject(OdDb::kForWrite).get());
  if (space.isNull())
    return false;
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setPosition(OdGePoint3d::kOrigin);
  reference->setLayer(layerId, true);
  reference->setColorIndex(256);
  reference->setLinetype(byLayer);
  reference->setLineWeight(OdDb::kLnWtByLayer);
  reference->setRotation(0.0);
  // A null id from the append means the reference did not enter model space.
  return !space->appendOdDbEntity(reference).isNull();
}
