// Raster images and their definitions, and their filing. Files give the
// vectors of one pixel; the image keeps those of its full width and height.
#include <drawing/DbFiler.h>
#include <drawing/DbRasterImage.h>
#include <drawing/DbRasterImageDef.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>

#include <algorithm>

#include "../FiledEnums.h"

// Places an image in space by an origin and two edge vectors, and holds its source file name,
// pixel size and load state in a separate definition object. DXF filing scales the edge vectors by
// the pixel counts in both directions, while DWG filing passes the members as they stand, in one
// fixed order. The clip boundary is kept in pixel coordinates, with an empty list standing for the
// whole image. Drawing outlines go from the stored boundary through clipBoundary and
// appliedClipBoundary to getVertices, which maps pixels to world points.
ODDB_DEFINE_MEMBERS(OdDbRasterImageDef, OdDbObject, "IMAGEDEF")
ODDB_DEFINE_MEMBERS(OdDbRasterImage, OdDbEntity, "IMAGE")

// ---- definition ----

OdString OdDbRasterImageDef::sourceFileName() const {
  assertReadEnabled();
  return m_fileName;
}
OdResult OdDbRasterImageDef::setSourceFileName(const OdString& fileName) {
  assertWriteEnabled();
  m_fileName = fileName;
  return eOk;
}
OdGeVector2d OdDbRasterImageDef::size() const {
  assertReadEnabled();
  return m_size;
}
void OdDbRasterImageDef::setSize(const OdGeVector2d& pixels) {
  assertWriteEnabled();
  m_size = pixels;
}
OdGeVector2d OdDbRasterImageDef::resolutionMMPerPixel() const {
  assertReadEnabled();
  return m_pixelSize;
}
void OdDbRasterImageDef::setResolutionMMPerPixel(const OdGeVector2d& pixelSize) {
  assertWriteEnabled();
  m_pixelSize = pixelSize;
}
OdDbRasterImageDef::Units OdDbRasterImageDef::resolutionUnits() const {
  assertReadEnabled();
  return m_units;
}
void OdDbRasterImageDef::setResolutionUnits(Units units) {
  assertWriteEnabled();
  m_units = units;
}
bool OdDbRasterImageDef::isLoaded() const {
  assertReadEnabled();
  return m_loaded;
}
void OdDbRasterImageDef::setLoaded(bool loaded) {
  assertWriteEnabled();
  m_loaded = loaded;
}

// DWG values carry no group codes, so this order and these types must match dwgOutFields exactly;
// a field added to one must be added at the same place in the other.
OdResult OdDbRasterImageDef::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_fileName = filer->rdString();
  m_size = filer->rdVector2d();
  m_pixelSize = filer->rdVector2d();
  m_units = static_cast<Units>(filer->rdInt16());
  m_loaded = filer->rdBool();
  return filer->filerStatus();
}
void OdDbRasterImageDef::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrText(m_fileName);
  filer->wrVector2d(m_size);
  filer->wrVector2d(m_pixelSize);
  filer->wrInt16(static_cast<OdInt16>(m_units));
  filer->wrBool(m_loaded);
}

// Items are told apart by group code and may come in any order. A group that is absent leaves its
// member as it was.
OdResult OdDbRasterImageDef::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbRasterImageDef"))
    return eBadDxfSequence;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 1: m_fileName = filer->rdString(); break;
      case 10: {
        OdGePoint2d size;
        filer->rdPoint2d(size);
        m_size = size.asVector();
        break;
      }
      case 11: {
        OdGePoint2d pixel;
        filer->rdPoint2d(pixel);
        m_pixelSize = pixel.asVector();
        break;
      }
      case 280: m_loaded = filer->rdInt16() != 0; break;
      case 281: m_units = oddb::filedEnum(filer->rdInt16(), kNone, kFoot, m_units); break;
      default: break;  // the class version (90)
    }
  }
  return filer->filerStatus();
}
void OdDbRasterImageDef::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbRasterImageDef");
  // The class version is written as 0, and dxfInFields passes over it.
  filer->wrInt32(90, 0);
  filer->wrString(1, m_fileName);
  filer->wrPoint2d(10, OdGePoint2d(m_size.x, m_size.y));
  filer->wrPoint2d(11, OdGePoint2d(m_pixelSize.x, m_pixelSize.y));
  filer->wrInt16(280, m_loaded ? 1 : 0);
  filer->wrInt16(281, static_cast<OdInt16>(m_units));
}

