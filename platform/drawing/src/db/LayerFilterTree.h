#pragma once
// The library's own filters of the layer filter tree and its access to the
// filters' insides, shared by the classes and the drawing's store.
#include <drawing/LyLayerFilter.h>

#include <vector>

// The root "All" of one drawing's tree.
class OdLyRootFilter : public OdLyLayerFilter {
 public:
  explicit OdLyRootFilter(OdDbDatabase* database);

  OdDbDatabase* database() const { return m_database; }
  OdResult generateNested() override;
  bool allowRename() const override { return false; }
  bool allowDelete() const override { return false; }

 private:
  OdDbDatabase* m_database;
};

class OdLyFilterTreeAccess {
 public:
  // A generated filter put at index among the filter's nested ones.
  static void insertGenerated(OdLyLayerFilter* parent, unsigned index, OdLyLayerFilter* filter);
  static OdLyLayerFilterPtr newXrefFilter(OdDbDatabase* database, const OdDbObjectId& blockId, const OdString& name);
  // The external-reference blocks of the drawing, by name.
  static std::vector<std::pair<OdString, OdDbObjectId>> xrefBlocks(OdDbDatabase* database);
};

namespace oddb {

// The drawing's kept tree read into a new root, and the current filter.
OdResult readLayerFilters(OdDbDatabase* database, OdLyLayerFilterPtr& root, OdLyLayerFilterPtr& current);
// The root's kept filters and the current filter written to the drawing.
OdResult writeLayerFilters(OdDbDatabase* database, const OdLyLayerFilter* root, const OdLyLayerFilter* current);

}  // namespace oddb
