// Face edits of a body: offset, taper, removal and rigid motion of faces,
// each the kernel's local operation, its result checked as a body.
#include "BodyEdits.h"

#include "ModelerGuard.h"

#include <BRepAdaptor_Surface.hxx>
#include <BOPAlgo_Alerts.hxx>
#include <BRepAlgoAPI_Defeaturing.hxx>
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <cmath>

namespace zmod {

namespace {

// Each edit here refuses bad input first, then runs the kernel on the body's shape inside guarded
// and passes what it made through Body::fromShape. Taper and tilting go through drafted, which
// takes a list of Tilt. The rigid motion is a front end to the others: it sorts flat faces into
// tilts and shifts and hands the shifts to offsetBodyFaces. Faces must belong to the very body
// being edited, as facesNamed gathers them.
constexpr double kOffsetTolerance = 1e-7;
// Compared with lengths of cross products of unit normals, which are the sine of the angle between
// them: below about 1e-9 radians two planes count as parallel.
constexpr double kParallel = 1e-9;

gp_Dir asDir(const OdGeVector3d& vector) { return gp_Dir(vector.x, vector.y, vector.z); }
gp_Pnt asPnt(const OdGePoint3d& point) { return gp_Pnt(point.x, point.y, point.z); }

// The plane of a flat face with its normal pointing out of the body.
bool outwardPlane(const TopoDS_Face& face, gp_Pnt& origin, gp_Dir& normal) {
  BRepAdaptor_Surface surface(face, false);
  if (surface.GetType() != GeomAbs_Plane)
    return false;
  const gp_Pln plane = surface.Plane();
  origin = plane.Location();
  normal = plane.Axis().Direction();
  // A reversed face has its material on the other side of the surface, so the surface's own normal
  // points into the body and has to be flipped.
  if (face.Orientation() == TopAbs_REVERSED)
    normal.Reverse();
  return true;
}

// A vector takes only the linear part of the matrix; the gp_Pnt overload below takes the
// translation as well. Normals must go through this one, positions through the other.
gp_Vec applied(const OdGeMatrix3d& m, const gp_Vec& v) {
  OdGeVector3d moved(v.X(), v.Y(), v.Z());
  moved.transformBy(m);
  return gp_Vec(moved.x, moved.y, moved.z);
}

gp_Pnt applied(const OdGeMatrix3d& m, const gp_Pnt& p) {
  OdGePoint3d moved(p.X(), p.Y(), p.Z());
  moved.transformBy(m);
  return gp_Pnt(moved.x, moved.y, moved.z);
}

// A tilt of one face about the line where its plane meets its new plane.
struct Tilt {
  TopoDS_Face face;
  gp_Dir direction;
  double angle = 0.0;
  // Where this plane cuts the face is the line that stays put while the face turns.
  gp_Pln neutral;
};

// All tilts go into one draft, so that neighbouring tilted faces are worked out against each
// other. The result is written only at the end, after the last use of shape, which lets
// transformBodyFaces pass the same variable for both.
OdResult drafted(const TopoDS_Shape& shape, const std::vector<Tilt>& tilts, TopoDS_Shape& result) {
  BRepOffsetAPI_DraftAngle draft(shape);
  for (const Tilt& tilt : tilts) {
    draft.Add(tilt.face, tilt.direction, tilt.angle, tilt.neutral);
    if (!draft.AddDone())
      return eGeneralModelingFailure;
  }
  draft.Build();
  if (!draft.IsDone())
    return eGeneralModelingFailure;
  result = draft.Shape();
  return eOk;
}

}  // namespace

// The status of guarded is dropped: flat turns true only once outwardPlane has returned true, and
// normal is left untouched otherwise.
bool outwardNormal(const TopoDS_Face& face, OdGeVector3d& normal) {
  gp_Pnt origin;
  gp_Dir direction;
  bool flat = false;
  guarded([&] {
    flat = outwardPlane(face, origin, direction);
    return eOk;
  });
  if (flat)
    normal.set(direction.X(), direction.Y(), direction.Z());
  return flat;
}

OdResult facesNamed(const TopoDS_Shape& shape, const OdArray<OdDbSubentId*>& ids, std::vector<TopoDS_Face>& faces) {
  faces.clear();
  if (ids.isEmpty() || shape.IsNull())
    return eInvalidInput;
  // An id's index is the place of the face in this walk, counted from 1: index 3 is all[2].
  // Another order of exploring would make the same ids name other faces.
  std::vector<TopoDS_Face> all;
  for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next())
    all.push_back(TopoDS::Face(face.Current()));
  for (const OdDbSubentId* id : ids) {
    if (!id || id->type() != OdDb::kFaceSubentType || id->index() < 1 ||
        id->index() > static_cast<OdGsMarker>(all.size()))
      return eInvalidInput;
    const TopoDS_Face& face = all[static_cast<size_t>(id->index() - 1)];
    bool seen = false;
    // IsSame ignores orientation, so a face met from both its sides counts once, as does one named
    // by two ids.
    for (const TopoDS_Face& taken : faces)
      seen = seen || taken.IsSame(face);
    if (!seen)
      faces.push_back(face);
  }
  return eOk;
}

