#pragma once
// REVSURF: a path curve turned about an axis (the two ends of a line or
// polyline) in SURFTAB1 steps into a polygon mesh (MESHTYPE 0) or a
// subdivision mesh (MESHTYPE 1).
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

class OdDbCurve;

#pragma GCC visibility push(hidden)

class CKvRevsurfCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  // Every pick replaces the previous one while the command runs.
  CKvRevsurfCmd();
  ~CKvRevsurfCmd() override;

  const wchar_t* className() const override { return L"RevsurfCmd"; }
  int execute() override;

  int selectAxis(OdDbObjectId& axisId, OdGePoint3d& pick, OdGePoint3d& axisPoint, OdGeVector3d& axisDir);
  int getAngles(double& start, double& included);
  // False when the path gives more points than a polygon mesh's row holds.
  bool buildRevolution(OdArray<OdGePoint3d>& vertices, OdArray<OdInt32>& faces, const OdGeVector3d& axisDir,
                       const OdGePoint3d& axisPoint, double start, double included, const OdGePoint3d& pathPick);
  void samplePath(const OdDbCurve* path, OdArray<OdGePoint3d>& points) const;

 private:
  short m_pickAdd = 1;
  OdDbObjectId m_pathId;
  short m_surftab1 = 0;
  short m_surftab2 = 0;
  short m_meshType = 0;
};

#pragma GCC visibility pop
