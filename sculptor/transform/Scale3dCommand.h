#pragma once
// 3DSCALE: the selected objects scaled uniformly about a base point with a
// drag preview, a copy option and a reference length. The last factor and
// new length are remembered per document. Rectangular layout viewports
// scaled keep their custom scale: their frame grows or shrinks and the
// model they show stays where it was on the sheet.
#include <sculptor/frame/jigs/AcEdJigEx.h>
#include <sculptor/frame/jigs/PakEntity.h>
#include <sculptor/transform/TransformBase.h>

#include <spacekit/RxCommandDesc.h>

#include <drawing/GePoint2d.h>

#include <vector>

class RxSelectSet;

#pragma GCC visibility push(hidden)

// The factor drag: a distance from the base point, divided by the
// reference length in reference mode.
class CKv3dScaleJig : public AcEdJigEx {
 public:
  ~CKv3dScaleJig() override;

  // kCancel without a preview, or in reference mode with a reference
  // length not above 0; else the drag's status.
  DragStatus startScaleDrag(PakEntity* preview, const OdGePoint3d& base, bool referenceMode, double referenceLength);

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override { return m_entity; }

  OdGePoint3d m_base;
  double m_lastValue = 0.0;
  double m_factor = 1.0;
  bool m_referenceMode = false;
  double m_referenceLength = 1.0;
  bool m_firstSample = true;
  PakEntity* m_entity = nullptr;
  OdGeMatrix3d m_matrix;
  bool m_changed = false;
};

// A rectangular viewport as it was before the scaling.
struct ScaledViewport {
  OdDbObjectId id;
  OdGePoint3d center;
  OdGePoint2d viewCenter;
  double width = 0.0;
  double height = 0.0;
  double viewHeight = 0.0;
  double customScale = 1.0;
};

class CKv3dScaleCmd : public CKv3dBaseCmd {
 public:
  RX_DECLARE_COMMAND_DESC();

  ~CKv3dScaleCmd() override;

  long commandFlags() const override { return 6; }
  const wchar_t* className() const override { return L"3DSCALECMD"; }
  // Started by the user in a 3D view, the scaling runs in 3D wireframe.
  // 5100 after scaling, -5002 after a cancel or a refused factor, the base
  // point prompt's status when that fails.
  int execute() override;

  int promptReferenceLength(double& referenceLength, double& newLength);
  int promptNewLength(double referenceLength, double& newLength);

 private:
  int body();
  void dropDrag();

  bool m_startedFromLisp = false;
  OdGePoint3d m_basePoint;
  CKv3dScaleJig* m_jig = nullptr;
  PakEntity* m_preview = nullptr;
};

void collectRectViewports(std::vector<ScaledViewport>& records, const OdArray<OdDbObjectId>& ids);
// After scaling by the factor: each viewport's custom scale as recorded,
// its view following its frame's centre.
void keepViewportScale(double factor, const std::vector<ScaledViewport>& records);
void transformInTransaction(const OdArray<OdDbObjectId>& ids, const OdGeMatrix3d& matrix);

#pragma GCC visibility pop
