#pragma once
// The polygon mesh (filed as POLYLINE, VERTEX ... SEQEND): M rows of N
// vertices in world coordinates, open or closed in either direction, and
// the surface a smoothed one is fitted with (the vertices it fits are
// control vertices, those it adds fit vertices).
#include <drawing/DbVertexMesh.h>

#include <vector>

namespace OdDb {

enum PolyMeshType {
  kSimpleMesh = 0,
  kQuadSurfaceMesh = 5,
  kCubicSurfaceMesh = 6,
  kBezierSurfaceMesh = 8,
};

}  // namespace OdDb

class OdDbPolygonMeshVertex : public OdDbVertex {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPolygonMeshVertex);

  OdDbPolygonMeshVertex() = default;
  explicit OdDbPolygonMeshVertex(const OdGePoint3d& position) : m_position(position) {}

  OdDb::Vertex3dType vertexType() const;
  void setVertexType(OdDb::Vertex3dType type);
  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  friend class OdDbVertexMesh;
  OdDb::Vertex3dType m_type = OdDb::k3dSimpleVertex;
  OdGePoint3d m_position;
};
typedef OdSmartPtr<OdDbPolygonMeshVertex> OdDbPolygonMeshVertexPtr;

class OdDbPolygonMesh : public OdDbVertexMesh {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPolygonMesh);

  OdDbPolygonMesh() = default;

  OdResult appendVertex(OdDbObjectId& vertexId, OdDbPolygonMeshVertex* vertex);
  OdDbObjectId appendVertex(OdDbPolygonMeshVertex* vertex);

  OdDb::PolyMeshType polyMeshType() const;
  void setPolyMeshType(OdDb::PolyMeshType type);
  // The numbers of rows (M) and columns (N) of vertices, at least 2 each
  // (eInvalidInput otherwise), and of a smoothed surface's.
  OdInt16 mSize() const;
  OdResult setMSize(OdInt16 size);
  OdInt16 nSize() const;
  OdResult setNSize(OdInt16 size);
  OdInt16 mSurfaceDensity() const;
  OdResult setMSurfaceDensity(OdInt16 density);
  OdInt16 nSurfaceDensity() const;
  OdResult setNSurfaceDensity(OdInt16 density);
  bool isMClosed() const;
  void makeMClosed();
  void makeMOpen();
  bool isNClosed() const;
  void makeNClosed();
  void makeNOpen();

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  // Its faces as a shell (drawing/GiWorldDraw.h).
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;

 private:
  OdDb::PolyMeshType m_type = OdDb::kSimpleMesh;
  OdInt16 m_mSize = 2;
  OdInt16 m_nSize = 2;
  OdInt16 m_mDensity = 6;
  OdInt16 m_nDensity = 6;
  bool m_mClosed = false;
  bool m_nClosed = false;
};
typedef OdSmartPtr<OdDbPolygonMesh> OdDbPolygonMeshPtr;

// The mesh's faces as every drawing of it takes them: a smoothed mesh its
// fitted surface's grid (of the surface densities), a simple one its own
// vertices; four corners a face, as a count-prefixed list. Both lists stay
// empty when the vertices do not fill the grid.
void oddbPolygonMeshFaces(const OdDbPolygonMesh& mesh, std::vector<OdGePoint3d>& vertices,
                          std::vector<OdInt32>& faces);
