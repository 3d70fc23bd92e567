#pragma once
// An attribute of a block reference: a text named by its tag, filed after
// its reference (drawing/DbBlockReference.h, appendAttribute and
// attributeIterator).
#include <drawing/DbMText.h>
#include <drawing/DbText.h>
#include <drawing/GeMatrix3d.h>

class OdDbAttributeDefinition;

namespace oddb {
struct AttributeFields;
}

class OdDbAttribute : public OdDbText {
 public:
  ODRX_DECLARE_MEMBERS(OdDbAttribute);

  OdString tag() const;
  // The tag as the attribute's own text, valid while it is unchanged.
  const OdChar* tagConst() const;
  void setTag(const OdString& tag);

  bool isInvisible() const;
  void setInvisible(bool invisible);
  bool isConstant() const;
  void setConstant(bool constant);
  bool isVerifiable() const;
  void setVerifiable(bool verifiable);
  bool isPreset() const;
  void setPreset(bool preset);
  OdUInt16 fieldLength() const;
  void setFieldLength(OdUInt16 length);
  bool lockPositionInBlock() const;
  void setLockPositionInBlock(bool locked);

  // A multiline attribute shows a multiline text in place of its one-line
  // string, which then holds the text's contents.
  bool isMTextAttribute() const;
  // A copy of the multiline text (not in a database), with the attribute's
  // properties; null for a single-line attribute.
  OdDbMTextPtr getMTextAttribute() const;
  // Makes the attribute multiline with a copy of the text; null makes it
  // single-line again, keeping its string.
  void setMTextAttribute(OdDbMText* text);

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // A multiline one shows, and takes the room of, its multiline text.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  // The definition's text, tag and flags (a multiline definition's text
  // too), placed by the reference's block transform.
  void setAttributeFromBlock(const OdDbAttributeDefinition* definition, const OdGeMatrix3d& blockTransform);
  // The attribute's one-line text follows a block transform (as its
  // reference's scale changes: the inverse of the old transform, then the
  // new one); a multiline attribute's text follows at updateMTextAttribute.
  void setAttributeFromBlock(const OdGeMatrix3d& blockTransform);
  // Brings the multiline text up to the transforms setAttributeFromBlock
  // gave the attribute since; nothing for a single-line attribute.
  void updateMTextAttribute();

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  // The fields filed after the text's, as the shared readers take them.
  oddb::AttributeFields filedFields();
  OdString m_tag;
  OdInt16 m_flags = 0;  // 1 invisible, 2 constant, 4 verifiable, 8 preset
  OdUInt16 m_fieldLength = 0;
  bool m_lockPosition = false;
  OdDbMTextPtr m_mtext;  // null for a single-line attribute
  // What the multiline text has yet to follow (not filed: a caller of
  // setAttributeFromBlock updates the text before it lets go).
  OdGeMatrix3d m_mtextToFollow;
  oddb::KeptItemList m_otherGroups;
};
typedef OdSmartPtr<OdDbAttribute> OdDbAttributePtr;
