#pragma once
// Booleans of sheets: regions combined in their plane, surfaces combined
// with surfaces and solids. Results are built aside and checked as sheets
// before they are handed back.
#include "Body.h"
#include "KernelBooleans.h"
#include "Sheet.h"

namespace zmod {

// Two sheets of one plane united, intersected or subtracted; the result's
// faces face as a's do and may have holes. A result without area is a null
// sheet with eOk. eInvalidInput for a null sheet, eNonCoplanarGeometry for
// sheets in different planes (a flat sheet is required of both).
OdResult combineCoplanarSheets(const Sheet& a, const Sheet& b, BooleanKind kind, Sheet& result);

// Any two sheets, or a sheet and a body (`b` is the tool): the faces of
// both joined (kUnite), the part of a that the tool covers (kIntersect), or
// the part of a outside it (kSubtract). A result without area is a null
// sheet with eOk. eInvalidInput for a null operand.
OdResult combineSheets(const Sheet& a, const TopoDS_Shape& b, BooleanKind kind, Sheet& result);

// Where two sheets cross, as edges; an empty list when they do not meet.
OdResult crossingEdges(const Sheet& a, const Sheet& b, std::vector<TopoDS_Shape>& edges);

}  // namespace zmod
