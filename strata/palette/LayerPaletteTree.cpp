// The palette's filter tree: its nodes built from the drawing's filters,
// the two nodes the palette keeps itself, new, converted and deleted
// filters, and the member lists of the group filters.
#include "LayerPaletteDlg.h"

#include "../frame/StrataResources.h"
#include "../layers/LayerListMenu.h"
#include "../layers/LayerMessages.h"
#include "../layers/LayerRowIndex.h"
#include "../layers/LayerRowWriting.h"
#include "../layers/LayerTexts.h"
#include "../layers/LayerTreeMenu.h"
#include "../list/LayerListCtrl.h"

#include <host/Selection.h>
#include <host/ui/KvUiMessageBox.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbEntity.h>
#include <drawing/ResBuf.h>
#include <mfc/TreeCtrl.h>

#include <algorithm>

namespace {

constexpr const wchar_t* kPalVpOverridesExpression =
    L"USED==\"TRUE\" AND VPOVERRIDES==\"TRUE\" OR USED==\"FALSE\" AND VPOVERRIDES==\"TRUE\"";
constexpr const wchar_t* kPalAllUsedExpression = L"USED == \"TRUE\" OR USED==\"TRUE\" AND VPOVERRIDES==\"TRUE\"";

bool palHasVpOverride(const LayerRecord& record) {
  return record.hasVpColor || record.hasVpLinetype || record.hasVpLineweight || record.hasVpPlotStyle ||
         record.hasVpTransparency;
}

// Compares the runtime class name, ignoring case, and accepts either of two names, so no xref
// filter type has to be known here.
bool palIsXrefFilter(const OdLyLayerFilter* filter) {
  const OdString className = filter->isA()->name();
  return className.iCompare(L"OdLyXrefFilter") == 0 || className.iCompare(L"AcLyXrefFilterNode") == 0;
}

// The first filter nested in the root with exactly the name, or a new one
// added there. The root's generated filters are not made again: the tree's
// items point at those made when it was built.
OdLyLayerFilter* palSpecialFilter(OdLyLayerFilter* root, const CString& name, const wchar_t* expression) {
  // The comparison is exact, unlike findFilterItem, which ignores case. The raw pointer returned
  // lives on through the root's list of nested filters; when addNested refuses, null is returned
  // and the new filter goes with its local pointer.
  for (const OdLyLayerFilterPtr& nested : root->getNestedFilters())
    if (!nested.isNull() && CString(nested->name().c_str()) == name) return nested.get();
  OdLyLayerFilterPtr filter = OdLyLayerFilter::createObject();
  filter->setName(name.GetString());
  if (expression) filter->setFilterExpression(expression);
  if (root->addNested(filter.get()) != eOk) return nullptr;
  return filter.get();
}

// The image index doubles as the node's kind, since nodes are inserted with their kind as the
// image. A failed query gives -1.
int palItemImage(const CTreeCtrl& tree, HTREEITEM item) {
  TVITEMW query{};
  query.mask = TVIF_IMAGE | TVIF_HANDLE;
  query.hItem = item;
  return tree.GetItem(&query) ? query.iImage : -1;
}

// Both images are set so that the icon does not change when the node is selected. Because itemKind
// reads the image, this call also changes the node's kind.
void palSetItemImage(CTreeCtrl& tree, HTREEITEM item, int image) {
  TVITEMW change{};
  change.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
  change.hItem = item;
  change.iImage = image;
  change.iSelectedImage = image;
  tree.SetItem(&change);
}

// Only the bits in mask are touched: a state of 0 with the mask TVIS_BOLD clears the bold and
// leaves selection and expansion as they are.
void palSetItemState(CTreeCtrl& tree, HTREEITEM item, UINT state, UINT mask) {
  TVITEMW change{};
  change.mask = TVIF_STATE | TVIF_HANDLE;
  change.hItem = item;
  change.state = state;
  change.stateMask = mask;
  tree.SetItem(&change);
}

}  // namespace

// The item data is a raw pointer that owns nothing, so the filter must be kept alive by its parent
// filter. The result is null for a null item, a tree without a window, or an item whose data was
// not set.
OdLyLayerFilter* CLayerPaletteDlg::itemFilter(HTREEITEM item) const {
  return item && m_pFilterTree && m_pFilterTree->m_hWnd
             ? reinterpret_cast<OdLyLayerFilter*>(m_pFilterTree->GetItemData(item))
             : nullptr;
}

