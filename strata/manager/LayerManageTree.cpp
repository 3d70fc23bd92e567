// The manager's filter tree: its context menu and commands, group filters
// made new, filters converted, renamed in place and deleted, and the
// layers of picked objects added to a group. Filters change at once in the
// filter hierarchy; rows and group members reach the drawing on Apply or OK.
#include "LayerManage.h"

#include "../frame/StrataResources.h"
#include "../layers/LayerListMenu.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerRowIndex.h"
#include "../layers/LayerTexts.h"
#include "../layers/LayerTreeMenu.h"
#include "../list/LayerListCtrl.h"
#include "../panes/PopTreeDialog.h"

#include <host/Selection.h>
#include <host/ui/KvUiMessageBox.h>
#include <kitbase/utils/SystemVariables.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbEntity.h>
#include <drawing/ResBuf.h>
#include <mfc/Menu.h>
#include <mfc/TreeCtrl.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace {


// The viewport-overrides and unreconciled-new-layers items' names.
bool treeIsNamed(const CString& name, UINT id) {
  // An empty resource text matches nothing; without this test an item with an empty label would
  // pass for a special filter.
  const CString text = strataText(id);
  return !text.IsEmpty() && name.CompareNoCase(text) == 0;
}

// Collects the items whose state has the selected bit, which lets several be selected at once. The
// walk follows the items shown by expansion, from top to bottom, so selected items in a collapsed
// branch are not found and a parent comes before its children. deleteSelectedFilters relies on
// that order.
std::vector<HTREEITEM> treeSelectedItems(CTreeCtrl& tree) {
  std::vector<HTREEITEM> selected;
  for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextVisibleItem(item))
    if (tree.GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) selected.push_back(item);
  return selected;
}

// While the manager picks objects or asks in a dialog the pop-up tree is
// hidden; it comes back shown, enabled and focused.
class PopTreeHiddenMeanwhile {
 public:
  // Only a visible pop-up is remembered, so the destructor does not open one that was hidden
  // before.
  explicit PopTreeHiddenMeanwhile(CPopTreeDialog* pop) : m_pop(pop && pop->m_hWnd && pop->IsWindowVisible() ? pop : nullptr) {
    if (m_pop) m_pop->ShowWindow(SW_HIDE);
  }
  ~PopTreeHiddenMeanwhile() {
    if (!m_pop || !m_pop->m_hWnd) return;
    m_pop->ShowWindow(SW_SHOW);
    m_pop->EnableWindow(TRUE);
    m_pop->SetFocus();
  }
  PopTreeHiddenMeanwhile(const PopTreeHiddenMeanwhile&) = delete;
  PopTreeHiddenMeanwhile& operator=(const PopTreeHiddenMeanwhile&) = delete;

 private:
  CPopTreeDialog* m_pop;
};

}  // namespace

// Group filters -------------------------------------------------------------------------------

void CLayerManage::OnNewGroupFilter() {
  // With the tree pane hidden, the command depends on the pop-up: if it is open, it is closed and
  // no filter is made; if not, togglePopTree is called first and the new group follows.
  if (treeHidden) {
    if (popTree && popTree->m_hWnd) {
      closePopTree();
      updateStatusLine();
      return;
    }
    togglePopTree();
  }
  newGroupFilter(true);
  updateStatusLine();
}

