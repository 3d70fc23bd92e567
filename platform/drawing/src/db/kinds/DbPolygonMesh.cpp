// The polygon mesh and its vertices, and their filing.
#include <drawing/DbFiler.h>
#include <drawing/DbPolygonMesh.h>

#include "../VertexStore.h"

ODDB_DEFINE_MEMBERS(OdDbPolygonMeshVertex, OdDbVertex, "VERTEX")
ODDB_DEFINE_MEMBERS(OdDbPolygonMesh, OdDbEntity, "POLYLINE")

namespace {

// Group 70 of a polygon mesh POLYLINE and of its vertices.
struct PolygonMeshDxf {
  enum : OdInt16 { kMClosed = 1, kSmoothed = 4, kMesh = 16, kNClosed = 32 };
  enum : OdInt16 { kFitVertex = 8, kControlVertex = 16, kVertex = 64 };
};

}  // namespace

// ---- vertex ----

OdDb::Vertex3dType OdDbPolygonMeshVertex::vertexType() const {
  assertReadEnabled();
  return m_type;
}
void OdDbPolygonMeshVertex::setVertexType(OdDb::Vertex3dType type) {
  assertWriteEnabled();
  m_type = type;
}
OdGePoint3d OdDbPolygonMeshVertex::position() const {
  assertReadEnabled();
  return m_position;
}
void OdDbPolygonMeshVertex::setPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
}

OdResult OdDbPolygonMeshVertex::dwgInFields(OdDbDwgFiler* filer) {
  OdDbVertex::dwgInFields(filer);
  m_type = static_cast<OdDb::Vertex3dType>(filer->rdInt16());
  m_position = filer->rdPoint3d();
  return filer->filerStatus();
}
void OdDbPolygonMeshVertex::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbVertex::dwgOutFields(filer);
  filer->wrInt16(static_cast<OdInt16>(m_type));
  filer->wrPoint3d(m_position);
}

OdResult OdDbPolygonMeshVertex::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbVertex::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbVertex") || !filer->atSubclassData(L"AcDbPolygonMeshVertex"))
    return eBadDxfSequence;
  m_type = OdDb::k3dSimpleVertex;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: filer->rdPoint3d(m_position); break;
      case 70: {
        const OdInt16 flags = filer->rdInt16();
        if (flags & PolygonMeshDxf::kControlVertex)
          m_type = OdDb::k3dControlVertex;
        else if (flags & PolygonMeshDxf::kFitVertex)
          m_type = OdDb::k3dFitVertex;
        break;
      }
      default: break;
    }
  }
  return filer->filerStatus();
}
void OdDbPolygonMeshVertex::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbVertex::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbVertex");
  filer->wrSubclassMarker(L"AcDbPolygonMeshVertex");
  filer->wrPoint3d(10, m_position);
  OdInt16 flags = PolygonMeshDxf::kVertex;
  if (m_type == OdDb::k3dControlVertex)
    flags |= PolygonMeshDxf::kControlVertex;
  else if (m_type == OdDb::k3dFitVertex)
    flags |= PolygonMeshDxf::kFitVertex;
  filer->wrInt16(70, flags);
}

// ---- mesh ----

OdResult OdDbPolygonMesh::appendVertex(OdDbObjectId& vertexId, OdDbPolygonMeshVertex* vertex) {
  return appendOwned(vertex, vertexId);
}
OdDbObjectId OdDbPolygonMesh::appendVertex(OdDbPolygonMeshVertex* vertex) {
  OdDbObjectId id;
  const OdResult status = appendVertex(id, vertex);
  if (status != eOk)
    throw OdError(status);
  return id;
}

OdDb::PolyMeshType OdDbPolygonMesh::polyMeshType() const {
  assertReadEnabled();
  return m_type;
}
void OdDbPolygonMesh::setPolyMeshType(OdDb::PolyMeshType type) {
  assertWriteEnabled();
  m_type = type;
}

namespace {

OdResult setPolygonMeshCount(OdInt16& count, OdInt16 value) {
  if (value < 2)
    return eInvalidInput;
  count = value;
  return eOk;
}

}  // namespace

