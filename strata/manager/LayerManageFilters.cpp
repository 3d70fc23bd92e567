// The filter tree of the manager and the rows the list shows for its
// selected item, narrowed by the search box and inverted on request.
#include "LayerManage.h"

#include "../frame/StrataResources.h"
#include "../layers/LayerRowMatching.h"
#include "../layers/LayerTexts.h"
#include "../list/LayerListCtrl.h"
#include "../panes/LayerPanes.h"

#include <host/SysVars.h>
#include <host/WcMatch.h>
#include <drawing/ResBuf.h>
#include <mfc/TreeCtrl.h>

#include <algorithm>
#include <unordered_set>

namespace {

// Written onto the all-used-layers filter each time the tree is filled, replacing whatever
// expression it had.
constexpr const wchar_t* kAllUsedExpression = L"USED == \"TRUE\" OR USED==\"TRUE\" AND VPOVERRIDES==\"TRUE\"";
// Both halves ask for VPOVERRIDES, one with USED true and one with USED false, so used and unused
// layers with overrides both match.
constexpr const wchar_t* kOverridesExpression =
    L"USED==\"TRUE\" AND VPOVERRIDES==\"TRUE\" OR USED==\"FALSE\" AND VPOVERRIDES==\"TRUE\"";

short shortVariable(const wchar_t* name, short fallback) {
  resbuf buffer{};
  if (kvedGetVar(name, &buffer) != RTNORM || buffer.restype != RTSHORT) return fallback;
  return buffer.resval.rint;
}

// LAYEREVAL while new layers are evaluated (LAYEREVALCTL 1), else 0.
int evaluationMode() {
  if (shortVariable(L"LAYEREVALCTL", 0) != 1) return 0;
  return shortVariable(L"LAYEREVAL", 0);
}

// Mode 0 matches nothing, mode 1 only dependent layers, mode 2 dependent and own layers alike.
// Layer 0, Defpoints and layers already reconciled are left out in each mode.
bool isUnreconciled(const LayerRow& row, int mode) {
  if (row.name == L"0" || row.name.CompareNoCase(L"Defpoints") == 0 || row.isReconciled) return false;
  return mode == 2 || (mode == 1 && row.dependent);
}

// The flags decide, not the values: a viewport value merely mirrored from the layer in paper space
// does not count as an override.
bool hasOverride(const LayerRow& row) {
  return row.hasVpColor || row.hasVpLinetype || row.hasVpLineweight || row.hasVpPlotStyle || row.hasVpTransparency;
}

// Recognised by the name of the runtime class, with either of two names accepted, so no cast to
// the class is needed.
bool isXrefFilter(const OdLyLayerFilter* filter) {
  const OdString className = filter->isA()->name();
  return className.iCompare(L"OdLyXrefFilter") == 0 || className.iCompare(L"AcLyXrefFilterNode") == 0;
}

}  // namespace

// The item data is a plain pointer that owns nothing. It stays valid only as long as the filter
// tree under rootFilter keeps the filter alive.
OdLyLayerFilter* CLayerManage::itemFilter(HTREEITEM item) const {
  return item && filterTree ? reinterpret_cast<OdLyLayerFilter*>(filterTree->GetItemData(item)) : nullptr;
}

// The kind of an item is stored as its image index: the items are inserted with the kind as both
// image numbers and it is read back here. Changing an item's image would change how the list
// treats it. Without an item the result is -1.
int CLayerManage::itemKind(HTREEITEM item) const {
  if (!item || !filterTree) return -1;
  TVITEMW query{};
  query.mask = TVIF_IMAGE | TVIF_HANDLE;
  query.hItem = item;
  filterTree->GetItem(&query);
  return query.iImage;
}

bool CLayerManage::loadFilters() {
  filterManager = odlyGetLayerFilterManager(workingDatabase());
  // Emptied first, so the current filter of an earlier load cannot linger. When it stays null,
  // rebuildFilterTree selects the root.
  drawingCurrentFilter.release();
  return !filterManager.isNull() && filterManager->getFilters(rootFilter, drawingCurrentFilter) == eOk;
}

