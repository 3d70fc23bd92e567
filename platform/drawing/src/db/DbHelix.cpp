/*
 * Describes a helix by a few parameters laid over a spline, and makes the spline's NURBS data anew
 * from them. The setters that change the shape refuse bad input, update the fields and end in
 * rebuild(), which samples HelixCurve and hands points and knots to OdDbSpline. Turns, turn height
 * and height hang together as height = turns * turnHeight; m_constrain decides which of them gives
 * way when another is set. The setters keep the axis vector and the start direction at unit length
 * and square to each other, as the curve formula needs. Reading a drawing fills the same fields
 * but leaves a filed curve alone.
 */
#include <drawing/DbFiler.h>
#include <drawing/DbHelix.h>
#include <drawing/GeMatrix3d.h>

#include <algorithm>
#include <cmath>
#include <drawing/GeAngle.h>

ODDB_DEFINE_MEMBERS(OdDbHelix, OdDbSpline, "HELIX")

namespace {

// More turns than a helix may have: what its curve can hold within its
// accuracy (and what drawing files count in 16 bits).
constexpr double kMaxTurns = 500.0;
// Quintic pieces matching the helix's point and first two derivatives at
// both ends: 16 to the turn keep within 1e-7 of the radius, and 12 (at the
// most turns) within 5e-7.
constexpr int kDegree = 5;
// At 16 pieces to the turn the cap of 6000 takes hold above 375 turns; at 500 turns it leaves 12
// to each.
constexpr int kPiecesPerTurn = 16;
constexpr int kMaxPieces = 6000;
constexpr int kMinPieces = 8;

// The release numbers the helix data of drawing files carries.
constexpr OdInt32 kMajorRelease = 29;
constexpr OdInt32 kMaintenanceRelease = 63;

bool allFinite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool allFinite(const OdGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Turns above 0 also keep the sweep above 0, which HelixCurve::at divides by.
bool validTurns(double turns) { return std::isfinite(turns) && turns > 0.0 && turns <= kMaxTurns; }

// The turns a height takes at a turn height; the turns there were when
// that leaves none or divides by 0 (a flat spiral, a turn height of 0).
double turnsFor(double height, double turnHeight, double turns) {
  if (turnHeight == 0.0 || height == 0.0)
    return turns;
  // The sign is dropped because turns are a count: a height of -6 at a turn height of 1.5 gives 4
  // turns, and the helix still runs downward through its negative height.
  return std::fabs(height / turnHeight);
}

// The helix at angle theta from its start, and its first two derivatives.
struct HelixCurve {
  OdGePoint3d base;
  OdGeVector3d axis, u, v;  // v: a quarter turn on from u in the helix's sense
  double baseRadius, topRadius, height, sweep;

  // The derivatives are by theta in radians. Turning on by theta makes the derivative of radial
  // equal across, and that of across equal -radial; with the radius growing evenly, the product
  // rule gives growth * across twice in the second derivative, and the even rise drops out of it.
  void at(double theta, OdGePoint3d& point, OdGeVector3d& first, OdGeVector3d& second) const {
    const double rise = height / sweep, growth = (topRadius - baseRadius) / sweep;
    const double radius = baseRadius + growth * theta;
    const double c = std::cos(theta), s = std::sin(theta);
    const OdGeVector3d radial = u * c + v * s, across = v * c - u * s;
    point = base + axis * (rise * theta) + radial * radius;
    first = axis * rise + radial * growth + across * radius;
    second = across * (2.0 * growth) - radial * radius;
  }
};

}  // namespace

// A new helix has a curve from the start, made from the fields' initial values.
OdDbHelix::OdDbHelix() { rebuild(); }

OdGePoint3d OdDbHelix::axisPoint() const {
  assertReadEnabled();
  return m_axisPoint;
}

// With moveStartPoint the whole helix shifts along with its axis point. Without it the old start
// is kept and radius and direction follow from it: radius 1 with the start at (1,0,0) becomes
// radius 2 when the axis point goes from the origin to (-1,0,0).
OdResult OdDbHelix::setAxisPoint(const OdGePoint3d& point, bool moveStartPoint) {
  if (!allFinite(point))
    return eInvalidInput;
  assertWriteEnabled();
  // Taken before the axis point changes, since the start is not stored but worked out from it.
  const OdGePoint3d start = m_axisPoint + m_startDirection * m_baseRadius;
  m_axisPoint = point;
  if (!moveStartPoint)
    return setStartPoint(start);
  rebuild();
  return eOk;
}

OdGeVector3d OdDbHelix::axisVector() const {
  assertReadEnabled();
  return m_axisVector;
}

OdResult OdDbHelix::setAxisVector(const OdGeVector3d& vector) {
  if (!allFinite(vector) || vector.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  m_axisVector = vector.normal();
  // Must follow the new axis: the old direction is projected square to it, so the start turns no
  // further than the new axis demands.
  m_startDirection = startDirection();
  rebuild();
  return eOk;
}

// The part of the stored direction square to the axis, at unit length. When the direction lies
// along the axis nothing is left of it, and some perpendicular of the axis stands in.
OdGeVector3d OdDbHelix::startDirection() const {
  const OdGeVector3d across = m_startDirection - m_axisVector * m_startDirection.dotProduct(m_axisVector);
  return across.isZeroLength() ? m_axisVector.perpVector().normal() : across.normal();
}

OdGePoint3d OdDbHelix::startPoint() const {
  assertReadEnabled();
  return m_axisPoint + m_startDirection * m_baseRadius;
}

// Only the offset square to the axis counts. With the axis along Z through the origin, (3,4,7)
// gives radius 5 and direction (0.6,0.8,0); the 7 along the axis is dropped, so startPoint() then
// returns (3,4,0).
OdResult OdDbHelix::setStartPoint(const OdGePoint3d& point) {
  if (!allFinite(point))
    return eInvalidInput;
  assertWriteEnabled();
  const OdGeVector3d offset = point - m_axisPoint;
  const OdGeVector3d across = offset - m_axisVector * offset.dotProduct(m_axisVector);
  // A start on the axis keeps the direction it had.
  if (across.isZeroLength()) {
    m_baseRadius = 0.0;
  } else {
    m_baseRadius = across.length();
    m_startDirection = across / m_baseRadius;
  }
  rebuild();
  return eOk;
}

double OdDbHelix::baseRadius() const {
  assertReadEnabled();
  return m_baseRadius;
}

// A radius of 0 is allowed and starts the curve on the axis. The start direction is a field of its
// own, so it outlasts a radius of 0 and serves again when the radius grows.
OdResult OdDbHelix::setBaseRadius(double radius) {
  if (!std::isfinite(radius) || radius < 0.0)
    return eInvalidInput;
  assertWriteEnabled();
  m_baseRadius = radius;
  rebuild();
  return eOk;
}

double OdDbHelix::topRadius() const {
  assertReadEnabled();
  return m_topRadius;
}

OdResult OdDbHelix::setTopRadius(double radius) {
  if (!std::isfinite(radius) || radius < 0.0)
    return eInvalidInput;
  assertWriteEnabled();
  m_topRadius = radius;
  rebuild();
  return eOk;
}

double OdDbHelix::turns() const {
  assertReadEnabled();
  return m_turns;
}

double OdDbHelix::turnHeight() const {
  assertReadEnabled();
  return m_turnHeight;
}

double OdDbHelix::height() const {
  assertReadEnabled();
  return m_height;
}

// With 3 turns of height 1, setting 6 turns makes the height 6 if the turn height is constrained;
// otherwise the height stays 3 and the turn height becomes 0.5. The results are worked out in
// locals and checked first, so a refused value leaves the helix as it was.
OdResult OdDbHelix::setTurns(double turns) {
  if (!validTurns(turns))
    return eInvalidInput;
  double height = m_height, turnHeight = m_turnHeight;
  if (m_constrain == kTurnHeight)
    height = turns * turnHeight;
  else
    turnHeight = height / turns;  // the height stays
  if (!std::isfinite(height) || !std::isfinite(turnHeight))
    return eInvalidInput;
  assertWriteEnabled();
  m_turns = turns;
  m_height = height;
  m_turnHeight = turnHeight;
  rebuild();
  return eOk;
}

OdResult OdDbHelix::setTurnHeight(double turnHeight) {
  if (!std::isfinite(turnHeight))
    return eInvalidInput;
  double height = m_height, turns = m_turns;
  // Only constrained turns let the height change. Under the other two constraints the turns
  // follow, and may come out beyond kMaxTurns: a height of 10 at a turn height of 0.01 asks for
  // 1000 and is refused.
  if (m_constrain == kTurns)
    height = turns * turnHeight;
  else
    turns = turnsFor(height, turnHeight, turns);  // the height stays
  if (!validTurns(turns) || !std::isfinite(height))
    return eInvalidInput;
  assertWriteEnabled();
  m_turnHeight = turnHeight;
  m_turns = turns;
  m_height = height;
  rebuild();
  return eOk;
}

OdResult OdDbHelix::setHeight(double height) {
  if (!std::isfinite(height))
    return eInvalidInput;
  double turns = m_turns, turnHeight = m_turnHeight;
  if (m_constrain == kTurnHeight)
    turns = turnsFor(height, turnHeight, turns);
  else
    turnHeight = height / turns;  // the turns stay
  if (!validTurns(turns) || !std::isfinite(turnHeight))
    return eInvalidInput;
  assertWriteEnabled();
  m_height = height;
  m_turns = turns;
  m_turnHeight = turnHeight;
  rebuild();
  return eOk;
}

bool OdDbHelix::twist() const {
  assertReadEnabled();
  return m_counterClockwise;
}

// Only the side to which the curve turns changes; start point, axis, radii and height stay.
void OdDbHelix::setTwist(bool counterClockwise) {
  assertWriteEnabled();
  m_counterClockwise = counterClockwise;
  rebuild();
}

OdDbHelix::ConstrainType OdDbHelix::constrain() const {
  assertReadEnabled();
  return m_constrain;
}

// No rebuild: the constraint has no part in the curve and only steers later calls of setTurns,
// setTurnHeight and setHeight.
void OdDbHelix::setConstrain(ConstrainType constrain) {
  assertWriteEnabled();
  m_constrain = constrain;
}

// Measured along the spline held at the moment, which after reading a DXF file may be another
// writer's curve. Gives 0 when a curve query fails.
double OdDbHelix::arcLength() const {
  double start = 0.0, end = 0.0, length = 0.0;
  if (getStartParam(start) != eOk || getEndParam(end) != eOk || getDistAtParam(end, length) != eOk)
    return 0.0;
  return length;
}

void OdDbHelix::rebuild() {
  const double sweep = kTwoPi * m_turns;
  const OdGeVector3d u = m_startDirection;
  const OdGeVector3d quarter = m_axisVector.crossProduct(u);
  // For axis Z and start direction X the quarter turn is Y, so the curve goes from X towards Y,
  // counterclockwise seen from the axis tip; negating it winds the other way.
  const HelixCurve helix{m_axisPoint, m_axisVector, u, m_counterClockwise ? quarter : -quarter,
                         m_baseRadius, m_topRadius, m_height, sweep};
  const int pieces =
      std::clamp(static_cast<int>(std::ceil(kPiecesPerTurn * m_turns)), kMinPieces, kMaxPieces);
  const double step = sweep / pieces;

  // Each piece in Bezier form: its ends, and the inner points that give it
  // the helix's first and second derivatives there.
  OdGePoint3dArray points;
  OdGeDoubleArray knots;
  // Neighbouring pieces share an end point, so each adds 5 to the first one. One turn has 16
  // pieces, thus 81 points, and 6 + 15 * 5 + 6 = 87 knots, which is points + degree + 1 as a NURBS
  // curve requires.
  points.reserve(static_cast<unsigned>(kDegree * pieces + 1));
  for (int i = 0; i <= kDegree; ++i)
    knots.append(0.0);
  OdGePoint3d p0, p1;
  OdGeVector3d d0, d1, a0, a1;
  helix.at(0.0, p0, d0, a0);
  points.append(p0);
  for (int piece = 1; piece <= pieces; ++piece) {
    // The last piece ends at the sweep itself, so rounding in step * piece cannot shift the end of
    // the helix.
    const double theta = piece == pieces ? sweep : step * piece;
    const double h = theta - step * (piece - 1);
    helix.at(theta, p1, d1, a1);
    points.append(p0 + d0 * (h / 5.0));
    points.append(p0 + d0 * (2.0 * h / 5.0) + a0 * (h * h / 20.0));
    points.append(p1 - d1 * (2.0 * h / 5.0) + a1 * (h * h / 20.0));
    points.append(p1 - d1 * (h / 5.0));
    points.append(p1);
    // A knot repeated 5 times between pieces makes the curve pass through the shared point and
    // keeps the pieces in Bezier form; the sixth at the end matches the six zeros at the start.
    // The spline's parameter is thereby the angle theta.
    for (int i = 0; i < (piece == pieces ? kDegree + 1 : kDegree); ++i)
      knots.append(theta);
    p0 = p1;
    d0 = d1;
    a0 = a1;
  }
  OdDbSpline::setNurbsData(kDegree, false, false, false, points, knots, OdGeDoubleArray(), 0.0, 0.0);
}

// Only uniform scaling, rotation, mirroring and moving keep a helix a helix, so other matrices are
// refused. The fields are transformed and the curve made from them. Turns are not scaled: at scale
// 2, 3 turns of height 1 become 3 turns of height 2, and the height goes from 3 to 6.
OdResult OdDbHelix::subTransformBy(const OdGeMatrix3d& xform) {
  const OdGeTol tol(1e-9);
  if (xform.isSingular(tol) || !xform.isUniScaledOrtho(tol))
    return eCannotScaleNonUniformly;
  assertWriteEnabled();
  const double scale = xform.scale();
  m_axisPoint = xform * m_axisPoint;
  m_axisVector = (xform * m_axisVector).normal();
  m_startDirection = (xform * m_startDirection).normal();
  m_baseRadius *= scale;
  m_topRadius *= scale;
  m_height *= scale;
  m_turnHeight *= scale;
  // A mirror turns a right-handed helix into a left-handed one.
  if (xform.det() < 0.0)
    m_counterClockwise = !m_counterClockwise;
  rebuild();
  return eOk;
}

// Hands out the curve as it stands, copied into a plain spline without the helix data. The result
// is appended; what the array held before stays.
OdResult OdDbHelix::explode(OdRxObjectPtrArray& entitySet) const {
  assertReadEnabled();
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray points;
  OdGeDoubleArray knots, weights;
  double pointTol = 0.0, knotTol = 0.0;
  const OdResult status = getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol);
  if (status != eOk)
    return status;
  OdDbSplinePtr spline = OdDbSpline::createObject();
  spline->setPropertiesFrom(this);
  spline->setNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol);
  entitySet.append(OdRxObjectPtr(spline.get()));
  return eOk;
}

