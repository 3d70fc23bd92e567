/*
 * Keeps, edits and files a polyline whose vertices stand freely in space, each with a full
 * position and no shared normal or elevation. geShape turns them into a chain of straight segments
 * or a spline, which serves area, extents and exploding. Since the vertices need not be flat,
 * getPlane works out from their positions whether a plane exists, and getArea depends on its
 * answer.
 */
#include <drawing/Db3dPolyline.h>
#include <drawing/DbFiler.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>

#include "CurveGeometry.h"
#include "PolylineShape.h"
#include "VertexStore.h"

ODDB_DEFINE_MEMBERS(OdDb3dPolyline, OdDbCurve, "POLYLINE")

namespace {

// The flags of a 3D POLYLINE in drawing files, and its curve types.
struct Polyline3dDxf {
  enum Flags : OdInt16 { kClosed = 1, kSplineFit = 4, k3dPolyline = 8 };
  enum CurveType : OdInt16 { kQuadratic = 5, kCubic = 6 };
};

}  // namespace

// ---- vertices ----

OdResult OdDb3dPolyline::appendVertex(OdDbObjectId& vertexId, OdDb3dPolylineVertex* vertex) {
  assertWriteEnabled();
  return m_vertices->append(vertex, vertexId);
}

OdResult OdDb3dPolyline::insertVertexAt(OdDbObjectId& vertexId, const OdDbObjectId& indexVertexId,
                                OdDb3dPolylineVertex* vertex) {
  assertWriteEnabled();
  return m_vertices->insertAfter(indexVertexId, vertex, vertexId);
}

OdDbObjectId OdDb3dPolyline::appendVertex(OdDb3dPolylineVertex* vertex) {
  assertWriteEnabled();
  return m_vertices->append(vertex);
}

OdResult OdDb3dPolyline::openVertex(OdDb3dPolylineVertex*& vertex, const OdDbObjectId& vertexId,
                                    OdDb::OpenMode mode, bool openErased) const {
  assertReadEnabled();
  return m_vertices->openVertex(vertex, vertexId, mode, openErased);
}

OdDb::Poly3dType OdDb3dPolyline::polyType() const {
  assertReadEnabled();
  return m_type;
}
void OdDb3dPolyline::setPolyType(OdDb::Poly3dType type) {
  assertWriteEnabled();
  m_type = type;
}

// ---- geometry ----

std::unique_ptr<OdGeCurve3d> OdDb3dPolyline::geShape() const {
  assertReadEnabled();
  OdGePoint3dArray chainPoints;
  std::vector<OdGePoint3d> controlPoints;
  // Control vertices form the frame of a spline and are kept out of the chain, so a simple
  // polyline is drawn without them.
  m_vertices->forEach([&](const OdDbVertex& vertex) {
    const auto& spatial = static_cast<const OdDb3dPolylineVertex&>(vertex);
    if (spatial.m_type == OdDb::k3dControlVertex)
      controlPoints.push_back(spatial.m_position);
    else
      chainPoints.append(spatial.m_position);
  });
  if (m_type != OdDb::k3dSimplePoly) {
    // With no vertex marked as control, the whole chain serves as the frame.
    if (controlPoints.empty())
      controlPoints.assign(chainPoints.begin(), chainPoints.end());
    OdGeNurbCurve3d spline =
        oddb::controlPointSpline(controlPoints, m_type == OdDb::k3dQuadSplinePoly ? 2 : 3, m_closed);
    // When no spline could be built, the chain below is drawn with straight segments.
    if (spline.numControlPoints() > 0)
      return std::make_unique<OdGeNurbCurve3d>(spline);
  }
  if (chainPoints.isEmpty())
    return nullptr;
  return std::make_unique<OdGePolyline3d>(chainPoints, m_closed);
}

OdResult OdDb3dPolyline::getArea(double& area) const {
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  const OdResult status = getPlane(plane, planarity);
  // Points that lie in no plane end here with eNonPlanarEntity, and area is left untouched.
  if (status != eOk)
    return status;
  const auto shape = geShape();
  // A result that is neither kPlanar nor an error, or a missing shape, gives area 0.
  area = shape && planarity == OdDb::kPlanar ? oddb::planarArea(*shape, plane.normal()) : 0.0;
  return eOk;
}

OdResult OdDb3dPolyline::reverseCurve() {
  assertWriteEnabled();
  // Reversing the order is enough: the segments carry no bulges or widths that would have to move
  // to another vertex, as they do in the 2D polyline.
  m_vertices->reverse();
  return eOk;
}

