/*
 * Holds a named scale as a pair of lengths, paper units to drawing units, and files it in DWG and
 * DXF. The ratio and the unit-scale test are worked out from the pair on demand, so there is no
 * stored result to keep in step. The setters validate before asserting write access, so a refused
 * value changes nothing.
 */
#include <drawing/DbFiler.h>
#include <drawing/DbScale.h>

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbScale, OdDbObject, "SCALE")

OdString OdDbScale::scaleName() const {
  assertReadEnabled();
  return m_name;
}

OdResult OdDbScale::setScaleName(const OdString& name) {
  if (name.isEmpty())
    return eInvalidInput;
  assertWriteEnabled();
  m_name = name;
  return eOk;
}

double OdDbScale::paperUnits() const {
  assertReadEnabled();
  return m_paperUnits;
}

OdResult OdDbScale::setPaperUnits(double units) {
  if (!std::isfinite(units) || units <= 0.0)
    return eInvalidInput;
  assertWriteEnabled();
  m_paperUnits = units;
  return eOk;
}

double OdDbScale::drawingUnits() const {
  assertReadEnabled();
  return m_drawingUnits;
}

OdResult OdDbScale::setDrawingUnits(double units) {
  // Zero is refused because scale() divides by this value.
  if (!std::isfinite(units) || units <= 0.0)
    return eInvalidInput;
  assertWriteEnabled();
  m_drawingUnits = units;
  return eOk;
}

double OdDbScale::scale() const {
  assertReadEnabled();
  // One paper unit to 50 drawing units gives 0.02.
  return m_paperUnits / m_drawingUnits;
}

bool OdDbScale::isUnitScale() const {
  assertReadEnabled();
  // An exact comparison of the two lengths, so 2 to 2 is a unit scale as much as 1 to 1.
  return m_paperUnits == m_drawingUnits;
}

bool OdDbScale::isTemporaryScale() const {
  assertReadEnabled();
  return m_temporary;
}

void OdDbScale::setIsTemporaryScale(bool temporary) {
  assertWriteEnabled();
  m_temporary = temporary;
}

OdResult OdDbScale::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_name = filer->rdString();
  m_paperUnits = filer->rdDouble();
  m_drawingUnits = filer->rdDouble();
  m_temporary = filer->rdBool();
  return filer->filerStatus();
}

void OdDbScale::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrText(m_name);
  filer->wrDouble(m_paperUnits);
  filer->wrDouble(m_drawingUnits);
  filer->wrBool(m_temporary);
}

OdResult OdDbScale::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbScale"))
    return eBadDxfSequence;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 300: m_name = filer->rdString(); break;
      case 140: m_paperUnits = filer->rdDouble(); break;
      case 141: m_drawingUnits = filer->rdDouble(); break;
      case 291: m_temporary = filer->rdBool(); break;
      // Groups 70 and 290, which dxfOutFields writes, end here: 70 is a constant, and 290 follows
      // from the two lengths.
      default: break;
    }
  }
  return filer->filerStatus();
}

void OdDbScale::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbScale");
  filer->wrInt16(70, 0);
  filer->wrString(300, m_name);
  filer->wrDouble(140, m_paperUnits);
  filer->wrDouble(141, m_drawingUnits);
  filer->wrBool(290, m_paperUnits == m_drawingUnits);
  // Group 291 appears only for a temporary scale; without it, reading leaves the flag as it was.
  if (m_temporary)
    filer->wrBool(291, true);
}
