/*
 * Keeps, edits and files a polyline whose vertices lie in one plane, set by m_normal and
 * m_elevation. Vertices are stored in m_vertices in that plane's own coordinates; geShape lifts
 * them to world and builds the curve from which area, extents and exploded parts are worked out. A
 * transform has to rewrite vertices, normal and elevation together, since none of them means
 * anything without the others. DWG filing goes by field order, DXF filing by group codes.
 */
#include <drawing/Db2dPolyline.h>
#include <drawing/DbFiler.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>

#include "CurveGeometry.h"
#include "EntityGeometry.h"
#include "PolylineShape.h"
#include "VertexStore.h"

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDb2dPolyline, OdDbCurve, "POLYLINE")

namespace {

// The flags of a 2D POLYLINE in drawing files, and its curve types.
enum PolylineFlags : OdInt16 { kClosed = 1, kCurveFit = 2, kSplineFit = 4, kLinetypeGeneration = 128 };
enum CurveType : OdInt16 { kNoCurve = 0, kQuadratic = 5, kCubic = 6 };

// What the geometry needs of a vertex.
struct VertexData {
  OdGePoint3d position;
  double bulge = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;
  OdDb::Vertex2dType type = OdDb::k2dVertex;
};

// A curve-fit polyline does not count: geShape draws it through its vertices and bulges like a
// simple one.
bool isSplineFit(OdDb::Poly2dType type) {
  return type == OdDb::k2dQuadSplinePoly || type == OdDb::k2dCubicSplinePoly;
}

}  // namespace

// ---- vertices ----

OdResult OdDb2dPolyline::appendVertex(OdDbObjectId& vertexId, OdDb2dVertex* vertex) {
  assertWriteEnabled();
  return m_vertices->append(vertex, vertexId);
}

OdResult OdDb2dPolyline::insertVertexAt(OdDbObjectId& vertexId, const OdDbObjectId& indexVertexId,
                                OdDb2dVertex* vertex) {
  assertWriteEnabled();
  return m_vertices->insertAfter(indexVertexId, vertex, vertexId);
}

OdDbObjectId OdDb2dPolyline::appendVertex(OdDb2dVertex* vertex) {
  assertWriteEnabled();
  return m_vertices->append(vertex);
}

OdResult OdDb2dPolyline::openVertex(OdDb2dVertex*& vertex, const OdDbObjectId& vertexId, OdDb::OpenMode mode,
                                    bool openErased) const {
  assertReadEnabled();
  return m_vertices->openVertex(vertex, vertexId, mode, openErased);
}

OdGePoint3d OdDb2dPolyline::vertexPosition(const OdDb2dVertex& vertex) const {
  assertReadEnabled();
  // The vertex's own z is passed over and the polyline's elevation put in its place: with normal Z
  // and elevation 5, a vertex at (2, 3, 9) is at (2, 3, 5).
  const OdGePoint3d local = vertex.position();
  return oddb::ecsToWorld(m_normal) * OdGePoint3d(local.x, local.y, m_elevation);
}

// ---- properties ----

OdDb::Poly2dType OdDb2dPolyline::polyType() const {
  assertReadEnabled();
  return m_type;
}
void OdDb2dPolyline::setPolyType(OdDb::Poly2dType type) {
  assertWriteEnabled();
  m_type = type;
}
double OdDb2dPolyline::elevation() const {
  assertReadEnabled();
  return m_elevation;
}
void OdDb2dPolyline::setElevation(double elevation) {
  assertWriteEnabled();
  m_elevation = elevation;
}
OdGeVector3d OdDb2dPolyline::normal() const {
  assertReadEnabled();
  return m_normal;
}
OdResult OdDb2dPolyline::setNormal(const OdGeVector3d& normal) {
  // Tested before write is asserted, so a refused normal changes nothing. The stored normal has
  // unit length because getGeomExtents multiplies it by the thickness to get a distance. Vertices
  // keep their local coordinates, so a new normal swings the whole polyline in space.
  if (normal.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  m_normal = normal.normal();
  return eOk;
}
double OdDb2dPolyline::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
void OdDb2dPolyline::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
}
double OdDb2dPolyline::defaultStartWidth() const {
  assertReadEnabled();
  return m_defaultStartWidth;
}
void OdDb2dPolyline::setDefaultStartWidth(double width) {
  assertWriteEnabled();
  m_defaultStartWidth = width;
}
double OdDb2dPolyline::defaultEndWidth() const {
  assertReadEnabled();
  return m_defaultEndWidth;
}
void OdDb2dPolyline::setDefaultEndWidth(double width) {
  assertWriteEnabled();
  m_defaultEndWidth = width;
}
bool OdDb2dPolyline::isLinetypeGenerationOn() const {
  assertReadEnabled();
  return m_linetypeGeneration;
}
void OdDb2dPolyline::setLinetypeGenerationOn() {
  assertWriteEnabled();
  m_linetypeGeneration = true;
}
void OdDb2dPolyline::setLinetypeGenerationOff() {
  assertWriteEnabled();
  m_linetypeGeneration = false;
}

