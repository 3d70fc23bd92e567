#pragma once
// SPHERE's jig: a sphere from its centre and a radius or diameter, three
// points on a great circle, the two ends of a diameter, or tangent to two
// objects with a radius; a preview sphere follows the pointer and becomes
// the posted solid, checked once. The MESH command's sphere is a subclass
// that keeps a mesh instead.
//
// Steps: 0 centre and radius, 1 three points, 2 two points, 4 diameter.
#include <sculptor/frame/jigs/Jw3DJigBase.h>

#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>

class KvGlobalVarManager;
class OdDb3dSolid;
class OdDbEntity;

#pragma GCC visibility push(hidden)

class CJwSphereJig : public Jw3DJigBase {
 public:
  enum Step { kRadiusStep = 0, kThreePointStep = 1, kTwoPointStep = 2, kDiameterStep = 4 };

  CJwSphereJig() = default;
  // Deletes the preview that was not posted.
  ~CJwSphereJig() override;

  DragStatus sampler() override;
  bool update() override;
  OdDbEntity* entity() const override { return m_preview; }
  // The last preview made final and appended; the null id when it cannot
  // be made or fails its check.
  virtual OdDbObjectId postSphere();

  // RTNORM when a sphere was posted, RTCAN when it was cancelled or could
  // not be posted, RTERROR without a preview, else the first prompt's status.
  int run();
  // kind 0 the centre, 1 the first of three points, 2 the first end of a
  // diameter; the point in UCS; the prompt's status.
  int promptPoint(int kind, double point[3]);
  int promptRadius(const double centre[3]);
  int promptDiameter();
  int promptTwoPoints();
  int promptThirdPoint();
  int saveDefaults();
  void setPromptWithDefault(const wchar_t* text, double defaultValue);

  // Where the remembered radius lives.
  virtual KvGlobalVarManager* sessionValues() const;

 protected:
  // Posts, remembers the radius: RTNORM; or deletes the preview: RTCAN.
  int finish();
  // Whether the three points lie on one line (or two of them coincide).
  bool collinear() const;
  void deletePreview();
  OdDb3dSolid* previewSolid() const;

  OdDbEntity* m_preview = nullptr;
  OdGePoint3d m_center;
  double m_radius = 0.0;
  double m_defaultRadius = 0.0;
  OdGeMatrix3d m_placement;
  OdGePoint3d m_firstPoint, m_secondPoint, m_thirdPoint;
  bool m_awaitingSecondPoint = false;
  bool m_awaitingThirdPoint = false;
  int m_step = kRadiusStep;

 private:
  struct Built {
    bool made = false;
    double radius = 0.0;
    OdGeMatrix3d placement;
  };
  Built m_built;
};

#pragma GCC visibility pop
