// A body read from a drawing: its solids or faces as the modeler's text.
#include <drawing/DbBody.h>

#include "Body.h"
#include "ShapeFiling.h"
#include "Sheet.h"

#include <drawing/OdString.h>
#include <win32/Utf16.h>

ODDB_DEFINE_MEMBERS(OdDbBody, OdDbEntity, "BODY")

OdDbBody::OdDbBody() : m_body(std::make_unique<zmod::Body>()), m_sheet(std::make_unique<zmod::Sheet>()) {}

OdDbBody::~OdDbBody() = default;

bool OdDbBody::isNull() const {
  assertReadEnabled();
  return m_body->isNull() && m_sheet->isNull();
}

const zmod::Body& OdDbBody::body() const { return *m_body; }

const zmod::Sheet& OdDbBody::sheet() const { return *m_sheet; }

void OdDbBody::readLink(const std::string& id) {
  *m_body = zmod::Body();
  m_body->setLinked(id);
  *m_sheet = zmod::Sheet();
}

OdResult OdDbBody::readText(const std::string& text) {
  zmod::Body body;
  const OdResult bodyRead = zmod::fromFiledText(text, body);
  // Another modeler's data that is no solid may be a sheet.
  zmod::Sheet foreignSheet;
  if (bodyRead == eOk && body.isForeign() && zmod::fromFiledText(text, foreignSheet) == eOk &&
      !foreignSheet.isNull()) {
    *m_body = zmod::Body();
    *m_sheet = foreignSheet;
    return eOk;
  }
  if (bodyRead == eOk) {
    *m_body = body;
    *m_sheet = zmod::Sheet();
    return eOk;
  }
  zmod::Sheet sheet;
  const OdResult status = zmod::fromFiledText(text, sheet);
  if (status != eOk)
    return status;
  *m_body = zmod::Body();
  *m_sheet = sheet;
  return eOk;
}

OdResult OdDbBody::dwgInFields(OdDbDwgFiler* filer) {
  const OdResult status = OdDbEntity::dwgInFields(filer);
  if (status != eOk)
    return status;
  zmod::FiledModelerData data;
  OdBinaryData bytes;
  if (zmod::readModelerDataDwg(filer, data, bytes) != eOk)
    return filer->filerStatus();
  if (!data.linked)
    return readText(data.text);
  readLink(data.linkId);
  zmod::ShapeWithText::takeLinkedData(bytes, *m_body);
  return eOk;
}

void OdDbBody::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  zmod::writeShapeDwg(filer, m_sheet->isNull() ? static_cast<const zmod::ShapeWithText&>(*m_body) : *m_sheet);
}

OdResult OdDbBody::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  zmod::FiledModelerData data;
  const auto takeLinkedData = [](OdDbObject* object, const OdBinaryData& bytes) {
    return zmod::ShapeWithText::takeLinkedData(bytes, *static_cast<OdDbBody*>(object)->m_body);
  };
  if (!zmod::readModelerDataDxf(filer, data, takeLinkedData))
    return eBadDxfSequence;
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  if (!data.linked) {
    const OdResult read = readText(data.text);
    if (read == eOk)
      zmod::noteUnreadData(filer, m_sheet->isNull() ? static_cast<const zmod::ShapeWithText&>(*m_body) : *m_sheet);
    return read;
  }
  readLink(data.linkId);
  return eOk;
}

void OdDbBody::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  zmod::writeShapeDxf(filer, m_sheet->isNull() ? static_cast<const zmod::ShapeWithText&>(*m_body) : *m_sheet);
}
