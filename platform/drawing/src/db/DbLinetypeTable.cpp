/*
 * Keeps a linetype as a list of dash lengths with, for each dash, a record of the text or shape
 * placed on it, and files both. m_dashes and m_shapes are parallel: entry i of one belongs to
 * entry i of the other, so code that changes one length must change the other. The shape accessors
 * go through shapeAt to read and shapeForWrite to change, which hold the index and access checks.
 * The binary form stores a full shape record for every dash, while the DXF form writes shape
 * details only for dashes that place something.
 */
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
  // A negative count is taken as 0. Growing from two dashes to four adds two of length 0.0, and
  // shrinking drops the last ones.
  m_dashes.resize(static_cast<size_t>(count < 0 ? 0 : count), 0.0);
  // Both output methods index m_shapes by dash number without a check, so the two sizes must stay
  // equal.
  m_shapes.resize(m_dashes.size());
}
double OdDbLinetypeTableRecord::dashLengthAt(int index) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_dashes.size()))
    throw OdError_InvalidIndex();
  return m_dashes[static_cast<size_t>(index)];
}
void OdDbLinetypeTableRecord::setDashLengthAt(int index, double length) {
  // A bad index throws before the write assertion, so it leaves no trace of a change.
  if (index < 0 || index >= static_cast<int>(m_dashes.size()))
    throw OdError_InvalidIndex();
  assertWriteEnabled();
  m_dashes[static_cast<size_t>(index)] = length;
}
double OdDbLinetypeTableRecord::patternLength() const {
  assertReadEnabled();
  double length = 0.0;
  // Signs are dropped so that negative entries add to the length: 0.5, -0.25, 0 and -0.25 give
  // 1.0.
  for (double dash : m_dashes)
    length += std::fabs(dash);
  return length;
}

// The returned reference points into m_shapes, so it must not be held across a change of the dash
// count.
const OdDbLinetypeTableRecord::DashShape& OdDbLinetypeTableRecord::shapeAt(int index) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_shapes.size()))
    throw OdError_InvalidIndex();
  return m_shapes[static_cast<size_t>(index)];
}
OdDbLinetypeTableRecord::DashShape& OdDbLinetypeTableRecord::shapeForWrite(int index) {
  if (index < 0 || index >= static_cast<int>(m_shapes.size()))
    throw OdError_InvalidIndex();
  // The write assertion comes before the reference is handed out, so the object is recorded before
  // the caller assigns through it.
  assertWriteEnabled();
  return m_shapes[static_cast<size_t>(index)];
}

OdDbObjectId OdDbLinetypeTableRecord::shapeStyleAt(int index) const { return shapeAt(index).style; }
void OdDbLinetypeTableRecord::setShapeStyleAt(int index, const OdDbObjectId& styleId) {
  shapeForWrite(index).style = styleId;
}
OdUInt16 OdDbLinetypeTableRecord::shapeNumberAt(int index) const { return shapeAt(index).number; }
void OdDbLinetypeTableRecord::setShapeNumberAt(int index, OdUInt16 number) { shapeForWrite(index).number = number; }
OdString OdDbLinetypeTableRecord::textAt(int index) const { return shapeAt(index).text; }
void OdDbLinetypeTableRecord::setTextAt(int index, const OdString& text) { shapeForWrite(index).text = text; }
OdGeVector2d OdDbLinetypeTableRecord::shapeOffsetAt(int index) const { return shapeAt(index).offset; }
void OdDbLinetypeTableRecord::setShapeOffsetAt(int index, const OdGeVector2d& offset) {
  shapeForWrite(index).offset = offset;
}
double OdDbLinetypeTableRecord::shapeScaleAt(int index) const { return shapeAt(index).scale; }
void OdDbLinetypeTableRecord::setShapeScaleAt(int index, double scale) { shapeForWrite(index).scale = scale; }
double OdDbLinetypeTableRecord::shapeRotationAt(int index) const { return shapeAt(index).rotation; }
void OdDbLinetypeTableRecord::setShapeRotationAt(int index, double rotation) {
  shapeForWrite(index).rotation = rotation;
}
bool OdDbLinetypeTableRecord::shapeIsUcsOrientedAt(int index) const { return shapeAt(index).ucsOriented; }
void OdDbLinetypeTableRecord::setShapeIsUcsOrientedAt(int index, bool isUcsOriented) {
  shapeForWrite(index).ucsOriented = isUcsOriented;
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
  // The comparison ignores case, so BYLAYER is matched as well as ByLayer.
  return m_name.iCompare(L"ByBlock") == 0 || m_name.iCompare(L"ByLayer") == 0 ||
         m_name.iCompare(L"Continuous") == 0;
}

OdResult OdDbLinetypeTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  OdDbSymbolTableRecord::dwgInFields(filer);
  m_comments = filer->rdString();
  // The loop below appends, so without clearing, a second read would add to the old dashes.
  m_dashes.clear();
  m_shapes.clear();
  // Stops at the first failure the filer reports, so a damaged count cannot keep the loop running
  // past the end of the data. A count of 0 or less gives no dashes.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count) {
    m_dashes.push_back(filer->rdDouble());
    DashShape shape;
    shape.style = filer->rdHardPointerId();
    shape.number = filer->rdUInt16();
    shape.text = filer->rdString();
    shape.offset = filer->rdVector2d();
    shape.scale = filer->rdDouble();
    shape.rotation = filer->rdDouble();
    shape.ucsOriented = filer->rdBool();
    m_shapes.push_back(shape);
  }
  m_scaledToFit = filer->rdBool();
  return filer->filerStatus();
}

void OdDbLinetypeTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->wrText(m_comments);
  // The count leads because the reader depends on it. Each dash then has its whole shape record,
  // even a plain one, so no flag is needed to tell them apart.
  filer->wrInt32(static_cast<OdInt32>(m_dashes.size()));
  for (size_t i = 0; i < m_dashes.size(); ++i) {
    filer->wrDouble(m_dashes[i]);
    const DashShape& shape = m_shapes[i];
    filer->wrHardPointerId(shape.style);
    filer->wrUInt16(shape.number);
    filer->wrText(shape.text);
    filer->wrVector2d(shape.offset);
    filer->wrDouble(shape.scale);
    filer->wrDouble(shape.rotation);
    filer->wrBool(shape.ucsOriented);
  }
  filer->wrBool(m_scaledToFit);
}

namespace {

// A dash's element flags (74): its rotation is to the UCS, it places a
// text, a shape.
constexpr OdInt16 kElementUcsOriented = 1;
constexpr OdInt16 kElementText = 2;
constexpr OdInt16 kElementShape = 4;

}  // namespace

OdResult OdDbLinetypeTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  m_dashes.clear();
  m_shapes.clear();
  // The groups after a dash's 49 belong to it.
  return dxfInRecordData(filer, L"AcDbLinetypeTableRecord", [&](int groupCode) {
    if (groupCode == 3) {
      m_comments = filer->rdString();
      return;
    }
    if (groupCode == 49) {
      // A 49 opens a new dash and a default shape together, and the groups that follow fill that
      // last shape.
      m_dashes.push_back(filer->rdDouble());
      m_shapes.emplace_back();
      return;
    }
    // The alignment, the count and the length are written from the dashes.
    if (groupCode == 72 || groupCode == 73 || groupCode == 40)
      return;
    // No 49 has come yet, so there is no shape to fill and back() would have nothing to refer to.
    if (m_shapes.empty()) {
      keepOtherGroup(filer);
      return;
    }
    DashShape& shape = m_shapes.back();
    switch (groupCode) {
      // Only the orientation bit is taken. The text and shape bits are worked out again on output
      // from the text and the number.
      case 74: shape.ucsOriented = (filer->rdInt16() & kElementUcsOriented) != 0; break;
      // The group is a signed 16-bit value, so large numbers travel as negatives: 40000 is written
      // as -25536, and this cast brings back 40000.
      case 75: shape.number = static_cast<OdUInt16>(filer->rdInt16()); break;
      case 340: shape.style = filer->rdObjectId(); break;
      case 46: shape.scale = filer->rdDouble(); break;
      case 50: shape.rotation = filer->rdAngle(); break;
      case 44: shape.offset.x = filer->rdDouble(); break;
      case 45: shape.offset.y = filer->rdDouble(); break;
      case 9: shape.text = filer->rdString(); break;
      default: keepOtherGroup(filer); break;
    }
  });
}

void OdDbLinetypeTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSymbolTableRecord::dxfOutFields(filer);
  dxfOutNameAndFlags(filer, L"AcDbLinetypeTableRecord");
  filer->wrString(3, m_comments);
  filer->wrInt16(72, 65);
  filer->wrInt16(73, static_cast<OdInt16>(m_dashes.size()));
  // The same sum as patternLength, taken from the dashes being written so that the total agrees
  // with them.
  double length = 0.0;
  for (double dash : m_dashes)
    length += std::fabs(dash);
  filer->wrDouble(40, length);
  for (size_t i = 0; i < m_dashes.size(); ++i) {
    const DashShape& shape = m_shapes[i];
    filer->wrDouble(49, m_dashes[i]);
    // Text takes precedence: when a dash has both text and a shape number, only the text is
    // written and group 75 becomes 0.
    const bool placesText = !shape.text.isEmpty();
    const bool placesShape = !placesText && shape.number != 0;
    if (!placesText && !placesShape) {
      // A plain dash ends here, so its style, scale, rotation and offset do not reach the file.
      filer->wrInt16(74, 0);
      continue;
    }
    // The bits combine: text oriented to the UCS gives 1 | 2 = 3, and a shape without that
    // orientation gives 4.
    filer->wrInt16(74, static_cast<OdInt16>((shape.ucsOriented ? kElementUcsOriented : 0) |
                                            (placesText ? kElementText : kElementShape)));
    filer->wrInt16(75, static_cast<OdInt16>(placesText ? 0 : shape.number));
    filer->wrObjectId(340, shape.style);
    filer->wrDouble(46, shape.scale);
    filer->wrAngle(50, shape.rotation);
    filer->wrDouble(44, shape.offset.x);
    filer->wrDouble(45, shape.offset.y);
    if (placesText)
      filer->wrString(9, shape.text);
  }
  dxfOutOtherGroups(filer);
}
