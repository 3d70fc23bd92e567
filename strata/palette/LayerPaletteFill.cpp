// Which records the selected filter lets through, from the records alone:
// group filters by their member lists, property filters by their
// expressions from the outermost filter inwards, the unreconciled and
// xref nodes by flags and names; and the list's rows filled from them.
#include "LayerPaletteDlg.h"

#include "../layers/LayerRowMatching.h"
#include "../list/LayerListCtrl.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Mode 2 counts any layer not yet reconciled, mode 1 only the dependent ones, and any other mode
// none. Layer 0 and Defpoints are turned down before the mode is looked at, so no mode can make
// them unreconciled.
bool palIsUnreconciled(const LayerRecord& record, int mode) {
  if (record.name == L"0" || record.name.CompareNoCase(L"Defpoints") == 0 || record.isReconciled) return false;
  return mode == 2 || (mode == 1 && record.dependent);
}

// A layer of xref X is named "X|...": the xref's name leads the name, so
// that the layers of xref "AX" are not those of "X".
bool palBelongsToXref(const CString& name, bool allXrefs, const CString& pattern) {
  // The pattern must already end in the bar. For one xref the name's beginning is compared without
  // regard to case, so "x|Walls" passes "X|"; for all xrefs a bar anywhere in the name is enough.
  return allXrefs ? name.Find(pattern) >= 0 : name.Left(pattern.GetLength()).CompareNoCase(pattern) == 0;
}

// Takes the first occurrence of each listed id out of ids (of an id listed
// twice, its first two), the others keeping their order: one pass over ids
// with counts, where a search of the array per listed id was quadratic.
void palRemoveFirstOccurrences(OdDbObjectIdArray& ids, const std::vector<OdDbObjectId>& removed) {
  if (removed.empty() || ids.empty()) return;
  std::unordered_map<OdDbObjectId, size_t> pending;
  pending.reserve(removed.size());
  // The counts say how many occurrences are still to be taken out: with ids A, B, A, C and A
  // listed once, the first A goes and B, A, C remain.
  for (const OdDbObjectId& id : removed) ++pending[id];
  OdDbObjectIdArray kept;
  kept.reserve(ids.size());
  for (const OdDbObjectId& id : ids) {
    const auto found = pending.find(id);
    if (found != pending.end() && found->second > 0)
      --found->second;
    else
      kept.append(id);
  }
  // Equal sizes mean that nothing was dropped, so the caller's array is left untouched.
  if (kept.size() != ids.size()) ids = kept;
}

}  // namespace

// Appends to out without clearing it, in the order of the member list. A group without an entry
// adds nothing, and null members are passed over.
void CLayerPaletteDlg::collectGroupLayers(OdLyLayerGroup* group, LayerSet& out) {
  if (GroupMembers* entry = findGroupMembers(group))
    for (LayerRecord* member : entry->members)
      if (member && matchesSearch(member)) out.push_back(member);
}

// An empty set has two meanings here: for the outermost filter it is "nothing gathered yet" and is
// filled with every record that fits the search, while with narrowOnly it is the result of the
// filters before and must stay empty.
void CLayerPaletteDlg::applyPropertyFilter(OdLyLayerFilter* filter, LayerSet& out, bool narrowOnly) {
  if (!filter) return;
  if (out.empty()) {
    if (narrowOnly) return;
    for (LayerRecord* record = m_pLayers ? m_pLayers->next : nullptr; record; record = record->next)
      if (matchesSearch(record)) out.push_back(record);
  }
  CString expression = filter->filterExpression().c_str();
  expression.Trim();
  // A blank expression sets no condition, so the set stays as it stands, including the records
  // just gathered above.
  if (expression.IsEmpty()) return;
  const LayerExpression parsed(expression);
  // The expression is parsed once and then tested on each record; remove_if keeps the survivors in
  // their order, which becomes the order in which rows are inserted.
  out.erase(std::remove_if(out.begin(), out.end(), [&](const LayerRecord* record) { return !parsed.matches(record); }),
            out.end());
}

