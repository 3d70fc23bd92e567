// Cross-sections of solids and surfaces by a plane, and cuts of solids
// and surfaces by a surface or a plane. A plane becomes a flat face that
// reaches well past the object, so that every cut is a boolean or a split
// against a finite tool. Pieces of a split fall to the side of the tool
// their centre of mass lies on, as the tool's face there points.
#include <drawing/Db3dSolid.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbSurface.h>
#include <drawing/GePlane.h>

#include "Body.h"
#include "CurveEdges.h"
#include "KernelBooleans.h"
#include "ModelerGuard.h"
#include "ShapeGeometry.h"
#include "Sheet.h"
#include "SheetBooleans.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Face.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <vector>

namespace {

// A square face on the plane, centred on the foot of the shape's box
// centre and reaching past every point of the shape; its normal is the
// plane's. False when the shape has no box.
bool planeFaceAcross(const TopoDS_Shape& shape, const OdGePlane& plane, TopoDS_Face& face) {
  Bnd_Box bounds;
  BRepBndLib::Add(shape, bounds);
  if (bounds.IsVoid())
    return false;
  double xMin, yMin, zMin, xMax, yMax, zMax;
  bounds.Get(xMin, yMin, zMin, xMax, yMax, zMax);
  const OdGePoint3d middle((xMin + xMax) / 2.0, (yMin + yMax) / 2.0, (zMin + zMax) / 2.0);
  const OdGePoint3d foot = plane.closestPointTo(middle);
  const double reach = 2.0 * (std::sqrt(bounds.SquareExtent()) + middle.distanceTo(foot)) + 1.0;
  const gp_Pln surface(zmod::toPnt(foot), gp_Dir(zmod::toVec(plane.normal())));
  BRepBuilderAPI_MakeFace made(surface, -reach, reach, -reach, reach);
  if (!made.IsDone())
    return false;
  face = made.Face();
  return true;
}

bool validPlane(const OdGePlane& plane) {
  const OdGePoint3d origin = plane.pointOnPlane();
  const OdGeVector3d normal = plane.normal();
  return std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) &&
         std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z) && !normal.isZeroLength();
}

// Faces that lie on one surface merged, so that a section cut across a
// seam is one face bounded by its true outline.
TopoDS_Shape merged(const TopoDS_Shape& shape) {
  ShapeUpgrade_UnifySameDomain unify(shape, true, true, false);
  unify.Build();
  return unify.Shape();
}

// The side of the tool a point lies on: +1 where the tool's nearest face
// points, -1 behind it, 0 on it or when no face is nearest.
int sideOfTool(const gp_Pnt& point, const TopoDS_Shape& tool) {
  BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(point).Vertex(), tool);
  if (!distance.IsDone() || distance.NbSolution() == 0)
    return 0;
  for (int i = 1; i <= distance.NbSolution(); ++i) {
    if (distance.SupportTypeShape2(i) != BRepExtrema_IsInFace)
      continue;
    const TopoDS_Face face = TopoDS::Face(distance.SupportOnShape2(i));
    double u = 0.0, v = 0.0;
    distance.ParOnFaceS2(i, u, v);
    gp_Pnt onFace;
    gp_Vec normal;
    BRepGProp_Face(face).Normal(u, v, onFace, normal);
    const double along = gp_Vec(onFace, point).Dot(normal);
    if (std::fabs(along) < 1e-9)
      return 0;
    return along > 0.0 ? 1 : -1;
  }
  // Nearest to an edge or corner of the tool: the face there whose plane
  // tells the sides apart the most.
  double best = 0.0;
  for (TopExp_Explorer faces(tool, TopAbs_FACE); faces.More(); faces.Next()) {
    const TopoDS_Face face = TopoDS::Face(faces.Current());
    BRepExtrema_DistShapeShape toFace(BRepBuilderAPI_MakeVertex(point).Vertex(), face);
    if (!toFace.IsDone() || toFace.NbSolution() == 0)
      continue;
    gp_Pnt onFace;
    gp_Vec normal;
    BRepGProp_Face prop(face);
    double uMin, uMax, vMin, vMax;
    prop.Bounds(uMin, uMax, vMin, vMax);
    if (toFace.SupportTypeShape2(1) == BRepExtrema_IsInFace) {
      double u, v;
      toFace.ParOnFaceS2(1, u, v);
      prop.Normal(u, v, onFace, normal);
    } else {
      prop.Normal((uMin + uMax) / 2.0, (vMin + vMax) / 2.0, onFace, normal);
    }
    const double along = gp_Vec(toFace.PointOnShape2(1), point).Dot(normal.Normalized());
    if (std::fabs(along) > std::fabs(best))
      best = along;
  }
  return best > 1e-9 ? 1 : (best < -1e-9 ? -1 : 0);
}

