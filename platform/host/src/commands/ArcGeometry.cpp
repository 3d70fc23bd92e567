#include "ArcGeometry.h"

#include <algorithm>
#include <cmath>

namespace zarn::host {

bool circleThrough(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGePoint3d& center,
                   double& radius)
{
    const double bx = b.x - a.x;
    const double by = b.y - a.y;
    const double cx = c.x - a.x;
    const double cy = c.y - a.y;
    const double d = 2.0 * (bx * cy - by * cx);
    const double scale = std::max({std::fabs(bx), std::fabs(by), std::fabs(cx), std::fabs(cy)});
    if (std::fabs(d) <= 1e-12 * scale * scale)
        return false;
    const double b2 = bx * bx + by * by;
    const double c2 = cx * cx + cy * cy;
    const double ux = (cy * b2 - by * c2) / d;
    const double uy = (bx * c2 - cx * b2) / d;
    center.set(a.x + ux, a.y + uy, a.z);
    radius = std::sqrt(ux * ux + uy * uy);
    return true;
}

bool turnsLeft(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0.0;
}

}  // namespace zarn::host
