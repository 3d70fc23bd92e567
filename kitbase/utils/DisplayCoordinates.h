#pragma once
// The current view's direction and the world-to-display matrix of a
// viewport, for previews and screen tests.
//
// The display matrix here is the world-to-plane matrix of the current view
// direction (the plane through the world origin with that normal) times,
// on the right, the turn by the viewport's twist about that direction
// through the world origin. It has no translation: display coordinates are
// measured from the projection of the world origin, not from the view's
// target, so they differ from the host's (jwtfWcs2Dcs) by a shift only.
//
// Points are the host's three doubles. Results are RTNORM or RTERROR (the
// code of a failing step is passed on).
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

class OdDbViewport;
class OdDbViewportTableRecord;

namespace jwutads {

// VIEWDIR turned from the UCS into the world, made unit; dir is written
// only on RTNORM.
KITBASE_API int getCurViewDirection(OdGeVector3d& dir);

// The display matrix with the current view direction and the twist of the
// viewport or record; RTERROR for null.
KITBASE_API int kvdbGetWcs2DcsMatrix(const OdDbViewport* vp, OdGeMatrix3d& m);
KITBASE_API int kvdbGetWcs2DcsMatrix(const OdDbViewportTableRecord* rec, OdGeMatrix3d& m);

// The display matrix of the current viewport: the active viewport record
// while TILEMODE is 1, the current viewport entity while it is 0. False
// when TILEMODE cannot be read as a short or has another value, or the
// viewport cannot be opened.
KITBASE_API bool getCurViewWcs2DcsMatrix(OdGeMatrix3d& m);

// dcs = the 3x3 part of the matrix applied to the point; the translation
// is ignored.
KITBASE_API int kvdbWcs2Dcs(const OdGeMatrix3d& m, const double* wcs, double* dcs);
KITBASE_API int kvdbWcs2Dcs(const OdDbViewport* vp, const double* wcs, double* dcs);
KITBASE_API int kvdbWcs2Dcs(const OdDbViewportTableRecord* rec, const double* wcs, double* dcs);
// The point from the UCS to the world first.
KITBASE_API int kvdbUcs2Dcs(const OdDbViewport* vp, const double* ucs, double* dcs);
KITBASE_API int kvdbUcs2Dcs(const OdDbViewportTableRecord* rec, const double* ucs, double* dcs);

// Whether the world point shows on the screen: strictly inside the
// rectangle of VIEWSIZE's height and SCREENSIZE's proportions around
// VIEWCTR, in display coordinates (a point on the border is not). The
// default when VIEWCTR, VIEWSIZE, SCREENSIZE or the display matrix cannot
// be had.
KITBASE_API bool isWCSPntInScreen(const OdGePoint3d& wcs, bool defaultValue);

}  // namespace jwutads
