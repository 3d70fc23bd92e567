// What the palette does with its filter tree: a selection shows the
// filter's layers, a double click edits a property filter, filters are
// renamed in place with their names checked, the context menu acts on the
// listed layers and the filters, and rows dropped on a group join it.
#include "LayerPaletteDlg.h"

#include "../frame/StrataResources.h"
#include "../layers/FilterExpression.h"
#include "../layers/LayerListMenu.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerTexts.h"
#include "../layers/LayerTreeMenu.h"
#include "../list/LayerListCtrl.h"

#include <host/Selection.h>
#include <host/ui/KvUiMessageBox.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbEntity.h>
#include <drawing/ResBuf.h>
#include <kitbase/utils/SystemVariables.h>
#include <mfc/Menu.h>

#include <algorithm>
#include <vector>

namespace {

// The state mask names the bold bit alone, so the item's selection and expansion bits keep their
// values whichever way bold is switched.
void palTreeSetBold(CTreeCtrl& tree, HTREEITEM item, bool bold) {
  TVITEMW change{};
  change.mask = TVIF_STATE | TVIF_HANDLE;
  change.hItem = item;
  change.state = bold ? TVIS_BOLD : 0;
  change.stateMask = TVIS_BOLD;
  tree.SetItem(&change);
}

// Collects the selected rows from top to bottom, so a parent comes before its children. The walk
// goes from one visible item to the next: a selected row under a collapsed parent is not reached.
std::vector<HTREEITEM> palTreeSelectedItems(CTreeCtrl& tree) {
  std::vector<HTREEITEM> selected;
  for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextVisibleItem(item))
    if (tree.GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) selected.push_back(item);
  return selected;
}

}  // namespace

// Selection -------------------------------------------------------------------------------

void CLayerPaletteDlg::onTreeSelChanged(NMHDR* header, LRESULT* result) {
  // A tree being filled or copied is not the one the palette shows.
  if (!m_pFilterTree || !m_pFilterTree->m_hWnd || (header && header->hwndFrom != m_pFilterTree->m_hWnd)) return;
  // Cleared before the kind is known, because the unreconciled and xref nodes have no filter to
  // show. The double click and right click handlers test this pointer and must not find the filter
  // of an earlier selection.
  m_pShownFilter = nullptr;
  HTREEITEM item = m_pFilterTree->GetSelectedItem();
  m_nCurrentItemKind = itemKind(item);
  if (m_nCurrentItemKind == kUnreconciledNode) {
    showUnreconciledLayers();
  } else if (m_nCurrentItemKind == kXrefNode || m_nCurrentItemKind == kXrefNode2) {
    // The flag is true for an xref node directly under the root; the caption tells nodes further
    // down apart.
    showXrefLayers(m_pFilterTree->GetParentItem(item) == m_pFilterTree->GetRootItem(), m_pFilterTree->GetItemText(item));
  } else {
    m_pShownFilter = itemFilter(item);
    // With no filter behind the item, the layers already listed stay and nothing is applied.
    if (!m_pShownFilter) return;
    showSelectedFilterLayers();
    applyChanges();
    updateSelectionButtons();
    if (result) *result = 0;
    return;
  }
  updateInfoLine();
  if (result) *result = 0;
  applyChanges();
  updateSelectionButtons();
}

// Double click and the property filter dialog ----------------------------------------------

void CLayerPaletteDlg::onTreeDblClk(NMHDR*, LRESULT* result) {
  if (!m_pFilterTree || !m_pFilterTree->m_hWnd) return;
  // Read before the pop tree is hidden, because the answer decides at the end whether it is shown
  // again.
  const bool popShown = isPopTreeShown();
  if (popShown) m_popTreeDlg->ShowWindow(SW_HIDE);
  CPoint point;
  ::GetCursorPos(&point);
  // The notification's header is not used, so the item is found from the cursor position, turned
  // into tree coordinates for the hit test.
  m_pFilterTree->ScreenToClient(&point);
  HTREEITEM item = m_pFilterTree->HitTest(point);
  if (item) {
    const int kind = itemKind(item);
    // Xref nodes leave the result as it came, so the tree still expands or collapses them.
    // Elsewhere the result 1 stops that default action.
    if (kind != kXrefNode && kind != kXrefNode2) {
      const CString caption = m_pFilterTree->GetItemText(item);
      const bool special = isAllFilterName(caption) || isAllUsedFilterName(caption) || isVpOverridesName(caption) ||
                           isUnreconciledName(caption);
      // A group is defined by its layer ids and has no expression to edit, and the special rows
      // are told by their captions. For these the double click is used up without a dialog.
      if (m_pShownFilter && !m_pShownFilter->isIdFilter() && !special) {
        m_hCurrentItem = item;
        editPropertyFilter(item);
      }
      if (result) *result = 1;
    }
  } else if (result) {
    *result = 1;
  }
  // The handle is tested again because the window may have been destroyed while the modal dialog
  // ran.
  if (popShown && m_popTreeDlg->m_hWnd) {
    m_popTreeDlg->ShowWindow(SW_SHOW);
    m_popTreeDlg->EnableWindow(TRUE);
    m_popTreeDlg->SetFocus();
  }
}

