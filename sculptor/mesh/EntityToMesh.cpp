/*
 * Fills one sub-D mesh from one entity and hands it to the drawing. newEntityToMesh picks the
 * converter; the caller must then call createMesh before convert, because the converters fill
 * m_mesh and don't create it. Primitive converters read dimensions and placement from the solid,
 * build the mesh in the primitive's own coordinates and move it into place, falling back to
 * faceting when the record can't be read. Other entities become a vertex list and a face list,
 * read from their own structure or taken from the faceter. postMesh passes the mesh on, and until
 * then the converter owns it.
 */
#include <sculptor/mesh/EntityToMesh.h>

#include <kitbase/utils/PostToDb.h>
#include <kitbase/utils/SystemVariables.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/PlotDeskServices.h>
#include <host/StatusCodes.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbFace.h>
#include <drawing/DbObjectMesh.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>
#include <drawing/GeAngle.h>

#include <cmath>

namespace {

constexpr unsigned kMeshConvertFailedId = 8123;
constexpr const wchar_t* kMeshConvertFailed = L"\n转换网格对象失败。";

// A division variable as it stands now; 0 when it cannot be read.
int meshDivisionVariable(const wchar_t* name) {
  short value = 0;
  if (jwutads::getVar(name, value, true) != RTNORM)
    return 0;
  return value;
}

// A frustum whose top X radius equals its base X radius is a cylinder: height 10, radii 5 and 5,
// top 5 qualifies, while top 0 is a cone. The comparison is exact, and a record with fewer than
// four values counts as a cone.
bool recordIsCylinder(const OdDb3dSolidPrimitive& record) {
  return record.dimensions.size() >= 4 && record.dimensions[3] == record.dimensions[1];
}

// The face list of the closed polyline's region, or false.
bool regionFromClosedPolyline(const OdDbEntity* polyline, OdDbRegionPtr& region) {
  const OdDbCurve* curve = OdDbCurve::cast(polyline).get();
  if (!curve || !curve->isClosed())
    return false;
  OdRxObjectPtrArray curves, regions;
  curves.append(OdRxObjectPtr(const_cast<OdDbCurve*>(curve)));
  // Exactly one region is required, because the caller passes a single region on to be meshed.
  if (OdDbRegion::createFromCurves(curves, regions) != eOk || regions.size() != 1)
    return false;
  region = OdDbRegion::cast(regions[0]);
  return !region.isNull();
}

}  // namespace

// The name is derived from the kind of the recorded primitive, and newEntityToMesh matches on it
// to choose a converter. A new kind therefore needs a case here and a branch there.
OdString solidHistoryClassName(const OdDbEntity* entity) {
  const OdDb3dSolid* solid = OdDb3dSolid::cast(entity).get();
  if (!solid)
    return OdString();
  const OdDb3dSolidPrimitive record = solid->primitive();
  switch (record.kind) {
    case OdDb3dSolidPrimitive::kBox:
      return L"AcDbShBox";
    case OdDb3dSolidPrimitive::kFrustum:
      return recordIsCylinder(record) ? L"AcDbShCylinder" : L"AcDbShCone";
    case OdDb3dSolidPrimitive::kSphere:
      return L"AcDbShSphere";
    case OdDb3dSolidPrimitive::kPyramid:
      return L"AcDbShPyramid";
    case OdDb3dSolidPrimitive::kWedge:
      return L"AcDbShWedge";
    case OdDb3dSolidPrimitive::kTorus:
      return L"AcDbShTorus";
    default:
      return OdString();
  }
}

CKvEntityToMesh::~CKvEntityToMesh() { delete m_mesh; }

int CKvEntityToMesh::convert(OdDbEntity* source) {
  facet(source);
  return RTNORM;
}

// A second call keeps the existing mesh and only changes the level. The level is stored as a
// double, and level() cuts it to a whole number when a mesh is built, so 2.7 builds at 2.
bool CKvEntityToMesh::createMesh(double level) {
  if (!m_mesh)
    m_mesh = new OdDbSubDMesh();
  m_level = level;
  return m_mesh != nullptr;
}

int CKvEntityToMesh::copyPropertiesFrom(const OdDbEntity* source) {
  if (!m_mesh || !source)
    return RTERROR;
  m_mesh->setPropertiesFrom(source, true);
  return RTNORM;
}