// Makes an empty group under the root or the selected item and starts renaming it. The tree item,
// the filter in the hierarchy and the pendingGroups entry belong together; the later member edits
// need all three.
void CLayerManage::newGroupFilter(bool underRoot) {
  if (!filterTree || !filterTree->m_hWnd) return;
  if (toolTip.m_hWnd) toolTip.Pop();
  HTREEITEM root = filterTree->GetRootItem();
  if (underRoot) filterTree->SelectItem(root);
  HTREEITEM parent = underRoot ? root : filterTree->GetSelectedItem();
  if (!parent) return;
  const CString name = uniqueFilterName(false);
  HTREEITEM item = filterTree->InsertItem(name, kGroupKind, kGroupKind, parent, kindInsertPosition(parent, kGroupKind));
  if (!item) return;
  filterTree->EnsureVisible(item);
  filterTree->Expand(parent, TVE_EXPAND);
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  OdLyLayerFilter* parentFilter = itemFilter(parent);
  if (!group.isNull()) group->setName(OdString(name.GetString()));
  // The hierarchy keeps the group alive; a parent that takes none would
  // leave the item on a freed filter.
  if (group.isNull() || !parentFilter || parentFilter->addNested(group.get()) != eOk) {
    filterTree->DeleteItem(item);
    KvUiMessageBox(strataText(101), nullptr, 0);
    return;
  }
  filterTree->SelectItem(item);
  // The item stores a plain pointer, which stays valid only while the hierarchy holds the group.
  // It may therefore be set only after addNested has succeeded.
  filterTree->SetItemData(item, reinterpret_cast<DWORD_PTR>(group.get()));
  selectedFilter = group.get();
  selectedKind = kGroupKind;
  // Members are collected in pendingGroups. A group without an entry there is passed over by
  // addRowsToGroup, so a new group gets one with no rows.
  if (!pendingEntry(group.get())) pendingGroups.push_back(PendingGroup{group.get(), {}});
  // The new group has no members, so the list is emptied directly instead of being filtered.
  clearListRows();
  updateRowButtons();
  // Opens the label for editing once the item has its filter; the typed name comes back through
  // onEndLabelEdit, which looks that filter up.
  filterTree->SendMessage(TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(item));
  enableApply(true);
}

// Replaces a property filter by a group in the same tree item. Groups and filters that may not be
// deleted are left alone, since the conversion takes the old filter's place.
void CLayerManage::convertToGroupFilter() {
  OdLyLayerFilter* filter = itemFilter(menuTreeItem);
  if (!filter || !filter->allowDelete() || filter->isIdFilter()) return;
  OdLyLayerFilter* parentFilter = itemFilter(filterTree->GetParentItem(menuTreeItem));
  OdLyLayerGroupPtr group = convertFilterToGroup(filter, parentFilter, filterTree->GetItemText(menuTreeItem));
  if (group.isNull()) return;
  // The members are the rows listed at this moment. From here on the group is a fixed set and no
  // longer follows an expression.
  pendingGroups.push_back(PendingGroup{group.get(), listedLayerRows(layerList)});
  // The item must stop pointing at the replaced filter, and selectedFilter is moved to the group
  // below for the same reason.
  filterTree->SetItemData(menuTreeItem, reinterpret_cast<DWORD_PTR>(group.get()));
  TVITEMW image{};
  image.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  image.hItem = menuTreeItem;
  // The kind constant serves as image index, as in the InsertItem calls. Both images are set,
  // because a selected item is drawn with the second one.
  image.iImage = image.iSelectedImage = kGroupKind;
  filterTree->SetItem(&image);
  selectedFilter = group.get();
}

// Adds the layers to a group and to the groups above it, keeping the rule that a member of a
// nested group is also a member of its parent group. For B inside A, adding to B first adds to A;
// the climb ends at the first parent that is not a group.
void CLayerManage::addRowsToGroup(HTREEITEM item, const OdDbObjectIdArray& layers) {
  OdLyLayerFilter* filter = itemFilter(item);
  if (layers.isEmpty() || !filter || !filter->isIdFilter()) return;
  HTREEITEM parent = filterTree->GetParentItem(item);
  if (OdLyLayerFilter* parentFilter = itemFilter(parent); parentFilter && parentFilter->isIdFilter())
    addRowsToGroup(parent, layers);
  PendingGroup* entry = pendingEntry(filter);
  if (!entry) return;
  // Many layers may be picked: rows and member names through indexes.
  const LayerRowIndex rowIndex(rows);
  // Names are compared in folded form, and the set grows with each added row, which also removes
  // repeats among the picked layers. With Walls as a member, picking Walls, Doors and Doors adds a
  // single Doors.
  std::unordered_set<std::wstring> memberNames;
  for (const LayerRow* each : entry->rows)
    if (each) memberNames.insert(LayerRowIndex::foldedName(each->name));
  for (const OdDbObjectId& layer : layers) {
    // Rows are looked up by the object id turned into an int key. A layer without a row in the
    // manager is skipped.
    LayerRow* row = rowIndex.byKey(static_cast<int>(layer.asOldId()));
    if (!row) continue;
    if (memberNames.insert(LayerRowIndex::foldedName(row->name)).second) entry->rows.push_back(row);
  }
}

