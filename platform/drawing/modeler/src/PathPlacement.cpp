#include "PathPlacement.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <Standard_Failure.hxx>

namespace zmod {

bool touchesProfile(const Profile& profile, const gp_Pnt& point) {
  const TopoDS_Shape& shape = profile.faces.IsNull() ? profile.shape : profile.faces;
  if (shape.IsNull())
    return false;
  try {
    BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(point).Vertex(), shape);
    return distance.IsDone() && distance.Value() <= 1e-7 * (1.0 + profile.length);
  } catch (const Standard_Failure&) {
    return false;
  }
}

}  // namespace zmod
