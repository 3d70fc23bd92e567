#include <drawing/DbSubDMesh.h>

#include "MeshBox.h"
#include "MeshCylinder.h"
#include "MeshFaceList.h"
#include "MeshWedge.h"

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbSubDMesh, OdDbEntity, "MESH")

namespace {

bool isPositiveLength(double length) {
  return std::isfinite(length) && length > 0.0;
}

}  // namespace

OdResult OdDbSubDMesh::setBox(double xLen, double yLen, double zLen, int divX, int divY, int divZ,
                              int subDLevel) {
  assertReadEnabled();
  if (!isPositiveLength(xLen) || !isPositiveLength(yLen) || !isPositiveLength(zLen) || divX < 1 ||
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
  if (!isPositiveLength(xRadius) || !isPositiveLength(yRadius) || !isPositiveLength(height) || axisDivisions < 3 ||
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
  if (!isPositiveLength(length) || !isPositiveLength(width) || !isPositiveLength(height) || lengthDivisions < 1 ||
      widthDivisions < 1 || heightDivisions < 1 || slopeDivisions < 1 || baseDivisions < 1 || subDLevel < 0)
    return eInvalidInput;
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  zmod::buildMeshWedge(length, width, height, lengthDivisions, widthDivisions, heightDivisions, slopeDivisions,
                       baseDivisions, vertices, faces);
  return setSubDMesh(vertices, faces, subDLevel);
}

OdResult OdDbSubDMesh::setSubDMesh(const OdGePoint3dArray& vertexArray, const OdInt32Array& faceArray,
                                   int subDLevel) {
  assertReadEnabled();
  const OdInt32 faceCount = zmod::countMeshFaces(faceArray, static_cast<OdInt32>(vertexArray.length()));
  if (faceCount < 0 || subDLevel < 0)
    return eInvalidInput;
  assertWriteEnabled();
  m_vertices = vertexArray;
  m_faces = faceArray;
  m_faceCount = faceCount;
  m_subDLevel = subDLevel;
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

OdResult OdDbSubDMesh::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  if (m_vertices.isEmpty())
    return eInvalidExtents;
  extents = OdGeExtents3d();
  extents.addPoints(m_vertices);
  return eOk;
}

OdResult OdDbSubDMesh::transformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  for (OdGePoint3d& vertex : m_vertices)
    vertex = xform * vertex;
  // A mirror turns every face inside out; reversing the corners turns it
  // back.
  if (xform.det() < 0.0)
    zmod::reverseMeshFaces(m_faces);
  return eOk;
}