OdInt16 OdDbPolygonMesh::mSize() const {
  assertReadEnabled();
  return m_mSize;
}
OdResult OdDbPolygonMesh::setMSize(OdInt16 size) {
  assertWriteEnabled();
  return setPolygonMeshCount(m_mSize, size);
}
OdInt16 OdDbPolygonMesh::nSize() const {
  assertReadEnabled();
  return m_nSize;
}
OdResult OdDbPolygonMesh::setNSize(OdInt16 size) {
  assertWriteEnabled();
  return setPolygonMeshCount(m_nSize, size);
}
OdInt16 OdDbPolygonMesh::mSurfaceDensity() const {
  assertReadEnabled();
  return m_mDensity;
}
OdResult OdDbPolygonMesh::setMSurfaceDensity(OdInt16 density) {
  assertWriteEnabled();
  return setPolygonMeshCount(m_mDensity, density);
}
OdInt16 OdDbPolygonMesh::nSurfaceDensity() const {
  assertReadEnabled();
  return m_nDensity;
}
OdResult OdDbPolygonMesh::setNSurfaceDensity(OdInt16 density) {
  assertWriteEnabled();
  return setPolygonMeshCount(m_nDensity, density);
}
bool OdDbPolygonMesh::isMClosed() const {
  assertReadEnabled();
  return m_mClosed;
}
void OdDbPolygonMesh::makeMClosed() {
  assertWriteEnabled();
  m_mClosed = true;
}
void OdDbPolygonMesh::makeMOpen() {
  assertWriteEnabled();
  m_mClosed = false;
}
bool OdDbPolygonMesh::isNClosed() const {
  assertReadEnabled();
  return m_nClosed;
}
void OdDbPolygonMesh::makeNClosed() {
  assertWriteEnabled();
  m_nClosed = true;
}
void OdDbPolygonMesh::makeNOpen() {
  assertWriteEnabled();
  m_nClosed = false;
}

OdResult OdDbPolygonMesh::dwgInFields(OdDbDwgFiler* filer) {
  OdDbVertexMesh::dwgInFields(filer);
  m_type = static_cast<OdDb::PolyMeshType>(filer->rdInt16());
  m_mSize = filer->rdInt16();
  m_nSize = filer->rdInt16();
  m_mDensity = filer->rdInt16();
  m_nDensity = filer->rdInt16();
  m_mClosed = filer->rdBool();
  m_nClosed = filer->rdBool();
  return filer->filerStatus();
}
void OdDbPolygonMesh::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbVertexMesh::dwgOutFields(filer);
  filer->wrInt16(static_cast<OdInt16>(m_type));
  filer->wrInt16(m_mSize);
  filer->wrInt16(m_nSize);
  filer->wrInt16(m_mDensity);
  filer->wrInt16(m_nDensity);
  filer->wrBool(m_mClosed);
  filer->wrBool(m_nClosed);
}

OdResult OdDbPolygonMesh::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbVertexMesh::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbPolygonMesh"))
    return eBadDxfSequence;
  OdInt16 flags = PolygonMeshDxf::kMesh;
  OdInt16 surface = 0;
  m_mSize = m_nSize = 0;
  m_mDensity = m_nDensity = 0;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 70: flags = filer->rdInt16(); break;
      case 71: m_mSize = filer->rdInt16(); break;
      case 72: m_nSize = filer->rdInt16(); break;
      case 73: m_mDensity = filer->rdInt16(); break;
      case 74: m_nDensity = filer->rdInt16(); break;
      case 75: surface = filer->rdInt16(); break;
      default: break;
    }
  }
  m_mClosed = (flags & PolygonMeshDxf::kMClosed) != 0;
  m_nClosed = (flags & PolygonMeshDxf::kNClosed) != 0;
  switch (surface) {
    case OdDb::kQuadSurfaceMesh:
    case OdDb::kCubicSurfaceMesh:
    case OdDb::kBezierSurfaceMesh: m_type = static_cast<OdDb::PolyMeshType>(surface); break;
    default: m_type = OdDb::kSimpleMesh; break;
  }
  if ((flags & PolygonMeshDxf::kSmoothed) == 0)
    m_type = OdDb::kSimpleMesh;
  return filer->filerStatus();
}
void OdDbPolygonMesh::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbVertexMesh::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbPolygonMesh");
  filer->wrInt16(66, 1);  // vertices follow
  filer->wrPoint3d(10, OdGePoint3d::kOrigin);
  OdInt16 flags = PolygonMeshDxf::kMesh;
  if (m_mClosed)
    flags |= PolygonMeshDxf::kMClosed;
  if (m_nClosed)
    flags |= PolygonMeshDxf::kNClosed;
  if (m_type != OdDb::kSimpleMesh)
    flags |= PolygonMeshDxf::kSmoothed;
  filer->wrInt16(70, flags);
  filer->wrInt16(71, m_mSize);
  filer->wrInt16(72, m_nSize);
  filer->wrInt16(73, m_mDensity);
  filer->wrInt16(74, m_nDensity);
  filer->wrInt16(75, static_cast<OdInt16>(m_type));
}
