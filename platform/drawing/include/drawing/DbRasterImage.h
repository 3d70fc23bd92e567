#pragma once
// A raster image placed in the drawing: its definition (the image file), the
// placement of its lower left corner and the vectors of its pixel rows and
// columns, its display options and tone, and the boundary it is clipped to
// (in pixel coordinates).
#include <drawing/DbEntity.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/GeVector2d.h>
#include <drawing/GeVector3d.h>

#include <vector>

class OdDbRasterImage : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbRasterImage);

  enum ImageDisplayOpt { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };
  enum ClipBoundaryType { kInvalid = 0, kRect = 1, kPoly = 2 };

  OdDbRasterImage() = default;

  OdDbObjectId imageDefId() const;
  void setImageDefId(const OdDbObjectId& imageDefId);

  // The corner and the full width and height of the image as vectors
  // (their lengths give the size); eInvalidInput for vectors that are not
  // square to each other or of no length.
  void getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const;
  OdResult setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v);
  // The image's size in pixels.
  OdGeVector2d imageSize() const;
  void setImageSize(const OdGeVector2d& pixels);

  // Brightness and contrast 0 to 100, fade 0 to 100; eOutOfRange beyond.
  OdInt8 brightness() const;
  OdResult setBrightness(OdInt8 value);
  OdInt8 contrast() const;
  OdResult setContrast(OdInt8 value);
  OdInt8 fade() const;
  OdResult setFade(OdInt8 value);

  bool isSetDisplayOpt(ImageDisplayOpt option) const;
  void setDisplayOpt(ImageDisplayOpt option, bool on);
  bool isClipped() const;
  void setClipped(bool clipped);
  // An inverted clip hides what lies inside the boundary (kept and saved;
  // the plot clips to the inside).
  bool isClipInverted() const;
  void setClipInverted(bool inverted);

  ClipBoundaryType clipBoundaryType() const;
  // A rectangle by two corners, or a polygon of at least three vertices
  // (closed by repeating the first); eInvalidInput otherwise.
  OdResult setClipBoundary(ClipBoundaryType type, const std::vector<OdGePoint2d>& vertices);
  std::vector<OdGePoint2d> clipBoundary() const;
  // The boundary as the image is clipped to it: empty for the whole image
  // (not clipped, or a boundary too short to clip by), two opposite corners
  // for a rectangle (the box of however many the file gave), else a polygon.
  std::vector<OdGePoint2d> appliedClipBoundary() const;
  // The frame in world coordinates: the applied boundary's corners (the
  // image's own without one) placed by the corner and vectors, pixel rows
  // counted down from the top, the first vertex repeated at the end.
  void getVertices(OdGePoint3dArray& vertices) const;

  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdDbObjectId m_imageDef;
  OdDbObjectId m_defReactor;
  OdGePoint3d m_origin;
  OdGeVector3d m_u = OdGeVector3d::kXAxis;
  OdGeVector3d m_v = OdGeVector3d::kYAxis;
  OdGeVector2d m_imageSize = OdGeVector2d(1.0, 1.0);
  OdInt8 m_brightness = 50;
  OdInt8 m_contrast = 50;
  OdInt8 m_fade = 0;
  OdInt16 m_displayOptions = kShow | kShowUnAligned;
  bool m_clipped = false;
  bool m_clipInverted = false;
  ClipBoundaryType m_clipType = kRect;
  std::vector<OdGePoint2d> m_clip;
};
typedef OdSmartPtr<OdDbRasterImage> OdDbRasterImagePtr;
