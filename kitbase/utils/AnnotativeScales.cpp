// Annotative flags, annotation scales of drawings and objects, and the
// record of attribute definitions placed lately.
#include <kitbase/utils/AnnotativeScales.h>

#include <kitbase/utils/SystemVariables.h>

#include <win32/DebugOutput.h>
#include <drawing/DbAnnotativeObjectPE.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbScale.h>

#include <cwchar>

namespace {

const OdChar kScalesCollection[] = L"ACDB_ANNOTATIONSCALES";
constexpr unsigned kMostScaleEntries = 15000;

// Null both for a null object and for one whose class has no annotative extension, so callers need
// only one test.
OdDbAnnotativeObjectPEPtr annotativeOf(const OdDbObject* object) {
  return object ? OdDbAnnotativeObjectPE::cast(object) : OdDbAnnotativeObjectPEPtr();
}

OdDbObjectContextInterfacePtr contextsOf(const OdDbObject* object) {
  return object ? OdDbObjectContextInterface::cast(object) : OdDbObjectContextInterfacePtr();
}

OdDbObjectContextCollectionPtr scaleCollection(OdDbDatabase* db) {
  OdDbObjectContextManagerPtr manager = oddbObjectContextManager(db);
  return manager.isNull() ? OdDbObjectContextCollectionPtr() : manager->contextCollection(kScalesCollection);
}

// Hands a scale to the caller, who deletes it; null for another context.
OdDbAnnotationScale* handOver(OdDbObjectContextPtr context) {
  if (context.isNull() || !context->isKindOf(OdDbAnnotationScale::desc()))
    return nullptr;
  return static_cast<OdDbAnnotationScale*>(context.detach());
}

}  // namespace

