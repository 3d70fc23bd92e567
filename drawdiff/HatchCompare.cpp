// Hatches: their plane, flags, pattern and the lines the pattern draws.
// Loops and boundaries are left out: the hatch lines show what they change.
#include "KindCompare.h"

#include <drawing/DbHatch.h>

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