// Lets the user pick objects in the drawing while the manager is open, and appends their layers.
// On failure or cancel it returns false and leaves the array untouched.
bool CLayerManage::pickLayersOfObjects(const CString& prompt, OdDbObjectIdArray& layers) {
  const CString removePrompt = strataText(20025, L"删除对象: ");
  const wchar_t* const prompts[2] = {prompt.GetString(), removePrompt.GetString()};
  AdsName set = {0, 0};
  // Hands control to the drawing editor. Each call must be paired with CancelEditorCommand or
  // CompleteEditorCommand, which the two ways out below do, or the dialog would not come back
  // properly.
  BeginEditorCommand();
  const int status = kvedSSGet(L":$", prompts, nullptr, nullptr, set);
  if (status != RTNORM) {
    // A selection set may exist even when the status is not RTNORM, so it is freed whenever its
    // name is not zero.
    if (set[0] || set[1]) kvedSSFree(set);
    CancelEditorCommand();
    return false;
  }
  CompleteEditorCommand(TRUE);
  if (toolTip.m_hWnd) toolTip.Activate(TRUE);
  // The layers are read before the set is freed, as its name is of no use afterwards.
  appendLayersOfSelection(set, layers);
  kvedSSFree(set);
  return true;
}

void CLayerManage::addSelectedObjectsLayers() {
  // Declared before picking, so the pop-up stays hidden through the pick and any message box, and
  // returns on each way out.
  PopTreeHiddenMeanwhile hidden(popTree);
  OdDbObjectIdArray layers;
  if (!pickLayersOfObjects(strataText(20023, L"将选定对象的图层添加到过滤器中...: "), layers)) return;
  OdLyLayerFilter* filter = itemFilter(menuTreeItem);
  if (!filter) {
    KvUiMessageBox(strataText(101), nullptr, 0);
    return;
  }
  addRowsToGroup(menuTreeItem, layers);
  showFilterRows(filter);
  updateStatusLine();
}

namespace {

void treeSetBold(CTreeCtrl& tree, HTREEITEM item, bool bold) {
  TVITEMW change{};
  change.mask = TVIF_STATE | TVIF_HANDLE;
  change.hItem = item;
  change.state = bold ? TVIS_BOLD : 0;
  // The mask limits the change to the bold bit, leaving selection and expansion as they are.
  change.stateMask = TVIS_BOLD;
  tree.SetItem(&change);
}

}  // namespace

// Tells whether the rows being dragged may be dropped at this point, and shows the group under the
// cursor in bold. At most one item is marked, since the previous target is cleared as soon as the
// cursor is over something else.
bool CLayerManage::dragOverTree(POINT screenPoint) {
  if (!filterTree || !filterTree->m_hWnd) return false;
  CPoint point(screenPoint);
  filterTree->ScreenToClient(&point);
  HTREEITEM item = filterTree->HitTest(point);
  if (dropTarget && dropTarget != item) {
    treeSetBold(*filterTree, dropTarget, false);
    dropTarget = nullptr;
  }
  if (!item) return false;
  // Remembered even when the item is no group; dropRowsOnTree therefore tests the filter again
  // before adding anything.
  dropTarget = item;
  const OdLyLayerFilter* filter = itemFilter(item);
  if (!filter || !filter->isIdFilter()) return false;
  treeSetBold(*filterTree, item, true);
  return true;
}

// Ignores the point and uses the target left by the last dragOverTree call. That call must come
// first; without a target the drop does nothing.
void CLayerManage::dropRowsOnTree(POINT) {
  if (!dropTarget || !filterTree || !filterTree->m_hWnd) return;
  HTREEITEM target = dropTarget;
  // Cleared before the checks below, so an early return leaves no old target for the next drag.
  dropTarget = nullptr;
  treeSetBold(*filterTree, target, false);
  const OdLyLayerFilter* filter = itemFilter(target);
  if (!filter || !filter->isIdFilter() || !layerList || !layerList->m_hWnd) return;
  for (int line = layerList->GetNextItem(-1, LVNI_SELECTED); line >= 0; line = layerList->GetNextItem(line, LVNI_SELECTED))
    if (LayerRow* row = layerList->GetItemRow(line)) addRowToGroupChain(target, row);
  enableApply(true);
}

