/*
 * Stores a multiline style as plain fields, one word of flag bits and an ordered list of elements,
 * and carries all of it through DWG and DXF. Accessors assert that the object is open for reading
 * or writing before they touch a field. Each element holds both a linetype id and the linetype
 * name as a file gave it; the id decides which linetype is meant, the name how it is spelled on
 * output. Groups the DXF reader does not recognise are collected in m_otherGroups and written back
 * by both formats.
 */
#include <drawing/DbDatabase.h>
#include <drawing/DbFiler.h>
#include <drawing/DbMlineStyle.h>

#include "../RecordNames.h"
#include "../dxf/KeptItems.h"

ODDB_DEFINE_MEMBERS(OdDbMlineStyle, OdDbObject, "MLINESTYLE")

OdString OdDbMlineStyle::name() const {
  assertReadEnabled();
  return m_name;
}
void OdDbMlineStyle::setName(const OdString& name) {
  assertWriteEnabled();
  m_name = name;
}
OdString OdDbMlineStyle::description() const {
  assertReadEnabled();
  return m_description;
}
void OdDbMlineStyle::setDescription(const OdString& description) {
  assertWriteEnabled();
  m_description = description;
}
double OdDbMlineStyle::startAngle() const {
  assertReadEnabled();
  return m_startAngle;
}
// The angle is stored as passed, with no range check or wrapping into one turn; the same holds for
// setEndAngle().
void OdDbMlineStyle::setStartAngle(double angle) {
  assertWriteEnabled();
  m_startAngle = angle;
}
double OdDbMlineStyle::endAngle() const {
  assertReadEnabled();
  return m_endAngle;
}
void OdDbMlineStyle::setEndAngle(double angle) {
  assertWriteEnabled();
  m_endAngle = angle;
}

// True if at least one bit of the mask is set, so a mask of several bits does not test for all of
// them.
bool OdDbMlineStyle::flag(OdInt16 bit) const {
  assertReadEnabled();
  return (m_flags & bit) != 0;
}
// Changes only the bits in the mask and leaves the others as they are. With m_flags 3, switching
// off bit 2 gives 3 & ~2 = 1. The arithmetic is done in int, hence the cast back to 16 bits.
void OdDbMlineStyle::setFlag(OdInt16 bit, bool on) {
  assertWriteEnabled();
  m_flags = static_cast<OdInt16>(on ? m_flags | bit : m_flags & ~bit);
}

// These pairs hold no state of their own: each one reads or changes a single bit of m_flags, and
// the open checks happen inside flag() and setFlag().
bool OdDbMlineStyle::startInnerArcs() const { return flag(kStartInnerArcs); }
void OdDbMlineStyle::setStartInnerArcs(bool on) { setFlag(kStartInnerArcs, on); }
bool OdDbMlineStyle::endInnerArcs() const { return flag(kEndInnerArcs); }
void OdDbMlineStyle::setEndInnerArcs(bool on) { setFlag(kEndInnerArcs, on); }
bool OdDbMlineStyle::startRoundCap() const { return flag(kStartRoundCap); }
void OdDbMlineStyle::setStartRoundCap(bool on) { setFlag(kStartRoundCap, on); }
bool OdDbMlineStyle::endRoundCap() const { return flag(kEndRoundCap); }
void OdDbMlineStyle::setEndRoundCap(bool on) { setFlag(kEndRoundCap, on); }
bool OdDbMlineStyle::startSquareCap() const { return flag(kStartSquareCap); }
void OdDbMlineStyle::setStartSquareCap(bool on) { setFlag(kStartSquareCap, on); }
bool OdDbMlineStyle::endSquareCap() const { return flag(kEndSquareCap); }
void OdDbMlineStyle::setEndSquareCap(bool on) { setFlag(kEndSquareCap, on); }
bool OdDbMlineStyle::showMiters() const { return flag(kShowMiters); }
void OdDbMlineStyle::setShowMiters(bool on) { setFlag(kShowMiters, on); }
bool OdDbMlineStyle::filled() const { return flag(kFilled); }
void OdDbMlineStyle::setFilled(bool on) { setFlag(kFilled, on); }

