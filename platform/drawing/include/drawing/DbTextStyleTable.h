#pragma once
// Text styles: "Standard" is always there.
#include <drawing/DbSymbolTable.h>

class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbTextStyleTableRecord);

  // 0 for a height chosen when text is placed.
  double textSize() const;
  void setTextSize(double size);
  double xScale() const;
  void setXScale(double factor);
  double obliquingAngle() const;
  void setObliquingAngle(double angle);
  OdString fileName() const;
  void setFileName(const OdString& fileName);
  OdString bigFontFileName() const;
  void setBigFontFileName(const OdString& fileName);
  bool isVertical() const;
  void setIsVertical(bool vertical);
  double priorSize() const;
  void setPriorSize(double size);
  // Text generation: 2 backwards, 4 upside down.
  OdUInt8 flagBits() const;
  void setFlagBits(OdUInt8 flags);
  // A style that holds the shapes of a shape file rather than a font.
  bool isShapeFile() const;
  void setIsShapeFile(bool shapeFile);
  // The TrueType font the style names by its typeface, kept as the
  // drawing keeps it: in the style's extended data of "ACAD" (the
  // typeface, then 1071: pitch and family, character set << 8, italic
  // 0x1000000, bold 0x2000000). eKeyNotFound for a style without one.
  // setFont needs a write open and a database; an empty typeface removes it.
  OdResult getFont(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
  OdResult setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  OdInt16 dxfFlags() const override;
  void setDxfFlags(OdInt16 flags) override;
  bool isRequiredRecord() const override;

 private:
  double m_textSize = 0.0;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  OdString m_fileName = L"txt";
  OdString m_bigFontFileName;
  bool m_vertical = false;
  bool m_shapeFile = false;
  double m_priorSize = 2.5;
  OdUInt8 m_flagBits = 0;
};
typedef OdSmartPtr<OdDbTextStyleTableRecord> OdDbTextStyleTableRecordPtr;

class OdDbTextStyleTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbTextStyleTable);
  ODDB_DECLARE_TABLE_LOOKUP(OdDbTextStyleTableRecord)
};
typedef OdSmartPtr<OdDbTextStyleTable> OdDbTextStyleTablePtr;