void CLayerManage::replaceGroupWithPickedLayers() {
  PopTreeHiddenMeanwhile hidden(popTree);
  OdDbObjectIdArray layers;
  if (!pickLayersOfObjects(strataText(20024, L"将过滤器中的图层替换为选定对象的图层...: "), layers)) return;
  OdLyLayerFilter* filter = itemFilter(menuTreeItem);
  // Only a group with a pending entry has members to replace; anything else ends with the message
  // and no change.
  PendingGroup* entry = filter && filter->isIdFilter() ? pendingEntry(filter) : nullptr;
  if (!entry) {
    KvUiMessageBox(strataText(101), nullptr, 0);
    return;
  }
  const bool allMembers = std::all_of(layers.begin(), layers.end(), [entry](const OdDbObjectId& layer) {
    return std::any_of(entry->rows.begin(), entry->rows.end(),
                       [&layer](const LayerRow* member) { return member && member->layerId == layer; });
  });
  if (allMembers) return;
  entry->rows.clear();
  if (filterTree->GetParentItem(menuTreeItem) == filterTree->GetRootItem()) addRowsToGroup(menuTreeItem, layers);
  // The group's nested filters go, with the members of groups among them.
  std::vector<HTREEITEM> nested;
  // The children are collected first, because deleting an item would break the walk to its next
  // sibling.
  for (HTREEITEM child = filterTree->GetChildItem(menuTreeItem); child; child = filterTree->GetNextSiblingItem(child))
    nested.push_back(child);
  for (HTREEITEM child : nested) {
    // Visits the whole subtree with a stack of its own, so groups nested at any depth lose their
    // pending entries before their filters are removed. Erasing shifts the elements of
    // pendingGroups, so the entry pointer from above must not be used from here on.
    std::vector<HTREEITEM> below{child};
    while (!below.empty()) {
      HTREEITEM each = below.back();
      below.pop_back();
      if (const OdLyLayerFilter* inner = itemFilter(each); inner && inner->isIdFilter())
        pendingGroups.erase(std::remove_if(pendingGroups.begin(), pendingGroups.end(),
                                           [inner](const PendingGroup& g) { return g.group.get() == inner; }),
                            pendingGroups.end());
      for (HTREEITEM grand = filterTree->GetChildItem(each); grand; grand = filterTree->GetNextSiblingItem(grand))
        below.push_back(grand);
    }
    // The filter is fetched through the item's data, so it has to leave the hierarchy before the
    // item is deleted.
    if (OdLyLayerFilter* inner = itemFilter(child)) filter->removeNested(inner);
    filterTree->DeleteItem(child);
  }
  showFilterRows(filter);
  updateStatusLine();
}

// Deleting and renaming -----------------------------------------------------------------------

void CLayerManage::deleteFilterItem(HTREEITEM item) {
  if (!item || !filterTree) return;
  const CString text = filterTree->GetItemText(item);
  // The items named by texts 188 and 187 are not deleted here; their own update functions are
  // called instead.
  if (treeIsNamed(text, 188)) {
    updateViewportOverridesFilter();
    return;
  }
  if (treeIsNamed(text, 187)) {
    updateUnreconciledFilter();
    return;
  }
  OdLyLayerFilter* filter = itemFilter(item);
  if (!filter) return;
  // Pending entries are matched by filter pointer. One left behind would still carry members for a
  // group that is gone.
  if (filter->isIdFilter())
    pendingGroups.erase(std::remove_if(pendingGroups.begin(), pendingGroups.end(),
                                       [filter](const PendingGroup& entry) { return entry.group.get() == filter; }),
                        pendingGroups.end());
  OdLyLayerFilter* parentFilter = itemFilter(filterTree->GetParentItem(item));
  // The tree item goes only if the filter allows deletion and the parent has given it up, so tree
  // and hierarchy stay in step.
  if (filter->allowDelete() && parentFilter && parentFilter->removeNested(filter) == eOk) {
    // The filter may already be freed here, so its pointer is only compared. Clearing
    // selectedFilter keeps later commands from using it.
    if (selectedFilter == filter) selectedFilter = nullptr;
    filterTree->DeleteItem(item);
  }
}