OdCmColor OdDbMlineStyle::fillColor() const {
  assertReadEnabled();
  return m_fillColor;
}
void OdDbMlineStyle::setFillColor(const OdCmColor& color) {
  assertWriteEnabled();
  m_fillColor = color;
}

int OdDbMlineStyle::numElements() const {
  assertReadEnabled();
  return static_cast<int>(m_elements.size());
}

// Appends without sorting by offset or looking for duplicates, and returns the new element's
// index: with two elements present the result is 2. linetypeName stays empty, so DXF output takes
// the name from the id.
int OdDbMlineStyle::addElement(double offset, const OdCmColor& color, const OdDbObjectId& linetypeId) {
  assertWriteEnabled();
  Element element;
  element.offset = offset;
  element.color = color;
  element.linetypeId = linetypeId;
  m_elements.push_back(element);
  return static_cast<int>(m_elements.size()) - 1;
}

// On a bad index the three output arguments are left untouched, so callers must look at the result
// before using them.
OdResult OdDbMlineStyle::getElementAt(int index, double& offset, OdCmColor& color, OdDbObjectId& linetypeId) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_elements.size()))
    return eInvalidIndex;
  const Element& element = m_elements[static_cast<size_t>(index)];
  offset = element.offset;
  color = element.color;
  linetypeId = element.linetypeId;
  return eOk;
}

// The index is checked before write access is asserted, so a bad index returns eInvalidIndex even
// on an object that is not open for writing.
OdResult OdDbMlineStyle::setElementAt(int index, double offset, const OdCmColor& color,
                                      const OdDbObjectId& linetypeId) {
  if (index < 0 || index >= static_cast<int>(m_elements.size()))
    return eInvalidIndex;
  assertWriteEnabled();
  Element& element = m_elements[static_cast<size_t>(index)];
  element.offset = offset;
  element.color = color;
  element.linetypeId = linetypeId;
  // Clears the spelling that came from a file, since it belonged to the previous linetype. For a
  // null id the old name would otherwise still be written by elementLinetypeName().
  element.linetypeName.empty();
  return eOk;
}

// Later elements move down by one, so indices held by a caller beyond the removed one are stale
// afterwards.
OdResult OdDbMlineStyle::removeElementAt(int index) {
  if (index < 0 || index >= static_cast<int>(m_elements.size()))
    return eInvalidIndex;
  assertWriteEnabled();
  m_elements.erase(m_elements.begin() + index);
  return eOk;
}

// Reads in exactly the order dwgOutFields() writes; a change to one needs the same change in the
// other, or every later field is misread.
OdResult OdDbMlineStyle::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_name = filer->rdString();
  m_description = filer->rdString();
  m_flags = filer->rdInt16();
  m_fillColor.dwgIn(filer);
  m_startAngle = filer->rdDouble();
  m_endAngle = filer->rdDouble();
  m_elements.clear();
  // The filer's status is tested on each pass, so a damaged, huge count stops at the first read
  // error instead of appending empty elements. A zero or negative count reads none.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count) {
    Element element;
    element.offset = filer->rdDouble();
    element.color.dwgIn(filer);
    element.linetypeId = filer->rdHardPointerId();
    element.linetypeName = filer->rdString();
    m_elements.push_back(element);
  }
  oddb::dwgInKeptItems(filer, m_otherGroups);
  return filer->filerStatus();
}

void OdDbMlineStyle::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrText(m_name);
  filer->wrText(m_description);
  filer->wrInt16(m_flags);
  m_fillColor.dwgOut(filer);
  filer->wrDouble(m_startAngle);
  filer->wrDouble(m_endAngle);
  filer->wrInt32(static_cast<OdInt32>(m_elements.size()));
  for (const Element& element : m_elements) {
    filer->wrDouble(element.offset);
    element.color.dwgOut(filer);
    filer->wrHardPointerId(element.linetypeId);
    // The spelling is stored beside the id so that a style read from DXF can still be written with
    // its original linetype name after passing through DWG.
    filer->wrText(element.linetypeName);
  }
  oddb::dwgOutKeptItems(filer, m_otherGroups);
}

