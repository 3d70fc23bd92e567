#include "LayerFilterEngine.h"

#include "../layers/LayerRowWriting.h"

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
  if (!filter)
    return;
  if (auto* group = dynamic_cast<OdLyLayerGroup*>(filter)) {
    PendingGroup pending{OdLyLayerFilterPtr(filter), {}};
    for (const OdDbObjectId& layerId : group->layerIds())
      pending.rows.push_back(findLayerRowByKey(m_rows, static_cast<int>(layerId.asOldId())));
    m_pendingGroups.push_back(std::move(pending));
  }
  filter->generateNested();
  // A copy: the nested filters are the filter's own array.
  const OdLyLayerFilterArray nested = filter->getNestedFilters();
  for (const OdLyLayerFilterPtr& child : nested)
    loadGroupMemberships(child.get());
}

void LayerFilterEngine::narrow(OdDbObjectIdArray&) const {
  // The live palette's current filter and tree selection decide which ids
  // stay; strata makes no palette yet, and without one every id stays.
}
