#pragma once
// The filter engine behind "key_filterLayer": the drawing's layer rows and
// filters, without a window, the pending memberships of its group filters,
// and the narrowing of a list of layer ids to the layers that the drawing's
// current filter and the live layer palette's selected node let through.
// Without a live palette nothing is narrowed.
#include "../layers/LayerRow.h"

#include <drawing/DbObject.h>
#include <drawing/LyLayerFilter.h>

#include <unordered_set>
#include <utility>
#include <vector>

#pragma GCC visibility push(hidden)

class LayerRowIndex;

class LayerFilterEngine {
 public:
  // A group filter and the rows that are to be its members.
  struct PendingGroup {
    OdLyLayerFilterPtr group;
    std::vector<LayerRow*> rows;  // null where no row has the member
  };

  LayerFilterEngine();
  // Frees the rows; the filter tree goes with its last reference.
  ~LayerFilterEngine();
  LayerFilterEngine(const LayerFilterEngine&) = delete;
  LayerFilterEngine& operator=(const LayerFilterEngine&) = delete;

  void setFilters(const OdLyLayerFilterPtr& root, const OdLyLayerFilterPtr& current);
  const OdLyLayerFilterPtr& rootFilter() const { return m_root; }
  const OdLyLayerFilterPtr& currentFilter() const { return m_current; }

  // The working drawing's layers as rows.
  void loadRows();
  LayerRow* rows() const { return m_rows; }

  // For a group filter, its members as rows (found by the layer id's
  // old-style number) become a pending membership; then the same for each
  // filter nested in it, parents before children, depth first, the
  // generated filters made anew first.
  void loadGroupMemberships(OdLyLayerFilter* filter);
  const std::vector<PendingGroup>& pendingGroups() const { return m_pendingGroups; }

  // Keeps, in their order, the ids the live palette's selected tree node
  // keeps and whose layers pass the current filter with its parents;
  // leaves the array as it is without a live palette.
  void narrow(OdDbObjectIdArray& ids) const;

 private:
  void loadGroupMemberships(OdLyLayerFilter* filter, const LayerRowIndex& rows);
  const std::vector<LayerRow*>* pendingRowsOf(const OdLyLayerFilter* group) const;
  std::unordered_set<const LayerRow*> rowsOfFilter(OdLyLayerFilter* filter) const;

  LayerRow* m_rows;
  OdLyLayerFilterPtr m_root;
  OdLyLayerFilterPtr m_current;
  std::vector<PendingGroup> m_pendingGroups;
};

#pragma GCC visibility pop
