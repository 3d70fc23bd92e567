// CVADD over a spline.
#include <sculptor/mesh/CvaddJigs.h>
#include <sculptor/mesh/ControlNetGeometry.h>
#include <sculptor/mesh/CvTargets.h>
#include <sculptor/mesh/CvTexts.h>
#include <sculptor/mesh/CvaddJigEntities.h>

#include <host/StatusCodes.h>

#include <drawing/Db3dPolyline.h>
#include <drawing/DbSpline.h>

#include <cmath>

using primitives::keywordsOf;
using primitives::textOf;

namespace {

// Tolerance in polygon parameters, where one segment has length 1.
constexpr double kCvPolygonEndTol = 1e-9;

}  // namespace

int insertSplineControlVertex(OdDbSpline* spline, int after, const OdGePoint3d& vertex, const OdGePoint3d& q) {
  if (!spline)
    return RTERROR;
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray points;
  OdGeDoubleArray knots, weights;
  double pointTol = 0.0, knotTol = 0.0;
  if (spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol) != eOk)
    return RTERROR;
  // An index of the last control point is accepted and appends the vertex.
  if (after < 0 || after >= static_cast<int>(points.length()))
    return RTERROR;
  double s = 0.0;
  if (spline->getParamAtPoint(q, s) != eOk || knots.length() < 2)
    return RTERROR;
  // Finds the first knot interval that holds s. With knots 0 0 0 0 1 2 2 2 2 and s = 0.5 it stops
  // at index 3, and the new knot goes in at index 4, which keeps the knots in ascending order.
  unsigned at = 0;
  while (at + 1 < knots.length() && !(knots[at] <= s && s <= knots[at + 1])) ++at;
  if (at + 1 >= knots.length())
    return RTERROR;
  points.insertAt(static_cast<unsigned>(after) + 1, vertex);
  // The weights are empty for a spline that is not rational; otherwise there must be one for each
  // control point.
  if (!weights.isEmpty() && after < static_cast<int>(weights.length()))
    weights.insertAt(static_cast<unsigned>(after) + 1, weights[static_cast<unsigned>(after)]);
  // One more point needs one more knot, since the knot count must equal points + degree + 1: 5
  // points and 9 knots of a cubic become 6 and 10.
  knots.insertAt(at + 1, s);
  return spline->setNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol) == eOk
             ? RTNORM
             : RTERROR;
}

CJwCvaddSplineJig::~CJwCvaddSplineJig() {
  closeSpline();
  delete m_preview;
  delete m_polygon;
}

void CJwCvaddSplineJig::closeSpline() {
  if (m_spline) {
    m_spline->close();
    m_spline = nullptr;
  }
}

OdDbEntity* CJwCvaddSplineJig::entity() const { return m_preview; }

KvEdJig::DragStatus CJwCvaddSplineJig::sampler() {
  m_stage = kStagePoint;
  const DragStatus status = Jw3DJigBase::sampler();
  // Only a normal sample is taken over, so m_sampled keeps the last good point when the drag ends
  // in another way.
  if (status == kNormal)
    m_sampled = m_curPoint;
  return status;
}

bool CJwCvaddSplineJig::computeNewVertex(const OdGePoint3d& q, OdGePoint3d& vertex) const {
  OdGePoint3d byLength;
  const bool mapped = mapOnControlPolygonByLength(m_spline, q, m_polygon, byLength);
  OdGePoint3d projected;
  if (projectOnControlPolygon(m_spline, q, m_polygon, projected)) {
    double tProjected = 0.0, tMapped = 0.0;
    const bool differ = mapped && m_polygon->getParamAtPoint(projected, tProjected) == eOk &&
                        m_polygon->getParamAtPoint(byLength, tMapped) == eOk &&
                        std::fabs(std::floor(tProjected) - std::floor(tMapped)) >= 1.0;
    if (mapped)
      vertex = differ ? byLength : projected;
  } else if (mapped) {
    vertex = byLength;
  }
  return mapped;
}

bool CJwCvaddSplineJig::update() {
  if (!m_spline || !m_preview)
    return false;
  OdGePoint3d q;
  if (!pickPointOnCurve(m_sampled, m_spline, q))
    return false;
  OdGePoint3d vertex;
  if (m_mode == 0 && !computeNewVertex(q, vertex))
    return false;
  OdGePoint3dArray picks, vertices;
  picks.append(q);
  vertices.append(vertex);
  m_preview->setPickPoints(picks);
  // In edit-point mode the vertex was never computed, so it is passed along hidden.
  m_preview->setVertexPoints(m_mode == 0, vertices);
  return true;
}

