#include "MeshSphere.h"

#include <drawing/GeAngle.h>

#include <cmath>
#include <initializer_list>

namespace zmod {

namespace {

void appendSphereFace(OdInt32Array& faces, std::initializer_list<OdInt32> corners) {
  faces.append(static_cast<OdInt32>(corners.size()));
  for (OdInt32 corner : corners)
    faces.append(corner);
}

}  // namespace

void buildMeshSphere(double radius, int axisDivisions, int heightDivisions, OdGePoint3dArray& vertices,
                     OdInt32Array& faces) {
  vertices.clear();
  faces.clear();
  const OdInt32 south = 0;
  vertices.append(OdGePoint3d(0.0, 0.0, -radius));
  // Ring k (1 .. heightDivisions - 1) from the south pole up.
  for (int k = 1; k < heightDivisions; ++k) {
    const double polar = kPi * k / heightDivisions;
    const double z = -radius * std::cos(polar);
    const double across = radius * std::sin(polar);
    for (int j = 0; j < axisDivisions; ++j) {
      const double angle = kTwoPi * j / axisDivisions;
      vertices.append(OdGePoint3d(across * std::cos(angle), across * std::sin(angle), z));
    }
  }
  const OdInt32 north = static_cast<OdInt32>(vertices.length());
  vertices.append(OdGePoint3d(0.0, 0.0, radius));

  auto at = [axisDivisions](int ring, int j) {
    return static_cast<OdInt32>(1 + (ring - 1) * axisDivisions + j % axisDivisions);
  };
  const int top = heightDivisions - 1;
  for (int j = 0; j < axisDivisions; ++j)
    appendSphereFace(faces, {south, at(1, j + 1), at(1, j)});
  for (int k = 1; k < top; ++k)
    for (int j = 0; j < axisDivisions; ++j)
      appendSphereFace(faces, {at(k, j), at(k, j + 1), at(k + 1, j + 1), at(k + 1, j)});
  for (int j = 0; j < axisDivisions; ++j)
    appendSphereFace(faces, {at(top, j), at(top, j + 1), north});
}

}  // namespace zmod
