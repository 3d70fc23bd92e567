#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbField.h>
#include <drawing/DbFiler.h>

#include "ObjectLinks.h"

#include <algorithm>

ODDB_DEFINE_MEMBERS(OdDbField, OdDbObject, "FIELD")

namespace {

const wchar_t kFieldDictionaryName[] = L"ACAD_FIELD";
const wchar_t kUnevaluated[] = L"####";

// Child n's value for the expression "%<\_FldIdx n>%", "####" for any other.
OdString expressionValue(const OdString& expression, const OdDbObjectIdArray& children,
                         const OdDbFieldArray* given) {
  const OdString prefix(L"\\_FldIdx");
  OdString inner = expression;
  inner.trimLeft();
  if (inner.left(prefix.getLength()) != prefix) return kUnevaluated;
  OdString number = inner.mid(prefix.getLength());
  number.trimLeft();
  number.trimRight();
  if (number.isEmpty()) return kUnevaluated;
  int index = 0;
  for (int i = 0; i < number.getLength(); ++i) {
    const wchar_t digit = number.getAt(i);
    if (digit < L'0' || digit > L'9' || index > 100000) return kUnevaluated;
    index = index * 10 + (digit - L'0');
  }
  if (index >= static_cast<int>(children.size())) return kUnevaluated;
  // Children just handed over may still be open in their giver's hands.
  if (given && index < static_cast<int>(given->size())) return (*given)[index]->getFieldCode(OdDbField::kEvaluatedText);
  OdDbField* child = nullptr;
  if (oddbOpenObject(child, children[index], OdDb::kForRead) != eOk || !child) return kUnevaluated;
  const OdString value = child->getFieldCode(OdDbField::kEvaluatedText);
  child->close();
  return value;
}

}  // namespace

OdString OdDbField::getFieldCode(int flags) const {
  assertReadEnabled();
  return (flags & kEvaluatedText) ? m_value : m_code;
}

OdResult OdDbField::setFieldCode(const OdString& code, int flags, const OdDbFieldArray* children) {
  if (!isWriteEnabled()) return eNotOpenForWrite;
  if (children) {
    for (const OdDbField* child : *children) {
      if (!child) return eNullObjectPointer;
      if (child->isDBRO() && isDBRO() && child->database() != database()) return eWrongDatabase;
    }
  }
  assertWriteEnabled();
  m_code = code;
  m_codeFlags = flags;
  // Without new children, kPreserveFields keeps the ones there.
  if (children || !(flags & kPreserveFields)) m_children.clear();
  if (children) {
    for (OdDbField* child : *children) {
      // A child not yet in a drawing joins this field's.
      if (!child->isDBRO() && isDBRO()) database()->addOdDbObject(child, objectId());
      else if (child->isDBRO() && isDBRO() && child->isWriteEnabled()) child->setOwnerId(objectId());
      m_children.push_back(child->objectId());
    }
  }
  m_value = valueOf(children);
  return eOk;
}

int OdDbField::evaluationOption() const {
  assertReadEnabled();
  return m_evaluationOption;
}

OdResult OdDbField::setEvaluationOption(int option) {
  if (!isWriteEnabled()) return eNotOpenForWrite;
  assertWriteEnabled();
  m_evaluationOption = option;
  return eOk;
}

int OdDbField::childCount() const {
  assertReadEnabled();
  return static_cast<int>(m_children.size());
}

OdDbObjectId OdDbField::childId(int index) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_children.size())) return OdDbObjectId::kNull;
  return m_children[index];
}

OdResult OdDbField::evaluate() {
  if (!isWriteEnabled()) return eNotOpenForWrite;
  assertWriteEnabled();
  m_value = valueOf();
  return eOk;
}

