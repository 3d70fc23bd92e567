// The context menu of the manager's layer list: the commands on the
// selected rows, the viewport overrides, the selection and the filters.
// Like every other edit of the manager they change the rows only.
#include "LayerManage.h"

#include "../frame/StrataResources.h"
#include "../hooks/LayerHooks.h"
#include "../layers/LayerListMenu.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerRowRules.h"
#include "../layers/LayerTexts.h"
#include "../list/LayerListCtrl.h"
#include "../panes/LayerPanes.h"

#include <kitbase/utils/KvEdRegistry.h>
#include <kitbase/utils/SystemVariables.h>
#include <mfc/Menu.h>
#include <win32/Module.h>
#include <win32/Strings.h>

#include <algorithm>
#include <vector>

namespace {

// A failed read counts as mode 0, so the tests for mode 1 in buildListMenu and onListCommand come
// out false.
short menuLayerDialogMode() {
  short mode = 0;
  return jwutads::getVar(L"LAYERDLGMODE", mode, true) == RTNORM ? mode : 0;
}

}  // namespace

// Walks the tree depth first, each parent before its children. A null item means a fresh start:
// the list is emptied and the walk begins at the root; the recursive calls pass a child and so
// append. The position in filterItems later becomes part of a menu command id, so this order has
// to stay the same between building the menu and running the command.
void CLayerManage::collectFilterItems(HTREEITEM item) {
  if (!filterTree || !filterTree->m_hWnd) return;
  if (!item) {
    filterItems.clear();
    item = filterTree->GetRootItem();
  }
  for (; item; item = filterTree->GetNextSiblingItem(item)) {
    filterItems.emplace_back(filterTree->GetItemText(item), item);
    if (HTREEITEM child = filterTree->GetChildItem(item)) collectFilterItems(child);
  }
}

void CLayerManage::appendFilterMenuItems(CMenu* menu) {
  // Runs before the null check, so filterItems is refreshed even when there is no submenu to fill.
  collectFilterItems(nullptr);
  if (!menu) return;
  // Skipped names still use up their index. With All, All Used Layers, A and B collected at 0 to
  // 3, the items added are A with kLayerMenuFilterFirst + 2 and B with + 3, and onListCommand gets
  // back to the tree item by subtracting the base.
  for (size_t index = 0; index < filterItems.size(); ++index) {
    const CString& text = filterItems[index].first;
    if (!isAllFilterName(text) && !isAllUsedFilterName(text))
      menu->AppendMenu(MF_STRING, kLayerMenuFilterFirst + index, text);
  }
}

void CLayerManage::onListRightClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  if (!header || !layerList || !layerList->m_hWnd) return;
  CPoint cursor;
  // A click below the rows gives an iItem of -1. The menu is then built with line and column -1,
  // which leaves out the override of a particular column.
  const LVHITTESTINFO hit = layerListHitAtCursor(*layerList, cursor);
  StrataResourceScope resources;
  CMenu menu;
  CMenu* popup = buildListMenu(menu, hit.iItem, hit.iItem >= 0 ? layerList->LayoutColumn(hit.iSubItem) : -1);
  if (popup) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

// The returned popup is a submenu owned by the menu argument, so the caller must keep that object
// alive while the popup is in use. Null means that no menu is to be shown.
CMenu* CLayerManage::buildListMenu(CMenu& menu, int line, int type) {
  if (!layerList || !layerList->m_hWnd) return nullptr;
  CKvLayerListCtrl& list = *layerList;
  // Taken afresh from the tree selection, because removeSelectionFromGroup later works on this
  // member when the command arrives.
  selectedFilter = itemFilter(filterTree && filterTree->m_hWnd ? filterTree->GetSelectedItem() : nullptr);
  if (!menu.Attach(::LoadMenuW(getModuleResourceHandle(), MAKEINTRESOURCEW(401)))) return nullptr;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return nullptr;

  appendFilterMenuItems(popup->GetSubMenu(kLayerMenuFiltersAt));
  LayerListMenuState state;
  state.property = line >= 0 ? viewportOverrideOfColumn(type) : -1;
  state.namedPlotStyles = namedPlotStyles != 0;
  state.paperSpace = paperSpace != 0;
  state.treeVisible = filterTree && filterTree->m_hWnd && filterTree->IsWindowVisible();
  const int mode = layerEvaluationMode();
  // The selected rows are examined only in evaluation modes 1 and 2; in other modes the command is
  // not offered.
  state.offerReconcile = (mode == 1 || mode == 2) && selectionNeedsReconcile(list, mode);
  state.mayIsolate = menuLayerDialogMode() == 1;
  state.inverted = isTreeInverted();
  summarizeLayerList(list, state);
  prepareLayerListMenu(popup, state);
  if (!selectedFilter) return nullptr;
  // Rows can leave a group only when a group filter is selected and the list is not inverted. An
  // inverted list shows rows from outside the group, so there is no membership to remove.
  if (!selectedFilter->isIdFilter() || state.inverted)
    popup->EnableMenuItem(kLayerMenuRemoveFromGroup, MF_BYCOMMAND | MF_GRAYED);
  return popup;
}

