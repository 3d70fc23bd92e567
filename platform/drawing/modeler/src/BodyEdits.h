#pragma once
// Edits of a body's faces and of the body as a whole, for the solid's
// face and body operations: each builds its result aside, and a result
// only counts once Body::fromShape has checked it (valid, outward, with a
// positive volume), so that a refused edit leaves the body as it was.
#include "Body.h"

#include <drawing/DbEntity.h>
#include <drawing/DbSubentId.h>
#include <drawing/OdArray.h>

#include <TopoDS_Face.hxx>

#include <functional>
#include <vector>

namespace zmod {

// The faces the ids name (kFaceSubentType, numbered from 1), each once;
// eInvalidInput for an empty list, a null or foreign id, or a face the
// body has not.
OdResult facesNamed(const TopoDS_Shape& shape, const OdArray<OdDbSubentId*>& ids, std::vector<TopoDS_Face>& faces);

// The outward normal of a flat face; false for a curved one.
bool outwardNormal(const TopoDS_Face& face, OdGeVector3d& normal);

// The kernel's offsets work on one solid, and a body that came out of a
// boolean is a compound of its solids: `edit` makes each solid's new shape
// from the solid and the indices of the faces it holds, and the result
// brings them together again (the one solid itself when there is one).
// eInvalidInput when a face lies on no solid of the shape.
using SolidEdit = std::function<OdResult(const TopoDS_Shape& solid, const std::vector<size_t>& own, TopoDS_Shape& made)>;
OdResult editEachSolid(const TopoDS_Shape& shape, const std::vector<TopoDS_Face>& faces, const SolidEdit& edit,
                       TopoDS_Shape& result);

// The faces moved along their outward normals by their own distances, the
// neighbouring faces stretched or cut back to meet them.
OdResult offsetBodyFaces(const Body& body, const std::vector<TopoDS_Face>& faces, const std::vector<double>& distances,
                         Body& result);
// The faces tilted by angle (radians; positive leans them into the body)
// about where they cross the plane through basePoint square to direction.
OdResult taperBodyFaces(const Body& body, const std::vector<TopoDS_Face>& faces, const OdGePoint3d& basePoint,
                        const OdGeVector3d& direction, double angle, Body& result);
// The faces taken away, the neighbours grown over the gap.
OdResult removeBodyFaces(const Body& body, const std::vector<TopoDS_Face>& faces, Body& result);
// The faces swung by the rigid motion: a flat face turned about a line in
// its plane or moved along its normal, its neighbours trimmed to it.
OdResult transformBodyFaces(const Body& body, const std::vector<TopoDS_Face>& faces, const OdGeMatrix3d& motion,
                            Body& result);

// What the entity lays on a target shape when imprinted: a curve's edges
// chained end to end, a region's or a surface's face, or where another
// solid's faces cross the target. eNotApplicable for other entities.
OdResult imprintTool(const TopoDS_Shape& target, const OdDbEntity* entity, TopoDS_Shape& tool);
// The faces of a sheet split by the tool; eGeneralModelingFailure when
// nothing is split.
OdResult imprintSheet(const TopoDS_Shape& sheet, const TopoDS_Shape& tool, TopoDS_Shape& result);

// The edges of `tool` split the faces of the body they lie on; the volume
// stays. eGeneralModelingFailure when no face is split.
OdResult imprintBody(const Body& body, const TopoDS_Shape& tool, Body& result);
// Faces on one surface and edges on one curve merged (imprints and seams
// go).
OdResult cleanedBody(const Body& body, Body& result);
// One body per disjoint lump, in the body's order.
OdResult bodyLumps(const Body& body, std::vector<Body>& lumps);
// A hollow of wall `offset` (negative: inside the faces) open where the
// faces are taken away; each lump hollowed, closed when none of its faces
// is taken away.
OdResult shelledBody(const Body& body, const std::vector<TopoDS_Face>& openFaces, double offset, Body& result);
// Whether the body passes the kernel's full check.
bool bodyIsValid(const Body& body);

}  // namespace zmod