OdString OdDbField::valueOf(const OdDbFieldArray* given) const {
  OdString value;
  int at = 0;
  const int length = m_code.getLength();
  while (at < length) {
    const int open = m_code.find(L"%<", at);
    if (open < 0) break;
    // Expressions nest; the matching close is the one that balances the opens.
    int depth = 0, close = -1;
    for (int i = open; i + 1 < length; ++i) {
      if (m_code.getAt(i) == L'%' && m_code.getAt(i + 1) == L'<') { ++depth; ++i; }
      else if (m_code.getAt(i) == L'>' && m_code.getAt(i + 1) == L'%') {
        if (--depth == 0) { close = i; break; }
        ++i;
      }
    }
    if (close < 0) break;
    value += m_code.mid(at, open - at);
    value += expressionValue(m_code.mid(open + 2, close - open - 2), m_children, given);
    at = close + 2;
  }
  value += m_code.mid(at);
  return value;
}

OdResult OdDbField::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_code = filer->rdString();
  m_value = filer->rdString();
  m_evaluationOption = filer->rdInt32();
  m_codeFlags = filer->rdInt32();
  m_children.clear();
  for (OdInt32 count = filer->rdInt32(); count > 0; --count) m_children.push_back(filer->rdHardOwnershipId());
  return filer->filerStatus();
}

void OdDbField::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrString(m_code);
  filer->wrString(m_value);
  filer->wrInt32(m_evaluationOption);
  filer->wrInt32(m_codeFlags);
  filer->wrInt32(static_cast<OdInt32>(m_children.size()));
  for (const OdDbObjectId& child : m_children) filer->wrHardOwnershipId(child);
}

OdResult OdDbField::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk) return status;
  if (!filer->atSubclassData(L"AcDbField")) return eBadDxfSequence;
  m_code.empty();
  m_value.empty();
  m_children.clear();
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 2: m_code = filer->rdString(); break;
      case 3: m_code += filer->rdString(); break;
      case 301: m_value = filer->rdString(); break;
      case 360: m_children.push_back(filer->rdObjectId()); break;
      case 91: m_evaluationOption = filer->rdInt32(); break;
      case 92: m_codeFlags = filer->rdInt32(); break;
      default: break;
    }
  }
  return filer->filerStatus();
}

void OdDbField::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbField");
  filer->wrString(1, L"_text");
  // Long codes go out in pieces: one 2 item, then 3 items.
  const int piece = 250;
  filer->wrString(2, m_code.left(piece));
  for (int at = piece; at < m_code.getLength(); at += piece) filer->wrString(3, m_code.mid(at, piece));
  filer->wrInt32(90, static_cast<OdInt32>(m_children.size()));
  for (const OdDbObjectId& child : m_children) filer->wrObjectId(360, child);
  filer->wrInt32(97, 0);
  filer->wrInt32(91, m_evaluationOption);
  filer->wrInt32(92, m_codeFlags);
  filer->wrString(301, m_value);
}

// ------------------------------------------------------------ an object's fields

OdDbObjectId OdDbObject::getFieldDictionary() const {
  const OdDbObjectId extension = extensionDictionary();
  if (!extension.isValid() || extension.isErased()) return OdDbObjectId::kNull;
  OdDbDictionary* dictionary = nullptr;
  if (oddbOpenObject(dictionary, extension, OdDb::kForRead) != eOk || !dictionary) return OdDbObjectId::kNull;
  OdDbObjectId fields;
  dictionary->getAt(kFieldDictionaryName, fields);
  dictionary->close();
  return fields.isValid() && !fields.isErased() ? fields : OdDbObjectId::kNull;
}

bool OdDbObject::hasFields() const {
  if (!isDBRO()) return !linksOrNone().looseFields.empty();
  const OdDbObjectId fieldsId = getFieldDictionary();
  if (fieldsId.isNull()) return false;
  OdDbDictionary* fields = nullptr;
  if (oddbOpenObject(fields, fieldsId, OdDb::kForRead) != eOk || !fields) return false;
  const bool any = fields->numEntries() > 0;
  fields->close();
  return any;
}

