/*
 * Finds the box around a drawing without painting it. The drawing calls pass their points to add,
 * which applies the current transform and widens m_extents. The transform calls change m_transform
 * for the points that follow, so their order relative to the drawing calls matters. The box is
 * complete once the last drawing call has been made.
 */
#include "ExtentsSink.h"

#include <drawing/GiRasterImage.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zarn::host::plot {

void ExtentsSink::add(double x, double y) {
  const OdGePoint2d point = m_transform * OdGePoint2d(x, y);
  // Tested after the transform, so a coordinate that overflows there is dropped as well and cannot
  // stretch the box.
  if (std::isfinite(point.x) && std::isfinite(point.y))
    m_extents.addPoint(point);
}

void ExtentsSink::appendOffset(const OdGeVector2d* offset) {
  if (offset)
    m_transform = m_transform * OdGeMatrix2d::translation(*offset);
}

void ExtentsSink::appendTransform(const OdGeMatrix2d* m) {
  // Multiplied on the right, the new matrix acts on a point before those already gathered.
  if (m)
    m_transform = m_transform * *m;
}

void ExtentsSink::prependInverse(const OdGeMatrix2d* m) {
  // Multiplied on the left, the inverse acts last: if m was the outermost factor, the two cancel
  // and leave the rest.
  if (m)
    m_transform = m->inverse() * m_transform;
}

void ExtentsSink::polyline(int count, const OdGePoint3d* points) {
  for (int i = 0; points && i < count; ++i)
    add(points[i].x, points[i].y);
}

void ExtentsSink::polygon(int count, const OdGePoint3d* points, int) {
  polyline(count, points);
}

int ExtentsSink::text(const double* position, const OdGeVector3d* direction, const OdGeVector3d* up, OdInt32,
                      OdInt32, double height, const LOGFONTW*, const wchar_t*, int length, const double* advances) {
  if (!position || !direction || !up || length <= 0)
    return 0;
  double run = 0.0;
  // Without advances the run has no width, and only its height is measured.
  for (int i = 0; advances && i < length; ++i)
    run += advances[i];
  // The run's four corners: along its direction by its advances, up by its height.
  for (const double along : {0.0, run})
    for (const double across : {0.0, height})
      add(position[0] + direction->x * along + up->x * across, position[1] + direction->y * along + up->y * across);
  return 0;
}

int ExtentsSink::shell(int vertexCount, const OdGePoint3d* vertices, int faceListSize, const int* faceList,
                       const void*, const void*) {
  // Each face is a count followed by that many vertex indices, the count's sign being ignored: for
  // 3, 0, 1, 2 the loop reads three indices and goes on at entry 4. A zero count still moves on by
  // one entry.
  for (int i = 0; faceList && vertices && i < faceListSize;) {
    const long long count = std::llabs(static_cast<long long>(faceList[i]));
    for (long long k = 1; k <= count && i + k < faceListSize; ++k) {
      const int index = faceList[i + k];
      // Indices outside the vertex array are skipped, and the rest of the face still counts.
      if (index >= 0 && index < vertexCount)
        add(vertices[index].x, vertices[index].y);
    }
    i += static_cast<int>(std::min<long long>(count, faceListSize)) + 1;
  }
  return 0;
}

int ExtentsSink::rasterImage(const double* origin, const double* u, const double* v, OdGiRasterImage* image,
                             const OdGePoint2d* boundary, int boundaryCount, bool, double, double, double) {
  if (!origin || !u || !v || !image)
    return 0;
  const double width = static_cast<double>(image->pixelWidth()), height = static_cast<double>(image->pixelHeight());
  // A boundary point (x, y) counts pixels from the top left pixel's centre.
  auto addPixel = [&](double x, double y) {
    // Here u and v are the steps of one pixel, with v running up from the origin while y runs
    // down. In an image 10 pixels high, (0, 0) lies 0.5 along u and 9.5 along v.
    add(origin[0] + (x + 0.5) * u[0] + (height - y - 0.5) * v[0], origin[1] + (x + 0.5) * u[1] + (height - y - 0.5) * v[1]);
  };
  if (!boundary || boundaryCount <= 0) {
    for (const double along : {0.0, width})
      for (const double up : {0.0, height})
        add(origin[0] + along * u[0] + up * v[0], origin[1] + along * u[1] + up * v[1]);
  } else if (boundaryCount == 2) {
    // Two points are opposite corners of a rectangle. All four corners are measured, because u and
    // v may be turned in the drawing.
    for (const double x : {boundary[0].x, boundary[1].x})
      for (const double y : {boundary[0].y, boundary[1].y})
        addPixel(x, y);
  } else {
    for (int i = 0; i < boundaryCount; ++i)
      addPixel(boundary[i].x, boundary[i].y);
  }
  return 0;
}

int ExtentsSink::gouraudTriangles(int vertexCount, const OdGePoint3d* vertices, const OdUInt32*, int, const int*) {
  // The triangle list is not consulted, so a vertex that no triangle uses widens the box too.
  polyline(vertexCount, vertices);
  return 0;
}

}  // namespace zarn::host::plot