OdDbObjectId CKvEntityToMesh::postMesh() {
  if (!m_mesh)
    return OdDbObjectId();
  OdDbEntity* entity = m_mesh;
  const OdDbObjectId id = jwutads::postToDb(entity, nullptr, nullptr, true);
  // Once posted, the mesh must not be deleted by the destructor, so the pointer is dropped. If
  // posting fails it stays set and the destructor frees the mesh.
  if (id.isValid())
    m_mesh = nullptr;
  return id;
}

int CKvEntityToMesh::facet(const OdDbEntity* source) {
  if (!m_mesh)
    return RTERROR;
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  MeshFaceterSettings settings;
  if (oddbGetObjectMesh(source, &settings, vertices, faces) != eOk)
    return RTERROR;
  return m_mesh->setSubDMesh(vertices, faces, level()) == eOk ? RTNORM : RTERROR;
}

// Expects a mesh already built in the primitive's own coordinates. A second call would apply the
// placement twice.
int CKv3DSolidToMesh::transformMesh() {
  if (!m_mesh)
    return RTERROR;
  m_mesh->transformBy(m_placement);
  return RTNORM;
}

// The members are written only after every check has passed, so a false result leaves m_dims and
// m_placement untouched.
bool CKv3DSolidToMesh::readHistory(const OdDb3dSolid* solid, int kind) {
  if (!solid)
    return false;
  const OdDb3dSolidPrimitive record = solid->primitive();
  if (record.kind != kind)
    return false;
  // The number of values buildMesh will read: one for a sphere, two for a torus, four for a
  // frustum or pyramid, three for a box or wedge. A frustum record with only three values is
  // refused, and the solid is faceted instead.
  const unsigned wanted = kind == OdDb3dSolidPrimitive::kSphere  ? 1
                          : kind == OdDb3dSolidPrimitive::kTorus ? 2
                          : kind == OdDb3dSolidPrimitive::kFrustum || kind == OdDb3dSolidPrimitive::kPyramid
                              ? 4
                              : 3;
  if (record.dimensions.size() < wanted)
    return false;
  for (unsigned i = 0; i < wanted; ++i)
    m_dims[i] = record.dimensions[i];
  m_placement = record.placement;
  return true;
}

int CKv3DSolidToMesh::convertPrimitive(OdDbEntity* source, int kind) {
  const OdDb3dSolid* solid = OdDb3dSolid::cast(source).get();
  if (!solid)
    return RTERROR;
  // A record that cannot be read would rebuild an empty primitive from
  // zero sizes: the solid's faces stand in for it.
  if (!readHistory(solid, kind))
    return facet(solid) == RTNORM ? RTNORM : RTERROR;
  // The order matters: buildMesh creates the geometry that transformMesh moves. The short circuit
  // also keeps buildMesh, which uses m_mesh unchecked, from running without a mesh.
  if (!m_mesh || buildMesh() != RTNORM || transformMesh() != RTNORM) {
    kvedPromptF(ResText(kMeshConvertFailedId, kMeshConvertFailed).load());
    return RTERROR;
  }
  afterPlacing();
  return RTNORM;
}

int CKvBoxToMesh::convert(OdDbEntity* source) { return convertPrimitive(source, OdDb3dSolidPrimitive::kBox); }
int CKvBoxToMesh::buildMesh() {
  return m_mesh->setBox(std::fabs(m_dims[0]), std::fabs(m_dims[1]), std::fabs(m_dims[2]),
                        meshDivisionVariable(L"DIVMESHBOXLENGTH"), meshDivisionVariable(L"DIVMESHBOXWIDTH"),
                        meshDivisionVariable(L"DIVMESHBOXHEIGHT"), level()) == eOk
             ? RTNORM
             : RTERROR;
}

// The frustum record: height, X radius, Y radius, top X radius.
int CKvCylinderToMesh::convert(OdDbEntity* source) {
  return convertPrimitive(source, OdDb3dSolidPrimitive::kFrustum);
}
int CKvCylinderToMesh::buildMesh() {
  // The record starts with the height but setCylinder takes both radii first, hence the index
  // order 1, 2, 0.
  return m_mesh->setCylinder(std::fabs(m_dims[1]), std::fabs(m_dims[2]), std::fabs(m_dims[0]),
                             meshDivisionVariable(L"DIVMESHCYLAXIS"), meshDivisionVariable(L"DIVMESHCYLHEIGHT"),
                             meshDivisionVariable(L"DIVMESHCYLBASE"), level()) == eOk
             ? RTNORM
             : RTERROR;
}

