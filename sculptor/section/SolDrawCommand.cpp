/*
 * Projects the solids of model space into each chosen viewport and puts the resulting edges on two
 * layers named after the view. A viewport qualifies only when a block reference carries its handle
 * in extended data; that reference's layer name also yields the view name, so the marker ties
 * viewport, view and layers together. execute moves to paper space, collects the viewports and
 * draws them one by one. It ignores the result of drawViewport, so one that cannot be drawn does
 * not stop the next. noSolidsSeen is the one fact drawViewport passes back, and it decides in
 * which space the command ends.
 */
#include <sculptor/section/SolDrawCommand.h>

#include <sculptor/frame/primitives/PrimitiveSupport.h>
#include <sculptor/section/SolViewObject.h>
#include <sculptor/section/SolViewTexts.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/PlotDeskServices.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbBody.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbViewport.h>
#include <drawing/ResBuf.h>

RX_DEFINE_COMMAND_DESC(CKvSolDrawCmd)

using primitives::printText;
using primitives::textOf;

namespace {

// Whether the reference's "AME_SOLVIEW" data holds a handle group naming
// the viewport.
bool namesViewport(const OdDbBlockReference& marker, const OdString& handle) {
  // The chain returned here belongs to the caller, so it is released below on the single way out;
  // only the bool outlives it.
  resbuf* xdata = marker.xData(solview::kRegAppName);
  bool found = false;
  // Group code 1005 holds a handle as text. Case is ignored, so "2f" matches "2F", and the loop
  // ends at the first match.
  for (const resbuf* it = xdata; it && !found; it = it->rbnext)
    found = it->restype == 1005 && it->resval.rstring && it->resval.rstring[0] &&
            handle.iCompare(it->resval.rstring) == 0;
  odutRelRb(xdata);
  return found;
}

// A layer that cannot be opened gives an empty name, which both callers reject because they need
// more than four characters.
OdString layerNameOf(const OdDbEntity& entity) {
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entity.layerId().openObject().get());
  return layer.isNull() ? OdString() : layer->getName();
}

// Compares the exact class, so a class derived from either one does not count.
bool isProfiledSolid(const OdDbObject& object) {
  return object.isA() == OdDb3dSolid::desc() || object.isA() == OdDbBody::desc();
}

// The profile entities join model space on the layer, by layer in every
// property; the layer is thawed in the viewport when frozen there.
void placeOnLayer(OdDbEntityPtrArray& entities, const OdString& layerName, OdDbBlockTableRecord& model,
                  const OdDbLayerTable& layers, OdDbViewport& viewport) {
  OdDbDatabase* database = model.database();
  // With a null id the entities are still added but keep the layer they have, and the thaw below
  // is skipped.
  const OdDbObjectId layerId = layers.getAt(layerName);
  for (OdDbEntityPtr& entity : entities) {
    if (!layerId.isNull()) entity->setLayer(layerId, true);
    entity->setColorIndex(256);
    entity->setLinetype(database->getLinetypeByLayerId());
    entity->setLineWeight(OdDb::kLnWtByLayer);
    OdDbObjectId added;
    model.appendOdDbEntity(added, entity.get());
  }
  if (!layerId.isNull() && viewport.isLayerFrozenInViewport(layerId)) {
    OdDbObjectIdArray thawed;
    thawed.append(layerId);
    viewport.thawLayersInViewport(thawed);
  }
}

}  // namespace

