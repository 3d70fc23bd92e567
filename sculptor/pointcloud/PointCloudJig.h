#pragma once
// The drag that places a point cloud: the insertion point, then the scale
// and the rotation about it, each only when the settings leave it to the
// screen, with a box of the cloud's size as preview.
#include <sculptor/frame/jigs/Jw3DJigBase.h>

#include <drawing/GeMatrix3d.h>

class OdDbEntity;
struct PointCloudAttachSettings;

#pragma GCC visibility push(hidden)

class CJwPointCloudJig : public Jw3DJigBase {
 public:
  // The preview stays the caller's.
  CJwPointCloudJig(OdDbEntity* preview, const OdGeMatrix3d& fileTransform);
  ~CJwPointCloudJig() override;

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override;

  // Copies the settings' values marked on screen into the jig, drags them
  // with the two display variables set to 1 (restored after), copies them
  // back: 5100, -5002 (cancelled) or -5001 (no settings).
  virtual int dragAll(PointCloudAttachSettings* settings);
  // 0 done or nothing asked, -4 cancelled (or no settings), -5001 failed.
  virtual int dragInsertionPoint(PointCloudAttachSettings* settings);
  virtual int dragScale(PointCloudAttachSettings* settings);
  virtual int dragRotation(PointCloudAttachSettings* settings);
  virtual DragStatus takePoint();
  virtual DragStatus takeScale();
  virtual DragStatus takeRotation();

  // The settings' values marked on screen into the jig, and back.
  void takeSettings(const PointCloudAttachSettings& settings);
  void giveSettings(PointCloudAttachSettings& settings) const;

  int m_subStage = 0;
  double m_scale = 1.0;
  double m_rotation = 0.0;
  OdGePoint3d m_insertionPoint;

 private:
  OdDbEntity* m_preview = nullptr;
  OdGeMatrix3d m_lastTransform;
  OdGeMatrix3d m_fileTransform;
};

// POINTCLOUDBOUNDARY and POINTCLOUD2DVSDISPLAY set to 1 while it lives,
// given back their values (1 and 0 when unreadable) at its end.
class PointCloudDragVariables {
 public:
  PointCloudDragVariables();
  ~PointCloudDragVariables();
  PointCloudDragVariables(const PointCloudDragVariables&) = delete;
  PointCloudDragVariables& operator=(const PointCloudDragVariables&) = delete;

 private:
  short m_boundary = 1;
  short m_display = 0;
};

#pragma GCC visibility pop
