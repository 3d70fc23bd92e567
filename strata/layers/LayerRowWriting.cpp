/*
 * Carries layer properties between the drawing and the linked rows of a list. loadLayerRows builds
 * the rows, layerRowDiffersFromLayer tells whether one differs from its layer, and applyLayerRow
 * or addLayerFromRow writes it. freeNamesForRenames has to run before the writing when names move
 * between layers. Freezing per viewport goes through applyViewportFreezes, since the viewport
 * keeps it and not the layer. Throughout, the head is a sentinel that stands for no layer, state 1
 * is the current layer and state -1 one marked for deletion.
 */
#include "LayerRowWriting.h"

#include "LayerRowIndex.h"
#include "LayerTexts.h"
#include "../frame/StrataResources.h"

#include <host/Viewports.h>
#include <host/ui/KvUiMessageBox.h>
#include <kitbase/utils/SystemVariables.h>
#include <drawing/ResBuf.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLayout.h>
#include <drawing/DbViewport.h>
#include <drawing/LyLayerFilter.h>

#include <algorithm>
#include <unordered_set>

namespace {

// The viewports of the current layout when the drawing shows paper space;
// none in model space or when something does not open.
OdDbObjectIdArray currentLayoutViewports(OdDbDatabase* database) {
  OdDbObjectIdArray viewports;
  if (!database || database->getTILEMODE())
    return viewports;
  // The layout, not the current space: that is model space while one of
  // the layout's viewports is current.
  OdDbLayout* layout = nullptr;
  if (oddbOpenObject(layout, database->currentLayoutId(), OdDb::kForRead) != eOk)
    return viewports;
  viewports = layout->getViewportArray();
  layout->close();
  return viewports;
}

using Remove = OdResult (OdDbLayerTableRecord::*)(const OdDbObjectId&);

// One loop serves the five kinds of override: the caller passes the layer method that removes its
// kind for one viewport.
void removeEverywhere(OdDbLayerTableRecord* layer, Remove remove, const OdDbObjectIdArray& viewports) {
  for (const OdDbObjectId& viewport : viewports)
    (layer->*remove)(viewport);
}

}  // namespace

int applyLayerRow(OdDbLayerTableRecord* layer, const LayerRow* row) {
  if (!layer || !row)
    return 0;
  // A layer cannot take a name that another still holds, which is why freeNamesForRenames comes
  // first when rows swap names.
  layer->setName(row->name.GetString());
  layer->setColor(row->color);
  layer->setLineWeight(static_cast<OdDb::LineWeight>(row->lineweight));
  layer->setIsOff(row->isOff);
  layer->setIsFrozen(row->isFrozen);
  layer->setIsLocked(row->isLocked);
  layer->setIsPlottable(row->isPlottable);
  layer->setLinetypeObjectId(row->linetypeId);
  layer->setVPDFLT(row->isNewVpFrozen);
  layer->setDescription(row->description.GetString());
  layer->setPlotStyleName(OdString(row->plotStyle.GetString()));
  layer->setIsReconciled(row->isReconciled);
  layer->setTransparency(transparencyOfPercent(row->transparency));

  // isVpFrozen is not written below; that state belongs to the viewport and goes through
  // applyViewportFreezes.
  const OdDbObjectId viewport = kvedGetCurViewportObjectId();
  // The layer's own properties are written by now, so this counts as done. The removal flags take
  // effect only with a current viewport.
  if (!viewport.isValid())
    return 1;
  OdDbDatabase* database = workingDatabase();
  const OdDbObjectIdArray viewports = currentLayoutViewports(database ? database : layer->database());
  // Every override goes; those the row still has for the current viewport
  // (given after the removal was asked for) are written again below.
  if (row->removeAllOverrides) layer->removeAllOverrides();
  // Removal comes before setting, here and for each property below; the other way round it would
  // wipe the value just given. With viewports A, B and C, B current and both colour flags set, all
  // three lose their override and B then gets vpColor.
  if (row->removeVpColors)
    removeEverywhere(layer, &OdDbLayerTableRecord::removeColorOverride, viewports);
  if (row->hasVpColor)
    layer->setColor(row->vpColor, viewport);
  else
    layer->removeColorOverride(viewport);
  if (row->removeVpLinetypes)
    removeEverywhere(layer, &OdDbLayerTableRecord::removeLinetypeOverride, viewports);
  if (row->hasVpLinetype)
    layer->setLinetypeObjectId(row->vpLinetypeId, viewport);
  else
    layer->removeLinetypeOverride(viewport);
  if (row->removeVpLineweights)
    removeEverywhere(layer, &OdDbLayerTableRecord::removeLineWeightOverride, viewports);
  if (row->hasVpLineweight)
    layer->setLineWeight(static_cast<OdDb::LineWeight>(row->vpLineweight), viewport);
  else
    layer->removeLineWeightOverride(viewport);
  if (row->removeVpTransparencies)
    removeEverywhere(layer, &OdDbLayerTableRecord::removeTransparencyOverride, viewports);
  if (row->hasVpTransparency)
    layer->setTransparency(transparencyOfPercent(row->vpTransparency), viewport);
  else
    layer->removeTransparencyOverride(viewport);
  if (row->removeVpPlotStyles)
    removeEverywhere(layer, &OdDbLayerTableRecord::removePlotStyleOverride, viewports);
  if (row->hasVpPlotStyle)
    layer->setPlotStyleName(OdString(row->vpPlotStyle.GetString()), viewport);
  else
    layer->removePlotStyleOverride(viewport);
  return 1;
}