// ---- image ----

OdDbObjectId OdDbRasterImage::imageDefId() const {
  assertReadEnabled();
  return m_imageDef;
}
void OdDbRasterImage::setImageDefId(const OdDbObjectId& imageDefId) {
  assertWriteEnabled();
  m_imageDef = imageDefId;
}
void OdDbRasterImage::getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const {
  assertReadEnabled();
  origin = m_origin;
  u = m_u;
  v = m_v;
}
// The vectors are checked before the object is asked for write access, so a refused call changes
// nothing. Lengths may differ: u (4,0,0) with v (0,3,0) is accepted, while v (1,3,0) is refused
// because its dot product with u is 4.
OdResult OdDbRasterImage::setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v) {
  if (u.isZeroLength() || v.isZeroLength() || !u.isPerpendicularTo(v))
    return eInvalidInput;
  assertWriteEnabled();
  m_origin = origin;
  m_u = u;
  m_v = v;
  return eOk;
}
OdGeVector2d OdDbRasterImage::imageSize() const {
  assertReadEnabled();
  return m_imageSize;
}
void OdDbRasterImage::setImageSize(const OdGeVector2d& pixels) {
  assertWriteEnabled();
  m_imageSize = pixels;
}

namespace {

// Shared range check of brightness, contrast and fade. Both ends are allowed, so 100 is stored,
// while 101 gives eOutOfRange and leaves the old value in place.
OdResult setImageTone(OdInt8& tone, OdInt8 value) {
  if (value < 0 || value > 100)
    return eOutOfRange;
  tone = value;
  return eOk;
}

// The size of a pixel row or column: the image's size, or 1 for none.
double imagePixels(double count) {
  // Keeps an image without a size from dividing by zero when written and from having its vectors
  // multiplied to nothing when read. A count of 640 gives 640; 0 or a negative count gives 1.
  return count > 0.0 ? count : 1.0;
}

}  // namespace

