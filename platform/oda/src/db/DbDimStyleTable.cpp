/*
 * Keeps six dimension variables as typed fields and carries the others in m_otherVariables, so
 * that variables without a field of their own can go back out. Getters assert read access, and
 * setters assert write access before they touch a field. DWG values are told apart by their order
 * alone, DXF values by their group code.
 */
#include <oda/DbDimStyleTable.h>
#include <oda/DbFiler.h>

#include "dxf/KeptItems.h"

ODDB_DEFINE_MEMBERS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord, "DIMSTYLE")
ODDB_DEFINE_MEMBERS(OdDbDimStyleTable, OdDbSymbolTable, "TABLE")

double OdDbDimStyleTableRecord::dimscale() const {
  assertReadEnabled();
  return m_dimscale;
}
void OdDbDimStyleTableRecord::setDimscale(double scale) {
  assertWriteEnabled();
  m_dimscale = scale;
}
double OdDbDimStyleTableRecord::dimtxt() const {
  assertReadEnabled();
  return m_dimtxt;
}
void OdDbDimStyleTableRecord::setDimtxt(double height) {
  assertWriteEnabled();
  m_dimtxt = height;
}
double OdDbDimStyleTableRecord::dimasz() const {
  assertReadEnabled();
  return m_dimasz;
}
void OdDbDimStyleTableRecord::setDimasz(double size) {
  assertWriteEnabled();
  m_dimasz = size;
}
OdInt16 OdDbDimStyleTableRecord::dimzin() const {
  assertReadEnabled();
  return m_dimzin;
}
void OdDbDimStyleTableRecord::setDimzin(OdInt16 flags) {
  assertWriteEnabled();
  m_dimzin = flags;
}
OdInt16 OdDbDimStyleTableRecord::dimdec() const {
  assertReadEnabled();
  return m_dimdec;
}
void OdDbDimStyleTableRecord::setDimdec(OdInt16 places) {
  assertWriteEnabled();
  m_dimdec = places;
}
OdDbObjectId OdDbDimStyleTableRecord::dimtxsty() const {
  assertReadEnabled();
  return m_dimtxsty;
}
void OdDbDimStyleTableRecord::setDimtxsty(const OdDbObjectId& styleId) {
  assertWriteEnabled();
  m_dimtxsty = styleId;
}

// The name matches in any letter case.
bool OdDbDimStyleTableRecord::isRequiredRecord() const {
  return m_name.iCompare(L"Standard") == 0;
}

// The values carry no tags, so this order must match dwgOutFields() exactly; reading dimasz before
// dimtxt would exchange the two sizes without an error.
OdResult OdDbDimStyleTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  OdDbSymbolTableRecord::dwgInFields(filer);
  m_dimscale = filer->rdDouble();
  m_dimtxt = filer->rdDouble();
  m_dimasz = filer->rdDouble();
  m_dimzin = filer->rdInt16();
  m_dimdec = filer->rdInt16();
  m_dimtxsty = filer->rdHardPointerId();
  oddb::dwgInKeptItems(filer, m_otherVariables);
  return filer->filerStatus();
}

void OdDbDimStyleTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->wrDouble(m_dimscale);
  filer->wrDouble(m_dimtxt);
  filer->wrDouble(m_dimasz);
  filer->wrInt16(m_dimzin);
  filer->wrInt16(m_dimdec);
  filer->wrHardPointerId(m_dimtxsty);
  oddb::dwgOutKeptItems(filer, m_otherVariables);
}

OdResult OdDbDimStyleTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  // The default case below collects into this list, so items from an earlier read into the same
  // record have to go first.
  m_otherVariables.clear();
  return dxfInRecordData(filer, L"AcDbDimStyleTableRecord", [&](int groupCode) {
    switch (groupCode) {
      case 40: m_dimscale = filer->rdDouble(); break;
      case 41: m_dimasz = filer->rdDouble(); break;
      case 140: m_dimtxt = filer->rdDouble(); break;
      case 78: m_dimzin = filer->rdInt16(); break;
      case 271: m_dimdec = filer->rdInt16(); break;
      case 340: m_dimtxsty = filer->rdObjectId(); break;
      // Takes each group that has no field: 40 goes to m_dimscale, while 147, for example, lands
      // here.
      default: oddb::takeLastItem(filer, m_otherVariables); break;
    }
  });
}

// The fields leave under the codes that dxfInFields() maps back to them, and the kept items follow
// last.
void OdDbDimStyleTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSymbolTableRecord::dxfOutFields(filer);
  dxfOutNameAndFlags(filer, L"AcDbDimStyleTableRecord");
  filer->wrDouble(40, m_dimscale);
  filer->wrDouble(41, m_dimasz);
  filer->wrDouble(140, m_dimtxt);
  filer->wrInt16(78, m_dimzin);
  filer->wrInt16(271, m_dimdec);
  filer->wrObjectId(340, m_dimtxsty);
  oddb::writeKeptItems(filer, m_otherVariables);
}
