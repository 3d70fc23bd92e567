#pragma once
// Curves meeting with their open ends carried on along their end tangents.
#include <drawing/DbConstants.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/OdArray.h>
#include <drawing/OdResult.h>

class OdDbCurve;

namespace jwutads {

// The drawing library's intersection in the mode; unless the mode extends
// only the second curve (or nothing) or the first curve is closed, rays
// from the first curve's ends along its end tangents are intersected too,
// and for a spline as the second curve (when it is extended) rays from its
// ends with the first curve and its rays. eOk when any point was found,
// else the library's result.
OdResult intersectWithExtension(const OdDbCurve* e1, const OdDbCurve* e2, OdDb::Intersect mode,
                                OdGePoint3dArray& out);

}  // namespace jwutads

namespace jwutads {

// Shows new entities in the current space, each in the colour of its
// position in the array plus one, so that a construction's pieces can be
// told apart. Each entity passes to postToDb, which closes it in the
// drawing or deletes it; its entry becomes null unless postToDb left it to
// the caller.
void postCurvesColoured(OdArray<void*>& entities);

}  // namespace jwutads
