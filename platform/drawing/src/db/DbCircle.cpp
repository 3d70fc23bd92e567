/*
 * Implements circles and arcs over shared helpers that take centre, unit normal, radius and angle,
 * so both classes use one set of geometry, transform and filing code. Angles are measured in the
 * plane from the x axis that ecsToWorld derives from the normal, so a new normal also moves angle
 * 0; that is why transforming or reversing an arc carries its ends across as world points. A
 * circle's parameter runs from 0 to 2 pi, an arc's from its start angle through its sweep. Filing
 * handles the OdDbCurve part first, and each reader must match its writer's field order.
 */
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbFiler.h>
#include <drawing/GeAngle.h>
#include <drawing/GeCircArc3d.h>

#include "EntityGeometry.h"
#include "dxf/EcsPoints.h"

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbCircle, OdDbCurve, "CIRCLE")
ODDB_DEFINE_MEMBERS(OdDbArc, OdDbCurve, "ARC")

namespace {

// The angle to a point in the plane of a circle, and the nearest point on
// the circle (the point on the ECS x axis for the centre itself).
OdGePoint3d nearestOnCircle(const OdGePoint3d& center, const OdGeVector3d& normal, double radius,
                            const OdGePoint3d& point) {
  OdGeVector3d toPoint = point - center;
  // Removing the part along the normal projects the point onto the plane, which needs a unit
  // normal. With centre (0,0,0), normal +Z and radius 5, the point (6,8,7) becomes (6,8,0), its
  // unit vector (0.6,0.8,0), and the result (3,4,0).
  OdGeVector3d inPlane = toPoint - normal * toPoint.dotProduct(normal);
  // Every circle point is equally near to a point on the axis, and a zero vector has no direction
  // to normalise, so one is picked.
  if (inPlane.isZeroLength())
    inPlane = oddb::ecsToWorld(normal).getCsXAxis();
  return center + inPlane.normal() * radius;
}

OdGePoint3d pointOnCircle(const OdGePoint3d& center, const OdGeVector3d& normal, double radius, double angle) {
  const OdGeMatrix3d ecs = oddb::ecsToWorld(normal);
  return center + (ecs.getCsXAxis() * std::cos(angle) + ecs.getCsYAxis() * std::sin(angle)) * radius;
}

OdGeVector3d tangentOnCircle(const OdGeVector3d& normal, double radius, double angle) {
  const OdGeMatrix3d ecs = oddb::ecsToWorld(normal);
  // This is the derivative of pointOnCircle in the angle. Its length is the radius, not 1, which
  // agrees with arc length being angle times radius.
  return (ecs.getCsXAxis() * -std::sin(angle) + ecs.getCsYAxis() * std::cos(angle)) * radius;
}

bool isValidRadius(double radius) {
  // NaN fails the first test and infinity the second. Zero is refused because getParamAtDist
  // divides by the radius.
  return radius > 0.0 && oddb::isFinite(radius);
}

// Whether param lies outside an arc's sweep (to a small tolerance).
bool isOutsideSweep(double param, double startAngle, double sweep) {
  // The parameter is not wrapped: with start 3 pi/2 and sweep pi the range is 3 pi/2 to 5 pi/2, so
  // pi/4 is outside while 9 pi/4, the same direction, is inside.
  return param < startAngle - 1e-10 || param > startAngle + sweep + 1e-10;
}

// The box of the arc and, for a thickness, of its copy raised along normal.
OdGeExtents3d extrudedExtents(OdGeCircArc3d arc, const OdGeVector3d& normal, double thickness) {
  OdGeExtents3d extents;
  arc.getGeomExtents(extents);
  // The thickness moves the arc along a straight line, so the boxes of its two end positions
  // together bound everything between, for negative values too. The arc is a by-value copy, so
  // moving its centre does not touch the caller's.
  if (thickness != 0.0) {
    OdGeExtents3d top;
    arc.setCenter(arc.center() + normal * thickness);
    arc.getGeomExtents(top);
    extents.addExt(top);
  }
  return extents;
}

// The fields circles and arcs share, moved by a transform that keeps
// their plane's shape (image is the plane's under xform).
void transformCircle(const OdGeMatrix3d& xform, const oddb::PlaneImage& image, OdGePoint3d& center,
                     OdGeVector3d& normal, double& radius, double& thickness) {
  // This must run before normal is overwritten, as it needs the old direction. A uniform scale by
  // 2 makes the transformed normal 2 long, so thickness 3 becomes 6; if the image normal points
  // the other way the product is negative, and the extrusion still goes to the same side.
  thickness *= (xform * normal).dotProduct(image.normal);
  center = xform * center;
  radius *= image.scale;
  normal = image.normal;
}

void dwgInCircle(OdDbDwgFiler* filer, OdGePoint3d& center, OdGeVector3d& normal, double& radius,
                 double& thickness) {
  // The order is fixed by dwgOutCircle: centre, normal, radius, thickness. The filer carries no
  // field tags here, so a change to one function needs the same change in the other.
  center = filer->rdPoint3d();
  normal = filer->rdVector3d();
  radius = filer->rdDouble();
  thickness = filer->rdDouble();
}

void dwgOutCircle(OdDbDwgFiler* filer, const OdGePoint3d& center, const OdGeVector3d& normal, double radius,
                  double thickness) {
  filer->wrPoint3d(center);
  filer->wrVector3d(normal);
  filer->wrDouble(radius);
  filer->wrDouble(thickness);
}

// The circle subclass data, which arcs file too. DXF keeps the centre in
// the object coordinate system.
OdResult dxfInCircle(OdDbDxfFiler* filer, OdGePoint3d& center, OdGeVector3d& normal, double& radius,
                     double& thickness) {
  if (!filer->atSubclassData(L"AcDbCircle"))
    return eBadDxfSequence;
  OdGePoint3d ecsCenter;
  // Thickness and normal are written as optional groups with these same defaults, so they are
  // preset here for data that leaves them out.
  thickness = 0.0;
  normal = OdGeVector3d::kZAxis;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: filer->rdPoint3d(ecsCenter); break;
      case 40: radius = filer->rdDouble(); break;
      case 39: thickness = filer->rdDouble(); break;
      case 210: filer->rdVector3d(normal); break;
      default: break;
    }
  }
  // The conversion waits until the loop ends because it needs the final normal, and group 210 can
  // follow group 10, as it does in dxfOutCircle.
  center = oddb::dxf::ecsPointToWorld(normal, ecsCenter);
  return eOk;
}

