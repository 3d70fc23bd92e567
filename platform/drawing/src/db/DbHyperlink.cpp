// Hyperlinks of drawing objects, kept in their extended data under "PE_URL".
#include <drawing/DbDatabase.h>
#include <drawing/DbEntity.h>
#include <drawing/DbHyperlink.h>
#include <drawing/OdError.h>
#include <drawing/RxObjectImpl.h>

#include <cwchar>
#include <unordered_set>
#include <vector>

ODRX_CONS_DEFINE_MEMBERS(OdDbHyperlinkCollection, OdRxObject, RXIMPL_CONSTR)
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbEntityHyperlinkPE, OdRxObject)

OdString OdDbHyperlink::getDisplayString() const {
  if (!m_description.isEmpty())
    return m_description;
  return m_subLocation.isEmpty() ? m_name : m_name + L"#" + m_subLocation;
}

void OdDbHyperlinkCollection::addHead(const OdString& name, const OdString& description, const OdString& subLocation) {
  insertAt(0, name, description, subLocation);
}

void OdDbHyperlinkCollection::addTail(const OdString& name, const OdString& description, const OdString& subLocation) {
  m_links.emplace_back(name, description, subLocation);
}

void OdDbHyperlinkCollection::insertAt(int index, const OdString& name, const OdString& description,
                                       const OdString& subLocation) {
  const size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), m_links.size());
  m_links.insert(m_links.begin() + static_cast<std::ptrdiff_t>(at), OdDbHyperlink(name, description, subLocation));
}

void OdDbHyperlinkCollection::removeHead() {
  removeAt(0);
}

void OdDbHyperlinkCollection::removeTail() {
  removeAt(count() - 1);
}

void OdDbHyperlinkCollection::removeAt(int index) {
  if (index >= 0 && index < count())
    m_links.erase(m_links.begin() + index);
}

OdDbHyperlink* OdDbHyperlinkCollection::item(int index) const {
  return index >= 0 && index < count() ? &m_links[static_cast<size_t>(index)] : nullptr;
}

