#pragma once
// The graphics markers of a solid's faces and edges, the faces meeting at
// an edge and the edges bounding a face, as the edge commands pick them.
// Faces and edges are numbered as Subentities.h numbers them.
#include <drawing/DbEntity.h>
#include <drawing/DbSubentId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/OdResult.h>

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <vector>

namespace zmod {

inline OdGsMarker faceMarker(OdGsMarker faceIndex) { return 4 * faceIndex + 1; }
inline OdGsMarker edgeMarker(OdGsMarker edgeIndex) { return 4 * edgeIndex + 2; }

// The paths of the type at the marker (see OdDb3dSolid): the face or edge
// itself, the faces at an edge (the one facing the viewer of the
// world-to-display matrix best first), the edges of a face; a new array
// for the caller to delete[]. eInvalidInput for a marker of none or
// another type.
OdResult solidPathsAtMarker(const TopoDS_Shape& shape, const OdDbObjectId& owner, OdDb::SubentType type,
                            OdGsMarker marker, const OdGeMatrix3d& viewXform, int& numPaths,
                            OdDbFullSubentPath*& paths);

// The markers that draw the subentity: a face's own, then its edges'.
OdResult solidMarkersAtPath(const TopoDS_Shape& shape, const OdDbSubentId& id, OdArray<OdGsMarker>& markers);

// The face or edge `index` names (from 1); a null shape for none.
TopoDS_Face solidFaceAt(const TopoDS_Shape& shape, OdGsMarker index);
TopoDS_Edge solidEdgeAt(const TopoDS_Shape& shape, OdGsMarker index);

// The solid's faces broken up as OdDb3dSolid::explode tells; `checked`
// when the kernel's check passed the shape (faceCopy).
OdResult explodeSolidFaces(const TopoDS_Shape& shape, const OdDbEntity& owner, OdRxObjectPtrArray& pieces,
                           bool checked);

}  // namespace zmod
