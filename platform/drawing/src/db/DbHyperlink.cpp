// Hyperlinks of drawing objects, kept in their extended data under "PE_URL".
#include <drawing/DbDatabase.h>
#include <drawing/DbEntity.h>
#include <drawing/DbHyperlink.h>
#include <drawing/OdError.h>
#include <drawing/RxObjectImpl.h>

#include <cwchar>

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

// The links of the application's group: an address (1000), then, within
// braces, the description and sub-location (the first two 1000 texts) and
// the flags (the first 1071, also where a writer nests it in braces of its
// own). Items of other kinds, and texts in nested braces, are passed over.
void readLinks(const resbuf* group, OdDbHyperlinkCollection& links, bool oneOnly) {
  const resbuf* item = group ? group->rbnext : nullptr;
  while (item) {
    if (item->restype != 1000) {
      item = item->rbnext;
      continue;
    }
    links.addTail(textOf(item), OdString(), OdString());
    OdDbHyperlink* link = links.item(links.count() - 1);
    item = item->rbnext;
    if (item && isBrace(item, L"{")) {
      int depth = 1;
      int texts = 0;
      bool flagsRead = false;
      for (item = item->rbnext; item && depth > 0; item = item->rbnext) {
        if (isBrace(item, L"{")) {
          ++depth;
        } else if (isBrace(item, L"}")) {
          --depth;
        } else if (depth == 1 && item->restype == 1000) {
          if (texts == 0)
            link->setDescription(textOf(item));
          else if (texts == 1)
            link->setSubLocation(textOf(item));
          ++texts;
        } else if (!flagsRead && item->restype == 1071) {
          link->setFlags(item->resval.rlong);
          flagsRead = true;
        }
      }
    }
    if (oneOnly)
      return;
  }
}

resbuf* textItem(int code, const OdString& text) {
  resbuf* item = odutNewRb(code);
  item->resval.rstring = odutNewString(text.c_str());
  return item;
}

// The application's group for the links; the name alone (which removes the
// group) for none.
resbuf* linkGroup(const OdDbHyperlinkCollection* links) {
  resbuf* head = textItem(1001, kApplication);
  resbuf** tail = &head->rbnext;
  auto append = [&tail](resbuf* item) {
    *tail = item;
    tail = &item->rbnext;
  };
  for (int i = 0; links && i < links->count(); ++i) {
    const OdDbHyperlink* link = links->item(i);
    append(textItem(1000, link->name()));
    append(textItem(1002, L"{"));
    append(textItem(1000, link->description()));
    append(textItem(1000, link->subLocation()));
    resbuf* flags = odutNewRb(1071);
    flags->resval.rlong = link->flags();
    append(flags);
    append(textItem(1002, L"}"));
  }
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
      readLinks(group, *collection, oneOnly);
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
    resbuf* group = linkGroup(collection);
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
