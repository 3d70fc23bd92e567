// The palette's records and the drawing: loading them, writing every
// changed, new and deleted one in one transaction, what counts as changed,
// and the names of new layers.
#include "LayerPaletteDlg.h"

#include "../frame/StrataResources.h"
#include "../layers/LayerRowIndex.h"
#include "../layers/LayerRowWriting.h"
#include "../list/LayerListCtrl.h"

#include <host/DataManager.h>
#include <host/ModelessOperations.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbTransactionManager.h>

#include <unordered_set>
#include <vector>

namespace {

// The per-document switch "GenerateUsageData": 1 until a load clears it.
struct GenerateUsageSwitch {
  int value = 1;
};

// The function-local static is built on first use, not while the module loads, and the returned
// reference stays valid for the life of the program.
KvApDataManager<GenerateUsageSwitch>& generateUsageSwitch() {
  static KvApDataManager<GenerateUsageSwitch> values;
  return values;
}

}  // namespace

void CLayerPaletteDlg::setGenerateUsageData(int value) { generateUsageSwitch().docData().value = value; }

// Leaves a transaction open with its manager in m_pTransactionManager, so the caller has to end or
// abort it. Without a database nothing starts and the member keeps its earlier value.
void CLayerPaletteDlg::startLayerTransaction() {
  OdDbDatabase* database = workingDatabase();
  if (!database) return;
  m_pTransactionManager = database->transactionManager();
  if (m_pTransactionManager) m_pTransactionManager->startTransaction();
}

int CLayerPaletteDlg::loadLayerRecords(LayerRecord* tail) {
  if (!tail || !workingDatabase()) return 0;
  // This is a reference into the document's own data, so clearing it lasts beyond the call. The
  // first load passes true to loadLayerRows and the next passes false, until setGenerateUsageData
  // stores a nonzero value again.
  int& usage = generateUsageSwitch().docData().value;
  const bool generate = usage != 0;
  if (generate) usage = 0;
  // The layer dialogs share one reading of the layers.
  loadLayerRows(tail, generate);
  return 0;
}

bool CLayerPaletteDlg::isLayerRecordChanged(const LayerRecord* record) const {
  return layerRowDiffersFromLayer(record);
}

