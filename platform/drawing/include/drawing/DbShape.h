#pragma once
// A shape (SHAPE): a symbol of a shape file, named, placed at a point in
// its plane at a size, rotation, width factor and obliquing angle. Drawing
// files name the shape; its number in the shape file is the library's to
// look up, and with no shape files here it is kept as set.
#include <drawing/DbEntity.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

class OdDbShape : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbShape);

  OdDbShape() = default;

  OdString name() const;
  OdResult setName(const OdString& name);
  OdInt16 shapeNumber() const;
  void setShapeNumber(OdInt16 number);
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  double size() const;
  void setSize(double size);
  double rotation() const;
  void setRotation(double rotation);
  double widthFactor() const;
  void setWidthFactor(double factor);
  double oblique() const;
  void setOblique(double oblique);
  double thickness() const;
  void setThickness(double thickness);
  OdGeVector3d normal() const;
  void setNormal(const OdGeVector3d& normal);

  // The point it stands at.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdString m_name;
  OdInt16 m_number = 0;
  OdGePoint3d m_position;
  double m_size = 1.0;
  double m_rotation = 0.0;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  double m_thickness = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
typedef OdSmartPtr<OdDbShape> OdDbShapePtr;
