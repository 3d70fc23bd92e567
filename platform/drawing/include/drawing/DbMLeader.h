#pragma once
// A multileader (MULTILEADER): leader lines running to a content, modelled
// here for its content kind and its multiline text. Its leader lines,
// arrowheads, block content and the rest of its file data are kept as the
// file held them and written back in place, the text's groups carrying the
// text as it is then; like a kept entity it refuses transforms. It draws,
// and its extents hold, its text or block content and the leader lines
// read from the kept data (leaderLines, blockContent), in the colours its
// data gives them (partColors).
#include <drawing/CmColor.h>
#include <drawing/DbAttribute.h>
#include <drawing/DbEntity.h>
#include <drawing/DbMText.h>
#include <drawing/GeMatrix3d.h>

#include <vector>

class OdGeNurbCurve3d;

// The kinds of a multileader's content, under their style class's name;
// the styles themselves are kept as files hold them.
class OdDbMLeaderStyle {
 public:
  enum ContentType { kNoneContent = 0, kBlockContent = 1, kMTextContent = 2, kToleranceContent = 3 };
};

class OdDbMLeader : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbMLeader);

  OdDbMLeaderStyle::ContentType contentType() const;
  void setContentType(OdDbMLeaderStyle::ContentType type);
  // A copy of its text (not in a database) with the leader's properties;
  // null when it has none.
  OdDbMTextPtr mtext() const;
  // Its text becomes a copy of the given one and its content a text; null
  // takes the text away.
  void setMText(OdDbMText* text);

  // A leader line as drawn: from its arrow's end through its vertices to
  // the content's connection, and on along the landing (dogleg).
  struct LeaderLine {
    std::vector<OdGePoint3d> points;
    bool arrowhead = false;  // a closed filled arrowhead at the first point
    bool spline = false;     // a spline through the points (leader type 2), else straight segments
    // The spline through the points; false for straight segments, also
    // when the points make no curve.
    bool splineCurve(OdGeNurbCurve3d& curve) const;
  };
  // The leader lines of the context data (LEADER{ ... LEADER_LINE{ 10 ...}),
  // none when the leader type (170) is invisible; arrowSize the arrowhead's
  // length (context 140, else 42).
  std::vector<LeaderLine> leaderLines(double& arrowSize) const;

  // The block a block content shows (context 341, else 344), placed as a
  // reference to it would place it: at the block's position (15), in the
  // plane of its normal (14), turned by its rotation (46, radians) and
  // scaled by its scale (16). Its attribute definitions show the texts the
  // multileader gives them (330 the definition, 302 its text) as
  // attributes, and show nothing without one. False when the content is
  // no block or the block is not there.
  struct BlockContent {
    OdDbObjectId blockId;
    OdGeMatrix3d blockTransform;  // the block's coordinates to the world's
    std::vector<OdDbAttributePtr> attributes;  // placed, in no database
  };
  bool blockContent(BlockContent& content) const;

  // The colours the multileader gives its parts: the leader lines (91),
  // the text (the context's 90, else 92) and the block content (the
  // context's 93, else 93); by block (the entity's own) where its data
  // gives none.
  struct PartColors {
    OdCmColor leader{OdCmEntityColor::kByBlock}, text{OdCmEntityColor::kByBlock}, block{OdCmEntityColor::kByBlock};
  };
  PartColors partColors() const;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d&) override { return eNotApplicable; }

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  // As dwgOutFields, less the groups release 2010 added where they hold the
  // values readers take when a file leaves them out: what a comparison of
  // one leader written by two releases records alike.
  void dwgOutComparedFields(OdDbDwgFiler* filer) const;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  OdDbMLeaderStyle::ContentType m_contentType = OdDbMLeaderStyle::kMTextContent;
  // The text's values, kept also while the leader shows no text, as its
  // file gives them.
  OdDbMTextPtr m_mtext = OdDbMText::createObject();
  bool m_hasText = false;
  // The class data's groups as filed, and for each what it stands for: 0 a
  // group kept as it came, else a value of the text or the content kind,
  // written as it is then.
  oddb::KeptItemList m_data;
  std::vector<OdUInt8> m_slots;
};
typedef OdSmartPtr<OdDbMLeader> OdDbMLeaderPtr;
