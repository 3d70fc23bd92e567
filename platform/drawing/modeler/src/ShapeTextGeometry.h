#pragma once
// The curves and surfaces of the modeler's text, read for the check before
// the kernel's reader sees them. Each record is made here with the same
// constructors and values as the kernel's reader uses, so that a record
// that passes gives the kernel no null basis to build on (its reader does
// not look before it builds a trimmed, offset, extruded or revolved
// geometry on a basis it could not make). A record the constructors refuse,
// an unknown kind, a basis missing or nested too deep is a ShapeTextFault.
#include "ShapeTextCursor.h"

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>

namespace zmod {

Handle(Geom_Curve) readTextCurve(ShapeTextCursor& cursor);
Handle(Geom2d_Curve) readTextCurve2d(ShapeTextCursor& cursor);
Handle(Geom_Surface) readTextSurface(ShapeTextCursor& cursor);

}  // namespace zmod
