#pragma once
// A helix: a spiral round an axis, from a start point on the base plane
// (through the axis point, square to the axis) up the axis by its height,
// its radius changing evenly from the base radius (the start point's
// distance from the axis) to the top radius over its turns. A negative
// height runs against the axis vector; a height of 0 is a flat spiral.
//
// Height, turns and turn height hold height = turns x turn height: setting
// one keeps the constrained one (constrain) and works out the third; when
// the one set is the constrained one itself, the height stays, and a height
// set under the height constraint keeps the turns. A quotient whose divisor
// is 0, or that would leave no turns (a height of 0 at a constrained turn
// height), is left as it was, never made infinite. A helix has at most 500
// turns: a value that needs more is refused (eInvalidInput) and changes
// nothing.
//
// The curve itself is a spline made anew on every change, within 1e-6 of
// the largest radius of the true helix, so that what a spline answers
// (parameters, length, extents, closest points) is the helix's. A helix
// with both radii 0 is a line along its axis.
#include <drawing/DbSpline.h>

class OdDbHelix : public OdDbSpline {
 public:
  ODRX_DECLARE_MEMBERS(OdDbHelix);

  enum ConstrainType { kTurnHeight = 0, kTurns = 1, kHeight = 2 };

  // Round the Z axis from (1, 0, 0): radius 1, height 1, 3 turns,
  // counter-clockwise, turns constrained.
  OdDbHelix();

  OdGePoint3d axisPoint() const;
  // With moveStartPoint the start point moves along with the axis point;
  // otherwise it stays where it is, brought onto the new base plane.
  OdResult setAxisPoint(const OdGePoint3d& point, bool moveStartPoint = true);
  OdGeVector3d axisVector() const;
  // eInvalidInput for a zero or non-finite vector. The start point keeps
  // its direction from the axis, brought onto the new base plane, and the
  // base radius.
  OdResult setAxisVector(const OdGeVector3d& vector);
  // The start point, brought onto the base plane; its distance from the
  // axis becomes the base radius.
  OdGePoint3d startPoint() const;
  OdResult setStartPoint(const OdGePoint3d& point);

  // Radii: finite, 0 or more (eInvalidInput otherwise). The base radius
  // moves the start point along its direction from the axis.
  double baseRadius() const;
  OdResult setBaseRadius(double radius);
  double topRadius() const;
  OdResult setTopRadius(double radius);

  // Finite values (turns above 0), else eInvalidInput.
  double turns() const;
  OdResult setTurns(double turns);
  double turnHeight() const;
  OdResult setTurnHeight(double turnHeight);
  double height() const;
  OdResult setHeight(double height);

  // True: counter-clockwise seen from the end of the axis vector (a
  // right-handed helix).
  bool twist() const;
  void setTwist(bool counterClockwise);
  ConstrainType constrain() const;
  void setConstrain(ConstrainType constrain);

  // The length of the curve.
  double arcLength() const;

  // Rigid motions, even scales and mirrors (a mirror turns the twist
  // round); eCannotScaleNonUniformly for any other matrix.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // One spline of the same curve.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  // As a HELIX: the spline's data, then the helix's own.
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  // The spline made anew from the helix's values.
  void rebuild();
  // The unit direction from the axis towards the start point.
  OdGeVector3d startDirection() const;

  OdGePoint3d m_axisPoint;
  OdGeVector3d m_axisVector = OdGeVector3d::kZAxis;
  OdGeVector3d m_startDirection = OdGeVector3d::kXAxis;
  double m_baseRadius = 1.0;
  double m_topRadius = 1.0;
  double m_turns = 3.0;
  double m_turnHeight = 1.0 / 3.0;
  double m_height = 1.0;
  bool m_counterClockwise = true;
  ConstrainType m_constrain = kTurns;
};
typedef OdSmartPtr<OdDbHelix> OdDbHelixPtr;
