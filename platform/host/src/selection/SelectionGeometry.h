#pragma once
// What selection asks of shapes on the screen: each entity is drawn as
// chains of display points (x and y of display coordinates; depth does not
// matter to what the user sees), and windows, polygons, fences and pick
// boxes are tested against them.
#include <drawing/GePoint2d.h>

#include <vector>

namespace zarn::host {

// One stroke of an entity's picture; `marker` is the graphics marker of the
// part it draws (a polyline's segment from 1, else 0).
struct OutlineChain {
    std::vector<OdGePoint2d> points;
    int marker = 0;
};

struct Outline {
    std::vector<OutlineChain> chains;

    bool empty() const { return chains.empty(); }
    void append(const Outline& other) { chains.insert(chains.end(), other.chains.begin(), other.chains.end()); }
};

struct ScreenRect {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;

    static ScreenRect fromCorners(const OdGePoint2d& a, const OdGePoint2d& b);
    // The square of `halfSize` each side of the centre.
    static ScreenRect around(const OdGePoint2d& centre, double halfSize);
    bool contains(const OdGePoint2d& point) const;
};

using ScreenPolygon = std::vector<OdGePoint2d>;

// Every point of the outline inside the rectangle (borders count); an
// empty outline is inside nothing.
bool isInside(const Outline& outline, const ScreenRect& rect);
// Inside, or touching it anywhere.
bool touches(const Outline& outline, const ScreenRect& rect);
// The marker of the first chain that passes through the rectangle; -1
// when none does.
int markerTouching(const Outline& outline, const ScreenRect& rect);

// The same against a closed polygon (its last point joins its first).
bool isInside(const Outline& outline, const ScreenPolygon& polygon);
bool touches(const Outline& outline, const ScreenPolygon& polygon);
// Whether the open chain of fence points crosses or touches the outline.
bool crossesFence(const Outline& outline, const ScreenPolygon& fence);

}  // namespace zarn::host