// The order and types of the reads must match dwgOutFields, as the values carry no tags. There is
// no rebuild: the curve is the one the spline part read.
OdResult OdDbHelix::dwgInFields(OdDbDwgFiler* filer) {
  const OdResult status = OdDbSpline::dwgInFields(filer);
  if (status != eOk)
    return status;
  m_axisPoint = filer->rdPoint3d();
  m_axisVector = filer->rdVector3d();
  m_startDirection = filer->rdVector3d();
  m_baseRadius = filer->rdDouble();
  m_topRadius = filer->rdDouble();
  m_turns = filer->rdDouble();
  m_turnHeight = filer->rdDouble();
  m_height = filer->rdDouble();
  m_counterClockwise = filer->rdBool();
  m_constrain = static_cast<ConstrainType>(filer->rdInt16());
  return filer->filerStatus();
}

void OdDbHelix::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSpline::dwgOutFields(filer);
  filer->wrPoint3d(m_axisPoint);
  filer->wrVector3d(m_axisVector);
  filer->wrVector3d(m_startDirection);
  filer->wrDouble(m_baseRadius);
  filer->wrDouble(m_topRadius);
  filer->wrDouble(m_turns);
  filer->wrDouble(m_turnHeight);
  filer->wrDouble(m_height);
  filer->wrBool(m_counterClockwise);
  filer->wrInt16(static_cast<OdInt16>(m_constrain));
}

