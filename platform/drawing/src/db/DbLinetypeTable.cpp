#include <drawing/DbFiler.h>
#include <drawing/DbLinetypeTable.h>

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbLinetypeTableRecord, OdDbSymbolTableRecord, "LTYPE")
ODDB_DEFINE_MEMBERS(OdDbLinetypeTable, OdDbSymbolTable, "TABLE")

OdString OdDbLinetypeTableRecord::comments() const {
  assertReadEnabled();
  return m_comments;
}
void OdDbLinetypeTableRecord::setComments(const OdString& comments) {
  assertWriteEnabled();
  m_comments = comments;
}
int OdDbLinetypeTableRecord::numDashes() const {
  assertReadEnabled();
  return static_cast<int>(m_dashes.size());
}
void OdDbLinetypeTableRecord::setNumDashes(int count) {
  assertWriteEnabled();
  m_dashes.resize(static_cast<size_t>(count < 0 ? 0 : count), 0.0);
}
double OdDbLinetypeTableRecord::dashLengthAt(int index) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_dashes.size()))
    throw OdError_InvalidIndex();
  return m_dashes[static_cast<size_t>(index)];
}
void OdDbLinetypeTableRecord::setDashLengthAt(int index, double length) {
  if (index < 0 || index >= static_cast<int>(m_dashes.size()))
    throw OdError_InvalidIndex();
  assertWriteEnabled();
  m_dashes[static_cast<size_t>(index)] = length;
}
double OdDbLinetypeTableRecord::patternLength() const {
  assertReadEnabled();
  double length = 0.0;
  for (double dash : m_dashes)
    length += std::fabs(dash);
  return length;
}

bool OdDbLinetypeTableRecord::isScaledToFit() const {
  assertReadEnabled();
  return m_scaledToFit;
}
void OdDbLinetypeTableRecord::setIsScaledToFit(bool scaledToFit) {
  assertWriteEnabled();
  m_scaledToFit = scaledToFit;
}

bool OdDbLinetypeTableRecord::isRequiredRecord() const {
  return m_name.iCompare(L"ByBlock") == 0 || m_name.iCompare(L"ByLayer") == 0 ||
         m_name.iCompare(L"Continuous") == 0;
}

OdResult OdDbLinetypeTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  OdDbSymbolTableRecord::dwgInFields(filer);
  m_comments = filer->rdString();
  m_dashes.clear();
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    m_dashes.push_back(filer->rdDouble());
  m_scaledToFit = filer->rdBool();
  return filer->filerStatus();
}

void OdDbLinetypeTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->wrText(m_comments);
  filer->wrInt32(static_cast<OdInt32>(m_dashes.size()));
  for (double dash : m_dashes)
    filer->wrDouble(dash);
  filer->wrBool(m_scaledToFit);
}

OdResult OdDbLinetypeTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  m_dashes.clear();
  return dxfInRecordData(filer, L"AcDbLinetypeTableRecord", [&](int groupCode) {
    if (groupCode == 3)
      m_comments = filer->rdString();
    else if (groupCode == 49)
      m_dashes.push_back(filer->rdDouble());
  });
}

void OdDbLinetypeTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSymbolTableRecord::dxfOutFields(filer);
  dxfOutNameAndFlags(filer, L"AcDbLinetypeTableRecord");
  filer->wrString(3, m_comments);
  filer->wrInt16(72, 65);
  filer->wrInt16(73, static_cast<OdInt16>(m_dashes.size()));
  double length = 0.0;
  for (double dash : m_dashes)
    length += std::fabs(dash);
  filer->wrDouble(40, length);
  for (double dash : m_dashes) {
    filer->wrDouble(49, dash);
    filer->wrInt16(74, 0);
  }
}