// The two lists run in parallel: distances[i] belongs to faces[i], and the indices in own look up
// both. Positive distances move a face outward.
OdResult offsetBodyFaces(const Body& body, const std::vector<TopoDS_Face>& faces, const std::vector<double>& distances,
                         Body& result) {
  if (body.isNull() || faces.empty() || faces.size() != distances.size())
    return eInvalidInput;
  return guarded([&] {
    TopoDS_Shape made;
    const OdResult status = editEachSolid(
        body.shape(), faces,
        [&](const TopoDS_Shape& solid, const std::vector<size_t>& own, TopoDS_Shape& offsetSolid) {
          // A solid holding none of the faces stays as it is.
          offsetSolid = solid;
          if (own.empty())
            return eOk;
          BRepOffset_MakeOffset offset;
          // The general offset is 0, so faces without a distance of their own stay on their
          // surfaces. The intersection join extends neighbours until they meet, where an arc join
          // would round the gap.
          offset.Initialize(solid, 0.0, kOffsetTolerance, BRepOffset_Skin, false, false, GeomAbs_Intersection);
          for (size_t i : own)
            offset.SetOffsetOnFace(faces[i], distances[i]);
          offset.MakeOffsetShape();
          if (!offset.IsDone() || offset.Shape().IsNull())
            return eGeneralModelingFailure;
          offsetSolid = offset.Shape();
          return eOk;
        },
        made);
    return status == eOk ? Body::fromShape(made, result) : status;
  });
}

OdResult taperBodyFaces(const Body& body, const std::vector<TopoDS_Face>& faces, const OdGePoint3d& basePoint,
                        const OdGeVector3d& direction, double angle, Body& result) {
  // A direction of no length has to be stopped here, since gp_Dir cannot be made from it.
  if (body.isNull() || faces.empty() || direction.isZeroLength())
    return eInvalidInput;
  return guarded([&] {
    std::vector<Tilt> tilts;
    // Every face gets the same plane and direction, so each turns about its own crossing with that
    // plane. With direction (0,0,1) and 10 degrees, a face with normal (1,0,0) gets about
    // (0.985,0,0.174) and sits 1.76 further in at a height of 10 above the plane.
    for (const TopoDS_Face& face : faces) {
      // A positive draft tips the face's normal towards the direction:
      // the face leans in.
      tilts.push_back({face, asDir(direction), angle, gp_Pln(asPnt(basePoint), asDir(direction))});
    }
    TopoDS_Shape made;
    const OdResult status = drafted(body.shape(), tilts, made);
    return status == eOk ? Body::fromShape(made, result) : status;
  });
}

OdResult removeBodyFaces(const Body& body, const std::vector<TopoDS_Face>& faces, Body& result) {
  if (body.isNull() || faces.empty())
    return eInvalidInput;
  return guarded([&] {
    BRepAlgoAPI_Defeaturing defeaturing;
    defeaturing.SetShape(body.shape());
    for (const TopoDS_Face& face : faces)
      defeaturing.AddFaceToRemove(face);
    defeaturing.SetRunParallel(false);
    // Nothing here asks which faces came from which, so the history is not gathered.
    defeaturing.SetToFillHistory(false);
    defeaturing.Build();
    if (!defeaturing.IsDone() || defeaturing.HasErrors())
      return eGeneralModelingFailure;
    // A face the solid cannot close up without is kept: the algorithm
    // warns and hands back the solid as it was, which is no removal.
    if (defeaturing.HasWarning(STANDARD_TYPE(BOPAlgo_AlertUnableToRemoveTheFeature)) ||
        defeaturing.Shape().IsSame(body.shape()))
      return eGeneralModelingFailure;
    return Body::fromShape(defeaturing.Shape(), result);
  });
}