// Needs loadFilters to have run. The old items go before any new ones are made, and with them the
// pending groups, so group changes not yet written are lost by a rebuild.
bool CLayerManage::rebuildFilterTree(CTreeCtrl* tree) {
  if (filterManager.isNull() || rootFilter.isNull() || !tree || !tree->m_hWnd) return false;
  tree->DeleteAllItems();
  pendingGroups.clear();
  const CString rootName = rootFilter->name().c_str();
  const CString rootText = isAllFilterName(rootName) ? strataText(192, L"All") : rootName;
  HTREEITEM root = tree->InsertItem(rootText, kAllKind, kAllKind, TVI_ROOT, TVI_LAST);
  tree->SetItemData(root, reinterpret_cast<DWORD_PTR>(rootFilter.get()));
  updateViewportOverridesFilter();
  // Fills the tree below the root and collects the pending groups again. The two generated filters
  // are skipped there and get their items from the update calls before and after.
  insertFilterChildren(rootFilter.get(), root);
  updateUnreconciledFilter();
  if (!drawingCurrentFilter.isNull()) {
    if (HTREEITEM found = findFilterItem(root, drawingCurrentFilter->name().c_str())) {
      // Each ancestor of the found item is opened, otherwise the selected filter could lie hidden
      // in a closed branch.
      for (HTREEITEM up = tree->GetParentItem(found); up; up = tree->GetParentItem(up)) {
        tree->Expand(up, TVE_EXPAND);
        tree->SortChildren(up);
      }
      tree->SelectItem(found);
      tree->Expand(root, TVE_EXPAND);
      return true;
    }
  }
  tree->Expand(root, TVE_EXPAND);
  tree->SelectItem(root);
  tree->SortChildren(root);
  return true;
}

// Adds an item for each nested filter and calls itself for the children. For a group it also makes
// the pending entry from which the list later reads the group's rows.
void CLayerManage::insertFilterChildren(OdLyLayerFilter* filter, HTREEITEM parentItem) {
  if (!filter || !parentItem || !filterTree) return;
  // Has to run before the nested filters are read, so that those a filter generates itself are
  // among them.
  filter->generateNested();
  OdLyLayerFilterArray nested = filter->getNestedFilters();
  const int count = static_cast<int>(nested.size());
  // Property filters before groups.
  for (int j = 0; j + 1 < count; ++j) {
    if (!nested[j]->isIdFilter()) continue;
    for (int k = j + 1; k < count; ++k) {
      if (!nested[k]->isIdFilter()) {
        std::swap(nested[j], nested[k]);
        break;
      }
    }
  }
  // The all-used-layers filter first.
  if (count > 0 && !isAllUsedFilterName(nested[0]->name().c_str())) {
    for (int k = 1; k < count; ++k) {
      if (isAllUsedFilterName(nested[k]->name().c_str())) {
        std::swap(nested[0], nested[k]);
        break;
      }
    }
  }
  const CString unreconciledName = strataText(187);
  const CString overridesName = strataText(188);
  const bool atRoot = parentItem == filterTree->GetRootItem();
  for (const OdLyLayerFilterPtr& child : nested) {
    const CString name = child->name().c_str();
    // The generated filters get their items from showGeneratedFilter, which decides whether any
    // row calls for them. Inserted here as well, they would appear twice.
    if (name.IsEmpty() || name == unreconciledName || name == overridesName) continue;
    CString text = name == L"Xref" ? strataText(207, L"Xref") : name;
    int kind = kPropertyKind;
    if (isXrefFilter(child.get())) {
      kind = kXrefNodeKind;
    } else if (child->isIdFilter()) {
      kind = kGroupKind;
      if (auto* group = dynamic_cast<OdLyLayerGroup*>(child.get())) {
        PendingGroup pending{child, {}};
        for (const OdDbObjectId& layerId : group->layerIds()) {
          // The map key is the layer's old id cut to int, so this lookup has to use the same cast
          // as the keys in the map.
          const auto found = rowsByKey.find(static_cast<int>(layerId.asOldId()));
          // A layer id without a row keeps its place as null, which is why readers of the pending
          // rows must test each pointer.
          pending.rows.push_back(found == rowsByKey.end() ? nullptr : found->second);
        }
        pendingGroups.push_back(std::move(pending));
      }
    } else if (isAllUsedFilterName(name)) {
      text = allUsedLayersText;
      child->setFilterExpression(kAllUsedExpression);
    }
    HTREEITEM after = TVI_LAST;
    // The sorted position is found by walking the root's items again for each insertion, so the
    // work grows with the square of the count. Above 999 filters the items are simply appended.
    if (atRoot && count <= 999) after = sortedInsertPosition(kind, text);
    HTREEITEM item = filterTree->InsertItem(text, kind, kind, parentItem, after);
    filterTree->SetItemData(item, reinterpret_cast<DWORD_PTR>(child.get()));
    if (kind == kXrefNodeKind && name != L"Xref") filterTree->SortChildren(parentItem);
    insertFilterChildren(child.get(), item);
  }
}

