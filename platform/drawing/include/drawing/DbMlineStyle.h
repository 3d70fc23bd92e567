#pragma once
// A multiline style: the parallel lines (elements) a multiline draws, each
// at its offset with its colour and linetype, the caps at both ends and
// the fill. Styles live in the named objects dictionary's
// "ACAD_MLINESTYLE" under their names.
#include <drawing/CmColor.h>
#include <drawing/DbObject.h>
#include <drawing/GeAngle.h>
#include <drawing/KeptDxfItem.h>

#include <vector>

class OdDbMlineStyle : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbMlineStyle);

  OdString name() const;
  void setName(const OdString& name);
  OdString description() const;
  void setDescription(const OdString& description);

  // Angles of the end caps from the multiline's direction.
  double startAngle() const;
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);
  bool startInnerArcs() const;
  void setStartInnerArcs(bool on);
  bool endInnerArcs() const;
  void setEndInnerArcs(bool on);
  bool startRoundCap() const;
  void setStartRoundCap(bool on);
  bool endRoundCap() const;
  void setEndRoundCap(bool on);
  bool startSquareCap() const;
  void setStartSquareCap(bool on);
  bool endSquareCap() const;
  void setEndSquareCap(bool on);
  bool showMiters() const;
  void setShowMiters(bool on);
  bool filled() const;
  void setFilled(bool on);
  OdCmColor fillColor() const;
  void setFillColor(const OdCmColor& color);

  int numElements() const;
  // The new element's index.
  int addElement(double offset, const OdCmColor& color, const OdDbObjectId& linetypeId);
  // eInvalidIndex out of range.
  OdResult getElementAt(int index, double& offset, OdCmColor& color, OdDbObjectId& linetypeId) const;
  OdResult setElementAt(int index, double offset, const OdCmColor& color, const OdDbObjectId& linetypeId);
  OdResult removeElementAt(int index);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  struct Element {
    double offset = 0.0;
    OdCmColor color;
    OdDbObjectId linetypeId;
    // The name as a file spelled it; the linetype's while the drawing has
    // no such record.
    OdString linetypeName;
  };
  static OdString elementLinetypeName(const Element& element);
  enum Flags : OdInt16 {
    kFilled = 1,
    kShowMiters = 2,
    kStartSquareCap = 16,
    kStartInnerArcs = 32,
    kStartRoundCap = 64,
    kEndSquareCap = 256,
    kEndInnerArcs = 512,
    kEndRoundCap = 1024,
  };
  bool flag(OdInt16 bit) const;
  void setFlag(OdInt16 bit, bool on);

  OdString m_name;
  OdString m_description;
  OdInt16 m_flags = 0;
  OdCmColor m_fillColor = OdCmColor(OdCmEntityColor::kByLayer);
  double m_startAngle = kPi / 2.0;
  double m_endAngle = kPi / 2.0;
  std::vector<Element> m_elements;
  // Groups of the file the style does not model, written back as they came.
  oddb::KeptItemList m_otherGroups;
};
typedef OdSmartPtr<OdDbMlineStyle> OdDbMlineStylePtr;
