#pragma once
// Sweeps whose profile turns about the path as it goes: the pipe follows
// an auxiliary spine that winds round the path by the twist angle, evenly
// by length, so the section keeps its shape and area.
#include <drawing/OdResult.h>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

namespace zmod {

// The auxiliary spine that winds twist radians round the spine (right hand
// about its direction), reach away from it. Every loop of one profile
// follows the same winding, so that its loops turn together.
// eGeneralModelingFailure when the spine has no direction somewhere;
// eInvalidInput for a twist that is not finite or winds more than 20 turns.
OdResult windingAround(const TopoDS_Wire& spine, double twist, double reach, TopoDS_Wire& winding);
// A reach for the winding in keeping with the shape's size.
double windingReachFor(const TopoDS_Shape& shape);

// The wire (placed at the spine's start) swept along the spine while it
// keeps its bearing to the winding; a solid when toSolid (a closed wire).
// eGeneralModelingFailure when the modeler cannot build it.
OdResult twistedPipe(const TopoDS_Wire& spine, const TopoDS_Wire& winding, const TopoDS_Wire& wire, bool toSolid,
                     TopoDS_Shape& result);
// The face swept into a solid the same way: its outer loop's solid with
// those of its holes cut out.
OdResult twistedFaceSolid(const TopoDS_Wire& spine, const TopoDS_Wire& winding, const TopoDS_Face& face,
                          TopoDS_Shape& result);

}  // namespace zmod