OdDbObjectId addLayerFromRow(OdDbLayerTable* table, const LayerRow* row) {
  const CString failure = strataText(101);
  OdDbLayerTableRecord* layer = new OdDbLayerTableRecord;
  layer->setName(row->name.GetString());
  OdDbObjectId id;
  // Until add succeeds the record belongs to this function and has to be deleted; afterwards the
  // database owns it and it may only be closed. A null id also tells the caller that the table is
  // closed already, while on success it is still open.
  if (table->add(id, layer) != eOk) {
    table->close();
    delete layer;
    KvUiMessageBox(failure.GetString(), nullptr, 0);
    return OdDbObjectId();
  }
  layer->close();
  OdDbLayerTableRecord* added = nullptr;
  // If the layer does not open again, its id is returned all the same and the layer has just its
  // name.
  if (oddbOpenObject(added, id, OdDb::kForWrite) == eOk) {
    applyLayerRow(added, row);
    added->close();
  }
  return id;
}

namespace {

OdString layerNameOf(const OdDbObjectId& id) {
  OdDbLayerTableRecord* layer = nullptr;
  if (oddbOpenObject(layer, id, OdDb::kForRead) != eOk) return OdString();
  const OdString name = layer->getName();
  layer->close();
  return name;
}

// The row that renames its layer, or null.
const LayerRow* renamingRowOf(const LayerRow* head, const OdDbObjectId& id) {
  // The first row with this id settles it. A row marked for deletion does not count as renaming.
  for (const LayerRow* row = head ? head->next : nullptr; row; row = row->next)
    if (row->layerId == id)
      return row->state != -1 && layerNameOf(id) != OdString(row->name.GetString()) ? row : nullptr;
  return nullptr;
}

}  // namespace

// When layers A and B swap names, A's row wants "B", so layer B becomes $Renaming$1; B's row then
// wants "A", so layer A becomes $Renaming$2. Both names are now free. The rows keep the wanted
// names, and applyLayerRow gives them to the layers later.
void freeNamesForRenames(OdDbLayerTable* table, const LayerRow* head) {
  if (!table) return;
  int counter = 0;
  for (const LayerRow* row = head ? head->next : nullptr; row; row = row->next) {
    if (row->layerId.isNull() || row->state == -1) continue;
    const OdString wanted(row->name.GetString());
    if (layerNameOf(row->layerId) == wanted) continue;
    const OdDbObjectId holder = table->getAt(wanted);
    // The holder is the row's own layer when only the letter case changes, as the table looks
    // names up without regard to case. A holder that no row renames keeps its name.
    if (holder.isNull() || holder == row->layerId || !renamingRowOf(head, holder)) continue;
    OdString temporary;
    // The counter runs on across the rows, and numbers whose name the drawing already has are
    // passed over.
    do {
      temporary.format(L"$Renaming$%d", ++counter);
    } while (table->has(temporary));
    OdDbLayerTableRecord* layer = nullptr;
    if (oddbOpenObject(layer, holder, OdDb::kForWrite) != eOk) continue;
    layer->setName(temporary);
    layer->close();
  }
}

