#include <sculptor/edges/EdgeGeometryRecords.h>

#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPoint.h>
#include <drawing/DbSpline.h>
#include <drawing/GeAngle.h>

#include <cmath>

namespace {

constexpr double kRecordTolerance = 1e-10;

// -1, 0 or 1 as a is less, equivalent or greater in the tolerant order.
int compareCoordinates(const double a[3], const double b[3]) {
  for (int k = 0; k < 3; ++k) {
    if (a[k] - b[k] < -kRecordTolerance)
      return -1;
    if (a[k] - b[k] > kRecordTolerance)
      return 1;
  }
  return 0;
}

int comparePoints(const OdGePoint3d& a, const OdGePoint3d& b) {
  const double pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
  return compareCoordinates(pa, pb);
}

int compareVectors(const OdGeVector3d& a, const OdGeVector3d& b) {
  const double va[3] = {a.x, a.y, a.z}, vb[3] = {b.x, b.y, b.z};
  return compareCoordinates(va, vb);
}

int compareNumbers(double a, double b) {
  if (CJwSimpleGraphBase::isLess(a, b, kRecordTolerance))
    return -1;
  if (CJwSimpleGraphBase::isLess(b, a, kRecordTolerance))
    return 1;
  return 0;
}

// The normal turned so that its first coordinate that is not zero is
// positive: opposite normals give one plane.
OdGeVector3d planeNormal(const OdGeVector3d& normal) {
  for (double coordinate : {normal.x, normal.y, normal.z}) {
    if (coordinate > kRecordTolerance)
      return normal;
    if (coordinate < -kRecordTolerance)
      return -normal;
  }
  return normal;
}

// The angle a point keeps when the normal of its arc is reversed.
double mirroredAngle(double angle) {
  double m = kPi - angle;
  while (m < -kRecordTolerance)
    m += kTwoPi;
  return m;
}

// The angles of a record compared with another's: for opposite normals
// this record's start and end are mirrored and swapped.
void comparableAngles(const OdGeVector3d& normal, const OdGeVector3d& otherNormal, double start, double end,
                      double& s, double& e) {
  s = start;
  e = end;
  if (std::fabs(normal.angleTo(otherNormal) - kPi) < kRecordTolerance) {
    s = mirroredAngle(end);
    e = mirroredAngle(start);
  }
}

template <class Record>
const Record* sameClass(const CJwSimpleGraphBase* self, const CJwSimpleGraphBase* other) {
  if (!other || other->type() != self->type())
    return nullptr;
  return static_cast<const Record*>(other);
}

}  // namespace

bool TolerantPointLess::operator()(const OdGePoint3d& a, const OdGePoint3d& b) const {
  return comparePoints(a, b) < 0;
}

void CJwSimpleGraphPoint::setFromEntity(const OdDbEntity* entity) {
  if (const OdDbPoint* point = OdDbPoint::cast(entity).get())
    m_position = point->position();
}

bool CJwSimpleGraphPoint::isLessThan(const CJwSimpleGraphBase* other) const {
  const CJwSimpleGraphPoint* that = sameClass<CJwSimpleGraphPoint>(this, other);
  return that && comparePoints(m_position, that->m_position) < 0;
}

void CJwSimpleGraphPoint::addVertices(TolerantPointSet& points) const { points.insert(m_position); }

void CJwSimpleGraphLine::setFromEntity(const OdDbEntity* entity) {
  const OdDbLine* line = OdDbLine::cast(entity).get();
  if (!line)
    return;
  m_first = line->startPoint();
  m_second = line->endPoint();
  if (comparePoints(m_second, m_first) < 0)
    std::swap(m_first, m_second);
}

bool CJwSimpleGraphLine::isLessThan(const CJwSimpleGraphBase* other) const {
  const CJwSimpleGraphLine* that = sameClass<CJwSimpleGraphLine>(this, other);
  if (!that)
    return false;
  if (comparePoints(m_first, that->m_first) < 0)
    return true;
  if (m_first.isEqualTo(that->m_first))
    return comparePoints(m_second, that->m_second) < 0;
  return false;
}

void CJwSimpleGraphLine::addVertices(TolerantPointSet& points) const {
  points.insert(m_first);
  points.insert(m_second);
}

