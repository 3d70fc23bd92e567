#pragma once
// The five ways CONE and CYLINDER take their base, each a cone jig that
// fills getBase (and where it needs to the sampler, the height sampling
// and the placement) before the shared height step: centre and radius or
// diameter, two ends of a diameter, three points, tangent-tangent-radius,
// and an ellipse by the ends of an axis or by its centre.
//
// For an ellipse, base radius X lies along the placement's X axis, which
// points from the base centre to the second-axis point, and base radius Y
// is half the first axis (or the distance to it).
#include <sculptor/frame/primitives/ConeJigBase.h>

#pragma GCC visibility push(hidden)

class CJWConeJigCenter : public CJWConeJigBase {
 public:
  CJWConeJigCenter(int isCylinder, int isMesh, const OdGePoint3d& baseCenter);
  DragStatus sampler() override;
  int getBase() override;

 private:
  int promptDiameter();
  int m_radiusStep = 0;  // 1 radius, 2 diameter, 3 done
};

class CJWConeJigTwoPoint : public CJWConeJigBase {
 public:
  CJWConeJigTwoPoint(int isCylinder, int isMesh) : CJWConeJigBase(isCylinder, isMesh) {}
  DragStatus sampler() override;
  int getBase() override;

 private:
  int m_pickStep = 0;  // 1 second end, 2 done
  OdGePoint3d m_firstEnd, m_secondEnd;
};

class CJWConeJigThreePoint : public CJWConeJigBase {
 public:
  CJWConeJigThreePoint(int isCylinder, int isMesh) : CJWConeJigBase(isCylinder, isMesh) {}
  DragStatus sampler() override;
  int getBase() override;
  int sampleHeight() override;
  int updatePlacement() override;
  void setHeightInput() override;

 private:
  // The height of the point above the plane of the three points.
  double heightOfPoint() const;
  int m_pickStep = 0;  // 1 second point, 2 third point, 3 done
  OdGePoint3d m_firstPoint, m_secondPoint, m_thirdPoint;
};

class CJWConeJigTangencyPoint : public CJWConeJigBase {
 public:
  CJWConeJigTangencyPoint(int isCylinder, int isMesh) : CJWConeJigBase(isCylinder, isMesh) {}
  int getBase() override;
};

// What both elliptical starts share: the placement turned towards the
// second-axis point.
class CJWConeJigEllipseBase : public CJWConeJigBase {
 public:
  using CJWConeJigBase::CJWConeJigBase;
  int updatePlacement() override;

 protected:
  OdGePoint3d m_secondAxisPoint;
};

class CJWConeJigEllipsePoint : public CJWConeJigEllipseBase {
 public:
  CJWConeJigEllipsePoint(int isCylinder, int isMesh, const OdGePoint3d& firstAxisEnd);
  DragStatus sampler() override;
  int getBase() override;
  int sampleHeight() override;

 private:
  OdGePoint3d m_firstAxisEnd, m_otherAxisEnd;
  int m_pickStep = 0;  // 1 other end of the first axis, 2 second-axis point, 3 done
};

class CJWConeJigEllipseCenterPoint : public CJWConeJigEllipseBase {
 public:
  CJWConeJigEllipseCenterPoint(int isCylinder, int isMesh) : CJWConeJigEllipseBase(isCylinder, isMesh) {}
  DragStatus sampler() override;
  int getBase() override;
  // The ellipse's own remembered distance to its first axis, then the
  // cone's values.
  int loadDefaults() override;
  int saveDefaults() override;

 private:
  int m_pickStep = 0;  // 1 distance to the first axis, 2 second-axis point, 3 done
  double m_defaultEllipseRadius = 0.0;
};

// The Elliptical option: asks the first axis end or Center and runs the
// start it leads to.
class CJWConeJigEllipse {
 public:
  CJWConeJigEllipse(int isCylinder, int isMesh) : m_isCylinder(isCylinder), m_isMesh(isMesh) {}
  virtual ~CJWConeJigEllipse() {}
  virtual int run();

 private:
  int m_isCylinder;
  int m_isMesh;
};

#pragma GCC visibility pop