OdDbObjectId drawingLayerNamed(const CString& name) {
  OdDbDatabase* database = workingDatabase();
  OdDbLayerTable* table = nullptr;
  if (!database || database->getLayerTable(table, OdDb::kForRead) != eOk) return OdDbObjectId();
  const OdDbObjectId holder = table->getAt(OdString(name.GetString()));
  table->close();
  return holder;
}

CString unusedLayerName(LayerRow* head) {
  const CString pattern = strataText(186, L"Layer%d");
  // Drawings of many "Layer<n>" try many numbers: the rows are indexed once.
  const LayerRowIndex rows(head);
  // With rows Layer1 and Layer2 and a hidden Layer3, the answer is Layer4. The pattern must
  // contain its %d: without it every round would try the same name, and the loop would not end
  // once that name is held.
  for (int number = 1;; ++number) {
    CString name;
    name.Format(pattern, number);
    // A hidden layer is no row, yet its name would fail the write.
    if (!rows.byName(name) && drawingLayerNamed(name).isNull()) return name;
  }
}

bool isLayerInUse(const OdDbObjectId& layerId) {
  OdDbLayerTableRecord* layer = nullptr;
  if (oddbOpenObject(layer, layerId, OdDb::kForRead) != eOk)
    return false;
  // The flag tells what the last generateUsageData found, so it can lag behind later changes to
  // the drawing.
  const bool used = layer->isInUse();
  layer->close();
  return used;
}

CString plotStyleTextOf(const OdDbLayerTableRecord* layer) {
  short mode = 1;
  // PSTYLEMODE 0 means named plot styles. When it cannot be read, the drawing counts as
  // colour-dependent.
  if (jwutads::getVar(L"PSTYLEMODE", mode, true) == RTNORM && mode == 0) {
    const CString name = layer->plotStyleName().c_str();
    return name.IsEmpty() ? CString(L"Normal") : name;
  }
  CString text;
  colorPlotStyleName(layer->color(), text);
  return text;
}

void loadLayerRows(LayerRow* head, bool generateUsage) {
  OdDbDatabase* database = workingDatabase();
  if (!database || !head)
    return;
  OdDbLayerTable* table = nullptr;
  if (database->getLayerTable(table, OdDb::kForRead) != eOk)
    return;
  // Has to come before the loop, which reads isInUse from this data.
  if (generateUsage) table->generateUsageData();
  const OdDbObjectId current = database->getCLAYER();
  const OdDbObjectId viewportId = kvedGetCurViewportObjectId();
  // Rows join behind the last one kept here: a walk to the end per layer
  // made the reading quadratic.
  LayerRow* last = head;
  // Rows already in the list stay, so loading a second time without emptying it would list each
  // layer twice.
  while (last->next)
    last = last->next;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbLayerTableRecord* layer = nullptr;
    if (oddbOpenObject(layer, it->getRecordId(), OdDb::kForRead) != eOk)
      continue;
    if (layer->isHidden()) {
      layer->close();
      continue;
    }
    auto* row = new LayerRow;
    initLayerRow(row);
    row->name = layer->getName().c_str();
    row->description = layer->description().c_str();
    row->color = layer->color();
    row->lineweight = layer->lineWeight();
    row->transparency = percentOfTransparency(layer->transparency());
    row->linetypeId = layer->linetypeObjectId();
    // Layers of an xref are named with a bar, as in "Plan|Walls", so the name alone is enough to
    // make a row dependent. Such rows can be neither deleted nor made current.
    row->dependent = layer->isDependent() || row->name.Find(L'|') >= 0 ? 1 : 0;
    row->plotStyle = plotStyleTextOf(layer);
    row->isOff = layer->isOff();
    row->isFrozen = layer->isFrozen();
    row->isLocked = layer->isLocked();
    row->isPlottable = layer->isPlottable();
    row->isInUse = layer->isInUse();
    row->isNewVpFrozen = layer->VPDFLT();
    // The key is the id's number cut to 32 bits; layerId keeps the whole id and is what opens the
    // layer.
    row->key = static_cast<OdInt32>(it->getRecordId().asOldId());
    row->layerId = it->getRecordId();
    row->isReconciled = layer->isReconciled();
    row->state = it->getRecordId() == current ? 1 : 0;
    if (viewportId.isValid()) {
      // Each call below overwrites this flag, so it has to be copied into the row before the next
      // one. Without an override the calls answer with the layer's own value.
      bool is = false;
      row->vpColor = layer->color(viewportId, &is);
      row->hasVpColor = is;
      row->vpLinetypeId = layer->linetypeObjectId(viewportId, &is);
      row->hasVpLinetype = is;
      row->vpLineweight = layer->lineWeight(viewportId, &is);
      row->hasVpLineweight = is;
      row->vpTransparency = percentOfTransparency(layer->transparency(viewportId, &is));
      row->hasVpTransparency = is;
      const OdString vpPlotStyle = layer->plotStyleName(viewportId, &is);
      // Unlike the other viewport values, the plot style is left empty when there is no override.
      row->vpPlotStyle = is ? CString(vpPlotStyle.c_str()) : CString();
      row->hasVpPlotStyle = is;
      OdDbViewport* viewport = nullptr;
      if (oddbOpenObject(viewport, viewportId, OdDb::kForRead) == eOk) {
        row->isVpFrozen = viewport->isLayerFrozenInViewport(row->layerId);
        viewport->close();
      }
    }
    last->next = row;
    last = row;
    layer->close();
  }
  table->close();
}