// Expects out to be empty: the outermost filter fills it and the inner ones only take away. A
// group is answered by its members alone, without regard to its parents.
void CLayerPaletteDlg::collectFilterLayers(OdLyLayerFilter* filter, LayerSet& out) {
  if (!filter) return;
  if (auto* group = dynamic_cast<OdLyLayerGroup*>(filter)) {
    collectGroupLayers(group, out);
    return;
  }
  // The climb stops at the first id filter, since its member list needs no parent. For property
  // filter C inside B inside group A the chain is C, B, A; reversed, A supplies its members, then
  // B and C narrow them.
  std::vector<OdLyLayerFilter*> chain{filter};
  while (!chain.back()->isIdFilter() && chain.back()->parent()) chain.push_back(chain.back()->parent());
  std::reverse(chain.begin(), chain.end());
  for (size_t index = 0; index < chain.size(); ++index) {
    if (auto* group = dynamic_cast<OdLyLayerGroup*>(chain[index]))
      collectGroupLayers(group, out);
    else
      applyPropertyFilter(chain[index], out, index > 0);
    // Nothing is left to narrow.
    if (out.empty()) break;
  }
}

bool CLayerPaletteDlg::insertListRow(int row, LayerRecord* record) {
  if (!record || !m_pLayerList || !m_pLayerList->m_hWnd) return false;
  const int item = m_pLayerList->InsertItem(row, L"");
  // The record is tied to the index InsertItem returned, and before the buttons are updated, so
  // that they can see a row with its record.
  m_pLayerList->SetItemRow(item, record);
  updateSelectionButtons();
  return true;
}

// Gives 0 for no list, no selection or a row without a record; fillRowsKeepingSelection looks only
// for keys above 0, so 0 means nothing to restore.
long CLayerPaletteDlg::firstSelectedKey() const {
  if (!m_pLayerList || !m_pLayerList->m_hWnd) return 0;
  const int first = m_pLayerList->GetNextItem(-1, LVNI_SELECTED);
  const LayerRecord* record = first >= 0 ? m_pLayerList->GetItemRow(first) : nullptr;
  return record ? record->key : 0;
}

bool CLayerPaletteDlg::showFilterLayers(OdLyLayerFilter* filter) {
  if (!filter || !m_pLayerList || !m_pLayerList->m_hWnd) return false;
  // The key has to be read before the rows are deleted. With nothing selected the earlier value is
  // kept, so a second fill in a row does not lose it.
  if (m_pLayerList->GetNextItem(-1, LVNI_SELECTED) >= 0) m_nSelectIdAfterFill = firstSelectedKey();
  m_pLayerList->DeleteAllItems();
  LayerSet shown;
  collectFilterLayers(filter, shown);
  if (isInvertChecked()) {
    // Inverting takes the complement over all records, in list order: of A, B, C, D with B and D
    // passed, A and C are shown. The set of pointers makes each lookup constant in time.
    const std::unordered_set<const LayerRecord*> passed(shown.begin(), shown.end());
    LayerSet others;
    for (LayerRecord* record = m_pLayers->next; record; record = record->next)
      if (!passed.count(record)) others.push_back(record);
    shown.swap(others);
  }
  if (!shown.empty()) {
    for (size_t index = 0; index < shown.size(); ++index) {
      insertListRow(static_cast<int>(index), shown[index]);
      m_pLayerList->SetItemEditable(static_cast<int>(index), 1);
    }
    selectCurrentLayerRow();
  } else {
    // insertListRow updates the buttons for each row; with no rows it never ran, so an empty list
    // needs its own update.
    updateSelectionButtons();
  }
  m_pLayerList->Resort();
  return true;
}

