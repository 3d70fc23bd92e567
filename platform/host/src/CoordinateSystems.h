#pragma once
// The matrices between the host's coordinate systems (host/Coordinates.h,
// host/Views.h), as pure functions of a UCS and a view.
#include <host/Views.h>

#include <drawing/GeMatrix3d.h>

namespace zarn::host {

// A user coordinate system: unit, perpendicular x and y axes.
struct UcsAxes {
    OdGePoint3d origin;
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;

    OdGeVector3d zAxis() const { return xAxis.crossProduct(yAxis); }
    bool isWorld() const;
};

// The UCS of a matrix's origin and x and y axes: x made unit, y made
// perpendicular to it. False when the two span no plane.
bool ucsFromMatrix(const OdGeMatrix3d& matrix, UcsAxes& ucs);

OdGeMatrix3d ucsToWorld(const UcsAxes& ucs);
OdGeMatrix3d worldToUcs(const UcsAxes& ucs);
// R(twist about z) * worldToPlane(direction) * T(-target).
OdGeMatrix3d worldToDisplay(const KvViewState& view);
OdGeMatrix3d displayToWorld(const KvViewState& view);
// Display coordinates to pixels of the drawing view.
OdGeMatrix3d displayToPixel(const KvViewState& view);
// The ECS of a normal by the arbitrary axis rule; the normal must not be zero.
OdGeMatrix3d ecsToWorld(const OdGeVector3d& normal);

// Whether the host can show the view: finite values, a non-zero
// direction and a positive height.
bool isUsableView(const KvViewState& view);

}  // namespace zarn::host
