/*
 * Stores a dictionary's default entry in both file formats, and finds, makes and names plot style
 * entries. A plot style name is a placeholder object held in one dictionary, itself an entry of
 * the named objects dictionary. Lookups read objects straight from their stubs, while additions
 * open the owning dictionary for write and close it again before returning.
 */
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbFiler.h>
#include <drawing/DbPlaceHolder.h>

#include "DbStub.h"
#include "ObjectAccess.h"

ODDB_DEFINE_MEMBERS(OdDbPlaceHolder, OdDbObject, "ACDBPLACEHOLDER")
ODDB_DEFINE_MEMBERS(OdDbDictionaryWithDefault, OdDbDictionary, "ACDBDICTIONARYWDFLT")

OdDbObjectId OdDbDictionaryWithDefault::defaultId() const {
  assertReadEnabled();
  return m_defaultId;
}

void OdDbDictionaryWithDefault::setDefaultId(const OdDbObjectId& id) {
  assertWriteEnabled();
  m_defaultId = id;
}

OdResult OdDbDictionaryWithDefault::dwgInFields(OdDbDwgFiler* filer) {
  OdDbDictionary::dwgInFields(filer);
  // Read right after the base class's data, the same place dwgOutFields() writes it; changing one
  // order without the other misreads the rest of the record.
  m_defaultId = filer->rdHardPointerId();
  return filer->filerStatus();
}

void OdDbDictionaryWithDefault::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbDictionary::dwgOutFields(filer);
  filer->wrHardPointerId(m_defaultId);
}

OdResult OdDbDictionaryWithDefault::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbDictionary::dxfInFields(filer);
  if (status != eOk)
    return status;
  // Without the marker the default id keeps its present value.
  if (!filer->atSubclassData(L"AcDbDictionaryWithDefault"))
    return filer->filerStatus();
  // Groups other than 340 are passed over.
  while (!filer->atEndOfClassData()) {
    if (filer->nextItem() == 340)
      m_defaultId = filer->rdObjectId();
  }
  return filer->filerStatus();
}

void OdDbDictionaryWithDefault::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbDictionary::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbDictionaryWithDefault");
  filer->wrObjectId(340, m_defaultId);
}

namespace {

constexpr const wchar_t* kPlotStyleDictionary = L"ACAD_PLOTSTYLENAME";

// Null for a null id, for an object not in memory and for an erased one, so callers need a single
// test.
const OdDbObject* liveObject(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  return stub && stub->object && !stub->object->isErased() ? stub->object : nullptr;
}

OdDbObjectId entryOf(const OdDbObjectId& dictionaryId, const OdString& name) {
  const OdDbObject* dictionary = liveObject(dictionaryId);
  if (!dictionary || !dictionary->isKindOf(OdDbDictionary::desc()))
    return OdDbObjectId();
  // The dictionary was taken from its stub and not opened, so this guard must live until getAt()
  // has returned.
  OdDbInternalRead reading(dictionary);
  return static_cast<const OdDbDictionary*>(dictionary)->getAt(name);
}

// The entry of the name in the dictionary (open for write), made when missing.
OdDbObjectId madeEntry(const OdDbObjectId& dictionaryId, const OdString& name, OdDbObject* (*make)()) {
  OdDbDictionary* dictionary = nullptr;
  if (oddbOpenObject(dictionary, dictionaryId, OdDb::kForWrite) != eOk)
    return OdDbObjectId();
  OdDbObjectId id = dictionary->getAt(name);
  if (id.isNull()) {
    // Made only when the name is missing, so an existing entry is never replaced. Once setAt()
    // succeeds the dictionary holds the object and it is just closed; after a failure it still
    // belongs to this function and is deleted.
    OdDbObject* object = make();
    if (dictionary->setAt(name, object, id) == eOk)
      object->close();
    else
      delete object;
  }
  // Must be closed here, since oddbPlotStyleNameId() opens the same dictionary for write again.
  dictionary->close();
  return id;
}

}  // namespace

OdDbObjectId oddbPlotStyleNameId(OdDbDatabase* database, const OdString& name, bool create) {
  if (!database || name.isEmpty())
    return OdDbObjectId();
  const OdDbObjectId named = database->getNamedObjectsDictionaryId();
  OdDbObjectId styles = entryOf(named, kPlotStyleDictionary);
  // A null styles id gives a null result here, so the first lookup needs no check of its own.
  OdDbObjectId found = entryOf(styles, name);
  if (!found.isNull() || !create)
    return found;
  // The order matters: the dictionary needs an id before "Normal" can go into it, and "Normal"
  // needs one before it can be the default.
  if (styles.isNull()) {
    styles = madeEntry(named, kPlotStyleDictionary,
                       [] { return static_cast<OdDbObject*>(new OdDbDictionaryWithDefault); });
    if (styles.isNull())
      return OdDbObjectId();
    // Every drawing's dictionary of plot styles holds "Normal", its default.
    const OdDbObjectId normal =
        madeEntry(styles, L"Normal", [] { return static_cast<OdDbObject*>(new OdDbPlaceHolder); });
    OdDbDictionaryWithDefault* dictionary = nullptr;
    if (oddbOpenObject(dictionary, styles, OdDb::kForWrite) == eOk) {
      dictionary->setDefaultId(normal);
      dictionary->close();
    }
  }
  // When the name asked for is "Normal" and the dictionary was just made, this finds the entry
  // added above and returns its id.
  return madeEntry(styles, name, [] { return static_cast<OdDbObject*>(new OdDbPlaceHolder); });
}

OdString oddbPlotStyleNameOf(const OdDbObjectId& placeholderId) {
  const OdDbObject* placeholder = liveObject(placeholderId);
  if (!placeholder)
    return OdString();
  const OdDbObject* dictionary = liveObject(placeholder->ownerId());
  if (!dictionary || !dictionary->isKindOf(OdDbDictionary::desc()))
    return OdString();
  OdDbInternalRead reading(dictionary);
  return static_cast<const OdDbDictionary*>(dictionary)->nameAt(placeholderId);
}

OdDbObjectId OdDbDatabase::getPlotStyleNameDictionaryId(bool createIfNotFound) {
  OdDbObjectId styles = entryOf(getNamedObjectsDictionaryId(), kPlotStyleDictionary);
  // Asking for "Normal" creates the dictionary along with its default, so both ways of creating it
  // give the same content. The second lookup then fetches the dictionary's own id.
  if (styles.isNull() && createIfNotFound && !oddbPlotStyleNameId(this, L"Normal", true).isNull())
    styles = entryOf(getNamedObjectsDictionaryId(), kPlotStyleDictionary);
  return styles;
}
