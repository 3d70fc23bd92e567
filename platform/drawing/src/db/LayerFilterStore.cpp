// The layer filter tree as the drawing keeps it (see drawing/LyLayerFilter.h).
#include <drawing/DbAdsName.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbXrecord.h>
#include <drawing/ResBuf.h>
#include <drawing/RxObjectImpl.h>

#include "DbStub.h"
#include "LayerFilterTree.h"
#include "ObjectAccess.h"

#include <map>
#include <vector>

namespace oddb {
namespace {

constexpr const wchar_t* kFiltersKey = L"ZARN_LAYERFILTERS";
constexpr const wchar_t* kCurrentKey = L"CURRENT";
constexpr OdInt16 kPropertyKind = 1;
constexpr OdInt16 kGroupKind = 2;
// The deepest a kept filter is read nested (the root's children at 0).
constexpr int kDeepestNesting = 256;

// One kept filter, its parent by index (-1: a child of the root).
struct KeptFilter {
  OdInt16 kind = kPropertyKind;
  OdString name;
  int parent = -1;
  OdString expression;
  OdDbObjectIdArray layerIds;

  bool operator==(const KeptFilter& other) const {
    return kind == other.kind && name == other.name && parent == other.parent && expression == other.expression &&
           layerIds == other.layerIds;
  }
};

struct KeptTree {
  std::vector<KeptFilter> filters;
  OdString currentName;
  int current = -1;  // the kept filter that is current, if one is

