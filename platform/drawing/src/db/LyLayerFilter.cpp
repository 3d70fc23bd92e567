/*
 * Builds and edits the tree of layer filters of a drawing. A parent holds its nested filters by
 * smart pointer and each of them points back with m_parent, so every edit here changes both sides
 * together. Filters that answer dynamicallyGenerated() are thrown away and made anew by
 * generateNested(): the root makes the used-layers filter and, if the drawing has external
 * references, an xref node, which in turn makes one filter per referenced block. The manager
 * passes whole trees to the functions that read and write them.
 */
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/LyLayerFilter.h>
#include <drawing/RxObjectImpl.h>

#include "DbStub.h"
#include "LayerFilterTree.h"
#include "ObjectAccess.h"

#include <algorithm>

ODRX_CONS_DEFINE_MEMBERS(OdLyLayerFilter, OdRxObject, RXIMPL_CONSTR)
ODRX_CONS_DEFINE_MEMBERS(OdLyLayerGroup, OdLyLayerFilter, RXIMPL_CONSTR)
ODRX_CONS_DEFINE_MEMBERS(OdLyXrefFilter, OdLyLayerFilter, RXIMPL_CONSTR)
ODRX_NO_CONS_DEFINE_MEMBERS(OdLyLayerFilterManager, OdRxObject)

namespace {

constexpr const wchar_t* kRootName = L"All";
constexpr const wchar_t* kUsedLayersName = L"All Used Layers";
constexpr const wchar_t* kXrefNodeName = L"Xref";

// "All Used Layers": the layers that carry entities.
class UsedLayersFilter : public OdLyLayerFilter {
 public:
  UsedLayersFilter() {
    // Not setName(), which would refuse here because allowRename() answers false.
    setOwnName(kUsedLayersName);
    OdLyLayerFilter::setFilterExpression(L"USED==\"TRUE\"");
  }
  // Lets dropGeneratedNested() find this filter when the root generates again.
  bool dynamicallyGenerated() const override { return true; }
  bool allowNested() const override { return false; }
  bool allowRename() const override { return false; }
  bool allowDelete() const override { return false; }
};

// The walk starts at the filter itself, so a filter counts as its own ancestor and addNested()
// also refuses to nest one in itself.
bool isAncestorOf(const OdLyLayerFilter* candidate, const OdLyLayerFilter* filter) {
  for (const OdLyLayerFilter* up = filter; up; up = up->parent()) {
    if (up == candidate)
      return true;
  }
  return false;
}

}  // namespace

// ---- filters ----

OdLyLayerFilter::~OdLyLayerFilter() {
  // Nested filters may outlive their parent through other smart pointers; they must not keep a
  // pointer to it.
  for (const OdLyLayerFilterPtr& nested : m_nested)
    nested->m_parent = nullptr;
}

OdResult OdLyLayerFilter::setName(const OdString& name) {
  if (name.isEmpty() || !allowRename())
    return eInvalidInput;
  m_name = name;
  return eOk;
}

// A filter must be taken from its old parent before it is added to a new one. The ancestor test
// keeps the tree free of cycles: with B nested in a parentless A, adding A to B is refused because
// the walk up from B meets A.
OdResult OdLyLayerFilter::addNested(OdLyLayerFilter* filter) {
  if (!filter || filter->m_parent || isAncestorOf(filter, this) || !allowNested())
    return eInvalidInput;
  // Groups go below the root or below groups only.
  if (filter->isIdFilter() && !isIdFilter() && !dynamic_cast<OdLyRootFilter*>(this))
    return eInvalidInput;
  m_nested.append(OdLyLayerFilterPtr(filter));
  filter->m_parent = this;
  return eOk;
}

OdResult OdLyLayerFilter::removeNested(OdLyLayerFilter* filter) {
  for (unsigned i = 0; i < m_nested.length(); ++i) {
    if (m_nested[i].get() == filter) {
      // Done before removeAt(), which may let go of the last reference to the filter.
      filter->m_parent = nullptr;
      m_nested.removeAt(i);
      return eOk;
    }
  }
  return eKeyNotFound;
}

OdResult OdLyLayerFilter::generateNested() {
  return eOk;
}

OdResult OdLyLayerFilter::setFilterExpression(const OdString& expression) {
  m_expression = expression;
  return eOk;
}

void OdLyLayerFilter::dropGeneratedNested() {
  // Runs from the end, so that a removal does not move the filters still to be looked at. Those
  // not generated stay, in their order.
  for (unsigned i = m_nested.length(); i-- > 0;) {
    if (m_nested[i]->dynamicallyGenerated()) {
      m_nested[i]->m_parent = nullptr;
      m_nested.removeAt(i);
    }
  }
}

// Makes none of the checks of addNested(), so the filter must be a new one without a parent. An
// index past the end appends.
void OdLyFilterTreeAccess::insertGenerated(OdLyLayerFilter* parent, unsigned index, OdLyLayerFilter* filter) {
  index = std::min(index, parent->m_nested.length());
  parent->m_nested.insertAt(index, OdLyLayerFilterPtr(filter));
  filter->m_parent = parent;
}

