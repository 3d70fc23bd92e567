#pragma once
// Sweeps whose profile changes size along the path: a taper (draft) and a
// scale from start to end. Open CASCADE's pipe with a scaling law does
// the smooth stretches (turning them too when they twist); its mitred
// corners go wrong once the section changes size, so the path is cut at
// its corners and the stretches are joined here with mitres of our own.
#include <drawing/OdResult.h>

#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include <vector>

namespace zmod {

// The section's size at length s along a path of the given length,
// relative to its size at the start: the taper narrows it by draftRate
// per unit of length (tan(draft) / the profile's reference size), the
// scale runs evenly from 1 to endScale. Their product, so both can act.
struct SizeLaw {
  double draftRate = 0.0;
  double endScale = 1.0;
  double length = 0.0;

  double at(double s) const { return (1.0 - draftRate * s) * (1.0 + (endScale - 1.0) * s / length); }
};

// The profile's faces, placed at the path's start with their scaling
// centre on it, swept along the path while they scale about it and turn
// about the path by twist radians, evenly by length: one solid per face
// (its holes, turning with it, cut out). caps gets the planes of the start
// and end sections. eGeneralModelingFailure when the section vanishes
// before the end, the path turns back on itself, or the modeler fails or
// runs out of its time (kernelBudget()) joining the stretches.
OdResult scaledSweepSolid(const TopoDS_Wire& path, const TopoDS_Shape& faces, const SizeLaw& law, double twist,
                          TopoDS_Shape& solid, std::vector<gp_Pln>& caps);

}  // namespace zmod