OdResult OdDb3dPolyline::getGeomExtents(OdGeExtents3d& extents) const {
  return oddb::PolylineShape(geShape()).extents(extents);
}

OdResult OdDb3dPolyline::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  // Takes uneven scaling too, since positions are the only geometry and straight segments stay
  // straight. Hence no check comes before write is asserted.
  m_vertices->change([&](OdDbVertex& vertex) {
    auto& spatial = static_cast<OdDb3dPolylineVertex&>(vertex);
    spatial.m_position = xform * spatial.m_position;
  });
  m_vertices->transformXData(xform);
  return eOk;
}

OdResult OdDb3dPolyline::explode(OdRxObjectPtrArray& entitySet) const {
  // The polyline has no normal or thickness of its own, so the Z axis and 0 stand in for them.
  return oddb::PolylineShape(geShape()).explode(this, OdGeVector3d::kZAxis, 0.0, entitySet);
}

OdResult OdDb3dPolyline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  std::vector<OdGePoint3d> points;
  const bool controls = m_type != OdDb::k3dSimplePoly;
  bool anyControl = false;
  // A pass of its own, because a control vertex may come after others and the choice below must be
  // known from the first vertex on.
  m_vertices->forEach([&](const OdDbVertex& vertex) {
    anyControl = anyControl || static_cast<const OdDb3dPolylineVertex&>(vertex).m_type == OdDb::k3dControlVertex;
  });
  m_vertices->forEach([&](const OdDbVertex& vertex) {
    const auto& spatial = static_cast<const OdDb3dPolylineVertex&>(vertex);
    // A spline-fit polyline lies in the span of its frame.
    if (!controls || !anyControl || spatial.m_type == OdDb::k3dControlVertex)
      points.push_back(spatial.m_position);
  });
  // No points, no plane: the plane argument is left as the caller gave it.
  if (points.empty()) {
    planarity = OdDb::kNonPlanar;
    return eDegenerateGeometry;
  }
  planarity = oddb::planarityOf(points, plane);
  return planarity == OdDb::kNonPlanar ? eNonPlanarEntity : eOk;
}

// ---- filing ----

OdResult OdDb3dPolyline::dwgInFields(OdDbDwgFiler* filer) {
  OdDbVertexPolyline::dwgInFields(filer);
  // Read in the order dwgOutFields writes them, type and then closed flag, with nothing in the
  // data to tell them apart.
  m_type = static_cast<OdDb::Poly3dType>(filer->rdInt16());
  m_closed = filer->rdBool();
  return filer->filerStatus();
}

void OdDb3dPolyline::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbVertexPolyline::dwgOutFields(filer);
  filer->wrInt16(static_cast<OdInt16>(m_type));
  filer->wrBool(m_closed);
}

OdResult OdDb3dPolyline::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbCurve::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDb3dPolyline"))
    return eBadDxfSequence;
  // If neither group turns up, zero flags give an open, simple polyline.
  OdInt16 flags = 0;
  OdInt16 curveType = 0;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 70: flags = filer->rdInt16(); break;
      case 75: curveType = filer->rdInt16(); break;
      default: break;
    }
  }
  m_closed = (flags & Polyline3dDxf::kClosed) != 0;
  // Settled after the loop, when both groups have been read. Flags 4 with type 5 give a quadratic
  // spline; with another type or none, a cubic one.
  if (flags & Polyline3dDxf::kSplineFit)
    m_type = curveType == Polyline3dDxf::kQuadratic ? OdDb::k3dQuadSplinePoly : OdDb::k3dCubicSplinePoly;
  else
    m_type = OdDb::k3dSimplePoly;
  return filer->filerStatus();
}

void OdDb3dPolyline::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbCurve::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDb3dPolyline");
  filer->wrInt16(66, 1);  // vertices follow
  // A fixed point at the origin, as there is no elevation to store; dxfInFields passes over this
  // group.
  filer->wrPoint3d(10, OdGePoint3d::kOrigin);
  // The 3D flag is set whatever the state, and dxfInFields does not test it. A closed cubic spline
  // writes 8 + 1 + 4 = 13, followed by 6 in group 75.
  OdInt16 flags = Polyline3dDxf::k3dPolyline;
  if (m_closed)
    flags |= Polyline3dDxf::kClosed;
  if (m_type != OdDb::k3dSimplePoly)
    flags |= Polyline3dDxf::kSplineFit;
  filer->wrInt16(70, flags);
  if (m_type != OdDb::k3dSimplePoly)
    filer->wrInt16(75, m_type == OdDb::k3dQuadSplinePoly ? Polyline3dDxf::kQuadratic : Polyline3dDxf::kCubic);
}
