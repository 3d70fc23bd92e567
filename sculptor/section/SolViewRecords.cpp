// The records a named view leaves in the drawing: the registered
// application, the marker block, the view's layers, a marker reference on
// each layer with its extended data, and the freezing of view layers per
// viewport, so that every viewport shows only its own view.
#include <sculptor/section/SolViewObject.h>
#include <sculptor/section/SolViewKinds.h>

#include <sculptor/section/FlatShotSettings.h>

#include <host/StatusCodes.h>
#include <host/SysVars.h>

#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbHandle.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbRegAppTable.h>
#include <drawing/DbViewport.h>
#include <drawing/ResBuf.h>

#include <cwchar>

namespace solview {

// With view name FRONT and kHid this gives "FRONT-HID". The suffix indexes kLayerSuffixes
// directly, so the enum and that array must keep the same order.
OdString viewLayerName(const OdString& viewName, LayerSuffix suffix) {
  OdString name;
  name.format(L"%s%c%s", viewName.c_str(), L'-', solview::kLayerSuffixes[suffix]);
  return name;
}

// The length tests come first so that the character indexes stay inside the name: "A-VIS" has its
// hyphen at 5 - 4 = 1, and a name shorter than four characters skips the suffix test. The view's
// own layers match as well, so freezeViewLayers sorts those out by id before it asks here.
bool isOtherViewLayerName(const OdString& name) {
  const int length = name.getLength();
  if (length >= 4 && name[length - 4] == L'-') {
    const OdString suffix = name.right(3);
    for (const wchar_t* known : {L"VIS", L"HID", L"HAT", L"DIM"})
      if (suffix == known) return true;
  }
  return length >= 3 && name[0] == L'P' && (name[1] == L'V' || name[1] == L'H') && name[2] == L'-';
}

// A null database and a table that does not open both give false, the same answer as a name that
// is not registered.
bool regAppExists(const OdString& name, OdDbDatabase* database) {
  if (!database) return false;
  OdDbRegAppTablePtr table = OdDbRegAppTable::cast(database->getRegAppTableId().openObject(OdDb::kForRead).get());
  return !table.isNull() && table->has(name);
}

// A null id gives an empty text, because the buffer starts zeroed and is then left untouched. The
// record builders rely on this for a marker that was not made.
OdString handleText(const OdDbObjectId& id) {
  OdChar buffer[72] = {};
  if (!id.isNull()) id.getHandle().getIntoAsciiBuffer(buffer, 72);
  return OdString(buffer);
}

}  // namespace solview


namespace {

// A variable read as the type asked for, else the fallback.
OdString hatchTextVariable(const wchar_t* name, const wchar_t* fallback) {
  resbuf value{};
  // The string handed back belongs to the caller, so it is copied and then released. A failed
  // read, another type or a null string ends at the fallback. The copy is cut to 33 characters.
  if (kvedGetVar(name, &value) == RTNORM && value.restype == RTSTR && value.resval.rstring) {
    OdString text(value.resval.rstring);
    odutDelString(value.resval.rstring);
    return text.left(33);
  }
  return fallback;
}

double hatchRealVariable(const wchar_t* name, double fallback) {
  resbuf value{};
  return kvedGetVar(name, &value) == RTNORM && value.restype == RTREAL ? value.resval.rreal : fallback;
}

}  // namespace