void dxfOutCircle(OdDbDxfFiler* filer, const OdGePoint3d& center, const OdGeVector3d& normal, double radius,
                  double thickness) {
  filer->wrSubclassMarker(L"AcDbCircle");
  filer->wrDoubleOpt(39, thickness, 0.0);
  filer->wrPoint3d(10, oddb::worldToEcs(normal) * center);
  filer->wrDouble(40, radius);
  filer->wrVector3dOpt(210, normal, OdGeVector3d::kZAxis);
}

}  // namespace

// ---- circle ----

OdGePoint3d OdDbCircle::center() const {
  assertReadEnabled();
  return m_center;
}
void OdDbCircle::setCenter(const OdGePoint3d& center) {
  assertWriteEnabled();
  m_center = center;
}
double OdDbCircle::radius() const {
  assertReadEnabled();
  return m_radius;
}
OdResult OdDbCircle::setRadius(double radius) {
  // The check comes before write access is asserted, so a refused radius leaves the object
  // untouched.
  if (!isValidRadius(radius))
    return eInvalidInput;
  assertWriteEnabled();
  m_radius = radius;
  return eOk;
}
OdGeVector3d OdDbCircle::normal() const {
  assertReadEnabled();
  return m_normal;
}
OdResult OdDbCircle::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  // The helpers project with dot products and offset by thickness along this vector, so it has to
  // be of unit length.
  m_normal = normal.normal();
  return eOk;
}
double OdDbCircle::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
void OdDbCircle::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
}
double OdDbCircle::circumference() const {
  return kTwoPi * radius();
}

