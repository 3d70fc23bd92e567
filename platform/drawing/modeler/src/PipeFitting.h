#pragma once
// Swept faces fitted close to the true surface. The pipe builder's default
// keeps them within 1e-4, which the report's four decimals show: a square
// twisted along 10 came out 40.0006 for 40, a tube along a helix 2e-4 off.
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <TopoDS_Wire.hxx>

namespace zmod {

// Tightens the fit to a tenth of a billionth of the spine's size (at least
// 1e-9), angles to 1e-7.
void fitPipeClosely(BRepOffsetAPI_MakePipeShell& pipe, const TopoDS_Wire& spine);

}  // namespace zmod
