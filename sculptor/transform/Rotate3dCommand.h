#pragma once
// ROTATE3D: the selected objects turned about an axis in 3D, given by two
// points, by a line, circle, arc or 2D-polyline segment (also inside block
// references), by the view direction, by the UCS X, Y or Z axis through a
// point, or as the axis last used in the document; the angle typed or
// picked, directly or as a new angle less a reference angle.
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/DbEntity.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3dArray.h>

#pragma GCC visibility push(hidden)

class CKvRotate3dCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 2; }
  const wchar_t* className() const override { return L"ROTATE3dCMD"; }
  // 5100 after the rotation, -5002 on cancel, -5001 on failure, or the
  // status of the angle-direction report.
  int execute() override;

  int axisByTwoPoints(const OdArray<OdDbObjectId>& ids);
  int axisSecondPoint(const OdArray<OdDbObjectId>& ids, const OdGePoint3d& firstUcs);
  int axisByObject(const OdArray<OdDbObjectId>& ids);
  // An entity picked for the axis, open for read (the caller closes it),
  // with the pick point (WCS), the nesting matrix and containers (the
  // caller frees them). 5100, -5002, -5001.
  int pickAxisObject(OdDbEntity*& entity, OdGePoint3d& pickPoint, OdGeMatrix3d& nesting, resbuf*& containers);
  // The axis an entity gives at the pick point (WCS): 5100 or -5001.
  int axisFromObject(const OdDbEntity* entity, const OdGePoint3d& pickPoint, const OdGeMatrix3d& nesting,
                     const resbuf* containers, OdGePoint3d& point, OdGeVector3d& direction);
  int rotateAboutAxis(const OdArray<OdDbObjectId>& ids, const OdGeVector3d& direction, const OdGePoint3d& point,
                      bool remember);
  int promptAngleOrReference(double& angle);
  int promptPointOrOrigin(const OdGePoint3d* base, const wchar_t* prompt, OdGePoint3d& point, bool emptyIsOrigin);
};

// True when an axis direction should be turned round so that it points to
// the positive UCS Z side, or, within a degree of the UCS XY plane, to
// positive UCS X or Y, whichever dominates.
bool orientAxisDirection(const OdGeVector3d& direction);
// The positions (WCS) of the 2D polyline's vertices: simple and curve-fit
// ones unless splineFit, and always spline-fit and spline control ones.
// 5100, or -5001 for a null polyline.
int collectPolylineVertices(const OdDb2dPolyline* polyline, bool splineFit, OdGePoint3dArray& positions);

#pragma GCC visibility pop
