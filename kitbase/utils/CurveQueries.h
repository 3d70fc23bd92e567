#pragma once
// Questions about database curves: tangent-tangent-radius circles on two
// curves, the first derivative at a point, the candidate nearest along a
// curve, ends, length, display name, the last curve of a block, and a
// block reference exploded down to its plain entities.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbObjectId.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>
#include <drawing/OdResult.h>
#include <mfc/CString.h>

class OdDbCurve;
class OdDbEntity;
class OdGeCurve3d;
class OdGeRay3d;

namespace jwutads {

// The circle of the radius touching both curves (extended as
// kvDbCurve2kvGeCurveForTTR extends them) nearest the two picks: its
// centre, the touch points and the circle's direction at each. 5100;
// -5001 for a curve that cannot be converted or a touch not found once;
// -5003 when no such circle exists.
KITBASE_API int kvDbCurveTTR(const OdDbCurve* c1, const OdGePoint3d& pick1, const OdDbCurve* c2,
                             const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                             OdGePoint3d& tangent1, OdGeVector3d& direction1, OdGePoint3d& tangent2,
                             OdGeVector3d& direction2);
// The circle of the radius touching two rays that start at one point,
// inside the angle between them. 5100; -5001 for rays without a start,
// starts apart, parallel rays or VIEWSIZE not readable.
KITBASE_API int ray2RayTTR(const OdGeRay3d& r1, const OdGeRay3d& r2, const double& radius, OdGePoint3d& centre,
                           OdGePoint3d& tangent1, OdGePoint3d& tangent2);

// The curve's first derivative at a point on it; for polylines whose own
// answer fails, that of the segment under the point. eInvalidInput (3)
// when there is none.
KITBASE_API OdResult KvEdGetFirstDeriv(const OdDbCurve* curve, const OdGePoint3d& point, OdGeVector3d& derivative);

// The candidate nearest the reference by length along the curve (round the
// shorter side of a closed curve); the first of equals. 5100, or -5001 for
// no curve or no candidates.
KITBASE_API int findColsestPnt(const OdGeCurve3d* curve, const OdArray<OdGePoint3d>& candidates,
                               const OdGePoint3d& reference, OdGePoint3d& out);

// Length from start to end parameter; eInvalidInput for null.
KITBASE_API OdResult getCurveLength(const OdDbCurve* curve, double& length);
// Start and end point; an unbounded line gives its base point and the
// point 10 along it, a closed curve its middle point as end. True when
// the two points differ.
KITBASE_API bool getCurvePoints(const OdDbCurve* curve, OdGePoint3d& start, OdGePoint3d& end);
// The display name of the curve's kind.
KITBASE_API CString getAcdbCurveName(const OdDbCurve* curve);

// The end point and the derivative there of the first line, polyline or
// arc of the block (the current space when null). eNotThatKindOfClass
// for an id of no block, 3 when there is no such curve, else a failure's code.
KITBASE_API OdResult kvGetLastPointFromLastDBCurve(OdGePoint3d& end, OdGeVector3d& derivative, OdDbObjectId block);

// A block reference's entities, nested references exploded in turn, as new
// entities in no database that the caller owns; anything else adds nothing.
KITBASE_API void explodeBlockReferenceToSubEntsArray(const OdDbEntity* entity, OdArray<void*>& out);

}  // namespace jwutads
