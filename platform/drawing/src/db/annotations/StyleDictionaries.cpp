// The drawing's dictionaries of multiline styles and materials.
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>

namespace {

// Finds a dictionary by name in the drawing's named objects dictionary and, on request, adds an
// empty one. Null comes back when that outer dictionary does not open, or when the entry is absent
// and not created or added.
OdDbObjectId namedDictionary(OdDbDatabase* database, const wchar_t* name, bool create) {
  OdDbDictionaryPtr named = database->getNamedObjectsDictionaryId().openObject(OdDb::kForRead);
  if (named.isNull())
    return OdDbObjectId();
  OdDbObjectId id = named->getAt(name);
  if (!id.isNull() || !create)
    return id;
  // Write access is taken just for adding; a plain lookup needs read.
  named->upgradeOpen();
  OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
  if (named->setAt(name, dictionary, id) != eOk)
    return OdDbObjectId();
  return id;
}

}  // namespace

OdDbObjectId OdDbDatabase::getMLStyleDictionaryId(bool createIfNotFound) {
  return namedDictionary(this, L"ACAD_MLINESTYLE", createIfNotFound);
}

OdDbObjectId OdDbDatabase::getMaterialDictionaryId(bool createIfNotFound) {
  return namedDictionary(this, L"ACAD_MATERIAL", createIfNotFound);
}
