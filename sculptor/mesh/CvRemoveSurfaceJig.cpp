// CVREMOVE over a NURBS surface.
#include <sculptor/mesh/CvRemoveJigs.h>
#include <sculptor/mesh/ControlNetGeometry.h>
#include <sculptor/mesh/CvTexts.h>
#include <sculptor/mesh/CvaddJigEntities.h>

#include <host/StatusCodes.h>

#include <drawing/Db3dPolyline.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbSpline.h>

using primitives::keywordsOf;
using primitives::printText;
using primitives::textOf;

// Opens the surface itself and returns nothing, so a failed open or a negative k leaves the
// surface untouched without telling the caller.
void removeRow(const OdDbObjectId& target, bool direction, int k) {
  OdDbNurbSurface* surface = nullptr;
  if (oddbOpenObject(surface, target, OdDb::kForWrite) != eOk || !surface)
    return;
  if (k >= 0) {
    if (direction)
      surface->RemoveControlPointsAtV(k);
    else
      surface->RemoveControlPointsAtU(k);
  }
  surface->close();
}

CJwCvRemoveSurfaceJig::~CJwCvRemoveSurfaceJig() {
  closeSurface();
  delete m_preview;
  releaseSplineArray(m_splines);
  releaseEntityArray(m_polygons);
}

void CJwCvRemoveSurfaceJig::closeSurface() {
  if (m_surface) {
    m_surface->close();
    m_surface = nullptr;
  }
}

OdDbEntity* CJwCvRemoveSurfaceJig::entity() const { return m_preview; }

KvEdJig::DragStatus CJwCvRemoveSurfaceJig::sampler() {
  m_stage = kStagePoint;
  const DragStatus status = Jw3DJigBase::sampler();
  if (status == kNormal)
    m_sampled = m_curPoint;
  return status;
}

// Uses the same nearestSurfaceRow lookup as the click in run(), so the marked row is the one that
// will be taken out. When no row is near, row is passed on empty.
bool CJwCvRemoveSurfaceJig::update() {
  if (!m_surface || !m_preview || m_mode != 0)
    return true;
  OdGePoint3dArray cross, row;
  const int k = nearestSurfaceRow(m_splines, m_polygons, m_sampled, cross);
  if (k >= 0)
    surfaceRowPoints(m_surface, m_direction, k, row);
  m_preview->setVertexPoints(true, row);
  m_preview->setNetLine(true, cross);
  return true;
}

// The old splines and polygons are released before the arrays are refilled. The polygons are
// derived from the splines, so the splines come first, and a position in these arrays serves as
// the row index k.
void CJwCvRemoveSurfaceJig::rebuildRows() {
  releaseSplineArray(m_splines);
  releaseEntityArray(m_polygons);
  surfaceRowSplines(m_direction, m_surface, m_splines);
  rowPolygons(m_splines, m_polygons);
}

int CJwCvRemoveSurfaceJig::run(const OdDbObjectId& target) {
  m_target = target;
  if (oddbOpenObject(m_surface, m_target, OdDb::kForRead) != eOk || !m_surface) {
    m_surface = nullptr;
    return RTERROR;
  }
  if (!m_preview)
    m_preview = new CKvCvaddSurfaceJigEnt;
  m_stage = kStagePoint;
  m_inputControls = 2178;
  m_cursorType = kCrosshair;
  for (;;) {
    if (m_mode == 0) {
      m_keywords = CString(keywordsOf(cvtext::kRemoveSurfaceKeywords).c_str());
      setDispPrompt(L"%s", textOf(cvtext::kRemoveSurfacePrompt).c_str());
    }
    printText(m_direction ? cvtext::kRemoveAlongU : cvtext::kRemoveAlongV);
    // Repeated on each pass because the direction keyword may just have changed which rows the
    // arrays hold.
    rebuildRows();
    const DragStatus status = drag();
    if (status == kNormal || status == kNull) {
      int count = 0;
      // Rows along U are counted by their V index, so the count is taken in the direction that
      // loses a row, not the one the rows run in.
      if (m_direction)
        m_surface->getNumberOfControlPointsInV(count);
      else
        m_surface->getNumberOfControlPointsInU(count);
      if (count <= 2) {
        printText(cvtext::kTooFewToRemove);
        break;
      }
      OdGePoint3dArray cross;
      const int k = nearestSurfaceRow(m_splines, m_polygons, m_sampled, cross);
      // A click near no row is not an error; the drag starts again.
      if (k < 0)
        continue;
      // removeRow opens the same object for write, which a read open still held here would block,
      // and the removal would be skipped silently. The pointer is null afterwards, so the later
      // closeSurface does nothing.
      closeSurface();
      removeRow(m_target, m_direction, k);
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
    if (status == kOther) {
      printText(cvtext::kPointOrKeyword);
      continue;
    }
    break;
  }
  closeSurface();
  return RTNORM;
}