// Gives the sibling after which an item of this kind belongs. With children of kinds 1, 1 and 4,
// kind 2 goes after the second. TVI_FIRST means before all of them, TVI_LAST that no child has a
// greater kind.
HTREEITEM CLayerManage::kindInsertPosition(HTREEITEM parent, int kind) const {
  HTREEITEM previous = TVI_FIRST;
  for (HTREEITEM child = filterTree->GetChildItem(parent); child; child = filterTree->GetNextSiblingItem(child)) {
    if (itemKind(child) > kind) return previous;
    previous = child;
  }
  return TVI_LAST;
}

// Orders by kind and, within a kind, by name without regard to case. Equal names go after the one
// already there.
HTREEITEM CLayerManage::sortedInsertPosition(int kind, const wchar_t* name) const {
  HTREEITEM root = filterTree->GetRootItem();
  HTREEITEM previous = TVI_FIRST;
  for (HTREEITEM child = filterTree->GetChildItem(root); child; child = filterTree->GetNextSiblingItem(child)) {
    const CString text = filterTree->GetItemText(child);
    // The all-used-layers item is passed over whatever its kind or text, so nothing is sorted in
    // above it.
    if (isAllUsedFilterName(text)) {
      previous = child;
      continue;
    }
    const int childKind = itemKind(child);
    if (childKind > kind || (childKind == kind && text.CompareNoCase(name) > 0)) return previous;
    previous = child;
  }
  return TVI_LAST;
}

// Searches depth first through start, its following siblings and their children. A filter is found
// by its stored name or by the text shown for it, so the localised names of the two built-in
// filters work too. Case is ignored.
HTREEITEM CLayerManage::findFilterItem(HTREEITEM start, const wchar_t* name) const {
  if (!filterTree) return nullptr;
  for (HTREEITEM item = start; item; item = filterTree->GetNextSiblingItem(item)) {
    if (const OdLyLayerFilter* filter = itemFilter(item)) {
      const CString filterName = filter->name().c_str();
      if (filterName.CompareNoCase(name) == 0) return item;
      CString display = filterName;
      if (isAllFilterName(filterName))
        display = strataText(192, L"All");
      else if (isAllUsedFilterName(filterName))
        display = strataText(178, L"All Used Layers");
      if (display.CompareNoCase(name) == 0) return item;
    }
    if (HTREEITEM child = filterTree->GetChildItem(item))
      if (HTREEITEM found = findFilterItem(child, name)) return found;
  }
  return nullptr;
}

bool CLayerManage::filterNameExists(const wchar_t* name) const {
  return filterTree && findFilterItem(filterTree->GetRootItem(), name) != nullptr;
}