int CKvConeToMesh::convert(OdDbEntity* source) { return convertPrimitive(source, OdDb3dSolidPrimitive::kFrustum); }
int CKvConeToMesh::buildMesh() {
  // The top radius as a fraction of the base radius: base 10 and top 5 give 0.5, and a top of 0
  // gives a pointed cone. A zero base radius yields 0 instead of dividing by zero.
  const double ratio = m_dims[1] != 0.0 ? m_dims[3] / m_dims[1] : 0.0;
  return m_mesh->setCone(std::fabs(m_dims[1]), std::fabs(m_dims[2]), std::fabs(m_dims[0]),
                         meshDivisionVariable(L"DIVMESHCONEAXIS"), meshDivisionVariable(L"DIVMESHCONEHEIGHT"),
                         meshDivisionVariable(L"DIVMESHCONEBASE"), ratio, level()) == eOk
             ? RTNORM
             : RTERROR;
}

int CKvSphereToMesh::convert(OdDbEntity* source) { return convertPrimitive(source, OdDb3dSolidPrimitive::kSphere); }
int CKvSphereToMesh::buildMesh() {
  return m_mesh->setSphere(m_dims[0], meshDivisionVariable(L"DIVMESHSPHEREAXIS"), meshDivisionVariable(L"DIVMESHSPHEREHEIGHT"),
                           level()) == eOk
             ? RTNORM
             : RTERROR;
}

// The pyramid record: height, sides, radius, top radius.
int CKvPyramidToMesh::convert(OdDbEntity* source) {
  return convertPrimitive(source, OdDb3dSolidPrimitive::kPyramid);
}
int CKvPyramidToMesh::buildMesh() {
  // The record holds the side count as a double, so it is cast for setPyramid. The top ratio works
  // as for the cone: radius 8 and top 2 give 0.25.
  const double radius = m_dims[2];
  const double ratio = radius != 0.0 ? m_dims[3] / radius : 0.0;
  return m_mesh->setPyramid(radius, std::fabs(m_dims[0]), meshDivisionVariable(L"DIVMESHPYRLENGTH"),
                            meshDivisionVariable(L"DIVMESHPYRHEIGHT"), meshDivisionVariable(L"DIVMESHPYRBASE"),
                            static_cast<int>(m_dims[1]), ratio, level()) == eOk
             ? RTNORM
             : RTERROR;
}
// Runs after transformMesh, when the mesh is already in its final position, so the axis has to be
// the placement's own origin and Z direction. The turn of kPi / 4 is 45 degrees.
void CKvPyramidToMesh::afterPlacing() {
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  m_placement.getCoordSystem(origin, x, y, z);
  m_mesh->transformBy(OdGeMatrix3d::rotation(kPi / 4, z, origin));
}

int CKvWedgeToMesh::convert(OdDbEntity* source) { return convertPrimitive(source, OdDb3dSolidPrimitive::kWedge); }
int CKvWedgeToMesh::buildMesh() {
  return m_mesh->setWedge(m_dims[0], m_dims[1], m_dims[2], meshDivisionVariable(L"DIVMESHWEDGELENGTH"),
                          meshDivisionVariable(L"DIVMESHWEDGEWIDTH"), meshDivisionVariable(L"DIVMESHWEDGEHEIGHT"),
                          meshDivisionVariable(L"DIVMESHWEDGESLOPE"), meshDivisionVariable(L"DIVMESHWEDGEBASE"), level()) == eOk
             ? RTNORM
             : RTERROR;
}

int CKvTorusToMesh::convert(OdDbEntity* source) { return convertPrimitive(source, OdDb3dSolidPrimitive::kTorus); }
int CKvTorusToMesh::buildMesh() {
  // The second dimension as a fraction of the first: 10 and 2 give 0.2. A zero first dimension
  // gives 0 instead of a division by zero.
  const double ratio = m_dims[0] != 0.0 ? m_dims[1] / m_dims[0] : 0.0;
  return m_mesh->setTorus(m_dims[0], meshDivisionVariable(L"DIVMESHTORUSPATH"), meshDivisionVariable(L"DIVMESHTORUSSECTION"), ratio, 0.0,
                          level()) == eOk
             ? RTNORM
             : RTERROR;
}