OdResult OdDb2dPolyline::setConstantWidth(double width) {
  if (width < 0.0)
    return eInvalidInput;
  assertWriteEnabled();
  // Sets the widths held by the vertices; the default widths of the polyline stay as they are.
  m_vertices->change([&](OdDbVertex& vertex) {
    auto& flat = static_cast<OdDb2dVertex&>(vertex);
    flat.m_startWidth = flat.m_endWidth = width;
  });
  return eOk;
}

// ---- geometry ----

std::unique_ptr<OdGeCurve3d> OdDb2dPolyline::geShape() const {
  assertReadEnabled();
  const OdGeMatrix3d toWorld = oddb::ecsToWorld(m_normal);
  OdGePoint3dArray chainPoints;
  OdGeDoubleArray bulges;
  std::vector<OdGePoint3d> controlPoints;
  // One pass parts the frame from the drawn chain. Points and bulges are appended together, so
  // bulge i stays with the segment that starts at point i.
  m_vertices->forEach([&](const OdDbVertex& vertex) {
    const auto& flat = static_cast<const OdDb2dVertex&>(vertex);
    const OdGePoint3d world = toWorld * OdGePoint3d(flat.m_position.x, flat.m_position.y, m_elevation);
    if (flat.m_type == OdDb::k2dSplineCtlVertex) {
      controlPoints.push_back(world);
    } else {
      chainPoints.append(world);
      bulges.append(flat.m_bulge);
    }
  });
  if (isSplineFit(m_type)) {
    // Fit vertices made elsewhere are not control vertices: the frame is
    // the vertices marked so, or every vertex when none is.
    if (controlPoints.empty())
      controlPoints.assign(chainPoints.begin(), chainPoints.end());
    OdGeNurbCurve3d spline =
        oddb::controlPointSpline(controlPoints, m_type == OdDb::k2dQuadSplinePoly ? 2 : 3, m_closed);
    // A spline without control points could not be built; the chain of the remaining vertices is
    // then drawn instead.
    if (spline.numControlPoints() > 0)
      return std::make_unique<OdGeNurbCurve3d>(spline);
  }
  // Reached with no chain when there are no vertices, or when all are control vertices and no
  // spline came of them. Callers must be ready for null.
  if (chainPoints.isEmpty())
    return nullptr;
  return std::make_unique<OdGePolyline3d>(OdGePolyline3d().setFitData(chainPoints, bulges, m_normal, m_closed));
}

OdResult OdDb2dPolyline::getArea(double& area) const {
  const auto shape = geShape();
  if (!shape)
    return eDegenerateGeometry;
  area = oddb::planarArea(*shape, m_normal);
  return eOk;
}

OdResult OdDb2dPolyline::reverseCurve() {
  assertWriteEnabled();
  // Copied before anything moves, because the loop below overwrites bulges and widths that later
  // turns still need.
  std::vector<VertexData> old;
  m_vertices->forEach([&](const OdDbVertex& vertex) {
    const auto& flat = static_cast<const OdDb2dVertex&>(vertex);
    old.push_back({flat.m_position, flat.m_bulge, flat.m_startWidth, flat.m_endWidth, flat.m_type});
  });
  const size_t count = old.size();
  if (count == 0)
    return eOk;
  // The k-th vertex of the reversed polyline starts the segment that ended
  // at it before: segment (count - 2 - k) mod count, run backwards.
  m_vertices->reverse();
  // Counts along the reversed chain, so this relies on change visiting the same vertices as
  // forEach, in chain order.
  size_t k = 0;
  m_vertices->change([&](OdDbVertex& vertex) {
    auto& flat = static_cast<OdDb2dVertex&>(vertex);
    // Adding count twice keeps the unsigned sum from going below zero. With 4 vertices, k = 0 (old
    // vertex 3) takes index 6 mod 4 = 2, the old segment from 2 to 3; k = 3 (old vertex 0) takes
    // 3, the old closing segment.
    const VertexData& segment = old[(2 * count - 2 - k) % count];
    // An arc run backwards bends to the other side, hence the sign, and its wide end comes first,
    // hence the swapped widths.
    flat.m_bulge = -segment.bulge;
    flat.m_startWidth = segment.endWidth;
    flat.m_endWidth = segment.startWidth;
    ++k;
  });
  return eOk;
}

