// Multilines: their plane, flags, justification and scale, each vertex, and
// their styles as records.
#include "KindCompare.h"
#include "RecordCompare.h"

#include <drawing/DbMline.h>

bool compareMlines(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbMline*>(newEntity);
  const auto* b = static_cast<const OdDbMline*>(oldEntity);
  // The scale is the one value here held to the context's tolerance. The vertex counts must be
  // found equal before the loop below, which uses one index for both multilines.
  if (!parallel(a->normal(), b->normal()) || a->closedMline() != b->closedMline() ||
      a->justification() != b->justification() || !context.within(a->scale(), b->scale()) ||
      a->supressEndCaps() != b->supressEndCaps() || a->supressStartCaps() != b->supressStartCaps() ||
      a->numVertices() != b->numVertices())
    return false;
  for (int i = 0; i < a->numVertices(); ++i) {
    if (!same(a->vertexAt(i), b->vertexAt(i)))
      return false;
  }
  // The styles come last, as comparing them means opening further objects.
  return compareMlineStyles(a->style(), b->style());
}
