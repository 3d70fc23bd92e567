#pragma once
// The polyface mesh (filed as POLYLINE, VERTEX ... SEQEND): its vertices
// in world coordinates, then its faces, each a face record naming up to
// four of those vertices by their 1-based numbers (negative for an edge
// that is not shown).
#include <drawing/DbVertexMesh.h>

#include <vector>

class OdDbPolyFaceMeshVertex : public OdDbVertex {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPolyFaceMeshVertex);

  OdDbPolyFaceMeshVertex() = default;
  explicit OdDbPolyFaceMeshVertex(const OdGePoint3d& position) : m_position(position) {}

  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  friend class OdDbVertexMesh;
  OdGePoint3d m_position;
};
typedef OdSmartPtr<OdDbPolyFaceMeshVertex> OdDbPolyFaceMeshVertexPtr;

class OdDbFaceRecord : public OdDbVertex {
 public:
  ODRX_DECLARE_MEMBERS(OdDbFaceRecord);

  // The vertex number of corner 0 to 3 (0 for none); eInvalidIndex
  // for another corner.
  OdResult getVertexAt(OdUInt16 corner, OdInt16& vertexIndex) const;
  OdResult setVertexAt(OdUInt16 corner, OdInt16 vertexIndex);
  // The edge from corner i is shown unless its number is negative.
  OdResult isEdgeVisibleAt(OdUInt16 corner, bool& visible) const;
  OdResult makeEdgeVisibleAt(OdUInt16 corner);
  OdResult makeEdgeInvisibleAt(OdUInt16 corner);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  OdInt16 m_corners[4] = {0, 0, 0, 0};
};
typedef OdSmartPtr<OdDbFaceRecord> OdDbFaceRecordPtr;

class OdDbPolyFaceMesh : public OdDbVertexMesh {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPolyFaceMesh);

  OdDbPolyFaceMesh() = default;

  // Vertices go before the face records that name them.
  OdResult appendVertex(OdDbObjectId& vertexId, OdDbPolyFaceMeshVertex* vertex);
  OdDbObjectId appendVertex(OdDbPolyFaceMeshVertex* vertex);
  OdResult appendFaceRecord(OdDbObjectId& faceId, OdDbFaceRecord* face);
  OdDbObjectId appendFaceRecord(OdDbFaceRecord* face);

  OdInt16 numVertices() const;
  OdInt16 numFaces() const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
 protected:
  // Its faces as a shell (drawing/GiWorldDraw.h).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

};
typedef OdSmartPtr<OdDbPolyFaceMesh> OdDbPolyFaceMeshPtr;

// A corner of a polyface mesh's face: the vertex it names, numbered from 0
// in the mesh's vertex list, and whether the edge from it is shown.
struct OdDbPolyFaceCorner {
  OdInt32 vertex = 0;
  bool edgeShown = true;
};

// The mesh's vertex positions, and its faces of three or four corners, as
// every drawing of the mesh takes them: a corner that names no vertex read
// before its record is left out, and so is a face left with fewer than three.
void oddbPolyFaceMeshFaces(const OdDbPolyFaceMesh& mesh, std::vector<OdGePoint3d>& vertices,
                           std::vector<std::vector<OdDbPolyFaceCorner>>& faces);
