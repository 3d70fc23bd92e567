#pragma once
// TORUS: the torus circle by a centre and a radius or diameter, two ends
// of a diameter (2P), three points (3P) or tangent to two objects (Ttr),
// with a circle following the pointer; then the tube by its radius, two
// points or its diameter, with a preview torus that becomes the posted
// solid, checked once. A negative torus radius is allowed when the tube
// reaches across the axis (the spindle). The MESH command's torus is a
// subclass that keeps a mesh instead.
//
// Steps: 1 radius, 2 diameter, 3, 4 and 5 the first, second and third 3P
// point, 6 and 7 the first and second 2P point, 9 tube radius, 10 tube
// two points, 11 tube diameter.
#include <sculptor/frame/jigs/Jw3DJigBase.h>

#include <spacekit/RxCommand.h>
#include <spacekit/RxCommandDesc.h>

#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

class KvGlobalVarManager;
class OdDb3dSolid;
class OdDbCircle;
class OdDbEntity;

#pragma GCC visibility push(hidden)

class CKvTorusCmd : public RxCommand {
 public:
  RX_DECLARE_COMMAND_DESC();
  ~CKvTorusCmd() override {}

  const wchar_t* className() const override { return L"TorusCmd"; }
  // RTNORM, whatever happened.
  int execute() override;
};

class CJwToruscmdJig : public Jw3DJigBase {
 public:
  CJwToruscmdJig() = default;
  // Deletes the preview that remains.
  ~CJwToruscmdJig() override;

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override;

  // Builds the final torus from the last preview and appends it: RTNORM,
  // or RTERROR with nothing posted.
  virtual int postTorus();
  // The circle goes, the preview torus comes; whether it exists.
  virtual bool switchToSolidPreview();
  // Moves the entity into the torus frame.
  virtual void placeEntity(OdDbEntity* entity);

  void run();
  int promptCenter();
  int promptTorusDiameter();
  int promptThirdPoint();
  int promptTangentTangentRadius();
  int promptTubeRadius();
  int promptTubeTwoPoints();
  int promptTubeDiameter();
  // The rule for negative radii; prints its message when it fails.
  bool checkTubeRadius();
  double orthoDistance(const OdGePoint3d& from, const OdGePoint3d& to) const;
  OdGePoint3d pointAtDistance(double distance, const OdGePoint3d& centre, const OdGePoint3d& point) const;
  void setPromptWithDefault(const wchar_t* text, double defaultValue);

  // Where the remembered radii live.
  virtual KvGlobalVarManager* sessionValues() const;

 protected:
  OdGeMatrix3d framePlacement() const;
  OdDb3dSolid* previewSolid() const;
  bool makeTorus(double majorRadius, double minorRadius);

  OdDbEntity* m_solidPreview = nullptr;
  OdDbCircle* m_circlePreview = nullptr;
  OdGePoint3d m_center;
  OdGePoint3d m_firstPoint, m_secondPoint, m_thirdPoint;
  OdGePoint3d m_diameterStart, m_diameterEnd;
  bool m_solidMode = false;
  OdGePoint3d m_tubeBase;
  bool m_awaitingTubeFirst = false;
  OdGePoint3d m_tubeFirstPoint;
  double m_minorRadius = 0.0;
  double m_majorRadius = 0.0;
  double m_defaultMinorRadius = 0.0, m_defaultMajorRadius = 0.0;
  int m_step = 0;
  OdGeVector3d m_frameX, m_frameY, m_frameZ;

 private:
  struct Built {
    bool made = false;
    double majorRadius = 0.0, minorRadius = 0.0;
    OdGeMatrix3d placement;
  };
  Built m_built;
};

#pragma GCC visibility pop