// Makes no read check itself; the caller asserts access first. The reference vector is the ECS x
// axis, so the angles mean the same as in pointOnCircle.
OdGeCircArc3d OdDbCircle::geCircle(double startAngle, double endAngle) const {
  return OdGeCircArc3d(m_center, m_normal, oddb::ecsToWorld(m_normal).getCsXAxis(), m_radius, startAngle, endAngle);
}

OdResult OdDbCircle::getStartParam(double& param) const {
  assertReadEnabled();
  param = 0.0;
  return eOk;
}
OdResult OdDbCircle::getEndParam(double& param) const {
  assertReadEnabled();
  param = kTwoPi;
  return eOk;
}
OdResult OdDbCircle::getPointAtParam(double param, OdGePoint3d& point) const {
  assertReadEnabled();
  // No range check is needed, as the circle repeats: 5 pi/2 gives the same point as pi/2.
  point = pointOnCircle(m_center, m_normal, m_radius, param);
  return eOk;
}
OdResult OdDbCircle::getParamAtPoint(const OdGePoint3d& point, double& param) const {
  assertReadEnabled();
  // The point counts as on the circle when its nearest circle point coincides with it within 1e-8,
  // which catches both points off the plane and points at the wrong distance from the centre.
  if (!nearestOnCircle(m_center, m_normal, m_radius, point).isEqualTo(point, OdGeTol(1e-8)))
    return ePointNotOnEntity;
  param = oddb::ecsAngle(m_normal, m_center, point);
  return eOk;
}
OdResult OdDbCircle::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  // Unlike getPointAtParam this is limited to one turn, because length does not repeat; the slack
  // of 1e-10 admits rounding at either end.
  if (param < -1e-10 || param > kTwoPi + 1e-10)
    return eInvalidInput;
  dist = param * m_radius;
  return eOk;
}
OdResult OdDbCircle::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  if (dist < -1e-10 || dist > kTwoPi * m_radius + 1e-10)
    return eInvalidInput;
  param = dist / m_radius;
  return eOk;
}
OdResult OdDbCircle::getFirstDeriv(double param, OdGeVector3d& firstDeriv) const {
  assertReadEnabled();
  firstDeriv = tangentOnCircle(m_normal, m_radius, param);
  return eOk;
}
// A circle has no ends to extend past, so the last argument is ignored.
OdResult OdDbCircle::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool) const {
  assertReadEnabled();
  pointOnCurve = nearestOnCircle(m_center, m_normal, m_radius, givenPoint);
  return eOk;
}
OdResult OdDbCircle::getArea(double& area) const {
  assertReadEnabled();
  area = kPi * m_radius * m_radius;
  return eOk;
}

OdResult OdDbCircle::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  extents = extrudedExtents(geCircle(0.0, kTwoPi), m_normal, m_thickness);
  return eOk;
}

OdResult OdDbCircle::subTransformBy(const OdGeMatrix3d& xform) {
  const oddb::PlaneImage image = oddb::transformPlane(xform, normal());
  // A transform that would turn the circle into an ellipse, or flatten it to a point, is refused
  // before anything is changed.
  if (!image.isUniform || image.scale == 0.0)
    return eCannotScaleNonUniformly;
  assertWriteEnabled();
  transformCircle(xform, image, m_center, m_normal, m_radius, m_thickness);
  return eOk;
}

OdResult OdDbCircle::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  planarity = OdDb::kPlanar;
  plane.set(m_center, m_normal);
  return eOk;
}

OdResult OdDbCircle::dwgInFields(OdDbDwgFiler* filer) {
  OdDbCurve::dwgInFields(filer);
  dwgInCircle(filer, m_center, m_normal, m_radius, m_thickness);
  return filer->filerStatus();
}

void OdDbCircle::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbCurve::dwgOutFields(filer);
  dwgOutCircle(filer, m_center, m_normal, m_radius, m_thickness);
}

