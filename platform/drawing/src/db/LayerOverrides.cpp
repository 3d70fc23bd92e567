/*
 * Keeps per-viewport overrides of a layer's properties as resbuf chains in xrecords under the
 * layer's extension dictionary, one xrecord per property. Each call turns the property into its
 * key, group text and value code, then parses the whole chain into a list of entries. Reads search
 * that list; changes edit it and hand it back, and the xrecord is then rewritten as a whole or,
 * when the list is empty, erased. No state is held between calls, so every query parses the chain
 * again.
 */
#include "LayerOverrides.h"

#include <drawing/DbAdsName.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbXrecord.h>
#include <drawing/ResBuf.h>

#include "DbStub.h"
#include "ObjectAccess.h"

#include <vector>

namespace oddb {
namespace {

struct KindNames {
  const wchar_t* key;    // the xrecord's name in the extension dictionary
  const wchar_t* group;  // the opening text of each viewport's group
  // Group code of the value, which also decides its type: 343 and 340 carry an object id, the
  // other codes a number in rlong.
  int valueCode;
};

KindNames namesOf(LayerOverride kind) {
  switch (kind) {
    case LayerOverride::kColor: return {L"ADSK_XREC_LAYER_COLOR_OVR", L"{ADSK_LYR_COLOR_OVERRIDE", 420};
    case LayerOverride::kLinetype: return {L"ADSK_XREC_LAYER_LINETYPE_OVR", L"{ADSK_LYR_LINETYPE_OVERRIDE", 343};
    case LayerOverride::kLineweight: return {L"ADSK_XREC_LAYER_LINEWT_OVR", L"{ADSK_LYR_LINEWT_OVERRIDE", 91};
    case LayerOverride::kTransparency: return {L"ADSK_XREC_LAYER_ALPHA_OVR", L"{ADSK_LYR_ALPHA_OVERRIDE", 440};
    // kPlotStyle has no case of its own and is served here.
    default: return {L"ADSK_XREC_LAYER_PLOTSTYLE_OVR", L"{ADSK_LYR_PLOTSTYLE_OVERRIDE", 340};
  }
}

constexpr int kViewportCode = 335;
constexpr int kBookNameCode = 430;

struct Entry {
  OdDbObjectId viewportId;
  LayerOverrideValue value;
};

OdDbObjectId overrideRecordId(const resbuf* item) {
  OdDbObjectId id;
  oddbGetObjectId(id, item->resval.rlname);
  return id;
}

// Walks the chain once, gathering fields into one entry that is stored when its group closes. For
// lineweight, 102 "{ADSK_LYR_LINEWT_OVERRIDE", 335 V, 91 30, 102 "}" gives one entry with viewport
// V and number 30. A null chain gives an empty list.
std::vector<Entry> parse(const resbuf* chain, const KindNames& names) {
  std::vector<Entry> entries;
  Entry entry;
  bool inGroup = false;
  for (const resbuf* item = chain; item; item = item->rbnext) {
    switch (item->restype) {
      case 102:
        if (item->resval.rstring && OdString(item->resval.rstring) == L"}") {
          // A group without a viewport is dropped, and so is one whose closing "}" never comes,
          // because entries are stored only here.
          if (inGroup && !entry.viewportId.isNull())
            entries.push_back(entry);
          inGroup = false;
        } else {
          inGroup = true;
          // Starts from a blank entry so that no viewport, value or book name carries over from
          // the group before.
          entry = Entry();
        }
        break;
      case kViewportCode: entry.viewportId = overrideRecordId(item); break;
      case kBookNameCode: entry.value.text = item->resval.rstring ? item->resval.rstring : L""; break;
      default:
        if (item->restype == names.valueCode && (names.valueCode == 343 || names.valueCode == 340))
          entry.value.id = overrideRecordId(item);
        else if (item->restype == names.valueCode)
          entry.value.number = item->resval.rlong;
        break;
    }
  }
  return entries;
}

// The chain of the entries; null for none.
resbuf* build(const std::vector<Entry>& entries, const KindNames& names) {
  resbuf* head = nullptr;
  // tail points at the link to fill next: head at first, then the rbnext of the newest item. Items
  // thus stay in order and the first needs no special case.
  resbuf** tail = &head;
  const auto append = [&](int code) {
    *tail = odutNewRb(code);
    resbuf* item = *tail;
    tail = &item->rbnext;
    return item;
  };
  for (const Entry& entry : entries) {
    append(102)->resval.rstring = odutNewString(names.group);
    oddbGetAdsName(append(kViewportCode)->resval.rlname, entry.viewportId);
    resbuf* value = append(names.valueCode);
    if (names.valueCode == 343 || names.valueCode == 340)
      oddbGetAdsName(value->resval.rlname, entry.value.id);
    else
      value->resval.rlong = entry.value.number;
    if (!entry.value.text.isEmpty())
      append(kBookNameCode)->resval.rstring = odutNewString(entry.value.text.c_str());
    append(102)->resval.rstring = odutNewString(L"}");
  }
  return head;
}

// Gives null for a null stub, a stub without an object and an erased object alike, so callers have
// one test to make.
const OdDbObject* unerasedObject(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  return stub && stub->object && !stub->object->isErased() ? stub->object : nullptr;
}

// The xrecord of the kind, read without opening; null when there is none.
std::vector<Entry> readEntries(const OdDbLayerTableRecord* layer, const KindNames& names) {
  const OdDbObject* dictionary = unerasedObject(layer->extensionDictionary());
  if (!dictionary || !dictionary->isKindOf(OdDbDictionary::desc()))
    return {};
  OdDbObjectId xrecordId;
  {
    OdDbInternalRead reading(dictionary);
    xrecordId = static_cast<const OdDbDictionary*>(dictionary)->getAt(names.key);
  }
  const OdDbObject* xrecord = unerasedObject(xrecordId);
  if (!xrecord || !xrecord->isKindOf(OdDbXrecord::desc()))
    return {};
  OdDbInternalRead reading(xrecord);
  resbuf* chain = static_cast<const OdDbXrecord*>(xrecord)->rbChain();
  std::vector<Entry> entries = parse(chain, names);
  // rbChain hands over a chain that must be released here; the entries hold ids, numbers and
  // strings, not resbufs.
  odutRelRb(chain);
  return entries;
}

// Replaces the xrecord's entries; an empty list erases the xrecord.
OdResult writeEntries(OdDbLayerTableRecord* layer, const KindNames& names, const std::vector<Entry>& entries) {
  // Both checks come before any change, so a refused call leaves the layer as it was.
  if (!layer->isWriteEnabled())
    return eNotOpenForWrite;
  if (!layer->isDBRO())
    return eNoDatabase;
  OdDbObjectId dictionaryId = layer->extensionDictionary();
  if (!unerasedObject(dictionaryId)) {
    // With nothing to store, no extension dictionary is made just to stay empty.
    if (entries.empty())
      return eOk;
    const OdResult made = layer->createExtensionDictionary();
    if (made != eOk)
      return made;
    dictionaryId = layer->extensionDictionary();
  }
  OdDbDictionary* dictionary = nullptr;
  OdResult status = oddbOpenObject(dictionary, dictionaryId, OdDb::kForWrite);
  if (status != eOk)
    return status;
  OdDbObjectId xrecordId = dictionary->getAt(names.key);
  if (entries.empty()) {
    dictionary->close();
    if (xrecordId.isNull())
      return eOk;
    OdDbObject* xrecord = nullptr;
    status = oddbOpenObject(xrecord, xrecordId, OdDb::kForWrite);
    if (status != eOk)
      return status;
    xrecord->erase();
    xrecord->close();
    return eOk;
  }
  // The chain belongs to this function: both branches below release it after setFromRbChain, also
  // when a step before that failed.
  resbuf* chain = build(entries, names);
  OdDbXrecord* xrecord = nullptr;
  if (xrecordId.isNull()) {
    OdDbXrecordPtr made = OdDbXrecord::createObject();
    // The new xrecord enters the dictionary first and is filled only if that succeeded.
    status = dictionary->setAt(names.key, made.get(), xrecordId);
    dictionary->close();
    if (status == eOk)
      status = made->setFromRbChain(chain);
    odutRelRb(chain);
    return status;
  }
  dictionary->close();
  status = oddbOpenObject(xrecord, xrecordId, OdDb::kForWrite);
  if (status == eOk) {
    status = xrecord->setFromRbChain(chain);
    xrecord->close();
  }
  odutRelRb(chain);
  return status;
}

}  // namespace

bool readLayerOverride(const OdDbLayerTableRecord* layer, LayerOverride kind, const OdDbObjectId& viewportId,
                       LayerOverrideValue& value) {
  if (viewportId.isNull())
    return false;
  // Should a viewport occur twice in the chain, the first entry wins.
  for (const Entry& entry : readEntries(layer, namesOf(kind))) {
    if (entry.viewportId == viewportId) {
      value = entry.value;
      return true;
    }
  }
  return false;
}

OdResult writeLayerOverride(OdDbLayerTableRecord* layer, LayerOverride kind, const OdDbObjectId& viewportId,
                            const LayerOverrideValue& value) {
  const KindNames names = namesOf(kind);
  std::vector<Entry> entries = readEntries(layer, names);
  bool replaced = false;
  // There is no early exit, so duplicate entries of the viewport all get the new value and a later
  // read agrees with whichever it meets.
  for (Entry& entry : entries) {
    if (entry.viewportId == viewportId) {
      entry.value = value;
      replaced = true;
    }
  }
  if (!replaced)
    entries.push_back(Entry{viewportId, value});
  return writeEntries(layer, names, entries);
}

OdResult removeLayerOverride(OdDbLayerTableRecord* layer, LayerOverride kind, const OdDbObjectId& viewportId) {
  const KindNames names = namesOf(kind);
  std::vector<Entry> entries = readEntries(layer, names);
  const size_t before = entries.size();
  std::vector<Entry> kept;
  for (const Entry& entry : entries) {
    // A null viewportId keeps nothing, which empties the list and makes writeEntries erase the
    // xrecord.
    if (!viewportId.isNull() && entry.viewportId != viewportId)
      kept.push_back(entry);
  }
  // Equal sizes mean nothing matched, so the layer is not touched and need not be open for write.
  // With entries for A and B, removing C keeps 2 of 2 and returns here; removing A keeps 1 and
  // writes.
  if (kept.size() == before)
    return eOk;
  return writeEntries(layer, names, kept);
}

bool hasLayerOverride(const OdDbLayerTableRecord* layer, const OdDbObjectId& viewportId) {
  for (LayerOverride kind : kAllLayerOverrides) {
    for (const Entry& entry : readEntries(layer, namesOf(kind))) {
      // With a null viewportId the first entry found under any property is enough.
      if (viewportId.isNull() || entry.viewportId == viewportId)
        return true;
    }
  }
  return false;
}

}  // namespace oddb
