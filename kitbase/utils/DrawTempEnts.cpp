/*
 * Places markers in display coordinates, where their size follows the view, and draws their
 * strokes back in UCS coordinates. A UCS point goes to the world and then to the display; the
 * stroke ends are worked out there, and drawStroke takes them back through the inverse matrix and
 * the world to the UCS for the host's vector call.
 */
#include <kitbase/utils/DisplayCoordinates.h>
#include <kitbase/utils/DrawTempEnts.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/Coordinates.h>
#include <host/TemporaryGraphics.h>

#include <drawing/GeAngle.h>
#include <drawing/GeMatrix3d.h>

#include <cmath>

namespace {

// The current view's world-to-display matrix and the way back.
struct DisplaySpace {
  OdGeMatrix3d toDisplay;
  OdGeMatrix3d toWorld;
};

DisplaySpace displaySpace() {
  DisplaySpace space;
  jwutads::getCurViewWcs2DcsMatrix(space.toDisplay);
  space.toWorld = space.toDisplay.inverse();
  return space;
}

OdGePoint3d ucsToWorld(const double* ucs) {
  double world[3] = {ucs[0], ucs[1], ucs[2]};
  kvdbUcs2Wcs(ucs, world, false);
  return OdGePoint3d(world[0], world[1], world[2]);
}

// A stroke between display points, drawn in UCS.
int drawStroke(const DisplaySpace& space, const OdGePoint3d& from, const OdGePoint3d& to, int colour,
               int highlight) {
  const OdGePoint3d worldFrom = space.toWorld * from;
  const OdGePoint3d worldTo = space.toWorld * to;
  const double wf[3] = {worldFrom.x, worldFrom.y, worldFrom.z};
  const double wt[3] = {worldTo.x, worldTo.y, worldTo.z};
  double uf[3] = {wf[0], wf[1], wf[2]};
  double ut[3] = {wt[0], wt[1], wt[2]};
  kvdbWcs2Ucs(wf, uf, false);
  kvdbWcs2Ucs(wt, ut, false);
  return kvedGrDraw(uf, ut, colour, highlight);
}

double viewSize() {
  double size = 0.0;
  jwutads::getVar(L"VIEWSIZE", size, true);
  return size;
}

}  // namespace

int CKvDrawTempEnts::drawFork(const double* point, int colour, int highlight) {
  const DisplaySpace space = displaySpace();
  const OdGePoint3d p = space.toDisplay * ucsToWorld(point);
  // Half the cross's width: with VIEWSIZE 100 h is 2 and the strokes span 4 across, keeping the
  // point's display depth.
  const double h = viewSize() / 25.0 / 2.0;
  const int first = drawStroke(space, OdGePoint3d(p.x - h, p.y + h, p.z), OdGePoint3d(p.x + h, p.y - h, p.z), colour,
                               highlight);
  if (first != RTNORM) return first;
  return drawStroke(space, OdGePoint3d(p.x - h, p.y - h, p.z), OdGePoint3d(p.x + h, p.y + h, p.z), colour, highlight);
}

int CKvDrawTempEnts::drawArrow(const double* point, const OdGeVector3d& direction, int colour, int highlight) {
  const DisplaySpace space = displaySpace();
  OdGePoint3d p = space.toDisplay * ucsToWorld(point);
  // The arrow is laid flat at display depth 0, which leaves its place on the screen as it was.
  p.z = 0.0;
  const double ucsDirection[3] = {direction.x, direction.y, direction.z};
  double worldDirection[3] = {direction.x, direction.y, direction.z};
  kvdbUcs2Wcs(ucsDirection, worldDirection, true);
  OdGeVector3d d = space.toDisplay * OdGeVector3d(worldDirection[0], worldDirection[1], worldDirection[2]);
  d.z = 0.0;
  // A direction along the line of sight has no length on the screen, so no arrow can be drawn for
  // it.
  if (d.isZeroLength()) return RTERROR;
  d.normalize();
  const double length = viewSize() / 8.0;
  // With VIEWSIZE 80 the arrow is 10 long: the tail lies 5 before the point, the tip 5 past it,
  // and each barb is 10 / 6, about 1.67.
  const OdGePoint3d tail = p - d * (length / 2.0);
  const OdGePoint3d tip = p + d * (length / 2.0);
  OdGeVector3d left = d;
  left.rotateBy(kPi / 6.0, OdGeVector3d::kZAxis);
  OdGeVector3d right = d;
  right.rotateBy(-kPi / 6.0, OdGeVector3d::kZAxis);
  // Taken away from the tip, the directions turned by 30 degrees run back beside the shaft.
  const OdGePoint3d leftBarb = tip - left.normal() * (length / 6.0);
  const OdGePoint3d rightBarb = tip - right.normal() * (length / 6.0);
  int status = drawStroke(space, tail, tip, colour, highlight);
  if (status != RTNORM) return status;
  status = drawStroke(space, leftBarb, tip, colour, highlight);
  if (status != RTNORM) return status;
  return drawStroke(space, rightBarb, tip, colour, highlight);
}

int CKvDrawTempEnts::clear() { return kvedRedraw(nullptr, 1); }