OdResult OdDb2dPolyline::getGeomExtents(OdGeExtents3d& extents) const {
  const OdResult status = oddb::PolylineShape(geShape()).extents(extents);
  if (status != eOk || m_thickness == 0.0)
    return status;
  // The thickness sweeps the flat shape straight along the normal, so the boxes of its two ends
  // together bound it. A shape at z = 0 with normal Z and thickness 5 reaches from z = 0 to 5; a
  // negative thickness works the same way downwards.
  OdGeExtents3d raised = extents;
  raised.transformBy(OdGeMatrix3d::translation(m_normal * m_thickness));
  extents.addExt(raised);
  return eOk;
}

OdResult OdDb2dPolyline::subTransformBy(const OdGeMatrix3d& xform) {
  // Only reading is asserted until the transform is known to be possible, so a refused one leaves
  // the polyline as it was.
  assertReadEnabled();
  const oddb::PlaneImage image = oddb::transformPlane(xform, m_normal);
  bool bulged = false;
  m_vertices->forEach([&](const OdDbVertex& vertex) {
    bulged = bulged || static_cast<const OdDb2dVertex&>(vertex).m_bulge != 0.0;
  });
  // A bulge describes a circular arc, which uneven scaling would turn into an ellipse. Straight
  // segments can take uneven scaling, and a plane image of scale 0 is refused in either case.
  if (image.scale == 0.0 || (!image.isUniform && bulged))
    return eCannotScaleNonUniformly;
  assertWriteEnabled();
  // Both matrices are made while m_normal is still the old normal: each vertex goes from the old
  // plane to world, through xform, and into the new plane.
  const OdGeMatrix3d fromEcs = oddb::ecsToWorld(m_normal);
  const OdGeMatrix3d toEcs = oddb::worldToEcs(image.normal);
  // The plane's points share one height over the new plane's axes, so the image of a single point
  // at the old elevation gives the new one.
  const OdGePoint3d origin = toEcs * (xform * (fromEcs * OdGePoint3d(0.0, 0.0, m_elevation)));
  const double elevation = m_elevation;
  m_vertices->change([&](OdDbVertex& vertex) {
    auto& flat = static_cast<OdDb2dVertex&>(vertex);
    const OdGePoint3d world = fromEcs * OdGePoint3d(flat.m_position.x, flat.m_position.y, elevation);
    const OdGePoint3d local = toEcs * (xform * world);
    flat.m_position.set(local.x, local.y, local.z);
    flat.m_startWidth *= image.scale;
    flat.m_endWidth *= image.scale;
  });
  // Needs the old normal, so it comes before the assignment below. The part of the transformed
  // normal along the new one scales the thickness: an even scaling by 2 doubles it, and a
  // transformed normal pointing to the other side makes it negative.
  m_thickness *= (xform * m_normal).dotProduct(image.normal);
  m_normal = image.normal;
  m_elevation = origin.z;
  m_defaultStartWidth *= image.scale;
  m_defaultEndWidth *= image.scale;
  m_vertices->transformXData(xform);
  return eOk;
}

OdResult OdDb2dPolyline::explode(OdRxObjectPtrArray& entitySet) const {
  return oddb::PolylineShape(geShape()).explode(this, m_normal, m_thickness, entitySet);
}

OdResult OdDb2dPolyline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  planarity = OdDb::kPlanar;
  plane.set(oddb::ecsToWorld(m_normal) * OdGePoint3d(0.0, 0.0, m_elevation), m_normal);
  return eOk;
}

