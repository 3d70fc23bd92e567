#pragma once
// Posting what SOLID and TRACE make: a 2D solid or trace from corners the
// user gave in the UCS.
#include <drawing/DbFilledQuad.h>
#include <drawing/DbObjectId.h>

namespace zarn::host {

// Sets the corners (UCS points in fill order, each taken at the first
// one's elevation, since the shape is flat in the UCS's XY plane), the
// UCS's normal and THICKNESS, and posts the entity to the current space;
// the null id when it could not be posted.
OdDbObjectId postFilledQuad(OdDbFilledQuad& quad, const OdGePoint3d (&ucsCorners)[4]);

}  // namespace zarn::host