int CLayerPaletteDlg::itemKind(HTREEITEM item) const {
  if (!item || !m_pFilterTree || !m_pFilterTree->m_hWnd) return -1;
  return palItemImage(*m_pFilterTree, item);
}

// Names ------------------------------------------------------------------------------------

bool CLayerPaletteDlg::isUnreconciledName(CString name) const { return name.CompareNoCase(strataText(187)) == 0; }

// Text 188 is both the caption of the node and the name given to its filter, so changing that text
// stops filters already stored from being recognised. The same holds for text 187.
bool CLayerPaletteDlg::isVpOverridesName(CString name) const { return name.CompareNoCase(strataText(188)) == 0; }

bool CLayerPaletteDlg::isAllUsedItem(HTREEITEM item) const {
  return item && m_pFilterTree && isAllUsedFilterName(m_pFilterTree->GetItemText(item));
}

bool CLayerPaletteDlg::isUnreconciledItem(HTREEITEM item) const {
  return item && m_pFilterTree && isUnreconciledName(m_pFilterTree->GetItemText(item));
}

bool CLayerPaletteDlg::isVpOverridesItem(HTREEITEM item) const {
  return item && m_pFilterTree && isVpOverridesName(m_pFilterTree->GetItemText(item));
}

// Searches depth first through the given item, its later siblings and their descendants; earlier
// siblings are not visited. Passing the root therefore covers the whole tree.
HTREEITEM CLayerPaletteDlg::findFilterItem(HTREEITEM first, CString name) const {
  if (!m_pFilterTree) return nullptr;
  for (HTREEITEM item = first; item; item = m_pFilterTree->GetNextSiblingItem(item)) {
    if (const OdLyLayerFilter* filter = itemFilter(item)) {
      const CString filterName = filter->name().c_str();
      if (filterName.CompareNoCase(name) == 0) return item;
      // The caption may differ from the stored name, so a filter can be found by either one. A
      // filter accepted by isAllUsedFilterName matches both its own name and the text shown for
      // it.
      CString shown = filterName;
      if (isAllFilterName(filterName))
        shown = strataText(192, L"All");
      else if (isAllUsedFilterName(filterName))
        shown = strataText(178, L"All Used Layers");
      if (shown.CompareNoCase(name) == 0) return item;
    }
    if (HTREEITEM child = m_pFilterTree->GetChildItem(item))
      if (HTREEITEM found = findFilterItem(child, name)) return found;
  }
  return nullptr;
}

bool CLayerPaletteDlg::hasFilterNamed(CString name) const {
  return m_pFilterTree && m_pFilterTree->m_hWnd && findFilterItem(m_pFilterTree->GetRootItem(), name) != nullptr;
}

void CLayerPaletteDlg::makeUniqueFilterName(CString& out, bool propertyFilter) const {
  const CString base = propertyFilter ? strataText(189, L"Properties Filter") : strataText(190, L"Group Filter");
  // Takes the first free number, filling gaps: with "Group Filter1" and "Group Filter3" in the
  // tree the result is "Group Filter2". Without a tree window no name counts as taken, so the
  // number is 1.
  for (int n = 1;; ++n) {
    out.Format(L"%s%d", base.GetString(), n);
    if (!hasFilterNamed(out)) return;
  }
}

// Building ---------------------------------------------------------------------------------

HTREEITEM CLayerPaletteDlg::insertionPointByKind(HTREEITEM parent, int kind) const {
  if (!m_pFilterTree || !parent) return nullptr;
  // Returns the sibling just before the first child of a higher kind. With children of kinds 1, 1
  // and 3, asking for 2 stops at the third child and returns the second. Callers turn a null
  // result into TVI_LAST.
  for (HTREEITEM child = m_pFilterTree->GetChildItem(parent); child; child = m_pFilterTree->GetNextSiblingItem(child))
    if (itemKind(child) > kind) return m_pFilterTree->GetPrevSiblingItem(child);
  return nullptr;
}

HTREEITEM CLayerPaletteDlg::sortedInsertionPoint(int kind, CString name) const {
  if (!m_pFilterTree) return nullptr;
  for (HTREEITEM child = m_pFilterTree->GetChildItem(m_pFilterTree->GetRootItem()); child;
       child = m_pFilterTree->GetNextSiblingItem(child)) {
    const CString text = m_pFilterTree->GetItemText(child);
    // The all-used-layers node is passed over, so neither its kind nor its caption decides where
    // another node goes.
    if (isAllUsedFilterName(text)) continue;
    const int childKind = itemKind(child);
    // Orders by kind first and by caption, ignoring case, within one kind. For "B" among "A" and
    // "C" of the same kind, "C" is the first that sorts later, so "A" is returned and the new node
    // follows it.
    if (childKind > kind || (childKind == kind && text.CompareNoCase(name) > 0))
      return m_pFilterTree->GetPrevSiblingItem(child);
  }
  return nullptr;
}

