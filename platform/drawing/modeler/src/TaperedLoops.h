#pragma once
// Where the loops of a flat profile run while a tapered extrusion carries
// them along: every point of an edge moves along the edge's normal in the
// profile's plane, so that the wall through the edge leans by the draft
// angle from the direction of travel; at a sharp corner two walls meet
// where their moved edges cross (a mitre), at a smooth joint they stay
// joined. The taper closes the profile where an edge would shrink to
// nothing or turn back, or where moved loops would touch: beyond that no
// wall-leaning solid exists, so such a taper is refused.
#include <drawing/OdResult.h>

#include <Geom_Curve.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <vector>

namespace zmod {

// One edge of a loop under the taper. Levels run from 0 (the profile) to
// 1 (the end of the extrusion) in kTaperLevels equal steps.
struct TaperedEdge {
  // Runs along the loop, the material on its left seen against the
  // loops' normal; evaluated past the edge's ends where a mitre needs it.
  Handle(Geom_Curve) curve;
  double first = 0.0, last = 0.0;
  // The parameters of the edge's ends at each level, and their rates of
  // change with the level (for a smooth curve through them).
  std::vector<double> startAt, endAt, startRate, endRate;
  bool smoothStart = true, smoothEnd = true;
};

constexpr int kTaperLevels = 32;

class TaperedLoops {
 public:
  // The face's loops carried along direction with walls leaning by
  // draftAngle (radians, positive narrowing). eGeneralModelingFailure
  // when the taper closes the profile before the end of the extrusion,
  // eDegenerateGeometry for a direction in the face's plane, eInvalidInput
  // for a wall leaning 90 degrees or more from the face's plane.
  OdResult build(const TopoDS_Face& face, const gp_Vec& direction, double draftAngle);

  // The point of the edge at parameter u carried to the level, and its
  // derivative along the edge.
  gp_Pnt pointAt(const TaperedEdge& edge, double u, double level, gp_Vec* rate = nullptr) const;

  // The outer loop first, then the holes.
  const std::vector<std::vector<TaperedEdge>>& loops() const { return m_loops; }
  // The loops run counterclockwise about this normal.
  const gp_Dir& normal() const { return m_normal; }
  const gp_Vec& direction() const { return m_direction; }
  // The largest distance across the profile (a scale for tolerances).
  double size() const { return m_size; }

 private:
  struct Motion;
  Motion motionAt(const TaperedEdge& edge, double u) const;
  OdResult collectLoops(const TopoDS_Face& face);
  OdResult followJoint(TaperedEdge& before, TaperedEdge& after) const;
  bool edgesKeepTheirLength() const;
  bool topKeepsItsDirection() const;
  bool topLoopsStayApart() const;

  std::vector<std::vector<TaperedEdge>> m_loops;
  gp_Dir m_normal;
  gp_Vec m_direction;
  double m_height = 0.0;  // the travel along the normal, unsigned
  double m_sinDraft = 0.0;
  double m_size = 0.0;
};

}  // namespace zmod
