// Shapes: name, plane, placement, shape number and proportions.
#include "KindCompare.h"

#include <drawing/DbShape.h>

// Both pointers are cast unchecked, so the caller must pass two OdDbShape entities. True means
// equal: the first differing property ends the chain. Name and shape number must match exactly;
// the other numbers go through the context's `within`.
bool compareShapes(KindContext& context, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbShape*>(newEntity);
  const auto* b = static_cast<const OdDbShape*>(oldEntity);
  const Within& within = context.within;
  return a->name() == b->name() && parallel(a->normal(), b->normal()) && within(a->oblique(), b->oblique()) &&
         same(a->position(), b->position()) && within(a->rotation(), b->rotation()) &&
         a->shapeNumber() == b->shapeNumber() && within(a->size(), b->size()) &&
         within(a->thickness(), b->thickness()) && within(a->widthFactor(), b->widthFactor());
}