namespace {

const OdChar* const kApplication = L"PE_URL";

bool isBrace(const resbuf* item, const wchar_t* brace) {
  return item->restype == 1002 && item->resval.rstring && std::wcscmp(item->resval.rstring, brace) == 0;
}

OdString textOf(const resbuf* item) {
  return item->resval.rstring ? OdString(item->resval.rstring) : OdString();
}

// One link as its writer stored it: its items from the address (1000) to
// the next address, braces and items of other kinds (flags, reals other
// writers add) included, and what they read as.
struct StoredLink {
  OdDbHyperlink link;
  std::vector<resbuf*> items;
  bool taken = false;
};

// The application's group split into links; items before the first
// address go to `lead`. A link's description and sub-location are the
// first two 1000 texts within its braces, its flags the first 1071 there
// (also where a writer nests it in braces of its own); texts in nested
// braces are passed over. The items stay in the group's chain.
void splitLinks(resbuf* group, std::vector<resbuf*>& lead, std::vector<StoredLink>& links, bool oneOnly) {
  resbuf* item = group ? group->rbnext : nullptr;
  for (; item && item->restype != 1000; item = item->rbnext)
    lead.push_back(item);
  while (item) {
    if (oneOnly && !links.empty())
      return;
    links.emplace_back();
    StoredLink& stored = links.back();
    stored.link.setName(textOf(item));
    stored.items.push_back(item);
    item = item->rbnext;
    if (item && isBrace(item, L"{")) {
      stored.items.push_back(item);
      int depth = 1;
      int texts = 0;
      bool flagsRead = false;
      for (item = item->rbnext; item && depth > 0; item = item->rbnext) {
        stored.items.push_back(item);
        if (isBrace(item, L"{")) {
          ++depth;
        } else if (isBrace(item, L"}")) {
          --depth;
        } else if (depth == 1 && item->restype == 1000) {
          if (texts == 0)
            stored.link.setDescription(textOf(item));
          else if (texts == 1)
            stored.link.setSubLocation(textOf(item));
          ++texts;
        } else if (!flagsRead && item->restype == 1071) {
          stored.link.setFlags(item->resval.rlong);
          flagsRead = true;
        }
      }
    }
    for (; item && item->restype != 1000; item = item->rbnext)
      stored.items.push_back(item);
  }
}

bool sameLink(const OdDbHyperlink& a, const OdDbHyperlink& b) {
  return a.name() == b.name() && a.description() == b.description() && a.subLocation() == b.subLocation() &&
         a.flags() == b.flags();
}

resbuf* textItem(int code, const OdString& text) {
  resbuf* item = odutNewRb(code);
  item->resval.rstring = odutNewString(text.c_str());
  return item;
}

resbuf* flagsItem(OdInt32 flags) {
  resbuf* item = odutNewRb(1071);
  item->resval.rlong = flags;
  return item;
}

void setText(resbuf* item, const OdString& text) {
  if (textOf(item) == text)
    return;
  odutDelString(item->resval.rstring);
  item->resval.rstring = odutNewString(text.c_str());
}

// A link in this library's own form.
std::vector<resbuf*> ownForm(const OdDbHyperlink& link) {
  return {textItem(1000, link.name()),        textItem(1002, L"{"),     textItem(1000, link.description()),
          textItem(1000, link.subLocation()), flagsItem(link.flags()), textItem(1002, L"}")};
}

// A stored link changed in place: its texts and flags take the link's
// values, and what the writer gave beside them (its braces or none, nested
// braces, other items) stays. A text or flags the form lacks is added only
// when it holds something.
void patchLink(std::vector<resbuf*>& items, const OdDbHyperlink& link) {
  setText(items[0], link.name());
  const bool hasBraces = items.size() > 1 && isBrace(items[1], L"{");
  if (!hasBraces) {
    if (link.description().isEmpty() && link.subLocation().isEmpty() && link.flags() == 0)
      return;
    std::vector<resbuf*> added = {textItem(1002, L"{"), textItem(1000, link.description())};
    if (!link.subLocation().isEmpty())
      added.push_back(textItem(1000, link.subLocation()));
    if (link.flags() != 0)
      added.push_back(flagsItem(link.flags()));
    added.push_back(textItem(1002, L"}"));
    items.insert(items.begin() + 1, added.begin(), added.end());
    return;
  }
  int depth = 1;
  size_t close = items.size();
  long text[2] = {-1, -1};
  long flags = -1;
  int texts = 0;
  for (size_t i = 2; i < items.size() && depth > 0; ++i) {
    if (isBrace(items[i], L"{")) {
      ++depth;
    } else if (isBrace(items[i], L"}")) {
      if (--depth == 0)
        close = i;
    } else if (depth == 1 && items[i]->restype == 1000) {
      if (texts < 2)
        text[texts] = static_cast<long>(i);
      ++texts;
    } else if (flags < 0 && items[i]->restype == 1071) {
      flags = static_cast<long>(i);
    }
  }
  // From the back, so that the places found before stay valid.
  if (flags >= 0)
    items[static_cast<size_t>(flags)]->resval.rlong = link.flags();
  else if (link.flags() != 0)
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(close), flagsItem(link.flags()));
  if (text[1] >= 0)
    setText(items[static_cast<size_t>(text[1])], link.subLocation());
  if (text[0] >= 0) {
    setText(items[static_cast<size_t>(text[0])], link.description());
    if (text[1] < 0 && !link.subLocation().isEmpty())
      items.insert(items.begin() + text[0] + 1, textItem(1000, link.subLocation()));
  } else if (!link.description().isEmpty() || !link.subLocation().isEmpty()) {
    std::vector<resbuf*> added = {textItem(1000, link.description())};
    if (!link.subLocation().isEmpty())
      added.push_back(textItem(1000, link.subLocation()));
    items.insert(items.begin() + 2, added.begin(), added.end());
  }
}

