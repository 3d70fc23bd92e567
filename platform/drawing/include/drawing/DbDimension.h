#pragma once
// Dimensions (DIMENSION, ARC_DIMENSION): the seven kinds that measure
// between their definition points, with what they share: the block that
// holds their picture and where it stands, the dimension style, the text
// (its override, position, rotation, attachment and line spacing), the
// plane and the measurement.
//
// Every dimension variable answers the dimension's own override when it
// has one, else its style's value (a new drawing's when it has no style).
// Overrides live in the extended data of the application "ACAD" as the
// list "DSTYLE" of group code and value pairs, as drawing files carry
// them, so that copies, undo and files keep them with the entity. An
// override of a block, text style or linetype names its record by handle
// and so needs the dimension to be in a database.
//
// The picture block is the caller's (or the file's): the stand-in does not
// draw dimensions into it. A dimension whose file left the block out shows
// the picture its points and variables make, as the block would hold it
// (nothing of it is stored).
#include <drawing/DbDimVars.h>
#include <drawing/DbEntity.h>
#include <drawing/DbMText.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/KeptDxfItem.h>

class OdDbDimension : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDimension);

  // Every dimension variable (drawing/DbDimVars.h): dimasz(), setDimasz() ...
  // A setter makes an override.
  ODDB_DIMENSION_VARIABLES(ODDB_DECLARE_DIMVAR_ACCESS)
  // Whether the variable of the DXF group code is overridden.
  bool hasOverride(int groupCode) const;
  // Drops every override.
  void removeOverrides();

  OdDbObjectId dimBlockId() const;
  void setDimBlockId(const OdDbObjectId& blockId);
  OdGePoint3d dimBlockPosition() const;
  void setDimBlockPosition(const OdGePoint3d& position);
  OdDbObjectId dimensionStyle() const;
  void setDimensionStyle(const OdDbObjectId& styleId);

  // The text the user gave: empty or "<>" for the measurement.
  OdString dimensionText() const;
  void setDimensionText(const OdString& text);
  OdGePoint3d textPosition() const;
  void setTextPosition(const OdGePoint3d& position);
  // A text position of the user's (false) or where the style puts it.
  bool isUsingDefaultTextPosition() const;
  void useDefaultTextPosition();
  void useSetTextPosition();
  double textRotation() const;
  void setTextRotation(double rotation);
  OdDbMText::AttachmentPoint textAttachment() const;
  void setTextAttachment(OdDbMText::AttachmentPoint attachment);
  OdDb::LineSpacingStyle textLineSpacingStyle() const;
  void setTextLineSpacingStyle(OdDb::LineSpacingStyle style);
  double textLineSpacingFactor() const;
  void setTextLineSpacingFactor(double factor);
  // The angle of the dimension's horizontal against its plane's X axis.
  double horizontalRotation() const;
  void setHorizontalRotation(double rotation);

  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);
  // The height of its plane along the normal (that of the text position).
  double elevation() const;
  void setElevation(double elevation);

  // What the dimension measures from its points: a length, or an angle in
  // radians for the angular kinds.
  double measurement() const;

  bool isPlanar() const override;
  // The plane through the text position, perpendicular to the normal.
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  // The box of its points (its text position once the user placed it), and
  // without a block that of the picture it shows.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Its picture block at the block position in its plane; without one, the
  // picture its points make.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  OdDbDimension() = default;

  // The kind's number in group 70 (with its own flags, as an ordinate's X
  // axis), and its flags taken back when read.
  virtual OdInt16 dimensionType() const = 0;
  virtual void takeTypeFlags(OdInt16 flags) {}
  virtual double computeMeasurement() const = 0;
  // The kind's points beside the definition point and the text position.
  virtual void collectPoints(OdGePoint3dArray& points) const = 0;
  virtual void transformPoints(const OdGeMatrix3d& xform) = 0;

  // Group 10, which each kind names after what it is.
  OdGePoint3d m_definitionPoint;

  // Keeps a group of the kind's data that no value of the kind holds
  // (another writer's), written back by dxfOutKindGroups at its end.
  void keepKindGroup(OdDbDxfFiler* filer);
  void dxfOutKindGroups(OdDbDxfFiler* filer) const;

 private:
  OdDbObjectId m_blockId;
  OdGePoint3d m_blockPosition;
  OdDbObjectId m_styleId;
  OdString m_text;
  OdGePoint3d m_textPosition;
  bool m_defaultTextPosition = true;
  double m_textRotation = 0.0;
  OdDbMText::AttachmentPoint m_attachment = OdDbMText::kMiddleCenter;
  OdDb::LineSpacingStyle m_lineSpacingStyle = OdDb::kAtLeast;
  double m_lineSpacingFactor = 1.0;
  double m_horizontalRotation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  // Groups of other writers no value holds, in the dimension's part and in
  // its kind's.
  oddb::KeptItemList m_otherGroups;
  oddb::KeptItemList m_otherKindGroups;
};
typedef OdSmartPtr<OdDbDimension> OdDbDimensionPtr;

