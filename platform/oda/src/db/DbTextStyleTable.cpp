/*
 * Implements the text style record: guarded accessors over its fields, plus DWG and DXF filing.
 * The base class files its own data first in both formats, and the fields here follow. DWG stores
 * values by position alone, while DXF tags them with group codes. The vertical setting is a plain
 * bool in DWG but becomes a flag bit for DXF.
 */
#include <oda/DbFiler.h>
#include <oda/DbTextStyleTable.h>

ODDB_DEFINE_MEMBERS(OdDbTextStyleTableRecord, OdDbSymbolTableRecord, "STYLE")
ODDB_DEFINE_MEMBERS(OdDbTextStyleTable, OdDbSymbolTable, "TABLE")

double OdDbTextStyleTableRecord::textSize() const {
  assertReadEnabled();
  return m_textSize;
}
void OdDbTextStyleTableRecord::setTextSize(double size) {
  assertWriteEnabled();
  m_textSize = size;
}
double OdDbTextStyleTableRecord::xScale() const {
  assertReadEnabled();
  return m_xScale;
}
void OdDbTextStyleTableRecord::setXScale(double factor) {
  assertWriteEnabled();
  m_xScale = factor;
}
double OdDbTextStyleTableRecord::obliquingAngle() const {
  assertReadEnabled();
  return m_obliquingAngle;
}
void OdDbTextStyleTableRecord::setObliquingAngle(double angle) {
  assertWriteEnabled();
  m_obliquingAngle = angle;
}
OdString OdDbTextStyleTableRecord::fileName() const {
  assertReadEnabled();
  return m_fileName;
}
void OdDbTextStyleTableRecord::setFileName(const OdString& fileName) {
  assertWriteEnabled();
  m_fileName = fileName;
}
OdString OdDbTextStyleTableRecord::bigFontFileName() const {
  assertReadEnabled();
  return m_bigFontFileName;
}
void OdDbTextStyleTableRecord::setBigFontFileName(const OdString& fileName) {
  assertWriteEnabled();
  m_bigFontFileName = fileName;
}
bool OdDbTextStyleTableRecord::isVertical() const {
  assertReadEnabled();
  return m_vertical;
}
void OdDbTextStyleTableRecord::setIsVertical(bool vertical) {
  assertWriteEnabled();
  m_vertical = vertical;
}
double OdDbTextStyleTableRecord::priorSize() const {
  assertReadEnabled();
  return m_priorSize;
}
void OdDbTextStyleTableRecord::setPriorSize(double size) {
  assertWriteEnabled();
  m_priorSize = size;
}

OdInt16 OdDbTextStyleTableRecord::dxfFlags() const {
  // Vertical is the bit of value 4; setDxfFlags is the inverse and must test the same bit.
  return m_vertical ? 4 : 0;
}
void OdDbTextStyleTableRecord::setDxfFlags(OdInt16 flags) {
  // Other bits are ignored here: flags of 68 (64 + 4) set vertical, 64 clears it.
  m_vertical = (flags & 4) != 0;
}

bool OdDbTextStyleTableRecord::isRequiredRecord() const {
  // Matches without regard to case, so "STANDARD" counts as the required record too.
  return m_name.iCompare(L"Standard") == 0;
}

OdResult OdDbTextStyleTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  OdDbSymbolTableRecord::dwgInFields(filer);
  // DWG data carries no field tags, so this order and these types must mirror dwgOutFields
  // exactly. Swapping two doubles would still read without error but mix up the values.
  m_textSize = filer->rdDouble();
  m_xScale = filer->rdDouble();
  m_obliquingAngle = filer->rdDouble();
  m_fileName = filer->rdString();
  m_bigFontFileName = filer->rdString();
  m_vertical = filer->rdBool();
  m_priorSize = filer->rdDouble();
  return filer->filerStatus();
}

void OdDbTextStyleTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->wrDouble(m_textSize);
  filer->wrDouble(m_xScale);
  filer->wrDouble(m_obliquingAngle);
  filer->wrString(m_fileName);
  filer->wrString(m_bigFontFileName);
  filer->wrBool(m_vertical);
  filer->wrDouble(m_priorSize);
}

OdResult OdDbTextStyleTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  // The lambda handles the groups particular to a text style, and may receive them in whatever
  // order the file has them. A group that is absent leaves its member at its present value.
  return dxfInRecordData(filer, L"AcDbTextStyleTableRecord", [&](int groupCode) {
    switch (groupCode) {
      case 40: m_textSize = filer->rdDouble(); break;
      case 41: m_xScale = filer->rdDouble(); break;
      // Uses the angle call, not rdDouble, to pair with wrAngle on output; changing one side alone
      // would break the round trip.
      case 50: m_obliquingAngle = filer->rdAngle(); break;
      case 42: m_priorSize = filer->rdDouble(); break;
      case 3: m_fileName = filer->rdString(); break;
      case 4: m_bigFontFileName = filer->rdString(); break;
      // Unknown groups are passed over, so extra data does not fail the read.
      default: break;
    }
  });
}

void OdDbTextStyleTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSymbolTableRecord::dxfOutFields(filer);
  dxfOutNameAndFlags(filer, L"AcDbTextStyleTableRecord");
  // The codes must agree with the switch in dxfInFields; 40 is the text size and 42 the prior
  // size, both doubles, so a mix-up would go unnoticed.
  filer->wrDouble(40, m_textSize);
  filer->wrDouble(41, m_xScale);
  filer->wrAngle(50, m_obliquingAngle);
  filer->wrInt16(71, 0);
  filer->wrDouble(42, m_priorSize);
  filer->wrString(3, m_fileName);
  filer->wrString(4, m_bigFontFileName);
}
