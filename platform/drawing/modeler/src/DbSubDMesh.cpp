#include <drawing/DbSubDMesh.h>

#include "MeshBox.h"
#include "MeshCylinder.h"
#include "MeshFaceList.h"
#include "MeshPyramid.h"
#include "MeshSphere.h"
#include "MeshSubdivision.h"
#include "MeshTorus.h"
#include "MeshWedge.h"

#include <drawing/GeExtents3d.h>

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbSubDMesh, OdDbEntity, "MESH")

struct OdDbSubDMesh::Subdivision {
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  OdGeExtents3d extents;
};

namespace {

bool isPositiveEdgeLength(double length) {
  return std::isfinite(length) && length > 0.0;
}

bool isFinitePoint(const OdGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

bool isWithin(int divisions, int lowest, int highest) {
  return divisions >= lowest && divisions <= highest;
}

}  // namespace

OdResult OdDbSubDMesh::setBox(double xLen, double yLen, double zLen, int divX, int divY, int divZ,
                              int subDLevel) {
  assertReadEnabled();
  if (!isPositiveEdgeLength(xLen) || !isPositiveEdgeLength(yLen) || !isPositiveEdgeLength(zLen) || divX < 1 ||
      divY < 1 || divZ < 1 || subDLevel < 0)
    return eInvalidInput;
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  zmod::buildMeshBox(xLen, yLen, zLen, divX, divY, divZ, vertices, faces);
  return setSubDMesh(vertices, faces, subDLevel);
}

OdResult OdDbSubDMesh::setCylinder(double xRadius, double yRadius, double height, int axisDivisions,
                                   int heightDivisions, int baseDivisions, int subDLevel) {
  return setCone(xRadius, yRadius, height, axisDivisions, heightDivisions, baseDivisions, 1.0, subDLevel);
}

OdResult OdDbSubDMesh::setCone(double xRadius, double yRadius, double height, int axisDivisions,
                               int heightDivisions, int baseDivisions, double radiusRatio, int subDLevel) {
  assertReadEnabled();
  if (!isPositiveEdgeLength(xRadius) || !isPositiveEdgeLength(yRadius) || !isPositiveEdgeLength(height) || axisDivisions < 3 ||
      heightDivisions < 1 || baseDivisions < 1 || !std::isfinite(radiusRatio) || radiusRatio < 0.0 || subDLevel < 0)
    return eInvalidInput;
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  zmod::buildMeshFrustum(xRadius, yRadius, height, axisDivisions, heightDivisions, baseDivisions, radiusRatio,
                         vertices, faces);
  return setSubDMesh(vertices, faces, subDLevel);
}

OdResult OdDbSubDMesh::setWedge(double length, double width, double height, int lengthDivisions,
                                int widthDivisions, int heightDivisions, int slopeDivisions, int baseDivisions,
                                int subDLevel) {
  assertReadEnabled();
  if (!isPositiveEdgeLength(length) || !isPositiveEdgeLength(width) || !isPositiveEdgeLength(height) ||
      !isWithin(lengthDivisions, 1, 64) || !isWithin(widthDivisions, 1, 64) || !isWithin(heightDivisions, 1, 64) ||
      !isWithin(slopeDivisions, 1, 64) || !isWithin(baseDivisions, 1, 64) || subDLevel < 0)
    return eInvalidInput;
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  zmod::buildMeshWedge(length, width, height, lengthDivisions, widthDivisions, heightDivisions, slopeDivisions,
                       baseDivisions, vertices, faces);
  return setSubDMesh(vertices, faces, subDLevel);
}

OdResult OdDbSubDMesh::setSphere(double radius, int axisDivisions, int heightDivisions, int subDLevel) {
  assertReadEnabled();
  if (!isPositiveEdgeLength(radius) || !isWithin(axisDivisions, 3, 512) || !isWithin(heightDivisions, 2, 1024) ||
      subDLevel < 0)
    return eInvalidInput;
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  zmod::buildMeshSphere(radius, axisDivisions, heightDivisions, vertices, faces);
  return setSubDMesh(vertices, faces, subDLevel);
}

OdResult OdDbSubDMesh::setTorus(double majorRadius, int sectionDivisions, int pathDivisions, double radiusRatio,
                                double sectionTurn, int subDLevel) {
  assertReadEnabled();
  if (!isPositiveEdgeLength(majorRadius) || !isWithin(sectionDivisions, 3, 512) || !isWithin(pathDivisions, 3, 512) ||
      !isPositiveEdgeLength(radiusRatio) || !isPositiveEdgeLength(majorRadius * radiusRatio) || !std::isfinite(sectionTurn) ||
      subDLevel < 0)
    return eInvalidInput;
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  zmod::buildMeshTorus(majorRadius, sectionDivisions, pathDivisions, radiusRatio, sectionTurn, vertices, faces);
  return setSubDMesh(vertices, faces, subDLevel);
}

OdResult OdDbSubDMesh::setPyramid(double radius, double height, int lengthDivisions, int heightDivisions,
                                  int baseDivisions, int sides, double topRatio, int subDLevel) {
  assertReadEnabled();
  if (!isPositiveEdgeLength(radius) || !isPositiveEdgeLength(height) || !isWithin(lengthDivisions, 1, 256) ||
      !isWithin(heightDivisions, 1, 256) || !isWithin(baseDivisions, 1, 256) || !isWithin(sides, 3, 32) ||
      !std::isfinite(topRatio) || topRatio < 0.0 || (topRatio > 0.0 && !isPositiveEdgeLength(radius * topRatio)) ||
      subDLevel < 0)
    return eInvalidInput;
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  zmod::buildMeshPyramid(radius, height, lengthDivisions, heightDivisions, baseDivisions, sides, topRatio, vertices,
                         faces);
  return setSubDMesh(vertices, faces, subDLevel);
}

OdResult OdDbSubDMesh::setSubDMesh(const OdGePoint3dArray& vertexArray, const OdInt32Array& faceArray,
                                   int subDLevel) {
  assertReadEnabled();
  const OdInt32 faceCount = zmod::countMeshFaces(faceArray, static_cast<OdInt32>(vertexArray.length()));
  if (faceCount < 0 || subDLevel < 0)
    return eInvalidInput;
  // Sizes near the largest number can make vertices past it.
  for (const OdGePoint3d& vertex : vertexArray)
    if (!isFinitePoint(vertex))
      return eInvalidInput;
  assertWriteEnabled();
  m_vertices = vertexArray;
  m_faces = faceArray;
  m_faceCount = faceCount;
  m_subDLevel = subDLevel;
  m_edges.clear();
  m_creases.clear();
  m_overrides.clear();
  dropSubdivision();
  return eOk;
}

OdResult OdDbSubDMesh::numOfVertices(OdInt32& count) const {
  assertReadEnabled();
  count = static_cast<OdInt32>(m_vertices.length());
  return eOk;
}

OdResult OdDbSubDMesh::numOfFaces(OdInt32& count) const {
  assertReadEnabled();
  count = m_faceCount;
  return eOk;
}

OdInt32 OdDbSubDMesh::subDLevel() const {
  assertReadEnabled();
  return m_subDLevel;
}

OdResult OdDbSubDMesh::getVertices(OdGePoint3dArray& vertexArray) const {
  assertReadEnabled();
  vertexArray = m_vertices;
  return eOk;
}

OdResult OdDbSubDMesh::getFaceArray(OdInt32Array& faceArray) const {
  assertReadEnabled();
  faceArray = m_faces;
  return eOk;
}

const OdDbSubDMesh::Subdivision& OdDbSubDMesh::subdivision() const {
  if (!m_subdivision) {
    auto made = std::make_shared<Subdivision>();
    zmod::subdivideMesh(m_vertices, m_faces, m_subDLevel, made->vertices, made->faces);
    made->extents.addPoints(made->vertices);
    m_subdivision = std::move(made);
  }
  return *m_subdivision;
}

OdResult OdDbSubDMesh::getSubDividedVertices(OdGePoint3dArray& vertexArray) const {
  assertReadEnabled();
  vertexArray = m_subDLevel == 0 ? m_vertices : subdivision().vertices;
  return eOk;
}

OdResult OdDbSubDMesh::getSubDividedFaceArray(OdInt32Array& faceArray) const {
  assertReadEnabled();
  faceArray = m_subDLevel == 0 ? m_faces : subdivision().faces;
  return eOk;
}

OdResult OdDbSubDMesh::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  if (m_vertices.isEmpty())
    return eInvalidExtents;
  extents = OdGeExtents3d();
  if (m_subDLevel == 0) {
    extents.addPoints(m_vertices);
    return eOk;
  }
  extents = subdivision().extents;
  return eOk;
}

OdResult OdDbSubDMesh::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  // A transform that carries a vertex past the range of numbers leaves the
  // mesh as it was.
  OdGePoint3dArray moved = m_vertices;
  for (OdGePoint3d& vertex : moved) {
    vertex = xform * vertex;
    if (!isFinitePoint(vertex))
      return eInvalidInput;
  }
  m_vertices = moved;
  // A mirror turns every face inside out; reversing the corners turns it
  // back.
  if (xform.det() < 0.0)
    zmod::reverseMeshFaces(m_faces);
  dropSubdivision();
  return eOk;
}
