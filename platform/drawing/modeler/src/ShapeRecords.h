#pragma once
// A shape as the modeler data other programs read from drawing files (the
// ACIS records): the text that files of release 2000 to 2010 keep in their
// data lines (version 7.0) and the binary records of release 2013 and
// later (data version 21800), the same records in either form: the body,
// its lumps, shells, faces, loops, coedges with their partners, edges,
// vertices and points; plane, cone (cylinders too), sphere and torus
// surfaces; straight and ellipse (circles too) curves. Every other surface
// or curve is written as the B-spline the kernel's holds exactly (its own,
// or its conversion: revolutions, extrusions, Bezier forms), an "exactsur"
// spline surface or an "exactcur" intcurve; an offset, which no B-spline
// gives exactly, as one within 1e-7 of it. The records have no seam edges
// (a cylinder's side is bounded by its two circles, a whole sphere or torus
// by no loop), no parameter-space curves and no transform: the geometry is
// where the shape stands. The same shape gives the same records.
#include <drawing/DbFiler.h>
#include <drawing/OdResult.h>

#include <TopoDS_Shape.hxx>

#include <string>

namespace zmod {

// Lines ending in '\n', printable ASCII. eNotApplicable for a null shape or
// one without faces; the output is then left empty.
OdResult writeShapeAcisText(const TopoDS_Shape& shape, std::string& text);
OdResult writeShapeBinary(const TopoDS_Shape& shape, OdBinaryData& bytes);

}  // namespace zmod
