#pragma once
// Linetypes: "ByBlock", "ByLayer" and "Continuous" are always there.
// A pattern is a list of dash lengths (positive a dash, negative a gap,
// zero a dot).
#include <drawing/DbSymbolTable.h>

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
  OdString m_comments;
  std::vector<double> m_dashes;
  bool m_scaledToFit = false;
};
typedef OdSmartPtr<OdDbLinetypeTableRecord> OdDbLinetypeTableRecordPtr;

class OdDbLinetypeTable : public OdDbSymbolTable {
 public:
  ODRX_DECLARE_MEMBERS(OdDbLinetypeTable);
  ODDB_DECLARE_TABLE_LOOKUP(OdDbLinetypeTableRecord)
};
typedef OdSmartPtr<OdDbLinetypeTable> OdDbLinetypeTablePtr;