OdResult OdDbCircle::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbCurve::dxfInFields(filer);
  if (status == eOk)
    status = dxfInCircle(filer, m_center, m_normal, m_radius, m_thickness);
  return status != eOk ? status : filer->filerStatus();
}

void OdDbCircle::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbCurve::dxfOutFields(filer);
  dxfOutCircle(filer, m_center, m_normal, m_radius, m_thickness);
}

// ---- arc ----

OdDbArc::OdDbArc(const OdGePoint3d& center, const OdGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : m_center(center),
      m_normal(normal.normal()),
      m_radius(radius),
      m_startAngle(odgeNormalizeAngle(startAngle)),
      m_endAngle(odgeNormalizeAngle(endAngle)) {}

OdGePoint3d OdDbArc::center() const {
  assertReadEnabled();
  return m_center;
}
void OdDbArc::setCenter(const OdGePoint3d& center) {
  assertWriteEnabled();
  m_center = center;
}
double OdDbArc::radius() const {
  assertReadEnabled();
  return m_radius;
}
OdResult OdDbArc::setRadius(double radius) {
  if (!isValidRadius(radius))
    return eInvalidInput;
  assertWriteEnabled();
  m_radius = radius;
  return eOk;
}
OdGeVector3d OdDbArc::normal() const {
  assertReadEnabled();
  return m_normal;
}
OdResult OdDbArc::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  // The angles keep their values but now count from the new normal's x axis, so the end points can
  // move, unlike in reverseCurve.
  m_normal = normal.normal();
  return eOk;
}
double OdDbArc::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
void OdDbArc::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
}
double OdDbArc::startAngle() const {
  assertReadEnabled();
  return m_startAngle;
}
void OdDbArc::setStartAngle(double angle) {
  assertWriteEnabled();
  // Both stored angles are brought into one turn so that totalAngle needs at most one correction
  // of 2 pi.
  m_startAngle = odgeNormalizeAngle(angle);
}
double OdDbArc::endAngle() const {
  assertReadEnabled();
  return m_endAngle;
}
void OdDbArc::setEndAngle(double angle) {
  assertWriteEnabled();
  m_endAngle = odgeNormalizeAngle(angle);
}
double OdDbArc::totalAngle() const {
  assertReadEnabled();
  // The arc runs counter-clockwise from start to end, possibly through angle 0: start 3 pi/2 and
  // end pi/2 give -pi, corrected to pi. Equal angles give a full turn, never an empty arc.
  double sweep = m_endAngle - m_startAngle;
  if (sweep <= 0.0)
    sweep += kTwoPi;
  return sweep;
}

// Checks neither access nor sweep, so that members can also use it for the raw end angles;
// getPointAtParam is the checked form.
OdGePoint3d OdDbArc::pointAtAngle(double angle) const {
  return pointOnCircle(m_center, m_normal, m_radius, angle);
}