OdInt8 OdDbRasterImage::brightness() const {
  assertReadEnabled();
  return m_brightness;
}
OdResult OdDbRasterImage::setBrightness(OdInt8 value) {
  // Write access is asserted before the range check, so even a value that will be refused needs
  // the image open for writing. Contrast and fade work the same way.
  assertWriteEnabled();
  return setImageTone(m_brightness, value);
}
OdInt8 OdDbRasterImage::contrast() const {
  assertReadEnabled();
  return m_contrast;
}
OdResult OdDbRasterImage::setContrast(OdInt8 value) {
  assertWriteEnabled();
  return setImageTone(m_contrast, value);
}
OdInt8 OdDbRasterImage::fade() const {
  assertReadEnabled();
  return m_fade;
}
OdResult OdDbRasterImage::setFade(OdInt8 value) {
  assertWriteEnabled();
  return setImageTone(m_fade, value);
}
bool OdDbRasterImage::isSetDisplayOpt(ImageDisplayOpt option) const {
  assertReadEnabled();
  return (m_displayOptions & option) != 0;
}
void OdDbRasterImage::setDisplayOpt(ImageDisplayOpt option, bool on) {
  assertWriteEnabled();
  // The bit operations work on int, hence the cast back to 16 bits. Only the bits of the option
  // change: options 5 with bit 2 turned on become 7, and turned off again become 5.
  m_displayOptions = static_cast<OdInt16>(on ? (m_displayOptions | option) : (m_displayOptions & ~option));
}
bool OdDbRasterImage::isClipped() const {
  assertReadEnabled();
  return m_clipped;
}
void OdDbRasterImage::setClipped(bool clipped) {
  assertWriteEnabled();
  m_clipped = clipped;
}
bool OdDbRasterImage::isClipInverted() const {
  assertReadEnabled();
  return m_clipInverted;
}
void OdDbRasterImage::setClipInverted(bool inverted) {
  assertWriteEnabled();
  m_clipInverted = inverted;
}
OdDbRasterImage::ClipBoundaryType OdDbRasterImage::clipBoundaryType() const {
  assertReadEnabled();
  return m_clipType;
}
OdResult OdDbRasterImage::setClipBoundary(ClipBoundaryType type, const std::vector<OdGePoint2d>& vertices) {
  // A rectangle is exactly two opposite corners and a polygon at least three points; another type
  // is refused. The old boundary survives a refusal.
  if ((type == kRect && vertices.size() != 2) || (type == kPoly && vertices.size() < 3) ||
      (type != kRect && type != kPoly))
    return eInvalidInput;
  assertWriteEnabled();
  m_clipType = type;
  m_clip = vertices;
  // Polygons are stored closed. The points (0,0), (4,0), (4,3) are kept as four, with (0,0)
  // repeated at the end; a list that already ends on its first point is left alone.
  if (type == kPoly && !(m_clip.front() == m_clip.back()))
    m_clip.push_back(m_clip.front());
  return eOk;
}
// Answers whether or not clipping is on; appliedClipBoundary is the one that looks at the switch.
// With nothing stored, a 640 by 480 image gives (-0.5,-0.5) and (639.5,479.5).
std::vector<OdGePoint2d> OdDbRasterImage::clipBoundary() const {
  assertReadEnabled();
  if (!m_clip.empty())
    return m_clip;
  // The whole image, pixel centres at whole numbers.
  return {OdGePoint2d(-0.5, -0.5), OdGePoint2d(m_imageSize.x - 0.5, m_imageSize.y - 0.5)};
}

// An empty result means the whole image shows. Otherwise it is two points for a rectangle, or
// three or more for a polygon, and getVertices tells the two cases apart by that count.
std::vector<OdGePoint2d> OdDbRasterImage::appliedClipBoundary() const {
  assertReadEnabled();
  if (!m_clipped)
    return {};
  std::vector<OdGePoint2d> boundary = clipBoundary();
  // The DXF reader keeps as many rectangle vertices as the file lists, so a longer list is reduced
  // to its bounding corners: (0,0), (10,0), (10,5), (0,5) become (0,0) and (10,5). A list of two
  // is passed on in its stored order.
  if (m_clipType == kRect && boundary.size() > 2) {
    OdGePoint2d low = boundary.front(), high = boundary.front();
    for (const OdGePoint2d& corner : boundary) {
      low.set(std::min(low.x, corner.x), std::min(low.y, corner.y));
      high.set(std::max(high.x, corner.x), std::max(high.y, corner.y));
    }
    boundary = {low, high};
  }
  // Too few points enclose no area and count as no clipping. This also catches a polygon type with
  // no stored vertices, for which clipBoundary gives the two corners of the whole image.
  if (boundary.size() < 2 || (m_clipType == kPoly && boundary.size() < 3))
    return {};
  return boundary;
}

