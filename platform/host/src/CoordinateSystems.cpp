#include "CoordinateSystems.h"

#include <cmath>

namespace zarn::host {

bool UcsAxes::isWorld() const
{
    return origin.isEqualTo(OdGePoint3d::kOrigin) && xAxis.isEqualTo(OdGeVector3d::kXAxis)
        && yAxis.isEqualTo(OdGeVector3d::kYAxis);
}

bool ucsFromMatrix(const OdGeMatrix3d& matrix, UcsAxes& ucs)
{
    const OdGeVector3d xAxis = matrix.getCsXAxis();
    const OdGeVector3d yAxis = matrix.getCsYAxis();
    if (xAxis.isZeroLength() || yAxis.isZeroLength() || xAxis.isParallelTo(yAxis))
        return false;
    ucs.origin = matrix.getCsOrigin();
    ucs.xAxis = xAxis.normal();
    ucs.yAxis = xAxis.crossProduct(yAxis).crossProduct(xAxis).normal();
    return true;
}

OdGeMatrix3d ucsToWorld(const UcsAxes& ucs)
{
    return OdGeMatrix3d().setCoordSystem(ucs.origin, ucs.xAxis, ucs.yAxis, ucs.zAxis());
}

OdGeMatrix3d worldToUcs(const UcsAxes& ucs)
{
    return ucsToWorld(ucs).inverse();
}

OdGeMatrix3d worldToDisplay(const KvViewState& view)
{
    // Turning by the twist about z in the plane is the same as turning the
    // world about the view direction first: kitbase's display matrix,
    // worldToPlane(direction) * rotation(twist, direction), differs from
    // this one by the target only.
    return OdGeMatrix3d::rotation(view.twist, OdGeVector3d::kZAxis)
        * OdGeMatrix3d::worldToPlane(view.direction)
        * OdGeMatrix3d::translation(OdGePoint3d::kOrigin - view.target);
}

OdGeMatrix3d displayToWorld(const KvViewState& view)
{
    return worldToDisplay(view).inverse();
}

OdGeMatrix3d displayToPixel(const KvViewState& view)
{
    // Pixels run right and down from the top-left corner, so y and z turn
    // over (a half turn about x, no mirror); the view's centre is the
    // middle of the client area.
    const double pixelsPerUnit = kZarnScreenHeight / view.height;
    const OdGePoint3d centerPixel(kZarnScreenWidth / 2.0 - view.center.x * pixelsPerUnit,
                                  kZarnScreenHeight / 2.0 + view.center.y * pixelsPerUnit, 0.0);
    return OdGeMatrix3d().setCoordSystem(centerPixel, OdGeVector3d(pixelsPerUnit, 0.0, 0.0),
                                         OdGeVector3d(0.0, -pixelsPerUnit, 0.0),
                                         OdGeVector3d(0.0, 0.0, -pixelsPerUnit));
}

OdGeMatrix3d ecsToWorld(const OdGeVector3d& normal)
{
    return OdGeMatrix3d::planeToWorld(normal);
}

bool isUsableView(const KvViewState& view)
{
    const double values[] = {view.center.x, view.center.y, view.height, view.direction.x,
                             view.direction.y, view.direction.z, view.target.x, view.target.y,
                             view.target.z, view.twist};
    for (double value : values)
        if (!std::isfinite(value))
            return false;
    return view.height > 0.0 && !view.direction.isZeroLength();
}

}  // namespace zarn::host