OdResult OdDbArc::getStartParam(double& param) const {
  assertReadEnabled();
  param = m_startAngle;
  return eOk;
}
OdResult OdDbArc::getEndParam(double& param) const {
  // The end parameter is not m_endAngle when the arc passes angle 0: start 3 pi/2 and end pi/2
  // give 5 pi/2. This keeps parameters rising along the arc.
  param = startAngle() + totalAngle();
  return eOk;
}
OdResult OdDbArc::getPointAtParam(double param, OdGePoint3d& point) const {
  assertReadEnabled();
  if (isOutsideSweep(param, m_startAngle, totalAngle()))
    return eInvalidInput;
  point = pointAtAngle(param);
  return eOk;
}
OdResult OdDbArc::getParamAtPoint(const OdGePoint3d& point, double& param) const {
  assertReadEnabled();
  if (!nearestOnCircle(m_center, m_normal, m_radius, point).isEqualTo(point, OdGeTol(1e-8)))
    return ePointNotOnEntity;
  double angle = oddb::ecsAngle(m_normal, m_center, point);
  // Lifts the angle into the arc's own parameter range. For start 3 pi/2 and end pi/2, a point at
  // angle 0 becomes 2 pi, which is below the end at 5 pi/2 and so accepted.
  if (angle < m_startAngle - 1e-10)
    angle += kTwoPi;
  if (angle > m_startAngle + totalAngle() + 1e-10)
    return ePointNotOnEntity;
  param = angle;
  return eOk;
}
OdResult OdDbArc::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  if (isOutsideSweep(param, m_startAngle, totalAngle()))
    return eInvalidInput;
  // Distance counts from the arc's start, not from angle 0: start pi/2, radius 2 and parameter pi
  // give a length of pi. getParamAtDist is the inverse.
  dist = (param - m_startAngle) * m_radius;
  return eOk;
}
OdResult OdDbArc::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  if (dist < -1e-10 || dist > length() + 1e-10)
    return eInvalidInput;
  param = m_startAngle + dist / m_radius;
  return eOk;
}
OdResult OdDbArc::getFirstDeriv(double param, OdGeVector3d& firstDeriv) const {
  assertReadEnabled();
  firstDeriv = tangentOnCircle(m_normal, m_radius, param);
  return eOk;
}
OdResult OdDbArc::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool extend) const {
  assertReadEnabled();
  OdGePoint3d onCircle = nearestOnCircle(m_center, m_normal, m_radius, givenPoint);
  double angle = oddb::ecsAngle(m_normal, m_center, onCircle);
  // The same lift as in getParamAtPoint, so that one comparison with the end parameter decides
  // whether the circle's nearest point lies on the arc.
  if (angle < m_startAngle)
    angle += kTwoPi;
  if (extend || angle <= m_startAngle + totalAngle()) {
    pointOnCurve = onCircle;
    return eOk;
  }
  // Beyond the sweep, the nearest point of the arc is one of its ends. A tie goes to the start:
  // for a unit arc from 0 to pi/2 about the origin, the point (-1,-1) is equally far from (1,0)
  // and (0,1).
  const OdGePoint3d start = pointAtAngle(m_startAngle);
  const OdGePoint3d end = pointAtAngle(m_endAngle);
  pointOnCurve = givenPoint.distanceTo(start) <= givenPoint.distanceTo(end) ? start : end;
  return eOk;
}
OdResult OdDbArc::getArea(double& area) const {
  // The segment between the arc and its chord.
  const double sweep = totalAngle();
  // Sector minus triangle. For a half circle of radius 2 the sine term vanishes and the result is
  // 2 pi; past a half turn the sine is negative and the triangle is added.
  area = 0.5 * m_radius * m_radius * (sweep - std::sin(sweep));
  return eOk;
}

OdResult OdDbArc::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  const OdGeVector3d refVec = oddb::ecsToWorld(m_normal).getCsXAxis();
  // The end is passed as start plus sweep, so the interval rises even when m_endAngle is smaller
  // than m_startAngle.
  const OdGeCircArc3d arc(m_center, m_normal, refVec, m_radius, m_startAngle, m_startAngle + totalAngle());
  extents = extrudedExtents(arc, m_normal, m_thickness);
  return eOk;
}

OdResult OdDbArc::subTransformBy(const OdGeMatrix3d& xform) {
  const oddb::PlaneImage image = oddb::transformPlane(xform, normal());
  if (!image.isUniform || image.scale == 0.0)
    return eCannotScaleNonUniformly;
  // The end points are taken while the old centre, normal and radius still stand; transformCircle
  // overwrites all three.
  const OdGePoint3d start = xform * pointAtAngle(m_startAngle);
  const OdGePoint3d end = xform * pointAtAngle(m_endAngle);
  assertWriteEnabled();
  transformCircle(xform, image, m_center, m_normal, m_radius, m_thickness);
  // The x axis that angles count from may have changed with the normal, so the angles are measured
  // again from the moved points instead of being adjusted.
  m_startAngle = oddb::ecsAngle(m_normal, m_center, start);
  m_endAngle = oddb::ecsAngle(m_normal, m_center, end);
  return eOk;
}

