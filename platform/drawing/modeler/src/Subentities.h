#pragma once
// Faces and edges of a body or sheet as subentities: how they are numbered,
// copied out as entities of their own, and found under a pick. Solids,
// regions and surfaces share this, so that all three number and pick alike.
#include <drawing/DbEntity.h>
#include <drawing/DbSubentId.h>
#include <drawing/OdResult.h>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

namespace zmod {

// Faces are numbered from 1 in TopExp_Explorer order; edges from 1 in
// TopExp::MapShapes order (each edge once, however many faces share it).
int subentCount(const TopoDS_Shape& shape, OdDb::SubentType type);

// The path naming subentity `marker` of the type, owned by `owner`: one
// path in a new array for the caller to delete[]. eInvalidInput for a type
// other than faces and edges or a marker naming none.
OdResult subentPathsAtMarker(const TopoDS_Shape& shape, const OdDbObjectId& owner, OdDb::SubentType type,
                             OdGsMarker marker, int& numPaths, OdDbFullSubentPath*& paths);

// What a copied face becomes: for a solid or region, a region when flat
// (a NURBS surface otherwise); for a surface, a planar surface when flat
// (a NURBS surface otherwise).
enum class FaceCopy { kRegionWhenFlat, kSurface };

// A new entity outside the database for the face, with the owner's
// properties; null for a face that makes no valid sheet. A face of a shape
// the kernel's check passed (`ofCheckedShape`: a posted solid's) is a valid
// sheet as it stands, its wires and edges checked with the shape, and is
// not checked again.
OdDbEntityPtr faceCopy(const TopoDS_Face& face, const OdDbEntity& owner, FaceCopy kind, bool ofCheckedShape = false);

// A new entity outside the database for the face or edge `id` names,
// with the owner's properties: an edge gives a curve. Null for an id
// naming nothing. `ofCheckedShape` as faceCopy takes it.
OdDbEntityPtr subentCopy(const TopoDS_Shape& shape, const OdDbSubentId& id, const OdDbEntity& owner,
                         FaceCopy kind, bool ofCheckedShape = false);

// The face or edge under a pick, as OdDbEntity::pickSubentity describes:
// an edge within the aperture of the line (measured square to the view
// direction) wins, unless a face in front hides it; among edges the
// closest, then the one nearest the viewer; otherwise the face the line
// meets nearest the viewer. Seams and collapsed edges are not picked.
// eInvalidInput for a null shape, a zero view direction, a negative
// aperture, or a line passing nothing.
OdResult pickSubentity(const TopoDS_Shape& shape, const OdGePoint3d& pickPoint, const OdGeVector3d& viewDirection,
                       double aperture, OdDbSubentId& subentity, double& depth);

}  // namespace zmod
