/*
 * Draws the temporary graphics of the control-vertex drags: circles on picked points and vertices,
 * and for surfaces also a net line and a preview spline. A jig fills in the points through the
 * setters, and each draw then shows what is switched on. Sizes start from VIEWSIZE and are
 * multiplied at each draw by the change in pixel density, which viewScaleRatio works out and
 * remembers.
 */
#include <sculptor/mesh/CvaddJigEntities.h>

#include <kitbase/utils/SystemVariables.h>
#include <spacekit/KvSubLayerCommon.h>

#include <host/Coordinates.h>

#include <drawing/CmColor.h>
#include <drawing/CmTransparency.h>
#include <drawing/DbSpline.h>
#include <drawing/GiWorldDraw.h>

namespace {

// VIEWSIZE, or 0 when it cannot be read.
double cvMarkViewSize() {
  double size = 0.0;
  if (jwutads::getVar(L"VIEWSIZE", size, true) != RTNORM)
    return 0.0;
  return size;
}

// The viewing direction in the WCS: the normal that makes marks face the viewer.
OdGeVector3d cvMarkViewNormal() {
  OdGeVector3d direction(0, 0, 1);
  jwutads::getVar(L"VIEWDIR", direction, true);
  const double ucs[3] = {direction.x, direction.y, direction.z};
  double wcs[3] = {direction.x, direction.y, direction.z};
  // The last argument makes this a conversion of a direction, so the origin of the UCS does not
  // shift it.
  kvdbUcs2Wcs(ucs, wcs, true);
  OdGeVector3d normal(wcs[0], wcs[1], wcs[2]);
  // A zero vector could not serve as a circle's normal, so the Z axis stands in.
  return normal.isZeroLength() ? OdGeVector3d(0, 0, 1) : normal;
}

OdCmColor cvMarkBlack() {
  OdCmColor color;
  color.setRGB(0, 0, 0);
  return color;
}

}  // namespace

CKvCvaddSplineJigEnt::CKvCvaddSplineJigEnt() {
  const double size = cvMarkViewSize();
  // A VIEWSIZE of 500 gives radii of 3 and 5 drawing units; the fixed values serve when the size
  // is unknown.
  m_pickRadius = size != 0.0 ? 0.006 * size : 50.0;
  m_vertexRadius = size != 0.0 ? 0.01 * size : 100.0;
  m_markLinetypeId = CKvSubLayerCommon::getLinetypeIdByName(CString(L"CONTINUOUS"));
}

CKvCvaddSplineJigEnt::~CKvCvaddSplineJigEnt() = default;

void CKvCvaddSplineJigEnt::setPickPoints(const OdGePoint3dArray& points) {
  m_pickPoints = points;
  m_showPickPoints = true;
}

void CKvCvaddSplineJigEnt::setVertexPoints(bool show, const OdGePoint3dArray& points) {
  m_vertexPoints = points;
  m_showVertexPoints = show;
}

OdUInt32 CKvCvaddSplineJigEnt::subSetAttributes(OdGiDrawableTraits*) const { return 0; }

// Zooming in from 2 to 4 pixels per unit gives 2 / 4 = 0.5, so a radius of 3 becomes 1.5 and still
// covers 6 pixels. Each call replaces the remembered density, so it may be called only once per
// draw: a second call would return 1.
double CKvCvaddSplineJigEnt::viewScaleRatio(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw)
    return 0.0;
  OdGePoint2d density;
  worldDraw->getNumPixelsInUnitSquare(OdGePoint3d::kOrigin, density);
  // At the first draw, or after a density of 0, there is nothing to compare with, so the ratio
  // becomes 1.
  if (m_lastPixelsPerUnit.x == 0.0)
    m_lastPixelsPerUnit = density;
  const double ratio = density.x != 0.0 ? m_lastPixelsPerUnit.x / density.x : 0.0;
  m_lastPixelsPerUnit = density;
  return ratio;
}

bool CKvCvaddSplineJigEnt::drawMarks(OdGiWorldDraw* worldDraw, const OdGePoint3dArray& points, short colorIndex,
                                     bool filled, double radius) const {
  const OdGeVector3d normal = cvMarkViewNormal();
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  // An alpha of 255 is fully opaque.
  traits.setTransparency(OdCmTransparency(OdUInt8(255)));
  OdCmColor color;
  color.setColorIndex(colorIndex);
  traits.setColor(color);
  traits.setFillType(filled ? kOdGiFillAlways : kOdGiFillNever);
  if (m_markLinetypeId.isValid())
    traits.setLineType(m_markLinetypeId);
  for (const OdGePoint3d& point : points) worldDraw->geometry().circle(point, radius, normal);
  return true;
}