namespace soldraw {

// Each test is a precondition for the next: the layer, the registered application, then a marker
// block with at least one reference. Any gap ends the search before a marker is opened.
bool isSolviewViewport(const OdDbObjectId& viewportId) {
  OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.openObject().get());
  OdDbDatabase* database = viewport.isNull() ? nullptr : viewport->database();
  if (!database) return false;
  {
    OdDbLayerTablePtr layers = database->getLayerTableId().openObject();
    if (layers.isNull() || !layers->has(solview::kViewportLayerName)) return false;
  }
  if (!solview::regAppExists(solview::kRegAppName, database)) return false;
  OdDbObjectIdArray markers;
  {
    OdDbBlockTablePtr blocks = database->getBlockTableId().openObject();
    OdDbBlockTableRecordPtr block =
        blocks.isNull() ? OdDbBlockTableRecordPtr()
                        : OdDbBlockTableRecord::cast(blocks->getAt(solview::kMarkerBlockName).openObject().get());
    if (block.isNull() || block->getBlockReferenceIds(markers) != eOk || markers.isEmpty()) return false;
  }
  const OdString handle = solview::handleText(viewportId);
  for (const OdDbObjectId& id : markers) {
    OdDbBlockReferencePtr marker = OdDbBlockReference::cast(id.openObject().get());
    if (marker.isNull() || !namesViewport(*marker, handle)) continue;
    // The first marker naming the viewport decides. Its layer name must exceed four characters
    // because viewNameOf cuts that many off the end and would otherwise have no name left.
    return layerNameOf(*marker).getLength() > 4;
  }
  return false;
}

// Walks model space itself instead of the marker block's reference list. 2 means no model space, 3
// a layer name too short to hold a view name, 93 that no marker names the viewport.
int viewNameOf(const OdDbViewport& viewport, OdString& name) {
  OdDbDatabase* database = viewport.database();
  OdDbBlockTableRecordPtr model =
      database ? OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject().get()) : OdDbBlockTableRecordPtr();
  if (model.isNull()) return 2;
  const OdString handle = solview::handleText(viewport.objectId());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbBlockReferencePtr marker = OdDbBlockReference::cast(it->objectId().openObject().get());
    if (marker.isNull() || !namesViewport(*marker, handle)) continue;
    const OdString layerName = layerNameOf(*marker);
    if (layerName.getLength() <= 4) return 3;
    // The last four characters are a suffix: a layer name of nine characters gives a view name of
    // the first five.
    name = layerName.left(layerName.getLength() - 4);
    return 0;
  }
  return 93;
}

}  // namespace soldraw

int CKvSolDrawCmd::execute() {
  // Cleared first, so an earlier run on the same object cannot decide how this one ends.
  noSolidsSeen = false;
  short osmode = 0;
  const bool osmodeRead = jwutads::getVar(L"OSMODE", osmode, true) == RTNORM;
  if (osmodeRead && osmode != 0) jwutads::setVar(L"OSMODE", static_cast<short>(0), true);
  short tilemode = 0, cvport = 1;
  // Viewports can be picked only from paper space. Leaving the model tab is enough in the first
  // case; in a layout, a CVPORT other than 1 means a model viewport is active and has to be left.
  if (jwutads::getVar(L"TILEMODE", tilemode, true) == RTNORM && tilemode != 0)
    jwutads::setVar(L"TILEMODE", static_cast<short>(0), true);
  else if (jwutads::getVar(L"CVPORT", cvport, true) == RTNORM && cvport != 1)
    kvedPspace();
  OdDbObjectIdArray viewports;
  selectViewports(viewports);
  for (const OdDbObjectId& id : viewports) drawViewport(id);
  // drawViewport makes its viewport current through CVPORT, so paper space has to be entered again
  // after the loop.
  kvedPspace();
  if (osmodeRead && osmode != 0) jwutads::setVar(L"OSMODE", osmode, true);
  if (noSolidsSeen) kvedMspace();
  return RTNORM;
}

void CKvSolDrawCmd::selectViewports(OdDbObjectIdArray& viewports) {
  printText(solviewtext::kSelectViewports);
  AdsName set = {0, 0};
  const int status = kvedSSGet(L"_:C:L:R:P", nullptr, nullptr, nullptr, set);
  if (status == RTERROR) {
    printText(solviewtext::kNothingSelected);
    return;
  }
  if (status != RTNORM) {
    kvedSSFree(set);
    return;
  }
  // The ids are copied out first, so the selection set can be freed before any object is opened.
  OdDbObjectIdArray selected;
  long length = 0;
  kvedSSLength(set, &length);
  for (long i = 0; i < length; ++i) {
    AdsName name = {0, 0};
    OdDbObjectId id;
    if (kvedSSName(set, i, name) == RTNORM && oddbGetObjectId(id, name) == eOk) selected.append(id);
  }
  kvedSSFree(set);
  int others = 0;
  for (const OdDbObjectId& id : selected) {
    OdDbObjectPtr object = id.openObject();
    const bool isViewport = !object.isNull() && object->isKindOf(OdDbViewport::desc());
    // Released before isSolviewViewport opens the same id again.
    object.release();
    if (!isViewport) {
      ++others;
    } else if (soldraw::isSolviewViewport(id)) {
      viewports.append(id);
    } else {
      printText(solviewtext::kNotSolviewViewport);
    }
  }
  if (others == 1) printText(solviewtext::kNonViewport);
  if (others > 1) kvutPrintf(textOf(solviewtext::kNonViewports).c_str(), others);
}