// A 3D face is turned into a single mesh face here, a polyline goes through a temporary region,
// and everything else goes straight to meshFromObject.
int CKvEntitySubDMesh::convert(OdDbEntity* source) {
  if (!m_mesh || !source)
    return RTERROR;
  if (source->isKindOf(OdDbFace::desc())) {
    const OdDbFace* face = OdDbFace::cast(source).get();
    OdGePoint3dArray corners;
    for (OdUInt16 c = 0; c < 4; ++c) {
      OdGePoint3d point;
      face->getVertexAt(c, point);
      // A triangular 3D face still has four corners, with one repeated. Skipping a corner equal to
      // the one before turns A B C C into A B C.
      if (corners.isEmpty() || !point.isEqualTo(corners.last()))
        corners.append(point);
    }
    // The remaining repeat is a fourth corner that closes back on the first: A B C A also becomes
    // A B C.
    if (corners.size() == 4 && corners[3].isEqualTo(corners[0]))
      corners.removeLast();
    if (corners.size() < 3)
      return RTERROR;
    OdInt32Array faces;
    // A face list entry is the corner count followed by that many vertex indices, so a triangle is
    // 3 0 1 2 and a quad 4 0 1 2 3.
    faces.append(static_cast<OdInt32>(corners.size()));
    for (unsigned i = 0; i < corners.size(); ++i)
      faces.append(static_cast<OdInt32>(i));
    m_mesh->setSubDMesh(corners, faces, level());
    return RTNORM;
  }
  if (source->isKindOf(OdDbPolyline::desc()) || source->isKindOf(OdDb2dPolyline::desc()) ||
      source->isKindOf(OdDb3dPolyline::desc())) {
    // Closed polylines of every kind through the face they bound.
    OdDbRegionPtr region;
    // An open polyline bounds no face, so it ends here with an error even though newEntityToMesh
    // gives it a converter.
    if (!regionFromClosedPolyline(source, region))
      return RTERROR;
    region->setPropertiesFrom(source, true);
    return meshFromObject(region.get()) ? RTNORM : RTERROR;
  }
  // What a break or a mesh without faces leaves is not posted as a result.
  return meshFromObject(source) ? RTNORM : RTERROR;
}

