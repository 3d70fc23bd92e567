#pragma once
// A lightweight polyline's chain as the drawing interface takes it: the
// vertices in the plane of the normal at the elevation, each with the
// bulge of the segment it starts (the tangent of a quarter of the arc's
// included angle, positive counter-clockwise) and its widths. Its
// linetype runs on through the vertices when plinegen is set; otherwise
// each segment begins the pattern again.
#include <drawing/GePoint2d.h>
#include <drawing/GeVector3d.h>

#include <vector>

struct OdGiPolyline {
  struct Vertex {
    OdGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
  };
  std::vector<Vertex> vertices;
  bool closed = false;
  bool plinegen = false;
  double elevation = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
};
