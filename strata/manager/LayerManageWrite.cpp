// Writing the rows into the drawing, the test of what changed, and Apply,
// OK and Cancel with the transactions around them.
#include "LayerManage.h"

#include "../frame/ModuleValues.h"
#include "../frame/StrataResources.h"
#include "../layers/LayerRowWriting.h"
#include "../list/LayerListCtrl.h"

#include <host/PlotDeskServices.h>
#include <host/Viewports.h>
#include <host/ui/KvUiMessageBox.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLayout.h>
#include <drawing/DbTransactionManager.h>
#include <drawing/DbViewport.h>
#include <mfc/MessageBox.h>
#include <win32/Module.h>

#include <unordered_set>

bool CLayerManage::rowDiffersFromDrawing(const LayerRow* row) { return layerRowDiffersFromLayer(row); }

bool CLayerManage::writeRows() {
  OdDbDatabase* database = workingDatabase();
  OdDbLayerTable* table = nullptr;
  // Opened directly: the open transaction records every change all the
  // same, and a failure below can close the table at once.
  if (!database || database->getLayerTable(table, OdDb::kForWrite) != eOk) return false;
  freeNamesForRenames(table, rows);
  ViewportFreezes changes;
  // Deleted rows leave the groups and the list in one walk of each at the
  // end.
  std::unordered_set<const LayerRow*> goneLines;
  const auto removeGoneLines = [&]() {
    removeRowsFromPending(goneLines);
    if (!layerList || goneLines.empty()) return;
    for (int item = layerList->GetItemCount(); item-- > 0;)
      if (goneLines.count(layerList->GetItemRow(item))) layerList->DeleteItem(item);
  };
  for (LayerRow* row = rows->next; row; row = row->next) {
    if (!row->layerId.isNull()) {
      if (!rowDiffersFromDrawing(row)) continue;
      if (row->state == 1) database->setCLAYER(row->layerId);
      OdDbLayerTableRecord* layer = nullptr;
      if (oddbOpenObject(layer, row->layerId, OdDb::kForWrite) != eOk) continue;
      if (row->state == -1) {
        layer->erase(true);
        goneLines.insert(row);
      } else {
        applyLayerRow(layer, row);
        // A name no listed layer holds may still be a hidden layer's: the
        // rename is refused, and the write fails as a new layer's would.
        if (CString(layer->getName().c_str()) != row->name) {
          layer->close();
          table->close();
          removeGoneLines();
          return false;
        }
        if (paperSpace) (row->isVpFrozen ? changes.freezeHere : changes.thawHere).append(row->layerId);
      }
      layer->close();
    } else if (row->state == -1) {
      goneLines.insert(row);
      row->key = 0;
    } else {
      const OdDbObjectId id = addLayerFromRow(table, row);
      if (!id.isValid()) {
        removeGoneLines();
        return false;  // the table was closed with the message
      }
      row->layerId = id;
      (row->newKind == 2 ? changes.freezeEverywhere : changes.thawEverywhere).append(id);
      (row->isVpFrozen ? changes.freezeHere : changes.thawHere).append(id);
      if (row->state == 1) database->setCLAYER(id);
    }
  }
  table->close();
  removeGoneLines();
  rowsByKey.clear();
  for (LayerRow* row = rows->next; row; row = row->next) {
    if (row->key < 0 && row->layerId.isValid()) row->key = static_cast<OdInt32>(row->layerId.asOldId());
    if (row->key != 0) rowsByKey.emplace(row->key, row);
  }
  applyViewportFreezes(database, changes);
  if (layerList && layerList->GetItemCount() > 0 && layerList->GetSelectedCount() == 0)
    selectLine(layerList->GetItemCount() - 1);
  if (!filterManager.isNull()) {
    // The groups' members as the rows say.
    const std::unordered_set<OdIntPtr> listedLayers = layersOfRows(rows);
    for (const PendingGroup& entry : pendingGroups)
      writeGroupMembers(dynamic_cast<OdLyLayerGroup*>(entry.group.get()), entry.rows, listedLayers);
    OdLyLayerFilterPtr current(selectedFilter);
    if (current.isNull()) current = rootFilter;
    filterManager->setFilters(rootFilter, current);
    drawingCurrentFilter = current;
  }
  return true;
}

