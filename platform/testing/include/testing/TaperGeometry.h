#pragma once
// What tapered extrusions are checked against: closed forms where they
// exist, and integrals worked out here, apart from the modeler.
#include <drawing/DbCurve.h>

#include <cmath>
#include <functional>

// Five-point Gauss-Legendre on each of the equal pieces.
inline double integrate(const std::function<double(double)>& f, double from, double to, int pieces = 400) {
  static const double nodes[] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                 0.9061798459386640};
  static const double weights[] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                   0.2369268850561891, 0.2369268850561891};
  const double width = (to - from) / pieces;
  double sum = 0.0;
  for (int piece = 0; piece < pieces; ++piece) {
    const double middle = from + (piece + 0.5) * width;
    for (int i = 0; i < 5; ++i)
      sum += weights[i] * f(middle + 0.5 * width * nodes[i]);
  }
  return sum * 0.5 * width;
}

// Steiner: a convex profile of the area and perimeter whose walls lean in
// by the slope k (the tangent of the draft) over the height, its moved
// edges staying smooth.
inline double steinerVolume(double area, double perimeter, double k, double height) {
  return area * height - perimeter * k * height * height / 2 + M_PI * k * k * height * height * height / 3;
}

// The frustum between parallel faces of areas a and b, h apart.
inline double frustumVolume(double a, double b, double h) {
  return h / 3.0 * (a + b + std::sqrt(a * b));
}

inline double ellipsePerimeter(double a, double b) {
  return integrate([&](double t) { return std::hypot(a * std::sin(t), b * std::cos(t)); }, 0, 2 * M_PI);
}

// The area a closed curve in a plane parallel to XY encloses, and its length.
inline void areaAndLength(const OdDbCurve& curve, double& area, double& length) {
  double start = 0.0, end = 0.0;
  curve.getStartParam(start);
  curve.getEndParam(end);
  area = std::fabs(integrate(
      [&](double t) {
        OdGePoint3d p;
        OdGeVector3d d;
        curve.getPointAtParam(t, p);
        curve.getFirstDeriv(t, d);
        return 0.5 * (p.x * d.y - p.y * d.x);
      },
      start, end));
  length = integrate(
      [&](double t) {
        OdGeVector3d d;
        curve.getFirstDeriv(t, d);
        return d.length();
      },
      start, end);
}

// The half of an ellipse above its major axis (semi-axes a and b) with its
// walls leaning in by the slope k over the height, the corners mitred: the
// integral over the height of the area inside the arc moved in by z k and
// above the axis moved up by z k.
inline double halfEllipseTaperVolume(double a, double b, double k, double height) {
  const auto sectionArea = [&](double d) {
    // The arc moved in along its normal.
    const auto moved = [&](double t, double& x, double& y, double& dx, double& dy) {
      const double nx = b * std::cos(t), ny = a * std::sin(t);
      const double dnx = -b * std::sin(t), dny = a * std::cos(t);
      const double length = std::hypot(nx, ny);
      const double dlength = (nx * dnx + ny * dny) / length;
      x = a * std::cos(t) - d * nx / length;
      y = b * std::sin(t) - d * ny / length;
      dx = -a * std::sin(t) - d * (dnx * length - nx * dlength) / (length * length);
      dy = b * std::cos(t) - d * (dny * length - ny * dlength) / (length * length);
    };
    // Where it meets the moved axis.
    double low = 0.0, high = M_PI / 2;
    for (int i = 0; i < 200; ++i) {
      const double middle = 0.5 * (low + high);
      double x, y, dx, dy;
      moved(middle, x, y, dx, dy);
      (y < d ? low : high) = middle;
    }
    const double t0 = 0.5 * (low + high), t1 = M_PI - t0;
    double area = integrate(
        [&](double t) {
          double x, y, dx, dy;
          moved(t, x, y, dx, dy);
          return 0.5 * (x * dy - y * dx);
        },
        t0, t1);
    double x0, y0, x1, y1, unused1, unused2;
    moved(t0, x0, y0, unused1, unused2);
    moved(t1, x1, y1, unused1, unused2);
    return area + 0.5 * (x1 * y0 - y1 * x0);
  };
  return integrate([&](double z) { return sectionArea(z * k); }, 0, height, 40);
}