// Each face is sorted by how its normal turns: parallel planes become an offset, others a tilt.
// One curved face refuses the whole edit. The normal is carried by the matrix itself, which is
// right for a rigid motion but not for an uneven scale.
OdResult transformBodyFaces(const Body& body, const std::vector<TopoDS_Face>& faces, const OdGeMatrix3d& motion,
                            Body& result) {
  if (body.isNull() || faces.empty())
    return eInvalidInput;
  return guarded([&] {
    std::vector<TopoDS_Face> shifted;
    std::vector<double> distances;
    std::vector<Tilt> tilts;
    for (const TopoDS_Face& face : faces) {
      gp_Pnt origin;
      gp_Dir normal;
      if (!outwardPlane(face, origin, normal))
        return eNotApplicable;
      const gp_Vec turned = applied(motion, gp_Vec(normal));
      if (turned.Magnitude() < kParallel)
        return eInvalidInput;
      const gp_Dir newNormal(turned);
      const gp_Pnt newOrigin = applied(motion, origin);
      const gp_Vec hinge = gp_Vec(normal).Crossed(gp_Vec(newNormal));
      if (hinge.Magnitude() < kParallel) {
        // Parallel normals may still be opposed: a half turn would put the material on the other
        // side of the face.
        if (normal.Dot(newNormal) < 0.0)
          return eNotApplicable;
        shifted.push_back(face);
        // Only the part of the move along the normal counts: with normal (0,0,1), an origin moved
        // by (3,0,2) gives 2, and a slide within the plane gives 0.
        distances.push_back(gp_Vec(origin, newOrigin).Dot(gp_Vec(normal)));
        continue;
      }
      // The line both planes hold: the hinge of the tilt.
      const gp_Dir along(hinge);
      const gp_Vec n1(normal), n2(newNormal), a(along);
      // A point on the hinge is where three planes meet: the old one, the new one, and one square
      // to the hinge through the face's origin. The divisor below equals the sine of the angle
      // between the normals, which the parallel test has kept from zero.
      const double d1 = n1.Dot(gp_Vec(origin.XYZ())), d2 = n2.Dot(gp_Vec(newOrigin.XYZ())),
                   d3 = a.Dot(gp_Vec(origin.XYZ()));
      const gp_Vec onHinge = (n2.Crossed(a) * d1 + a.Crossed(n1) * d2 + n1.Crossed(n2) * d3) / n1.Dot(n2.Crossed(a));
      // Lies in the old plane, square to the hinge, on the side the normal turns to: from (1,0,0)
      // to (0.6,0,0.8) it is (0,0,1), with an angle of about 53.13 degrees.
      const gp_Dir pull(a.Crossed(n1));
      const double angle = normal.Angle(newNormal);
      // Holds the hinge and is square to the pull, so it cuts the old face's plane exactly along
      // the hinge.
      const gp_Pln neutral(gp_Pnt(onHinge.XYZ()), pull);
      // A positive draft tips the face's normal towards the pull direction.
      tilts.push_back({face, pull, newNormal.Dot(pull) >= 0.0 ? angle : -angle, neutral});
    }
    TopoDS_Shape made = body.shape();
    if (!tilts.empty()) {
      const OdResult status = drafted(made, tilts, made);
      if (status != eOk)
        return status;
    }
    bool moved = false;
    // Shifts within the tolerance are no move: when no face goes further and none tilts, the
    // body's own shape is what gets checked and returned.
    for (double distance : distances)
      moved = moved || std::fabs(distance) > kOffsetTolerance;
    if (moved) {
      // The offset starts from body, whose faces shifted holds, and not from made; a draft done
      // before it would be lost.
      if (!tilts.empty())
        return eNotImplementedYet;
      return offsetBodyFaces(body, shifted, distances, result);
    }
    return Body::fromShape(made, result);
  });
}

}  // namespace zmod