void CJwSimpleGraph3DPolyLine::setFromEntity(const OdDbEntity* entity) {
  const OdDb3dPolyline* polyline = OdDb3dPolyline::cast(entity).get();
  if (!polyline)
    return;
  double end = 0.0;
  if (polyline->getEndParam(end) == eOk) {
    // The polyline's parameter at its i-th vertex is i.
    for (int i = 0; i <= static_cast<int>(std::lround(end)); ++i) {
      OdGePoint3d vertex;
      if (polyline->getPointAtParam(i, vertex) == eOk)
        m_vertices.insert(vertex);
    }
  }
  m_count = static_cast<int>(m_vertices.size());
}

bool CJwSimpleGraph3DPolyLine::isLessThan(const CJwSimpleGraphBase* other) const {
  const CJwSimpleGraph3DPolyLine* that = sameClass<CJwSimpleGraph3DPolyLine>(this, other);
  if (!that)
    return false;
  if (m_count != that->m_count)
    return m_count < that->m_count;
  for (auto a = m_vertices.begin(), b = that->m_vertices.begin(); a != m_vertices.end() && b != that->m_vertices.end();
       ++a, ++b) {
    const int order = comparePoints(*a, *b);
    if (order != 0)
      return order < 0;
  }
  return false;
}

void CJwSimpleGraph3DPolyLine::addVertices(TolerantPointSet& points) const {
  points.insert(m_vertices.begin(), m_vertices.end());
}

void CJwSimpleGraphCircle::setFromEntity(const OdDbEntity* entity) {
  if (const OdDbCircle* circle = OdDbCircle::cast(entity).get()) {
    m_centre = circle->center();
    m_radius = circle->radius();
    m_normal = planeNormal(circle->normal());
  }
}

bool CJwSimpleGraphCircle::isLessThan(const CJwSimpleGraphBase* other) const {
  const CJwSimpleGraphCircle* that = sameClass<CJwSimpleGraphCircle>(this, other);
  if (!that)
    return false;
  const int centres = comparePoints(m_centre, that->m_centre);
  if (centres != 0)
    return centres < 0;
  if (const int radii = compareNumbers(m_radius, that->m_radius))
    return radii < 0;
  // Circles of one centre and radius in other planes are other edges.
  return compareVectors(m_normal, that->m_normal) < 0;
}

void CJwSimpleGraphCircle::addVertices(TolerantPointSet& points) const { points.insert(m_centre); }

void CJwSimpleGraphArc::setFromEntity(const OdDbEntity* entity) {
  const OdDbArc* arc = OdDbArc::cast(entity).get();
  if (!arc)
    return;
  m_centre = arc->center();
  m_radius = arc->radius();
  m_startAngle = arc->startAngle();
  m_endAngle = arc->endAngle();
  m_normal = arc->normal();
  arc->getStartPoint(m_start);
  arc->getEndPoint(m_end);
}

bool CJwSimpleGraphArc::isLessThan(const CJwSimpleGraphBase* other) const {
  const CJwSimpleGraphArc* that = sameClass<CJwSimpleGraphArc>(this, other);
  if (!that)
    return false;
  if (const int centres = comparePoints(m_centre, that->m_centre))
    return centres < 0;
  if (const int radii = compareNumbers(m_radius, that->m_radius))
    return radii < 0;
  if (!m_normal.isParallelTo(that->m_normal))
    return compareVectors(m_normal, that->m_normal) < 0;
  double s = 0.0, e = 0.0;
  comparableAngles(m_normal, that->m_normal, m_startAngle, m_endAngle, s, e);
  if (const int starts = compareNumbers(s, that->m_startAngle))
    return starts < 0;
  return compareNumbers(e, that->m_endAngle) < 0;
}

void CJwSimpleGraphArc::addVertices(TolerantPointSet& points) const {
  points.insert(m_start);
  points.insert(m_centre);
}

void CJwSimpleGraphEllipse::setFromEntity(const OdDbEntity* entity) {
  const OdDbEllipse* ellipse = OdDbEllipse::cast(entity).get();
  if (!ellipse)
    return;
  m_centre = ellipse->center();
  m_normal = ellipse->normal();
  m_startAngle = ellipse->startAngle();
  m_endAngle = ellipse->endAngle();
  m_major = ellipse->majorAxis();
  m_minor = ellipse->minorAxis();
  m_ratio = ellipse->radiusRatio();
}