gp_Pnt centreOf(const TopoDS_Shape& piece, TopAbs_ShapeEnum kind) {
  GProp_GProps props;
  if (kind == TopAbs_SOLID)
    BRepGProp::VolumeProperties(piece, props);
  else
    BRepGProp::SurfaceProperties(piece, props);
  return props.CentreOfMass();
}

// The shape split by the tool, its pieces (solids or faces) gathered on
// the tool's two sides. eNoIntersections when either side is empty.
OdResult splitBy(const TopoDS_Shape& shape, const TopoDS_Shape& tool, TopAbs_ShapeEnum kind, TopoDS_Shape& front,
                 TopoDS_Shape& back) {
  return zmod::guarded([&] {
    TopoDS_Shape pieces;
    const OdResult split = zmod::splitShape(shape, tool, pieces);
    if (split != eOk)
      return split;
    BRep_Builder builder;
    TopoDS_Compound ahead, behind;
    builder.MakeCompound(ahead);
    builder.MakeCompound(behind);
    int inFront = 0, inBack = 0;
    for (TopExp_Explorer piece(pieces, kind); piece.More(); piece.Next()) {
      const int side = sideOfTool(centreOf(piece.Current(), kind), tool);
      if (side > 0) {
        builder.Add(ahead, piece.Current());
        ++inFront;
      } else if (side < 0) {
        builder.Add(behind, piece.Current());
        ++inBack;
      } else {
        return eGeneralModelingFailure;
      }
    }
    if (inFront == 0 || inBack == 0)
      return eNoIntersections;
    front = kind == TopAbs_FACE ? merged(ahead) : TopoDS_Shape(ahead);
    back = kind == TopAbs_FACE ? merged(behind) : TopoDS_Shape(behind);
    return eOk;
  });
}

OdDbSurfacePtr surfaceHolding(const OdDbSurface& from, const zmod::Sheet& sheet) {
  OdDbSurfacePtr made = OdDbSurface::createObject();
  made->setPropertiesFrom(&from);
  made->setSheet(sheet);
  return made;
}

// The surface cut by the tool into two new surfaces.
OdResult sliceSurface(const OdDbSurface& surface, const TopoDS_Shape& tool, OdDbSurfacePtr& newSurface,
                      OdDbSurfacePtr& newNegHalfSurface) {
  TopoDS_Shape front, back;
  OdResult status = splitBy(surface.sheet().shape(), tool, TopAbs_FACE, front, back);
  if (status != eOk)
    return status;
  zmod::Sheet ahead, behind;
  if ((status = zmod::Sheet::fromShape(front, ahead)) != eOk || (status = zmod::Sheet::fromShape(back, behind)) != eOk)
    return status;
  newSurface = surfaceHolding(surface, ahead);
  newNegHalfSurface = surfaceHolding(surface, behind);
  return eOk;
}

}  // namespace

OdResult OdDb3dSolid::getSection(const OdGePlane& plane, OdDbRegion*& sectionRegion) const {
  assertReadEnabled();
  sectionRegion = nullptr;
  if (isNull() || !validPlane(plane))
    return eInvalidInput;
  zmod::Sheet section;
  const OdResult status = zmod::guarded([&] {
    TopoDS_Face face;
    if (!planeFaceAcross(built()->shape(), plane, face))
      return eGeneralModelingFailure;
    BRepAlgoAPI_Common common(face, built()->shape());
    if (!common.IsDone() || common.HasErrors())
      return eGeneralModelingFailure;
    const std::vector<TopoDS_Face> pieces = zmod::distinctFaces(common.Shape());
    if (pieces.empty())
      return eNoIntersections;
    return zmod::Sheet::fromShape(merged(zmod::compoundOf(pieces)), section);
  });
  if (status != eOk)
    return status;
  OdDbRegion* region = new OdDbRegion;
  region->setPropertiesFrom(this);
  region->setSheet(section);
  sectionRegion = region;
  return eOk;
}

