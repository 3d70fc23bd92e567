#pragma once
// Another modeler's data (the ACIS text other programs keep in drawing
// files of release 2000 to 2010, the binary records of 2013 and later)
// made into a shape of ours, where every
// face lies on a plane and every edge is straight: boxes, wedges, pyramids,
// extruded polygons and the meshes other writers turn into solids. Data of
// other surfaces or curves, or that does not give a closed set of faces, is
// not read: the caller keeps it as it came.
#include <drawing/DbFiler.h>

#include <TopoDS_Shape.hxx>

#include <string>

namespace zmod {

// False when the text is none this reads; shape is then left as it was.
// May throw the kernel's failures: call it within a guard.
bool shapeFromAcisText(const std::string& text, TopoDS_Shape& shape);
bool shapeFromAcisBinary(const OdBinaryData& bytes, TopoDS_Shape& shape);

}  // namespace zmod