// With a null block id the filter is the node that generates the others; with a block's id it
// stands for that one reference.
OdLyLayerFilterPtr OdLyFilterTreeAccess::newXrefFilter(OdDbDatabase* database, const OdDbObjectId& blockId,
                                                       const OdString& name) {
  OdSmartPtr<OdLyXrefFilter> filter = OdLyXrefFilter::createObject();
  filter->m_database = database;
  filter->m_blockId = blockId;
  filter->setOwnName(name);
  return OdLyLayerFilterPtr(filter.get());
}

std::vector<std::pair<OdString, OdDbObjectId>> OdLyFilterTreeAccess::xrefBlocks(OdDbDatabase* database) {
  std::vector<std::pair<OdString, OdDbObjectId>> blocks;
  const OdDbStub* table = database ? static_cast<const OdDbStub*>(database->getBlockTableId()) : nullptr;
  if (!table || !table->object)
    return blocks;
  OdDbObjectIdArray ids;
  {
    // The table is marked as read only while its ids are gathered; each block is then marked for
    // its own reading below.
    OdDbInternalRead reading(table->object);
    for (OdDbSymbolTableIteratorPtr it = static_cast<const OdDbSymbolTable*>(table->object)->newIterator();
         !it->done(); it->step())
      ids.append(it->getRecordId());
  }
  for (const OdDbObjectId& id : ids) {
    const OdDbStub* stub = id;
    if (!stub || !stub->object)
      continue;
    OdDbInternalRead reading(stub->object);
    const auto* block = static_cast<const OdDbBlockTableRecord*>(stub->object);
    if (block->isFromExternalReference())
      blocks.emplace_back(block->getName(), id);
  }
  // Ordered by name without regard to case, which is also the order of the generated filters.
  std::sort(blocks.begin(), blocks.end(),
            [](const auto& a, const auto& b) { return a.first.iCompare(b.first) < 0; });
  return blocks;
}

// ---- group filters ----

void OdLyLayerGroup::addLayerId(const OdDbObjectId& layerId) {
  // The set answers whether the layer is listed already, the array keeps the order of adding; both
  // must change together.
  if (!layerId.isNull() && m_listed.insert(layerId).second)
    m_layerIds.append(layerId);
}

void OdLyLayerGroup::removeLayerId(const OdDbObjectId& layerId) {
  if (!m_listed.erase(layerId))
    return;
  // Sought from the end: a list emptied from its end empties in linear time.
  for (OdDbObjectIdArray::size_type index = m_layerIds.size(); index-- > 0;)
    if (m_layerIds[index] == layerId) {
      m_layerIds.removeAt(index);
      return;
    }
}

// ---- xref filters ----

OdResult OdLyXrefFilter::generateNested() {
  // A filter of a single reference has nothing below it.
  if (!m_blockId.isNull())
    return eOk;
  dropGeneratedNested();
  unsigned index = 0;
  // Counting the index up from 0 keeps the sorted order and puts the generated filters before any
  // others.
  for (const auto& [name, blockId] : OdLyFilterTreeAccess::xrefBlocks(m_database)) {
    OdLyLayerFilterPtr filter = OdLyFilterTreeAccess::newXrefFilter(m_database, blockId, name);
    OdLyFilterTreeAccess::insertGenerated(this, index++, filter.get());
  }
  return eOk;
}

// ---- the root ----

OdLyRootFilter::OdLyRootFilter(OdDbDatabase* database) : m_database(database) {
  setOwnName(kRootName);
}

OdResult OdLyRootFilter::generateNested() {
  // Dropped first, or each further call would add the same filters again.
  dropGeneratedNested();
  OdLyLayerFilterPtr used(new OdRxObjectImpl<UsedLayersFilter>, kOdRxObjAttach);
  OdLyFilterTreeAccess::insertGenerated(this, 0, used.get());
  if (!OdLyFilterTreeAccess::xrefBlocks(m_database).empty()) {
    OdLyLayerFilterPtr node = OdLyFilterTreeAccess::newXrefFilter(m_database, OdDbObjectId(), kXrefNodeName);
    OdLyFilterTreeAccess::insertGenerated(this, 1, node.get());
    // The node was made anew just now and has no children yet, so they are generated with it.
    node->generateNested();
  }
  return eOk;
}

// ---- the manager ----

OdResult OdLyLayerFilterManager::getFilters(OdLyLayerFilterPtr& root, OdLyLayerFilterPtr& current) {
  return oddb::readLayerFilters(m_database, root, current);
}

// Only a root filter made for this same database is written. The current filter is passed on as
// given, even if null.
OdResult OdLyLayerFilterManager::setFilters(const OdLyLayerFilterPtr& root, const OdLyLayerFilterPtr& current) {
  if (root.isNull())
    return eNullObjectPointer;
  const auto* ownRoot = dynamic_cast<const OdLyRootFilter*>(root.get());
  if (!ownRoot || ownRoot->database() != m_database)
    return eInvalidInput;
  return oddb::writeLayerFilters(m_database, root.get(), current.get());
}

OdLyLayerFilterManagerPtr odlyGetLayerFilterManager(OdDbDatabase* database) {
  if (!database)
    return OdLyLayerFilterManagerPtr();
  OdLyLayerFilterManagerPtr manager = OdRxObjectImpl<OdLyLayerFilterManager>::createObject();
  manager->m_database = database;
  return manager;
}
