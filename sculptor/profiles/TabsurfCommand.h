#pragma once
// TABSURF: a path curve moved along a direction (the two ends of a line
// or polyline) into a tabulated mesh: a 2 x N polygon mesh (MESHTYPE 0) or
// a subdivision mesh of four-sided faces (MESHTYPE 1).
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

#pragma GCC visibility push(hidden)

class CKvTabsurfCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  const wchar_t* className() const override { return L"TabsurfCmd"; }
  int execute() override;

  int selectPathCurve();
  int selectDirectionVector();
  bool buildMeshData(OdArray<OdGePoint3d>& vertices, OdArray<OdInt32>& faces, int& closed);
  bool collectPathPoints(int& closed, const OdDbObjectId& pathId, const OdGePoint3d& pathPick,
                         OdArray<OdGePoint3d>& points);
  bool directionVector(OdGeVector3d& unit, double& length, const OdDbObjectId& directionId,
                       const OdGePoint3d& directionPick);
  static void highlightPathCurve(const OdDbObjectId& pathId);
  static void unhighlightPathCurve(const OdDbObjectId& pathId);

 private:
  OdDbObjectId m_pathId;
  OdDbObjectId m_directionId;
  OdGePoint3d m_pathPick;
  OdGePoint3d m_directionPick;
  short m_surftab1 = 0;
  short m_meshType = 0;
};

#pragma GCC visibility pop