OdResult OdDbArc::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  planarity = OdDb::kPlanar;
  plane.set(m_center, m_normal);
  return eOk;
}

OdResult OdDbArc::dwgInFields(OdDbDwgFiler* filer) {
  OdDbCurve::dwgInFields(filer);
  dwgInCircle(filer, m_center, m_normal, m_radius, m_thickness);
  // The arc's angles follow the shared circle fields, as dwgOutFields writes them.
  m_startAngle = filer->rdDouble();
  m_endAngle = filer->rdDouble();
  return filer->filerStatus();
}

void OdDbArc::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbCurve::dwgOutFields(filer);
  dwgOutCircle(filer, m_center, m_normal, m_radius, m_thickness);
  filer->wrDouble(m_startAngle);
  filer->wrDouble(m_endAngle);
}

OdResult OdDbArc::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbCurve::dxfInFields(filer);
  if (status == eOk)
    status = dxfInCircle(filer, m_center, m_normal, m_radius, m_thickness);
  if (status != eOk)
    return status;
  // An arc files two subclass sections, AcDbCircle and then AcDbArc. The first loop stops at the
  // end of its own section, which leaves the filer at this marker.
  if (!filer->atSubclassData(L"AcDbArc"))
    return eBadDxfSequence;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 50: m_startAngle = odgeNormalizeAngle(filer->rdAngle()); break;
      case 51: m_endAngle = odgeNormalizeAngle(filer->rdAngle()); break;
      default: break;
    }
  }
  return filer->filerStatus();
}

void OdDbArc::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbCurve::dxfOutFields(filer);
  dxfOutCircle(filer, m_center, m_normal, m_radius, m_thickness);
  filer->wrSubclassMarker(L"AcDbArc");
  filer->wrAngle(50, m_startAngle);
  filer->wrAngle(51, m_endAngle);
}

// ---- second derivatives and reversal ----

namespace {

// Towards the centre: the second derivative in the angle.
OdGeVector3d inwardOnCircle(const OdGeVector3d& normal, double radius, double angle) {
  const OdGeMatrix3d ecs = oddb::ecsToWorld(normal);
  // The negated radius vector, with the radius as its length, since the parameter is the angle and
  // not the arc length.
  return (ecs.getCsXAxis() * std::cos(angle) + ecs.getCsYAxis() * std::sin(angle)) * -radius;
}

}  // namespace

OdResult OdDbCircle::getSecondDeriv(double param, OdGeVector3d& secondDeriv) const {
  assertReadEnabled();
  secondDeriv = inwardOnCircle(m_normal, m_radius, param);
  return eOk;
}

OdResult OdDbCircle::reverseCurve() {
  assertWriteEnabled();
  // A curve runs counter-clockwise about its normal, so flipping the normal reverses its
  // direction. Negating the thickness as well keeps the extrusion where it was.
  m_normal = -m_normal;
  m_thickness = -m_thickness;
  return eOk;
}

OdResult OdDbArc::getSecondDeriv(double param, OdGeVector3d& secondDeriv) const {
  assertReadEnabled();
  if (isOutsideSweep(param, m_startAngle, totalAngle()))
    return eInvalidInput;
  secondDeriv = inwardOnCircle(m_normal, m_radius, param);
  return eOk;
}

OdResult OdDbArc::reverseCurve() {
  assertWriteEnabled();
  // The ends must be found before the normal flips, because the flip changes the x axis that the
  // stored angles refer to.
  const OdGePoint3d start = pointAtAngle(m_startAngle);
  const OdGePoint3d end = pointAtAngle(m_endAngle);
  m_normal = -m_normal;
  m_thickness = -m_thickness;
  // The old end becomes the new start. An arc about +Z from 0 to pi/2 becomes one about -Z from
  // pi/2 to pi, as the ECS x axis for -Z points along world -X; the sweep stays pi/2.
  m_startAngle = oddb::ecsAngle(m_normal, m_center, end);
  m_endAngle = oddb::ecsAngle(m_normal, m_center, start);
  return eOk;
}
