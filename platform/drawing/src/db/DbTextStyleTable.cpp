/*
 * Holds the settings of a text style record and files them to DWG and DXF. Sizes, angles, font
 * files and flags are plain members behind asserted accessors, whereas the typeface with its bold,
 * italic, charset and pitch values lives in the record's extended data, packed by setFont and
 * unpacked by getFont. The vertical and shape file settings are separate booleans that dxfFlags
 * and setDxfFlags translate to and from one DXF integer.
 */
#include <drawing/DbFiler.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/ResBuf.h>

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

OdUInt8 OdDbTextStyleTableRecord::flagBits() const {
  assertReadEnabled();
  return m_flagBits;
}
void OdDbTextStyleTableRecord::setFlagBits(OdUInt8 flags) {
  assertWriteEnabled();
  m_flagBits = flags;
}
bool OdDbTextStyleTableRecord::isShapeFile() const {
  assertReadEnabled();
  return m_shapeFile;
}
void OdDbTextStyleTableRecord::setIsShapeFile(bool shapeFile) {
  assertWriteEnabled();
  m_shapeFile = shapeFile;
}

namespace {
const OdChar kFontApp[] = L"ACAD";
// Both bits lie above the low 16, which hold the charset and the pitch and family in the same
// integer.
constexpr OdInt32 kItalic = 0x1000000;
constexpr OdInt32 kBold = 0x2000000;
}  // namespace

// Searches the extended data for a typeface and a flags integer. The output arguments are assigned
// only on success, so a caller's values survive eKeyNotFound.
OdResult OdDbTextStyleTableRecord::getFont(OdString& typeface, bool& bold, bool& italic, int& charset,
                                          int& pitchAndFamily) const {
  assertReadEnabled();
  resbuf* xdata = xData(kFontApp);
  OdString face;
  OdInt32 flags = 0;
  bool hasFlags = false;
  // Starts at the second item because the first names the application. The first non-empty 1000
  // string and the first 1071 integer win; later ones are ignored.
  for (const resbuf* item = xdata ? xdata->rbnext : nullptr; item; item = item->rbnext) {
    if (item->restype == 1000 && face.isEmpty())
      face = item->resval.rstring;
    else if (item->restype == 1071 && !hasFlags) {
      flags = item->resval.rlong;
      hasFlags = true;
    }
  }
  // The list is released here, ahead of both returns, so neither path leaks it.
  odutRelRb(xdata);
  if (face.isEmpty())
    return eKeyNotFound;
  typeface = face;
  // Flags of 0x2000122 give bold, not italic, charset 1 and pitch and family 0x22. If there was a
  // typeface but no integer, flags is still 0 and everything decodes as false or zero.
  bold = (flags & kBold) != 0;
  italic = (flags & kItalic) != 0;
  charset = (flags >> 8) & 0xFF;
  pitchAndFamily = flags & 0xFF;
  return eOk;
}

OdResult OdDbTextStyleTableRecord::setFont(const OdString& typeface, bool bold, bool italic, int charset,
                                          int pitchAndFamily) {
  assertWriteEnabled();
  // The masks keep an oversized charset or pitch from spilling into neighbouring bits. Bold with
  // charset 1 and pitch and family 0x22 packs to 0x2000122, the layout getFont expects.
  const OdInt32 flags = (pitchAndFamily & 0xFF) | (charset & 0xFF) << 8 | (italic ? kItalic : 0) | (bold ? kBold : 0);
  // An empty typeface produces a list with the application name alone, carrying neither face nor
  // flags.
  resbuf* xdata = typeface.isEmpty() ? odutBuildList(1001, kFontApp, 0)
                                     : odutBuildList(1001, kFontApp, 1000, typeface.c_str(), 1071, flags, 0);
  const OdResult status = setXData(xdata);
  // The list built here is still this method's to release once setXData has returned, whatever the
  // status.
  odutRelRb(xdata);
  return status;
}

// Shape file is bit 1 and vertical is bit 4, so a record with both gives 5.
OdInt16 OdDbTextStyleTableRecord::dxfFlags() const {
  return (m_shapeFile ? 1 : 0) | (m_vertical ? 4 : 0);
}
// Bits other than 1 and 4 are not stored, so dxfFlags cannot give them back.
void OdDbTextStyleTableRecord::setDxfFlags(OdInt16 flags) {
  m_shapeFile = (flags & 1) != 0;
  m_vertical = (flags & 4) != 0;
}

// The comparison ignores case, so "STANDARD" counts as well.
bool OdDbTextStyleTableRecord::isRequiredRecord() const {
  return m_name.iCompare(L"Standard") == 0;
}

// Untagged fields again: the sequence has to stay in step with dwgOutFields, including the two
// adjacent booleans, which would swap unnoticed.
OdResult OdDbTextStyleTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  OdDbSymbolTableRecord::dwgInFields(filer);
  m_textSize = filer->rdDouble();
  m_xScale = filer->rdDouble();
  m_obliquingAngle = filer->rdDouble();
  m_fileName = filer->rdString();
  m_bigFontFileName = filer->rdString();
  m_vertical = filer->rdBool();
  m_shapeFile = filer->rdBool();
  m_priorSize = filer->rdDouble();
  m_flagBits = filer->rdUInt8();
  return filer->filerStatus();
}

void OdDbTextStyleTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->wrDouble(m_textSize);
  filer->wrDouble(m_xScale);
  filer->wrDouble(m_obliquingAngle);
  filer->wrText(m_fileName);
  filer->wrText(m_bigFontFileName);
  filer->wrBool(m_vertical);
  filer->wrBool(m_shapeFile);
  filer->wrDouble(m_priorSize);
  filer->wrUInt8(m_flagBits);
}

OdResult OdDbTextStyleTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  // The base class does the reading and hands each group code to this handler, which must consume
  // the value with the matching rd call.
  return dxfInRecordData(filer, L"AcDbTextStyleTableRecord", [&](int groupCode) {
    switch (groupCode) {
      case 40: m_textSize = filer->rdDouble(); break;
      case 41: m_xScale = filer->rdDouble(); break;
      case 50: m_obliquingAngle = filer->rdAngle(); break;
      case 42: m_priorSize = filer->rdDouble(); break;
      // This group fills m_flagBits and is unrelated to the integer built by dxfFlags. The value
      // is read as 16 bits and only its low byte is kept.
      case 71: m_flagBits = static_cast<OdUInt8>(filer->rdInt16()); break;
      case 3: m_fileName = filer->rdString(); break;
      case 4: m_bigFontFileName = filer->rdString(); break;
      // Groups not known here are kept for dxfOutOtherGroups to write back.
      default: keepOtherGroup(filer); break;
    }
  });
}

void OdDbTextStyleTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSymbolTableRecord::dxfOutFields(filer);
  dxfOutNameAndFlags(filer, L"AcDbTextStyleTableRecord");
  // These groups are written even at default values, since the reader above sets no defaults for
  // missing ones.
  filer->wrDouble(40, m_textSize);
  filer->wrDouble(41, m_xScale);
  filer->wrAngle(50, m_obliquingAngle);
  filer->wrInt16(71, m_flagBits);
  filer->wrDouble(42, m_priorSize);
  filer->wrString(3, m_fileName);
  filer->wrString(4, m_bigFontFileName);
  dxfOutOtherGroups(filer);
}
