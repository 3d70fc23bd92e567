#pragma once
// Geometric tests on database curves and entities, and small polyline and
// block reference checks.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbObjectId.h>
#include <drawing/GePoint3d.h>
#include <drawing/OdResult.h>

class OdDb2dPolyline;
class OdDb3dPolyline;
class OdDbArc;
class OdDbCircle;
class OdDbCurve;
class OdDbEllipse;
class OdDbEntity;
class OdDbLine;
class OdDbPolyline;

namespace jwutads {

// The infinite lines through the two lines are one (default tolerance).
KITBASE_API bool isColinearTo(const OdDbLine* a, const OdDbLine* b);
// Both curves planar (or linear) and in one plane; with sameDirection the
// planes' normals must also point the same way.
KITBASE_API bool isCurveOnSamePanle(const OdDbCurve* a, const OdDbCurve* b, bool sameDirection);
// isCurveOnSamePanle of two curves; false for other entities.
KITBASE_API bool isOnSamePlane(const OdDbEntity* a, const OdDbEntity* b);
// The entity lies parallel to the XY plane of the current UCS.
KITBASE_API bool isObjParallelXOY(const OdDbEntity* entity);
// Inside the circle (an arc's full circle, an ellipse's full ellipse):
// non-zero; 0 outside or when the curve cannot be converted.
KITBASE_API int isPntInsideCircle(const OdDbCircle* circle, const OdGePoint3d& point);
KITBASE_API int isPntInsideArc(const OdDbArc* arc, const OdGePoint3d& point);
KITBASE_API int isPntInsideEllipse(const OdDbEllipse* ellipse, const OdGePoint3d& point);
// Any vertex with a start or end width other than 0.
KITBASE_API bool isPolylineHasWidth(const OdDb2dPolyline* poly);
// A closed polyline made open with its closing segment kept as an explicit
// last segment back to the first vertex. An open one is left as it is (0);
// eInvalidInput (3) for null, else the failing step's code.
KITBASE_API OdResult makePolyLineOpen(OdDb2dPolyline* poly);
KITBASE_API OdResult makePolyLineOpen(OdDb3dPolyline* poly);
KITBASE_API OdResult makePolyLineOpen(OdDbPolyline* poly);
// nonUniform: a block reference whose scale magnitudes differ (a mirrored
// reference of equal magnitudes counts as uniform). 5100; -5001 when the
// entity cannot be opened.
KITBASE_API int isNoSameScaleBlockRef(OdDbObjectId id, bool& nonUniform);

}  // namespace jwutads