// A linear dimension of the distance between two points along a direction
// (rotation) with the dimension line through dimLinePoint.
class OdDbRotatedDimension : public OdDbDimension {
 public:
  ODRX_DECLARE_MEMBERS(OdDbRotatedDimension);
  OdDbRotatedDimension() = default;

  OdGePoint3d dimLinePoint() const;
  void setDimLinePoint(const OdGePoint3d& point);
  OdGePoint3d xLine1Point() const;
  void setXLine1Point(const OdGePoint3d& point);
  OdGePoint3d xLine2Point() const;
  void setXLine2Point(const OdGePoint3d& point);
  double rotation() const;
  void setRotation(double rotation);
  double oblique() const;
  void setOblique(double oblique);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  OdInt16 dimensionType() const override { return 0; }
  double computeMeasurement() const override;
  void collectPoints(OdGePoint3dArray& points) const override;
  void transformPoints(const OdGeMatrix3d& xform) override;

 private:
  OdGePoint3d m_xLine1;
  OdGePoint3d m_xLine2;
  double m_rotation = 0.0;
  double m_oblique = 0.0;
};
typedef OdSmartPtr<OdDbRotatedDimension> OdDbRotatedDimensionPtr;

// A linear dimension of the distance between two points, parallel to them.
class OdDbAlignedDimension : public OdDbDimension {
 public:
  ODRX_DECLARE_MEMBERS(OdDbAlignedDimension);
  OdDbAlignedDimension() = default;

  OdGePoint3d dimLinePoint() const;
  void setDimLinePoint(const OdGePoint3d& point);
  OdGePoint3d xLine1Point() const;
  void setXLine1Point(const OdGePoint3d& point);
  OdGePoint3d xLine2Point() const;
  void setXLine2Point(const OdGePoint3d& point);
  double oblique() const;
  void setOblique(double oblique);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  OdInt16 dimensionType() const override { return 1; }
  double computeMeasurement() const override;
  void collectPoints(OdGePoint3dArray& points) const override;
  void transformPoints(const OdGeMatrix3d& xform) override;

 private:
  OdGePoint3d m_xLine1;
  OdGePoint3d m_xLine2;
  double m_oblique = 0.0;
};
typedef OdSmartPtr<OdDbAlignedDimension> OdDbAlignedDimensionPtr;

// The angle between two lines, each given by a start and an end point,
// with the dimension arc through arcPoint.
class OdDb2LineAngularDimension : public OdDbDimension {
 public:
  ODRX_DECLARE_MEMBERS(OdDb2LineAngularDimension);
  OdDb2LineAngularDimension() = default;

  OdGePoint3d arcPoint() const;
  void setArcPoint(const OdGePoint3d& point);
  OdGePoint3d xLine1Start() const;
  void setXLine1Start(const OdGePoint3d& point);
  OdGePoint3d xLine1End() const;
  void setXLine1End(const OdGePoint3d& point);
  OdGePoint3d xLine2Start() const;
  void setXLine2Start(const OdGePoint3d& point);
  OdGePoint3d xLine2End() const;
  void setXLine2End(const OdGePoint3d& point);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  OdInt16 dimensionType() const override { return 2; }
  double computeMeasurement() const override;
  void collectPoints(OdGePoint3dArray& points) const override;
  void transformPoints(const OdGeMatrix3d& xform) override;

 private:
  OdGePoint3d m_arcPoint;
  OdGePoint3d m_xLine1Start;
  OdGePoint3d m_xLine1End;
  OdGePoint3d m_xLine2Start;
};
typedef OdSmartPtr<OdDb2LineAngularDimension> OdDb2LineAngularDimensionPtr;

// The angle at a centre point between two points, with the dimension arc
// through arcPoint.
class OdDb3PointAngularDimension : public OdDbDimension {
 public:
  ODRX_DECLARE_MEMBERS(OdDb3PointAngularDimension);
  OdDb3PointAngularDimension() = default;

  OdGePoint3d arcPoint() const;
  void setArcPoint(const OdGePoint3d& point);
  OdGePoint3d centerPoint() const;
  void setCenterPoint(const OdGePoint3d& point);
  OdGePoint3d xLine1Point() const;
  void setXLine1Point(const OdGePoint3d& point);
  OdGePoint3d xLine2Point() const;
  void setXLine2Point(const OdGePoint3d& point);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  OdInt16 dimensionType() const override { return 5; }
  double computeMeasurement() const override;
  void collectPoints(OdGePoint3dArray& points) const override;
  void transformPoints(const OdGeMatrix3d& xform) override;

 private:
  OdGePoint3d m_center;
  OdGePoint3d m_xLine1;
  OdGePoint3d m_xLine2;
};
typedef OdSmartPtr<OdDb3PointAngularDimension> OdDb3PointAngularDimensionPtr;