// Runs the dialog for a new filter (edited is null) or an existing one. The name goes in as a
// proposal; name and definition are written back only after OK, so on false the caller's values
// are unchanged.
bool CLayerPaletteDlg::runLayerFilterDialog(HTREEITEM parent, OdLyLayerFilter* edited, CString& name,
                                            CStringArray& definition) {
  // The candidates are the layers of the parent filter, not of the edited one, since a nested
  // filter chooses among what its parent lets through. Without a parent filter the set stays
  // empty.
  LayerSet candidates;
  if (OdLyLayerFilter* parentFilter = itemFilter(parent))
    collectFilterLayers(parentFilter, candidates);
  // The dialog works on a copy of the column table, so a cancelled dialog leaves the palette's
  // widths alone. After OK only the widths are copied back.
  LayerColumnRecord columns[kLayerColumnRecordCount];
  for (int index = 0; m_pColumns && index < kLayerColumnRecordCount; ++index) {
    columns[index].width = m_pColumns[index].width;
    wcsncpy(columns[index].title, m_pColumns[index].title, 47);
  }
  StrataResourceScope resources;
  CKvLayerFilterDialog dialog(this, getModuleResourceHandle());
  dialog.setPaletteMode(true);
  dialog.filterName = name;
  dialog.columnTable = columns;
  dialog.candidateRows = candidates;
  dialog.existingFilter = edited;
  dialog.paperSpace = m_bPaperSpace ? 1 : 0;
  if (dialog.DoModal() != IDOK) return false;
  for (int index = 0; m_pColumns && index < kLayerColumnRecordCount; ++index)
    m_pColumns[index].width = columns[index].width;
  name = dialog.filterName;
  definition.RemoveAll();
  definition.Append(dialog.filterTokens);
  return true;
}

// Changes the filter object in place, so the tree item keeps pointing to the same filter. Returns
// false, with nothing changed, when there is no filter or tree or the dialog is cancelled.
bool CLayerPaletteDlg::editPropertyFilter(HTREEITEM item) {
  OdLyLayerFilter* filter = itemFilter(item);
  if (!filter || !m_pFilterTree) return false;
  const CString caption = m_pFilterTree->GetItemText(item);
  CString name = caption;
  CStringArray definition;
  if (!runLayerFilterDialog(m_pFilterTree->GetParentItem(item), filter, name, definition)) return false;
  if (name != caption) m_pFilterTree->SetItemText(item, name);
  filter->setFilterExpression(buildFilterExpression(definition).GetString());
  filter->setName(name.GetString());
  showFilterLayers(filter);
  updateInfoLine();
  // The palette keeps nothing pending: the new definition goes to the drawing.
  applyChanges();
  return true;
}

