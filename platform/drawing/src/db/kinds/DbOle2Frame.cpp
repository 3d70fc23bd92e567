// OLE frames: their data kept as read, the frame and kind read from it.
#include <drawing/DbFiler.h>
#include <drawing/DbOle2Frame.h>
#include <drawing/GeExtents3d.h>

#include "../dxf/KeptItems.h"

ODDB_DEFINE_MEMBERS(OdDbOle2Frame, OdDbEntity, "OLE2FRAME")

OdGePoint3d OdDbOle2Frame::location() const {
  assertReadEnabled();
  return m_upLeft;
}
void OdDbOle2Frame::position(OdRectangle3d& frame) const {
  assertReadEnabled();
  frame.upLeft = m_upLeft;
  frame.lowRight = m_lowRight;
  frame.upRight = OdGePoint3d(m_lowRight.x, m_upLeft.y, m_upLeft.z);
  frame.lowLeft = OdGePoint3d(m_upLeft.x, m_lowRight.y, m_lowRight.z);
}
OdDbOle2Frame::Type OdDbOle2Frame::getType() const {
  assertReadEnabled();
  return m_type;
}
OdString OdDbOle2Frame::getUserType() const {
  assertReadEnabled();
  return m_userType;
}
OdDbOle2Frame::PlotQuality OdDbOle2Frame::outputQuality() const {
  assertReadEnabled();
  return m_quality;
}
void OdDbOle2Frame::setOutputQuality(PlotQuality quality) {
  assertWriteEnabled();
  m_quality = quality;
}
bool OdDbOle2Frame::getLinkName(OdString&) const {
  assertReadEnabled();
  return false;
}
bool OdDbOle2Frame::getLinkPath(OdString&) const {
  assertReadEnabled();
  return false;
}

OdResult OdDbOle2Frame::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  extents = OdGeExtents3d().comparingSet(m_upLeft, m_lowRight);
  return eOk;
}

OdResult OdDbOle2Frame::subTransformBy(const OdGeMatrix3d&) {
  return eNotApplicable;
}

OdResult OdDbOle2Frame::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_upLeft = filer->rdPoint3d();
  m_lowRight = filer->rdPoint3d();
  m_type = static_cast<Type>(filer->rdInt16());
  m_userType = filer->rdString();
  m_quality = static_cast<PlotQuality>(filer->rdInt16());
  oddb::dwgInKeptItems(filer, m_data);
  return filer->filerStatus();
}

void OdDbOle2Frame::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrPoint3d(m_upLeft);
  filer->wrPoint3d(m_lowRight);
  filer->wrInt16(static_cast<OdInt16>(m_type));
  filer->wrText(m_userType);
  filer->wrInt16(static_cast<OdInt16>(m_quality));
  oddb::dwgOutKeptItems(filer, m_data);
}

OdResult OdDbOle2Frame::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbOle2Frame"))
    return eBadDxfSequence;
  m_data.clear();
  m_type = kUnknown;
  m_userType = OdString();
  while (!filer->atEndOfClassData()) {
    const int code = filer->nextItem();
    if (!oddb::takeLastItem(filer, m_data))
      return eNotImplementedYet;  // only a drawing file holds what is kept
    switch (code) {
      case 10: filer->rdPoint3d(m_upLeft); break;
      case 11: filer->rdPoint3d(m_lowRight); break;
      case 3: m_userType = filer->rdString(); break;
      case 71: {
        const OdInt16 type = filer->rdInt16();
        m_type = type >= kLink && type <= kStatic ? static_cast<Type>(type) : kUnknown;
        break;
      }
      default: break;
    }
  }
  return filer->filerStatus();
}

void OdDbOle2Frame::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbOle2Frame");
  oddb::writeKeptItems(filer, m_data);
}
