/*
 * Works out which layers the drawing's current filter lets through, using layer rows read without
 * a window, and cuts a list of layer ids down to them. The calls have an order: filters and rows
 * are set first, then the group memberships are loaded, and narrow comes last. The memberships
 * point into the row list, and a group filter passes just the rows recorded for it there. The list
 * begins with a head node that is not a layer, so walks start at its next.
 */
#include "LayerFilterEngine.h"

#include "../frame/LayerPaletteSet.h"
#include "../frame/ModuleValues.h"
#include "../layers/LayerRowIndex.h"
#include "../layers/LayerRowMatching.h"
#include "../layers/LayerRowWriting.h"
#include "../palette/LayerPaletteDlg.h"

#include <algorithm>
#include <unordered_map>

LayerFilterEngine::LayerFilterEngine() : m_rows(new LayerRow) {}

LayerFilterEngine::~LayerFilterEngine() {
  freeLayerRows(&m_rows);
}

void LayerFilterEngine::setFilters(const OdLyLayerFilterPtr& root, const OdLyLayerFilterPtr& current) {
  m_root = root;
  m_current = current;
}

void LayerFilterEngine::loadRows() {
  loadLayerRows(m_rows);
}

void LayerFilterEngine::loadGroupMemberships(OdLyLayerFilter* filter) {
  // Members found by key through an index: a group of every layer would
  // otherwise walk the rows once per member.
  const LayerRowIndex rows(m_rows);
  loadGroupMemberships(filter, rows);
}

void LayerFilterEngine::loadGroupMemberships(OdLyLayerFilter* filter, const LayerRowIndex& rows) {
  if (!filter)
    return;
  if (auto* group = dynamic_cast<OdLyLayerGroup*>(filter)) {
    PendingGroup pending{OdLyLayerFilterPtr(filter), {}};
    // A member without a row is stored as null, so the entries stay parallel to the group's ids
    // and readers have to test each one.
    for (const OdDbObjectId& layerId : group->layerIds())
      pending.rows.push_back(rows.byKey(static_cast<int>(layerId.asOldId())));
    m_pendingGroups.push_back(std::move(pending));
  }
  filter->generateNested();
  // A copy: the nested filters are the filter's own array.
  const OdLyLayerFilterArray nested = filter->getNestedFilters();
  for (const OdLyLayerFilterPtr& child : nested)
    loadGroupMemberships(child.get(), rows);
}

// Groups are matched by object, not by name: the filter asked about must be the very object met on
// the walk from the root. For a group that was not walked the answer is null, and rowsOfFilter
// then takes no rows from it.
const std::vector<LayerRow*>* LayerFilterEngine::pendingRowsOf(const OdLyLayerFilter* group) const {
  for (const PendingGroup& entry : m_pendingGroups)
    if (entry.group.get() == group) return &entry.rows;
  return nullptr;
}

// The rows the filter lets through, as the palette computes them: from the
// outermost filter of its chain (the root, or the nearest group) inwards.
std::unordered_set<const LayerRow*> LayerFilterEngine::rowsOfFilter(OdLyLayerFilter* filter) const {
  std::vector<const LayerRow*> passed;
  // For a filter P2 in P1 in a group G, the climb collects P2, P1, G and stops at G; reversed, the
  // rows pass G first, then P1, then P2.
  std::vector<OdLyLayerFilter*> chain{filter};
  while (!chain.back()->isIdFilter() && chain.back()->parent()) chain.push_back(chain.back()->parent());
  std::reverse(chain.begin(), chain.end());
  for (size_t index = 0; index < chain.size(); ++index) {
    if (dynamic_cast<OdLyLayerGroup*>(chain[index])) {
      if (const std::vector<LayerRow*>* members = pendingRowsOf(chain[index]))
        for (const LayerRow* member : *members)
          if (member) passed.push_back(member);
    } else {
      // The outermost filter alone starts from all rows; those further in can merely take rows
      // away.
      if (passed.empty() && index == 0)
        for (const LayerRow* row = m_rows->next; row; row = row->next) passed.push_back(row);
      CString expression = chain[index]->filterExpression().c_str();
      expression.Trim();
      // A blank expression sets no condition, so the rows pass on unchanged.
      if (!expression.IsEmpty()) {
        const LayerExpression parsed(expression);
        passed.erase(std::remove_if(passed.begin(), passed.end(),
                                    [&](const LayerRow* row) { return !parsed.matches(row); }),
                     passed.end());
      }
    }
    if (passed.empty()) break;
  }
  return std::unordered_set<const LayerRow*>(passed.begin(), passed.end());
}

void LayerFilterEngine::narrow(OdDbObjectIdArray& ids) const {
  CLayerPaletteDlg* palette = g_pLayerPalette ? g_pLayerPalette->dialog() : nullptr;
  if (!palette) return;
  palette->applyNodeKindFilter(ids);
  // Without filters from the drawing there is nothing to narrow by.
  if (m_current.isNull()) return;
  const std::unordered_set<const LayerRow*> passed = rowsOfFilter(m_current.get());
  // Ids and rows meet through the old-style number, cut to the same integer type on both sides. An
  // id without a row is dropped, like one whose row the filter turns away.
  std::unordered_map<OdInt32, const LayerRow*> byKey;
  for (const LayerRow* row = m_rows->next; row; row = row->next) byKey.emplace(row->key, row);
  OdDbObjectIdArray kept;
  for (const OdDbObjectId& id : ids) {
    const auto found = byKey.find(static_cast<OdInt32>(id.asOldId()));
    if (found != byKey.end() && passed.count(found->second)) kept.append(id);
  }
  ids = kept;
}
