// Attribute definitions and attributes.
#include <drawing/DbAttribute.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbFiler.h>

#include "../dxf/KeptItems.h"
#include "AttributeFiling.h"
#include "MTextFiling.h"

ODDB_DEFINE_MEMBERS(OdDbAttributeDefinition, OdDbText, "ATTDEF")
ODDB_DEFINE_MEMBERS(OdDbAttribute, OdDbText, "ATTRIB")

namespace {

enum AttributeFlags : OdInt16 { kInvisible = 1, kConstant = 2, kVerifiable = 4, kPreset = 8 };

void setFlag(OdInt16& flags, OdInt16 bit, bool on) {
  flags = static_cast<OdInt16>(on ? flags | bit : flags & ~bit);
}

OdDbMTextPtr copyOfCarriedText(const OdDbMText* text) {
  return text ? OdDbMText::cast(text->clone()) : OdDbMTextPtr();
}

// The carrier's multiline text as callers get it: a copy that shows with
// the carrier's properties.
OdDbMTextPtr shownCarriedText(const OdDbText* carrier, const OdDbMText* text) {
  OdDbMTextPtr copy = copyOfCarriedText(text);
  if (copy)
    copy->setPropertiesFrom(carrier);
  return copy;
}

// Takes a copy of the text; the one-line string becomes its contents, for
// readers that know no multiline attribute.
void takeCarriedText(OdDbText* carrier, OdDbMTextPtr& held, const OdDbMText* text) {
  held = copyOfCarriedText(text);
  if (held)
    carrier->setTextString(held->contents());
}

// The multiline flag and the text's data, for copies and undo.
void dwgInCarriedText(OdDbDwgFiler* filer, OdDbMTextPtr& held) {
  if (!filer->rdBool()) {
    held.release();
    return;
  }
  if (held.isNull())
    held = OdDbMText::createObject();
  oddb::MTextFiling::dwgIn(filer, held.get());
}

void dwgOutCarriedText(OdDbDwgFiler* filer, const OdDbMTextPtr& held) {
  filer->wrBool(!held.isNull());
  if (!held.isNull())
    oddb::MTextFiling::dwgOut(filer, held.get());
}

// The fields after the text's, for copies and undo (a definition's prompt first).
OdResult dwgInAttributeData(OdDbDwgFiler* filer, const oddb::AttributeFields& fields) {
  if (fields.prompt)
    *fields.prompt = filer->rdString();
  *fields.tag = filer->rdString();
  *fields.flags = filer->rdInt16();
  *fields.fieldLength = filer->rdUInt16();
  *fields.lockPosition = filer->rdBool();
  dwgInCarriedText(filer, *fields.mtext);
  oddb::dwgInKeptItems(filer, *fields.otherGroups);
  return filer->filerStatus();
}

// prompt null for an attribute.
void dwgOutAttributeData(OdDbDwgFiler* filer, const OdString* prompt, const OdString& tag, OdInt16 flags,
                         OdUInt16 fieldLength, bool lockPosition, const oddb::KeptItemList& otherGroups,
                         const OdDbMTextPtr& mtext) {
  if (prompt)
    filer->wrText(*prompt);
  filer->wrText(tag);
  filer->wrInt16(flags);
  filer->wrUInt16(fieldLength);
  filer->wrBool(lockPosition);
  dwgOutCarriedText(filer, mtext);
  oddb::dwgOutKeptItems(filer, otherGroups);
}

}  // namespace

// ---- definitions ----

OdString OdDbAttributeDefinition::prompt() const {
  assertReadEnabled();
  return m_prompt;
}
const OdChar* OdDbAttributeDefinition::promptConst() const {
  assertReadEnabled();
  return m_prompt.c_str();
}
void OdDbAttributeDefinition::setPrompt(const OdString& prompt) {
  assertWriteEnabled();
  m_prompt = prompt;
}
OdString OdDbAttributeDefinition::tag() const {
  assertReadEnabled();
  return m_tag;
}
const OdChar* OdDbAttributeDefinition::tagConst() const {
  assertReadEnabled();
  return m_tag.c_str();
}
void OdDbAttributeDefinition::setTag(const OdString& tag) {
  assertWriteEnabled();
  m_tag = tag;
}
bool OdDbAttributeDefinition::isInvisible() const {
  assertReadEnabled();
  return (m_flags & kInvisible) != 0;
}
void OdDbAttributeDefinition::setInvisible(bool invisible) {
  assertWriteEnabled();
  setFlag(m_flags, kInvisible, invisible);
}
bool OdDbAttributeDefinition::isConstant() const {
  assertReadEnabled();
  return (m_flags & kConstant) != 0;
}
void OdDbAttributeDefinition::setConstant(bool constant) {
  assertWriteEnabled();
  setFlag(m_flags, kConstant, constant);
}
bool OdDbAttributeDefinition::isVerifiable() const {
  assertReadEnabled();
  return (m_flags & kVerifiable) != 0;
}
void OdDbAttributeDefinition::setVerifiable(bool verifiable) {
  assertWriteEnabled();
  setFlag(m_flags, kVerifiable, verifiable);
}
bool OdDbAttributeDefinition::isPreset() const {
  assertReadEnabled();
  return (m_flags & kPreset) != 0;
}
void OdDbAttributeDefinition::setPreset(bool preset) {
  assertWriteEnabled();
  setFlag(m_flags, kPreset, preset);
}
OdUInt16 OdDbAttributeDefinition::fieldLength() const {
  assertReadEnabled();
  return m_fieldLength;
}
void OdDbAttributeDefinition::setFieldLength(OdUInt16 length) {
  assertWriteEnabled();
  m_fieldLength = length;
}
bool OdDbAttributeDefinition::lockPositionInBlock() const {
  assertReadEnabled();
  return m_lockPosition;
}
void OdDbAttributeDefinition::setLockPositionInBlock(bool locked) {
  assertWriteEnabled();
  m_lockPosition = locked;
}

