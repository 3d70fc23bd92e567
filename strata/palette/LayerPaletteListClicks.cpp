// The palette's answers to clicks on its layer list: a click edits a
// property cell, a double click renames, describes or makes a layer
// current, and the context menu acts on the selected layers, the
// viewport overrides, the selection and the shown filter.
#include "LayerPaletteDlg.h"

#include "../frame/StrataResources.h"
#include "../layers/LayerListMenu.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerRowRules.h"
#include "../layers/LayerTexts.h"
#include "../list/LayerListCtrl.h"
#include "../panes/LayerTreePane.h"

#include <kitbase/utils/SystemVariables.h>
#include <mfc/Menu.h>
#include <win32/Module.h>
#include <win32/Strings.h>

#include <algorithm>
#include <vector>

// Clicks ---------------------------------------------------------------------------------

void CLayerPaletteDlg::onListClick(NMHDR* header, LRESULT* result) {
  // A click beside the rows comes with item -1 and edits nothing.
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
  if (click && click->iItem != -1) editLayerProperty(click->iItem, click->iSubItem);
  if (result) *result = 1;
}

void CLayerPaletteDlg::onListDblClk(NMHDR* header, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
  if (result) *result = 1;
  if (!click || !m_pLayerList || !m_pLayerList->m_hWnd) return;
  CKvLayerListCtrl& list = *m_pLayerList;
  const int row = click->iItem;
  if (row == -1) {
    // A double click beside the rows goes back to the focused row as the only selected one, and
    // does nothing more.
    list.SelectOnly(list.GetNextItem(-1, LVNI_FOCUSED));
    return;
  }
  LayerRecord* record = list.GetItemRow(row);
  const int column = click->iSubItem;
  // Only the status column makes a layer current. The other columns end in this block: description
  // and name open the cell editor, the rest do nothing.
  if (column != CKvLayerListCtrl::kStatus) {
    if (list.LayoutColumn(column) == CKvLayerListCtrl::kDescription) {
      list.BeginEdit(row, column);
    } else if (column == CKvLayerListCtrl::kName) {
      // With navigation keys held down the double click belongs to selecting, so neither the
      // editor nor the message appears.
      const bool keys = layerListNavigationKeysDown();
      if (!keys && record) {
        if (record->name == L"0" || record->dependent)
          msgCannotRenameLayer();
        else
          list.BeginEdit(row, CKvLayerListCtrl::kName);
      }
    }
    return;
  }
  if (!record) return;
  if (!mayMakeLayerRowCurrent(*record)) {
    msgLayerCannotBeCurrent(this);
    return;
  }
  // The answer decides only whether the layer is turned on: after a refusal it still becomes
  // current, but stays off.
  if (record->isOff && askTurnCurrentLayerOn(this)) record->isOff = false;
  // The order matters: the mark goes into the records, applyChanges carries them to the drawing,
  // and makeCurrentLayerEffective then looks for the marked record with a layer id.
  markCurrentLayer(record);
  applyChanges();
  makeCurrentLayerEffective();
}

// The context menu ---------------------------------------------------------------------------