// ---- filing ----

OdResult OdDb2dPolyline::dwgInFields(OdDbDwgFiler* filer) {
  // The fields carry no tags here, so their order and types must stay those of dwgOutFields.
  OdDbVertexPolyline::dwgInFields(filer);
  m_type = static_cast<OdDb::Poly2dType>(filer->rdInt16());
  m_closed = filer->rdBool();
  m_linetypeGeneration = filer->rdBool();
  m_elevation = filer->rdDouble();
  m_normal = filer->rdVector3d();
  m_thickness = filer->rdDouble();
  m_defaultStartWidth = filer->rdDouble();
  m_defaultEndWidth = filer->rdDouble();
  return filer->filerStatus();
}

void OdDb2dPolyline::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbVertexPolyline::dwgOutFields(filer);
  filer->wrInt16(static_cast<OdInt16>(m_type));
  filer->wrBool(m_closed);
  filer->wrBool(m_linetypeGeneration);
  filer->wrDouble(m_elevation);
  filer->wrVector3d(m_normal);
  filer->wrDouble(m_thickness);
  filer->wrDouble(m_defaultStartWidth);
  filer->wrDouble(m_defaultEndWidth);
}

OdResult OdDb2dPolyline::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbCurve::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDb2dPolyline"))
    return eBadDxfSequence;
  OdInt16 flags = 0;
  OdInt16 curveType = kNoCurve;
  // dxfOutFields leaves out widths, thickness and normal at their default values, so these are set
  // first and a missing group then means the default.
  m_elevation = m_thickness = m_defaultStartWidth = m_defaultEndWidth = 0.0;
  m_normal = OdGeVector3d::kZAxis;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 10: {
        OdGePoint3d point;
        filer->rdPoint3d(point);
        // The point serves for its z alone, the elevation; dxfOutFields writes its x and y as
        // zero.
        m_elevation = point.z;
        break;
      }
      case 39: m_thickness = filer->rdDouble(); break;
      case 40: m_defaultStartWidth = filer->rdDouble(); break;
      case 41: m_defaultEndWidth = filer->rdDouble(); break;
      case 70: flags = filer->rdInt16(); break;
      case 75: curveType = filer->rdInt16(); break;
      case 210: filer->rdVector3d(m_normal); break;
      default: break;
    }
  }
  // Worked out after the loop, so groups 70 and 75 may come in either order. Flags of 133 = 128 +
  // 4 + 1 give a closed spline with linetype generation on.
  m_closed = (flags & kClosed) != 0;
  m_linetypeGeneration = (flags & kLinetypeGeneration) != 0;
  // The spline flag wins over the curve-fit flag, and a curve type other than quadratic, or none
  // at all, is read as cubic.
  if (flags & kSplineFit)
    m_type = curveType == kQuadratic ? OdDb::k2dQuadSplinePoly : OdDb::k2dCubicSplinePoly;
  else
    m_type = (flags & kCurveFit) ? OdDb::k2dFitCurvePoly : OdDb::k2dSimplePoly;
  return m_normal.isZeroLength() ? eInvalidInput : filer->filerStatus();
}

void OdDb2dPolyline::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbCurve::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDb2dPolyline");
  filer->wrInt16(66, 1);  // vertices follow
  filer->wrPoint3d(10, OdGePoint3d(0.0, 0.0, m_elevation));
  filer->wrDoubleOpt(39, m_thickness, 0.0);
  OdInt16 flags = m_closed ? kClosed : 0;
  if (m_linetypeGeneration)
    flags |= kLinetypeGeneration;
  if (m_type == OdDb::k2dFitCurvePoly)
    flags |= kCurveFit;
  if (isSplineFit(m_type))
    flags |= kSplineFit;
  filer->wrInt16(70, flags);
  filer->wrDoubleOpt(40, m_defaultStartWidth, 0.0);
  filer->wrDoubleOpt(41, m_defaultEndWidth, 0.0);
  // Written for splines only; for the other types the flags in group 70 tell all that dxfInFields
  // needs.
  if (isSplineFit(m_type))
    filer->wrInt16(75, m_type == OdDb::k2dQuadSplinePoly ? kQuadratic : kCubic);
  filer->wrVector3dOpt(210, m_normal, OdGeVector3d::kZAxis);
}