// The viewport is held by a raw pointer, so every return after a successful open has to close it.
// Write access is needed because layers are thawed and frozen in it further down.
bool CKvSolDrawCmd::drawViewport(const OdDbObjectId& viewportId) {
  OdDbViewport* viewport = nullptr;
  if (oddbOpenObject(viewport, viewportId, OdDb::kForRead) != eOk) return false;
  if (viewport->upgradeOpen() != eOk) {
    viewport->close();
    return false;
  }
  OdDbDatabase* database = viewport->database();
  // The solids and bodies of model space on layers that are on.
  OdDbObjectIdArray solidIds, solidLayers;
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject().get());
    if (model.isNull()) {
      viewport->close();
      return false;
    }
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject().get());
      if (entity.isNull() || !isProfiledSolid(*entity)) continue;
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
      if (!layer.isNull() && layer->isOff()) continue;
      solidIds.append(entity->objectId());
      // Each layer is listed once, for the freeze at the end.
      if (!solidLayers.contains(entity->layerId())) solidLayers.append(entity->layerId());
    }
  }
  if (solidIds.isEmpty()) {
    printText(solviewtext::kNoSolids);
    // Only flagged: the viewport is still named and made current, with no edges to add and no
    // layers to freeze.
    noSolidsSeen = true;
  } else {
    kvutPrintf(textOf(solviewtext::kSolidsSelected).c_str(), static_cast<int>(solidIds.length()));
  }
  const int number = viewport->number();
  OdString viewName;
  // Leaving here changes nothing in the drawing, since both tests come before the first edit.
  if (number == 0 || soldraw::viewNameOf(*viewport, viewName) != 0) {
    viewport->close();
    return false;
  }
  OdDbEntityPtrArray solids, visible, hidden;
  for (const OdDbObjectId& id : solidIds) {
    OdDbEntityPtr solid = OdDbEntity::cast(id.openObject().get());
    if (!solid.isNull() && isProfiledSolid(*solid)) solids.append(solid);
  }
  if (!solids.isEmpty()) {
    const OdGePoint3d target = viewport->viewTarget();
    const OdGeVector3d direction = viewport->viewDirection();
    // The view direction points from the target to the viewer, so target + direction lies on the
    // viewer's side: target (0,0,0) with direction (0,0,1) looks down from (0,0,1).
    OdDbBody::getProfile(solids, target + direction, target, OdGePoint3d::kOrigin, direction, visible, hidden, true,
                         true, true);
    // Releases the solids before model space is opened for writing.
    solids.clear();
  }
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = static_cast<short>(number);
  // The viewport must become current before the edges are added; if it cannot, the computed
  // profiles are dropped.
  if (kvedSetVar(L"CVPORT", &value) != RTNORM) {
    viewport->close();
    return false;
  }
  {
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject(OdDb::kForWrite).get());
    if (model.isNull()) {
      viewport->close();
      return false;
    }
    OdDbLayerTablePtr layers = database->getLayerTableId().openObject();
    if (!layers.isNull()) {
      placeOnLayer(visible, solview::viewLayerName(viewName, solview::kVis), *model, *layers, *viewport);
      placeOnLayer(hidden, solview::viewLayerName(viewName, solview::kHid), *model, *layers, *viewport);
    }
  }
  // Frozen in this viewport alone, so the solids stay visible elsewhere while only their edges
  // remain here.
  if (!solidLayers.isEmpty()) viewport->freezeLayersInViewport(solidLayers);
  viewport->close();
  return true;
}