void CLayerManage::deleteSelectedFilters() {
  if (!filterTree || !filterTree->m_hWnd) return;
  // Copied before the loop, since each SelectItem below changes the selection.
  const std::vector<HTREEITEM> selected = treeSelectedItems(*filterTree);
  // From the bottom up, children go before their parents. Deleting a parent item first would also
  // delete the items below it and leave their handles in this list invalid.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    filterTree->SelectItem(*it);
    deleteFilterItem(*it);
  }
  filterTree->SelectItem(filterTree->GetRootItem());
  enableApply(true);
}

void CLayerManage::onBeginLabelEdit(NMHDR* header, LRESULT* result) {
  const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(header);
  CString text;
  if (info && info->item.pszText)
    text = info->item.pszText;
  else if (info && filterTree)
    text = filterTree->GetItemText(info->item.hItem);
  // For this notification TRUE refuses the edit. It stays TRUE for the built-in names, and turns
  // FALSE only when the selected item is a property or group filter.
  BOOL refuse = TRUE;
  if (!isAllUsedFilterName(text) && !treeIsNamed(text, 188) && !treeIsNamed(text, 187) && text != strataText(192, L"All")) {
    const int kind = filterTree ? itemKind(filterTree->GetSelectedItem()) : -1;
    refuse = kind == kPropertyKind || kind == kGroupKind ? FALSE : TRUE;
  }
  *result = refuse;
}

// Takes over a typed filter name. The result stays 0, so the control does not store the text
// itself; SetItemText does so once the name is accepted and the item has a filter.
void CLayerManage::onEndLabelEdit(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(header);
  // A null text means that the edit was cancelled.
  if (!info || !info->item.pszText || !filterTree || !filterTree->m_hWnd) return;
  CString name = info->item.pszText;
  HTREEITEM item = info->item.hItem;
  // The callback lets acceptFilterRename look for the name among the existing filters; a refused
  // name leaves both item and filter as they were.
  if (!acceptFilterRename(name, filterTree->GetItemText(item), [this](const CString& taken) { return filterNameExists(taken); }))
    return;
  if (OdLyLayerFilter* filter = itemFilter(item)) {
    filterTree->SetItemText(item, name);
    filterTree->SelectItem(item);
    filter->setName(OdString(name.GetString()));
    enableApply(true);
  }
  updateStatusLine();
}

// The context menu ------------------------------------------------------------------------------