// The order of steps matters. The application must be registered before a marker can take extended
// data under its name, the block and the layers must exist before a marker refers to them, and the
// VIS marker comes last because its record holds the handles of markers made earlier. A view
// without a name gets no records; its own layer ids are then null, so freezeViewLayers only
// freezes other views' layers in the new viewport.
int solvwopt::createViewObjects() {
  if (viewName[0] == 0) return freezeViewLayers();
  if (!solview::regAppExists(solview::kRegAppName, database)) {
    OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
    record->setName(solview::kRegAppName);
    OdDbRegAppTable* table = nullptr;
    OdResult status = oddbOpenObject(table, database->getRegAppTableId(), OdDb::kForWrite);
    if (status != eOk) return status;
    OdDbObjectId added;
    status = table->add(added, record);
    table->close();
    if (status != eOk) return status;
  }
  // The marker block is shared by all views of the drawing: the first view makes it, with nothing
  // inside, and later ones look up its id.
  if (hasBlockName(solview::kMarkerBlockName, database)) {
    OdDbBlockTable* table = nullptr;
    const OdResult status = oddbOpenObject(table, database->getBlockTableId(), OdDb::kForRead);
    if (status != eOk) return status;
    const OdResult found = table->getAt(solview::kMarkerBlockName, markerBlockId);
    table->close();
    if (found != eOk) return solview::kLookupFailed;
  } else {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(solview::kMarkerBlockName);
    block->setBlockInsertUnits(static_cast<OdDb::UnitsValue>(0));
    block->setBlockScaling(OdDbBlockTableRecord::kUniform);
    block->setOrigin(OdGePoint3d::kOrigin);
    OdDbBlockTable* table = nullptr;
    OdResult status = oddbOpenObject(table, database->getBlockTableId(), OdDb::kForWrite);
    if (status != eOk) return status;
    status = table->add(markerBlockId, block);
    table->close();
    if (status != eOk) return status;
  }
  // The first failure stops the chain and is reported as kLayerFailed whatever its cause. A kind
  // that keeps the base createHatchLayer passes this step with hatLayerId still null.
  if (viewLayer(solview::kDim, dimLayerId) != solview::kDone || viewLayer(solview::kHid, hidLayerId) != solview::kDone ||
      createHatchLayer(hatLayerId) != solview::kDone || viewLayer(solview::kVis, visLayerId) != solview::kDone)
    return solview::kLayerFailed;
  int status = freezeViewLayers();
  if (status != solview::kDone) return status;
  // The list stays the property of this method: addMarker only reads it, and it is released before
  // the status is tested so that an error return does not leak it.
  resbuf* record = markerRecord(solview::kHid);
  status = addMarker(hidRefId, hidLayerId, markerBlockId, record);
  odutRelRb(record);
  if (status != solview::kDone) return status;
  record = markerRecord(solview::kDim);
  status = addMarker(dimRefId, dimLayerId, markerBlockId, record);
  odutRelRb(record);
  if (status != solview::kDone) return status;
  status = createHatchMarker(hatRefId, hatLayerId, markerBlockId);
  if (status != solview::kDone) return status;
  // Built only now, because hidRefId and hatRefId are filled by the addMarker calls above; any
  // earlier and their handles would be written as empty texts.
  record = buildViewRecord();
  status = addMarker(visRefId, visLayerId, markerBlockId, record);
  odutRelRb(record);
  return status;
}

// An existing layer is taken as it is, with its colour and state. The table is opened for reading
// and upgraded only when a layer has to be added.
int solvwopt::viewLayer(solview::LayerSuffix suffix, OdDbObjectId& layerId) {
  const OdString name = solview::viewLayerName(viewName, suffix);
  OdDbLayerTable* table = nullptr;
  if (oddbOpenObject(table, database->getLayerTableId(), OdDb::kForRead) != eOk) return solview::kLayerFailed;
  if (table->getAt(name, layerId) == eOk) {
    table->close();
    return solview::kDone;
  }
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  OdResult status = table->upgradeOpen();
  if (status == eOk) status = table->add(layerId, layer);
  table->close();
  return status == eOk ? solview::kDone : solview::kLayerFailed;
}

// A view without hatching needs no HAT layer, so the base reports success and leaves the id null.
// A kind with hatching must override this together with createHatchMarker.
int solvwopt::createHatchLayer(OdDbObjectId&) { return solview::kDone; }

int solvwopt::createHatchMarker(OdDbObjectId&, const OdDbObjectId&, const OdDbObjectId&) { return solview::kDone; }

// For kHid the list is 1001 "AME_SOLVIEW", 1040 2.1, 1000 "HID"; the closing 0 ends the argument
// list. The caller releases it.
resbuf* solvwopt::markerRecord(solview::LayerSuffix suffix) {
  return odutBuildList(1001, solview::kRegAppName, 1040, solview::kRecordVersion, 1000, solview::kLayerSuffixes[suffix], 0);
}

// The handle texts are kept in locals because odutBuildList reads them through c_str() pointers,
// which must stay valid during the call.
resbuf* solvwopt::buildViewRecord() {
  const OdString kindText = kindName();
  const OdString viewport = solview::handleText(newViewportId);
  const OdString hidden = solview::handleText(hidRefId);
  return odutBuildList(1001, solview::kRegAppName, 1040, solview::kRecordVersion, 1000, kindText.c_str(), 1005, viewport.c_str(),
                       1005, hidden.c_str(), 1070, 0, 1005, L"", 1005, L"", 0);
}

// Layer and extended data are set before the reference is appended to model space, so a failure in
// either leaves no half-made marker in the drawing. markerId is filled by the append.
int solvwopt::addMarker(OdDbObjectId& markerId, const OdDbObjectId& layerId, const OdDbObjectId& blockId,
                        const resbuf* xdata) {
  OdDbBlockReferencePtr marker = OdDbBlockReference::createObject();
  if (marker.isNull()) return solview::kOutOfMemory;
  marker->setBlockTableRecord(blockId);
  OdResult status = marker->setLayer(layerId, true);
  if (status == eOk && xdata) status = marker->setXData(xdata);
  if (status != eOk) return status;
  OdDbBlockTable* table = nullptr;
  status = oddbOpenObject(table, database->getBlockTableId(), OdDb::kForRead);
  if (status != eOk) return status;
  OdDbBlockTableRecord* model = nullptr;
  status = table->getAt(L"*Model_Space", model, OdDb::kForWrite);
  table->close();
  if (status != eOk) return status;
  status = model->appendOdDbEntity(markerId, marker);
  model->close();
  return status;
}

