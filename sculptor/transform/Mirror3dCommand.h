#pragma once
// MIRROR3D: the selected objects mirrored about a plane in 3D, given by
// three points, by the plane of a circle, arc or 2D polyline (also inside
// block references), by a point and a point on the normal, by the view
// plane, by a plane parallel to the UCS XY, YZ or ZX plane through a point,
// or as the plane last used in the document; the sources kept (mirrored
// copies added) or mirrored themselves.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/GePlane.h>

#include <memory>

#pragma GCC visibility push(hidden)

class Mirror3dCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 2; }
  const wchar_t* className() const override { return L"Mirror3dCmd"; }
  // 5100 after mirroring, -5002 when nothing was selected, -5001 in every
  // other case.
  int execute() override;

  // Each the plane (WCS), or null when the user cancelled.
  std::unique_ptr<OdGePlane> promptMirrorPlane();
  std::unique_ptr<OdGePlane> planeFromObject();
  std::unique_ptr<OdGePlane> planeFromView();
  std::unique_ptr<OdGePlane> planeFromZAxis();
  std::unique_ptr<OdGePlane> planeFromThreePoints(const OdGePoint3d& firstUcs);
  std::unique_ptr<OdGePlane> promptFirstOfThreePoints();
  void rememberMirrorPlane(const OdGePlane& plane);

 private:
  // A point on a plane parallel to one of the UCS: the plane through it
  // with the normal given (WCS).
  std::unique_ptr<OdGePlane> planeThroughPoint(const OdGeVector3d& normal, const wchar_t* prompt);
};

// Whether the directions first-to-second and second-to-third are parallel.
bool areCollinear(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third);

#pragma GCC visibility pop
