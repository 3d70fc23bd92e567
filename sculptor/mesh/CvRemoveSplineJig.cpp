// CVREMOVE over a spline.
#include <sculptor/mesh/CvRemoveJigs.h>
#include <sculptor/mesh/ControlNetGeometry.h>
#include <sculptor/mesh/CvTexts.h>
#include <sculptor/mesh/CvaddJigEntities.h>

#include <host/StatusCodes.h>

#include <drawing/Db3dPolyline.h>
#include <drawing/DbSpline.h>

#include <cstdlib>

using primitives::keywordsOf;
using primitives::printText;
using primitives::textOf;

// Works on copies of the NURBS data and writes them back in one setNurbsData call at the end, so
// an early return leaves the spline as it was. The knot rebuild counts on a clamped knot vector,
// which run() arranges first through clampPeriodicSpline.
int removeControlVertex(OdDbSpline* spline, int b) {
  if (!spline || b < 0)
    return RTERROR;
  int d = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray points;
  OdGeDoubleArray knots, weights;
  double pointTol = 0.0, knotTol = 0.0;
  if (spline->getNurbsData(d, rational, closed, periodic, points, knots, weights, pointTol, knotTol) != eOk)
    return RTERROR;
  const int n = static_cast<int>(points.length());
  const int m = static_cast<int>(knots.length());
  if (b >= n)
    return RTERROR;
  // Taking out an end vertex moves that end of the curve, so the start and end no longer meet and
  // the closed flag has to go.
  if (b == 0 || b == n - 1)
    closed = false;
  // Weights run parallel to the points and must lose the same index, or every later vertex would
  // take its neighbour's weight.
  if (!weights.isEmpty() && b < static_cast<int>(weights.length()))
    weights.removeAt(static_cast<unsigned>(b));
  const int e = m - 2 * d;
  OdGeDoubleArray fresh;
  if (e == 0) {
    d -= 1;
    for (int i = 0; i < m - 2; ++i) fresh.append(i < d ? knots[0] : knots[static_cast<unsigned>(d)]);
  } else {
    int length = m - 1;
    // A degree d curve needs d + 1 points. A cubic with 4 points and knots 0 0 0 0 1 1 1 1 drops
    // to degree 2 with 3 points, so two knots go instead of one, leaving 0 0 0 1 1 1.
    if (!(d + 1 < n)) {
      // Too few control points would be left for the degree.
      d -= 1;
      length = m - 2;
    }
    for (int i = 0; i < length; ++i) fresh.append(knots[0]);
    // Picks the knot that goes with the vertex, held to the interior knots when the degree stays.
    // For a cubic with 6 points and knots 0 0 0 0 1 2 3 3 3 3, e is 4: vertex 0 drops index 4
    // (value 1), vertex 3 drops index 5 (value 2), and the clamped ends stay whole.
    int k = 0;
    if (b < 2)
      k = d + 1;
    else if (b < e - 1)
      k = d + b - (b < d ? 1 : 0);
    else
      k = e - 2 + d;
    // The first d entries already hold the start knot from the fill above, so copying begins at
    // index d.
    for (int from = d, to = d; from < m && to < length; ++from) {
      if (from == k)
        continue;
      fresh[static_cast<unsigned>(to++)] = knots[static_cast<unsigned>(from)];
    }
  }
  points.removeAt(static_cast<unsigned>(b));
  return spline->setNurbsData(d, rational, closed, periodic, points, fresh, weights, pointTol, knotTol) == eOk
             ? RTNORM
             : RTERROR;
}

CJwCvRemoveSplineJig::~CJwCvRemoveSplineJig() {
  closeSpline();
  delete m_preview;
  delete m_polygon;
}

void CJwCvRemoveSplineJig::closeSpline() {
  if (m_spline) {
    m_spline->close();
    m_spline = nullptr;
  }
}

OdDbEntity* CJwCvRemoveSplineJig::entity() const { return m_preview; }

KvEdJig::DragStatus CJwCvRemoveSplineJig::sampler() {
  m_stage = kStagePoint;
  const DragStatus status = Jw3DJigBase::sampler();
  // Other statuses keep the last good point, which run() then uses when the drag ends with kNull.
  if (status == kNormal)
    m_sampled = m_curPoint;
  return status;
}