int CLayerManage::purgeDeletedRows() {
  LayerRow* previous = rows;
  while (LayerRow* row = previous->next) {
    // A marked layer the write could not open is still in the drawing and
    // in the list: its row stays marked for the next write.
    if (row->state == -1 && (row->layerId.isNull() || row->layerId.isErased())) {
      previous->next = row->next;
      rowsByKey.erase(row->key);
      delete row;
    } else {
      previous = row;
    }
  }
  return 1;
}

namespace {

void showWriteFailure() {
  KvUiMessageBox(layersNotSavedText(), nullptr, MB_OK);
}

}  // namespace

void CLayerManage::apply() {
  updateViewportOverridesFilter();
  updateUnreconciledFilter();
  if (selectedKind == kUnreconciledKind) showUnreconciledRows();
  if (!writeRows()) {
    showWriteFailure();
    return;
  }
  purgeDeletedRows();
  updateStatusLine();
  enableApply(false);
  if (transactionManager && transactionManager->numActiveTransactions() > 0) transactionManager->endTransaction();
  kvedUpdateDisplay();
  startTransaction();
}

void CLayerManage::OnApply() { apply(); }

void CLayerManage::OnOK() {
  CWnd* focus = GetFocus();
  if (!focus || focus->GetDlgCtrlID() != IDOK) return;
  if (!writeRows()) {
    // What was written stays in the transaction: the dialog stays open so
    // that Cancel can take it back, as the message says.
    showWriteFailure();
    return;
  }
  storeClosingState();
  CKvUiDialog::OnOK();
}

void CLayerManage::OnCancel() {
  if (!isNameEditValid()) {
    SetFocus();
    return;
  }
  if (filterTree && filterTree->m_hWnd && filterTree->SendMessage(TVM_GETEDITCONTROL)) {
    filterTree->SendMessage(TVM_ENDEDITLABELNOW, TRUE);
    return;
  }
  CWnd* applyButton = GetDlgItem(1020);
  if (applyButton && applyButton->IsWindowEnabled() &&
      KvUiMessageBox(strataText(20030, L"是否保存对图层设置的修改？"), nullptr, MB_YESNO) == IDYES)
    apply();
  if (transactionManager && transactionManager->numActiveTransactions() > 0) transactionManager->abortTransaction();
  storeClosingState();
  CKvUiDialog::OnCancel();
}

// The host's layer states manager works on the drawing: the rows go there
// first, and when it may have changed layers everything is read again. A
// write that failed stops here, as Apply does: reading the layers again
// would drop the rows it did not reach.
void CLayerManage::layerStates() {
  if (!writeRows()) {
    showWriteFailure();
    return;
  }
  purgeDeletedRows();
  CString selectedName;
  if (layerList) {
    const int item = layerList->GetNextItem(-1, LVNI_SELECTED);
    if (const LayerRow* row = item >= 0 ? layerList->GetItemRow(item) : nullptr) selectedName = row->name;
  }
  using LayerStateCommand = int (*)();
  HMODULE toolhub = ::GetModuleHandleW(L"toolhub.nrx");
  auto command = toolhub ? reinterpret_cast<LayerStateCommand>(::GetProcAddress(toolhub, "kvStartLayerStateCmd")) : nullptr;
  if (!command || command() == 0) return;

  clearListRows();
  pendingGroups.clear();
  selectedFilter = nullptr;
  freeLayerRows(&rows);
  rows = new LayerRow;
  loadRows();
  updateCurrentLayerText();
  rebuildFilterTree(filterTree);
  refreshList();
  if (!layerList || selectedName.IsEmpty()) return;
  for (int item = 0; item < layerList->GetItemCount(); ++item) {
    const LayerRow* row = layerList->GetItemRow(item);
    if (row && row->name.CompareNoCase(selectedName) == 0) {
      layerList->SelectOnly(item);
      layerList->EnsureVisible(item, FALSE);
      break;
    }
  }
}