// Builds the visible outline as a closed loop of world points, replacing what the array held.
void OdDbRasterImage::getVertices(OdGePoint3dArray& vertices) const {
  assertReadEnabled();
  vertices.clear();
  const double columns = m_imageSize.x > 0.0 ? m_imageSize.x : 1.0, rows = m_imageSize.y > 0.0 ? m_imageSize.y : 1.0;
  // Pixel rows run down from the top while m_v runs up from the origin, so y is turned over; the
  // half shifts from pixel centres to pixel edges. For an image 4 wide and 2 high, (-0.5,-0.5)
  // gives fractions 0 and 1, the corner m_origin + m_v, and (3.5,1.5) gives 1 and 0, the corner
  // m_origin + m_u.
  auto world = [&](double x, double y) {
    return m_origin + m_u * ((x + 0.5) / columns) + m_v * ((rows - y - 0.5) / rows);
  };
  const std::vector<OdGePoint2d> boundary = appliedClipBoundary();
  if (boundary.empty()) {
    for (const OdGePoint3d& corner : {m_origin, m_origin + m_u, m_origin + m_u + m_v, m_origin + m_v})
      vertices.append(corner);
  } else if (boundary.size() == 2) {
    // Two opposite corners are expanded to four, taken in order round the rectangle so that the
    // outline does not cross itself.
    const OdGePoint2d& a = boundary[0];
    const OdGePoint2d& b = boundary[1];
    for (const OdGePoint3d& corner : {world(a.x, a.y), world(b.x, a.y), world(b.x, b.y), world(a.x, b.y)})
      vertices.append(corner);
  } else {
    for (const OdGePoint2d& point : boundary)
      vertices.append(world(point.x, point.y));
  }
  // Each branch above has added points, so there is a first one. It is copied by value because the
  // append grows the array it came from. Polygons closed by setClipBoundary need no extra point;
  // ones read open from a file get it here.
  const OdGePoint3d first = vertices.first();
  if (!(first == vertices.last()))
    vertices.append(first);
}

// The box covers the full image even when it is clipped. All four corners are needed, since a
// rotated image can have its extremes at any of them.
OdResult OdDbRasterImage::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  extents = OdGeExtents3d();
  extents.addPoint(m_origin);
  extents.addPoint(m_origin + m_u);
  extents.addPoint(m_origin + m_v);
  extents.addPoint(m_origin + m_u + m_v);
  return eOk;
}

// The origin moves as a point and the edges turn and scale as vectors, without translation. The
// clip boundary needs no change because it is in pixels.
OdResult OdDbRasterImage::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  m_origin = xform * m_origin;
  m_u = xform * m_u;
  m_v = xform * m_v;
  return eOk;
}

// Reads in the order of dwgOutFields. The edge vectors are filed at full size here, so they are
// not multiplied by the pixel counts as in dxfInFields.
OdResult OdDbRasterImage::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_imageDef = filer->rdHardPointerId();
  m_defReactor = filer->rdSoftPointerId();
  m_origin = filer->rdPoint3d();
  m_u = filer->rdVector3d();
  m_v = filer->rdVector3d();
  m_imageSize = filer->rdVector2d();
  m_brightness = filer->rdInt8();
  m_contrast = filer->rdInt8();
  m_fade = filer->rdInt8();
  m_displayOptions = filer->rdInt16();
  m_clipped = filer->rdBool();
  m_clipInverted = filer->rdBool();
  m_clipType = static_cast<ClipBoundaryType>(filer->rdInt16());
  // A negative count is taken as 0. The list is sized first and then filled in place.
  m_clip.assign(static_cast<size_t>(std::max(0, filer->rdInt32())), OdGePoint2d());
  for (OdGePoint2d& vertex : m_clip)
    vertex = filer->rdPoint2d();
  return filer->filerStatus();
}

// The vertex count goes before the vertices because the reader sizes its list from it. An empty
// boundary is filed as a count of 0 and so stays empty, whereas dxfOutFields writes out the
// whole-image rectangle.
void OdDbRasterImage::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrHardPointerId(m_imageDef);
  filer->wrSoftPointerId(m_defReactor);
  filer->wrPoint3d(m_origin);
  filer->wrVector3d(m_u);
  filer->wrVector3d(m_v);
  filer->wrVector2d(m_imageSize);
  filer->wrInt8(m_brightness);
  filer->wrInt8(m_contrast);
  filer->wrInt8(m_fade);
  filer->wrInt16(m_displayOptions);
  filer->wrBool(m_clipped);
  filer->wrBool(m_clipInverted);
  filer->wrInt16(static_cast<OdInt16>(m_clipType));
  filer->wrInt32(static_cast<OdInt32>(m_clip.size()));
  for (const OdGePoint2d& vertex : m_clip)
    filer->wrPoint2d(vertex);
}