OdResult OdDb3dSolid::getSlice(OdDbSurface* slicingSurface, bool getNegHalfToo, OdDb3dSolidPtr& negHalfSolid) {
  assertReadEnabled();
  negHalfSolid.release();
  if (isNull() || !slicingSurface || slicingSurface->isNull())
    return eInvalidInput;
  TopoDS_Shape front, back;
  OdResult status = splitBy(built()->shape(), slicingSurface->sheet().shape(), TopAbs_SOLID, front, back);
  if (status != eOk)
    return status;
  zmod::Body kept, other;
  if ((status = zmod::Body::fromShape(front, kept)) != eOk || (status = zmod::Body::fromShape(back, other)) != eOk)
    return status;
  assertWriteEnabled();
  if (getNegHalfToo) {
    OdDb3dSolidPtr half = OdDb3dSolid::createObject();
    half->setBody(other);
    half->setRecordHistory(recordHistory());
    half->setShowHistory(showHistory());
    negHalfSolid = half;
  }
  takeBody(kept);
  return eOk;
}

OdResult OdDbSurface::createSectionObjects(const OdGePlane& sectionPlane,
                                           OdArray<OdDbEntityPtr>& sectionObjects) const {
  assertReadEnabled();
  if (isNull() || !validPlane(sectionPlane))
    return eInvalidInput;
  OdArray<OdDbEntityPtr> curves;
  const OdResult status = zmod::guarded([&] {
    TopoDS_Face face;
    zmod::Sheet plane;
    if (!planeFaceAcross(sheet().shape(), sectionPlane, face) || zmod::Sheet::fromShape(face, plane) != eOk)
      return eGeneralModelingFailure;
    std::vector<TopoDS_Shape> edges;
    OdResult found = zmod::crossingEdges(sheet(), plane, edges);
    if (found != eOk)
      return found;
    for (const TopoDS_Shape& edge : edges) {
      OdDbEntityPtr curve = zmod::curveFromEdge(TopoDS::Edge(edge));
      if (curve.isNull())
        return eGeneralModelingFailure;
      curve->setPropertiesFrom(this);
      curves.append(curve);
    }
    return curves.isEmpty() ? eNoIntersections : eOk;
  });
  if (status != eOk)
    return status;
  for (const OdDbEntityPtr& curve : curves)
    sectionObjects.append(curve);
  return eOk;
}

OdResult OdDbSurface::sliceByPlane(const OdGePlane& slicePlane, OdDbSurfacePtr& newSurface,
                                   OdDbSurfacePtr& newNegHalfSurface) {
  assertReadEnabled();
  newSurface.release();
  newNegHalfSurface.release();
  if (isNull() || !validPlane(slicePlane))
    return eInvalidInput;
  TopoDS_Face face;
  const OdResult status = zmod::guarded([&] {
    return planeFaceAcross(sheet().shape(), slicePlane, face) ? eOk : eGeneralModelingFailure;
  });
  if (status != eOk)
    return status;
  return sliceSurface(*this, face, newSurface, newNegHalfSurface);
}

OdResult OdDbSurface::sliceBySurface(const OdDbSurface* slicingSurface, OdDbSurfacePtr& newSurface,
                                     OdDbSurfacePtr& newNegHalfSurface) {
  assertReadEnabled();
  newSurface.release();
  newNegHalfSurface.release();
  if (isNull() || !slicingSurface || slicingSurface == this || slicingSurface->isNull())
    return eInvalidInput;
  return sliceSurface(*this, slicingSurface->sheet().shape(), newSurface, newNegHalfSurface);
}

OdResult OdDbSubDMesh::computeVolume(double& volume) const {
  assertReadEnabled();
  bool watertight = false;
  OdResult status = isWatertight(watertight);
  if (status != eOk)
    return status;
  if (!watertight) {
    volume = 0.0;
    return eOk;
  }
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  if ((status = getVertices(vertices)) != eOk || (status = getFaceArray(faces)) != eOk)
    return status;
  // Signed tetrahedra from the origin over each face's fan of triangles.
  double sum = 0.0;
  for (unsigned i = 0; i < faces.size();) {
    const int count = faces[i];
    if (count < 3 || i + count >= faces.size())
      return eInvalidInput;
    for (int k = 1; k <= count; ++k) {
      if (faces[i + k] < 0 || static_cast<unsigned>(faces[i + k]) >= vertices.size())
        return eInvalidInput;
    }
    const OdGePoint3d& first = vertices[faces[i + 1]];
    for (int k = 2; k < count; ++k) {
      const OdGeVector3d a = vertices[faces[i + k]].asVector() - first.asVector();
      const OdGeVector3d b = vertices[faces[i + k + 1]].asVector() - first.asVector();
      sum += first.asVector().dotProduct(a.crossProduct(b)) / 6.0;
    }
    i += count + 1;
  }
  volume = std::fabs(sum);
  return eOk;
}
