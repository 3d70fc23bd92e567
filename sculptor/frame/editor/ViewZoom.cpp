/*
 * Turns a view matrix into the current view with the drawing's extents fitted into it. The two
 * entry points supply the area to fit into and the target: the screen size with the TARGET
 * variable, or the values of the open layout viewport. fitExtents derives the twist, carries the
 * extents box into the new display coordinates, sizes the view in the area's proportions and gives
 * the host a view record.
 */
#include <sculptor/frame/editor/ViewZoom.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/Coordinates.h>
#include <host/SysVars.h>
#include <host/Viewports.h>
#include <host/Views.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbViewport.h>
#include <drawing/GeExtents3d.h>

namespace {

// Margins are in the units of the area, and fitExtents scales them to the size of the extents.
constexpr double kModelSpaceMargin = 5.0;
constexpr double kViewportMargin = 0.5;
// Extents whose height in the view is below this are seen edge-on.
constexpr double kFlatRatio = 1e-6;

// The area the extents are fitted into: its height and width (only their
// ratio and the margin's scale matter) and the view's target (WCS).
struct FitArea {
  double height;
  double width;
  double margin;
  OdGePoint3d target;
};

OdGePoint3d pointVar(const wchar_t* name) {
  resbuf value{};
  kvedGetVar(name, &value);
  return OdGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
}

bool hasExtents(const OdGePoint3d& minimum, const OdGePoint3d& maximum) { return maximum.x > minimum.x; }

void fitExtents(const OdGeMatrix3d& view, const FitArea& area, OdDbViewport* viewport) {
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis, zAxis;
  view.getCoordSystem(origin, xAxis, yAxis, zAxis);
  // The angle about the view direction from the wanted screen X axis to the plane's default one;
  // zero when the two coincide.
  const double twist = xAxis.angleTo(zAxis.perpVector(), zAxis);

  // World to display coordinates of the new view, the twist included.
  OdGeMatrix3d toDisplay;
  toDisplay.setToWorldToPlane(zAxis);
  // Multiplied on the right, so a point is turned about the view direction first and taken into
  // the plane afterwards.
  toDisplay *= OdGeMatrix3d::rotation(twist, zAxis, OdGePoint3d::kOrigin);

  OdGePoint3d minimum = pointVar(L"EXTMIN");
  OdGePoint3d maximum = pointVar(L"EXTMAX");
  const OdGePoint3d middle = toDisplay * (minimum + (maximum - minimum) / 2.0);
  OdGePoint2d center(middle.x, middle.y);

  double height = 1.0;
  double width = 1.0;
  minimum = pointVar(L"EXTMIN");
  maximum = pointVar(L"EXTMAX");
  // An empty drawing has EXTMIN above EXTMAX; the view then keeps the size of 1 by 1.
  if (minimum.x <= maximum.x) {
    OdGeExtents3d seen;
    // All eight corners are needed, because a turned box may have its outermost points at any of
    // them. The bits choose the coordinates: corner 5 takes the maximum x, minimum y and maximum
    // z.
    for (int corner = 0; corner < 8; ++corner) {
      const OdGePoint3d point((corner & 1) ? maximum.x : minimum.x, (corner & 2) ? maximum.y : minimum.y,
                              (corner & 4) ? maximum.z : minimum.z);
      seen.addPoint(toDisplay * point);
    }
    const double seenHeight = seen.maxPoint().y - seen.minPoint().y;
    const double seenWidth = seen.maxPoint().x - seen.minPoint().x;
    const double A = area.height;
    const double B = area.width;
    const double ratio = seenHeight / A;
    // The side that fills more of the area decides, and the other follows from the area's
    // proportions. For an area 600 high and 800 wide with margin 5, extents 100 high and 400 wide
    // give a height of 300 + 0.83 and a width of 401.1. Extents 300 high and 200 wide give a width
    // of 400 + 2.5 and a height of 301.9. Seen edge-on, the height ratio would scale the margin to
    // nothing, so the width ratio takes its place.
    if (ratio < kFlatRatio) {
      height = seenWidth * A / B + (seenWidth / B) * area.margin;
      width = height * B / A;
    } else if (ratio > seenWidth / B) {
      width = seenHeight * B / A + ratio * area.margin;
      height = width * A / B;
    } else {
      height = seenWidth * A / B + ratio * area.margin;
      width = height * B / A;
    }
  }

  OdDbViewTableRecordPtr record = OdDbViewTableRecord::createObject();
  record->setHeight(height);
  record->setWidth(width);
  record->setViewTwist(twist);
  record->setViewDirection(zAxis);
  record->setTarget(area.target);

  // Display coordinates are measured from the target.
  const OdGePoint3d target = toDisplay * area.target;
  center -= OdGeVector2d(target.x, target.y);
  minimum = pointVar(L"EXTMIN");
  maximum = pointVar(L"EXTMAX");
  // Otherwise the record keeps the centre it was created with.
  if (hasExtents(minimum, maximum)) record->setCenterPoint(center);

  kvedSetCurrentView(record.get(), viewport);
}

}  // namespace

void zoomViewToExtents(const OdGeMatrix3d& view) {
  resbuf screen{};
  // Starting at 1 by 1 keeps the divisions in fitExtents defined if the variable is not filled in.
  screen.resval.rpoint[0] = 1.0;
  screen.resval.rpoint[1] = 1.0;
  kvedGetVar(L"SCREENSIZE", &screen);

  OdGePoint3d target;
  jwutads::getVar(L"TARGET", target, true);
  const double from[3] = {target.x, target.y, target.z};
  double to[3] = {target.x, target.y, target.z};
  // TARGET is read in UCS coordinates, while the view record needs WCS.
  kvdbUcs2Wcs(from, to, false);

  fitExtents(view, FitArea{screen.resval.rpoint[1], screen.resval.rpoint[0], kModelSpaceMargin,
                           OdGePoint3d(to[0], to[1], to[2])},
             nullptr);
}

void zoomViewportToExtents(const OdGeMatrix3d& view) {
  OdDbObject* object = nullptr;
  if (oddbOpenOdDbObject(object, kvedGetCurViewportObjectId(), OdDb::kForRead) != eOk) return;
  // From here on the object is open, so each way out has to close it.
  if (oddbUpgradeOpen(object) != eOk || !object->isKindOf(OdDbViewport::desc())) {
    object->close();
    return;
  }
  OdDbViewport* viewport = static_cast<OdDbViewport*>(object);
  fitExtents(view, FitArea{viewport->height(), viewport->width(), kViewportMargin, viewport->viewTarget()},
             viewport);
  // Closed only now, because fitExtents hands the open viewport to the host.
  viewport->close();
}