  bool operator==(const KeptTree& other) const {
    return filters == other.filters && currentName == other.currentName && current == other.current;
  }
};

const OdDbObject* liveFilterObject(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  return stub && stub->object && !stub->object->isErased() ? stub->object : nullptr;
}

// A group holds layers alone: a member that is erased or no layer of the
// drawing (a damaged file, or one another program wrote by hand) is none.
bool isLiveLayer(const OdDbObjectId& id) {
  const OdDbObject* object = liveFilterObject(id);
  return object && object->isKindOf(OdDbLayerTableRecord::desc());
}

OdDbObjectId filterEntryOf(const OdDbObjectId& dictionaryId, const wchar_t* name) {
  const OdDbObject* dictionary = liveFilterObject(dictionaryId);
  if (!dictionary || !dictionary->isKindOf(OdDbDictionary::desc()))
    return OdDbObjectId();
  OdDbInternalRead reading(dictionary);
  return static_cast<const OdDbDictionary*>(dictionary)->getAt(name);
}

OdDbObjectId filtersDictionaryOf(OdDbDatabase* database) {
  const OdDbObject* table = liveFilterObject(database->getLayerTableId());
  return table ? filterEntryOf(table->extensionDictionary(), kFiltersKey) : OdDbObjectId();
}

OdDbObjectId filterRecordId(const resbuf* item) {
  OdDbObjectId id;
  oddbGetObjectId(id, item->resval.rlname);
  return id;
}

OdString textOf(const resbuf* item) {
  return item->resval.rstring ? OdString(item->resval.rstring) : OdString();
}

// The chain of a live xrecord; null for anything else.
resbuf* chainOf(const OdDbObjectId& id) {
  const OdDbObject* object = liveFilterObject(id);
  if (!object || !object->isKindOf(OdDbXrecord::desc()))
    return nullptr;
  OdDbInternalRead reading(object);
  return static_cast<const OdDbXrecord*>(object)->rbChain();
}

// The kept tree; ids gets the xrecord of each kept filter, and stale
// whether a kept group still names an erased layer or something else.
KeptTree readKept(OdDbDatabase* database, std::vector<OdDbObjectId>* ids = nullptr, bool* stale = nullptr) {
  KeptTree tree;
  const OdDbObject* dictionary = liveFilterObject(filtersDictionaryOf(database));
  if (!dictionary || !dictionary->isKindOf(OdDbDictionary::desc()))
    return tree;
  std::vector<std::pair<OdString, OdDbObjectId>> entries;
  {
    OdDbInternalRead reading(dictionary);
    for (OdDbDictionaryIteratorPtr it =
             static_cast<const OdDbDictionary*>(dictionary)->newIterator(OdRx::kDictCollated);
         !it->done(); it->next())
      entries.emplace_back(it->name(), it->objectId());
  }
  // Read in the dictionary's order; a parent may come after its children
  // there (a program that keeps entries sorted by name puts FILTER10
  // before FILTER2), so parents are found once every entry is read.
  std::vector<KeptFilter> read;
  std::vector<OdDbObjectId> readIds;
  std::vector<OdDbObjectId> parentIds;
  std::map<OdDbObjectId, int> indexOf;
  OdDbObjectId currentId;
  for (const auto& [key, id] : entries) {
    resbuf* chain = chainOf(id);
    if (key == kCurrentKey) {
      for (const resbuf* item = chain; item; item = item->rbnext) {
        if (item->restype == 1)
          tree.currentName = textOf(item);
        else if (item->restype == 330)
          currentId = filterRecordId(item);
      }
      odutRelRb(chain);
      continue;
    }
    KeptFilter entry;
    OdDbObjectId parentId;
    bool known = false;
    for (const resbuf* item = chain; item; item = item->rbnext) {
      switch (item->restype) {
        case 70:
          entry.kind = item->resval.rint;
          known = entry.kind == kPropertyKind || entry.kind == kGroupKind;
          break;
        case 1: entry.name = textOf(item); break;
        case 300: entry.expression = textOf(item); break;
        case 330: parentId = filterRecordId(item); break;
        case 331: {
          const OdDbObjectId layerId = filterRecordId(item);
          if (isLiveLayer(layerId))
            entry.layerIds.append(layerId);
          else if (stale)
            *stale = true;
          break;
        }
        default: break;
      }
    }
    odutRelRb(chain);
    if (!known || entry.name.isEmpty())
      continue;
    indexOf[id] = static_cast<int>(read.size());
    read.push_back(entry);
    readIds.push_back(id);
    parentIds.push_back(parentId);
  }
  // Each entry's parent by its place among those read; a parent that is
  // no kept filter, or a chain of parents that comes back to itself (a
  // damaged file), leaves the filter at the root.
  const size_t count = read.size();
  std::vector<int> parentOf(count, -1);
  for (size_t i = 0; i < count; ++i) {
    const auto parent = indexOf.find(parentIds[i]);
    if (parent != indexOf.end() && parent->second != static_cast<int>(i))
      parentOf[i] = parent->second;
  }
  // Parents before their children, otherwise in the dictionary's order.
  std::vector<int> order;
  std::vector<char> placed(count, 0);  // 0 not yet, 1 on the chain walked now, 2 placed
  for (size_t i = 0; i < count; ++i) {
    std::vector<int> chain;
    int at = static_cast<int>(i);
    while (at >= 0 && placed[static_cast<size_t>(at)] == 0) {
      placed[static_cast<size_t>(at)] = 1;
      chain.push_back(at);
      at = parentOf[static_cast<size_t>(at)];
    }
    if (at >= 0 && placed[static_cast<size_t>(at)] == 1)
      parentOf[static_cast<size_t>(chain.back())] = -1;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      placed[static_cast<size_t>(*it)] = 2;
      order.push_back(*it);
    }
  }
  // Nested deeper than anyone nests by hand (a damaged file): the filter
  // joins its parent's parent, so that no walk of the tree runs out of
  // stack and no filter is lost.
  std::vector<int> depth(count, 0);
  for (const int index : order) {
    int& parent = parentOf[static_cast<size_t>(index)];
    if (parent >= 0 && depth[static_cast<size_t>(parent)] >= kDeepestNesting)
      parent = parentOf[static_cast<size_t>(parent)];
    depth[static_cast<size_t>(index)] = parent >= 0 ? depth[static_cast<size_t>(parent)] + 1 : 0;
  }
  std::vector<int> placeOf(count, -1);
  for (size_t place = 0; place < order.size(); ++place)
    placeOf[static_cast<size_t>(order[place])] = static_cast<int>(place);
  for (const int index : order) {
    KeptFilter entry = read[static_cast<size_t>(index)];
    const int parent = parentOf[static_cast<size_t>(index)];
    entry.parent = parent >= 0 ? placeOf[static_cast<size_t>(parent)] : -1;
    tree.filters.push_back(entry);
    if (ids)
      ids->push_back(readIds[static_cast<size_t>(index)]);
  }
  const auto current = indexOf.find(currentId);
  tree.current = current == indexOf.end() ? -1 : placeOf[static_cast<size_t>(current->second)];
  return tree;
}

void collect(const OdLyLayerFilter* filter, int parent, const OdLyLayerFilter* current, KeptTree& tree) {
  for (const OdLyLayerFilterPtr& nested : filter->getNestedFilters()) {
    if (nested->dynamicallyGenerated())
      continue;
    KeptFilter entry;
    entry.kind = nested->isIdFilter() ? kGroupKind : kPropertyKind;
    entry.name = nested->name();
    entry.parent = parent;
    if (const auto* group = dynamic_cast<const OdLyLayerGroup*>(nested.get())) {
      // A layer erased while the group was held goes: the drawing keeps no
      // pointer to an object its file will not hold.
      for (const OdDbObjectId& layerId : group->layerIds())
        if (isLiveLayer(layerId))
          entry.layerIds.append(layerId);
    } else {
      entry.expression = nested->filterExpression();
    }
    const int index = static_cast<int>(tree.filters.size());
    if (nested.get() == current)
      tree.current = index;
    tree.filters.push_back(entry);
    collect(nested.get(), index, current, tree);
  }
}

const OdLyLayerFilter* findGenerated(const OdLyLayerFilter* filter, const OdString& name) {
  for (const OdLyLayerFilterPtr& nested : filter->getNestedFilters()) {
    if (nested->dynamicallyGenerated() && nested->name() == name)
      return nested.get();
    if (const OdLyLayerFilter* found = findGenerated(nested.get(), name))
      return found;
  }
  return nullptr;
}

resbuf* appendItem(resbuf**& tail, int code) {
  *tail = odutNewRb(code);
  resbuf* item = *tail;
  tail = &item->rbnext;
  return item;
}

resbuf* chainFor(const KeptFilter& entry, const OdDbObjectId& parentId) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  appendItem(tail, 70)->resval.rint = entry.kind;
  appendItem(tail, 1)->resval.rstring = odutNewString(entry.name.c_str());
  if (!parentId.isNull())
    oddbGetAdsName(appendItem(tail, 330)->resval.rlname, parentId);
  if (entry.kind == kGroupKind) {
    for (const OdDbObjectId& layerId : entry.layerIds)
      oddbGetAdsName(appendItem(tail, 331)->resval.rlname, layerId);
  } else {
    appendItem(tail, 300)->resval.rstring = odutNewString(entry.expression.c_str());
  }
  return head;
}

