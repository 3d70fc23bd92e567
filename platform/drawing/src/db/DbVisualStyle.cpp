#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbFiler.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>
#include <drawing/DbVisualStyle.h>

#include "DatabaseImpl.h"
#include "VisualStyles.h"

ODDB_DEFINE_MEMBERS(OdDbVisualStyle, OdDbObject, "VISUALSTYLE")

namespace {

constexpr const wchar_t* kDictionaryName = L"ACAD_VISUALSTYLE";

const OdDbStandardVisualStyle kStandardStyles[] = {
    {L"2dWireframe", OdGiVisualStyle::k2DWireframe},
    {L"Wireframe", OdGiVisualStyle::k3DWireframe},
    {L"3dWireframe", OdGiVisualStyle::k3DWireframe},
    {L"3D Hidden", OdGiVisualStyle::kHidden},
    {L"Hidden", OdGiVisualStyle::kHidden},
    {L"Realistic", OdGiVisualStyle::kRealistic},
    {L"Conceptual", OdGiVisualStyle::kConceptual},
    {L"Shaded", OdGiVisualStyle::kShaded},
    {L"Shaded with edges", OdGiVisualStyle::kShadedWithEdges},
    {L"Shades of Gray", OdGiVisualStyle::kShadesOfGray},
    {L"Sketchy", OdGiVisualStyle::kSketchy},
    {L"X-Ray", OdGiVisualStyle::kXRay},
};

// DXF allows the types up to 27 only.
bool isKnownType(int type) { return type >= OdGiVisualStyle::kFlat && type <= OdGiVisualStyle::kShaded; }

}  // namespace

const OdDbStandardVisualStyle* oddbStandardVisualStyles(unsigned int& count) {
  count = static_cast<unsigned int>(sizeof(kStandardStyles) / sizeof(kStandardStyles[0]));
  return kStandardStyles;
}

OdString OdDbVisualStyle::description() const {
  assertReadEnabled();
  return m_description;
}
void OdDbVisualStyle::setDescription(const OdString& description) {
  assertWriteEnabled();
  m_description = description;
}
OdGiVisualStyle::Type OdDbVisualStyle::type() const {
  assertReadEnabled();
  return m_type;
}
void OdDbVisualStyle::setType(OdGiVisualStyle::Type type) {
  if (!isKnownType(type))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_type = type;
}
bool OdDbVisualStyle::isInternalUseOnly() const {
  assertReadEnabled();
  return m_internalUseOnly;
}
void OdDbVisualStyle::setInternalUseOnly(bool internalOnly) {
  assertWriteEnabled();
  m_internalUseOnly = internalOnly;
}

OdResult OdDbVisualStyle::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_description = filer->rdString();
  m_type = static_cast<OdGiVisualStyle::Type>(filer->rdInt16());
  m_internalUseOnly = filer->rdBool();
  return filer->filerStatus();
}

void OdDbVisualStyle::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrText(m_description);
  filer->wrInt16(static_cast<OdInt16>(m_type));
  filer->wrBool(m_internalUseOnly);
}

OdResult OdDbVisualStyle::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbVisualStyle"))
    return eBadDxfSequence;
  // The many display settings a style carries in a file are not modelled;
  // a style read keeps its name, type and use.
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 2: m_description = filer->rdString(); break;
      case 70: {
        const int type = filer->rdInt16();
        m_type = isKnownType(type) ? static_cast<OdGiVisualStyle::Type>(type) : OdGiVisualStyle::kCustom;
        break;
      }
      case 291: m_internalUseOnly = filer->rdBool(); break;
      default: break;
    }
  }
  return filer->filerStatus();
}

void OdDbVisualStyle::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbVisualStyle");
  filer->wrString(2, m_description);
  filer->wrInt16(70, static_cast<OdInt16>(m_type));
  filer->wrBool(291, m_internalUseOnly);
}

OdDbObjectId OdDbDatabase::getVisualStyleDictionaryId(bool createIfNotFound) {
  OdDbDictionary* named = nullptr;
  const OdDb::OpenMode mode = createIfNotFound ? OdDb::kForWrite : OdDb::kForRead;
  if (oddbOpenObject(named, getNamedObjectsDictionaryId(), mode) != eOk)
    return OdDbObjectId();
  OdDbObjectId id = named->getAt(kDictionaryName);
  if (id.isNull() && createIfNotFound) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
    if (named->setAt(kDictionaryName, dictionary, id) == eOk)
      dictionary->close();
  }
  named->close();
  return id;
}

namespace {

// The style when it is a live visual style, else the one named `fallback`.
OdDbObjectId styleOrNamed(const OdDbDatabase* database, const OdDbObjectId& style, const wchar_t* fallback) {
  if (!style.isNull() && !style.isErased() && style.database() == database) {
    OdDbObjectPtr object = style.openObject();
    if (!object.isNull() && object->isKindOf(OdDbVisualStyle::desc()))
      return style;
  }
  OdDbDictionary* dictionary = nullptr;
  if (oddbOpenObject(dictionary, const_cast<OdDbDatabase*>(database)->getVisualStyleDictionaryId(false),
                     OdDb::kForRead) != eOk)
    return OdDbObjectId();
  const OdDbObjectId named = dictionary->getAt(fallback);
  dictionary->close();
  return named;
}

}  // namespace

OdDbObjectId OdDbDatabase::interfereObjVisStyle() const {
  return styleOrNamed(this, m_impl->interfereObjVisStyle, L"Realistic");
}
void OdDbDatabase::setInterfereObjVisStyle(const OdDbObjectId& styleId) { m_impl->interfereObjVisStyle = styleId; }
OdDbObjectId OdDbDatabase::interfereVpVisStyle() const {
  return styleOrNamed(this, m_impl->interfereVpVisStyle, L"Wireframe");
}
void OdDbDatabase::setInterfereVpVisStyle(const OdDbObjectId& styleId) { m_impl->interfereVpVisStyle = styleId; }

namespace oddb {

void addStandardVisualStyles(OdDbDatabase* database, const OdDbObjectIdArray& viewports) {
  const OdDbObjectId dictionaryId = database->getVisualStyleDictionaryId(true);
  OdDbDictionary* dictionary = nullptr;
  if (oddbOpenObject(dictionary, dictionaryId, OdDb::kForWrite) != eOk)
    throw OdError(eKeyNotFound);
  OdDbObjectId wireframe2d;
  for (const OdDbStandardVisualStyle& standard : kStandardStyles) {
    OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
    style->setDescription(standard.name);
    style->setType(standard.type);
    OdDbObjectId id;
    if (dictionary->setAt(standard.name, style, id) != eOk)
      continue;
    style->close();
    if (standard.type == OdGiVisualStyle::k2DWireframe)
      wireframe2d = id;
  }
  dictionary->close();
  // A new drawing shows its viewports in 2D wireframe.
  for (const OdDbObjectId& id : viewports) {
    OdDbObjectPtr viewport = id.openObject(OdDb::kForWrite);
    if (OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(viewport).get())
      record->setVisualStyle(wireframe2d);
    else if (OdDbViewport* entity = OdDbViewport::cast(viewport).get())
      entity->setVisualStyle(wireframe2d);
  }
}

}  // namespace oddb