// Puts a provisional row into the tree before the dialog opens, then either ties it to the new
// filter or removes it again. The parent is the root or the selected item; without a parent filter
// nothing is inserted.
void CLayerPaletteDlg::newPropertyFilter(bool underRoot) {
  if (!m_pFilterTree || !m_pFilterTree->m_hWnd) return;
  const bool popShown = isPopTreeShown();
  if (popShown) m_popTreeDlg->ShowWindow(SW_HIDE);
  if (m_toolTip.m_hWnd) m_toolTip.ShowWindow(SW_HIDE);
  CTreeCtrl& tree = *m_pFilterTree;
  if (underRoot) tree.SelectItem(tree.GetRootItem());
  HTREEITEM parent = underRoot ? tree.GetRootItem() : tree.GetSelectedItem();
  OdLyLayerFilter* parentFilter = itemFilter(parent);
  if (parentFilter) {
    CString name;
    makeUniqueFilterName(name, true);
    HTREEITEM after = insertionPointByKind(parent, kPropertyNode);
    // TVI_LAST takes over when no insertion point is found, so the row is then added at the end of
    // the parent's children.
    HTREEITEM item = tree.InsertItem(name, kPropertyNode, kPropertyNode, parent, after ? after : TVI_LAST);
    tree.Expand(parent, TVE_EXPAND);
    CStringArray definition;
    OdLyLayerFilterPtr filter;
    if (runLayerFilterDialog(parent, nullptr, name, definition)) {
      filter = OdLyLayerFilter::createObject();
      filter->setName(name.GetString());
      filter->setFilterExpression(buildFilterExpression(definition).GetString());
      // A parent that refuses the filter is treated like a cancelled dialog: the released pointer
      // is null, and the test below deletes the provisional row.
      if (parentFilter->addNested(filter.get()) != eOk) filter.release();
    }
    if (filter.isNull()) {
      tree.DeleteItem(item);
    } else {
      tree.SetItemText(item, name);
      // The item holds a plain pointer without a reference of its own. The local smart pointer
      // ends with this block, so the filter lives on through the parent it was nested in.
      tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(filter.get()));
      // Selecting comes last because it runs onTreeSelChanged, which looks up the item's filter
      // and would return early if none were attached yet.
      tree.SelectItem(item);
    }
  }
  if (popShown && m_popTreeDlg->m_hWnd) {
    m_popTreeDlg->ShowWindow(SW_SHOW);
    m_popTreeDlg->EnableWindow(TRUE);
    m_popTreeDlg->SetFocus();
  }
}

// Edits the item the last right click or double click stored in m_hCurrentItem, not the current
// selection. A cancelled dialog needs no handling here, as editPropertyFilter then changes
// nothing.
void CLayerPaletteDlg::editFilterOfItem() {
  if (!m_hCurrentItem) return;
  const bool popShown = isPopTreeShown();
  if (popShown) m_popTreeDlg->ShowWindow(SW_HIDE);
  editPropertyFilter(m_hCurrentItem);
  if (popShown && m_popTreeDlg->m_hWnd) {
    m_popTreeDlg->ShowWindow(SW_SHOW);
    m_popTreeDlg->EnableWindow(TRUE);
    m_popTreeDlg->SetFocus();
  }
}

// Renaming ---------------------------------------------------------------------------------

void CLayerPaletteDlg::onTreeBeginLabelEdit(NMHDR* header, LRESULT* result) {
  const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(header);
  CString text;
  if (info && info->item.pszText) text = info->item.pszText;
  else if (info && m_pFilterTree) text = m_pFilterTree->GetItemText(info->item.hItem);
  // TRUE refuses the edit, so renaming is off until the checks below allow it: the caption must
  // not be one of the built-in ones, and the selected row must be a property or group filter.
  BOOL cancel = TRUE;
  if (!isAllUsedFilterName(text) && !isVpOverridesName(text) && !isUnreconciledName(text) && text != strataText(192, L"All")) {
    const int kind = m_pFilterTree ? itemKind(m_pFilterTree->GetSelectedItem()) : -1;
    cancel = kind == kPropertyNode || kind == kGroupNode ? FALSE : TRUE;
  }
  if (result) *result = cancel;
}

void CLayerPaletteDlg::onTreeEndLabelEdit(NMHDR* header, LRESULT* result) {
  // FALSE keeps the control from storing the typed text itself. The caption therefore changes only
  // through SetItemText below, once the name is accepted.
  if (result) *result = FALSE;
  const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(header);
  // A null text means the edit was cancelled, and the old caption stays.
  if (!info || !info->item.pszText || !m_pFilterTree || !m_pFilterTree->m_hWnd) return;
  CString name = info->item.pszText;
  HTREEITEM item = info->item.hItem;
  // The check gets the typed name, the old caption and a callback that tells whether a name is
  // already taken. After a refusal the old caption is still in place, so there is nothing to undo.
  if (!acceptFilterRename(name, m_pFilterTree->GetItemText(item), [this](const CString& taken) { return hasFilterNamed(taken); }))
    return;
  if (OdLyLayerFilter* filter = itemFilter(item)) {
    m_pFilterTree->SetItemText(item, name);
    m_pFilterTree->SelectItem(item);
    filter->setName(name.GetString());
  }
  updateInfoLine();
  // A rename is written at once; if that fails the user is told, but the new name stays in the
  // tree.
  if (!writeLayerRecords()) KvUiMessageBox(layersNotSavedText(), nullptr, MB_OK);
}

