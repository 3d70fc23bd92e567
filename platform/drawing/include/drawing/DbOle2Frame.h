#pragma once
// An OLE object placed in the drawing (OLE2FRAME): its frame, its kind and
// the name of its type, with the object's data kept as the file held it
// and written back unchanged. A linked object's link is inside that data,
// which is not read.
#include <drawing/DbEntity.h>
#include <drawing/GePoint3d.h>
#include <drawing/KeptDxfItem.h>

// The four corners of a frame.
struct OdRectangle3d {
  OdGePoint3d upLeft;
  OdGePoint3d upRight;
  OdGePoint3d lowLeft;
  OdGePoint3d lowRight;
};

class OdDbOle2Frame : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbOle2Frame);

  enum Type { kUnknown = 0, kLink = 1, kEmbedded = 2, kStatic = 3 };
  enum PlotQuality { kMonochrome = 0, kLowGraphics = 1, kHighGraphics = 2 };

  OdDbOle2Frame() = default;

  // The upper left corner.
  OdGePoint3d location() const;
  void position(OdRectangle3d& frame) const;
  Type getType() const;
  OdString getUserType() const;
  // How plots show it; drawing files do not hold it.
  PlotQuality outputQuality() const;
  void setOutputQuality(PlotQuality quality);
  // False: the link is not read from the object's data.
  bool getLinkName(OdString& name) const;
  bool getLinkPath(OdString& path) const;

  // The frame's corners.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // The data is kept as read: it cannot be moved.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdGePoint3d m_upLeft;
  OdGePoint3d m_lowRight;
  Type m_type = kUnknown;
  OdString m_userType;
  PlotQuality m_quality = kMonochrome;
  // The class data (AcDbOle2Frame) as the file held it.
  oddb::KeptItemList m_data;
};
typedef OdSmartPtr<OdDbOle2Frame> OdDbOle2FramePtr;
