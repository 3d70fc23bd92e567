#pragma once
// Faces of another modeler's data (AcisPolyhedra.h) on planes, cones
// (cylinders among them), spheres, tori and exact splines, bounded by the
// edges AcisCurves.h reads.
#include "AcisRecords.h"

#include <Geom_Surface.hxx>
#include <TopoDS_Face.hxx>

#include <vector>

namespace zmod {
namespace acis {

// A surface the record may mean, and whether the data's normal runs as
// the kernel's does (outward on a cone, sphere or torus).
struct Candidate {
  Handle(Geom_Surface) surface;
  bool sameNormal = true;
  // A face of no loops covers it whole.
  bool whole = false;
  // Where not nought, the whole is the v range of that half width about
  // nought: an apple torus (its minor radius past its major) up to where
  // it meets its axis.
  double halfV = 0.0;
};

// The surfaces a surface record may mean, in the body's own frame: one,
// or (a cone whose record leaves open whether it widens or narrows along
// its axis, a spline net that may run either way) those its edges choose
// between. False for a record of another kind or values no surface has.
bool candidatesOf(const RecordAccess& records, long surface, std::vector<Candidate>& candidates);

// The whole of a surface a face of no loops covers (a sphere, a torus, a
// spline closed or shrinking to points both ways), bounded by the seams
// and poles the kernel gives it; false for one that has no whole.
bool wholeFace(const Candidate& candidate, TopoDS_Face& made);

// The face in the body's own frame. False for a surface of another kind,
// an edge off the surface, or loops that give no face.
bool curvedFace(const RecordAccess& records, long face, TopoDS_Face& made);

}  // namespace acis
}  // namespace zmod
