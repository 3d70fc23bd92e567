#pragma once
// Another modeler's data (the ACIS text other programs keep in drawing
// files of release 2000 to 2010, the binary records of 2013 and later)
// made into a shape of ours, where its faces lie on planes, cones
// (cylinders among them), spheres and tori, and its edges are straight
// lines or ellipses (circles among them): boxes, wedges, cylinders, cones,
// spheres, tori, rounded and drilled parts, the meshes other writers turn
// into solids; faces on exact splines bounded by exact spline curves too
// (AcisSplines.h: fillets, lofts). The shape is built straight from the
// records' topology (AcisTopology.h); faces whose loops that cannot join
// are built on their surfaces and sewn. Data of other surfaces or curves
// (procedural ones whose spline only approximates them), or that does not
// give what was asked, is not read: the caller keeps it as it came.
#include <drawing/DbFiler.h>

#include <TopoDS_Shape.hxx>

#include <string>

namespace zmod {

// What is asked of the data: closed solids of positive volume, or the
// open sheets of faces a region or surface holds.
enum class AcisShapes { kSolids, kSheets };

// What the reader checked of the shape it gave: whether every solid and
// sheet passed its checks (the records' topology's, or the kernel's), and
// the signed volume it found: a holder need not check them again.
struct AcisCheck {
  bool done = false;
  double volume = 0.0;
};

// False when the text is none this reads; shape is then left as it was.
// May throw the kernel's failures: call it within a guard.
bool shapeFromAcisText(const std::string& text, TopoDS_Shape& shape, AcisShapes kind = AcisShapes::kSolids,
                       AcisCheck* check = nullptr);
bool shapeFromAcisBinary(const OdBinaryData& bytes, TopoDS_Shape& shape, AcisShapes kind = AcisShapes::kSolids,
                         AcisCheck* check = nullptr);

}  // namespace zmod
