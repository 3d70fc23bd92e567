#pragma once
// The cut of a shape along a jogged section line: every segment stands as
// a wall along the vertical direction (the first and the last reaching
// past the shape), and what lies on the viewing side of the walls is
// behind them.
#include "Body.h"

#include <drawing/GePoint3dArray.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdResult.h>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <vector>

namespace zmod {

struct JoggedCut {
  // The faces the walls cut out of the shape, each with its wall's normal
  // (pointing behind) and a point of its wall.
  std::vector<TopoDS_Face> faces;
  std::vector<OdGeVector3d> normals;
  std::vector<OdGePoint3d> origins;
  Body behind, inFront;  // null where nothing lies
};

// `viewing` is the first segment's viewing direction. eNotApplicable for a
// line that turns back against its first segment (the walls would fold).
OdResult cutAlongJogs(const TopoDS_Shape& shape, const OdGePoint3dArray& line, const OdGeVector3d& vertical,
                      const OdGeVector3d& viewing, JoggedCut& cut);

}  // namespace zmod