// The context menu ---------------------------------------------------------------------------

void CLayerPaletteDlg::onTreeRClick(NMHDR*, LRESULT* result) {
  if (!m_pFilterTree || !m_pFilterTree->m_hWnd) return;
  CTreeCtrl& tree = *m_pFilterTree;
  CPoint cursor;
  HTREEITEM item = filterTreeItemAtCursor(tree, cursor);
  // The menu and its commands work on m_hCurrentItem. Xref and unreconciled rows stay as clicked;
  // for the four kinds below it is replaced by the row of the filter being shown, found by name,
  // and without a shown filter no menu opens.
  m_hCurrentItem = item;
  const int clickedKind = itemKind(item);
  if (clickedKind == kAllNode || clickedKind == kVpOverridesNode || clickedKind == kPropertyNode ||
      clickedKind == kGroupNode) {
    if (!m_pShownFilter) return;
    m_hCurrentItem = findFilterItem(tree.GetRootItem(), m_pShownFilter->name().c_str());
  }
  StrataResourceScope resources;
  CMenu menu;
  if (CMenu* popup = buildTreeMenu(menu))
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
  if (result) *result = 1;
}

// Returns a submenu that belongs to the caller's menu, so that menu must outlive the popup's use.
// Null means no tree, no resource or no such submenu, and the caller then shows nothing.
CMenu* CLayerPaletteDlg::buildTreeMenu(CMenu& menu) {
  if (!m_pFilterTree || !m_pFilterTree->m_hWnd) return nullptr;
  CTreeCtrl& tree = *m_pFilterTree;
  const int kind = itemKind(m_hCurrentItem);
  const CString caption = m_hCurrentItem ? tree.GetItemText(m_hCurrentItem) : CString();
  const bool special = isAllUsedFilterName(caption) || isVpOverridesName(caption) || isUnreconciledName(caption);
  if (!menu.Attach(::LoadMenuW(getModuleResourceHandle(), MAKEINTRESOURCEW(401)))) return nullptr;
  // Positions count from 0, so this takes the second popup of the resource.
  CMenu* popup = menu.GetSubMenu(1);
  if (!popup) return nullptr;
  const std::vector<HTREEITEM> selected = palTreeSelectedItems(tree);
  LayerTreeMenuState state;
  // One deletable row in the selection is enough to set the flag: All, the all-used filter and one
  // group together still give true.
  state.selectedCount = selected.size();
  for (HTREEITEM each : selected) {
    const int eachKind = itemKind(each);
    state.deletable = state.deletable || eachKind == kGroupNode || (eachKind == kPropertyNode && !isAllUsedItem(each));
  }
  state.paperSpace = m_bPaperSpace != 0;
  state.special = special;
  state.isAll = kind == kAllNode;
  state.isProperty = kind == kPropertyNode;
  state.isGroup = kind == kGroupNode;
  // A property filter answers for its parent's kind, a group for none.
  int kindInForce = state.isGroup ? 0 : kind;
  // A property filter nested in another one gets kPropertyNode here, so parentIsProperty becomes
  // true. A special row keeps its own kind, and the test on special below holds parentIsProperty
  // at false.
  if (state.isProperty && !special) kindInForce = itemKind(tree.GetParentItem(m_hCurrentItem));
  state.parentIsProperty = state.isProperty && !special && kindInForce == kPropertyNode;
  // This compares the numeric order of the kinds: those numbered above kPropertyNode block.
  // Renumbering them would change the menu. A group, set to 0 above, does not block through its
  // own kind.
  state.blocked = kindInForce > kPropertyNode;
  prepareLayerTreeMenu(popup, state);
  return popup;
}