bool layerRowDiffersFromLayer(const LayerRow* row) {
  if (!row) return false;
  // This and the next test come before the layer is opened, so a row without a layer still counts
  // as different when it is marked for deletion, or made current in an open drawing.
  if (row->state == -1) return true;
  OdDbDatabase* database = workingDatabase();
  if (row->state == 1 && database && row->layerId != database->getCLAYER()) return true;
  OdDbLayerTableRecord* layer = nullptr;
  if (oddbOpenObject(layer, row->layerId, OdDb::kForRead) != eOk) return false;
  // Texts are compared with letter case, so a rename from "walls" to "Walls" counts. Transparency
  // is compared in the row's percent, so what the conversion rounds away is no difference. A
  // removal flag counts even if the layer has no override to remove.
  bool differs = CString(layer->getName().c_str()) != row->name || layer->color() != row->color ||
                 layer->lineWeight() != row->lineweight || layer->isOff() != row->isOff ||
                 layer->isFrozen() != row->isFrozen || layer->isLocked() != row->isLocked ||
                 layer->isPlottable() != row->isPlottable || layer->linetypeObjectId() != row->linetypeId ||
                 layer->VPDFLT() != row->isNewVpFrozen || CString(layer->description().c_str()) != row->description ||
                 plotStyleTextOf(layer) != row->plotStyle ||
                 percentOfTransparency(layer->transparency()) != row->transparency || row->removeAllOverrides ||
                 row->removeVpColors || row->removeVpLinetypes || row->removeVpLineweights || row->removeVpPlotStyles ||
                 row->removeVpTransparencies;
  const OdDbObjectId viewportId = kvedGetCurViewportObjectId();
  if (!differs && viewportId.isValid()) {
    bool is = false;
    const OdCmColor color = layer->color(viewportId, &is);
    // The values matter only where there is an override. copyLayerRowCell may change vpColor
    // without setting the flag, and that change already shows in the layer's own colour above.
    differs = is != row->hasVpColor || (is && color != row->vpColor);
    const OdDbObjectId linetype = layer->linetypeObjectId(viewportId, &is);
    differs = differs || is != row->hasVpLinetype || (is && linetype != row->vpLinetypeId);
    const OdDb::LineWeight weight = layer->lineWeight(viewportId, &is);
    differs = differs || is != row->hasVpLineweight || (is && weight != row->vpLineweight);
    const OdCmTransparency transparency = layer->transparency(viewportId, &is);
    differs = differs || is != row->hasVpTransparency || (is && percentOfTransparency(transparency) != row->vpTransparency);
    const OdString plotStyle = layer->plotStyleName(viewportId, &is);
    differs = differs || is != row->hasVpPlotStyle || (is && CString(plotStyle.c_str()) != row->vpPlotStyle);
    OdDbViewport* viewport = nullptr;
    // The viewport is opened only while nothing else has differed.
    if (!differs && oddbOpenObject(viewport, viewportId, OdDb::kForRead) == eOk) {
      differs = viewport->isLayerFrozenInViewport(row->layerId) != row->isVpFrozen;
      viewport->close();
    }
  }
  differs = differs || layer->isReconciled() != row->isReconciled;
  layer->close();
  return differs;
}