bool CLayerPaletteDlg::buildFilterTree(CTreeCtrl* tree) {
  // The helpers used below work on m_pFilterTree, so that member must already point to the tree
  // passed in.
  if (!tree || !tree->m_hWnd || m_pFilterManager.isNull() || m_pRootFilter.isNull()) return false;
  tree->DeleteAllItems();
  // The entries point to groups of the previous tree. addNestedFilters makes them afresh from the
  // layer ids stored in each group, so unsaved memberships do not survive a rebuild.
  m_groupMembers.clear();
  const CString rootName = m_pRootFilter->name().c_str();
  const CString rootText = isAllFilterName(rootName) ? strataText(192, L"All") : rootName;
  HTREEITEM root = tree->InsertItem(rootText, kAllNode, kAllNode, TVI_ROOT, TVI_LAST);
  // Must be set before the calls below: findFilterItem and itemFilter read the filter from the
  // item data, and nested filters are inserted under this item.
  tree->SetItemData(root, reinterpret_cast<DWORD_PTR>(m_pRootFilter.get()));
  updateVpOverridesNode();
  addNestedFilters(*tree, m_pRootFilter.get(), root);
  updateUnreconciledNode();
  HTREEITEM found = m_pCurrentFilter.isNull() ? nullptr : findFilterItem(root, m_pCurrentFilter->name().c_str());
  if (found) {
    // Climbs from the parent of the found node up to the root, so that the whole path is open
    // before the node is selected.
    for (HTREEITEM up = tree->GetParentItem(found); up; up = tree->GetParentItem(up)) {
      tree->Expand(up, TVE_EXPAND);
      tree->SortChildren(up);
    }
    tree->SelectItem(found);
    tree->Expand(root, TVE_EXPAND);
  } else {
    tree->Expand(root, TVE_EXPAND);
    tree->SelectItem(root);
    tree->SortChildren(root);
    tree->Expand(root, TVE_EXPAND);
  }
  return true;
}

void CLayerPaletteDlg::addNestedFilters(CTreeCtrl& tree, OdLyLayerFilter* filter, HTREEITEM parent) {
  if (!filter || !parent) return;
  // Asks the filter to produce its generated children before the list is read; otherwise they
  // would be absent from the nodes built here.
  filter->generateNested();
  OdLyLayerFilterArray nested = filter->getNestedFilters();
  const int count = static_cast<int>(nested.size());
  // Property and xref filters before groups, the all-used-layers filter first.
  for (int j = 0; j + 1 < count; ++j) {
    // Each group found is swapped with the next filter that is not a group. G1, P1, G2, P2 becomes
    // P1, G1, G2, P2 and then P1, P2, G2, G1, so the groups end up last but may change their order
    // among themselves.
    if (nested[j].isNull() || !nested[j]->isIdFilter()) continue;
    for (int k = j + 1; k < count; ++k)
      if (!nested[k].isNull() && !nested[k]->isIdFilter()) {
        std::swap(nested[j], nested[k]);
        break;
      }
  }
  // Skipped when the all-used-layers filter already leads. Otherwise it trades places with the
  // first entry: P1, P2, A, G becomes A, P2, P1, G.
  if (count > 0 && (nested[0].isNull() || !isAllUsedFilterName(nested[0]->name().c_str())))
    for (int k = 1; k < count; ++k)
      if (!nested[k].isNull() && isAllUsedFilterName(nested[k]->name().c_str())) {
        std::swap(nested[0], nested[k]);
        break;
      }
  const CString unreconciledName = strataText(187);
  const CString overridesName = strataText(188);
  for (const OdLyLayerFilterPtr& child : nested) {
    if (child.isNull()) continue;
    const CString name = child->name().c_str();
    // The two special filters stay nested in the root, but their nodes are made by
    // updateVpOverridesNode and updateUnreconciledNode. Adding them here as well would show them
    // twice.
    if (name.IsEmpty() || name == unreconciledName || name == overridesName) continue;
    CString text = name == L"Xref" ? strataText(207, L"Xref") : name;
    int kind = kPropertyNode;
    if (palIsXrefFilter(child.get())) {
      kind = kXrefNode;
    } else if (child->isIdFilter()) {
      kind = kGroupNode;
    } else if (isAllUsedFilterName(name)) {
      text = strataText(178, L"All Used Layers");
      // Replaces whatever expression the filter had each time the tree is built, so an edit to it
      // does not last.
      child->setFilterExpression(kPalAllUsedExpression);
    }
    HTREEITEM after = TVI_LAST;
    // Finding a sorted place walks the siblings for each insertion, which grows with the square of
    // their number. Above 999 nested filters the nodes are simply appended in the order of the
    // array.
    if (count <= 999) {
      after = sortedInsertionPoint(kind, text);
      if (!after) after = TVI_LAST;
    }
    HTREEITEM item = tree.InsertItem(text, kind, kind, parent, after);
    tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(child.get()));
    if (kind == kXrefNode && text != L"Xref") tree.SortChildren(parent);
    if (auto* group = dynamic_cast<OdLyLayerGroup*>(child.get())) {
      GroupMembers entry{group, {}};
      const OdDbObjectIdArray& layerIds = group->layerIds();
      // A walk of the rows per member would be quadratic in a large group.
      const LayerRowIndex rows(layerIds.isEmpty() ? nullptr : m_pLayers);
      // Ids that have no row in the palette are passed over, so the entry holds only layers the
      // palette lists and no null pointers.
      for (const OdDbObjectId& layerId : layerIds)
        if (LayerRecord* record = rows.byKey(static_cast<int>(layerId.asOldId())))
          entry.members.push_back(record);
      m_groupMembers.push_back(std::move(entry));
    }
    // The new item becomes the parent for the filter's own nested filters, which makes the tree as
    // deep as the filters are.
    addNestedFilters(tree, child.get(), item);
  }
}