bool OdDbAttributeDefinition::isMTextAttributeDefinition() const {
  assertReadEnabled();
  return !m_mtext.isNull();
}
OdDbMTextPtr OdDbAttributeDefinition::getMTextAttributeDefinition() const {
  assertReadEnabled();
  return shownCarriedText(this, m_mtext.get());
}
void OdDbAttributeDefinition::setMTextAttributeDefinition(OdDbMText* text) {
  assertWriteEnabled();
  takeCarriedText(this, m_mtext, text);
}

OdResult OdDbAttributeDefinition::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  return m_mtext.isNull() ? OdDbText::getGeomExtents(extents) : m_mtext->getGeomExtents(extents);
}

bool OdDbAttributeDefinition::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  return m_mtext.isNull() ? OdDbText::subWorldDraw(worldDraw) : m_mtext->worldDraw(worldDraw);
}

OdResult OdDbAttributeDefinition::subTransformBy(const OdGeMatrix3d& xform) {
  const OdResult status = OdDbText::subTransformBy(xform);
  if (status == eOk && !m_mtext.isNull())
    return m_mtext->transformBy(xform);
  return status;
}

oddb::AttributeFields OdDbAttributeDefinition::filedFields() {
  return oddb::AttributeFields(&m_prompt, m_tag, m_flags, m_fieldLength, m_lockPosition, m_otherGroups, m_mtext);
}

OdResult OdDbAttributeDefinition::dwgInFields(OdDbDwgFiler* filer) {
  OdDbText::dwgInFields(filer);
  return dwgInAttributeData(filer, filedFields());
}

void OdDbAttributeDefinition::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbText::dwgOutFields(filer);
  dwgOutAttributeData(filer, &m_prompt, m_tag, m_flags, m_fieldLength, m_lockPosition, m_otherGroups, m_mtext);
}

OdResult OdDbAttributeDefinition::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status == eOk)
    status = dxfInTextData(filer, false);
  if (status != eOk)
    return status;
  return oddb::dxfInAttributeData(filer, L"AcDbAttributeDefinition", this, filedFields());
}

void OdDbAttributeDefinition::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  dxfOutTextData(filer, false);
  oddb::dxfOutAttributeData(filer, L"AcDbAttributeDefinition", this, &m_prompt, m_tag, m_flags, m_fieldLength,
                            m_lockPosition, m_otherGroups, m_mtext.get());
}

// ---- attributes ----

OdString OdDbAttribute::tag() const {
  assertReadEnabled();
  return m_tag;
}
const OdChar* OdDbAttribute::tagConst() const {
  assertReadEnabled();
  return m_tag.c_str();
}
void OdDbAttribute::setTag(const OdString& tag) {
  assertWriteEnabled();
  m_tag = tag;
}
bool OdDbAttribute::isInvisible() const {
  assertReadEnabled();
  return (m_flags & kInvisible) != 0;
}
void OdDbAttribute::setInvisible(bool invisible) {
  assertWriteEnabled();
  setFlag(m_flags, kInvisible, invisible);
}
bool OdDbAttribute::isConstant() const {
  assertReadEnabled();
  return (m_flags & kConstant) != 0;
}
void OdDbAttribute::setConstant(bool constant) {
  assertWriteEnabled();
  setFlag(m_flags, kConstant, constant);
}
bool OdDbAttribute::isVerifiable() const {
  assertReadEnabled();
  return (m_flags & kVerifiable) != 0;
}
void OdDbAttribute::setVerifiable(bool verifiable) {
  assertWriteEnabled();
  setFlag(m_flags, kVerifiable, verifiable);
}
bool OdDbAttribute::isPreset() const {
  assertReadEnabled();
  return (m_flags & kPreset) != 0;
}
void OdDbAttribute::setPreset(bool preset) {
  assertWriteEnabled();
  setFlag(m_flags, kPreset, preset);
}
OdUInt16 OdDbAttribute::fieldLength() const {
  assertReadEnabled();
  return m_fieldLength;
}
void OdDbAttribute::setFieldLength(OdUInt16 length) {
  assertWriteEnabled();
  m_fieldLength = length;
}
bool OdDbAttribute::lockPositionInBlock() const {
  assertReadEnabled();
  return m_lockPosition;
}
void OdDbAttribute::setLockPositionInBlock(bool locked) {
  assertWriteEnabled();
  m_lockPosition = locked;
}

