#pragma once
// Faces given by their corners sewn into one shape: a mesh's faceted solid
// or surface, and the faces a hidden-line projection takes a mesh as.
#include <drawing/GePoint3d.h>
#include <drawing/OdArray.h>

#include <TopoDS_Shape.hxx>

#include <functional>

namespace zmod {

// The faces of a count-prefixed list of vertex indexes, each flat one a
// planar face, sewn together; a null shape when a face cannot be made. A
// face that is not flat is made of triangles from its first corner, or,
// with curvedQuads and four corners, of the bilinear patch through them
// (its edges the four straight sides, as the mesh is drawn). Faces that
// fold onto a line or a point, or name no vertex, are left out.
TopoDS_Shape sewnMeshFaces(const OdGePoint3dArray& vertices, const OdInt32Array& faces, bool curvedQuads);

// The same faces as one shell whose faces share the edges their indexes
// share, built without sewing; vertices at one place count as one. A face
// that is not flat is made of triangles from its first corner, the sides
// they share marked smooth: as the mesh is drawn, its outline alone shows.
// For the hidden-line projection, which needs no closed solid. A null
// shape when stop answers true (asked now and then) or no face is made.
TopoDS_Shape meshFacetShell(const OdGePoint3dArray& vertices, const OdInt32Array& faces,
                            const std::function<bool()>& stop);

}  // namespace zmod
