// New layer, new layer frozen in all viewports, Delete, Set current and
// Enter: they change the rows in memory only and enable Apply.
#include "LayerManage.h"

#include "../frame/StrataResources.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerRowRules.h"
#include "../layers/LayerRowWriting.h"
#include "../layers/LayerTexts.h"
#include "../list/LayerListCtrl.h"

#include <host/SysVars.h>
#include <host/ui/KvUiMessageBox.h>
#include <drawing/ResBuf.h>
#include <mfc/MessageBox.h>
#include <win32/Strings.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// True unless LAYERDLGMODE can be read as a short with the value 1. A variable that is missing or
// of another type therefore counts as modal.
bool isModalLayerMode() {
  resbuf value{};
  return !(kvedGetVar(L"LAYERDLGMODE", &value) == RTNORM && value.restype == RTSHORT && value.resval.rint == 1);
}

}  // namespace

CString CLayerManage::uniqueLayerName() const { return unusedLayerName(rows); }

// Builds a row from a template, enters it in the row list, the key map and the pending groups, and
// only then decides whether the visible list may show it. A row that is not listed still exists
// and enables Apply.
void CLayerManage::newLayer() {
  SetFocus();
  // Set even if no row gets made: the next Enter in the list adds another layer, until
  // deleteLayers clears the flag.
  enterAddsLayer = 1;
  if (!layerList) return;
  const int firstSelected = layerList->GetNextItem(-1, LVNI_SELECTED);
  const LayerRow* templateRow = firstSelected >= 0 ? layerList->GetItemRow(firstSelected) : nullptr;
  // Without a selection the current layer, state 1, serves as template. The walk starts at
  // rows->next because rows points to a head node and not to a layer.
  if (!templateRow)
    for (const LayerRow* row = rows->next; row; row = row->next)
      if (row->state == 1) {
        templateRow = row;
        break;
      }
  auto* row = new LayerRow;
  initLayerRow(row);
  if (templateRow) copyLayerRow(row, templateRow);
  // The copy brought along the template's identity as well as its properties. What follows
  // overwrites the fields that must not be shared: state, name, key, layer id and the marks of a
  // new row.
  row->state = 0;
  row->isInUse = false;
  // The row is not in the list yet, so the name copied from the template does not count twice in
  // the search for an unused one.
  row->name = uniqueLayerName();
  if (namedPlotStyles) {
    if (row->plotStyle.IsEmpty()) row->plotStyle = L"Normal";
  } else {
    colorPlotStyleName(row->color, row->plotStyle);
  }
  row->dependent = 0;
  // The counter runs downwards, so each new row gets a number no earlier new row had.
  // newVpFrozenLayer finds the row again through this same counter.
  row->key = --newLayerCounter;
  row->layerId = OdDbObjectId();
  row->mark = 1;
  row->newKind = 1;
  row->isReconciled = false;
  // Must come before the filter test below: the rows of a group are read from its pending entry,
  // and without this step the new layer would be reported as not matching the group it was made
  // in.
  if (selectedKind == kGroupKind && filterTree) addRowToGroupChain(filterTree->GetSelectedItem(), row);
  appendLayerRow(&rows, row);
  rowsByKey.emplace(row->key, row);

  bool listed = true;
  // In modal mode the row is listed whatever the filter says. Otherwise it has to pass the
  // selected filter. With an xref or unreconciled item selected, selectedFilter is null,
  // filterRows yields nothing, and the message appears.
  if (!isModalLayerMode()) {
    std::vector<LayerRow*> shown;
    filterRows(selectedFilter, shown);
    if (std::find(shown.begin(), shown.end(), row) == shown.end()) {
      KvUiMessageBox(strataText(20027, L"A new layer was created that does not match the current layer filter."),
                     strataText(20026, L"Layer Filter - New Layer"), MB_ICONEXCLAMATION);
      listed = false;
    }
  }
  if (listed) {
    int lastSelected = -1;
    for (int item = layerList->GetNextItem(-1, LVNI_SELECTED); item >= 0;
         item = layerList->GetNextItem(item, LVNI_SELECTED))
      lastSelected = item;
    const int at = lastSelected >= 0 ? lastSelected + 1 : layerList->GetItemCount();
    insertRow(at, row);
    layerList->SetItemEditable(at, 1);
    selectLine(at);
    // Editing starts once the line exists and is selected, so the user can type over the generated
    // name straight away.
    layerList->BeginEdit(at, CKvLayerListCtrl::kName);
    updateUnreconciledFilter();
  }
  updateStatusLine();
  enableApply(true);
}

void CLayerManage::newVpFrozenLayer() {
  enterAddsLayer = 1;
  // A changed counter is the sign that newLayer made a row. If it stood at -3, the new row has key
  // -4 and is looked up by that. An unchanged counter means there was no list.
  const int before = newLayerCounter;
  newLayer();
  if (newLayerCounter == before) return;
  if (LayerRow* row = findLayerRowByKey(rows, newLayerCounter)) {
    row->isVpFrozen = true;
    row->isNewVpFrozen = true;
    row->newKind = 2;
  }
  enableApply(true);
}

