// A body read from a drawing: its solids or faces as the modeler's text.
#include <drawing/DbBody.h>

#include "Body.h"
#include "ShapeFiling.h"
#include "AcisPlacement.h"
#include "Sheet.h"
#include "SheetEntities.h"
#include "SolidEdgePaths.h"
#include "Subentities.h"

#include <BRepAdaptor_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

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

OdResult OdDbBody::readData(const zmod::FiledModelerData& data) {
  zmod::Body body;
  zmod::Sheet sheet;
  const OdResult status = readDataInto(data, body, sheet);
  if (status != eOk)
    return status;
  *m_body = body;
  *m_sheet = sheet;
  return eOk;
}

OdResult OdDbBody::readDataInto(const zmod::FiledModelerData& data, zmod::Body& bodyRead, zmod::Sheet& sheetRead) {
  zmod::Body body;
  const OdResult status = zmod::fromFiledData(data, body);
  // Modeler data that is no solid may be a sheet.
  zmod::Sheet foreignSheet;
  if (status == eOk && body.isForeign() && zmod::fromFiledData(data, foreignSheet) == eOk &&
      !foreignSheet.isNull()) {
    bodyRead = zmod::Body();
    sheetRead = foreignSheet;
    return eOk;
  }
  if (status == eOk) {
    bodyRead = body;
    sheetRead = zmod::Sheet();
    return eOk;
  }
  zmod::Sheet sheet;
  const OdResult sheetStatus = zmod::fromFiledData(data, sheet);
  if (sheetStatus != eOk)
    return sheetStatus;
  bodyRead = zmod::Body();
  sheetRead = sheet;
  return eOk;
}

bool OdDbBody::takeLinkedData(const OdBinaryData& bytes) {
  if (zmod::ShapeWithText::takeLinkedData(bytes, *m_body))
    return true;
  zmod::Sheet sheet;
  sheet.setLinked(m_body->linkId());
  if (!zmod::ShapeWithText::takeLinkedData(bytes, sheet))
    return false;
  *m_sheet = sheet;
  *m_body = zmod::Body();
  return true;
}

OdResult OdDbBody::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  if (!m_sheet->isNull())
    return m_sheet->extents(extents);
  if (!m_body->isNull())
    return m_body->extents(extents);
  return eInvalidExtents;
}

void OdDbBody::setSheet(const zmod::Sheet& sheet) {
  assertWriteEnabled();
  *m_sheet = sheet;
  *m_body = zmod::Body();
}

OdResult OdDbBody::subTransformBy(const OdGeMatrix3d& xform) {
  assertReadEnabled();
  if (!zmod::isSimilarity(xform))
    return eCannotScaleNonUniformly;
  const zmod::ShapeWithText& held =
      m_sheet->isNull() ? static_cast<const zmod::ShapeWithText&>(*m_body) : *m_sheet;
  zmod::Body body;
  zmod::Sheet sheet;
  OdResult status = eOk;
  if (held.keepsReadText()) {
    // Written back as the text read, placed anew: other programs read it
    // where we draw it.
    zmod::FiledModelerData placed;
    status = zmod::placeAcisText(held.textAsRead(), xform, placed.text);
    if (status == eOk)
      status = readDataInto(placed, body, sheet);
    // What read as a shape before reads as one moved.
    if (status == eOk && !held.isNull() && body.isNull() && sheet.isNull())
      status = eGeneralModelingFailure;
  } else if (held.isForeign()) {
    return eNotApplicable;
  } else if (!m_sheet->isNull()) {
    status = m_sheet->transformed(xform, sheet);
  } else {
    status = m_body->transformed(xform, body);
  }
  if (status != eOk)
    return status;
  // Binary data that was read gives way to our own; where that cannot be
  // written as a binary record, files of those releases would keep
  // nothing of the body for other programs: it stays put.
  OdBinaryData bytes;
  if (held.isLinked() &&
      (m_sheet->isNull() ? static_cast<const zmod::ShapeWithText&>(body) : sheet).toBinary(bytes) != eOk)
    return eNotApplicable;
  assertWriteEnabled();
  *m_body = body;
  *m_sheet = sheet;
  return eOk;
}

OdResult OdDbBody::explode(OdRxObjectPtrArray& entitySet) const {
  assertReadEnabled();
  const TopoDS_Shape& shape = m_sheet->isNull() ? m_body->shape() : m_sheet->shape();
  if (shape.IsNull())
    return m_body->isForeign() || m_sheet->isForeign() ? eNotApplicable : eInvalidInput;
  return zmod::guarded([&] {
    OdRxObjectPtrArray made;
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) {
      const TopoDS_Face& face = TopoDS::Face(it.Current());
      OdDbEntityPtr piece;
      if (BRepAdaptor_Surface(face).GetType() == GeomAbs_Plane) {
        piece = zmod::faceCopy(face, *this, zmod::FaceCopy::kRegionWhenFlat);
      } else {
        zmod::Sheet alone;
        if (zmod::Sheet::fromShape(face, alone) == eOk)
          piece = zmod::newSheetEntity<OdDbBody>(this, alone);
      }
      if (piece.isNull())
        return eGeneralModelingFailure;
      made.append(piece);
    }
    for (const OdRxObjectPtr& piece : made)
      entitySet.append(piece);
    return eOk;
  });
}

OdResult OdDbBody::getVolume(double& volume) const {
  assertReadEnabled();
  if (m_body->isNull())
    return eNotApplicable;
  zmod::MassProps props;
  const OdResult status = m_body->massProps(props);
  if (status == eOk)
    volume = props.volume;
  return status;
}

OdResult OdDbBody::getArea(double& area) const {
  assertReadEnabled();
  if (!m_sheet->isNull())
    return m_sheet->area(area);
  if (!m_body->isNull())
    return m_body->area(area);
  return eNotApplicable;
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
    return readData(data);
  readLink(data.linkId);
  takeLinkedData(bytes);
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
    return static_cast<OdDbBody*>(object)->takeLinkedData(bytes);
  };
  if (!zmod::readModelerDataDxf(filer, data, takeLinkedData))
    return eBadDxfSequence;
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  if (!data.linked) {
    const OdResult read = readData(data);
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
