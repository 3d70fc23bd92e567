/*
 * Converts points between world and display coordinates and runs the rubber-band rectangle of a
 * window pick. The sampler stores each acquired point as the first or second corner, depending on
 * cornersPicked, and rebuilds the outline that the entity then draws. Rectangles are squared up in
 * display coordinates and taken back to world, so they stay aligned with the screen when the view
 * is rotated.
 */
#include "PlotWindowJig.h"

#include <host/Coordinates.h>
#include <host/StatusCodes.h>

#include <drawing/CmColor.h>
#include <drawing/GiSubEntityTraits.h>
#include <drawing/GiWorldDraw.h>
#include <drawing/ResBuf.h>

namespace {

resbuf plotCoordinateSystem(short code) {
  resbuf system{};
  system.restype = RTSHORT;
  system.resval.rint = code;
  return system;
}

bool transformPlotPoint(const OdGePoint3d& point, short from, short to, OdGePoint3d& out) {
  const resbuf source = plotCoordinateSystem(from), target = plotCoordinateSystem(to);
  const double in[3] = {point.x, point.y, point.z};
  double result[3] = {};
  if (kvedTrans(in, &source, &target, 0, result) != RTNORM) return false;
  out.set(result[0], result[1], result[2]);
  return true;
}

}  // namespace

bool plotWindowToDisplay(const OdGePoint3d& world, OdGePoint3d& display) { return transformPlotPoint(world, 0, 2, display); }

bool plotWindowToWorld(const OdGePoint3d& display, OdGePoint3d& world) { return transformPlotPoint(display, 2, 0, world); }

void displayAlignedWindowCorners(const OdGePoint3d& first, const OdGePoint3d& second, OdGePoint3d corners[4]) {
  OdGePoint3d a, b;
  if (!transformPlotPoint(first, 0, 2, a) || !transformPlotPoint(second, 0, 2, b)) {
    corners[0] = first;
    corners[1] = OdGePoint3d(second.x, first.y, first.z);
    corners[2] = second;
    corners[3] = OdGePoint3d(first.x, second.y, first.z);
    return;
  }
  // Corners 1 and 3 mix the x of one point with the y of the other: a = (2, 1) and b = (6, 4) give
  // (2, 1), (6, 1), (6, 4), (2, 4).
  const OdGePoint3d display[4] = {OdGePoint3d(a.x, a.y, 0), OdGePoint3d(b.x, a.y, 0), OdGePoint3d(b.x, b.y, 0),
                                  OdGePoint3d(a.x, b.y, 0)};
  for (int i = 0; i < 4; ++i)
    if (!transformPlotPoint(display[i], 2, 0, corners[i])) corners[i] = display[i];
}

bool CPlotWindowEnt::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  if (fill[0] != fill[2]) {
    OdCmColor gray;
    gray.setRGB(128, 128, 128);
    traits.setColor(gray);
    worldDraw->geometry().polygon(4, fill);
  }
  if (outline[0] != outline[1]) {
    OdCmColor white;
    white.setColorIndex(7);
    traits.setColor(white);
    worldDraw->geometry().polygon(4, outline);
  }
  return true;
}

CPlotJig::CPlotJig() : m_entity(new CPlotWindowEnt) {}

CPlotJig::~CPlotJig() { delete m_entity; }

KvEdJig::DragStatus CPlotJig::sampler() {
  setUserInputControls(UserInputControls(kNullResponseAccepted | kNoDwgLimitsChecking | kAccept3dCoordinates |
                                         kAcceptOtherInputString));
  OdGePoint3d point;
  const DragStatus status = acquirePoint(point);
  if (status != kNormal) {
    // Two equal points collapse the outline to one spot, which subWorldDraw skips, so no rectangle
    // is left over.
    displayAlignedWindowCorners(OdGePoint3d(), OdGePoint3d(), m_entity->outline);
    return status;
  }
  (cornersPicked == 0 ? firstCorner : secondCorner) = point;
  // The corner is already stored here, so a repeated point is recorded although the drag reports
  // no change.
  if (m_sampled && point.isEqualTo(m_lastSample)) return kNoChange;
  m_sampled = true;
  m_lastSample = point;
  if (cornersPicked == 1) displayAlignedWindowCorners(firstCorner, secondCorner, m_entity->outline);
  return kNormal;
}
