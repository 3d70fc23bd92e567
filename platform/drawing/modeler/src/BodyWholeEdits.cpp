// Edits of a body as a whole: imprinting edges, cleaning, separating its
// lumps and shelling it.
#include "BodyEdits.h"

#include "KernelBooleans.h"
#include "ModelerGuard.h"
#include "ShapeGeometry.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>

#include <cmath>

namespace zmod {

OdResult imprintBody(const Body& body, const TopoDS_Shape& tool, Body& result) {
  if (body.isNull() || tool.IsNull())
    return eInvalidInput;
  return guarded([&] {
    TopoDS_Shape pieces;
    const OdResult split = splitShape(body.shape(), tool, pieces);
    if (split != eOk)
      return split;
    // The splitter hands back the pieces of the tool too: keep the solids.
    const std::vector<TopoDS_Shape> solids = partsOf(pieces, TopAbs_SOLID);
    // The tool may mark the body but not divide it: a body of one solid that comes back as two has
    // been cut apart and is refused.
    if (static_cast<int>(solids.size()) != countOf(body.shape(), TopAbs_SOLID))
      return eGeneralModelingFailure;
    const TopoDS_Shape made = oneOrCompoundOf(solids);
    // Something must have been marked. Either count rising is enough, since an edge that ends
    // within a face can add an edge without adding a face; a tool that misses the body raises
    // neither and is an error.
    if (countOf(made, TopAbs_FACE) <= countOf(body.shape(), TopAbs_FACE) &&
        countOf(made, TopAbs_EDGE) <= countOf(body.shape(), TopAbs_EDGE))
      return eGeneralModelingFailure;
    return Body::fromShape(made, result);
  });
}

OdResult cleanedBody(const Body& body, Body& result) {
  if (body.isNull())
    return eInvalidInput;
  return guarded([&] { return Body::fromShape(unified(body.shape()), result); });
}

OdResult bodyLumps(const Body& body, std::vector<Body>& lumps) {
  lumps.clear();
  if (body.isNull())
    return eInvalidInput;
  return guarded([&] {
    // Gathered apart from lumps, which was emptied at the start: a failure on the third solid
    // hands back no lumps, not two.
    std::vector<Body> made;
    for (TopExp_Explorer solid(body.shape(), TopAbs_SOLID); solid.More(); solid.Next()) {
      Body lump;
      const OdResult status = Body::fromShape(solid.Current(), lump);
      if (status != eOk)
        return status;
      made.push_back(lump);
    }
    lumps = made;
    return eOk;
  });
}

// Runs edit on each solid with the indices in faces of those it owns, so that the edit can look
// them up in the caller's list. With faces {A, B, C}, A and C on the first solid and B on the
// second, the edits get {0, 2} and {1}. A solid that owns none still gets its call, with an empty
// list.
OdResult editEachSolid(const TopoDS_Shape& shape, const std::vector<TopoDS_Face>& faces, const SolidEdit& edit,
                       TopoDS_Shape& result) {
  std::vector<TopoDS_Shape> edited;
  size_t taken = 0;
  for (TopExp_Explorer it(shape, TopAbs_SOLID); it.More(); it.Next()) {
    TopTools_IndexedMapOfShape own;
    TopExp::MapShapes(it.Current(), TopAbs_FACE, own);
    std::vector<size_t> held;
    for (size_t i = 0; i < faces.size(); ++i) {
      // The map matches the same underlying face at the same location, whichever way it is turned;
      // an equal but separate face is no match.
      if (own.Contains(faces[i]))
        held.push_back(i);
    }
    taken += held.size();
    TopoDS_Shape made;
    const OdResult status = edit(it.Current(), held, made);
    if (status != eOk)
      return status;
    edited.push_back(made);
  }
  // A face found on no solid leaves taken short and one shared by two solids is counted twice, so
  // either is refused, before result is written.
  if (edited.empty() || taken != faces.size())
    return eInvalidInput;
  result = oneOrCompoundOf(edited);
  return eOk;
}

OdResult shelledBody(const Body& body, const std::vector<TopoDS_Face>& openFaces, double offset, Body& result) {
  // Put this way round, the test refuses NaN along with zero.
  if (body.isNull() || !(std::fabs(offset) > 0.0))
    return eInvalidInput;
  return guarded([&] {
    TopoDS_Shape made;
    // Every lump is hollowed, open where its own faces are taken away.
    const OdResult status = editEachSolid(
        body.shape(), openFaces,
        [&](const TopoDS_Shape& solid, const std::vector<size_t>& own, TopoDS_Shape& hollow) {
          if (own.empty()) {
            // Nothing taken away: a closed hollow, the room between the
            // solid and its offset.
            BRepOffset_MakeOffset offsetSolid;
            offsetSolid.Initialize(solid, offset, 1e-7, BRepOffset_Skin, false, false, GeomAbs_Intersection);
            offsetSolid.MakeOffsetShape();
            if (!offsetSolid.IsDone() || offsetSolid.Shape().IsNull())
              return eGeneralModelingFailure;
            // The sign tells which shape is the outer one. A cube of side 10 with offset -1 loses
            // an inner cube of side 8; with +1 it is itself taken out of a cube of side 12, whose
            // corners stay sharp because the offset faces are extended until they meet.
            return offset < 0.0 ? booleanShapes(solid, offsetSolid.Shape(), BooleanKind::kSubtract, hollow)
                                : booleanShapes(offsetSolid.Shape(), solid, BooleanKind::kSubtract, hollow);
          }
          TopTools_ListOfShape closing;
          for (size_t i : own)
            closing.Append(openFaces[i]);
          BRepOffsetAPI_MakeThickSolid thick;
          thick.MakeThickSolidByJoin(solid, closing, offset, 1e-7, BRepOffset_Skin, false, false,
                                     GeomAbs_Intersection);
          if (!thick.IsDone() || thick.Shape().IsNull())
            return eGeneralModelingFailure;
          hollow = thick.Shape();
          return eOk;
        },
        made);
    return status == eOk ? Body::fromShape(made, result) : status;
  });
}

bool bodyIsValid(const Body& body) {
  if (body.isNull())
    return false;
  // Stays false when the check does not run to its end, as the status of guarded is not looked at.
  bool valid = false;
  guarded([&] {
    valid = BRepCheck_Analyzer(body.shape()).IsValid();
    return eOk;
  });
  return valid;
}

}  // namespace zmod
