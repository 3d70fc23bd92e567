// The face operations of a solid and the copy of an edge: each works on
// the subentities its ids name, and the body changes only when the edit
// gives a checked body.
#include <drawing/Db3dSolid.h>

#include "Body.h"
#include "BodyBooleans.h"
#include "BodyEdits.h"
#include "KernelBooleans.h"
#include "Subentities.h"

#include <drawing/DbCurve.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/GeAngle.h>

#include <cmath>

namespace {

// The solid made from one face: extruded along its outward normal, or
// swept along a path.
OdResult faceTool(const OdDb3dSolid& owner, const OdDbSubentId& id, const OdGeVector3d* direction, double taper,
                  OdDbEntity* path, zmod::Body& tool) {
  // Only the id's index is used here and the type is fixed to a face, so callers check the ids
  // first. The face is read from `owner`, whose numbering holds as long as its body has not been
  // replaced.
  OdDbEntityPtr face = owner.subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, id.index()));
  if (face.isNull())
    return eInvalidInput;
  OdDb3dSolidPtr made = OdDb3dSolid::createObject();
  OdDbSweepOptions options;
  options.setDraftAngle(taper);
  // A null `direction` selects the sweep, and `path` is used only then.
  const OdResult status = direction ? made->createExtrudedSolid(face.get(), *direction, options)
                                    : made->createSweptSolid(face.get(), path, options);
  if (status != eOk)
    return status;
  tool = made->body();
  return eOk;
}

}  // namespace

// Every tool is built from the solid's unchanged body and combined into a local copy, which
// takeBody installs after the last face succeeds. The ids therefore keep their meaning through the
// loop, and a failure at any face leaves the solid as it was.
OdResult OdDb3dSolid::extrudeFaces(const OdArray<OdDbSubentId*>& faceSubentIds, double height, double taper) {
  assertWriteEnabled();
  // The isfinite tests are needed because a NaN would pass the comparisons. A zero height would
  // give no volume, and the taper must stay strictly within a quarter turn either way.
  if (!std::isfinite(height) || height == 0.0 || !std::isfinite(taper) || std::fabs(taper) >= kHalfPi)
    return eInvalidInput;
  std::vector<TopoDS_Face> faces;
  OdResult status = zmod::facesNamed(built()->shape(), faceSubentIds, faces);
  if (status != eOk)
    return status;
  zmod::Body result = *built();
  // `i` pairs each face with its id, so `faces` has to hold one face per id in the same order.
  for (size_t i = 0; i < faces.size(); ++i) {
    OdGeVector3d normal;
    if (!zmod::outwardNormal(faces[i], normal))
      return eNonPlanarEntity;
    // The sign of the height carries into the direction: with normal (0,0,1) and height -2 it is
    // (0,0,-2), so the tool reaches into the body and is subtracted, while height 2 points outward
    // and is united.
    const OdGeVector3d direction = normal * height;
    zmod::Body tool;
    status = faceTool(*this, *faceSubentIds[static_cast<unsigned>(i)], &direction, taper, nullptr, tool);
    // `result` is both operand and output, so each face's tool acts on what the earlier ones left.
    if (status == eOk)
      status = zmod::combineBodies(result, tool, height > 0 ? zmod::BooleanKind::kUnite : zmod::BooleanKind::kSubtract,
                                   result);
    if (status != eOk)
      return status;
    // A subtraction can succeed and still leave nothing, and an empty body must not replace the
    // solid's.
    if (result.isNull())
      return eGeneralModelingFailure;
  }
  takeBody(result);
  return eOk;
}

// The swept tools are always united, whichever way the path runs. As in extrudeFaces, the solid's
// own body stays untouched until all the sweeps have succeeded.
OdResult OdDb3dSolid::extrudeFacesAlongPath(const OdArray<OdDbSubentId*>& faceSubentIds, const OdDbCurve* path) {
  assertWriteEnabled();
  if (!path)
    return eInvalidInput;
  std::vector<TopoDS_Face> faces;
  // `faces` is not read again: the call serves to refuse bad ids before any sweep is made.
  OdResult status = zmod::facesNamed(built()->shape(), faceSubentIds, faces);
  if (status != eOk)
    return status;
  zmod::Body result = *built();
  for (const OdDbSubentId* id : faceSubentIds) {
    zmod::Body tool;
    // The cast is there because faceTool takes a non-const path; the null direction makes it
    // sweep, with no taper.
    status = faceTool(*this, *id, nullptr, 0.0, const_cast<OdDbCurve*>(path), tool);
    if (status == eOk)
      status = zmod::combineBodies(result, tool, zmod::BooleanKind::kUnite, result);
    if (status != eOk)
      return status;
  }
  takeBody(result);
  return eOk;
}

