#pragma once
// The kernel's booleans on shapes, shared by bodies, sheets and surfaces:
// Open CASCADE's fuse, common and cut, then the faces and edges the
// operation split along the other shape's boundary made whole again
// (ShapeUpgrade_UnifySameDomain), so that two overlapping boxes unite into
// one box of six faces. Open CASCADE failures pass through (callers guard).
#include <drawing/OdResult.h>

#include <TopAbs_ShapeEnum.hxx>
#include <TopoDS_Shape.hxx>

#include <vector>

class TopoDS_Face;

namespace zmod {

enum class BooleanKind { kUnite, kIntersect, kSubtract };

// The result of a and b, unified; eGeneralModelingFailure when the kernel
// reports an error. An empty result is an empty compound. With `checked`,
// whether the kernel's check passed the result while unifying (then a
// caller need not check it again).
OdResult booleanShapes(const TopoDS_Shape& a, const TopoDS_Shape& b, BooleanKind kind, TopoDS_Shape& result,
                       bool* checked = nullptr);

// Where the faces of a and b cross, as edges (an empty compound when they
// do not meet).
OdResult sectionShapes(const TopoDS_Shape& a, const TopoDS_Shape& b, TopoDS_Shape& edges);

// The shape cut along the tool: the pieces of both, as the kernel's
// splitter gives them; eGeneralModelingFailure when it reports an error.
OdResult splitShape(const TopoDS_Shape& shape, const TopoDS_Shape& tool, TopoDS_Shape& pieces);

// Faces and edges that lie on one surface or curve merged into one, when
// the merged shape stays valid (else the shape as it was). With `checked`,
// whether the shape given back passed the kernel's check (false for one
// without faces, or the shape as it was, which was not checked).
TopoDS_Shape unified(const TopoDS_Shape& shape, bool* checked = nullptr);

// The faces of the shape, each once.
std::vector<TopoDS_Face> distinctFaces(const TopoDS_Shape& shape);
// How many solids, faces or edges the shape holds.
int countOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum shapeType);

}  // namespace zmod
