#pragma once
// Points compared with a tolerance relative to their size, points compared
// in pixels of the drawing view, and world points in display coordinates.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeTol.h>

// The equal-point tolerance for points about `point`: the tolerance itself
// near the origin (its square above the point's squared distance from it),
// else that distance times the tolerance; equal vectors within 1e-10.
KITBASE_API OdGeTol guUtGetPointEqTol(const OdGePoint3d& point, double tolerance);
// p1 and p2 equal within guUtGetPointEqTol(p1, tolerance).
KITBASE_API bool kvUtIsPoint3dEq(double* p1, double* p2, double tolerance);

// Whether the points lie closer than `pixels` pixels of the drawing view
// (VIEWSIZE / SCREENSIZE y drawing units each): 2D points as given, 3D
// (WCS) points by their display x and y.
KITBASE_API bool kvedPixelIsClosed(const OdGePoint2d& a, const OdGePoint2d& b, int pixels);
KITBASE_API bool kvedPixelIsClosed(const OdGePoint3d& a, const OdGePoint3d& b, int pixels);

// The world point's x and y in display coordinates.
KITBASE_API void kvedWcs2Dcs(const OdGePoint3d& point, OdGePoint2d& result);