OdDbObjectId OdDbObject::getField(const OdString& name) const {
  if (!isDBRO()) {
    for (const OdDbLooseField& field : linksOrNone().looseFields)
      if (field.name.iCompare(name) == 0) return field.id;
    return OdDbObjectId::kNull;
  }
  const OdDbObjectId fieldsId = getFieldDictionary();
  if (fieldsId.isNull()) return OdDbObjectId::kNull;
  OdDbDictionary* fields = nullptr;
  if (oddbOpenObject(fields, fieldsId, OdDb::kForRead) != eOk || !fields) return OdDbObjectId::kNull;
  OdDbObjectId field;
  fields->getAt(name, field);
  fields->close();
  return field;
}

OdDbObjectPtr OdDbObject::getField(const OdString& name, OdDb::OpenMode mode) const {
  if (!isDBRO()) {
    for (const OdDbLooseField& field : linksOrNone().looseFields)
      if (field.name.iCompare(name) == 0) return field.id.isNull() ? field.object : field.id.openObject(mode);
    return OdDbObjectPtr();
  }
  const OdDbObjectId field = getField(name);
  if (field.isNull()) return OdDbObjectPtr();
  return field.openObject(mode);
}

OdResult OdDbObject::setField(const OdString& name, OdDbField* field, OdDbObjectId& fieldId) {
  fieldId.setNull();
  if (!field) return eNullObjectPointer;
  if (name.isEmpty()) return eInvalidKey;
  if (!isDBRO()) {
    // Kept in hand until the object goes; replaces one of the same name.
    std::vector<OdDbLooseField>& fields = links().looseFields;
    auto same = std::find_if(fields.begin(), fields.end(),
                             [&](const OdDbLooseField& field) { return field.name.iCompare(name) == 0; });
    OdDbLooseField entry{name, field->objectId(), field->isDBRO() ? OdDbObjectPtr() : OdDbObjectPtr(field)};
    if (same != fields.end()) *same = entry;
    else fields.push_back(entry);
    fieldId = field->objectId();
    return eOk;
  }
  if (!isWriteEnabled()) return eNotOpenForWrite;
  if (field->isDBRO() && field->database() != database()) return eWrongDatabase;
  if (extensionDictionary().isNull() || extensionDictionary().isErased()) {
    const OdResult made = createExtensionDictionary();
    if (made != eOk) return made;
  }
  OdDbDictionary* extension = nullptr;
  OdResult status = oddbOpenObject(extension, extensionDictionary(), OdDb::kForWrite);
  if (status != eOk) return status;
  OdDbObjectId fieldsId;
  if (extension->getAt(kFieldDictionaryName, fieldsId) != eOk || fieldsId.isErased()) {
    OdDbDictionaryPtr made = OdDbDictionary::createObject();
    status = extension->setAt(kFieldDictionaryName, made.get(), fieldsId);
  }
  extension->close();
  if (status != eOk) return status;
  OdDbDictionary* fields = nullptr;
  status = oddbOpenObject(fields, fieldsId, OdDb::kForWrite);
  if (status != eOk) return status;
  status = fields->setAt(name, field, fieldId);
  fields->close();
  return status;
}

OdResult OdDbObject::removeField(const OdString& name) {
  if (!isDBRO()) {
    std::vector<OdDbLooseField>& fields = links().looseFields;
    auto same = std::find_if(fields.begin(), fields.end(),
                             [&](const OdDbLooseField& field) { return field.name.iCompare(name) == 0; });
    if (same == fields.end()) return eKeyNotFound;
    fields.erase(same);
    return eOk;
  }
  if (!isWriteEnabled()) return eNotOpenForWrite;
  const OdDbObjectId fieldsId = getFieldDictionary();
  if (fieldsId.isNull()) return eKeyNotFound;
  OdDbDictionary* fields = nullptr;
  OdResult status = oddbOpenObject(fields, fieldsId, OdDb::kForWrite);
  if (status != eOk) return status;
  OdDbObjectId removed;
  status = fields->remove(name, removed);
  fields->close();
  if (status != eOk) return status;
  OdDbObject* field = nullptr;
  if (oddbOpenObject(field, removed, OdDb::kForWrite) == eOk && field) {
    field->erase();
    field->close();
  }
  return eOk;
}