bool CKvCvaddSplineJigEnt::drawPickMarks(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw || !m_showPickPoints || m_pickPoints.isEmpty())
    return false;
  return drawMarks(worldDraw, m_pickPoints, 1, false, m_pickRadius);
}

bool CKvCvaddSplineJigEnt::drawVertexMarks(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw || !m_showVertexPoints || m_vertexPoints.isEmpty())
    return false;
  return drawMarks(worldDraw, m_vertexPoints, 11, true, m_vertexRadius);
}

bool CKvCvaddSplineJigEnt::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw)
    return true;
  const double ratio = viewScaleRatio(worldDraw);
  // A ratio of 0 means the density is unknown; multiplying by it would shrink the marks to nothing
  // for good.
  if (ratio != 0.0) {
    m_pickRadius *= ratio;
    m_vertexRadius *= ratio;
  }
  drawPickMarks(worldDraw);
  drawVertexMarks(worldDraw);
  return true;
}

CKvCvaddSurfaceJigEnt::CKvCvaddSurfaceJigEnt() {
  const double size = cvMarkViewSize();
  // The base constructor has already set the mark radii. The linetype scale starts from the same
  // view size, 0.25 for a VIEWSIZE of 500.
  m_netLinetypeScale = size != 0.0 ? 0.0005 * size : 1.0;
  m_netLinetypeId = CKvSubLayerCommon::getLinetypeIdByName(CString(L"BANKLINE1"));
  if (!m_netLinetypeId.isValid())
    m_netLinetypeId = CKvSubLayerCommon::getLinetypeIdByName(CString(L"CONTINUOUS"));
}

// The preview spline is never added to a drawing, so this object owns it and must delete it.
CKvCvaddSurfaceJigEnt::~CKvCvaddSurfaceJigEnt() { delete m_previewSpline; }

void CKvCvaddSurfaceJigEnt::setNetLine(bool show, const OdGePoint3dArray& points) {
  m_netPoints = points;
  m_showNetLine = show;
}

void CKvCvaddSurfaceJigEnt::setPreviewSpline(int degree, int rational, int closed, int periodic,
                                             const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& knots,
                                             const OdGeDoubleArray& weights) {
  if (m_previewSpline) {
    m_previewSpline->setNurbsData(degree, rational != 0, closed != 0, periodic != 0, controlPoints, knots, weights,
                                  0.0, 0.0);
  } else {
    auto* spline = new OdDbSpline;
    // The spline is kept only if it accepts the data. After a refusal m_previewSpline stays null,
    // which the draw checks along with m_showSpline, and the next call tries again with a new one.
    if (spline->setNurbsData(degree, rational != 0, closed != 0, periodic != 0, controlPoints, knots, weights, 0.0,
                             0.0) == eOk) {
      spline->setColor(cvMarkBlack(), true);
      if (m_netLinetypeId.isValid())
        spline->setLinetype(m_netLinetypeId, true);
      m_previewSpline = spline;
    } else {
      delete spline;
    }
  }
  m_showSpline = true;
}

// Only the flag changes; the spline is kept so that setPreviewSpline can refill it.
void CKvCvaddSurfaceJigEnt::hideSpline() { m_showSpline = false; }

bool CKvCvaddSurfaceJigEnt::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw)
    return true;
  // The scaling is done here rather than through the base class's draw, which would also draw the
  // pick marks and use up the density change before the linetype scale could follow it.
  const double ratio = viewScaleRatio(worldDraw);
  if (ratio != 0.0) {
    m_pickRadius *= ratio;
    m_vertexRadius *= ratio;
    m_netLinetypeScale *= ratio;
  }
  if (m_showNetLine) {
    OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    if (m_netLinetypeId.isValid())
      traits.setLineType(m_netLinetypeId);
    traits.setLineTypeScale(m_netLinetypeScale);
    OdCmEntityColor color;
    color.setColorMethod(OdCmEntityColor::kByColor);
    color.setRGB(0, 0, 0);
    traits.setTrueColor(color);
    if (!m_netPoints.isEmpty())
      worldDraw->geometry().polyline(static_cast<OdInt32>(m_netPoints.length()), m_netPoints.getPtr());
  }
  if (m_showSpline && m_previewSpline) {
    // Rescaled before each draw so that the dashes of the spline keep their length on the screen,
    // like those of the net line.
    m_previewSpline->setLinetypeScale(m_netLinetypeScale, true);
    worldDraw->geometry().draw(m_previewSpline);
  }
  drawVertexMarks(worldDraw);
  return true;
}
