#pragma once
// Sweeps whose profile turns about the path as it goes: the pipe follows
// an auxiliary spine that winds round the path by the twist angle, evenly
// by length, so the section keeps its shape and area.
#include <drawing/OdResult.h>

#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

namespace zmod {

// The wire (placed at the spine's start) swept along the spine while it
// turns by twist radians about it (right hand about the spine's
// direction); a solid when toSolid (a closed wire). eGeneralModelingFailure
// when the modeler cannot build it.
OdResult twistedPipe(const TopoDS_Wire& spine, const TopoDS_Wire& wire, double twist, bool toSolid,
                     TopoDS_Shape& result);

}  // namespace zmod