bool CKvEntitySubDMesh::meshFromObject(const OdDbEntity* object) {
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  if (const OdDbPolyFaceMesh* polyface = OdDbPolyFaceMesh::cast(object).get()) {
    // Faces are collected here first and checked against the vertices only after the whole
    // iteration, when the vertex count is known.
    OdInt32Array records;
    for (OdDbObjectIteratorPtr it = polyface->vertexIterator(); !it->done() && !kvedUsrBrk(); it->step()) {
      OdDbEntityPtr part = it->entity();
      if (const OdDbPolyFaceMeshVertex* vertex = OdDbPolyFaceMeshVertex::cast(part).get()) {
        vertices.append(vertex->position());
        continue;
      }
      const OdDbFaceRecord* record = OdDbFaceRecord::cast(part).get();
      if (!record)
        continue;
      OdInt16 index[4] = {0, 0, 0, 0};
      int count = 0;
      for (OdUInt16 c = 0; c < 4; ++c) {
        // Vertex numbers in a face record start at 1, and 0 marks an unused slot, so the first 0
        // ends the face.
        if (record->getVertexAt(c, index[c]) != eOk || index[c] == 0)
          break;
        ++count;
      }
      // A fourth corner that names the first again only closes the outline, so the face is a
      // triangle.
      if (count == 4 && std::abs(index[0]) == std::abs(index[3]))
        count = 3;
      if (count < 3)
        continue;
      records.append(count);
      // A negative number marks an invisible edge and still names the vertex. Record 1 -2 3 0 is
      // stored as 3 0 1 2.
      for (int c = 0; c < count; ++c)
        records.append(std::abs(index[c]) - 1);
    }
    // A corner naming a vertex the mesh does not have (a damaged file) is
    // passed over, as the mesh is drawn, rather than refusing the mesh; a
    // vertex named twice (1 1 2 3) is a corner once.
    const OdInt32 vertexCount = static_cast<OdInt32>(vertices.size());
    // Each step jumps over a count and its indices: in 4 0 1 2 3 3 0 2 4 the second face starts at
    // position 5. A quad that loses one corner becomes a triangle, and one left with fewer than
    // three is dropped.
    for (unsigned at = 0; at < records.size(); at += static_cast<unsigned>(records[at]) + 1) {
      OdInt32Array corners;
      for (unsigned c = 1; c <= static_cast<unsigned>(records[at]); ++c)
        if (records[at + c] < vertexCount && !corners.contains(records[at + c]))
          corners.append(records[at + c]);
      if (corners.size() < 3)
        continue;
      faces.append(static_cast<OdInt32>(corners.size()));
      faces.append(corners);
    }
  } else if (const OdDbPolygonMesh* grid = OdDbPolygonMesh::cast(object).get()) {
    for (OdDbObjectIteratorPtr it = grid->vertexIterator(); !it->done() && !kvedUsrBrk(); it->step()) {
      // Held open while it is read.
      OdDbEntityPtr part = it->entity();
      if (const OdDbPolygonMeshVertex* vertex = OdDbPolygonMeshVertex::cast(part).get())
        vertices.append(vertex->position());
    }
    const int m = grid->mSize(), n = grid->nSize();
    const bool mClosed = grid->isMClosed(), nClosed = grid->isNClosed();
    // The index arithmetic below needs a full grid. With any other count, for example after a user
    // break, no faces are added and the method returns false.
    if (static_cast<int>(vertices.size()) == m * n) {
      // Closing a direction adds the strip that joins its end to its start. A 3 by 4 grid gives 2
      // x 3 = 6 faces when open and 3 x 3 = 9 when closed in M.
      const int rows = mClosed ? m : m - 1, columns = nClosed ? n : n - 1;
      for (int i = 0; i < rows; ++i) {
        const int base = i * n;
        // Vertices are stored row by row, so row i starts at i * n. After the last row the index
        // wraps to row 0, which is reached only when M is closed; nextColumn does the same for N.
        const int nextBase = (i + 1 == m) ? 0 : (i + 1) * n;
        for (int j = 0; j < columns; ++j) {
          const int nextColumn = (j + 1 == n) ? 0 : j + 1;
          faces.append(4);
          faces.append(base + j);
          faces.append(base + nextColumn);
          faces.append(nextBase + nextColumn);
          faces.append(nextBase + j);
        }
      }
    }
  } else {
    MeshFaceterSettings settings;
    oddbGetObjectMesh(object, &settings, vertices, faces);
  }
  // An empty face list counts as failure even if setSubDMesh accepts it, so the caller gets an
  // error and not a mesh without faces.
  return m_mesh->setSubDMesh(vertices, faces, level()) == eOk && !faces.isEmpty();
}

// The caller owns the returned converter, which has no mesh until createMesh is called. A solid
// whose kind matches none of the names is still converted, by its faces.
CKvEntityToMesh* newEntityToMesh(const OdDbEntity* entity) {
  if (!entity)
    return nullptr;
  if (entity->isKindOf(OdDb3dSolid::desc())) {
    const OdString name = solidHistoryClassName(entity);
    if (name.iCompare(L"AcDbShBox") == 0) return new CKvBoxToMesh();
    if (name.iCompare(L"AcDbShCylinder") == 0) return new CKvCylinderToMesh();
    if (name.iCompare(L"AcDbShCone") == 0) return new CKvConeToMesh();
    if (name.iCompare(L"AcDbShSphere") == 0) return new CKvSphereToMesh();
    if (name.iCompare(L"AcDbShPyramid") == 0) return new CKvPyramidToMesh();
    if (name.iCompare(L"AcDbShWedge") == 0) return new CKvWedgeToMesh();
    if (name.iCompare(L"AcDbShTorus") == 0) return new CKvTorusToMesh();
    return new CKvEntitySubDMesh();
  }
  if (entity->isKindOf(OdDbSurface::desc()) || entity->isKindOf(OdDbFace::desc()) ||
      entity->isKindOf(OdDbPolygonMesh::desc()) || entity->isKindOf(OdDbPolyFaceMesh::desc()) ||
      entity->isKindOf(OdDbRegion::desc()) || entity->isKindOf(OdDbPolyline::desc()) ||
      entity->isKindOf(OdDb2dPolyline::desc()) || entity->isKindOf(OdDb3dPolyline::desc()))
    return new CKvEntitySubDMesh();
  return nullptr;
}