void CLayerPaletteDlg::onListRClick(NMHDR* header, LRESULT* result) {
  if (result) *result = 1;
  if (!header || !m_pLayerList || !m_pLayerList->m_hWnd) return;
  // The row and column under the pointer: a click off the rows comes as a
  // bare header, without them.
  CPoint cursor;
  const LVHITTESTINFO hit = layerListHitAtCursor(*m_pLayerList, cursor);
  StrataResourceScope resources;
  // This menu owns the popup that buildListMenu returns, so it has to live until TrackPopupMenu is
  // done.
  CMenu menu;
  CMenu* popup = buildListMenu(menu, hit.iItem, hit.iItem >= 0 ? hit.iSubItem : -1);
  if (!popup) return;
  // The choice comes back to this window as a command, with the id set in the menu.
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

// Loads the menu into the caller's object and returns its first submenu, which is valid only as
// long as that object. Row and column are -1 for a click off the rows. Null means that no menu is
// to be shown.
CMenu* CLayerPaletteDlg::buildListMenu(CMenu& menu, int row, int column) {
  if (!m_pLayerList || !m_pLayerList->m_hWnd) return nullptr;
  CKvLayerListCtrl& list = *m_pLayerList;
  HTREEITEM shown = m_pFilterTree && m_pFilterTree->m_hWnd ? m_pFilterTree->GetSelectedItem() : nullptr;
  // Kept in a member because removeSelectionFromGroup uses it when the command arrives, after the
  // menu has closed.
  m_pShownFilter = itemFilter(shown);
  if (!menu.Attach(::LoadMenuW(getModuleResourceHandle(), MAKEINTRESOURCEW(401)))) return nullptr;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return nullptr;

  // Refills m_filterNames, whose indexes become command ids below; onListMenuCommand turns such an
  // id back into the tree item.
  collectFilterNames(m_pFilterTree, nullptr);
  if (CMenu* filters = popup->GetSubMenu(kLayerMenuFiltersAt))
    for (size_t index = 0; index < m_filterNames.size(); ++index) {
      const CString& name = m_filterNames[index].name;
      // The all and all-used filters get no item here, but still take up their indexes: the entry
      // at index 3 has the id kLayerMenuFilterFirst + 3, however many were skipped before it.
      if (!isAllFilterName(name) && !isAllUsedFilterName(name))
        filters->AppendMenu(MF_STRING, kLayerMenuFilterFirst + index, name);
    }

  LayerListMenuState state;
  // -1 stands for no override property, as for a click off the rows.
  state.property = row != -1 ? viewportOverrideOfColumn(column) : -1;
  state.namedPlotStyles = g_bNamedPlotStyles != 0;
  state.paperSpace = m_bPaperSpace != 0;
  state.treeVisible = m_pFilterTree && m_pFilterTree->m_hWnd && m_pFilterTree->IsWindowVisible();
  const int evaluation = layerEvalMode();
  // With evaluation off, mode 0, reconciling is not offered and the selection is not searched.
  state.offerReconcile = evaluation != 0 && selectionNeedsReconcile(list, evaluation);
  state.mayIsolate = shortSystemVariable(L"LAYERDLGMODE", 1) == 1;
  state.inverted = isInvertChecked();
  summarizeLayerList(list, state);
  prepareLayerListMenu(popup, state);
  // Without a shown filter there is no menu.
  if (!m_pShownFilter) return nullptr;
  // Layers can be taken only out of a group's own list, and an inverted list shows the layers that
  // are not in it. This follows prepareLayerListMenu so that the graying here has the last word.
  if (!m_pShownFilter->isIdFilter() || state.inverted)
    popup->EnableMenuItem(kLayerMenuRemoveFromGroup, MF_BYCOMMAND | MF_GRAYED);
  return popup;
}

LRESULT CLayerPaletteDlg::onDeferredMenuCommand(WPARAM id, LPARAM) {
  // Only a left pane of the tree's own class can be toggled; without a splitter window or with
  // another pane nothing happens.
  if (id == kLayerMenuShowTree)
    if (CWnd* left = m_splitter.m_hWnd ? m_splitter.GetPane(0, 0) : nullptr)
      if (auto* pane = dynamic_cast<CLayerTreePane*>(left)) pane->toggleTreePane();
  return 0;
}

void CLayerPaletteDlg::onListMenuCommand(UINT id) {
  if (!m_pLayerList || !m_pLayerList->m_hWnd) return;
  CKvLayerListCtrl& list = *m_pLayerList;
  // The row numbers are gathered once, before the command runs, and hold only until it changes the
  // rows.
  const std::vector<int> selectedRows = selectedLayerLines(list);
  int focused = list.GetNextItem(-1, LVNI_FOCUSED);
  // Focus can rest on a row that is not selected; the commands for a single row then have no
  // target.
  if (focused >= 0 && !(list.GetItemState(focused, LVIS_SELECTED) & LVIS_SELECTED)) focused = -1;
  const auto forSelected = [&](const auto& change) {
    for (int item : selectedRows)
      if (LayerRecord* record = list.GetItemRow(item)) change(*record);
  };
  const auto removeOverride = [&](int property, bool everywhere) {
    // The overrides go from the records first; the tree's override node and the drawing are
    // brought into step once, after all rows.
    forSelected([&](LayerRecord& record) { removeViewportOverride(record, property, everywhere, g_bNamedPlotStyles != 0); });
    updateVpOverridesNode();
    applyChanges();
  };

  switch (id) {
    case kLayerMenuShowTree:
      SendMessage(kDeferredMenuCommand, kLayerMenuShowTree);
      break;
    case kLayerMenuSetCurrent:
      // Of several selected layers the first listed one becomes current.
      if (LayerRecord* record = selectedRows.empty() ? nullptr : list.GetItemRow(selectedRows.front())) {
        markCurrentLayer(record);
        applyChanges();
        makeCurrentLayerEffective();
      }
      break;
    case kLayerMenuNewLayer:
      newLayer(false);
      break;
    case kLayerMenuRename:
      if (const LayerRecord* record = focused >= 0 ? list.GetItemRow(focused) : nullptr) {
        // Layer 0 and dependent layers keep their names, the same rule as for a double click.
        if (record->name == L"0" || record->dependent) {
          msgCannotRenameLayer();
          break;
        }
        CRect cell;
        list.GetSubItemRect(focused, CKvLayerListCtrl::kName, LVIR_LABEL, cell);
        // A negative left edge means the name is scrolled out of view: at -120 the list scrolls
        // back by 120 pixels, so that the editor opens on a visible cell.
        if (cell.left < 0) list.Scroll(CSize(cell.left, 0));
        list.BeginEdit(focused, CKvLayerListCtrl::kName);
      }
      break;
    case kLayerMenuDelete:
      deleteSelectedLayers();
      break;
    case kLayerMenuDescription:
      if (focused >= 0 && list.GetItemRow(focused)) {
        const int column = m_bPaperSpace ? CKvLayerListCtrl::kDescription : CKvLayerListCtrl::kVpFreeze;
        CRect cell;
        list.GetSubItemRect(focused, column, LVIR_LABEL, cell);
        // Scrolls in either direction until the cell starts at the list's left edge, whether it
        // lay beyond the left or the right side.
        list.Scroll(CSize(cell.left, 0));
        list.BeginEdit(focused, column);
      }
      break;
    case kLayerMenuRemoveFromGroup:
      removeSelectionFromGroup();
      break;
    case kLayerMenuNewFrozenLayer:
      newFrozenLayerCommand();
      break;
    case kLayerMenuVpFreeze:
    case kLayerMenuVpThaw:
      // One handler serves both commands; the id tells freezing from thawing.
      setViewportFreezeOfSelection(id == kLayerMenuVpFreeze);
      applyChanges();
      break;
    case kLayerMenuSelectAll:
    case kLayerMenuClearAll:
    case kLayerMenuSelectAllButCurrent:
    case kLayerMenuInvertSelection:
      applyLayerSelectionCommand(list, id, false);
      break;
    case kLayerMenuInvertFilter:
      setInvertCheck(!isInvertChecked());
      // An open editor belongs to a row that the refill is about to delete, so it is closed first.
      if (isListEditOpen()) endListEdit();
      showSelectedFilterLayers();
      applyChanges();
      break;
    case kLayerMenuSaveStates:
      startLayerStateSave();
      break;
    case kLayerMenuRestoreStates:
      layerStatesCommand();
      applyChanges();
      break;
    case kLayerMenuRemoveAllSelectedHere:
    case kLayerMenuRemoveAllSelectedEverywhere:
    case kLayerMenuRemoveAllHere:
    case kLayerMenuRemoveAllEverywhere:
      removeAllViewportOverridesOf(list, id, g_bNamedPlotStyles != 0);
      updateVpOverridesNode();
      applyChanges();
      break;
    case kLayerMenuIsolate:
      isolateSelection();
      // Isolating may have marked another layer as current, so the current layer is set in the
      // drawing after the changes are applied.
      applyChanges();
      makeCurrentLayerEffective();
      break;
    case kLayerMenuVpLinetypeHere:
    case kLayerMenuVpLinetypeHere + 1:
    case kLayerMenuVpLineweightHere:
    case kLayerMenuVpLineweightHere + 1:
    case kLayerMenuVpColorHere:
    case kLayerMenuVpColorHere + 1:
    case kLayerMenuVpPlotStyleHere:
    case kLayerMenuVpPlotStyleHere + 1:
    case kLayerMenuVpTransparencyHere:
    case kLayerMenuVpTransparencyEverywhere: {
      bool everywhere = false;
      // The command id holds both the property and the reach, here or everywhere;
      // viewportOverrideOfCommand takes the two apart.
      const int property = viewportOverrideOfCommand(id, everywhere);
      removeOverride(property, everywhere);
      break;
    }
    case kLayerMenuReconcile:
      forSelected([](LayerRecord& record) { record.isReconciled = true; });
      applyChanges();
      break;
    case kLayerMenuMerge: {
      // The names are copied out before merging, so mergeLayers does not depend on the selected
      // rows.
      CStringArray names;
      forSelected([&names](LayerRecord& record) { names.Add(record.name); });
      mergeLayers(names);
      applyChanges();
      break;
    }
    case kLayerMenuPickColor:
    case kLayerMenuPickLinetype:
    case kLayerMenuPickLineweight:
    case kLayerMenuPickPlotStyle:
    case kLayerMenuPickTransparency:
      // The same path as a click on the cell, but with the list's current column in place of the
      // clicked one.
      if (focused >= 0) editLayerProperty(focused, list.CurrentColumn());
      break;
    default:
      if (id >= kLayerMenuFilterFirst && id <= kLayerMenuFilterLast && m_pFilterTree && m_pFilterTree->m_hWnd) {
        CTreeCtrl& tree = *m_pFilterTree;
        HTREEITEM root = tree.GetRootItem();
        // The first two ids are fixed: the root, then the all-used filter, which is looked up by
        // name among the root's children. Later ids are indexes into m_filterNames, checked
        // against its size.
        if (id == kLayerMenuFilterFirst) {
          tree.SelectItem(root);
        } else if (id == kLayerMenuFilterFirst + 1) {
          for (HTREEITEM child = tree.GetChildItem(root); child; child = tree.GetNextSiblingItem(child))
            if (isAllUsedFilterName(tree.GetItemText(child))) {
              tree.SelectItem(child);
              break;
            }
        } else if (id - kLayerMenuFilterFirst < m_filterNames.size()) {
          tree.SelectItem(m_filterNames[id - kLayerMenuFilterFirst].item);
        }
      }
      break;
  }
  // Reached by each command once the list is known to exist, including a refused rename, which
  // leaves only the switch.
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Menu operations ----------------------------------------------------------------------------

void CLayerPaletteDlg::setViewportFreezeOfSelection(bool frozen) {
  if (!m_pLayerList || !m_pLayerList->m_hWnd) return;
  // Read once before the loop, so that all selected rows are treated by the same mode.
  const bool paletteMode = shortSystemVariable(L"LAYERDLGMODE", 1) == 1;
  for (int item = m_pLayerList->GetNextItem(-1, LVNI_SELECTED); item >= 0;
       item = m_pLayerList->GetNextItem(item, LVNI_SELECTED)) {
    if (LayerRecord* record = m_pLayerList->GetItemRow(item))
      setLayerRowViewportFrozen(*record, frozen, paletteMode, m_bPaperSpace != 0);
  }
}

void CLayerPaletteDlg::isolateSelection() {
  if (!m_pLayerList || !m_pLayerList->m_hWnd || !m_pLayers) return;
  const int mode = readLayerIsolationMode();
  const std::vector<LayerRecord*> chosen = selectedLayerRows(*m_pLayerList);
  // The current layer is marked before isolating, so isolateLayerRows already sees the new mark.
  if (LayerRecord* current = isolationCurrentRow(chosen)) markCurrentLayer(current);
  // In a layout, CVPORT 1 is the sheet itself, so isolating within a viewport needs mode 1, paper
  // space and a higher number.
  const bool inViewport = mode == 1 && m_bPaperSpace && shortSystemVariable(L"CVPORT", 1) != 1;
  isolateLayerRows(m_pLayers->next, chosen, mode, inViewport);
  m_pLayerList->Invalidate();
}

void CLayerPaletteDlg::removeSelectionFromGroup() {
  if (!m_pShownFilter || !m_pLayerList || !m_pLayerList->m_hWnd) return;
  CKvLayerListCtrl& list = *m_pLayerList;
  const std::vector<int> rows = selectedLayerLines(list);
  if (rows.empty()) return;
  GroupMembers* entry = findGroupMembers(dynamic_cast<OdLyLayerGroup*>(m_pShownFilter));
  // From the last row to the first, so that a deletion does not shift rows still to come: with
  // rows 2 and 5, deleting 5 leaves 2 where it was.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const LayerRecord* record = list.GetItemRow(*it);
    if (entry && record) {
      const long key = record->key;
      // Members are matched by key and not by pointer, and null entries are passed over.
      auto found = std::find_if(entry->members.begin(), entry->members.end(),
                                [key](const LayerRecord* member) { return member && member->key == key; });
      if (found != entry->members.end()) entry->members.erase(found);
    }
    list.DeleteItem(*it);
  }
  const int count = list.GetItemCount();
  // The selection goes to where the last removed row was, or to the new last row: after removing 2
  // and 5 of 8 rows, six are left and row 5 is selected; after removing 6 and 7, it is min(7, 5),
  // again row 5.
  if (count > 0) selectOnlyRow(std::min(rows.back(), count - 1));
  updateInfoLine();
  // The group's members reach the drawing now, as every other change does.
  applyChanges();
}
