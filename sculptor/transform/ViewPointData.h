#pragma once
// The view point of VPOINT and -VPOINT: two angles (in the XY plane from
// the X axis, and from the XY plane) relative to the world or to the UCS,
// turned into a view direction for the current viewport and back; and what
// -VPOINT shares: the view-lock test, the quiet zoom to the extents and
// keeping the view's distance.
#include <drawing/GeVector3d.h>

#pragma GCC visibility push(hidden)

class CKvViewPointData {
 public:
  // Sets the world flag and WORLDVIEW to it.
  void setWorldView(int flag);
  // The angles applied to the current viewport (world or UCS as the flag
  // says; any other flag changes no view), then the view fitted to the
  // extents: 5100, or -5001 when the host refuses the view.
  int applyViewpoint();
  int applyWorldViewpoint();
  int applyUcsViewpoint();
  // The angles of a view direction given in UCS coordinates, measured in
  // the world (flag 1) or in the UCS (flag 0). The angle from the XY plane
  // lies in (-90, 90]; the plan views read (270, 90) and (90, -90).
  void readViewpointAngles(int worldFlag, const OdGeVector3d& viewDirection);

  int m_worldFlag = 1;
  double m_angleFromX = 270.0;   // degrees
  double m_angleFromXY = 90.0;   // degrees
};

// True, with message 7018, when the current viewport of a layout has its
// view locked; false in model space or for a viewport that cannot be read.
bool isCurrentViewportLocked();
// "zoom" "e" run with CMDECHO 0.
void zoomExtentsQuietly();
// The direction given the length of VIEWDIR (unchanged when that is 0).
void scaleToViewDistance(OdGeVector3d& direction);

#pragma GCC visibility pop
