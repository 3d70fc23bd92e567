// CVADD over a NURBS surface.
#include <sculptor/mesh/CvaddJigs.h>
#include <sculptor/mesh/ControlNetGeometry.h>
#include <sculptor/mesh/CvTargets.h>
#include <sculptor/mesh/CvTexts.h>
#include <sculptor/mesh/CvaddJigEntities.h>

#include <host/CommandLine.h>
#include <host/StatusCodes.h>

#include <drawing/Db3dPolyline.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbSpline.h>

#include <cmath>

using primitives::keywordsOf;
using primitives::printText;
using primitives::textOf;

// The surface is an open database object that this class doesn't own, so it is closed and not
// deleted. The preview, splines and polygons are the jig's own and are released here.
CJwCvaddSurfaceJig::~CJwCvaddSurfaceJig() {
  closeSurface();
  delete m_preview;
  releaseSplineArray(m_splinesU);
  releaseSplineArray(m_splinesV);
  releaseEntityArray(m_polygonsU);
  releaseEntityArray(m_polygonsV);
}

// Nulling the pointer makes a repeated call do nothing. run() relies on this: it closes at the top
// of each pass, before commit and at the end, and the destructor closes once more.
void CJwCvaddSurfaceJig::closeSurface() {
  if (m_surface) {
    m_surface->close();
    m_surface = nullptr;
  }
}

OdDbEntity* CJwCvaddSurfaceJig::entity() const { return m_preview; }

KvEdJig::DragStatus CJwCvaddSurfaceJig::sampler() {
  m_stage = kStagePoint;
  const DragStatus status = Jw3DJigBase::sampler();
  // A keyword, cancel or other status leaves m_sampled at the last good point, which update() and
  // run() then work from.
  if (status == kNormal)
    m_sampled = m_curPoint;
  return status;
}

bool CJwCvaddSurfaceJig::update() {
  // When the point doesn't fall on the surface, computeRow is skipped and the preview keeps its
  // previous row.
  OdGePoint3d p;
  if (pickPointOnSurface(m_surface, m_sampled, p))
    computeRow(p, true);
  return true;
}

// Builds the row through p and leaves it in m_pendingRow and m_pendingWeights, where commit()
// picks it up. With preview true the same row is also handed to m_preview, so drawing and
// insertion share one calculation.
int CJwCvaddSurfaceJig::computeRow(const OdGePoint3d& p, bool preview) {
  if (!m_surface)
    return RTERROR;
  SurfaceRow row;
  if (!newSurfaceRow(m_surface, p, m_direction, row))
    return RTERROR;
  // Mode 0 adds a control row, the other mode a knot. The first point is saved before the loop
  // below can move it, because commit() looks up its surface parameter.
  if (m_mode == 0 && !row.points.isEmpty()) {
    m_firstRowPoint = row.points[0];
    OdArray<OdDbSpline*>& splines = rowSplines();
    OdArray<OdDb3dPolyline*>& polygons = rowPolygons();
    // Points and polygons are paired by index, so the row is left as computed unless there is
    // exactly one spline and one polygon per point.
    if (row.points.length() == splines.length() && row.points.length() == polygons.length()) {
      // Each point of the row goes onto the control polygon of its row spline.
      for (int i = static_cast<int>(row.points.length()) - 1; i >= 0; --i) {
        OdDbSpline* spline = splines[static_cast<unsigned>(i)];
        OdDb3dPolyline* polygon = polygons[static_cast<unsigned>(i)];
        if (!spline || !polygon)
          continue;
        const OdGePoint3d point = row.points[static_cast<unsigned>(i)];
        double param = 0.0;
        // A point that already has a parameter on its polygon is kept as it is.
        if (polygon->getParamAtPoint(point, param) == eOk && param >= 0.0)
          continue;
        OdGePoint3d byLength, projected;
        if (!mapOnControlPolygonByLength(spline, point, polygon, byLength))
          continue;
        OdGePoint3d chosen = byLength;
        if (projectOnControlPolygon(spline, point, polygon, projected)) {
          double tProjected = 0.0, tMapped = 0.0;
          // The whole part of a polyline parameter is its segment. Parameters 2.1 and 2.9 share
          // segment 2, so the projected point is used; 2.9 and 3.1 lie on different segments, so
          // the point mapped by length wins.
          const bool differ = polygon->getParamAtPoint(projected, tProjected) == eOk &&
                              polygon->getParamAtPoint(byLength, tMapped) == eOk &&
                              std::fabs(std::floor(tProjected) - std::floor(tMapped)) >= 1.0;
          chosen = differ ? byLength : projected;
        }
        row.points[static_cast<unsigned>(i)] = chosen;
      }
    }
  }
  m_pendingRow = row.points;
  m_pendingWeights = row.weights;
  if (preview) {
    if (!m_preview)
      return RTERROR;
    if (m_mode == 0) {
      m_preview->setVertexPoints(true, row.points);
      m_preview->setNetLine(true, row.points);
      m_preview->hideSpline();
    } else {
      // The knot line is the surface's own line there: its weights make it exact.
      m_preview->setPreviewSpline(row.degree, row.rational, row.closed, row.periodic, row.points,
                                  row.knots.getArray(), row.weights);
      m_preview->setVertexPoints(false, row.points);
      m_preview->setNetLine(false, row.points);
    }
  }
  return RTNORM;
}

