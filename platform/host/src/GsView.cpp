/*
 * Moves a document's view by rewriting its stored center and height. Each change reads the current
 * view state, alters it and sets it back, so no copy is cached between calls.
 */
#include <host/GsView.h>

#include <host/Coordinates.h>
#include <host/Views.h>

#include <algorithm>
#include <cmath>

OdGeMatrix3d OdGsView::viewingMatrix() const { return jwtfWcs2Dcs(m_document); }

OdGePoint3d OdGsView::target() const {
  const KvViewState view = zarnCurrentView(m_document);
  // The view center is in display coordinates, so the inverse matrix takes it back to world.
  return jwtfWcs2Dcs(m_document).inverse() * OdGePoint3d(view.center.x, view.center.y, 0.0);
}

void OdGsView::zoomExtents(const OdGePoint3d& minimum, const OdGePoint3d& maximum) {
  KvViewState view = zarnCurrentView(m_document);
  const OdGeMatrix3d toDisplay = jwtfWcs2Dcs(m_document);
  const OdGePoint3d a = toDisplay * minimum, b = toDisplay * maximum;
  const double width = std::fabs(b.x - a.x), height = std::fabs(b.y - a.y);
  // The height must also cover the width: on a screen twice as wide as high, a 40 by 10 extent
  // needs height 20.
  const double fit = std::max(height, width * kZarnScreenHeight / kZarnScreenWidth);
  if (!(fit > 0.0)) return;
  view.center = OdGePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
  view.height = fit;
  zarnSetCurrentView(view, m_document);
}

void OdGsView::zoom(double factor) {
  if (!(factor > 0.0)) return;
  KvViewState view = zarnCurrentView(m_document);
  view.height /= factor;
  zarnSetCurrentView(view, m_document);
}

void OdGsView::dolly(const OdGeVector3d& vector) {
  KvViewState view = zarnCurrentView(m_document);
  view.center = OdGePoint2d(view.center.x + vector.x, view.center.y + vector.y);
  zarnSetCurrentView(view, m_document);
}