// Works in two passes: first it sorts the layers into this view's own and those of other views,
// then it walks the viewports of every layout, freezing the own layers in the other viewports and
// the others' layers in the new one. A drawing without the VPORTS layer ends with the lookup's
// error.
int solvwopt::freezeViewLayers() {
  OdDbLayerTable* layers = nullptr;
  OdResult status = oddbOpenObject(layers, database->getLayerTableId(), OdDb::kForRead);
  if (status != eOk) return status;
  OdDbObjectId zeroId, vportsId;
  status = layers->getAt(L"0", zeroId);
  if (status == eOk) status = layers->getAt(solview::kViewportLayerName, vportsId);
  if (status != eOk) {
    layers->close();
    return status;
  }
  OdDbObjectIdArray ownLayers, otherViewLayers;
  OdDbSymbolTableIteratorPtr it = layers->newIterator();
  for (; !it->done(); it->step()) {
    const OdDbObjectId id = it->getRecordId();
    if (id == zeroId || id == vportsId) continue;
    // Tested before the name, since "FRONT-VIS" of this very view would also pass
    // isOtherViewLayerName and be frozen in its own viewport.
    if (id == visLayerId || id == hidLayerId || id == dimLayerId || id == hatLayerId) {
      ownLayers.append(id);
      continue;
    }
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(id.openObject(OdDb::kForRead).get());
    if (!layer.isNull() && solview::isOtherViewLayerName(layer->getName())) otherViewLayers.append(id);
  }
  it.release();
  layers->close();

  // The viewports of every layout's sheet: a view's profiles lie in model
  // space, which the viewports of other layouts show as well.
  OdDbBlockTable* blocks = nullptr;
  status = oddbOpenObject(blocks, database->getBlockTableId(), OdDb::kForRead);
  if (status != eOk) return status;
  OdDbObjectIdArray sheets;
  for (OdDbSymbolTableIteratorPtr block = blocks->newIterator(); !block->done(); block->step())
    if (block->getRecordId() != database->getModelSpaceId()) sheets.append(block->getRecordId());
  blocks->close();
  OdDbObjectIdArray entities;
  for (const OdDbObjectId& sheetId : sheets) {
    OdDbBlockTableRecord* sheet = nullptr;
    if (oddbOpenObject(sheet, sheetId, OdDb::kForRead) != eOk) continue;
    if (sheet->isLayout()) entities.append(sheet->entityIds());
    sheet->close();
  }
  for (const OdDbObjectId& id : entities) {
    OdDbViewport* viewport = nullptr;
    if (oddbOpenObject(viewport, id, OdDb::kForRead) != eOk) continue;
    // The upgrade stands last in the condition, so entities of other classes and viewport number 1
    // are not opened for writing.
    if (viewport->isA() != OdDbViewport::desc() || viewport->number() == 1 || viewport->upgradeOpen() != eOk) {
      viewport->close();
      continue;
    }
    if (id != newViewportId) {
      if (!ownLayers.isEmpty()) viewport->freezeLayersInViewport(ownLayers);
    } else {
      OdDbObjectIdArray frozen = otherViewLayers;
      // In a view of kind 2 its own HID layer is frozen too, even in its own viewport.
      if (kind == 2 && !hidLayerId.isNull()) frozen.append(hidLayerId);
      if (!frozen.isEmpty()) viewport->freezeLayersInViewport(frozen);
    }
    viewport->close();
  }
  return solview::kDone;
}

// Adds to the base record the hatch marker's handle, the hatch settings in force and three points
// of the cutting plane. The third point is the second moved by one unit along the source view's
// direction: from (10,0,0) with direction (0,0,5) it is (10,0,1), so the plane runs through the
// picked line and along that line of sight.
resbuf* svopt_section::buildViewRecord() {
  const OdString viewport = solview::handleText(newViewportId);
  const OdString hidden = solview::handleText(hidRefId);
  const OdString hatch = solview::handleText(hatRefId);
  const OdString pattern = hatchTextVariable(L"HPNAME", L"ANSI31");
  const double patternScale = hatchRealVariable(L"HPSCALE", 1.0);
  const double angle = hatchRealVariable(L"HPANG", 0.0);
  const OdGePoint3d viewSide = secondPointWcs + srcDirection.normal();
  const double first[3] = {firstPointWcs.x, firstPointWcs.y, firstPointWcs.z};
  const double second[3] = {secondPointWcs.x, secondPointWcs.y, secondPointWcs.z};
  const double third[3] = {viewSide.x, viewSide.y, viewSide.z};
  return odutBuildList(1001, solview::kRegAppName, 1040, solview::kRecordVersion, 1000, L"SECT", 1005, viewport.c_str(), 1005,
                       hidden.c_str(), 1005, hatch.c_str(), 1070, 0, 1010, first, 1010, second, 1010, third, 1005,
                       L"", 1000, pattern.c_str(), 1040, patternScale, 1040, angle, 1005, L"", 1000, pattern.c_str(),
                       1040, 30.0, 1040, patternScale, 0);
}