void CLayerManage::onTreeRightClick(NMHDR*, LRESULT* result) {
  *result = 0;
  if (!filterTree || !filterTree->m_hWnd) return;
  CTreeCtrl& tree = *filterTree;
  CPoint cursor;
  HTREEITEM item = filterTreeItemAtCursor(tree, cursor);
  menuTreeItem = item;
  const int kind = itemKind(item);
  // For these kinds the menu acts on the selected filter, whose item is found by name; for the
  // others it acts on the item under the cursor. menuTreeItem has to be final before
  // buildTreeMenu, which reads it, and it remains set for onTreeCommand.
  if (kind < kUnreconciledKind || kind == kGroupKind) {
    if (!selectedFilter) return;
    menuTreeItem = findFilterItem(tree.GetRootItem(), selectedFilter->name().c_str());
  }
  StrataResourceScope resources;
  CMenu menu;
  if (CMenu* popup = buildTreeMenu(menu)) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

// Like buildListMenu, it loads menu 401 into the caller's object and returns a submenu owned by
// it, here the second one.
CMenu* CLayerManage::buildTreeMenu(CMenu& menu) {
  if (!filterTree || !filterTree->m_hWnd) return nullptr;
  CTreeCtrl& tree = *filterTree;
  const int kind = itemKind(menuTreeItem);
  const CString text = menuTreeItem ? tree.GetItemText(menuTreeItem) : CString();
  const bool special = isAllUsedFilterName(text) || treeIsNamed(text, 187) || treeIsNamed(text, 188);
  if (!menu.Attach(::LoadMenuW(getModuleResourceHandle(), MAKEINTRESOURCEW(401)))) return nullptr;
  CMenu* popup = menu.GetSubMenu(1);
  if (!popup) return nullptr;
  const std::vector<HTREEITEM> selected = treeSelectedItems(tree);
  LayerTreeMenuState state;
  state.selectedCount = selected.size();
  // One deletable item in the selection is enough. Groups count, and so do property filters other
  // than the all-used one.
  for (HTREEITEM each : selected) {
    const int eachKind = itemKind(each);
    state.deletable = state.deletable || eachKind == kGroupKind ||
                      (eachKind == kPropertyKind && !isAllUsedFilterName(tree.GetItemText(each)));
  }
  state.paperSpace = paperSpace != 0;
  state.special = special;
  state.isAll = kind == kAllKind;
  state.isProperty = kind == kPropertyKind;
  state.isGroup = kind == kGroupKind;
  // The parent matters only for an ordinary property filter. For one inside a group, parentKind is
  // kGroupKind and blocked becomes true; for special items and other kinds it stays -1.
  const int parentKind = state.isProperty && !special ? itemKind(tree.GetParentItem(menuTreeItem)) : -1;
  state.parentIsProperty = parentKind == kPropertyKind;
  state.blocked = kind == kUnreconciledKind || kind == kXrefNodeKind || kind == kXrefKind || parentKind == kGroupKind;
  prepareLayerTreeMenu(popup, state);
  return popup;
}

// Changes one property on the listed rows. An inverted tree or an empty list is left alone.
void CLayerManage::setListedLayersState(int kind, bool flag) {
  if (isTreeInverted() || !layerList || !layerList->m_hWnd || layerList->GetItemCount() == 0) return;
  short mode = 0;
  // The last argument is false only when LAYERDLGMODE was read and is 1; a failed read counts as
  // true.
  const bool ask = jwutads::getVar(L"LAYERDLGMODE", mode, true) != RTNORM || mode != 1;
  for (int line = 0; line < layerList->GetItemCount(); ++line) {
    if (LayerRow* row = layerList->GetItemRow(line)) setListedLayerProperty(*row, kind, flag, ask);
  }
}

void CLayerManage::onTreeCommand(UINT id) {
  if (!menuTreeItem || filterManager.isNull() || !filterTree || !filterTree->m_hWnd) return;
  // Gathered before the switch, so the commands work on the rows shown when the command arrived.
  const std::vector<LayerRow*> listed = listedLayerRows(layerList);
  int property = 0;
  bool value = false;
  switch (id) {
    case kLayerTreeAllOn:
    case kLayerTreeAllOff:
    case kLayerTreeAllThaw:
    case kLayerTreeAllFreeze:
    case kLayerTreeAllLock:
    case kLayerTreeAllUnlock:
      // Translates the menu id into the property and the value, which are filled in through the
      // references.
      listedLayerCommand(id, property, value);
      setListedLayersState(property, value);
      break;
    case kLayerTreeIsolate:
    case kLayerTreeIsolateInViewport:
      // Isolating freezes the rows that are not listed, with the inverted state taken into
      // account. The chain is entered at rows->next, past its first node.
      freezeLayerRows(rowsOutsideListed(rows ? rows->next : nullptr, listed, isTreeInverted()),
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
      for (LayerRow* row : listed) row->isVpFrozen = id == kLayerTreeFreezeInViewport;
      break;
    case kLayerTreeConvertToGroup:
      convertToGroupFilter();
      break;
    case kLayerTreeRename:
      filterTree->SendMessage(TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(menuTreeItem));
      break;
    case kLayerTreeDelete:
      deleteSelectedFilters();
      break;
    case kLayerTreeProperties:
      editFilterProperties();
      break;
    case kLayerTreeAddPicked:
      addSelectedObjectsLayers();
      break;
    case kLayerTreeReplaceByPicked:
      replaceGroupWithPickedLayers();
      break;
    default:
      // An unknown id returns here, so it neither redraws the list nor enables Apply.
      return;
  }
  if (layerList && layerList->m_hWnd) layerList->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  enableApply(true);
}