void applyViewportFreezes(OdDbDatabase* database, const ViewportFreezes& changes) {
  if (!database) return;
  const OdDbObjectId current = kvedGetCurViewportObjectId();
  OdDbBlockTable* blocks = nullptr;
  if (database->getBlockTable(blocks, OdDb::kForRead) != eOk) return;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecord* block = nullptr;
    if (oddbOpenObject(block, it->getRecordId(), OdDb::kForRead) != eOk) continue;
    OdDbLayout* layout = nullptr;
    // Viewports are reached through the layouts, and only blocks that stand for a layout have one.
    if (block->isLayout() && oddbOpenObject(layout, block->getLayoutId(), OdDb::kForRead) == eOk) {
      for (const OdDbObjectId& viewportId : layout->getViewportArray()) {
        OdDbViewport* viewport = nullptr;
        // A viewport that does not open for writing is passed over and keeps its freezing; the
        // others are still done.
        if (oddbOpenObject(viewport, viewportId, OdDb::kForWrite) != eOk) continue;
        if (!changes.freezeEverywhere.isEmpty()) viewport->freezeLayersInViewport(changes.freezeEverywhere);
        if (!changes.thawEverywhere.isEmpty()) viewport->thawLayersInViewport(changes.thawEverywhere);
        // The lists for the current viewport come last and so win there: a layer in thawEverywhere
        // and freezeHere ends up thawed in the other viewports and frozen in this one. Within each
        // pair thawing follows freezing, so a layer in both lists ends up thawed.
        if (viewportId == current) {
          if (!changes.freezeHere.isEmpty()) viewport->freezeLayersInViewport(changes.freezeHere);
          if (!changes.thawHere.isEmpty()) viewport->thawLayersInViewport(changes.thawHere);
        }
        viewport->close();
      }
      layout->close();
    }
    block->close();
  }
  blocks->close();
}

std::unordered_set<OdIntPtr> layersOfRows(const LayerRow* head) {
  std::unordered_set<OdIntPtr> layers;
  // Rows marked for deletion are included on purpose of the lookup in writeGroupMembers: left out,
  // their layers would pass there for hidden ones and stay in the group.
  for (const LayerRow* row = head ? head->next : nullptr; row; row = row->next)
    if (!row->layerId.isNull()) layers.insert(row->layerId.asOldId());
  return layers;
}

// With H hidden, a group of H, A, B and members B, A ends as B, A, H. A layer that has a row but
// is not among the members drops out.
void writeGroupMembers(OdLyLayerGroup* group, const std::vector<LayerRow*>& members,
                       const std::unordered_set<OdIntPtr>& layersOfRows) {
  if (!group) return;
  const OdDbObjectIdArray before = group->layerIds();
  // The members as adding each in turn leaves them: once each, in order.
  OdDbObjectIdArray after;
  std::unordered_set<OdDbObjectId> taken;
  const auto take = [&after, &taken](const OdDbObjectId& id) {
    if (!id.isNull() && taken.insert(id).second) after.append(id);
  };
  for (const LayerRow* member : members)
    if (member && member->layerId.isValid() && member->state != -1) take(member->layerId);
  for (const OdDbObjectId& id : before)
    if (!layersOfRows.count(id.asOldId()) && !id.isErased()) take(id);
  // Every write passes every group here, most of them unchanged.
  if (std::equal(before.begin(), before.end(), after.begin(), after.end())) return;
  // The order can only be changed by emptying the group and adding everything again. `before` is a
  // copy, so it stays whole while the group shrinks, and the test ahead of the decrement keeps the
  // unsigned index from wrapping below 0, also for an empty group.
  for (OdDbObjectIdArray::size_type index = before.size(); index-- > 0;) group->removeLayerId(before[index]);
  for (const OdDbObjectId& id : after) group->addLayerId(id);
}
