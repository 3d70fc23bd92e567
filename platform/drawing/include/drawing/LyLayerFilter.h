#pragma once
// Layer filters: the tree of filters the layer dialogs show. The root "All"
// holds the user's property filters (an expression over layer properties)
// and group filters (a list of layers), nested as the user nests them, and
// filters the library makes itself each time the root regenerates them
// (generateNested): "All Used Layers", and an "Xref" node with one filter
// per external-reference block.
//
// The objects are copies in memory: OdLyLayerFilterManager::getFilters
// reads the drawing's tree into a new root, and setFilters writes a root's
// tree and the current filter back. The drawing keeps the user's filters
// (the generated ones are never kept) in the layer table's extension
// dictionary under "ZARN_LAYERFILTERS": one xrecord per filter, parents
// before children, holding its kind (70: 1 property, 2 group), its name
// (1), its parent's xrecord (330, none at the root), its expression (300)
// or its layers (331 each); the xrecord "CURRENT" names the current filter
// (1) and points at its xrecord (330) when it is kept. Undo, transactions
// and drawing files carry it as they carry any object. Parents are found in
// whatever order the entries come; a filter kept nested deeper than 256
// levels below the root's children is read beside its parent.
#include <drawing/DbObject.h>
#include <drawing/OdArray.h>

#include <unordered_set>
#include <drawing/OdResult.h>
#include <drawing/OdString.h>
#include <drawing/RxObject.h>

class OdDbDatabase;
class OdLyLayerFilter;
typedef OdSmartPtr<OdLyLayerFilter> OdLyLayerFilterPtr;
typedef OdArray<OdLyLayerFilterPtr> OdLyLayerFilterArray;

// A property filter; also the base of every other filter.
class OdLyLayerFilter : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdLyLayerFilter);

  OdLyLayerFilter() = default;
  // The nested filters lose their parent.
  ~OdLyLayerFilter() override;
  OdLyLayerFilter(const OdLyLayerFilter&) = delete;
  OdLyLayerFilter& operator=(const OdLyLayerFilter&) = delete;

  const OdString& name() const { return m_name; }
  // eInvalidInput for an empty name or a filter that may not be renamed.
  virtual OdResult setName(const OdString& name);

  // Null at the root and for a filter nested in none.
  OdLyLayerFilter* parent() const { return m_parent; }
  const OdLyLayerFilterArray& getNestedFilters() const { return m_nested; }
  // eInvalidInput for null, a filter nested elsewhere already, a filter
  // that takes none (allowNested) and a group filter below a property
  // filter; the filter's parent becomes this one.
  virtual OdResult addNested(OdLyLayerFilter* filter);
  // eKeyNotFound when the filter is not nested here.
  virtual OdResult removeNested(OdLyLayerFilter* filter);
  // Makes the filters this one generates anew (the root's and the Xref
  // node's); the others have none.
  virtual OdResult generateNested();

  virtual bool dynamicallyGenerated() const { return false; }
  virtual bool allowNested() const { return true; }
  virtual bool allowRename() const { return true; }
  virtual bool allowDelete() const { return true; }
  // A filter of listed layers (a group filter).
  virtual bool isIdFilter() const { return false; }

  const OdString& filterExpression() const { return m_expression; }
  // The text as given; the layer dialogs read back what they set.
  virtual OdResult setFilterExpression(const OdString& expression);

 protected:
  // The library's own filters name themselves.
  void setOwnName(const OdString& name) { m_name = name; }
  // Takes the generated filters out again.
  void dropGeneratedNested();

 private:
  friend class OdLyFilterTreeAccess;
  OdString m_name;
  OdString m_expression;
  OdLyLayerFilter* m_parent = nullptr;
  OdLyLayerFilterArray m_nested;
};

// A group filter: the layers listed, in the order they were added.
class OdLyLayerGroup : public OdLyLayerFilter {
 public:
  ODRX_DECLARE_MEMBERS(OdLyLayerGroup);

  // Adding a layer listed already changes nothing.
  void addLayerId(const OdDbObjectId& layerId);
  void removeLayerId(const OdDbObjectId& layerId);
  const OdDbObjectIdArray& layerIds() const { return m_layerIds; }

  bool isIdFilter() const override { return true; }

 private:
  OdDbObjectIdArray m_layerIds;
  // The same ids, so that neither an add nor a removal walks the list.
  std::unordered_set<OdDbObjectId> m_listed;
};
typedef OdSmartPtr<OdLyLayerGroup> OdLyLayerGroupPtr;

// The "Xref" node and, below it, one filter per external-reference block
// (named after the block); made by the root, never kept.
class OdLyXrefFilter : public OdLyLayerFilter {
 public:
  ODRX_DECLARE_MEMBERS(OdLyXrefFilter);

  // The external-reference block; null for the node.
  OdDbObjectId xrefBlockId() const { return m_blockId; }
  OdResult generateNested() override;

  bool dynamicallyGenerated() const override { return true; }
  bool allowNested() const override { return false; }
  bool allowRename() const override { return false; }
  bool allowDelete() const override { return false; }

 private:
  friend class OdLyFilterTreeAccess;
  OdDbDatabase* m_database = nullptr;
  OdDbObjectId m_blockId;
};

class OdLyLayerFilterManager : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdLyLayerFilterManager);

  // A new copy of the drawing's tree (the root regenerated) and, in it,
  // the current filter (the root when none is kept or the kept one is
  // gone). eNoDatabase, or the failure of reading the drawing.
  virtual OdResult getFilters(OdLyLayerFilterPtr& root, OdLyLayerFilterPtr& current);
  // Keeps the root's tree (its generated filters left out) and the current
  // filter in the drawing; nothing is written when they are as kept.
  // eNullObjectPointer for a null root, eInvalidInput for a root that is
  // not one of this drawing's, or the failure of writing.
  virtual OdResult setFilters(const OdLyLayerFilterPtr& root, const OdLyLayerFilterPtr& current);

  OdDbDatabase* database() const { return m_database; }

 private:
  friend OdSmartPtr<OdLyLayerFilterManager> odlyGetLayerFilterManager(OdDbDatabase* database);
  OdDbDatabase* m_database = nullptr;
};
typedef OdSmartPtr<OdLyLayerFilterManager> OdLyLayerFilterManagerPtr;

// The drawing's filter manager; null for a null database.
OdLyLayerFilterManagerPtr odlyGetLayerFilterManager(OdDbDatabase* database);
