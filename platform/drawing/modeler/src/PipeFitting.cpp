#include "PipeFitting.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include <algorithm>
#include <cmath>

namespace zmod {

void fitPipeClosely(BRepOffsetAPI_MakePipeShell& pipe, const TopoDS_Wire& spine) {
  Bnd_Box box;
  BRepBndLib::Add(spine, box, Standard_False);
  const double size = box.IsVoid() ? 0.0 : std::sqrt(box.SquareExtent());
  const double tolerance = std::max(1e-9, 1e-10 * size);
  pipe.SetTolerance(tolerance, tolerance, 1e-7);
}

}  // namespace zmod
