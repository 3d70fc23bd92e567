// Hatches: their plane, flags, pattern and the lines the pattern draws.
// A pattern's loops are left out, as its hatch lines show what they change;
// a solid fill draws no lines, so its loops are compared.
#include "KindCompare.h"

#include <drawing/DbHatch.h>

namespace {

bool samePolylineLoops(const Within& within, const OdDbHatch* a, const OdDbHatch* b) {
  if (a->numLoops() != b->numLoops())
    return false;
  for (int i = 0; i < a->numLoops(); ++i) {
    if (a->loopAt(i).isPolyline() != b->loopAt(i).isPolyline())
      return false;
    // A loop of edges as the polyline it traces: its fill's outline.
    const OdDbHatch::Loop loopA = a->polylineLoopAt(i);
    const OdDbHatch::Loop loopB = b->polylineLoopAt(i);
    if (loopA.vertices.size() != loopB.vertices.size() || loopA.bulges.size() != loopB.bulges.size())
      return false;
    for (size_t v = 0; v < loopA.vertices.size(); ++v)
      if (!loopA.vertices[v].isEqualTo(loopB.vertices[v]))
        return false;
    for (size_t v = 0; v < loopA.bulges.size(); ++v)
      if (!within(loopA.bulges[v], loopB.bulges[v]))
        return false;
  }
  return true;
}

}  // namespace

bool compareHatches(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbHatch*>(newEntity);
  const auto* b = static_cast<const OdDbHatch*>(oldEntity);
  const Within& within = context.within;
  if (!parallel(a->normal(), b->normal()) || a->associative() != b->associative() ||
      !within(a->elevation(), b->elevation()) || a->hatchStyle() != b->hatchStyle() ||
      !within(a->patternScale(), b->patternScale()) || !within(a->patternAngle(), b->patternAngle()) ||
      !within(a->patternSpace(), b->patternSpace()) || a->patternDouble() != b->patternDouble() ||
      a->patternName() != b->patternName() || a->patternType() != b->patternType())
    return false;
  if (a->isSolidFill() != b->isSolidFill() || (a->isSolidFill() && !samePolylineLoops(within, a, b)))
    return false;
  const std::vector<OdDbHatch::HatchLine> linesA = a->hatchLines();
  const std::vector<OdDbHatch::HatchLine> linesB = b->hatchLines();
  if (linesA.size() != linesB.size())
    return false;
  for (size_t i = 0; i < linesA.size(); ++i) {
    if (!same(linesA[i].start, linesB[i].start) || !same(linesA[i].end, linesB[i].end))
      return false;
  }
  return compareAnnotative(newEntity, oldEntity);
}