// Toggles a deletion mark and removes no row. A second Delete on a marked row takes the mark away
// again, and rows that may not be deleted are counted for the message at the end.
void CLayerManage::deleteLayers() {
  // After Delete, Enter in the list moves the selection down instead of adding a layer.
  enterAddsLayer = 0;
  if (!layerList || layerList->GetSelectedCount() == 0) return;
  // The selection again by name, in case the list moved under it.
  std::unordered_set<std::wstring> names;
  const auto folded = [](CString name) {
    // Layer names are compared without regard to case, so both sides of the lookup are lowered.
    name.MakeLower();
    return std::wstring(name.GetString());
  };
  for (int item = layerList->GetNextItem(-1, LVNI_SELECTED); item >= 0; item = layerList->GetNextItem(item, LVNI_SELECTED))
    if (const LayerRow* row = layerList->GetItemRow(item)) names.insert(folded(row->name));
  for (int item = 0; item < layerList->GetItemCount(); ++item) {
    const LayerRow* row = layerList->GetItemRow(item);
    const bool named = row && names.count(folded(row->name)) != 0;
    // Sets or clears the selected state of each line, so that afterwards exactly the lines with a
    // remembered name are selected.
    layerList->SetItemState(item, named ? LVIS_SELECTED : 0, LVIS_SELECTED);
    if (named) layerList->EnsureVisible(item, FALSE);
  }
  int selected = 0;
  int changed = 0;
  for (int item = layerList->GetNextItem(-1, LVNI_SELECTED); item >= 0; item = layerList->GetNextItem(item, LVNI_SELECTED)) {
    LayerRow* row = layerList->GetItemRow(item);
    ++selected;
    if (!row || !mayDeleteLayerRow(*row)) continue;
    // State -1 is the deletion mark. Taking it away gives 0, an ordinary row.
    row->state = row->state == -1 ? 0 : -1;
    layerList->Invalidate();
    ++changed;
  }
  // A single refused layer gets its own message. Otherwise the counts are given: with three
  // selected and two changed, the message receives 1 and 3.
  if (selected == 1 && changed == 0)
    msgLayerNotDeleted();
  else if (changed < selected)
    msgLayersNotDeleted(selected - changed, selected);
  layerList->UpdateWindow();
  enableApply(true);
  layerList->SetFocus();
}

// Needs exactly one selected row, since only one layer can be current. The rule check comes before
// any change, so a refusal leaves the row as it was.
void CLayerManage::setCurrentLayer() {
  enterAddsLayer = 1;
  if (!layerList || layerList->GetSelectedCount() != 1) return;
  LayerRow* row = layerList->GetItemRow(layerList->GetNextItem(-1, LVNI_SELECTED));
  if (!row) return;
  if (!mayMakeLayerRowCurrent(*row)) {
    msgLayerCannotBeCurrent(this);
    return;
  }
  if (row->isOff && askKeepCurrentLayerOn())
    row->isOff = false;
  makeRowCurrent(row);
  enableApply(true);
  layerList->UpdateWindow();
  layerList->SetFocus();
}

// Enter has two meanings, chosen by the last command: after New or Set current it adds a layer,
// after Delete it steps to the line below the last selected one. On the last line it stays put.
void CLayerManage::onListEnter() {
  if (!layerList || layerList->GetSelectedCount() == 0) return;
  if (enterAddsLayer) {
    newLayer();
    return;
  }
  int last = -1;
  for (int item = layerList->GetNextItem(-1, LVNI_SELECTED); item >= 0; item = layerList->GetNextItem(item, LVNI_SELECTED))
    last = item;
  if (last >= 0 && last + 1 < layerList->GetItemCount()) selectLine(last + 1);
}

// Returns 1 when the message cannot be tied to a row and 0 once the edit has been handled. The
// text goes into the row, and the list is then redrawn from there.
LRESULT CLayerManage::OnCellEditEnd(WPARAM, LPARAM lParam) {
  const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(lParam);
  if (!info || !layerList) return 1;
  LayerRow* row = layerList->GetItemRow(info->item.iItem);
  if (!row) return 1;
  const CString text = info->item.pszText ? info->item.pszText : L"";
  switch (layerList->LayoutColumn(info->item.iSubItem)) {
    case CKvLayerListCtrl::kName:
      row->name = text;
      // The text that shows the current layer holds its name and has to follow the rename.
      if (row->state == 1) updateCurrentLayerText();
      // A new name can change which rows the filter or search lets through, so the modeless list
      // is filled again. In modal mode it keeps its rows until the next refresh.
      if (!isModalLayerMode()) refreshList();
      break;
    case CKvLayerListCtrl::kDescription:
      row->description = text;
      break;
    case CKvLayerListCtrl::kTransparency:
      row->transparency = static_cast<OdUInt8>(_wtoi(text) & 0xFF);
      break;
    default:
      break;
  }
  layerList->Invalidate();
  enableApply(true);
  return 0;
}

// Climbs from the given tree item to the root and adds the row to each group on the way, so a
// layer made in a nested group also belongs to the groups around it. Items of another kind are
// passed over but do not stop the climb.
void CLayerManage::addRowToGroupChain(HTREEITEM groupItem, LayerRow* row) {
  for (HTREEITEM item = groupItem; item && filterTree; item = filterTree->GetParentItem(item)) {
    if (itemKind(item) != kGroupKind) continue;
    if (PendingGroup* entry = pendingEntry(itemFilter(item)))
      if (std::find(entry->rows.begin(), entry->rows.end(), row) == entry->rows.end()) entry->rows.push_back(row);
  }
}

// The pending groups hold plain pointers to rows they do not own. Rows have to be struck out here
// before they are freed, or groupRows would read freed memory.
void CLayerManage::removeRowsFromPending(const std::unordered_set<const LayerRow*>& gone) {
  if (gone.empty()) return;
  for (PendingGroup& entry : pendingGroups)
    entry.rows.erase(std::remove_if(entry.rows.begin(), entry.rows.end(),
                                    [&gone](const LayerRow* row) { return gone.count(row) != 0; }),
                     entry.rows.end());
}