void CLayerPaletteDlg::updateVpOverridesNode() {
  if (!m_pFilterTree || !m_pFilterTree->m_hWnd || m_pRootFilter.isNull()) return;
  // One record with one viewport override is enough, and the walk stops there. An empty list
  // leaves this false, which removes an existing node.
  bool wanted = false;
  for (const LayerRecord* record = m_pLayers ? m_pLayers->next : nullptr; record && !wanted; record = record->next)
    wanted = palHasVpOverride(*record);
  const CString name = strataText(188);
  HTREEITEM root = m_pFilterTree->GetRootItem();
  HTREEITEM existing = findFilterItem(root, name);
  if (wanted && !existing) {
    // Reuses the filter left in the root by an earlier call, because removing the node further
    // down deletes the tree item and not the filter.
    OdLyLayerFilter* filter = palSpecialFilter(m_pRootFilter.get(), name, kPalVpOverridesExpression);
    HTREEITEM after = insertionPointByKind(root, kVpOverridesNode);
    HTREEITEM item = m_pFilterTree->InsertItem(name, kVpOverridesNode, kVpOverridesNode, root, after ? after : TVI_LAST);
    m_pFilterTree->Expand(root, TVE_EXPAND);
    m_pFilterTree->SetItemData(item, reinterpret_cast<DWORD_PTR>(filter));
    m_pFilterTree->SortChildren(root);
  } else if (!wanted && existing) {
    m_pFilterTree->DeleteItem(existing);
  }
}

void CLayerPaletteDlg::updateUnreconciledNode() {
  if (!m_pFilterTree || !m_pFilterTree->m_hWnd || m_pRootFilter.isNull()) return;
  // Mode 0 ends the walk before the first record, so the node is not wanted. Mode 2 accepts any
  // unreconciled layer and mode 1 only a dependent one: an unreconciled layer that is not
  // dependent gives a node in mode 2 but not in mode 1. Layer 0 and Defpoints do not count in
  // either mode.
  const short mode = layerEvalMode();
  bool wanted = false;
  for (const LayerRecord* record = m_pLayers ? m_pLayers->next : nullptr; record && !wanted && mode != 0;
       record = record->next)
    wanted = record->name != L"0" && record->name.CompareNoCase(L"Defpoints") != 0 && !record->isReconciled &&
             (mode == 2 || (mode == 1 && record->dependent));
  const CString name = strataText(187);
  HTREEITEM root = m_pFilterTree->GetRootItem();
  HTREEITEM existing = findFilterItem(root, name);
  if (wanted && !existing) {
    // No expression is passed, so a newly made filter keeps its default one.
    OdLyLayerFilter* filter = palSpecialFilter(m_pRootFilter.get(), name, nullptr);
    HTREEITEM after = insertionPointByKind(root, kUnreconciledNode);
    HTREEITEM item =
        m_pFilterTree->InsertItem(name, kUnreconciledNode, kUnreconciledNode, root, after ? after : TVI_LAST);
    m_pFilterTree->Expand(root, TVE_EXPAND);
    m_pFilterTree->SetItemData(item, reinterpret_cast<DWORD_PTR>(filter));
    m_pFilterTree->SortChildren(root);
  } else if (!wanted && existing) {
    m_pFilterTree->DeleteItem(existing);
    // The deleted node may have been the selected one, so the selection is put on the root
    // explicitly.
    m_pFilterTree->SelectItem(root);
  }
}