bool CJwSimpleGraphEllipse::isLessThan(const CJwSimpleGraphBase* other) const {
  const CJwSimpleGraphEllipse* that = sameClass<CJwSimpleGraphEllipse>(this, other);
  if (!that)
    return false;
  if (const int centres = comparePoints(m_centre, that->m_centre))
    return centres < 0;
  if (const int majors = compareVectors(m_major, that->m_major))
    return majors < 0;
  if (const int minors = compareVectors(m_minor, that->m_minor))
    return minors < 0;
  if (!m_normal.isParallelTo(that->m_normal))
    return compareVectors(m_normal, that->m_normal) < 0;
  double s = 0.0, e = 0.0;
  comparableAngles(m_normal, that->m_normal, m_startAngle, m_endAngle, s, e);
  if (const int starts = compareNumbers(s, that->m_startAngle))
    return starts < 0;
  if (const int ends = compareNumbers(e, that->m_endAngle))
    return ends < 0;
  return compareNumbers(m_ratio, that->m_ratio) < 0;
}

void CJwSimpleGraphEllipse::addVertices(TolerantPointSet& points) const { points.insert(m_centre); }

void CJwSimpleGraphSPLine::setFromEntity(const OdDbEntity* entity) {
  m_spline = OdDbSpline::cast(entity).get();
  if (m_spline) {
    m_controlPoints = m_spline->numControlPoints();
    m_fitPoints = m_spline->numFitPoints();
  }
}

bool CJwSimpleGraphSPLine::isLessThan(const CJwSimpleGraphBase* other) const {
  const CJwSimpleGraphSPLine* that = sameClass<CJwSimpleGraphSPLine>(this, other);
  if (!that || !m_spline || !that->m_spline)
    return false;
  if (m_controlPoints != that->m_controlPoints)
    return m_controlPoints < that->m_controlPoints;
  if (m_fitPoints != that->m_fitPoints)
    return m_fitPoints < that->m_fitPoints;
  for (int i = 0; i < m_controlPoints; ++i) {
    OdGePoint3d a, b;
    m_spline->getControlPointAt(i, a);
    that->m_spline->getControlPointAt(i, b);
    if (const int order = comparePoints(a, b))
      return order < 0;
  }
  for (int i = 0; i < m_fitPoints; ++i) {
    OdGePoint3d a, b;
    m_spline->getFitPointAt(i, a);
    that->m_spline->getFitPointAt(i, b);
    if (const int order = comparePoints(a, b))
      return order < 0;
  }
  return false;
}

void CJwSimpleGraphSPLine::addVertices(TolerantPointSet& points) const {
  if (!m_spline)
    return;
  for (int i = 0; i < m_controlPoints; ++i) {
    OdGePoint3d point;
    if (m_spline->getControlPointAt(i, point) == eOk)
      points.insert(point);
  }
}

CJwSimpleGraphBase* createSimpleGraph(const OdDbEntity* entity, int& type) {
  if (!entity)
    return nullptr;
  CJwSimpleGraphBase* record = nullptr;
  if (entity->isKindOf(OdDbPoint::desc()))
    record = new CJwSimpleGraphPoint;
  else if (entity->isKindOf(OdDbLine::desc()))
    record = new CJwSimpleGraphLine;
  else if (entity->isKindOf(OdDbCircle::desc()))
    record = new CJwSimpleGraphCircle;
  else if (entity->isKindOf(OdDbArc::desc()))
    record = new CJwSimpleGraphArc;
  else if (entity->isKindOf(OdDbEllipse::desc()))
    record = new CJwSimpleGraphEllipse;
  else if (entity->isKindOf(OdDbSpline::desc()))
    record = new CJwSimpleGraphSPLine;
  else if (entity->isKindOf(OdDb3dPolyline::desc()))
    record = new CJwSimpleGraph3DPolyLine;
  if (!record)
    return nullptr;
  type = record->type();
  record->setFromEntity(entity);
  return record;
}