void CLayerPaletteDlg::onTreeMenuCommand(UINT id) {
  if (!m_hCurrentItem || m_pFilterManager.isNull() || !m_pFilterTree || !m_pFilterTree->m_hWnd) return;
  // Taken once, before the command changes anything, so isolating and viewport freezing work on
  // the rows as the user saw them.
  const std::vector<LayerRecord*> listed = listedLayerRows(m_pLayerList);
  int property = 0;
  bool value = false;
  switch (id) {
    case kLayerTreeAllOn:
    case kLayerTreeAllOff:
    case kLayerTreeAllThaw:
    case kLayerTreeAllFreeze:
    case kLayerTreeAllLock:
    case kLayerTreeAllUnlock:
      listedLayerCommand(id, property, value);
      // The result is not needed: if a row stops the run midway, the rows already changed are
      // still redrawn and applied below.
      setAllListedLayers(property, value);
      break;
    case kLayerTreeIsolate:
    case kLayerTreeIsolateInViewport:
      // The layer list begins with a head record that holds no layer, so the walk starts at its
      // successor. Isolating freezes what is not listed, and the invert state is passed on because
      // it changes which rows count as outside.
      freezeLayerRows(rowsOutsideListed(m_pLayers ? m_pLayers->next : nullptr, listed, isInvertChecked()),
                      id == kLayerTreeIsolateInViewport);
      break;
    case kLayerTreeNewPropertyFilter:
      newPropertyFilter(false);
      break;
    case kLayerTreeNewGroupFilter:
      newGroupFilter(false);
      break;
    case kLayerTreeThawInViewport:
    case kLayerTreeFreezeInViewport:
      // The comparison gives the new flag directly: true for the freeze command, false for the
      // thaw one. Only the records change here; applyChanges below passes them on.
      for (LayerRecord* record : listed) record->isVpFrozen = id == kLayerTreeFreezeInViewport;
      break;
    case kLayerTreeConvertToGroup:
      convertToGroupFilter();
      break;
    case kLayerTreeRename:
      // This only opens the editor, and onTreeBeginLabelEdit may still refuse it. The typed name
      // arrives later in onTreeEndLabelEdit, after this command has finished.
      m_pFilterTree->SendMessage(TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(m_hCurrentItem));
      break;
    case kLayerTreeDelete: {
      // The selection is copied first because SelectItem in the loop changes it.
      const std::vector<HTREEITEM> selected = palTreeSelectedItems(*m_pFilterTree);
      // Going backwards removes children before their parents. With group A and its child B
      // selected, the list is A, B: B goes first, then A. Forwards, deleting A would take B along
      // and leave a dead handle in the list.
      for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        m_pFilterTree->SelectItem(*it);
        deleteFilterItemTree(*it);
      }
      m_pFilterTree->SelectItem(m_pFilterTree->GetRootItem());
      break;
    }
    case kLayerTreeProperties:
      editFilterOfItem();
      break;
    case kLayerTreeAddPicked:
      addSelectedObjectsToGroup();
      break;
    case kLayerTreeReplaceByPicked:
      replaceGroupLayersBySelection();
      break;
    default:
      return;
  }
  if (m_pLayerList && m_pLayerList->m_hWnd)
    m_pLayerList->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  applyChanges();
}

// Stops at the first row that refuses the change and returns false; rows before it keep the new
// value. It also returns false, touching nothing, while invert is checked or the list is empty.
bool CLayerPaletteDlg::setAllListedLayers(int property, bool value) {
  if (isInvertChecked() || !m_pLayerList || !m_pLayerList->m_hWnd || m_pLayerList->GetItemCount() == 0) return false;
  // Any LAYERDLGMODE value other than 1 turns the question about the current layer on.
  const bool askForCurrent = shortSystemVariable(L"LAYERDLGMODE", 1) != 1;
  for (int row = 0; row < m_pLayerList->GetItemCount(); ++row) {
    LayerRecord* record = m_pLayerList->GetItemRow(row);
    if (record && !setListedLayerProperty(*record, property, value, askForCurrent)) return false;
  }
  return true;
}

// Picked objects replace a group's layers ----------------------------------------------------

