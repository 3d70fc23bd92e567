#pragma once
// -VPOINT: the view point given on the command line as a point (the view
// looks from it towards the origin) or, with Rotate, as two angles; the
// view is then fitted to the extents. With WORLDVIEW 1 and a UCS current
// it works in the world for its duration.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#pragma GCC visibility push(hidden)

class CKvSubVPointCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"-VPointCmd"; }
  // 5100 when a view was set; -5002 in a view-locked viewport or when the
  // Rotate option was cancelled; 0 after Enter or Tripod; -5001 after a
  // cancel or error at the main prompt.
  int execute() override;

  void printViewDirection();
  int viewFromPoint(const OdGePoint3d& point);
  int setViewFromDirection(const OdGeVector3d& direction);
  int rotateOption();
  // The angles (radians) of VIEWDIR in the XY plane from the X axis and
  // from the XY plane.
  void currentViewAngles(double& inPlane, double& fromPlane);

  bool m_wcsSwitch = false;
  OdGePoint3d m_savedLastPoint;
};

#pragma GCC visibility pop