int CJwCvaddSplineJig::commit(const OdGePoint3d& q, const OdGePoint3d& vertex) {
  OdDbSpline* spline = nullptr;
  if (oddbOpenObject(spline, m_target, OdDb::kForWrite) != eOk || !spline)
    return RTERROR;
  int result = RTERROR;
  if (m_mode == 0) {
    double t = 0.0, end = 0.0;
    if (m_polygon->getParamAtPoint(vertex, t) == eOk && m_polygon->getEndParam(end) == eOk) {
      // The whole part of the parameter is the index of the control point before the vertex: t =
      // 2.4 puts it after point 2, so it becomes point 3. Both ends of the polygon are refused.
      const int c = static_cast<int>(std::floor(t));
      // A vertex on one already there would double it: the curve would kink.
      const bool onControlPoint = std::fabs(t - std::round(t)) <= kCvPolygonEndTol;
      if (c >= 0 && t > kCvPolygonEndTol && t < end - kCvPolygonEndTol && !onControlPoint)
        result = insertSplineControlVertex(spline, c, vertex, q);
    }
  } else {
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    OdGePoint3dArray points;
    OdGeDoubleArray knots, weights;
    double pointTol = 0.0, knotTol = 0.0;
    double s = 0.0;
    // Read before the knot goes in and the fit data are purged, so the test below goes by the type
    // the spline had when opened.
    const OdDbSpline::SplineType type = spline->type();
    // Only the knots are needed from this call, to make sure s lies within their range before
    // insertKnot.
    if (spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol) == eOk &&
        spline->getParamAtPoint(q, s) == eOk && knots.length() > 1 && knots.first() <= s && s <= knots.last() &&
        spline->insertKnot(s) == eOk) {
      result = RTNORM;
      spline->purgeFitData();
      if (type == OdDbSpline::kFitPoints) {
        spline->setType(OdDbSpline::kControlPoints);
        spline->setType(OdDbSpline::kFitPoints);
      }
    }
  }
  spline->close();
  return result;
}

int CJwCvaddSplineJig::run(const OdDbObjectId& target, bool cvShownBefore) {
  if (!target.isValid())
    return RTERROR;
  m_target = target;
  {
    OdDbSpline* spline = nullptr;
    if (oddbOpenObject(spline, m_target, OdDb::kForWrite) != eOk || !spline)
      return RTERROR;
    // A periodic spline is clamped before the control polygon is built, so that the polygon's
    // segments match the control points commit will index. The spline is closed again before the
    // loop opens it for read.
    const bool clamped = clampPeriodicSpline(spline);
    spline->close();
    if (!clamped)
      return RTERROR;
  }
  if (!m_preview)
    m_preview = new CKvCvaddSplineJigEnt;
  m_stage = kStagePoint;
  m_inputControls = 130;
  m_cursorType = kCrosshair;
  bool first = true;
  for (;;) {
    // Each round starts with the spline closed, because setCvFrameShown has to change it; the
    // continue statements below rely on this.
    closeSpline();
    std::wstring prompt;
    if (m_mode == 0) {
      setCvFrameShown(m_target, true);
      m_keywords = CString(keywordsOf(cvtext::kAddSplineVertexKeywords).c_str());
      prompt = textOf(cvtext::kAddSplineVertexPrompt);
    } else {
      setCvFrameShown(m_target, cvShownBefore);
      m_keywords = CString(keywordsOf(cvtext::kAddSplineEditKeywords).c_str());
      prompt = textOf(cvtext::kAddSplineEditPrompt);
    }
    setDispPrompt(L"%s", prompt.c_str());
    if (oddbOpenObject(m_spline, m_target, OdDb::kForRead) != eOk || !m_spline) {
      m_spline = nullptr;
      return RTERROR;
    }
    // One polygon serves all rounds, since control points change only in commit, and run returns
    // right after it.
    if (first) {
      first = false;
      if (!buildControlPolygon(m_spline, m_polygon, m_controlPoints)) {
        closeSpline();
        return RTERROR;
      }
    }
    const DragStatus status = drag();
    // Enter counts like a click and uses the last sampled point. If that point gives no place on
    // the curve or no vertex, the user is asked again.
    if (status == kNormal || status == kNull) {
      OdGePoint3d q, vertex;
      if (!pickPointOnCurve(m_sampled, m_spline, q))
        continue;
      if (m_mode == 0 && !computeNewVertex(q, vertex))
        continue;
      // commit opens the spline for write, which would fail while it is still open for read here.
      closeSpline();
      return commit(q, vertex);
    }
    if (status == kKW1) {
      // Flips between 0 and 1; the next round sets the keywords, prompt and vertex display of the
      // new mode.
      m_mode = 1 - m_mode;
      continue;
    }
    if (status == kOther)
      continue;
    closeSpline();
    return RTNORM;
  }
}