OdResult OdDbMlineStyle::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbMlineStyle"))
    return eBadDxfSequence;
  OdDbDatabase* db = filer->database();
  // The lists are cleared only after the subclass marker has been found, so a bad sequence leaves
  // them intact. The other fields are not reset: a group absent from the data keeps its earlier
  // value.
  m_elements.clear();
  m_otherGroups.clear();
  bool elementsBegun = false;
  while (!filer->atEndOfClassData()) {
    const int groupCode = filer->nextItem();
    // Group 62 has two meanings: before group 71 it is the fill colour, after it an element's
    // colour. For 62=1, 71=1, 49=0.5, 62=3 the fill gets index 1 and the single element index 3.
    if (elementsBegun && (groupCode == 49 || groupCode == 62 || groupCode == 6)) {
      if (groupCode == 49) {
        // Group 49 opens a new element; the 62 and 6 that follow apply to the last one opened.
        m_elements.push_back(Element());
        m_elements.back().offset = filer->rdDouble();
      } else if (m_elements.empty()) {
        // A colour or linetype that arrives before the first 49 has no element to go to, so it is
        // kept with the other groups.
        oddb::takeLastItem(filer, m_otherGroups);
      } else if (groupCode == 62) {
        m_elements.back().color = OdCmColor::fromIndex(filer->rdInt16());
      } else {
        const OdString name = filer->rdString();
        Element& element = m_elements.back();
        // Without a database the id stays null, but the name is still remembered and goes out
        // again on writing.
        element.linetypeId = db ? oddb::recordNamed(db->getLinetypeTableId(), name) : OdDbObjectId();
        element.linetypeName = name;
      }
      continue;
    }
    switch (groupCode) {
      case 2: m_name = filer->rdString(); break;
      case 70: m_flags = filer->rdInt16(); break;
      case 3: m_description = filer->rdString(); break;
      case 62: m_fillColor = OdCmColor::fromIndex(filer->rdInt16()); break;
      case 51: m_startAngle = filer->rdAngle(); break;
      case 52: m_endAngle = filer->rdAngle(); break;
      case 71:
        // The count is read and dropped; the number of 49 groups decides how many elements there
        // are. Group 71 serves only as the switch to element data.
        filer->rdInt16();
        elementsBegun = true;
        break;
      default: oddb::takeLastItem(filer, m_otherGroups); break;
    }
  }
  return filer->filerStatus();
}

// The name as the file spelled it while it still names the element's
// linetype; ByLayer and ByBlock otherwise in capitals, as other writers give
// them in a style's elements.
OdString OdDbMlineStyle::elementLinetypeName(const Element& element) {
  // A null id may mean that the name could not be resolved, so the name from the file is returned
  // instead of being lost. With no name either, the element counts as ByLayer.
  if (element.linetypeId.isNull())
    return element.linetypeName.isEmpty() ? OdString(L"BYLAYER") : element.linetypeName;
  OdString record = oddb::recordName(element.linetypeId);
  // The comparison ignores case: a record "Dashed" read as "DASHED" goes out as "DASHED". If the
  // record has since been renamed to "Dashed2", the two differ and the record's present name is
  // used.
  if (record.isEmpty() || record.iCompare(element.linetypeName.c_str()) == 0)
    return element.linetypeName.isEmpty() ? OdString(L"BYLAYER") : element.linetypeName;
  if (record.iCompare(L"ByLayer") == 0 || record.iCompare(L"ByBlock") == 0)
    record.makeUpper();
  return record;
}

void OdDbMlineStyle::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbMlineStyle");
  filer->wrString(2, m_name);
  filer->wrInt16(70, m_flags);
  filer->wrString(3, m_description);
  filer->wrInt16(62, m_fillColor.colorIndex());
  filer->wrAngle(51, m_startAngle);
  filer->wrAngle(52, m_endAngle);
  // Kept groups must precede group 71. A stray 49 among them would be read back as an element if
  // it came later.
  oddb::writeKeptItems(filer, m_otherGroups);
  filer->wrInt16(71, static_cast<OdInt16>(m_elements.size()));
  for (const Element& element : m_elements) {
    filer->wrDouble(49, element.offset);
    filer->wrInt16(62, element.color.colorIndex());
    filer->wrString(6, elementLinetypeName(element));
  }
}