// Expects an emptied list and a key read before it was emptied. The rows are selected by index, so
// the selection is made before Resort may move them.
void CLayerPaletteDlg::fillRowsKeepingSelection(const LayerSet& shown, long remembered) {
  int select = -1;
  for (size_t index = 0; index < shown.size(); ++index) {
    insertListRow(static_cast<int>(index), shown[index]);
    m_pLayerList->SetItemEditable(static_cast<int>(index), 1);
    if (remembered > 0 && shown[index]->key == remembered) select = static_cast<int>(index);
  }
  // When the remembered layer is no longer shown, or none was remembered, the first row is
  // selected instead.
  if (select < 0 && !shown.empty()) select = 0;
  if (select >= 0) {
    m_pLayerList->SetItemState(select, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_pLayerList->EnsureVisible(select, FALSE);
  }
  m_pLayerList->Resort();
}

void CLayerPaletteDlg::showUnreconciledLayers() {
  if (!m_pLayers || !m_pLayers->next || !m_pLayerList || !m_pLayerList->m_hWnd) return;
  // Taken before DeleteAllItems, which drops the selection.
  const long remembered = firstSelectedKey();
  m_pLayerList->DeleteAllItems();
  const short mode = layerEvalMode();
  const bool inverted = isInvertChecked();
  LayerSet shown;
  for (LayerRecord* record = m_pLayers->next; record; record = record->next)
    if (palIsUnreconciled(*record, mode) != inverted) shown.push_back(record);
  fillRowsKeepingSelection(shown, remembered);
}

void CLayerPaletteDlg::showXrefLayers(bool allXrefs, CString xrefName) {
  if (!m_pLayers || !m_pLayers->next || !m_pLayerList || !m_pLayerList->m_hWnd) return;
  const long remembered = firstSelectedKey();
  m_pLayerList->DeleteAllItems();
  // The added bar ends the xref's name, so that "X|" does not also take in the layers of an xref
  // "X1".
  const CString pattern = allXrefs ? CString(L"|") : xrefName + L"|";
  // Inverting turns round only the test for the xref; the search must be met either way.
  const bool inverted = isInvertChecked();
  LayerSet shown;
  for (LayerRecord* record = m_pLayers->next; record; record = record->next)
    if (palBelongsToXref(record->name, allXrefs, pattern) != inverted && matchesSearch(record))
      shown.push_back(record);
  fillRowsKeepingSelection(shown, remembered);
}

// Narrows ids to what the selected tree node stands for. Node kinds other than the unreconciled
// and xref ones leave ids as they are, and the result is true in each case.
bool CLayerPaletteDlg::applyNodeKindFilter(OdDbObjectIdArray& ids) {
  HTREEITEM selected = m_pFilterTree && m_pFilterTree->m_hWnd ? m_pFilterTree->GetSelectedItem() : nullptr;
  m_nCurrentItemKind = itemKind(selected);
  if (m_nCurrentItemKind == kUnreconciledNode) {
    const short mode = layerEvalMode();
    std::vector<OdDbObjectId> removed;
    for (const LayerRecord* record = m_pLayers ? m_pLayers->next : nullptr; record; record = record->next)
      if (!palIsUnreconciled(*record, mode) && record->name != L"0" && record->name.CompareNoCase(L"Defpoints") != 0)
        removed.push_back(record->layerId);
    palRemoveFirstOccurrences(ids, removed);
  } else if (m_nCurrentItemKind == kXrefNode || m_nCurrentItemKind == kXrefNode2) {
    // An xref node directly under the root stands for all xrefs, and its text is then not used; a
    // deeper one gives the xref's name by its text.
    retainXrefLayers(ids, m_pFilterTree->GetParentItem(selected) == m_pFilterTree->GetRootItem(),
                     m_pFilterTree->GetItemText(selected));
  }
  return true;
}

bool CLayerPaletteDlg::retainXrefLayers(OdDbObjectIdArray& ids, bool allXrefs, CString xrefName) {
  // Without records nothing can be told about the ids, so they are left whole and false is
  // returned.
  if (!m_pLayers || !m_pLayers->next) return false;
  const CString pattern = allXrefs ? CString(L"|") : xrefName + L"|";
  std::vector<OdDbObjectId> removed;
  for (const LayerRecord* record = m_pLayers->next; record; record = record->next)
    if (!palBelongsToXref(record->name, allXrefs, pattern)) removed.push_back(record->layerId);
  palRemoveFirstOccurrences(ids, removed);
  return true;
}
