/*
 * Builds a rotation from world to display axes out of the current view direction and a viewport's
 * twist, applies it to points, and uses it to tell whether a point shows on the screen. The
 * overloads for viewports and records share the templates and displayMatrix, differing in where
 * the twist comes from. UCS points go to the world first and then take the same way. A failing
 * step's code is handed up before the output is written.
 */
#include <kitbase/utils/DisplayCoordinates.h>

#include <kitbase/utils/Spaces.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/Coordinates.h>

#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>
#include <drawing/GePoint2d.h>

#include <cmath>

namespace jwutads {

namespace {

int displayMatrix(double twist, OdGeMatrix3d& m) {
  OdGeVector3d direction;
  const int status = getCurViewDirection(direction);
  if (status != RTNORM) return status;
  // The right factor acts first: the world is turned about the view direction, then laid on the
  // plane normal to it.
  m = OdGeMatrix3d::worldToPlane(direction) * OdGeMatrix3d::rotation(twist, direction);
  return RTNORM;
}

template <class View>
int wcsToDcs(const View* view, const double* wcs, double* dcs) {
  OdGeMatrix3d m;
  const int status = kvdbGetWcs2DcsMatrix(view, m);
  return status == RTNORM ? kvdbWcs2Dcs(m, wcs, dcs) : status;
}

template <class View>
int ucsToDcs(const View* view, const double* ucs, double* dcs) {
  double wcs[3];
  if (!ucs || !kvdbUcs2Wcs(ucs, wcs, false)) return RTERROR;
  return wcsToDcs(view, wcs, dcs);
}

OdGePoint3d toDisplay(const OdGeMatrix3d& m, const OdGePoint3d& point) {
  const double wcs[3] = {point.x, point.y, point.z};
  double dcs[3];
  kvdbWcs2Dcs(m, wcs, dcs);
  return {dcs[0], dcs[1], dcs[2]};
}

}  // namespace

int getCurViewDirection(OdGeVector3d& dir) {
  OdGeVector3d ucsDirection;
  if (getVar(L"VIEWDIR", ucsDirection, true) != RTNORM) return RTERROR;
  const double from[3] = {ucsDirection.x, ucsDirection.y, ucsDirection.z};
  double to[3];
  // true treats the three numbers as a direction, so the UCS origin does not shift them; points
  // are converted with false.
  if (!kvdbUcs2Wcs(from, to, true)) return RTERROR;
  const OdGeVector3d direction(to[0], to[1], to[2]);
  // No plane is normal to a zero direction.
  if (direction.isZeroLength()) return RTERROR;
  dir = direction.normal();
  return RTNORM;
}

int kvdbGetWcs2DcsMatrix(const OdDbViewport* vp, OdGeMatrix3d& m) {
  return vp ? displayMatrix(vp->twistAngle(), m) : RTERROR;
}

int kvdbGetWcs2DcsMatrix(const OdDbViewportTableRecord* rec, OdGeMatrix3d& m) {
  return rec ? displayMatrix(rec->viewTwist(), m) : RTERROR;
}

bool getCurViewWcs2DcsMatrix(OdGeMatrix3d& m) {
  short tilemode = 0;
  if (getVar(L"TILEMODE", tilemode, true) != RTNORM) return false;
  if (tilemode == 1) {
    OdDbViewportTableRecord* record = openCurViewPortTableRecord(OdDb::kForRead);
    if (!record) return false;
    const int status = kvdbGetWcs2DcsMatrix(record, m);
    // Closed before the status is looked at, so a failed matrix leaves no record open.
    record->close();
    return status == RTNORM;
  }
  if (tilemode == 0) {
    OdDbViewport* viewport = openCurViewPort(OdDb::kForRead);
    if (!viewport) return false;
    const int status = kvdbGetWcs2DcsMatrix(viewport, m);
    viewport->close();
    return status == RTNORM;
  }
  return false;
}

int kvdbWcs2Dcs(const OdGeMatrix3d& m, const double* wcs, double* dcs) {
  if (!wcs || !dcs) return RTERROR;
  // Summed in a separate array so that wcs and dcs may be the same three doubles.
  double result[3];
  for (unsigned row = 0; row < 3; ++row) result[row] = m(row, 0) * wcs[0] + m(row, 1) * wcs[1] + m(row, 2) * wcs[2];
  dcs[0] = result[0];
  dcs[1] = result[1];
  dcs[2] = result[2];
  return RTNORM;
}

int kvdbWcs2Dcs(const OdDbViewport* vp, const double* wcs, double* dcs) { return wcsToDcs(vp, wcs, dcs); }

int kvdbWcs2Dcs(const OdDbViewportTableRecord* rec, const double* wcs, double* dcs) {
  return wcsToDcs(rec, wcs, dcs);
}

int kvdbUcs2Dcs(const OdDbViewport* vp, const double* ucs, double* dcs) { return ucsToDcs(vp, ucs, dcs); }

int kvdbUcs2Dcs(const OdDbViewportTableRecord* rec, const double* ucs, double* dcs) {
  return ucsToDcs(rec, ucs, dcs);
}

bool isWCSPntInScreen(const OdGePoint3d& wcs, bool defaultValue) {
  OdGePoint3d centerUcs;
  double viewSize = 0.0;
  OdGePoint2d screen;
  OdGeMatrix3d toDcs;
  if (getVar(L"VIEWCTR", centerUcs, true) != RTNORM || getVar(L"VIEWSIZE", viewSize, true) != RTNORM ||
      getVar(L"SCREENSIZE", screen, true) != RTNORM || !getCurViewWcs2DcsMatrix(toDcs))
    return defaultValue;
  // A screen without height has no proportions to go by.
  if (!(screen.y > 0.0)) return defaultValue;

  const double centerFrom[3] = {centerUcs.x, centerUcs.y, centerUcs.z};
  double centerWcs[3];
  if (!kvdbUcs2Wcs(centerFrom, centerWcs, false)) return defaultValue;
  // Centre and point go through one matrix, so its missing shift falls out of the differences
  // below.
  const OdGePoint3d center = toDisplay(toDcs, {centerWcs[0], centerWcs[1], centerWcs[2]});
  const OdGePoint3d point = toDisplay(toDcs, wcs);

  const double halfHeight = viewSize / 2.0;
  // On a 1600 by 800 screen with VIEWSIZE 10 the half width is 1600 / 800 * 10 / 2 = 10 and the
  // half height 5.
  const double halfWidth = screen.x / screen.y * viewSize / 2.0;
  return std::fabs(point.x - center.x) < halfWidth && std::fabs(point.y - center.y) < halfHeight;
}

}  // namespace jwutads