OdResult OdDbRasterImage::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbRasterImage"))
    return eBadDxfSequence;
  // Unit axes stand in when the file gives no pixel vectors, making each pixel one drawing unit.
  OdGeVector3d pixelU = OdGeVector3d::kXAxis;
  OdGeVector3d pixelV = OdGeVector3d::kYAxis;
  // Vertices are appended one by one below, so an earlier boundary must be cleared or the new one
  // would be added to it.
  m_clip.clear();
  m_clipType = kRect;
  m_clipInverted = false;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: filer->rdPoint3d(m_origin); break;
      case 11: filer->rdVector3d(pixelU); break;
      case 12: filer->rdVector3d(pixelV); break;
      case 13: {
        OdGePoint2d size;
        filer->rdPoint2d(size);
        m_imageSize = size.asVector();
        break;
      }
      case 340: m_imageDef = filer->rdObjectId(); break;
      case 360: m_defReactor = filer->rdObjectId(); break;
      case 70: m_displayOptions = filer->rdInt16(); break;
      case 280: m_clipped = filer->rdInt16() != 0; break;
      case 290: m_clipInverted = filer->rdBool(); break;
      // Clamped while still 64 bits wide: 300 becomes 100, where narrowing first would wrap it to
      // 44.
      case 281: m_brightness = static_cast<OdInt8>(std::clamp<OdInt64>(filer->rdInt64(), 0, 100)); break;
      case 282: m_contrast = static_cast<OdInt8>(std::clamp<OdInt64>(filer->rdInt64(), 0, 100)); break;
      case 283: m_fade = static_cast<OdInt8>(std::clamp<OdInt64>(filer->rdInt64(), 0, 100)); break;
      case 71: {
        const OdInt16 type = filer->rdInt16();
        m_clipType = type == kPoly ? kPoly : kRect;
        break;
      }
      case 14: {
        OdGePoint2d vertex;
        filer->rdPoint2d(vertex);
        m_clip.push_back(vertex);
        break;
      }
      default: break;  // the class version (90), the count of clip vertices (91)
    }
  }
  // Scaled only after the loop, since the image size (13) may come after the pixel vectors (11,
  // 12). A pixel vector (0.5,0,0) and a width of 640 give an edge of (320,0,0).
  m_u = pixelU * imagePixels(m_imageSize.x);
  m_v = pixelV * imagePixels(m_imageSize.y);
  return filer->filerStatus();
}

void OdDbRasterImage::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbRasterImage");
  filer->wrInt32(90, 0);
  filer->wrPoint3d(10, m_origin);
  filer->wrVector3d(11, m_u / imagePixels(m_imageSize.x));
  filer->wrVector3d(12, m_v / imagePixels(m_imageSize.y));
  filer->wrPoint2d(13, OdGePoint2d(m_imageSize.x, m_imageSize.y));
  filer->wrObjectId(340, m_imageDef);
  filer->wrInt16(70, m_displayOptions);
  filer->wrInt16(280, m_clipped ? 1 : 0);
  filer->wrInt16(281, m_brightness);
  filer->wrInt16(282, m_contrast);
  filer->wrInt16(283, m_fade);
  if (!m_defReactor.isNull())
    filer->wrObjectId(360, m_defReactor);
  // Works on a copy, so the image itself keeps its empty list while the file gets explicit
  // corners. Once read back, those corners are a stored boundary.
  std::vector<OdGePoint2d> clip = m_clip;
  if (clip.empty())
    clip = {OdGePoint2d(-0.5, -0.5), OdGePoint2d(m_imageSize.x - 0.5, m_imageSize.y - 0.5)};
  filer->wrInt16(71, static_cast<OdInt16>(m_clipType));
  filer->wrInt32(91, static_cast<OdInt32>(clip.size()));
  for (const OdGePoint2d& vertex : clip)
    filer->wrPoint2d(14, vertex);
  filer->wrBool(290, m_clipInverted);
}
