#pragma once
// Multiline text: contents with formatting codes ("\P" a new paragraph,
// "\C1;" a colour, "{...}" a group ...) laid out in lines within a width,
// placed at its location by its attachment point, running along its
// direction in the plane of its normal. Without font outlines at hand,
// every character is a cell of the text height times its style's width
// factor, and lines lie 5/3 of the height times the spacing factor apart:
// the measures (actual width and height, ascent, descent, bounding points)
// follow from that; its extents also hold the lean of slanted glyphs.
#include <drawing/CmColor.h>
#include <drawing/CmTransparency.h>
#include <drawing/DbEntity.h>

namespace oddb {
struct MTextFiling;
}  // namespace oddb

namespace OdDb {
enum LineSpacingStyle { kAtLeast = 1, kExactly = 2 };
}  // namespace OdDb

class OdDbMText : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbMText);

  enum AttachmentPoint {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9,
  };
  enum FlowDirection { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };

  OdGePoint3d location() const;
  void setLocation(const OdGePoint3d& location);
  OdGeVector3d normal() const;
  // eInvalidInput for a zero vector; the direction is turned into the plane.
  OdResult setNormal(const OdGeVector3d& normal);
  // The unit direction of the lines (the text's x axis), in the plane.
  OdGeVector3d direction() const;
  OdResult setDirection(const OdGeVector3d& direction);
  // The direction's angle from the x axis of the plane's coordinate system.
  double rotation() const;
  void setRotation(double angle);
  // The width lines wrap at; 0 for none.
  double width() const;
  void setWidth(double width);
  double textHeight() const;
  OdResult setTextHeight(double height);
  AttachmentPoint attachment() const;
  void setAttachment(AttachmentPoint attachment);
  FlowDirection flowDirection() const;
  void setFlowDirection(FlowDirection direction);
  OdString contents() const;
  void setContents(const OdString& contents);
  // The contents without formatting codes, escapes resolved, paragraphs as
  // "\r\n"; field expressions ("%<...>%") stay as written.
  OdString text() const;
  OdDbObjectId textStyle() const;
  void setTextStyle(const OdDbObjectId& styleId);
  OdDb::LineSpacingStyle lineSpacingStyle() const;
  void setLineSpacingStyle(OdDb::LineSpacingStyle style);
  double lineSpacingFactor() const;
  // eInvalidInput outside 0.25 to 4.
  OdResult setLineSpacingFactor(double factor);

  // The background: a fill behind the text in a colour of its own or the
  // view's background colour, enlarged by a scale factor, with a
  // transparency. The three queries answer eNotApplicable while the fill
  // is off, the colour query also while the view's colour is used, and the
  // transparency query also while the background has none of its own (by
  // layer, as a file without one gives it).
  bool backgroundFillOn() const;
  void setBackgroundFill(bool on);
  bool useBackgroundColorOn() const;
  void setUseBackgroundColor(bool on);
  OdResult getBackgroundFillColor(OdCmColor& color) const;
  void setBackgroundFillColor(const OdCmColor& color);
  OdResult getBackgroundScaleFactor(double& scale) const;
  // eInvalidInput outside 1 to 5.
  OdResult setBackgroundScaleFactor(double scale);
  OdResult getBackgroundTransparency(OdCmTransparency& transparency) const;
  void setBackgroundTransparency(const OdCmTransparency& transparency);

  // Columns the text flows in. Static columns: the column count, each of
  // the defined height. Dynamic columns: as many as the text needs at the
  // defined height (auto height), or one per height set, the count of them.
  // Columns stand the column width apart plus the gutter. A width, gutter,
  // height or count below 0 is eInvalidInput. The settings travel with
  // copies, undo and drawing files (DXF: the application "ACAD"'s extended
  // data; a file's embedded column object is read into them).
  enum ColumnType { kNoColumns = 0, kStaticColumns = 1, kDynamicColumns = 2 };
  ColumnType getColumnType() const;
  void setColumnType(ColumnType type);
  int getColumnCount() const;
  OdResult setColumnCount(int count);
  double getColumnWidth() const;
  OdResult setColumnWidth(double width);
  double getColumnGutterWidth() const;
  OdResult setColumnGutterWidth(double width);
  bool getColumnAutoHeight() const;
  void setColumnAutoHeight(bool autoHeight);
  bool getColumnFlowReversed() const;
  void setColumnFlowReversed(bool reversed);
  // The height static columns and auto-height columns share (0: none set).
  double height() const;
  OdResult setHeight(double height);
  // The height of dynamic column `index` (below the count); 0 when unset,
  // eInvalidInput for an index outside the count.
  double getColumnHeight(int index) const;
  OdResult setColumnHeight(int index, double height);

  // The measures of the laid-out text: the widest line, all lines, the
  // part above the first line's baseline and below it.
  double actualWidth() const;
  double actualHeight() const;
  double ascent() const;
  double descent() const;
  // The corners of the text's box: top left, top right, bottom left,
  // bottom right.
  void getBoundingPoints(OdGePoint3dArray& points) const;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // One single-line text per line that shows characters: the line's
  // characters (codes left out, escapes resolved), its height, style and
  // the style's width factor and oblique angle, where the line is drawn.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  resbuf* dxfInXData(resbuf* chain) override;
  resbuf* dxfOutXData() const override;
  // The entity's primitives (drawing/GiWorldDraw.h).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  // The text's own data, also filed embedded in the entities that carry a
  // multiline text (multiline attributes, multileaders).
  friend struct oddb::MTextFiling;
  void dwgInTextData(OdDbDwgFiler* filer);
  void dwgOutTextData(OdDbDwgFiler* filer) const;
  // ownColumns: an embedded object of its own is the columns, read into
  // the settings.
  OdResult dxfInTextData(OdDbDxfFiler* filer, bool ownColumns);
  void dxfOutTextData(OdDbDxfFiler* filer) const;

  // Background fill bits of DXF group 90.
  enum BackgroundFlags : OdInt32 { kFillOn = 1, kUseBackgroundColor = 2 };

  OdGePoint3d m_location;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
  // A file that gave the direction as a rotation (50) rather than a vector
  // (11) gets it so again: the angle read while it still gives the
  // direction, else the direction's.
  bool m_filedAsRotation = false;
  double m_filedRotation = 0.0;  // in degrees
  double m_width = 0.0;
  double m_textHeight = 2.5;
  AttachmentPoint m_attachment = kTopLeft;
  FlowDirection m_flowDirection = kLtoR;
  OdString m_contents;
  OdDbObjectId m_textStyle;
  OdDb::LineSpacingStyle m_lineSpacingStyle = OdDb::kAtLeast;
  double m_lineSpacingFactor = 1.0;
  OdInt32 m_backgroundFlags = 0;
  OdCmColor m_backgroundColor;
  double m_backgroundScale = 1.5;
  OdCmTransparency m_backgroundTransparency;
  oddb::KeptItemList m_otherGroups;
  struct Columns {
    ColumnType type = kNoColumns;
    int count = 0;
    double width = 0.0;
    double gutter = 0.0;
    bool autoHeight = true;
    bool flowReversed = false;
    double definedHeight = 0.0;
    OdArray<double> heights;
  };
  Columns m_columns;
  void dwgInColumns(OdDbDwgFiler* filer);
  void dwgOutColumns(OdDbDwgFiler* filer) const;
  // A group of the embedded column object; the total width gives the
  // count where the object has none.
  void dxfInColumnItem(OdDbDxfFiler* filer, int groupCode, double& totalWidth);
  void dxfInColumnsDone(double totalWidth);
  // The column groups some writers put on the entity itself (75, 76, 78,
  // 79, 48, 49 and the heights 50); read into `read`, taken at the end
  // unless an embedded object gave the columns.
  static bool isEntityColumnGroup(int groupCode, bool columnGroupsBegun);
  static void dxfInEntityColumnGroup(OdDbDxfFiler* filer, int groupCode, Columns& read);
  void dxfInEntityColumnsDone(Columns& read);
};
typedef OdSmartPtr<OdDbMText> OdDbMTextPtr;
