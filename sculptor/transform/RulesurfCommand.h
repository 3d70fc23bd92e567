#pragma once
// RULESURF: a ruled mesh between two curves, or a curve and a point, each
// sampled at SURFTAB1 steps: a 2 x N polygon mesh (MESHTYPE 0) or a
// subdivision mesh (MESHTYPE 1).
#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/DbObjectId.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

class OdDbEntity;

#pragma GCC visibility push(hidden)

class CKvRulesurfCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();

  // Every pick replaces the previous one while the command runs.
  CKvRulesurfCmd();
  ~CKvRulesurfCmd() override;

  const wchar_t* className() const override { return L"RulesurfCmd"; }
  int execute() override;

  int selectSecondCurve(OdDbObjectId& id, int& closed, int& isPoint, OdGePoint3d& pick, OdGeVector3d& view,
                        int firstClosed);
  bool sampleCurve(OdArray<OdGePoint3d>& points, const OdDbObjectId& id, const OdGePoint3d& pick,
                   const OdGeVector3d& view);
  void buildRuledFaces(OdArray<OdGePoint3d>& points, OdArray<OdInt32>& faces);

 private:
  OdDbObjectId m_firstId;
  OdDbObjectId m_secondId;
  int m_firstIsPoint = 0;
  int m_secondIsPoint = 0;
  int m_closed = 0;
  short m_meshType = 0;
  short m_surftab1 = 0;
  short m_pickAdd = 1;
};

#pragma GCC visibility pop