// Editing ----------------------------------------------------------------------------------

void CLayerPaletteDlg::newGroupFilter(bool underRoot) {
  if (!m_pFilterTree || !m_pFilterTree->m_hWnd) return;
  if (m_toolTip.m_hWnd) m_toolTip.ShowWindow(SW_HIDE);
  HTREEITEM root = m_pFilterTree->GetRootItem();
  if (underRoot) m_pFilterTree->SelectItem(root);
  HTREEITEM parent = underRoot ? root : m_pFilterTree->GetSelectedItem();
  if (!parent) return;
  CString name;
  // The name must be chosen before the node is inserted, since the search for a free name goes
  // through the tree.
  makeUniqueFilterName(name, false);
  HTREEITEM after = insertionPointByKind(parent, kGroupNode);
  HTREEITEM item = m_pFilterTree->InsertItem(name, kGroupNode, kGroupNode, parent, after ? after : TVI_LAST);
  if (!item) return;
  m_pFilterTree->EnsureVisible(item);
  m_pFilterTree->Expand(parent, TVE_EXPAND);
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  if (group.isNull()) {
    KvUiMessageBox(strataText(101), nullptr, MB_OK);
    return;
  }
  group->setName(name.GetString());
  if (OdLyLayerFilter* parentFilter = itemFilter(parent)) {
    // The parent's nested list is what keeps the group alive after this method returns; the tree
    // item and the member entry hold raw pointers only.
    if (parentFilter->addNested(group.get()) != eOk) {
      // A group cannot sit below a property filter: the node goes again.
      m_pFilterTree->DeleteItem(item);
      KvUiMessageBox(strataText(101), nullptr, MB_OK);
      return;
    }
  }
  // The item data is still null while the selection changes, so code that reacts to the selection
  // finds no filter on this item. The shown filter, the member entry and the empty list are
  // therefore set by hand below.
  m_pFilterTree->SelectItem(item);
  m_pFilterTree->SetItemData(item, reinterpret_cast<DWORD_PTR>(group.get()));
  m_pShownFilter = group.get();
  m_groupMembers.push_back(GroupMembers{group.get(), {}});
  if (m_pLayerList && m_pLayerList->m_hWnd) m_pLayerList->DeleteAllItems();
  updateSelectionButtons();
  // The new group is named in place, as a new layer is.
  m_pFilterTree->SendMessage(TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(item));
  applyChanges();
}

void CLayerPaletteDlg::convertToGroupFilter() {
  OdLyLayerFilter* filter = itemFilter(m_hCurrentItem);
  // Groups are left alone, as are filters that may not be deleted, since the conversion puts a new
  // filter in the old one's place.
  if (!filter || !filter->allowDelete() || filter->isIdFilter()) return;
  // A filter was found for the current item, which already proves that the tree exists and has its
  // window.
  OdLyLayerFilter* parentFilter = itemFilter(m_pFilterTree->GetParentItem(m_hCurrentItem));
  OdLyLayerGroupPtr group = convertFilterToGroup(filter, parentFilter, m_pFilterTree->GetItemText(m_hCurrentItem));
  if (group.isNull()) return;
  // The members are the rows listed at this moment, so the list has to be showing this filter when
  // the conversion runs. From then on the membership is fixed and no longer follows the filter's
  // expression.
  m_groupMembers.push_back(GroupMembers{group.get(), listedLayerRows(m_pLayerList)});
  // The item keeps its place and caption; only its filter and, through the image, its kind are
  // exchanged.
  m_pFilterTree->SetItemData(m_hCurrentItem, reinterpret_cast<DWORD_PTR>(group.get()));
  palSetItemImage(*m_pFilterTree, m_hCurrentItem, kGroupNode);
  m_pShownFilter = group.get();
}

