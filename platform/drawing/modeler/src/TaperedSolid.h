#pragma once
// Tapered extrusions of profiles whose walls are no planes or cones
// (ellipses, splines): each wall is the ruled surface from an edge to the
// edge's moved copy at the end, each ruling square to the edge and leaning
// by the draft angle, bounded by the mitres at sharp corners.
#include "TaperedLoops.h"

#include <drawing/OdResult.h>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

namespace zmod {

// The solid between the face and its moved copy (loops.build must have
// succeeded on the face). eGeneralModelingFailure when the walls cannot be
// made or do not close into a solid.
OdResult ruledTaperedSolid(const TopoDS_Face& face, const TaperedLoops& loops, TopoDS_Shape& solid);

}  // namespace zmod