// The item exists only while some row is unreconciled, and the walk stops at the first one. No
// expression is passed, because showUnreconciledRows picks the rows itself.
void CLayerManage::updateUnreconciledFilter() {
  if (!filterTree || rootFilter.isNull()) return;
  const int mode = evaluationMode();
  bool holds = false;
  for (const LayerRow* row = rows->next; row && !holds && mode != 0; row = row->next) holds = isUnreconciled(*row, mode);
  showGeneratedFilter(holds, strataText(187), kUnreconciledKind, nullptr, true);
}

void CLayerManage::updateViewportOverridesFilter() {
  if (!filterTree || rootFilter.isNull()) return;
  bool holds = false;
  for (const LayerRow* row = rows->next; row && !holds; row = row->next) holds = hasOverride(*row);
  showGeneratedFilter(holds, strataText(188), kOverridesKind, kOverridesExpression, false);
}

// Brings the tree in line with holds: adds the item if it is wanted and absent, deletes it if it
// is present and not wanted, and otherwise does nothing. Repeated calls are therefore harmless.
// Deleting the item leaves its filter under rootFilter, where the next call finds it again.
void CLayerManage::showGeneratedFilter(bool holds, const CString& name, int kind, const wchar_t* expression,
                                       bool selectRootWhenRemoved) {
  HTREEITEM root = filterTree->GetRootItem();
  HTREEITEM existing = findFilterItem(root, name);
  if (holds && !existing) {
    // The root's generated filters were made when the tree was built; made
    // again they would leave the tree's items pointing at freed filters.
    OdLyLayerFilterPtr filter;
    for (const OdLyLayerFilterPtr& nested : rootFilter->getNestedFilters())
      if (CString(nested->name().c_str()) == name) {
        filter = nested;
        break;
      }
    if (filter.isNull()) {
      filter = OdLyLayerFilter::createObject();
      filter->setName(name.GetString());
      if (expression) filter->setFilterExpression(expression);
      rootFilter->addNested(filter.get());
    }
    HTREEITEM item = filterTree->InsertItem(name, kind, kind, root, kindInsertPosition(root, kind));
    filterTree->Expand(root, TVE_EXPAND);
    filterTree->SetItemData(item, reinterpret_cast<DWORD_PTR>(filter.get()));
    filterTree->SortChildren(root);
  } else if (!holds && existing) {
    filterTree->DeleteItem(existing);
    // With the shown item gone the selection is put on the root, so the list does not stay tied to
    // a view that no longer exists.
    if (selectRootWhenRemoved) filterTree->SelectItem(root);
  }
}

// The list for the tree's selection -------------------------------------------------------

void CLayerManage::onTreeSelectionChanged(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  // While the tree is being copied, selection changes do not reflect a choice by the user, and the
  // list is left alone.
  if (copyingTree) return;
  selectedFilter = nullptr;
  HTREEITEM selected = filterTree ? filterTree->GetSelectedItem() : nullptr;
  selectedKind = itemKind(selected);
  // The rows of these kinds are picked by showUnreconciledRows and showXrefRows, so selectedFilter
  // stays null for them. Code that uses selectedFilter has to expect that.
  if (selectedKind == kUnreconciledKind || selectedKind == kXrefNodeKind || selectedKind == kXrefKind) {
    refreshList();
  } else {
    selectedFilter = itemFilter(selected);
    if (selectedFilter) refreshList();
  }
  enableApply(true);
  updateRowButtons();
}

void CLayerManage::refreshList() {
  HTREEITEM selected = filterTree ? filterTree->GetSelectedItem() : nullptr;
  if (!selected || !layerList) return;
  const int kind = itemKind(selected);
  if (kind == kUnreconciledKind) {
    showUnreconciledRows();
  } else if (kind == kXrefNodeKind || kind == kXrefKind) {
    // An xref item directly below the root stands for all xrefs. Deeper ones stand for the single
    // xref whose name is the item's text.
    const bool all = filterTree->GetParentItem(selected) == filterTree->GetRootItem();
    showXrefRows(all, filterTree->GetItemText(selected));
  } else {
    if (!selectedFilter) selectedFilter = itemFilter(selected);
    if (!selectedFilter) return;
    showFilterRows(selectedFilter);
  }
  updateStatusLine();
}

