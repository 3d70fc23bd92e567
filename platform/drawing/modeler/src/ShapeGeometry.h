#pragma once
// Conversions and measures shared by bodies and sheets.
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdResult.h>

#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <vector>

namespace zmod {

inline gp_Pnt toPnt(const OdGePoint3d& point) { return gp_Pnt(point.x, point.y, point.z); }
inline gp_Vec toVec(const OdGeVector3d& vector) { return gp_Vec(vector.x, vector.y, vector.z); }
inline OdGePoint3d toPoint(const gp_Pnt& point) { return OdGePoint3d(point.X(), point.Y(), point.Z()); }
inline OdGeVector3d toVector(const gp_XYZ& vector) { return OdGeVector3d(vector.X(), vector.Y(), vector.Z()); }

// Rigid motions, even scales and mirrors: what a B-rep keeps exactly.
bool isSimilarity(const OdGeMatrix3d& xform);
gp_Trsf toTrsf(const OdGeMatrix3d& xform);
// The shape moved by a similarity: by a rigid motion, the same topology
// under a placement; otherwise its geometry copied (no location that holds
// a scale or a mirror, which later operations handle badly).
OdResult transformShape(const TopoDS_Shape& shape, const OdGeMatrix3d& xform, TopoDS_Shape& moved);
// The exact box around the faces and edges, without tolerances.
OdResult exactExtents(const TopoDS_Shape& shape, OdGeExtents3d& extents);
// The kernel's check of a shape, as bodies and sheets are taken: counted,
// so that tests can bound how often a result is checked.
bool passesSolidCheck(const TopoDS_Shape& shape);
unsigned long long solidChecksRun();
// The kernel's volume of the shape: negative for a solid inside out.
double signedVolumeOf(const TopoDS_Shape& shape);
// How far out along an axis the box reaches (0 when empty, infinite when a
// bound is not a number): what the kernel's arithmetic must hold.
double farthestCoordinate(const Bnd_Box& box);

// A compound holding the shapes, however many (an empty one for none).
template <class Shapes>
TopoDS_Compound compoundOf(const Shapes& shapes) {
  TopoDS_Compound compound;
  BRep_Builder builder;
  builder.MakeCompound(compound);
  for (const TopoDS_Shape& shape : shapes)
    builder.Add(compound, shape);
  return compound;
}
// One shape as it stands, or a compound of several.
template <class Shapes>
TopoDS_Shape oneOrCompoundOf(const Shapes& shapes) {
  if (shapes.size() == 1)
    return shapes.front();
  return compoundOf(shapes);
}
// The shape's parts of one kind (solids, faces, wires...) in the order the
// kernel's explorer meets them, a part shared by two owners as often as met.
std::vector<TopoDS_Shape> partsOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind);

}  // namespace zmod
