#pragma once
// Coordinate systems of the host editor: the world (WCS), the current user
// coordinate system (UCS) of each document, the display coordinates (DCS)
// of the current viewport (host/Views.h), entity coordinate systems (ECS,
// by the arbitrary axis rule of a normal) and the pixels of the drawing
// view. Points are three doubles.
//
// A document keeps a UCS for model space and one for paper space, chosen
// as its view is (host/Views.h). Without a document every call reads the
// world as the UCS and the view of a new drawing; changes fail.
#include <host/StatusCodes.h>

#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/OdResult.h>
#include <drawing/ResBuf.h>

class KvApDocument;
class OdDbDatabase;
class OdGsView;

// The current UCS as its coordinate system: origin and unit x, y and z
// axes (UCS to WCS). eOk always.
OdResult kvedGetCurrentUCS(OdGeMatrix3d& ucs);
// Makes the matrix's origin and axes the current UCS: x is taken as given
// (made unit), y as the part of the y axis perpendicular to x, z as x x y.
// The UCS it replaces is kept for kvedRestorePreviousUCS (the last ten).
// eInvalidInput for a zero or parallel x and y, eNoDatabase without a
// document.
OdResult kvedSetCurrentUCS(const OdGeMatrix3d& ucs);
// The UCS before the last change; eNotApplicable when none is kept.
OdResult kvedRestorePreviousUCS();

// Transforms pt from one coordinate system to another. Each system is a
// result buffer: a code (RTSHORT) 0 WCS, 1 UCS, 2 DCS of the current
// viewport, 3 DCS of paper space; an extrusion direction (RT3DPOINT)
// naming that ECS; or an entity name (RTENAME) naming the ECS of the
// entity's extrusion direction (the world's for entities without one).
// With disp non-zero pt is a displacement: it turns but does not move.
// RTNORM, or RTERROR for a null argument, an unknown code, a zero
// direction or a name of no entity. Paper space display coordinates are
// refused with RTERROR: the host has no layout viewports to map them
// through.
int kvedTrans(const double pt[3], const resbuf* from, const resbuf* to, int disp,
              double result[3]);

// From the current UCS to the world and back; isVector turns a direction
// without moving it. False for a null argument.
bool kvdbUcs2Wcs(const double from[3], double to[3], bool isVector);
bool kvdbWcs2Ucs(const double from[3], double to[3], bool isVector);
// Between the world or the UCS and the ECS of normal; false also for a
// zero normal.
bool kvdbWcs2Ecs(const double from[3], double to[3], const double normal[3], bool isVector);
bool kvdbEcs2Ucs(const double from[3], double to[3], const double normal[3], bool isVector);
bool kvdbUcs2Ecs(const double from[3], double to[3], const double normal[3], bool isVector);

// The matrices of the current document's coordinate systems (of the
// document given). A database names the document that holds it; one that
// no open document holds has the world as its UCS.
OdGeMatrix3d jwtfWcs2Ucs(const OdDbDatabase* database = nullptr);
OdGeMatrix3d jwtfUcs2Wcs(const OdDbDatabase* database = nullptr);
// World to display coordinates of the current viewport.
OdGeMatrix3d jwtfWcs2Dcs(KvApDocument* document = nullptr);
// To and from the pixels of the drawing view (host/Views.h); pixel z is
// the display z in pixels, pointing into the screen. A graphics view, when
// given, is the current viewport's: the host keeps one view per document.
OdGeMatrix3d jwtfUcs2Pixel(const OdGsView* view = nullptr, KvApDocument* document = nullptr);
OdGeMatrix3d jwtfWorld2Screen(const OdGsView* view = nullptr, KvApDocument* document = nullptr);
// The world point under the pixel, on the view's plane through its target.
OdGePoint3d jwtfPixel2Wcs(double x, double y, const OdGsView* view = nullptr,
                          KvApDocument* document = nullptr);

// The angle of the line from p1 to p2 projected on the XY plane of their
// coordinate system, from its X axis counter-clockwise, in [0, 2pi).
double kvutAngle(const double p1[3], const double p2[3]);
