/*
 * Finds where two curves meet when they may be extended, adding straight tangent rays at the curve
 * ends to the library's own intersection; separately, posts a list of entities to the drawing in
 * numbered colours.
 */
#include "CurveExtension.h"

#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <kitbase/utils/PostToDb.h>

#include <host/Documents.h>

namespace {

// A ray from the curve's start backwards along its start tangent, or from
// its end onwards along its end tangent; null when the curve gives none.
OdDbRayPtr endRay(const OdDbCurve& curve, bool atStart) {
  // For a line from (0,0) to (10,0) the start ray leaves (0,0) towards -X and the end ray leaves
  // (10,0) towards +X.
  double param = 0.0;
  OdGePoint3d point;
  OdGeVector3d tangent;
  if ((atStart ? curve.getStartParam(param) : curve.getEndParam(param)) != eOk ||
      curve.getPointAtParam(param, point) != eOk || curve.getFirstDeriv(param, tangent) != eOk ||
      tangent.isZeroLength())
    return OdDbRayPtr();
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint(point);
  ray->setUnitDir(atStart ? -tangent.normal() : tangent.normal());
  return ray;
}

}  // namespace

namespace jwutads {

OdResult intersectWithExtension(const OdDbCurve* e1, const OdDbCurve* e2, OdDb::Intersect mode,
                                OdGePoint3dArray& out) {
  if (!e1 || !e2)
    return eInvalidInput;
  const unsigned before = out.size();
  const OdResult status = e1->intersectWith(e2, mode, out);
  // In these modes e1 is not to be extended, and a closed e1 has no ends to extend.
  if (mode == OdDb::kOnBothOperands || mode == OdDb::kExtendArg || e1->isClosed())
    return status;
  // The ray already stands for e1's extension, so only e2's part of the mode is left: kExtendThis
  // keeps e2 as it is, kExtendBoth extends it.
  const OdDb::Intersect rayMode = mode == OdDb::kExtendThis ? OdDb::kOnBothOperands : OdDb::kExtendArg;
  const OdDbRayPtr rays1[2] = {endRay(*e1, true), endRay(*e1, false)};
  for (const OdDbRayPtr& ray : rays1)
    if (!ray.isNull())
      ray->intersectWith(e2, rayMode, out);
  if (e2->isKindOf(OdDbSpline::desc()) && mode != OdDb::kExtendThis) {
    const OdDbRayPtr rays2[2] = {endRay(*e2, true), endRay(*e2, false)};
    for (const OdDbRayPtr& ray2 : rays2) {
      if (ray2.isNull())
        continue;
      if (!rays1[0].isNull())
        ray2->intersectWith(rays1[0].get(), OdDb::kOnBothOperands, out);
      ray2->intersectWith(e1, OdDb::kOnBothOperands, out);
      if (!rays1[1].isNull())
        ray2->intersectWith(rays1[1].get(), OdDb::kOnBothOperands, out);
    }
  }
  // Points found by the rays turn a failed first call into eOk. Points are appended without
  // comparison, so one may occur twice.
  return out.size() > before ? eOk : status;
}

}  // namespace jwutads

namespace jwutads {

void postCurvesColoured(OdArray<void*>& entities) {
  for (unsigned i = 0; i < entities.size(); ++i) {
    auto* entity = static_cast<OdDbEntity*>(entities[i]);
    if (!entity)
      continue;
    // The drawing's defaults first, so that they do not replace the colour.
    KvApDocumentManager* documents = kvDocManagerPtr();
    KvApDocument* document = documents ? documents->curDocument() : nullptr;
    if (document && document->database() && entity->layerId().isNull())
      entity->setDatabaseDefaults(document->database());
    // The colour follows the slot, not the count posted: with an empty second slot the entities
    // get 1 and 3.
    entity->setColorIndex(static_cast<OdUInt16>(i + 1));
    postToDb(entity);
    entities[i] = entity;
  }
}

}  // namespace jwutads