void CLayerPaletteDlg::replaceGroupLayersBySelection() {
  const bool popShown = isPopTreeShown();
  if (popShown) m_popTreeDlg->ShowWindow(SW_HIDE);
  // While this is set, PreTranslateMessage answers clicks on the palette's buttons with a busy
  // message, so no command starts in the middle of the pick.
  m_bPicking = TRUE;
  // The prompt array holds plain pointers into these strings, so both must stay alive until the
  // selection call returns.
  const CString replacePrompt = strataText(20024, L"将过滤器中的图层替换为选定对象的图层...: ");
  const CString removePrompt = strataText(20025, L"删除对象: ");
  const wchar_t* const prompts[2] = {replacePrompt.GetString(), removePrompt.GetString()};
  // Zeroed so that the test after the call can tell whether a selection set was made. It is freed
  // whatever the status was, as a set left open uses up one of a limited number.
  AdsName set = {0, 0};
  const int status = kvedSSGet(L":$", prompts, nullptr, nullptr, set);
  m_bPicking = FALSE;
  OdDbObjectIdArray layers;
  if (status == RTNORM && appendLayersOfSelection(set, layers) && m_toolTip.m_hWnd) m_toolTip.Activate(TRUE);
  if (set[0] || set[1]) kvedSSFree(set);
  if (!layers.isEmpty()) {
    auto* group = dynamic_cast<OdLyLayerGroup*>(itemFilter(m_hCurrentItem));
    // Points into m_groupMembers, whose elements move when entries are erased further down. It
    // must not be used after that loop starts.
    GroupMembers* entry = group ? findGroupMembers(group) : nullptr;
    if (!group || !entry) {
      KvUiMessageBox(strataText(101), nullptr, MB_OK);
    } else {
      // The group is rebuilt only if at least one picked layer is new to it. With members A and B,
      // picking B and C goes on, while picking A alone leaves the group as it is.
      const bool allMembers = std::all_of(layers.begin(), layers.end(), [entry](const OdDbObjectId& layer) {
        return std::any_of(entry->members.begin(), entry->members.end(),
                           [&layer](const LayerRecord* member) { return member && member->layerId == layer; });
      });
      if (!allMembers) {
        entry->members.clear();
        // The picked layers join the group wherever it sits, and the groups
        // that hold it, so that a nested group is not left empty.
        addIdsToGroupBranch(m_hCurrentItem, layers);
        CTreeCtrl& tree = *m_pFilterTree;
        // The children are gathered before the first one is deleted, because a deleted item can no
        // longer lead to its next sibling.
        std::vector<HTREEITEM> nested;
        for (HTREEITEM child = tree.GetChildItem(m_hCurrentItem); child; child = tree.GetNextSiblingItem(child))
          nested.push_back(child);
        for (HTREEITEM child : nested) {
          // Every group below goes from the member lists, not only the child.
          std::vector<HTREEITEM> below{child};
          while (!below.empty()) {
            HTREEITEM each = below.back();
            below.pop_back();
            if (auto* inner = dynamic_cast<OdLyLayerGroup*>(itemFilter(each)))
              m_groupMembers.erase(std::remove_if(m_groupMembers.begin(), m_groupMembers.end(),
                                                  [inner](const GroupMembers& g) { return g.group == inner; }),
                                   m_groupMembers.end());
            for (HTREEITEM grand = tree.GetChildItem(each); grand; grand = tree.GetNextSiblingItem(grand))
              below.push_back(grand);
          }
          deleteFilterItemTree(child);
        }
        showFilterLayers(group);
        updateInfoLine();
      }
    }
  }
  if (popShown && m_popTreeDlg->m_hWnd) {
    m_popTreeDlg->ShowWindow(SW_SHOW);
    m_popTreeDlg->EnableWindow(TRUE);
    m_popTreeDlg->SetFocus();
  }
}

bool CLayerPaletteDlg::dropRowsOnGroup() {
  if (!m_hDropItem || !m_pFilterTree || !m_pFilterTree->m_hWnd) return false;
  // The drop target is cleared and its bold mark removed before any check, so a refused drop
  // leaves neither behind.
  HTREEITEM target = std::exchange(m_hDropItem, nullptr);
  palTreeSetBold(*m_pFilterTree, target, false);
  OdLyLayerFilter* filter = itemFilter(target);
  // Only a group lists its layers by id; a property filter finds them by expression and cannot
  // take a dropped row.
  if (!filter || !filter->isIdFilter()) return false;
  if (m_pLayerList && m_pLayerList->m_hWnd)
    for (int row = m_pLayerList->GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_pLayerList->GetNextItem(row, LVNI_SELECTED))
      if (LayerRecord* record = m_pLayerList->GetItemRow(row)) addRecordToGroupBranch(target, record);
  // True means that the target was a group, even if no row was selected.
  return true;
}
