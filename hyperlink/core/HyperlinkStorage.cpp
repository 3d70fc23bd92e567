/*
 * Reads, sets and removes the links of drawing objects, given their ids. Writing and replacing
 * share setFirstHyperlinks, which opens an object for write, fetches its link collection, changes
 * that in memory and hands the whole collection back to the extension; removal follows the same
 * path. An object that fails, by a status or by an OdError, does not stop the loop over the
 * others. Locked layers, and failed writes when setting links, are noted during the loop and
 * reported once after it.
 */
#include "HyperlinkStorage.h"

#include "HyperlinkTexts.h"

#include <host/CommandLine.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbEntity.h>
#include <drawing/DbHyperlink.h>
#include <drawing/OdError.h>

namespace hyperlinks {
namespace {

OdDbEntityHyperlinkPEPtr hyperlinkExtension(const OdDbObject* object) {
  return OdDbEntityHyperlinkPE::cast(object->queryX(OdDbEntityHyperlinkPE::desc()));
}

// The object's hyperlinks with the extension that keeps them; null when it
// has no extension or its links cannot be read.
OdDbHyperlinkCollectionPtr hyperlinksOf(const OdDbObject* object, OdDbEntityHyperlinkPEPtr& extension,
                                        bool oneOnly) {
  // The extension goes back to the caller as well, because a changed collection has to be stored
  // through it with setHyperlinkCollection.
  extension = hyperlinkExtension(object);
  OdDbHyperlinkCollectionPtr collection;
  // A reader that looks at item 0 alone passes oneOnly as true. Code that stores the collection
  // again asks for all links, since what it hands back stands for the whole set.
  if (extension.isNull() || extension->getHyperlinkCollection(object, collection, oneOnly, true) != eOk)
    return OdDbHyperlinkCollectionPtr();
  return collection;
}

void printLockedLayer() {
  kvutPrintf(L"%s", hyperlinkText(789, L"图层已锁定。解锁此图层以进行编辑。\n").GetString());
}

// Opens for write; notes an object on a locked layer.
OdDbObjectPtr openForWrite(const OdDbObjectId& id, bool& onLockedLayer, OdResult* opened = nullptr) {
  OdDbObjectPtr object;
  const OdResult result = id.openObject(object, OdDb::kForWrite);
  // The flag is set here but not cleared, so one variable can gather the state over a whole loop
  // of objects.
  if (result == eOnLockedLayer) onLockedLayer = true;
  if (opened) *opened = result;
  return result == eOk ? object : OdDbObjectPtr();
}

// Said once per call, so that a link that is not stored (an object whose
// extended data has no room left for it) is never taken for stored.
void printNotWritten(int objects) {
  kvutPrintf(hyperlinkText(788, L"\n无法将超链接写入 %i 个对象。"), objects);
}

}  // namespace

bool readFirstHyperlink(const OdDbObjectId& id, HyperlinkData& link) {
  try {
    OdDbObjectPtr object;
    if (id.openObject(object, OdDb::kForRead) != eOk) return false;
    OdDbEntityHyperlinkPEPtr extension;
    OdDbHyperlinkCollectionPtr collection = hyperlinksOf(object.get(), extension, true);
    if (collection.isNull() || collection->count() < 1) return false;
    const OdDbHyperlink* first = collection->item(0);
    // The record is filled field by field, so an exception midway leaves it partly filled: its
    // content counts only when the result is true. The field spare is not touched.
    link.name = first->name().c_str();
    link.description = first->description().c_str();
    link.subLocation = first->subLocation().c_str();
    link.flags = first->flags();
    link.nestedLevel = first->getNestedLevel();
    link.isOutermost = first->isOutermostContainer() ? 1 : 0;
    link.displayString = first->getDisplayString().c_str();
    return true;
  } catch (const OdError&) {
    return false;
  }
}

namespace {

// Sets the first link of each object, after taking its last one away when
// asked, in one write per object.
bool setFirstHyperlinks(const OdDbObjectIdArray& ids, const HyperlinkData& link, const KeptLinkFields& kept,
                        bool removeLast) {
  bool written = false;
  bool onLockedLayer = false;
  int notWritten = 0;
  for (const OdDbObjectId& id : ids) {
    OdResult opened = eOk;
    try {
      OdDbObjectPtr object = openForWrite(id, onLockedLayer, &opened);
      if (object.isNull()) {
        // Erased objects and those on locked layers are passed over (the
        // latter with their own message).
        if (opened != eWasErased && opened != eOnLockedLayer) ++notWritten;
        continue;
      }
      OdDbEntityHyperlinkPEPtr extension;
      OdDbHyperlinkCollectionPtr collection = hyperlinksOf(object.get(), extension, false);
      if (collection.isNull()) continue;
      // With links A, B and C, C goes here and A is overwritten below, which leaves the new link
      // and B. A single link is taken away and added anew by the next step.
      if (removeLast && collection->count() > 0) collection->removeTail();
      // An object without links has nothing to keep, so it gets all fields of the record whatever
      // `kept` says. This also makes sure that item(0) exists below.
      if (collection->count() == 0)
        collection->addTail(OdString(link.name), OdString(link.description), OdString(link.subLocation));
      OdDbHyperlink* first = collection->item(0);
      if (!kept.name) first->setName(OdString(link.name));
      if (!kept.description) first->setDescription(OdString(link.description));
      if (!kept.subLocation) first->setSubLocation(OdString(link.subLocation));
      first->setFlags(link.flags);
      // Up to here only the collection in memory has changed; this call is the one that stores it.
      if (extension->setHyperlinkCollection(object.get(), collection.get()) == eOk)
        written = true;
      else
        ++notWritten;
    } catch (const OdError&) {
      ++notWritten;
    }
  }
  if (onLockedLayer) printLockedLayer();
  if (notWritten > 0) printNotWritten(notWritten);
  return written;
}

}  // namespace

bool writeHyperlinks(const OdDbObjectIdArray& ids, const HyperlinkData& link, const KeptLinkFields& kept) {
  return setFirstHyperlinks(ids, link, kept, false);
}

bool replaceHyperlinks(const OdDbObjectIdArray& ids, const HyperlinkData& link) {
  return setFirstHyperlinks(ids, link, KeptLinkFields(), true);
}

int removeHyperlinks(const OdDbObjectIdArray& ids, bool eraseAreas) {
  int removed = 0;
  bool onLockedLayer = false;
  for (const OdDbObjectId& id : ids) {
    try {
      OdDbObjectPtr object = openForWrite(id, onLockedLayer);
      if (object.isNull()) continue;
      OdDbEntityHyperlinkPEPtr extension;
      OdDbHyperlinkCollectionPtr collection = hyperlinksOf(object.get(), extension, false);
      if (collection.isNull()) continue;
      if (collection->count() > 0) {
        collection->removeTail();
        extension->setHyperlinkCollection(object.get(), collection.get());
        ++removed;
      }
      // An object whose collection is empty comes here too, so an area's rectangle can go even
      // when its link is already gone. The layer name is compared without regard to case.
      if (eraseAreas) {
        OdDbEntity* entity = OdDbEntity::cast(object.get()).get();
        if (entity && entity->layer().iCompare(L"URLLAYER") == 0) object->erase();
      }
    } catch (const OdError&) {
    }
  }
  if (onLockedLayer) printLockedLayer();
  return removed;
}

int anyHasHyperlink(const OdDbObjectIdArray& ids) {
  for (const OdDbObjectId& id : ids) {
    try {
      OdDbObjectPtr object;
      // An object that cannot be opened is passed over like one without a link; the first hit ends
      // the search.
      if (id.openObject(object, OdDb::kForRead) != eOk) continue;
      OdDbEntityHyperlinkPEPtr extension = hyperlinkExtension(object.get());
      if (!extension.isNull() && extension->hasHyperlink(object.get(), true)) return 1;
    } catch (const OdError&) {
    }
  }
  return -1;
}

int selectObjects(OdDbObjectIdArray& ids, const wchar_t* mode) {
  AdsName set = {0, 0};
  const int status = kvedSSGet(mode, nullptr, nullptr, nullptr, set);
  if (status != RTNORM) return status;
  long length = 0;
  kvedSSLength(set, &length);
  for (long i = 0; i < length; ++i) {
    AdsName entity = {0, 0};
    OdDbObjectId id;
    // An entry that yields no object id is left out, so ids may grow by fewer than length.
    if (kvedSSName(set, i, entity) == RTNORM && oddbGetObjectId(id, entity) == eOk) ids.append(id);
  }
  kvedSSFree(set);
  // The result goes by the length of the host's set, not by what was appended, so a caller that
  // needs objects also tests ids for being empty.
  return length > 0 ? RTNORM : RTERROR;
}

}  // namespace hyperlinks