OdResult addXrecord(OdDbDictionary* dictionary, const OdString& key, resbuf* chain, OdDbObjectId& id) {
  OdDbXrecordPtr xrecord = OdDbXrecord::createObject();
  OdResult status = dictionary->setAt(key, xrecord.get(), id);
  if (status == eOk)
    status = xrecord->setFromRbChain(chain);
  odutRelRb(chain);
  return status;
}

// The dictionary "ZARN_LAYERFILTERS", made when missing, opened for write.
OdResult openFiltersDictionary(OdDbDatabase* database, OdDbDictionary*& filters) {
  filters = nullptr;
  OdDbObjectId filtersId = filtersDictionaryOf(database);
  if (filtersId.isNull()) {
    OdDbLayerTable* table = nullptr;
    OdResult status = database->getLayerTable(table, OdDb::kForWrite);
    if (status != eOk)
      return status;
    if (!liveFilterObject(table->extensionDictionary()))
      status = table->createExtensionDictionary();
    const OdDbObjectId extensionId = table->extensionDictionary();
    table->close();
    if (status != eOk)
      return status;
    OdDbDictionary* extension = nullptr;
    status = oddbOpenObject(extension, extensionId, OdDb::kForWrite);
    if (status != eOk)
      return status;
    OdDbDictionaryPtr made = OdDbDictionary::createObject();
    status = extension->setAt(kFiltersKey, made.get(), filtersId);
    extension->close();
    if (status != eOk)
      return status;
  }
  return oddbOpenObject(filters, filtersId, OdDb::kForWrite);
}

}  // namespace

