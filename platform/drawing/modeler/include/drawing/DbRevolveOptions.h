#pragma once
// How a profile is revolved (draft, twist, closing to the axis) and the
// check that tells whether an entity can be revolved about an axis.
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdResult.h>

class OdDbEntity;

class OdDbRevolveOptions {
 public:
  double draftAngle() const { return m_draftAngle; }
  void setDraftAngle(double angle) { m_draftAngle = angle; }
  double twistAngle() const { return m_twistAngle; }
  void setTwistAngle(double angle) { m_twistAngle = angle; }
  bool closeToAxis() const { return m_closeToAxis; }
  void setCloseToAxis(bool closeToAxis) { m_closeToAxis = closeToAxis; }

  // Whether the entity (a bounded curve, a region or a surface) can be
  // revolved about the axis: eOk with whether it is closed, whether both
  // ends of an open one lie on the axis (it then bounds an area with the
  // axis and gives a solid) and whether it is planar. eInvalidInput for a
  // profile that crosses the axis (the body would pass through itself) or
  // crosses itself,
  // eDegenerateGeometry for one lying on the axis or a zero axis,
  // eNotApplicable for another kind of entity. The stand-in prints no
  // messages: displayErrorMessages is accepted and ignored.
  OdResult checkRevolveCurve(OdDbEntity* revEnt, const OdGePoint3d& axisPnt, const OdGeVector3d& axisDir,
                             bool& closed, bool& endPointsOnAxis, bool& planar,
                             bool displayErrorMessages = false);

 private:
  double m_draftAngle = 0.0;
  double m_twistAngle = 0.0;
  bool m_closeToAxis = false;
};