namespace jwutads {

// The target is written only when its flag differs from the source's. If either object has no
// annotative extension, nothing happens.
void copyAnnotative(OdDbObject* source, OdDbObject* target) {
  OdDbAnnotativeObjectPEPtr from = annotativeOf(source);
  OdDbAnnotativeObjectPEPtr to = annotativeOf(target);
  if (from.isNull() || to.isNull())
    return;
  const bool annotative = from->annotative(source);
  if (annotative != to->annotative(target))
    to->setAnnotative(target, annotative);
}

bool getObjectAnnotative(OdDbObject* object) {
  OdDbAnnotativeObjectPEPtr extension = annotativeOf(object);
  return !extension.isNull() && extension->annotative(object);
}

// False also when the object cannot be opened, so false alone does not prove that it is not
// annotative.
bool getObjectIdAnnotative(const OdDbObjectId& id) {
  OdDbObject* object = nullptr;
  if (oddbOpenObject(object, id, OdDb::kForRead) != eOk)
    return false;
  const bool annotative = getObjectAnnotative(object);
  object->close();
  return annotative;
}

// Null when the drawing has no scale collection or no annotation scale comes back for the name.
// Otherwise the caller owns the scale and must delete it, as getObjectAnnotataiveScaleList does
// for each entry.
OdDbAnnotationScale* getAnnotataiveScale(const OdDbDatabase* db, const wchar_t* name) {
  OdDbObjectContextCollectionPtr collection = scaleCollection(const_cast<OdDbDatabase*>(db));
  if (collection.isNull() || !name)
    return nullptr;
  return handOver(collection->getContext(name));
}

// The list is cleared first and filled only after the last check that can fail, so a false result
// always comes with an empty list. True can also mean an empty list, when no entry qualified.
bool getDatabaseScaleList(OdDbDatabase* db, OdArray<ScaleObj>& list) {
  list.clear();
  if (!db)
    return false;
  short hideXrefScales = 0;
  getVar(L"HIDEXREFSCALES", hideXrefScales, true);

  OdDbDictionary* scaleList = nullptr;
  if (oddbOpenObject(scaleList, db->getScaleListDictionaryId(true), OdDb::kForRead) != eOk)
    return false;
  // Exactly 15000 entries are still read; from 15001 on the list stays empty and only the debug
  // output tells why.
  if (scaleList->numEntries() > kMostScaleEntries) {
    wchar_t message[96];
    std::swprintf(message, 96, L"\nAnnoScale num:%d>15000.\nDo not update!\n", static_cast<int>(scaleList->numEntries()));
    OutputDebugStringW(message);
    scaleList->close();
    return false;
  }
  OdDbDictionaryIteratorPtr it = scaleList->newIterator(OdRx::kDictCollated);
  OdDbAnnotationScalePtr current = oddbGetCANNOSCALE(db);
  if (it.isNull() || current.isNull()) {
    scaleList->close();
    return false;
  }
  const OdDbObjectId currentEntry = current->entryId();
  for (; !it->done(); it->next()) {
    OdDbObject* object = nullptr;
    if (it->getObject(object, OdDb::kForRead) != eOk)
      continue;
    // An entry of another class is the drawing's fault, not the caller's.
    if (object->isKindOf(OdDbScale::desc())) {
      const auto* scale = static_cast<const OdDbScale*>(object);
      const OdString name = scale->scaleName();
      // With HIDEXREFSCALES other than 0, a name containing "_XREF" is listed only if it is the
      // drawing's current scale: "1:50_XREF" is left out unless current, while "1:50" stays.
      // Temporary scales are dropped by the next test, even the current one.
      const bool listed = hideXrefScales == 0 || it->objectId() == currentEntry || name.find(L"_XREF") < 0;
      if (!scale->isTemporaryScale() && listed)
        list.append(ScaleObj{name, scale->scale(), it->objectId()});
    }
    // Stands outside the class test because entries of another class were opened too and must be
    // closed as well.
    object->close();
  }
  scaleList->close();
  return true;
}

// Appends without clearing, unlike getDatabaseScaleList, so a caller who wants only this object's
// scales passes an empty list. Candidates come from the drawing's filtered list: a temporary or
// hidden scale is missing even if the object has it. If that list cannot be read it is empty, and
// nothing is added.
void getObjectAnnotataiveScaleList(const OdDbObject* object, OdArray<ScaleObj>& list) {
  OdDbObjectContextInterfacePtr contexts = contextsOf(object);
  if (!object || !object->database() || contexts.isNull())
    return;
  OdArray<ScaleObj> scales;
  getDatabaseScaleList(object->database(), scales);
  for (const ScaleObj& entry : scales) {
    OdDbAnnotationScale* scale = getAnnotataiveScale(object->database(), entry.name.c_str());
    if (scale && contexts->hasContext(object, *scale))
      list.append(entry);
    delete scale;
  }
}

// Tries three sources in turn: the drawing's current scale if the object has it, the object's
// default scale, then the first scale in the drawing's collection that the object has. With 1:100
// current and an object that has only 1:20 and 1:50, the default being 1:50, the result is 1:50.
// The caller deletes it; null means that none was found.
OdDbAnnotationScale* getObjectCurrentAnnotataiveScale(const OdDbObject* object) {
  OdDbObjectContextInterfacePtr contexts = contextsOf(object);
  // A null object gives null contexts, so this order of tests also keeps object->database() from
  // being reached through a null pointer.
  if (contexts.isNull() || !object->database())
    return nullptr;
  OdDbObjectContextCollectionPtr collection = scaleCollection(object->database());
  if (collection.isNull())
    return nullptr;
  OdDbObjectContextPtr result;
  OdDbAnnotationScalePtr current = oddbGetCANNOSCALE(object->database());
  if (!current.isNull() && contexts->hasContext(object, *current))
    result = current;
  if (result.isNull() && contexts->isKindOf(OdDbObjectContextPE::desc())) {
    OdDbAnnotationScale* byDefault = getObjectDefAnnotataiveScale(object);
    // Attaching takes over the scale that getObjectDefAnnotataiveScale handed out, so it is not
    // deleted separately here.
    if (byDefault)
      result = OdDbObjectContextPtr(byDefault, kOdRxObjAttach);
  }
  if (result.isNull()) {
    for (OdDbObjectContextCollectionIteratorPtr it = collection->newIterator(); !it->done(); it->next()) {
      OdDbObjectContextPtr context = it->getContext();
      if (!context.isNull() && contexts->hasContext(object, *context)) {
        result = context;
        break;
      }
    }
  }
  return handOver(result);
}

// getDefaultContextData is called on the OdDbObjectContextPE class, so the kind is checked before
// the static_cast; an object with another context interface has no default scale here.
OdDbAnnotationScale* getObjectDefAnnotataiveScale(const OdDbObject* object) {
  OdDbObjectContextInterfacePtr contexts = contextsOf(object);
  if (contexts.isNull() || !contexts->isKindOf(OdDbObjectContextPE::desc()))
    return nullptr;
  auto* extension = static_cast<OdDbObjectContextPE*>(contexts.get());
  OdDbObjectContextDataPtr data = extension->getDefaultContextData(object, kScalesCollection);
  if (data.isNull())
    return nullptr;
  return handOver(data->context());
}

double getObjectCurrentScale(const OdDbObject* object) {
  OdDbAnnotationScale* current = getObjectCurrentAnnotataiveScale(object);
  OdDbAnnotationScale* byDefault = getObjectDefAnnotataiveScale(object);
  double result = 1.0;
  if (current && byDefault) {
    double currentValue = 1.0, defaultValue = 1.0;
    current->getScale(currentValue);
    byDefault->getScale(defaultValue);
    if (currentValue != 0.0)
      result = defaultValue / currentValue;
  }
  delete current;
  delete byDefault;
  return result;
}

// All callers share this one record, made at the first call. It stays owned here, so the pointer
// must not be deleted.
CAttdefLastEnt* getAttdefLastEnt() {
  static CAttdefLastEnt record;
  return &record;
}

}  // namespace jwutads