bool OdDbAttribute::isMTextAttribute() const {
  assertReadEnabled();
  return !m_mtext.isNull();
}
OdDbMTextPtr OdDbAttribute::getMTextAttribute() const {
  assertReadEnabled();
  return shownCarriedText(this, m_mtext.get());
}
void OdDbAttribute::setMTextAttribute(OdDbMText* text) {
  assertWriteEnabled();
  takeCarriedText(this, m_mtext, text);
}

OdResult OdDbAttribute::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  return m_mtext.isNull() ? OdDbText::getGeomExtents(extents) : m_mtext->getGeomExtents(extents);
}

bool OdDbAttribute::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  return m_mtext.isNull() ? OdDbText::subWorldDraw(worldDraw) : m_mtext->worldDraw(worldDraw);
}

OdResult OdDbAttribute::subTransformBy(const OdGeMatrix3d& xform) {
  // The multiline text catches up first, so that the transforms stay in order.
  if (!m_mtext.isNull() && m_mtextToFollow != OdGeMatrix3d::kIdentity)
    updateMTextAttribute();
  const OdResult status = OdDbText::subTransformBy(xform);
  if (status == eOk && !m_mtext.isNull())
    return m_mtext->transformBy(xform);
  return status;
}

void OdDbAttribute::setAttributeFromBlock(const OdDbAttributeDefinition* definition,
                                          const OdGeMatrix3d& blockTransform) {
  definition->assertReadEnabled();
  assertWriteEnabled();
  setPropertiesFrom(definition);
  setPosition(definition->position());
  setAlignmentPoint(definition->alignmentPoint());
  setTextString(definition->textString());
  setHeight(definition->height());
  setRotation(definition->rotation());
  setWidthFactor(definition->widthFactor());
  setOblique(definition->oblique());
  setHorizontalMode(definition->horizontalMode());
  setVerticalMode(definition->verticalMode());
  setTextStyle(definition->textStyle());
  setNormal(definition->normal());
  setThickness(definition->thickness());
  mirrorInX(definition->isMirroredInX());
  mirrorInY(definition->isMirroredInY());
  m_tag = definition->m_tag;
  m_flags = definition->m_flags;
  m_fieldLength = definition->m_fieldLength;
  m_lockPosition = definition->m_lockPosition;
  m_mtext = copyOfCarriedText(definition->m_mtext.get());
  m_mtextToFollow = OdGeMatrix3d::kIdentity;
  transformBy(blockTransform);
}

void OdDbAttribute::setAttributeFromBlock(const OdGeMatrix3d& blockTransform) {
  assertWriteEnabled();
  if (OdDbText::subTransformBy(blockTransform) != eOk)
    return;
  if (!m_mtext.isNull())
    m_mtextToFollow = blockTransform * m_mtextToFollow;
}

void OdDbAttribute::updateMTextAttribute() {
  assertWriteEnabled();
  if (!m_mtext.isNull() && m_mtextToFollow != OdGeMatrix3d::kIdentity)
    m_mtext->transformBy(m_mtextToFollow);
  m_mtextToFollow = OdGeMatrix3d::kIdentity;
}

oddb::AttributeFields OdDbAttribute::filedFields() {
  return oddb::AttributeFields(nullptr, m_tag, m_flags, m_fieldLength, m_lockPosition, m_otherGroups, m_mtext);
}

OdResult OdDbAttribute::dwgInFields(OdDbDwgFiler* filer) {
  OdDbText::dwgInFields(filer);
  m_mtextToFollow = OdGeMatrix3d::kIdentity;
  return dwgInAttributeData(filer, filedFields());
}

void OdDbAttribute::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbText::dwgOutFields(filer);
  dwgOutAttributeData(filer, nullptr, m_tag, m_flags, m_fieldLength, m_lockPosition, m_otherGroups, m_mtext);
}

OdResult OdDbAttribute::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status == eOk)
    status = dxfInTextData(filer, false);
  if (status != eOk)
    return status;
  return oddb::dxfInAttributeData(filer, L"AcDbAttribute", this, filedFields());
}

void OdDbAttribute::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  dxfOutTextData(filer, false);
  oddb::dxfOutAttributeData(filer, L"AcDbAttribute", this, nullptr, m_tag, m_flags, m_fieldLength,
                            m_lockPosition, m_otherGroups, m_mtext.get());
}