bool CJwCvRemoveSplineJig::locateVertex(const OdGePoint3d& q, OdGePoint3d& p, OdGePoint3d& c) const {
  if (!mapOnControlPolygonByLength(m_spline, q, m_polygon, p))
    return false;
  c = p;
  OdGePoint3d projected;
  // A curve that came from a polyline, arc or the like follows the length alone.
  if (!m_convertedCurve && projectOnControlPolygon(m_spline, q, m_polygon, projected))
    c = projected;
  return true;
}

int CJwCvRemoveSplineJig::chooseVertex(const OdGePoint3d& p, const OdGePoint3d& c) const {
  const int byLength = nearestPolygonVertex(m_spline, p);
  const int byCurvature = nearestPolygonVertex(m_spline, c);
  if (byLength < 0 || byCurvature < 0)
    return -1;
  // When the two measures agree to within one vertex the curvature one wins; further apart, the
  // length one does. Indices 3 and 4 give 4, while 3 and 6 give 3.
  return std::abs(byLength - byCurvature) > 1 ? byLength : byCurvature;
}

bool CJwCvRemoveSplineJig::update() {
  if (!m_spline || !m_preview)
    return false;
  OdGePoint3d q;
  if (!pickPointOnCurve(m_sampled, m_spline, q))
    return false;
  if (m_mode != 0)
    return true;
  OdGePoint3d p, c;
  // With no vertex found the earlier marks stay up and the drag goes on.
  if (!locateVertex(q, p, c))
    return true;
  const int k = chooseVertex(p, c);
  if (k < 0)
    return true;
  OdGePoint3d vertex;
  m_spline->getControlPointAt(k, vertex);
  OdGePoint3dArray picks, vertices;
  picks.append(q);
  vertices.append(vertex);
  m_preview->setPickPoints(picks);
  m_preview->setVertexPoints(true, vertices);
  return true;
}

int CJwCvRemoveSplineJig::run(const OdDbObjectId& target, bool convertedCurve) {
  m_target = target;
  m_convertedCurve = convertedCurve;
  if (!m_preview)
    m_preview = new CKvCvaddSplineJigEnt;
  if (oddbOpenObject(m_spline, m_target, OdDb::kForWrite) != eOk || !m_spline) {
    m_spline = nullptr;
    return RTERROR;
  }
  if (!clampPeriodicSpline(m_spline)) {
    closeSpline();
    return RTERROR;
  }
  OdGePoint3dArray controlPoints;
  // Built once for the whole loop, since the spline changes only in the removal that ends it.
  buildControlPolygon(m_spline, m_polygon, controlPoints);
  m_stage = kStagePoint;
  m_inputControls = 2178;
  m_cursorType = kCrosshair;
  int result = RTNORM;
  for (;;) {
    if (m_mode == 0) {
      m_keywords = CString(keywordsOf(cvtext::kRemoveSplineKeywords).c_str());
      setDispPrompt(L"%s", textOf(cvtext::kRemoveSplinePrompt).c_str());
    }
    const DragStatus status = drag();
    if (status == kNormal || status == kNull) {
      // Two vertices are the floor, so a spline with three can still lose one. The refusal counts
      // as a normal end of the command.
      if (m_spline->numControlPoints() <= 2) {
        printText(cvtext::kTooFewToRemove);
        result = RTNORM;
        break;
      }
      OdGePoint3d q;
      if (!pickPointOnCurve(m_sampled, m_spline, q))
        continue;
      // Stays an error until removeControlVertex reports success, so a pick that finds no vertex
      // ends the command with RTERROR.
      result = RTERROR;
      if (m_mode == 0) {
        OdGePoint3d p, c;
        if (locateVertex(q, p, c)) {
          const int k = chooseVertex(p, c);
          if (k >= 0)
            result = removeControlVertex(m_spline, k);
        }
      }
      break;
    }
    if (status == kKW1) {
      m_mode = 1 - m_mode;
      continue;
    }
    if (status == kOther) {
      printText(cvtext::kInvalidPoint);
      continue;
    }
    result = RTNORM;
    break;
  }
  closeSpline();
  return result;
}