bool CLayerPaletteDlg::writeLayerRecords() {
  // The start sent here is matched by an end on each way out: no transaction manager, a failure,
  // and success. A new return needs the same call.
  kvedSendModelessOperationStart(L"");
  OdDbDatabase* database = workingDatabase();
  m_pTransactionManager = database ? database->transactionManager() : nullptr;
  if (!m_pTransactionManager) {
    kvedSendModelessOperationEnded(L"");
    return false;
  }
  m_pTransactionManager->startTransaction();
  // Undoes the database side only. Fields already changed in the records have to be put back by
  // the code that calls this.
  const auto fail = [this]() {
    m_pTransactionManager->abortTransaction();
    kvedSendModelessOperationEnded(L"");
    return false;
  };
  // Opened directly: the transaction records every change all the same,
  // and a failed add closes the table at once.
  OdDbLayerTable* table = nullptr;
  if (database->getLayerTable(table, OdDb::kForWrite) != eOk) return fail();

  ViewportFreezes changes;
  // Deleted records leave the groups and the list, and new ones keep their
  // layers, only once everything is written: a failed write leaves the
  // records as they were.
  std::vector<LayerRecord*> gone;
  std::vector<LayerRecord*> made;
  for (LayerRecord* record = m_pLayers->next; record; record = record->next) {
    // A null layerId marks a row that has no layer in the drawing yet. With the deleted state this
    // gives four cases: an existing layer is erased or updated, while a new row is dropped without
    // touching the drawing or added to it.
    if (!record->layerId.isNull()) {
      if (!isLayerRecordChanged(record)) continue;
      OdDbLayerTableRecord* layer = nullptr;
      if (oddbOpenObject(layer, record->layerId, OdDb::kForWrite) != eOk) continue;
      if (record->state == kRecordDeleted) {
        layer->erase(true);
        gone.push_back(record);
      } else {
        applyLayerRow(layer, record);
        if (record->state == 1) database->setCLAYER(record->layerId);
        if (m_bPaperSpace) (record->isVpFrozen ? changes.freezeHere : changes.thawHere).append(record->layerId);
      }
      layer->close();
    } else if (record->state == kRecordDeleted) {
      gone.push_back(record);
    } else {
      const OdDbObjectId id = addLayerFromRow(table, record);
      // The abort takes the layers added earlier in this loop out of the drawing again, so their
      // ids must not stay in the records. If two rows were added and the third is refused, the
      // first two go back to a null id and a later write treats them as new.
      if (!id.isValid()) {
        // The table was closed with the message.
        for (LayerRecord* undone : made) undone->layerId.setNull();
        return fail();
      }
      record->layerId = id;
      made.push_back(record);
      (record->newKind == 2 ? changes.freezeEverywhere : changes.thawEverywhere).append(id);
      (record->isVpFrozen ? changes.freezeHere : changes.thawHere).append(id);
      if (record->state == 1) database->setCLAYER(id);
    }
  }
  table->close();
  const std::unordered_set<const LayerRecord*> goneRows(gone.begin(), gone.end());
  std::unordered_set<OdInt32> goneKeys;
  for (LayerRecord* record : gone) {
    goneKeys.insert(record->key);
    if (record->layerId.isNull()) record->key = 0;
  }
  removeKeysFromAllGroups(goneKeys);
  // Counts down from the last row because deleting a row moves the ones below it up by one.
  if (m_pLayerList && m_pLayerList->m_hWnd && !goneRows.empty())
    for (int item = m_pLayerList->GetItemCount(); item-- > 0;)
      if (goneRows.count(m_pLayerList->GetItemRow(item))) m_pLayerList->DeleteItem(item);
  for (LayerRecord* record = m_pLayers->next; record; record = record->next) {
    // A new row carries a negative key until its layer exists. It then takes the number of the
    // layer's id, the same conversion the tree code uses when it looks rows up by key.
    if (record->key < 0 && record->layerId.isValid()) record->key = static_cast<OdInt32>(record->layerId.asOldId());
  }
  // Needs the loop above to be finished, since new layers have no id to list before that. It still
  // runs inside the transaction.
  applyViewportFreezes(database, changes);
  if (m_pLayerList && m_pLayerList->m_hWnd && m_pLayerList->GetItemCount() > 0 &&
      m_pLayerList->GetSelectedCount() == 0) {
    const int count = m_pLayerList->GetItemCount();
    // Selects the row of the last edit, or the last row if that index is out of range: with 5
    // rows, an m_nEditItem of 7 or -1 gives row 4, and 2 stays 2.
    const int row = m_nEditItem < 0 || m_nEditItem >= count ? count - 1 : m_nEditItem;
    m_pLayerList->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_pLayerList->EnsureVisible(row, FALSE);
  }
  if (!m_pFilterManager.isNull()) {
    // Has to follow the additions, because group members are written from the records and new
    // records have only now received their ids.
    syncFiltersFromTree(m_pFilterTree, nullptr);
    HTREEITEM selected = m_pFilterTree && m_pFilterTree->m_hWnd ? m_pFilterTree->GetSelectedItem() : nullptr;
    OdLyLayerFilterPtr current(itemFilter(selected));
    if (current.isNull()) current = m_pRootFilter;
    if (!m_pRootFilter.isNull()) m_pFilterManager->setFilters(m_pRootFilter, current);
    m_pCurrentFilter = current;
  }
  m_pTransactionManager->endTransaction();
  kvedSendModelessOperationEnded(L"");
  return true;
}

bool CLayerPaletteDlg::addRecordsToGroupMembers(OdLyLayerFilter* group, const LayerSet& records) {
  if (!group) return false;
  // Ancestor groups are filled first, so a layer put in a nested group also belongs to the groups
  // around it. Their result is ignored: an ancestor without a member entry does not stop this
  // group from being filled.
  if (group->parent() && group->parent()->isIdFilter()) addRecordsToGroupMembers(group->parent(), records);
  GroupMembers* entry = findGroupMembers(dynamic_cast<OdLyLayerGroup*>(group));
  if (!entry) return false;
  // Starts with the names already in the group. The insert below succeeds once per folded name,
  // which keeps out existing members and repeats within the passed records alike.
  std::unordered_set<std::wstring> memberNames;
  for (const LayerRecord* member : entry->members)
    if (member) memberNames.insert(LayerRowIndex::foldedName(member->name));
  for (LayerRecord* record : records)
    if (memberNames.insert(LayerRowIndex::foldedName(record->name)).second) entry->members.push_back(record);
  return true;
}

bool CLayerPaletteDlg::dropDeletedRecords() {
  // The walk starts at the list head, which is neither tested nor freed. After a removal previous
  // stays where it is, so several deleted records in a row are each seen.
  for (LayerRecord* previous = m_pLayers; previous && previous->next;) {
    LayerRecord* record = previous->next;
    // A deletion the write skipped (its layer did not open) stays marked,
    // with its row and group memberships, for the next write.
    const bool gone = record->layerId.isNull() || record->layerId.isErased();
    if (record->state == kRecordDeleted && gone) {
      previous->next = record->next;
      delete record;
    } else {
      previous = record;
    }
  }
  return true;
}

bool CLayerPaletteDlg::makeUniqueLayerName(CString& out) const {
  out = unusedLayerName(m_pLayers);
  return true;
}
