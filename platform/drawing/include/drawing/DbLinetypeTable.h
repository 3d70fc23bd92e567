#pragma once
// Linetypes: "ByBlock", "ByLayer" and "Continuous" are always there.
// A pattern is a list of dash lengths (positive a dash, negative a gap,
// zero a dot). A dash of a complex linetype also places a text or a shape
// of a shape file (both by their text style), scaled, turned and offset.
#include <drawing/DbSymbolTable.h>
#include <drawing/GeVector2d.h>

#include <vector>

class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLinetypeTableRecord);

  OdString comments() const;
  void setComments(const OdString& comments);
  int numDashes() const;
  void setNumDashes(int count);
  double dashLengthAt(int index) const;
  void setDashLengthAt(int index, double length);
  // The sum of the dashes' absolute lengths.
  double patternLength() const;
  // What a dash places: a text (textAt not empty) or a shape (its number
  // not 0) in the text style shapeStyleAt; none where both are missing.
  OdDbObjectId shapeStyleAt(int index) const;
  void setShapeStyleAt(int index, const OdDbObjectId& styleId);
  OdUInt16 shapeNumberAt(int index) const;
  void setShapeNumberAt(int index, OdUInt16 number);
  OdString textAt(int index) const;
  void setTextAt(int index, const OdString& text);
  OdGeVector2d shapeOffsetAt(int index) const;
  void setShapeOffsetAt(int index, const OdGeVector2d& offset);
  double shapeScaleAt(int index) const;
  void setShapeScaleAt(int index, double scale);
  // Radians; relative to the line unless oriented to the UCS.
  double shapeRotationAt(int index) const;
  void setShapeRotationAt(int index, double rotation);
  bool shapeIsUcsOrientedAt(int index) const;
  void setShapeIsUcsOrientedAt(int index, bool isUcsOriented);
  // Whether the pattern is scaled to fit a curve's length. Drawing files
  // do not carry it.
  bool isScaledToFit() const;
  void setIsScaledToFit(bool scaledToFit);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // "ByBlock", "ByLayer" and "Continuous" stay.
  bool isRequiredRecord() const override;

 private:
  struct DashShape {
    OdDbObjectId style;
    OdUInt16 number = 0;
    OdString text;
    OdGeVector2d offset;
    double scale = 1.0;
    double rotation = 0.0;
    bool ucsOriented = false;
  };
  const DashShape& shapeAt(int index) const;
  DashShape& shapeForWrite(int index);

  OdString m_comments;
  std::vector<double> m_dashes;
  // Beside each dash.
  std::vector<DashShape> m_shapes;
  bool m_scaledToFit = false;
};
typedef OdSmartPtr<OdDbLinetypeTableRecord> OdDbLinetypeTableRecordPtr;

class OdDbLinetypeTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLinetypeTable);
  ODDB_DECLARE_TABLE_LOOKUP(OdDbLinetypeTableRecord)
};
typedef OdSmartPtr<OdDbLinetypeTable> OdDbLinetypeTablePtr;