void CJwCvaddSurfaceJig::commit(const OdGePoint3d& p) {
  OdDbNurbSurface* surface = nullptr;
  if (oddbOpenObject(surface, m_target, OdDb::kForWrite) != eOk || !surface)
    return;
  double u = 0.0, v = 0.0;
  if (m_mode == 0) {
    // The saved row point is tried first, and p serves only if that lookup fails. Only the
    // parameter across the chosen direction is then used.
    if (surface->getParameterOfPoint(m_firstRowPoint, u, v) == eOk ||
        surface->getParameterOfPoint(p, u, v) == eOk) {
      if (m_direction)
        surface->InsertControlPointsAtV(v, m_pendingRow, m_pendingWeights);
      else
        surface->InsertControlPointsAtU(u, m_pendingRow, m_pendingWeights);
    }
  } else if (surface->getParameterOfPoint(p, u, v) == eOk) {
    if (m_direction)
      surface->InsertKnotAtV(v);
    else
      surface->InsertKnotAtU(u);
  }
  surface->close();
}

int CJwCvaddSurfaceJig::run(const OdDbObjectId& target, bool cvShownBefore) {
  if (!target.isValid())
    return RTERROR;
  m_target = target;
  if (!m_preview)
    m_preview = new CKvCvaddSurfaceJigEnt;
  if (oddbOpenObject(m_surface, m_target, OdDb::kForRead) != eOk || !m_surface) {
    m_surface = nullptr;
    return RTERROR;
  }
  surfaceRowSplines(true, m_surface, m_splinesU);
  ::rowPolygons(m_splinesU, m_polygonsU);
  surfaceRowSplines(false, m_surface, m_splinesV);
  ::rowPolygons(m_splinesV, m_polygonsV);
  m_stage = kStagePoint;
  m_inputControls = 130;
  m_cursorType = kCrosshair;
  // Each pass closes the surface before the frame is switched and reopens it for the drag. The two
  // keywords flip the mode or the direction and prompt again; a completed insertion ends the loop.
  for (;;) {
    closeSurface();
    std::wstring prompt;
    if (m_mode == 0) {
      setCvFrameShown(m_target, true);
      m_keywords = CString(keywordsOf(cvtext::kAddSurfaceRowKeywords).c_str());
      prompt = textOf(cvtext::kAddSurfaceRowPrompt);
      printText(m_direction ? cvtext::kAddRowsAlongU : cvtext::kAddRowsAlongV);
    } else {
      setCvFrameShown(m_target, cvShownBefore);
      m_keywords = CString(keywordsOf(cvtext::kAddSurfaceKnotKeywords).c_str());
      prompt = textOf(cvtext::kAddSurfaceKnotPrompt);
      printText(m_direction ? cvtext::kAddKnotsAlongU : cvtext::kAddKnotsAlongV);
    }
    setDispPrompt(L"%s", prompt.c_str());
    if (oddbOpenObject(m_surface, m_target, OdDb::kForRead) != eOk || !m_surface) {
      m_surface = nullptr;
      return RTERROR;
    }
    const DragStatus status = drag();
    if (status == kNormal || status == kNull) {
      OdGePoint3d p;
      if (!pickPointOnSurface(m_surface, m_sampled, p))
        continue;
      if (computeRow(p, false) == RTNORM) {
        // The read-open must end first, because commit() opens the same object for write and
        // returns without inserting if that open fails.
        closeSurface();
        commit(p);
      }
      break;
    }
    if (status == kKW1) {
      m_mode = 1 - m_mode;
      continue;
    }
    if (status == kKW2) {
      m_direction = !m_direction;
      continue;
    }
    if (status == kOther)
      continue;
    break;
  }
  closeSurface();
  return RTNORM;
}