void CLayerManage::onInvertChanged() {
  refreshList();
  enableApply(true);
}

void CLayerManage::OnSearchChanged() { refreshList(); }

bool CLayerManage::isTreeInverted() const {
  CLeftView* left = leftView();
  return left && left->isInvertChecked();
}

// A lone star, an empty box and the resource text 20010 all mean no search, so each lets every
// name through. A box without a window counts as empty.
bool CLayerManage::matchesSearch(const LayerRow* row) {
  CString text;
  if (searchBox.m_hWnd) searchBox.GetWindowText(text);
  if (text == strataText(184, L"*")) return true;
  CString pattern = text;
  if (text.IsEmpty() || text.CompareNoCase(strataText(20010, L"开始搜索")) == 0) pattern = L"*";
  return row && kvutWcMatchEx(row->name, pattern, true) == RTNORM;
}

CLayerManage::PendingGroup* CLayerManage::pendingEntry(const OdLyLayerFilter* group) {
  for (PendingGroup& entry : pendingGroups)
    if (entry.group.get() == group) return &entry;
  return nullptr;
}

// Reads the pending entry and not the filter itself, so layers added in the manager show up before
// anything is written. A group without an entry yields no rows.
void CLayerManage::groupRows(OdLyLayerFilter* group, std::vector<LayerRow*>& out) {
  if (PendingGroup* entry = pendingEntry(group))
    for (LayerRow* row : entry->rows)
      if (row && matchesSearch(row)) out.push_back(row);
}

// An empty list means one of two things, told apart by notFirst. For the first filter of a chain
// it means nothing has been gathered yet, so all rows that match the search are taken. Later it
// means nothing is left, and refilling would bring back rejected rows.
void CLayerManage::narrowRows(OdLyLayerFilter* filter, std::vector<LayerRow*>& found, bool notFirst) {
  if (found.empty()) {
    if (notFirst) return;
    for (LayerRow* row = rows->next; row; row = row->next)
      if (matchesSearch(row)) found.push_back(row);
  }
  CString expression = filter->filterExpression().c_str();
  expression.Trim();
  // A filter without an expression keeps all rows it was given.
  if (expression.IsEmpty()) return;
  const LayerExpression parsed(expression);
  found.erase(std::remove_if(found.begin(), found.end(), [&](const LayerRow* row) { return !parsed.matches(row); }),
              found.end());
}

void CLayerManage::filterRows(OdLyLayerFilter* filter, std::vector<LayerRow*>& out) {
  if (!filter) return;
  if (filter->isIdFilter()) {
    groupRows(filter, out);
    return;
  }
  // Climbs from the filter to the nearest group above it or, without one, to the top. Reversed,
  // the outermost filter supplies the rows and each later one narrows them. For property filter B
  // in group G the chain is G, B: the rows of G, then those matching B's expression.
  std::vector<OdLyLayerFilter*> chain{filter};
  while (chain.back()->parent() && !chain.back()->isIdFilter()) chain.push_back(chain.back()->parent());
  std::reverse(chain.begin(), chain.end());
  for (size_t i = 0; i < chain.size(); ++i) {
    if (chain[i]->isIdFilter())
      groupRows(chain[i], out);
    else
      narrowRows(chain[i], out, i > 0);
    if (out.empty()) break;
  }
}

void CLayerManage::clearListRows() {
  if (layerList && layerList->m_hWnd) layerList->DeleteAllItems();
}

// Ties a list line to its row; the list does not own the row, and clearListRows removes lines
// only.
bool CLayerManage::insertRow(int index, LayerRow* row) {
  if (!row || !layerList) return false;
  const int item = layerList->InsertItem(index, L"");
  layerList->SetItemRow(item, row);
  updateRowButtons();
  return true;
}