OdResult OdDbHelix::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbSpline::dxfInFields(filer);
  if (status != eOk)
    return status;
  // Without its helix data the curve stays the spline it was filed as.
  if (!filer->atSubclassData(L"AcDbHelix"))
    return eOk;
  // Read into locals first, so that bad data leaves the helix fields unchanged. The values here
  // stand for groups the file omits.
  OdGePoint3d axisPoint, start(1.0, 0.0, 0.0);
  OdGeVector3d axis = OdGeVector3d::kZAxis;
  double topRadius = 1.0, turns = 1.0, turnHeight = 1.0;
  bool counterClockwise = true;
  OdInt16 constrain = kTurns;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: filer->rdPoint3d(axisPoint); break;
      case 11: filer->rdPoint3d(start); break;
      case 12: filer->rdVector3d(axis); break;
      case 40: topRadius = filer->rdDouble(); break;
      case 41: turns = filer->rdDouble(); break;
      case 42: turnHeight = filer->rdDouble(); break;
      case 290: counterClockwise = filer->rdBool(); break;
      case 280: constrain = filer->rdInt16(); break;
      default: break;  // the release numbers
    }
  }
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  // The file has no height of its own; it follows from turns and turn height.
  const double height = turns * turnHeight;
  if (!allFinite(axisPoint) || !allFinite(start) || !allFinite(axis) || axis.isZeroLength() || !validTurns(turns) ||
      !std::isfinite(topRadius) || topRadius < 0.0 || !std::isfinite(height) || constrain < kTurnHeight ||
      constrain > kHeight)
    return eBadDxfSequence;
  m_axisPoint = axisPoint;
  m_axisVector = axis.normal();
  // The base radius is not filed either: it is the distance of the start point from the axis, for
  // which the axis must already be of unit length.
  const OdGeVector3d offset = start - axisPoint;
  const OdGeVector3d across = offset - m_axisVector * offset.dotProduct(m_axisVector);
  m_baseRadius = across.length();
  m_startDirection = across.isZeroLength() ? m_axisVector.perpVector().normal() : across.normal();
  m_topRadius = topRadius;
  m_turns = turns;
  m_turnHeight = turnHeight;
  m_height = height;
  m_counterClockwise = counterClockwise;
  m_constrain = static_cast<ConstrainType>(constrain);
  // The curve the file holds is kept as it is (another writer's may differ
  // from ours in degree and pieces); made from the helix data only where
  // the file has none. A change to the helix makes it anew.
  if (isNull())
    rebuild();
  return eOk;
}

void OdDbHelix::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSpline::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbHelix");
  filer->wrInt32(90, kMajorRelease);
  filer->wrInt32(91, kMaintenanceRelease);
  filer->wrPoint3d(10, m_axisPoint);
  // The start point carries both base radius and start direction. At radius 0 it falls on the axis
  // point, and reading then picks a perpendicular of the axis as the direction.
  filer->wrPoint3d(11, m_axisPoint + m_startDirection * m_baseRadius);
  filer->wrVector3d(12, m_axisVector);
  filer->wrDouble(40, m_topRadius);
  filer->wrDouble(41, m_turns);
  filer->wrDouble(42, m_turnHeight);
  filer->wrBool(290, m_counterClockwise);
  filer->wrInt16(280, static_cast<OdInt16>(m_constrain));
}