// The application's group for the links; the name alone (which removes the
// group) for none. A link the object holds already is written as its writer
// stored it; a link changed in place (the one at its place whose values
// differ) keeps its writer's form; a link added takes this library's.
// Takes the items of `stored` that it uses out of their chain.
resbuf* linkGroup(const OdDbHyperlinkCollection* links, resbuf* stored) {
  std::vector<resbuf*> lead;
  std::vector<StoredLink> old;
  splitLinks(stored, lead, old, false);
  const int count = links ? links->count() : 0;
  std::vector<int> source(static_cast<size_t>(count), -1);
  for (int i = 0; i < count; ++i) {
    const OdDbHyperlink& link = *links->item(i);
    if (i < static_cast<int>(old.size()) && sameLink(old[static_cast<size_t>(i)].link, link)) {
      source[static_cast<size_t>(i)] = i;
      old[static_cast<size_t>(i)].taken = true;
    }
  }
  for (int i = 0; i < count; ++i) {
    if (source[static_cast<size_t>(i)] >= 0)
      continue;
    for (size_t j = 0; j < old.size(); ++j) {
      if (!old[j].taken && sameLink(old[j].link, *links->item(i))) {
        source[static_cast<size_t>(i)] = static_cast<int>(j);
        old[j].taken = true;
        break;
      }
    }
  }
  std::vector<resbuf*> items;
  if (count > 0)
    items = lead;
  for (int i = 0; i < count; ++i) {
    const OdDbHyperlink& link = *links->item(i);
    std::vector<resbuf*> linkItems;
    if (source[static_cast<size_t>(i)] >= 0) {
      linkItems = old[static_cast<size_t>(source[static_cast<size_t>(i)])].items;
    } else if (i < static_cast<int>(old.size()) && !old[static_cast<size_t>(i)].taken) {
      old[static_cast<size_t>(i)].taken = true;
      linkItems = old[static_cast<size_t>(i)].items;
      patchLink(linkItems, link);
    } else {
      linkItems = ownForm(link);
    }
    items.insert(items.end(), linkItems.begin(), linkItems.end());
  }
  // The stored items not used are freed; the chain is made anew.
  const std::unordered_set<resbuf*> used(items.begin(), items.end());
  resbuf* item = stored ? stored->rbnext : nullptr;
  if (stored)
    stored->rbnext = nullptr;
  while (item) {
    resbuf* next = item->rbnext;
    item->rbnext = nullptr;
    if (!used.count(item))
      odutRelRb(item);
    item = next;
  }
  resbuf* head = textItem(1001, kApplication);
  resbuf* tail = head;
  for (resbuf* each : items) {
    tail->rbnext = each;
    tail = each;
  }
  tail->rbnext = nullptr;
  return head;
}

class EntityHyperlinkPE : public OdDbEntityHyperlinkPE {
 public:
  OdResult getHyperlinkCollection(const OdDbObject* object, OdDbHyperlinkCollectionPtr& collection, bool oneOnly,
                                  bool) override {
    if (!object)
      return eNullObjectPointer;
    try {
      resbuf* group = object->xData(kApplication);
      collection = OdDbHyperlinkCollection::createObject();
      std::vector<resbuf*> lead;
      std::vector<StoredLink> stored;
      splitLinks(group, lead, stored, oneOnly);
      for (const StoredLink& each : stored) {
        collection->addTail(each.link.name(), each.link.description(), each.link.subLocation());
        collection->item(collection->count() - 1)->setFlags(each.link.flags());
      }
      odutRelRb(group);
    } catch (const OdError& error) {
      return error.code();
    }
    return eOk;
  }

  OdResult setHyperlinkCollection(OdDbObject* object, const OdDbHyperlinkCollection* collection) override {
    if (!object)
      return eNullObjectPointer;
    if (!object->isWriteEnabled() && object->isDBRO())
      return eNotOpenForWrite;
    const bool hasLinks = collection && collection->count() > 0;
    // Without links, an object that never had any is left untouched.
    if (!hasLinks && !hasHyperlink(object, true))
      return eOk;
    // Registered for a removal too: links read from a file whose
    // application table lacks the name go like any others.
    if (OdDbDatabase* database = object->database())
      database->newRegApp(kApplication);
    resbuf* stored = object->xData(kApplication);
    resbuf* group = linkGroup(collection, stored);
    odutRelRb(stored);
    OdResult status = eOk;
    try {
      status = object->setXData(group);
    } catch (const OdError& error) {
      status = error.code();
    }
    odutRelRb(group);
    return status;
  }

  int getHyperlinkCount(const OdDbObject* object, bool ignoreBlockDefinition) override {
    OdDbHyperlinkCollectionPtr links;
    if (getHyperlinkCollection(object, links, false, ignoreBlockDefinition) != eOk)
      return 0;
    return links->count();
  }

  bool hasHyperlink(const OdDbObject* object, bool ignoreBlockDefinition) override {
    OdDbHyperlinkCollectionPtr links;
    return getHyperlinkCollection(object, links, true, ignoreBlockDefinition) == eOk && links->count() > 0;
  }
};

}  // namespace

// Called once the entity class is registered: every entity answers for
// the extension from then on.
void oddbRegisterHyperlinkClasses() {
  OdDbHyperlinkCollection::rxInit();
  OdDbEntityHyperlinkPE::rxInit();
  OdDbEntity::desc()->addX(OdDbEntityHyperlinkPE::desc(),
                           OdRxObjectImpl<EntityHyperlinkPE>::createObject().get());
}
