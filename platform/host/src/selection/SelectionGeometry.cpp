/*
 * Tests outlines, made of chains of screen points, against rectangles, polygons and fences.
 * Rectangle tests clip segments directly, while polygon and fence tests combine an even-odd point
 * test with pairwise segment intersection in meetsEdges. Comparisons are exact, with no tolerance,
 * and the public functions check the number of polygon or fence points before the helpers index
 * them.
 */
#include "SelectionGeometry.h"

#include <algorithm>
#include <cmath>

namespace zarn::host {

namespace {

// Twice the signed area of the triangle: positive when b lies to the left of the ray from origin
// to a, with y pointing up. Origin (0,0), a (1,0) and b (0,1) give 1; swapping a and b gives -1.
double cross(const OdGePoint2d& origin, const OdGePoint2d& a, const OdGePoint2d& b)
{
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

// Checks only the bounding box of ab, so p must already be known to lie on the line through a and
// b.
bool onSegment(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

int sign(double value)
{
    return (value > 0.0) - (value < 0.0);
}

// Whether segments ab and cd share a point.
bool segmentsMeet(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d)
{
    const int d1 = sign(cross(c, d, a));
    const int d2 = sign(cross(c, d, b));
    const int d3 = sign(cross(a, b, c));
    const int d4 = sign(cross(a, b, d));
    // Strictly opposite signs on both pairs mean a crossing in the interior of both segments.
    // Shared ends, T-junctions and overlapping collinear segments give a zero sign and are left to
    // the checks below.
    if (d1 * d2 < 0 && d3 * d4 < 0)
        return true;
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

// Whether segment ab passes through the rectangle (clipping by its slabs).
bool segmentTouches(const OdGePoint2d& a, const OdGePoint2d& b, const ScreenRect& rect)
{
    // Enter and leave bound the part of the segment, as fractions from a to b, that lies inside
    // the slabs seen so far. From (0,0) to (10,5) against x 4..6 and y 0..1, x gives 0.4..0.6 and
    // y gives 0..0.2, so enter 0.4 exceeds leave 0.2 and the segment misses.
    double enter = 0.0;
    double leave = 1.0;
    const double delta[2] = {b.x - a.x, b.y - a.y};
    const double start[2] = {a.x, a.y};
    const double low[2] = {rect.minX, rect.minY};
    const double high[2] = {rect.maxX, rect.maxY};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment parallel to this slab would divide by zero; it is either within the slab for
        // its whole length or misses the rectangle.
        if (delta[axis] == 0.0) {
            if (start[axis] < low[axis] || start[axis] > high[axis])
                return false;
            continue;
        }
        double t1 = (low[axis] - start[axis]) / delta[axis];
        double t2 = (high[axis] - start[axis]) / delta[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave)
            return false;
    }
    return true;
}

bool chainTouches(const OutlineChain& chain, const ScreenRect& rect)
{
    // A lone point forms no segment, so the loop below would never see it.
    if (chain.points.size() == 1)
        return rect.contains(chain.points.front());
    for (size_t i = 1; i < chain.points.size(); ++i)
        if (segmentTouches(chain.points[i - 1], chain.points[i], rect))
            return true;
    return false;
}

bool insidePolygon(const OdGePoint2d& point, const ScreenPolygon& polygon)
{
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const OdGePoint2d& a = polygon[i];
        const OdGePoint2d& b = polygon[j];
        // Casts a ray towards greater x and flips on each edge it crosses. The one-sided
        // comparison counts a vertex shared by two edges consistently and skips horizontal edges,
        // so b.y - a.y is never zero here.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Whether any segment of the outline meets any edge of the open or closed
// chain of points.
bool meetsEdges(const Outline& outline, const ScreenPolygon& edges, bool closed)
{
    // An empty open chain would wrap this subtraction around; crossesFence asks for two points
    // first.
    const size_t edgeCount = closed ? edges.size() : edges.size() - 1;
    for (const OutlineChain& chain : outline.chains) {
        for (size_t e = 0; e < edgeCount; ++e) {
            const OdGePoint2d& c = edges[e];
            const OdGePoint2d& d = edges[(e + 1) % edges.size()];
            // The point is passed as a segment of no length, which meets the edge only where it
            // lies on it.
            if (chain.points.size() == 1 && segmentsMeet(c, d, chain.points[0], chain.points[0]))
                return true;
            for (size_t i = 1; i < chain.points.size(); ++i)
                if (segmentsMeet(chain.points[i - 1], chain.points[i], c, d))
                    return true;
        }
    }
    return false;
}

template <class Test>
bool everyPoint(const Outline& outline, Test&& test)
{
    if (outline.empty())
        return false;
    for (const OutlineChain& chain : outline.chains)
        for (const OdGePoint2d& point : chain.points)
            if (!test(point))
                return false;
    return true;
}

template <class Test>
bool anyPoint(const Outline& outline, Test&& test)
{
    for (const OutlineChain& chain : outline.chains)
        for (const OdGePoint2d& point : chain.points)
            if (test(point))
                return true;
    return false;
}

}  // namespace

ScreenRect ScreenRect::fromCorners(const OdGePoint2d& a, const OdGePoint2d& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

ScreenRect ScreenRect::around(const OdGePoint2d& centre, double halfSize)
{
    return {centre.x - halfSize, centre.y - halfSize, centre.x + halfSize, centre.y + halfSize};
}

bool ScreenRect::contains(const OdGePoint2d& point) const
{
    return minX <= point.x && point.x <= maxX && minY <= point.y && point.y <= maxY;
}

bool isInside(const Outline& outline, const ScreenRect& rect)
{
    return everyPoint(outline, [&rect](const OdGePoint2d& point) { return rect.contains(point); });
}

bool touches(const Outline& outline, const ScreenRect& rect)
{
    // Relies on chain markers being zero or more, since -1 stands for no hit.
    return markerTouching(outline, rect) >= 0;
}

int markerTouching(const Outline& outline, const ScreenRect& rect)
{
    for (const OutlineChain& chain : outline.chains)
        if (chainTouches(chain, rect))
            return chain.marker;
    return -1;
}

bool isInside(const Outline& outline, const ScreenPolygon& polygon)
{
    if (polygon.size() < 3)
        return false;
    // Points alone are not enough: in a concave polygon a segment can have both ends inside and
    // still cut across a notch. Touching an edge also disqualifies the outline, unlike the
    // rectangle test, where borders count.
    return everyPoint(outline, [&polygon](const OdGePoint2d& point) { return insidePolygon(point, polygon); }) &&
           !meetsEdges(outline, polygon, true);
}

bool touches(const Outline& outline, const ScreenPolygon& polygon)
{
    if (polygon.size() < 3)
        return false;
    // The point test catches outlines lying wholly inside, the edge test those that pass through
    // with no point inside. An outline that surrounds the polygon without meeting it does not
    // touch.
    return anyPoint(outline, [&polygon](const OdGePoint2d& point) { return insidePolygon(point, polygon); }) ||
           meetsEdges(outline, polygon, true);
}

bool crossesFence(const Outline& outline, const ScreenPolygon& fence)
{
    return fence.size() >= 2 && meetsEdges(outline, fence, false);
}

}  // namespace zarn::host