// The radius of a circle or arc: from its centre to a point on it.
class OdDbRadialDimension : public OdDbDimension {
 public:
  ODRX_DECLARE_MEMBERS(OdDbRadialDimension);
  OdDbRadialDimension() = default;

  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& point);
  OdGePoint3d chordPoint() const;
  void setChordPoint(const OdGePoint3d& point);
  double leaderLength() const;
  void setLeaderLength(double length);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  OdInt16 dimensionType() const override { return 4; }
  double computeMeasurement() const override;
  void collectPoints(OdGePoint3dArray& points) const override;
  void transformPoints(const OdGeMatrix3d& xform) override;

 private:
  OdGePoint3d m_chordPoint;
  double m_leaderLength = 0.0;
};
typedef OdSmartPtr<OdDbRadialDimension> OdDbRadialDimensionPtr;

// The diameter of a circle or arc: between two opposite points on it.
class OdDbDiametricDimension : public OdDbDimension {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDiametricDimension);
  OdDbDiametricDimension() = default;

  OdGePoint3d chordPoint() const;
  void setChordPoint(const OdGePoint3d& point);
  OdGePoint3d farChordPoint() const;
  void setFarChordPoint(const OdGePoint3d& point);
  double leaderLength() const;
  void setLeaderLength(double length);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  OdInt16 dimensionType() const override { return 3; }
  double computeMeasurement() const override;
  void collectPoints(OdGePoint3dArray& points) const override;
  void transformPoints(const OdGeMatrix3d& xform) override;

 private:
  OdGePoint3d m_chordPoint;
  double m_leaderLength = 0.0;
};
typedef OdSmartPtr<OdDbDiametricDimension> OdDbDiametricDimensionPtr;

// The X or Y distance of a point from an origin, written at the end of a
// leader.
class OdDbOrdinateDimension : public OdDbDimension {
 public:
  ODRX_DECLARE_MEMBERS(OdDbOrdinateDimension);
  OdDbOrdinateDimension() = default;

  OdGePoint3d origin() const;
  void setOrigin(const OdGePoint3d& point);
  OdGePoint3d definingPoint() const;
  void setDefiningPoint(const OdGePoint3d& point);
  OdGePoint3d leaderEndPoint() const;
  void setLeaderEndPoint(const OdGePoint3d& point);
  bool isUsingXAxis() const;
  bool isUsingYAxis() const;
  void useXAxis();
  void useYAxis();

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // 6, with 64 for the X axis.
  OdInt16 dimensionType() const override { return m_xAxis ? 6 | 64 : 6; }
  void takeTypeFlags(OdInt16 flags) override { m_xAxis = (flags & 64) != 0; }
  double computeMeasurement() const override;
  void collectPoints(OdGePoint3dArray& points) const override;
  void transformPoints(const OdGeMatrix3d& xform) override;

 private:
  OdGePoint3d m_definingPoint;
  OdGePoint3d m_leaderEnd;
  bool m_xAxis = false;
};
typedef OdSmartPtr<OdDbOrdinateDimension> OdDbOrdinateDimensionPtr;

// The length of an arc about a centre between two points on it, with the
// dimension arc through arcPoint; partial when it measures part of the
// arc, with a leader when the text stands away from it.
class OdDbArcDimension : public OdDbDimension {
 public:
  ODRX_DECLARE_MEMBERS(OdDbArcDimension);
  OdDbArcDimension() = default;

  OdGePoint3d arcPoint() const;
  void setArcPoint(const OdGePoint3d& point);
  OdGePoint3d centerPoint() const;
  void setCenterPoint(const OdGePoint3d& point);
  OdGePoint3d xLine1Point() const;
  void setXLine1Point(const OdGePoint3d& point);
  OdGePoint3d xLine2Point() const;
  void setXLine2Point(const OdGePoint3d& point);
  double arcStartParam() const;
  void setArcStartParam(double param);
  double arcEndParam() const;
  void setArcEndParam(double param);
  bool isPartial() const;
  void setIsPartial(bool partial);
  bool hasLeader() const;
  void setHasLeader(bool leader);
  OdGePoint3d leader1Point() const;
  void setLeader1Point(const OdGePoint3d& point);
  OdGePoint3d leader2Point() const;
  void setLeader2Point(const OdGePoint3d& point);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // Files before release 2018 number it as the three-point angle.
  OdInt16 dimensionType() const override { return 5; }
  double computeMeasurement() const override;
  void collectPoints(OdGePoint3dArray& points) const override;
  void transformPoints(const OdGeMatrix3d& xform) override;

 private:
  OdGePoint3d m_center;
  OdGePoint3d m_xLine1;
  OdGePoint3d m_xLine2;
  double m_startParam = 0.0;
  double m_endParam = 0.0;
  bool m_partial = false;
  bool m_leader = false;
  OdGePoint3d m_leader1;
  OdGePoint3d m_leader2;
};
typedef OdSmartPtr<OdDbArcDimension> OdDbArcDimensionPtr;
