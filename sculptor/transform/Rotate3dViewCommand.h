#pragma once
// 3DROTATE: started by the user in a 3D view, the selected objects turn
// about an axis along the world X, Y or Z axis through a base point, the
// angle dragged in a temporary UCS whose Z axis is the rotation axis;
// started by a program, or in a plan view, the classic rotate engine runs.
#include <sculptor/frame/jigs/AcEdJigEx.h>
#include <sculptor/frame/jigs/PakEntity.h>
#include <sculptor/transform/TransformBase.h>

#include <spacekit/RxCommandDesc.h>

#include <drawing/GePlane.h>

#pragma GCC visibility push(hidden)

// The angle drag of the 3D path: the cursor taken into the rotation plane
// along the view (for the preview) and along the axis (for the result).
class CKv3dRotateJig : public AcEdJigEx {
 public:
  ~CKv3dRotateJig() override;

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override { return m_entity; }

  // The angle typed as the drag ended, negated when the cursor lies more
  // than half a turn round from the start vector: true with the angle when
  // the last text typed reads as one.
  bool typedAngle(double& angle) const;

  PakEntity* m_entity = nullptr;
  OdGePoint3d m_base;
  double m_previewAngle = 0.0;
  OdGeMatrix3d m_increment;
  OdGeVector3d m_axis = OdGeVector3d::kZAxis;
  OdGeVector3d m_startVector = OdGeVector3d::kXAxis;
  OdGePlane m_plane;
  OdGePoint3d m_sampledPoint;
  OdGePoint3d m_projectedPoint;
  double m_resultAngle = 0.0;
  // What was typed for the sample that ended the drag ("" for a pick).
  wchar_t m_typed[260] = {};

 private:
  // The angle of the point's projection along the axis onto the plane,
  // from the start vector about the axis, in [0, 2pi).
  double angleInPlane(const OdGePoint3d& point) const;
};

class CKv3dRotateCmd : public CKv3dBaseCmd {
 public:
  RX_DECLARE_COMMAND_DESC();

  long commandFlags() const override { return 2; }
  const wchar_t* className() const override { return L"3DROTATECMD"; }
  int execute() override;

  // The 3D path: 5100 after a rotation, -5002 on cancel, -5001 on failure.
  int rotate3dAboutAxis();
  // The angle from a typed value or a start and an end point: 5100 with it,
  // -5002 on cancel, -5001 when no preview can be made.
  int acquireRotationAngle(const OdArray<OdDbObjectId>& ids, const OdGePoint3d& base, OdGeVector3d& startVector,
                           const OdGeVector3d& axis, double& angle);

 private:
  int runClassicEngine();
};

#pragma GCC visibility pop
