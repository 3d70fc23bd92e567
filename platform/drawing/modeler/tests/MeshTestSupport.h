#pragma once
// What the mesh tests read of a mesh: its faces and the volume they close.
#include <gtest/gtest.h>
#include <drawing/DbSubDMesh.h>

#include <vector>

// The faces of a count-prefixed list, each as its vertex indexes.
inline std::vector<std::vector<OdInt32>> facesOf(const OdDbSubDMesh& mesh) {
  OdInt32Array list;
  EXPECT_EQ(mesh.getFaceArray(list), eOk);
  std::vector<std::vector<OdInt32>> faces;
  for (unsigned int at = 0; at < list.length(); at += static_cast<unsigned int>(list[at]) + 1)
    faces.emplace_back(list.begin() + at + 1, list.begin() + at + 1 + list[at]);
  return faces;
}

// The volume the faces enclose (by the divergence theorem); positive when
// they face outward.
inline double enclosedVolume(const OdDbSubDMesh& mesh) {
  OdGePoint3dArray points;
  EXPECT_EQ(mesh.getVertices(points), eOk);
  double volume = 0.0;
  for (const auto& face : facesOf(mesh)) {
    for (size_t i = 1; i + 1 < face.size(); ++i) {
      const OdGeVector3d a = points[face[0]].asVector();
      const OdGeVector3d b = points[face[i]].asVector();
      const OdGeVector3d c = points[face[i + 1]].asVector();
      volume += a.dotProduct(b.crossProduct(c)) / 6.0;
    }
  }
  return volume;
}

// The extents of the mesh's own vertices (its cage); the mesh itself is
// measured at its smoothing level, inside them.
inline OdGeExtents3d cageExtents(const OdDbSubDMesh& mesh) {
  OdGePoint3dArray points;
  EXPECT_EQ(mesh.getVertices(points), eOk);
  OdGeExtents3d extents;
  extents.addPoints(points);
  return extents;
}