// `status` runs through the steps as a chain: the edit starts only if the ids resolve, and the
// body is taken only if the edit succeeds. offsetFaces, taperFaces and removeFaces follow the same
// pattern.
OdResult OdDb3dSolid::transformFaces(const OdArray<OdDbSubentId*>& faceSubentIds, const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  std::vector<TopoDS_Face> faces;
  OdResult status = zmod::facesNamed(built()->shape(), faceSubentIds, faces);
  zmod::Body result;
  if (status == eOk)
    status = zmod::transformBodyFaces(*built(), faces, xform, result);
  if (status == eOk)
    takeBody(result);
  return status;
}

OdResult OdDb3dSolid::offsetFaces(const OdArray<OdDbSubentId*>& faceSubentIds, double offsetDistance) {
  assertWriteEnabled();
  if (!std::isfinite(offsetDistance))
    return eInvalidInput;
  std::vector<TopoDS_Face> faces;
  OdResult status = zmod::facesNamed(built()->shape(), faceSubentIds, faces);
  zmod::Body result;
  // One distance is given per face, all equal here: three faces at 0.5 give {0.5, 0.5, 0.5}.
  if (status == eOk)
    status = zmod::offsetBodyFaces(*built(), faces, std::vector<double>(faces.size(), offsetDistance), result);
  if (status == eOk)
    takeBody(result);
  return status;
}

OdResult OdDb3dSolid::taperFaces(const OdArray<OdDbSubentId*>& faceSubentIds, const OdGePoint3d& basePoint,
                                 const OdGeVector3d& draftVector, double draftAngle) {
  assertWriteEnabled();
  // A zero angle is refused as well as one of a quarter turn or more, while negative angles are
  // accepted.
  if (!std::isfinite(draftAngle) || draftAngle == 0.0 || std::fabs(draftAngle) >= kHalfPi)
    return eInvalidInput;
  std::vector<TopoDS_Face> faces;
  OdResult status = zmod::facesNamed(built()->shape(), faceSubentIds, faces);
  zmod::Body result;
  if (status == eOk)
    status = zmod::taperBodyFaces(*built(), faces, basePoint, draftVector, draftAngle, result);
  if (status == eOk)
    takeBody(result);
  return status;
}

OdResult OdDb3dSolid::removeFaces(const OdArray<OdDbSubentId*>& faceSubentIds) {
  assertWriteEnabled();
  std::vector<TopoDS_Face> faces;
  OdResult status = zmod::facesNamed(built()->shape(), faceSubentIds, faces);
  zmod::Body result;
  if (status == eOk)
    status = zmod::removeBodyFaces(*built(), faces, result);
  if (status == eOk)
    takeBody(result);
  return status;
}

OdResult OdDb3dSolid::copyFace(const OdDbSubentId* faceSubentId, OdDbEntityPtr& newEntity) {
  assertReadEnabled();
  // Cleared before any check, so that a failed call leaves the caller with a null pointer and not
  // an earlier entity.
  newEntity = OdDbEntityPtr();
  if (!faceSubentId || faceSubentId->type() != OdDb::kFaceSubentType)
    return eInvalidInput;
  // The last argument is false while the built body is a preview. A null copy, as for an id that
  // gives no face, becomes eInvalidInput.
  OdDbEntityPtr copy = zmod::subentCopy(built()->shape(), *faceSubentId, *this, zmod::FaceCopy::kRegionWhenFlat,
                                        !built()->isPreview());
  if (copy.isNull())
    return eInvalidInput;
  newEntity = copy;
  return eOk;
}

// Like copyFace, but for edge ids alone; read access is enough, since the solid itself does not
// change.
OdResult OdDb3dSolid::copyEdge(const OdDbSubentId& edgeSubentId, OdDbEntityPtr& newEntity) {
  assertReadEnabled();
  newEntity = OdDbEntityPtr();
  if (edgeSubentId.type() != OdDb::kEdgeSubentType)
    return eInvalidInput;
  OdDbEntityPtr copy = zmod::subentCopy(built()->shape(), edgeSubentId, *this, zmod::FaceCopy::kRegionWhenFlat);
  if (copy.isNull())
    return eInvalidInput;
  newEntity = copy;
  return eOk;
}