void CLayerPaletteDlg::deleteSelectedFilterItems() {
  if (!m_pFilterTree || !m_pFilterTree->m_hWnd) return;
  std::vector<HTREEITEM> selected;
  // The selection is collected first because the loop below moves it. The walk follows visible
  // items, so nothing inside a collapsed branch is included.
  for (HTREEITEM item = m_pFilterTree->GetRootItem(); item; item = m_pFilterTree->GetNextVisibleItem(item))
    if (m_pFilterTree->GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) selected.push_back(item);
  // In visible order a parent comes before its children, so going backwards deletes the children
  // first. Going forwards, deleting a parent would leave the handles of its children invalid.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    m_pFilterTree->SelectItem(*it);
    deleteFilterItemTree(*it);
  }
  m_pFilterTree->SelectItem(m_pFilterTree->GetRootItem());
  applyChanges();
}

void CLayerPaletteDlg::deleteFilterItemTree(HTREEITEM item) {
  if (!item || !m_pFilterTree) return;
  // The palette's own nodes are not deleted on request. They are evaluated again and go only when
  // no layer calls for them any more.
  if (isVpOverridesItem(item)) {
    updateVpOverridesNode();
    return;
  }
  if (isUnreconciledItem(item)) {
    updateUnreconciledNode();
    return;
  }
  OdLyLayerFilter* filter = itemFilter(item);
  if (!filter) return;
  if (auto* group = dynamic_cast<OdLyLayerGroup*>(filter)) {
    m_groupMembers.erase(std::remove_if(m_groupMembers.begin(), m_groupMembers.end(),
                                        [group](const GroupMembers& entry) { return entry.group == group; }),
                         m_groupMembers.end());
  }
  // The root item has no parent, so parentFilter is null for it and the root cannot be deleted.
  OdLyLayerFilter* parentFilter = itemFilter(m_pFilterTree->GetParentItem(item));
  // The item goes only after the filter has left its parent, which keeps tree and filters in step
  // when the removal is refused. The filter may be released by removeNested and must not be used
  // afterwards.
  if (filter->allowDelete() && parentFilter && parentFilter->removeNested(filter) == eOk)
    m_pFilterTree->DeleteItem(item);
}

// Copies and names -------------------------------------------------------------------------

void CLayerPaletteDlg::copyTreeItems(CTreeCtrl* from, CTreeCtrl* to, HTREEITEM item, HTREEITEM parent,
                                     HTREEITEM after) {
  if (!from || !to) return;
  // A null item means the whole tree: the target is emptied and the copy starts at the root. The
  // recursive calls pass a child and so skip this.
  if (!item) {
    to->DeleteAllItems();
    item = from->GetRootItem();
    parent = TVI_ROOT;
    after = TVI_LAST;
  }
  for (; item; item = from->GetNextSiblingItem(item)) {
    TVITEMW query{};
    query.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    query.hItem = item;
    from->GetItem(&query);
    const int image = query.iImage;
    const int selectedImage = query.iSelectedImage;
    // The caption whole: the write names each filter after its item.
    const CString text = from->GetItemText(item);
    HTREEITEM copy = to->InsertItem(text, image, selectedImage, parent, after);
    // Both trees then share the same filter pointers; the filters themselves are not copied.
    to->SetItemData(copy, from->GetItemData(item));
    if (HTREEITEM child = from->GetChildItem(item)) copyTreeItems(from, to, child, copy, TVI_LAST);
    // Has to follow the copying of the children, since an item without children cannot be
    // expanded.
    if (from->GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) to->Expand(copy, TVE_EXPAND);
    if (from->GetSelectedItem() == item) to->SelectItem(copy);
    // Inserting the next sibling after this copy keeps the order of the source.
    after = copy;
  }
}

void CLayerPaletteDlg::closePopTree() {
  if (!isPopTreeShown()) return;
  CTreeCtrl* popTree = static_cast<CTreeCtrl*>(m_popTreeDlg->GetDlgItem(1014));
  CWnd* left = m_splitter.m_hWnd ? m_splitter.GetPane(0, 0) : nullptr;
  CTreeCtrl* leftTree = left ? static_cast<CTreeCtrl*>(left->GetDlgItem(1014)) : nullptr;
  // The copy must come before DestroyWindow, which destroys the pop-up's tree together with its
  // items, expansion and selection.
  if (popTree && leftTree) copyTreeItems(popTree, leftTree, nullptr, nullptr, nullptr);
  m_popTreeDlg->DestroyWindow();
  // m_pFilterTree may still refer to the tree just destroyed, so it is moved to the one in the
  // left pane.
  if (leftTree) m_pFilterTree = leftTree;
}

