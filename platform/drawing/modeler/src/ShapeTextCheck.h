#pragma once
// The check that the modeler's text passes before the kernel's reader sees
// it. Drawings come from anywhere, and the kernel's reader trusts its text:
// a missing basis, an index past a table or a shape naming one not yet read
// crashes it, and a huge count makes it allocate without end. The check
// reads the whole text as the kernel would and refuses it unless
//  - every section is there, in order, with counts the text can hold;
//  - every curve and surface can be made, with its basis (trimmed, offset,
//    extruded and revolved ones carry theirs inline), nested within reason,
//    and none is degenerate (a radius below the modeler's confusion);
//  - every number is a finite decimal, every flag 0 or 1;
//  - every index into the curve, surface, polygon, triangulation and
//    location tables is in range (a location composes only those before
//    it), and every face has a surface;
//  - every shape names only shapes before it, of the kinds it may hold,
//    and the whole does not unfold into more shapes than reason.
// Our writer's text always passes.
#include <drawing/OdResult.h>

#include <TopoDS_Shape.hxx>

#include <string>
#include <string_view>

namespace zmod {

// eOk, or eGeneralModelingFailure with the reason in `reason` (when given).
OdResult checkShapeText(std::string_view text, std::string* reason = nullptr);

// A shape read from checked text, before BRepCheck_Analyzer sees it: the
// analyzer assumes what the text may still lack (a curve for every edge and
// on every face, vertices at both ends), and the modeler's algorithms step
// along every range an edge keeps, which must lie on its curve and surface
// (no longer than a period). eGeneralModelingFailure with the reason
// otherwise.
OdResult checkReadShape(const TopoDS_Shape& shape, std::string* reason = nullptr);

}  // namespace zmod