void CLayerManage::onListCommand(UINT id) {
  if (!layerList || !layerList->m_hWnd) return;
  CKvLayerListCtrl& list = *layerList;
  // The line numbers are copied once, before any command runs. A command that adds, deletes or
  // reorders lines must not go on using them through forSelected.
  const std::vector<int> selectedLines = selectedLayerLines(list);
  int focused = list.GetNextItem(-1, LVNI_FOCUSED);
  // A focused row that is not selected counts as no focus, so rename, description and the cell
  // pickers do nothing on it.
  if (focused >= 0 && !(list.GetItemState(focused, LVIS_SELECTED) & LVIS_SELECTED)) focused = -1;
  const bool named = namedPlotStyles != 0;
  const auto forSelected = [&](const auto& change) {
    for (int item : selectedLines)
      if (LayerRow* row = list.GetItemRow(item)) change(*row);
  };
  // Opens the in-place editor on a cell, first scrolling the list left if the cell starts outside
  // the view. A cell.left of -40 scrolls by -40 and brings the cell's edge to 0; a cell starting
  // at 0 or more is left where it is.
  const auto beginEditAt = [&](int line, int column, int scrollColumn) {
    CRect cell;
    if (list.GetSubItemRect(line, scrollColumn, LVIR_LABEL, cell) && cell.left < 0) list.Scroll(CSize(cell.left, 0));
    list.BeginEdit(line, column);
  };

  switch (id) {
    case kLayerMenuShowTree:
      if (CLeftView* left = leftView()) left->toggleTreePane();
      break;
    case kLayerMenuSetCurrent:
      // With several rows selected, the first of the collected lines becomes current. Apply is
      // enabled only if makeRowCurrent reports success.
      if (LayerRow* row = selectedLines.empty() ? nullptr : list.GetItemRow(selectedLines.front()))
        if (makeRowCurrent(row)) enableApply(true);
      break;
    case kLayerMenuNewLayer:
      newLayer();
      break;
    case kLayerMenuRename:
      if (const LayerRow* row = focused >= 0 ? list.GetItemRow(focused) : nullptr) {
        // Layer 0 and dependent rows keep their names; the user gets a message instead of the
        // editor.
        if (row->name == L"0" || row->dependent)
          msgCannotRenameLayer();
        else
          beginEditAt(focused, CKvLayerListCtrl::kName, CKvLayerListCtrl::kName);
      }
      break;
    case kLayerMenuDelete:
      deleteLayers();
      break;
    case kLayerMenuDescription:
      if (focused >= 0 && list.GetItemRow(focused)) {
        CRect cell;
        const int column = paperSpace ? CKvLayerListCtrl::kDescription : 12;
        if (list.GetSubItemRect(focused, paperSpace ? CKvLayerListCtrl::kDescription : 11, LVIR_LABEL, cell))
          list.Scroll(CSize(cell.left, 0));
        list.BeginEdit(focused, column);
      }
      break;
    case kLayerMenuRemoveFromGroup:
      removeSelectionFromGroup();
      break;
    case kLayerMenuNewFrozenLayer:
      newVpFrozenLayer();
      break;
    case kLayerMenuVpFreeze:
    case kLayerMenuVpThaw: {
      const bool frozen = id == kLayerMenuVpFreeze;
      const bool paletteMode = menuLayerDialogMode() == 1;
      forSelected([&](LayerRow& row) { setLayerRowViewportFrozen(row, frozen, paletteMode, paperSpace != 0); });
      enableApply(true);
      break;
    }
    case kLayerMenuSelectAll:
    case kLayerMenuClearAll:
    case kLayerMenuSelectAllButCurrent:
    case kLayerMenuInvertSelection:
      applyLayerSelectionCommand(list, id, true);
      break;
    case kLayerMenuInvertFilter:
      if (CLeftView* left = leftView()) left->setInvertCheck(!left->isInvertChecked());
      refreshList();
      break;
    case kLayerMenuSaveStates:
      startLayerStateSave();
      break;
    case kLayerMenuRestoreStates:
      layerStates();
      enableApply(true);
      break;
    case kLayerMenuIsolate:
      isolateSelection();
      enableApply(true);
      break;
    case kLayerMenuReconcile:
      forSelected([](LayerRow& row) { row.isReconciled = true; });
      enableApply(true);
      break;
    case kLayerMenuMerge: {
      // The names are copied out before mergeLayers runs, so the merge does not depend on line
      // numbers or row pointers held here.
      CStringArray names;
      forSelected([&names](LayerRow& row) { names.Add(row.name); });
      mergeLayers(names);
      enableApply(true);
      break;
    }
    default: {
      bool everywhere = false;
      // The order of these tests matters: the closed id ranges come first, and the filter ids
      // last, because their test has no upper bound and would catch any larger id.
      if (id >= kLayerMenuRemoveAllSelectedHere && id <= kLayerMenuRemoveAllEverywhere) {
        removeAllViewportOverridesOf(list, id, named);
        updateViewportOverridesFilter();
        enableApply(true);
      } else if (const int property = viewportOverrideOfCommand(id, everywhere); property >= 0) {
        forSelected([&](LayerRow& row) { removeViewportOverride(row, property, everywhere, named); });
        updateViewportOverridesFilter();
        enableApply(true);
      } else if (id >= kLayerMenuPickColor && id <= kLayerMenuPickTransparency) {
        if (focused >= 0) editCell(focused, list.LayoutColumn(list.CurrentColumn()));
      } else if (id >= kLayerMenuFilterFirst && filterTree && filterTree->m_hWnd) {
        HTREEITEM root = filterTree->GetRootItem();
        // The first two filter ids are not looked up in filterItems: the base id selects the root,
        // and base + 1 searches the root's children for the all-used filter by name, wherever it
        // stands among them.
        if (id == kLayerMenuFilterFirst) {
          filterTree->SelectItem(root);
        } else if (id == kLayerMenuFilterFirst + 1) {
          for (HTREEITEM child = filterTree->GetChildItem(root); child; child = filterTree->GetNextSiblingItem(child))
            if (isAllUsedFilterName(filterTree->GetItemText(child))) {
              filterTree->SelectItem(child);
              break;
            }
        } else if (id - kLayerMenuFilterFirst < filterItems.size()) {
          filterTree->SelectItem(filterItems[id - kLayerMenuFilterFirst].second);
        }
      }
      break;
    }
  }
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLayerManage::isolateSelection() {
  if (!layerList || !layerList->m_hWnd || !rows) return;
  const int mode = readLayerIsolationMode();
  const std::vector<LayerRow*> chosen = selectedLayerRows(*layerList);
  // The current layer is settled before the other rows are isolated, so that isolateLayerRows
  // already works with the new current row.
  if (LayerRow* current = isolationCurrentRow(chosen)) makeRowCurrent(current);
  // Starts at 1 so that, unless CVPORT supplies another number, the last argument below is false.
  // That argument is true only with paperSpace set and a viewport other than 1.
  short viewport = 1;
  jwutads::getVar(L"CVPORT", viewport, true);
  // The walk starts at rows->next, passing over the first node of the chain, as the isolate
  // commands of the tree menu do.
  isolateLayerRows(rows->next, chosen, mode, paperSpace && viewport != 1);
  layerList->Invalidate();
}

void CLayerManage::removeSelectionFromGroup() {
  if (!selectedFilter || !layerList || !layerList->m_hWnd) return;
  CKvLayerListCtrl& list = *layerList;
  const std::vector<int> lines = selectedLayerLines(list);
  if (lines.empty()) return;
  PendingGroup* entry = pendingEntry(selectedFilter);
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (const LayerRow* row = list.GetItemRow(*it); entry && row)
      entry->rows.erase(std::remove(entry->rows.begin(), entry->rows.end(), row), entry->rows.end());
    list.DeleteItem(*it);
  }
  const int count = list.GetItemCount();
  if (count > 0) selectLine(std::min(lines.back(), count - 1));
  updateStatusLine();
  enableApply(true);
}