bool CLayerManage::showFilterRows(OdLyLayerFilter* filter) {
  if (!filter || !layerList) return false;
  const int first = layerList->GetNextItem(-1, LVNI_SELECTED);
  // reselectKey is a member, so the remembered row survives a refresh with nothing selected and
  // can be selected again by a later one. It has to be read before the lines are cleared.
  if (first >= 0)
    if (const LayerRow* row = layerList->GetItemRow(first)) reselectKey = row->key;
  clearListRows();
  std::vector<LayerRow*> found;
  filterRows(filter, found);
  if (isTreeInverted()) {
    const std::unordered_set<const LayerRow*> inFilter(found.begin(), found.end());
    std::vector<LayerRow*> complement;
    for (LayerRow* row = rows->next; row; row = row->next)
      if (!inFilter.count(row)) complement.push_back(row);
    found.swap(complement);
  }
  // Drawing is off while the lines go in, so a long list is not repainted for each one.
  layerList->SetRedraw(FALSE);
  for (size_t index = 0; index < found.size(); ++index) {
    insertRow(static_cast<int>(index), found[index]);
    layerList->SetItemEditable(static_cast<int>(index), 1);
  }
  layerList->SetRedraw(TRUE);
  if (!found.empty()) {
    int select = static_cast<int>(found.size()) - 1;
    for (size_t index = 0; index < found.size(); ++index)
      if (found[index]->key == reselectKey) {
        select = static_cast<int>(index);
        break;
      }
    selectLine(select);
  } else {
    updateRowButtons();
  }
  // Sorting comes last, because until then the code relies on index in found and line number being
  // the same.
  layerList->Resort();
  return true;
}

// Like showFilterRows, but without the search box, and falling back to the first line instead of
// the last when the remembered row is gone.
void CLayerManage::showUnreconciledRows() {
  if (!rows->next || !layerList) return;
  int remembered = 0;
  const int first = layerList->GetNextItem(-1, LVNI_SELECTED);
  if (first >= 0)
    if (const LayerRow* row = layerList->GetItemRow(first)) remembered = row->key;
  clearListRows();
  const int mode = evaluationMode();
  const bool inverted = isTreeInverted();
  int index = 0;
  int select = -1;
  for (LayerRow* row = rows->next; row; row = row->next) {
    // One comparison serves both views: normally it skips rows that are reconciled, inverted it
    // skips those that are not.
    if (isUnreconciled(*row, mode) == inverted) continue;
    insertRow(index, row);
    layerList->SetItemEditable(index, 1);
    if (remembered > 0 && row->key == remembered) select = index;
    ++index;
  }
  if (select < 0 && index > 0) select = 0;
  if (select >= 0) selectLine(select);
  layerList->Resort();
}

void CLayerManage::showXrefRows(bool all, const wchar_t* xrefName) {
  if (!rows->next || !layerList) return;
  int remembered = 0;
  const int first = layerList->GetNextItem(-1, LVNI_SELECTED);
  if (first >= 0)
    if (const LayerRow* row = layerList->GetItemRow(first)) remembered = row->key;
  clearListRows();
  // The bar separates xref and layer name. For xref A the pattern is "A|", which fits "A|Walls";
  // for all xrefs a bar anywhere in the name is enough.
  const CString pattern = all ? CString(L"|") : CString(xrefName) + L"|";
  const bool inverted = isTreeInverted();
  int index = 0;
  int select = -1;
  for (LayerRow* row = rows->next; row; row = row->next) {
    // A layer of xref A begins with "A|": the layers of xref BA are not its own.
    const bool belongs = all ? row->name.Find(pattern) >= 0 : row->name.Left(pattern.GetLength()) == pattern;
    // Inverting turns round only the xref test. The search still applies, so the inverted list
    // holds the other layers that match the search text.
    if (belongs == inverted || !matchesSearch(row)) continue;
    insertRow(index, row);
    layerList->SetItemEditable(index, 1);
    if (remembered > 0 && row->key == remembered) select = index;
    ++index;
  }
  if (select < 0 && index > 0) select = 0;
  if (select >= 0) selectLine(select);
  layerList->Resort();
}
