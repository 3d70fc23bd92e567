#pragma once
// Points that DXF keeps in an entity's object coordinate system.
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

namespace oddb::dxf {

// The world point of a point in the ECS of normal. Of the points next to
// the product, the one that the writer's conversion (worldToEcs) takes
// back to exactly ecsPoint: a drawing read and written again keeps its text.
// The product rounded to 15 significant digits comes first, so that a round
// world point comes back as it was.
OdGePoint3d ecsPointToWorld(const OdGeVector3d& normal, const OdGePoint3d& ecsPoint);

}  // namespace oddb::dxf