OdResult readLayerFilters(OdDbDatabase* database, OdLyLayerFilterPtr& root, OdLyLayerFilterPtr& current) {
  root.release();
  current.release();
  if (!database)
    return eNoDatabase;
  if (!liveFilterObject(database->getLayerTableId()))
    return eMissingSymbolTable;
  const KeptTree kept = readKept(database);
  OdLyLayerFilterPtr made(new OdRxObjectImpl<OdLyRootFilter>(database), kOdRxObjAttach);
  std::vector<OdLyLayerFilterPtr> filters;
  for (const KeptFilter& entry : kept.filters) {
    OdLyLayerFilterPtr filter;
    if (entry.kind == kGroupKind) {
      OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
      for (const OdDbObjectId& layerId : entry.layerIds)
        group->addLayerId(layerId);
      filter = group.get();
    } else {
      filter = OdLyLayerFilter::createObject();
      filter->setFilterExpression(entry.expression);
    }
    filter->setName(entry.name);
    OdLyLayerFilter* parent = entry.parent >= 0 ? filters[static_cast<size_t>(entry.parent)].get() : made.get();
    if (parent->addNested(filter.get()) != eOk)
      made->addNested(filter.get());
    filters.push_back(filter);
  }
  made->generateNested();
  root = made;
  if (kept.current >= 0) {
    current = filters[static_cast<size_t>(kept.current)];
  } else if (const OdLyLayerFilter* generated = findGenerated(made.get(), kept.currentName)) {
    current = const_cast<OdLyLayerFilter*>(generated);
  } else {
    current = made;
  }
  return eOk;
}

OdResult writeLayerFilters(OdDbDatabase* database, const OdLyLayerFilter* root, const OdLyLayerFilter* current) {
  KeptTree wanted;
  collect(root, -1, current, wanted);
  wanted.currentName = current ? current->name() : root->name();
  std::vector<OdDbObjectId> oldIds;
  bool stale = false;
  const KeptTree kept = readKept(database, &oldIds, &stale);
  if (kept == wanted && !stale)
    return eOk;
  const bool nothingKept = filtersDictionaryOf(database).isNull();
  if (nothingKept && wanted.filters.empty() && wanted.currentName == root->name())
    return eOk;

  OdDbDictionary* filters = nullptr;
  OdResult status = openFiltersDictionary(database, filters);
  if (status != eOk)
    return status;
  // The old entries go; the tree is written anew, parents first.
  std::vector<OdDbObjectId> entries;
  for (OdDbDictionaryIteratorPtr it = filters->newIterator(OdRx::kDictCollated); !it->done(); it->next())
    entries.push_back(it->objectId());
  for (const OdDbObjectId& id : entries) {
    OdDbObject* entry = nullptr;
    if (oddbOpenObject(entry, id, OdDb::kForWrite) == eOk) {
      entry->erase();
      entry->close();
    }
  }
  std::vector<OdDbObjectId> newIds;
  for (size_t i = 0; i < wanted.filters.size() && status == eOk; ++i) {
    const KeptFilter& entry = wanted.filters[i];
    const OdDbObjectId parentId = entry.parent >= 0 ? newIds[static_cast<size_t>(entry.parent)] : OdDbObjectId();
    OdDbObjectId id;
    OdString key;
    key.format(L"FILTER%u", static_cast<unsigned>(i + 1));
    status = addXrecord(filters, key, chainFor(entry, parentId), id);
    newIds.push_back(id);
  }
  if (status == eOk) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    appendItem(tail, 1)->resval.rstring = odutNewString(wanted.currentName.c_str());
    if (wanted.current >= 0)
      oddbGetAdsName(appendItem(tail, 330)->resval.rlname, newIds[static_cast<size_t>(wanted.current)]);
    OdDbObjectId id;
    status = addXrecord(filters, kCurrentKey, head, id);
  }
  filters->close();
  return status;
}

}  // namespace oddb
