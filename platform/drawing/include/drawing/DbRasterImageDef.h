#pragma once
// The definition of a raster image (IMAGEDEF): the image file a drawing's
// images show, its size in pixels and the size of a pixel. Definitions live
// in the named objects dictionary's "ACAD_IMAGE_DICT".
#include <drawing/DbObject.h>
#include <drawing/GeVector2d.h>

class OdDbRasterImageDef : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbRasterImageDef);

  enum Units { kNone = 0, kMillimeter = 2, kCentimeter = 3, kMeter = 4, kKilometer = 5, kInch = 6, kFoot = 7 };

  OdDbRasterImageDef() = default;

  OdString sourceFileName() const;
  OdResult setSourceFileName(const OdString& fileName);
  // Width and height in pixels.
  OdGeVector2d size() const;
  void setSize(const OdGeVector2d& pixels);
  // The size of one pixel in the resolution units.
  OdGeVector2d resolutionMMPerPixel() const;
  void setResolutionMMPerPixel(const OdGeVector2d& pixelSize);
  Units resolutionUnits() const;
  void setResolutionUnits(Units units);
  bool isLoaded() const;
  void setLoaded(bool loaded);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdString m_fileName;
  OdGeVector2d m_size;
  OdGeVector2d m_pixelSize = OdGeVector2d(1.0, 1.0);
  Units m_units = kNone;
  bool m_loaded = true;
};
typedef OdSmartPtr<OdDbRasterImageDef> OdDbRasterImageDefPtr;