void CLayerPaletteDlg::collectFilterNames(CTreeCtrl* tree, HTREEITEM item) {
  if (!tree || !tree->m_hWnd) return;
  // A null item starts a new collection; the recursive calls pass an item and add to it. Parents
  // come before their children, and the stored handles are good only until the items are deleted.
  if (!item) {
    m_filterNames.clear();
    item = tree->GetRootItem();
  }
  for (; item; item = tree->GetNextSiblingItem(item)) {
    m_filterNames.push_back(FilterName{tree->GetItemText(item).Left(1024), item});
    if (HTREEITEM child = tree->GetChildItem(item)) collectFilterNames(tree, child);
  }
}

// Group members ----------------------------------------------------------------------------

CLayerPaletteDlg::GroupMembers* CLayerPaletteDlg::findGroupMembers(OdLyLayerGroup* group) {
  // The result points into m_groupMembers, so use it before entries are added or removed. Null
  // means that the group has no entry.
  for (GroupMembers& entry : m_groupMembers)
    if (entry.group == group) return &entry;
  return nullptr;
}

void CLayerPaletteDlg::addRecordToGroupBranch(HTREEITEM item, LayerRecord* record) {
  if (!item || !record || !m_pFilterTree) return;
  HTREEITEM parent = m_pFilterTree->GetParentItem(item);
  // Climbs first, so the record joins the ancestor groups too, and stops at the first parent that
  // is not a group. Duplicates are recognised here by pointer, not by name.
  if (OdLyLayerFilter* parentFilter = itemFilter(parent))
    if (parentFilter->isIdFilter()) addRecordToGroupBranch(parent, record);
  auto* group = dynamic_cast<OdLyLayerGroup*>(itemFilter(item));
  GroupMembers* entry = group ? findGroupMembers(group) : nullptr;
  if (entry && std::find(entry->members.begin(), entry->members.end(), record) == entry->members.end())
    entry->members.push_back(record);
}

void CLayerPaletteDlg::addIdsToGroupBranch(HTREEITEM item, OdDbObjectIdArray& ids) {
  if (!item || ids.isEmpty() || !m_pFilterTree) return;
  // Found once: a walk of the rows per id would be quadratic in a large pick.
  const LayerRowIndex rows(m_pLayers);
  LayerSet records;
  for (const OdDbObjectId& id : ids)
    if (LayerRecord* record = rows.byKey(static_cast<int>(id.asOldId()))) records.push_back(record);
  // Ids without a row in the palette have been left out by now, so a pick whose layers are all
  // unlisted changes nothing.
  if (!records.empty()) addRecordsToGroupBranch(item, records);
}

void CLayerPaletteDlg::addRecordsToGroupBranch(HTREEITEM item, const LayerSet& records) {
  OdLyLayerFilter* filter = itemFilter(item);
  if (!filter || !filter->isIdFilter()) return;
  HTREEITEM parent = m_pFilterTree->GetParentItem(item);
  // addRecordsToGroupMembers climbs the filters' parents as well, so an ancestor can be visited
  // more than once. Its check by name makes the repeated visits add nothing.
  if (OdLyLayerFilter* parentFilter = itemFilter(parent))
    if (parentFilter->isIdFilter()) addRecordsToGroupBranch(parent, records);
  addRecordsToGroupMembers(filter, records);
}

void CLayerPaletteDlg::removeKeysFromAllGroups(const std::unordered_set<OdInt32>& keys) {
  if (keys.empty()) return;
  for (GroupMembers& entry : m_groupMembers)
    entry.members.erase(std::remove_if(entry.members.begin(), entry.members.end(),
                                       [&keys](const LayerRecord* member) { return member && keys.count(member->key); }),
                        entry.members.end());
}

void CLayerPaletteDlg::syncFiltersFromTree(CTreeCtrl* tree, HTREEITEM item) {
  if (!tree || !tree->m_hWnd) return;
  // Listed once for every group of the tree.
  syncFiltersFromTree(tree, item, layersOfRows(m_pLayers));
}

