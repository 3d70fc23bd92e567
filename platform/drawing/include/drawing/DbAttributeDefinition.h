#pragma once
// An attribute definition: a text of a block that block references carry
// as an attribute (drawing/DbAttribute.h) with their own value, named by its
// tag and asked for by its prompt.
#include <drawing/DbMText.h>
#include <drawing/DbText.h>

namespace oddb {
struct AttributeFields;
}

class OdDbAttributeDefinition : public OdDbText {
 public:
  ODRX_DECLARE_MEMBERS(OdDbAttributeDefinition);

  OdString prompt() const;
  // The prompt as the definition's own text, valid while it is unchanged.
  const OdChar* promptConst() const;
  void setPrompt(const OdString& prompt);
  OdString tag() const;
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

  // A multiline definition shows a multiline text in place of its one-line
  // string, which then holds the text's contents.
  bool isMTextAttributeDefinition() const;
  // A copy of the multiline text (not in a database), with the definition's
  // properties; null for a single-line definition.
  OdDbMTextPtr getMTextAttributeDefinition() const;
  // Makes the definition multiline with a copy of the text; null makes it
  // single-line again, keeping its string.
  void setMTextAttributeDefinition(OdDbMText* text);

  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // A multiline one shows, and takes the room of, its multiline text.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  // The fields filed after the text's, as the shared readers take them.
  oddb::AttributeFields filedFields();
  friend class OdDbAttribute;
  OdString m_prompt;
  OdString m_tag;
  OdInt16 m_flags = 0;  // 1 invisible, 2 constant, 4 verifiable, 8 preset
  OdUInt16 m_fieldLength = 0;
  bool m_lockPosition = false;
  OdDbMTextPtr m_mtext;  // null for a single-line definition
  oddb::KeptItemList m_otherGroups;
};
typedef OdSmartPtr<OdDbAttributeDefinition> OdDbAttributeDefinitionPtr;
