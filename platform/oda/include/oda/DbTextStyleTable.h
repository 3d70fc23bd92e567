/*
 * Declares a text style record and the table that looks such records up by their own type. A
 * record holds its settings as members with defaults. The filer overrides carry a record through
 * DWG and DXF.
 */
#pragma once
// Text styles: "Standard" is always there.
#include <oda/DbSymbolTable.h>

class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
 public:
  ODRX_DECLARE_MEMBERS(OdDbTextStyleTableRecord);

  // 0 for a height chosen when text is placed.
  double textSize() const;
  // Returns nothing, so a caller cannot learn here whether a size was acceptable.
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

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // Paired with setDxfFlags: both must agree on each bit, or a flag changes meaning between
  // writing and reading.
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
  // Held apart from m_textSize: a new record has 0.0 there and 2.5 here.
  double m_priorSize = 2.5;
};
typedef OdSmartPtr<OdDbTextStyleTableRecord> OdDbTextStyleTableRecordPtr;

class OdDbTextStyleTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbTextStyleTable);
  ODDB_DECLARE_TABLE_LOOKUP(OdDbTextStyleTableRecord)
};
typedef OdSmartPtr<OdDbTextStyleTable> OdDbTextStyleTablePtr;