void CLayerPaletteDlg::syncFiltersFromTree(CTreeCtrl* tree, HTREEITEM item,
                                           const std::unordered_set<OdIntPtr>& listedLayers) {
  // A null item stands for the root. The recursion passes a child, and the loop then covers that
  // child's siblings.
  if (!item) item = tree->GetRootItem();
  for (; item; item = tree->GetNextSiblingItem(item)) {
    auto* filter = reinterpret_cast<OdLyLayerFilter*>(tree->GetItemData(item));
    if (filter) {
      // The library's own filters keep their names.
      const CString caption = tree->GetItemText(item);
      // The test for a parent leaves out the root, whose caption can be a translated text and not
      // its name.
      if (filter->allowRename() && !filter->dynamicallyGenerated() && filter->parent() &&
          CString(filter->name().c_str()) != caption)
        filter->setName(caption.GetString());
      if (auto* group = dynamic_cast<OdLyLayerGroup*>(filter)) {
        // A group without an entry is written with no members, so each group shown in the tree
        // needs its entry in m_groupMembers.
        const GroupMembers* entry = findGroupMembers(group);
        writeGroupMembers(group, entry ? entry->members : std::vector<LayerRecord*>(), listedLayers);
      }
    }
    if (HTREEITEM child = tree->GetChildItem(item)) syncFiltersFromTree(tree, child, listedLayers);
  }
}

bool CLayerPaletteDlg::trackDropTarget(POINT screenPoint) {
  if (!m_pFilterTree || !m_pFilterTree->m_hWnd) return false;
  CPoint point(screenPoint);
  m_pFilterTree->ScreenToClient(&point);
  UINT flags = 0;
  HTREEITEM hit = m_pFilterTree->HitTest(point, &flags);
  // Moving from one group to another clears the bold of the first before the second gets it. A
  // point that hits no item also clears it, which is how the highlight ends when the pointer
  // leaves the items.
  if (m_hDropItem && m_hDropItem != hit) {
    palSetItemState(*m_pFilterTree, m_hDropItem, 0, TVIS_BOLD);
    m_hDropItem = nullptr;
  }
  if (!hit) return false;
  m_hDropItem = hit;
  OdLyLayerFilter* filter = itemFilter(hit);
  // Only groups can take layers, so other filters are neither highlighted nor accepted, although
  // the item is remembered.
  if (!filter || !filter->isIdFilter()) return false;
  palSetItemState(*m_pFilterTree, hit, TVIS_BOLD, TVIS_BOLD);
  return true;
}

void CLayerPaletteDlg::addSelectedObjectsToGroup() {
  const bool popTreeWasShown = isPopTreeShown();
  if (popTreeWasShown) m_popTreeDlg->ShowWindow(SW_HIDE);
  // Set only while the user is picking, and cleared straight after the call whatever its status.
  m_bPicking = TRUE;
  const CString addPrompt = strataText(20023, L"将选定对象的图层添加到过滤器中...: ");
  const CString removePrompt = strataText(20025, L"删除对象: ");
  // The array holds pointers into the two strings above, so both must stay alive and unchanged
  // until kvedSSGet returns.
  const wchar_t* const prompts[2] = {addPrompt.GetString(), removePrompt.GetString()};
  // Starting from zeros lets the test below tell whether a selection set was handed out at all.
  AdsName set = {0, 0};
  const int status = kvedSSGet(L":$", prompts, nullptr, nullptr, set);
  m_bPicking = FALSE;
  if (m_toolTip.m_hWnd) m_toolTip.Activate(TRUE);
  OdDbObjectIdArray layers;
  if (status == RTNORM) appendLayersOfSelection(set, layers);
  // Freed whatever the status was, but only after the layers have been read from the set.
  if (set[0] || set[1]) kvedSSFree(set);
  if (!layers.isEmpty()) {
    if (OdLyLayerFilter* filter = itemFilter(m_hCurrentItem)) {
      // The members are extended before the list is refilled, so that showFilterLayers can show
      // the added layers.
      addIdsToGroupBranch(m_hCurrentItem, layers);
      showFilterLayers(filter);
      updateInfoLine();
    } else {
      KvUiMessageBox(strataText(101), nullptr, MB_OK);
    }
  }
  if (m_popTreeDlg && m_popTreeDlg->m_hWnd) {
    m_popTreeDlg->ShowWindow(SW_SHOW);
    m_popTreeDlg->EnableWindow(TRUE);
    m_popTreeDlg->SetFocus();
  }
}
